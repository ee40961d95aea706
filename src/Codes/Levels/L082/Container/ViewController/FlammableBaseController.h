#pragma once
// The base of everything the match can light. Holding an unblocked flame against the item without
// a break for onFireTimeToBurn lights it (DoBurnAction, each kind's own), on the first frame in
// which the gathered contact time reaches it; the flame's exit, or the flame becoming blocked,
// loses the gathered time. A lit item's collider is off until Reset. An item that is not
// triggerable listens to nothing: only a fuse ending at it lights it (DoBurnAction from outside
// leaves the contact state and the collider alone).
#include "Codes/Levels/L082/Container/InStoryContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L082::Container::ViewController {

class FlammableBaseController : public InStoryViewController {
public:
    ENGINE_TYPE_NAME(FlammableBaseController)

    // Scene data.
    engine::Ref<engine::Transform> defaultFireTransform;
    bool isTriggerable = true;
    float onFireTimeToBurn = 1;
    // Run time.
    float burnTimer = 0;
    bool isFlameTouching = false;
    engine::Ref<engine::Collider2D> selfCollider;

    // The level's model while the level's container lives (looked up each time: the container
    // goes with the flow).
    Model::MatchModel* matchModel() const { return InStoryContainer::LiveModel(); }

    // Lights the item; the base shows the default fire when there is one.
    virtual void DoBurnAction();
    // Idle again: no contact, no gathered time, the collider on.
    void Reset();
    bool IsTriggerable() const { return isTriggerable; }

    void Start() override;
    void Update() override;

    void OnFlameStay(engine::Collider2D* other);
    void OnFlameExit(engine::Collider2D* other);
    void OnFlameBlockedChanged(bool isBlocked);

protected:
    FlammableBaseController() = default;
    // The start-up of the contact rule; the fireworks have their own.
    virtual void StartUp();
    // The item leaves its holder for the holder's parent, keeping its place on screen.
    void LeaveHolder();
    static bool IsMatchFlame(const engine::Collider2D* other);
};

}  // namespace Codes::Levels::L082::Container::ViewController
