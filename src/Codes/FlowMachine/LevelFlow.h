#pragma once
// LevelFlow<TMainActor>: the base of every level's flow component, typed on the level's main
// actor. It turns the five level states into the rules every level shares. When created it
// reads its row of the level table (`levelDataTableId`) and registers, in this order, the
// callbacks that give each state and stage this sequence (wired state-event components follow,
// then the hook):
//
//   "Entry"        enter: mark level started; title ShowTheLevelGoal; all inputs' state switch
//                         off; then the hook runs InitializeOnEntry
//                  exit:  StartRecordTime; ReloadToyCommand; UI canvas to screen-space camera
//   "Introduction" enter: all inputs' state switch off
//                  exit:  title ExpandLevelGoalFrame; DebutPauseMenu; default inputs on;
//                         StartDoNothingDetection
//   "End"          enter: mark level cleared; ShutDownGameInputs; FreezeMovers;
//                         CloseFidgetToyCommand; title MarkLevelGoalTitle; title frame
//                         ShrinkFrame; all inputs' state switch off; FinishDoNothingDetection;
//                         StopStateEventWiring
//   "Exit"         enter: ShutDownGameInputs; FreezeMovers; RunEndQueryOrTransit;
//                         StopRecordTime; ClosePauseMenuOnExit; all inputs' state switch off
//
// RunEndQueryOrTransit hands over to the row's next scene. A level with an end query hands it to
// the loaded QueryService instead (whose transition action, or failure fallback, moves the level
// on); with no query service, or one that refuses it, it warns and hands over all the same.
//
// When it starts it becomes the game manager's current flow, shows the row's title term on
// titleText and its page on pageText, and begins to wire the queued state-event components of
// its own scene, one per frame, until "End" is entered. Queued components destroyed meanwhile
// are skipped; those of another scene stay queued for that scene's flow. Its per-frame work (do-nothing detectors, wiring, play-time recording)
// runs in its Update, so it pauses while the component is disabled. The play time adds the
// frame's scaled duration in whole milliseconds (16 per 1/60 s frame; paused time counts
// nothing).
//
// A level's flow derives from it, sets its fields in the scene builder, and gives its container
// and InitializeOnEntry.
#include <map>
#include <memory>
#include <string>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/Common/Cutscene/CutsceneControl.h"
#include "Codes/Modules/AchievementSystem/DoNothingDetectors.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/LevelTitle/LevelTitleCommands.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/QuerySystem/QueryDataGraph.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "cfg/LevelConfig.h"
#include "engine/core/Ref.h"
#include "engine/text/TextElement.h"

namespace Codes::FlowMachine {

// Implemented by level flows: the level's main actor.
template <class TMainActor>
class IMainController {
public:
    virtual ~IMainController() = default;
    virtual TMainActor* GetMainController() = 0;
};

// The part of the level flow that does not depend on the main actor's type.
class LevelFlowBase : public BaseStateMainFlow,
                      public Levels::Common::FrameworkContainer::Command::ILevelTransitionController,
                      public Levels::Common::FrameworkContainer::Command::IRecordTimerController,
                      public Modules::UISystem::IPauseMenuProvider,
                      public Modules::LevelTitle::ILevelTitleGetter,
                      public Modules::QuerySystem::IQueryServiceProvider {
public:
    ENGINE_TYPE_NAME(LevelFlowBase)

    static constexpr int kDefaultLevelDataTableId = 10001;
    static constexpr const char* kMissingRowText = " : levelDataTableId is not exist! Please check the levelDataTableId";
    static constexpr const char* kMissingTransitionText = " : transitionConfigData is null";
    static constexpr const char* kShadowColourHtml = "#847777";

    // Scene data.
    std::string levelSoundBankName;
    int levelDataTableId = kDefaultLevelDataTableId;
    std::shared_ptr<const Scriptables::MangaTransitionData> mangaTransitionData;
    bool freezePhysicsInTransition = true;
    std::shared_ptr<Modules::UISystem::PauseMenuConfig> pauseMenuConfig;
    std::string levelTitleFontTerm = "Font/LevelTitle_DefaultFont";
    // Receives the row's page text when the flow starts.
    engine::Ref<engine::TextElement> pageText;
    // Receives the row's title term (and levelTitleFontTerm) when the flow starts.
    engine::Ref<Modules::Localization::LocTextMeshElement> titleText;
    engine::Ref<Modules::LevelTitle::AbstractLevelTitleController> levelTitleController;
    std::shared_ptr<Modules::QuerySystem::QueryDataGraph> levelQueryDataGraph;
    // The split screen of the level's cutscenes.
    Levels::Common::Cutscene::CutsceneControl cutsceneControl;

    // The level's row (null when the table has none); read when the component is created.
    const std::shared_ptr<const cfg::LevelConfig>& levelConfig() const { return levelConfig_; }

    // Starts the hand-over to the row's next scene and returns at once. Without transition data
    // or without a row it logs an error and does nothing else.
    void TransitToLevel() override;
    int GetRecordTime() override { return recordTimeMs; }
    void StartRecordTime() override { isRecordingTime = true; }
    void StopRecordTime() override { isRecordingTime = false; }
    std::shared_ptr<Modules::UISystem::PauseMenuConfig> GetPauseConfigData() override { return pauseMenuConfig; }
    Modules::LevelTitle::ILevelTitleHandler* GetLevelTitleHandler() override { return levelTitleController.get(); }
    std::shared_ptr<Modules::QuerySystem::QueryDataGraph> GetQueryDataGraph() override { return levelQueryDataGraph; }

    // The title shows a special ending suffix.
    void ShowSpecialEndingTitle(const std::string& endingTerm);

    bool IsRecordingTime() const { return isRecordingTime; }
    bool IsWiringStateEvents() const { return isWiringStateEvents; }
    // Wires every live component still queued, at once (stale entries are dropped).
    void WirePendingStateEvents();
    // Moves the flow of a level that was just loaded to "Introduction". Every path that does so
    // (the page transition, a restart, the start-up hand-over) goes through here: a level flow
    // first wires at once what is still queued, so no component misses "Introduction" however
    // many the level queued (wiring takes one a frame). With an empty queue it is a plain
    // TriggerState. Returns what the trigger returned. The flow's EnterIntroductionAfterLoad.
    static bool TriggerIntroductionAfterLoad(BaseStateMainFlow& flow);
    bool EnterIntroductionAfterLoad() override;
    bool IsDetectingDoNothing() const { return isDetectingDoNothing; }
    // The detector stored under a name, or null.
    Modules::AchievementSystem::AbstractDoNothingDetector* DoNothingDetector(const std::string& name);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    LevelFlowBase();

    // The level's own set-up, run when the level enters "Entry".
    virtual void InitializeOnEntry() = 0;
    // Steps of the creation sequence that the start-menu and tutorial flows replace.
    virtual void RegisterTitleStateCallbacks();
    virtual void RegisterPauseMenuStateCallbacks();
    // The do-nothing detection ("Introduction" left to "End"); levels whose achievements all
    // belong to their own components replace it with nothing.
    virtual void RegisterDoNothingCallbacks();

    void OnStateEntered(IState& state) override;

    // Sends a command through the level's container (run at once).
    void Send(MorvLib::MVCContainer::ICommand& command);
    template <class TCommand>
    void Send(TCommand&& command) {
        Send(static_cast<MorvLib::MVCContainer::ICommand&>(command));
    }

    // The callbacks of the flow.
    void ShutDownGameInputs();
    void FreezeMovers();
    void RunEndQueryOrTransit();
    void DebutPauseMenu();
    void ClosePauseMenuOnExit();
    void StartDoNothingDetection();
    void FinishDoNothingDetection();
    void StopStateEventWiring();
    // Wires the next live component of this flow's scene queued in pendingStateEvents (stale
    // entries are dropped, other scenes' entries stay queued for their own flow); false when
    // there was none.
    bool WireNextStateEvent();
    void SubscribeEventToFlow(IStateEvent& component);

    int recordTimeMs = 0;
    bool isRecordingTime = false;
    bool isWiringStateEvents = false;
    bool isDetectingDoNothing = false;
    std::map<std::string, Modules::AchievementSystem::AbstractDoNothingDetector*> doNothingDetectors;
    std::unique_ptr<Modules::AchievementSystem::GeneralInputDetectionDetector> generalInputDetector;

private:
    void HidePauseCamera();
    void RegisterProgressCallbacks();
    void RegisterLevelEndCallbacks();
    void ApplyLevelRenderSettings();
    void RegisterFidgetToyCloseCallback();
    void RegisterFidgetToyReloadCallback();
    void RegisterInputStateCallbacks();
    void ApplyTitleAndPageTexts();
    void StartStateEventWiring();
    std::string MissingRowMessage() const;

    std::shared_ptr<const cfg::LevelConfig> levelConfig_;
    engine::Ref<Modules::AchievementSystem::GameInputDetectionDetector> gameInputDetector_;
};

template <class TMainActor>
class LevelFlow : public LevelFlowBase, public IMainController<TMainActor> {
public:
    // The game manager's current main actor as a TMainActor, cached; null when there is none or
    // it is of another type.
    TMainActor* GetMainController() override {
        if (!mainActor) {
            if (auto* manager = Modules::GameManager::InstanceOrNull())
                mainActor = manager->template GetMainActor<TMainActor>();
        }
        return mainActor.get();
    }
    TMainActor* GetMainActor() { return GetMainController(); }

protected:
    engine::Ref<TMainActor> mainActor;
};

}  // namespace Codes::FlowMachine
