#pragma once
// Adam walking about the dark room in his pyjamas, the level's main actor. He is hidden while he
// lies in bed (the bed's panel shows him) and comes back at his starting place each time he gets
// up, facing right, with his input back TransitionDuration (2 s) later.
//
// Facing: every frame (not at morning, and not while the move is locked) he turns his back
// (Back) when he stands still (a move vector of squared length below 1e-10) beside something he
// can touch, else faces the viewer (Default). The interact press works only with his back turned
// and not at morning. Facing Johnny he turns right.
//
// A slap (NotifySlapJohnnyArgs) puts his slapping hand on the left, then the right, in turn,
// punches his body and restarts the slap pose for slapTimerMax seconds; the pose itself begins in
// the next frame through the slap timer, which runs only with his back turned. While the pose
// lasts, and while he walks to Johnny (NotifyAutoMoveArgs), the move input is ignored and the
// facing frozen.
//
// At morning his hand is hidden, he faces the viewer idling and his input goes off for good: an
// input switch-on still pending from a getting-up is dropped then.
//
// The slap and auto-move listeners are bound to this component: they are removed when it is
// destroyed and never run after that.
#include <string>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L037/Container/WaitInsomniaContainer.h"
#include "Codes/Levels/L037/Spine/PajamaSpineController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L037 {

class InsomniaMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                    public Container::WaitInsomniaContainerUser {
public:
    ENGINE_TYPE_NAME(InsomniaMainActorController)

    enum class EFacingState { Default = 0, Back = 1 };
    enum class ESlapState { NotSlap = 0, Slap = 1 };

    // Scene data.
    engine::Ref<engine::Renderer> spineMesh;
    engine::Ref<Spine::PajamaSpineController> pajamaSpineController;
    engine::Ref<engine::Transform> rightHandSpineOverride;
    float slapTimerMax = 0.3f;
    engine::Vector2 leftSlapPosition;
    engine::Vector2 rightSlapPosition;
    // Run time.
    float slapTimer = 0.0f;
    engine::Vector3 initialLocalPosition;
    bool isMoveLocked = false;
    bool isNextSlapLeft = true;
    engine::ReactiveProperty<EFacingState> facingState{EFacingState::Default};
    engine::ReactiveProperty<ESlapState> slapState{ESlapState::NotSlap};
    std::string frontSkinName = "Adam_Teen_Pajama";
    std::string backSkinName = "Adam_Teen_Pajama_Back";
    std::string idleAnimationName = "Idle";
    std::string idleBackAnimationName = "Idle_Back";
    std::string slapAnimationName = "Idle_Back_Slap";

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;

    // The handlers (public for tests).
    void OnFacingChanged(EFacingState state);
    void OnSlapStateChanged(ESlapState state);
    void OnStatusChanged(Container::EStatus status);
    void OnMorningChanged(bool morning);
    void StartSlap();
    void OnAutoMove(bool autoMoving);

    void Awake() override;
    void Update() override;

private:
    void BodyPunch();
    // Whether the first thing the interactable actor touches is Johnny.
    bool FirstTouchedIsJohnny() const;
    bool IsMorning() const;
};
ENGINE_ENUM_NAMES(InsomniaMainActorController::EFacingState, "Default", "Back")
ENGINE_ENUM_NAMES(InsomniaMainActorController::ESlapState, "NotSlap", "Slap")

}  // namespace Codes::Levels::L037
