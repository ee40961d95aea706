#pragma once
// A train at the platform, one per direction of travel. It runs its cycle only while Adam is on
// the platform: after its start delay it waits _intervar, enters (6 s), opens its doors and dwells
// _dwellTime; Adam standing in one of its two waiting areas when the doors have opened (or
// stepping into one while it dwells) boards it with Vickey, and the ride takes them one station on
// along the train's line. Where the line ends in its direction the riders are handed to the
// opposite train, which brings them in at the same station. A magenta line never takes riders;
// an opaque black pick means no line runs that way (a new try every _intervar).
//
// A hand-over ends the opposite train's running move first, without its completion, so a train
// passing through cannot put the riders' train back in its wait.
//
// Its contacts, its frame tick, its delays and its moves are tied to this component.
#include <string>
#include <vector>

#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "Codes/Levels/L058/Container/ViewController/SubwayParts.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L058 {
class UberRoadWaitMainActorController;
}

namespace Codes::Levels::L058::Container::ViewController {

class VickeyController;

class SubwayController : public UberRoadWaitViewController {
public:
    ENGINE_TYPE_NAME(SubwayController)
    static constexpr float kMoveTime = 6.0f;

    SubwayPoints VickeyPoints;
    SubwayPoints AdamPoints;
    engine::Ref<engine::Transform> _startPivot;
    engine::Ref<engine::Transform> _dwellPivot;
    engine::Ref<engine::Transform> _endPivot;
    engine::Ref<VickeyController> _vickeyController;
    engine::Ref<engine::Collider2D> _waitingAreaLeft;
    engine::Ref<engine::Collider2D> _waitingAreaRight;
    std::vector<engine::Ref<SubwayDoor>> _doors;
    engine::Ref<engine::GameObject> _fullMovingCamera;
    engine::Ref<engine::SpriteRenderer> _colorBoard;
    engine::Ref<engine::SpriteRenderer> _movingColorBoard;
    engine::Ref<SubwayController> _reverseSubway;
    float _delay = 0.0f;
    float _intervar = 20.0f;
    float _dwellTime = 10.0f;
    SubwayDir _dir = SubwayDir::Right;
    // Run time.
    float _stateTimer = 0.0f;
    SubwayState _state = SubwayState::Preload;
    SubwayLoadState _loadState = SubwayLoadState::Empty;
    WaitSubwayDir _waitDir = WaitSubwayDir::None;
    WaitSubwayDir _boardDir = WaitSubwayDir::None;
    engine::Color _lineColor{0, 0, 0, 0};
    engine::Ref<UberRoadWaitMainActorController> mainActor;

    void Start() override;
    void EnterSubway();
    void LoopBack(WaitSubwayDir side, const engine::Color& color);

    // The steps (public for tests).
    void TickTrain(float deltaTime);
    void OnWaitingAreaEntered(WaitSubwayDir side);
    void OnWaitingAreaLeft(WaitSubwayDir side);
    void SetLineColor(const engine::Color& color);

private:
    UberRoadWaitMainActorController* Adam();
    void MoveTo(engine::Transform* pivot, void (SubwayController::*onArrived)());
    void OnArrivedAtPlatform();
    void OnPassedThrough();
    void OpenDoors();
    void OnDoorsOpened();
    void OnRidersBoarded();
    void CloseDoorsAndDepart();
    void Depart();
    void OnReachedEndPivot();
    void UnloadRiders();
    void SetRidersLayer(const char* layer);
    void HoldRiders();
    engine::Tween move_;
};

}  // namespace Codes::Levels::L058::Container::ViewController
