#pragma once
// The ducks of the street that follow Adam to the pond.
//
// DuckFinder (a trigger on Adam's side) picks up an idle duck it touches and appends it to the
// line: the head follows Adam (groupLeader), every other duck the one before it; every duck in
// the line is Following. A duck leaving the line (its flight) is taken out and the line relinked
// from the head on. FreeAllDucks sends the whole line home, head first.
//
// DuckBehaviorController keeps a duck's state: Idle and Following have their colliders on, Flying
// and InPond off; Following and Flying only freeze the body's rotation, Idle and InPond hold it in
// place too; Following posts 1700007 and Flying 1700008. A following duck touched by a car's
// front flies home (then, touched by the pond, to its slot in the pond, its window twin hidden);
// the third duck to land in the pond gives "L017_A1" (a fourth counts but unlocks nothing).
// Every following duck flies home when Adam gets back into the car. Idle and InPond ducks turn
// idly at random (an angle 0..179 first, then a delay 0..3 s).
//
// DuckFollowController steers a following duck (ChooseDuckSteer): closer than keepAwayDistance to
// Adam it steps away from him; else closer than followDistance - 0.2 to its leader away from it;
// else within followDistance it stops; else the head stops within catchUpDistance of Adam and
// walks towards him beyond it, and any other duck walks towards its leader. A touched obstacle
// starts a 0.3 s side-step (the way to the obstacle turned a quarter counter-clockwise).
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L017::Container::ViewController {

class DuckBehaviorController;

class DuckFinder : public engine::Component {
public:
    ENGINE_TYPE_NAME(DuckFinder)
    std::vector<engine::Ref<DuckBehaviorController>> duckList;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Picks up `duck` when it is Idle (what a contact does).
    void TryPickUp(DuckBehaviorController& duck);
    void RemoveDuckFromList(DuckBehaviorController& duck);
    void FreeAllDucks();
    int Count() const { return static_cast<int>(duckList.size()); }
};

class DuckFollowController;

class DuckBehaviorController : public WaitForTrafficViewController {
public:
    ENGINE_TYPE_NAME(DuckBehaviorController)

    // Scene data.
    engine::Ref<engine::Transform> slotInPond;
    engine::Ref<engine::Transform> windowViewDuck;
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Renderer> bodyRenderer;
    engine::Ref<engine::Collider2D> bodyBoxCollider;
    engine::Ref<engine::Collider2D> circleCollider;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<DuckFinder> duckFinder;
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    std::string flyingSortingLayer = "Foremost";
    std::string flyAnimName = "Fly";
    std::string idleAnimName = "Idle";
    std::string walkAnimName = "Walk";
    float flySpeed = 6.0f;
    float idleTurnSpeed = 50.0f;

    engine::ReactiveProperty<EDuckState> duckState{EDuckState::Idle};
    engine::ReactiveProperty<bool> isWalking{false};
    EDuckState DuckState() const { return duckState.Value(); }
    engine::Vector2 StartLocalPosition() const { return startLocalPosition; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetFollowing(bool following);
    void FlyBack();
    void FlyToPond();
    void SetFollowingAnimation(engine::Vector2 velocity) { isWalking.SetValue(velocity.magnitude() > 1.0f); }
    DuckFollowController* Follow();

private:
    void Play(const std::string& clip);
    void OnDuckStateChanged(EDuckState state);
    void StartIdleTurn();
    void FlyTo(engine::Vector2 target, void (DuckBehaviorController::*onLanded)());
    void OnLandedHome();
    void OnLandedInPond();

    std::string defaultSortingLayer;
    engine::Vector2 startLocalPosition{0, 0};
    engine::Vector3 bodyRestEulerAngles{0, 0, 0};
};

// The steering rule's choice.
enum class EDuckSteer { AwayFromGroup, AwayFromLeader, Stop, TowardGroup, TowardLeader };
// g: distance to Adam, f: to the duck's leader; leaderIsGroup: the duck heads the line.
EDuckSteer ChooseDuckSteer(float g, float f, bool leaderIsGroup, float keepAway = 3.0f, float follow = 4.0f,
                           float catchUp = 6.0f);

class DuckFollowController : public Common::Characters::Mover::SmoothMoverController {
public:
    ENGINE_TYPE_NAME(DuckFollowController)

    // Scene data.
    engine::Ref<engine::Transform> groupLeader;
    std::vector<engine::Ref<engine::Transform>> obstacle;
    float rotateSpeed = 3.0f;
    float catchUpDistance = 6.0f;
    float keepAwayDistance = 3.0f;
    float followDistance = 4.0f;

    engine::Ref<engine::Transform> selfLeader;
    bool isAvoiding = false;

    void SetSelfLeader(engine::Transform* leader) { selfLeader = leader ? leader : groupLeader.get(); }
    void ResetFollowController() { selfLeader = nullptr; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void TurnToward(engine::Vector2 direction);
    engine::Ref<DuckBehaviorController> duckBehavior;
};

}  // namespace Codes::Levels::L017::Container::ViewController
