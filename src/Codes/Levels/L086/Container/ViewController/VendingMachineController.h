#pragma once
// The vending machine in the close-up: its display, the code typed on the pad, the answer to a
// confirmed code and the vend.
//
// Keys act only while VendingState is "Input". A code of three digits is kept; Confirm judges it:
// "305" sells the upper cup and "205" the lower one, each once; any other slot code ("101" to
// "105", "201" to "205", "301" to "305") shows the sold-out icon for 1.6 s, anything else the
// invalid icon. The pad dims while the machine is busy and the display clears.
//
// A vend pushes the cup out (0.4 s), drops it: the first cup sold sticks at noodleStuckY, the second
// falls to noodleHitY and knocks the first down to noodleFallY. 2.5 s after the fall the machine
// takes codes again; after the second cup the close-up closes, whoever walks with Adam holds the
// noodle, and 2 s later "L086_A1" is unlocked.
#include <string>
#include <vector>

#include "Codes/Levels/L086/Container/WaitPlaneBoardingContainer.h"
#include "Codes/Levels/L086/Gameplay/VendingNoodles.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L086::Container::ViewController {

class VendingMachineController : public WaitPlaneBoardingViewController {
public:
    ENGINE_TYPE_NAME(VendingMachineController)
    static constexpr float kIconScaleSeconds = 0.15f, kIconHoldSeconds = 1.0f;
    static constexpr float kVendRestSeconds = 2.5f, kAchievementDelay = 2.0f;

    // Scene data.
    engine::Ref<engine::WorldText> numberText;
    engine::Ref<engine::Transform> numPad;
    engine::Ref<engine::Transform> invalidIcon;
    engine::Ref<engine::Transform> emptyIcon;
    engine::Ref<Gameplay::NoodleBehavior> upperNoodle;
    engine::Ref<Gameplay::NoodleBehavior> lowerNoodle;
    engine::Ref<Gameplay::NoodlePushBehavior> upperPush;
    engine::Ref<Gameplay::NoodlePushBehavior> lowerPush;
    engine::Ref<Gameplay::SlapBubble> slapBubble;
    engine::Vector3 noodleMoveOutDifference{0, 0, 0};
    float noodleStuckY = 0.0f;
    float noodleHitY = 0.0f;
    float noodleFallY = 0.0f;
    float noodleFallSpeed = 1.0f;
    float noodleInclineSqueezeAmount = 0.0f;
    float noodleInclineSqueezeCrv = 0.0f;
    // Run time.
    std::vector<engine::Ref<engine::SpriteRenderer>> numPadSprites;
    engine::ReactiveProperty<std::string> inputCode{std::string()};
    std::vector<EVendingState> vendedStates;
    const std::string upperNoodleCode = "305";
    const std::string lowerNoodleCode = "205";
    const int maxCodeLength = 3;

    void Start() override;
    void InputNumber(int number);
    void BackspaceNumber();
    void ConfirmPurchase();
    void CancelPurchase();
    static bool IsValidCode(const std::string& code);
    void OnVendingStateChanged(EVendingState state);
    void ShowStateIcon(engine::Transform& targetIcon);
    void VendNoodle(bool isUpperNoodle);

private:
    bool IsTakingInput() const;
    bool HasVended(EVendingState state) const;
};

}  // namespace Codes::Levels::L086::Container::ViewController
