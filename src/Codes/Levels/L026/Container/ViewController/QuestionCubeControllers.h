#pragma once
// The platform parody in the hall of level L026: the question cube and the items it releases.
//
// QuestionCubeController: Adam's head (a collider carrying AdamHeadLocator) entering hitTrigger
// while his body rises bumps the cube, unless a bump is under way (spawnLockout, from the hit to
// the end of the shrink; entries meanwhile are dropped, not queued). A head left of the cube's x
// is a hit from the left (equal x counts as from the right), and the item is thrown away from it.
// The bump: the cube rises hitHeight (out-cubic, half of hitDuration) and swells to hitSize
// (linear); at the top it releases an item, then sinks back (in-cubic) and shrinks to (1, 1, 1)
// (linear). An item: a draw r in [0, 1] on every release; the hammer when the pot is Empty, no
// hammer this cube released still exists and r < hammerChance (strictly), else a shell. The
// copies keep their template's local placement under itemContainer. numShellsTarget live shells
// of this cube unlock "L026_A3" once, the shell just released counting. Every cube counts only
// the shells it released itself: a shell's end lowers the count of the cube that made it (its
// ShellDestroyedCommand still reaches everyone), so two cubes never drive each other's counts
// below zero. On "End" every item still under itemContainer vanishes in a puff; a bump then
// under way still releases its item at the top.
//
// QuestionCubeItemController: the base of the items: InitVelocity throws it to the right
// (hitLeftSide) or to the left with (xInitialVel, yInitialVel); Poof leaves a puff where it is,
// under its parent, and destroys it. An item poofs once: a second Poof (two contacts in one step,
// a contact and "End" in one frame) does nothing.
//
// ShellController: rolls at xInitialVel, its direction from movingLeft only, which the throw sets
// to the side it is thrown to (so it does not roll back against its throw); every physics step it
// vanishes when the velocity the simulation left is slower than minimumVelocity (both axes),
// else its horizontal speed is forced back. Entering a ShellBounceTriggerLocator flips
// movingLeft; touching Adam's body or head, or Adam getting InPot (also before it started),
// makes it vanish. Its Poof sends ShellDestroyedCommand first.
//
// HammerController: spins at angularVelocity; touching a collider that carries a PotController
// sets the pot HasHammer (whatever it held) and leaves confetti where it was, and it is gone;
// touching a floor (GroundLocator), or Adam putting the pot on (WearingPot), makes it vanish in a
// puff. Whatever comes first wins: a hammer that has landed does not puff on the floor as well.
#include <memory>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L026::Container::ViewController {

class QuestionCubeController;

class QuestionCubeItemController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(QuestionCubeItemController)

    // Template data.
    engine::Ref<engine::Collider2D> col;
    engine::Ref<engine::Rigidbody2D> rb2d;
    std::shared_ptr<engine::Prefab> poofVFX;
    float xInitialVel = 0.0f;
    float yInitialVel = 0.0f;
    bool movingLeft = false;

    virtual void InitVelocity(bool hitLeftSide);
    virtual void Poof();
    bool Poofed() const { return poofed_; }
    // The cube that released this item (null for an item placed by hand).
    engine::Ref<QuestionCubeController> releasedBy;

protected:
    QuestionCubeItemController() = default;
    // The puff at the item's place under `parent` and the item destroyed; false when it is gone
    // already.
    bool LeaveAndDestroy(const std::shared_ptr<engine::Prefab>& what);

private:
    bool poofed_ = false;
};

class ShellController : public QuestionCubeItemController {
public:
    ENGINE_TYPE_NAME(ShellController)

    engine::Ref<engine::Collider2D> shellTrigger;
    float minimumVelocity = 0.5f;

    void Start() override;
    void InitVelocity(bool hitLeftSide) override;
    void Poof() override;
    void MaintainVelocity();
    void Bounce() { movingLeft = !movingLeft; }
};

class HammerController : public QuestionCubeItemController {
public:
    ENGINE_TYPE_NAME(HammerController)

    std::shared_ptr<engine::Prefab> confettiVFX;
    float angularVelocity = 0.0f;

    void Start() override;
    void OnTouchPot();
    void OnTouchGround() { Poof(); }
};

class QuestionCubeController : public SneakOutViewController, public virtual FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(QuestionCubeController)

    // Scene data.
    engine::Ref<engine::Collider2D> hitTrigger;
    std::shared_ptr<engine::Prefab> shellItem;
    std::shared_ptr<engine::Prefab> hammerItem;
    engine::Ref<engine::Transform> itemContainer;
    float hitHeight = 1.0f;
    float hitSize = 1.5f;
    float hitDuration = 1.0f;
    float hammerChance = 0.3f;
    int numShellsTarget = 3;

    // Run time.
    bool spawnLockout = false;
    int numShellsActive = 0;
    float restLocalY = 0.0f;
    engine::Vector3 hitScale{1, 1, 1};
    engine::Ref<HammerController> spawnedHammer;
    bool shellAchievementDone = false;

    void Start() override;
    void OnEndEnter() override;

    // The handlers (public for tests).
    void HandleHeadHit(engine::Collider2D* other);
    void Bump(bool hitLeftSide);
    // Releases one item with the draw r (SpawnItem draws it).
    void SpawnItem(bool hitLeftSide);
    void SpawnItemWithDraw(bool hitLeftSide, float r);
    // One of this cube's shells has ended.
    void OnOwnShellDestroyed();
};

}  // namespace Codes::Levels::L026::Container::ViewController
