/*
 * Carries out the level's commands and gives access to its model. A command either writes one of
 * the model's reactive values, whose subscribers then react, or sends an event with itself as the
 * sender and leaves the model alone.
 */
#include "Codes/Levels/L024/Container/WaitInHideSeekContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L024 {

using Container::Model::WaitInHideSeekModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void WaitInHideSeekContainer::Init() { AttachModel(std::make_shared<WaitInHideSeekModel>()); }

// Asks HasInstance first and gives null when there is no container, so callers have to test the
// result on each use.
WaitInHideSeekModel* LiveModel() {
    return WaitInHideSeekContainer::HasInstance() ? WaitInHideSeekContainer::Instance()->GetModel<WaitInHideSeekModel>() : nullptr;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitInHideSeekModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitInHideSeekModel>(c);
}
template <class C, class E>
void SendEvent(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ChangeAdamFocusListCommand::OnExecute() { SendEvent(*this, Event::NotifyChangeAdamFocusListEventArgs(isAdd, focus)); }
void ChangeAdamStateCommand::OnExecute() {
    // The model can be absent, in which case the command does nothing. Setting the state it
    // already has notifies no subscriber.
    if (auto* m = ModelOf(*this)) m->adamState.SetValue(newState);
}
void MarkFriendCommand::OnExecute() { SendEvent(*this, Event::NotifyMarkFriendEventArgs(friendType)); }
void HideToAnotherSpotCommand::OnExecute() { SendEvent(*this, Event::NotifyHideToAnotherSpotEventArgs(hidingFriend)); }
void ChangeIsPeekingBoolCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->isPeeking.SetValue(peeking);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L024
