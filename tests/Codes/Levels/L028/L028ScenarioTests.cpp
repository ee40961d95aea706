// Level "L028" played headless and seeded: the flow's split on GameState, Adam's table kicks, the
// hand's finger tap and its rest at the end, the music player's songs, countdown and volume, and
// the lecture timer with its end sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Levels/L028/Container/Interaction/PhoneButtonClickable.h"
#include "Codes/Levels/L028/Container/ViewController/AdamSitController.h"
#include "Codes/Levels/L028/Container/ViewController/AdamTurnBaseController.h"
#include "Codes/Levels/L028/Container/ViewController/MomDadController.h"
#include "Codes/Levels/L028/Container/ViewController/MomTurnBaseController.h"
#include "Codes/Levels/L028/Container/ViewController/MusicPlayerController.h"
#include "Codes/Levels/L028/Container/ViewController/ObjectionBubbleControl.h"
#include "Codes/Levels/L028/L028LevelFlow.h"
#include "Codes/Levels/L028/L028MainActorController.h"
#include "Codes/Levels/L028/WaitForParentsLectureMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "support/TextContrast.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"

namespace {

using namespace Codes::Levels::L028;
using namespace Codes::Levels::L028::Container;
using namespace Codes::Levels::L028::Container::ViewController;

class L028ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void TearDown() override {
        if (sink_ >= 0) engine::Log::RemoveSink(sink_);
        LevelScenarioFixture::TearDown();
    }
    void Load(const std::function<void()>& beforeFirstFrame = [] {}) {
        sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.type == engine::LogType::Warning) warnings.push_back(line.text);
            if (line.type == engine::LogType::Error) errors.push_back(line.text);
        });
        LoadLevel("L028", [&] {
            FindParts();
            beforeFirstFrame();
        });
        FindParts();
    }
    // The level's parts (each one missing fails the test, naming its type).
    void FindParts() {
        flow = &Find<L028LevelFlow>();
        hand = &Find<WaitForParentsLectureMainActorController>();
        adam = &Find<AdamSitController>();
        player = &Find<MusicPlayerController>();
        parents = &Find<MomDadController>();
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5)); }
    void SetState(EGameState s) {
        Command::ChangeGameStateCommand command(s);
        WaitForParentsLectureContainer::Container()->SendCommand(command);
    }
    EGameState State() const { return CurrentGameState(); }
    // A press of the interaction key: whether the hand took it (its tap logs every press).
    bool HandTakesPress() {
        const size_t before = LinesWith("top angle ").size();
        engine::InputSystem::Current().QueueKey(engine::Key::Space, true);
        StepSeconds(0.05);
        engine::InputSystem::Current().QueueKey(engine::Key::Space, false);
        StepSeconds(0.05);
        return LinesWith("top angle ").size() > before;
    }
    void PutHandOn(const char* button) {
        auto* b = engine::GameObject::Find(button);
        ASSERT_TRUE(b);
        hand->transform().SetPosition(b->transform().position());
        StepSeconds(0.1);
    }
    int Warnings(const std::string& fragment) const {
        int n = 0;
        for (const auto& w : warnings) n += w.find(fragment) != std::string::npos;
        return n;
    }

    L028LevelFlow* flow = nullptr;
    WaitForParentsLectureMainActorController* hand = nullptr;
    AdamSitController* adam = nullptr;
    MusicPlayerController* player = nullptr;
    MomDadController* parents = nullptr;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

private:
    engine::Log::SinkId sink_ = -1;
};

// The frame and the two panels follow GameState: one panel at the start (Default), the split at
// 0.634 with the panels at -7.2 and 12.93 in Phone, home again in Rpg; the hand takes input only
// in Phone.
TEST_F(L028ScenarioTest, TheSplitAndTheHandFollowTheGameState) {
    Load();
    ToInteraction();
    auto& frame = *flow->cutsceneControl.frameOutlineGroupControl;
    auto& c1 = *flow->cutsceneControl.cutscene1;
    auto& c2 = *flow->cutsceneControl.cutscene2;
    EXPECT_FLOAT_EQ(frame.clipValue, 1.0f);
    EXPECT_FLOAT_EQ(c1.localPosition().x, flow->cutscene1HomeX);
    EXPECT_FALSE(HandTakesPress()) << "the hand starts without input";

    SetState(EGameState::Phone);
    StepSeconds(2.2);
    EXPECT_NEAR(frame.clipValue, 0.634f, 1e-3f);
    EXPECT_NEAR(c1.localPosition().x, -7.2f, 1e-3f);
    EXPECT_NEAR(c2.localPosition().x, 12.93f, 1e-3f);
    EXPECT_TRUE(HandTakesPress());

    SetState(EGameState::Rpg);
    StepSeconds(2.2);
    EXPECT_NEAR(frame.clipValue, 1.0f, 1e-3f);
    EXPECT_NEAR(c1.localPosition().x, flow->cutscene1HomeX, 1e-3f);
    EXPECT_NEAR(c2.localPosition().x, flow->cutscene2HomeX, 1e-3f);
    EXPECT_FALSE(HandTakesPress());
}

// The third counted hit brings the phone out (GameState Phone, "L028_A0" 1 s later, once); a
// fourth does nothing. Without a table animator each of the three hits is a warning and the
// third still brings the phone out.
class L028TableHitsTest : public L028ScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(L028TableHitsTest, TheThirdBringsThePhone) {
    const bool withAnimator = GetParam();
    Load([&] {
        if (!withAnimator) adam->tableAnimator = nullptr;
    });
    ToInteraction();
    adam->OnHitTable();
    adam->OnHitTable();
    EXPECT_EQ(State(), EGameState::Default);
    adam->OnHitTable();
    EXPECT_EQ(State(), EGameState::Phone);
    EXPECT_EQ(adam->tableHitsLeft, 0);
    adam->OnHitTable();
    EXPECT_EQ(adam->tableHitsLeft, 0);
    EXPECT_EQ(Warnings("]'s hitting table is null."), withAnimator ? 0 : 3);
    StepSeconds(0.8);
    EXPECT_FALSE(Logged("Achievement: L028_A0"));
    StepSeconds(0.6);
    EXPECT_EQ(LinesWith("Achievement: L028_A0 is unlocked!").size(), 1u);
    EXPECT_TRUE(adam->headphoneTop->gameObject().activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Table, L028TableHitsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithAnimator" : "WithoutAnimator"; });

// A tap with the top joint within 2 degrees of its upper limit plays nothing and leaves the input
// on, but still touches the button under the hand; a played tap takes the input away for 0.3 s,
// and gives it back only in Phone.
TEST_F(L028ScenarioTest, TheFingerTap) {
    Load();
    ToInteraction();
    SetState(EGameState::Phone);
    StepSeconds(2.2);
    PutHandOn("VolUpButton");
    auto* top = hand->fingerTopHinge.get();
    const auto limits = top->limits();

    top->SetLimits({limits.min, top->jointAngle() + 1.0f});
    const int volume = player->volume.Value();
    hand->PerformInteraction(true);
    EXPECT_EQ(player->volume.Value(), volume + 1) << "the touch happens without the tap";
    EXPECT_TRUE(HandTakesPress()) << "no tap played: the input stayed on";

    top->SetLimits(limits);
    StepSeconds(0.4);
    ASSERT_TRUE(hand->PlayFingerTap());
    EXPECT_FALSE(HandTakesPress()) << "during the tap";
    StepSeconds(0.3);
    EXPECT_TRUE(HandTakesPress()) << "after the tap, in Phone";
    StepSeconds(0.4);
    ASSERT_TRUE(hand->PlayFingerTap());
    SetState(EGameState::Rpg);
    StepSeconds(0.4);
    EXPECT_FALSE(HandTakesPress()) << "the state left Phone during the tap";
}

// Each button of the phone says what it does on its stand-in (the four are alike in shape, and
// their colours tell nothing): the word is the one of the action the button takes, lies on its
// picture, is drawn over it and reads there once the phone is out.
TEST_F(L028ScenarioTest, EveryButtonOfThePhoneShowsWhatItDoes) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    ToInteraction();
    SetState(EGameState::Phone);
    StepSeconds(2.2);
    engine::FrameRender::Render();
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    using Container::Interaction::PhoneButtonClickable;
    using Button = PhoneButtonClickable::EPlayerButton;
    const struct {
        const char* object;
        Button action;
        const char* word;
    } buttons[] = {{"VolDownButton", Button::VolDown, "Vol -"}, {"PlayButton", Button::Play, "Play"},
                   {"NextButton", Button::Next, "Next"}, {"VolUpButton", Button::VolUp, "Vol +"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.object);
        auto* go = engine::GameObject::Find(b.object);
        ASSERT_NE(go, nullptr);
        auto* button = go->GetComponent<PhoneButtonClickable>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->playerButton, b.action);
        auto* label = go->GetComponentInChildren<engine::WorldText>(true);
        ASSERT_NE(label, nullptr) << "no word on the button";
        EXPECT_EQ(label->text(), b.word);
        auto* picture = go->GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::LabelLiesOn(*label, *picture));
        EXPECT_GE(testing_support::InkContrast(*label, *camera), 3.0f) << "the word reads on the drawn phone";
        EXPECT_GE(testing_support::InkPixels(*label, *camera), 10) << "the word's ink shows on the screen";
    }
}

// With the phone out the page number stands on the phone panel's backdrop: its ink reads there
// (a contrast of at least 3), as on the kitchen's wall.
TEST_F(L028ScenarioTest, ThePageNumberReadsOnThePhonePanel) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    ToInteraction();
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    auto* page = dynamic_cast<engine::WorldText*>(flow->pageText.get());
    ASSERT_NE(page, nullptr);
    EXPECT_GE(testing_support::InkContrastUnderLetters(*page, *camera), 3.0f) << "at home";
    SetState(EGameState::Phone);
    StepSeconds(2.2);
    EXPECT_GE(testing_support::InkContrastUnderLetters(*page, *camera), 3.0f) << "with the phone out";
}

// Songs wrap both ways; the fifth is the battle song whatever the number of covers.
TEST_F(L028ScenarioTest, SongsWrap) {
    Load();
    const int count = static_cast<int>(player->albumCoverSprites.size());
    ASSERT_GE(count, 5);
    player->SwitchSong(-1);
    EXPECT_EQ(player->currentSongIndex, count - 1);
    player->SwitchSong(1);
    EXPECT_EQ(player->currentSongIndex, 0);
    player->SwitchSong(4);
    EXPECT_TRUE(player->isRpgSongSelected);
    player->SwitchSong(1);
    EXPECT_FALSE(player->isRpgSongSelected);
}

// The battle countdown runs only in "Interaction" with the phone out; it is cleared when the
// phone comes out, on a song change and by the end sequence; passing rpgTimerMax starts the
// battle once, and nothing counts during it.
TEST_F(L028ScenarioTest, TheBattleCountdown) {
    Load();
    SetState(EGameState::Phone);
    player->SwitchSong(4);
    StepSeconds(1.0);
    ASSERT_TRUE(flow->IsInState("Introduction"));
    EXPECT_EQ(player->rpgTimer, 0.0f) << "no count before \"Interaction\"";
    SetState(EGameState::Default);
    ToInteraction();
    StepSeconds(3.0);
    EXPECT_EQ(player->rpgTimer, 0.0f) << "no count with the phone put away";
    EXPECT_EQ(State(), EGameState::Default);

    SetState(EGameState::Phone);
    EXPECT_EQ(player->currentSongIndex, 0) << "the phone comes out on the first song";
    EXPECT_FALSE(player->isRpgSongSelected);
    player->SwitchSong(4);
    StepSeconds(1.0);
    EXPECT_NEAR(player->rpgTimer, 1.0f, 0.05f);
    player->SwitchSong(1);
    EXPECT_EQ(player->rpgTimer, 0.0f);
    player->SwitchSong(-1);
    EXPECT_EQ(player->rpgTimer, 0.0f) << "coming back starts from 0";
    StepSeconds(1.0);
    Command::EndLevelSequenceCommand end;
    WaitForParentsLectureContainer::Container()->SendCommand(end);
    EXPECT_FALSE(player->isRpgSongSelected);
    EXPECT_EQ(player->rpgTimer, 0.0f);
    StepSeconds(3.0);
    EXPECT_EQ(State(), EGameState::Phone);

    player->SwitchSong(1);
    player->SwitchSong(-1);  // back on the battle song (index 4)
    ASSERT_EQ(player->currentSongIndex, 4);
    const double from = Now();
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::Rpg; }, 3.0));
    EXPECT_NEAR(Now() - from, player->rpgTimerMax, 0.05);
    const float at = player->rpgTimer;
    StepSeconds(1.0);
    EXPECT_EQ(player->rpgTimer, at) << "no counting in the battle";
}

// The volume stays within 0 to 20; every call that ends at 20 asks for "L028_A1"; the bar shows
// until 5 s after the last press, a press within them restarting the 5 s.
TEST_F(L028ScenarioTest, TheVolume) {
    Load();
    ToInteraction();
    for (int i = 0; i < 8; ++i) player->SetVolume(-1);
    EXPECT_EQ(player->volume.Value(), 0);
    for (int i = 0; i < 22; ++i) player->SetVolume(1);
    EXPECT_EQ(player->volume.Value(), 20);
    // The unlock is kept for the end of the catalogue load of the manager it made, and its line
    // follows it.
    StepUntil([&] { return LinesWith("Achievement: L028_A1 is unlocked!").size() >= 3; }, 1.0);
    EXPECT_EQ(LinesWith("Achievement: L028_A1 is unlocked!").size(), 3u) << "asked by each of the three calls that end at 20";
    StepSeconds(1.0);
    EXPECT_NEAR(player->volumeDot->localPosition().x, player->volumeDotRangeX.Max, 1e-3f);
    EXPECT_TRUE(player->isVolumeBarShown.Value());
    StepSeconds(3.2);
    player->SetVolume(1);
    EXPECT_EQ(LinesWith("Achievement: L028_A1 is unlocked!").size(), 4u) << "volume up at 20 asks again";
    StepSeconds(4.5);
    EXPECT_TRUE(player->isVolumeBarShown.Value()) << "the press 4.2 s later restarted the 5 s";
    StepSeconds(0.7);
    EXPECT_FALSE(player->isVolumeBarShown.Value());
    EXPECT_TRUE(Unlocked("L028_A1"));
    EXPECT_FLOAT_EQ(player->VolumeDotX(0), player->volumeDotRangeX.Min);
    EXPECT_FLOAT_EQ(player->VolumeDotX(10), (player->volumeDotRangeX.Min + player->volumeDotRangeX.Max) * 0.5f);
}

// The lecture timer does not run in the battle; the end sequence starts once, in the frame the
// timer drops below 0, and "End" follows 2 s + 2 s + 1 ms later.
TEST_F(L028ScenarioTest, TheLectureTimer) {
    Load();
    ToInteraction();
    // Mom's strikes would end a long battle with Adam's defeat.
    engine::FindObjectOfType<MomTurnBaseController>()->attackAmount = 0.0f;
    SetState(EGameState::Rpg);
    const float paused = parents->lectureTimer;
    StepSeconds(30.0);
    EXPECT_EQ(parents->lectureTimer, paused);
    EXPECT_FALSE(flow->IsInState("End"));
    SetState(EGameState::Phone);
    ASSERT_TRUE(StepUntil([&] { return parents->lectureTimer < 0.0f; }, paused + 0.5));
    const double ranOut = Now();
    EXPECT_EQ(parents->endSequenceStarts, 1);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End") || flow->IsInState("Exit"); }, 6.0));
    EXPECT_NEAR(Now() - ranOut, 4.0, 0.05);
    StepSeconds(2.0);
    EXPECT_EQ(parents->endSequenceStarts, 1);
}

// A lecture of 0 s is a scene error: it is logged, and the level still ends, once the flow has
// reached "Interaction" (the "End" is not lost in "Introduction").
TEST_F(L028ScenarioTest, AZeroLectureStillEnds) {
    Load([&] { parents->lectureTimerMax = 0.0f; });
    bool logged = false;
    for (const auto& e : errors) logged = logged || e.find("lectureTimerMax must be above 0") != std::string::npos;
    EXPECT_TRUE(logged);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End") || flow->IsInState("Exit"); }, 10.0));
    EXPECT_EQ(parents->endSequenceStarts, 1);
}

// A step of the end sequence that throws is logged with the step's name and the reason, and the
// sequence still goes on: "End" comes 2 s + 2 s + 1 ms after the lecture ran out.
TEST_F(L028ScenarioTest, AFailingEndStepIsLoggedAndTheLevelStillEnds) {
    Load();
    ToInteraction();
    using Args = Event::NotifyEndLevelSequenceArgs;
    WaitForParentsLectureContainer::Container()->RegisterEvent(MorvLib::Module::SimpleEvent::SimpleEvent<Args>::Create(
        parents, [](MorvLib::Module::SimpleEvent::Sender, const Args&) { throw std::runtime_error("the player is gone"); }));
    ASSERT_TRUE(StepUntil([&] { return parents->lectureTimer < 0.0f; }, parents->lectureTimerMax + 0.5));
    const double ranOut = Now();
    int logged = 0;
    for (const auto& e : errors) logged += e.find(" : the end sequence's command failed: the player is gone") != std::string::npos;
    EXPECT_EQ(logged, 1);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End") || flow->IsInState("Exit"); }, 6.0));
    EXPECT_NEAR(Now() - ranOut, 4.0, 0.05);
    EXPECT_EQ(parents->endSequenceStarts, 1);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 4.0));
}

// Adam's defeat in Mom's second phase: GameState Default, the parents scold for 10 s with the
// lecture timer held, the phone goes away (the headphones back home and hidden after 1 s), then
// the lecture runs out and the level ends ("End", then "Exit").
TEST_F(L028ScenarioTest, LosingTheBattleEndsInAScolding) {
    Load();
    ToInteraction();
    auto* fighter = engine::FindObjectOfType<AdamTurnBaseController>();
    auto* mom = engine::FindObjectOfType<MomTurnBaseController>();
    ASSERT_TRUE(fighter && mom);
    for (int i = 0; i < 3; ++i) adam->OnHitTable();
    StepSeconds(1.2);
    ASSERT_EQ(State(), EGameState::Phone);
    ASSERT_TRUE(adam->headphoneTop->gameObject().activeSelf());
    mom->manaMax = 1e6f;  // she strikes only when told to
    SetState(EGameState::Rpg);
    StepSeconds(1.0);
    mom->TakeDamage(mom->healthMax + 0.5f);
    ASSERT_TRUE(StepUntil([&] { return mom->HasLostFirstPhase() && mom->phase == MomTurnBaseController::EMomPhase::SecondPhase; }, 7.0));
    const float heldAt = parents->lectureTimer;
    EXPECT_GT(heldAt, 0.0f);
    for (int i = 0; i < 100 && State() == EGameState::Rpg; ++i) mom->Attack();
    ASSERT_EQ(State(), EGameState::Default) << "her second phase defeats Adam";
    const double lost = Now();
    EXPECT_TRUE(parents->isScolding);
    EXPECT_TRUE(parents->isLectureTimerPaused);

    StepSeconds(0.5);
    EXPECT_TRUE(adam->headphoneTop->gameObject().activeSelf()) << "the phone is still on its way back";
    StepSeconds(0.7);
    EXPECT_FALSE(adam->headphoneTop->gameObject().activeSelf());
    EXPECT_NEAR((adam->headphoneTop->localPosition() - adam->headphoneStartPos).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(State(), EGameState::Default);

    StepSeconds(9.7 - (Now() - lost));
    EXPECT_TRUE(parents->isScolding);
    EXPECT_EQ(parents->lectureTimer, heldAt) << "no lecture time passes during the scolding";
    EXPECT_FALSE(flow->IsInState("End"));
    ASSERT_TRUE(StepUntil([&] { return !parents->isScolding; }, 0.6));
    EXPECT_NEAR(Now() - lost, 10.0, 0.05);
    EXPECT_FALSE(parents->isLectureTimerPaused);
    StepSeconds(0.5);
    EXPECT_LT(parents->lectureTimer, heldAt) << "the lecture goes on after the scolding";

    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End") || flow->IsInState("Exit"); }, heldAt + 5.0));
    EXPECT_EQ(parents->endSequenceStarts, 1);
    EXPECT_EQ(State(), EGameState::Default);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 4.0));
}

// The objection bubble starts closed; ShowAndHide(0, 0) is open at 0.2 s and closed at 0.4 s;
// Hide during it closes at once in 0.2 s.
TEST_F(L028ScenarioTest, TheObjectionBubble) {
    Load();
    auto* bubble = engine::FindObjectOfType<ObjectionBubbleControl>();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->transform().localScale().x, 0.0f);
    bubble->ShowAndHide(0.0f, 0.0f);
    StepSeconds(0.21);
    EXPECT_NEAR(bubble->transform().localScale().x, 1.0f, 0.05f);
    StepSeconds(0.21);
    EXPECT_NEAR(bubble->transform().localScale().x, 0.0f, 1e-3f);
    bubble->ShowAndHide(5.0f, 0.0f);
    StepSeconds(0.3);
    bubble->Hide();
    StepSeconds(0.25);
    EXPECT_NEAR(bubble->transform().localScale().x, 0.0f, 1e-3f);
    StepSeconds(5.5);
    EXPECT_NEAR(bubble->transform().localScale().x, 0.0f, 1e-3f);
}

}  // namespace

namespace {

// The left-hand pair is in the scene but unwired: it forwards nothing until IsPlayingPhone, and
// the hand stays the level's main actor.
TEST_F(L028ScenarioTest, TheLeftHandPairIsIdleUnwired) {
    Load();
    ToInteraction();
    auto* left = engine::FindObjectOfType<L028MainActorController>();
    ASSERT_TRUE(left && left->leftHandController);
    EXPECT_FALSE(left->IsPlayingPhone);
    auto& pivot = *left->leftHandController->fingerPivot;
    auto z = [&] {
        float a = std::fmod(pivot.localEulerAngles().z, 360.0f);
        if (a > 180.0f) a -= 360.0f;
        if (a < -180.0f) a += 360.0f;
        return a;
    };
    left->HandleInteraction();
    StepSeconds(0.05);
    EXPECT_NEAR(z(), 0.0f, 1e-3f);
    left->IsPlayingPhone = true;
    left->HandleInteraction();
    StepSeconds(0.1);
    EXPECT_NEAR(z(), -2.0f, 0.1f);
    StepSeconds(0.15);
    EXPECT_NEAR(z(), 0.0f, 0.1f);
    left->InitializeAdam(nullptr);
    EXPECT_FALSE(adam->tableAnimator);
}

// "End" freezes the hand out of the simulation, and its hinges with it: the finger, moving with
// the hand as it came, rests there with the hand instead of drifting off with the speed it had.
TEST_F(L028ScenarioTest, TheFingerRestsWithTheHandFrozenAtTheEnd) {
    Load();
    ToInteraction();
    SetState(EGameState::Phone);
    StepSeconds(2.2);
    auto body = [](engine::HingeJoint2D* hinge) { return hinge->gameObject().GetComponent<engine::Rigidbody2D>(); };
    engine::Rigidbody2D* lower = body(hand->fingerLowerHinge.get());
    engine::Rigidbody2D* tip = body(hand->fingerTopHinge.get());
    ASSERT_TRUE(lower && tip);
    const float lowerBelow = hand->transform().position().y - lower->transform().position().y;
    // The hand and its finger on their way up, as a held key moves them when the level ends.
    for (auto* b : {hand->moverController->rb2d.get(), lower, tip}) b->SetVelocity({0, 6});
    flow->TriggerState("End");
    StepSeconds(1.0);
    ASSERT_FALSE(hand->moverController->rb2d->simulated()) << "the hand is frozen at the end";
    EXPECT_FALSE(lower->simulated());
    EXPECT_FALSE(tip->simulated());
    EXPECT_NEAR(hand->transform().position().y - lower->transform().position().y, lowerBelow, 0.2f)
        << "the finger's lower part stays below the hand";
}

}  // namespace
