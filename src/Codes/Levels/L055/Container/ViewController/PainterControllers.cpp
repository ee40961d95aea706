/*
 * Runs what the painter's room shows: paintings, line puzzles, gears, bulb, sky, curtain, window,
 * falling items and Vickey's entrance. Most controllers set their resting look and listen for
 * container events in Start, then answer with tweens and timers and report back by commands. A
 * line puzzle goes from its toggle event through opening, input and solving to a command that asks
 * for it to be switched off, and the clouds and gears follow the same toggle event. Longer
 * sequences are chained by completion handlers and timers, so each stage relies on the state the
 * one before it left.
 */
#include "Codes/Levels/L055/Container/ViewController/PainterControllers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L055::Container::ViewController {

using Event::NotifyDoLineInspirationActionArgs;
using Event::NotifyToggleInspirationArgs;
using Event::NotifyToggleWindowArgs;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Accepts null, so an unset scene reference is skipped without a test at each call.
void L055Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void L055SetAlpha(engine::SpriteRenderer* r, float a) {
    if (!r) return;
    engine::Color c = r->color();
    c.a = a;
    r->SetColor(c);
}
}  // namespace

// ---------------------------------------------------------------- the easel

void EaselPainting::Start() { L055SetAlpha(paintingRenderer.get(), 0.0f); }

// Fades from the current alpha, which Start set to 0, while the particles play from the beginning
// of the fade and not after it.
void EaselPainting::Materialize(float duration) {
    if (auto* r = paintingRenderer.get()) tween::Fade(*r, 1.0f, duration).SetEase(engine::Ease::OutQuad);
    if (auto* p = poofParticles.get()) p->Play();
}

void EaselPainting::SetSortingOrder(int order) {
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(order);
}

void AdamEaselController::Start() {
    postSlideSortingOrder = basePostSlideSortingOrder;
    Listen<Event::NotifyMaterializePaintingArgs>(*this, [this](const Event::NotifyMaterializePaintingArgs& a) { OnMaterializePainting(a); });
    Listen<Event::NotifySetAsidePaintingArgs>(*this, [this](const Event::NotifySetAsidePaintingArgs& a) { OnSetAsidePainting(a); });
}

EaselPainting* AdamEaselController::PaintingOf(EInspirationType type) const {
    switch (type) {
        case EInspirationType::Intro: return introPainting.get();
        case EInspirationType::Rabbit: return rabbitPainting.get();
        case EInspirationType::StillLife: return stillLifePainting.get();
        case EInspirationType::Duck: return duckPainting.get();
    }
    // Reached for a value that matches no case; both callers take null as nothing to do.
    return nullptr;
}

void AdamEaselController::OnMaterializePainting(const Event::NotifyMaterializePaintingArgs& args) {
    if (auto* p = PaintingOf(args.inspirationType)) p->Materialize(materializeTime);
}

void AdamEaselController::OnSetAsidePainting(const Event::NotifySetAsidePaintingArgs& args) {
    if (auto* p = PaintingOf(args.inspirationType)) SlidePainting(*p);
}

// Each painting set aside gets a higher order than the one before: from a base of 5 the first
// takes 5 and the second 6. The order is used up even when there is no slide target.
void AdamEaselController::SlidePainting(EaselPainting& painting) {
    painting.SetSortingOrder(postSlideSortingOrder);
    MorvLib::Core::Logger::D::Info("L055: the " + painting.gameObject().name() + " is set aside at order " +
                                   std::to_string(postSlideSortingOrder));
    ++postSlideSortingOrder;
    auto* target = slideTarget.get();
    if (!target) return;
    const engine::Vector3 to = target->localPosition();
    // X and Y are separate tweens with different eases, so the path is a curve: at half the time Y
    // has covered 0.75 of its way (OutQuad) and X about 0.97 (OutQuint). Z is left alone.
    tween::LocalMoveY(painting.transform(), to.y, slideTime).SetEase(engine::Ease::OutQuad);
    tween::LocalMoveX(painting.transform(), to.x, slideTime).SetEase(engine::Ease::OutQuint);
}

// ---------------------------------------------------------------- a line piece

const int LinePuzzlePiece::SegmentStartId = engine::Shader::PropertyToID("_SegmentStart");
const int LinePuzzlePiece::SegmentLengthId = engine::Shader::PropertyToID("_SegmentLength");

// The material holds the only copy of the start: Tick, the tweens and InTolerance all read it back
// through here. Without a line or material it counts as 0.
float LinePuzzlePiece::SegmentStart() const {
    auto* line = lineRenderer.get();
    if (!line) return 0.0f;
    auto material = line->material();
    return material ? material->GetFloat(SegmentStartId) : 0.0f;
}

void LinePuzzlePiece::SetSegmentStart(float s) {
    auto* line = lineRenderer.get();
    if (!line) return;
    if (auto material = line->material()) material->SetFloat(SegmentStartId, s);
}

void LinePuzzlePiece::SetLineColor(const engine::Color& c) {
    if (auto* line = lineRenderer.get()) {
        line->SetStartColor(c);
        line->SetEndColor(c);
    }
}

void LinePuzzlePiece::Start() {
    // OpenPuzzle calls this directly, so the guard lets the first call do the set-up and keeps a
    // later one from deactivating a piece in play.
    if (started_) return;
    started_ = true;
    if (auto* line = lineRenderer.get())
        if (auto material = line->material()) material->SetFloat(SegmentLengthId, segmentLength);
    Deactivate();
    if (auto* tint = activeBackgroundFilter.get()) {
        // The tint keeps its own alpha and takes only the colour from activeColor.
        const float a = tint->color().a;
        engine::Color c = activeColor;
        c.a = a;
        tint->SetColor(c);
    }
    if (auto* p = leftClick.get()) p->main.startColor = activeColor;
    if (auto* p = rightClick.get()) p->main.startColor = activeColor;
}

void LinePuzzlePiece::Tick(float dt) {
    if (lineState == LineState::Stopped) return;
    float s = SegmentStart();
    if (lineState == LineState::MoveRight)
        s += curSpeed * dt;
    else
        s -= curSpeed * dt;
    // The clamp returns the bounds themselves, which is why the exact comparisons with 0 and 1
    // below work. A start of 0.98 moving right at 0.5 for 0.1 s gives 1.03, is cut to 1 and plays
    // rightClick.
    s = std::clamp(s, 0.0f, 1.0f);
    if (!hasPlayedClick && (s == 0.0f || s == 1.0f)) {
        if (auto* p = (s == 0.0f ? leftClick : rightClick).get()) p->Play();
        // Keeps the click from repeating each frame while the piece is pushed against the edge;
        // the edge reset in StartDecay arms it again.
        hasPlayedClick = true;
    }
    SetSegmentStart(s);
}

void LinePuzzlePiece::Activate() {
    SetLineColor(activeColor);
    L055Show(activeBackgroundFilter.get(), true);
}

// Also stops the movement, so a piece that loses the focus does not glide on. An edge reset under
// way is not stopped here.
void LinePuzzlePiece::Deactivate() {
    SetLineColor(inactiveColor);
    lineState = LineState::Stopped;
    L055Show(activeBackgroundFilter.get(), false);
}

void LinePuzzlePiece::StartMove(bool moveLeft) {
    // The piece has full speed at once; only stopping is gradual.
    curSpeed = maxSpeed;
    lineState = moveLeft ? LineState::MoveLeft : LineState::MoveRight;
    // A decay left running would go on lowering curSpeed and stop the new move when it completed.
    if (decayTween.IsActive()) decayTween.Kill(false);
    // An unfinished edge reset jumps to its end, which re-arms the click.
    if (resetTween.IsActive()) resetTween.Kill(true);
}

// Called when the sideways input is zero. The speed runs down to 0, and a start too near an edge
// is also drawn back to the buffer: with a buffer of 0.1, 0.04 goes to 0.1, 0.97 goes to 0.9, and
// 0.5 gets no reset.
void LinePuzzlePiece::StartDecay() {
    const float s = SegmentStart();
    // Real goals lie within 0 to 1, so a negative one marks that no reset is needed.
    float goal = -1.0f;
    if (s < segmentStartBuffer)
        goal = segmentStartBuffer;
    else if (s > 1.0f - segmentStartBuffer)
        goal = 1.0f - segmentStartBuffer;
    if (goal >= 0.0f) {
        // Dropped where it stands, without completing, so the new reset starts from the current
        // place.
        if (resetTween.IsActive()) resetTween.Kill(false);
        resetTween = tween::To([this] { return SegmentStart(); }, [this](float v) { SetSegmentStart(v); }, goal, resetTime)
                         .SetEase(engine::Ease::OutCubic)
                         .SetTarget(*this)
                         .OnComplete(*this, [this] { hasPlayedClick = false; });
    }
    if (decayTween.IsActive()) decayTween.Kill(false);
    // lineState stays as it is during the decay, so Tick keeps moving the piece at the falling
    // speed; it becomes Stopped only when the tween completes.
    decayTween = tween::To([this] { return curSpeed; }, [this](float v) { curSpeed = v; }, 0.0f, speedDecayTime)
                     .SetEase(engine::Ease::OutCubic)
                     .SetTarget(*this)
                     .OnComplete(*this, [this] { lineState = LineState::Stopped; });
}

bool LinePuzzlePiece::InTolerance() const {
    // |start - target| <= tolerance, the bound included. The slack of a millionth keeps a start
    // that lies the tolerance from the target in it although the float difference rounds above
    // it (0.55f - 0.5f > 0.05f).
    return std::abs(SegmentStart() - segmentStartTarget) <= segmentStartTolerance + 1e-6f;
}

// Draws the piece from the far right to the left buffer. Tick stays out of it as long as lineState
// is Stopped, as Deactivate leaves it.
void LinePuzzlePiece::OpeningMove(float seconds) {
    SetSegmentStart(1.0f);
    tween::To([this] { return SegmentStart(); }, [this](float v) { SetSegmentStart(v); }, segmentStartBuffer, seconds)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(*this);
}

void LinePuzzlePiece::ClosingMove(float seconds) {
    // Stops Tick's movement first, so that it does not work against the tween. The tween then
    // closes the gap the tolerance allowed, for example from 0.53 to a target of 0.5.
    Deactivate();
    tween::To([this] { return SegmentStart(); }, [this](float v) { SetSegmentStart(v); }, segmentStartTarget, seconds)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(*this);
}

// ---------------------------------------------------------------- a line puzzle

void LineInspirationController::Start() {
    Listen<NotifyToggleInspirationArgs>(*this, [this](const NotifyToggleInspirationArgs& a) { OnToggleInspiration(a); });
    Listen<NotifyDoLineInspirationActionArgs>(*this, [this](const NotifyDoLineInspirationActionArgs& a) { OnLineInspirationAction(a); });
    // Comes after the listeners: the puzzle hides itself and counts on the toggle event reaching
    // it while inactive to be shown again.
    gameObject().SetActive(false);
}

void LineInspirationController::OnToggleInspiration(const NotifyToggleInspirationArgs& args) {
    // Every line puzzle hears this event, so each must pass over the other types.
    if (args.inspirationType != inspirationType) return;
    if (args.isOn) {
        gameObject().SetActive(true);
        OpenPuzzle();
    } else {
        RxTimerExtension::AttachRxTimer(*this, hideDelay, [this] { HidePuzzle(); });
    }
}

void LineInspirationController::HidePuzzle() { gameObject().SetActive(false); }

void LineInspirationController::OpenPuzzle() {
    activeLineIndex = 0;
    RxTimerExtension::AttachRxTimer(*this, openingTime, [this] { FinishOpening(); });
    for (auto& l : lines)
        if (auto* piece = l.get()) {
            // Run by hand, so that each piece has its segment length and is stopped before the
            // opening tween, whether or not its own Start has run.
            piece->Start();
            piece->OpeningMove(openingTime);
        }
    // The hint appears at refFadeAlpha without a fade, then its first fade-out begins at once and
    // starts the repeating cycle.
    for (auto& r : referenceSprites) L055SetAlpha(r.get(), refFadeAlpha);
    FadeOutReference(firstRefFadeTime, true);
}

void LineInspirationController::FinishOpening() {
    // Must be set before ResumeHeldMove: a resumed direction comes back as a line action, which
    // OnLineInspirationAction drops while this is false.
    doneWithOpening = true;
    if (activeLineIndex < static_cast<int>(lines.size()))
        if (auto* piece = lines[activeLineIndex].get()) piece->Activate();
    // A direction held through the opening was heard (and ignored) before the puzzle took
    // input: handed to Adam again, it reaches the active piece through his move, unless his
    // input is locked or he no longer sits.
    auto* manager = ::Codes::Modules::GameManager::InstanceOrNull();
    if (auto* input = manager ? manager->GetMainActorInput() : nullptr) input->ResumeHeldMove();
}

// With repeat, this is one half of the hint cycle: fade out, wait refFadeInterval, fade in, fade
// out again. With a duration of 3 s, an interval of 10 s and a refFadeTime of 1 s, the hint starts
// to return after 13 s and is full again after 14 s.
void LineInspirationController::FadeOutReference(float duration, bool repeat) {
    for (auto& r : referenceSprites)
        if (auto* sprite = r.get()) {
            // An older fade on the sprite goes first, or both would write its alpha.
            tween::Kill(*sprite);
            tween::Fade(*sprite, 0.0f, duration).SetEase(engine::Ease::OutQuad);
        }
    if (!repeat) return;
    hasHintTimer = true;
    hintTimer = RxTimerExtension::AttachRxTimer(*this, duration, [this] {
        // hintTimer is replaced at each stage, so disposing of it in Solve cancels whichever stage
        // is waiting.
        hintTimer = RxTimerExtension::AttachRxTimer(*this, refFadeInterval, [this] { FadeInReference(); });
    });
}

void LineInspirationController::FadeInReference() {
    for (auto& r : referenceSprites)
        if (auto* sprite = r.get()) {
            tween::Kill(*sprite);
            tween::Fade(*sprite, refFadeAlpha, refFadeTime).SetEase(engine::Ease::InQuad);
        }
    // Fires when the fade-in ends, so the next fade-out starts from the full hint. From here on it
    // lasts refFadeTime, not firstRefFadeTime.
    hintTimer = RxTimerExtension::AttachRxTimer(*this, refFadeTime, [this] { FadeOutReference(refFadeTime, true); });
}

void LineInspirationController::OnLineInspirationAction(const NotifyDoLineInspirationActionArgs& args) {
    // Input counts only between the end of the opening and the solution. The test for an empty
    // list also keeps the index into lines valid in the methods below.
    if (!doneWithOpening || closing || lines.empty()) return;
    // Move comes before switch: for an input of (1, 1) with switching unlocked, the old piece
    // starts right, then SwitchActiveLine deactivates it and so stops it again. The new piece
    // waits for the next action.
    MoveActiveLine(args.input.x);
    SwitchActiveLine(args.input.y);
    CheckSolved();
}

void LineInspirationController::MoveActiveLine(float x) {
    auto* piece = lines[activeLineIndex].get();
    if (!piece) return;
    if (x != 0.0f)
        piece->StartMove(x < 0.0f);
    else
        piece->StartDecay();
}

void LineInspirationController::SwitchActiveLine(float y) {
    // One press switches one line: the lock holds until an action arrives with y at 0, so a held
    // direction does not run through the list.
    if (lockLineSwitch) {
        if (y == 0.0f) lockLineSwitch = false;
        return;
    }
    const int count = static_cast<int>(lines.size());
    int next = activeLineIndex;
    // Up goes to the previous line and down to the next, wrapping at the ends: with 3 lines, up
    // from 0 gives 2 and down from 2 gives 0.
    if (y > 0.0f)
        next = activeLineIndex == 0 ? count - 1 : activeLineIndex - 1;
    else if (y < 0.0f)
        next = activeLineIndex == count - 1 ? 0 : activeLineIndex + 1;
    // With no vertical input, or with a single line that wraps to itself, nothing changes and the
    // lock stays open.
    if (next == activeLineIndex) return;
    lockLineSwitch = true;
    if (auto* old = lines[activeLineIndex].get()) old->Deactivate();
    if (auto* now = lines[next].get()) now->Activate();
    activeLineIndex = next;
}

// Tested on each accepted input action, not each frame. All pieces must be in tolerance at that
// moment, and unset entries are passed over.
void LineInspirationController::CheckSolved() {
    for (auto& l : lines)
        if (auto* piece = l.get(); piece && !piece->InTolerance()) return;
    Solve();
}

void LineInspirationController::Solve() {
    // A waiting hint stage would otherwise bring the reference back during the closing.
    if (hasHintTimer) {
        hintTimer.DisposableTimer.Dispose();
        hasHintTimer = false;
    }
    FadeOutReference(refFadeTime, false);
    // Shuts out further line actions, so the puzzle is not solved a second time while it closes.
    closing = true;
    MorvLib::Core::Logger::D::Info(std::string("L055: the ") + EngineEnumName(inspirationType) + " puzzle is solved");
    for (auto& l : lines)
        if (auto* piece = l.get()) piece->ClosingMove(closingTime);
    SendWhileLive(Command::LockAdamInputCommand(true));
    // Waits for the closing tweens and then the linger: 1 s and 0.5 s end the puzzle after 1.5 s.
    RxTimerExtension::AttachRxTimer(*this, closingTime + closeLingerTime, [this] { EndInspiration(); });
}

// Asks the container instead of hiding here: the object goes only when the toggle event with isOn
// false arrives and hideDelay has passed.
void LineInspirationController::EndInspiration() { SendWhileLive(Command::ToggleInspirationCommand(inspirationType, false)); }

// ---------------------------------------------------------------- the gears and the bulb

void ThoughtGear::Start() {
    started_ = true;
    degPerSec = maxDegPerSec;
}

void ThoughtGear::Update() {
    if (started_) Rotate(engine::Time::deltaTime());
}

void ThoughtGear::Rotate(float dt) {
    // The remainder keeps the angle within one turn: 350 plus 90 degrees per second for 0.5 s is
    // 395, stored as 35.
    rot = std::fmod(rot + degPerSec * dt, 360.0f);
    for (auto* t : {frontGear.get(), backGear.get()}) {
        if (!t) continue;
        // Only z is replaced, so each gear keeps its own tilt in x and y while both share one
        // angle.
        engine::Vector3 e = t->localEulerAngles();
        e.z = rot;
        t->SetLocalEulerAngles(e);
    }
}

void ThoughtGear::AccelGears(bool on) {
    const float target = on ? maxDegPerSec : 0.0f;
    // The old ramp stops where it is and the new one starts from the current speed, so a quick
    // change of direction causes no jump.
    if (speedTween.IsActive()) speedTween.Kill(false);
    speedTween = tween::To([this] { return degPerSec; }, [this](float v) { degPerSec = v; }, target, accelTime)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this);
}

void InspirationBulb::Start() { L055SetAlpha(bulbRenderer.get(), 0.0f); }

void InspirationBulb::Activate() {
    auto* r = bulbRenderer.get();
    if (!r) return;
    // A bulb lit again while it is still fading starts over from dark.
    tween::Kill(*r);
    L055SetAlpha(r, 0.0f);
    if (auto* stars = starParticles.get()) stars->Play();
    // The stages follow one another: a fade-in of 0.5 s, a delay of 2 s and a fade-out of 1 s make
    // 3.5 s in all.
    tween::Fade(*r, 1.0f, fadeInTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
        RxTimerExtension::AttachRxTimer(*this, fadeOutDelay, [this] { FadeOut(); });
    });
}

void InspirationBulb::FadeOut() {
    if (auto* r = bulbRenderer.get()) tween::Fade(*r, 0.0f, fadeOutTime).SetEase(engine::Ease::InQuad);
}

// ---------------------------------------------------------------- the locking thinking bubble

void LockingScalableThinkingBubbleController::OnBubbleInitialize() {
    Listen<Event::NotifyTryStandArgs>(*this, [this] { OnTryStand(); });
}

// Only remembers the request; several of them during one bubble sequence still give one stand.
void LockingScalableThinkingBubbleController::OnTryStand() { standBuffered = true; }

void LockingScalableThinkingBubbleController::OnBubbleSequenceStart() { SendWhileLive(Command::LockAdamInputCommand(true)); }

void LockingScalableThinkingBubbleController::OnBubbleSequenceComplete() {
    // The input lock is released before the stand command goes out, so Adam rises unlocked. The
    // flag is cleared first so that the request is used once.
    SendWhileLive(Command::LockAdamInputCommand(false));
    if (!standBuffered) return;
    standBuffered = false;
    SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Standing));
}

// ---------------------------------------------------------------- the sky

const int CloudCoverController::PartTriggerId = engine::Animator::StringToHash("Part");
const int CloudCoverController::ResetTriggerId = engine::Animator::StringToHash("Reset");

void CloudCoverController::Start() {
    Listen<NotifyToggleInspirationArgs>(*this, [this](const NotifyToggleInspirationArgs& a) { OnToggleInspiration(a); });
}

void CloudCoverController::OnToggleInspiration(const NotifyToggleInspirationArgs& args) {
    if (auto* a = cloudCoverAnimator.get()) a->SetTrigger(args.isOn ? PartTriggerId : ResetTriggerId);
    // The gears run opposite to the puzzle: they slow to a halt when an inspiration opens and
    // speed up again when it ends.
    for (auto& g : gears)
        if (auto* gear = g.get()) gear->AccelGears(!args.isOn);
}

void BackgroundCloudScrollController::Start() {
    if (auto* g = cloudGroup1.get()) cloudGroup1Start = g->localPosition();
    if (auto* g = cloudGroup2.get()) cloudGroup2Start = g->localPosition();
    // The first group ends at the mirror of the second group's start. With starts at x 0 and 20 it
    // runs to -20 while the second runs to 0, so both cover 20 and keep their distance.
    cloudGroup1End = engine::Vector3(-cloudGroup2Start.x, -cloudGroup2Start.y, -cloudGroup2Start.z);
    Listen<NotifyToggleInspirationArgs>(*this, [this](const NotifyToggleInspirationArgs& a) { OnToggleInspiration(a); });
}

void BackgroundCloudScrollController::OnToggleInspiration(const NotifyToggleInspirationArgs& args) {
    if (args.isOn) {
        ScrollClouds();
        return;
    }
    // The groups stay where they stop, and the next opening scrolls on from there.
    if (auto* g = cloudGroup1.get()) tween::Kill(*g);
    if (auto* g = cloudGroup2.get()) tween::Kill(*g);
}

void BackgroundCloudScrollController::ScrollClouds() {
    auto* g1 = cloudGroup1.get();
    auto* g2 = cloudGroup2.get();
    if (!g1 || !g2) return;
    // The first group's old move goes before a new one starts (the layout keeps both the same
    // length, so it has ended by then anyway).
    tween::Kill(*g1);
    tween::Kill(*g2);
    // Speed based, so scrollSpeed is a rate and not a duration: a resumed move with 5 units left
    // at speed 1 takes 5 s.
    tween::LocalMove(*g1, cloudGroup1End, scrollSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
    // Only the second group carries the completion handler, so the restart runs once for each
    // pass.
    tween::LocalMove(*g2, cloudGroup1Start, scrollSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        RestartScroll();
    });
}

void BackgroundCloudScrollController::RestartScroll() {
    // The second group has just reached this place, so the first takes it over and the pass can
    // repeat.
    if (auto* g = cloudGroup1.get()) g->SetLocalPosition(cloudGroup1Start);
    if (auto* g = cloudGroup2.get()) g->SetLocalPosition(cloudGroup2Start);
    ScrollClouds();
}

// ---------------------------------------------------------------- the curtain

void CurtainController::Start() {
    L055Show(curtainUpTransform.get(), false);
    L055Show(curtainSplatter.get(), false);
    L055Show(canvasSplatter.get(), false);
    Listen<Event::NotifyToggleCurtainArgs>(*this, [this] { OnToggleCurtain(); });
    Listen<Event::NotifyPaintFallArgs>(*this, [this] { OnPaintFall(); });
}

void CurtainController::OnToggleCurtain() {
    // A toggle during the swap is dropped and leaves curtainUp as it was.
    if (inPunch) return;
    if (curtainUp)
        RxTimerExtension::AttachRxTimer(*this, flipCurtainDownDelay, [this] { FlipCurtainDown(); });
    else
        RxTimerExtension::AttachRxTimer(*this, flipCurtainUpDelay, [this] { FlipCurtainUp(); });
    // Changes at once, before the delay and the swap, so Splatter goes by the chosen position and
    // not by what is still seen.
    curtainUp = !curtainUp;
    MorvLib::Core::Logger::D::Info(std::string("L055: the curtain goes ") + (curtainUp ? "up" : "down"));
}

void CurtainController::FlipCurtainUp() { PunchSwap(curtainDownTransform.get(), curtainUpTransform.get()); }
void CurtainController::FlipCurtainDown() { PunchSwap(curtainUpTransform.get(), curtainDownTransform.get()); }

// The visible curtain scales from 1 to punchScale, the two are exchanged at that size, and the new
// one scales back to 1. With a punchTime of 0.4 s each half takes 0.2 s.
void CurtainController::PunchSwap(engine::Transform* toHide, engine::Transform* toShow) {
    if (!toHide || !toShow) return;
    inPunch = true;
    // The handler runs later, so it holds references it can test for null instead of bare
    // pointers.
    engine::Ref<engine::Transform> show(toShow);
    engine::Ref<engine::Transform> hide(toHide);
    toHide->SetLocalScale({1, 1, 1});
    tween::Scale(*toHide, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, hide, show] {
        L055Show(hide.get(), false);
        auto* s = show.get();
        if (!s) {
            // Without this the curtain would refuse every later toggle.
            inPunch = false;
            return;
        }
        L055Show(s, true);
        s->SetLocalScale({punchScale, punchScale, punchScale});
        tween::Scale(*s, 1.0f, punchTime * 0.5f).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] { inPunch = false; });
    });
}

void CurtainController::OnPaintFall() { RxTimerExtension::AttachRxTimer(*this, splatterDelay, [this] { Splatter(); }); }

// curtainUp is read when the paint lands, so a toggle during splatterDelay still decides where it
// goes. Only the canvas, bare while the curtain is up, leads to the achievement.
void CurtainController::Splatter() {
    if (!curtainUp) {
        MorvLib::Core::Logger::D::Info("L055: paint splatters on the curtain");
        L055Show(curtainSplatter.get(), true);
        return;
    }
    MorvLib::Core::Logger::D::Info("L055: paint splatters on the canvas");
    L055Show(canvasSplatter.get(), true);
    RxTimerExtension::AttachRxTimer(*this, achievementDelay, [this] { UnlockCanvasAchievement(); });
}

void CurtainController::UnlockCanvasAchievement() { UnlockAchievement("L055_A0"); }

// ---------------------------------------------------------------- the window and the items

void WindowController::Start() {
    // The room starts with the window closed, which matches WindowInteractable's open flag
    // starting as false.
    L055Show(leftPaneOpenScalePoint.get(), false);
    L055Show(rightPaneOpenScalePoint.get(), false);
    Listen<NotifyToggleWindowArgs>(*this, [this](const NotifyToggleWindowArgs& a) { OnToggleWindow(a); });
}

void WindowController::OnToggleWindow(const NotifyToggleWindowArgs& args) {
    MorvLib::Core::Logger::D::Info(std::string("L055: the window ") + (args.isOpen ? "opens" : "closes"));
    if (args.isOpen) {
        FlipPane(leftPaneCloseScalePoint.get(), leftPaneOpenScalePoint.get());
        FlipPane(rightPaneCloseScalePoint.get(), rightPaneOpenScalePoint.get());
    } else {
        FlipPane(leftPaneOpenScalePoint.get(), leftPaneCloseScalePoint.get());
        FlipPane(rightPaneOpenScalePoint.get(), rightPaneCloseScalePoint.get());
    }
}

// Squeezes the old pane to tweenScaleX, exchanges the two and widens the new one to 1, each half
// taking half of switchTime.
void WindowController::FlipPane(engine::Transform* before, engine::Transform* after) {
    if (!before || !after) return;
    engine::Ref<engine::Transform> b(before), a(after);
    tween::ScaleX(*before, tweenScaleX, switchTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, b, a] {
        L055Show(b.get(), false);
        auto* next = a.get();
        if (!next) return;
        L055Show(next, true);
        engine::Vector3 s = next->localScale();
        // The new pane starts at the width where the old one ended, so the exchange does not show
        // as a jump; its y and z scales are kept.
        s.x = tweenScaleX;
        next->SetLocalScale(s);
        tween::ScaleX(*next, 1.0f, switchTime * 0.5f).SetEase(engine::Ease::InQuad);
    });
}

const int ItemController::FallTriggerId = engine::Animator::StringToHash("Fall");

void ItemController::Start() {
    Listen<NotifyToggleWindowArgs>(*this, [this](const NotifyToggleWindowArgs& a) { OnToggleWindow(a); });
    OnInitialize();
}

void ItemController::OnToggleWindow(const NotifyToggleWindowArgs& args) {
    // The location is kept up to date by the stools, which set it when they receive an item, so
    // only an item resting by the window falls.
    if (!args.isOpen || location != ELocation::ByWindow) return;
    // An item falls once: afterwards it lies outside, where no later opening reaches it.
    location = ELocation::Fallen;
    MorvLib::Core::Logger::D::Info("L055: the " + gameObject().name() + " falls out of the window");
    if (auto* a = fallAnimator.get()) a->SetTrigger(FallTriggerId);
    // The hook for what a kind of item does beyond falling; it runs as the fall starts, not when
    // it ends.
    OnFall();
}

// Starts the chain that ends in CurtainController::Splatter, which waits for the paint fall event.
void PaintCanController::OnFall() { SendWhileLive(Command::PaintFallCommand()); }

// ---------------------------------------------------------------- Vickey

void VickeyController::Start() { Send<FlowMachine::SubscribeFlowEventCommand>(this); }

void VickeyController::OnEndEnter() { RxTimerExtension::AttachRxTimer(*this, walkDelay, [this] { WalkToTarget(); }); }

void VickeyController::WalkToTarget() {
    auto* spine = spineController.get();
    if (spine) {
        // The pose is set before the move, and she faces right whichever side the target is on.
        spine->Act(Scriptables::EActionType::Walk);
        spine->SetFaceDirection(Common::Characters::Spine::SpineBaseController::Direction::Right);
    }
    auto* target = walkTarget.get();
    // Without a target the walk is skipped but the tickets are still shown, so the command that
    // follows from them goes out.
    if (!target) {
        PresentTickets();
        return;
    }
    MorvLib::Core::Logger::D::Info("L055: Vickey walks in");
    // walkSpeed is a rate: 6 units at 2 per second take 3 s.
    tween::Move(transform(), target->position(), walkSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { PresentTickets(); });
}

void VickeyController::PresentTickets() {
    if (auto* spine = spineController.get()) {
        spine->SetSkin("Vickey_Teen_HoldTickets");
        spine->ForcePlayAnimation("Show_HoldTickets", 1, true, false, true);
    }
    // The idle pose follows by this timer and not by the end of the animation, so
    // showTicketsAnimTime has to fit the length of Show_HoldTickets.
    RxTimerExtension::AttachRxTimer(*this, showTicketsAnimTime, [this] { IdleWithTickets(); });
    MorvLib::Core::Logger::D::Info("L055: Vickey shows the tickets");
    // Sent as the showing begins, and also when there is no spine to animate.
    SendWhileLive(Command::ShowTicketsCommand());
}

void VickeyController::IdleWithTickets() {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation("Idle_HoldTickets", 1, true, false, true);
}

}  // namespace Codes::Levels::L055::Container::ViewController
