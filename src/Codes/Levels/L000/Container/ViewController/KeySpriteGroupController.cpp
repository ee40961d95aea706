/*
 * Samples one keyboard key per frame while its lesson is live, and compares it with the last live
 * sample so that each change starts one animation. The cap (buttonBody) and the group's own
 * transform are animated separately; both animations kill the tweens on both, so quick taps never
 * leave two slides fighting over the cap.
 */
#include "Codes/Levels/L000/Container/ViewController/KeySpriteGroupController.h"

#include "Codes/Modules/AudioSystem/EAudioPlayerType.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L000::Container::ViewController {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;

// Taken before any shake has moved the group; ButtonDown puts the group back here.
void KeySpriteGroupController::Start() { restPosition = transform().localPosition(); }

bool KeySpriteGroupController::IsLive() {
    auto* model = Model();
    if (!model) return false;
    const EInputState state = model->inputState.Value();
    if (targetInputState == EInputState::FidgetToy)
        return state == EInputState::FidgetToy || state == EInputState::FidgetToyAndNotebook;
    return state == targetInputState;
}

void KeySpriteGroupController::Update() {
    if (!IsLive()) return;
    // The None test comes first, so the keyboard is not indexed for a picture without a key.
    isPressed = keyCode != engine::Key::None && engine::Keyboard::current()[keyCode].isPressed();
    // A key already held when its lesson first goes live counts as a press: wasPressed is still
    // false, isPressed reads true, and ButtonDown runs.
    if (isPressed != wasPressed) {
        if (isPressed)
            ButtonDown();
        else
            ButtonUp();
    }
    wasPressed = isPressed;
}

void KeySpriteGroupController::ButtonDown() {
    if (auto* sound = keySound.get()) {
        sound->PlayAudio(Modules::AudioSystem::EAudioPlayerType::Sound);
    } else if (!missingSoundTold_) {
        // A picture that was hidden when the flow controller handed out the click has none.
        missingSoundTold_ = true;
        D::Warning(gameObject().name() + " : the key picture has no click sound; it presses silently");
    }
    if (auto* body = buttonBody.get()) tween::Kill(*body);
    tween::Kill(transform());
    if (auto* body = buttonBody.get())
        tween::LocalMoveY(*body, buttonDownY, 0.0f, false).SetEase(engine::Ease::OutCubic).SetUnscaled();
    // The shake killed above may have left the group off centre. Without this reset the next shake
    // would start from there, and the offsets of repeated presses could add up.
    transform().SetLocalPosition(restPosition);
    tween::ShakePosition(transform(), 0.15f, 0.2f,
                         {.vibrato = 50, .randomness = 90.0f, .snapping = false, .fadeOut = true,
                          .mode = engine::ShakeRandomness::Full})
        .SetUnscaled();
}

void KeySpriteGroupController::ButtonUp() {
    if (auto* body = buttonBody.get()) {
        tween::Kill(*body);
        tween::Kill(transform());
        tween::LocalMoveY(*body, buttonUpY, 0.05f, false).SetEase(engine::Ease::OutCubic).SetUnscaled();
    } else {
        tween::Kill(transform());
    }
}

}  // namespace Codes::Levels::L000::Container::ViewController
