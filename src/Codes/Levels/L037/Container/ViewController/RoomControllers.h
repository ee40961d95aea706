#pragma once
// Johnny's side of the slaps and the night scenery of level L037.
//
// SlapJohnnyController: when Johnny starts snoring his snoring effect shows, and 3 s later
// "L037_A0" is unlocked (whether or not he is ever slapped). Every slap, whatever else happens,
// shows one of his two slapped pictures ("up" first, then "down", in turn), shakes and squashes
// it (his idle pulsing off until the squash ends), pops the side's slap bubble (it stays active
// at zero scale) and shows the side's blush (logged: "L037: Johnny is slapped (up)"). Its slap listener is bound to the component: it is
// removed when the component is destroyed and never runs after that.
//
// NightEnvironmentController: at morning the night's pictures fade out in 1 s, and 3 s after the
// morning came the sun rises to sunTargetPositionY in 1.5 s (only its y moves).
#include <vector>

#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L037/Container/WaitInsomniaContainer.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L037::Container::ViewController {

class SlapJohnnyController : public WaitInsomniaViewController {
public:
    ENGINE_TYPE_NAME(SlapJohnnyController)
    static constexpr float kSnoreAchievementDelay = 3.0f;

    engine::Ref<engine::Transform> johnnySlapDown, johnnySlapUp;
    engine::Ref<engine::Transform> blushDown, blushUp;
    engine::Ref<engine::Transform> slapDownBubble, slapUpBubble;
    engine::Ref<engine::ParticleSystem> snoreVfx;
    engine::Ref<Common::IdleScaleControl> johnnyScaleControl;
    bool isNextSlapLeft = true;

    void OnJohnnySnoringChanged(bool snoring);
    void PlaySlapReaction();
    void Start() override;
};

class NightEnvironmentController : public WaitInsomniaViewController {
public:
    ENGINE_TYPE_NAME(NightEnvironmentController)
    static constexpr float kFadeTime = 1.0f;
    static constexpr float kSunDelay = 3.0f;
    static constexpr float kSunRiseTime = 1.5f;

    std::vector<engine::Ref<engine::SpriteRenderer>> nightObjects;
    engine::Ref<engine::Transform> sun;
    float sunTargetPositionY = 0.0f;

    void OnMorningChanged(bool morning);
    void RaiseSun();
    void Start() override;
};

}  // namespace Codes::Levels::L037::Container::ViewController
