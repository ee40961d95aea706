#pragma once
// The three controllers that serve every minigame of the paycheck level in the same way.
//
// MiniScreenSplitController: a second split inside the minigame frame. MiniSplitScreenCommand(t)
// moves the wiper to noSplit x (1 - t) + fullSplit x t and "_ClipValue" of the content's own
// material to noSplitClipVal + t x (fullSplitClipVal - noSplitClipVal), both over splitTime
// (in-out cubic; t is not clamped). A new request stops the running moves where they stand and
// moves on from there. Every Intro snaps both to no split at once. The scene starts it before
// every minigame, so it hears each Intro first and a split that a minigame opens in its OnIntro
// is not undone.
//
// MiniGameTimerController: the countdown. StartMiniGameTimerCommand fades the circle in over
// fadeTime (out-quad) and drains its "_Fill" from 1 to 0 over the minigame's duration (linear;
// "_StencilRef" 2 while it runs when asked); at empty it sends Ending and sets "_StencilRef" to 1.
// The circle stays at full alpha until the next countdown. A new countdown kills the one still
// running, so one request ends one minigame once.
//
// MiniGameFadeoutController: the hand-over. StartMiniGameFadeoutCommand fades the full-screen
// filter in over fadeTime, holds it for holdTime and fades it out over fadeTime (out-quad), and
// at fadeTime + holdTime / 2 (1 s) starts the next minigame behind it. Each request plays a
// sequence of its own, so two requests start both minigames.
#include <memory>

#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L102::Container::ViewController {

// Sets a picture's alpha, keeping its colour (nothing for none).
void SetAlpha(engine::SpriteRenderer* renderer, float alpha);

class MiniScreenSplitController : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(MiniScreenSplitController)
    static int ClipValueId();

    engine::Ref<engine::Transform> splitWiperGroup;
    engine::Ref<engine::SpriteRenderer> splitContentRenderer;
    engine::Ref<engine::Transform> fullSplitTarget;
    engine::Ref<engine::Transform> noSplitTarget;
    float splitTime = 1.0f;
    float noSplitClipVal = 0.1f;
    float fullSplitClipVal = 0.9f;
    std::shared_ptr<engine::Material> splitMaterial;
    engine::Tween clipTween;

    void Start() override;
    void MoveWiper(const engine::Vector3& localPosition, bool instant);
    void SetClipValue(float value, bool instant);
    void OnMiniSplitScreen(const Event::NotifyMiniSplitScreenArgs& args);
    void OnMiniGameStateChanged(EMiniGameState state);
    // "_ClipValue" of the content's material now (the no-split value without a material).
    float ClipValue() const;

private:
    engine::Vector3 NoSplitPosition() const;
    engine::Vector3 FullSplitPosition() const;
};

class MiniGameTimerController : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(MiniGameTimerController)
    static int FillId();
    static int StencilRefId();

    engine::Ref<engine::SpriteRenderer> circleRenderer;
    float fadeTime = 0.2f;
    std::shared_ptr<engine::Material> circleMaterial;
    // The running countdown's fill tween, killed by the next request.
    engine::Tween fillTween;

    void Start() override;
    void OnStartMiniGameTimer(const Event::NotifyStartMiniGameTimerArgs& args);
    void FadeInCircle();
    void StartCountdown(float duration, bool timerOnRef2);
    void OnCountdownComplete();
};

class MiniGameFadeoutController : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(MiniGameFadeoutController)

    engine::Ref<engine::SpriteRenderer> filterRenderer;
    float fadeTime = 0.6f;
    float holdTime = 0.8f;

    void Start() override;
    void OnStartMiniGameFadeout(const Event::NotifyStartMiniGameFadeoutArgs& args);
    void StartNextMiniGame(EMiniGame nextMiniGame);
};

}  // namespace Codes::Levels::L102::Container::ViewController
