#pragma once
// The view controllers of the cup-noodle level.
//
// CupNoodleTimeController: counts from its creation, every frame, with the scaled frame time:
// how long the lid has been shut without a break (lidClosedTime, 0 while open), the balance of
// open against shut time (lidOpenBalance, not clamped), and the cooking progress at
// lidOnDeltaCookValue a second, or lidOffDeltaCookValue once the balance reaches
// lidOffTimeThreshold. CheckNoodleState answers WellCooked when the noodles are cooked and the lid
// has been shut lidOnTimeThreshold seconds or more (both tests >=), else NoodleBlock.
//
// WatchController: the countdown on the table (two minutes, at most maxTime), shown as "mm:ss"
// with the colon blank in the first half of every counted second; at zero it asks the flow to end
// the level once, then blinks and shakes for as long as it exists. AddTime (the watch's button)
// adds addTimeStep seconds; reaching maxTime flashes the display red and, 0.5 s later, unlocks
// "L043_A0".
//
// SealLidController: the lid and the seal game. Its rim segments are laid out round the disc; the
// lid is redrawn every frame for its opening progress (0 shut, up to 0.8); OpenLid and CloseLid
// tween it (the model hears the lid open when the opening starts, shut when the closing ends).
// The seal game: the start segment leaks; sealing it makes the first pair of leakIndexPairList
// leak; each pair must be sealed in the list's order (a wrong second seal starts the game over,
// "Reset Seal Game"); the last pair sealed logs "End Seal Game" and unlocks "L043_A2".
//
// BowlController: the bowl and its shadow tip away from whatever knocked it (ShakeBowlCommand).
#include <string>
#include <vector>

#include "Codes/Levels/L043/Container/WaitForCupNoodleContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L043::Container::Interaction {
class InteractableLidSealUnit;
}

namespace Codes::Levels::L043::Container::ViewController {

class CupNoodleTimeController : public WaitForCupNoodleViewController {
public:
    ENGINE_TYPE_NAME(CupNoodleTimeController)
    // Settings.
    float noodleCookValue = 119.0f;
    float lidOnDeltaCookValue = 1.0f;
    float lidOffDeltaCookValue = 0.3f;
    float lidOnTimeThreshold = 5.0f;
    float lidOffTimeThreshold = 5.0f;
    // State.
    float lidClosedTime = 0.0f;
    float lidOpenBalance = 0.0f;
    float cookProgress = 0.0f;
    float currentCookRate = 1.0f;
    bool isLidClosedLongEnough = false;
    bool isCooked = false;

    EEndNoodleType CheckNoodleState() const {
        return isLidClosedLongEnough && isCooked ? EEndNoodleType::WellCooked : EEndNoodleType::NoodleBlock;
    }
    // One step of dt seconds with the lid shut or open (the per-frame step reads the model).
    void Step(float dt, bool closed);
    void Update() override;
};

class WatchController : public WaitForCupNoodleViewController {
public:
    ENGINE_TYPE_NAME(WatchController)
    // Scene data.
    int maxTime = 180;
    float currentCountdownTime = 120.0f;
    int addTimeStep = 1;
    engine::Color reachLimitFlashColor{1, 0, 0, 1};
    engine::Ref<engine::WorldText> timeText;
    engine::Ref<engine::WorldText> addTimeText;
    // State.
    std::string timeSeparator = ":";
    bool isCountdownFinished = false;
    engine::Color normalTextColor{1, 1, 1, 1};
    TesskUtil::Core::FluentExt::RxTimerInfo addTimeBlinkTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo limitFlashTimer;

    void Start() override;
    void Update() override;
    void AddTime();
    void RefreshTimeText();
    void BlinkTimeText();
    // The display's text for a number of seconds left ("02:00", or "02 00" in the first half of
    // a counted second).
    static void FormatTime(float seconds, char (&out)[16]);

private:
    void SetTextColor(const engine::Color& c);
    void ShowAddTimeText(bool on);
};

class SealLidController : public WaitForCupNoodleViewController {
public:
    ENGINE_TYPE_NAME(SealLidController)
    // Scene data.
    engine::Ref<engine::SpriteRenderer> lidBack;
    engine::Ref<engine::SpriteRenderer> lidLine;
    engine::Ref<engine::Transform> tabLocator;
    engine::Ref<engine::ParticleSystem> vaporCloud;
    float lidRadius = 10.25f;
    float lidIsOpenProgress = 0.0f;
    float lidIsOpenProgressMax = 0.8f;
    float lineWidth = 0.1f;
    float openDelay = 0.5f;
    float openDuration = 1.0f;
    float lidSegRotationIncrease = 20.0f;
    int initialLeakIndex = 0;
    std::vector<int> leakIndexPairList;
    // State.
    int sealStep = -1;
    std::vector<Interaction::InteractableLidSealUnit*> sealUnits;
    const std::string fillPropertyName = "_Fill";

    void Start() override;
    void Update() override { UpdateLidShape(); }
    void OpenLid(std::function<void()> callback);
    void CloseLid(std::function<void()> callback);
    void OnSealLid(int unitIndex);
    void UpdateLidShape();
    // Throws std::invalid_argument when the pair list is odd or shorter than two, or names the
    // tab (index 0), as the start segment may not.
    static void ValidateSealData(int initialLeakIndex, const std::vector<int>& pairs);

private:
    void Leak(int index, bool leaking);
};

class BowlController : public WaitForCupNoodleViewController {
public:
    ENGINE_TYPE_NAME(BowlController)
    float punchStrength = 5.0f;
    float punchDuration = 0.3f;
    int punchVibrato = 5;
    engine::Ref<engine::Transform> shadow;

    void Start() override;
    void OnShakeBowl(const engine::Vector3& position);
    // punchStrength x (n.y, -n.x, 0), n the unit push from the bowl at `bowl` to `position` in
    // the picture plane (zero when nearer than 0.00001).
    static engine::Vector3 PunchVector(const engine::Vector3& bowl, const engine::Vector3& position, float strength);
};

}  // namespace Codes::Levels::L043::Container::ViewController
