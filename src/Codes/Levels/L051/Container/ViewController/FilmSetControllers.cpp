/*
 * Runs the film set from two flags of the level's model, lost power and caught heart: controllers
 * send commands to change them and react in their own subscriptions. Breaking the electrical box
 * cuts the power; showing the recording camera brings it back. A catch, reported by the heart's
 * detector and decided by the villain, starts the director's walk, lecture and exit, which ends by
 * releasing the heart. The recording countdown runs only with the power on, the heart free and the
 * recording camera current, and at zero it triggers the End state.
 */
#include "Codes/Levels/L051/Container/ViewController/FilmSetControllers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L051/WaitFilmingMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L051::Container::ViewController {

using Event::NotifyChangeVirtualCameraArgs;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
Model::WaitFilmingModel* L051Model() { return WaitFilmingContainer::LiveModel(); }
bool L051PowerLost() {
    auto* m = L051Model();
    return m && m->HasLostElectric.Value();
}
bool L051HeartHeld() {
    auto* m = L051Model();
    return m && m->HasCaughtHeart.Value();
}
WaitFilmingMainActorController* L051Adam(engine::Collider2D& other) { return other.gameObject().GetComponent<WaitFilmingMainActorController>(); }
void L051Alpha(engine::SpriteRenderer* r, float alpha) {
    if (!r) return;
    tween::Kill(*r);
    auto c = r->color();
    c.a = alpha;
    r->SetColor(c);
}
}  // namespace

// ---------------------------------------------------------------- camera zones

void ChangeVirtualCameraController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!L051Adam(other)) return;
    SendWhileLive(Command::ChangeVirtualCameraCommand(virtualCamera));
}

// ---------------------------------------------------------------- the recording display

std::string RecordingEffectsController::CountdownText(float seconds) {
    // Rounded to tenths before printing: 2.34 becomes 23.4, then 23, then 2.3. A rest of 0.04 s
    // already reads 0.0 although End is still to come.
    const float shown = engine::Mathf::Round(seconds * 10.0f) / 10.0f;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(shown));
    return buffer;
}

void RecordingEffectsController::Awake() {
    if (auto* model = WaitFilmingContainer::StartingModel())
        model->HasLostElectric.Subscribe(*this, [this](bool lost) { OnLostElectricChanged(lost); });
}

void RecordingEffectsController::Start() {
    // The subscription made in Awake may already have armed a timer, as when the current power
    // state is reported at once. Left running, it would show the display after 0.5 s; dropping it
    // keeps the display hidden until OnInteractionEnter.
    pendingTimer_.DisposableTimer.Dispose();
    recordingTimer = recordingDuration;
    SetShown(0.0f);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    // Bound to this controller: a dispatch after it is gone never reaches it.
    Listen<NotifyChangeVirtualCameraArgs>(*this, [this](const NotifyChangeVirtualCameraArgs& a) { isRecordingCamera = IsRecordingCamera(a.virtualCamera); });
}

void RecordingEffectsController::SetShown(float alpha) {
    L051Alpha(icon.get(), alpha);
    if (auto* text = countDownText.get()) {
        auto c = text->color();
        c.a = alpha;
        text->SetColor(c);
    }
}

void RecordingEffectsController::OnInteractionEnter() { SetShown(1.0f); }

void RecordingEffectsController::OnLostElectricChanged(bool lost) {
    pendingTimer_ = RxTimerExtension::AttachRxTimer(*this, 0.5f, [this, lost] { SetShown(lost ? 0.0f : 1.0f); });
}

void RecordingEffectsController::Update() { Step(engine::Time::deltaTime()); }

void RecordingEffectsController::Step(float dt) {
    blinkingTimer -= dt;
    if (blinkingTimer < 0.0f) {
        blinkingTimer = blinkingDuration;
        // Blinking toggles the renderer while SetShown works on the alpha, so the blink goes on at
        // all times without bringing a hidden icon back.
        if (auto* i = icon.get()) i->SetEnabled(blinkVisible);
        blinkVisible = !blinkVisible;
    }
    // Pauses the countdown without resetting it: recordingTimer keeps its value through an outage,
    // a lecture or another camera.
    if (L051PowerLost() || L051HeartHeld() || !isRecordingCamera) return;
    // After the end the timer rests at exactly 0, so this return keeps End from being triggered
    // twice. A step of 0.3 s with 0.2 s left gives -0.1, which is set to 0 before the text is
    // written.
    if (recordingTimer <= 0.0f) return;
    recordingTimer -= dt;
    if (recordingTimer <= 0.0f) {
        recordingTimer = 0.0f;
        auto* manager = Modules::GameManager::InstanceOrNull();
        SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager ? manager->GetCurrentFlow() : nullptr));
        L051Alpha(icon.get(), 0.0f);
    }
    if (auto* text = countDownText.get()) text->SetText(CountdownText(recordingTimer));
}

// ---------------------------------------------------------------- the villain

void VillainJessiController::Start() {
    // Read before the subscriptions, because a power cut puts the arm back to this height, and
    // swings and jerks end on it.
    if (auto* a = arm.get()) armRestPositionY = a->localPosition().y;
    if (auto* model = WaitFilmingContainer::StartingModel()) {
        model->HasCaughtHeart.Subscribe(*this, [this](bool caught) { OnCaughtHeartChanged(caught); });
        model->HasLostElectric.Subscribe(*this, [this](bool lost) { OnLostElectricChanged(lost); });
    }
    Listen<NotifyChangeVirtualCameraArgs>(*this, [this](const NotifyChangeVirtualCameraArgs& a) {
        if (!IsRecordingCamera(a.virtualCamera)) return;
        // Each switch to the recording camera asks for the power 2 s later, whether or not it was
        // out; leaving that camera within the 2 s does not cancel the request.
        RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { SendWhileLive(Command::ChangeLostElectricCommand(false)); });
    });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void VillainJessiController::OnInteractionEnter() {
    isInteracting = true;
    heartMoveTimer = heartMoveTimerRange.Min;
}

void VillainJessiController::OnEndEnter() {
    isInteracting = false;
    heartMoveTimer = heartMoveTimerRange.Max;
    if (auto* d = heartDetector.get()) d->SetPhysicsProperty(true);
}

void VillainJessiController::Update() {
    // Stepped before the check below, so a swing or glide under way still finishes after the
    // interaction ends. A catch or an outage stops them through StopArm and StopHeart instead.
    StepSwing(engine::Time::deltaTime());
    StepGlide(engine::Time::deltaTime());
    if (L051HeartHeld() || L051PowerLost() || !isInteracting) return;
    heartMoveTimer -= engine::Time::deltaTime();
    if (heartMoveTimer < 0.0f) {
        heartMoveTimer = engine::Random::Range(heartMoveTimerRange.Min, heartMoveTimerRange.Max);
        PlayArmMove();
    }
}

void VillainJessiController::StopArm() {
    pendingJerks_ = 0;
    swinging_ = false;
    if (hasArmSequence_ && armSequence_.IsActive()) armSequence_.Kill();
    hasArmSequence_ = false;
}

// Plays one queued jerk, 0.3 s up by 2 units and 0.3 s down, and calls itself on completion until
// the queue is empty: two queued escapes give two jerks one after the other, 1.2 s in all.
void VillainJessiController::PlayNextJerk() {
    auto* a = arm.get();
    if (!a || pendingJerks_ <= 0) return;
    --pendingJerks_;
    armSequence_ = tween::NewSequence();
    hasArmSequence_ = true;
    armSequence_.Append(tween::LocalMoveY(*a, armRestPositionY + 2.0f, 0.3f))
        .Append(tween::LocalMoveY(*a, armRestPositionY, 0.3f))
        .SetTarget(*this)
        .OnComplete(*this, [this] { PlayNextJerk(); });
}

void VillainJessiController::PlayArmMove() {
    if (!arm.get()) return;
    // The swing is stepped by hand (up 0.5 s, a pause of 0.2 s, the heart sent off, down 0.5 s,
    // the default ease), so the steady play makes nothing new; a running jerk is left to finish.
    swingElapsed_ = 0.0f;
    swingHeartSent_ = false;
    swinging_ = true;
}

void VillainJessiController::StepSwing(float dt) {
    auto* a = arm.get();
    if (!swinging_ || !a) return;
    // A long frame may cross several phases, so the time before the step is kept for comparison.
    // From 0 with a dt of 0.8 the arm is put at the top, the heart is sent off, and the way down
    // is already at (0.8 - 0.7) / 0.5 = 0.2.
    const float before = swingElapsed_;
    swingElapsed_ += dt;
    auto setY = [a](float y) {
        auto p = a->localPosition();
        p.y = y;
        a->SetLocalPosition(p);
    };
    if (swingElapsed_ < 0.5f) {
        // The start height is taken at the first step, so a swing begins wherever the arm is, even
        // in the middle of a jerk.
        if (before == 0.0f) swingStartY_ = a->localPosition().y;
        setY(swingStartY_ + (armMovePositionY - swingStartY_) * engine::EvaluateEase(engine::kDefaultEase, swingElapsed_ / 0.5f));
        return;
    }
    if (before < 0.5f) setY(armMovePositionY);
    if (swingElapsed_ < 0.7f) return;
    if (!swingHeartSent_) {
        swingHeartSent_ = true;
        MoveHeartToRandomPosition();
    }
    const float t = std::min(1.0f, (swingElapsed_ - 0.7f) / 0.5f);
    setY(armMovePositionY + (armRestPositionY - armMovePositionY) * engine::EvaluateEase(engine::kDefaultEase, t));
    if (t >= 1.0f) {
        swinging_ = false;
        PlayNextJerk();
    }
}

void VillainJessiController::MoveHeartToRandomPosition() {
    auto* h = heart.get();
    if (!h) return;
    const float cx = h->localPosition().x;
    // The x is drawn again until it lies at least a third of the range away: in a range of 0 to 9
    // with the heart at 4.5, only 1.5 and below or 7.5 and above pass. After 64 further draws the
    // last value is taken as it is.
    const float third = (heartRangeX.Max - heartRangeX.Min) / 3.0f;
    float x = engine::Random::Range(heartRangeX.Min, heartRangeX.Max);
    // A range too narrow for a third of it to fit on either side draws a bounded number of times.
    for (int guard = 0; std::fabs(x - cx) < third && guard < 64; ++guard) x = engine::Random::Range(heartRangeX.Min, heartRangeX.Max);
    const float y = engine::Random::Range(heartRangeY.Min, heartRangeY.Max);
    glideFrom_ = h->localPosition();
    glideTo_ = {x, y, 0};
    // Only the x distance sets the time: 6 units at speed 3 take 2 s, however far y changes. A
    // speed of 0 gives a duration of 0, and the StepGlide call below then puts the heart at its
    // goal at once.
    glideDuration_ = heartMovingSpeed > 0.0f ? std::fabs(x - cx) / heartMovingSpeed : 0.0f;
    glideElapsed_ = 0.0f;
    gliding_ = true;
    StepGlide(0.0f);
}

void VillainJessiController::StopHeart() {
    gliding_ = false;
    if (auto* h = heart.get()) tween::Kill(*h);
}

// The heart's glide, with the tweening library's default ease.
void VillainJessiController::StepGlide(float dt) {
    auto* h = heart.get();
    if (!gliding_ || !h) return;
    glideElapsed_ += dt;
    const float t = glideDuration_ > 0.0f ? std::min(1.0f, glideElapsed_ / glideDuration_) : 1.0f;
    const float e = engine::EvaluateEase(engine::kDefaultEase, t);
    h->SetLocalPosition(glideFrom_ + (glideTo_ - glideFrom_) * e);
    if (t >= 1.0f) gliding_ = false;
}

void VillainJessiController::OnAdamTryCatchHeart(float distance) {
    const float roll = engine::Random::value();
    if (Catches(roll, heartCaughtPossibility, distance, catchAttempts)) {
        D::Info("L051: Adam catches the heart");
        HandOverHeart();
    } else {
        D::Info("L051: the heart escapes Adam");
        LetHeartEscape();
    }
    ++catchAttempts;
}

void VillainJessiController::LetHeartEscape() {
    StopHeart();
    MoveHeartToRandomPosition();
    // The jerk joins the arm's current movement: after a running swing (or jerk), else at once.
    ++pendingJerks_;
    if (!swinging_ && !(hasArmSequence_ && armSequence_.IsActive())) PlayNextJerk();
    // A fresh wait keeps the timed swing from moving the heart again right after the escape.
    heartMoveTimer = engine::Random::Range(heartMoveTimerRange.Min, heartMoveTimerRange.Max);
}

// The arm must be stopped as well as the heart: a swing left running would send the heart off
// again although Adam holds it. The trigger collider goes off so that a held heart cannot be
// caught again; OnCaughtHeartChanged turns it on 3 s after the heart is given back.
void VillainJessiController::HandOverHeart() {
    StopHeart();
    StopArm();
    heartMoveTimer = heartMoveTimerRange.Min;
    SendWhileLive(Command::ChangeCaughtHeartCommand(true));
    if (auto* f = heartFloatControl.get()) f->SetEnabled(false);
    if (auto* d = heartDetector.get()) d->SetTriggerColliderEnabled(false);
}

void VillainJessiController::SetSkin(const std::string& skin) {
    if (auto* spine = spineBaseController.get()) spine->SetSkin(skin);
}

void VillainJessiController::OnCaughtHeartChanged(bool caught) {
    if (caught) {
        catchAttempts = 0;
        RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] { SetSkin(restSkin); });
        return;
    }
    if (auto* f = heartFloatControl.get()) f->SetEnabled(true);
    // With the timer at 0, the next Update during the interaction with the power on swings the arm
    // and sends the heart away. The collider below stays off for 3 s, so Adam cannot catch the
    // heart the moment he has lost it.
    heartMoveTimer = 0.0f;
    RxTimerExtension::AttachRxTimer(*this, 3.0f, [this] {
        if (auto* d = heartDetector.get()) d->SetTriggerColliderEnabled(true);
    });
    SetSkin(actionSkin);
}

void VillainJessiController::OnLostElectricChanged(bool lost) {
    if (lost) {
        // A restore still waiting from an earlier outage does not hang the heart up in this one.
        powerBackTimer_.DisposableTimer.Dispose();
        // The glide must end before the physics takes the heart, or StepGlide would keep writing
        // its position against the fall.
        StopHeart();
        StopArm();
        heartMoveTimer = heartMoveTimerRange.Max;
        if (auto* d = heartDetector.get()) d->SetPhysicsProperty(true);
        if (auto* a = arm.get()) {
            auto p = a->localPosition();
            p.y = armRestPositionY;
            a->SetLocalPosition(p);
        }
        catchAttempts = 0;
        SetSkin(restSkin);
        return;
    }
    powerBackTimer_ = RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
        heartMoveTimer = 0.0f;
        if (auto* d = heartDetector.get()) d->SetPhysicsProperty(false);
        SetSkin(actionSkin);
    });
}

// ---------------------------------------------------------------- the heart

void HeartDetector::Awake() {
    SetPhysicsProperty(false);
    if (auto* v = villainJessiController.get()) v->SetHeartDetector(*this);
}

// Hands the heart's motion from one owner to the other: on gives it to the physics with its solid
// collider, off to the idle float. One flag drives both, so they do not move the heart at the same
// time.
void HeartDetector::SetPhysicsProperty(bool on) {
    if (auto* c = physicalCollider.get()) c->SetEnabled(on);
    if (auto* b = rigidbody2d.get()) {
        b->SetIsKinematic(!on);
        if (!on) {
            // A kinematic body can still move by its velocity, so the speed left from the fall is
            // cleared before the heart hangs again.
            b->SetVelocity(engine::Vector2::zero());
            b->SetAngularVelocity(0.0f);
        }
    }
    if (auto* f = floatControl.get()) f->SetEnabled(!on);
    if (!on) {
        if (auto* parent = transform().parent()) tween::LocalRotate(*parent, engine::Vector3::zero(), 0.5f).SetTarget(*parent);
    }
}

void HeartDetector::SetTriggerColliderEnabled(bool enabled) {
    if (auto* c = triggerCollider.get()) c->SetEnabled(enabled);
}

void HeartDetector::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<AdamCatchHeartDetector>()) return;
    // Only the horizontal gap is passed on, so a difference in height does not affect the chance
    // of a catch.
    const float distance = std::fabs(other.transform().position().x - transform().position().x);
    if (auto* v = villainJessiController.get()) v->OnAdamTryCatchHeart(distance);
}

// ---------------------------------------------------------------- the electrical box

void ElectricalBoxController::Start() {
    if (auto* model = WaitFilmingContainer::StartingModel())
        model->HasLostElectric.Subscribe(*this, [this](bool lost) { OnLostElectricChanged(lost); });
}

void ElectricalBoxController::OnLostElectricChanged(bool lost) {
    // A cut is shown by OnTriggerEnter2D, which lowers the platforms at the end of its squash.
    // Only the restore is handled here, and it applies at once.
    if (lost) return;
    if (started_) D::Info("L051: the power is back");
    started_ = true;
    if (auto* g = IntactBox()) g->SetActive(true);
    if (auto* p = platformGroup.get()) {
        auto at = p->localPosition();
        at.y = platformsPowerOnY;
        p->SetLocalPosition(at);
    }
}

engine::GameObject* ElectricalBoxController::IntactBox() const {
    auto* stretch = goodBoxStretch.get();
    auto* parent = stretch ? stretch->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

// Both boxes get the same amount, so when the intact one is hidden at -0.2 the broken one is seen
// in the same shape and the change does not jump.
void ElectricalBoxController::SetSquash(float amount) {
    squashAmount = amount;
    for (auto* stretch : {goodBoxStretch.get(), brokenBoxStretch.get()})
        if (stretch) stretch->SetAmount(amount);
}

void ElectricalBoxController::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* adam = L051Adam(other);
    if (!adam) return;
    previousMainActorParent = adam->transform().parent();
    // Adam becomes a child of the box whether or not the power is on, so this stands before the
    // power check; OnTriggerExit2D gives him his old parent back.
    adam->transform().SetParent(&transform(), true);
    // This also keeps a new contact during the squash from starting another sequence, because the
    // command that cuts the power goes out below without waiting for the sequence.
    if (L051PowerLost()) return;
    engine::Ref<WaitFilmingMainActorController> actor(adam);
    adam->SwitchInputEnabled(false);
    SetSquash(0.0f);
    auto get = [this] { return squashAmount; };
    auto set = [this](float v) { SetSquash(v); };
    // Input is off for 0.75 s: 0.3 s down to -0.2, the break, a pause of 0.1 s, 0.25 s up to 0.1
    // and 0.1 s back to 0. The power command is sent at the contact, 0.3 s before the box breaks.
    auto seq = tween::NewSequence();
    seq.Append(tween::To(get, set, -0.2f, 0.3f).SetEase(engine::Ease::InQuad))
        .AppendCallback(*this, [this, actor] {
            if (auto* g = IntactBox()) g->SetActive(false);
            if (auto* a = actor.get())
                if (auto* body = a->waitFilmingMoverController.get() ? a->waitFilmingMoverController->GetRigidBody2D() : nullptr)
                    body->AddForce({0, 1500.0f});
            if (auto* poof = poofParticle.get()) poof->Play();
        })
        .AppendInterval(0.1f)
        .Append(tween::To(get, set, 0.1f, 0.25f).SetEase(engine::Ease::InOutQuad))
        .Append(tween::To(get, set, 0.0f, 0.1f).SetEase(engine::Ease::OutQuad))
        .AppendCallback(*this, [this, actor] {
            if (auto* a = actor.get()) a->SwitchInputEnabled(true);
            // The platforms follow the power as it is now: a restore during the squash keeps them up.
            if (auto* p = platformGroup.get()) {
                auto at = p->localPosition();
                at.y = L051PowerLost() ? platformsPowerOffY : platformsPowerOnY;
                p->SetLocalPosition(at);
            }
        })
        .SetTarget(*this);
    D::Info("L051: Adam breaks the electrical box; the power is cut");
    SendWhileLive(Command::ChangeLostElectricCommand(true));
}

void ElectricalBoxController::OnTriggerExit2D(engine::Collider2D& other) {
    auto* adam = L051Adam(other);
    if (!adam) return;
    adam->transform().SetParent(previousMainActorParent.get(), true);
}

// ---------------------------------------------------------------- the lights

void EnvironmentController::Awake() {
    if (auto* model = WaitFilmingContainer::StartingModel())
        model->HasLostElectric.Subscribe(*this, [this](bool lost) { OnLostElectricChanged(lost); });
}

void EnvironmentController::Start() {
    // Drops a timer armed since Awake, which would flicker the lights 0.5 s into the level. The
    // lines below set the look of a powered set directly.
    pendingTimer_.DisposableTimer.Dispose();
    if (auto* d = darkness.get()) d->SetEnabled(false);
    for (auto& part : greenScreenParts) L051Alpha(part.get(), 0.0f);
}

void EnvironmentController::OnLostElectricChanged(bool lost) {
    pendingTimer_ = RxTimerExtension::AttachRxTimer(*this, 0.5f, [this, lost] {
        FlickerLights(lost);
        FadeFilmEffects(lost);
    });
}

void EnvironmentController::SetLightsOff(bool isOff) {
    for (auto& light : lights)
        if (auto* l = light.get()) l->SetEnabled(!isOff);
    if (auto* d = darkness.get()) d->SetEnabled(isOff);
}

void EnvironmentController::FlickerLights(bool isOff) {
    // For a cut the lights go off, come on at 0.3 s and go off for good at 0.6 s; a restore runs
    // the mirror image. The wait of 2.0 s puts the achievement 2.6 s after the first change of the
    // lights, 3.1 s after the flag changed.
    auto seq = tween::NewSequence();
    seq.AppendCallback(*this, [this, isOff] { SetLightsOff(isOff); })
        .AppendInterval(0.3f)
        .AppendCallback(*this, [this, isOff] { SetLightsOff(!isOff); })
        .AppendInterval(0.3f)
        .AppendCallback(*this, [this, isOff] { SetLightsOff(isOff); })
        .AppendInterval(2.0f)
        .AppendCallback(*this, [isOff] {
            // The first cut earns the level's second achievement; getting the power back earns nothing.
            if (isOff) UnlockL051("L051_A1");
        })
        .SetTarget(*this);
}

void EnvironmentController::FadeFilmEffects(bool lost) {
    for (auto& effect : filmEffects) {
        auto* e = effect.get();
        if (!e) continue;
        tween::Kill(*e);
        tween::Fade(*e, lost ? 0.0f : 1.0f, 0.5f).SetTarget(*e);
    }
    for (auto& part : greenScreenParts)
        if (auto* p = part.get()) tween::Fade(*p, lost ? 1.0f : 0.0f, 0.2f).SetTarget(*p);
}

// ---------------------------------------------------------------- the director

void DirectorAdamController::Play(const std::string& clip) {
    if (auto* spine = spineBaseController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void DirectorAdamController::Face(bool left) {
    using Direction = Common::Characters::Spine::SpineBaseController::Direction;
    if (auto* spine = spineBaseController.get()) spine->SetFaceDirection(left ? Direction::Left : Direction::Right);
}

void DirectorAdamController::Start() {
    if (auto* mesh = spineMesh.get()) mesh->SetEnabled(false);
    // Kept from the unmirrored content: Lecture multiplies this value by the sign, and reading the
    // scale again there would carry over the last mirroring.
    if (auto* content = talkingBubbleContent.get()) bubbleContentScaleX = content->localScale().x;
    sideThresholdX = SideThreshold(leftMost, rightMost);
    if (auto* model = WaitFilmingContainer::StartingModel())
        model->HasCaughtHeart.Subscribe(*this, [this](bool caught) { OnCaughtHeartChanged(caught); });
}

void DirectorAdamController::OnCaughtHeartChanged(bool caught) {
    if (caught) RxTimerExtension::AttachRxTimer(*this, 3.0f, [this] { WalkInToMainActor(); });
}

void DirectorAdamController::WalkInToMainActor() {
    if (!mainActorTransform.get()) {
        if (auto* manager = Modules::GameManager::InstanceOrNull())
            if (auto* adam = manager->GetMainActor<WaitFilmingMainActorController>()) mainActorTransform = &adam->transform();
    }
    auto* adam = mainActorTransform.get();
    // Without Adam the visit ends here, and with it the chain that gives the heart back in
    // OnWalkedOut.
    if (!adam) return;
    if (auto* mesh = spineMesh.get()) mesh->SetEnabled(true);
    const float actorX = adam->position().x;
    // The director enters from the side away from Adam. With Adam at -4 and below the threshold,
    // rightMost at 10 and a distance of 2, he walks from 10 to -2; at speed 3 the 12 units take 4
    // s. The target is fixed here and does not follow Adam.
    const bool onLeft = actorX < sideThresholdX;
    Face(onLeft);
    auto p = transform().localPosition();
    const float startX = onLeft ? rightMost : leftMost;
    p.x = startX;
    transform().SetLocalPosition(p);
    Play(walkClipName);
    const float target = onLeft ? actorX + minDistanceToMainActor : actorX - minDistanceToMainActor;
    const float seconds = movingSpeed > 0.0f ? std::fabs(startX - target) / movingSpeed : 0.0f;
    tween::MoveX(transform(), target, seconds).SetEase(engine::Ease::Linear).SetTarget(*this).OnComplete(*this, [this, onLeft] {
        OnArrivedAtMainActor(onLeft);
    });
}

void DirectorAdamController::OnArrivedAtMainActor(bool onLeft) {
    Play(idleClipName);
    SendWhileLive(Command::DirectorBeginLectureCommand(onLeft));
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this, onLeft] { Lecture(onLeft); });
}

void DirectorAdamController::Lecture(bool isFacingLeft) {
    auto* bubble = talkingBubble.get();
    if (bubble) {
        auto& t = bubble->transform();
        auto p = t.localPosition();
        p.x = isFacingLeft ? talkingBubbleLeftX : talkingBubbleRightX;
        t.SetLocalPosition(p);
        // The bubble mirrors toward Adam; its content is mirrored back so it reads the right way.
        const float sign = isFacingLeft ? 1.0f : -1.0f;
        auto s = t.localScale();
        s.x = sign;
        t.SetLocalScale(s);
        if (auto* content = talkingBubbleContent.get()) {
            auto cs = content->localScale();
            // With a stored scale of 0.8 and a sign of -1, the bubble's -1 times the content's
            // -0.8 gives 0.8 again.
            cs.x = sign * bubbleContentScaleX;
            content->SetLocalScale(cs);
        }
    }
    auto panels = [this](bool grab) {
        if (auto* g = grabHeartImages.get()) g->gameObject().SetActive(grab);
        if (auto* c = chaseHeartImages.get()) c->gameObject().SetActive(!grab);
    };
    // A missing bubble does not break the chain: the calls on it are skipped, but the 9 s of
    // intervals (4 + 0.5 + 4 + 0.5) still pass and WalkOut follows, so the heart is still
    // returned.
    engine::Ref<Common::Bubbles::BaseMangaBubble> b(bubble);
    auto seq = tween::NewSequence();
    seq.AppendCallback(*this, [panels, b] {
           panels(true);
           if (auto* x = b.get()) x->OpenBubble(0.0f, 0.2f);
       })
        .AppendInterval(4.0f)
        .AppendCallback(*this, [b] {
            if (auto* x = b.get()) x->HideBubble(0.0f, true);
        })
        .AppendInterval(0.5f)
        .AppendCallback(*this, [panels, b] {
            panels(false);
            if (auto* x = b.get()) x->OpenBubble(0.0f, 0.2f);
        })
        .AppendInterval(4.0f)
        .AppendCallback(*this, [b] {
            if (auto* x = b.get()) x->HideBubble(0.0f, true);
        })
        .AppendInterval(0.5f)
        .AppendCallback(*this, [this, isFacingLeft] { WalkOut(isFacingLeft); })
        .SetTarget(*this);
}

void DirectorAdamController::WalkOut(bool isFacingLeft) {
    // He leaves by the side he came from, so he has to turn round first.
    const float target = isFacingLeft ? rightMost : leftMost;
    Face(!isFacingLeft);
    Play(walkClipName);
    const float seconds = movingSpeed > 0.0f ? std::fabs(target - transform().localPosition().x) / movingSpeed : 0.0f;
    tween::LocalMoveX(transform(), target, seconds).SetTarget(*this).OnComplete(*this, [this] { OnWalkedOut(); });
}

void DirectorAdamController::OnWalkedOut() {
    if (auto* mesh = spineMesh.get()) mesh->SetEnabled(false);
    D::Info("L051: the director gives the heart back");
    // Ends the chain begun by the catch: with the flag cleared the countdown may run again, and
    // the villain's handler restores the heart's float and, later, its collider.
    SendWhileLive(Command::ChangeCaughtHeartCommand(false));
}

}  // namespace Codes::Levels::L051::Container::ViewController
