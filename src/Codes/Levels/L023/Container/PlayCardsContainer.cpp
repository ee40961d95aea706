/*
 * Turns the card game's commands into events: each OnExecute packs the command's own fields into
 * the matching event, and the Send helper passes it on with the command as both context and
 * sender. The unlock helper beside them goes to the achievement manager and the settings store
 * instead.
 */
#include "Codes/Levels/L023/Container/PlayCardsContainer.h"

#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L023 {

using MorvLib::MVCContainer::ModelViewControllerExtension;

// A missing manager skips the unlock, yet the message is still handed to the settings store. The
// key must not be null, as it is joined into a string.
void UnlockAchievement(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container::Command {

namespace {
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void DealCardCommand::OnExecute() { Send(*this, Event::NotifyDealCardEventArgs(friendType, cardSprite)); }
void ChangeFriendStateCommand::OnExecute() { Send(*this, Event::NotifyChangeFriendStateEventArgs(friendType, state, isCheating)); }
void PauseFriendTiltAnimationCommand::OnExecute() { Send(*this, Event::NotifyPauseFriendTiltAnimationEventArgs(friendType, isPaused)); }
void AddCardsInHandCommand::OnExecute() { Send(*this, Event::NotifyAddCardsInHandEventArgs(friendType)); }
void SpotCheatCommand::OnExecute() {
    Send(*this, Event::NotifySpotCheatEventArgs(isSpotted, friendType, dealtCard.get(), cheatCard.get()));
}
void AdamTurnCommand::OnExecute() { Send(*this, Event::NotifyAdamTurnEventArgs()); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L023
