/*
 * Runs the level by wiring the shared model, the gates and the container's messages to state
 * triggers, scene visibility and timed cutscenes. Entering Entry subscribes to the model's street,
 * and street changes then pass through OnStreetChanged to ApplyStreetLayout, which sets gates,
 * walls, lanes and art. Adam's controller does the walking: a gate contact is handed to it, and
 * its model changes come back here through the subscriptions. Delayed steps that need an actor
 * look it up again or hold a Ref, since they run after the call that scheduled them.
 */
#include "Codes/Levels/L058/L058LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L058/Gameplay/StationLineManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L058 {

using Container::Street;
using Container::ViewController::SubwayGate;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Scriptables::EActionType;

namespace {
constexpr float kSplitDuration = 2.0f;
// Equal to kSplitDuration, so the hall's gates and walls are swapped as the split towards the hall
// ends.
constexpr float kHallLayoutDelay = 2.0f;
constexpr float kIntroDelay = 2.0f;
constexpr float kDoorTime = 1.0f;
constexpr float kBoardingTime = 1.8f;
constexpr float kRideSplitTime = 1.0f;
constexpr float kVickeyBehind = -5.0f;
constexpr float kDoorAngle = 100.0f;

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void L058LevelFlow::Split(float clip, bool twoFrames, float duration) {
    cutsceneControl.PlayCutsceneSplit(clip, twoFrames, duration).Forget();
}

void L058LevelFlow::FlipStencil(bool flipped) {
    if (auto* frames = frameOutlineGroupControl.get()) frames->FlipMaskMeshStencil(flipped, true);
}

void L058LevelFlow::OnEnterEntryState() {
    cutsceneControl.SetActiveCameraEndX(6.7f);
    cutsceneControl.SetActiveCameraSplitX(-0.3f);
    auto* model = Container::UberRoadWaitContainer::StartingModel();
    // Subscribed before the SetValue calls below, so that the street changes they make reach
    // OnStreetChanged.
    model->CurrentStreet.Subscribe(*this, [this](Street s) { OnStreetChanged(s); });
    model->SubwayGroupsEnabled.Subscribe(*this, [this](bool on) {
        for (auto& group : subwayGroups)
            if (group) group->SetEnabled(on);
    });
    model->CurrentStreet.SetValue(Street::Above);
    // The level starts on the lower street: Adam's set-up puts him there. In this engine the
    // actors start before the flow enters "Entry", so a set-up already run is laid out again after
    // the upper street, as the start would go with the flow entering "Entry" first.
    if (auto* adam = GetMainActor(); adam && adam->IsSetUp()) model->CurrentStreet.SetValue(Street::Below);
    // Adam is looked up when the timer fires, not when it is set, so the lanes get the actor
    // present at that moment.
    RxTimerExtension::AttachRxTimer(*this, carFlowGenerationStartTime, [this] {
        for (auto& lane : uberFlows)
            if (lane) lane->StartsSpawnEndFlow(minEndSpawnCarDuration, maxEndSpawnCarDuration, GetMainActor());
    });
}

void L058LevelFlow::InitializeOnEntry() {
    Gameplay::StationLineManager::BuildStationLines(_stationMapData);
    Show(_station.get(), false);
    Show(_cutScene4.get(), false);
    for (auto& gate : subwayGates) {
        if (!gate) continue;
        // The callback outlives this loop, so it holds its own Ref to the gate and tests it on
        // each contact.
        engine::Ref<SubwayGate> kept(gate.get());
        engine::OnTriggerEnter2DAsObservable(gate->gameObject()).Subscribe(*this, [this, kept](engine::Collider2D* other) {
            if (!other || !kept) return;
            // The touching collider may sit on a child of Adam, hence the search through its
            // parents; whatever else enters the gate, such as a car or Vickey, is ignored.
            if (!other->gameObject().GetComponentInParent<UberRoadWaitMainActorController>()) return;
            OnSubwayGateEntered(*kept);
        });
    }
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) {
        // The subscription stays for the life of this component, so the state test is what keeps
        // the lanes still before and after Running.
        if (IsInState(Running)) TickLanes(engine::Time::deltaTime());
    });
    Listen<Container::Event::NotifyIntoCarArgs>(*this, [this](const Container::Event::NotifyIntoCarArgs& a) { OnIntoCar(a); });
    Listen<Container::Event::NotifyCarIntoEndpointArgs>(*this, [this] { TriggerState(StateMachineDefaultDefines::End); });
    Listen<Container::Event::NotifyInEndStationArgs>(*this, [this] { TriggerState(InEndStation); });
    Listen<Container::Event::NotifyTrainMovingArgs>(*this, [this](const Container::Event::NotifyTrainMovingArgs& a) { OnTrainMoving(a); });
}

void L058LevelFlow::TickLanes(float deltaTime) {
    for (auto& lane : uberFlows)
        if (lane) lane->Tick(deltaTime);
}

void L058LevelFlow::OnUpdateRunningState(float deltaTime) { TickLanes(deltaTime); }

void L058LevelFlow::OnSubwayGateEntered(SubwayGate& gate) {
    auto* model = Model();
    auto* adam = GetMainActor();
    // Adam is busy from the start of a gate walk to its end, so gates he touches on the way do not
    // start a second walk.
    if (!model || !adam || model->IsActorBusy.Value()) return;
    if (gate.subwayEntry == SubwayGate::ESubwayEntry::Enter)
        adam->EnterStation(gate.firstStageMoveTarget.get(), gate.nextStartPoint.get(), gate.endMoveTarget.get());
    else
        adam->ExitStation(gate.firstStageMoveTarget.get(), gate.nextStartPoint.get(), gate.endMoveTarget.get(),
                          SubwayGate::StreetOf(gate.subwayPosition));
}

void L058LevelFlow::OnStreetChanged(Street street) {
    const bool hall = street == Street::Underground;
    if (hall)
        Split(0.0f, true, kSplitDuration);
    else
        Split(1.0f, false, kSplitDuration);
    if (!hall) {
        ApplyStreetLayout(false, street);
        return;
    }
    RxTimerExtension::AttachRxTimer(*this, kHallLayoutDelay, [this, street] { ApplyStreetLayout(true, street); });
}

// Sets the layout outright from its arguments, so it can be repeated with the same result.
// isInStation chooses the gates and walls, while street chooses the lanes and the art; Underground
// shows neither the ground nor the station.
void L058LevelFlow::ApplyStreetLayout(bool isInStation, Street street) {
    for (auto& gate : subwayGates) {
        if (!gate) continue;
        // In the hall the exit gates are on; elsewhere only the entry gates that belong to this
        // street are, so the other street's gates cannot be triggered.
        const bool on = isInStation ? gate->subwayEntry == SubwayGate::ESubwayEntry::Exit
                                    : gate->subwayEntry == SubwayGate::ESubwayEntry::Enter && SubwayGate::StreetOf(gate->subwayPosition) == street;
        gate->gameObject().SetActive(on);
    }
    for (auto& wall : _underWalls) Show(wall.get(), isInStation);
    for (auto& wall : _groundWalls) Show(wall.get(), !isInStation);
    // The index of the one lane that keeps normal cars; -1 matches no index and puts all lanes in
    // empty-car mode.
    int normal = -1;
    switch (street) {
        case Street::Above:
            normal = 1;
            break;
        case Street::Below:
            normal = 0;
            break;
        case Street::Underground:
        case Street::Station:
            break;
        default:
            // An unknown street leaves the lanes and the art as they were, though the gates and
            // walls are already set by now.
            return;
    }
    for (size_t i = 0; i < uberFlows.size(); ++i)
        if (uberFlows[i]) uberFlows[i]->IsInEmptyCarMode = static_cast<int>(i) != normal;
    Show(_ground.get(), street == Street::Above || street == Street::Below);
    Show(_station.get(), street == Street::Station);
}

void L058LevelFlow::OnEnterIntroductionState() {
    // Counted from entering the state: the doors start to open at 2 s, both characters set off at
    // 3 s, and the doors start to close at 4 s and are shut at 5 s.
    RxTimerExtension::AttachRxTimer(*this, kIntroDelay, [this] {
        auto* adam = GetMainActor();
        if (auto* vickey = _vickeyController.get(); vickey && adam)
            vickey->transform().SetLocalPosition(adam->transform().localPosition() + engine::Vector3{kVickeyBehind, 0, 0});
        for (size_t i = 0; i < doors.size(); ++i)
            if (auto* door = doors[i].get()) engine::tween::LocalRotate(*door, {0, i == 0 ? kDoorAngle : -kDoorAngle, 0}, kDoorTime);
        RxTimerExtension::AttachRxTimer(*this, kDoorTime, [this] {
            if (auto* adam = GetMainActor()) adam->WalkToIntro();
            if (auto* vickey = _vickeyController.get()) vickey->WalkToIntro();
            RxTimerExtension::AttachRxTimer(*this, kDoorTime, [this] {
                for (auto& door : doors)
                    if (door) engine::tween::LocalRotate(*door, {0, 0, 0}, kDoorTime);
            });
        });
    });
}

void L058LevelFlow::OnEnterInteractionState() {
    if (auto* adam = GetMainActor()) adam->Enable();
    TriggerState(Running);
}

void L058LevelFlow::OnIntoCar(const Container::Event::NotifyIntoCarArgs& args) {
    auto* adam = GetMainActor();
    auto* vickey = _vickeyController.get();
    const bool above = Model() && Model()->CurrentStreet.Value() == Street::Above;
    // Captures locals and args by reference, so it may only be called inside this method and never
    // stored for later.
    auto board = [&](engine::Transform& t, Common::Characters::Spine::TableAnimSpineController* spine) {
        engine::tween::Move(t, args.boardingPosition, kBoardingTime);
        if (spine) {
            spine->LockFacingDir(above ? Direction::Right : Direction::Left);
            spine->Act(EActionType::Walk);
        }
        // On the upper street the riders shrink to half size while they walk to the car; on the
        // other streets they keep their scale.
        if (above) engine::tween::Scale(t, {0.5f, 0.5f, 0.5f}, kBoardingTime);
    };
    if (adam) board(adam->transform(), adam->GetAdamSpineController());
    if (vickey) board(vickey->transform(), vickey->MoverController() ? vickey->MoverController()->spineController.get() : nullptr);
    // Stops her from following Adam, which would otherwise compete with the boarding tween for her
    // position.
    if (vickey) vickey->AutoMoving(true);
    engine::Ref<UberRoadWaitMainActorController> keptAdam(adam);
    engine::Ref<Container::ViewController::VickeyController> keptVickey(vickey);
    // The delay matches the tweens' duration, so the riders vanish as they reach the car.
    RxTimerExtension::AttachRxTimer(*this, kBoardingTime, [keptAdam, keptVickey] {
        if (keptAdam) keptAdam->gameObject().SetActive(false);
        if (keptVickey) keptVickey->gameObject().SetActive(false);
    });
    // Triggered without waiting for the boarding; leaving Running also ends the lane ticks made by
    // the frame subscription.
    TriggerState(IntoCar);
}

void L058LevelFlow::OnEnterInEndStationState() {
    // End is triggered from the walk's completion callback, not by a timer, so the length of the
    // walk can change freely.
    if (auto* adam = GetMainActor()) adam->WalkToEnd([this] { TriggerState(StateMachineDefaultDefines::End); });
}

void L058LevelFlow::OnEnterEndState() { D::ToDo("uber car is found!"); }

// The direction fixes the clip, 0 for leftward and 1 for rightward, both at start and stop. The
// stencil is flipped for a rightward start and a leftward stop, that is when isMoving differs from
// left, and restored once the split is over. On a start the ride scene is shown before the split
// so that the split reveals it.
void L058LevelFlow::OnTrainMoving(const Container::Event::NotifyTrainMovingArgs& args) {
    const bool left = args.isLeftward;
    if (args.isMoving) {
        Show(_cutScene2.get(), false);
        Show(_cutScene4.get(), true);
        Show(_trainMovingLeft.get(), left);
        Show(_trainMovingRight.get(), !left);
        if (left) {
            Split(0.0f, true, kRideSplitTime);
            return;
        }
        FlipStencil(true);
        Split(1.0f, true, kRideSplitTime);
        RxTimerExtension::AttachRxTimer(*this, kRideSplitTime, [this] { FlipStencil(false); });
        return;
    }
    if (left) {
        FlipStencil(true);
        Split(0.0f, true, kRideSplitTime);
    } else {
        Split(1.0f, true, kRideSplitTime);
    }
    // On a stop the scenes are swapped only after the split, because the ride scene has to stay
    // visible while it closes.
    RxTimerExtension::AttachRxTimer(*this, kRideSplitTime, [this, left] {
        if (left) FlipStencil(false);
        Show(_cutScene2.get(), true);
        Show(_cutScene4.get(), false);
        Show(_trainMovingLeft.get(), false);
        Show(_trainMovingRight.get(), false);
    });
}

}  // namespace Codes::Levels::L058
