/*
 * Plays the cutscene split on a bare CutsceneControl and follows its task, its busy flag and the x
 * positions of the camera picture and two views. A split runs one move per object plus the frame's
 * clip change, and the task ends when they have all ended. While it runs the control refuses
 * another split, so each way of ending, by time, by stopping or by losing a view, must also free
 * the control. Time passes only through engine steps, so tasks are polled after stepping and not
 * awaited.
 */
#include <gtest/gtest.h>

#include "Codes/Levels/Common/Cutscene/CutsceneControl.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/Tweens.h"

using Codes::Levels::Common::Cutscene::CutsceneControl;

namespace {

constexpr double kFrame = 0.05;

// The views start at 9.2 and 7.6, which are also their places in the single-frame layout. The
// split layout uses the three SplitX values, and the camera picture returns to the end x given
// through SetActiveCameraEndX.
struct Split : ::testing::Test {
    engine::HeadlessEngine e;
    CutsceneControl control;
    engine::GameObject* camera = nullptr;
    engine::GameObject* view1 = nullptr;
    engine::GameObject* view2 = nullptr;
    FrameOutlineGroupControl* frame = nullptr;

    void SetUp() override {
        camera = &engine::GameObject::Create("Camera picture");
        view1 = &engine::GameObject::Create("Cutscene 1");
        view2 = &engine::GameObject::Create("Cutscene 2");
        // The y and z differ from zero so that a move writing the whole position would be noticed.
        view1->transform().SetLocalPosition(engine::Vector3(9.2f, 1, 2));
        view2->transform().SetLocalPosition(engine::Vector3(7.6f, 0, 0));
        frame = &engine::GameObject::Create("Frame").AddComponent<FrameOutlineGroupControl>();
        control.activeShootingCamera = &camera->transform();
        control.cutscene1 = &view1->transform();
        control.cutscene2 = &view2->transform();
        control.frameOutlineGroupControl = frame;
        control.activeCameraSplitX = -3.0f;
        control.cutscene1SplitX = 4.0f;
        control.cutscene2SplitX = 6.0f;
        control.SetActiveCameraEndX(6.7f);
    }
    float X(engine::GameObject* go) { return go->transform().localPosition().x; }
};

}  // namespace

// The split layout in 1 s, the frame's split going to 0.5 alongside; done after 1 s. A second
// call while it runs is done at once and changes nothing.
TEST_F(Split, MovesToTheSplitLayoutInItsTimeAndRefusesASecondCallMeanwhile) {
    engine::Task<> split = control.PlayCutsceneSplit(0.5f, true, 1.0f);
    EXPECT_TRUE(control.IsInSplittingAnimation());
    e.step(10, kFrame);
    // Asks for the opposite layout and a shorter time, so a second call that took effect would
    // show in the positions and in the end time of the first.
    engine::Task<> second = control.PlayCutsceneSplit(1.0f, false, 0.2f);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(split.IsCompleted());
    const float halfway = X(view1);
    EXPECT_GT(halfway, 4.0f);
    EXPECT_LT(halfway, 9.2f);
    e.step(9, kFrame);
    EXPECT_FALSE(split.IsCompleted()) << "0.95 s";
    // Nineteen frames make 0.95 s and these two bring it to 1.05 s, one frame past the end, so
    // rounding in the summed frame times cannot decide the result.
    e.step(2, kFrame);
    EXPECT_TRUE(split.IsCompletedSuccessfully());
    EXPECT_FALSE(control.IsInSplittingAnimation());
    EXPECT_FLOAT_EQ(X(view1), 4.0f);
    EXPECT_FLOAT_EQ(X(view2), 6.0f);
    EXPECT_FLOAT_EQ(X(camera), -3.0f);
    EXPECT_EQ(view1->transform().localPosition().y, 1.0f) << "only x moves";
    EXPECT_EQ(view1->transform().localPosition().z, 2.0f);
    EXPECT_NEAR(frame->ClipValue(), 0.5f, 1e-5f);

    // Back to the single frame: the defaults put the views at 9.2 and 7.6.
    engine::Task<> back = control.PlayCutsceneSplit(1.0f, false, 1.0f);
    e.step(21, kFrame);
    EXPECT_TRUE(back.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(X(view1), 9.2f);
    EXPECT_FLOAT_EQ(X(view2), 7.6f);
    EXPECT_FLOAT_EQ(X(camera), 6.7f);
    EXPECT_NEAR(frame->ClipValue(), 1.0f, 1e-5f);
}

// Stopping leaves everything where it stands and a new split can start at once.
TEST_F(Split, StopLeavesTheObjectsWhereTheyAreAndFreesTheControl) {
    engine::Task<> split = control.PlayCutsceneSplit(0.5f, true, 1.0f);
    e.step(8, kFrame);
    // Stops at 0.4 s, midway through the moves. The task must still complete, or a level waiting
    // for it would hang.
    control.StopSplitAnimation();
    EXPECT_FALSE(control.IsInSplittingAnimation());
    const float where = X(view1);
    e.step(4, kFrame);
    EXPECT_EQ(X(view1), where);
    EXPECT_TRUE(split.IsCompleted());

    engine::Task<> again = control.PlayCutsceneSplit(0.5f, true, 0.5f);
    EXPECT_FALSE(again.IsCompleted()) << "it plays";
    e.step(11, kFrame);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    // The first split had its own end to handle, and clearing the busy flag late could have
    // released the control during the second one.
    EXPECT_FALSE(control.IsInSplittingAnimation()) << "the stopped split's end does not touch the new one";
    EXPECT_FLOAT_EQ(X(view1), 4.0f);
}

// A view destroyed during the move ends the split early; the control is free again afterwards,
// so the level's next split still plays.
TEST_F(Split, AViewDestroyedDuringTheMoveEndsTheSplitAndFreesTheControl) {
    engine::Task<> split = control.PlayCutsceneSplit(0.5f, true, 1.0f);
    e.step(4, kFrame);
    engine::Destroy(view2);
    // Together with the 4 frames before, this makes 21, or 1.05 s. The surviving moves run to
    // their targets, and the loss shows only in the task ending as canceled instead of successful.
    e.step(17, kFrame);  // the other two moves end at 1 s
    EXPECT_TRUE(split.IsCompleted());
    EXPECT_TRUE(split.IsCanceled());
    EXPECT_FLOAT_EQ(X(view1), 4.0f);
    EXPECT_FALSE(control.IsInSplittingAnimation());

    // The control still refers to the destroyed view here. The next split must start and succeed
    // regardless, moving the view that is left to 9.2.
    engine::Task<> next = control.PlayCutsceneSplit(1.0f, false, 0.5f);
    EXPECT_FALSE(next.IsCompleted());
    e.step(11, kFrame);
    EXPECT_TRUE(next.IsCompletedSuccessfully()) << "the missing view counts as a finished move";
    EXPECT_FLOAT_EQ(X(view1), 9.2f);
}

TEST(SplitWithoutViews, MissingPartsArePassedOverAndViewsCanBeShownOrHidden) {
    engine::HeadlessEngine e;
    CutsceneControl control;
    engine::Task<> split = control.PlayCutsceneSplit(0.5f, true, 1.0f);
    // With no camera, views or frame set there is no move to wait for, so two steps are enough
    // although a duration of 1 s was asked for.
    e.step(2);
    EXPECT_TRUE(split.IsCompletedSuccessfully());
    control.SetCutscenesActive(true, false);  // nothing set: nothing happens

    auto& view1 = engine::GameObject::Create("Cutscene 1");
    auto& view2 = engine::GameObject::Create("Cutscene 2");
    view2.SetActive(false);
    control.cutscene1 = &view1.transform();
    control.cutscene2 = &view2.transform();
    // The two flags apply to the views separately. Each view starts in the opposite state, so both
    // changes can be seen.
    control.SetCutscenesActive(false, true);
    EXPECT_FALSE(view1.activeSelf());
    EXPECT_TRUE(view2.activeSelf());
}
