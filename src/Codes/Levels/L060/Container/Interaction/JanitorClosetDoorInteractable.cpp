#include "Codes/Levels/L060/Container/Interaction/JanitorClosetDoorInteractable.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L060::Container::Interaction {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
namespace tween = engine::tween;

void JanitorClosetDoorInteractable::OnInitialize() {
    LevelInteractable::OnInitialize();
    interactCollider = gameObject().GetComponent<engine::Collider2D>();
    WaitForPoopContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifySolvePuzzleArgs>(*this, [this](const Event::NotifySolvePuzzleArgs& a) { OnPuzzleSolved(a.PuzzleType); });
}

void JanitorClosetDoorInteractable::OnAdamStateChanged(EAdamState state) {
    // Once open the door stays untouchable: its keypad is solved for good.
    if (opened) return;
    if (auto* c = interactCollider.get()) c->SetEnabled(state != EAdamState::InPuzzle);
}

void JanitorClosetDoorInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {
    if (opened) return;
    if (!warnedNoCloseUp_) D::Warning("L060: the closet keypad's close-up is not in the game yet; the door stays shut");
    warnedNoCloseUp_ = true;
}

void JanitorClosetDoorInteractable::OnPuzzleSolved(EPuzzleType type) {
    if (type != EPuzzleType::JanitorCloset) return;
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
    for (std::size_t i = 0; i < wallMasks.size() && i < wallMasksSortingOrderAfterOpen.size(); ++i)
        if (auto* r = wallMasks[i].get()) r->SetSortingOrder(wallMasksSortingOrderAfterOpen[i]);
}

}  // namespace Codes::Levels::L060::Container::Interaction
