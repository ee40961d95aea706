// Level "L004" played headless: the introduction, the views with their cameras and the frame
// split, the question turns with the teacher (right, wrong, the last one), the shown answer
// texts, the scolding words, the hand commands and the desk's books and eraser, and the end at
// twelve o'clock with the class bell. The pupil's hand is not part of these runs: where it
// would ask for a view, the tests send the view command it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/MiscItem/Clock.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L004/Container/Interaction/ClassInteractables.h"
#include "Codes/Levels/L004/Container/ViewController/ClassViewControllers.h"
#include "Codes/Levels/L004/Container/ViewController/TeacherAndersonViewController.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L004/Gameplay/AnswerQuestionController.h"
#include "Codes/Levels/L004/Gameplay/ClassGameplay.h"
#include "Codes/Levels/L004/L004LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/camera/CameraBrain.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "scenes/L004/L004Scene.h"
#include "support/FreshContainer.h"

namespace {

using namespace Codes::Levels::L004;
using namespace Codes::Levels::L004::Container::ViewController;
using Codes::Levels::L004::Container::WaitInClassContainer;
using Codes::Levels::L004::Container::Command::ChangeHandAreaCommand;
using Codes::Levels::L004::Container::Command::MiddleViewHandCommand;
using Codes::Levels::L004::Container::Command::TeacherCommand;
using Codes::Levels::L004::Container::Events::NotifyHandEventArgs;
using Codes::Levels::L004::Container::Events::NotifyQuestionNextStepArgs;
using Codes::Levels::L004::Container::Events::NotifyTeacherScoldingArgs;
using Codes::Levels::L004::Container::Model::EGameView;
using Codes::Levels::L004::Container::Model::WaitInClassModel;
using Codes::Levels::L004::Gameplay::AnswerQuestionController;
using Codes::Levels::L004::Gameplay::ShownAnswerText;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using HandType = MiddleViewHandCommand::ECommandType;
using HandState = WaitInClassModel::EHandState;

class L004ClassTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        // Every test plays the level as a fresh run of the game would (the desk tests, which
        // build no level flow to clear it, leave the container as they ended).
        testsupport::ForgetContainer<WaitInClassContainer>();
        LoadLevel("L004");
        flow = &Find<L004LevelFlow>();
        teacher = &Find<TeacherAndersonViewController>();
        chooser = &Find<AnswerQuestionController>();
        words = &Find<WordParticleViewController>();
        model = WaitInClassContainer::Container()->GetModel<WaitInClassModel>();
        ASSERT_NE(model, nullptr);
    }
    void ToInteraction() {
        Load();
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    }
    void View(EGameView view) {
        ChangeHandAreaCommand command(view);
        WaitInClassContainer::Container()->SendCommand(command);
    }
    void Hand(HandType type) {
        MiddleViewHandCommand command(type);
        WaitInClassContainer::Container()->SendCommand(command);
    }
    bool Active(const engine::Ref<engine::VirtualCamera>& camera) const { return camera && camera->gameObject().activeSelf(); }
    float Clip() const { return flow->frameOutlineControl->clipValue; }
    bool ChooserInputOn() const {
        auto* input = chooser->inputController.get();
        return input && input->PlayerInputActions() && input->PlayerInputActions()->enabled();
    }
    bool OptionsShown() const { return ChooserInputOn() && chooser->currentAnswerGroup; }
    // The view turns Top and the chooser offers the options of the current question.
    void AskQuestion() {
        View(EGameView::Top);
        ASSERT_TRUE(StepUntil([&] { return ChooserInputOn(); }, 2)) << "no options were offered";
    }
    void Choose(int index) {
        while (chooser->selectedAnswerIndex < index) {
            chooser->OnStartPerformRight(true);
            StepSeconds(0.35);
        }
        chooser->OnStartPerformInteraction(true);
    }
    const engine::GameObject* ShownQuestion() const {
        for (const auto& q : teacher->questions)
            if (q && q->gameObject().activeSelf()) return &q->gameObject();
        return nullptr;
    }
    bool IdleSwingOn() const {
        return teacher->teacherSpriteRenderer->gameObject().GetComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>()->enabled();
    }

    engine::Ref<L004LevelFlow> flow;
    engine::Ref<TeacherAndersonViewController> teacher;
    engine::Ref<AnswerQuestionController> chooser;
    engine::Ref<WordParticleViewController> words;
    WaitInClassModel* model = nullptr;
};

// ---- the introduction and the blend times

TEST_F(L004ClassTest, TheFourSecondIntroductionEndsInInteraction) {
    Load();
    auto* brain = engine::FindObjectOfType<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_FALSE(Active(flow->cameraIntro));  // hidden as "Introduction" starts: the blend begins
    EXPECT_FLOAT_EQ(brain->defaultBlend().time, 4.0f);
    EXPECT_EQ(model->GameView.Value(), EGameView::Middle);
    EXPECT_FALSE(Active(flow->cameraTop));
    EXPECT_FALSE(Active(flow->cameraDown));
    StepSeconds(3.9);
    EXPECT_TRUE(flow->IsInState("Introduction"));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 0.2));
    EXPECT_NEAR(Now(), 4.0, 2.0 / 60.0);
    EXPECT_FLOAT_EQ(brain->defaultBlend().time, 2.0f);
    // At the start the teacher teaches with her swing on, and the chooser takes no input.
    EXPECT_EQ(teacher->currentSkin(), "MsAnderson_Teaching");
    EXPECT_TRUE(IdleSwingOn());
    EXPECT_FALSE(ChooserInputOn());
    // Blend times asked for later: the last one holds.
    for (float seconds : {1.5f, 3.0f}) {
        Codes::Levels::L004::Container::Command::ChangeCinemachineBlendTimeCommand command(seconds);
        WaitInClassContainer::Container()->SendCommand(command);
    }
    EXPECT_FLOAT_EQ(brain->defaultBlend().time, 3.0f);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The clock runs from the scene's start, and "End" is entered from whatever state the flow is
// in: twelve must come well inside "Interaction".
TEST_F(L004ClassTest, TheClockShowsTwelveOnlyLongAfterTheIntroduction) {
    Load();
    auto* clock = engine::FindObjectOfType<Codes::Levels::Common::MiscItem::Clock>();
    ASSERT_NE(clock, nullptr);
    const double clockSecondsToNoon = (12 - clock->hours) * 3600.0 - clock->minutes * 60.0 - clock->seconds;
    const double secondsToNoon = clockSecondsToNoon / clock->timeSpeed - clock->elapsedSeconds() / clock->timeSpeed;
    EXPECT_GT(clock->hours, 0);
    EXPECT_LT(clock->hours, 12);
    EXPECT_GE(secondsToNoon, model->IntroBlendTime + 60.0);
}

// ---- the views: cameras and the frame split

struct ViewStep {
    EGameView view;
    double waitAfter;  // seconds
    bool top, down;    // cameras shown after the step
    float clip;        // the frame's clip value after the wait
};
struct ViewCase {
    const char* name;
    std::vector<ViewStep> steps;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class L004ClassViewTest : public L004ClassTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(L004ClassViewTest, CamerasAndFrameFollowTheView) {
    ToInteraction();
    EXPECT_FLOAT_EQ(Clip(), 1.0f);
    int i = 0;
    for (const ViewStep& s : GetParam().steps) {
        View(s.view);
        EXPECT_EQ(Active(flow->cameraTop), s.top) << "step " << i;
        EXPECT_EQ(Active(flow->cameraDown), s.down) << "step " << i;
        StepSeconds(s.waitAfter);
        EXPECT_NEAR(Clip(), s.clip, 1e-3f) << "step " << i;
        ++i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, L004ClassViewTest,
    ::testing::Values(
        // Down: the frame splits 1 s later, over 2 s.
        ViewCase{"DownSplitsAfterOneSecond", {{EGameView::Down, 0.9, false, true, 1.0f}, {EGameView::Down, 2.3, false, true, 0.4f}}},
        // Back to Middle from Down restores the full frame.
        ViewCase{"DownThenMiddleRestores", {{EGameView::Down, 3.5, false, true, 0.4f}, {EGameView::Middle, 2.1, false, false, 1.0f}}},
        // Within 1 s: restored at once, then split all the same when the timer fires.
        ViewCase{"MiddleWithinOneSecondSplitsLater", {{EGameView::Down, 0.5, false, true, 1.0f}, {EGameView::Middle, 0.3, false, false, 1.0f},
                                                      {EGameView::Middle, 2.5, false, false, 0.4f}}},
        // Top then Middle keeps the split it found.
        ViewCase{"TopThenMiddleKeepsTheSplit", {{EGameView::Down, 3.5, false, true, 0.4f}, {EGameView::Top, 0.5, true, false, 0.4f},
                                                {EGameView::Middle, 2.5, false, false, 0.4f}}},
        ViewCase{"TopAloneLeavesTheFrame", {{EGameView::Top, 1.0, true, false, 1.0f}, {EGameView::Middle, 2.5, false, false, 1.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the model's commands

TEST_F(L004ClassTest, HandCommandsChangeTheModelBeforeTheirEventGoesOut) {
    Load();
    struct Case {
        HandType type;
        HandState state;
    };
    const std::vector<Case> cases = {
        {HandType::PickUpPencil, HandState::Pencil},          {HandType::ReplacePencilWithEraser, HandState::Eraser},
        {HandType::ReplaceEraserWithPencil, HandState::Pencil}, {HandType::StartPokingEraser, HandState::PokingEraser},
        {HandType::StopPokingEraser, HandState::Pencil},        {HandType::PutDownPencil, HandState::Empty},
        {HandType::PickUpEraser, HandState::Eraser},            {HandType::EnterMiddleView, HandState::Eraser},
        {HandType::PutDownEraser, HandState::Empty},            {HandType::PickUpPencil, HandState::Pencil},
        {HandType::ExitMiddleView, HandState::Empty},
    };
    std::vector<std::pair<HandType, HandState>> seen;
    auto& listener = engine::GameObject::Create("Listener");
    auto& probe = listener.AddComponent<Gameplay::GridHandHeightDetector>();
    WaitInClassContainer::Container()->RegisterEvent(SimpleEvent<NotifyHandEventArgs>::Create(
        &probe, [&](Sender, const NotifyHandEventArgs& a) { seen.emplace_back(a.commandType, model->HandState); }));
    for (const Case& c : cases) {
        Hand(c.type);
        EXPECT_EQ(model->HandState, c.state) << static_cast<int>(c.type);
    }
    ASSERT_EQ(seen.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(seen[i].first, cases[i].type);
        EXPECT_EQ(seen[i].second, cases[i].state);
    }
    // The first cover of the inner book raises the question index, later ones do not.
    Hand(HandType::CoverInnerBook);
    EXPECT_EQ(model->QuestionIndex, 1);
    EXPECT_FALSE(model->IsInnerBookUpright);
    Hand(HandType::StandUpInnerBook);
    Hand(HandType::CoverInnerBook);
    EXPECT_EQ(model->QuestionIndex, 1);
    EXPECT_TRUE(model->HasCoveredInnerBook);
    // The same view again notifies nobody but still overwrites the last view.
    View(EGameView::Down);
    int notified = 0;
    model->GameView.Subscribe(probe, [&](EGameView) { ++notified; });
    View(EGameView::Down);
    EXPECT_EQ(notified, 1);  // only the subscription's first call
    EXPECT_EQ(model->LastGameView, EGameView::Down);
}

TEST_F(L004ClassTest, ATeacherCommandOfNoKnownTypeIsRefused) {
    Load();
    TeacherCommand command(static_cast<TeacherCommand::ECommandType>(9));
    EXPECT_THROW(WaitInClassContainer::Container()->SendCommand(command), std::out_of_range);
}

// ---- the answer texts

TEST(L004AnswerText, DotsAndQuestionMarksAreShownAsAnOutburst) {
    struct Case {
        const char* option;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{"Well... the bus", "Well!"},
                                            {"a...b...c", "a!"},
                                            {"...", "!"},
                                            {"??????", "!@#$%"},
                                            {"?????", "?????"},
                                            {"??????" "!", "??????" "!"},  // split: "??!" would read as a trigraph
                                            {"The dog ate it", "The dog ate it"},
                                            {"", ""}})
        EXPECT_EQ(ShownAnswerText(c.option), c.shown) << c.option;
}

// ---- the question turns

TEST_F(L004ClassTest, RightAnswersPraiseChangeTheBoardAndAskTheNextQuestion) {
    ToInteraction();
    View(EGameView::Top);
    EXPECT_EQ(teacher->currentSkin(), "MsAnderson_Questioning");
    EXPECT_FALSE(IdleSwingOn());
    EXPECT_EQ(ShownQuestion(), &teacher->questions[0]->gameObject());
    StepSeconds(0.9);
    EXPECT_FALSE(ChooserInputOn());  // the options come after firstThinkingBubbleShowUpDelay
    ASSERT_TRUE(StepUntil([&] { return ChooserInputOn(); }, 0.3));
    EXPECT_EQ(chooser->currentAnswerGroup.get(), chooser->answerItems[0].get());
    EXPECT_TRUE(chooser->answerItems[0]->gameObject().activeSelf());
    EXPECT_FALSE(chooser->answerItems[1]->gameObject().activeSelf());
    ASSERT_EQ(chooser->answerGroupPositions.size(), 99u);
    EXPECT_FLOAT_EQ(chooser->answerGroupPositions[2] - chooser->answerGroupPositions[0], -8.0f);

    // Left on the first option keeps it and still slides, input locked meanwhile.
    chooser->OnStartPerformLeft(true);
    e.step(2);
    EXPECT_EQ(chooser->selectedAnswerIndex, 0);
    EXPECT_FALSE(ChooserInputOn());
    StepSeconds(0.35);
    EXPECT_TRUE(ChooserInputOn());
    // A release never moves nor confirms.
    chooser->OnStartPerformRight(false);
    chooser->OnStartPerformInteraction(false);
    EXPECT_EQ(chooser->selectedAnswerIndex, 0);
    EXPECT_TRUE(ChooserInputOn());

    chooser->OnStartPerformInteraction(true);  // "2", right
    EXPECT_FALSE(ChooserInputOn());
    EXPECT_TRUE(chooser->selectAnswerBubble->gameObject().activeSelf());
    EXPECT_EQ(chooser->selectAnswerTextRenderer->text(), "2");
    StepSeconds(1.05);
    EXPECT_EQ(model->QuestionIndex, 1);
    EXPECT_EQ(teacher->currentSkin(), "MsAnderson_Praising");
    StepSeconds(1.0);
    EXPECT_EQ(teacher->currentSkin(), "MsAnderson_Teaching");
    EXPECT_EQ(ShownQuestion(), &teacher->questions[1]->gameObject());
    ASSERT_TRUE(StepUntil([&] { return teacher->currentSkin() == "MsAnderson_Questioning"; }, 1.0));
    ASSERT_TRUE(StepUntil([&] { return ChooserInputOn(); }, 0.7));
    EXPECT_EQ(chooser->currentAnswerGroup.get(), chooser->answerItems[1].get());
    EXPECT_EQ(chooser->selectedAnswerIndex, 0);
    // A picture answer shows its sprite and no text.
    Choose(1);
    EXPECT_TRUE(chooser->selectAnswerSpriteRenderer->enabled());
    EXPECT_FALSE(chooser->selectAnswerTextRenderer->enabled());
    EXPECT_EQ(chooser->selectAnswerSpriteRenderer->sprite(),
              chooser->answerItems[1]->GetChild(1)->gameObject().GetComponent<engine::SpriteRenderer>()->sprite());
    ASSERT_TRUE(StepUntil([&] { return model->QuestionIndex == 2; }, 1.5));
    EXPECT_EQ(model->GameView.Value(), EGameView::Top);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L004ClassTest, AWrongAnswerIsScoldedAndTheSameQuestionComesNextTime) {
    ToInteraction();
    int objections = 0;
    std::vector<std::pair<bool, float>> scoldings;
    std::vector<bool> nextSteps;
    auto* container = WaitInClassContainer::Container();
    container->RegisterEvent(SimpleEvent<Codes::Levels::L004::Container::Events::NotifyTeacherObjection>::Create(
        teacher.get(), [&](Sender, const auto&) { ++objections; }));
    container->RegisterEvent(SimpleEvent<NotifyTeacherScoldingArgs>::Create(
        teacher.get(), [&](Sender, const NotifyTeacherScoldingArgs& a) { scoldings.emplace_back(a.isScolding, a.duration); }));
    container->RegisterEvent(SimpleEvent<NotifyQuestionNextStepArgs>::Create(
        teacher.get(), [&](Sender, const NotifyQuestionNextStepArgs& a) { nextSteps.push_back(a.hasNextQuestion); }));
    auto* shake = flow->cameraTop->gameObject().GetComponent<engine::TweenAnimation>();
    ASSERT_NE(shake, nullptr);

    AskQuestion();
    Choose(1);  // "11", wrong
    StepSeconds(1.05);
    EXPECT_EQ(teacher->currentSkin(), "MsAnderson_Objection");
    EXPECT_EQ(objections, 1);
    EXPECT_TRUE(shake->GetTween("Objection").IsPlaying());  // the flow shakes the top camera
    StepSeconds(0.6);
    EXPECT_EQ(teacher->currentSkin(), "MsAnderson_Scolding");
    ASSERT_EQ(scoldings.size(), 1u);
    EXPECT_TRUE(scoldings[0].first);
    EXPECT_FLOAT_EQ(scoldings[0].second, teacher->scoldingDuration);
    // The words fly for the scolding's length.
    EXPECT_TRUE(words->wordParticles->isEmitting());
    EXPECT_FLOAT_EQ(words->wordParticles->main.duration, teacher->scoldingDuration);
    StepSeconds(0.5);
    EXPECT_GT(words->wordParticles->particleCount(), 0);
    ASSERT_TRUE(StepUntil([&] { return scoldings.size() == 2; }, teacher->scoldingDuration + 1.0));
    EXPECT_FALSE(scoldings[1].first);
    EXPECT_FALSE(words->wordParticles->isEmitting());
    EXPECT_EQ(teacher->currentSkin(), "MsAnderson_SitDownPlease");
    EXPECT_EQ(nextSteps, std::vector<bool>{false});
    EXPECT_EQ(model->QuestionIndex, 0);
    // Sat down: after sitDownDelay the view is Middle again.
    ASSERT_TRUE(StepUntil([&] { return model->GameView.Value() == EGameView::Middle; }, 1.2));
    EXPECT_EQ(teacher->currentSkin(), "MsAnderson_Teaching");
    EXPECT_TRUE(IdleSwingOn());
    EXPECT_FALSE(ChooserInputOn());
    StepSeconds(1.0);

    // Next time: the same question, option 0 selected again.
    AskQuestion();
    EXPECT_EQ(ShownQuestion(), &teacher->questions[0]->gameObject());
    EXPECT_EQ(chooser->selectedAnswerIndex, 0);
    EXPECT_EQ(chooser->currentAnswerGroup.get(), chooser->answerItems[0].get());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L004ClassTest, TheLastRightAnswerFinishesTheQuestionsAndUnlocksTheAchievement) {
    ToInteraction();
    for (int q = 0; q < 3; ++q) {
        AskQuestion();
        EXPECT_EQ(model->QuestionIndex, q);
        Choose(Scenes::L004::Questions()[static_cast<size_t>(q)].correct);
        if (q < 2) {
            ASSERT_TRUE(StepUntil([&] { return teacher->currentSkin() == "MsAnderson_Questioning" && model->QuestionIndex == q + 1; }, 4));
        }
    }
    EXPECT_EQ(chooser->selectAnswerTextRenderer->text(), "The dog ate it");
    ASSERT_TRUE(StepUntil([&] { return model->AreQuestionsFinished; }, 1.5));
    EXPECT_EQ(teacher->currentSkin(), "MsAnderson_Praising");
    EXPECT_FALSE(Logged("L004_A1"));
    ASSERT_TRUE(StepUntil([&] { return Logged("Achievements: L004_A1 is unlocked!"); }, 1.1));
    EXPECT_EQ(teacher->currentSkin(), "MsAnderson_SitDownPlease");
    EXPECT_TRUE(Unlocked("L004_A1"));
    ASSERT_TRUE(StepUntil([&] { return model->GameView.Value() == EGameView::Middle; }, 1.2));
    EXPECT_TRUE(model->AreQuestionsFinished);
    EXPECT_EQ(LinesWith("Achievements: L004_A1").size(), 1u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L004ClassTest, TopWithNoQuestionLeftSendsAdamBackWithoutAnAchievement) {
    ToInteraction();
    // Two right answers, then the first cover of the inner book passes the last question.
    for (int q = 0; q < 2; ++q) {
        AskQuestion();
        Choose(Scenes::L004::Questions()[static_cast<size_t>(q)].correct);
        ASSERT_TRUE(StepUntil([&] { return model->QuestionIndex == q + 1 && ChooserInputOn(); }, 4));
    }
    chooser->OnStartPerformInteraction(false);
    View(EGameView::Middle);
    StepSeconds(1.0);
    Hand(HandType::CoverInnerBook);
    EXPECT_EQ(model->QuestionIndex, 3);
    View(EGameView::Top);
    EXPECT_TRUE(model->AreQuestionsFinished);
    EXPECT_EQ(ShownQuestion(), nullptr);
    StepSeconds(1.5);
    EXPECT_FALSE(ChooserInputOn());
    EXPECT_EQ(model->GameView.Value(), EGameView::Middle);
    EXPECT_FALSE(Logged("L004_A1"));
    EXPECT_FALSE(Unlocked("L004_A1"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// ---- the scolding words

TEST_F(L004ClassTest, ScoldingWordsRestartOnEachScoldingAndStopOnItsEndOrTopOrDown) {
    ToInteraction();
    auto* ps = words->wordParticles.get();
    auto scold = [&](bool on, float d) {
        TeacherCommand command(on ? TeacherCommand::ECommandType::StartScolding : TeacherCommand::ECommandType::EndScolding, d);
        WaitInClassContainer::Container()->SendCommand(command);
    };
    scold(true, 3.0f);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_FLOAT_EQ(ps->main.duration, 3.0f);
    EXPECT_FLOAT_EQ(ps->main.startSpeed.constant(), words->strongSpeed);
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime.constant(), words->strongEmissionRate);
    StepSeconds(1.0);
    ASSERT_GT(ps->particleCount(), 0);
    // A second start clears the words in flight and restarts with the new length.
    scold(true, 1.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FLOAT_EQ(ps->main.duration, 1.5f);
    StepSeconds(0.5);
    const int flying = ps->particleCount();
    ASSERT_GT(flying, 0);
    // Middle leaves the burst alone; the end stops the emission, the words finish their flight.
    View(EGameView::Middle);
    EXPECT_TRUE(ps->isEmitting());
    scold(false, 0);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), flying);
    StepSeconds(2.0);
    EXPECT_EQ(ps->particleCount(), 0);
    for (EGameView view : {EGameView::Top, EGameView::Down}) {
        View(EGameView::Middle);
        scold(true, 2.0f);
        View(view);
        EXPECT_FALSE(ps->isEmitting()) << static_cast<int>(view);
    }
    // Every word is drawn with the shape of the word's letters.
    EXPECT_EQ(ps->renderer().renderMode, engine::ParticleSystemRenderMode::Mesh);
    ASSERT_TRUE(ps->renderer().mesh);
    EXPECT_EQ(ps->renderer().mesh->vertexCount(), 12);  // "NO!": three boxes
    EXPECT_THROW(words->OnGameViewChanged(static_cast<EGameView>(7)), std::out_of_range);
}

// ---- the books, the eraser, the drawing area, the books' picture in the desk

TEST_F(L004ClassTest, TheInnerBookSwapsItsFormsAfterTheMovementDelay) {
    ToInteraction();
    auto* upright = engine::FindObjectOfType<Container::Interaction::InnerBookUprightInteractable>();
    auto* covered = engine::FindObjectOfType<Container::Interaction::InnerBookCoveredInteractable>(true);
    ASSERT_TRUE(upright && covered);
    engine::GameObject* textArea = upright->textBookDrawableArea.get();
    EXPECT_FALSE(covered->gameObject().activeSelf());
    EXPECT_FALSE(textArea->activeSelf());
    upright->InteractWith({}, nullptr);
    EXPECT_FALSE(model->IsInnerBookUpright);
    StepSeconds(0.2);
    EXPECT_TRUE(upright->gameObject().activeSelf());
    StepSeconds(0.15);
    EXPECT_FALSE(upright->gameObject().activeSelf());
    EXPECT_TRUE(covered->gameObject().activeSelf());
    EXPECT_TRUE(textArea->activeSelf());
    // Two touches in quick succession: each swap in order, each after the delay.
    covered->InteractWith({}, nullptr);
    StepSeconds(0.1);
    Hand(HandType::CoverInnerBook);
    StepSeconds(0.25);
    EXPECT_TRUE(upright->gameObject().activeSelf());
    EXPECT_FALSE(covered->gameObject().activeSelf());
    EXPECT_FALSE(textArea->activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(upright->gameObject().activeSelf());
    EXPECT_TRUE(covered->gameObject().activeSelf());
    EXPECT_TRUE(textArea->activeSelf());
}

TEST_F(L004ClassTest, TheEraserGoesToTheHandAfterTheDelayAndEachPokeLeavesAHole) {
    ToInteraction();
    auto* eraser = engine::FindObjectOfType<Container::Interaction::EraserInteractable>();
    ASSERT_NE(eraser, nullptr);
    engine::Transform* desk = eraser->transform().parent();
    const engine::Vector3 place = eraser->transform().position();
    auto& hand = engine::GameObject::Create("EraserInHand");
    hand.transform().SetPosition({3, 4, 0});
    eraser->inHandPosition = &hand.transform();

    eraser->InteractWith({}, nullptr);
    EXPECT_EQ(model->HandState, HandState::Eraser);
    StepSeconds(0.2);
    EXPECT_EQ(eraser->transform().parent(), desk);
    StepSeconds(0.15);
    EXPECT_EQ(eraser->transform().parent(), &hand.transform());
    EXPECT_FALSE(eraser->interactableCollider->enabled());
    EXPECT_EQ(eraser->gameObject().GetComponent<engine::SortingGroup>()->sortingOrder(), eraser->inHandSortingOrder);
    // Put down: back under the desk, carried home by its tween.
    Hand(HandType::PutDownEraser);
    EXPECT_EQ(eraser->transform().parent(), desk);
    EXPECT_TRUE(eraser->interactableCollider->enabled());
    StepSeconds(0.4);
    EXPECT_NEAR((eraser->transform().position() - place).magnitude(), 0.0f, 1e-3f);
    // A put-down within the delay cancels the pending pick-up.
    Hand(HandType::PickUpEraser);
    StepSeconds(0.1);
    Hand(HandType::PutDownEraser);
    StepSeconds(0.5);
    EXPECT_EQ(eraser->transform().parent(), desk);
    // Ten pokes, ten holes.
    for (int i = 0; i < 10; ++i) {
        Hand(HandType::StartPokingEraser);
        Hand(HandType::StopPokingEraser);
    }
    EXPECT_EQ(eraser->holeCount(), 10);
    EXPECT_EQ(eraser->holeParent->childCount(), 10);
    // Leaving the desk top puts it back at its place.
    Hand(HandType::PickUpEraser);
    StepSeconds(0.35);
    Hand(HandType::ExitMiddleView);
    EXPECT_EQ(eraser->transform().parent(), desk);
    EXPECT_NEAR((eraser->transform().position() - place).magnitude(), 0.0f, 1e-4f);
}

TEST_F(L004ClassTest, TheDrawingAreaReportsOnlyThePencilTipWhileThePencilIsHeld) {
    ToInteraction();
    auto* area = engine::FindObjectOfType<DrawingAreaController>();
    ASSERT_NE(area, nullptr);
    std::vector<bool> reports;
    WaitInClassContainer::Container()->RegisterEvent(
        SimpleEvent<Codes::Levels::L004::Container::Events::NotifyEnterDrawingAreaArgs>::Create(
            area, [&](Sender, const auto& a) { reports.push_back(a.isEntering); }));
    auto& tip = engine::GameObject::Create("PencilTip");
    auto& tipCollider = tip.AddComponent<engine::CircleCollider2D>();
    tip.AddComponent<Gameplay::PencilTipDetector>();
    auto& other = engine::GameObject::Create("Finger").AddComponent<engine::CircleCollider2D>();

    area->OnTriggerEnter2D(tipCollider);  // empty hand
    Hand(HandType::PickUpEraser);
    area->OnTriggerEnter2D(tipCollider);
    Hand(HandType::ReplaceEraserWithPencil);
    area->OnTriggerEnter2D(other);
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(area->transform().localScale().x, 1.0f);
    area->OnTriggerEnter2D(tipCollider);
    area->OnTriggerEnter2D(tipCollider);
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(area->transform().localScale().x, 1.2f);
    // Leaving after the pencil was put down: no report, the area stays large.
    Hand(HandType::PutDownPencil);
    area->OnTriggerExit2D(tipCollider);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_FLOAT_EQ(area->transform().localScale().x, 1.2f);
    Hand(HandType::PickUpPencil);
    area->OnTriggerExit2D(tipCollider);
    EXPECT_EQ(reports, (std::vector<bool>{true, true, false}));
    EXPECT_FLOAT_EQ(area->transform().localScale().x, 1.0f);
}

TEST_F(L004ClassTest, TheDeskBookViewShowsItsPicturesThenThePhone) {
    Load();
    auto* view = engine::FindObjectOfType<Gameplay::DeskBookView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->mobilePhone->gameObject().activeSelf());
    view->SetBookViewSprite(2);
    EXPECT_EQ(view->bookViewRenderer->sprite(), view->bookViewSprites[2]);
    view->SetBookViewSprite(3);
    EXPECT_EQ(view->bookViewRenderer->sprite(), view->bookViewSprites[2]);
    view->ShowPhone();
    EXPECT_FALSE(view->bookViewRenderer->gameObject().activeSelf());
    EXPECT_TRUE(view->mobilePhone->gameObject().activeSelf());
}

// ---- the end at twelve

TEST_F(L004ClassTest, TwelveOClockEndsTheLessonWithTheBellThenExits) {
    ToInteraction();
    auto* clock = engine::FindObjectOfType<Codes::Levels::Common::MiscItem::Clock>();
    auto* clockController = engine::FindObjectOfType<ClockController>();
    ASSERT_TRUE(clock && clockController);
    EXPECT_EQ(clockController->currentHour().Value(), 11);
    // The lesson pictures are on since "Interaction".
    EXPECT_EQ(clockController->clockSpritePairs[0].spriteRenderer->sprite(), clockController->clockSpritePairs[0].sprite);
    // Split the frame first: the end restores it.
    View(EGameView::Down);
    StepSeconds(3.5);
    View(EGameView::Top);
    clock->SetClockInitTime(0, 11, 59, 55, 0);
    clock->ResetTimer();
    StepSeconds(0.9);
    EXPECT_TRUE(flow->IsInState("Interaction"));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 0.2));
    EXPECT_EQ(clockController->currentHour().Value(), 12);
    EXPECT_TRUE(model->IsClassOver);
    engine::Transform* bell = flow->classBell.get();
    EXPECT_TRUE(bell->gameObject().activeSelf());
    StepSeconds(0.3);
    EXPECT_NEAR(bell->localScale().x, 1.0f, 1e-3f);
    StepSeconds(1.7);
    EXPECT_TRUE(bell->gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(bell->gameObject().activeSelf());
    EXPECT_NEAR(Clip(), 1.0f, 1e-3f);
    EXPECT_EQ(LinesWith(" [State Machine Log] - enter End ").size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 3.5));
    EXPECT_NEAR(Now() - LinesWith(" [State Machine Log] - enter End ").front().time, 5.0, 0.05);
    EXPECT_TRUE(Errors().empty()) << Errors().front();  // the hand-over to L005 finds its scene
    EXPECT_EQ(LinesWith(" [State Machine Log] - enter End ").size(), 1u);  // 12 stays 12: no second "End"
}

}  // namespace
