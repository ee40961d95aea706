#pragma once
// One key of the on-screen key pictures inside the tutorial's guides. While its lesson is live
// (targetInputState FidgetToy: the model's inputState FidgetToy or FidgetToyAndNotebook; any
// other target: inputState equal to it) it follows the real keyboard key keyCode, read directly
// from the keyboard every frame: a press clicks, drops the cap to buttonDownY at once and
// shakes the group, a release lets the cap spring back to buttonUpY. A key that is not live
// does nothing, so a key held while its lesson ends stays pictured down until a live frame
// reads it released.
#include "Codes/Levels/L000/Container/TutorialContainer.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "engine/core/Ref.h"
#include "engine/input/InputDevice.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L000::Container::ViewController {

class KeySpriteGroupController : public TutorialViewController {
public:
    ENGINE_TYPE_NAME(KeySpriteGroupController)

    // Scene data.
    engine::Ref<engine::Transform> buttonBody;
    EInputState targetInputState = EInputState::None;
    float buttonUpY = 0.0f;
    float buttonDownY = -0.6f;
    engine::Key keyCode = engine::Key::None;
    // The click, handed over by the tutorial's flow controller when it starts.
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> keySound;

    // The group's local position when the component started.
    engine::Vector3 restPosition;
    // The key's state read this frame, and at the last live frame.
    bool isPressed = false;
    bool wasPressed = false;

    void SetKeyboardSound(Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit* sound) { keySound = sound; }
    // Whether the key follows the real one under the model's current inputState.
    bool IsLive();
    // The press and release animations.
    void ButtonDown();
    void ButtonUp();

    void Start() override;
    void Update() override;

private:
    bool missingSoundTold_ = false;
};

}  // namespace Codes::Levels::L000::Container::ViewController
