/*
 * Runs one subway train as a state machine: it waits, draws a line colour, rides in, opens its
 * doors, dwells and leaves, taking Adam and Vickey along if he stands in a waiting area. The
 * per-frame tick times the waiting and dwelling, while tween completions and timers drive the
 * steps between. Trains share the model's riding flag: while one carries the pair, the others hold
 * back, pass through or cut their stop short. A loaded train runs on from station to station, and
 * at the end of its line it hands the riders to the opposite train.
 */
#include "Codes/Levels/L058/Container/ViewController/SubwayController.h"

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/L058/Container/ViewController/VickeyController.h"
#include "Codes/Levels/L058/Gameplay/StationLineManager.h"
#include "Codes/Levels/L058/UberRoadWaitMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L058::Container::ViewController {

using Gameplay::StationLineManager;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Layer = Brinvale::Constants::SortingLayerName;

namespace {
constexpr float kDoorTime = 1.0f;
constexpr float kAdamBoardTime = 2.0f;
constexpr float kVickeyBoardDelay = 1.5f;
constexpr float kVickeyBoardTime = 1.0f;
// Adam is due at 2 s and Vickey at 1.5 + 1 = 2.5 s, just after this. The doors then take 1 s more,
// so HoldRiders does not move her before 3.3 s, when her boarding is due to be over.
constexpr float kBoardedAfter = 2.3f;
constexpr float kMovingSignalDelay = 1.0f;
constexpr float kArrivedSignalDelay = 2.0f;
constexpr float kStepOutTime = 2.0f;
constexpr float kSideClearDelay = 0.5f;
constexpr float kRideOverDelay = 1.0f;
constexpr float kDwellAfterUnload = 2.0f;

// An exact match. A train of this colour stops and opens its doors like the others, but nobody can
// board it.
bool IsMagenta(const engine::Color& c) { return c == engine::Color::magenta(); }
}  // namespace

UberRoadWaitMainActorController* SubwayController::Adam() {
    // Looked up on first use and tried again on each call until it is found, so callers must
    // accept null.
    if (!mainActor)
        if (auto* manager = Modules::GameManager::InstanceOrNull())
            mainActor = manager->GetMainActor<UberRoadWaitMainActorController>();
    return mainActor.get();
}

void SubwayController::Start() {
    auto watch = [this](engine::Collider2D* area, WaitSubwayDir side) {
        if (!area) return;
        engine::OnTriggerEnter2DAsObservable(area->gameObject()).Subscribe(*this, [this, side](engine::Collider2D* other) {
            // The search goes up through the parents, so a collider on one of Adam's child objects
            // counts as Adam.
            if (other && other->gameObject().GetComponentInParent<UberRoadWaitMainActorController>()) OnWaitingAreaEntered(side);
        });
        engine::OnTriggerExit2DAsObservable(area->gameObject()).Subscribe(*this, [this, side](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponentInParent<UberRoadWaitMainActorController>()) OnWaitingAreaLeft(side);
        });
    };
    watch(_waitingAreaLeft.get(), WaitSubwayDir::Left);
    watch(_waitingAreaRight.get(), WaitSubwayDir::Right);
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { TickTrain(engine::Time::deltaTime()); });
}

void SubwayController::OnWaitingAreaEntered(WaitSubwayDir side) {
    auto* model = Model();
    if (!model || model->IsActorBusy.Value()) return;
    _waitDir = side;
    // Boards at once only at a dwelling train. In the other states the side is just remembered,
    // and OnDoorsOpened reads it when the doors are open.
    if (_state == SubwayState::Dwell) EnterSubway();
}

void SubwayController::OnWaitingAreaLeft(WaitSubwayDir side) {
    // Only the side that was left is cleared: if Adam enters the right area before his exit from
    // the left one is reported, Right must survive.
    if (_waitDir == side) _waitDir = WaitSubwayDir::None;
}

void SubwayController::SetLineColor(const engine::Color& color) {
    _lineColor = color;
    if (auto* board = _colorBoard.get()) board->SetColor(color);
    if (auto* board = _movingColorBoard.get()) board->SetColor(color);
}

void SubwayController::MoveTo(engine::Transform* pivot, void (SubwayController::*onArrived)()) {
    // Without a pivot neither the move nor its completion happens, and the train keeps the state
    // it has.
    if (!pivot) return;
    move_ = engine::tween::LocalMove(transform(), pivot->localPosition(), kMoveTime)
                .SetEase(engine::Ease::Linear)
                .OnComplete(*this, [this, onArrived] { (this->*onArrived)(); });
}

// Sets the riders to their places inside the train on each tick of Moving, so they travel with it.
// This goes on while the doors open on arrival, since the state stays Moving until UnloadRiders.
void SubwayController::HoldRiders() {
    const bool left = _boardDir == WaitSubwayDir::Left;
    if (auto* adam = Adam())
        if (auto* point = (left ? AdamPoints.InLeft : AdamPoints.InRight).get()) adam->transform().SetPosition(point->position());
    if (auto* vickey = _vickeyController.get())
        if (auto* point = (left ? VickeyPoints.InLeft : VickeyPoints.InRight).get()) vickey->transform().SetPosition(point->position());
}

void SubwayController::TickTrain(float deltaTime) {
    auto* model = Model();
    // Off the platform the state timer stands still, but moves and door timers already started are
    // not stopped by this check.
    if (!model || model->CurrentStreet.Value() != Street::Station) return;
    _stateTimer += deltaTime;
    switch (_state) {
        case SubwayState::Preload:
            if (_stateTimer >= _delay) {
                _stateTimer = 0;
                _state = SubwayState::Wait;
            }
            break;
        case SubwayState::Wait: {
            // The timer is not reset while a ride holds the train back, so a train whose interval
            // has run out sets off as soon as the ride is over.
            if (_stateTimer < _intervar || model->IsRidingSubway.Value()) break;
            _stateTimer = 0;
            const std::string station = model->CurrentStation.Value();
            const engine::Color color = _dir == SubwayDir::Right ? StationLineManager::PickRightLineColor(station)
                                                                 : StationLineManager::PickLeftLineColor(station);
            // Black means there is no line to run in this direction. The timer is already at 0, so
            // the next draw comes after another full interval.
            if (color == engine::Color::black()) break;
            SetLineColor(color);
            if (_startPivot) transform().SetLocalPosition(_startPivot->localPosition());
            _state = SubwayState::Moving;
            MoveTo(_dwellPivot.get(), &SubwayController::OnArrivedAtPlatform);
            break;
        }
        case SubwayState::Moving:
            _stateTimer = 0;
            if (_boardDir != WaitSubwayDir::None) HoldRiders();
            break;
        case SubwayState::Dwell:
            // The second condition sends an empty train away early when another train has taken
            // the riders.
            if (_stateTimer >= _dwellTime || (model->IsRidingSubway.Value() && _loadState == SubwayLoadState::Empty)) {
                _stateTimer = 0;
                CloseDoorsAndDepart();
            }
            break;
        case SubwayState::Busy:
            // Held at 0 so that the Dwell after it starts with its full time.
            _stateTimer = 0;
            break;
    }
}

void SubwayController::OnArrivedAtPlatform() {
    auto* model = Model();
    // A ride that began elsewhere while this train was rolling in makes it run through without
    // opening its doors.
    if (!model || !model->IsRidingSubway.Value() || _loadState == SubwayLoadState::Full) {
        OpenDoors();
        return;
    }
    MoveTo(_endPivot.get(), &SubwayController::OnPassedThrough);
}

void SubwayController::OnPassedThrough() { _state = SubwayState::Wait; }

void SubwayController::OpenDoors() {
    D::Info("L058: " + gameObject().name() + " opens its doors at station " + (Model() ? Model()->CurrentStation.Value() : std::string()));
    for (auto& door : _doors)
        if (door) door->Open(kDoorTime);
    RxTimerExtension::AttachRxTimer(*this, kDoorTime, [this] { OnDoorsOpened(); });
}

void SubwayController::OnDoorsOpened() {
    if (_loadState == SubwayLoadState::Full) {
        UnloadRiders();
        return;
    }
    // The colour is tested here as well as in EnterSubway: an early return there would skip the
    // step to Dwell, and the train would stay in Moving with open doors.
    if (_waitDir != WaitSubwayDir::None && !IsMagenta(_lineColor)) {
        EnterSubway();
        return;
    }
    _state = SubwayState::Dwell;
}

void SubwayController::EnterSubway() {
    if (IsMagenta(_lineColor)) return;
    _state = SubwayState::Busy;
    // Kept apart from _waitDir, which changes as Adam walks out of the waiting area, because the
    // side is needed again for holding him and for stepping out.
    _boardDir = _waitDir;
    D::Info("L058: Adam and Vickey board " + gameObject().name());
    if (auto* camera = _fullMovingCamera.get()) camera->SetActive(true);
    // From here the other trains give way. This one is Busy, so its own early departure check in
    // Dwell does not apply.
    if (auto* model = Model()) model->IsRidingSubway.SetValue(true);
    const bool left = _boardDir == WaitSubwayDir::Left;
    if (auto* adam = Adam())
        if (auto* point = (left ? AdamPoints.InLeft : AdamPoints.InRight).get()) adam->EnterSubway(kAdamBoardTime, point->position(), _dir);
    RxTimerExtension::AttachRxTimer(*this, kVickeyBoardDelay, [this, left] {
        if (auto* vickey = _vickeyController.get())
            if (auto* point = (left ? VickeyPoints.InLeft : VickeyPoints.InRight).get())
                vickey->EnterSubway(kVickeyBoardTime, point->position(), _dir);
    });
    RxTimerExtension::AttachRxTimer(*this, kBoardedAfter, [this] { OnRidersBoarded(); });
}

void SubwayController::SetRidersLayer(const char* layer) {
    if (auto* adam = Adam()) adam->SetLayer(layer);
    if (auto* vickey = _vickeyController.get()) vickey->SetLayer(layer);
}

void SubwayController::OnRidersBoarded() {
    SetRidersLayer(_dir == SubwayDir::Right ? Layer::Background : Layer::Front);
    if (auto* model = Model()) model->CharacterSortingOrder.SetValue(-3);
    _loadState = SubwayLoadState::Full;
    _waitDir = WaitSubwayDir::None;
    CloseDoorsAndDepart();
}

void SubwayController::CloseDoorsAndDepart() {
    for (auto& door : _doors)
        if (door) door->Close(kDoorTime);
    // Leaving Dwell now, and not when the doors are shut, stops Adam from boarding through closing
    // doors.
    _state = SubwayState::Busy;
    RxTimerExtension::AttachRxTimer(*this, kDoorTime, [this] { Depart(); });
}

void SubwayController::Depart() {
    auto* model = Model();
    // The moving signal goes out only if the line has a next station; at its end the riders change
    // trains instead.
    if (model && _loadState == SubwayLoadState::Full &&
        !StationLineManager::GetNextStation(model->CurrentStation.Value(), _dir, _lineColor).empty()) {
        const bool left = _dir == SubwayDir::Left;
        RxTimerExtension::AttachRxTimer(*this, kMovingSignalDelay, [this, left] { Send<Command::TrainMovingCommand>(left, true); });
    }
    _state = SubwayState::Moving;
    MoveTo(_endPivot.get(), &SubwayController::OnReachedEndPivot);
}

void SubwayController::OnReachedEndPivot() {
    if (_loadState == SubwayLoadState::Empty) {
        _state = SubwayState::Wait;
        return;
    }
    auto* model = Model();
    if (!model) return;
    const std::string station = model->CurrentStation.Value();
    if (StationLineManager::GetNextStation(station, _dir, _lineColor).empty()) {
        // The station does not change: the opposite train comes in from its own start and sets the
        // riders down at the same station. The riding flag stays true until then, which also keeps
        // this train waiting.
        if (auto* other = _reverseSubway.get()) other->LoopBack(_boardDir, _lineColor);
        // Cleared only after LoopBack has received the side; from now on the other train holds the
        // riders.
        _boardDir = WaitSubwayDir::None;
        _state = SubwayState::Wait;
        _loadState = SubwayLoadState::Empty;
        if (auto* camera = _fullMovingCamera.get()) camera->SetActive(false);
        return;
    }
    const bool left = _dir == SubwayDir::Left;
    RxTimerExtension::AttachRxTimer(*this, kArrivedSignalDelay, [this, left] { Send<Command::TrainMovingCommand>(left, false); });
    D::Info("L058: " + gameObject().name() + " runs on from station " + station);
    // The station changes before the train jumps to its start pivot, so the arrival is already at
    // the new station. OpenDoors follows directly, without the pass-through check of an empty
    // train.
    model->CurrentStation.SetValue(_dir == SubwayDir::Right ? StationLineManager::GetRightStation(station, _lineColor)
                                                            : StationLineManager::GetLeftStation(station, _lineColor));
    if (_startPivot) transform().SetLocalPosition(_startPivot->localPosition());
    MoveTo(_dwellPivot.get(), &SubwayController::OpenDoors);
}

void SubwayController::LoopBack(WaitSubwayDir side, const engine::Color& color) {
    // The running move (a pass through the platform) ends here, its completion dropped.
    if (move_.IsActive()) move_.Kill(false);
    _state = SubwayState::Moving;
    _loadState = SubwayLoadState::Full;
    _boardDir = side;
    SetLineColor(color);
    _stateTimer = 0;
    if (auto* camera = _fullMovingCamera.get()) camera->SetActive(true);
    SetRidersLayer(_dir == SubwayDir::Right ? Layer::Background : Layer::Front);
    if (auto* model = Model()) model->CharacterSortingOrder.SetValue(-3);
    if (_startPivot) transform().SetPosition(_startPivot->position());
    MoveTo(_dwellPivot.get(), &SubwayController::OpenDoors);
}

void SubwayController::UnloadRiders() {
    _state = SubwayState::Busy;
    D::Info("L058: Adam and Vickey step out of " + gameObject().name());
    SetRidersLayer(Layer::Middle);
    if (auto* model = Model()) model->CharacterSortingOrder.SetValue(0);
    const bool left = _boardDir == WaitSubwayDir::Left;
    if (auto* adam = Adam())
        if (auto* point = (left ? AdamPoints.OutLeft : AdamPoints.OutRight).get()) adam->ExitSubway(kStepOutTime, point->position());
    if (auto* vickey = _vickeyController.get())
        if (auto* point = (left ? VickeyPoints.OutLeft : VickeyPoints.OutRight).get()) vickey->ExitSubway(kStepOutTime, point->position());
    _loadState = SubwayLoadState::Empty;
    _boardDir = WaitSubwayDir::None;
    // Counted from the start of the unloading: the side is cleared at 0.5 s, the ride ends at 1.5
    // s and Dwell begins at 2 s. The ride must end before Dwell, or the empty train would leave at
    // once.
    RxTimerExtension::AttachRxTimer(*this, kSideClearDelay, [this] {
        // Drops a side recorded while Adam steps out onto the platform, so that it does not count
        // as a wish to board again.
        _waitDir = WaitSubwayDir::None;
        if (auto* camera = _fullMovingCamera.get()) camera->SetActive(false);
        RxTimerExtension::AttachRxTimer(*this, kRideOverDelay, [this] {
            if (auto* model = Model()) model->IsRidingSubway.SetValue(false);
        });
    });
    RxTimerExtension::AttachRxTimer(*this, kDwellAfterUnload, [this] { _state = SubwayState::Dwell; });
}

}  // namespace Codes::Levels::L058::Container::ViewController
