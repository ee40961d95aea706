#pragma once
// The router's circuit board in L053: a grid of small pieces, each held by a screw, fed by one
// power source. The screwdriver hand (below) turns the piece under it a quarter turn clockwise;
// after each turn the source traces the power anew along the pieces' contacts, colours what it
// reaches and lights one lamp per target piece reached. Enough targets finish the circuit game
// (the router then offers its launch) and give the hand back.
//
// Directions (EDir) are always the way the power travels when it arrives at a piece.
//
// CircuitGridController: on its object's waking (before anything of the board starts) it
// registers every piece of `nodes` under its cell, in list order; a cell may hold several. An
// unset entry is refused with an error line. The registry belongs to the grid that built it and
// is dropped with it. GetNode answers null for a cell without pieces.
//
// CircuitNodeController: one piece. Its shape at rotation None: Receiver West; Elbow North and
// West; Line East and West; T North, South and West. A turn moves every contact one side
// clockwise at once, then turns the artwork (turnTime, out-quad, shortest way; a second turn
// drops the first animation) and, when the artwork has arrived, asks for a completion check. A
// powered piece keeps its colour through the next reset only; the one after turns it back to
// unpoweredColor. An artwork variant outside its list is refused with an error line (the piece
// then shows nothing but still conducts).
//
// CircuitSourceController: traces depth first from its own cell to the East, on its start and
// after every finished turn: a piece is entered only through a contact facing the incoming
// power; a non-target piece is followed once per trace; a target stops the power and is counted
// (and logged) every time it is reached. At requiredPoweredTargets or more the check sends
// FinishCircuitGameCommand and SwitchHandStateCommand(FreeMoving) (again on every later complete
// check). The start traces without a finish test.
//
// CircuitIndicatorLightDisplay: one lamp per target id; a target without a lamp is reported once
// with an error line and lights nothing.
//
// WirePanelController shows its object only while the hand is Wiring. CircuitScrewInteractable,
// touched, turns the piece whose id it carries. CircuitGameLeaveZoneController: the screwdriver
// (marked by ScrewdriverActorLocator) has to leave the zone once and come back into it to give
// the hand back (FreeMoving).
//
// ScrewdriverHandController: while Wiring it steps one grid point up entryDelay after the wiring
// starts (the timer is not cancelled by a later state), steps with the moves unless it waits or
// turns, touches the screw under it on a turn request when it stands still and no turn runs, and
// swings its pivot to turnAmount and back over turnTime whenever any piece turns.
#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/GridMoverController.h"
#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L053::Circuit {

enum class EDir { North = 0, East = 1, South = 2, West = 3 };
ENGINE_ENUM_NAMES(EDir, "North", "East", "South", "West")

// A few directions in order, kept without the heap.
struct DirList {
    std::array<EDir, 4> dirs{};
    std::size_t count = 0;
    void push_back(EDir d) { dirs[count++] = d; }
    std::size_t size() const { return count; }
    EDir operator[](std::size_t i) const { return dirs[i]; }
    const EDir* begin() const { return dirs.data(); }
    const EDir* end() const { return dirs.data() + count; }
    bool operator==(const std::vector<EDir>& other) const { return std::vector<EDir>(begin(), end()) == other; }
};

class CircuitNodeController;
class CircuitScrewInteractable;

class CircuitGridController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CircuitGridController)
    struct Coord {
        Coord(int x, int y) : X(x), Y(y) {}
        int X = 0;
        int Y = 0;
        bool operator==(const Coord& o) const { return X == o.X && Y == o.Y; }
    };
    struct CoordHash {
        std::size_t operator()(const Coord& c) const { return std::hash<long long>()((static_cast<long long>(c.X) << 32) ^ static_cast<unsigned>(c.Y)); }
    };
    using NodeList = std::vector<CircuitNodeController*>;

    // Scene data.
    std::vector<engine::Ref<CircuitNodeController>> nodes;

    void Awake() override;
    void OnDestroy() override;

    // The pieces of the cell, or null when none was registered there.
    static const NodeList* GetNode(const Coord& cell);
    static Coord GetAdjacentCoord(const Coord& cell, EDir dir);

private:
    static std::unordered_map<Coord, NodeList, CoordHash>& Grid();
    static CircuitGridController*& Owner();
};

class CircuitNodeController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CircuitNodeController)
    enum class ENodeType { Receiver = 0, Elbow = 1, Line = 2, T = 3 };
    enum class ENodeRotation { None = 0, Quarter = 1, Half = 2, ThreeQuarters = 3 };

    // Scene data.
    engine::Ref<engine::Transform> rendererGroup;
    engine::Ref<CircuitScrewInteractable> screwInteractable;
    engine::Ref<engine::SpriteRenderer> receiverRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> elbowRenderers, lineRenderers, tRenderers;
    int nodeId = 0;
    int gridX = 0;
    int gridY = 0;
    bool targetNode = false;
    ENodeRotation initialRotation = ENodeRotation::None;
    ENodeType nodeType = ENodeType::Receiver;
    int variant = 0;
    float turnTime = 0.3f;
    engine::Color poweredColor{1, 1, 1, 1};
    engine::Color unpoweredColor{0, 0, 0, 1};

    // State.
    ENodeRotation rotation = ENodeRotation::None;
    bool northContact = false, eastContact = false, southContact = false, westContact = false;
    engine::Ref<engine::SpriteRenderer> activeRenderer;
    bool preservePower = false;

    void Start() override;

    int GetNodeId() const { return nodeId; }
    CircuitGridController::Coord GetCoord() const { return {gridX, gridY}; }
    bool IsTargetNode() const { return targetNode; }
    bool IsValidContact(EDir travel) const;
    DirList GetOtherDirs(EDir travel) const;
    void PowerNode();
    void OnTurnCircuitNode(int id);
    void OnResetCircuitPower();
    static float AngleOf(ENodeRotation r) { return -90.0f * static_cast<float>(static_cast<int>(r)); }

private:
    void RotateContacts();
    void SetColor(const engine::Color& c);
};

class CircuitIndicatorLightDisplay : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CircuitIndicatorLightDisplay)
    struct IndicatorLight {
        engine::Ref<engine::SpriteRenderer> lightRenderer;
        engine::Ref<engine::SpriteRenderer> bloomRenderer;
        int correspondingNodeId = 0;
    };
    std::vector<IndicatorLight> lights;
    engine::Color offColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color onColor{0, 1, 0, 1};

    void Start() override;
    void TurnOnLight(int nodeId);
    void TurnOffAllLights();
    bool IsLit(int nodeId) const;

private:
    void SetLight(const IndicatorLight& light, bool on);
    std::unordered_map<int, IndicatorLight> lightsByNodeId_;
    std::vector<int> reportedMissing_;
};

class CircuitSourceController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CircuitSourceController)
    engine::Ref<CircuitIndicatorLightDisplay> lightDisplay;
    int gridX = 0;
    int gridY = 0;
    int requiredPoweredTargets = 5;

    int poweredTargetCount = 0;
    std::vector<CircuitNodeController*> visitedNodes;

    void Start() override;
    void OnCheckCircuitCompletion();
    void TracePower(const CircuitGridController::Coord& from, EDir dir);

private:
    void VisitNode(CircuitNodeController& node, EDir dir, const CircuitGridController::Coord& cell);
    CircuitGridController::Coord rootCoord_{0, 0};
};

class CircuitScrewInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(CircuitScrewInteractable)
    int inheritedId = 0;
    void SetId(int id) { inheritedId = id; }
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class WirePanelController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(WirePanelController)
    void Start() override;
};

// Marks the screwdriver hand for the leave zone.
class ScrewdriverActorLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ScrewdriverActorLocator)
};

class CircuitGameLeaveZoneController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(CircuitGameLeaveZoneController)
    engine::Ref<engine::Collider2D> zone;
    bool ready = false;
    void Start() override;
    void OnZoneExit();
    void OnZoneEnter();
};

class ScrewdriverHandController : public Container::WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(ScrewdriverHandController)
    engine::Ref<Common::Characters::Mover::GridMoverController> gridMover;
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> interactableActor;
    engine::Ref<engine::Transform> screwdriverPivot;
    float turnAmount = -30.0f;
    float turnTime = 0.5f;
    float entryDelay = 1.0f;
    bool turning = false;
    bool waitingForEntry = false;

    void Start() override;
    void OnHandStateChanged(Container::EHandState state);
    void OnMoveScrewdriverHand(engine::Vector2 moveInput);
    void OnTurnScrewdriverHand();
    void OnTurnCircuitNode();
};

}  // namespace Codes::Levels::L053::Circuit
