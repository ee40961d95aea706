#include "Codes/Levels/L039/Container/WaitOrientationContainer.h"

#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L039 {

using Container::Model::WaitOrientationModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void UnlockAchievement(const std::string& key) {
    if (auto* manager = Modules::AchievementSystem::AchievementManager::Instance()) manager->Unlock(key);
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, "Achievement: " + key + " is unlocked!");
}

namespace Container {

void WaitOrientationContainer::Init() { AttachModel(std::make_shared<WaitOrientationModel>()); }

WaitOrientationModel* LiveModel() {
    return WaitOrientationContainer::HasInstance() ? WaitOrientationContainer::Instance()->GetModel<WaitOrientationModel>() : nullptr;
}

WaitOrientationModel* StartingModel() { return WaitOrientationContainer::Instance()->GetModel<WaitOrientationModel>(); }

float SlotSpacing() {
    auto* m = LiveModel();
    return m ? m->SlotSpacing : 1.5f;
}
float SqueezeDuration() {
    auto* m = LiveModel();
    return m ? m->SqueezeDuration : 0.3f;
}
engine::Color NoShadingColor() {
    auto* m = LiveModel();
    return m ? m->NoShadingColor : engine::Color(255.0f / 255.0f, 218.0f / 255.0f, 218.0f / 255.0f, 1.0f);
}

void WaitOrientationContainerUser::SendWhileLive(MorvLib::MVCContainer::ICommand& command) {
    if (!WaitOrientationContainer::HasInstance()) return;
    ModelViewControllerExtension::SendCommand(*this, command);
}

}  // namespace Container

namespace Container::Command {

namespace {
template <class C>
WaitOrientationModel* ModelOf(C& c) {
    return ModelViewControllerExtension::GetModel<WaitOrientationModel>(c);
}
template <class C, class E>
void Send(C& c, const E& e) {
    ModelViewControllerExtension::SendEvent(c, &c, e);
}
}  // namespace

void ChangeShadingStateCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m || m->ShadingState.Value() == shadingState) return;
    engine::Log::Info(engine::Format("L039: Adam is {0}", shadingState));
    m->ShadingState.SetValue(shadingState);
}
void ChangeCurrentCameraCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m || m->CurrentCamera.Value() == camera) return;
    engine::Log::Info(engine::Format("L039: the view is the {0}", camera));
    m->CurrentCamera.SetValue(camera);
}
void ChangeIceCreamStateCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m || m->IceCreamState.Value() == iceCreamState) return;
    engine::Log::Info(engine::Format("L039: the ice cream is {0}", iceCreamState));
    m->IceCreamState.SetValue(iceCreamState);
}
void ChangeSweatingCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m || m->IsSweating.Value() == isSweating) return;
    engine::Log::Info(isSweating ? "L039: Adam sweats" : "L039: Adam stops sweating");
    m->IsSweating.SetValue(isSweating);
}
void ChangeTalkingStudentPairNumberCommand::OnExecute() {
    auto* m = ModelOf(*this);
    if (!m) return;
    TalkingPairNumbers n = m->TalkingStudentPairNumbers.Value();
    switch (rowNumber) {
        case 1: n.x = pairNumber; break;
        case 2: n.y = pairNumber; break;
        case 3: n.z = pairNumber; break;
        default: return;
    }
    m->TalkingStudentPairNumbers.SetValue(n);
}
void TrySitCommand::OnExecute() { Send(*this, Event::NotifyTrySitArgs(coordinate)); }
void GetSitResultCommand::OnExecute() {
    engine::Log::Info(engine::Format("L039: sit result {0} at ({1}, {2})", sitResult, coordinate.x, coordinate.y));
    Send(*this, Event::NotifySitResultArgs(coordinate, sitResult));
}
void StandUpCommand::OnExecute() {
    engine::Log::Info("L039: Adam gets up");
    Send(*this, Event::NotifyStandUpArgs());
}
void EndLevelCommand::OnExecute() {
    engine::Log::Info("L039: the speech is over");
    Send(*this, Event::NotifyLevelEndArgs());
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L039
