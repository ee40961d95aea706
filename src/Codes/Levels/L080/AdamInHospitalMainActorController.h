#pragma once
// Middle-aged Adam in the hospital waiting room, the level's main actor. What his move and
// interaction inputs do follows the model's AdamState:
//
//   state       move input                         interaction input
//   Walking     walks (the skin back after LookBack) touches things (seats, door)
//   Sitting     ignored                            stands up (Walking)
//   Looking     steers the theater view            the view glides back (ResetTheaterEyeCommand)
//   Meditating  exactly up / down: the thumb        stands up (Walking)
//
// Overlaid: while stunned (from KnockBack until stunTime after the knock-back move) both are
// ignored and Adam is tinted; while cutsceneSplitLockout is set (every state change but Sitting,
// until the next finished split) the interaction is ignored. The kick-out of the introduction
// walks him to introWalk, and its end triggers "Interaction". On "End" he walks and faces left.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L080::Gameplay {
class StunRing;
}

namespace Codes::Levels::L080 {

class AdamInHospitalMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                          public Container::WaitInHospitalContainerUser,
                                          public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(AdamInHospitalMainActorController)
    static constexpr const char* kBackSkin = "Adam_MidAge_Default_Back";
    static int TintPropertyId();

    // Scene data.
    engine::Ref<engine::Transform> adamHeadIKOverride;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> introWalk;
    engine::Ref<Gameplay::StunRing> stunRing;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> stunTintToggle;
    float stunTime = 2.0f;
    engine::Color stunTint{1.0f, 0.55f, 0.55f, 1.0f};
    MorvLib::Types::MinMaxFloat adamHeadRotRange{-11.0f, 11.0f};
    float resetAdamHeadTime = 1.0f;
    // Run time.
    bool cutsceneSplitLockout = false;
    bool stunned = false;
    bool lookingBack = false;
    std::string defaultSkinName;
    engine::Vector3 headRestEulerAngles;
    std::shared_ptr<engine::Material> stunTintMaterial;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void OnEndEnter() override;
    void LookBack();
    void KnockBack(engine::Vector3 target, float duration);
    void OnAdamStateChanged(Container::EAdamState adamState);
    void OnRotateAdamHead(float rotationFraction);
    void OnKickOutAdam();

protected:
    void InitActor() override;

private:
    void OnIntroWalkCompleted();
    void ShowFigure(bool show);
};

}  // namespace Codes::Levels::L080
