// Level "L101" played headless: the strip the scene builds (the ten unit places, a rebuild in the
// same run, a clear that keeps what else lies under the builder, an interval of 0, the skipped
// characters and a line of spaces), the letters' trigger and presses, the all-lit and none-lit
// answers and their check (a one-unit strip lit whole), the rock's kick table and bounce, Adam's
// wave timings, the end trigger entered twice, the clip marks, and the passers-by.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L101/AdamInCreditRollMainActorController.h"
#include "Codes/Levels/L101/Container/CreditRollContainer.h"
#include "Codes/Levels/L101/CreditRoll/CreditRollCreateViewController.h"
#include "Codes/Levels/L101/L101LevelFlow.h"
#include "Codes/Levels/L101/LevelTriggers.h"
#include "Codes/Levels/L101/PasserBy/PasserByController.h"
#include "Codes/Levels/L101/Rock/RockController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"

namespace {

using namespace Codes::Levels::L101;
using namespace Codes::Levels::L101::CreditRoll;

// Tests here load the level first, since the helpers look up live scene objects. Many then call a
// component's own handlers directly, such as a trigger's enter and exit, and step the game clock
// where the effect takes time, so one rule can be tested without walking Adam to the place.
class L101ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() { LoadLevel("L101"); }
    CreditRollCreateViewController& Strip() { return Find<CreditRollCreateViewController>(); }
    // Adam's circle collider stands in for his touch when a test calls a trigger handler by hand.
    // It is dereferenced unchecked, so the object with his controller must carry one.
    engine::Collider2D& AdamCollider() {
        return *Find<AdamInCreditRollMainActorController>().gameObject().GetComponent<engine::CircleCollider2D>();
    }
    // Places come in the order of generatedUnits and are local, so they don't depend on where the
    // strip itself stands.
    std::vector<engine::Vector3> UnitPlaces() {
        std::vector<engine::Vector3> places;
        for (auto& unit : Strip().generatedUnits) places.push_back(unit->transform().localPosition());
        return places;
    }
    size_t Count(const std::string& line) const { return LinesWith(line).size(); }
};

// The offset grows by 14 a unit, and by 30 before the last: 14, 28, 42 and so on to 126, then 156.
// A unit off the middle is shifted by 1.52 in both x and y, so the second stands at 28 - 1.52 =
// 26.48 with y -1.52, and the third at 42 + 1.52 = 43.52 with y 1.52.
void ExpectPlaces(const std::vector<engine::Vector3>& places) {
    const std::vector<std::pair<float, float>> expected{{14, 0},      {26.48f, -1.52f}, {43.52f, 1.52f}, {57.52f, 1.52f}, {70, 0},
                                                        {82.48f, -1.52f}, {98, 0},     {113.52f, 1.52f}, {124.48f, -1.52f}, {156, 0}};
    // A wrong count ends this helper before places[i] could run past the end. It returns from the
    // helper alone; the calling test goes on, already marked as failed.
    ASSERT_EQ(places.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(places[i].x, expected[i].first, 1e-3) << "unit " << i;
        EXPECT_NEAR(places[i].y, expected[i].second, 1e-3) << "unit " << i;
    }
}

TEST_F(L101ScenarioTest, TheStripStandsAtItsTenPlacesAndARebuildLandsThereAgain) {
    Load();
    ExpectPlaces(UnitPlaces());
    // A second build in the same run starts from 0 again, not from where the first one ended.
    ASSERT_TRUE(Strip().CreateInEditor());
    ExpectPlaces(UnitPlaces());
    // Counting children as well as places shows that the first build's units have left the strip;
    // 20 here would mean they were merely dropped from the list.
    EXPECT_EQ(Strip().transform().childCount(), 10);
}

TEST_F(L101ScenarioTest, TheClearRemovesOnlyTheUnitsItMade) {
    Load();
    auto& decoration = engine::GameObject::Create("Decoration");
    decoration.transform().SetParent(&Strip().transform(), false);
    Strip().ClearInEditor();
    // No frame is stepped after the clear, so the units must leave the strip within the call
    // itself.
    ASSERT_EQ(Strip().transform().childCount(), 1);
    EXPECT_EQ(Strip().transform().GetChild(0)->gameObject().name(), "Decoration");
}

TEST_F(L101ScenarioTest, IntervalsGridAndSkippedCharacters) {
    Load();
    auto& strip = Strip();
    strip.ClearInEditor();
    // The running offset is static and so outlives the units. It is set to a known 0 here, because
    // the places expected below are worked out from it.
    CreditRollCreateViewController::nextUnitOffset = 0.0f;
    // The interval, 14 when left out, is added to the offset before the unit is placed, and the
    // third argument then shifts the unit by 1.52 a step. So the first stands at 0 + 14 = 14, the
    // second at 14 + 0 + 1.52, and the third at 14 + 2.5 - 1.52.
    ASSERT_TRUE(strip.CreateUnit(CreditUnit("A b", "  ", 0)));
    ASSERT_TRUE(strip.CreateUnit(CreditUnit("C\tD", "E", 1, 0, 0.0f)));  // interval 0 keeps the offset
    // The explicit length of 5 keeps the null character at the end in the string; without it the
    // string would stop at "G" and the carriage return, and the null would go untested.
    ASSERT_TRUE(strip.CreateUnit(CreditUnit(std::string("F\nG\r\0", 5), "", -1, 0, 2.5f)));
    const auto places = UnitPlaces();
    ASSERT_EQ(places.size(), 3u);
    EXPECT_NEAR(places[0].x, 14.0f, 1e-4);
    EXPECT_NEAR(places[1].x, 14.0f + 1.52f, 1e-4);
    EXPECT_NEAR(places[1].y, 1.52f, 1e-4);
    EXPECT_NEAR(places[2].x, 16.5f - 1.52f, 1e-4);
    struct Line {
        int unit, line;
        std::string letters;
    };
    // Child 0 of a unit is its first line and child 1 its second. Spaces, tabs, line breaks,
    // carriage returns and nulls must yield no letter object, so "A b" gives "Ab" and a line of
    // two spaces gives none. Joining the letters in child order also catches a wrong order.
    for (const Line& l : {Line{0, 0, "Ab"}, Line{0, 1, ""}, Line{1, 0, "CD"}, Line{1, 1, "E"}, Line{2, 0, "FG"}}) {
        auto& lineObject = strip.generatedUnits[static_cast<size_t>(l.unit)]->transform().GetChild(l.line)->gameObject();
        std::string got;
        for (auto* letter : lineObject.GetComponentsInChildren<LightUpText>()) got += letter->textBody->text();
        EXPECT_EQ(got, l.letters) << lineObject.name() << " of unit " << l.unit;
        // The line's text component is switched off but must stay on the object, as its layout is
        // read again below.
        EXPECT_FALSE(lineObject.GetComponent<engine::WorldText>()->enabled()) << "the line's own text still draws";
    }
    // Each letter stands where its character was laid out: the mean of its four corners, moved by
    // the line's world position.
    auto& line = strip.generatedUnits[1]->transform().GetChild(0)->gameObject();
    const auto letters = line.GetComponentsInChildren<LightUpText>();
    std::vector<engine::Vector3> laidOut;
    for (const auto& ch : line.GetComponent<engine::WorldText>()->textInfo().characterInfo) {
        // Taking just the two characters that have a letter makes index i mean the same character
        // in both lists.
        if (ch.character == 'C' || ch.character == 'D') {
            const engine::Vector2 c = (ch.topLeft + ch.bottomLeft + ch.topRight + ch.bottomRight) * 0.25f;
            laidOut.push_back(line.transform().position() + engine::Vector3(c.x, c.y, 0));
        }
    }
    ASSERT_EQ(letters.size(), laidOut.size());
    ASSERT_EQ(laidOut.size(), 2u);
    // The loop below compares letters with the layout alone, so it would pass even if the layout
    // had put both at one spot. This check rules that out.
    EXPECT_GT(laidOut[1].x - laidOut[0].x, 0.1f) << "the tab keeps the letters apart";
    for (size_t i = 0; i < letters.size(); ++i) {
        EXPECT_NEAR(letters[i]->transform().position().x, laidOut[i].x, 1e-4) << "letter " << i;
        EXPECT_NEAR(letters[i]->transform().position().y, laidOut[i].y, 1e-4) << "letter " << i;
    }
}

TEST_F(L101ScenarioTest, TemplateErrorsStopTheBuildAndKeepTheUnitsBefore) {
    Load();
    auto& strip = Strip();
    strip.ClearInEditor();
    ASSERT_TRUE(strip.CreateUnit(CreditUnit("Ok", "Fine", 0)));
    // The fourth argument picks the template, and there is no names template 3. The call must
    // return false, log the index and add nothing to generatedUnits, while the unit built before
    // it stays.
    EXPECT_FALSE(strip.CreateUnit(CreditUnit("Bad", "Index", 0, 3)));
    EXPECT_TRUE(Errors().size() >= 1 && Errors().back().find("names template 3") != std::string::npos);
    EXPECT_EQ(strip.generatedUnits.size(), 1u);
}

TEST_F(L101ScenarioTest, ALetterSinksWhilePressedAndStaysLit) {
    Load();
    auto& strip = Strip();
    auto* letter = strip.lightUpTexts.front().get();
    ASSERT_NE(letter, nullptr);
    // The trigger is the letter's box leaning right by the tilt.
    const auto& p = letter->textTrigger->points();
    ASSERT_EQ(p.size(), 4u);
    const float t = letter->triggerTiltAmount;
    // Points 0 and 1 are the bottom edge, 2 and 3 the top. The bottom is moved left by the tilt
    // and the top right by it, so undoing both lines them up: with a tilt of 0.1 and a side at 0,
    // point 0 is at -0.1 and point 3 at 0.1.
    EXPECT_NEAR(p[0].x + t, p[3].x - t, 1e-4);
    EXPECT_NEAR(p[1].x + t, p[2].x - t, 1e-4);
    EXPECT_EQ(p[0].y, p[1].y);
    EXPECT_EQ(p[2].y, p[3].y);
    EXPECT_LT(p[0].y, p[2].y);

    auto& rockTrigger = *Find<Rock::RockController>().rockPressTrigger;
    auto& other = *Find<engine::BoxCollider2D>().gameObject().GetComponent<engine::Collider2D>();  // no presser
    // Two pressers stand on the letter at once, so it must stay down when the first leaves and
    // rise when the second does. A plain pressed flag would let it up at Adam's exit.
    letter->OnTriggerEnter2D(AdamCollider());
    letter->OnTriggerEnter2D(rockTrigger);
    StepSeconds(0.1);
    // The depth object's height is the level the body sinks to, so the test needs no fixed number
    // for it.
    const float down = letter->textDepth->transform().localPosition().y;
    EXPECT_NEAR(letter->textBody->transform().localPosition().y, down, 1e-3);
    letter->OnTriggerExit2D(AdamCollider());
    StepSeconds(0.2);
    EXPECT_NEAR(letter->textBody->transform().localPosition().y, down, 1e-3) << "the rock still stands on it";
    letter->OnTriggerExit2D(rockTrigger);
    StepSeconds(0.2);
    EXPECT_NEAR(letter->textBody->transform().localPosition().y, 0.0f, 1e-3);
    EXPECT_EQ(letter->pressCount, 0);
    EXPECT_TRUE(letter->IsLightedUp());
    const auto c = letter->textBody->color();
    EXPECT_NEAR(c.g, letter->lightUpColor.g, 1e-3);
    // A non-presser's exit with nobody on the letter changes nothing.
    letter->OnTriggerExit2D(other);
    StepSeconds(0.2);
    // A count gone to -1 would be raised just to 0 by the next presser, and the letter would look
    // unpressed with someone on it.
    EXPECT_EQ(letter->pressCount, 0);
    EXPECT_NEAR(letter->textBody->transform().localPosition().y, 0.0f, 1e-3);
}

TEST_F(L101ScenarioTest, AllAndNoneLitAnswersAndTheCheck) {
    Load();
    auto& strip = Strip();
    EXPECT_TRUE(strip.IsNoneLightUp());
    EXPECT_FALSE(strip.IsAllLightUp());
    // One lit letter among many makes both answers false, so neither can be replaced by the
    // negation of the other.
    strip.lightUpTexts.front()->isLightedUp = true;
    EXPECT_FALSE(strip.IsNoneLightUp());
    EXPECT_FALSE(strip.IsAllLightUp());
    for (auto& l : strip.lightUpTexts) l->isLightedUp = true;
    EXPECT_TRUE(strip.IsAllLightUp());
}

TEST_F(L101ScenarioTest, AOneUnitStripLitWholeUnlocksTheAllLitAchievement) {
    Load();
    auto& strip = Strip();
    strip.ClearInEditor();
    ASSERT_TRUE(strip.CreateUnit(CreditUnit("Hi", "Yo", 0)));
    // Start is run again by hand after the units were swapped. The list must then hold the four
    // letters of "Hi" and "Yo" and none from the strip that was loaded.
    strip.Start();
    ASSERT_EQ(strip.lightUpTexts.size(), 4u);
    for (auto& l : strip.lightUpTexts) l->OnTriggerEnter2D(AdamCollider());
    auto& check = Find<CheckLightUpTextTrigger>();
    // The rock goes first: once Adam has entered, a line logged by the check could no longer be
    // told apart from one the rock caused.
    check.OnTriggerEnter2D(*Find<Rock::RockController>().rockPressTrigger);  // not Adam: nothing
    EXPECT_FALSE(Logged("CheckLightUpTextTrigger"));
    check.OnTriggerEnter2D(AdamCollider());
    StepSeconds(0.1);
    EXPECT_TRUE(Logged("Achievement: L101_A3 is unlocked!"));
    EXPECT_FALSE(Logged("Achievement: L101_A2"));
}

TEST_F(L101ScenarioTest, AStripWithoutLettersEarnsNothing) {
    Load();
    auto& strip = Strip();
    strip.ClearInEditor();
    StepSeconds(0.05);
    strip.Start();
    // With no letters both answers are true, so a check that relied on them alone would give out
    // achievements. It has to notice the empty strip first and log an error instead.
    EXPECT_TRUE(strip.IsAllLightUp() && strip.IsNoneLightUp()) << "both answers hold for no letters";
    Find<CheckLightUpTextTrigger>().OnTriggerEnter2D(AdamCollider());
    StepSeconds(0.1);
    EXPECT_FALSE(Logged("Achievement: L101_A2"));
    EXPECT_FALSE(Logged("Achievement: L101_A3"));
    EXPECT_TRUE(Errors().size() >= 1 && Errors().back().find("no letters to check") != std::string::npos);
}

TEST_F(L101ScenarioTest, TheKickTableAndTheBounce) {
    Load();
    auto& rock = Find<Rock::RockController>();
    struct Kick {
        float speed, impulse, hop;
    };
    // The rows fit a speed held between 0.5 and 3, then multiplied by 2.5 for the impulse and by 2
    // for the hop: 0.2 counts as 0.5 and gives 1.25 and 1, while 10 counts as 3 and gives 7.5 and
    // 6. A speed of 0 is a case apart, with no kick rather than the least one.
    for (const Kick& k : {Kick{0.2f, 1.25f, 1.0f}, Kick{10.0f, 7.5f, 6.0f}, Kick{0.0f, 0.0f, 0.0f}, Kick{1.0f, 2.5f, 2.0f}}) {
        // Starting from rest makes velocity times mass equal the impulse of this kick alone. The
        // hop speed of 5 left from "before" shows that a kick replaces it and doesn't add to it.
        rock.rockRigidbody->SetVelocity({0, 0});
        rock.hopSpeed = 5.0f;
        rock.Kick({k.speed, 0});
        EXPECT_NEAR(rock.rockRigidbody->velocity().x * rock.rockRigidbody->mass(), k.impulse, 1e-4) << "speed " << k.speed;
        EXPECT_NEAR(rock.hopSpeed, k.hop, 1e-4) << "speed " << k.speed;
    }
    rock.rockRigidbody->SetVelocity({0, 0});
    // The body starts below the ground and falling, so this step must bounce. The fall first gains
    // 0.2 in the 0.02 s step, from -2 to -2.2, and the landing speed is then turned round and cut
    // to 2.2 x 0.6 = 1.32.
    rock.rockBody->SetLocalPosition({0, -0.05f, 0});
    rock.hopSpeed = -2.0f;
    rock.Hop(0.02f);
    EXPECT_NEAR(rock.hopSpeed, 2.2f * 0.6f, 1e-4) << "a bounce keeps 60 % of the landing speed, reversed";
    EXPECT_FALSE(rock.rockPressTrigger->enabled()) << "in the air it presses nothing";
    rock.hopSpeed = 0.0f;
    rock.rockBody->SetLocalPosition({0, 0.005f, 0});
    rock.Hop(0.02f);
    EXPECT_TRUE(rock.rockPressTrigger->enabled());
}

TEST_F(L101ScenarioTest, TheWaveBlendsInHoldsAndFadesOut) {
    Load();
    auto& adam = Find<AdamInCreditRollMainActorController>();
    ASSERT_TRUE(adam.waveTrack);
    adam.PerformInteraction();
    // The three samples fall 0.3, 0.95 and 1.55 s after the wave began: at the end of the blend
    // in, where 0.06 still allows for a blend just short of full, in the hold, and after the fade
    // out.
    StepSeconds(0.3);
    EXPECT_NEAR(adam.waveTrack->alpha, 1.0f, 0.06);
    StepSeconds(0.65);
    EXPECT_NEAR(adam.waveTrack->alpha, 1.0f, 1e-3);
    StepSeconds(0.6);
    EXPECT_NEAR(adam.waveTrack->alpha, 0.0f, 1e-3);
    // A released stick walks him straight.
    adam.PerformMove({0.7f, 0.0f});
    EXPECT_EQ(adam.verticalInput, 0.0f);
    // The stick's sideways 0.7 does not reach the automatic walk, whose x stays 40/60.
    EXPECT_FLOAT_EQ(adam.AutoWalkMove().x, 40.0f / 60.0f);
}

// The automatic walk covers the same ground in a second whatever the frame rate: at 30 frames a
// second as at 60 (an input scaled by the frame's length would walk him twice as far at 30).
TEST_F(L101ScenarioTest, TheWalkKeepsItsSpeedAtEveryFrameRate) {
    Load();
    auto& adam = Find<AdamInCreditRollMainActorController>();
    ASSERT_TRUE(StepUntil([&] { return adam.isAutoWalking; }, 5.0));
    StepSeconds(1.0);  // up to speed
    // Walks one second of game time in frames of the given length and returns the ground covered.
    // The frame count is rounded because 1 / (1/30) may come out just below 30, and a plain cast
    // would then drop a frame.
    const auto walked = [&](double frame) {
        const float from = adam.transform().position().x;
        for (int i = 0; i < static_cast<int>(std::lround(1.0 / frame)); ++i) e.step(1, frame);
        return adam.transform().position().x - from;
    };
    const float at60 = walked(1.0 / 60.0);
    const float at30 = walked(1.0 / 30.0);
    // Measuring at 60 once more shows that the place on the strip or a walk still gaining speed
    // doesn't account for a difference.
    const float at60Again = walked(1.0 / 60.0);
    // Without this an Adam standing still would pass, as 0 equals 0 at both rates.
    ASSERT_GT(at60, 1.0f);
    EXPECT_NEAR(at30, at60, 0.05f * at60);
    EXPECT_NEAR(at60Again, at60, 0.05f * at60);
}

TEST_F(L101ScenarioTest, TheEndTriggerSendsEndOnce) {
    Load();
    auto& end = Find<EndTrigger>();
    end.OnTriggerEnter2D(AdamCollider());
    StepSeconds(0.1);
    // The flow has had time to enter "End" before this second touch, so a count of 1 shows that
    // the state isn't entered again.
    end.OnTriggerEnter2D(AdamCollider());
    StepSeconds(0.1);
    EXPECT_EQ(Count(" [State Machine Log] - enter End "), 1u);
}

TEST_F(L101ScenarioTest, ClipMarksAreWrittenOnlyWhenTheyFitTheMaterials) {
    Load();
    auto& init = Find<EndingSpineMaterialInitialize>();
    auto a = std::make_shared<engine::Material>(), b = std::make_shared<engine::Material>();
    init.spineOverrideMaterialList = {a, b};
    // Neighbouring marks bound one material each, so n materials need n + 1 marks. Two marks for
    // two materials must log the error and leave the materials unwritten.
    init.InitializeMaterialsInEditor();  // two marks for two materials
    EXPECT_EQ(Count("ERROR: Check the length of spineMeshList and clipMarkList!"), 1u);
    EXPECT_EQ(a->GetFloat("_MinX"), 0.0f);
    auto& mid = engine::GameObject::Create("Mid");
    mid.transform().SetPosition({50, 0, 0});
    // The new mark goes between the scene's two, at -10 and 200, because the order of the list
    // sets the ranges: -10 to 50 for the first material and 50 to 200 for the second.
    init.clipMarkList.insert(init.clipMarkList.begin() + 1, &mid.transform());
    init.InitializeMaterialsInEditor();
    EXPECT_FLOAT_EQ(a->GetFloat("_MinX"), -10.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("_MaxX"), 50.0f);
    EXPECT_FLOAT_EQ(b->GetFloat("_MinX"), 50.0f);
    EXPECT_FLOAT_EQ(b->GetFloat("_MaxX"), 200.0f);
    // No materials with one mark still fits the n + 1 rule, so the error count stays at the 1 from
    // before.
    init.spineOverrideMaterialList.clear();
    init.clipMarkList.resize(1);
    init.InitializeMaterialsInEditor();
    EXPECT_EQ(Count("ERROR: Check"), 1u) << "no materials and one mark log nothing";
}

TEST_F(L101ScenarioTest, PassersByWaveBackOnlyWhileWalkingInViewAndCountOnce) {
    Load();
    auto* model = Container::CreditRollContainer::LiveModel();
    ASSERT_NE(model, nullptr);
    auto& passer = Find<PasserBy::PasserByController>();
    passer.isVisible = true;
    passer.OnAdamWave();
    EXPECT_EQ(model->WavedCharacterCount.Value(), 0) << "in view but not walking";
    passer.isWalking = true;
    for (int i = 0; i < 3; ++i) passer.OnAdamWave();
    EXPECT_EQ(model->WavedCharacterCount.Value(), 1);
    const float x = passer.transform().position().x;
    StepSeconds(1.0);
    // Passers-by walk towards smaller x, hence the start minus the end; over one second that
    // equals the walk speed.
    EXPECT_NEAR(x - passer.transform().position().x, passer.walkSpeed, 0.1);
}

// Only the main Adam announces his wave, after the wave-back delay (0.1 to 0.35 s): a passer-by
// walking in view waves back then, and not for a second Adam's wave.
TEST_F(L101ScenarioTest, OnlyTheMainAdamsWaveIsAnsweredAfterItsDelay) {
    Load();
    auto& adam = Find<AdamInCreditRollMainActorController>();
    auto& passer = Find<PasserBy::PasserByController>();
    // Both conditions for waving back are set by hand, so whether he answers depends on the
    // announcement alone.
    passer.isWalking = passer.isVisible = true;
    adam.isMain = false;
    adam.PerformInteraction();
    // Half a second is past the longest delay of 0.35 s, so the silence can't be a wave still on
    // its way, yet short enough to find Adam's arm still up.
    StepSeconds(0.5);
    EXPECT_FALSE(passer.hasWavedBack) << "a second Adam announces nothing";
    EXPECT_GT(adam.waveTrack->alpha, 0.5f) << "yet he waves";
    adam.isMain = true;
    adam.PerformInteraction();
    // The steps bracket the delay: 0.09 s is under its least of 0.1, and 0.09 + 0.27 = 0.36 s is
    // over its most of 0.35.
    StepSeconds(0.09);
    EXPECT_FALSE(passer.hasWavedBack) << "announced before the delay's least";
    StepSeconds(0.27);
    EXPECT_TRUE(passer.hasWavedBack);
}

TEST_F(L101ScenarioTest, AGroupWithoutPassersByEarnsNothing) {
    LoadLevel("L101", [] {
        // The children are detached, not destroyed, so the passers-by stay in the scene but the
        // group has none. Child 0 is taken each time because the list shrinks with each
        // detachment. An empty group must not count as one whose members have all waved.
        auto* group = engine::FindObjectOfType<PasserBy::PasserByGroupController>();
        while (group->transform().childCount() > 0) group->transform().GetChild(0)->SetParent(nullptr, true);
    });
    StepSeconds(1.0);
    EXPECT_FALSE(Logged("Achievement: L101_A0"));
    EXPECT_FALSE(Unlocked("L101_A0"));
    bool named = false;
    for (const auto& e : Errors()) named = named || e.find("has no passers-by") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
