#pragma once
// Teenage Adam at the theatre gate, the level's main actor. He walks with the move input and uses
// the machine he stands at with the interaction press (through his interactable actor, which sits
// on a child object of its own: the machines turn away an actor on his own object).
//
// His look follows the model: with the bucket the "_HandsUp" skin and the held bucket; its popcorn
// stands at min(count, 50) x 2 / 50 - 1.5 (float division), in the held and the put-down bucket
// alike. ToBack (the claw game) puts the bucket down and shows his back; ToFront takes it up again.
// The ending's two walks are linear tweens: to the meeting point at meetSpeed, then to the
// projection room over leaveDuration, facing the way he goes.
#include <functional>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L056/Container/WaitInTheaterContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L056 {

class TheaterGateMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                       public Container::WaitInTheaterContainerUser {
public:
    ENGINE_TYPE_NAME(TheaterGateMainActorController)
    static constexpr const char* kDefaultSkin = "Adam_Teen_Default";
    static constexpr const char* kHandsUpSkin = "Adam_Teen_Default_HandsUp";
    static constexpr const char* kBackSkin = "Adam_Teen_Default_Back";

    // Scene data.
    engine::Ref<engine::GameObject> topSlot;
    engine::Ref<engine::Transform> holdPopcorn;
    engine::Ref<engine::GameObject> placedSlot;
    engine::Ref<engine::GameObject> placedPopcorn;
    engine::Ref<engine::Transform> meetPosition;
    engine::Ref<engine::Transform> projectionRoomPosition;
    float meetSpeed = 200.0f;
    float leaveDuration = 5.0f;

    void ToFront();
    void ToBack();
    void ToIdle();
    void MeetWithVickey(std::function<void()> onComplete);
    void MoveToProjectionRoom(std::function<void()> onComplete);

    // The popcorn's height in the bucket for `count` pieces.
    static float FillHeight(int count);

protected:
    void InitActor() override;

private:
    void OnBucketHeldChanged(bool held);
    void OnPopcornCountChanged(int count);
    void Skin(const char* skin);
    void WalkTo(const engine::Vector3& to, float duration, std::function<void()> onComplete);
    bool HasBucket() const;
};

}  // namespace Codes::Levels::L056
