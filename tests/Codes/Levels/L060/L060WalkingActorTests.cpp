// The restroom's walking hero actors and the cell door they knock on, in a small scene of their
// own (no level scene places them): the diarrhoea skin from the start, the input each actor
// switches, the walk to a touched cell (the knocking skin on arrival, the knock announced at the
// touch), a move input that takes over, a cell without a move target, and the loose lock's message.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "Codes/Levels/L060/WalkingRestroomActors.h"
#include "Codes/Levels/LevelContainers.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "Codes/Scriptables/SpineCharacterConfigData.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

using namespace Codes::Levels::L060;
using Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController;
using Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using Codes::Levels::L060::Container::Interaction::RestroomCellInteractItem;
using Codes::Modules::InputSystem::GameInput;
using Codes::Modules::InteractableSystem::Actors::InteractableActor;
using Codes::Modules::InteractableSystem::Core::InteractableDisable;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;

// The clip names here must match the ones MakeHero writes into the config, "Idle" and "Walk", and
// the first two skin names are the ones the tests compare against. Renaming any of them means
// changing those places as well.
const char* kTeenAdam = R"json({
  "format": "moments-skeleton", "version": 1, "name": "TeenAdam",
  "defaultSkin": "Adam_Teen_Diarrhea", "defaultClip": "Idle", "mix": {"default": 0.1},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "position": [0, 1]}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
  "attachments": [{"slot": "body", "name": "body", "size": [1, 2]}],
  "skins": [{"name": "Adam_Teen_Diarrhea"}, {"name": "Adam_Teen_Diarrhea_KnockDoor"}, {"name": "Adam_Teen_Default"}],
  "clips": [
    {"name": "Idle", "duration": 1, "bones": [{"bone": "body", "angle": [{"t": 0, "v": 0}]}]},
    {"name": "Walk", "duration": 0.8, "bones": [{"bone": "body", "angle": [{"t": 0, "v": 10}]}]}
  ]
})json";

// Stands in for a real view on the event side: it counts knock events, so a test can tell an
// announced knock from one that the cell only counted in its knockCount.
class KnockProbe : public Container::WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(KnockProbe)
    int knocks = 0;
    // Listening begins here and not at construction, so the tests create the probe first, step the
    // engine, and touch a cell only after that.
    void Start() override {
        MorvLib::MVCContainer::Listen<Container::Event::KnockDoorEventArg>(*this, [this] { ++knocks; });
    }
};

class L060WalkingActorTest : public ::testing::Test {
protected:
    // Plain pointers to components of one game object; the struct owns none of them. The walker is
    // held by its base type so that both kinds of actor fit, which is why tests asking for
    // IsWalking cast it back to WaitForPoopMainActorController.
    struct Hero {
        detail::WalkingRestroomActor* walker = nullptr;
        GameInput* input = nullptr;
        AdamDefaultSpineController* spine = nullptr;
        InteractableActor* actor = nullptr;
    };

    // Builds a complete hero in code, with TActor choosing which of the two actors drives it. The
    // other components are the same for both, so differences between two heroes come from the
    // actor class, the name or the start position.
    template <class TActor>
    Hero MakeHero(const char* name, float x) {
        Hero h;
        auto& go = engine::GameObject::Create(name);
        // Kept inactive while it is put together, so that the components first become active with
        // their references and config already assigned. Activating earlier would let them start
        // with null fields.
        go.SetActive(false);
        go.transform().SetPosition({x, 0, 0});
        auto& body = go.AddComponent<engine::Rigidbody2D>();
        // Without gravity the body keeps its height, and a change of position comes from the walk
        // alone.
        body.SetGravityScale(0);
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.SetSize({1, 1});
        box.SetIsTrigger(true);
        h.input = &go.AddComponent<GameInput>();
        auto& skeleton = go.AddComponent<engine::SkeletonAnimation>();
        // A static inside a template exists once per TActor, so the JSON is parsed once for each
        // actor type and the heroes of that type share the data, across tests too.
        static auto data = engine::SkeletonData::FromJson(kTeenAdam, "TeenAdam.json");
        skeleton.SetSkeletonData(data);
        h.spine = &go.AddComponent<AdamDefaultSpineController>();
        h.spine->skeletonAnimation = &skeleton;
        auto config = std::make_shared<Codes::Scriptables::SpineCharacterConfigData>();
        config->configKey = "TeenAdam";
        config->characterClipData = {{Codes::Scriptables::EActionType::Walk, "Walk", 1.0f}, {Codes::Scriptables::EActionType::Idle, "Idle", 1.0f}};
        h.spine->spineCharacterConfigData = config;
        auto& mover = go.AddComponent<DefaultSpineFreeMoverController>();
        mover.rb2d = &body;
        mover.spineController = h.spine;
        h.actor = &go.AddComponent<InteractableActor>();
        auto& walker = go.AddComponent<TActor>();
        walker.inputController = h.input;
        walker.moverController = &mover;
        walker.interactableActor = h.actor;
        walker.isSetMainActor = false;
        h.walker = &walker;
        go.SetActive(true);
        return h;
    }
    // A cell door whose move target stands at `targetX` (none when `withTarget` is false).
    RestroomCellInteractItem& MakeCell(const char* name, bool withTarget, float targetX = 4.0f) {
        auto& go = engine::GameObject::Create(name);
        // The door stands at y 3 but its spot at y 0, the heroes' own height, so a walk to the
        // cell runs along x only.
        go.transform().SetPosition({targetX, 3, 0});
        auto& cell = go.AddComponent<RestroomCellInteractItem>();
        cell.cellDoor = &go.transform();
        if (withTarget) {
            auto& spot = engine::GameObject::Create(std::string(name) + "Spot");
            spot.transform().SetPosition({targetX, 0, 0});
            spot.AddComponent<InteractableDisable>();
            auto& target = spot.AddComponent<InteractableMoveTarget>();
            target.moveTarget = &spot.transform();
            // Long enough that a hero is still on his way six steps after the touch, which the
            // tests below rely on.
            target.moveDuration = 1.0f;
            cell.moveToTarget = &target;
        }
        return cell;
    }
    // Calls the cell directly with an empty hit, so no pointer input or raycast is involved; the
    // actor passed in is what tells the cell who touched it.
    void Touch(RestroomCellInteractItem& cell, Hero& h) { cell.InteractWith(engine::RaycastHit2D{}, h.actor); }
    const std::string& Skin(const Hero& h) const { return h.spine->skinBaseName; }

    // Members are built in this order and destroyed in reverse: the containers exist before the
    // engine and outlive it, and the log capture is the first to go.
    Tests::Levels::FreshContainers containers;
    engine::HeadlessEngine e;
    engine::LogCapture log;
};

TEST_F(L060WalkingActorTest, BothStartInTheDiarrhoeaSkinAndOnlyTheFirstSwitchesItsInputOn) {
    auto waiting = MakeHero<WaitForPoopMainActorController>("WaitingAdam", 0);
    auto restroom = MakeHero<RestroomPoopMainActorController>("RestroomAdam", 20);
    e.step(2);
    EXPECT_EQ(Skin(waiting), "Adam_Teen_Diarrhea");
    EXPECT_EQ(Skin(restroom), "Adam_Teen_Diarrhea");
    EXPECT_TRUE(waiting.input->IsInGameInputEnabled());
    EXPECT_FALSE(restroom.input->IsInGameInputEnabled());
    EXPECT_FALSE(waiting.walker->isMovingToCell.Value());
    // Walked by the move input, he is walking; standing, he is not.
    auto& waitingActor = static_cast<WaitForPoopMainActorController&>(*waiting.walker);
    EXPECT_FALSE(waitingActor.IsWalking());
    waiting.walker->PerformMove({1, 0});
    e.step(3);
    EXPECT_TRUE(waiting.spine->IsWalking());
    EXPECT_TRUE(waitingActor.IsWalking());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

// A touch announces the knock at once and walks Adam to the cell: meanwhile he is moving to the
// cell (and so not "walking"); on arrival he wears the knocking skin. The touch is counted.
TEST_F(L060WalkingActorTest, ATouchedCellWalksAdamThereAndAnnouncesTheKnock) {
    auto adam = MakeHero<WaitForPoopMainActorController>("WaitingAdam", 0);
    auto& cell = MakeCell("CellA", true);
    auto& probe = engine::GameObject::Create("Probe").AddComponent<KnockProbe>();
    e.step(2);
    Touch(cell, adam);
    // Checked before any step, so the event has to be sent inside the touch itself and not on
    // arrival.
    EXPECT_EQ(probe.knocks, 1);
    EXPECT_EQ(cell.knockCount, 1);
    e.step(6);
    EXPECT_TRUE(adam.walker->isMovingToCell.Value());
    EXPECT_TRUE(adam.spine->IsWalking());
    EXPECT_FALSE(static_cast<WaitForPoopMainActorController*>(adam.walker)->IsWalking()) << "a walk to a cell is no walk of his own";
    EXPECT_EQ(Skin(adam), "Adam_Teen_Diarrhea");
    // The skin change serves as the sign of arrival; 120 steps is only the upper limit for
    // waiting, and the position is checked right after it.
    ASSERT_TRUE(e.stepUntil([&] { return Skin(adam) == "Adam_Teen_Diarrhea_KnockDoor"; }, 120));
    EXPECT_NEAR(adam.walker->transform().position().x, 4.0f, 0.05f);
    // Arriving does not clear the flag: he still counts as moving to the cell while he stands at
    // the door.
    EXPECT_TRUE(adam.walker->isMovingToCell.Value());
    EXPECT_EQ(probe.knocks, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

// Any move input during the walk to a cell: the player has taken over, and the diarrhoea skin is
// back at once.
TEST_F(L060WalkingActorTest, AMoveInputOnTheWayTakesOverAndPutsTheSkinBack) {
    auto adam = MakeHero<WaitForPoopMainActorController>("WaitingAdam", 0);
    auto& cell = MakeCell("CellA", true);
    e.step(2);
    Touch(cell, adam);
    e.step(6);
    ASSERT_TRUE(adam.walker->isMovingToCell.Value());
    // No step follows before the checks, so the flag must be cleared within this call.
    adam.walker->PerformMove({1, 0});
    EXPECT_FALSE(adam.walker->isMovingToCell.Value());
    EXPECT_EQ(Skin(adam), "Adam_Teen_Diarrhea");
}

// The missing target stops the event and the walk but not the counting: knockCount still goes up
// to 1. The error names the cell's game object, so the text depends on the name given to MakeCell.
TEST_F(L060WalkingActorTest, ACellWithoutAMoveTargetSaysSoAndAdamStays) {
    auto adam = MakeHero<WaitForPoopMainActorController>("WaitingAdam", 0);
    auto& cell = MakeCell("CellWithoutSpot", false);
    auto& probe = engine::GameObject::Create("Probe").AddComponent<KnockProbe>();
    e.step(2);
    Touch(cell, adam);
    // Gives a walk time to show itself, so that the unchanged x means he never set off.
    e.step(30);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "CellWithoutSpot doesnt have a [InteractableMoveTarget]."));
    EXPECT_EQ(probe.knocks, 0);
    EXPECT_FALSE(adam.walker->isMovingToCell.Value());
    EXPECT_NEAR(adam.walker->transform().position().x, 0.0f, 1e-3f);
    EXPECT_EQ(cell.knockCount, 1);
}

// Only a WaitForPoopMainActorController knocks; a loose lock says the door opens on every knock
// past maxStableCount, a tight one never.
TEST_F(L060WalkingActorTest, KnocksAreCountedAndOnlyALooseLockGivesWay) {
    auto adam = MakeHero<WaitForPoopMainActorController>("WaitingAdam", 0);
    auto other = MakeHero<RestroomPoopMainActorController>("RestroomAdam", 20);
    auto& loose = MakeCell("LooseCell", true);
    loose.isLockerLoosen = true;
    auto& tight = MakeCell("TightCell", true, 8.0f);
    e.step(2);
    Touch(loose, other);
    EXPECT_EQ(loose.knockCount, 0) << "the twin does not knock";
    EXPECT_FALSE(other.walker->isMovingToCell.Value());
    // Counts over the whole captured log, so the result is a running total and not the lines of
    // the latest knock.
    auto opens = [&] {
        size_t n = 0;
        for (const auto& line : log.Texts())
            if (line.find("the locker drops and door is open") != std::string::npos) ++n;
        return n;
    };
    // The loose lock holds for ten knocks: knock 10 leaves the total at 0, knock 11 makes it 1 and
    // knock 12 makes it 2. The tight cell gets the same knocks, and a message from it would push
    // the total too high.
    for (int i = 1; i <= 12; ++i) {
        Touch(loose, adam);
        Touch(tight, adam);
        // One step is far less than a walk takes, so the knocks count without Adam having reached
        // either door.
        e.step(1);
        EXPECT_EQ(opens(), static_cast<size_t>(i > 10 ? i - 10 : 0)) << "knock " << i;
    }
    EXPECT_EQ(loose.knockCount, 12);
    EXPECT_EQ(tight.knockCount, 12);
}

}  // namespace
