#pragma once
// The touchable things of L014. None of them runs the base interaction (no interaction sound,
// interact event or freeze).
//   DrawerInteractable     the desk drawer: a touch while the desk group's animator rests in
//                          "ANM_DeskGroup_Idle" or "ANM_DeskGroup_AfterOutIdle" toggles it (open:
//                          trigger "Out", closed: trigger "In"), and the model's IsDrawerOpen
//                          follows; touches during its motions are dropped.
//   WatchInteractable      the watch in the drawer: touched by an actor while the drawer is open
//                          and no watch is worn, it sets IsWearingWatch (the right hand starts
//                          putting it on at once), becomes a child of the touching hand keeping
//                          its world placement, moves to wristLocalPosition in 0.2 s, hides its
//                          look in the dark and draws on "Front". Otherwise nothing happens.
//   TableItemInteractable  a desk item: every touch sets its animator's trigger "Hit" (its own
//                          animator, else its parent's, else none) and marks it hit; the mess
//                          check above it then looks at all items. It listens for the message
//                          "L014KillMosquito" (queued: it takes effect at the message manager's
//                          next pass): a payload of its own rest type OnLamp logs "{0} on {1}"
//                          and moves the given transform under lampAttachRoot, keeping its world
//                          position; other payloads and rest types do nothing.
//   MosquitoInteractable   the mosquito: with the watch off or the room light, a touch only
//                          scares a resting mosquito away; with the watch on in the dark it
//                          logs "<name> hit! Alive: <alive> ;  Resting : <resting>" and, when
//                          the mosquito is alive and resting, counts the hit.
// TableDetector marks the table's colliders for the right hand's table check.
#include <vector>

#include "Codes/Levels/L014/Container/StudyFinalContainer.h"
#include "Dunmore/Codes/Util/MessageManager/IMessage.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L014::Container::ViewController {
class MosquitoController;
class TableMessCheckController;
}  // namespace Codes::Levels::L014::Container::ViewController

namespace Codes::Levels::L014::Container::Interaction {

class TableDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(TableDetector)
};

class DrawerInteractable : public StudyFinalInteractable {
public:
    ENGINE_TYPE_NAME(DrawerInteractable)
    static constexpr const char* kIdleState = "ANM_DeskGroup_Idle";
    static constexpr const char* kAfterOutIdleState = "ANM_DeskGroup_AfterOutIdle";

    bool isDrawerOpen = false;
    // Scene data.
    engine::Ref<engine::Animator> animator;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OpenDrawer();
    void CloseDrawer();
};

class WatchInteractable : public StudyFinalInteractable {
public:
    ENGINE_TYPE_NAME(WatchInteractable)
    // Scene data.
    engine::Ref<engine::Transform> watchInDark;
    engine::Vector3 wristLocalPosition{-1.76f, 0, 0};
    // Taken when the interactable initialises.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class TableItemInteractable : public StudyFinalInteractable {
public:
    ENGINE_TYPE_NAME(TableItemInteractable)
    bool isHit = false;
    // Scene data.
    engine::Ref<engine::Animator> itemAnimator;
    engine::Ref<ViewController::TableMessCheckController> messCheck;
    std::string text;
    ERestType eItemRestType = ERestType::OnBook;
    std::vector<engine::Ref<engine::Transform>> books;
    engine::Ref<engine::Transform> coffeeAttachRoot;
    engine::Ref<engine::Transform> bagAttachRoot;
    engine::Ref<engine::Transform> lampAttachRoot;

    bool IsHit() const { return isHit; }
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnDestroy() override;
    void AddMessageListeners();
    void RemoveMessageListeners();
    void OnKillMosquitoMessage(Dunmore::Codes::Util::MessageManager::IMessage& message);
};

class MosquitoInteractable : public StudyFinalInteractable {
public:
    ENGINE_TYPE_NAME(MosquitoInteractable)
    // Scene data.
    engine::Ref<ViewController::MosquitoController> mosquitoController;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L014::Container::Interaction
