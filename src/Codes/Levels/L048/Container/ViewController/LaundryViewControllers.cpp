/*
 * Runs the laundry machines and what Adam can do at them. A table filled beforehand gives each
 * zone its time, owner, phase and coin; a zone then counts its time down and draws it on a
 * close-up and a main machine. Adam walks to a zone, which becomes active on arrival, and his
 * crouch presses then reach that zone alone. Zones do not call each other: a push, slap or coin
 * goes out as a command and comes back as an event, which each listener matches by machine id.
 * Hampers, achievement checks and the close-up camera hang on the same events.
 */
#include "Codes/Levels/L048/Container/ViewController/LaundryViewControllers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L048/WaitForLaundryMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L048::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
std::unique_ptr<std::unordered_map<int, MachineData>>& L048Table() {
    static std::unique_ptr<std::unordered_map<int, MachineData>> table;
    return table;
}
void L048Show(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
Model::WaitForLaundryModel* L048Model() { return WaitForLaundryContainer::LiveModel(); }
}  // namespace

// ---------------------------------------------------------------- the machine table

void MachineDataAccess::Fill(const std::vector<MachineData>& rows) {
    auto table = std::make_unique<std::unordered_map<int, MachineData>>();
    for (const auto& row : rows) {
        const int type = static_cast<int>(row.machineType), owner = static_cast<int>(row.laundryOwner);
        // The time is tested as "not at least zero" so that a NaN is refused along with negative
        // times; a plain "less than zero" would let it in. An owner that passes is later used as
        // the index of a laundry look.
        if (!(row.initialTimeRemaining >= 0.0f) || type < 0 || type > 3 || owner < 0 || owner >= kLaundryOwnerCount) {
            D::Err("Machine data row of id " + std::to_string(row.machineId) + " is invalid and left out");
            continue;
        }
        (*table)[row.machineId] = row;
    }
    // The new table replaces the old one whole, so ids missing from the new rows are no longer
    // known after a second Fill.
    L048Table() = std::move(table);
}

void MachineDataAccess::Forget() { L048Table().reset(); }

bool MachineDataAccess::TryGetRow(int id, MachineData& row) {
    const auto& table = L048Table();
    if (!table) return false;
    auto it = table->find(id);
    if (it == table->end()) return false;
    row = it->second;
    return true;
}

// Unlike TryGetRow, which fails silently, this logs the miss and hands back a default row. A
// caller that must tell an unknown machine from a real one has to use TryGetRow, as the crouch
// zone's StartStep does.
MachineData MachineDataAccess::Row(int id) {
    MachineData row;
    if (!L048Table()) {
        D::Err("Machine data dict not initialized!");
        return MachineData{};
    }
    if (!TryGetRow(id, row)) {
        D::Err("Machine data dict does not contain id " + std::to_string(id));
        return MachineData{};
    }
    return row;
}

// ---------------------------------------------------------------- the wobble

void IdleScaleControlWithPhaseOffset::Start() { baseScale = transform().localScale(); }

void IdleScaleControlWithPhaseOffset::Update() {
    const float s = std::sin(phase);
    transform().SetLocalScale(baseScale + scaleIntensity * (s * multiplier));
    phase += scaleFrequency * engine::Time::deltaTime();
}

void IdleScaleControlWithPhaseOffset::TweenTo(float target, float duration, bool disableAtEnd) {
    // The running tween is stopped first, so a fade-in that starts during a fade-out does not have
    // two tweens writing `multiplier` against each other.
    if (multiplierTween_.IsActive()) multiplierTween_.Kill();
    // A duration of zero or less takes effect within the call, without a tween. An immediate
    // WindDown and the broken machine's set-up use this.
    if (duration <= 0.0f) {
        multiplier = target;
        if (disableAtEnd) wobbling = false;
        return;
    }
    multiplierTween_ = tween::To([this] { return multiplier; }, [this](float v) { multiplier = v; }, target, duration);
    multiplierTween_.SetTarget(*this);
    if (disableAtEnd) multiplierTween_.OnComplete(*this, [this] { wobbling = false; });
}

void IdleScaleControlWithPhaseOffset::FadeIn(float duration) {
    wobbling = true;
    TweenTo(1.0f, duration, false);
}
void IdleScaleControlWithPhaseOffset::FadeOut(float duration) { TweenTo(0.0f, duration, true); }
void IdleScaleControlWithPhaseOffset::TweenMultiply(float target, float duration) {
    wobbling = true;
    TweenTo(target, duration, false);
}

// ---------------------------------------------------------------- a machine's drawing

std::string WashingMachine::TimerText(float seconds) {
    // Seconds are rounded up, so a machine shows 00:00 only when no time is left: 0.3 gives
    // "00:01" and 61.2 gives "01:02". Minutes are not wrapped into hours, so 6000 seconds give
    // "100:00".
    const long whole = static_cast<long>(std::ceil(seconds));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", whole / 60, whole % 60);
    return buffer;
}

void WashingMachine::Start() {
    started_ = true;
    // The joint's motor speed as set in the scene is kept as the full speed, because WindUp sets
    // the motor to 0 and needs a value to climb back to.
    if (auto* joint = laundryHingeJoint.get()) runningMotorSpeed = joint->motor().motorSpeed;
}

void WashingMachine::Show(const std::string& text) {
    // The zones call this each frame while they count, but the text changes about once a second,
    // so an unchanged text is not set again. hasShown_ makes sure the first text is written even
    // if it equals the starting value of shown_.
    if (hasShown_ && text == shown_) return;
    hasShown_ = true;
    shown_ = text;
    if (auto* t = timerText.get()) t->SetText(text);
}

// A machine that starts on only gets its flag set: the joint and the wobble are left as the scene
// has them. One that starts off is stopped at once, without the winding down.
void WashingMachine::SetInitiallyOn(bool isOn) {
    on = isOn;
    if (!isOn) WindDown(true);
}

void WashingMachine::ToggleMachine() {
    if (on)
        WindDown(false);
    else
        WindUp();
}

void WashingMachine::WindUp() {
    on = true;
    if (auto* s = scaleControl.get()) s->FadeIn(windUpTime);
    auto* joint = laundryHingeJoint.get();
    if (!joint) return;
    joint->SetUseMotor(true);
    if (motorTween_.IsActive()) motorTween_.Kill();
    auto motor = joint->motor();
    // The motor starts from standstill and climbs with InQuad, so halfway through windUpTime it
    // has a quarter of runningMotorSpeed. The motor settings are read, changed and set back as a
    // whole, which keeps the joint's other motor values.
    motor.motorSpeed = 0.0f;
    joint->SetMotor(motor);
    engine::Ref<engine::HingeJoint2D> ref(joint);
    motorTween_ = tween::Float(0.0f, runningMotorSpeed, windUpTime, [ref](float v) {
        if (auto* j = ref.get()) {
            auto m = j->motor();
            m.motorSpeed = v;
            j->SetMotor(m);
        }
    });
    motorTween_.SetEase(engine::Ease::InQuad).SetTarget(*this);
}

void WashingMachine::WindDown(bool immediately) {
    on = false;
    if (auto* s = scaleControl.get()) s->FadeOut(immediately ? 0.0f : windDownTime);
    auto* joint = laundryHingeJoint.get();
    if (!joint) return;
    // A wind-up still in progress is stopped before the motor is switched off, or it would go on
    // raising the motor speed of a machine that is off.
    if (motorTween_.IsActive()) motorTween_.Kill();
    joint->SetUseMotor(false);
    // Without the motor the drum coasts to rest by itself; only the immediate stop takes its
    // remaining spin away.
    if (immediately)
        if (auto* body = joint->attachedRigidbody()) body->SetAngularVelocity(0.0f);
}

void WashingMachine::UpdateTimer() { Show("--:--"); }
void WashingMachine::UpdateTimer(float seconds) { Show(TimerText(seconds)); }
void WashingMachine::UpdateTimer(const std::string& text) { Show(text); }

void WashingMachine::FlickerText(bool flicker) {
    // Whatever the argument, the pending step is dropped and the text is made visible first.
    // Stopping therefore never leaves the text hidden, and starting twice does not run two
    // flickers side by side.
    if (hasFlickerTimer_) flickerTimer_.DisposableTimer.Dispose();
    hasFlickerTimer_ = false;
    textOn = true;
    if (auto* t = timerText.get()) t->gameObject().SetActive(true);
    if (!flicker) return;
    flickerTimer_ = RxTimerExtension::AttachRxTimer(*this, textFlickerInterval, [this] { StepFlicker(); });
    hasFlickerTimer_ = true;
}

void WashingMachine::StepFlicker() {
    textOn = !textOn;
    if (auto* t = timerText.get()) t->gameObject().SetActive(textOn);
    // Each step arms the next one and stores it in flickerTimer_, so disposing of that one timer
    // ends the whole chain.
    flickerTimer_ = RxTimerExtension::AttachRxTimer(*this, textFlickerInterval, [this] { StepFlicker(); });
}

void WashingMachine::ChangeLaundryLook(int index) {
    if (auto* clothes = laundry.get()) clothes->SetLook(index);
}

void Laundry::SetLook(int index) {
    lookIndex = index;
    // Exactly the look at `index` is shown; an index outside the list hides them all.
    for (size_t i = 0; i < laundryLooks.size(); ++i) L048Show(laundryLooks[i].get(), static_cast<int>(i) == index);
}

// ---------------------------------------------------------------- the crouch zone base

void CrouchZoneController::StartStep() {
    MachineData row;
    if (!MachineDataAccess::TryGetRow(machineId, row)) {
        // A machine the table does not know never counts down (its zero time would end the
        // level at once if it is Adam's): the zone refuses to start.
        D::Err("L048: the crouch zone " + gameObject().name() + " has no machine " + std::to_string(machineId) +
               " in the machine table and does not start");
        refused = true;
        return;
    }
    running = true;
    timeRemaining = MachineDataAccess::GetInitialTimeRemaining(machineId);
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this](const Event::NotifyFinishCutsceneSplitArgs& a) { OnFinishCutsceneSplit(a); });
    Listen<Event::NotifyCrouchInteractArgs>(*this, [this](const Event::NotifyCrouchInteractArgs& a) { OnCrouchInteract(a); });
}

void CrouchZoneController::Update() { TickTimer(engine::Time::deltaTime()); }

void CrouchZoneController::TickTimer(float deltaTime) {
    if (!running || finished) return;
    // Zero itself does not end the countdown, only going below it. With 0.010 left and a frame of
    // 0.016 the time becomes -0.006, FinishTimer sets it back to 0, and the refresh after it draws
    // the zero and not the negative value. `finished` then keeps this from running a second time.
    timeRemaining -= deltaTime;
    if (timeRemaining < 0.0f) FinishTimer();
    RefreshTimerDisplay();
}

void CrouchZoneController::FinishTimer() {
    timeRemaining = 0.0f;
    finished = true;
}

void CrouchZoneController::RefreshTimerDisplay() {
    if (auto* m = machine.get()) m->UpdateTimer(timeRemaining);
}

void CrouchZoneController::ActivateZone() {
    // A duration of 0 makes the close-up camera jump to the zone instead of gliding there from the
    // last one.
    if (auto* t = camTargetTransform.get()) Send<Command::MoveRenderTextureCamCommand>(t->position(), 0.0f);
    activeZone = true;
    lockout = false;
}

void CrouchZoneController::WalkToCrouchZone(WaitForLaundryMainActorController& mainActor) {
    // A zone without a table row is refused here too, so Adam never gets to crouch at it.
    if (lockout || refused) return;
    auto* target = moveTarget.get();
    if (!target) return;
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnReachCrouchZone(); }));
    mainActor.MoveToTarget(target, true);
}

void CrouchZoneController::OnReachCrouchZone() {
    // The zone is activated before Adam crouches, so the camera and the zone kind are already set
    // when the state change goes out.
    ActivateZone();
    Send<Command::SwitchAdamStateCommand>(EAdamState::Crouching);
}

void CrouchZoneController::OnFinishCutsceneSplit(const Event::NotifyFinishCutsceneSplitArgs& args) {
    // The end of a split leaves the zone active; only the end of the return to one panel releases
    // it, so the close-up keeps its zone for as long as it can be seen.
    if (activeZone && !args.IsSplit) DeactivateZone();
}

void CrouchZoneController::OnCrouchInteract(const Event::NotifyCrouchInteractArgs&) {
    // All zones hear the press, and activeZone picks the one that answers. A press during a
    // lockout or after the time has run out is dropped, not kept for later.
    if (activeZone && !lockout && !finished) CrouchInteract();
}

// ---------------------------------------------------------------- a machine's zone

const int MachineCrouchZoneController::PushHash = engine::Animator::StringToHash("Push");

void MachineCrouchZoneController::StartStep() {
    // The base goes first because the rest needs timeRemaining from the table. When it refuses,
    // nothing below is set up: the zone listens to no machine events and does not join the flow
    // events.
    CrouchZoneController::StartStep();
    if (refused) return;
    // The upright height is read before any slap can squash the machine; UnsquishMachine returns
    // to this value.
    if (auto* t = mainMachineTransform.get()) initialScaleY = t->localScale().y;
    const auto owner = MachineDataAccess::GetLaundryOwner(machineId);
    for (auto* m : {machine.get(), mainMachine.get()}) {
        if (!m) continue;
        m->SetInitiallyOn(timeRemaining > 0.0f);
        m->ChangeLaundryLook(static_cast<int>(owner));
    }
    const float phase = MachineDataAccess::GetIdleScaleInitialPhase(machineId);
    for (auto& s : idleScales)
        if (auto* scale = s.get()) scale->ApplyPhaseOffset(phase);
    if (auto* glint = coinGlimmer.get()) {
        if (MachineDataAccess::HasInitialCoinToLeft(machineId)) {
            glint->gameObject().SetActive(true);
            auto c = glint->color();
            // The glint is switched on but fully transparent; the fades only change its alpha, and
            // they do not begin before OnIntroductionEnter.
            c.a = 0.0f;
            glint->SetColor(c);
            hasCoinToLeft = true;
        } else {
            glint->gameObject().SetActive(false);
        }
    }
    if (auto* slot = hamperSlot.get()) slot->SetTargetOwner(owner);
    if (auto* target = machineInteractable.get()) target->SetOwnerMachineId(machineId);
    Listen<Event::NotifyToggleMachineArgs>(*this, [this](const Event::NotifyToggleMachineArgs& a) { OnToggleMachine(a); });
    Listen<Event::NotifySlapArgs>(*this, [this](const Event::NotifySlapArgs& a) { OnSlap(a); });
    Listen<Event::NotifyPickUpCoinArgs>(*this, [this](const Event::NotifyPickUpCoinArgs& a) { OnPickUpCoin(a); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void MachineCrouchZoneController::OnIntroductionEnter() {
    if (hasCoinToLeft) ScheduleCoinGlimmer();
}

void MachineCrouchZoneController::ToggleMachineViews() {
    if (auto* m = machine.get()) m->ToggleMachine();
    if (auto* m = mainMachine.get()) m->ToggleMachine();
}

void MachineCrouchZoneController::ActivateZone() {
    CrouchZoneController::ActivateZone();
    Send<Command::SwitchZoneCommand>(EZone::Machine);
}

void MachineCrouchZoneController::RefreshTimerDisplay() {
    CrouchZoneController::RefreshTimerDisplay();
    if (auto* m = mainMachine.get()) m->UpdateTimer(timeRemaining);
}

void MachineCrouchZoneController::FinishTimer() {
    CrouchZoneController::FinishTimer();
    if (auto* m = machine.get()) m->FlickerText(true);
    if (auto* m = mainMachine.get()) m->FlickerText(true);
    // The base has set `finished` by now, so when the toggle comes back to OnToggleMachine it
    // winds the drawings down and the machine counts as run out, not as paused by Adam.
    Send<Command::ToggleMachineCommand>(machineId, activeZone);
}

void MachineCrouchZoneController::CrouchInteract() {
    if (lockout) return;
    // The lockout covers the whole push, so a second press cannot queue another toggle. Two
    // separate timers follow: one ends the lockout, the other sends the toggle at the moment the
    // button goes down in the animation.
    lockout = true;
    Send<Command::DoBackInteractionAnimCommand>();
    RxTimerExtension::AttachRxTimer(*this, pushButtonLockoutTime, [this] { EndPushLockout(); });
    RxTimerExtension::AttachRxTimer(*this, pushButtonToggleDelay, [this] { SendToggleMachine(); });
    if (auto* a = pushButtonAnimator.get()) a->SetTrigger(PushHash);
}

void MachineCrouchZoneController::EndPushLockout() {
    lockout = false;
    SendWhileLive(Command::EndInteractionLockoutCommand());
}

void MachineCrouchZoneController::SendToggleMachine() { SendWhileLive(Command::ToggleMachineCommand(machineId, activeZone)); }

void MachineCrouchZoneController::OnToggleMachine(const Event::NotifyToggleMachineArgs& args) {
    if (args.MachineId != machineId) return;
    ToggleMachineViews();
    // Only the flag flips and timeRemaining is kept, so a machine paused at 42 seconds goes on
    // from 42 at the next push.
    running = !running;
    // A machine whose time ran out neither runs nor stands: its toggle only flips the flag.
    D::Info("L048: machine " + std::to_string(machineId) + (finished ? " has run out" : running ? " runs" : " stands"));
}

void MachineCrouchZoneController::OnSlap(const Event::NotifySlapArgs& args) {
    if (args.MachineId != machineId) return;
    RxTimerExtension::AttachRxTimer(*this, squishDelay, [this] { SquishMachine(); });
}

void MachineCrouchZoneController::SquishMachine() {
    auto* t = mainMachineTransform.get();
    if (!t) return;
    // A slap during an earlier squash stops it and starts anew from the present height. The squash
    // takes half of squishTime and the return the other half, so 0.2 seconds give 0.1 down and 0.1
    // up.
    tween::Kill(*t);
    tween::ScaleY(*t, squishScale, squishTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { UnsquishMachine(); });
}

void MachineCrouchZoneController::UnsquishMachine() {
    // The target is the height stored at the start and not the one before the slap, so quick slaps
    // in a row cannot leave the machine shorter.
    if (auto* t = mainMachineTransform.get()) tween::ScaleY(*t, initialScaleY, squishTime * 0.5f).SetEase(engine::Ease::InQuad);
}

void MachineCrouchZoneController::OnPickUpCoin(const Event::NotifyPickUpCoinArgs& args) {
    if (args.MachineId != machineId) return;
    // Setting the phase to None keeps Update from stepping the glint any further, in whatever part
    // of its cycle the coin was taken.
    glimmerPhase_ = GlimmerPhase::None;
    if (auto* g = coinGlimmer.get()) g->gameObject().SetActive(false);
    hasCoinToLeft = false;
}

void MachineCrouchZoneController::Update() {
    CrouchZoneController::Update();
    if (glimmerPhase_ != GlimmerPhase::None) StepCoinGlimmer(engine::Time::deltaTime());
}

void MachineCrouchZoneController::ScheduleCoinGlimmer() {
    // A new random wait is drawn for each round, so the glints do not come at a steady beat.
    glimmerWait_ = MorvLib::Types::MinMaxExtensions::RandomInRange(coinGlimmerInterval);
    glimmerClock_ = 0.0f;
    glimmerPhase_ = GlimmerPhase::Waiting;
}

// The fades are stepped each frame (StepCoinGlimmer) rather than tweened, so a glint costs the
// steady frame no allocation.
void MachineCrouchZoneController::FadeInCoinGlimmer() {
    glimmerClock_ = 0.0f;
    glimmerPhase_ = GlimmerPhase::FadingIn;
}

void MachineCrouchZoneController::FadeOutCoinGlimmer() {
    glimmerClock_ = 0.0f;
    glimmerPhase_ = GlimmerPhase::FadingOut;
}

void MachineCrouchZoneController::SetGlimmerAlpha(float alpha) {
    if (auto* g = coinGlimmer.get()) {
        auto c = g->color();
        c.a = alpha;
        g->SetColor(c);
    }
}

// One glint goes from Waiting to FadingIn to FadingOut and back to Waiting. Each change of phase
// sets the clock to 0, and time beyond a phase's end is not carried into the next.
void MachineCrouchZoneController::StepCoinGlimmer(float deltaTime) {
    glimmerClock_ += deltaTime;
    // The tiny minimum keeps the divisions below from dividing by zero; with a fade time of 0 a
    // fade is over in practically one frame.
    const float fade = coinGlimmerFadeTime > 0.0f ? coinGlimmerFadeTime : 0.0001f;
    // The fades ease out (the tweens' default ease).
    auto eased = [](float t) { return 1.0f - (1.0f - t) * (1.0f - t); };
    // Halfway through a fade `eased` gives 1 - 0.5 * 0.5 = 0.75, so the glint is at alpha 0.75
    // when fading in and at 0.25 when fading out.
    switch (glimmerPhase_) {
        case GlimmerPhase::None: break;
        case GlimmerPhase::Waiting:
            if (glimmerClock_ >= glimmerWait_) FadeInCoinGlimmer();
            break;
        case GlimmerPhase::FadingIn: {
            const float t = std::min(glimmerClock_ / fade, 1.0f);
            SetGlimmerAlpha(eased(t));
            if (t >= 1.0f) FadeOutCoinGlimmer();
            break;
        }
        case GlimmerPhase::FadingOut: {
            const float t = std::min(glimmerClock_ / fade, 1.0f);
            SetGlimmerAlpha(1.0f - eased(t));
            if (t >= 1.0f) ScheduleCoinGlimmer();
            break;
        }
    }
}

// ---------------------------------------------------------------- Adam's machine

void AdamMachineCrouchZoneController::FinishTimer() {
    // The machine is finished and its toggle sent before the command about Adam's timer goes out,
    // so that command finds the machine already at its end.
    MachineCrouchZoneController::FinishTimer();
    Send<Command::FinishAdamMachineTimerCommand>();
}

// ---------------------------------------------------------------- the coin machine

const int SpecialMachineCrouchZoneController::InsertNoneHash = engine::Animator::StringToHash("InsertNone");
const int SpecialMachineCrouchZoneController::InsertFirstHash = engine::Animator::StringToHash("InsertFirst");
const int SpecialMachineCrouchZoneController::InsertSecondHash = engine::Animator::StringToHash("InsertSecond");
const int SpecialMachineCrouchZoneController::InsertThirdHash = engine::Animator::StringToHash("InsertThird");
const int SpecialMachineCrouchZoneController::InsertFourthHash = engine::Animator::StringToHash("InsertFourth");

void SpecialMachineCrouchZoneController::StartStep() {
    MachineCrouchZoneController::StartStep();
    if (refused) return;
    // The camera target is moved to the coin slot before the zone can be activated, so the first
    // close-up shows the slot and not the button.
    if (auto* cam = camTargetTransform.get())
        if (auto* at = insertCoinCamTarget.get()) cam->SetLocalPosition(at->localPosition());
    finished = false;
    UpdatePriceText();
    if (auto* m = machine.get()) m->UpdateTimer(std::string());
    if (auto* m = mainMachine.get()) m->UpdateTimer(std::string());
    // The base has just set this zone running. It has to stand until the coins are paid and the
    // button is pushed, and the toggle from that push turns this back to true.
    running = false;
}

void SpecialMachineCrouchZoneController::FinishTimer() {
    // Until the first paid push the table's time means nothing for this machine, so neither its
    // end nor its display gets through.
    if (startedOnce) MachineCrouchZoneController::FinishTimer();
}

void SpecialMachineCrouchZoneController::RefreshTimerDisplay() {
    if (startedOnce) MachineCrouchZoneController::RefreshTimerDisplay();
}

void SpecialMachineCrouchZoneController::DeactivateZone() {
    D::Log("DeActivate");
    CrouchZoneController::DeactivateZone();
}

void SpecialMachineCrouchZoneController::ActivateZone() {
    D::Log("Activate");
    MachineCrouchZoneController::ActivateZone();
}

void SpecialMachineCrouchZoneController::UpdatePriceText() {
    // The number of coins paid picks the text: with three texts, 0 to 2 coins show one of them and
    // the third coin clears the price.
    const std::string text = numCoinsSpent < static_cast<int>(displayText.size()) ? displayText[static_cast<size_t>(numCoinsSpent)] : std::string();
    if (auto* t = mainPriceText.get()) t->SetText(text);
    if (auto* t = closeUpPriceText.get()) t->SetText(text);
}

void SpecialMachineCrouchZoneController::EndLockout() {
    lockout = false;
    SendWhileLive(Command::EndInteractionLockoutCommand());
}

void SpecialMachineCrouchZoneController::CrouchInteract() {
    if (lockout) return;
    if (numCoinsSpent < requiredNumCoins) {
        lockout = true;
        auto* model = L048Model();
        // The coins are counted before one is spent, because the animation shows the hand as it is
        // now: two coins held play InsertSecond, four or more InsertFourth. Without a live model
        // the count is 0 and the empty-handed animation plays.
        const int coins = model ? model->NumCoins.Value() : 0;
        auto* animator = insertCoinAnimator.get();
        if (coins < 1) {
            if (animator) animator->SetTrigger(InsertNoneHash);
            RxTimerExtension::AttachRxTimer(*this, noCoinAnimTime, [this] { OnNoCoinFinished(); });
            return;
        }
        Send<Command::DoBackInteractionAnimCommand>();
        if (animator)
            animator->SetTrigger(coins == 1 ? InsertFirstHash : coins == 2 ? InsertSecondHash : coins == 3 ? InsertThirdHash : InsertFourthHash);
        ScheduleSpendCoin();
        RxTimerExtension::AttachRxTimer(*this, insertCoinAnimTime, [this] { OnInsertCoinFinished(); });
        return;
    }
    // The price is paid, so the press works the button as on any other machine. The toggle follows
    // on a timer, so startedOnce is already true when the time begins to run, and the display and
    // the finish get through. The achievement is scheduled at the first such push only.
    MachineCrouchZoneController::CrouchInteract();
    if (startedOnce) return;
    startedOnce = true;
    RxTimerExtension::AttachRxTimer(*this, achievementDelay, [] { UnlockAchievement("L048_A2"); });
}

void SpecialMachineCrouchZoneController::ScheduleSpendCoin() {
    RxTimerExtension::AttachRxTimer(*this, spendCoinDelay, [this] { SpendCoin(); });
}

void SpecialMachineCrouchZoneController::OnNoCoinFinished() { EndLockout(); }

void SpecialMachineCrouchZoneController::OnCamTweenFinished() { EndLockout(); }

void SpecialMachineCrouchZoneController::SpendCoin() {
    SendWhileLive(Command::SwitchNumCoinsCommand(-1));
    // OnInsertCoinFinished compares this count, so spendCoinDelay has to be shorter than
    // insertCoinAnimTime; otherwise the last coin would not be counted when the animation ends.
    ++numCoinsSpent;
    UpdatePriceText();
    D::Info("L048: the coin machine has " + std::to_string(numCoinsSpent) + " coins");
}

void SpecialMachineCrouchZoneController::OnInsertCoinFinished() {
    if (numCoinsSpent != requiredNumCoins) {
        EndLockout();
        return;
    }
    auto* cam = camTargetTransform.get();
    // With the last coin in, the camera target moves to the button for good, so a later visit
    // opens there. The lockout stays on until the glide of camTweenTime is over.
    if (auto* button = toggleMachineCamTarget.get(); cam && button) cam->SetLocalPosition(button->localPosition());
    if (cam) SendWhileLive(Command::MoveRenderTextureCamCommand(cam->position(), camTweenTime));
    RxTimerExtension::AttachRxTimer(*this, camTweenTime, [this] { OnCamTweenFinished(); });
    timeRemaining = timeRemainingAfterCoins;
    // The base's version is called by name because this class's own holds the display back until
    // startedOnce, and the new time has to show before the first push.
    MachineCrouchZoneController::RefreshTimerDisplay();
}

// ---------------------------------------------------------------- the broken machine

void BrokenMachineCrouchZoneController::StartStep() {
    // With no multipliers set, a single 1.0 stands in, which makes the list's first entry valid
    // and lets the first slap break the machine.
    if (scaleMultipliers.empty()) scaleMultipliers.push_back(1.0f);
    numSlapsToBreak = static_cast<int>(scaleMultipliers.size());
    for (auto& s : idleScales)
        if (auto* scale = s.get()) scale->TweenMultiply(scaleMultipliers[0], 0.0f);
    // Doors and wobble are set before the base step, so they look right even if the table has no
    // row for this machine and the zone refuses to start.
    ResetMainDoor();
    L048Show(closeUpOpenDoor.get(), false);
    Listen<Event::NotifySlapArgs>(*this, [this](const Event::NotifySlapArgs& a) { OnSlap(a); });
    MachineCrouchZoneController::StartStep();
}

void BrokenMachineCrouchZoneController::OnSlap(const Event::NotifySlapArgs& args) {
    if (broken || args.MachineId != machineId) return;
    ++numSlaps;
    // The multipliers set both the strength and the number of slaps: with {1, 2, 3} the first slap
    // brings the wobble to 2, the second to 3 and the third breaks the machine. The test also
    // keeps the index inside the list.
    if (numSlaps < numSlapsToBreak) {
        for (auto& s : idleScales)
            if (auto* scale = s.get()) scale->TweenMultiply(scaleMultipliers[static_cast<size_t>(numSlaps)], scaleMultiplyTweenTime);
        return;
    }
    broken = true;
    D::Info("L048: the broken machine bursts");
    // Only the two drawings are switched here. No toggle command goes out, so `running` is
    // unchanged and other listeners hear nothing until Explode.
    MachineCrouchZoneController::ToggleMachineViews();
    SwingMainDoorOpen();
    RxTimerExtension::AttachRxTimer(*this, explosionDelay, [this] { Explode(); });
    RxTimerExtension::AttachRxTimer(*this, switchDelay, [this] { EmptyMachine(); });
    lockout = true;
    RxTimerExtension::AttachRxTimer(*this, lockoutTime, [this] { EndBreakLockout(); });
}

void BrokenMachineCrouchZoneController::ResetMainDoor() {
    if (auto* d = mainClosedDoor.get()) {
        auto s = d->localScale();
        // The doors turn by their width: the closed one starts at full width, the open one at 0
        // and hidden, ready for SwingMainDoorOpen.
        d->SetLocalScale({1.0f, s.y, s.z});
        d->gameObject().SetActive(true);
    }
    if (auto* d = mainOpenDoor.get()) {
        auto s = d->localScale();
        d->SetLocalScale({0.0f, s.y, s.z});
        d->gameObject().SetActive(false);
    }
}

void BrokenMachineCrouchZoneController::SwingMainDoorOpen() {
    auto* closed = mainClosedDoor.get();
    if (!closed) return;
    tween::Kill(*closed);
    if (auto* open = mainOpenDoor.get()) tween::Kill(*open);
    // The closed door narrows to nothing, speeding up, and only then does the open one widen,
    // slowing down, so the two read as one swing. Each half takes doorSwingTime: 0.2 means 0.4 in
    // all. Without a closed door no swing starts.
    tween::ScaleX(*closed, 0.0f, doorSwingTime).SetEase(engine::Ease::InCubic).OnComplete(*this, [this] { ShowMainOpenDoor(); });
}

void BrokenMachineCrouchZoneController::ShowMainOpenDoor() {
    L048Show(mainClosedDoor.get(), false);
    if (auto* open = mainOpenDoor.get()) {
        open->gameObject().SetActive(true);
        tween::ScaleX(*open, 1.0f, doorSwingTime).SetEase(engine::Ease::OutCubic);
    }
}

void BrokenMachineCrouchZoneController::EmptyMachine() {
    L048Show(mainClotheGroup.get(), false);
    L048Show(closeUpClotheGroup.get(), false);
    L048Show(closeUpClosedDoor.get(), false);
    L048Show(closeUpOpenDoor.get(), true);
}

void BrokenMachineCrouchZoneController::EndBreakLockout() { lockout = false; }

void BrokenMachineCrouchZoneController::Explode() {
    SendWhileLive(Command::ShakeCameraCommand(shakeAmp, rampTime, fadeTime));
    if (explosionParticles) engine::Instantiate(*explosionParticles, &transform(), false);
    // The countdown is ended whatever time was left; `finished` then stops both the ticking and
    // Adam's crouch presses at this machine.
    MachineCrouchZoneController::FinishTimer();
    RxTimerExtension::AttachRxTimer(*this, achievementDelay, [] { UnlockAchievement("L048_A3"); });
}

// ---------------------------------------------------------------- the gaps

const int GapCrouchZoneController::HasCoinHash = engine::Animator::StringToHash("HasCoin");
const int GapCrouchZoneController::PickUpFirstHash = engine::Animator::StringToHash("PickUpFirst");
const int GapCrouchZoneController::PickUpSecondHash = engine::Animator::StringToHash("PickUpSecond");
const int GapCrouchZoneController::PickUpThirdHash = engine::Animator::StringToHash("PickUpThird");
const int GapCrouchZoneController::PickUpFourthHash = engine::Animator::StringToHash("PickUpFourth");

void GapCrouchZoneController::StartStep() {
    CrouchZoneController::StartStep();
    if (refused) return;
    hasCoin = MachineDataAccess::HasInitialCoinToLeft(machineId);
    // The animator is only told when there is no coin; otherwise it keeps the state it starts
    // with.
    if (!hasCoin)
        if (auto* a = pickUpCoinAnimator.get()) a->SetBool(HasCoinHash, false);
    if (auto* m = leftMachine.get()) {
        m->SetInitiallyOn(MachineDataAccess::GetInitialTimeRemaining(leftMachineId) > 0.0f);
        m->ChangeLaundryLook(static_cast<int>(MachineDataAccess::GetLaundryOwner(leftMachineId)));
        m->UpdateTimer();
    }
    if (auto* m = machine.get()) {
        m->SetInitiallyOn(timeRemaining > 0.0f);
        m->ChangeLaundryLook(static_cast<int>(MachineDataAccess::GetLaundryOwner(machineId)));
        m->UpdateTimer();
    }
    if (auto* s = leftMachineIdleScale.get()) s->ApplyPhaseOffset(MachineDataAccess::GetIdleScaleInitialPhase(leftMachineId));
    if (auto* s = mainMachineIdleScale.get()) s->ApplyPhaseOffset(MachineDataAccess::GetIdleScaleInitialPhase(machineId));
    Listen<Event::NotifyToggleMachineArgs>(*this, [this](const Event::NotifyToggleMachineArgs& a) { OnToggleMachine(a); });
}

void GapCrouchZoneController::ActivateZone() {
    CrouchZoneController::ActivateZone();
    Send<Command::SwitchZoneCommand>(EZone::Gap);
}

void GapCrouchZoneController::OnToggleMachine(const Event::NotifyToggleMachineArgs& args) {
    if (args.MachineId == leftMachineId) {
        if (auto* m = leftMachine.get()) m->ToggleMachine();
    } else if (args.MachineId == machineId) {
        if (auto* m = machine.get()) m->ToggleMachine();
    }
}

void GapCrouchZoneController::CrouchInteract() {
    if (lockout || !hasCoin) return;
    lockout = true;
    Send<Command::StartPickUpCoinCommand>();
    RxTimerExtension::AttachRxTimer(*this, pickUpCoinTime, [this] { FinishPickUpCoin(); });
    auto* model = L048Model();
    // The count is taken before the new coin is added, so empty hands play PickUpFirst and three
    // or more coins PickUpFourth.
    const int coins = model ? model->NumCoins.Value() : 0;
    if (auto* a = pickUpCoinAnimator.get())
        a->SetTrigger(coins < 1 ? PickUpFirstHash : coins == 1 ? PickUpSecondHash : coins == 2 ? PickUpThirdHash : PickUpFourthHash);
}

void GapCrouchZoneController::FinishPickUpCoin() {
    SendWhileLive(Command::SwitchNumCoinsCommand(1));
    // This names the machine whose glint must go: its zone hears the pick-up by id and stops its
    // glimmer. The coin itself is added by the command before, once the animation has had its
    // pickUpCoinTime.
    SendWhileLive(Command::PickUpCoinCommand(machineId));
    hasCoin = false;
    if (auto* a = pickUpCoinAnimator.get()) a->SetBool(HasCoinHash, false);
    lockout = false;
    SendWhileLive(Command::EndInteractionLockoutCommand());
    if (auto* model = L048Model()) D::Info("L048: Adam holds " + std::to_string(model->NumCoins.Value()) + " coins");
}

void BrokenMachineGapCrouchZoneController::StartStep() {
    GapCrouchZoneController::StartStep();
    L048Show(openedDoor.get(), false);
    // The burst reaches this view through the camera shake that Explode sends. The event's
    // arguments are not looked at, so any shake of the camera opens the door here.
    Listen<Event::NotifyShakeCameraArgs>(*this, [this](const Event::NotifyShakeCameraArgs&) {
        L048Show(clothes.get(), false);
        L048Show(closedDoor.get(), false);
        L048Show(openedDoor.get(), true);
    });
}

// ---------------------------------------------------------------- the hamper slots

void HamperSlotController::Awake() {
    if (auto* h = initialHamper.get()) {
        hamper = h;
        hasHamper = true;
    }
}

bool HamperSlotController::IsValid() const {
    auto* h = hamper.get();
    // The owner to match comes from the machine zone, which passes it on in its StartStep.
    // hasHamper is tested too because TakeHamper leaves the `hamper` reference in place after the
    // hamper has gone.
    return hasHamper && h && h->owner == targetOwner;
}

void HamperSlotController::WalkToHamperSlot(WaitForLaundryMainActorController& mainActor) {
    auto* target = moveTarget.get();
    if (!target) return;
    engine::Ref<WaitForLaundryMainActorController> actor(&mainActor);
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this, actor] {
        auto* a = actor.get();
        auto* model = L048Model();
        if (!a || !model) return;
        // Adam's state is read on arrival and not at the click, so what he holds when he gets
        // there decides between placing and taking. In any other state nothing happens.
        const auto state = model->AdamState.Value();
        if (state == EAdamState::HoldingHamper)
            PlaceHamper(*a);
        else if (state == EAdamState::Walking)
            TakeHamper(*a);
    }));
    mainActor.MoveToTarget(target, true);
}

void HamperSlotController::TakeHamper(WaitForLaundryMainActorController& mainActor) {
    if (!hasHamper) return;
    if (auto* h = hamper.get()) mainActor.PickupHamper(*h);
    hasHamper = false;
    Send<Command::SwitchAdamStateCommand>(EAdamState::HoldingHamper);
}

void HamperSlotController::PlaceHamper(WaitForLaundryMainActorController& mainActor) {
    // A slot holds one hamper: at a full one Adam keeps what he carries and his state does not
    // change.
    if (hasHamper) return;
    hamper = mainActor.GetHeldHamper();
    if (auto* h = hamper.get(); h && hamperContainer.get()) h->transform().SetParent(hamperContainer.get(), false);
    hasHamper = true;
    Send<Command::SwitchAdamStateCommand>(EAdamState::Walking);
    // The check comes last, since it reads `hamper` and hasHamper of the slots and must see the
    // one just placed.
    Send<Command::CheckHampersCommand>();
}

// ---------------------------------------------------------------- the slap target

void LaundryMachineInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    WaitForLaundryInteractable::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = actor->GetMainController<WaitForLaundryMainActorController>();
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    // The slap goes out when Adam arrives, not at the click. ownerMachineId is given by the
    // machine's zone in its StartStep, and the zones use it to find out whose slap it is.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { SendWhileLive(Command::SlapCommand(ownerMachineId)); }));
    adam->MoveToTarget(target, true);
}

// ---------------------------------------------------------------- the checks

void HamperCheckController::Start() {
    Listen<Event::NotifyCheckHampersArgs>(*this, [this](const Event::NotifyCheckHampersArgs&) { OnCheckHampers(); });
}

void HamperCheckController::OnCheckHampers() {
    bool valid = true;
    for (auto& s : targetHamperSlots) {
        auto* slot = s.get();
        // A slot that is missing counts as wrong, so one lost reference in the list keeps the
        // achievement from unlocking.
        if (!slot || !slot->IsValid()) valid = false;
    }
    if (valid) UnlockAchievement("L048_A1");
}

void MachineCheckController::Start() {
    Listen<Event::NotifyToggleMachineArgs>(*this, [this](const Event::NotifyToggleMachineArgs&) {
        // Each toggle starts a check of its own, and it looks at the machines as they are
        // checkDelay later: one set running again in the meantime makes it fail.
        RxTimerExtension::AttachRxTimer(*this, checkDelay, [this] { CheckMachines(); });
    });
}

void MachineCheckController::CheckMachines() {
    bool valid = true;
    for (auto& m : machines) {
        auto* zone = m.get();
        if (!zone || !zone->IsPaused()) valid = false;
    }
    if (valid) UnlockAchievement("L048_A0");
}

// ---------------------------------------------------------------- the close-up camera

void RenderTextureCamController::Start() {
    Listen<Event::NotifyMoveRenderTextureCamArgs>(*this, [this](const Event::NotifyMoveRenderTextureCamArgs& a) { OnMoveRenderTextureCam(a); });
}

void RenderTextureCamController::OnMoveRenderTextureCam(const Event::NotifyMoveRenderTextureCamArgs& args) {
    auto& t = transform();
    // A glide still under way is stopped first, or it would pull the camera away from the new
    // target after a jump.
    tween::Kill(t);
    if (args.duration <= 0.0f) {
        const auto p = t.position();
        // Only x and y follow the target; the camera keeps its own depth, because the targets lie
        // in the scene and not at the camera's distance.
        t.SetPosition({args.targetPosition.x, args.targetPosition.y, p.z});
        return;
    }
    // The glide moves the local position (the camera has no offset parent: the two agree).
    tween::LocalMove(t, {args.targetPosition.x, args.targetPosition.y, t.localPosition().z}, args.duration).SetEase(engine::Ease::InOutQuad);
}

}  // namespace Codes::Levels::L048::Container::ViewController
