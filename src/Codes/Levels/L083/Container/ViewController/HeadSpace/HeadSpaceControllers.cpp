/*
 * Plays the head-space puzzle, in which words fly along calculated paths, turned by the figures'
 * reflectors, towards a brain that must receive one word from each path. The level controller
 * loads a level by placing nodes and figures, then hands the path angles to the emitter and their
 * number to the brain. Once all paths are marked, the brain asks for the next level. The parts are
 * tied together by the model's numPanelsMoving: a figure raises it on take-off and lowers it on
 * landing, and while it is above zero emission pauses and marks are dropped.
 */
#include "Codes/Levels/L083/Container/ViewController/HeadSpace/HeadSpaceControllers.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Shader.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L083::Container::ViewController::HeadSpace {

using engine::Vector2;
using engine::Vector3;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Tw = engine::tween;

namespace {

// Ties the handler to the component's life: the registration is cleared when the component is
// destroyed, so a handler may capture this.
template <class TArgs, class TComponent, class F>
void Listen(TComponent& component, F handler) {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        component, SimpleEvent<TArgs>::Create(&component, [handler](Sender, const TArgs& args) { handler(args); }));
}

// Being stunned counts as head space too, because the intro words already fly in that state.
bool IsHeadSpaceState(EAdamState state) { return state == EAdamState::Stunned || state == EAdamState::InHeadSpace; }

}  // namespace

// ---------------------------------------------------------------- the background

const int HeadSpaceBackgroundController::IntroHash = engine::Animator::StringToHash("Intro");

void HeadSpaceBackgroundController::Start() {
    if (auto* model = WaitForScoldingContainer::StartingModel())
        model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this](const auto&) { OnFinishCutsceneSplit(); });
}

// Arms the animation, which then waits for the end of the cutscene split. A split that finishes
// without a stun before it leaves the background alone.
void HeadSpaceBackgroundController::OnAdamStateChanged(EAdamState state) {
    if (state == EAdamState::Stunned) awaitingSplit = true;
}

void HeadSpaceBackgroundController::OnFinishCutsceneSplit() {
    if (!awaitingSplit) return;
    D::Info("Starting background animator");
    // Disarmed before the trigger is set, so one stun starts the intro once.
    awaitingSplit = false;
    if (auto* animator = backgroundAnimator.get()) animator->SetTrigger(IntroHash);
}

// ---------------------------------------------------------------- bouncing words

void BouncingWordController::Start() {
    if (auto* text = wordText.get()) {
        const std::string& all = text->text();
        if (!all.empty()) {
            // The authored text is a pool of characters; one is drawn at random and replaces the
            // text, so the word shows that one from now on.
            const int pick = engine::Random::Range(0, static_cast<int>(all.size()));
            text->SetText(all.substr(static_cast<size_t>(pick), 1));
        }
    }
    if (auto* rotate = rotateControl.get()) rotate->SetEnabled(false);
    if (auto* t = trail.get()) t->SetEmitting(false);
    // Has to be read before the first flight, since ActivateWord moves the word to its parent's
    // origin and SnapBack needs the way home.
    homeLocalPosition = transform().localPosition();
    if (auto* model = WaitForScoldingContainer::StartingModel())
        model->numPanelsMoving.Subscribe(*this, [this](int v) { OnNumPanelsMovingChanged(v); });
}

// Launches the word along the given points. It undoes what PoofOut left behind (faded text, trail
// and rotation off) before the first leg starts.
void BouncingWordController::ActivateWord(WordPath::Points points, Vector3 offset, int id) {
    activated = true;
    if (auto* text = wordText.get()) {
        // A fade from the last flight may still be running; left alive it would pull the alpha
        // down again after it is set to 1 here.
        if (fadeTween_.IsActive()) fadeTween_.Kill();
        auto c = text->color();
        c.a = 1.0f;
        text->SetColor(c);
    }
    if (auto* t = trail.get()) t->SetEmitting(true);
    pathId = id;
    transform().SetLocalPosition({0, 0, 0});
    // The offset goes to the pivot and not to the word itself, so words on the same path look
    // spread out while their bodies follow the same points.
    if (auto* pivot = wordPivot.get()) pivot->SetLocalPosition(offset);
    if (auto* rotate = rotateControl.get()) {
        rotate->SetEnabled(true);
        rotate->multiply = engine::Random::Range(0.0f, 1.0f) <= 0.5f ? 1.0f : -1.0f;
    }
    // A missing list becomes an empty one, so MoveToNextPoint can read its size and the word
    // simply poofs out at once.
    pathPoints = points ? std::move(points) : std::make_shared<const std::vector<Vector3>>();
    nextPointIndex = 0;
    MoveToNextPoint();
}

// Flies one leg and is called again by OnPointReached, until the index has passed the last point
// and the word poofs out.
void BouncingWordController::MoveToNextPoint() {
    if (nextPointIndex >= static_cast<int>(pathPoints->size())) {
        PoofOut();
        return;
    }
    const Vector3 target = (*pathPoints)[static_cast<size_t>(nextPointIndex)];
    FaceTowards(target);
    // The tween is speed based, so the number passed is a speed and not a duration: long and short
    // legs look equally fast.
    moveTween_ = Tw::Move(transform(), target, speed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete(*this, [this] { OnPointReached(); });
}

void BouncingWordController::FaceTowards(const Vector3& target) {
    const Vector3 p = transform().position();
    if (auto* pivot = wordPivot.get()) {
        auto e = pivot->localEulerAngles();
        // The factor turns radians into degrees: a target as far up as it is to the right gives
        // 45. The other two angles are kept.
        e.z = std::atan2(target.y - p.y, target.x - p.x) * 57.29578f;
        pivot->SetLocalEulerAngles(e);
    }
}

void BouncingWordController::OnPointReached() {
    ++nextPointIndex;
    // The spin turns round at each point, as if the word had bounced there.
    if (auto* rotate = rotateControl.get()) rotate->multiply = -rotate->multiply;
    MoveToNextPoint();
}

// Ends the flight but keeps the word reserved: activated stays true until SnapBack, so the emitter
// passes it over while it fades and its particles play.
void BouncingWordController::PoofOut() {
    inRecharge = true;
    RxTimerExtension::AttachRxTimer(*this, snapBackDelay, [this] { SnapBack(); });
    if (auto* particles = poofParticles.get()) particles->Play();
    if (auto* t = trail.get()) t->SetEmitting(false);
    if (auto* text = wordText.get()) fadeTween_ = Tw::Fade(*text, 0.0f, fadeTime);
    // Stops the current leg, otherwise its completion would send the fading word on to the next
    // point.
    if (moveTween_.IsActive()) moveTween_.Kill();
    if (auto* rotate = rotateControl.get()) rotate->SetEnabled(false);
}

// Makes the word available again. The trail was switched off in PoofOut, so the jump home leaves
// no streak.
void BouncingWordController::SnapBack() {
    activated = false;
    inRecharge = false;
    transform().SetLocalPosition(homeLocalPosition);
}

// The new value does not matter. A change means that a panel has taken off or landed, so the path
// being flown may no longer hold. Words already in recharge are left alone, as their timer is
// running.
void BouncingWordController::OnNumPanelsMovingChanged(int) {
    if (activated && !inRecharge) PoofOut();
}

// ---------------------------------------------------------------- the word emitter

void HeadSpaceWordEmitterController::Start() {
    if (auto* model = WaitForScoldingContainer::StartingModel()) {
        model->numPanelsMoving.Subscribe(*this, [this](int v) { OnNumPanelsMovingChanged(v); });
        // The stream belongs to the head space: leaving it stops the words (see OnAdamLeftHeadSpace).
        model->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) {
            if (!IsHeadSpaceState(s)) OnAdamLeftHeadSpace();
        });
    }
    Listen<Event::NotifyResyncPathsArgs>(*this, [this](const auto&) { OnResyncPaths(); });
    // The update stream asks for itself whether the object is active, so a hidden emitter does not
    // advance its timer.
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) {
        if (emitting && gameObject().activeInHierarchy()) TickEmission(engine::Time::deltaTime());
    });
}

// Switches the stream and the talking head together; OnNumPanelsMovingChanged pauses the stream
// alone and leaves the head as it is.
void HeadSpaceWordEmitterController::ToggleEmission(bool on) {
    D::Info(std::string("Word emission toggled to: ") + (on ? "True" : "False"));
    emitting = on;
    if (auto* head = blabberHead.get()) head->SetBlabber(on);
}

Vector2 HeadSpaceWordEmitterController::SourcePoint() const {
    if (auto* source = wordSource.get()) {
        const Vector3 p = source->position();
        return {p.x, p.y};
    }
    return Vector2::zero();
}

// Fits the list of paths to the angles, reusing the paths that exist, and restarts the emission
// cycle from the first path.
void HeadSpaceWordEmitterController::UpdateWordPaths(const std::vector<float>& angles) {
    const int n = static_cast<int>(angles.size());
    wordEmissionTimer = 0.0f;
    // The interval is shared out among the paths: 2 s and 4 angles give a step of 0.5 s. With no
    // angles the step is infinite, which avoids a division by zero.
    wordEmissionTimerOffsetStep = n > 0 ? wordEmissionInterval / static_cast<float>(n) : engine::Mathf::Infinity;
    nextEmittingPathIndex = 0;
    const int have = static_cast<int>(wordPaths.size());
    if (have < n) AddWordPaths(n - have);
    if (have > n) RemoveWordPaths(have - n);
    const Vector2 source = SourcePoint();
    // The second bound is needed because AddWordPaths adds nothing when there is no template.
    for (int i = 0; i < n && i < static_cast<int>(wordPaths.size()); ++i) {
        if (auto* path = wordPaths[static_cast<size_t>(i)].get()) {
            path->SetSource(source, angles[static_cast<size_t>(i)]);
            path->CalculatePath();
        }
    }
}

void HeadSpaceWordEmitterController::AddWordPaths(int count) {
    if (!wordPathPrefab) {
        engine::Log::Error("L083: the word emitter has no word-path template: no path is made");
        return;
    }
    for (int i = 0; i < count; ++i) {
        auto& copy = engine::Instantiate(*wordPathPrefab, wordPathContainer.get(), false);
        wordPaths.emplace_back(copy.GetComponent<WordPath>());
    }
}

// The count must not exceed the number of paths, or the unsigned subtraction would wrap round.
// With 5 paths and a count of 2, keep is 3 and the paths at 3 and 4 go.
void HeadSpaceWordEmitterController::RemoveWordPaths(int count) {
    // A path that is no longer needed goes with its object, so that no empty objects pile up.
    const size_t keep = wordPaths.size() - static_cast<size_t>(count);
    for (size_t i = keep; i < wordPaths.size(); ++i) {
        if (auto* path = wordPaths[i].get()) engine::Destroy(path->gameObject());
    }
    wordPaths.resize(keep);
}

// Sends the words either all at once per interval (burstFire) or one path after another within it.
void HeadSpaceWordEmitterController::TickEmission(float deltaTime) {
    wordEmissionTimer += deltaTime;
    const int n = static_cast<int>(wordPaths.size());
    if (n == 0) return;
    if (burstFire) {
        if (wordEmissionTimer >= wordEmissionInterval) {
            // The interval is subtracted instead of setting the timer to 0, so the part of a frame
            // beyond it is not lost and the rhythm does not drift.
            wordEmissionTimer -= wordEmissionInterval;
            for (int i = 0; i < n; ++i) {
                if (auto* path = wordPaths[static_cast<size_t>(i)].get()) EmitWord(*path, i);
            }
        }
        return;
    }
    if (wordEmissionTimer >= wordEmissionInterval) {
        wordEmissionTimer -= wordEmissionInterval;
        nextEmittingPathIndex = 0;
    }
    const int k = nextEmittingPathIndex;
    // With an interval of 2 s and 4 paths, words leave just after 0, 0.5, 1 and 1.5 s. One word at
    // most leaves per frame, and after the last path k equals n, so nothing follows until the next
    // interval.
    if (k < n && wordEmissionTimer > static_cast<float>(k) * wordEmissionTimerOffsetStep) {
        if (auto* path = wordPaths[static_cast<size_t>(k)].get()) EmitWord(*path, k);
        // The index moves on even if the path is gone or no word was free, so one failed turn does
        // not hold up the others.
        ++nextEmittingPathIndex;
    }
}

// Hands out the words in a ring. The result is null for an empty list and also for a slot whose
// word no longer exists.
BouncingWordController* HeadSpaceWordEmitterController::NextWord() {
    if (bouncingWords.empty()) return nullptr;
    // Brings the index back into range in case the list has become shorter since the last call.
    if (wordIndex >= static_cast<int>(bouncingWords.size())) wordIndex = 0;
    auto* word = bouncingWords[static_cast<size_t>(wordIndex)].get();
    wordIndex = (wordIndex + 1) % static_cast<int>(bouncingWords.size());
    return word;
}

Vector3 HeadSpaceWordEmitterController::NextWordOffset() {
    if (wordOffsets.empty()) return Vector3(0, 0, 0);
    if (wordOffsetIndex >= static_cast<int>(wordOffsets.size())) wordOffsetIndex = 0;
    const Vector3 offset = wordOffsets[static_cast<size_t>(wordOffsetIndex)];
    wordOffsetIndex = (wordOffsetIndex + 1) % static_cast<int>(wordOffsets.size());
    return offset;
}

void HeadSpaceWordEmitterController::EmitWord(WordPath& path, int pathIndex) {
    auto* word = NextWord();
    if (!word) {
        // Logged once per emitter, as this point can be reached again at each emission.
        if (!warnedNoWords_) engine::Log::Warning("L083: the word emitter has no words: nothing is emitted");
        warnedNoWords_ = true;
        return;
    }
    // The next word in the ring is still flying or recharging, so this turn is dropped. The offset
    // is drawn after this test, so a dropped turn does not use one up.
    if (word->IsActivated()) return;
    const Vector3 offset = NextWordOffset();
    word->ActivateWord(path.GetPathPoints(), offset, pathIndex);
}

// Zero means that all panels are at rest: the paths are calculated anew for the places they came
// to rest at before words may fly again. A value above zero pauses the stream.
void HeadSpaceWordEmitterController::OnNumPanelsMovingChanged(int value) {
    if (value <= 0) {
        for (auto& ref : wordPaths) {
            if (auto* path = ref.get()) path->CalculatePath();
        }
        // Out of the head space the stream stays off (it resumes only where it can be seen).
        auto* model = WaitForScoldingContainer::LiveModel();
        if (!model || IsHeadSpaceState(model->adamState.Value())) emitting = true;
    } else {
        emitting = false;
    }
}

void HeadSpaceWordEmitterController::OnAdamLeftHeadSpace() {
    if (emitting) ToggleEmission(false);
    for (auto& ref : bouncingWords) {
        // Words already recharging are skipped, since a second PoofOut would start another
        // snap-back timer.
        if (auto* word = ref.get(); word && word->activated && !word->inRecharge) word->PoofOut();
    }
}

void HeadSpaceWordEmitterController::OnResyncPaths() {
    for (auto& ref : wordPaths) {
        if (auto* path = ref.get()) ResyncPath(*path);
    }
}

// Passes just the new source point, unlike UpdateWordPaths, which sets the angle too; needed when
// the source has moved under existing paths.
void HeadSpaceWordEmitterController::ResyncPath(WordPath& path) {
    path.UpdateSource(SourcePoint());
    path.CalculatePath();
}

// ---------------------------------------------------------------- the brain

void HeadSpaceBrainController::Start() {
    if (auto* outline = maxSizeBrain.get()) {
        auto c = outline->color();
        // The authored alpha is kept as the goal of later fades, and the outline itself starts out
        // invisible.
        maxSizeBrainAlpha = c.a;
        c.a = 0.0f;
        outline->SetColor(c);
    }
    if (auto* point = brainScalePoint.get()) {
        // The brain starts at its full size and shrinks to the minimum when a level sets its
        // number of paths.
        const float m = understandingScaleRange.Max;
        point->SetLocalScale({m, m, m});
    }
    // The first two values delivered are skipped, so the brain reacts from the third one on.
    if (auto* model = WaitForScoldingContainer::StartingModel())
        model->numPanelsMoving.Skip(2).Subscribe(*this, [this](int v) { OnNumPanelsMovingChanged(v); });
    if (auto* trigger = brainTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<BouncingWordController>()) OnWordEntered(*other);
        });
    }
}

// Starts the count for a level with one unset mark per path; a negative count is taken as 0.
// Clearing loadingNextLevel at the end lets the brain request a level again.
void HeadSpaceBrainController::SetRequiredIncomingWordPaths(int count) {
    passedPaths.assign(static_cast<size_t>(count > 0 ? count : 0), false);
    numPassedPaths = 0;
    if (auto* point = brainScalePoint.get()) {
        // A growth tween may still be running from the last mark; it is stopped so that two tweens
        // do not fight over the same scale.
        Tw::Kill(*point);
        Tw::Scale(*point, understandingScaleRange.Min, brainPunchTime).SetEase(engine::Ease::InOutQuad);
    }
    loadingNextLevel = false;
}

void HeadSpaceBrainController::ResetPassedPaths() {
    std::fill(passedPaths.begin(), passedPaths.end(), false);
    numPassedPaths = 0;
}

// A panel in motion changes the paths, so what was received before no longer counts: all marks go,
// the outline fades in and the brain shrinks. Landing (zero) needs nothing here.
void HeadSpaceBrainController::OnNumPanelsMovingChanged(int value) {
    if (value <= 0) return;
    ResetPassedPaths();
    if (auto* outline = maxSizeBrain.get()) {
        Tw::Kill(*outline);
        Tw::Fade(*outline, maxSizeBrainAlpha, maxSizeBrainFadeTime);
    }
    if (auto* point = brainScalePoint.get()) {
        Tw::Kill(*point);
        Tw::Scale(*point, understandingScaleRange.Min, brainPunchTime).SetEase(engine::Ease::InOutQuad);
    }
}

// Returns whether the word should have an effect, not whether its mark is new. With 3 paths, id 3
// gives false, while id 1 arriving twice gives true both times but is counted once. With no paths
// set, any word is accepted and nothing is counted.
bool HeadSpaceBrainController::MarkPathPassed(int id) {
    if (passedPaths.empty()) return true;
    if (id < 0 || id >= static_cast<int>(passedPaths.size())) return false;
    if (!passedPaths[static_cast<size_t>(id)]) {
        passedPaths[static_cast<size_t>(id)] = true;
        ++numPassedPaths;
    }
    return true;
}

void HeadSpaceBrainController::OnWordEntered(engine::Collider2D& wordCollider) {
    auto* word = wordCollider.gameObject().GetComponent<BouncingWordController>();
    if (!word) return;
    word->PoofOut();
    // A word of a path the current level does not have (one still flying from a level of more
    // paths) is taken in and ignored: no mark, no punch, no request.
    if (!MarkPathPassed(word->GetPathId())) return;
    PunchAndGrow();
    // The test for an empty list matters, because 0 of 0 would otherwise pass as complete.
    // loadingNextLevel keeps further words from starting a second timer during the delay.
    if (!passedPaths.empty() && numPassedPaths >= static_cast<int>(passedPaths.size()) && !loadingNextLevel) {
        if (auto* outline = maxSizeBrain.get()) {
            Tw::Kill(*outline);
            Tw::Fade(*outline, 0.0f, maxSizeBrainFadeTime);
        }
        loadingNextLevel = true;
        RxTimerExtension::AttachRxTimer(*this, nextLevelDelay, [this] { RequestNextLevel(); });
    }
}

// Runs two effects on separate transforms: a short punch for each accepted word, and a lasting
// growth that shows how many paths have been received.
void HeadSpaceBrainController::PunchAndGrow() {
    if (auto* punch = brainPunchPoint.get()) {
        Tw::Kill(*punch);
        Tw::Scale(*punch, brainPunchScale, brainPunchTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { EndPunch(); });
    }
    // Without required paths there is just the punch; going on would divide by zero.
    if (passedPaths.empty()) return;
    const float share = std::clamp(static_cast<float>(numPassedPaths) / static_cast<float>(passedPaths.size()), 0.0f, 1.0f);
    // One of 4 paths in a range from 1 to 2 gives a share of 0.25 and a scale of 1.25.
    const float target = understandingScaleRange.Min + (understandingScaleRange.Max - understandingScaleRange.Min) * share;
    if (auto* point = brainScalePoint.get()) {
        Tw::Kill(*point);
        Tw::Scale(*point, target, brainPunchTime).SetEase(engine::Ease::InOutQuad);
    }
}

// Second half of the punch, back to scale 1; each half takes half of brainPunchTime.
void HeadSpaceBrainController::EndPunch() {
    if (auto* punch = brainPunchPoint.get()) Tw::Scale(*punch, 1.0f, brainPunchTime * 0.5f).SetEase(engine::Ease::InQuad);
}

// The brain merely asks; the level index moves when HeadSpaceLevelController hears
// NotifyLoadNextHeadSpaceLevelArgs.
void HeadSpaceBrainController::RequestNextLevel() { Send<Command::LoadNextHeadSpaceLevelCommand>(); }

// ---------------------------------------------------------------- little Adam

const int LittleAdamController::TintId = engine::Shader::PropertyToID("_Tint");

void LittleAdamController::Start() {
    if (auto* f = floatControl.get()) f->FadeOut(activationTime, 0.0f);
    if (auto* o = overrideSpineMaterial.get(); o && o->replacementMaterial) {
        // The figure gets its own copy of the material, so that tinting it does not tint others
        // using the same one. The copy must be in place before the override is switched on and
        // before EndSelect below tweens it.
        tintMaterial = std::make_shared<engine::Material>(*o->replacementMaterial);
        o->replacementMaterial = tintMaterial;
        o->ToggleMaterial(true);
    }
    startParent = transform().parent();
    SetReflectorAngle(defaultReflectorAngle, true);
    switch (adamType) {
        // Angels start out asleep and devils stay awake; any other value is refused with an
        // exception.
        case ELittleAdamType::Angel: EndSelect(); break;
        case ELittleAdamType::Devil: break;
        default: throw std::out_of_range("adamType");
    }
}

void LittleAdamController::TweenTint(const engine::Color& to) {
    // Select and EndSelect may follow each other faster than activationTime, so the older tint
    // tween is stopped first.
    if (tintTween_.IsActive()) tintTween_.Kill();
    if (!tintMaterial) return;
    tintTween_ = Tw::MaterialColor(tintMaterial, "_Tint", to, activationTime).SetTarget(*this);
}

void LittleAdamController::Select() {
    if (auto* f = floatControl.get()) f->FadeIn(activationTime, 0.0f);
    TweenTint(engine::Color(1, 1, 1, 1));
    if (auto* spine = spineController.get()) spine->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
}

// Puts the figure to sleep. In flight the request is only noted, and the landing carries it out.
void LittleAdamController::EndSelect() {
    if (flying) {
        bufferDeactivation = true;
        return;
    }
    if (auto* f = floatControl.get()) f->FadeOut(activationTime, 0.0f);
    TweenTint(deactivatedColor);
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation("Sleeping", 1.0f, true, false, true);
}

// Moves the figure to a target in its parent's local space. With selectDuringFlight it wakes for
// the trip and falls asleep on landing.
void LittleAdamController::FlyToTarget(Vector3 target, bool selectDuringFlight, std::function<void()> onComplete) {
    if (selectDuringFlight) {
        Select();
        bufferDeactivation = true;
    }
    flying = true;
    // The held item's collider is off during the flight and comes back on landing.
    if (auto* item = heldItem.get()) item->ToggleCollider(false);
    // Balanced by the -1 on landing. Several figures may fly at once, so the panels are at rest
    // when the last one has landed.
    Send<Command::SwitchNumPanelsMovingCommand>(1);
    flightTween_ = Tw::LocalMove(transform(), target, flightTime)
                       .SetEase(engine::Ease::InOutQuad)
                       .OnComplete(*this, [this, onComplete = std::move(onComplete)] {
                           if (auto* item = heldItem.get()) item->ToggleCollider(true);
                           Send<Command::SwitchNumPanelsMovingCommand>(-1);
                           // Must be cleared before EndSelect, which would otherwise just note the
                           // request again.
                           flying = false;
                           if (bufferDeactivation) EndSelect();
                           // Runs last, so the caller finds the figure landed and counted out; an
                           // empty function is allowed.
                           if (onComplete) onComplete();
                       });
}

void LittleAdamController::ResetParent() { transform().SetParent(startParent.get(), true); }

// Stores the angle folded into the 180 degrees that start at the range's minimum, so angles half a
// turn apart are stored alike. The bone itself gets the angle as passed.
void LittleAdamController::SetReflectorAngle(float angle, bool instant) {
    const float min = reflectorAngleRange.Min;
    // fmod keeps the sign of its input, hence the added 180 and the second fmod. With a minimum of
    // -90, an angle of -100 gives -10, then 170, and 80 is stored.
    const float m = std::fmod(std::fmod(angle - min, 180.0f) + 180.0f, 180.0f);
    reflectorAngle = min + m;
    auto* bone = reflectorBone.get();
    if (!bone) return;
    if (instant) {
        auto e = bone->localEulerAngles();
        e.z = angle;
        bone->SetLocalEulerAngles(e);
        return;
    }
    // An earlier turn may still be under way and would pull the bone to its old angle.
    Tw::Kill(*bone);
    Tw::LocalRotate(*bone, Vector3(0, 0, angle), reflectorRotTime).SetEase(engine::Ease::InOutQuad);
}

void LittleAdamController::SetMode(ELittleAdamHeldItemType itemType) {
    if (auto* item = heldItem.get()) item->SetType(itemType);
}

// ---------------------------------------------------------------- the level controller

void HeadSpaceLevelController::Start() {
    if (auto* model = WaitForScoldingContainer::StartingModel())
        model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyLoadNextHeadSpaceLevelArgs>(*this, [this](const auto&) { OnLoadNextHeadSpaceLevel(); });
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this](const auto&) { OnFinishCutsceneSplit(); });
    Listen<Event::NotifyFinishHeadSpaceIntroArgs>(*this, [this](const auto&) { OnFinishHeadSpaceIntro(); });
    Listen<Event::NotifyDisruptHeadArgs>(*this, [this](const auto&) { OnDisruptHead(); });
}

void HeadSpaceLevelController::OnAdamStateChanged(EAdamState state) {
    switch (CheckedAdamState(state)) {
        // Crawling does not hide the head space at once; OnFinishCutsceneSplit does so when the
        // cutscene split is over.
        case EAdamState::Crawling:
        case EAdamState::Escaping: break;
        case EAdamState::Stunned:
            gameObject().SetActive(true);
            // Counts as a moving panel without a figure in flight. OnFinishHeadSpaceIntro takes it
            // back out of the counter.
            Send<Command::SwitchNumPanelsMovingCommand>(1);
            RxTimerExtension::AttachRxTimer(*this, calculatePathDelay, [this] { StartIntroWordPath(); });
            break;
        case EAdamState::InHeadSpace: gameObject().SetActive(true); break;
    }
}

// The intro uses a single path at angle 0 and sets no requirement on the brain.
void HeadSpaceLevelController::StartIntroWordPath() {
    if (auto* emitter = wordEmitter.get()) {
        emitter->UpdateWordPaths({0.0f});
        emitter->ToggleEmission(true);
    }
}

void HeadSpaceLevelController::OnFinishCutsceneSplit() {
    auto* model = Model();
    if (model && model->adamState.Value() == EAdamState::Crawling) gameObject().SetActive(false);
}

void HeadSpaceLevelController::OnFinishHeadSpaceIntro() {
    // Loading raises the index first, so -1 makes the first level number 0.
    currentLevelIndex = -1;
    // Sends the negated counter to bring it to zero, whatever the intro has added: a value of 2 is
    // answered with -2. Done before the level loads, so that its flights count from zero.
    if (auto* model = Model()) Send<Command::SwitchNumPanelsMovingCommand>(-model->numPanelsMoving.Value());
    Send<Command::LoadNextHeadSpaceLevelCommand>();
}

// The raised counter also makes flying words poof out. No lowering is paired with it here; that
// happens in OnFinishHeadSpaceIntro.
void HeadSpaceLevelController::OnDisruptHead() {
    if (auto* emitter = wordEmitter.get()) emitter->ToggleEmission(false);
    Send<Command::ShakeCamCommand>(disruptShakeStrength);
    Send<Command::SwitchNumPanelsMovingCommand>(1);
}

// Moves on to the next level, or ends the game when the index has passed the last one. The old
// nodes go and emission stops at once, while the new nodes and paths follow after their own
// delays.
void HeadSpaceLevelController::OnLoadNextHeadSpaceLevel() {
    ++currentLevelIndex;
    D::Info("Loading head space level: " + std::to_string(currentLevelIndex));
    if (currentLevelIndex >= static_cast<int>(levels.size())) {
        Kit::UnlockAchievement("L083_A3", kLogThenUnlock);
        Send<Command::FinishHeadSpaceGameCommand>();
        Send<Command::SwitchAdamStateCommand>(EAdamState::Crawling);
        return;
    }
    const LevelData& level = levels[static_cast<size_t>(currentLevelIndex)];
    for (auto& ref : nodes) {
        if (auto* node = ref.get()) node->DestroyNode();
    }
    nodes.clear();
    if (auto* emitter = wordEmitter.get()) emitter->ToggleEmission(false);
    // The timers keep the index of this request, so they load this level even if currentLevelIndex
    // moves on meanwhile. The bounds are tested again when they fire.
    const int index = currentLevelIndex;
    RxTimerExtension::AttachRxTimer(*this, levelInitMoveDelay, [this, index] {
        if (index < static_cast<int>(levels.size())) PopulateLevel(levels[static_cast<size_t>(index)].nodeData);
    });
    RxTimerExtension::AttachRxTimer(*this, calculatePathDelay, [this, index] {
        if (index < static_cast<int>(levels.size())) ApplyWordPaths(levels[static_cast<size_t>(index)].wordPathAngles);
    });
    // Set at once, so that words arriving before the new paths exist are judged by the new level's
    // count.
    if (auto* b = brain.get()) b->SetRequiredIncomingWordPaths(static_cast<int>(level.wordPathAngles.size()));
}

void HeadSpaceLevelController::ApplyWordPaths(const std::vector<float>& angles) {
    // Second call for the same level: it wipes marks that late words left during the delay.
    if (auto* b = brain.get()) b->SetRequiredIncomingWordPaths(static_cast<int>(angles.size()));
    if (auto* emitter = wordEmitter.get()) {
        // The paths and the timer must be ready before emission is switched on.
        emitter->UpdateWordPaths(angles);
        emitter->ToggleEmission(true);
    }
}

// Fills the nodes from the front of each pool. The indices then tell how many figures are in use:
// with 4 angels and 2 placed, those at 2 and 3 fly to the storage point.
void HeadSpaceLevelController::PopulateLevel(const std::vector<NodeDatum>& nodeData) {
    int nodeIndex = 0, angelIndex = 0, devilIndex = 0;
    for (const auto& datum : nodeData) CreateNode(datum, nodeIndex, angelIndex, devilIndex);
    for (size_t i = static_cast<size_t>(angelIndex); i < angelPool.size(); ++i) {
        if (auto* adam = angelPool[i].get()) {
            adam->SetMode(ELittleAdamHeldItemType::Mirror);
            // The storage point's local position is passed because FlyToTarget moves in local
            // space.
            if (auto* store = storagePoint.get()) adam->FlyToTarget(store->localPosition(), false, {});
        }
    }
    for (size_t i = static_cast<size_t>(devilIndex); i < devilPool.size(); ++i) {
        if (auto* adam = devilPool[i].get()) {
            adam->SetMode(ELittleAdamHeldItemType::Trident);
            if (auto* store = storagePoint.get()) adam->FlyToTarget(store->localPosition(), false, {});
        }
    }
}

// Makes one node and, if the data asks for it, seats the next free figure there. The three indices
// are shared with PopulateLevel and advance across calls.
void HeadSpaceLevelController::CreateNode(const NodeDatum& datum, int& nodeIndex, int& angelIndex, int& devilIndex) {
    if (!nodePrefab) {
        engine::Log::Error("L083: the head-space level controller has no node template: no node is made");
        return;
    }
    auto& copy = engine::Instantiate(*nodePrefab, nodeContainer.get(), false);
    copy.SetName(copy.name() + "_" + std::to_string(nodeIndex));
    ++nodeIndex;
    if (auto* target = datum.nodeTarget.get()) copy.transform().SetPosition(target->position());
    auto* node = copy.GetComponent<HeadSpaceNode>();
    if (!node) return;
    nodes.emplace_back(node);
    if (!datum.hasInitialLittleAdam) return;
    const bool angel = datum.littleAdamType == ELittleAdamType::Angel;
    auto& pool = angel ? angelPool : devilPool;
    int& poolIndex = angel ? angelIndex : devilIndex;
    // Level data that asks for more figures than the pool holds leaves the node empty.
    if (poolIndex >= static_cast<int>(pool.size())) {
        engine::Log::Error("L083: head space level " + std::to_string(currentLevelIndex) + " asks for more " + (angel ? "angels" : "devils") +
                           " than the pool holds (" + std::to_string(pool.size()) + "): " + copy.name() + " stays empty");
        return;
    }
    auto* adam = pool[static_cast<size_t>(poolIndex)].get();
    // Advanced before the null test, so an empty slot in the pool is passed over instead of being
    // met again by the next node.
    ++poolIndex;
    if (!adam) return;
    // The item and the angle are set before the node takes the figure over.
    adam->SetMode(datum.itemType);
    adam->SetReflectorAngle(datum.initialLittleAdamReflectorAngle, false);
    node->BecomeOccupied(*adam, true, true);
}

}  // namespace Codes::Levels::L083::Container::ViewController::HeadSpace
