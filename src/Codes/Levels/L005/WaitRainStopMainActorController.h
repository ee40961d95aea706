#pragma once
// Adam in the rain level. Wet (the model's isWet), he shows the wet skin, stands frozen without
// input and, once "Interaction" began, walks by himself to the nearest heater target; dry, he is
// the player's. He holds the pug or the kappa's leaf over his head (hands up, the Top slot shown),
// looks through the shop window (the interaction button then drives the bullet minigame and his
// moves are ignored; back at the store he takes the stick as it is held then, since a held stick
// sends no new move until it changes), is
// splashed by cars through the puddle ("L005_A0" 1.5 s later) and shoved by pedestrians. Holding
// something over his head gives "L005_A1". The flow calls EndWalk when the rain has stopped:
// Adam walks off and "Exit" follows exitDelay seconds later.
//
// Interaction priority: the lockout (set on every view change, freed by the flow's release
// event), the window view (InWindowInteractionCommand only), the pug (drop only), the leaf
// (release, then the base interaction in the same press), petting (nothing), the base.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Vfx/ParticleGroupBaseControl.h"
#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L005 {

namespace Container::ViewController {
class LeafController;
}

class WaitRainStopMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                        public Container::WaitRainStopContainerUser,
                                        public Container::ViewController::IOnReachEdge,
                                        public FlowMachine::IOnIntroductionEnter,
                                        public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(WaitRainStopMainActorController)
    using MoveTarget = Modules::InteractableSystem::Core::InteractableMoveTarget;

    // Scene data.
    engine::Ref<Common::Vfx::ParticleGroupBaseControl> headSplashParticles;
    engine::Ref<Common::Vfx::ParticleGroupBaseControl> dogSplashParticles;
    engine::Ref<Common::Vfx::ParticleGroupBaseControl> leafSplashParticles;
    engine::Ref<engine::Transform> heldPugTransform;
    engine::Ref<engine::Rigidbody2D> adamRigidbody;
    engine::Ref<engine::Collider2D> adamCollider;
    engine::Ref<MoveTarget> introPath;
    engine::Ref<MoveTarget> endInStorePath;
    engine::Ref<MoveTarget> endNearStorePath;
    engine::Ref<MoveTarget> endOutsideStorePath;
    engine::Ref<MoveTarget> leftHeaterPath;
    engine::Ref<MoveTarget> centerHeaterPath;
    engine::Ref<MoveTarget> rightHeaterPath;
    engine::Ref<engine::Transform> leftHeaterMarker;
    engine::Ref<engine::Transform> rightHeaterMarker;
    engine::Ref<engine::SpriteRenderer> heldPugSprite;
    engine::Ref<engine::Transform> leafContainer;
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> inDoorRtpcControl;
    float pugShakeStrength = 1.0f;
    int pugShakeFrequency = 15;
    float pugForceStrength = 5.0f;
    float pugForceChangeTime = 1.0f;
    float pedestrianShoveForce = 100.0f;
    float introDelay = 0.5f;
    float exitDelay = 4.0f;
    float petDelay = 0.1f;
    // Run-time state.
    bool inInteraction = false;
    bool isPetting = false;
    engine::Vector2 pugForce{0, 0};
    engine::Ref<Container::ViewController::LeafController> kappaLeafController;
    bool interactionLockout = false;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;
    void OnIntroductionEnter() override;
    void OnInteractionEnter() override { inInteraction = true; }
    void OnReachEdge() override;
    void EndWalk();
    void EnableCollider(bool enabled);
    void ForceIdle();
    void AddKappaLeaf(Container::ViewController::LeafController& leaf);

    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    // The handlers (public for tests).
    void OnWetChanged(bool wet);
    void WalkToHeater();
    void UpdateSplashParticles();
    void OnHoldingStatusChanged(Container::Model::EAdamHoldingStatus status);
    void DropPug();
    void ReleaseLeaf();
    void OnViewStateChanged(Container::Model::EViewState view);
    void OnAdamStandingChanged(Container::Model::EAdamStanding standing);
    void OnPourWater(engine::BoxCollider2D* splashArea);
    void OnPetDog(float petDuration);

    Container::Model::WaitRainAdamModel* AdamModel();

protected:
    void InitActor() override;

private:
    void OnHoldLeaf();
    void OnHoldPug();
    void UnlockHoldAboveHead();
    void ChangePugForce();
    void PlayClip(const std::string& clip);
    // The move the player holds now (zero while Adam's input is off).
    engine::Vector2 HeldMove();

    TesskUtil::Core::FluentExt::RxTimerInfo pugForceTimer_;
    bool carSplashAchievementUnlocked_ = false;
    bool holdAboveHeadAchievementUnlocked_ = false;
    Container::Model::WaitRainAdamModel* adamModel_ = nullptr;
};

}  // namespace Codes::Levels::L005
