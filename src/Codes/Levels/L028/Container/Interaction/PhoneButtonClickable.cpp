/*
 * Turns a touch on one phone button into a single call on the linked music player, chosen by
 * playerButton.
 */
#include "Codes/Levels/L028/Container/Interaction/PhoneButtonClickable.h"

#include <stdexcept>

#include "Codes/Levels/L028/Container/ViewController/MusicPlayerController.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028::Container::Interaction {

namespace tween = engine::tween;

void PhoneButtonClickable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    tween::PunchScale(transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 3, 1.0f);
    // Looked up once, after the punch, so a button without a player still answers the touch. Each
    // case tests the pointer itself, which lets an unknown button value throw whether or not a
    // player is linked.
    auto* player = musicPlayer.get();
    switch (playerButton) {
        case EPlayerButton::Next:
            if (player) player->SwitchSong(1);
            break;
        case EPlayerButton::Play:
            if (player) player->PlayAndPause();
            break;
        case EPlayerButton::VolUp:
            if (player) player->SetVolume(1);
            break;
        case EPlayerButton::VolDown:
            if (player) player->SetVolume(-1);
            break;
        default: throw std::out_of_range("playerButton");
    }
}

}  // namespace Codes::Levels::L028::Container::Interaction
