#pragma once
// The cabin service of L033: the flight attendant, the hook that tells her she has arrived, and
// the close-up of Adam drinking.
//
// AttendantController: a call while a visit or a peek is under way (callLockout) is dropped.
// A peek (the cup still holds water): the far attendant carries water, the animator's "Peek",
// locked for peekTime. A refill (the cup is empty): locked; the refill calls are counted (the
// bucket's call too, peeks not) and every bringBucketInterval-th brings the bucket; fallDelay
// later the cup falls (Falling); the far attendant's skin shows what she carries, the close one
// holds the first frame of "BringWater" or "BringBucket", and the animator walks her up. When
// the animator leaves its hooked state (AttendantAnimatorStateBehavior) the cup state becomes
// Refilling, and from that moment R: the close attendant plays her clip; at R + placeCupTime
// the cup stands on the tray (OnTrayWithWater), or at R + placeBucketTime the bucket does
// (IsBucket, and "L033_A3" at R + unlockAchievementDelay); returnToIdleDelay… after that the
// close attendant idles, moveBackDelay after it she walks back ("MoveBack", the far skin
// "CabinCrew_Back") and returnTime later the visit ends (AttendantReturnedCommand, unlocked).
// A bringBucketInterval below 1 is a scene error: logged, and no call brings the bucket.
//
// DrinkWaterController: on Drinking, one sequence: farCam tilts to (cameraRot, 0, 0) while the
// close-up cup rises waterCupMoveDist (out-quad, drinkTweenTime), the cup tips ("Tip"), stays
// drinkTime, and both go back (in-quad, drinkTweenTime); then PuttingDown.
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "engine/animator/Animator.h"
#include "engine/animator/StateMachineBehaviour.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L033::Container::ViewController {

class AttendantController : public WaitInPlaneViewController {
public:
    ENGINE_TYPE_NAME(AttendantController)
    static constexpr const char* kAchievement = "L033_A3";
    static constexpr const char* kSkinBringWater = "CabinCrew_BringWater";
    static constexpr const char* kSkinBringBucket = "CabinCrew_BringBucket";
    static constexpr const char* kSkinBack = "CabinCrew_Back";
    static constexpr const char* kClipBringWater = "BringWater";
    static constexpr const char* kClipBringBucket = "BringBucket";
    static constexpr int kBringWater = engine::Animator::StringToHash("BringWater");
    static constexpr int kBringBucket = engine::Animator::StringToHash("BringBucket");
    static constexpr int kMoveBack = engine::Animator::StringToHash("MoveBack");
    static constexpr int kPeek = engine::Animator::StringToHash("Peek");

    // Scene data.
    engine::Ref<engine::Animator> attendantAnimator;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> farAttendant;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> closeAttendant;
    int bringBucketInterval = 3;
    float peekTime = 2.5f;
    float returnTime = 2.0f;
    float fallDelay = 1.0f;
    float unlockAchievementDelay = 1.4f;
    float placeCupTime = 0.33333f;
    float placeBucketTime = 0.5f;
    float returnToIdleDelayFromWater = 0.45f;
    float returnToIdleDelayFromBucket = 0.6f;
    float moveBackDelay = 1.5f;
    // Run time.
    int numTimesBroughtWater = 0;
    bool useBucket = false;
    bool callLockout = false;

    void Start() override;
    void OnCallAttendant(bool isRefill);
    void OnCupStateChanged(ECupState state);
    void BringRefill();
    void PlaceCup();
    void PlaceBucket();
    void ScheduleWalkBack();
    void WalkBack();
    void FinishVisit();

private:
    void Trigger(int id);
    void SetFarSkin(const char* skin);
    void PoseClose(const char* clip);
    void PlayClose(const char* clip);
    void CloseToIdle();
};

// The hook on the attendant animator's walk-up state: leaving it means she is at Adam's seat.
class AttendantAnimatorStateBehavior : public engine::StateMachineBehaviour, public WaitInPlaneContainerUser {
public:
    const char* TypeName() const override { return "AttendantAnimatorStateBehavior"; }
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

class DrinkWaterController : public WaitInPlaneViewController {
public:
    ENGINE_TYPE_NAME(DrinkWaterController)
    static constexpr int kTip = engine::Animator::StringToHash("Tip");

    // Scene data.
    engine::Ref<engine::VirtualCamera> farCam;
    engine::Ref<engine::Transform> waterCup;
    engine::Ref<engine::Animator> waterCupCloseAnimator;
    float cameraRot = 3.0f;
    float waterCupMoveDist = 5.0f;
    float drinkTweenTime = 1.0f;
    float drinkTime = 2.0f;
    // Run time: the close-up cup's local y at the start.
    float restHeight = 0.0f;

    void Start() override;
    void OnCupStateChanged(ECupState state);
    void DrinkSequence();
};

}  // namespace Codes::Levels::L033::Container::ViewController
