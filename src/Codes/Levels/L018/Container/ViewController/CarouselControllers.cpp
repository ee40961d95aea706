/*
 * Runs the loop of ride, hit and repair. A can entering the sky zone sends a command whose event
 * starts the drop; after canHitDelay the carousel sets the shared StarState to Hit, which the star
 * lights and the repairman listen to. The repairman later sets it back to Normal, and the
 * carousel's next Tick sees that and resumes the ride. These components don't call each other: all
 * passes through the level container's model, commands and events, so each Start must have
 * subscribed before the first can arrives.
 */
#include "Codes/Levels/L018/Container/ViewController/CarouselControllers.h"

#include <algorithm>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L018::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

namespace {
// Registers the hammer handler by name when this constant is initialised. The name is a plain
// string, so renaming the method does not change what an animation event has to ask for.
const bool kRegistered = [] {
    engine::MethodRegistry::Register<L018AnimationSounds>("RepairmanHammer", &L018AnimationSounds::RepairmanHammer);
    return true;
}();
}  // namespace

// ---- the carousel

void CarouselController::Start() {
    (void)kRegistered;
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyHitCarouselEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyHitCarouselEventArgs&) { OnHitCarousel(); }));
    if (auto* model = WaitForCarouselContainer::StartingModel())
        model->StarState.Subscribe(*this, [this](ECarouselStarState s) { isStarNormal_ = s == ECarouselStarState::Normal; });
}

void CarouselController::Update() { Tick(engine::Time::deltaTime()); }

void CarouselController::Tick(float deltaTime) {
    // While a hit holds the carousel this branch is skipped, so ride time stands still and the
    // ride can't end until the stars are Normal again.
    if (!isStoppedByHit_) {
        rideTimer_ += deltaTime;
        // The timer keeps growing past the limit, so isRideOver_ is what keeps StopRide from
        // starting again in every later frame.
        if (rideTimer_ >= rideTimeLimit && !isRideOver_) {
            StopRide();
            isRideOver_ = true;
        }
    } else if (isStarNormal_) {
        ResumeRide();
    }
}

// Starts from the animator's present speed, not from 0 or 1, so a call made during a change goes
// on without a jump. `done` may be null when nothing has to follow.
void CarouselController::TweenSpeed(float to, float duration, void (CarouselController::*done)()) {
    auto* turning = carouselAnimator.get();
    if (!turning) {
        // Nothing turns: the stop or restart is over at once.
        if (done) (this->*done)();
        return;
    }
    // A new speed tween leaves a running one be (each ends with its own step): a hit in the ride's
    // last second must not take away the end of the ride.
    engine::Ref<engine::Animator> target(turning);
    auto t = tween::Float(turning->speed(), to, duration, [target](float v) {
                 if (auto* a = target.get()) a->SetSpeed(v);
             }).SetTarget(*turning);
    if (done) t.OnComplete(*this, [this, done] { (this->*done)(); });
}

void CarouselController::StopRide() {
    D::Log("The ride is over");
    TweenSpeed(0.0f, kStopDuration, &CarouselController::OnRideStopped);
}

void CarouselController::OnRideStopped() {
    SetRidersCalm();
    // The riders are calmed on each call, but the command goes out once only; the flag is set
    // before sending, so a listener that leads back here can't send it twice.
    if (hasStopped_) return;
    hasStopped_ = true;
    ModelViewControllerExtension::SendCommand(*this, Command::CarouselHasStoppedCommand());
}

void CarouselController::OnHitCarousel() {
    D::Log("A can falls onto the carousel");
    if (auto* a = animator.get()) a->SetTrigger(kDropTriggerName);
    engine::AttachTimer(*this, canHitDelay, [this] { StopByHit(); });
}

void CarouselController::StopByHit() {
    D::Log("The can hits the carousel");
    // Set in the same call as the Hit state, so no Tick falls between them. A Tick that saw this
    // flag with the stars still Normal would resume the ride at once.
    isStoppedByHit_ = true;
    ModelViewControllerExtension::SendCommand(*this, Command::CarouselStarChangeStateCommand(ECarouselStarState::Hit));
    AudioKit::PlaySound(SoundEvent::L018_Carousel_Hit, EAudioPlayerType::Sound);
    AudioKit::PlaySound(SoundEvent::L018_Music_CarouselStopped, EAudioPlayerType::Music);
    TweenSpeed(0.0f, kStopDuration, &CarouselController::OnHitStopComplete);
    tween::ShakePosition(transform(), 0.5f, engine::Vector3{0.1f, 0.1f, 0}, {.vibrato = 10, .randomness = 90, .snapping = false, .fadeOut = true})
        .SetTarget(*this);
    if (auto* top = carouselTop.get())
        tween::ShakeRotation(*top, 0.5f, engine::Vector3{0, 0, 3.0f}, {.vibrato = 10, .randomness = 90, .snapping = false, .fadeOut = true})
            .SetTarget(*this);
}

void CarouselController::OnHitStopComplete() {
    ModelViewControllerExtension::SendCommand(*this, Command::CrowdCheeringCommand());
    SetRidersCalm();
    UnlockAchievement(kCarouselHitAchievement, kUnlockAfterLine);
}

void CarouselController::ResumeRide() {
    D::Log("The ride resumes");
    AudioKit::PlaySound(SoundEvent::L018_Music_Carousel, EAudioPlayerType::Music);
    isStoppedByHit_ = false;
    // Takes the penalty off the time ridden: a hit at 40 s resumes at 30 s, one at 4 s resumes at
    // 0. Counting restarts with the next Tick, while the speed is still climbing.
    rideTimer_ = std::max(0.0f, rideTimer_ - kResumePenalty);
    SetRidersCheering();
    TweenSpeed(1.0f, kResumeDuration, nullptr);
}

void CarouselController::SetRiders(const std::shared_ptr<engine::Sprite>& sprite) {
    for (auto& rider : cheeringRidersSpriteRenderers)
        if (auto* r = rider.get()) r->SetSprite(sprite);
}
void CarouselController::SetRidersCalm() { SetRiders(calmRiderSprite); }
void CarouselController::SetRidersCheering() { SetRiders(cheeringRiderSprite); }

// ---- the sky zone

void SkyTriggerController::OnTriggerEnter2D(engine::Collider2D& other) {
    // The marker is looked up on the entering collider's own object, so a can needs its
    // CanDetector there and not on a parent or child.
    if (!other.gameObject().GetComponent<GamePlay::CanDetector>()) return;
    ModelViewControllerExtension::SendCommand(*this, Command::HitCarouselCommand());
    engine::Destroy(&other.gameObject(), 0.0f);
}

// ---- a star light

void CarouselStarColorController::Start() {
    if (normalStateColors.empty()) engine::Log::Error(gameObject().name() + ": a star light needs at least one colour");
    if (auto* model = WaitForCarouselContainer::StartingModel())
        model->StarState.Subscribe(*this, [this](ECarouselStarState s) { isNormalState_ = s == ECarouselStarState::Normal; });
    colorSwitchCountdown_ = kColorSwitchInterval;
}

void CarouselStarColorController::Update() { UpdateStarColor(engine::Time::deltaTime()); }

void CarouselStarColorController::UpdateStarColor(float deltaTime) {
    auto* renderer = spriteRenderer.get();
    if (!isNormalState_) {
        if (renderer) renderer->SetColor(hitStateColor);
        return;
    }
    // With no colours the index below would be out of range. This check comes after the Hit
    // branch, so a light without normal colours still shows its hit colour.
    if (normalStateColors.empty()) return;
    if (renderer) renderer->SetColor(normalStateColors[static_cast<size_t>(colorIndex_)]);
    colorSwitchCountdown_ -= deltaTime;
    // The colour was set above, so a switch made here is seen from the next frame. At most one
    // colour is passed per call, however long the frame was.
    if (colorSwitchCountdown_ < 0) {
        colorSwitchCountdown_ = kColorSwitchInterval;
        ++colorIndex_;
        // Wraps after the last entry: with three colours the index goes 0, 1, 2, then 3 is turned
        // back to 0.
        if (colorIndex_ > static_cast<int>(normalStateColors.size()) - 1) colorIndex_ = 0;
    }
}

// ---- the repairman

const int RepairManController::RepairManEnterHash = engine::Animator::StringToHash(kRepairManEnterName);

void RepairManController::Start() {
    if (auto* model = WaitForCarouselContainer::StartingModel())
        model->StarState.Subscribe(*this, [this](ECarouselStarState s) { OnStarStateChanged(s); });
}

void RepairManController::OnStarStateChanged(ECarouselStarState state) {
    isCarouselHit_ = CheckedEnum(state, 2, "starState") == ECarouselStarState::Hit;
    // A hit after an earlier repair calls him back: his object comes on again and his next
    // frame starts the repair.
    if (isCarouselHit_ && !gameObject().activeSelf()) gameObject().SetActive(true);
}

void RepairManController::Update() {
    // isRepairing_ holds off a second start while the state stays Hit. Another can landing during
    // a repair leaves the state at Hit, so the running timer covers both hits.
    if (isCarouselHit_ && !isRepairing_) StartRepair();
}

void RepairManController::StartRepair() {
    isRepairing_ = true;
    if (auto* a = animator.get()) a->SetTrigger(RepairManEnterHash);
    engine::AttachTimer(*this, repairManWorkingTime, [this] { FinishRepair(); });
}

void RepairManController::FinishRepair() {
    // Both flags must be down before he is hidden: this one here, isCarouselHit_ through the
    // listener when Normal is set. A flag left up would block the next repair or start one without
    // a hit.
    isRepairing_ = false;
    ModelViewControllerExtension::SendCommand(*this, Command::CarouselStarChangeStateCommand(ECarouselStarState::Normal));
    gameObject().SetActive(false);
}

// ---- the repairman's animation events

void L018AnimationSounds::RepairmanHammer() { AudioKit::PlaySound(SoundEvent::L018_Repairman_Hammer, EAudioPlayerType::Sound); }

}  // namespace Codes::Levels::L018::Container::ViewController
