#pragma once
// The gas pump (chain slot Gas, reached when the transportation ends on the car): the pump fills
// the tank by itself until the nozzle handle's first completed squeeze; from then on fuel flows
// only while the handle is held. At the end the fuel is paid, and a tank below a quarter books a
// tow as well.
//
// The tank holds at most a full tank: the level stops at 1, so neither the bar nor the price runs
// past a full tank however long the countdown.
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L102::Container::ViewController {

class GasMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(GasMiniGameController)

    // Scene objects.
    engine::Ref<engine::WorldText> priceText;
    engine::Ref<engine::Transform> fillBar;
    engine::Ref<engine::Transform> handGroup;
    engine::Ref<engine::Transform> thumbPivot;
    engine::Ref<engine::Transform> nozzleHandlePivot;
    engine::Ref<engine::Transform> handSqueezeTarget;
    engine::Ref<engine::Transform> handReleaseTarget;
    SpritePtr gasIcon;
    SpritePtr towTruckIcon;
    // Settings.
    float tankPercentPerSecond = 0.04f;
    float requiredTankPercentage = 0.25f;
    float gallonsInTank = 16.0f;
    float pricePerGallon = 4.0f;
    float fillBarMaxScale = 1.0f;
    float displaySplitVal = 0.5f;
    float squeezeTweenTime = 0.3f;
    float handSqueezeRot = 0.0f;
    float thumbSqueezeRot = 0.0f;
    float handleSqueezeRot = 0.0f;
    float handReleaseRot = 0.0f;
    float thumbReleaseRot = 0.0f;
    float handleReleaseRot = 0.0f;
    float towPrice = 250.0f;
    // Run time.
    bool pumpOn = false;
    float tankPercentage = 0.0f;
    bool manualFill = false;
    bool squeezing = false;

    void InitMiniGame() override;
    void OnIntro() override;
    void OnInteractSelection(bool pressed) override;
    void OnEnding() override;
    void Update() override;

    void TickPump(float deltaTime);
    void SqueezeHandle();
    void OnSqueezed();
    void ReleaseHandle();
    // The fuel's price for the tank's level: tankPercentage × gallonsInTank × pricePerGallon.
    float FuelPrice() const { return tankPercentage * gallonsInTank * pricePerGallon; }

private:
    void MoveHand(engine::Transform* target, float handRot, float thumbRot, float handleRot, bool squeeze);
    bool ticking_ = false;
};

}  // namespace Codes::Levels::L102::Container::ViewController
