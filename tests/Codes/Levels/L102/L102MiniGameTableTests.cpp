// The slot machine, the thermostat, the tipping terminal and the transport choice, each on a small
// fixture of its own parts: the payout table and the paylines by the run's own symbol, credits at
// the machine's limits, the unit conversions, the keypad, a slide-off release, and the ring.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L102/Gameplay/SlotsColumn.h"
#include "Codes/Levels/L102/Gameplay/SlotsTile.h"
#include "Codes/Levels/L102/MiniGames/SlotsMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/ThermostatMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/TippingMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/TransportationMiniGameController.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"
#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "support/FreshContainer.h"

namespace {

using namespace Codes::Levels::L102::MiniGames;
using Codes::Levels::L102::Gameplay::SlotsColumn;
using Codes::Levels::L102::Gameplay::SlotsTile;
using T = SlotsTile::ETileType;
using Codes::Levels::L102::Container::PaycheckContainer;

// Each case starts with a new container and leaves none behind.
struct FreshPaycheck {
    // Clearing in the constructor as well as the destructor means a case does not depend on how
    // the test before it ended.
    FreshPaycheck() { testsupport::ForgetContainer<PaycheckContainer>(); }
    ~FreshPaycheck() { testsupport::ForgetContainer<PaycheckContainer>(); }
};

// ---------------------------------------------------------------- the slot machine

class SlotsMachineTest : public ::testing::Test {
protected:
    // Declared before the engine on purpose: members are destroyed in reverse order, so the engine
    // goes down first and the container is forgotten only after it.
    FreshPaycheck fresh;
    engine::HeadlessEngine headless;
    SlotsMiniGameController* slots = nullptr;
    // The same five columns the machine holds, in reel order, so that a test can set a reel's tile
    // and read it back by index.
    std::vector<SlotsColumn*> reels;

    // Wires the credits label and the five reels before the one step at the end, so the controller
    // already has all its parts when its first frame runs.
    void SetUp() override {
        auto& machine = engine::GameObject::Create("Slots");
        slots = &machine.AddComponent<SlotsMiniGameController>();
        slots->creditsText = &engine::GameObject::Create("Credits").AddComponent<engine::WorldText>();
        for (int i = 0; i < 5; ++i) {
            auto& reel = engine::GameObject::Create("Reel" + std::to_string(i));
            auto& column = reel.AddComponent<SlotsColumn>();
            reels.push_back(&column);
            slots->columns.emplace_back(&column);
        }
        headless.step();
    }
    // One tile per reel on the centre row, with these symbols.
    void CenterRow(const std::vector<T>& symbols) {
        // Writes the centre tile directly, so no spin or random draw is involved. Each call makes
        // new tiles, which keeps flicker from an earlier row out of the next count. A row may hold
        // at most five symbols, one per reel; a longer one would index past the reels.
        for (size_t i = 0; i < symbols.size(); ++i) {
            auto& tile = engine::GameObject::Create("Tile").AddComponent<SlotsTile>();
            tile.tileType = symbols[i];
            reels[i]->centerTile = &tile;
        }
    }
};

// A run may start on any reel, and its own symbol sets the price: Lemon, Bar, Bar, Bar, Cherry
// pays 10 for the bars although reel 1 shows a lemon. The price also grows with the length, as
// with sevens: 30 for three, 100 for four, 500 for five. Two runs of two pay nothing, and five
// reels leave no room for two runs of three.
TEST_F(SlotsMachineTest, ALinePaysByItsLongestRunAndThatRunsOwnSymbol) {
    struct Case {
        const char* what;
        std::vector<T> row;
        int pays;
        // Centre tiles left flickering afterwards: as many as the paying run is long, none when
        // the line pays 0.
        int flashing;
    };
    const std::vector<Case> cases{
        {"three bars on reels 2-4 after a lemon", {T::Lemon, T::Bar, T::Bar, T::Bar, T::Cherry}, 10, 3},
        {"three cherries from reel 1", {T::Cherry, T::Cherry, T::Cherry, T::Gem, T::Bar}, 2, 3},
        {"four hearts", {T::Heart, T::Heart, T::Heart, T::Heart, T::Seven}, 40, 4},
        {"five watermelons", {T::Watermelon, T::Watermelon, T::Watermelon, T::Watermelon, T::Watermelon}, 20, 5},
        {"three sevens", {T::Seven, T::Seven, T::Seven, T::Lemon, T::Gem}, 30, 3},
        {"four sevens", {T::Gem, T::Seven, T::Seven, T::Seven, T::Seven}, 100, 4},
        {"five sevens", {T::Seven, T::Seven, T::Seven, T::Seven, T::Seven}, 500, 5},
        {"two runs of two", {T::Gem, T::Gem, T::Bar, T::Bar, T::Lemon}, 0, 0},
        {"the leftmost of two long runs", {T::Gem, T::Gem, T::Gem, T::Bar, T::Bar}, 10, 3},
    };
    for (const auto& c : cases) {
        CenterRow(c.row);
        EXPECT_EQ(slots->EvaluatePayLine(SlotsMiniGameController::EPayLine::Center), c.pays) << c.what;
        int flashing = 0;
        // Counting over all five reels also catches a tile outside the run that flickers by
        // mistake. It needs a centre tile on every reel, which a full row provides.
        for (auto* reel : reels) flashing += reel->centerTile->flickerOn ? 1 : 0;
        EXPECT_EQ(flashing, c.flashing) << c.what;
    }
}

// AddCredits returns the change after clamping, not the amount asked for: from 97, adding 5 gives
// 99 and returns 2, and the next 5 returns 0. A caller that books the returned value therefore
// never books credits the machine did not take.
TEST_F(SlotsMachineTest, CreditsStopAtTheMachinesLimitsAndOnlyWhatMovesIsBooked) {
    // Purchases: the change actually made, 0 to 99; the text with two digits.
    EXPECT_EQ(slots->AddCredits(5), 5);
    EXPECT_EQ(slots->creditsText->text(), "05");
    // Set directly to get near the upper limit; this bypasses AddCredits, so the label is not
    // checked until the next call has rewritten it.
    slots->credits = 97;
    EXPECT_EQ(slots->AddCredits(5), 2);
    EXPECT_EQ(slots->AddCredits(5), 0);
    EXPECT_EQ(slots->credits, 99);
    // 99 less 200 is held at 0, so the change is -99. It also leaves the machine empty for the
    // spin below.
    EXPECT_EQ(slots->AddCredits(-200), -99);
    EXPECT_EQ(slots->creditsText->text(), "00");
    // A spin with no credits starts nothing.
    slots->SpinReels();
    // A refused spin has to leave the lock open as well as the reels still.
    EXPECT_FALSE(slots->lockout);
    EXPECT_FALSE(reels[0]->spinning);
}

// ---------------------------------------------------------------- the thermostat

TEST(ThermostatConversions, RoundTripsAndRangeEnds) {
    // Both directions round to the nearest degree, so a round trip may shift by one: 71 °F is
    // 21.67, shown as 22 °C, which is 71.6 and comes back as 72; 65 °F becomes 18 °C and returns
    // as 64. At the range ends, 50 and 86 °F, the trip is exact.
    struct Case {
        int fahrenheit, celsius, back;
    };
    for (const Case c : {Case{72, 22, 72}, Case{71, 22, 72}, Case{50, 10, 50}, Case{86, 30, 86}, Case{77, 25, 77}, Case{65, 18, 64}}) {
        EXPECT_EQ(ThermostatMiniGameController::ToCelsius(c.fahrenheit), c.celsius) << c.fahrenheit << " °F";
        // Converts the table's Celsius value, not the result of the line above, so an error in one
        // direction does not hide or cause one in the other.
        EXPECT_EQ(ThermostatMiniGameController::ToFahrenheit(c.celsius), c.back) << c.celsius << " °C";
    }
}

// The limits follow the unit in use: 50 to 86 in Fahrenheit, 10 to 30 in Celsius. The steps build
// on each other, and everything after SwitchUnits is in Celsius.
TEST(ThermostatButtons, StepsClampPerUnitAndTheModeCycles) {
    FreshPaycheck fresh;
    engine::HeadlessEngine headless;
    auto& go = engine::GameObject::Create("Thermostat");
    auto& thermostat = go.AddComponent<ThermostatMiniGameController>();
    thermostat.temperatureText = &engine::GameObject::Create("Temp").AddComponent<engine::WorldText>();
    thermostat.roomTemperatureText = &engine::GameObject::Create("Room").AddComponent<engine::WorldText>();
    headless.step();
    // The start values are in different units: the target is 72 °F, while the room's temperature
    // is kept in Celsius.
    EXPECT_EQ(thermostat.temperature, 72);
    EXPECT_EQ(thermostat.roomTempCelsius, 18);
    thermostat.temperature = 86;
    thermostat.StepTemperature(true);
    EXPECT_EQ(thermostat.temperature, 86);
    thermostat.SwitchUnits();
    EXPECT_EQ(thermostat.temperature, 30);
    EXPECT_EQ(thermostat.roomTemperatureText->text(), "18");
    // Already at the Celsius top. Measured against the Fahrenheit limit of 86, this step would
    // wrongly give 31.
    thermostat.StepTemperature(true);
    EXPECT_EQ(thermostat.temperatureText->text(), "30");
    thermostat.temperature = 10;
    thermostat.StepTemperature(false);
    EXPECT_EQ(thermostat.temperature, 10);
    using M = ThermostatMiniGameController::EThermostatMode;
    std::vector<M> modes;
    // The mode carries over from one press to the next, so the recorded list pins the order of the
    // whole cycle.
    for (int i = 0; i < 3; ++i) {
        thermostat.CycleMode();
        modes.push_back(thermostat.currentMode);
    }
    EXPECT_EQ(modes, (std::vector<M>{M::Cool, M::Heat, M::Off}));
}

// ---------------------------------------------------------------- the tipping terminal

class TippingTest : public ::testing::Test {
protected:
    FreshPaycheck fresh;
    engine::HeadlessEngine headless;
    TippingMiniGameController* tipping = nullptr;
    std::vector<TippingButton*> presets;
    TippingButton* custom = nullptr;

    // Builds a button with renderer, label and trigger on one object. The grey, green and red
    // tints differ, so a test can tell which one is showing. No position is set, so the buttons
    // share one spot and the tests call them directly instead of pointing at them.
    TippingButton& Button(TippingButton::ETippingButtonType type, float percent = 0) {
        auto& go = engine::GameObject::Create("Button");
        auto& renderer = go.AddComponent<engine::SpriteRenderer>();
        renderer.SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
        auto& button = go.AddComponent<TippingButton>();
        button.buttonRenderer = &renderer;
        button.buttonType = type;
        button.tipPercent = percent;
        button.selectedColor = engine::Color(0, 1, 0, 1);
        button.pressedColor = engine::Color(1, 0, 0, 1);
        button.tipText = &go.AddComponent<engine::WorldText>();
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        // The box is one unit wide and high, which makes (5, 5) a release clearly off the button.
        box.SetSize({1, 1});
        button.buttonTrigger = &box;
        return button;
    }
    // Links run both ways: each button knows the terminal it reports to, and the terminal knows
    // its buttons so that it can reset their tints. The order of the presets matters, because the
    // first in the list is the one chosen at start.
    void SetUp() override {
        auto& go = engine::GameObject::Create("Tipping");
        tipping = &go.AddComponent<TippingMiniGameController>();
        tipping->totalText = &engine::GameObject::Create("Total").AddComponent<engine::WorldText>();
        tipping->customTipText = &engine::GameObject::Create("Custom").AddComponent<engine::WorldText>();
        for (float percent : {15.0f, 18.0f, 20.0f}) {
            presets.push_back(&Button(TippingButton::ETippingButtonType::PresetTip, percent));
            presets.back()->tippingMiniGame = tipping;
            tipping->presetTipButtons.emplace_back(presets.back());
        }
        custom = &Button(TippingButton::ETippingButtonType::CustomTip);
        custom->tippingMiniGame = tipping;
        tipping->customTipButton = custom;
        headless.step();
    }
};

// The tip is rounded to cents: 15% of 87.54 is 13.131, shown as $13.13, and 20% is 17.508, shown
// as $17.51.
TEST_F(TippingTest, TheFirstPresetIsChosenAtStart) {
    EXPECT_EQ(tipping->totalText->text(), "$87.54+$13.13");
    EXPECT_EQ(presets[0]->buttonRenderer->color(), presets[0]->selectedColor);
    EXPECT_EQ(presets[1]->buttonRenderer->color(), presets[1]->normalColor);
    EXPECT_EQ(custom->buttonRenderer->color(), custom->normalColor);
    EXPECT_EQ(tipping->customTipText->text(), "$--.--");
    EXPECT_EQ(presets[2]->tipText->text(), "20% ($17.51)");
}

TEST_F(TippingTest, TheKeypadEntersDigitsFromTheRight) {
    // Digits before the custom entry change nothing.
    tipping->AppendCustomTipValue(7);
    tipping->BackspaceCustomTipValue();
    // Submit has to be ignored here too, or an empty custom tip would replace the preset's $13.13.
    tipping->ConfirmCustomTipValue();
    EXPECT_EQ(tipping->totalText->text(), "$87.54+$13.13");
    tipping->StartCustomTip();
    EXPECT_EQ(tipping->customTipText->text(), "$0.00");
    // Each digit shifts the amount one place left and becomes the new last cent: 1, 2, 3, 4 reads
    // 0.01, 0.12, 1.23, 12.34. Backspace shifts it back to 1.23, and a 5 then makes 12.35.
    std::vector<std::string> shown;
    for (int digit : {1, 2, 3, 4}) {
        tipping->AppendCustomTipValue(digit);
        shown.push_back(tipping->customTipText->text());
    }
    tipping->BackspaceCustomTipValue();
    shown.push_back(tipping->customTipText->text());
    tipping->AppendCustomTipValue(5);
    shown.push_back(tipping->customTipText->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"$0.01", "$0.12", "$1.23", "$12.34", "$1.23", "$12.35"}));
    EXPECT_EQ(tipping->totalText->text(), "$87.54+$13.13") << "the total waits for Submit";
    tipping->ConfirmCustomTipValue();
    EXPECT_EQ(tipping->totalText->text(), "$87.54+$12.35");
    // A preset afterwards resets the custom button and its field.
    presets[1]->OnReleaseButton();
    // Dashes mean that no custom tip is being entered, whereas $0.00 is an entry just begun.
    EXPECT_EQ(tipping->customTipText->text(), "$--.--");
    EXPECT_EQ(custom->buttonRenderer->color(), custom->normalColor);
}

// Backspace drops exactly the last digit keyed, also where the tip's float lies just under the
// cents it shows (1, 0 is $0.10 held as 0.0999999; a plain floor of ten times it dropped two).
TEST_F(TippingTest, BackspaceDropsTheLastDigitOnly) {
    struct Case {
        std::vector<int> digits;
        const char* shown;
        // Deleting the only digit gives $0.00 and not the dashes, since the entry stays open.
        const char* afterBackspace;
    };
    const Case cases[] = {{{1, 0}, "$0.10", "$0.01"},          {{2, 0}, "$0.20", "$0.02"},
                          {{8, 0}, "$0.80", "$0.08"},          {{1, 2, 0}, "$1.20", "$0.12"},
                          {{1, 2, 3, 4}, "$12.34", "$1.23"},   {{9, 9, 9, 9, 0}, "$999.90", "$99.99"},
                          {{5}, "$0.05", "$0.00"}};
    for (const Case& c : cases) {
        // The cases share one terminal, so each must restart from zero: with the first case's
        // $0.01 left over, keying 2, 0 would show $1.20 instead of $0.20.
        tipping->StartCustomTip();
        for (int d : c.digits) tipping->AppendCustomTipValue(d);
        EXPECT_EQ(tipping->customTipText->text(), c.shown);
        tipping->BackspaceCustomTipValue();
        EXPECT_EQ(tipping->customTipText->text(), c.afterBackspace) << c.shown;
    }
}

// The tip is chosen by where the release lands, not by the press. Off the button, the tint returns
// to normal and the total keeps the 15% tip; on it, the 20% tip of $17.51 is taken.
TEST_F(TippingTest, ASlideOffReleaseRestoresTheTintAndKeepsTheTip) {
    presets[2]->OnPressButton();
    EXPECT_EQ(presets[2]->buttonRenderer->color(), presets[2]->pressedColor);
    presets[2]->OnReleaseButton(engine::Vector3(5, 5, 0));
    EXPECT_EQ(presets[2]->buttonRenderer->color(), presets[2]->normalColor);
    EXPECT_EQ(tipping->totalText->text(), "$87.54+$13.13");
    // No new press comes first: a release on the button is enough to choose it.
    presets[2]->OnReleaseButton(presets[2]->transform().position());
    EXPECT_EQ(tipping->totalText->text(), "$87.54+$17.51");
}

// ---------------------------------------------------------------- the transport ring

TEST(TransportRing, LeftAndRightWalkTheRing) {
    using E = TransportationMiniGameController::ETransportation;
    struct Case {
        E from;
        bool toLeft;
        E to;
    };
    // Going right runs Bike, Car, Subway and wraps to Bike. Each left case undoes a right one, so
    // the six cases cover every choice in both directions.
    for (const Case c : {Case{E::Bike, false, E::Car}, Case{E::Car, false, E::Subway}, Case{E::Subway, false, E::Bike},
                         Case{E::Bike, true, E::Subway}, Case{E::Car, true, E::Bike}, Case{E::Subway, true, E::Car}})
        EXPECT_EQ(TransportationMiniGameController::Neighbour(c.from, c.toLeft), c.to)
            << static_cast<int>(c.from) << (c.toLeft ? " left" : " right");
}

}  // namespace
