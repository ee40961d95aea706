// The route billboard's signals: the look of each car phase for the bound station, white for
// the others, the unbound signal, the late solid green (and its cancelling by a newer switch),
// and the out-of-range state.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Codes/Levels/Common/SubwayCar/ViewController/Car/StationSignalController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/Tweens.h"
#include "support/FiftyHertz.h"

using namespace Codes::Levels::Common::SubwayCar;
using ViewController::Car::StationBillboardController;
using ViewController::Car::StationSignalController;
using Container::ESubwayCarState;

namespace {

using testsupport::FiftyHertz;

constexpr engine::Color kWhite = StationSignalController::kWhite;
constexpr engine::Color kGreen = StationSignalController::kGreen;
constexpr engine::Color kYellow = StationSignalController::kYellow;

// Each test builds signals by hand, switches them with SetStationProgressDisplay and then moves
// time on in steps of 1/50 s, so blinks and the late green happen only while a test steps the
// engine.
struct Signals : ::testing::Test {
    engine::HeadlessEngine e{FiftyHertz()};

    // Both sprites start in red, which no phase uses, so a colour that was set can be told from
    // one left alone. Signals for the same station get the same object name, so tests hold on to
    // the returned reference.
    StationSignalController& Signal(int station, engine::Color sceneColour = engine::Color::red()) {
        auto& go = engine::GameObject::Create("Signal" + std::to_string(station));
        auto& s = go.AddComponent<StationSignalController>();
        s.bindStationIndex = station;
        s.spriteLine = &engine::GameObject::Create("Line", &go.transform()).AddComponent<engine::SpriteRenderer>();
        s.spriteLight = &engine::GameObject::Create("Light", &go.transform()).AddComponent<engine::SpriteRenderer>();
        s.spriteLine->SetColor(sceneColour);
        s.spriteLight->SetColor(sceneColour);
        return s;
    }
    // A running tween is what counts, not the colour, so a blink still waiting in its start delay
    // is reported as blinking too.
    static bool Blinking(const engine::Ref<engine::SpriteRenderer>& sprite) { return engine::tween::IsTweening(*sprite); }
    // Adding a half rounds to the nearest step, so a product just under a whole number does not
    // lose a step: 1.4 s gives 70 steps, and 0.125 s (6.25) gives 6.
    void Seconds(float s) { e.step(static_cast<int>(s * 50.0f + 0.5f)); }
};

// Somewhere on the way from white to yellow (blue falls from 1 to 4/255).
bool OnTheWayToYellow(const engine::Color& c) { return c.r == 1.0f && c.b < 1.0f && c.b > kYellow.b; }

}  // namespace

TEST_F(Signals, EachPhaseHasItsLook) {
    struct Case {
        ESubwayCarState state;
        engine::Color line;     // at once
        bool lineBlinks;
        bool lightBlinks;
        float blinkPeriod;      // of the light
        float blinkDelay;
    };
    // The periods and delays describe the light; the line is checked at the same moments only in
    // the phase where it blinks.
    const Case cases[] = {
        {ESubwayCarState::Starting, kGreen, false, true, 1.0f, 0.25f},
        {ESubwayCarState::Moving, kGreen, false, true, 1.0f, 0.25f},
        {ESubwayCarState::Stopping, kWhite, true, true, 1.0f, 0.25f},
        {ESubwayCarState::Stopped, kWhite, false, true, 0.3f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        auto& signal = Signal(2);
        // The index equals the signal's own binding, so the look of the phase applies and not the
        // white for other stations.
        signal.SetStationProgressDisplay(2, c.state);
        EXPECT_EQ(signal.spriteLine->color(), c.line);
        EXPECT_EQ(signal.spriteLight->color(), kWhite);
        EXPECT_EQ(Blinking(signal.spriteLine), c.lineBlinks);
        EXPECT_EQ(Blinking(signal.spriteLight), c.lightBlinks);
        // Still white during the delay, then on its way to yellow; each round starts from white.
        Seconds(c.blinkDelay * 0.5f);
        EXPECT_EQ(signal.spriteLight->color(), kWhite);
        // The two waits add up to the delay plus half a period: about 0.75 s for the one-second
        // blinks and 0.25 s for the short one.
        Seconds(c.blinkDelay * 0.5f + c.blinkPeriod * 0.5f);
        EXPECT_TRUE(OnTheWayToYellow(signal.spriteLight->color()));
        engine::Color half = signal.spriteLight->color();
        // One whole period later the fade should be at the same point. Even for Stopped this is
        // only about 0.55 s after the switch, well before the solid green at 1.5 s could disturb
        // the comparison.
        Seconds(c.blinkPeriod);
        EXPECT_NEAR(signal.spriteLight->color().b, half.b, 0.05f) << "the next round is at the same point";
        if (c.lineBlinks) {
            EXPECT_TRUE(OnTheWayToYellow(signal.spriteLine->color()));
        }
        // The step after Destroy lets the removal take effect, so no signal or blink of this case
        // is left when the next one starts.
        engine::Destroy(&signal.gameObject());
        e.step(1);
    }
}

TEST_F(Signals, StoppedTurnsSolidGreenAfterOneAndAHalfSeconds) {
    auto& signal = Signal(1);
    signal.SetStationProgressDisplay(1, ESubwayCarState::Stopped);
    // The two waits stop at 1.4 s and 1.6 s, one on each side of the 1.5 s mark.
    Seconds(1.4f);
    EXPECT_TRUE(Blinking(signal.spriteLight));
    Seconds(0.2f);
    EXPECT_EQ(signal.spriteLight->color(), kGreen);
    EXPECT_FALSE(Blinking(signal.spriteLight));
    // Only the light turns green; the line keeps the white it got at the switch.
    EXPECT_EQ(signal.spriteLine->color(), kWhite);
}

TEST_F(Signals, ANewerSwitchCancelsAPendingGreen) {
    auto& signal = Signal(1);
    auto& other = Signal(1);
    signal.SetStationProgressDisplay(1, ESubwayCarState::Stopped);
    other.SetStationProgressDisplay(1, ESubwayCarState::Stopped);
    // Half a second leaves both greens pending, and the 2 s after the new switches go past the
    // moment when they were due.
    Seconds(0.5f);
    signal.SetStationProgressDisplay(1, ESubwayCarState::Starting);  // own station, a new phase
    other.SetStationProgressDisplay(4, ESubwayCarState::Stopping);   // another station
    Seconds(2.0f);
    EXPECT_EQ(signal.spriteLine->color(), kGreen);
    EXPECT_TRUE(Blinking(signal.spriteLight)) << "the light shows the newer phase, not a stale green";
    EXPECT_NE(signal.spriteLight->color(), kGreen);
    // For a signal that no longer shows its own station, a green that was not cancelled would
    // appear here on the light.
    EXPECT_EQ(other.spriteLight->color(), kWhite);
    EXPECT_EQ(other.spriteLine->color(), kWhite);
}

TEST_F(Signals, OtherStationsTurnWhiteAtOnceAndUnboundSignalsIgnoreEverything) {
    auto& signal = Signal(2);
    auto& unbound = Signal(-1);
    signal.SetStationProgressDisplay(2, ESubwayCarState::Stopping);
    // At 0.6 s the light is 0.35 s into its first fade after the 0.25 s delay, so stopping the
    // tween alone would leave a half-faded colour; the white has to be set as well.
    Seconds(0.6f);
    ASSERT_TRUE(OnTheWayToYellow(signal.spriteLight->color()));
    signal.SetStationProgressDisplay(3, ESubwayCarState::Stopping);
    EXPECT_EQ(signal.spriteLine->color(), kWhite);
    EXPECT_EQ(signal.spriteLight->color(), kWhite);
    EXPECT_FALSE(Blinking(signal.spriteLine));
    EXPECT_FALSE(Blinking(signal.spriteLight));

    // The list includes -1, the unbound signal's own index, so an equal index must not count as a
    // match there.
    for (int station : {-1, 0, 2})
        for (ESubwayCarState state : {ESubwayCarState::Starting, ESubwayCarState::Stopped})
            unbound.SetStationProgressDisplay(station, state);
    // Two seconds are enough for a late green from the Stopped calls to show, so the scene's red
    // proves that nothing was scheduled either.
    Seconds(2.0f);
    EXPECT_EQ(unbound.spriteLine->color(), engine::Color::red());
    EXPECT_EQ(unbound.spriteLight->color(), engine::Color::red());
}

TEST_F(Signals, BillboardsPassTheSwitchToEverySignal) {
    auto& a = Signal(1);
    auto& b = Signal(1);
    auto& c = Signal(2);
    auto& first = engine::GameObject::Create("Billboard1").AddComponent<StationBillboardController>();
    auto& second = engine::GameObject::Create("Billboard2").AddComponent<StationBillboardController>();
    // Stations and billboards are crossed on purpose: a and b share a station on different
    // billboards, while a and c share a billboard with different stations.
    first.stationSignals = {&a, &c};
    second.stationSignals = {&b};
    first.SetStationProgressDisplay(1, ESubwayCarState::Moving);
    second.SetStationProgressDisplay(1, ESubwayCarState::Moving);
    Seconds(0.6f);
    EXPECT_EQ(a.spriteLine->color(), kGreen);
    // Both billboards were switched in the same frame, so equal signals must be at the same point
    // of their fade.
    EXPECT_EQ(a.spriteLine->color(), b.spriteLine->color());
    EXPECT_EQ(a.spriteLight->color(), b.spriteLight->color());
    // The change from red to white shows that the call reached the second signal in the list too.
    EXPECT_EQ(c.spriteLine->color(), kWhite);
}

TEST_F(Signals, AStateOutsideTheEnumerationThrowsAfterTheBlinksStopped) {
    auto& signal = Signal(2);
    // Both sprites have to blink first, or the checks after the throw would hold without anything
    // having been stopped.
    signal.SetStationProgressDisplay(2, ESubwayCarState::Stopping);
    try {
        signal.SetStationProgressDisplay(2, static_cast<ESubwayCarState>(4));
        // FAIL records the failure and returns from the test, so the catch below does not hide it.
        FAIL() << "no throw";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("subwayCarState"), std::string::npos);
    }
    EXPECT_FALSE(Blinking(signal.spriteLine));
    EXPECT_FALSE(Blinking(signal.spriteLight));
}
