#pragma once
// The balloon bear and its balloons.
//   BalloonBearController  one coin buys two balloons: the bear takes the coin, plays
//                          "PassBalloon", takes both cords in its hand grabBalloonDelay later and
//                          hands both to Adam passBalloonDelay after that (ServeBalloonCommand).
//                          Without a coin it asks for money; sold out it says so and takes nothing.
//                          With a single balloon left a purchase hands over that one alone.
//   Balloon                a balloon on its jointed cord (the last joint ties it to whoever holds
//                          it), the cord drawn through the joints at every physics step. Popped,
//                          its body stops, "Pop" plays, the cord fades after cordFadeDelay over
//                          cordFadeTime, and it is destroyed.
//   BalloonBodyLocator     marks a balloon's body collider (the seagulls look for it).
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace Codes::Levels::L019::Gameplay {

class Balloon : public engine::Component {
public:
    ENGINE_TYPE_NAME(Balloon)
    static constexpr int PopHash = engine::Animator::StringToHash("Pop");
    engine::Ref<engine::LineRenderer> cordRenderer;
    engine::Ref<engine::Collider2D> balloonBodyCollider;
    std::vector<engine::Ref<engine::HingeJoint2D>> cordHinges;
    engine::Ref<engine::Animator> balloonAnimator;
    engine::Ref<engine::HingeJoint2D> balloonHinge;
    float cordFadeDelay = 1.0f;
    float cordFadeTime = 0.5f;

    void Start() override;
    void FixedUpdate() override;
    engine::HingeJoint2D* GetAnchorHinge() const { return cordHinges.empty() ? nullptr : cordHinges.back().get(); }
    void ChangeLayer();
    void Pop();
    bool IsPopped() const { return popped_; }

private:
    void UpdateCord();
    std::vector<engine::Vector3> cordPoints_;
    bool popped_ = false;
};

class BalloonBodyLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(BalloonBodyLocator)
    engine::Ref<Balloon> ownerBalloon;
};

}  // namespace Codes::Levels::L019::Gameplay

namespace Codes::Levels::L019::Container::ViewController {

class BalloonBearController : public WaitInAmusementViewController {
public:
    ENGINE_TYPE_NAME(BalloonBearController)
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    std::vector<engine::Ref<Gameplay::Balloon>> balloons;
    engine::Ref<engine::Rigidbody2D> handBody;
    engine::Ref<Common::Bubbles::BaseMangaBubble> bubble;
    engine::Ref<engine::Transform> requestMoneyIcon;
    engine::Ref<engine::Transform> noMoreBalloonsIcon;
    float grabBalloonDelay = 0.5f;
    float passBalloonDelay = 0.5f;
    float bubbleShowTime = 2.0f;
    int balloonIndex = 0;

    void Start() override;
    void OnBuyItem(EItem item);

private:
    void Say(engine::Transform* shown, engine::Transform* hidden);
    void ReturnToIdle();
    void PassBalloon();
    void GrabBalloon(Gameplay::Balloon& balloon);
    void HandOverBalloon(Gameplay::Balloon& balloon);
    void Play(const char* clip);
};

}  // namespace Codes::Levels::L019::Container::ViewController
