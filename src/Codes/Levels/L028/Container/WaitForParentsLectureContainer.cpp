#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Random.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L028 {

using Container::Model::WaitForParentsLectureModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievementQuietly(const char* key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
}

void UnlockAchievement(const char* key) {
    UnlockAchievementQuietly(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + key + " is unlocked!");
}

namespace Container {

void WaitForParentsLectureContainer::Init() { AttachModel(std::make_shared<WaitForParentsLectureModel>()); }

WaitForParentsLectureModel* LiveModel() {
    return WaitForParentsLectureContainer::HasInstance() ? WaitForParentsLectureContainer::Instance()->GetModel<WaitForParentsLectureModel>()
                                                         : nullptr;
}

WaitForParentsLectureModel* StartingModel() { return WaitForParentsLectureContainer::Instance()->GetModel<WaitForParentsLectureModel>(); }

EGameState CurrentGameState() {
    auto* model = LiveModel();
    return model ? model->GameState.Value() : EGameState::Default;
}

std::string GenerateScoldingText() {
    auto* model = LiveModel();
    const std::string symbols = model ? model->ScoldingSymbols : std::string("!@#$%^&*?<>");
    const int count = engine::Random::Range(25, 35);
    std::string text;
    text.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) text += symbols[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(symbols.size())))];
    return text;
}

void WaitForParentsLectureUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    if (!WaitForParentsLectureContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ChangeGameStateCommand::OnExecute() {
    if (auto* m = ModelViewControllerExtension::GetModel<WaitForParentsLectureModel>(*this)) m->GameState.SetValue(NewState);
}
void EndLevelSequenceCommand::OnExecute() { Send(*this, Event::NotifyEndLevelSequenceArgs()); }
void HurtEffectCommand::OnExecute() { Send(*this, Event::NotifyHurtEffectArgs(IsAdamHurt)); }
void LoseFightCommand::OnExecute() { Send(*this, Event::NotifyLoseFightArgs()); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L028
