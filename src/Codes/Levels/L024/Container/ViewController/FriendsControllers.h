#pragma once
// The friends' side of hide and seek.
//
// HidingSpotsController: one friend's hiding spots, a HidingObjectFriend on each (the active ones
// on its object and below, found at start). One spot is shown at a time, chosen at random at
// start; on every hide-to-another-spot event (whichever friend asks) the friend moves: a random
// spot, or the next one in order when the draw is the current one (so with three or more spots
// the next one is twice as likely as each other one), which is shown and reset.
//
// FriendsIconController: a friend's icon, a circle whose "_Fill" empties at start, fills when
// that friend is marked and empties on every hide-to-another-spot event (each over
// circleAnimationDuration).
//
// IntroFriendsGroupController: the friends seen at the start; their animator's "Hide" trigger is
// set on "Introduction" and on every catch.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L024/Container/WaitInHideSeekContainer.h"
#include "Codes/Levels/L024/Gameplay/HidingObjects.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L024::Container::ViewController {

class HidingSpotsController : public WaitInHideSeekViewController {
public:
    ENGINE_TYPE_NAME(HidingSpotsController)

    // Scene data.
    EFriend friendType = EFriend::Peter;

    int SpotCount() const { return static_cast<int>(spots_.size()); }
    int CurrentSpotIndex() const { return currentSpotIndex_; }
    Gameplay::HidingObjectFriend* Spot(int i) const { return spots_[static_cast<size_t>(i)].get(); }

    void Start() override;
    // The friend moves on (public for tests).
    void HideToAnotherSpot();

private:
    void ActivateSpot(int k);

    std::vector<engine::Ref<Gameplay::HidingObjectFriend>> spots_;
    int currentSpotIndex_ = 0;
};

class FriendsIconController : public WaitInHideSeekViewController {
public:
    ENGINE_TYPE_NAME(FriendsIconController)
    static constexpr const char* fillProperty = "_Fill";

    // Scene data.
    EFriend friendType = EFriend::Peter;
    engine::Ref<engine::SpriteRenderer> circle;
    float circleAnimationDuration = 0.5f;

    void Start() override;

private:
    void TweenFill(float to, float duration);
};

class IntroFriendsGroupController : public WaitInHideSeekViewController, public virtual FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(IntroFriendsGroupController)

    // Scene data.
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void OnIntroductionEnter() override;
};

// Slides its object sideways as syncTarget turns about its vertical axis: at a yaw of 0 degrees
// its local x is syncRangeX.Min, at a full turn syncRangeX.Max (it jumps back across 0/360).
class BgGroupSyncWithRotation : public engine::Component {
public:
    ENGINE_TYPE_NAME(BgGroupSyncWithRotation)

    // Scene data.
    engine::Ref<engine::Transform> syncTarget;
    MorvLib::Types::MinMaxFloat syncRangeX{0.0f, 0.0f};

    // The local x for a yaw in degrees (brought into [0, 360) first).
    static float XForYaw(float yaw, const MorvLib::Types::MinMaxFloat& range);
    void Update() override;
};

}  // namespace Codes::Levels::L024::Container::ViewController
