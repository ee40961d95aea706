// The tutorial "L000" played headless and seeded: the model and its commands, the scene's
// timeline from "Introduction" to "Exit" (input states and their lines, tutorial mode, the three
// permissions, the achievement), the hand before and after the basic-keys lesson, the key
// pictures following the real keys only while their lesson runs, and the lessons' and guides'
// edge cases called by hand with the timeline stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/L000/Container/TutorialContainer.h"
#include "Codes/Levels/L000/Container/ViewController/GuideUnit/BaseGuideUnit.h"
#include "Codes/Levels/L000/Container/ViewController/KeySpriteGroupController.h"
#include "Codes/Levels/L000/Container/ViewController/TutorialFlowController.h"
#include "Codes/Levels/L000/L000LevelFlow.h"
#include "Codes/Levels/L000/TutorialMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "engine/animator/Animation.h"
#include "engine/render/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/WorldText.h"
#include "engine/time/Time.h"
#include "scenes/L000/L000Scene.h"

namespace {

using namespace Codes::Levels::L000;
using namespace Codes::Levels::L000::Container;
using namespace Codes::Levels::L000::Container::ViewController;
using namespace Codes::Levels::L000::Container::ViewController::GuideUnit;
using Codes::Levels::Common::FrameworkContainer::EStateMachineStage;
using Codes::Modules::UISystem::NotifyUnlockAchievementArg;
using Codes::Modules::UISystem::UISystemContainer;
using Codes::Modules::UISystem::UISystemModel;
using Model::TutorialModel;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace layout = Scenes::L000;

constexpr double kTolerance = 0.05;

float LessonTime(const std::string& lesson) {
    for (const auto& [name, time] : layout::Timeline())
        if (lesson == name) return time;
    ADD_FAILURE() << "no lesson " << lesson;
    return 0;
}

template <class TCommand>
void SendToTutorial(TCommand command) {
    TutorialContainer::Container()->SendCommand(command);
}

void ClearContainers() {
    if (TutorialContainer::HasInstance()) TutorialContainer::Instance()->Clear();
    if (UISystemContainer::HasInstance()) UISystemContainer::Instance()->Clear();
}

// Counts the UI container's unlock notices (of one key, or all) while it is in scope. The
// container outlives the test, so the handler leaves it with the counter: a later test's unlock
// in the same process never reaches a counter that is gone.
class UnlockNotices {
public:
    explicit UnlockNotices(std::string key = {}) : key_(std::move(key)) { UISystemContainer::Container()->RegisterEvent(listener_); }
    ~UnlockNotices() {
        if (UISystemContainer::HasInstance()) UISystemContainer::Instance()->UnRegisterEvent(listener_);
    }
    UnlockNotices(const UnlockNotices&) = delete;
    UnlockNotices& operator=(const UnlockNotices&) = delete;
    int count() const { return count_; }

private:
    std::string key_;
    int count_ = 0;
    SimpleEvent<NotifyUnlockAchievementArg> listener_ = SimpleEvent<NotifyUnlockAchievementArg>::Create(
        [this](Sender, const NotifyUnlockAchievementArg& a) { count_ += key_.empty() || a.achievementKey == key_; });
};

// ---------------------------------------------------------------- the model and its commands

class TutorialModelTest : public ::testing::Test {
protected:
    void SetUp() override { ClearContainers(); }
    void TearDown() override { ClearContainers(); }
    template <class TCommand>
    void Send(TCommand command) {
        SendToTutorial(std::move(command));
    }
};

TEST_F(TutorialModelTest, AFreshModelAndItsCommands) {
    TutorialModel* model = TutorialContainer::StartingModel();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->isFidgetToyInputEnabled.Value());
    EXPECT_FALSE(model->isNotebookInputEnabled.Value());
    EXPECT_EQ(model->gameControlType.Value(), EGameControlType::Touchscreen);
    EXPECT_EQ(model->inputState.Value(), EInputState::None);

    // Every state is logged by name, also a repeated one (which notifies nobody).
    std::vector<std::string> lines;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& l) { lines.push_back(l.text); });
    std::vector<EInputState> seen;
    auto subscription = model->inputState.Subscribe([&](EInputState s) { seen.push_back(s); });
    for (EInputState s : {EInputState::FidgetToy, EInputState::FidgetToyAndNotebook, EInputState::FidgetToyAndNotebook,
                          EInputState::BasicKeys, EInputState::None})
        Send(Command::ChangeInputStateCommand(s));
    engine::Log::RemoveSink(sink);
    subscription.Dispose();
    EXPECT_EQ(seen, (std::vector<EInputState>{EInputState::None, EInputState::FidgetToy, EInputState::FidgetToyAndNotebook,
                                              EInputState::BasicKeys, EInputState::None}));
    EXPECT_EQ(lines, (std::vector<std::string>{"Current input state: FidgetToy", "Current input state: FidgetToyAndNotebook",
                                               "Current input state: FidgetToyAndNotebook", "Current input state: BasicKeys",
                                               "Current input state: None"}));

    Send(Command::EnableInputCommand(ETutorialKey::NoteBookKey));
    EXPECT_TRUE(model->isNotebookInputEnabled.Value());
    EXPECT_FALSE(model->isFidgetToyInputEnabled.Value());
    Send(Command::EnableInputCommand(ETutorialKey::FidgetToyKey));
    EXPECT_TRUE(model->isFidgetToyInputEnabled.Value());
    Send(Command::ChangeGameControlTypeCommand(EGameControlType::Gamepad));
    EXPECT_EQ(model->gameControlType.Value(), EGameControlType::Gamepad);
}

TEST_F(TutorialModelTest, TheEventCommandsDispatchTheirEvents) {
    auto* container = TutorialContainer::Container();
    int basic = 0, stickers = 0;
    std::vector<ETutorialKey> hidden;
    container->RegisterEvent(SimpleEvent<Event::NotifyEnableBasicInputEventArgs>::Create(
        [&](Sender, const Event::NotifyEnableBasicInputEventArgs&) { ++basic; }));
    container->RegisterEvent(SimpleEvent<Event::NotifyShowStickerEventArgs>::Create(
        [&](Sender, const Event::NotifyShowStickerEventArgs&) { ++stickers; }));
    container->RegisterEvent(SimpleEvent<Event::NotifyHideInputGuideEventArgs>::Create(
        [&](Sender, const Event::NotifyHideInputGuideEventArgs& e) { hidden.push_back(e.tutorialKey); }));
    Send(Command::EnableBasicInputCommand());
    Send(Command::ShowStickerCommand());
    Send(Command::HideInputGuideCommand(ETutorialKey::NoteBookKey));
    Send(Command::HideInputGuideCommand(ETutorialKey::FidgetToyKey));
    EXPECT_EQ(basic, 1);
    EXPECT_EQ(stickers, 1);
    EXPECT_EQ(hidden, (std::vector<ETutorialKey>{ETutorialKey::NoteBookKey, ETutorialKey::FidgetToyKey}));
}

// ---------------------------------------------------------------- the level

class TutorialTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        ClearContainers();
    }
    // (The containers are not cleared at the end: the scenes still live then and the UI system
    // holds its module until the engine goes.)

    // The persistent UI as start-up leaves it, then the tutorial; with `stopTimeline` the lessons
    // run only when a test calls them.
    void Load(bool stopTimeline = false) {
        engine::SceneManager::LoadSceneNow("_Persistent");
        e.step(1);
        ASSERT_TRUE(Codes::Modules::UISystem::UISystemManager::Instance());
        LoadLevel("L000");
        tutorial = &Find<TutorialFlowController>();
        actor = &Find<TutorialMainActorController>();
        timeline = tutorial->gameObject().GetComponent<engine::Animation>();
        ASSERT_TRUE(timeline);
        if (stopTimeline) timeline->Stop();
        model = TutorialContainer::StartingModel();
        ui = UISystemContainer::Instance()->GetModel<UISystemModel>();
        ASSERT_TRUE(model && ui);
        model->inputState.Subscribe(*tutorial, [this](EInputState s) { states.push_back({s, Now()}); });
    }
    KeySpriteGroupController* KeyPicture(const std::string& name) {
        for (auto* key : engine::FindObjectsOfType<KeySpriteGroupController>(true))
            if (key->gameObject().name() == name) return key;
        ADD_FAILURE() << "no key picture " << name;
        return nullptr;
    }
    static float CapY(KeySpriteGroupController* key) { return key->buttonBody->localPosition().y; }
    void Key(engine::Key key, bool down) {
        engine::InputSystem::Current().QueueKey(key, down);
        e.step(1);
    }
    void StepTo(double time) { StepSeconds(time - Now()); }
    std::vector<std::pair<std::string, double>> StateLines() const {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& line : LinesWith("Current input state: ")) out.push_back({line.text, line.time});
        return out;
    }

    engine::Ref<TutorialFlowController> tutorial;
    engine::Ref<TutorialMainActorController> actor;
    engine::Ref<engine::Animation> timeline;
    TutorialModel* model = nullptr;
    UISystemModel* ui = nullptr;
    std::vector<std::pair<EInputState, double>> states;
};

TEST_F(TutorialTest, TheTimelineTeachesTheLessonsInOrderAndEndsTheLevel) {
    UnlockNotices unlockNotices("L000_A0");
    Load();
    std::optional<bool> modeAtEnd, modeAtExit;
    std::optional<double> endAt, exitAt;
    Flow()->RegisterStateCallback("End", EStateMachineStage::OnEnter, [&] {
        endAt = Now();
        modeAtEnd = ui->isTutorialLevel.Value();
    });
    Flow()->RegisterStateCallback("Exit", EStateMachineStage::OnEnter, [&] {
        exitAt = Now();
        modeAtExit = ui->isTutorialLevel.Value();
    });
    // Leaving "Entry" switched tutorial mode on; nothing is allowed yet. The scene chose the
    // keyboard's pictures (a desktop without a gamepad), so the basic-keys line has the keys' term.
    EXPECT_TRUE(ui->isTutorialLevel.Value());
    EXPECT_FALSE(ui->isTutorialToyPanelEnabled.Value());
    EXPECT_FALSE(ui->isTutorialPauseMenuEnabled.Value());
    EXPECT_FALSE(actor->isBasicInputEnabled);
    EXPECT_EQ(model->gameControlType.Value(), EGameControlType::Keyboard);
    EXPECT_EQ(tutorial->basicKeysGuideText->GetMainTerm(), "Label/Tutorial_Tutorial4");
    EXPECT_FALSE(Logged(" - exit Entry")) << "the tutorial's flow logs no exit line";
    EXPECT_EQ(SoundTimes(TutorialFlowController::kMusicSoundTableId).size(), 1u) << AudioReport();
    // The notebook built at "Introduction" is there before the zoom-out asks its stickers to debut;
    // the frame waits at its start scale until then.
    StepTo(LessonTime("ZoomOut") - 0.05);
    EXPECT_TRUE(Codes::Modules::UISystem::UISystemManager::Instance()->topStickers());
    EXPECT_FLOAT_EQ(tutorial->frameTransform->localScale().x, tutorial->zoomStartScale);
    StepTo(LessonTime("ZoomOut") + tutorial->zoomOutFrameDuration + 0.05);
    EXPECT_NEAR(tutorial->frameTransform->localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(tutorial->cutsceneTransform->localScale().x, 0.8f, 1e-4);
    EXPECT_EQ(tutorial->pauseCamera->transform().parent(), &engine::Camera::main()->transform());

    const double fidget = LessonTime("ShowFidgetToyGuide") + 0.5, notebook = LessonTime("ShowNotebookGuide") + 0.5,
                 basic = LessonTime("ShowBasicKeysGuide") + 0.5;
    StepTo(fidget - 0.1);
    EXPECT_FALSE(ui->isTutorialToyPanelEnabled.Value()) << "the toy is allowed with its guide, not with its text";
    StepTo(fidget + 0.1);
    EXPECT_TRUE(ui->isTutorialToyPanelEnabled.Value());
    EXPECT_TRUE(tutorial->fidgetToyGuideUnit->gameObject().activeSelf());
    StepTo(notebook + 0.1);
    EXPECT_TRUE(ui->isTutorialPauseMenuEnabled.Value());
    EXPECT_FALSE(actor->isBasicInputEnabled);
    StepTo(basic + 0.1);
    EXPECT_TRUE(actor->isBasicInputEnabled);
    ASSERT_TRUE(StepUntil([&] { return exitAt.has_value(); }, 20)) << "the tutorial never left \"End\"";
    StepSeconds(0.1);

    // The input states, each logged when it was sent (None twice without a change in between
    // reaches the model only once).
    const std::vector<std::pair<std::string, double>> expectedLines = {
        {"Current input state: None", LessonTime("ShowStartText")},
        {"Current input state: FidgetToy", fidget},
        {"Current input state: FidgetToyAndNotebook", notebook},
        {"Current input state: None", LessonTime("HideNotebookGuide")},
        {"Current input state: BasicKeys", basic},
        {"Current input state: None", LessonTime("HideBasicKeysGuide")},
    };
    const auto lines = StateLines();
    ASSERT_EQ(lines.size(), expectedLines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].first, expectedLines[i].first) << i;
        EXPECT_NEAR(lines[i].second, expectedLines[i].second, kTolerance) << lines[i].first;
    }
    const std::vector<EInputState> expectedStates = {EInputState::None, EInputState::FidgetToy, EInputState::FidgetToyAndNotebook,
                                                     EInputState::None, EInputState::BasicKeys, EInputState::None};
    ASSERT_EQ(states.size(), expectedStates.size());
    for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i].first, expectedStates[i]) << i;

    // The guides' log lines, once each, with their lessons.
    for (const auto& [text, at] : {std::pair<const char*, double>{"Enable Fidget Toy!", fidget}, {"Enable Notebook Menu!", notebook},
                                   {"Enable Basic Input!", basic}}) {
        const auto found = LinesWith(text);
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_NEAR(found[0].time, at, kTolerance) << text;
    }
    EXPECT_EQ(LinesWith("<color=#00FFFF>Enable Fidget Toy!</color>").size(), 1u) << "a cyan line";
    EXPECT_EQ(SoundTimes(layout::kShowImageSound).size(), 3u);
    // One text line per lesson fades in and out: five shows, five hides.
    EXPECT_EQ(SoundTimes(layout::kTextShowSound).size(), 5u);
    EXPECT_EQ(SoundTimes(layout::kTextHideSound).size(), 5u);

    // "End" came from ToEnd; tutorial mode was still on then and was off once "End" was left.
    ASSERT_TRUE(endAt.has_value());
    EXPECT_NEAR(*endAt, LessonTime("ToEnd"), kTolerance);
    EXPECT_EQ(modeAtEnd, std::optional<bool>(true));
    EXPECT_EQ(modeAtExit, std::optional<bool>(false));
    EXPECT_NEAR(*exitAt - *endAt, layout::kEndToExit, kTolerance);
    // The permissions stay granted.
    EXPECT_TRUE(ui->isTutorialToyPanelEnabled.Value());
    EXPECT_TRUE(ui->isTutorialPauseMenuEnabled.Value());

    // The achievement: its line at "End", unlocked, stored and announced once.
    const auto unlockLines = LinesWith("Achievement: L000_A0 is unlocked!");
    ASSERT_EQ(unlockLines.size(), 1u);
    EXPECT_NEAR(unlockLines[0].time, *endAt, kTolerance);
    EXPECT_TRUE(Unlocked("L000_A0"));
    EXPECT_EQ(unlockNotices.count(), 1);
    const std::string saved = engine::SettingsStore::Current().GetString("AchievementStatusMap", "");
    EXPECT_NE(saved.find("L000_A0"), std::string::npos) << saved;
    // No key was touched, but finishing the tutorial is its one sticker, no sticker for doing
    // nothing: the do-nothing detection gives nothing.
    EXPECT_FALSE(Logged("Unlock level do nothing achievement"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(TutorialTest, TheHandIgnoresMovesUntilTheBasicKeysLesson) {
    Load();
    const engine::Vector3 start = actor->transform().position();
    // From "Interaction" on the hand's input is live, but the lesson has not allowed it yet.
    StepTo(layout::kIntroductionToInteraction + 1.0);
    Key(engine::Key::A, true);
    StepSeconds(1.0);
    Key(engine::Key::A, false);
    actor->PerformMove({-1, 0});  // straight to the actor too: dropped
    StepSeconds(0.5);
    EXPECT_NEAR(actor->transform().position().x, start.x, 1e-4);
    EXPECT_NEAR(actor->transform().position().y, start.y, 1e-4);
    EXPECT_FALSE(actor->isBasicInputEnabled);

    StepTo(LessonTime("ShowBasicKeysGuide") + 0.6);
    ASSERT_TRUE(actor->isBasicInputEnabled);
    Key(engine::Key::A, true);
    StepSeconds(0.5);
    Key(engine::Key::A, false);
    StepSeconds(0.2);
    const float moved = start.x - actor->transform().position().x;
    EXPECT_GT(moved, 1.0f) << "the next move input moves the hand";
    // The release's zero move stops it.
    const float x = actor->transform().position().x;
    StepSeconds(0.5);
    EXPECT_NEAR(actor->transform().position().x, x, 1e-3);
    // The hand stays in its screen ranges.
    Key(engine::Key::D, true);
    StepSeconds(4.0);
    Key(engine::Key::D, false);
    EXPECT_LE(actor->transform().localPosition().x, layout::kHandXRange.y + 1e-4);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(TutorialTest, AKeyPictureFollowsTheRealKeyOnlyWhileItsLessonIsLive) {
    Load();
    KeySpriteGroupController* tab = KeyPicture("KeyTab");
    KeySpriteGroupController* esc = KeyPicture("KeyEsc");
    ASSERT_TRUE(tab && esc);
    // Every key picture active when the flow controller started got the click.
    for (auto* key : engine::FindObjectsOfType<KeySpriteGroupController>(true))
        EXPECT_EQ(key->keySound.get(), tutorial->keyboardSound.get()) << key->gameObject().name();
    const float up = tab->buttonUpY, down = tab->buttonDownY;

    // During the opening lines (None) the Tab picture is not live.
    StepTo(LessonTime("ShowStartText") + 0.5);
    Key(engine::Key::Tab, true);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(CapY(tab), up);
    Key(engine::Key::Tab, false);
    EXPECT_TRUE(SoundTimes(layout::kKeyClickSound).empty());

    // Its lesson: down at once with a click, up again 0.05 s after the release.
    StepTo(LessonTime("ShowFidgetToyGuide") + 1.0);
    ASSERT_EQ(model->inputState.Value(), EInputState::FidgetToy);
    Key(engine::Key::Tab, true);
    e.step(1);
    EXPECT_FLOAT_EQ(CapY(tab), down);
    EXPECT_EQ(SoundTimes(layout::kKeyClickSound).size(), 1u);
    StepSeconds(0.5);
    Key(engine::Key::Tab, false);
    StepSeconds(0.1);
    EXPECT_NEAR(CapY(tab), up, 1e-5);
    // The shake of the press has ended on the rest position.
    EXPECT_NEAR(tab->transform().localPosition().x, tab->restPosition.x, 1e-5);

    // The notebook's lesson keeps the toy's keys live (its guide pictures both); a key held across
    // the lesson's end stays pictured down and ignores its release until it is live again.
    tab = KeyPicture("NotebookKeyTab");
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->targetInputState, EInputState::FidgetToy);
    StepTo(LessonTime("ShowNotebookGuide") + 1.0);
    ASSERT_EQ(model->inputState.Value(), EInputState::FidgetToyAndNotebook);
    Key(engine::Key::Tab, true);
    e.step(1);
    EXPECT_FLOAT_EQ(CapY(tab), down);
    // (While its cover closes, 0.5 s, the hidden lesson's picture is still on.)
    StepTo(LessonTime("HideNotebookGuide") + 0.1);
    ASSERT_EQ(model->inputState.Value(), EInputState::None);
    Key(engine::Key::Tab, false);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(CapY(tab), down) << "the release came while the picture was not live";
    EXPECT_TRUE(tab->wasPressed);
    SendToTutorial(Command::ChangeInputStateCommand(EInputState::FidgetToy));  // live again
    StepSeconds(0.1);
    EXPECT_NEAR(CapY(tab), up, 1e-5) << "the first live frame reads the key released";
    // The notebook's own key was never live in the toy's lesson.
    EXPECT_FLOAT_EQ(CapY(esc), esc->buttonUpY);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(TutorialTest, WhichKeyPicturesAreLiveInWhichLesson) {
    Load(true);
    KeySpriteGroupController* key = KeyPicture("KeyW");
    ASSERT_TRUE(key);
    const EInputState targets[] = {EInputState::None, EInputState::FidgetToy, EInputState::FidgetToyAndNotebook,
                                   EInputState::BasicKeys};
    // live[target][state]
    const bool live[4][4] = {{true, false, false, false},
                             {false, true, true, false},
                             {false, false, true, false},
                             {false, false, false, true}};
    for (int t = 0; t < 4; ++t) {
        key->targetInputState = targets[t];
        for (int s = 0; s < 4; ++s) {
            model->inputState.SetValue(targets[s]);
            EXPECT_EQ(key->IsLive(), live[t][s]) << "target " << t << ", state " << s;
        }
    }

    // A picture that got no click (it was hidden when the flow controller started) presses
    // silently and says so once.
    key->keySound = nullptr;
    std::vector<std::string> warnings;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& l) {
        if (l.type == engine::LogType::Warning) warnings.push_back(l.text);
    });
    key->ButtonDown();
    e.step(1);
    key->ButtonUp();
    key->ButtonDown();
    e.step(1);
    engine::Log::RemoveSink(sink);
    EXPECT_FLOAT_EQ(CapY(key), key->buttonDownY);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("KeyW : the key picture has no click sound"), std::string::npos) << warnings[0];
}

TEST_F(TutorialTest, LessonsCalledByHandKeepTheirRules) {
    Load(true);
    auto& lessons = *tutorial;
    // An empty list: nothing fades in, the hide sound plays once, None is sent at once, and the
    // guide still shows after 0.5 s.
    lessons.startTextList.clear();
    lessons.fidgetToyGuideTextList.clear();
    const auto hidesBefore = SoundTimes(layout::kTextHideSound).size();
    lessons.ShowStartText();
    EXPECT_EQ(StateLines().size(), 1u);
    lessons.HideStartText();
    EXPECT_EQ(SoundTimes(layout::kTextHideSound).size(), hidesBefore + 1);
    lessons.ShowFidgetToyGuide();
    StepSeconds(0.45);
    EXPECT_EQ(model->inputState.Value(), EInputState::None);
    StepSeconds(0.1);
    EXPECT_EQ(model->inputState.Value(), EInputState::FidgetToy);
    EXPECT_TRUE(lessons.fidgetToyGuideUnit->gameObject().activeSelf());
    // HideFidgetToyGuide leaves the state alone.
    lessons.HideFidgetToyGuide();
    StepSeconds(0.6);
    EXPECT_EQ(model->inputState.Value(), EInputState::FidgetToy);
    EXPECT_FALSE(lessons.fidgetToyGuideUnit->gameObject().activeSelf()) << "hidden once covered";

    // ShowNotebookGuide twice within 0.5 s: the guide, its sound and the state twice.
    const auto images = SoundTimes(layout::kShowImageSound).size();
    lessons.ShowNotebookGuide();
    StepSeconds(0.2);
    lessons.ShowNotebookGuide();
    StepSeconds(0.6);
    EXPECT_EQ(SoundTimes(layout::kShowImageSound).size(), images + 2);
    EXPECT_EQ(LinesWith("Enable Notebook Menu!").size(), 2u);
    EXPECT_EQ(LinesWith("Current input state: FidgetToyAndNotebook").size(), 2u);

    // A fade-in called while the previous one runs starts again from the line's alpha.
    engine::WorldText* line = lessons.notebookGuideTextList.front().get();
    lessons.HideNotebookGuide();
    StepSeconds(0.25);
    const float midway = line->color().a;
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 0.95f);
    lessons.ShowNotebookGuide();
    e.step(1);
    EXPECT_GE(line->color().a, midway - 1e-4) << "the fade-out was stopped where it stood";
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(line->color().a, 1.0f);

    // The text fades run on real time: a paused game still fades; the 0.5 s wait does not run.
    lessons.HideBasicKeysGuide();
    engine::Time::SetTimeScale(0);
    lessons.ShowBasicKeysGuide();
    e.step(60);
    EXPECT_FLOAT_EQ(lessons.basicKeysGuideTextList.front()->color().a, 1.0f);
    EXPECT_FALSE(actor->isBasicInputEnabled);
    engine::Time::SetTimeScale(1);
    StepSeconds(0.6);
    EXPECT_TRUE(actor->isBasicInputEnabled);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(TutorialTest, AGuideShownAgainBeforeItsCoverHasClosedStaysShown) {
    Load(true);
    BaseGuideUnit& guide = *tutorial->basicKeysGuideUnit;
    engine::Transform& mask = *guide.mask;
    EXPECT_FALSE(guide.gameObject().activeSelf()) << "hidden until its lesson";
    guide.ShowGuide();
    StepSeconds(0.6);
    EXPECT_NEAR((mask.localPosition() - guide.maskUncoveredPos).magnitude(), 0.0f, 1e-4);
    guide.HideGuide();
    StepSeconds(0.25);
    const engine::Vector3 midway = mask.localPosition();
    guide.ShowGuide();
    e.step(1);
    EXPECT_LT((mask.localPosition() - guide.maskUncoveredPos).magnitude(), (midway - guide.maskUncoveredPos).magnitude() + 1e-4)
        << "the cover slides back from where it stood";
    StepSeconds(0.6);
    EXPECT_TRUE(guide.gameObject().activeSelf()) << "the killed slide never hid the unit";
    EXPECT_NEAR((mask.localPosition() - guide.maskUncoveredPos).magnitude(), 0.0f, 1e-4);

    // The visible version follows the control type at once; the cover stays where it is.
    const struct {
        EGameControlType type;
        bool keyboard, gamepad, touchscreen;
    } cases[] = {{EGameControlType::Gamepad, false, true, false},
                 {EGameControlType::Touchscreen, false, false, true},
                 {EGameControlType::Keyboard, true, false, false}};
    for (const auto& c : cases) {
        SendToTutorial(Command::ChangeGameControlTypeCommand(c.type));
        EXPECT_EQ(guide.keyboardGroup->gameObject().activeSelf(), c.keyboard) << engine::ToText(c.type);
        EXPECT_EQ(guide.gamepadGroup->gameObject().activeSelf(), c.gamepad) << engine::ToText(c.type);
        EXPECT_EQ(guide.touchscreenGroup->gameObject().activeSelf(), c.touchscreen) << engine::ToText(c.type);
        EXPECT_EQ(tutorial->basicKeysGuideText->GetMainTerm(),
                  c.type == EGameControlType::Touchscreen ? "Label/Tutorial_MobileTutorial4" : "Label/Tutorial_Tutorial4");
        EXPECT_NEAR((mask.localPosition() - guide.maskUncoveredPos).magnitude(), 0.0f, 1e-4);
    }
}

TEST_F(TutorialTest, ALaterVisitFindsTheAchievementAndThePermissionsAsTheFirstLeftThem) {
    Load(true);
    tutorial->ShowFidgetToyGuide();
    tutorial->ShowNotebookGuide();
    StepSeconds(0.6);
    ASSERT_TRUE(ui->isTutorialToyPanelEnabled.Value() && ui->isTutorialPauseMenuEnabled.Value());
    Codes::Modules::AchievementSystem::AchievementManager::Instance()->Unlock("L000_A0");
    ASSERT_TRUE(Unlocked("L000_A0"));
    UnlockNotices unlockNotices;

    // The same run loads the tutorial again: the level's container was cleared with its flow, so
    // the lessons start over; the UI system kept its permissions.
    LoadLevel("L000");
    tutorial = &Find<TutorialFlowController>();
    tutorial->gameObject().GetComponent<engine::Animation>()->Stop();
    EXPECT_EQ(TutorialContainer::StartingModel()->inputState.Value(), EInputState::None);
    EXPECT_TRUE(ui->isTutorialLevel.Value());
    EXPECT_TRUE(ui->isTutorialToyPanelEnabled.Value());
    EXPECT_TRUE(ui->isTutorialPauseMenuEnabled.Value());
    EXPECT_FALSE(engine::FindObjectOfType<TutorialMainActorController>()->isBasicInputEnabled);
    // Its "End" logs the line again; the unlock is refused and nothing is announced.
    tutorial->ToEnd();
    EXPECT_EQ(LinesWith("Achievement: L000_A0 is unlocked!").size(), 1u);
    EXPECT_EQ(unlockNotices.count(), 0);
    EXPECT_TRUE(Unlocked("L000_A0"));
}

// A fade-in called again while it runs: the running fades are killed where they stand (not
// completed), the lines fade on from their alpha, and line i's delay counts from the new call,
// its show sound with it.
TEST_F(TutorialTest, AFadeInCalledAgainRestartsTheLinesAndTheirDelays) {
    Load(true);
    auto& lessons = *tutorial;
    ASSERT_EQ(lessons.startTextList.size(), 1u);
    engine::WorldText* first = lessons.startTextList.front().get();
    auto& second = engine::GameObject::Create("SecondLine").AddComponent<engine::WorldText>();
    engine::Color clear = second.color();
    clear.a = 0.0f;
    second.SetColor(clear);
    lessons.startTextList.push_back(&second);
    ASSERT_FLOAT_EQ(lessons.consecutiveTextDelay, 2.0f);
    const auto showsBefore = SoundTimes(layout::kTextShowSound).size();

    const double firstCall = Now();
    lessons.ShowStartText();
    StepSeconds(0.25);
    const float midway = first->color().a;
    ASSERT_GT(midway, 0.05f);
    ASSERT_LT(midway, 0.95f);
    const double secondCall = Now();
    lessons.ShowStartText();
    EXPECT_FLOAT_EQ(first->color().a, midway) << "the running fade was not completed";
    e.step(1);
    EXPECT_GE(first->color().a, midway - 1e-4) << "the new fade starts from the line's alpha";
    EXPECT_LT(first->color().a, 1.0f);

    // Past 2 s from the first call, short of 2 s from the second: line 1 has not started.
    StepTo(firstCall + 2.0 + (secondCall - firstCall) / 2);
    EXPECT_FLOAT_EQ(second.color().a, 0.0f) << "line 1's delay counts from the second call";
    EXPECT_EQ(SoundTimes(layout::kTextShowSound).size(), showsBefore + 2) << "line 0 twice, line 1 not yet";
    StepTo(secondCall + 2.0 + 0.1);
    EXPECT_GT(second.color().a, 0.0f);
    const auto shows = SoundTimes(layout::kTextShowSound);
    ASSERT_EQ(shows.size(), showsBefore + 3);
    EXPECT_NEAR(shows[showsBefore], firstCall, kTolerance);
    EXPECT_NEAR(shows[showsBefore + 1], secondCall, kTolerance);
    EXPECT_NEAR(shows[showsBefore + 2], secondCall + 2.0, kTolerance) << "line 1 sounds when its delay ends";
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(first->color().a, 1.0f);
    EXPECT_FLOAT_EQ(second.color().a, 1.0f);
    EXPECT_EQ(SoundTimes(layout::kTextShowSound).size(), showsBefore + 3);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The lessons' lines fade out over fadeInDuration, the opening and closing lines over
// fadeOutDuration.
TEST_F(TutorialTest, TheLessonsFadeOutOverTheFadeInDuration) {
    Load(true);
    auto& lessons = *tutorial;
    lessons.fadeInDuration = 0.4f;
    lessons.fadeOutDuration = 1.2f;
    const struct {
        const char* name;
        TutorialFlowController::TextList* lines;
        void (TutorialFlowController::*hide)();
        bool slow;
    } cases[] = {{"start", &lessons.startTextList, &TutorialFlowController::HideStartText, true},
                 {"fidget toy", &lessons.fidgetToyGuideTextList, &TutorialFlowController::HideFidgetToyGuide, false},
                 {"notebook", &lessons.notebookGuideTextList, &TutorialFlowController::HideNotebookGuide, false},
                 {"basic keys", &lessons.basicKeysGuideTextList, &TutorialFlowController::HideBasicKeysGuide, false},
                 {"end", &lessons.endTextList, &TutorialFlowController::HideEndText, true}};
    for (const auto& c : cases) {
        ASSERT_FALSE(c.lines->empty()) << c.name;
        for (const auto& line : *c.lines) {
            engine::Color opaque = line->color();
            opaque.a = 1.0f;
            line->SetColor(opaque);
        }
        (lessons.*c.hide)();
    }
    StepSeconds(0.7);
    for (const auto& c : cases) {
        const float a = c.lines->front()->color().a;
        if (c.slow) {
            EXPECT_GT(a, 0.05f) << c.name << " fades over fadeOutDuration";
            EXPECT_LT(a, 0.95f) << c.name;
        } else {
            EXPECT_FLOAT_EQ(a, 0.0f) << c.name << " fades over fadeInDuration";
        }
    }
    StepSeconds(0.6);
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.lines->front()->color().a, 0.0f) << c.name;
}

// ShowGuide twice: the second slide goes on from where the cover stands, and the permission,
// granted by both calls, stays granted.
TEST_F(TutorialTest, AGuideShownTwiceSlidesOnFromWhereItsCoverStands) {
    Load(true);
    FidgetToyGuideUnit& guide = *tutorial->fidgetToyGuideUnit;
    engine::Transform& mask = *guide.mask;
    const float span = (guide.maskCoveredPos - guide.maskUncoveredPos).magnitude();
    ASSERT_GT(span, 0.1f);
    EXPECT_NEAR((mask.localPosition() - guide.maskCoveredPos).magnitude(), 0.0f, 1e-4) << "covered until shown";
    guide.ShowGuide();
    StepSeconds(0.25);
    const float leftMidway = (mask.localPosition() - guide.maskUncoveredPos).magnitude();
    ASSERT_GT(leftMidway, 0.05f * span);
    ASSERT_LT(leftMidway, 0.95f * span);
    guide.ShowGuide();
    e.step(1);
    EXPECT_LE((mask.localPosition() - guide.maskUncoveredPos).magnitude(), leftMidway + 1e-4)
        << "the second slide did not start again from the covered position";
    EXPECT_TRUE(ui->isTutorialToyPanelEnabled.Value());
    StepSeconds(0.6);
    EXPECT_NEAR((mask.localPosition() - guide.maskUncoveredPos).magnitude(), 0.0f, 1e-4);
    EXPECT_TRUE(guide.gameObject().activeSelf());
    EXPECT_TRUE(ui->isTutorialToyPanelEnabled.Value());
    EXPECT_EQ(LinesWith("Enable Fidget Toy!").size(), 2u);
}

// A key released while its press still shakes the group: the shake stops where it stands; the
// next press puts the group back at rest before it shakes again.
TEST_F(TutorialTest, AKeyReleasedDuringItsShakeLeavesTheGroupWhereItStood) {
    Load(true);
    KeySpriteGroupController* tab = KeyPicture("KeyTab");
    ASSERT_TRUE(tab);
    tutorial->ShowFidgetToyGuide();  // its picture shows, and its lesson goes live 0.5 s later
    StepSeconds(0.6);
    ASSERT_TRUE(tab->gameObject().activeInHierarchy());
    ASSERT_TRUE(tab->IsLive());
    Key(engine::Key::Tab, true);
    StepSeconds(0.05);
    Key(engine::Key::Tab, false);
    const engine::Vector3 stood = tab->transform().localPosition();
    ASSERT_GT((stood - tab->restPosition).magnitude(), 1e-4f) << "pick a release time where the shake is off rest";
    StepSeconds(0.3);
    EXPECT_EQ(tab->transform().localPosition(), stood) << "the killed shake left the group off its rest";
    EXPECT_NEAR(CapY(tab), tab->buttonUpY, 1e-5);

    Key(engine::Key::Tab, true);
    StepSeconds(0.3);
    EXPECT_NEAR((tab->transform().localPosition() - tab->restPosition).magnitude(), 0.0f, 1e-5)
        << "the next press started from the rest position and its shake ended there";
    EXPECT_FLOAT_EQ(CapY(tab), tab->buttonDownY);
    Key(engine::Key::Tab, false);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The interaction key before the basic-keys lesson is dropped by the hand; after the lesson's
// notice it reaches the hand's touch.
TEST_F(TutorialTest, TheInteractionKeyReachesTheHandOnlyAfterTheBasicKeysLesson) {
    using namespace Codes::Modules::InteractableSystem;
    Load(true);
    ASSERT_TRUE(actor->interactableActor);
    auto& go = engine::GameObject::Create("TutorialProbe");
    go.SetActive(false);
    go.transform().SetPosition({500, 500, 0});
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize({1, 1});
    box.SetIsTrigger(true);
    go.AddComponent<Core::InteractableDisable>();
    auto& probe = go.AddComponent<Interactables::InteractableItemStatic>();
    go.SetActive(true);
    e.step(1);
    actor->interactableActor->OnItemEnter(&probe);
    ASSERT_EQ(actor->interactableActor->InteractableItemsCount(), 1);

    // From "Interaction" on the hand's input is live, but the lesson has not allowed it yet.
    StepTo(layout::kIntroductionToInteraction + 1.0);
    Key(engine::Key::Space, true);
    StepSeconds(0.1);
    Key(engine::Key::Space, false);
    actor->PerformInteraction(true);  // straight to the actor too: dropped
    actor->PerformInteraction(false);
    StepSeconds(0.1);
    EXPECT_FALSE(Logged("interacts with [TutorialProbe]")) << "the hand touched before its lesson";

    SendToTutorial(Command::EnableBasicInputCommand());
    ASSERT_TRUE(actor->isBasicInputEnabled);
    Key(engine::Key::Space, true);
    StepSeconds(0.1);
    Key(engine::Key::Space, false);
    StepSeconds(0.1);
    EXPECT_EQ(LinesWith("interacts with [TutorialProbe]").size(), 1u) << "one press, one touch (the release touches nothing)";
}

}  // namespace
