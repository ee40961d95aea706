#pragma once
// The cradle level's view controllers, each on the level's container:
//
// EyePositionController  an eye that follows the swinging cradle: the broadcast rotation, clamped
//                        to cradleRotationRange (and stored back), places the eye between the
//                        ends of eyeRangeX and eyeRangeY. A range of no length, which has no
//                        inside to place by, is refused when the eye starts (an error naming the
//                        object; the eye then stays where it is).
// BabyInCradleController the baby: sleepiness grows 0.02/s while calm, 0.005/s while crying;
//                        each rise of its body's speed through 12 u/s adds 0.3 nausea, which
//                        decays 0.1/s; at 1 the baby vomits its pacifier ("L081_A0"), loses 0.2
//                        sleepiness and cries until the loose pacifier touches its mouth after a
//                        1 s block (one that lies in her reach when the block ends counts
//                        then). At sleepiness 1 it falls asleep: StopAdamControlCommand, the
//                        calm-down (ChangeBabyCryingStateCommand(false)), StopStoryBubbleCommand
//                        and "End", in that order, once.
// StoryBubbleController  the story pictures in the talking bubble, changing every
//                        changeStoryTimeLimit seconds from "Interaction" on, until the baby
//                        sleeps. The reopening step and the one-second talk timer are bound to
//                        the controller and look at the stop, so nothing opens or talks once the
//                        stories have stopped (nor after the level is gone).
// MouthController        the talking mouth: its animator plays talkAnimation or idleAnimation.
// CradleSoundController  the swing sound each time IsShakingHard turns true, the crying
//                        parameter (0 calm, 100 crying, 0.2 s tweens) sent every frame, and any
//                        id that NotifyCradleSoundArgs brings.
// CockroachController    a cockroach that runs one of its paths 15 s after its start and then 8
//                        to 16 s after each run ends, never the same path twice in a row (the
//                        first never path 0); a CrushDetector meeting it crushes it ("L081_A1",
//                        sound 8100004, its ghost). A path list of fewer than two paths cannot
//                        draw a path other than the last: the run is refused with an error
//                        naming the object, and the cockroach rests on.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L081/Container/ShakeCradleContainer.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

class FollowTarget;

namespace Codes::Levels::Common {
class IdleScaleControl;
namespace Bubbles {
class BaseMangaBubble;
}
}  // namespace Codes::Levels::Common

namespace Codes::Levels::L081::Container::ViewController {

using MinMaxFloat = MorvLib::Types::MinMaxFloat;

class EyePositionController : public ShakeCradleViewController {
public:
    ENGINE_TYPE_NAME(EyePositionController)

    // Scene data.
    MinMaxFloat cradleRotationRange{-30.0f, 30.0f};
    MinMaxFloat eyeRangeX{0.0f, 0.0f};
    MinMaxFloat eyeRangeY{0.0f, 0.0f};
    // Run time.
    float cradleRotation = 0.0f;

    void Start() override;
    void OnCradleRotationBroadcast(const Event::NotifyCradleRotationBroadcastArgs& e) { cradleRotation = e.rotation; }
    engine::Vector2 GetEyePosition();
    void UpdateEyePosition();
    // False for a rotation range of no length (or an inverted one).
    bool HasUsableRange() const { return cradleRotationRange.Max > cradleRotationRange.Min; }
};

class BabyInCradleController : public ShakeCradleViewController {
public:
    ENGINE_TYPE_NAME(BabyInCradleController)

    // Scene data.
    std::vector<std::shared_ptr<engine::Sprite>> calmSpriteList;
    std::shared_ptr<engine::Sprite> nauseousSprite;
    std::shared_ptr<engine::Sprite> vomitSprite;
    std::shared_ptr<engine::Sprite> crySprite;
    engine::Ref<engine::ParticleSystem> babySnoreParticles;
    engine::Ref<engine::ParticleSystem> adamSnoreParticles;
    engine::Ref<engine::SpriteRenderer> juliaSpriteRenderer;
    engine::Ref<Common::IdleScaleControl> juliaIdleScale;
    engine::Ref<engine::Transform> mouthTrigger;
    engine::Ref<engine::Transform> pacifierInMouth;
    engine::Ref<engine::Transform> pacifier;
    engine::Vector2 vomitPacifierSpeed{12.0f, 12.0f};
    float sleepyValueChangeSpeedWhenCalm = 0.02f;
    float sleepyValueChangeSpeedWhenCry = 0.005f;
    float sleepyValueInstantChangeWhenVomit = -0.2f;
    float nauseousValueInstantChangeWhenShakeWidely = 0.3f;
    float nauseousValueChangeSpeed = -0.1f;
    float speedLimitWhenTriggerNauseous = 12.0f;
    // Run time.
    bool isCrying = false;
    bool isPacifierBlocked = false;
    float sleepyValue = 0.0f;
    float sleepyValueChangeSpeed = 0.0f;
    float nauseousValue = 0.0f;
    float cryDelayAfterVomit = 1.0f;
    float lastSpeed = 0.0f;
    engine::ReactiveProperty<bool> isAsleep{false};
    engine::Ref<engine::Rigidbody2D> babyRigidbody;

    void Start() override;
    void Update() override;
    // The per-frame step with a frame time of `dt`.
    void Step(float dt);
    bool IsReturningPacifier(engine::Collider2D* other) const;
    void OnPacifierReturned(engine::Collider2D* other);
    void CalmDown(bool restorePacifier);
    void Vomit();
    void OnCryDelayElapsed();
    void OnAsleepChanged(bool asleep);
    void UpdateSleepyValue(float dt);
    void UpdateFaceSprite();
    void UpdateNauseousValue(float dt);
    void CheckShakeSpeed();

private:
    void SetFace(const std::shared_ptr<engine::Sprite>& sprite);
};

class StoryBubbleController : public ShakeCradleViewController {
public:
    ENGINE_TYPE_NAME(StoryBubbleController)

    // Scene data.
    std::vector<engine::Ref<engine::Animator>> storyAnimatorList;
    engine::Ref<Common::Bubbles::BaseMangaBubble> talkingBubble;
    engine::Ref<FollowTarget> talkingBubbleFollowTargetComponent;
    float changeStoryTimeLimit = 10.0f;
    // Run time.
    float storyTimer = 0.0f;
    int currentStoryIndex = 0;
    bool isStopped = false;
    bool isStarted = false;

    void Start() override;
    void Update() override;
    void OnStoryBubbleStarts();
    void OnStoryBubbleStops();
    void ChangeStory();
    void ShowNextStory();
    void HideAllStories();
    void OnNextStoryShown();

private:
    void ShowStory(int index);
};

class MouthController : public ShakeCradleViewController {
public:
    ENGINE_TYPE_NAME(MouthController)

    // Scene data.
    engine::Ref<engine::Animator> animator;
    std::string talkAnimation = "ANM_Mouth_Talk";
    std::string idleAnimation = "ANM_Mouth_Idle";

    void Start() override;
    void OnMouthChange(const Event::NotifyMouthChangeArgs& e);
};

class CradleSoundController : public ShakeCradleViewController {
public:
    ENGINE_TYPE_NAME(CradleSoundController)

    // Run time: 0 calm, 100 crying.
    float cryingRtpcValue = 0.0f;

    void Start() override;
    void OnCradleSound(const Event::NotifyCradleSoundArgs& e);
    void OnShakingHardChanged(bool value);
    void OnBabyCryingChanged(bool value);
    void UpdateCryingRtpc();

private:
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> unit_;
};

class CockroachController : public ShakeCradleViewController {
public:
    ENGINE_TYPE_NAME(CockroachController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> cockroachSpriteRenderer;
    std::shared_ptr<engine::Prefab> cockroachGhostEffectTemplate;
    std::vector<engine::Ref<engine::TweenPath>> paths;
    float speed = 5.0f;
    MinMaxFloat spawnTimeRange{8.0f, 16.0f};
    // Run time.
    engine::Ref<engine::Collider2D> cockroachCollider;
    engine::Tween pathTween;
    float waitTimer = 0.0f;
    float waitTime = 15.0f;
    bool isRunning = false;
    int lastPathIndex = 0;

    void Start() override;
    void Update() override;
    // The run clock with a frame time of `dt`.
    void Tick(float dt);
    void OnCrushContact(engine::Collider2D* other);
    void RunRandomPath();
    void OnPathComplete();
    void Crush();
};

}  // namespace Codes::Levels::L081::Container::ViewController
