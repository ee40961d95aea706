#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Levels/Common/Title/LevelTitleController.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace Codes::Modules::LevelTitle;
using Codes::Levels::Common::Title::LevelTitleController;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr double kFrame = 0.05;

// Keeps the sounds it is asked to play with the time they were asked for.
class RecordingTitle : public LevelTitleController {
public:
    ENGINE_TYPE_NAME(RecordingTitle)
    std::vector<std::pair<int, float>> sounds;

protected:
    void PlaySound(int id) override { sounds.emplace_back(id, engine::Time::time()); }
};

std::shared_ptr<engine::AnimatorController> CheckBox() {
    auto c = std::make_shared<engine::AnimatorController>("CheckBox");
    c->AddParameter("Check", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto& idle = layer.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    layer.AddState("Checked", std::make_shared<engine::AnimationClip>("Checked", 0.5f));
    idle.AddTransition("Checked").If("Check").duration = 0.0f;
    return c;
}

struct Title : ::testing::Test {
    engine::HeadlessEngine e;
    RecordingTitle* title = nullptr;
    FrameOutlineGroupControl* frame = nullptr;
    engine::Transform* locator = nullptr;
    engine::WorldText* text = nullptr;
    engine::WorldText* suffix = nullptr;
    engine::SpriteRenderer* slash = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Animator* checkBox = nullptr;

    void SetUp() override {
        frame = &engine::GameObject::Create("Frame").AddComponent<FrameOutlineGroupControl>();
        locator = &engine::GameObject::Create("Locator").transform();
        text = &engine::GameObject::Create("Title", locator).AddComponent<engine::WorldText>();
        text->SetText("Find the key");
        suffix = &engine::GameObject::Create("Suffix", locator).AddComponent<engine::WorldText>();
        suffix->transform().SetLocalPosition(Vector3(0.5f, 0.2f, 0));
        suffix->SetRectSize(Vector2(1.2f, 1.0f));
        suffix->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
        pivot = &engine::GameObject::Create("Slash Pivot", locator).transform();
        slash = &engine::GameObject::Create("Slash", pivot).AddComponent<engine::SpriteRenderer>();
        slash->SetDrawMode(engine::SpriteDrawMode::Sliced);
        slash->SetSize(Vector2(1.0f, 0.2f));
        checkBox = &engine::GameObject::Create("Check Box").AddComponent<engine::Animator>();
        checkBox->SetController(CheckBox());

        auto& go = engine::GameObject::Create("Level Title");
        go.SetActive(false);
        title = &go.AddComponent<RecordingTitle>();
        title->title = text;
        title->titleEndingSuffix = suffix;
        title->slashLine = slash;
        title->slashLinePivot = pivot;
        title->titleLocator = locator;
        title->checkBoxGroupAnimator = checkBox;
        title->frameOutlineGroupControl = frame;
        title->titleLocatorHideX = 12.0f;
        title->titleLocatorShowX = 2.0f;
        title->titleLocatorWhenFrameShrinkY = 3.0f;
        title->titleLocatorWhenFrameExpandY = 3.5f;
        go.SetActive(true);
        e.step(1, kFrame);
    }
    // Steps until `seconds` have passed since `start` (the frame reaching it included).
    void StepTo(float start, float seconds) {
        while (engine::Time::time() - start < seconds - 1e-4f) e.step(1, kFrame);
    }
    bool Checked() {
        return checkBox->GetCurrentAnimatorStateInfo(0).IsName("Checked") ||
               checkBox->GetNextAnimatorStateInfo(0).IsName("Checked");
    }
    void Expand() {
        title->ExpandLevelGoalFrame();
        e.step(22, kFrame);
    }
};

}  // namespace

// The level end with the defaults: the frame narrows to 16 x 7 over 1 s while the suffix "?"
// shows after the title (its width + 0.15 from its place), tilted, fading in over 1.5 s; the
// check and its sound at 1.5 s; the slash line from 2.1 s, as long as the title and the suffix,
// growing at 10 units a second; the melody at 2.8 s.
TEST_F(Title, MarkingRunsTheLevelEndTimeline) {
    Expand();
    EXPECT_FLOAT_EQ(frame->height, 8.0f);
    title->SetAddLevelEndingSuffix("?");
    EXPECT_FALSE(suffix->enabled());
    EXPECT_EQ(suffix->text(), "?");

    const float w = title->TitleWidth();
    ASSERT_GT(w, 0.5f) << "the title has a width";
    const float t0 = engine::Time::time();
    LevelGoalTitleCommand(title, ELevelTitleStage::MarkLevelGoalTitle).Execute();
    EXPECT_TRUE(suffix->enabled());
    EXPECT_NEAR(suffix->transform().localPosition().x, 0.5f + w + 0.15f, 1e-5f);
    EXPECT_EQ(suffix->transform().localPosition().y, 0.2f);
    EXPECT_NEAR(suffix->transform().localEulerAngles().z, 14.0f, 1e-3f);
    EXPECT_EQ(suffix->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.0f));

    StepTo(t0, 0.5f);
    EXPECT_GT(suffix->color().a, 0.0f);
    EXPECT_LT(suffix->color().a, 1.0f);
    StepTo(t0, 1.05f);
    EXPECT_FLOAT_EQ(frame->width, 16.0f);
    EXPECT_FLOAT_EQ(frame->height, 7.0f);
    EXPECT_EQ(locator->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_FLOAT_EQ(locator->localPosition().y, 3.0f);
    EXPECT_TRUE(title->sounds.empty());
    EXPECT_FALSE(Checked());

    StepTo(t0, 1.5f);
    ASSERT_EQ(title->sounds.size(), 1u);
    EXPECT_EQ(title->sounds[0].first, 100000009);
    EXPECT_NEAR(title->sounds[0].second - t0, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(suffix->color().a, 1.0f);
    e.step(1, kFrame);
    EXPECT_TRUE(Checked());

    StepTo(t0, 2.05f);
    EXPECT_EQ(pivot->localScale().x, 1.0f) << "not drawn yet";
    StepTo(t0, 2.1f);
    const float length = w + 0.15f + 1.2f;
    EXPECT_NEAR(slash->size().x, length, 1e-5f);
    EXPECT_FLOAT_EQ(slash->size().y, 0.2f);
    EXPECT_NEAR(slash->transform().localPosition().x, length * 0.5f, 1e-5f);
    EXPECT_LT(pivot->localScale().x, 0.5f) << "starts from nothing";

    StepTo(t0, 2.8f);
    ASSERT_EQ(title->sounds.size(), 2u);
    EXPECT_EQ(title->sounds[1].first, 100000008);
    EXPECT_NEAR(title->sounds[1].second - t0, 2.8f, 1e-3f);

    const float drawEnd = 2.1f + length / 10.0f;
    StepTo(t0, drawEnd - 0.1f);
    EXPECT_LT(pivot->localScale().x, 1.0f);
    StepTo(t0, drawEnd + 0.05f);
    EXPECT_FLOAT_EQ(pivot->localScale().x, 1.0f);
    StepTo(t0, 3.5f);
    EXPECT_NEAR(suffix->transform().localEulerAngles().z, 0.0f, 1e-3f) << "the wobble ends upright";
}

// Without a suffix: no suffix animation, the check at 1.5 s, a slash line exactly the title's
// width. A suffix of blanks counts as none; SetAddLevelEndingSuffix alone never shows it.
TEST_F(Title, ABlankSuffixShowsNothingAndTheLineIsTheTitlesWidth) {
    title->SetAddLevelEndingSuffix("  ");
    e.step(40, kFrame);
    EXPECT_FALSE(suffix->enabled());

    const float t0 = engine::Time::time();
    title->MarkLevelGoalTitle();
    EXPECT_FALSE(suffix->enabled());
    EXPECT_EQ(suffix->transform().localPosition().x, 0.5f);
    StepTo(t0, 1.5f);
    ASSERT_EQ(title->sounds.size(), 1u);
    StepTo(t0, 2.1f);
    EXPECT_NEAR(slash->size().x, title->TitleWidth(), 1e-5f);
}

// Marking again puts the suffix at the same place (no drift by another title width) and draws
// the same line again.
TEST_F(Title, MarkingTwiceKeepsTheSuffixInItsPlace) {
    title->SetAddLevelEndingSuffix("?");
    const float t0 = engine::Time::time();
    title->MarkLevelGoalTitle();
    StepTo(t0, 3.0f);
    const float x = suffix->transform().localPosition().x;
    const float length = slash->size().x;

    const float t1 = engine::Time::time();
    title->MarkLevelGoalTitle();
    EXPECT_FLOAT_EQ(suffix->transform().localPosition().x, x);
    EXPECT_FLOAT_EQ(suffix->color().a, 0.0f) << "it fades in again";
    StepTo(t1, 3.0f);
    EXPECT_FLOAT_EQ(suffix->transform().localPosition().x, x);
    EXPECT_FLOAT_EQ(slash->size().x, length);
    EXPECT_EQ(title->sounds.size(), 4u);
}

// A title that fills the room before the sticker bar leaves none for the suffix: once the suffix
// shows, the whole group shrinks below its play size so that both end inside the room, and the
// suffix's box closes round its letters, so the slash line ends with them.
TEST_F(Title, ASuffixAfterATitleFillingItsRoomShrinksTheGroupAndTheLineEndsAtItsLetters) {
    for (engine::WorldText* words : {text, suffix}) {
        words->SetPivot({0.0f, 1.0f});
        words->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    }
    suffix->SetFontSize(5.0f);
    title->titleRoomWidth = title->TitleWidth() + 0.05f;
    Expand();
    ASSERT_FLOAT_EQ(locator->localScale().x, 1.0f) << "the title alone keeps its play size";

    title->SetAddLevelEndingSuffix("?");
    const float t0 = engine::Time::time();
    title->MarkLevelGoalTitle();
    StepTo(t0, 2.15f);
    const float scale = locator->localScale().x;
    EXPECT_LT(scale, 1.0f) << "the group shrank";
    const engine::Bounds letters = suffix->textBounds();
    ASSERT_GT(letters.size().x, 0.0f);
    EXPECT_LT(suffix->rectSize().x, 1.2f) << "the box closed round the letters";
    EXPECT_GE(suffix->rectSize().x, letters.max().x - 1e-4f);
    EXPECT_LE((suffix->transform().localPosition().x + letters.max().x) * scale, title->titleRoomWidth + 1e-4f)
        << "the suffix ends inside the room";
    EXPECT_NEAR(slash->size().x, title->TitleWidth() + 0.15f + suffix->rectSize().x, 1e-5f);
    EXPECT_LE(slash->size().x, suffix->transform().localPosition().x + letters.max().x + 0.1f) << "the line ends at the letters";
}

// The slide-in and the frame: shown from the hidden x at the narrow y and scale, sliding to the
// shown x in 1 s; widening to 16 x 8 with the title group's wide y and scale.
TEST_F(Title, ShowSlidesInAndTheFrameCommandWidensTheFrame) {
    title->ShowTheLevelGoal();
    EXPECT_EQ(locator->localPosition(), Vector3(12.0f, 3.0f, 0.0f));
    EXPECT_EQ(locator->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    e.step(10, kFrame);
    EXPECT_GT(locator->localPosition().x, 2.0f);
    EXPECT_LT(locator->localPosition().x, 7.0f) << "out-cubic: past halfway at half time";
    e.step(11, kFrame);
    EXPECT_FLOAT_EQ(locator->localPosition().x, 2.0f);

    struct TitleFlow : Codes::FlowMachine::BaseStateMainFlow, ILevelTitleGetter {
        ENGINE_TYPE_NAME(TitleFlow)
        ILevelTitleHandler* handler = nullptr;
        MorvLib::MVCContainer::IFrameworkContainer* Container() override { return nullptr; }
        ILevelTitleHandler* GetLevelTitleHandler() override { return handler; }
    };
    title->ShrinkLevelGoalFrame();
    e.step(21, kFrame);
    ASSERT_FLOAT_EQ(frame->height, 7.0f);
    Codes::Modules::GameManager::ResetForTests();
    auto& flow = engine::GameObject::Create("Flow").AddComponent<TitleFlow>();
    flow.handler = title;
    Codes::Modules::GameManager::Instance()->SetCurrentFlow(&flow);
    engine::LogCapture log;
    TitleHandlerFrameCommand(OperationType::ExpandLevelGoalFrame).Execute();
    EXPECT_TRUE(log.Contains(engine::LogType::Info, " on command : ExpandLevelGoalFrame "));
    e.step(10, kFrame);
    EXPECT_GT(frame->height, 7.0f);
    EXPECT_LT(frame->height, 8.0f);
    e.step(11, kFrame);
    EXPECT_FLOAT_EQ(frame->width, 16.0f);
    EXPECT_FLOAT_EQ(frame->height, 8.0f);
    EXPECT_EQ(locator->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(locator->localPosition().y, 3.5f);

    // Twice in a row is harmless; a flow without a title only logs.
    TitleHandlerFrameCommand(OperationType::ShrinkFrame).Execute();
    TitleHandlerFrameCommand(OperationType::ShrinkFrame).Execute();
    e.step(21, kFrame);
    EXPECT_FLOAT_EQ(frame->height, 7.0f);
    flow.handler = nullptr;
    TitleHandlerFrameCommand(OperationType::ExpandLevelGoalFrame).Execute();
    e.step(21, kFrame);
    EXPECT_FLOAT_EQ(frame->height, 7.0f);
    // A value that is no operation is logged, then refused.
    engine::LogCapture bad;
    EXPECT_THROW(TitleHandlerFrameCommand(static_cast<OperationType>(7)).Execute(), std::out_of_range);
    EXPECT_TRUE(bad.Contains(engine::LogType::Info, " on command : 7 "));
    Codes::Modules::GameManager::ResetForTests();
}

TEST_F(Title, CommandsRefuseValuesOutsideTheirEnumerationsAndSkipAMissingHandler) {
    EXPECT_THROW(LevelGoalTitleCommand(title, static_cast<ELevelTitleStage>(3)).Execute(), std::out_of_range);
    EXPECT_THROW(TitleHandlerFrameCommand(static_cast<OperationType>(-1)).Execute(), std::out_of_range);
    LevelGoalTitleCommand(nullptr, ELevelTitleStage::MarkLevelGoalTitle).Execute();
    LevelTitleSpecialEndingCommand(nullptr, "?").Execute();
    LevelTitleSpecialEndingCommand(title, "!").Execute();
    EXPECT_EQ(suffix->text(), "!");
    EXPECT_FALSE(suffix->enabled());
}
