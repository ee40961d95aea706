/*
 * Drives the field's reactions from three sources: subscriptions to the model, time added up in
 * Update, and methods an animation calls by name. The pieces meet in the model rather than calling
 * each other. In the last kick the friends' controller triggers the playground's animator, the
 * playground's shot stores whether the ball can be caught, and the friends' controller reads that
 * when the ball lands, so the shot has to come before the arrival.
 */
#include "Codes/Levels/L012/Container/ViewController/FieldControllers.h"

#include <cmath>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L012::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// The constant exists for its initialiser, which registers the methods at program start. The
// strings are the names animations call, so they must change together with the animation data.
const bool kRegistered = [] {
    using engine::MethodRegistry;
    MethodRegistry::Register<SoccerPlaygroundController>("TryShoot", &SoccerPlaygroundController::TryShoot);
    MethodRegistry::Register<SoccerPlaygroundController>("Shoot", &SoccerPlaygroundController::Shoot);
    MethodRegistry::Register<SoccerPlaygroundController>("HitAdam", &SoccerPlaygroundController::HitAdam);
    MethodRegistry::Register<SoccerPlaygroundController>("AdamCatch", &SoccerPlaygroundController::AdamCatch);
    return true;
}();
}  // namespace

// ---- CloudGunTarget

void CloudGunTarget::Start() {
    auto* model = Model();
    if (!model) return;
    // Subscribing delivers the current mode at once; this flag drops that first call so that the
    // object keeps the active state it has in the scene. It is shared so that copies of the
    // handler see the same flag.
    auto first = std::make_shared<bool>(true);
    model->GameMode.Subscribe(*this, [this, first](EGameMode mode) {
        if (*first) {
            *first = false;
            return;
        }
        OnGameModeChanged(mode);
    });
}

void CloudGunTarget::OnGameModeChanged(EGameMode mode) {
    switch (CheckedEnum(mode, 2, "mode")) {
        case EGameMode::Shooter:
            hideTimer_.DisposableTimer.Dispose();
            hideTimer_ = RxTimerExtension::AttachRxTimer(*this, 0.05f, [this] { gameObject().SetActive(false); });
            break;
        case EGameMode::KeepGoal:
            // A hide still waiting from Shooter would otherwise switch the object off again just
            // after it is shown.
            hideTimer_.DisposableTimer.Dispose();
            gameObject().SetActive(true);
            break;
    }
}

// ---- the waving friends

void WavingFriendTarget::Play(const char* clip) {
    if (auto* s = spine.get()) s->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void WavingFriendTarget::CancelIdle() {
    idleTimer_.DisposableTimer.Dispose();
    hasIdleTimer_ = false;
}

void WavingFriendTarget::WaveThenIdle() {
    // The old timer must go first, or it would cut the new wave short: waves at 0 s and 1 s return
    // to "Idle" at 2.5 s, not at 1.5 s.
    CancelIdle();
    Play("Wave");
    hasIdleTimer_ = true;
    idleTimer_ = RxTimerExtension::AttachRxTimer(*this, 1.5f, [this] {
        hasIdleTimer_ = false;
        Play("Idle");
    });
}

void JessiTarget::WaveBack() {
    ++waveCount;
    D::Log("Jessi wave back: " + std::to_string(waveCount));
    if (waveCount >= 3) {
        // The second wave's timer may still be running and would replace "Shy" with "Idle".
        CancelIdle();
        Play("Shy");
        UnlockAchievement("L012_A1");
        return;
    }
    WaveThenIdle();
}

void AndersonTarget::WaveBack() { WaveThenIdle(); }

// ---- SpecialCloudController

void SpecialCloudController::Update() {
    if (hasRun) return;
    auto* model = Model();
    if (model && model->GameMode.Value() == EGameMode::Shooter) return;
    auto* camera = sceneRtCameraMain.get();
    if (!camera) return;
    const engine::Vector3 forward = camera->transform().forward();
    const engine::Vector3 toCloud = transform().position() - camera->transform().position();
    // A zero vector has no direction to measure, so a camera exactly at the cloud counts as
    // looking straight at it.
    const float angle = (forward.sqrMagnitude() == 0.0f || toCloud.sqrMagnitude() == 0.0f) ? 0.0f : engine::Vector3::Angle(forward, toCloud);
    auto* a = animator.get();
    if (angle <= areaAngle) {
        if (a) a->SetBool("IsFocusing", true);
        focusTime += engine::Time::deltaTime();
        if (focusTime >= holdDuration) {
            if (a) a->SetTrigger("Run");
            // Ends all further updates, so the trigger and the unlock happen once.
            hasRun = true;
            UnlockAchievement("L012_A2");
        }
    } else {
        if (a) a->SetBool("IsFocusing", false);
        focusTime = 0.0f;
    }
}

// ---- JessiController

void JessiController::Start() {
    if (auto* model = Model()) model->FacingDirection.Subscribe(*this, [this](EFacingDirection d) { OnFacingDirectionChanged(d); });
}

void JessiController::OnFacingDirectionChanged(EFacingDirection direction) {
    switch (CheckedEnum(direction, 6, "direction")) {
        // Turning passes through this value; returning here keeps the blush and its count until
        // the new facing is known.
        case EFacingDirection::InTransition: return;
        case EFacingDirection::Left: hasLookedLeft = true; return;
        default: break;
    }
    blushTime = 0.0f;
    if (!isBlushing) return;
    if (auto* scale = jessiIdleScale.get()) scale->FadeIn(0.5f, 0.0f);
    if (auto* r = spriteRenderer.get()) r->SetSprite(defaultSprite);
    isBlushing = false;
}

// After the first look to the left the time runs whatever the facing is; a change to Front, Right,
// Up or Down only restarts it. With the limit at 10 s, ten seconds facing front are enough, and
// turning left then finds her already blushing.
void JessiController::Update() {
    if (!hasLookedLeft) return;
    blushTime += engine::Time::deltaTime();
    if (blushTime < blushTimeLimit || isBlushing) return;
    if (auto* scale = jessiIdleScale.get()) scale->FadeOut(0.5f, 0.0f);
    if (auto* r = spriteRenderer.get()) r->SetSprite(blushSprite);
    isBlushing = true;
}

// ---- the hands and the water gun

void GoalkeeperHandsController::Start() {
    auto* model = Model();
    if (!model) return;
    model->GameMode.Subscribe(*this, [this](EGameMode mode) {
        const bool shooter = CheckedEnum(mode, 2, "mode") == EGameMode::Shooter;
        if (auto* r = leftHand.get()) r->gameObject().SetActive(!shooter);
        if (auto* r = rightHand.get()) r->gameObject().SetActive(!shooter);
        if (auto* r = waterGunHandle.get()) r->gameObject().SetActive(shooter);
    });
}

void WaterGunController::Start() {
    auto* model = Model();
    if (!model) return;
    // The first call applies the starting mode too. The handler has to keep running while the
    // object is inactive, because it is also what shows it again.
    model->GameMode.Subscribe(*this, [this](EGameMode mode) {
        gameObject().SetActive(CheckedEnum(mode, 2, "mode") == EGameMode::KeepGoal);
    });
}

// ---- SoccerPlaygroundController

void SoccerPlaygroundController::Start() { animator_ = gameObject().GetComponent<engine::Animator>(); }

void SoccerPlaygroundController::Update() {
    elapsed += engine::Time::deltaTime();
    if (elapsed > shootTimeLimit) canShoot = true;
}

void SoccerPlaygroundController::Shoot() {
    if (!canShoot) return;
    auto* model = Model();
    // InTransition is not Front, so a shot during a turn is the low one and cannot be caught. A
    // missing model counts as Front.
    const bool front = !model || model->FacingDirection.Value() == EFacingDirection::Front;
    if (auto* a = animator_.get()) a->Play(front ? kShootStateName : kShootDownStateName, 0, 0.0f);
    ModelViewControllerExtension::SendCommand(*this, Command::ChangeCanCatchTheBallParamsCommand(front));
}

void SoccerPlaygroundController::HitAdam() {
    auto* view = vcamMain.get();
    if (!view) return;
    // The 540 degrees about z are one and a half turns; Beyond360 keeps the full turn, which a
    // shortest-path rotation would drop. The shake below changes position, not rotation, so both
    // can run together.
    tween::LocalRotate(*view, view->localEulerAngles() + engine::Vector3(-90.0f, 0.0f, 540.0f), 2.0f, engine::RotateMode::Beyond360);
    tween::ShakeOptions shake;
    shake.vibrato = 10;
    shake.randomness = 90.0f;
    shake.snapping = false;
    shake.fadeOut = true;
    tween::ShakePosition(*view, 1.0f, 1.0f, shake);
}

void SoccerPlaygroundController::AdamCatch() {
    if (auto* r = soccerRotater.get()) r->FadeOut(2.5f, 0.0f);
}

// ---- SoccerFriendsController

void SoccerFriendsController::Update() {
    if (hasKicked_) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ >= endingTime) ReadyToKick();
}

void SoccerFriendsController::ReadyToKick() {
    if (hasKicked_) return;
    // Set before anything is sent: dispatch is synchronous, so a listener that calls back in here
    // must find the kick already made.
    hasKicked_ = true;
    D::Log("Ending kick");
    ModelViewControllerExtension::SendCommand(*this, Command::EndingKickCommand());
    if (auto* a = playgroundAnimator.get()) a->SetTrigger(kLastShotTrigger);
    if (auto* r = rival.get()) tween::PunchPosition(*r, {0, 0, 0.8f}, kickWindUp, 2, 0.5f);
    auto* b = ball.get();
    auto* face = adamFace.get();
    // Without a ball or a face there is no flight and so no arrival: neither the catch nor
    // HitAdamCommand follows.
    if (!b || !face) return;
    // The face's position is read now, so the ball does not follow later movement. With the
    // defaults it arrives 0.4 + 1.0 = 1.4 s after the kick starts.
    tween::Move(*b, face->position(), ballFlightTime)
        .SetDelay(kickWindUp)
        .SetEase(engine::Ease::InQuad)
        .OnComplete(*this, [this] { OnBallArrived(); });
}

void SoccerFriendsController::OnBallArrived() {
    auto* model = Model();
    // The flag is read on arrival, not at the kick, so a shot played during the flight still
    // decides. If the playground's shot was refused because its time limit had not passed, the
    // value set earlier stands. A missing model counts as caught.
    if (!model || model->CanCatchTheBall.Value()) {
        if (auto* r = ballRotater.get()) r->FadeOut(0.3f, 0.0f);
        D::Log("The ball is caught");
        return;
    }
    // The offset is added to where the ball is now, at the face position taken when the kick
    // began. HitAdamCommand goes out as the bounce starts, without waiting for it to end.
    if (auto* b = ball.get()) tween::Move(*b, b->position() + knockAwayOffset, knockAwayTime).SetEase(engine::Ease::OutQuad);
    D::Log("The ball hits Adam");
    ModelViewControllerExtension::SendCommand(*this, Command::HitAdamCommand());
}

}  // namespace Codes::Levels::L012::Container::ViewController
