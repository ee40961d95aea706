#pragma once
// Adam in level L001. The player walks him inside his slot on the bridge and can make him hop.
// It watches his place: leaving the bridge's band he falls (once, until he stands on the bridge
// again), below `adamSinkMinWorldY` he is in the water, and straying past a cut line while
// touching a bubble makes that bubble push him back. Every change of the model's adamState
// becomes physics settings, tweens and timers; at the end it plays his final jump.
#include <string>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"
#include "Codes/Levels/L001/Container/BirthContainer.h"
#include "Codes/Levels/L001/Container/ViewController/WaterItems.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"

namespace Codes::Levels::L001 {

class BirthMainActorController : public Common::Characters::Base::LevelMainActorController,
                                 public Container::BirthContainerUser,
                                 public Modules::InputSystem::Actor::Base::IInputMoveActor,
                                 public Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(BirthMainActorController)

    // Scene data.
    engine::Ref<Common::Characters::Mover::AbstractMoverController> mover;
    // Adam's picture (his skeletal figure, or a sprite): its object hops, its sorting order changes.
    engine::Ref<engine::Renderer> adamSpriteRenderer;
    engine::Ref<engine::Transform> shadow;
    engine::Ref<Container::ViewController::FloatItemInWater> adamFloater;
    float lowLimitY = -1.0f;
    float highLimitY = 1.0f;
    float adamSinkMinWorldY = -20.0f;
    int frontDropSortingOrder = 100;
    int backDropSortingOrder = -100;
    int inWaterSortingOrder = 100;
    float thrownUpDuration = 3.0f;
    float thrownDownDuration = 1.0f;
    float hitInAdvanceTime = 0.1f;
    float landingSqueezeY = 0.9f;
    float landingSqueezeDuration = 0.2f;
    float thrownHeight = 4.0f;
    float finalJumpMovingDuration = 1.5f;
    float adamCutLineMinLocalX = -5.0f;
    float adamCutLineMaxLocalX = 5.0f;
    float adamCutLineMinWorldX = -50.0f;
    float adamCutLineMaxWorldX = 10.0f;
    float cameraUnfollowDelayAfterJump = 4.0f;

    // Run-time state.
    engine::Ref<engine::Collider2D> adamCollider;
    engine::Vector3 shadowInitialScale{1, 1, 1};
    bool isDropCheckEnabled = true;
    bool canHop = true;
    engine::Ref<engine::Animator> animator;
    std::string finalJumpTrigger = "Jump";
    float pushedOffCheckDelay = 0.6f;
    TesskUtil::Core::FluentExt::RxTimerInfo pushedOffCheckTimer;


    void OnPerformMove(engine::Vector2 v) override { RouteMove(v); }
    void OnCancelMove(engine::Vector2 v) override { RouteMove(v); }
    void OnStartPerformInteraction(bool pressed) override;

    void Update() override;
    void FixedUpdate() override;
    void OnCollisionStay2D(engine::Collision2D& collision) override;

    void DropFromBridge(bool isFront);
    void OnAdamStateChanged(Container::Model::EAdamState state);
    void OnAdamFinalJump(MorvLib::Module::SimpleEvent::Sender sender, const Container::Event::NotifyAdamFinalJumpEventArgs& args);

    Container::Model::EAdamState State() const;

protected:
    void InitActor() override;

private:
    void RouteMove(engine::Vector2 v);
    void Hop();
    void PlayArc(bool thrownUp);
    void Land();
    engine::Rigidbody2D* Body() const { return mover ? mover->rb2d.get() : nullptr; }
};

}  // namespace Codes::Levels::L001
