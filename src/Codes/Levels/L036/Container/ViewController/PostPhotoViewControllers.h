#pragma once
// The level's view controllers.
//
// ComparingCameraController follows the feed's comparing progress p: the comparing camera
// slides (0.1 s, in-out cubic, never stopped) to start + (end - start) x clamp(p, 0, 1); at 0
// both framings hide, at 1 or more only the side-by-side framing shows, in between only the
// comparing one. RightHand hides both.
//
// SpotGameController runs the spot-the-difference game of the imagination mode: VirtualAim
// opens the thinking bubble, clears the misses and the crosses and resets the spots; a miss
// leaves a cross where the aim was, and failCountMax misses hand the controls back and close
// the bubble; the try that finds the last spot finishes the game (the aim leaves), shows the
// win effect, unlocks "L036_A2" and, spotGameDoneHoldTime later, closes the bubble and hands
// the controls back. The bubble's photo is the first or second compared post's.
//
// BackgroundController moves the time-passing background on, one stage at a time, only on
// frames of "Interaction" with the right hand in control: each stage sets the phone's clock and
// battery and makes two more new posts ready.
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/MiscItem/BatteryControl.h"
#include "Codes/Levels/Common/Utils/DigitalTimerControl.h"
#include "Codes/Levels/L036/Container/PostPhotoContainer.h"
#include "Codes/Levels/L036/Interaction/InteractableSpot.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L036::Container::ViewController {

class ComparingCameraController : public PostPhotoViewController {
public:
    ENGINE_TYPE_NAME(ComparingCameraController)
    engine::Ref<engine::VirtualCamera> comparingCamera;
    engine::Ref<engine::VirtualCamera> comparingStartCamera;
    engine::Ref<engine::VirtualCamera> comparingEndCamera;
    engine::Ref<engine::VirtualCamera> comparingSideBySideCamera;

    void Start() override;
    void OnChangeComparingCamera(float comparingProgress);
    void OnPlayerControlTypeChanged(EPlayerControlType type);
};

class SpotGameController : public PostPhotoViewController {
public:
    ENGINE_TYPE_NAME(SpotGameController)
    engine::Ref<engine::ParticleSystem> winParticle;
    std::shared_ptr<engine::Sprite> peterPost;
    std::shared_ptr<engine::Sprite> dylanPost;
    engine::Ref<engine::SpriteRenderer> postSpriteRenderer;
    std::shared_ptr<engine::Prefab> crossPrefab;
    engine::Ref<engine::Transform> crossContainer;
    engine::Ref<Common::Bubbles::BaseMangaBubble> thinkingBubble;
    int failCountMax = 3;
    float spotGameDoneHoldTime = 3.0f;
    // Run time.
    std::vector<engine::Ref<Interaction::InteractableSpot>> spots;
    int failCount = 0;

    void Start() override;
    void OnPlayerControlTypeChanged(EPlayerControlType type);
    void StartSpotGame();
    void OnTrySpot(bool isHit, const engine::Vector3& position);
    void OnChangeInBubblePhoto(bool isFirstComparingPost);
    void EndSpotGame();
    bool AreAllSpotsChecked() const;
    void HideThinkingBubble();
};

class BackgroundController : public PostPhotoViewController, public virtual FlowMachine::IOnInteractionUpdate {
public:
    ENGINE_TYPE_NAME(BackgroundController)
    engine::Ref<Common::Utils::DigitalTimerControl> digitalTime;
    engine::Ref<Common::MiscItem::BatteryControl> battery;
    std::vector<engine::Ref<engine::Transform>> bgList;
    std::vector<float> bgStayTimeList;
    std::vector<Common::Utils::DigitalTimerControl::IntVector3> digitalTimeList;
    std::vector<float> batteryLevelList;
    // Run time.
    int currentBgIndex = 0;
    float stayTimer = 0.0f;

    void Start() override;
    void OnInteractionUpdate() override;
    // One frame's step with its time (public for tests).
    void Advance(float deltaTime);
};

}  // namespace Codes::Levels::L036::Container::ViewController
