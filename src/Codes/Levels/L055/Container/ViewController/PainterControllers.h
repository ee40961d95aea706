#pragma once
// The view controllers of the painter's room.
//
// EaselPainting / AdamEaselController: one picture per inspiration type, transparent at start;
// a materialise event fades that picture in (0.3 s, out-quad) with its puff; a set-aside event
// gives it the next sorting order (10, 11, ...) and slides it to the slide target (y out-quad,
// x out-quint, 0.2 s).
// LinePuzzlePiece: one line of a puzzle whose visible stretch starts at its material's
// "_SegmentStart" (the only place the value lives); moved by StartMove, slowed by StartDecay
// (with an edge reset back inside the buffer that re-arms the end click).
// LineInspirationController: the puzzle of one inspiration type (its pieces, the hint picture's
// fade cycle, the input by x and y, the solve and the close).
// ThoughtGear / InspirationBulb: the turning gears and the flashing bulb.
// LockingScalableThinkingBubbleController: the thinking bubble that locks Adam's input for each
// open and close sequence and carries out a stand request at the end of the next one.
// CloudCoverController / BackgroundCloudScrollController: the sky's answer to any inspiration.
// CurtainController: the two curtain pictures, the flip, and the paint splatter (on the canvas,
// "L055_A0" 2 s later).
// WindowController / ItemController / PaintCanController: the window panes' flip; an item by the
// window falls when it opens (once: it is then Fallen), the paint can sending PaintFallCommand.
// VickeyController: at "End" walks Vickey in with the tickets and sends ShowTicketsCommand.
//
// Handlers, timers and tweens are bound to the component that starts them.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/Base/ScalableThinkingBubble.h"
#include "Codes/Levels/L055/Container/WaitForInspirationAgainContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common::Characters::Spine {
class TableAnimSpineController;
}

namespace Codes::Levels::L055::Container::ViewController {

class EaselPainting : public engine::Component {
public:
    ENGINE_TYPE_NAME(EaselPainting)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> paintingRenderer;
    engine::Ref<engine::ParticleSystem> poofParticles;
    engine::Ref<engine::SortingGroup> sortingGroup;

    void Start() override;
    void Materialize(float duration);
    void SetSortingOrder(int order);
};

class AdamEaselController : public WaitForInspirationAgainViewController {
public:
    ENGINE_TYPE_NAME(AdamEaselController)

    // Scene data.
    engine::Ref<EaselPainting> introPainting;
    engine::Ref<EaselPainting> rabbitPainting;
    engine::Ref<EaselPainting> stillLifePainting;
    engine::Ref<EaselPainting> duckPainting;
    engine::Ref<engine::Transform> slideTarget;
    float materializeTime = 0.3f;
    float slideTime = 0.2f;
    int basePostSlideSortingOrder = 10;
    // Run time.
    int postSlideSortingOrder = 10;

    void Start() override;
    EaselPainting* PaintingOf(EInspirationType type) const;

private:
    void OnMaterializePainting(const Event::NotifyMaterializePaintingArgs& args);
    void OnSetAsidePainting(const Event::NotifySetAsidePaintingArgs& args);
    void SlidePainting(EaselPainting& painting);
};

class LinePuzzlePiece : public engine::Component {
public:
    ENGINE_TYPE_NAME(LinePuzzlePiece)
    enum class LineState { MoveLeft = 0, MoveRight = 1, Stopped = 2 };
    static const int SegmentStartId;
    static const int SegmentLengthId;

    // Scene data.
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::ParticleSystem> leftClick;
    engine::Ref<engine::ParticleSystem> rightClick;
    engine::Ref<engine::SpriteRenderer> activeBackgroundFilter;
    float segmentLength = 0.2f;
    float segmentStartTarget = 0.5f;
    float maxSpeed = 0.2f;
    float segmentStartTolerance = 0.05f;
    int numPoints = 200;
    engine::Color activeColor = engine::Color::white();
    float speedDecayTime = 0.3f;
    float segmentStartBuffer = 0.005f;
    engine::Color inactiveColor{0, 0, 0, 1};
    float resetTime = 0.2f;
    // Run time.
    float curSpeed = 0.0f;
    LineState lineState = LineState::MoveLeft;
    bool hasPlayedClick = false;
    engine::Tween decayTween;
    engine::Tween resetTween;

    void Start() override;
    void Update() override { Tick(engine::Time::deltaTime()); }
    void Tick(float dt);

    void Activate();
    void Deactivate();
    void StartMove(bool moveLeft);
    void StartDecay();
    bool InTolerance() const;
    void OpeningMove(float seconds);
    void ClosingMove(float seconds);
    float SegmentStart() const;
    void SetSegmentStart(float s);

private:
    void SetLineColor(const engine::Color& c);
    bool started_ = false;
};

class LineInspirationController : public WaitForInspirationAgainViewController {
public:
    ENGINE_TYPE_NAME(LineInspirationController)

    // Scene data.
    std::vector<engine::Ref<LinePuzzlePiece>> lines;
    std::vector<engine::Ref<engine::SpriteRenderer>> referenceSprites;
    EInspirationType inspirationType = EInspirationType::Rabbit;
    float openingTime = 2.0f;
    float closingTime = 2.0f;
    float closeLingerTime = 1.0f;
    float hideDelay = 1.0f;
    float refFadeInterval = 7.0f;
    float firstRefFadeTime = 3.0f;
    float refFadeTime = 1.0f;
    float refFadeAlpha = 0.1f;
    // Run time.
    int activeLineIndex = 0;
    bool doneWithOpening = false;
    bool closing = false;
    bool lockLineSwitch = false;
    TesskUtil::Core::FluentExt::RxTimerInfo hintTimer;
    bool hasHintTimer = false;

    void Start() override;
    // The handlers (public for tests).
    void OnToggleInspiration(const Event::NotifyToggleInspirationArgs& args);
    void OnLineInspirationAction(const Event::NotifyDoLineInspirationActionArgs& args);

private:
    void OpenPuzzle();
    void FinishOpening();
    void FadeOutReference(float duration, bool repeat);
    void FadeInReference();
    void MoveActiveLine(float x);
    void SwitchActiveLine(float y);
    void CheckSolved();
    void Solve();
    void EndInspiration();
    void HidePuzzle();
};

class ThoughtGear : public engine::Component {
public:
    ENGINE_TYPE_NAME(ThoughtGear)

    // Scene data.
    engine::Ref<engine::Transform> frontGear;
    engine::Ref<engine::Transform> backGear;
    float maxDegPerSec = 36.0f;
    float accelTime = 2.0f;
    // Run time.
    float degPerSec = 0.0f;
    float rot = 0.0f;
    engine::Tween speedTween;

    void Start() override;
    void Update() override;
    void Rotate(float dt);
    void AccelGears(bool on);

private:
    bool started_ = false;
};

class InspirationBulb : public engine::Component {
public:
    ENGINE_TYPE_NAME(InspirationBulb)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> bulbRenderer;
    engine::Ref<engine::ParticleSystem> starParticles;
    float fadeInTime = 0.1f;
    float fadeOutDelay = 2.0f;
    float fadeOutTime = 1.0f;

    void Start() override;
    void Activate();

private:
    void FadeOut();
};

class LockingScalableThinkingBubbleController : public Common::Bubbles::Base::ScalableThinkingBubble,
                                                public WaitForInspirationAgainContainerUser {
public:
    ENGINE_TYPE_NAME(LockingScalableThinkingBubbleController)

    // Run time.
    bool standBuffered = false;

    // A stand request waits for the end of the running (or next) open or close sequence.
    void OnTryStand();

protected:
    void OnBubbleInitialize() override;
    void OnBubbleSequenceComplete() override;
    void OnBubbleSequenceStart() override;
};

class CloudCoverController : public WaitForInspirationAgainViewController {
public:
    ENGINE_TYPE_NAME(CloudCoverController)
    static const int PartTriggerId;
    static const int ResetTriggerId;

    // Scene data.
    engine::Ref<engine::Animator> cloudCoverAnimator;
    std::vector<engine::Ref<ThoughtGear>> gears;

    void Start() override;

private:
    void OnToggleInspiration(const Event::NotifyToggleInspirationArgs& args);
};

class BackgroundCloudScrollController : public WaitForInspirationAgainViewController {
public:
    ENGINE_TYPE_NAME(BackgroundCloudScrollController)

    // Scene data.
    engine::Ref<engine::Transform> cloudGroup1;
    engine::Ref<engine::Transform> cloudGroup2;
    float scrollSpeed = 1.0f;
    // Run time.
    engine::Vector3 cloudGroup1Start;
    engine::Vector3 cloudGroup2Start;
    engine::Vector3 cloudGroup1End;

    void Start() override;

private:
    void OnToggleInspiration(const Event::NotifyToggleInspirationArgs& args);
    void ScrollClouds();
    void RestartScroll();
};

class CurtainController : public WaitForInspirationAgainViewController {
public:
    ENGINE_TYPE_NAME(CurtainController)

    // Scene data.
    engine::Ref<engine::Transform> curtainDownTransform;
    engine::Ref<engine::Transform> curtainUpTransform;
    engine::Ref<engine::SpriteRenderer> curtainSplatter;
    engine::Ref<engine::SpriteRenderer> canvasSplatter;
    float punchTime = 0.2f;
    float punchScale = 1.1f;
    float achievementDelay = 2.0f;
    float splatterDelay = 0.3f;
    float flipCurtainUpDelay = 0.25f;
    float flipCurtainDownDelay = 0.75f;
    // Run time.
    bool curtainUp = false;
    bool inPunch = false;

    void Start() override;
    // The handlers (public for tests).
    void OnToggleCurtain();
    void OnPaintFall();

private:
    void FlipCurtainUp();
    void FlipCurtainDown();
    void PunchSwap(engine::Transform* toHide, engine::Transform* toShow);
    void Splatter();
    void UnlockCanvasAchievement();
};

class WindowController : public WaitForInspirationAgainViewController {
public:
    ENGINE_TYPE_NAME(WindowController)

    // Scene data.
    engine::Ref<engine::Transform> leftPaneCloseScalePoint;
    engine::Ref<engine::Transform> leftPaneOpenScalePoint;
    engine::Ref<engine::Transform> rightPaneCloseScalePoint;
    engine::Ref<engine::Transform> rightPaneOpenScalePoint;
    float tweenScaleX = 0.7f;
    float switchTime = 0.3f;

    void Start() override;

private:
    void OnToggleWindow(const Event::NotifyToggleWindowArgs& args);
    void FlipPane(engine::Transform* before, engine::Transform* after);
};

class ItemController : public WaitForInspirationAgainViewController {
public:
    ENGINE_TYPE_NAME(ItemController)
    static const int FallTriggerId;

    // Scene data.
    engine::Ref<engine::Animator> fallAnimator;
    ELocation location = ELocation::AdamStool;

    void Start() override;
    void SetLocation(ELocation l) { location = l; }
    // The handler (public for tests).
    void OnToggleWindow(const Event::NotifyToggleWindowArgs& args);

protected:
    virtual void OnInitialize() {}
    virtual void OnFall() {}
};

class PaintCanController : public ItemController {
public:
    ENGINE_TYPE_NAME(PaintCanController)

protected:
    void OnFall() override;
};

class VickeyController : public WaitForInspirationAgainViewController, public virtual FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(VickeyController)

    // Scene data.
    engine::Ref<engine::Transform> walkTarget;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    float walkDelay = 1.0f;
    float walkSpeed = 4.0f;
    float showTicketsAnimTime = 1.0f;

    void Start() override;
    void OnEndEnter() override;

private:
    void WalkToTarget();
    void PresentTickets();
    void IdleWithTickets();
};

}  // namespace Codes::Levels::L055::Container::ViewController
