/*
 * Checks two components that act on objects below their own: one passes animation keys on to a
 * spine controller, the other shows one picture out of several by name. A key looks for the
 * controller among the object and its children and keeps it in cachedSpineController; it can be
 * called directly or by method name through MethodRegistry, as clip events do. The switcher takes
 * its pictures from its children, so the Switcher fixture creates them before it adds the
 * component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/CharacterFixture.h"
#include "Codes/Levels/Common/Characters/Spine/CharacterSpriteSwitcher.h"
#include "Codes/Levels/Common/Characters/Spine/SpineCharacterKeyAnimController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Levels::Common::Characters::Spine;
using Direction = SpineBaseController::Direction;
using character_test::MakeCharacter;
using character_test::WalkIdle;

// A key always asks for a restart, so the second, identical "Wave" gets a new track entry where a
// plain repeated request would be skipped.
TEST(SpineKeys, KeysReachTheControllerBelowAndAlwaysRestartTheClip) {
    engine::HeadlessEngine e;
    auto& root = engine::GameObject::Create("Scene Root");
    auto& keys = root.AddComponent<SpineCharacterKeyAnimController>();
    auto& kid = MakeCharacter<TableAnimSpineController>();
    kid.transform().SetParent(&root.transform());
    kid.spineCharacterConfigData = WalkIdle();
    e.step(1);

    auto& state = kid.skeletonAnimation->state();
    keys.KeyPlayAction("Wave", 2, false);
    // Holding on to the entry keeps it alive, so its replacement cannot turn up at the same
    // address and look like the old one.
    auto first = state.GetCurrent(0);
    EXPECT_EQ(first->animationName(), "Wave");
    EXPECT_FLOAT_EQ(first->timeScale, 2.0f);
    EXPECT_FALSE(first->loop);
    EXPECT_FLOAT_EQ(first->mixDuration, 0.2f) << "blended";
    keys.KeyPlayAction("Wave", 2, false);
    EXPECT_NE(state.GetCurrent(0), first) << "restarted";
    EXPECT_EQ(keys.cachedSpineController.get(), &kid);

    // Turning by key does not lock: the next move turns the figure again.
    keys.KeyLockFacingDir(Direction::Right);
    EXPECT_FLOAT_EQ(kid.ScaleX(), -1.0f);
    EXPECT_FALSE(kid.facingLocked);
    kid.OnMoveSpineAnimationUpdate({-1, 0});
    EXPECT_EQ(kid.FacingDirection(), Direction::Left);

    keys.KeyChangeSkin("Kid_Back");
    EXPECT_EQ(kid.SkinName(), "Kid_Back");

    // Clip events call the keys by name.
    engine::AnimationEvent event;
    // An event carries one string, one float and one int, and each key reads them its own way:
    // KeyPlayAction takes the string as the clip and int 1 as loop = true, while KeyLockFacingDir
    // takes int 1 as Right.
    event.stringParameter = "Jump";
    event.floatParameter = 0.5f;
    event.intParameter = 1;
    EXPECT_EQ(engine::MethodRegistry::Send(root, "KeyPlayAction", event), 1);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "Jump");
    EXPECT_TRUE(state.GetCurrent(0)->loop);
    event.intParameter = 1;
    engine::MethodRegistry::Send(root, "KeyLockFacingDir", event);
    EXPECT_EQ(kid.FacingDirection(), Direction::Right);

    engine::LogCapture log;
    keys.KeyPlay("door opens");
    keys.KeyPlayData({"Walk", true, 1});
    // Compares the whole log, so it also proves that KeyPlayData adds no line of its own.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"<color=#FFFFFF>door opens</color>"}));
}

// Each of the three keys searches again and reports again, since a failed search is not
// remembered. That is also why a controller attached under the object later is found by the next
// key without any reset.
TEST(SpineKeys, WithoutAControllerEveryKeyReportsAndDoesNothing) {
    engine::HeadlessEngine e;
    auto& keys = engine::GameObject::Create("Prop").AddComponent<SpineCharacterKeyAnimController>();
    engine::LogCapture log;
    keys.KeyPlayAction("Walk", 1, true);
    keys.KeyChangeSkin("Kid");
    keys.KeyLockFacingDir(Direction::Right);
    const std::string text =
        "The spine controller is not found in the [Prop] gameobject & child objects . Please make sure it has "
        "SpineBaseController";
    EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, text));
    // A controller added later is found at the next key.
    auto& kid = MakeCharacter<SpineBaseController>("Kid");
    kid.transform().SetParent(&keys.transform());
    log.Clear();
    keys.KeyLockFacingDir(Direction::Right);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_FLOAT_EQ(kid.ScaleX(), -1.0f);
}

namespace {
// Keeps the children in creation order, so the flags from shown() line up with the names given to
// Build.
struct Switcher : ::testing::Test {
    engine::HeadlessEngine e;
    CharacterSpriteSwitcher* switcher = nullptr;
    std::vector<engine::GameObject*> children;

    void Build(const std::vector<std::string>& names) {
        auto& root = engine::GameObject::Create("Adam Pictures");
        for (const auto& name : names) {
            auto& child = engine::GameObject::Create(name, &root.transform());
            // Every picture starts hidden, so one that shows later was switched on by the switcher
            // or by the test itself.
            child.SetActive(false);
            children.push_back(&child);
        }
        switcher = &root.AddComponent<CharacterSpriteSwitcher>();
        e.step(1);
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (auto* c : children) out.push_back(c->activeSelf());
        return out;
    }
};
}  // namespace

// The table takes children from the first one on and ends at the first that is not a picture:
// "Shadow" ends it, so "SP_Adam_Run" behind it is left out and two entries remain. Callers pass
// the short form, "Sit" for "SP_Adam_Sit".
TEST_F(Switcher, OnlyTheLeadingRunOfPicturesIsSwitched) {
    Build({"SP_Adam_Sit", "SP_Adam_Lie", "Shadow", "SP_Adam_Run"});
    EXPECT_EQ(switcher->spritesByName().size(), 2u);
    EXPECT_TRUE(switcher->spritesByName().contains("SP_Adam_Sit"));
    EXPECT_TRUE(switcher->spritesByName().contains("SP_Adam_Lie"));

    switcher->ActivateAdamSprite("Sit");
    switcher->ActivateAdamSprite("Lie");
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    // A name the table lacks changes nothing: the picture already showing stays on and stays
    // current.
    switcher->ActivateAdamSprite("Stand");
    switcher->ActivateAdamSprite("Run");  // after the run of pictures: not taken
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(switcher->CurrentSprite(), &children[1]->transform());

    // Switched on behind the switcher's back, so two pictures show. Hiding by name must then turn
    // off this one and leave the current "Lie" alone; hiding without a name turns off the current
    // one.
    children[0]->SetActive(true);
    switcher->HideAdamSprite("Sit");
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(switcher->CurrentSprite(), &children[1]->transform());
    switcher->HideAdamSprite();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(switcher->CurrentSprite(), &children[1]->transform()) << "it stays current";
}

// The duplicate raises an exception that ends up in the log and does not leave Build. The switcher
// survives but knows no pictures, so a later request shows neither of the two.
TEST_F(Switcher, TwoPicturesOfOneNameFailTheTable) {
    engine::LogCapture log;
    Build({"SP_Adam_Sit", "SP_Adam_Sit"});
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "two pictures named \"SP_Adam_Sit\""));
    switcher->ActivateAdamSprite("Sit");
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
}
