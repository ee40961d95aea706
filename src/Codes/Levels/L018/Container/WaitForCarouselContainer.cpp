/*
 * Supplies the level's shared state and the commands that change or announce it. View controllers
 * send a command; it either writes StarState in the model, whose subscribers react, or passes an
 * event on to its listeners.
 */
#include "Codes/Levels/L018/Container/WaitForCarouselContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L018 {

using Container::Model::WaitForCarouselModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// `key` must not be null, as a std::string is built from it.
void UnlockAchievement(const char* key) {
    Modules::AchievementSystem::AchievementManager::Instance()->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void WaitForCarouselContainer::Init() { AttachModel(std::make_shared<WaitForCarouselModel>()); }

WaitForCarouselModel* LiveModel() {
    // Null when no container exists, so callers have to check the result.
    return WaitForCarouselContainer::HasInstance() ? WaitForCarouselContainer::Instance()->GetModel<WaitForCarouselModel>()
                                                   : nullptr;
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void CarouselStarChangeStateCommand::OnExecute() {
    // Without a model the change is dropped.
    if (auto* m = ModelViewControllerExtension::GetModel<WaitForCarouselModel>(*this)) m->StarState.SetValue(starState);
}
// Leaves the stars alone: they turn to Hit only when the carousel's delay has run out.
void HitCarouselCommand::OnExecute() { Send(*this, Event::NotifyHitCarouselEventArgs()); }
void CrowdCheeringCommand::OnExecute() { Send(*this, Event::NotifyCrowdCheeringArgs()); }
void CarouselHasStoppedCommand::OnExecute() { Send(*this, Event::NotifyCarouselHasStoppedArgs()); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L018
