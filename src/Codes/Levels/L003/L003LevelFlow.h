#pragma once
// The flow of level L003: the five level states and two of its own, "BusComing" and
// "RandomCarComing".
//
// Timetable: entering "Entry" starts the level music and the normal cars; busWaitingTime after
// they have all passed the bus comes ("BusComing", only from "Interaction"); picking up the
// money bag calls it at once (CallBusCommand, again only from "Interaction"). The bus drives 3 s
// to its stop, stands 3 s and drives off over 6 s. While it stands, Adam inside the bus-stop
// zone with the street in view and nothing blocking ends the level ("End"); he walks to the bus
// and is hidden when it leaves. A bus that leaves without him brings the random cars
// ("RandomCarComing"), and busWaitingTime after them the bus again.
//
// The scene binds OnEnterIntroduction, OnUpdateInteractableState, OnEnterBusIsComingState,
// OnUpdateBusIsComingState, OnEnterRandomCarsState, OnUpdateRandomCarsState and OnEnterEndState
// to the stages of their states. The view state splits the screen into two frames for the board
// view and back to one for the street; each split ends with FinishCutsceneSplitCommand.
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/MiscItem/Abstracts/AbstractCarMoverUnit.h"
#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "Codes/Levels/Common/Sequence/Sequences/InActionSequenceMoverUnit.h"
#include "Codes/Levels/L003/BusStopMainActorController.h"
#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L003 {

class L003LevelFlow : public FlowMachine::LevelFlow<BusStopMainActorController>,
                      public Container::WaitInBusStopContainerUser {
public:
    ENGINE_TYPE_NAME(L003LevelFlow)
    static constexpr int kLevelId = 10003;
    static constexpr const char* BusComing = "BusComing";
    static constexpr const char* RandomCarComing = "RandomCarComing";
    using CarSequence = Common::Sequence::Base::BaseActionSequence<Common::Sequence::Sequences::InActionSequenceMoverUnit>;

    // Scene data.
    engine::Ref<engine::Transform> spcBusStop;
    engine::Ref<engine::Transform> spcStudent;
    engine::Ref<engine::Transform> spcMan;
    engine::Ref<engine::Transform> adamWalkTarget;
    CarSequence normalCarSequence;
    CarSequence randomCarSequence;
    engine::Ref<Common::MiscItem::Abstracts::AbstractCarMoverUnit> bus;
    float busWaitingTime = 20.0f;
    bool blockEnding = false;
    engine::Vector3 busStopPosition{-27.0f, 0.0f, 0.0f};
    engine::Vector3 busExitPosition{-110.0f, 0.0f, 0.0f};
    bool isBusAtStop = false;
    bool hasEnteredEnd = false;

    // The level's own sound bank (its engine and music loops): unloaded when the flow is destroyed.
    static constexpr const char* kSoundBankName = "L003";

    L003LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

    void OnEnterIntroduction();
    void OnUpdateInteractableState();
    void OnEnterBusIsComingState();
    void OnUpdateBusIsComingState();
    void OnEnterRandomCarsState();
    void OnUpdateRandomCarsState();
    void OnEnterEndState();

    bool IsCutsceneInAnimation() const { return cutsceneControl.IsInSplittingAnimation(); }

protected:
    void InitializeOnEntry() override;

private:
    void ScheduleBusAfterCars();
    void OnCallBus(MorvLib::Module::SimpleEvent::Sender sender, const Container::Event::NotifyCallBusArgs& args);
    void OnBusArrived();
    void OnBusDeparts();
    engine::Task<> OnViewStateChanged(Container::EViewState state);
    static void SetFirstSortingLayer(engine::Collider2D* collider, const char* layer);
};

// A development aid: when the application quits it resets every achievement status. It wipes
// the player's progress, so no shipped scene places it.
class TestAchievementControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(TestAchievementControl)
    void OnApplicationQuit() override;
};

}  // namespace Codes::Levels::L003
