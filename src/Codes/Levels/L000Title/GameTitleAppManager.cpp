/*
 * Connects the title's input and model to what the player sees, then hands over to a level scene.
 * Input is only turned into commands here; the results come back through the select-option event
 * and the two model subscriptions, which quit, log, move the arrow or begin the load. The load
 * runs as a static coroutine and a timer that work on copied values, because loading a single
 * scene destroys this manager halfway through.
 */
#include "Codes/Levels/L000Title/GameTitleAppManager.h"

#include <exception>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/InputActor/InputActorCommands.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/Application.h"
#include "engine/async/EngineTasks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::L000Title {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::MVCContainer::Sender;
using MorvLib::MVCContainer::SimpleEvent;


void GameTitleAppManager::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifySelectOptionArgs>::Create(this, &GameTitleAppManager::OnSelectOption));
    GameTitleModel* model = Model();
    model->SelectedOption().Subscribe(*this, [this](EOptionType option) { MoveArrow(option); });
    model->IsStartButtonActive().Subscribe(*this, [this](bool active) { OnStartButtonActiveChanged(active); });
    // Registered after the event and model subscriptions, so the first command sent by input
    // already finds its listeners. Without an input component the title still starts, and the load
    // can still begin from the model.
    if (auto* input = inputController.get()) input->RegisterCommand(this);
    Send<Common::InputActor::ActivateInputsInternalStateCommand>(Common::InputActor::GameInputCommandOption::ActivateUIInputs);
    if (auto* input = inputController.get()) input->SwitchInputEnabled(true);
}

// ---- input --------------------------------------------------------------------------------

void GameTitleAppManager::OnPerformMove(engine::Vector2 direction) {
    Send<ChangeOptionCommand>(direction);
}

void GameTitleAppManager::OnStartPerformInteraction(bool) {
    // On the press and again on the release.
    Send<ConfirmSelectedCommand>();
}

void GameTitleAppManager::OnSelectOption(Sender, const NotifySelectOptionArgs& args) {
    switch (args.SelectedOption()) {
        case EOptionType::Exit: engine::Application::Quit(); return;
        case EOptionType::Settings: D::ToDo(kOpenSettingsLog); return;
        case EOptionType::Start: return;
    }
}

void GameTitleAppManager::MoveArrow(EOptionType option) {
    engine::Transform* arrow = arrowTransform.get();
    if (!arrow || option == EOptionType::Start) return;
    // Start has already returned above, so this is a two-way choice: Settings gives -3 and Exit
    // gives -5, both relative to the arrow's parent.
    const float y = option == EOptionType::Settings ? kSettingsArrowY : kExitArrowY;
    arrow->SetLocalPosition({kArrowX, y, arrow->localPosition().z});
}

// ---- the level load -----------------------------------------------------------------------

void GameTitleAppManager::OnStartButtonActiveChanged(bool active) {
    if (active) BeginLevelLoad();
}

std::string GameTitleAppManager::SceneToLoad() {
    auto row = Modules::LinkingSystem::LevelStatus::GetHighestClearedLevelConfig();
    // The null test must come first, since the second half reads the row.
    if (!row || row->SceneId.empty()) return kFallbackScene;
    if (!engine::SceneRegistry::Has(row->SceneId)) {
        D::Err("[GameTitleAppManager] the highest cleared level's scene " + row->SceneId + " is not in this build; " +
               kFallbackScene + " is loaded instead");
        return kFallbackScene;
    }
    return row->SceneId;
}

void GameTitleAppManager::BeginLevelLoad() {
    // The flag is set before the load and not cleared in this file, so a second true from the
    // model returns here.
    if (isLoadingLevel) return;
    isLoadingLevel = true;
    LoadLevel(SceneToLoad()).Forget();
}

// The name is taken by value because it is read again after the await, when the caller's temporary
// string is gone.
engine::Task<> GameTitleAppManager::LoadLevel(std::string scene) {
    co_await engine::LoadSceneTask(scene, engine::LoadSceneMode::Single);
    engine::Ref<FlowMachine::BaseStateMainFlow> flow;
    // Searches the roots in order and stops at the first flow found; with none, the reference
    // stays empty.
    for (engine::GameObject* root : engine::SceneManager::GetSceneByName(scene).GetRootGameObjects()) {
        if (auto* found = root->GetComponentInChildren<FlowMachine::BaseStateMainFlow>()) {
            flow = found;
            break;
        }
    }
    // The timer belongs to no object; the flow is held by a reference that reads empty once the
    // loaded scene is gone, so a scene left within the 3 s only leaves the result empty.
    engine::StartTimer(kIntroductionDelay, [flow] {
        // Runs after the coroutine has ended, so the lambda holds its own copy of the reference
        // and resolves it only now.
        std::string result;
        if (auto* f = flow.get()) result = engine::ToText(FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*f));
        D::Log(engine::Format(kIntroductionLog, result));
    });
}

}  // namespace Codes::Levels::L000Title
