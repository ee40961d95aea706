/*
 * Drives the stage from events. An award opening reaches both controllers: the podium waits and
 * triggers the drop animation, while the platform tells the nominees where to walk and jump next.
 * The podium's loop closes through the animator, since leaving the pull-out state sends the spawn
 * command and the spawn handler shows the trophy and advances currentTrophy. Drop and spawn read
 * the same currentTrophy, so the drop trigger has to be set before the matching spawn is handled.
 */
#include "Codes/Levels/L013/Container/ViewController/CeremonyStageControllers.h"

#include <algorithm>
#include <string>

#include "Codes/Levels/L013/Interaction/WaitForAwardInteractables.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L013::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
// The enum value is the index, so the array order has to follow the enum: Gold = 2 picks DropGold.
// The static array hashes the names once, on the first call.
int DropHash(PodiumController::EPodiumTrophy trophy) {
    static const int hashes[3] = {engine::Animator::StringToHash("DropBronze"), engine::Animator::StringToHash("DropSilver"),
                                  engine::Animator::StringToHash("DropGold")};
    return hashes[static_cast<int>(CheckedEnum(trophy, 3, "currentTrophy"))];
}
}  // namespace

const char* PodiumController::TriggerName(EPodiumTrophy trophy) {
    switch (CheckedEnum(trophy, 3, "trophy")) {
        case EPodiumTrophy::Bronze: return "DropBronze";
        case EPodiumTrophy::Silver: return "DropSilver";
        case EPodiumTrophy::Gold: return "DropGold";
    }
    return "";
}

void PodiumController::Start() {
    currentTrophy = EPodiumTrophy::Bronze;
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDropTrophyArgs>::Create(this, [this](Sender, const Event::NotifyDropTrophyArgs&) { OnDropTrophy(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySpawnTrophyArgs>::Create(this, [this](Sender, const Event::NotifySpawnTrophyArgs&) { OnSpawnTrophy(); }));
}

void PodiumController::OnDropTrophy() {
    // The timer callback reads currentTrophy when it fires, not when the event arrives, so a spawn
    // handled during the delay changes which trigger is set.
    RxTimerExtension::AttachRxTimer(*this, dropTrophyAnimatorDelay, [this] { PlayDropTrophyAnimation(); });
}

void PodiumController::PlayDropTrophyAnimation() {
    if (auto* animator = trophyAnimator.get()) animator->SetTrigger(DropHash(currentTrophy));
}

// Picks the trophy before advancing, so the first call shows bronze and leaves Silver for the
// next. An unassigned trophy still advances the sequence, and calls after the third activate gold
// again.
void PodiumController::OnSpawnTrophy() {
    Interaction::TrophyInteractable* shown = nullptr;
    switch (CheckedEnum(currentTrophy, 3, "currentTrophy")) {
        case EPodiumTrophy::Bronze:
            shown = bronzeTrophy.get();
            currentTrophy = EPodiumTrophy::Silver;
            break;
        case EPodiumTrophy::Silver:
            shown = silverTrophy.get();
            currentTrophy = EPodiumTrophy::Gold;
            break;
        case EPodiumTrophy::Gold: shown = goldTrophy.get(); break;
    }
    if (shown) shown->gameObject().SetActive(true);
}

void PodiumAnimatorStateBehavior::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    D::Log("Podium pull out complete! Spawning a trophy now.");
    ModelViewControllerExtension::SendCommand(*this, Command::SpawnTrophyCommand());
}

void WinnerPlatformController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDropTrophyArgs>::Create(this, [this](Sender, const Event::NotifyDropTrophyArgs&) { OnDropTrophy(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyParentNomineeArgs>::Create(
                   this, [this](Sender, const Event::NotifyParentNomineeArgs& a) { OnParentNominee(a.nominee.get()); }));
}

void WinnerPlatformController::OnDropTrophy() {
    // Only complete pairs count: 3 walk targets and 2 jump targets give 2 sets, and the third
    // opening returns with targetIndex still at 2.
    const int sets = static_cast<int>(std::min(walkTargets.size(), jumpTargets.size()));
    if (targetIndex >= sets) return;
    const auto i = static_cast<size_t>(targetIndex);
    // Each set needs its offset; a list too short for the set is a scene fault, and the set is
    // not announced (the nominees keep the last one).
    if (i >= platformOffsets.size()) {
        D::Err("WinnerPlatformController: no platform offset for set " + std::to_string(targetIndex));
        // The index advances on the error path too, so a later opening moves on instead of
        // reporting the same set again.
        ++targetIndex;
        return;
    }
    auto* walk = walkTargets[i].get();
    auto* jump = jumpTargets[i].get();
    // A set with an empty walk or jump reference sends nothing but is still used up below.
    if (walk && jump)
        ModelViewControllerExtension::SendCommand(
            *this, Command::SetWinnerPlatformTargetCommand(walk->position(), jump->position(), platformOffsets[i]));
    ++targetIndex;
}

void WinnerPlatformController::OnParentNominee(engine::Transform* nominee) {
    if (nominee) nominee->SetParent(nomineeContainer.get(), true);
}

}  // namespace Codes::Levels::L013::Container::ViewController
