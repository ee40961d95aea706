#pragma once
// Adam in the amusement park. He starts seated on the bench (his seated picture shown, the
// skeletal figure hidden, the hot-dog stack and balloon anchor on their seated places); the
// interaction input stands him up, and on foot he walks and touches the park's interactables.
// His posture is the model's AdamState; he follows every change of it:
//   Sitting     seated picture; the carried hot dogs are handed over (GiveHotDogsToParents)
//   Walking     the skeletal figure, the idle clip; the wind chain stops
//   Ascending   the take-off: the shadow fades, "Float_Up", the floating body rises (its gravity
//               to ascendGrav over floatTransitTime), then "Float_Idle" and the wind gusts
//   Floating    he hovers (gravity 0; full two-axis control)
//   Descending  he sinks (gravity descendGrav; horizontal control only) and lands below
//               floorLand (platformLand over a platform), walking again floatTransitTime later.
// A posture change kills the running take-off tween, so a pop during the take-off leaves him
// hovering instead of rising on.
//
// Asking (Dad's coins, a vendor's hot dog or balloons) opens his bubble with the wanted picture
// and locks his input; a vendor's serve, or 2 s after the bubble without coins, releases him.
// The tenth carried hot dog gives "L019_A1". The balloon bear sold out while he has coins serves
// nothing: the locks are cleared waitForResponseTime after the bubble in that case too.
#include <functional>
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L019 {

namespace Gameplay {
class HotDog;
}

class AmusementParkMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                         public Container::WaitInAmusementContainerUser {
public:
    ENGINE_TYPE_NAME(AmusementParkMainActorController)

    static constexpr const char* kFloatUp = "Float_Up";
    static constexpr const char* kFloatDown = "Float_Down";
    static constexpr const char* kFloatIdle = "Float_Idle";
    static constexpr const char* kIdleBack = "Idle_Back";
    static constexpr const char* kUntieShoelaces = "UntieShoelaces";
    static constexpr const char* kSkinFront = "Adam_Young_Default";
    static constexpr const char* kSkinBack = "Adam_Young_Default_Back";

    // Scene data.
    engine::Ref<Common::Bubbles::BaseMangaBubble> bubble;
    engine::Ref<engine::Transform> requestCoinIconGroup;
    engine::Ref<engine::Transform> requestHotDogIconGroup;
    engine::Ref<engine::Transform> requestBalloonIconGroup;
    // Builds a new hot dog (an object carrying a HotDog) under the given parent.
    std::function<Gameplay::HotDog*(engine::Transform& parent)> hotDogPrefab;
    engine::Ref<engine::Transform> hotDogContainer;
    engine::Ref<engine::Transform> sittingHotDogContainerContainer;
    engine::Ref<engine::Rigidbody2D> balloonAnchor;
    engine::Ref<engine::Transform> defaultBalloonAnchorContainer;
    engine::Ref<engine::Transform> sittingBalloonAnchorContainer;
    engine::Ref<engine::SortingGroup> standingBalloonContainerSortingGroup;
    engine::Ref<engine::Transform> sittingAdam;
    engine::Ref<engine::SpriteRenderer> shadowRenderer;
    engine::Ref<engine::Rigidbody2D> baseAdam;
    engine::Ref<engine::Rigidbody2D> floatingAdam;
    engine::Ref<engine::SpringJoint2D> floatingAdamSpring;
    engine::Ref<engine::Collider2D> groundCollider;
    // Tuning.
    float bubbleShowTime = 2.0f;
    float waitForResponseTime = 2.0f;
    float pickUpCoinTime = 1.0f;
    int maxHotDogsGiven = 2;
    int numHotDogsForAchievement = 10;
    int numBalloonsToFloat = 4;
    float verticalForceMult = 5.0f;
    float horizontalForceMult = 5.0f;
    MorvLib::Types::MinMaxFloat windForceStrength{-1.0f, -5.0f};
    MorvLib::Types::MinMaxFloat windForceTime{2.0f, 4.0f};
    float floatTransitTime = 2.0f;
    float floatTimeScale = 0.5f;
    float shadowFadeTime = 0.5f;
    float ascendGrav = -1.0f;
    float descendGrav = 1.0f;
    float toggleCollisionY = 15.0f;
    float platformLand = 15.0f;
    float floorLand = 5.5f;
    // Run-time state.
    bool moveLockout = false;
    bool interactionLockout = false;
    std::vector<engine::Ref<Gameplay::HotDog>> hotDogs;
    int numAttachedBalloons = 0;
    engine::Vector2 floatInput;
    int numHotDogsGiven = 0;
    bool groundCollisionDisabled = false;
    float windForce = 0.0f;
    bool overPlatform = false;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void FixedUpdate() override;

    // Called by the floor coins: Adam bends down for pickUpCoinTime, his input locked.
    void PickUpCoin();
    void SetOverPlatform(bool over) { overPlatform = over; }
    bool IsRequestPending() const { return !requestTimer_.DisposableTimer.IsDisposed(); }
    bool IsReleasePending() const { return !releaseTimer_.DisposableTimer.IsDisposed(); }
    bool IsWindBlowing() const { return windTween_.IsActive(); }

    // The handlers (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void GiveHotDogsToParents();
    void OnTalkToDad(bool giveCoins);
    void OnRequestItem(Container::EItem item);
    void OnServeHotDog();
    void OnServeBalloon(engine::HingeJoint2D* joint, engine::Transform* balloon);
    void OnBalloonPopped();
    void CheckHeight();
    void ApplyFloatForces();

protected:
    void InitActor() override;

private:
    void SetLocks(bool locked) { moveLockout = interactionLockout = locked; }
    void PlayIdle();
    void Play(const char* clip, bool instantly = false);
    void FaceBack();
    void FaceFront();
    void StartAscending();
    void StartWindPulse();
    void Land();
    // The balloon anchor's kinematic body is carried to the place it sits in (Adam's hand, or
    // his seat), so the cords of his balloons follow him when he walks and flies.
    void CarryBalloonAnchor();
    void FadeShadow(bool in);
    void SwitchState(Container::EAdamState state);
    float FloatingHeight() const;

    engine::Ref<engine::Transform> hotDogContainerParent_;
    engine::Ref<engine::Transform> balloonAnchorTransform_;
    engine::Vector3 shadowScale_{1, 1, 1};
    float shadowAlpha_ = 1.0f;
    engine::Tween windTween_;
    engine::Tween gravityTween_;
    TesskUtil::Core::FluentExt::RxTimerInfo requestTimer_;
    // The release waitForResponseTime after the bubble of the latest request (without coins, or
    // for balloons: the bear sold out serves nothing); a newer request or a served balloon drops it.
    TesskUtil::Core::FluentExt::RxTimerInfo releaseTimer_;
};

}  // namespace Codes::Levels::L019
