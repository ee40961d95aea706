/*
 * Carries out the level's commands and gives access to its model. A command either writes a model
 * property, which others observe, or raises an event that passes its own data on unchanged. The
 * container may already be gone when a component acts, so LiveModel and SendWhileLive check for an
 * instance first.
 */
#include "Codes/Levels/L036/Container/PostPhotoContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L036 {

using Container::Model::PostPhotoModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// The log line is requested before the manager is looked up, so it does not depend on there being
// one.
void UnlockAchievement(const char* key) {
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
}

namespace Container {

void PostPhotoContainer::Init() { AttachModel(std::make_shared<PostPhotoModel>()); }

// HasInstance is asked before Instance(), so a missing container gives null; callers test the
// result.
PostPhotoModel* LiveModel() {
    return PostPhotoContainer::HasInstance() ? PostPhotoContainer::Instance()->GetModel<PostPhotoModel>() : nullptr;
}

// Goes straight to Instance() without LiveModel's check, so code that may run after the container
// is cleared needs LiveModel instead.
PostPhotoModel* StartingModel() { return PostPhotoContainer::Instance()->GetModel<PostPhotoModel>(); }

EPlayerControlType CurrentControlType() {
    auto* model = LiveModel();
    return model ? model->PlayerControlType.Value() : EPlayerControlType::RightHand;
}

// Without a container the command is dropped silently and the caller gets no sign of it, so
// nothing may depend on its having run.
void PostPhotoContainerUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    if (!PostPhotoContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
PostPhotoModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<PostPhotoModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    // The command serves both as the object through which the container is reached and as the
    // sender listeners receive.
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ChangePlayerControlTypeCommand::OnExecute() {
    if (auto* m = ModelOf(*this)) m->PlayerControlType.SetValue(controlType);
}
void FinishSpotGameCommand::OnExecute() {
    // Writes only true. PostAppManager::OnPostReached reads this flag, and once it is set a
    // comparison no longer advances.
    if (auto* m = ModelOf(*this)) m->IsSpotGameFinished.SetValue(true);
}
void ScrollPostCommand::OnExecute() { Send(*this, Event::NotifyScrollPostEventArgs(direction)); }
void LikePostCommand::OnExecute() { Send(*this, Event::NotifyLikePostEventArgs()); }
void ReadyToShowNextPostCommand::OnExecute() { Send(*this, Event::NotifyReadyToShowNextPostEventArgs()); }
// The progress is not clamped, so listeners also receive the negative values of the prewarm.
void ChangeComparingCameraCommand::OnExecute() { Send(*this, Event::NotifyChangeComparingCameraEventArgs(comparingProgress)); }
void ChangeInBubblePhotoCommand::OnExecute() { Send(*this, Event::NotifyChangeInBubblePhotoEventArgs(isFirstComparingPost)); }
void TrySpotCommand::OnExecute() { Send(*this, Event::NotifyTrySpotEventArgs(isHit, position)); }
void SubmitCaptchaResultCommand::OnExecute() { Send(*this, Event::NotifySubmitCaptchaResultEventArgs()); }
void ToggleCaptchaSelectionButtonCommand::OnExecute() {
    Send(*this, Event::NotifyToggleCaptchaSelectionButtonEventArgs(buttonIndex, isChecked));
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L036
