/*
 * Delays achievement unlocks and carries out the commands that need more than relaying an event:
 * two write to the shared model, whose subscribers then react, and one logs before sending its
 * event.
 */
#include "Codes/Levels/L029/Container/WaitForCountdownContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"

namespace Codes::Levels::L029 {

using Container::Model::WaitForCountdownModel;
using MorvLib::Core::Logger::D;

bool ScheduleUnlock(engine::Component& owner, const char* key, float delay) {
    std::shared_ptr<Modules::AchievementSystem::DataModel::AchievementStatus> status;
    if (!Modules::AchievementSystem::DataModel::AchievementStatus::TryGetStatus(key, status) || !status || status->achieved)
        return false;
    // The timer fires long after this call returns, so the lambda keeps its own copy of the key
    // instead of the caller's pointer.
    std::string k = key;
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(owner, delay, [k] { Common::Kit::UnlockAchievement(k); });
    return true;
}

namespace Container::Command {

void StartCheerCommand::OnExecute() {
    D::Log("Cheer started (strong: {0})", MorvLib::Core::Logger::LogType::Information, engine::Color(0, 0, 0, 0), strong);
    Kit::SendEvent(*this, Event::NotifyStartCheerArgs(strong));
}
void SwitchAdamLookingSideCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitForCountdownModel>(*this);
    if (!m || m->AdamLookingSide.Value() == lookingSide) return;
    // Logged before SetValue, so anything the subscribers log in response comes after the change
    // that caused it. The state command below keeps the same order.
    engine::Log::Info(engine::Format("L029: Adam looks {0}", lookingSide));
    m->AdamLookingSide.SetValue(lookingSide);
}
void SwitchAdamStateCommand::OnExecute() {
    auto* m = Kit::ModelOf<WaitForCountdownModel>(*this);
    if (!m || m->AdamState.Value() == adamState) return;
    engine::Log::Info(engine::Format("L029: Adam is {0}", adamState));
    m->AdamState.SetValue(adamState);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L029
