#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L022 {

using Container::Model::WaitForGiftModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void WaitForGiftContainer::Init() { AttachModel(std::make_shared<WaitForGiftModel>()); }

WaitForGiftModel* LiveModel() {
    return WaitForGiftContainer::HasInstance() ? WaitForGiftContainer::Instance()->GetModel<WaitForGiftModel>() : nullptr;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitForGiftModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitForGiftModel>(c);
}
template <class C, class E>
void Raise(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ChangeAdamStateCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->adamState.SetValue(state);
    MorvLib::Core::Logger::D::Log(std::string("Change AdamState Command: ") + EngineEnumName(state));
}
void ChangeDoorLockStateCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->isDoorLocked.SetValue(isLocked);
}
void ChangeWindowLockStateCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->isWindowLocked.SetValue(isLocked);
}
void ChangeFireStateCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->isFireOn.SetValue(isOn);
}
void ChangeSantaClausStateCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->santaClausState.SetValue(state);
}
void ChangeSantaClausTryEnterWayCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->santaClausTryEnterWay.SetValue(way);
}
void ForceSeeCommand::OnExecute() { Raise(*this, Event::NotifyForceSeeEventArgs(target.get())); }
void ReorderOrnamentsCommand::OnExecute() { Raise(*this, Event::NotifyReorderOrnamentsEventArgs(ornament)); }
void ShakeDoorCommand::OnExecute() { Raise(*this, Event::NotifyShakeDoorEventArgs()); }
void ShakeWindowCommand::OnExecute() { Raise(*this, Event::NotifyShakeWindowEventArgs()); }
void CheckTreeGameResultCommand::OnExecute() { Raise(*this, Event::NotifyCheckTreeGameResultEventArgs()); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L022
