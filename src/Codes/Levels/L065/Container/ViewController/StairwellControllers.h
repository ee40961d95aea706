#pragma once
// The fire-escape stairwell of "L065": a column of floors, each with its own flight of stairs.
//
// StairsController (one flight): its four triggers draw Adam before the flight (order 45) or
// behind it (order 0); entering the flight at either end makes it the only walkable one among
// itself and its two linked neighbours (its edges object on, theirs off).
//
// FireEscapeFloorController (one floor): crossing its threshold stacks its two linked floors
// ySpacing above and below it, hides every other floor, makes its flight walkable, re-rolls the
// maze when it is a shuffler, and reports its number to Adam. A maze floor is normal (linked as
// authored) or reversed (its two neighbours swapped). Every entry into the stairwell puts the
// floors back where they were authored; the maze's outcomes stay.
//
// LayerChangerController: a zone that puts whatever layer changer walks in on the rear sorting
// layer, and back when it walks out. AdamStairDetector marks the collider of Adam that the
// stairs and the thresholds answer to.
#include "Codes/Levels/L065/Container/WaitForElevatorContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L065::Container::ViewController {

class AdamStairDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(AdamStairDetector)
};

class StairsController : public WaitForElevatorController {
public:
    ENGINE_TYPE_NAME(StairsController)
    engine::Ref<engine::Transform> centerBackTrigger;
    engine::Ref<engine::Transform> centerFrontTrigger;
    engine::Ref<engine::Transform> upperBackTrigger;
    engine::Ref<engine::Transform> lowerFrontTrigger;
    engine::Ref<engine::Transform> edgeColliders;
    engine::Ref<StairsController> stairsAbove;
    engine::Ref<StairsController> stairsBelow;

    void Start() override;
    void ToggleColliders(engine::Collider2D& other);
    void SetStairsAbove(StairsController* stairs) { stairsAbove = stairs; }
    void SetStairsBelow(StairsController* stairs) { stairsBelow = stairs; }
    void ApplyAdamSortingOrder(engine::Collider2D& other, bool front);
};

class FireEscapeFloorController : public WaitForElevatorController {
public:
    ENGINE_TYPE_NAME(FireEscapeFloorController)
    engine::Ref<StairsController> stairs;
    engine::Ref<FireEscapeFloorController> floorAbove;
    engine::Ref<FireEscapeFloorController> floorBelow;
    engine::Ref<engine::BoxCollider2D> thresholdTrigger;
    engine::Ref<engine::Transform> upHint;
    engine::Ref<engine::Transform> downHint;
    bool isPartOfMaze = false;
    bool mazeShuffler = false;
    float ySpacing = 24.0f;
    int floorNum = 0;
    bool reversed = false;
    // Run time.
    engine::Vector3 startPosition;
    engine::Ref<FireEscapeFloorController> linkedAbove;
    engine::Ref<FireEscapeFloorController> linkedBelow;
    bool keepVisible = false;

    void Start() override;
    void OnThresholdCrossed(engine::Collider2D& other);
    // One maze outcome: r 1 normal, r 0 reversed.
    void ApplyShuffle(int r);

private:
    void OnStandingPlaceChanged(EStandingPlace place);
    void OnFloorChange();
    void OnShuffleMaze();
};

class LayerChangerController : public WaitForElevatorController {
public:
    ENGINE_TYPE_NAME(LayerChangerController)
    void Start() override;
    void OnZoneEnter(engine::Collider2D& other);
    void OnZoneExit(engine::Collider2D& other);
};

}  // namespace Codes::Levels::L065::Container::ViewController
