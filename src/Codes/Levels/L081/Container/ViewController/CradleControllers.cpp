/*
 * Runs the level's eye, baby, story bubble, mouth, sounds and cockroach from frame updates,
 * physics contacts, timers and container events. The controllers here do not call one another:
 * each sends commands through SendWhileLive and reacts to the events or model properties it has
 * subscribed to in Start. The baby is the centre of the flow, since its crying and its falling
 * asleep are what send the commands about crying, player control, stories and the "End" trigger.
 * Delayed callbacks look at the state flags again when they run, because the baby may have slept
 * or the stories stopped in the meantime.
 */
#include "Codes/Levels/L081/Container/ViewController/CradleControllers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Followers.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L081/Gameplay/CradleGameplay.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "Codes/Modules/AudioSystem/Units/AudioPlayableUnit.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L081::Container::ViewController {

using namespace Container::Command;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using MorvLib::Types::MinMaxExtensions;
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Switches the whole game object, not just the component, and ignores a null one, so scene
// references may be left unset.
void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}
}  // namespace

// ---------------------------------------------------------------- the eye

void EyePositionController::Start() {
    // The event only stores the rotation; the eye is moved by the frame update subscribed below.
    Listen<Event::NotifyCradleRotationBroadcastArgs>(*this, [this](const Event::NotifyCradleRotationBroadcastArgs& e) {
        OnCradleRotationBroadcast(e);
    });
    // GetEyePosition divides by Max - Min and relies on this check, as the update is subscribed
    // only after it has passed.
    if (!HasUsableRange()) {
        D::Err(gameObject().name(), ": the eye's cradle rotation range (", cradleRotationRange.Min, " to ", cradleRotationRange.Max,
               ") has no length; the eye does not follow the cradle");
        return;
    }
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateEyePosition(); });
}

// Maps the rotation linearly onto both eye ranges. With the range -30 to 30, a rotation of 15
// gives t = 45 / 60 = 0.75, and an eyeRangeX of -1 to 1 then gives x = 0.5. An eye range whose Min
// is above its Max also works and moves the eye the other way.
engine::Vector2 EyePositionController::GetEyePosition() {
    // The clamp keeps t within 0 to 1, so the eye cannot leave its ranges however far the cradle
    // swings.
    if (cradleRotation < cradleRotationRange.Min) cradleRotation = cradleRotationRange.Min;
    else if (cradleRotation > cradleRotationRange.Max) cradleRotation = cradleRotationRange.Max;
    const float t = (cradleRotation - cradleRotationRange.Min) / (cradleRotationRange.Max - cradleRotationRange.Min);
    return {eyeRangeX.Min + t * (eyeRangeX.Max - eyeRangeX.Min), eyeRangeY.Min + t * (eyeRangeY.Max - eyeRangeY.Min)};
}

void EyePositionController::UpdateEyePosition() {
    const engine::Vector2 p = GetEyePosition();
    transform().SetLocalPosition({p.x, p.y, 0.0f});
}

// ---------------------------------------------------------------- the baby

void BabyInCradleController::Start() {
    // The field starts at 0, so without this line sleepiness would not grow until something else
    // set the speed.
    sleepyValueChangeSpeed = sleepyValueChangeSpeedWhenCalm;
    babyRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    SetShown(babySnoreParticles.get(), false);
    SetShown(adamSnoreParticles.get(), false);
    if (auto* mouth = mouthTrigger.get()) {
        // Enter and stay share one filter, which reads isPacifierBlocked at each contact rather
        // than once at subscription.
        engine::OnTriggerEnter2DAsObservable(mouth->gameObject())
            .Where([this](engine::Collider2D* other) { return IsReturningPacifier(other); })
            .Subscribe(*this, [this](engine::Collider2D* other) { OnPacifierReturned(other); });
        // A pacifier that came to rest in her reach during the block has no later entry: she
        // takes it as soon as the block is over.
        engine::OnTriggerStay2DAsObservable(mouth->gameObject())
            .Where([this](engine::Collider2D* other) { return IsReturningPacifier(other); })
            .Subscribe(*this, [this](engine::Collider2D* other) { OnPacifierReturned(other); });
    }
    // OnAsleepChanged ignores false, so being handed the initial value has no effect.
    isAsleep.Subscribe(*this, [this](bool asleep) { OnAsleepChanged(asleep); });
}

void BabyInCradleController::Update() { Step(engine::Time::deltaTime()); }

void BabyInCradleController::Step(float dt) {
    // Sleep is final here: once asleep, neither sleepiness, nausea nor the face is stepped again.
    if (isAsleep.Value()) return;
    UpdateSleepyValue(dt);
    // Sleepiness goes on growing while the baby cries, but the face must stay on the vomit or cry
    // sprite and nausea rests, so the remaining steps are skipped.
    if (isCrying) return;
    UpdateFaceSprite();
    UpdateNauseousValue(dt);
    // Runs after the nausea test, so a jolt counts from the next frame on, after that frame's
    // decay. At 0.75 a jolt gives 1.05, and a 0.02 s frame later 1.048 still makes the baby vomit.
    CheckShakeSpeed();
}

bool BabyInCradleController::IsReturningPacifier(engine::Collider2D* other) const {
    return other && other->gameObject().GetComponent<Gameplay::PacifierDetector>() != nullptr && !isPacifierBlocked;
}

void BabyInCradleController::OnPacifierReturned(engine::Collider2D*) { CalmDown(true); }

// From 0, sleep takes 1 / 0.02 = 50 s of unbroken calm, or 200 s at the crying speed.
void BabyInCradleController::UpdateSleepyValue(float dt) {
    sleepyValue += dt * sleepyValueChangeSpeed;
    // Vomiting can push the value below zero: 0.1 becomes -0.1 and is brought back to 0 here on
    // the next step.
    if (sleepyValue <= 0.0f) sleepyValue = 0.0f;
    if (sleepyValue >= 1.0f && !isAsleep.Value()) {
        sleepyValue = 1.0f;
        SetShown(babySnoreParticles.get(), true);
        SendWhileLive(StopAdamControlCommand());
        // Ends any crying but passes false, so a loose pacifier stays where it lies.
        CalmDown(false);
        // Set last, because OnAsleepChanged runs from this assignment and its story stop and "End"
        // must follow the commands above.
        isAsleep.SetValue(true);
    }
}

// Between 0.4 and 0.6 the current face is kept, so a value hovering near one threshold does not
// make it flicker. The isAsleep tests matter in the very frame of falling asleep, when Step still
// gets this far.
void BabyInCradleController::UpdateFaceSprite() {
    if (nauseousValue > 0.6f && !isAsleep.Value()) {
        SetFace(nauseousSprite);
    } else if ((nauseousValue < 0.4f || isAsleep.Value()) && !calmSpriteList.empty()) {
        const int last = static_cast<int>(calmSpriteList.size()) - 1;
        // Spreads the calm sprites over sleepiness: with five of them last is 4, so 0.6 gives
        // floor(2.4) = 2, and the last sprite appears only at 1.
        const int index = std::clamp(static_cast<int>(std::floor(sleepyValue * static_cast<float>(last))), 0, last);
        SetFace(calmSpriteList[static_cast<size_t>(index)]);
    }
}

void BabyInCradleController::UpdateNauseousValue(float dt) {
    nauseousValue += dt * nauseousValueChangeSpeed;
    if (nauseousValue <= 0.0f) nauseousValue = 0.0f;
    if (nauseousValue >= 1.0f) Vomit();
}

void BabyInCradleController::CheckShakeSpeed() {
    // A missing body counts as standing still and so never adds nausea.
    auto* body = babyRigidbody.get();
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    // Only the upward crossing counts: speeds of 11, 13 and 14 in successive frames add nausea
    // once, and the speed must drop below the limit before it can add more.
    if (speed >= speedLimitWhenTriggerNauseous && lastSpeed < speedLimitWhenTriggerNauseous)
        nauseousValue += nauseousValueInstantChangeWhenShakeWidely;
    lastSpeed = speed;
}

void BabyInCradleController::Vomit() {
    isCrying = true;
    SendWhileLive(ChangeBabyCryingStateCommand(true));
    // The pacifier is released at the mouth itself, so without the block the trigger could take it
    // straight back.
    isPacifierBlocked = true;
    sleepyValue += sleepyValueInstantChangeWhenVomit;
    sleepyValueChangeSpeed = sleepyValueChangeSpeedWhenCry;
    nauseousValue = 0.0f;
    RxTimerExtension::AttachRxTimer(*this, cryDelayAfterVomit, [this] { OnCryDelayElapsed(); });
    if (auto* pulse = juliaIdleScale.get()) {
        pulse->scaleIntensity = {0.0f, 0.04f, 0.0f};
        pulse->scaleFrequency = 30.0f;
    }
    SetFace(vomitSprite);
    auto* inMouth = pacifierInMouth.get();
    auto* loose = pacifier.get();
    if (inMouth) inMouth->gameObject().SetActive(false);
    if (loose) {
        loose->gameObject().SetActive(true);
        // The pose is copied before the launch is worked out, since TransformDirection turns the
        // speed by the pacifier's own rotation: at 90 degrees, (12, 12) becomes (-12, 12).
        if (inMouth) loose->SetPositionAndRotation(inMouth->position(), inMouth->rotation());
        const engine::Vector3 launch = loose->TransformDirection({vomitPacifierSpeed.x, vomitPacifierSpeed.y, 0.0f});
        if (auto* body = loose->gameObject().GetComponent<engine::Rigidbody2D>()) {
            // The body gets the same pose as the transform, so physics carries on from the mouth
            // and not from where the pacifier last lay.
            body->SetPosition({loose->position().x, loose->position().y});
            body->SetRotation(loose->eulerAngles().z);
            body->SetVelocity({launch.x, launch.y});
        }
    }
    D::Info("L081: Julia vomits her pacifier");
    Common::Kit::UnlockAchievement("L081_A0", kUnlockRule);
}

void BabyInCradleController::OnCryDelayElapsed() {
    isPacifierBlocked = false;
    // The baby may have fallen asleep during the delay; the sleeping face must then not be
    // replaced.
    if (isCrying) SetFace(crySprite);
}

// Shared by the pacifier's return and by falling asleep. It may run when the baby is not crying,
// and then sets the same calm values again.
void BabyInCradleController::CalmDown(bool restorePacifier) {
    isCrying = false;
    SendWhileLive(ChangeBabyCryingStateCommand(false));
    sleepyValueChangeSpeed = sleepyValueChangeSpeedWhenCalm;
    if (auto* pulse = juliaIdleScale.get()) {
        pulse->scaleIntensity = {0.0f, 0.01f, 0.0f};
        pulse->scaleFrequency = 10.0f;
    }
    if (restorePacifier) {
        if (auto* inMouth = pacifierInMouth.get()) inMouth->gameObject().SetActive(true);
        // The activeSelf test keeps repeated contacts from logging the return again.
        if (auto* loose = pacifier.get(); loose && loose->gameObject().activeSelf()) {
            loose->gameObject().SetActive(false);
            D::Info("L081: the pacifier is back in Julia's mouth");
        }
    }
}

void BabyInCradleController::OnAsleepChanged(bool asleep) {
    if (!asleep) return;
    // The last calm sprite doubles as the sleeping face.
    if (!calmSpriteList.empty()) SetFace(calmSpriteList.back());
    SendWhileLive(StopStoryBubbleCommand());
    auto* manager = Modules::GameManager::InstanceOrNull();
    // Without a game manager the trigger is still sent, with a null flow.
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand("End", manager ? manager->GetCurrentFlow() : nullptr));
}

void BabyInCradleController::SetFace(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* face = juliaSpriteRenderer.get()) face->SetSprite(sprite);
}

// ---------------------------------------------------------------- the story bubble

void StoryBubbleController::Start() {
    Listen<Event::NotifyStoryBubbleStopsArgs>(*this, [this] { OnStoryBubbleStops(); });
    Listen<Event::NotifyStoryBubbleStartsArgs>(*this, [this] { OnStoryBubbleStarts(); });
}

void StoryBubbleController::Update() {
    // The timer stands still until the stories have started and for good once they have stopped.
    if (isStopped || !isStarted) return;
    storyTimer += engine::Time::deltaTime();
    if (storyTimer >= changeStoryTimeLimit) {
        ChangeStory();
        SendWhileLive(ChangeMouthCommand(false));
        D::Info("current story stops");
        // Restarts as the old story begins to hide, so hiding and reopening count towards the next
        // story's time.
        storyTimer = 0.0f;
    }
}

void StoryBubbleController::OnStoryBubbleStarts() {
    // Stopped for good: a late start tells nothing.
    if (isStopped) return;
    isStarted = true;
    // Moves the bubble to its target before it opens, so it does not appear at an old place.
    if (auto* follow = talkingBubbleFollowTargetComponent.get()) follow->SetToTargetPosImmediately();
    ShowStory(currentStoryIndex);
    storyTimer = 0.0f;
    if (auto* bubble = talkingBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
    SendWhileLive(ChangeMouthCommand(true));
    AudioKit::PlaySound(SoundEvent::L081_Story_Tell, EAudioPlayerType::Sound);
    D::Info("story bubble starts");
}

// Steps through the list in a ring: with three stories the index goes 0, 1, 2, 0. An empty list
// keeps it at 0, which ShowStory ignores.
void StoryBubbleController::ChangeStory() {
    currentStoryIndex += 1;
    if (currentStoryIndex >= static_cast<int>(storyAnimatorList.size())) currentStoryIndex = 0;
    // The pictures are swapped in the hide callback, not here, so the old one is not replaced
    // while the bubble is still closing.
    if (auto* bubble = talkingBubble.get()) bubble->HideBubble(0.0f, true, engine::LiveHandler<void()>(engine::LiveTarget(*this), [this] { ShowNextStory(); }));
}

void StoryBubbleController::ShowNextStory() {
    // The stop can arrive between the hide call and its callback.
    if (isStopped) return;
    HideAllStories();
    ShowStory(currentStoryIndex);
    if (auto* bubble = talkingBubble.get()) bubble->OpenBubble(1.0f, 0.2f);
    // The mouth and the voice wait a second after the reopening call, and OnNextStoryShown checks
    // for a stop once more.
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { OnNextStoryShown(); });
}

void StoryBubbleController::HideAllStories() {
    for (auto& story : storyAnimatorList) SetShown(story.get(), false);
}

void StoryBubbleController::OnNextStoryShown() {
    if (isStopped) return;
    SendWhileLive(ChangeMouthCommand(true));
    AudioKit::PlaySound(SoundEvent::L081_Story_Tell, EAudioPlayerType::Sound);
    D::Info("next story shows");
}

void StoryBubbleController::OnStoryBubbleStops() {
    // Set before anything else, so a pending hide callback or talk timer finds it; nothing in this
    // controller clears it again.
    isStopped = true;
    if (auto* bubble = talkingBubble.get()) bubble->HideBubble(0.0f, true);
    SendWhileLive(ChangeMouthCommand(false));
    D::Info("story bubble stops");
}

void StoryBubbleController::ShowStory(int index) {
    if (index >= 0 && index < static_cast<int>(storyAnimatorList.size())) SetShown(storyAnimatorList[static_cast<size_t>(index)].get(), true);
}

// ---------------------------------------------------------------- the mouth

void MouthController::Start() {
    Listen<Event::NotifyMouthChangeArgs>(*this, [this](const Event::NotifyMouthChangeArgs& e) { OnMouthChange(e); });
    // The mouth rests until the first change event arrives.
    if (auto* a = animator.get()) a->Play(idleAnimation);
}

void MouthController::OnMouthChange(const Event::NotifyMouthChangeArgs& e) {
    if (auto* a = animator.get()) a->Play(e.isTalking ? talkAnimation : idleAnimation);
}

// ---------------------------------------------------------------- the cradle's sound

void CradleSoundController::Start() {
    unit_ = gameObject().GetComponent<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit>();
    Listen<Event::NotifyCradleSoundArgs>(*this, [this](const Event::NotifyCradleSoundArgs& e) { OnCradleSound(e); });
    // With no model the shake and crying subscriptions are left out, while the parameter is still
    // sent at its resting 0.
    if (auto* model = Model()) {
        model->IsShakingHard.Subscribe(*this, [this](bool value) { OnShakingHardChanged(value); });
        model->IsBabyCrying.Subscribe(*this, [this](bool value) { OnBabyCryingChanged(value); });
    }
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateCryingRtpc(); });
}

void CradleSoundController::OnCradleSound(const Event::NotifyCradleSoundArgs& e) { AudioKit::PlaySound(e.soundTableId, EAudioPlayerType::Sound); }

void CradleSoundController::OnShakingHardChanged(bool value) {
    // Reacts to the change to true only, so leaving the range is silent.
    if (!value) return;
    auto* setter = gameObject().GetComponent<Modules::AudioSystem::Units::AudioSoundHubSetter>();
    AudioKit::PlaySound(setter ? setter->soundTableId : 0, EAudioPlayerType::Sound);
}

void CradleSoundController::OnBabyCryingChanged(bool value) {
    // Starts from the present value, and only the field changes here; UpdateCryingRtpc passes it
    // on to the audio system.
    tween::Float(cryingRtpcValue, value ? 100.0f : 0.0f, 0.2f, [this](float v) { cryingRtpcValue = v; }).SetTarget(*this);
}

void CradleSoundController::UpdateCryingRtpc() {
    auto* unit = unit_.get();
    AudioKit::SetRtpcValue(unit ? unit->GetRealtimeParameterId() : 0u, cryingRtpcValue, EAudioPlayerType::Sound);
}

// ---------------------------------------------------------------- the cockroach

void CockroachController::Start() {
    auto* picture = cockroachSpriteRenderer.get();
    if (!picture) return;
    // Kept so that Crush can switch off the same collider whose contacts are watched here.
    cockroachCollider = picture->gameObject().GetComponent<engine::Collider2D>();
    engine::OnTriggerEnter2DAsObservable(picture->gameObject())
        .Where([](engine::Collider2D* other) { return other && other->gameObject().GetComponent<Gameplay::CrushDetector>() != nullptr; })
        .Subscribe(*this, [this](engine::Collider2D* other) { OnCrushContact(other); });
}

void CockroachController::Update() { Tick(engine::Time::deltaTime()); }

void CockroachController::Tick(float dt) {
    if (isRunning) return;
    waitTimer += dt;
    if (waitTimer >= waitTime) {
        // Must be set before the call: a refused run calls OnPathComplete at once, which clears
        // the flag. In the other order it would stay true and the cockroach would never run again.
        isRunning = true;
        RunRandomPath();
    }
}

void CockroachController::OnCrushContact(engine::Collider2D*) { Crush(); }

void CockroachController::RunRandomPath() {
    const int count = static_cast<int>(paths.size());
    if (count < 2) {
        // No index other than the last can be drawn: the run waits as if it had ended at once.
        D::Err(gameObject().name(), ": the cockroach has ", count, " path(s) and needs two to run; it rests on");
        // Draws a fresh wait, so the error comes back once per wait and not in every frame.
        OnPathComplete();
        return;
    }
    // Starting at the last index forces at least one draw. Range leaves out count, so with three
    // paths and a last index of 1 the result is 0 or 2; with fewer than two paths the loop might
    // never end.
    int index = lastPathIndex;
    while (index == lastPathIndex) index = engine::Random::Range(0, count);
    lastPathIndex = index;
    D::Info("L081: the cockroach runs path " + std::to_string(index));
    auto* path = paths[static_cast<size_t>(index)].get();
    if (!path || path->waypoints.empty()) {
        D::Err(gameObject().name(), ": the cockroach's path ", index, " has no waypoints; it rests on");
        OnPathComplete();
        return;
    }
    // Reverses the path's own list in place, and the new order lasts. The next run on this path
    // starts from that order, still with an even chance of either direction.
    if (engine::Random::Range(0, 2) == 0) std::reverse(path->waypoints.begin(), path->waypoints.end());
    if (pathTween) pathTween.Kill(false);
    // Puts the cockroach at the first waypoint, so the run does not begin with a crossing from
    // where the last one ended.
    transform().SetPosition(path->waypoints.front());
    // Looking along its way (its picture's front is its x).
    tween::PathOptions options{engine::PathType::CatmullRom, engine::PathMode::Sidescroller2D, 10, false, true};
    // The tween gets a copy of the waypoints, so later reversals cannot disturb it. Being speed
    // based, it reads speed as units per second: 20 units at 5 take 4 s.
    pathTween = tween::Path(transform(), std::vector<engine::Vector3>(path->waypoints), speed, options)
                    .SetSpeedBased(true)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete(*this, [this] { OnPathComplete(); });
}

// Serves finished and refused runs alike, and is the one place here that clears isRunning.
void CockroachController::OnPathComplete() {
    isRunning = false;
    waitTime = MinMaxExtensions::RandomInRange(spawnTimeRange);
    waitTimer = 0.0f;
}

void CockroachController::Crush() {
    Common::Kit::UnlockAchievement("L081_A1", kUnlockRule);
    AudioKit::PlaySound(SoundEvent::L081_Cockroach_Crush, EAudioPlayerType::Sound);
    if (cockroachGhostEffectTemplate) engine::Instantiate(*cockroachGhostEffectTemplate, transform().position(), engine::Quaternion::identity());
    if (pathTween) pathTween.Kill(false);
    // With the collider off, no further contact can crush it a second time.
    if (auto* collider = cockroachCollider.get()) collider->SetEnabled(false);
    if (auto* picture = cockroachSpriteRenderer.get()) picture->SetEnabled(false);
    D::Info("L081: the cockroach is crushed");
}

}  // namespace Codes::Levels::L081::Container::ViewController
