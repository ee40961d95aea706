#pragma once
// The bed, the in-bed controls, the window and Johnny of level L037.
//
// OnBedController (the bed's panel while Adam lies there): each frame, first the snore waits of
// the lying downs with the window closed, then the sleep timer (only in bed and not at morning:
// below 0 Sleep, at most 10 CloseEyes, at most 70 SquintEyes, else OpenEyes), then the blanket
// moved by held down and up (in that order). Every blanket move sets the timer to 80, even with
// the blanket held at the top of its range; reaching the bottom gets Adam up (OnGround) and the
// blanket slides away 0.5 s later. The blanket and the hands respond only in bed with the eyes
// not closed. Sleep ends the level 2 s later (TriggerStateCommand "End" to the game manager's
// flow). A lying down with the window closed while Johnny is quiet sets the timer to 15: 3 s
// later Johnny starts snoring, and 2 s after that the timer goes back to 80. Both waits are
// counted in the controller's own frame step before the sleep timer, so the reset at 5 s always
// comes before the eyes close at 10 (15 - 5). Otherwise a lying down sets 100 with the bed's
// bubble and the snoring effect both shown, 80 with one of them, and leaves the timer with none.
//
// BedInteractable: touching the bed lies Adam down; it shows the bedding with him in it (a punch
// when it comes back) or the empty one.
//
// WindowInteractable: while the window is open its two bubbles pop up in turn every 0.8 s, each
// pop-up pulsing the bed's bubble; a touch toggles the window (the pane slides, rattling while
// closed; closing shrinks the bubbles and the bed's). The music cycle stops at morning and while
// the window is closed, so a window closed again within 0.15 s of its opening stays silent. At
// morning a closed window opens.
//
// JonnyInteractable: touchable only while Johnny snores; a touch from the spot slaps him at
// once, from anywhere else walks Adam to the spot first (AutoMoveCommand around the walk).
#include <vector>

#include "Codes/Levels/Common/Characters/Base/UnitController/BaseInputUnitController.h"
#include "Codes/Levels/L037/Container/WaitInsomniaContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L037 {
class InsomniaMainActorController;
}

namespace Codes::Levels::L037::Container::Interaction {

enum class ESleepState { OpenEyes = 0, CloseEyes = 1, SquintEyes = 2, Sleep = 3 };
ENGINE_ENUM_NAMES(ESleepState, "OpenEyes", "CloseEyes", "SquintEyes", "Sleep")

class OnBedController : public Common::Characters::Base::UnitController::BaseInputUnitController,
                        public virtual Modules::InputSystem::Actor::Base::IInputPressUpActor,
                        public virtual Modules::InputSystem::Actor::Base::IInputPressDownActor,
                        public WaitInsomniaContainerUser {
public:
    ENGINE_TYPE_NAME(OnBedController)
    static constexpr float kSnoreStartDelay = 3.0f;
    static constexpr float kSnoreResetDelay = 2.0f;
    static constexpr float kAwakeTimer = 80.0f;

    // Scene data.
    std::shared_ptr<engine::Sprite> closeEyeFace;
    std::shared_ptr<engine::Sprite> openEyeFace;
    std::shared_ptr<engine::Sprite> squintEyeFace;
    engine::Ref<engine::SpriteRenderer> adamFace;
    engine::Ref<engine::Transform> bubble;
    engine::Ref<engine::ParticleSystem> snoringParticle;
    engine::Ref<engine::Transform> blanket;
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;
    float blankedMoveSpeed = 2.0f;
    MorvLib::Types::MinMaxFloat blanketMoveAreaY{-1.0f, 0.0f};
    engine::ReactiveProperty<ESleepState> sleepState{ESleepState::OpenEyes};
    float sleepingTimer = 80.0f;
    // Run time.
    float blanketRestY = 0.0f;

    void OnStartPerformUp(bool pressed) override { SqueezeHands(pressed); }
    void OnStartPerformDown(bool pressed) override { SqueezeHands(pressed); }

    // The handlers (public for tests).
    void OnStatusChanged(EStatus status);
    void OnSleepStateChanged(ESleepState state);
    void OnBubblePunch(bool show);
    void MoveBlanket(float direction);
    void SqueezeHands(bool pressed);
    // The state for the present sleepingTimer (the frame step's second half, after the countdown).
    void EvaluateSleepTimer();
    // The blanket and the hands respond (in bed, eyes not closed).
    bool Responds() const;
    // Lying downs with the window closed whose snore start or reset is still to come.
    int PendingSnores() const { return static_cast<int>(pendingSnores_.size()); }

    void Start() override;
    void Update() override;

private:
    void StepSnores(float dt);
    void StartSnoring();

    // The time since each such lying down, and whether its snore has started.
    struct PendingSnore {
        float elapsed = 0.0f;
        bool snoring = false;
    };
    std::vector<PendingSnore> pendingSnores_;
};

class BedInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic, public WaitInsomniaContainerUser {
public:
    ENGINE_TYPE_NAME(BedInteractable)

    engine::Ref<engine::Transform> beddingWithAdam;
    engine::Ref<engine::Transform> beddingWithoutAdam;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnStatusChanged(EStatus status);
};

class WindowInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic, public WaitInsomniaContainerUser {
public:
    ENGINE_TYPE_NAME(WindowInteractable)
    static constexpr float kPopDelay = 0.6f;
    static constexpr float kPopTime = 0.2f;
    static constexpr float kOpenDelay = 0.15f;

    // Scene data.
    engine::Ref<engine::Transform> windowRight;
    engine::Ref<engine::Transform> bubble1;
    engine::Ref<engine::Transform> bubble2;
    float windowOpenX = 0.0f;
    float windowCloseX = 0.0f;
    float closeDuration = 0.3f;
    bool isSecondBubbleCurrent = false;
    // Run time.
    engine::Vector3 windowRightScale{1, 1, 1};

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

    // The steps (public for tests).
    void MusicCycleStep();
    void PlayWindowAnimation();
    void Rattle();
    void OnMorningChanged(bool morning);
};

class JonnyInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic, public WaitInsomniaContainerUser {
public:
    ENGINE_TYPE_NAME(JonnyInteractable)

    engine::Ref<engine::Collider2D> johnnyCollider;
    engine::Ref<InsomniaMainActorController> mainActor;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L037::Container::Interaction
