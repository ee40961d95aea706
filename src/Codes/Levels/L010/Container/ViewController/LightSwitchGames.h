#pragma once
// The light-switch game levels of the night, one shown at a time.
//
// LightSwitchGameLevelsController: shows the level at its index (0 at first) and hides the
// others when it starts and on each NotifyShowNextLightSwitchGameLevelEventArgs (after adding 1);
// whenever the index is at or past the last level it unlocks "L010_A3". Past the last level
// every level stays hidden.
//
// ConcentrationGameController: the pairs game. When it starts it shuffles its switches onto its
// slots and turns them off. Each press is counted: the second of two is compared with the first
// by pairID; a match keeps both lit ("Match, continue!", or "Game is finished!" and the light
// on once the presses equal the slots); a mismatch ("Fail, shuffle!") flashes every lamp and
// blocks presses, turns the lit switches off 1 s later, and 0.5 s after that starts the count
// again and swaps two slots' switches three times (1 s each, in-out back); then presses are
// open again and the lamps back to their default look.
#include <vector>

#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L010::Container::ViewController {

class LightSwitchGameLevelsController : public SpookyNightViewController {
public:
    ENGINE_TYPE_NAME(LightSwitchGameLevelsController)

    std::vector<engine::Ref<engine::GameObject>> levels;
    int index = 0;

    void Start() override;
    void GoToNextLevel();

private:
    void ShowCurrent();
};

class ConcentrationGameController : public SpookyNightViewController {
public:
    ENGINE_TYPE_NAME(ConcentrationGameController)

    std::vector<engine::Ref<engine::Transform>> slotList;
    std::vector<engine::Ref<Interaction::ConcentrationLightSwitch>> unitList;
    float failTurnOffDelay = 1.0f;
    float shuffleDelay = 0.5f;
    float swapDuration = 1.0f;
    int swapCount = 3;

    void Start() override;
    void OnClick(Interaction::ConcentrationLightSwitch* lightSwitch);
    int PressCount() const { return pressCount_; }
    // The switch now on slot i (null when none).
    Interaction::ConcentrationLightSwitch* SwitchOnSlot(int i) const;

private:
    void StartShuffle();
    void Swap(int remaining);
    void SetShuffling(bool on);

    int pressCount_ = 0;
    int firstPairId_ = 0;
    std::vector<engine::Ref<Interaction::ConcentrationLightSwitch>> onSlot_;
};

}  // namespace Codes::Levels::L010::Container::ViewController
