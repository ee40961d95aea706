/*
 * Shows one light-switch game at a time and runs the pairs game, both driven by container events.
 * In the pairs game onSlot_ records which switch sits on which slot and has to change together
 * with the transforms. A press is judged at once, while a failed pair goes on through chained
 * timers into the swaps. Finishing the pairs only turns the light on; the next level is requested
 * later, in dad's sequence.
 */
#include "Codes/Levels/L010/Container/ViewController/LightSwitchGames.h"

#include <utility>

#include "Codes/Levels/L010/Interaction/LightSwitches.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L010::Container::ViewController {

using Interaction::ConcentrationLightSwitch;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void LightSwitchGameLevelsController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShowNextLightSwitchGameLevelEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyShowNextLightSwitchGameLevelEventArgs&) { GoToNextLevel(); }));
    ShowCurrent();
}

void LightSwitchGameLevelsController::GoToNextLevel() {
    ++index;
    ShowCurrent();
}

void LightSwitchGameLevelsController::ShowCurrent() {
    // An index past the end matches no entry, which is how all levels end up hidden.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (auto* level = levels[i].get()) level->SetActive(i == index);
    // The cast keeps the subtraction signed: on an empty list an unsigned size minus 1 would wrap
    // to a huge number. With three levels the condition first holds at index 2.
    if (index >= static_cast<int>(levels.size()) - 1) UnlockAchievement("L010_A3");
}

void ConcentrationGameController::Start() {
    // Fisher-Yates from the last index down.
    for (int i = static_cast<int>(unitList.size()) - 1; i > 0; --i) {
        // The upper bound is exclusive, so j runs from 0 to i. Including i lets a switch keep its
        // place, which an even shuffle needs.
        const int j = engine::Random::Range(0, i + 1);
        std::swap(unitList[i], unitList[j]);
    }
    // One entry for each slot, empty until a switch is placed; slots beyond the number of switches
    // stay empty.
    onSlot_.assign(slotList.size(), {});
    for (size_t i = 0; i < unitList.size() && i < slotList.size(); ++i) {
        auto* unit = unitList[i].get();
        auto* slot = slotList[i].get();
        if (!unit || !slot) continue;
        // The world position is not kept here, because the switch has to jump straight to its slot
        // at the start.
        unit->transform().SetParent(slot, false);
        unit->transform().SetLocalPosition({0, 0, 0});
        unit->ForceTurnOffLight();
        onSlot_[i] = unit;
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyClickConcentrationLightSwitchEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyClickConcentrationLightSwitchEventArgs& e) { OnClick(e.lightSwitch); }));
}

ConcentrationLightSwitch* ConcentrationGameController::SwitchOnSlot(int i) const {
    return i >= 0 && i < static_cast<int>(onSlot_.size()) ? onSlot_[i].get() : nullptr;
}

void ConcentrationGameController::OnClick(ConcentrationLightSwitch* lightSwitch) {
    if (!lightSwitch) return;
    ++pressCount_;
    // Odd presses open a pair and even ones close it: 1 with 2, then 3 with 4.
    if (pressCount_ % 2 == 1) {
        firstPairId_ = lightSwitch->pairID;
        D::Log("Reveal the first one...");
        return;
    }
    D::Log("Reveal the second one!");
    if (lightSwitch->pairID == firstPairId_) {
        // A mismatch leads to a count of 0, so reaching the number of slots means every pair
        // matched in a row: with 6 slots, the sixth press. The count is even at this point, so the
        // number of slots must be even too.
        if (pressCount_ == static_cast<int>(slotList.size())) {
            D::Log("Game is finished!");
            ModelViewControllerExtension::SendCommand(*this, Command::TurnOnLightCommand());
        } else {
            D::Log("Match, continue!");
        }
        return;
    }
    D::Log("Fail, shuffle!");
    for (auto& unit : unitList)
        if (auto* u = unit.get()) u->ChangeIndicatorToFail();
    // Set before the delays and cleared after the last swap. With the default times the lamps go
    // off at 1 s, swaps start at 1.5, 2.5 and 3.5 s, and presses open again at 4.5 s.
    SetShuffling(true);
    RxTimerExtension::AttachRxTimer(*this, failTurnOffDelay, [this] {
        // This goes to all the switches, pairs already matched included, in line with the count
        // starting again from 0.
        for (auto& unit : unitList)
            if (auto* u = unit.get()) u->TurnOffLightAutomatically();
        RxTimerExtension::AttachRxTimer(*this, shuffleDelay, [this] { StartShuffle(); });
    });
}

void ConcentrationGameController::SetShuffling(bool on) {
    for (auto& unit : unitList)
        if (auto* u = unit.get()) u->isShuffling = on;
}

void ConcentrationGameController::StartShuffle() {
    pressCount_ = 0;
    Swap(swapCount);
}

void ConcentrationGameController::Swap(int remaining) {
    const int n = static_cast<int>(slotList.size());
    // Two different slots cannot be drawn from fewer than two, so such a list ends the shuffle at
    // once.
    if (remaining <= 0 || n < 2) {
        SetShuffling(false);
        for (auto& unit : unitList)
            if (auto* u = unit.get()) u->ChangeIndicatorToDefault();
        return;
    }
    const int a = engine::Random::Range(0, n);
    // Draws from one value fewer and steps over a, so b always differs from a without a retry.
    // With n = 4 and a = 1, the draws 0, 1, 2 become 0, 2, 3.
    int b = engine::Random::Range(0, n - 1);
    if (b >= a) ++b;
    std::swap(onSlot_[a], onSlot_[b]);
    // The entries are already exchanged, so onSlot_[i] is now the switch that has to travel to
    // slot i.
    for (int i : {a, b}) {
        auto* unit = onSlot_[i].get();
        auto* slot = slotList[i].get();
        if (!unit || !slot) continue;
        // The world position is kept this time, so the switch starts from its old place and the
        // tween carries it over.
        unit->transform().SetParent(slot, true);
        tween::LocalMove(unit->transform(), {0, 0, 0}, swapDuration).SetEase(engine::Ease::InOutBack);
    }
    // Waits as long as the tween lasts, so the next swap starts from settled positions.
    RxTimerExtension::AttachRxTimer(*this, swapDuration, [this, remaining] { Swap(remaining - 1); });
}

}  // namespace Codes::Levels::L010::Container::ViewController
