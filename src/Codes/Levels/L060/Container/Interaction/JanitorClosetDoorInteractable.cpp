/*
 * Gates a sliding door with the opened flag: until OnPuzzleSolved sets it, touches and state
 * changes go on to the base class; afterwards both are dropped, and FinishDoorSlide ends the work
 * whether or not there is a door to move.
 */
#include "Codes/Levels/L060/Container/Interaction/JanitorClosetDoorInteractable.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L060::Container::Interaction {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

void JanitorClosetDoorInteractable::OnAdamStateChanged(EAdamState state) {
    // Once open the door stays untouchable: its keypad is solved for good.
    if (opened) return;
    BasePuzzleTriggerInteractable::OnAdamStateChanged(state);
}

void JanitorClosetDoorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (opened) return;
    BasePuzzleTriggerInteractable::InteractWith(hit, actor);
}

void JanitorClosetDoorInteractable::OnPuzzleSolved(EPuzzleType type) {
    if (type != EPuzzleType::JanitorCloset) return;
    // Set before the slide starts, so that a state change during it no longer reaches the base
    // class, which would switch the collider on again.
    opened = true;
    D::Info("L060: the closet door slides open");
    AudioKit::PlaySound(SoundEvent::L060_Closet_Door_Slide, EAudioPlayerType::Sound);
    if (auto* c = interactCollider.get()) c->SetEnabled(false);
    if (auto* d = door.get())
        tween::LocalMove(*d, doorMoveTargetPosition, 1.0f).OnComplete(*this, [this] { FinishDoorSlide(); });
    else
        FinishDoorSlide();
}

void JanitorClosetDoorInteractable::FinishDoorSlide() {
    SetEnabled(false);
    // Masks and orders are paired by index up to the shorter list: with 3 masks and 2 orders, the
    // third mask keeps its order.
    for (std::size_t i = 0; i < wallMasks.size() && i < wallMasksSortingOrderAfterOpen.size(); ++i)
        if (auto* r = wallMasks[i].get()) r->SetSortingOrder(wallMasksSortingOrderAfterOpen[i]);
}

}  // namespace Codes::Levels::L060::Container::Interaction
