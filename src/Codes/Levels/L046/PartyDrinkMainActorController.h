#pragma once
// The main actor of the wine party: Adam's hand with the cup, moved by the player.
//
// Set-up (InitActor): input registered and on; the rest position taken; the thinking bubble at
// scale 0; the throw-up line and the drunk effects hidden; the cup's wine amount and
// IsAdamDrinking followed (each value at once, so the holding pose, the empty cup, WinePercent 0
// and an input-on 2 s later apply at once); Johnny's walk-away heard; the flow joined.
//
// Every change of the wine amount sets the wine's height in the cup to amount / 300 and sends
// ChangeWinePercentCommand(amount / 300). ChangeWineAmount adds while the amount is below 300
// (no clamp: 299.8 + 0.5 gives 300.3), and nothing once it is 300 or more.
//
// A press with wine in the cup drinks: cup hidden, "Adam_Drinking", input off,
// ChangeAdamDrinkingCommand(true); the drink count grows and the drink that makes it
// redFaceDrinkNumber sends AdamGetDrunkCommand. The drink's end (IsAdamDrinking false) shows the
// cup, "Adam_HoldingCup", the rest position, an empty cup; 0.1 s later, from redFaceDrinkNumber
// drinks on, a red copy of the head's material and the drunk effects; TransitionDuration later
// the input, unless Johnny has left.
//
// Johnny walking away: input off for good; walkAwayDuration later the body, cup and effects
// hide, the throw-up line shows with a punch, the bubble's picture fades out in 0.5 s; at the
// fade's end "End" and the line's end point drops.
//
// Every frame the cup's local z angle is the hand's tilt, reduced into (-180, 180], clamped to
// cupRotationRange and negated, brought into [0, 360): the cup stays level.
#include <memory>
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L046/Container/PartyDrinkContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace engine {
class Material;
class Renderer;
class SkeletonRenderSeparator;
class SpriteRenderer;
class Transform;
}  // namespace engine
namespace Codes::Levels::Common {
class IdleScaleControl;
}
namespace Codes::Levels::Common::Characters::Spine {
class SpineBaseController;
}

namespace Codes::Levels::L046 {

class ThrowUpLineControl;

class PartyDrinkMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                      public Container::PartyDrinkContainerUser,
                                      public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(PartyDrinkMainActorController)
    static const int TintPropertyId;

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineBaseController;
    engine::Ref<Common::IdleScaleControl> scaleControl;
    engine::Ref<engine::Transform> cup;
    engine::Ref<engine::Transform> wineInCup;
    engine::Ref<engine::Transform> thinkingBubble;
    engine::Ref<ThrowUpLineControl> throwUpLineControl;
    engine::Ref<engine::SpriteRenderer> jessiInBubble;
    engine::Ref<engine::Renderer> headMesh;
    engine::Ref<engine::Transform> drunkEffects;
    engine::Ref<engine::SkeletonRenderSeparator> skeletonRenderSeparator;
    int redFaceDrinkNumber = 2;
    MorvLib::Types::MinMaxFloat cupRotationRange{-45.0f, 45.0f};
    engine::Color faceRedColor{1.0f, 0.45f, 0.45f, 1.0f};

    // Own state.
    engine::ReactiveProperty<float> wineAmount{0.0f};
    int numberOfDrinks = 0;
    float fullWineAmount = 300.0f;
    float drinkingPulseFrequency = 10.0f;
    float restingPulseFrequency = 3.0f;
    std::string holdingCupSkin = "Adam_HoldingCup";
    std::string drinkingSkin = "Adam_Drinking";
    bool johnnyHasLeft = false;
    engine::Vector3 restLocalPosition;
    engine::Ref<engine::Transform> skeletonTransform;
    std::shared_ptr<engine::Material> headReplacementMaterial;

    void ChangeWineAmount(float amount);
    void PerformInteraction(bool pressed) override;
    void OnInteractionEnter() override;
    void Update() override;

    // The cup's angle for a hand tilt (degrees), as KeepCupLevel sets it.
    static float CupAngleFor(float handAngle, const MorvLib::Types::MinMaxFloat& range);
    bool IsInputOn() const { return inputOn_; }
    bool HasThrownUp() const { return thrownUp_; }

protected:
    void InitActor() override;

private:
    void SetInput(bool on);
    void OnWineAmountChanged(float amount);
    void OnDrinkingChanged(bool drinking);
    void StartDrinking();
    void PunchSkeleton();
    void ApplyRedFace();
    void RestoreInputAfterDrink();
    void OnJohnnyWalkAway(float delay);
    void ThrowUp();
    void EndAfterThrowUp();
    void KeepCupLevel();
    void SetSkin(const std::string& skin);

    bool inputOn_ = false;
    bool thrownUp_ = false;
};

}  // namespace Codes::Levels::L046
