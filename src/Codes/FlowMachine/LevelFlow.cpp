/*
 * Turns the named states of a level into concrete work: marking progress, switching inputs,
 * driving titles and the pause menu, timing play and handing over to the next scene. Awake reads
 * the table row and registers callbacks by state and stage; since callbacks run in registration
 * order, the order of those calls is part of the behaviour. Later the state graph's notifications
 * run them, and most act by sending commands through the level's container. Start and Update add
 * the work spread over frames: state-event components are taken from a queue shared with other
 * flows, and idle detectors and play time advance behind flags that the state callbacks switch.
 */
#include "Codes/FlowMachine/LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/InputActor/InputActorCommands.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/BuildVersion/BuildVersionManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Modules/QuerySystem/Gameplay/QueryService.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/FStateMachine/IState.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"

namespace Codes::FlowMachine {

using Levels::Common::FrameworkContainer::Interface::IMoverController;
using Levels::Common::InputActor::ActivateInputsInternalStateCommand;
using Levels::Common::InputActor::DisableAllGameInputsCommand;
using Levels::Common::InputActor::EInputFlag;
using Levels::Common::InputActor::GameInputCommandOption;
using Modules::AchievementSystem::GameInputDetectionDetector;
using Modules::AchievementSystem::UnlockCurrentDoNothingCommand;
using Modules::LevelTitle::ELevelTitleStage;
using Modules::LevelTitle::LevelGoalTitleCommand;
using Modules::LevelTitle::LevelTitleSpecialEndingCommand;
using Modules::LevelTitle::OperationType;
using Modules::LevelTitle::TitleHandlerFrameCommand;
using Modules::LinkingSystem::LevelStatus;
using Modules::UISystem::CloseFidgetToyCommand;
using Modules::UISystem::ECanvasRenderMode;
using Modules::UISystem::PageOption;
using Modules::UISystem::PauseMenuDebutedCommand;
using Modules::UISystem::PausePanelPageCommand;
using Modules::UISystem::PauseStickersCommand;
using Modules::UISystem::ReloadToyCommand;
using Modules::UISystem::StickerOption;
using Modules::UISystem::UpdateUICanvasRenderCameraCommand;
using MorvLib::Core::Logger::D;
using Stage = Levels::Common::FrameworkContainer::EStateMachineStage;
using Defines = StateMachineDefaultDefines;

namespace {
const engine::Color kGreen(0, 1, 0, 1);
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);
}  // namespace

// The flow owns this detector for its whole life, so the raw pointer that StartDoNothingDetection
// puts into doNothingDetectors stays valid as long as the map does.
LevelFlowBase::LevelFlowBase()
    : generalInputDetector(std::make_unique<Modules::AchievementSystem::GeneralInputDetectionDetector>()) {}

// ---- creation ----------------------------------------------------------------------------

void LevelFlowBase::Awake() {
    BaseStateMainFlow::Awake();
    HidePauseCamera();
    // Without loaded tables levelConfig_ stays null, as it does for an id with no row. Code that
    // uses the row therefore checks it first.
    if (const auto& tables = Modules::Loader::AssetsLoader::ConfigTables)
        levelConfig_ = tables->TbLevelConfig().GetOrDefault(levelDataTableId);
    // Keep the order of these calls. On leaving "Introduction", for example, the title expands,
    // the pause menu makes its debut, the default inputs come on, and only then does idle
    // detection start, because the registering calls stand in that order.
    RegisterProgressCallbacks();
    RegisterLevelEndCallbacks();
    ApplyLevelRenderSettings();
    RegisterFidgetToyCloseCallback();
    RegisterFidgetToyReloadCallback();
    RegisterTitleStateCallbacks();
    RegisterPauseMenuStateCallbacks();
    RegisterInputStateCallbacks();
    RegisterDoNothingCallbacks();
    // The clean-up on destruction is OnDestroy.
}

void LevelFlowBase::HidePauseCamera() {
    auto* build = Modules::BuildVersion::BuildVersionManager::InstanceOrNull();
    // The camera is touched only in builds that hide the pause effect. The search ends at the
    // first camera with the matching name, so a second one of that name would keep rendering.
    if (!build || !build->HideGamePauseEffect()) return;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        if (camera->gameObject().name() != "PauseCamera") continue;
        camera->SetEnabled(false);
        camera->SetCullingMask(0);
        camera->gameObject().SetActive(false);
        return;
    }
}

void LevelFlowBase::RegisterProgressCallbacks() {
    // Recording begins on leaving "Entry", so time spent in that state is not part of the play
    // time.
    RegisterStateCallback(Defines::Entry, Stage::OnExit, [this] { StartRecordTime(); });
    RegisterStateCallback(Defines::Entry, Stage::OnEnter, [this] { LevelStatus::MarkLevelStarted(levelDataTableId); });
}

void LevelFlowBase::RegisterLevelEndCallbacks() {
    RegisterStateCallback(Defines::End, Stage::OnEnter, [this] { LevelStatus::MarkLevelCleared(levelDataTableId); });
    // Inputs and movers are stopped on entering either state, so a level that reaches "Exit"
    // without passing "End" is still brought to rest. A level that enters both runs the two steps
    // twice.
    RegisterStateCallback(Defines::Exit, Stage::OnEnter, [this] { ShutDownGameInputs(); });
    RegisterStateCallback(Defines::End, Stage::OnEnter, [this] { ShutDownGameInputs(); });
    RegisterStateCallback(Defines::Exit, Stage::OnEnter, [this] { FreezeMovers(); });
    RegisterStateCallback(Defines::End, Stage::OnEnter, [this] { FreezeMovers(); });
    // The next level's own sounds decode from "End" on: its scene is built (and its first sound
    // played) in the first frame of the page turn, which leaves them no time.
    RegisterStateCallback(Defines::End, Stage::OnEnter, [this] {
        // The row is read when "End" is entered, not at registration. Without an audio manager or
        // a row the preparation is skipped and the rest of "End" goes on.
        auto* audio = Modules::AudioSystem::AudioManager::InstanceOrNull();
        if (audio && levelConfig_) audio->PrepareBankOf(levelConfig_->ExitToId);
    });
    // The hand-over starts before the clock stops, but both run in the same dispatch, so no Update
    // adds a frame to the play time between them.
    RegisterStateCallback(Defines::Exit, Stage::OnEnter, [this] { RunEndQueryOrTransit(); });
    RegisterStateCallback(Defines::Exit, Stage::OnEnter, [this] { StopRecordTime(); });
}

void LevelFlowBase::ApplyLevelRenderSettings() {
    engine::Color shadow;
    // If the colour text does not parse, the scene keeps the shadow colour it already has.
    if (engine::ColorUtility::TryParseHtmlString(kShadowColourHtml, shadow))
        engine::RenderSettings::SetSubtractiveShadowColor(shadow);
    engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Skybox);
    engine::RenderSettings::SetAmbientSkyColor(engine::Color(1, 1, 1, 1));
}

void LevelFlowBase::RegisterFidgetToyCloseCallback() {
    RegisterStateCallback(Defines::End, Stage::OnEnter, [this] { Send(CloseFidgetToyCommand()); });
}

void LevelFlowBase::RegisterFidgetToyReloadCallback() {
    RegisterStateCallback(Defines::Entry, Stage::OnExit, [this] { Send(ReloadToyCommand()); });
}

void LevelFlowBase::RegisterTitleStateCallbacks() {
    // The title handler is looked up when the callback runs. A controller assigned after Awake is
    // therefore still found, and an empty levelTitleController gives the command a null handler.
    RegisterStateCallback(Defines::Entry, Stage::OnEnter, [this] {
        Send(LevelGoalTitleCommand(GetLevelTitleHandler(), ELevelTitleStage::ShowTheLevelGoal));
    });
    RegisterStateCallback(Defines::Introduction, Stage::OnExit, [this] {
        Send(LevelGoalTitleCommand(GetLevelTitleHandler(), ELevelTitleStage::ExpandLevelGoalFrame));
    });
    RegisterStateCallback(Defines::End, Stage::OnEnter, [this] {
        Send(LevelGoalTitleCommand(GetLevelTitleHandler(), ELevelTitleStage::MarkLevelGoalTitle));
    });
    RegisterStateCallback(Defines::Entry, Stage::OnExit,
                          [this] { Send(UpdateUICanvasRenderCameraCommand(ECanvasRenderMode::ScreenSpaceCamera)); });
    RegisterStateCallback(Defines::End, Stage::OnEnter, [this] { Send(TitleHandlerFrameCommand(OperationType::ShrinkFrame)); });
}

void LevelFlowBase::RegisterPauseMenuStateCallbacks() {
    RegisterStateCallback(Defines::Introduction, Stage::OnExit, [this] { DebutPauseMenu(); });
    RegisterStateCallback(Defines::Exit, Stage::OnEnter, [this] { ClosePauseMenuOnExit(); });
}

void LevelFlowBase::RegisterInputStateCallbacks() {
    // "Interaction" is left out on purpose of this list: it keeps the inputs that the exit of
    // "Introduction" switched on below.
    for (const std::string& state : {Defines::Entry, Defines::Introduction, Defines::Exit, Defines::End}) {
        RegisterStateCallback(state, Stage::OnEnter, [this] { Send(DisableAllGameInputsCommand(EInputFlag::InternalState)); });
    }
    RegisterStateCallback(Defines::Introduction, Stage::OnExit, [this] {
        Send(ActivateInputsInternalStateCommand(GameInputCommandOption::ActivateDefaultInputs));
    });
}

void LevelFlowBase::RegisterDoNothingCallbacks() {
    RegisterStateCallback(Defines::Introduction, Stage::OnExit, [this] { StartDoNothingDetection(); });
    RegisterStateCallback(Defines::End, Stage::OnEnter, [this] { FinishDoNothingDetection(); });
    // The per-frame update of the detectors runs in Update.
}

// ---- start and frame ---------------------------------------------------------------------

void LevelFlowBase::Start() {
    Modules::GameManager::Instance()->SetCurrentFlow(this);
    ApplyTitleAndPageTexts();
    StartStateEventWiring();
    // The play-time ticker runs in Update.
}

void LevelFlowBase::ApplyTitleAndPageTexts() {
    // Without a row neither text is touched and the error names the id. With a row, each text
    // element is optional and is set independently of the other.
    if (!levelConfig_) {
        D::Err(MissingRowMessage());
        return;
    }
    if (auto* title = titleText.get()) title->SetTerm(levelConfig_->title, levelTitleFontTerm);
    if (auto* page = pageText.get()) page->SetText(levelConfig_->pageIndex);
}

void LevelFlowBase::StartStateEventWiring() {
    isWiringStateEvents = true;
    // Registered in Start, so this follows the "End" callbacks that Awake registered. It ends the
    // wiring of further components; those already wired keep their callbacks.
    RegisterStateCallback(Defines::End, Stage::OnEnter, [this] { StopStateEventWiring(); });
}

void LevelFlowBase::Update() {
    if (isDetectingDoNothing) {
        for (auto& [name, detector] : doNothingDetectors) {
            // The map holds a plain pointer to a component that can be destroyed on its own, while
            // gameInputDetector_ reads empty once that happens. This test must come before the
            // pointer is used.
            if (name == "GameInputDetectionDetector" && !gameInputDetector_) continue;
            detector->OnUpdate();
        }
    }
    // At most one component is wired per frame, which spreads the cost of a level that queued
    // many.
    if (isWiringStateEvents) WireNextStateEvent();
    // The cast drops the fraction in each frame, so the total runs slightly short: at 1/60 s a
    // frame counts 16 ms, and 60 frames record 960 ms rather than 1000. A frame shorter than 1 ms
    // adds nothing.
    if (isRecordingTime) recordTimeMs += static_cast<int>(engine::Time::deltaTime() * 1000.0f);
}

void LevelFlowBase::OnDestroy() {
    if (auto* container = Container()) container->Clear();
    if (!levelSoundBankName.empty()) {
        if (auto* audio = Modules::AudioSystem::AudioManager::InstanceOrNull()) audio->UnloadSoundBank(levelSoundBankName);
    }
}

std::string LevelFlowBase::MissingRowMessage() const {
    // With the default id, an object named "Flow" gives "Flow : levelDataTableId is not exist!
    // Please check the levelDataTableId 10001".
    return name() + kMissingRowText + " " + std::to_string(levelDataTableId);
}

void LevelFlowBase::OnStateEntered(IState& state) {
    BaseStateMainFlow::OnStateEntered(state);
    // The base call above comes first, and InitializeOnEntry runs again on every entry into
    // "Entry"; nothing here remembers an earlier visit.
    if (state.name() == Defines::Entry) InitializeOnEntry();
}

void LevelFlowBase::Send(MorvLib::MVCContainer::ICommand& command) {
    auto* container = Container();
    // Without a container the command is dropped, not kept for later. Callers mostly pass
    // temporaries that die at the end of their statement, so a command must never be stored for a
    // delayed run.
    if (!container) {
        D::Err(name() + " : the level has no container, a command was not sent");
        return;
    }
    container->SendCommand(command);
}

void LevelFlowBase::ShowSpecialEndingTitle(const std::string& endingTerm) {
    Send(LevelTitleSpecialEndingCommand(GetLevelTitleHandler(), endingTerm));
}

Modules::AchievementSystem::AbstractDoNothingDetector* LevelFlowBase::DoNothingDetector(const std::string& name) {
    // Guards against the same stale pointer as Update does: a destroyed game input detector is
    // reported as null although its map entry remains.
    if (name == "GameInputDetectionDetector" && !gameInputDetector_) return nullptr;
    auto it = doNothingDetectors.find(name);
    return it == doNothingDetectors.end() ? nullptr : it->second;
}

// ---- callbacks ---------------------------------------------------------------------------

void LevelFlowBase::ShutDownGameInputs() {
    for (auto* input : engine::FindObjectsOfType<Modules::InputSystem::GameInput>()) {
        // UI inputs, including types derived from UIInput, are passed over and stay enabled.
        if (dynamic_cast<Modules::InputSystem::UIInput*>(input)) continue;
        input->SwitchInputEnabled(false);
        input->ClearOnSceneUnloaded();
    }
}

void LevelFlowBase::FreezeMovers() {
    if (!freezePhysicsInTransition) return;
    for (auto* mover : engine::FindObjectsOfType<IMoverController>())
        mover->FreezeRigidbodySimulation(true, false, engine::RigidbodyConstraints2D::FreezeAll);
}

void LevelFlowBase::RunEndQueryOrTransit() {
    if (levelQueryDataGraph) {
        // The query's transition action moves the level on (through TransitLevelCommand); a
        // failed query falls back to TransitToLevel itself. Without the persistent UI's query
        // service, or when it refuses the query (another one still runs), rather than stay in
        // "Exit" for ever, the level goes on to the next scene.
        if (auto* service = engine::FindObjectOfType<Modules::QuerySystem::Gameplay::QueryService>()) {
            // Once the service accepts the query, the hand-over belongs to it; calling
            // TransitToLevel here as well would start a second one.
            if (service->Load(levelQueryDataGraph)) return;
            D::Warning(name() + " : the end query was refused by the query service; going on to the next level");
        } else {
            D::Warning(name() + " : the end query cannot be opened yet (no query service); going on to the next level");
        }
    }
    // Reached in three cases: the level has no end query, there is no query service, or the
    // service refused the query.
    TransitToLevel();
}

void LevelFlowBase::TransitToLevel() {
    // The transition data is tested first, so when the row is missing too, only this error is
    // logged.
    if (!mangaTransitionData) {
        D::Err(name() + kMissingTransitionText);
        return;
    }
    if (!levelConfig_) {
        D::Err(MissingRowMessage());
        return;
    }
    // The page turns from the scene this flow lives in: a level played in one of its variant
    // scenes (the same level under another scene name) leaves that scene, not the table's.
    engine::Scene own = gameObject().scene();
    // The table's SceneId is only the fallback for an invalid or nameless scene. Keep `own` as a
    // named local, since `current` may refer to the name it holds.
    const std::string& current = own.IsValid() && !own.name().empty() ? own.name() : levelConfig_->SceneId;
    Modules::Transition::LevelTransitionManager::Instance()
        ->TransitLevel(current, levelConfig_->ExitToId, mangaTransitionData)
        .Forget();
}

// Leaves the page open for a five-second timer, then sends Close. The timer does not look at the
// state: if the level enters "Exit" after three seconds, ClosePauseMenuOnExit sends Close at once,
// and the timer sends it again later if the flow still lives.
void LevelFlowBase::DebutPauseMenu() {
    Send(TitleHandlerFrameCommand(OperationType::ExpandLevelGoalFrame));
    D::Info("pause menu first open in level entry", kGreen);
    Send(PauseMenuDebutedCommand());
    Send(PauseStickersCommand(StickerOption::Debut));
    // Tied to the flow's object; the call is bound to the flow itself.
    engine::AttachTimer(gameObject(), 5.0f,
                        engine::LiveHandler<void()>::Bind(this, [this] { Send(PausePanelPageCommand(PageOption::Close)); }));
}

void LevelFlowBase::ClosePauseMenuOnExit() {
    D::Info("Exit level - pause menu command", kGreen);
    Send(PauseStickersCommand(StickerOption::Close));
    Send(PausePanelPageCommand(PageOption::Close));
}

void LevelFlowBase::StartDoNothingDetection() {
    doNothingDetectors["GeneralInputDetectionDetector"] = generalInputDetector.get();
    // When "Introduction" is left a second time, the previous component is destroyed before a new
    // one is added. The map entries are overwritten under the same names, so detectors do not pile
    // up.
    if (auto* old = gameInputDetector_.get()) engine::Destroy(*old);
    auto& detector = gameObject().AddComponent<GameInputDetectionDetector>();
    detector.RegisterToGameInputs();
    // The reference and the map entry must always be set to the same component: the guards test
    // the reference, but the calls go through the map.
    gameInputDetector_ = &detector;
    doNothingDetectors["GameInputDetectionDetector"] = &detector;
    isDetectingDoNothing = true;
}

void LevelFlowBase::FinishDoNothingDetection() {
    isDetectingDoNothing = false;
    for (auto& [name, detector] : doNothingDetectors) {
        if (name == "GameInputDetectionDetector" && !gameInputDetector_) continue;
        // One detector that saw input is enough to withhold the achievement. A destroyed game
        // input detector is skipped, leaving the decision to the others.
        if (detector->IsInputDetected()) return;
    }
    // A level whose stickers are all deeds has nothing to give an idle player, and says nothing.
    if (!UnlockCurrentDoNothingCommand::DoNothingEntry(pauseMenuConfig.get())) return;
    Send(UnlockCurrentDoNothingCommand());
    D::Info("Unlock level do nothing achievement ", kGreen);
}

void LevelFlowBase::StopStateEventWiring() {
    isWiringStateEvents = false;
    pendingStateEvents().clear();
}

void LevelFlowBase::WirePendingStateEvents() {
    // Each true result has removed one entry, so the loop ends. The queue need not be empty then,
    // as entries of other scenes remain.
    while (WireNextStateEvent()) {
    }
}

bool LevelFlowBase::TriggerIntroductionAfterLoad(BaseStateMainFlow& flow) { return flow.EnterIntroductionAfterLoad(); }

bool LevelFlowBase::EnterIntroductionAfterLoad() {
    // Wiring must come before the trigger: a callback registered after it would miss this entry
    // into "Introduction". It does not depend on isWiringStateEvents, so it also works before
    // Start has set that flag.
    WirePendingStateEvents();
    return TriggerState(Defines::Introduction);
}

// Take a queue of a destroyed component, X from another scene, then A and B from this one. The
// first call drops the destroyed entry, steps over X, wires A and returns true; the second wires
// B; the third returns false and leaves X queued.
bool LevelFlowBase::WireNextStateEvent() {
    auto& queue = pendingStateEvents();
    const engine::Scene own = gameObject().scene();
    for (auto it = queue.begin(); it != queue.end();) {
        IStateEvent* component = it->get();
        if (!component) {
            // A component destroyed while it waited (its scene is gone): nothing to wire.
            it = queue.erase(it);
            continue;
        }
        // While two levels are loaded (a page transition), each flow takes its own scene's.
        auto* asComponent = dynamic_cast<engine::Component*>(component);
        // An entry that is not an engine component has no scene to compare, so the first flow that
        // reaches it takes it.
        if (asComponent && asComponent->gameObject().scene() != own) {
            ++it;
            continue;
        }
        // The entry is only a reference, so erasing it leaves the component alive for the next
        // line. The iterator is invalid from here on, which is why the method returns instead of
        // continuing the loop.
        queue.erase(it);
        SubscribeEventToFlow(*component);
        return true;
    }
    return false;
}

namespace {
// A callback that calls `method` on the component while it lives.
template <class TInterface>
BaseStateMainFlow::Callback Call(const engine::Ref<IStateEvent>& component, void (TInterface::*method)()) {
    // The reference is captured by value and resolved on each call, so a component destroyed after
    // wiring is silently skipped. The cast has to be dynamic, because the interfaces inherit
    // IStateEvent virtually and a static downcast from a virtual base is not allowed.
    return [component, method] {
        if (auto* target = dynamic_cast<TInterface*>(component.get())) (target->*method)();
    };
}
}  // namespace

void LevelFlowBase::SubscribeEventToFlow(IStateEvent& component) {
    engine::Ref<IStateEvent> ref(&component);
    // The tests are independent, not alternatives: a component implementing both IOnEntryEnter and
    // IOnEndEnter gets two callbacks. Registration does not replay the past, so one wired after
    // "Entry" was entered misses that enter call. A new state-event interface needs its own test
    // here, or its components are never called.
    if (dynamic_cast<IOnInteractionEnter*>(&component))
        RegisterStateCallback(Defines::Interaction, Stage::OnEnter, Call(ref, &IOnInteractionEnter::OnInteractionEnter));
    if (dynamic_cast<IOnInteractionUpdate*>(&component))
        RegisterStateCallback(Defines::Interaction, Stage::OnUpdate, Call(ref, &IOnInteractionUpdate::OnInteractionUpdate));
    if (dynamic_cast<IOnInteractionExit*>(&component))
        RegisterStateCallback(Defines::Interaction, Stage::OnExit, Call(ref, &IOnInteractionExit::OnInteractionExit));
    if (dynamic_cast<IOnIntroductionEnter*>(&component))
        RegisterStateCallback(Defines::Introduction, Stage::OnEnter, Call(ref, &IOnIntroductionEnter::OnIntroductionEnter));
    if (dynamic_cast<IOnIntroductionExit*>(&component))
        RegisterStateCallback(Defines::Introduction, Stage::OnExit, Call(ref, &IOnIntroductionExit::OnIntroductionExit));
    if (dynamic_cast<IOnEntryEnter*>(&component))
        RegisterStateCallback(Defines::Entry, Stage::OnEnter, Call(ref, &IOnEntryEnter::OnEntryEnter));
    if (dynamic_cast<IOnEntryExit*>(&component))
        RegisterStateCallback(Defines::Entry, Stage::OnExit, Call(ref, &IOnEntryExit::OnEntryExit));
    if (dynamic_cast<IOnEndEnter*>(&component))
        RegisterStateCallback(Defines::End, Stage::OnEnter, Call(ref, &IOnEndEnter::OnEndEnter));
    if (dynamic_cast<IOnEndExit*>(&component))
        RegisterStateCallback(Defines::End, Stage::OnExit, Call(ref, &IOnEndExit::OnEndExit));
    // This cast serves only the log line; a state event that is not an engine component is wired
    // all the same and logged under the general name.
    auto* object = dynamic_cast<engine::Component*>(&component);
    D::Info(std::string(" SubscribeEventToFlow ") + (object ? object->TypeName() : "IStateEvent"), kGrey);
}

}  // namespace Codes::FlowMachine
