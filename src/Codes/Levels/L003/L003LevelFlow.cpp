/*
 * Runs the level on timers, trigger contacts and two car sequences that advance only while their
 * state's update feeds them time. InitializeOnEntry makes the subscriptions and starts the normal
 * cars, whose completion leads to the bus. The bus state's two nested timers raise and lower
 * isBusAtStop, and OnUpdateBusIsComingState polls that flag to decide whether the level ends. If
 * it doesn't, the flow circles between the random cars and the bus. Changes of view run beside all
 * this as an unawaited task and touch the flow only through blockEnding.
 */
#include "Codes/Levels/L003/L003LevelFlow.h"

#include <memory>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Sequence/Sequences/DefaultCarSequenceWorker.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Renderer.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::L003 {

using Container::EViewState;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using Common::Sequence::Sequences::DefaultCarSequenceWorker;
namespace Event = Container::Event;
namespace Command = Container::Command;

void L003LevelFlow::InitializeOnEntry() {
    Modules::AudioSystem::AudioKit::PlaySound(Sounds::L003_Music_BusStop, Modules::AudioSystem::EAudioPlayerType::Music);

    // The bus-stop zone: Adam inside it, and what stands in it drawn in front.
    if (auto* stop = spcBusStop.get()) {
        engine::GameObject& zone = stop->gameObject();
        engine::OnTriggerEnter2DAsObservable(zone).Subscribe(zone, [](engine::Collider2D* other) {
            if (!other) return;
            if (auto* adam = other->gameObject().GetComponent<BusStopMainActorController>()) adam->SetIsCharacterInStop(true);
        });
        engine::OnTriggerExit2DAsObservable(zone).Subscribe(zone, [](engine::Collider2D* other) {
            if (!other) return;
            if (auto* adam = other->gameObject().GetComponent<BusStopMainActorController>()) adam->SetIsCharacterInStop(false);
        });
        // Unlike the pair above, which looks for Adam alone, this pair takes any collider that has
        // a sorting group on it or below it, Adam's included.
        engine::OnTriggerEnter2DAsObservable(zone).Subscribe(
            zone, [](engine::Collider2D* other) { SetFirstSortingLayer(other, Brinvale::Constants::SortingLayerName::Front); });
        engine::OnTriggerExit2DAsObservable(zone).Subscribe(
            zone, [](engine::Collider2D* other) { SetFirstSortingLayer(other, Brinvale::Constants::SortingLayerName::Middle); });
    }

    if (auto* model = Model())
        model->ViewState.Subscribe(*this, [this](EViewState state) { OnViewStateChanged(state).Forget(); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(*this,
                                                                 SimpleEvent<Event::NotifyCallBusArgs>::Create(this, &L003LevelFlow::OnCallBus));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBlockEndingArgs>::Create(
                   this, [this](MorvLib::Module::SimpleEvent::Sender, const Event::NotifyBlockEndingArgs& args) { blockEnding = args.isBlocked; }));

    normalCarSequence.OnCompleteAction = [self = engine::Ref<L003LevelFlow>(this)] {
        if (self) self->ScheduleBusAfterCars();
    };
    normalCarSequence.StartSequence(std::make_shared<DefaultCarSequenceWorker>());
}

void L003LevelFlow::SetFirstSortingLayer(engine::Collider2D* collider, const char* layer) {
    if (!collider) return;
    if (auto* group = collider->gameObject().GetComponentInChildren<engine::SortingGroup>(true)) group->SetSortingLayerName(layer);
}

void L003LevelFlow::ScheduleBusAfterCars() {
    engine::AttachTimer(gameObject(), busWaitingTime, engine::LiveHandler<void()>::Bind(this, [this] {
                            // The state is tested when the timer fires, not when it is set. If the
                            // cars finish at 0 s and the money bag calls the bus at 5 s, the flow
                            // has left Interaction by 20 s and this timer does nothing.
                            if (IsInState(StateMachineDefaultDefines::Interaction)) TriggerState(BusComing);
                        }));
}

void L003LevelFlow::OnCallBus(MorvLib::Module::SimpleEvent::Sender, const Event::NotifyCallBusArgs&) {
    if (IsInState(StateMachineDefaultDefines::Interaction)) TriggerState(BusComing);
}

void L003LevelFlow::OnEnterIntroduction() {
    if (auto* actor = GetMainController()) actor->WalkToIntro();
}

// The normal cars get their time only from here, so their sequence stands still once these updates
// stop.
void L003LevelFlow::OnUpdateInteractableState() { normalCarSequence.UpdateSequence(engine::Time::deltaTime()); }

void L003LevelFlow::OnEnterBusIsComingState() {
    D::Info(" L003LevelFlow OnEnterBusIsComingState", engine::Color(1, 0, 0, 1));
    if (auto* b = bus.get()) {
        // On a later round the bus was last sent to busExitPosition, so it is reset before it
        // drives in again.
        b->ResetCar();
        b->MoveTo(busStopPosition, 3.0f, DefaultCarSequenceWorker::kWheelSpeed);
    }
    // The first 3 s must match the duration given to MoveTo above, or the bus would count as
    // arrived while still driving. The second timer starts only on arrival, so the bus departs 6 s
    // after the state is entered.
    engine::AttachTimer(gameObject(), 3.0f, engine::LiveHandler<void()>::Bind(this, [this] {
                            OnBusArrived();
                            engine::AttachTimer(gameObject(), 3.0f, engine::LiveHandler<void()>::Bind(this, [this] { OnBusDeparts(); }));
                        }));
}

void L003LevelFlow::OnBusArrived() {
    isBusAtStop = true;
    if (auto* t = spcStudent.get()) t->gameObject().SetActive(false);
    if (auto* t = spcMan.get()) t->gameObject().SetActive(false);
}

void L003LevelFlow::OnBusDeparts() {
    // Adam is hidden only if the level has entered its end; otherwise he stays in the street while
    // the bus drives off.
    if (hasEnteredEnd) {
        if (auto* actor = GetMainController()) actor->gameObject().SetActive(false);
    }
    isBusAtStop = false;
    if (auto* b = bus.get()) b->MoveTo(busExitPosition, 6.0f, DefaultCarSequenceWorker::kWheelSpeed);
    // Once End has been triggered the flow is no longer in BusComing, so a departing bus doesn't
    // start the random cars.
    if (IsInState(BusComing)) TriggerState(RandomCarComing);
}

void L003LevelFlow::OnUpdateBusIsComingState() {
    auto* actor = GetMainController();
    auto* model = Model();
    // The conditions are polled because they can come true in any order while the bus stands: Adam
    // may step into the zone, or already be there and return from the board.
    if (isBusAtStop && actor && actor->IsCharacterInStop() && model && model->ViewState.Value() == EViewState::BusStop && !blockEnding)
        TriggerState(StateMachineDefaultDefines::End);
}

void L003LevelFlow::OnEnterRandomCarsState() {
    randomCarSequence.OnCompleteAction = [self = engine::Ref<L003LevelFlow>(this)] {
        if (!self) return;
        // The waiting time starts when the last random car is done. There is no state test as in
        // ScheduleBusAfterCars, because this timer is itself the flow's way out of
        // RandomCarComing.
        engine::AttachTimer(self->gameObject(), self->busWaitingTime,
                            engine::LiveHandler<void()>::Bind(self.get(), [flow = self.get()] { flow->TriggerState(BusComing); }));
    };
    // The sequence runs again on each round without Adam, so its nodes are reset before it is
    // started.
    randomCarSequence.ResetNodes();
    randomCarSequence.StartSequence(std::make_shared<DefaultCarSequenceWorker>());
}

void L003LevelFlow::OnUpdateRandomCarsState() { randomCarSequence.UpdateSequence(engine::Time::deltaTime()); }

void L003LevelFlow::OnEnterEndState() {
    // OnBusDeparts reads this flag when its timer fires; the departure isn't put off for Adam's
    // walk.
    hasEnteredEnd = true;
    auto* actor = GetMainController();
    auto* target = adamWalkTarget.get();
    if (actor && target) actor->WalkToEnd(target->position());
}

engine::Task<> L003LevelFlow::OnViewStateChanged(EViewState state) {
    // The split outlasts this call and the flow may be destroyed meanwhile, so a Ref is taken
    // before the wait and tested after it, before the command is sent.
    engine::Ref<L003LevelFlow> self(this);
    if (state == EViewState::BulletinBoard) {
        co_await cutsceneControl.PlayCutsceneSplit(0.0f, true, 1.0f);
    } else {
        // Returning to the street lifts the block before the split is played, so the ending is
        // possible again without waiting for the animation.
        blockEnding = false;
        co_await cutsceneControl.PlayCutsceneSplit(1.0f, false, 1.0f);
    }
    if (!self) co_return;
    ModelViewControllerExtension::SendCommand(*self, Command::FinishCutsceneSplitCommand());
}

void TestAchievementControl::OnApplicationQuit() {
    Modules::AchievementSystem::DataModel::AchievementStatus::ResetAll();
    D::Info("Reset All Stickers When Quit");
}

}  // namespace Codes::Levels::L003
