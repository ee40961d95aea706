#pragma once
// The phone game's page effects (IPageEffect on a page's object replaces the page's own scale
// tween), and two small components of the level's scene.
//
// Scale zero is the closed state of every effect: Fade and Slide hide the page by alpha or by
// position and drop the scale when that has ended; CenterScale shrinks it; CrashedGameSpecial
// vanishes at once. An opening stops what the closing still tweened, so a page closed and opened
// again quickly never drops to zero afterwards. To restart an animator is to rebind it and
// evaluate it by 0 s, so its animation starts again from the beginning at once.
#include <vector>

#include "Codes/Modules/AppModule/IPageEffect.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace Codes::Levels::L006::Gameplay {

void RestartAnimator(engine::Animator* animator);

// Fades every sprite renderer found on its object and below when it starts (later ones are not
// faded). Without renderers a closing changes nothing.
class FadePageEffect : public engine::Component, public Common::AppModule::IPageEffect {
public:
    ENGINE_TYPE_NAME(FadePageEffect)
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;

    void Start() override;
    void OnOpenEffect() override;
    void OnCloseEffect() override;
};

class SlidePageEffect : public engine::Component, public Common::AppModule::IPageEffect {
public:
    ENGINE_TYPE_NAME(SlidePageEffect)
    engine::Ref<engine::Animator> animator;
    engine::Vector3 hideLocalPos;
    engine::Vector3 showLocalPos;
    float transitionTime = 0.6f;
    engine::Ease easeWhenOpen = engine::Ease::OutBack;
    engine::Ease easeWhenClose = engine::Ease::InBack;

    void OnOpenEffect() override;
    void OnCloseEffect() override;
};

class CenterScalePageEffect : public engine::Component, public Common::AppModule::IPageEffect {
public:
    ENGINE_TYPE_NAME(CenterScalePageEffect)
    engine::Ref<engine::Animator> animator;

    void OnOpenEffect() override;
    void OnCloseEffect() override;
};

class CrashedGameSpecialPageEffect : public engine::Component, public Common::AppModule::IPageEffect {
public:
    ENGINE_TYPE_NAME(CrashedGameSpecialPageEffect)
    engine::Ref<engine::Animator> animator;

    void OnOpenEffect() override;
    void OnCloseEffect() override;
};

// The phone's black screen as a scene marker: it has no behaviour.
class BlackScreenController : public engine::Component {
public:
    ENGINE_TYPE_NAME(BlackScreenController)
};

}  // namespace Codes::Levels::L006::Gameplay
