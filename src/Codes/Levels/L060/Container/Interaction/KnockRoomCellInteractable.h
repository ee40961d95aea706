#pragma once
// The taken cell's door, which Adam can knock on. A touch walks him to moveTarget (the knock is
// counted at the touch); on arrival he knocks: AdamState Knocking (his actor plays the knock and
// is Idle again 1.475 s later), the knock sounds 0.25 s after arrival. The door allows
// targetKnockingNumber knocks; knockDuration (1.5 s) after the last one the man opens the door
// (1.3 s), holds it 2 s and shuts it (1.3 s): "L060_A1", 6.1 s after that arrival. Later touches
// do nothing. Knocking never frees the cell.
//
// The door is two pictures, closed and open, that fold by their x scale; the closed one also
// skews while it folds. The lock indicator turns 0 degrees for vacant and -90 for taken. Each
// opening and closing asks for the restroom's navigation map to be rebuilt.
//
// IsDoorOpen (read by the man, whose clock stands still meanwhile) is true from the start of an
// opening to the end of the closing. When the man has finished the door opens and stays open (in
// the closet Adam does not see it: the pictures just swap, IsDoorOpen unchanged); on "End" it
// closes behind Adam after enterCellDuration (doubled on the edge), as long as his walk in takes.
//
// While knocks are left the door's collider follows Adam's state: off while a close-up is open,
// on otherwise; after the last allowed knock it stays off.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L060::Container::Interaction {

using WaitForPoopInteractable = Common::Kit::LevelInteractable<WaitForPoopContainer>;

class KnockRoomCellInteractable : public WaitForPoopInteractable,
                                  public Interface::IPolyNavCallback,
                                  public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(KnockRoomCellInteractable)

    // Scene data.
    engine::Ref<engine::Transform> moveTarget;
    engine::Ref<engine::Transform> closedDoor;
    engine::Ref<engine::Transform> openDoor;
    engine::Ref<engine::Transform> greenIndicator;
    engine::Ref<engine::deform::Skew> closedDoorMegaSkew;
    int targetKnockingNumber = 2;
    float closedDoorSkewAmount = 0.5f;
    // Run time.
    int knockCount = 0;
    bool doorOpen = false;
    engine::Ref<engine::Collider2D> interactCollider;

    bool IsDoorOpen() const { return doorOpen; }

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void InvokePolyNavCallback() override;
    void OnEndEnter() override;

    // The door's sequences (1.3 s each); they run on their own, tied to the door.
    engine::Sequence OpenDoor();
    engine::Sequence CloseDoor();

private:
    void OnAdamStateChanged(EAdamState state);
    void OnManFinishPooping();
    void Knock();
    void SetColliderOn(bool on);
    engine::Tween SkewTo(float amount, float duration);
};

}  // namespace Codes::Levels::L060::Container::Interaction
