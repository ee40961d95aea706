#pragma once
// The bedroom lit or dark after the room light, and dad, who comes in each time the light has
// been turned on: turnOffLightDelay (5 s) later he opens the door (0.5 s, out-cubic, world
// rotation (0, -30, 0)), walks to the switch (1 s), stands there (1 s), switches the light off,
// brings on the next light-switch game level and unlocks "L010_A2" (refused after the first
// time), walks out (1 s) and closes the door (out-bounce): the light goes off 7.5 s after it went
// on. A new entrance builds a new sequence without stopping an older one. The delay and the
// sequence belong to this component: neither runs on once it is destroyed.
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L010::Container::ViewController {

class DadAndRoomLightController : public SpookyNightViewController {
public:
    ENGINE_TYPE_NAME(DadAndRoomLightController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> darkMaskLeft;
    engine::Ref<engine::SpriteRenderer> darkMaskRight;
    engine::Ref<engine::Transform> ceilingLightBodyDim;
    engine::Ref<engine::Transform> ceilingLightBody;
    engine::Ref<engine::Transform> door;
    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> dadSpineController;
    // The object moved by dad's walks (dad's root; the skeleton's object when unset).
    engine::Ref<engine::Transform> dadTransform;
    engine::Ref<engine::Transform> dadHidePosMark;
    engine::Ref<engine::Transform> dadTargetPosMark;
    // Parameters.
    float turnOffLightDelay = 5.0f;
    float doorOpenDuration = 0.5f;
    float walkDuration = 1.0f;
    float turnOffDuration = 1.0f;
    engine::Sequence dadSequence;

    void Start() override;
    void OnLightStateChanged(bool on);
    void PlayDadTurnsOffLight();

private:
    engine::Transform* Dad();
    void Play(const char* clip);
};

}  // namespace Codes::Levels::L010::Container::ViewController
