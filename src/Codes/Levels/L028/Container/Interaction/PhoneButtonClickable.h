#pragma once
// A button of the phone's music player. Every touch punches its scale (0.2 on every axis, 0.2 s,
// vibrato 3, elasticity 1), also when the player then changes nothing, and then drives the player:
// Next SwitchSong(1), Play PlayAndPause, VolUp SetVolume(1), VolDown SetVolume(-1). Another
// playerButton value throws std::out_of_range after the punch; a button no player has linked
// drives nothing.
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L028::Container::ViewController {
class MusicPlayerController;
}

namespace Codes::Levels::L028::Container::Interaction {

class PhoneButtonClickable : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(PhoneButtonClickable)

    enum class EPlayerButton { Next = 0, Play = 1, VolUp = 2, VolDown = 3 };

    // Scene data.
    EPlayerButton playerButton = EPlayerButton::Next;
    engine::Ref<ViewController::MusicPlayerController> musicPlayer;

    void LinkPlayer(ViewController::MusicPlayerController* player) { musicPlayer = player; }
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};
ENGINE_ENUM_NAMES(PhoneButtonClickable::EPlayerButton, "Next", "Play", "VolUp", "VolDown")

}  // namespace Codes::Levels::L028::Container::Interaction
