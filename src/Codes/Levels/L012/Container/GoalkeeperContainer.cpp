#include "Codes/Levels/L012/Container/GoalkeeperContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L012 {

using Container::Model::GoalkeeprModel;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void UnlockAchievement(const char* key) {
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void GoalkeeperContainer::Init() { AttachModel(std::make_shared<GoalkeeprModel>()); }

GoalkeeprModel* GoalkeeperContainerUser::Model() { return ModelViewControllerExtension::GetModel<GoalkeeprModel>(*this); }

void ShootTargetBase::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShootColliderArgs>::Create(this, [this](Sender, const Event::NotifyShootColliderArgs& e) {
            if (!e.collider) return;
            if (e.collider->gameObject().GetComponentInParent<ShootTargetBase>(true) == this) HitTarget();
        }));
}

void ShootTargetBase::SpawnTarget() {
    spawnTimer_.DisposableTimer.Dispose();
    showPending_ = true;
    spawnTimer_ = RxTimerExtension::AttachRxTimer(*this, spawnDelay, [this] {
        showPending_ = false;
        ShowTarget();
    });
}

void ShootTargetBase::ResetTarget() {
    spawnTimer_.DisposableTimer.Dispose();
    showPending_ = false;
    Reset();
}

void ShootTargetBase::HitTarget() {
    D::Log("Hit " + gameObject().name());
    if (score != 0) ModelViewControllerExtension::SendCommand(*this, Command::IncreaseScoreCommand(score));
    if (time != 0) ModelViewControllerExtension::SendCommand(*this, Command::IncreaseTimeCommand(time));
    OnTargetHit();
}

void ShootTargetBase::EnableCollider() {
    if (auto* c = collider.get()) c->SetEnabled(true);
}

void ShootTargetBase::DisableCollider() {
    if (auto* c = collider.get()) c->SetEnabled(false);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
GoalkeeprModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<GoalkeeprModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ChangeFacingDirectionCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->FacingDirection.SetValue(CheckedEnum(direction, 6, "direction"));
}
void StartChangeFacingDirectionCommand::OnExecute() {
    Send(*this, Event::NotifyStartChangeFacingDirectionArgs(CheckedEnum(direction, 4, "direction")));
}
void BeShootDirectionCommand::OnExecute() { Send(*this, Event::NotifyBeShootDirectionArgs(CheckedEnum(direction, 6, "direction"))); }
void ChangeCanCatchTheBallParamsCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->CanCatchTheBall.SetValue(canCatch);
}
void ChangeGameModeCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->GameMode.SetValue(CheckedEnum(gameMode, 2, "gameMode"));
}
void EndingKickCommand::OnExecute() { Send(*this, Event::NotifyEndingKickEventArgs()); }
void HitAdamCommand::OnExecute() { Send(*this, Event::NotifyHitAdamEventArgs()); }
void IncreaseScoreCommand::OnExecute() { Send(*this, Event::NotifyIncreaseScoreEventArgs(score)); }
void IncreaseTimeCommand::OnExecute() { Send(*this, Event::NotifyIncreaseTimeEventArgs(time)); }
void ShootColliderCommand::OnExecute() { Send(*this, Event::NotifyShootColliderArgs(collider)); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L012
