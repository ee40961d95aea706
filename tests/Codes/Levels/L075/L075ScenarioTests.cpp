// Level "L075" played headless and seeded: the flow's timeline to "Exit" (and a split cut short),
// the photo lock (a flash of no length included), the photo target by contact sequence, the
// shutter's sounds, the crime scene's stages, the shutter press of Adam's hand, the unlock line
// and a second visit's fresh model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "Codes/Levels/L075/Container/ViewController/BearAndCrimeScene.h"
#include "Codes/Levels/L075/Container/ViewController/CameraControllers.h"
#include "Codes/Levels/L075/Container/ViewController/HandControllers.h"
#include "Codes/Levels/L075/L075LevelFlow.h"
#include "Codes/Levels/L075/PhotoShootMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L075;
using Container::PhotoShootContainer;
using Container::ViewController::AdamHandController;
using Container::ViewController::CrimeSceneController;
using Container::ViewController::ShutterController;
using SE = Codes::Modules::AudioSystem::SoundEventTableDefine;

// Plays the level through its controllers instead of through physics: a test loads the scene,
// calls the press, contact or trigger-leave handlers directly, steps the engine clock, then reads
// fields, log lines and sound times. Most tests start from Load, which stops at "Interaction"; the
// two about the opening call LoadLevel themselves to watch the states before it. A photo sets a
// lock that the fading flash clears, so a test that needs another photo first steps until
// takePhotoLockout is false.
class L075ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The callback goes to LoadLevel and can change component fields, such as the flash times,
    // before the level plays. The limit of 8 s leaves room over the 5 s the opening takes. A
    // failed ASSERT leaves this helper alone; the test that called it runs on.
    void Load(const std::function<void()>& before = [] {}) {
        LoadLevel("L075", before);
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 8.0));
    }
    PhotoShootMainActorController& Box() { return Find<PhotoShootMainActorController>(); }
    // Writes the target straight into the box, so no contact is needed, then presses and releases
    // without a step between. The flash has had no time to run when this returns, so a second call
    // at once meets the lock.
    void Photo(EPhotoTarget target) {
        Box().photoTarget = target;
        Box().PerformInteraction(true);
        Box().PerformInteraction(false);
    }
    // Null stands for a missing object as well as for an object without a collider, so callers
    // assert the result before use.
    static engine::Collider2D* ColliderOf(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::Collider2D>() : nullptr;
    }
    // Looks a stage up by its scene value, not by object name. It returns a reference, so a
    // missing stage has to throw; GoogleTest reports that as a failure of the running test.
    static CrimeSceneController& Stage(ECrimeScene stage) {
        for (auto* c : engine::FindObjectsOfType<CrimeSceneController>())
            if (c->scene == stage) return *c;
        throw std::runtime_error("no crime stage");
    }
    // An object that is active itself but sits under an inactive parent counts as not shown, and
    // so does a name that finds nothing.
    static bool Shown(const char* name) {
        auto* go = engine::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
};

// No input is given, so the times come from the flow alone: play begins at 5 s, the bear is called
// 180 s later at 185, "End" follows 8 s after that at 193 and "Exit" another 5 s on at 198. The
// numbers given to StepUntil are upper limits; the EXPECT_NEAR lines hold the exact times.
TEST_F(L075ScenarioTest, TheTimelineRunsFromIntroductionToExitByTimeAlone) {
    LoadLevel("L075");
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 8.0));
    const double interaction = Now();
    EXPECT_NEAR(interaction, 5.0, 0.05);
    // The murder stage is brought out once, on entering "Interaction".
    EXPECT_EQ(LinesWith("L075: the crime scene shows Murder").size(), 1u);
    EXPECT_TRUE(Stage(ECrimeScene::Murder).sceneGroup->gameObject().activeSelf());
    EXPECT_FALSE(Shown("CrimeSceneBuryGroup"));
    ASSERT_TRUE(StepUntil([this] { return Logged("L075: the bear is called"); }, 190.0));
    EXPECT_NEAR(Now(), 185.0, 0.05);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 10.0));
    EXPECT_NEAR(Now(), 193.0, 0.05);
    auto* panel = engine::GameObject::Find("IntroVickeyPanel");
    ASSERT_NE(panel, nullptr);
    const engine::Vector3 panelAt = panel->transform().position();
    // Proves that the panel is not yet under the flow, so the parent check after "Exit" really
    // shows a move. The world position is read beforehand for the same reason: a change of parent
    // must not shift it.
    EXPECT_NE(panel->transform().parent(), &Flow()->transform());
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Exit"); }, 10.0));
    EXPECT_NEAR(Now(), 198.0, 0.05);
    // The panel hung from the camera moves under the flow on "Exit", where it was.
    EXPECT_EQ(panel->transform().parent(), &Flow()->transform());
    EXPECT_NEAR((panel->transform().position() - panelAt).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(LinesWith("L075: the crime scene shows Murder").size(), 1u);
    EXPECT_EQ(LinesWith("[State Machine Log] - enter End").size(), 1u);
    EXPECT_TRUE(Errors().empty());
}

// The panel goes at 4 s, one second before play would normally begin. The flow must still reach
// "Interaction" and switch the intro camera off, though the object its animation was moving no
// longer exists.
TEST_F(L075ScenarioTest, ASplitCutShortStillBeginsThePlay) {
    LoadLevel("L075");
    // The introduction's panel that the split slides out is destroyed half-way through it.
    StepSeconds(4.0);
    if (auto* panel = engine::GameObject::Find("IntroVickeyPanel")) engine::Destroy(*panel);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    EXPECT_FALSE(Shown("VcamIntroView"));
}

TEST_F(L075ScenarioTest, OnePhotoAtATimeAndTheLockClearsWhenTheFlashHasFaded) {
    struct Case {
        float fadeIn, fadeOut;
    };
    // The first flash lasts 0.05 + 0.15 = 0.2 s. The second has no length, so its end must still
    // be noticed, or the lock would stay shut for good.
    for (const Case c : {Case{0.05f, 0.15f}, Case{0.0f, 0.0f}}) {
        Load([c] {
            auto* shutter = engine::FindObjectOfType<ShutterController>();
            shutter->fadeInTime = c.fadeIn;
            shutter->fadeOutTime = c.fadeOut;
        });
        // The level is loaded once per case within one test, so counts are compared with those
        // read after the load and not with zero.
        const auto before = LinesWith("is taken").size();
        const auto faded = LinesWith("L075: the flash has faded").size();
        // Three presses without a step: the first takes a photo and sets the lock, the other two
        // are refused. This holds for the zero-length flash too, as no time passes between them.
        for (int i = 0; i < 3; ++i) Photo(EPhotoTarget::None);  // the later presses come during the flash
        EXPECT_EQ(LinesWith("is taken").size(), before + 1) << c.fadeIn;
        ASSERT_TRUE(StepUntil([this] { return !Box().takePhotoLockout; }, 1.0)) << "the lock stays with a flash of " << c.fadeIn;
        EXPECT_EQ(LinesWith("L075: the flash has faded").size(), faded + 1);
        Photo(EPhotoTarget::None);
        EXPECT_EQ(LinesWith("is taken").size(), before + 2);
    }
}

TEST_F(L075ScenarioTest, ThePhotoTargetIsTheLastContactBegunAndAnyEndingContactResetsIt) {
    Load();
    auto& box = Box();
    auto* cabin = ColliderOf("Cabin");
    auto* castle = ColliderOf("Castle");
    auto* plain = static_cast<engine::Collider2D*>(box.photoTargetBox.get());  // no locator
    ASSERT_TRUE(cabin && castle && plain);
    struct Step {
        bool enter;
        engine::Collider2D* other;
        EPhotoTarget expected;
    };
    // A contact that begins replaces the target. When Cabin ends after Castle has begun, the
    // target becomes None, although Castle has not been left. The collider without a locator
    // changes nothing in either direction, so Castle survives the last two steps.
    const std::vector<Step> steps = {
        {true, cabin, EPhotoTarget::Cabin},   {true, castle, EPhotoTarget::Castle}, {false, cabin, EPhotoTarget::None},
        {true, castle, EPhotoTarget::Castle}, {true, plain, EPhotoTarget::Castle},  {false, plain, EPhotoTarget::Castle},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].enter) box.OnPhotoTargetEnter(steps[i].other);
        else box.OnPhotoTargetExit(steps[i].other);
        EXPECT_EQ(box.photoTarget, steps[i].expected) << "step " << i;
    }
}

TEST_F(L075ScenarioTest, TheShutterClicksOnEveryPhotoAndATargetIsCapturedFirst) {
    Load();
    struct Case {
        EPhotoTarget target;
        bool captured;
    };
    // Each photo adds one click. The capture sound is added for Otter and CrimeScene but not for
    // None, so the expected capture count grows by 1 or 0.
    for (const Case c : {Case{EPhotoTarget::None, false}, Case{EPhotoTarget::Otter, true}, Case{EPhotoTarget::CrimeScene, true}}) {
        const auto clicks = SoundTimes(SE::L075_Shutter_Click).size();
        const auto captures = SoundTimes(SE::L075_Target_Captured).size();
        Photo(c.target);
        StepSeconds(0.05);
        ASSERT_EQ(SoundTimes(SE::L075_Shutter_Click).size(), clicks + 1) << PhotoTargetName(c.target);
        EXPECT_EQ(SoundTimes(SE::L075_Target_Captured).size(), captures + (c.captured ? 1 : 0)) << PhotoTargetName(c.target);
        ASSERT_TRUE(StepUntil([this] { return !Box().takePhotoLockout; }, 1.0));
    }
}

// Walks the stages in order, Murder, Bury, Break. Moving on takes two things: a photo of the crime
// scene, which activates the stage's exit trigger, and then the photo box leaving that trigger.
// The leave is called by hand with the box's own collider.
TEST_F(L075ScenarioTest, TheCrimeMovesOnOnlyAfterAPhotoAndAPanAwayAndTheBreakUnlocksOnce) {
    Load();
    auto& murder = Stage(ECrimeScene::Murder);
    auto& bury = Stage(ECrimeScene::Bury);
    auto* boxCollider = Box().photoTargetBox.get();
    // A sight's photo and one of nothing change nothing.
    for (auto target : {EPhotoTarget::Cabin, EPhotoTarget::None}) {
        Photo(target);
        ASSERT_TRUE(StepUntil([this] { return !Box().takePhotoLockout; }, 1.0));
    }
    EXPECT_FALSE(murder.exitTrigger->gameObject().activeSelf());
    EXPECT_TRUE(murder.activated);
    EXPECT_FALSE(bury.activated);
    // The murder's photo shows its exit trigger; the box leaving it brings the burial.
    Photo(EPhotoTarget::CrimeScene);
    ASSERT_TRUE(StepUntil([this] { return !Box().takePhotoLockout; }, 1.0));
    EXPECT_TRUE(murder.exitTrigger->gameObject().activeSelf());
    murder.OnExitTriggerLeft(boxCollider);
    EXPECT_FALSE(murder.activated);
    EXPECT_FALSE(murder.exitTrigger->gameObject().activeSelf());
    EXPECT_FALSE(murder.sceneGroup->gameObject().activeSelf());
    EXPECT_TRUE(bury.activated);
    EXPECT_TRUE(Shown("CrimeSceneBuryGroup"));
    // A second leave of the hidden murder trigger moves nothing on twice.
    murder.OnExitTriggerLeft(boxCollider);
    EXPECT_EQ(LinesWith("L075: the crime scene shows Bury").size(), 1u);
    EXPECT_FALSE(Logged("L075: the crime scene shows Break"));
    Photo(EPhotoTarget::CrimeScene);
    ASSERT_TRUE(StepUntil([this] { return !Box().takePhotoLockout; }, 1.0));
    bury.OnExitTriggerLeft(boxCollider);
    EXPECT_TRUE(Stage(ECrimeScene::Break).activated);
    // Reaching Break is not enough for the unlock; it needs a photo of that stage. Two are taken
    // below, to show that the second does not report the unlock again.
    EXPECT_FALSE(Unlocked("L075_A3"));
    for (int i = 0; i < 2; ++i) {
        Photo(EPhotoTarget::CrimeScene);
        ASSERT_TRUE(StepUntil([this] { return !Box().takePhotoLockout; }, 1.0));
    }
    StepSeconds(2.0);
    EXPECT_TRUE(Unlocked("L075_A3"));
    // The line tells the unlock that this call made, not a repeat.
    EXPECT_EQ(LinesWith("Achievement: L075_A3 is unlocked!").size(), 1u);
}

TEST_F(L075ScenarioTest, TheShutterButtonAndFingerTurnAtTheHalfAndRestAtTheEndOfAPress) {
    Load();
    auto& hand = Find<AdamHandController>();
    auto* button = hand.shutterButtonTransform.get();
    auto* finger = hand.rightIndexPivotTransform.get();
    // The resting angle is read before the first press, because the finger need not rest at zero.
    const float rest = finger->localEulerAngles().z;
    Photo(EPhotoTarget::None);
    // Samples the press near its turning point, where button and finger are furthest from rest.
    // The tolerances are wide because the sample need not fall exactly on the turn.
    StepSeconds(0.2);
    EXPECT_NEAR(button->localPosition().y, hand.buttonPressDist, 0.05f);
    EXPECT_NEAR(finger->localEulerAngles().z, hand.indexRotAmount, 0.5f);
    // A second press while the first is still moving ends at rest as well.
    ASSERT_TRUE(StepUntil([this] { return !Box().takePhotoLockout; }, 1.0));
    Photo(EPhotoTarget::None);
    StepSeconds(0.5);
    EXPECT_NEAR(button->localPosition().y, 0.0f, 0.01f);
    // Angles wrap at 360, so the difference is shifted and reduced first: a rest of 359.95 and an
    // angle of 0 give -359.95 + 360 = 0.05, which counts as at rest.
    EXPECT_NEAR(std::fmod(finger->localEulerAngles().z - rest + 360.0f, 360.0f), 0.0f, 0.1f);
}

TEST_F(L075ScenarioTest, ASecondVisitStartsShootingWhateverTheFirstLeft) {
    Load();
    auto* model = PhotoShootContainer::LiveModel();
    model->CameraState.SetValue(ECameraState::Managing);
    model->GalleryState.SetValue(EGalleryState::NoMemory);
    // The box follows the model at once, without a step. This also shows that the first visit
    // really left something behind to be reset.
    EXPECT_TRUE(Box().enableGalleryNav);
    Load();
    // The pointer is fetched again because the earlier one belongs to the first visit's model.
    model = PhotoShootContainer::LiveModel();
    EXPECT_EQ(model->CameraState.Value(), ECameraState::Shooting);
    EXPECT_EQ(model->GalleryState.Value(), EGalleryState::BrowsingPhotos);
    EXPECT_FALSE(Box().enableGalleryNav);
}

}  // namespace
