#pragma once
// Adam by the road, the level's main actor. He walks, interacts, carries one thing at a time in
// his raised hands (the tyre or a distance marker), aims and throws the tyre with an indicator of
// angle and power, puts a carried marker down, and turns his back to the camera for a moment
// while he works on the car. What he is doing is the model's adamState: his move and interaction
// input are routed by it and his skin follows it.
//
// The aim angle is kept as a signed value of its own and written to the indicator's pivot, so an
// angle pushed below 0 stays there instead of reading back near 360. A moose kick (Flying) ends a
// running aim and lets the carried tyre fall with its physics on, so neither the indicator nor
// the tyre is left hanging.
#include <string>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L074/Container/RoadsideContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L074 {

namespace Interaction {
class TireInteractable;
class DistanceMarkerInteractable;
}

class RoadsideMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                    public Container::RoadsideContainerUser {
public:
    ENGINE_TYPE_NAME(RoadsideMainActorController)
    static constexpr const char* defaultSkinName = "Adam_Adult_Jacket";
    static constexpr const char* holdingSkinName = "Adam_Adult_Jacket_HandsUp";
    static constexpr const char* backSkinName = "Adam_Adult_Jacket_Back";
    static constexpr const char* defaultClipConfigKey = "Default";
    static constexpr const char* backClipConfigKey = "Back";

    // Scene data.
    engine::Ref<engine::Transform> heldItemContainer;
    engine::Ref<engine::Transform> throwIndicatorPivot;
    engine::Ref<engine::Transform> throwIndicatorScale;
    engine::Ref<engine::Transform> markerPlantPoint;
    MorvLib::Types::MinMaxFloat throwAngleRange{-90.0f, 90.0f};
    float defaultAimAngle = 90.0f;
    MorvLib::Types::MinMaxFloat throwIndicatorScaleRange{0.2f, 2.0f};
    MorvLib::Types::MinMaxFloat throwPowerRange{2.0f, 5.0f};
    float defaultThrowPower = 1.0f;
    float throwIndicatorAngleChangeSpeed = 5.0f;
    float throwIndicatorPowerChangeSpeed = 5.0f;
    int hitBufferLength = 5;

    // Run time.
    engine::Ref<Interaction::TireInteractable> heldTire;
    engine::Ref<Interaction::DistanceMarkerInteractable> heldSign;
    engine::Vector2 throwIndicatorInput{0, 0};
    bool aiming = false;
    float throwPower = 0.0f;
    float aimAngle = 0.0f;  // degrees, signed; the pivot shows it
    bool facingBack = false;
    TesskUtil::Core::FluentExt::RxTimerInfo flickerTimer;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void Update() override;

    // Takes an item into Adam's hands: its transform goes under heldItemContainer at (0, 0, 0).
    void PickupItem(Container::RoadsideInteractable& item, engine::Transform& itemTransform);
    // Adam's back to the camera for duration seconds; a second call restarts the time.
    void FlickerBack(float duration);

    void OnAdamStateChanged(EAdamState state);
    void StartAiming();
    void UpdateThrowIndicator(float dt);
    void ThrowHeldTire();
    void PlaceHeldMarker();
    void TurnToFront();

protected:
    void InitActor() override;

private:
    void UpdateThrowAngle(float dt);
    void UpdateThrowPower(float dt);
    void EndAimAndDropTire();
    void SetSkinName(const std::string& skin);
    void RebindConfig(const std::string& key);
};

}  // namespace Codes::Levels::L074
