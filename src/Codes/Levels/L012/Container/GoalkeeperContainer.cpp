/*
 * Turns shots into hits, and commands into model changes or events. Each started target hears
 * every shot event and works out for itself whether the collider is its own; a hit sends its
 * rewards as commands and ends in the subclass's hook. Spawning and resetting share one timer per
 * target.
 */
#include "Codes/Levels/L012/Container/GoalkeeperContainer.h"

#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L012 {

using Container::Model::GoalkeeprModel;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace Container {

void ShootTargetBase::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShootColliderArgs>::Create(this, [this](Sender, const Event::NotifyShootColliderArgs& e) {
            if (!e.collider) return;
            // The nearest target at or above the collider is compared with this one, so at most
            // one of the listening targets takes the shot.
            if (e.collider->gameObject().GetComponentInParent<ShootTargetBase>(true) == this) HitTarget();
        }));
}

void ShootTargetBase::SpawnTarget() {
    // A second call within the delay starts the wait again: with a delay of 2 s, calls at 0 s and
    // 1 s show the target once, at 3 s.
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
    // Only zero is skipped; a negative value is sent too.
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

// The enum-typed commands check their value before they use it.
void ChangeFacingDirectionCommand::OnExecute() {
    // The 6 is the number of EFacingDirection values (0 to 5) and must grow with the enumeration.
    if (auto* m = Kit::ModelOf<GoalkeeprModel>(*this)) m->FacingDirection.SetValue(CheckedEnum(direction, 6, "direction"));
}
void StartChangeFacingDirectionCommand::OnExecute() {
    Kit::SendEvent(*this, Event::NotifyStartChangeFacingDirectionArgs(CheckedEnum(direction, 4, "direction")));
}
void BeShootDirectionCommand::OnExecute() {
    Kit::SendEvent(*this, Event::NotifyBeShootDirectionArgs(CheckedEnum(direction, 6, "direction")));
}
void ChangeGameModeCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<GoalkeeprModel>(*this)) m->GameMode.SetValue(CheckedEnum(gameMode, 2, "gameMode"));
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L012
