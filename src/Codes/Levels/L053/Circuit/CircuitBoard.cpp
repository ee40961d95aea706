/*
 * Runs a circuit puzzle as a loop of commands and events. A grid registry shared through statics
 * maps cells to pieces; a screw touch asks for a turn, the piece rotates its contacts and then
 * requests a check, and the source walks the registry from its own cell, colouring pieces and
 * lighting lamps as it goes. The reset that follows each walk darkens what was not reached. Panel,
 * leave zone and screwdriver follow the hand state kept in the container's model, and the
 * screwdriver blocks its own input while it waits or swings.
 */
#include "Codes/Levels/L053/Circuit/CircuitBoard.h"

#include <algorithm>

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L053::Circuit {

using Container::EHandState;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;
using Coord = CircuitGridController::Coord;

// ---- grid

std::unordered_map<Coord, CircuitGridController::NodeList, CircuitGridController::CoordHash>& CircuitGridController::Grid() {
    // A function-local static is built on first use, so the registry exists whichever caller comes
    // first. It outlives any single grid, which is why Awake and OnDestroy clear it.
    static std::unordered_map<Coord, NodeList, CoordHash> grid;
    return grid;
}

CircuitGridController*& CircuitGridController::Owner() {
    static CircuitGridController* owner = nullptr;
    return owner;
}

void CircuitGridController::Awake() {
    // Clearing first drops raw pointers left by an earlier grid, which would otherwise mix with
    // this one's pieces.
    Grid().clear();
    Owner() = this;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto* node = nodes[i].get();
        if (!node) {
            D::Err(engine::Format("L053: the circuit grid's piece {0} is not set; it is left out", static_cast<int>(i)));
            continue;
        }
        // GetCoord reads plain scene fields, so a piece can be registered before its own Start has
        // run. Moving a piece to another cell later would not update this entry.
        Grid()[node->GetCoord()].push_back(node);
    }
}

// The owner test matters when a new grid wakes before the old one is destroyed: the old grid then
// leaves the new registry alone.
void CircuitGridController::OnDestroy() {
    // The pieces go with the grid: no lookup may reach them afterwards.
    if (Owner() != this) return;
    Grid().clear();
    Owner() = nullptr;
}

// The result points into the registry itself, so use it at once and do not keep it past the grid's
// Awake or OnDestroy.
const CircuitGridController::NodeList* CircuitGridController::GetNode(const Coord& cell) {
    auto it = Grid().find(cell);
    return it == Grid().end() ? nullptr : &it->second;
}

// Y grows to the North: from (2, 3), North gives (2, 4) and West gives (1, 3). A value outside the
// enum gives the cell back unchanged.
Coord CircuitGridController::GetAdjacentCoord(const Coord& cell, EDir dir) {
    switch (dir) {
        case EDir::North: return {cell.X, cell.Y + 1};
        case EDir::East: return {cell.X + 1, cell.Y};
        case EDir::South: return {cell.X, cell.Y - 1};
        case EDir::West: return {cell.X - 1, cell.Y};
    }
    return cell;
}

// ---- piece

void CircuitNodeController::Start() {
    if (auto* screw = screwInteractable.get()) screw->inheritedId = nodeId;
    // Every shape has a West contact at rotation None, so the cases below add only the others; a
    // Receiver adds none.
    westContact = true;
    const std::vector<engine::Ref<engine::SpriteRenderer>>* variants = nullptr;
    switch (nodeType) {
        case ENodeType::Receiver:
            activeRenderer = receiverRenderer;
            break;
        case ENodeType::Elbow:
            northContact = true;
            variants = &elbowRenderers;
            break;
        case ENodeType::Line:
            eastContact = true;
            variants = &lineRenderers;
            break;
        case ENodeType::T:
            northContact = true;
            southContact = true;
            variants = &tRenderers;
            break;
    }
    if (variants) {
        if (variant >= 0 && variant < static_cast<int>(variants->size()))
            activeRenderer = (*variants)[static_cast<std::size_t>(variant)];
        else
            D::Err(engine::Format("L053: circuit piece {0} has no artwork {1}; it is shown without one", nodeId, variant));
    }
    if (auto* group = rendererGroup.get()) group->SetLocalEulerAngles({0, 0, AngleOf(initialRotation)});
    // RotateContacts also advances `rotation` from None, so contacts, `rotation` and the artwork
    // angle agree afterwards. An Elbow with initialRotation Quarter goes from North and West to
    // East and North, with the artwork at -90 degrees.
    for (int i = 0; i < static_cast<int>(initialRotation); ++i) RotateContacts();
    if (auto* r = activeRenderer.get()) r->gameObject().SetActive(true);
    SetColor(unpoweredColor);
    Listen<Event::NotifyTurnCircuitNodeArgs>(*this, [this](const Event::NotifyTurnCircuitNodeArgs& e) { OnTurnCircuitNode(e.nodeId); });
    Listen<Event::NotifyResetCircuitPowerArgs>(*this, [this] { OnResetCircuitPower(); });
}

// Power enters by the side opposite to its travel: moving East it arrives at the piece's West
// side, so westContact decides.
bool CircuitNodeController::IsValidContact(EDir travel) const {
    switch (travel) {
        case EDir::North: return southContact;
        case EDir::East: return westContact;
        case EDir::South: return northContact;
        case EDir::West: return eastContact;
    }
    return false;
}

// Leaves out the side the power came in by, so a trace does not turn straight back. A T at
// rotation None entered while travelling East yields North, then South.
DirList CircuitNodeController::GetOtherDirs(EDir travel) const {
    DirList out;
    if (northContact && travel != EDir::South) out.push_back(EDir::North);
    if (eastContact && travel != EDir::West) out.push_back(EDir::East);
    if (southContact && travel != EDir::North) out.push_back(EDir::South);
    if (westContact && travel != EDir::East) out.push_back(EDir::West);
    return out;
}

void CircuitNodeController::PowerNode() {
    SetColor(poweredColor);
    // Shields the colour from the reset that the source sends right after its trace.
    preservePower = true;
}

void CircuitNodeController::RotateContacts() {
    rotation = static_cast<ENodeRotation>((static_cast<int>(rotation) + 1) % 4);
    // The old values are copied first because each side takes its counter-clockwise neighbour's
    // contact; assigning in place would read sides already overwritten.
    const bool n = northContact, e = eastContact, s = southContact, w = westContact;
    northContact = w;
    eastContact = n;
    southContact = e;
    westContact = s;
}

void CircuitNodeController::OnTurnCircuitNode(int id) {
    if (id != nodeId) return;
    RotateContacts();
    auto* group = rendererGroup.get();
    if (!group) {
        // With no artwork to animate there is no completion callback to wait for, so the check is
        // requested at once.
        Send<Command::CheckCircuitCompletionCommand>();
        return;
    }
    tween::Kill(*group);
    // The target comes from `rotation`, not from the current angle, so a turn that interrupts
    // another still ends on an exact quarter.
    tween::Rotate(*group, {0, 0, AngleOf(rotation)}, turnTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(*this, [this] { Send<Command::CheckCircuitCompletionCommand>(); });
}

void CircuitNodeController::OnResetCircuitPower() {
    if (preservePower) {
        preservePower = false;
        return;
    }
    SetColor(unpoweredColor);
}

void CircuitNodeController::SetColor(const engine::Color& c) {
    if (auto* r = activeRenderer.get()) r->SetColor(c);
}

// ---- lamps

void CircuitIndicatorLightDisplay::Start() {
    lightsByNodeId_.clear();
    for (const auto& light : lights) {
        SetLight(light, false);
        // The map holds copies, so later edits to `lights` do not reach it. If two lamps share an
        // id, the later one replaces the earlier, which stays off.
        lightsByNodeId_[light.correspondingNodeId] = light;
    }
}

void CircuitIndicatorLightDisplay::SetLight(const IndicatorLight& light, bool on) {
    if (auto* r = light.lightRenderer.get()) r->SetColor(on ? onColor : offColor);
    if (auto* b = light.bloomRenderer.get()) b->gameObject().SetActive(on);
}

void CircuitIndicatorLightDisplay::TurnOnLight(int nodeId) {
    auto it = lightsByNodeId_.find(nodeId);
    if (it == lightsByNodeId_.end()) {
        // Checks run after every turn, so ids already reported are remembered to keep the log from
        // filling with the same error.
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), nodeId) == reportedMissing_.end()) {
            reportedMissing_.push_back(nodeId);
            D::Err(engine::Format("L053: the circuit's target {0} has no lamp; none is lit for it", nodeId));
        }
        return;
    }
    SetLight(it->second, true);
}

void CircuitIndicatorLightDisplay::TurnOffAllLights() {
    for (const auto& [id, light] : lightsByNodeId_) SetLight(light, false);
}

bool CircuitIndicatorLightDisplay::IsLit(int nodeId) const {
    auto it = lightsByNodeId_.find(nodeId);
    if (it == lightsByNodeId_.end()) return false;
    auto* b = it->second.bloomRenderer.get();
    // Lit is read from the bloom object's active flag, which SetLight switches; a lamp without a
    // bloom renderer reads as unlit.
    return b && b->gameObject().activeSelf();
}

// ---- source

void CircuitSourceController::Start() {
    rootCoord_ = {gridX, gridY};
    visitedNodes.clear();
    visitedNodes.reserve(32);
    Listen<Event::NotifyCheckCircuitCompletionArgs>(*this, [this] { OnCheckCircuitCompletion(); });
    TracePower(rootCoord_, EDir::East);
    Send<Command::ResetCircuitPowerCommand>();
}

// Calls VisitNode for each piece in the next cell, and VisitNode calls back here for each way out.
// From a source at (0, 0), an unturned Line at (1, 0) passes power East to (2, 0); an unturned
// Elbow there sends it North to (2, 1). An empty cell ends the branch.
void CircuitSourceController::TracePower(const Coord& from, EDir dir) {
    const Coord cell = CircuitGridController::GetAdjacentCoord(from, dir);
    const auto* list = CircuitGridController::GetNode(cell);
    if (!list) return;
    for (auto* node : *list) VisitNode(*node, dir, cell);
}

void CircuitSourceController::VisitNode(CircuitNodeController& node, EDir dir, const Coord& cell) {
    if (!node.IsValidContact(dir)) return;
    if (std::find(visitedNodes.begin(), visitedNodes.end(), &node) != visitedNodes.end()) return;
    // Powering comes before the target test, so a target is coloured too although the trace ends
    // there.
    node.PowerNode();
    if (node.IsTargetNode()) {
        D::Info(engine::Format("Power supplied to node with id: {0}", node.GetNodeId()));
        if (auto* display = lightDisplay.get()) display->TurnOnLight(node.GetNodeId());
        ++poweredTargetCount;
        return;
    }
    // The piece must be marked before its exits are followed; otherwise a closed loop of pieces
    // would recurse without end.
    visitedNodes.push_back(&node);
    for (EDir out : node.GetOtherDirs(dir)) TracePower(cell, out);
}

void CircuitSourceController::OnCheckCircuitCompletion() {
    // Leftovers from the last trace would make VisitNode skip those pieces and add to the old
    // target count.
    visitedNodes.clear();
    poweredTargetCount = 0;
    if (auto* display = lightDisplay.get()) display->TurnOffAllLights();
    TracePower(rootCoord_, EDir::East);
    // The reset has to follow the trace: reached pieces now carry preservePower and keep their
    // colour, while pieces cut off by the turn lose theirs.
    Send<Command::ResetCircuitPowerCommand>();
    if (poweredTargetCount >= requiredPoweredTargets) {
        Send<Command::FinishCircuitGameCommand>();
        Send<Command::SwitchHandStateCommand>(EHandState::FreeMoving);
    }
}

// ---- screw, panel, leave zone

void CircuitScrewInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    Container::WaitForNetworkInteractable::InteractWith(hit, actor);
    // The id was copied from the owning piece in that piece's Start, and only the piece with this
    // id reacts to the turn.
    Send<Command::TurnCircuitNodeCommand>(inheritedId);
}

void WirePanelController::Start() {
    // Visibility follows the hand state alone, so finishing the circuit and leaving through the
    // zone both hide the panel without calling it.
    Container::WaitForNetworkContainer::StartingModel()->HandState.Subscribe(
        *this, [this](EHandState s) { gameObject().SetActive(s == EHandState::Wiring); });
}

void CircuitGameLeaveZoneController::Start() {
    auto* box = zone.get();
    if (!box) return;
    engine::OnTriggerExit2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        // The marker is looked up on the collider's own object, so it has to sit beside the
        // screwdriver's collider.
        if (other && other->gameObject().GetComponent<ScrewdriverActorLocator>()) OnZoneExit();
    });
    engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<ScrewdriverActorLocator>()) OnZoneEnter();
    });
}

void CircuitGameLeaveZoneController::OnZoneExit() { ready = true; }

void CircuitGameLeaveZoneController::OnZoneEnter() {
    // An entry with no exit before it is ignored, so a screwdriver that starts inside the zone
    // does not end the wiring at once. Clearing `ready` below makes the next round need a fresh
    // exit.
    if (!ready) return;
    Send<Command::SwitchHandStateCommand>(EHandState::FreeMoving);
    ready = false;
}

// ---- screwdriver

void ScrewdriverHandController::Start() {
    Container::WaitForNetworkContainer::StartingModel()->HandState.Subscribe(*this, [this](EHandState s) { OnHandStateChanged(s); });
    Listen<Event::NotifyMoveScrewdriverHandArgs>(*this, [this](const Event::NotifyMoveScrewdriverHandArgs& e) { OnMoveScrewdriverHand(e.MoveInput); });
    Listen<Event::NotifyTurnScrewdriverHandArgs>(*this, [this] { OnTurnScrewdriverHand(); });
    Listen<Event::NotifyTurnCircuitNodeArgs>(*this, [this] { OnTurnCircuitNode(); });
}

void ScrewdriverHandController::OnHandStateChanged(EHandState state) {
    if (state != EHandState::Wiring) return;
    waitingForEntry = true;
    engine::AttachTimer(*this, entryDelay, [this] {
        waitingForEntry = false;
        // Calls the mover directly, as this first step is not player input and does not go through
        // OnMoveScrewdriverHand's checks.
        if (auto* mover = gridMover.get()) mover->TryMove({0, 1});
    });
}

void ScrewdriverHandController::OnMoveScrewdriverHand(engine::Vector2 moveInput) {
    if (turning || waitingForEntry) return;
    if (auto* mover = gridMover.get()) mover->TryMove(moveInput);
}

void ScrewdriverHandController::OnTurnScrewdriverHand() {
    auto* mover = gridMover.get();
    if ((mover && mover->inTween) || turning) return;
    // Touching a screw here leads, by way of the turn command and its event, to OnTurnCircuitNode,
    // which sets `turning` and closes this path until the swing ends.
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

void ScrewdriverHandController::OnTurnCircuitNode() {
    turning = true;
    auto* pivot = screwdriverPivot.get();
    if (!pivot) {
        // Keeps input blocked for the same turnTime as the swing would, even with no pivot to
        // animate.
        engine::AttachTimer(*this, turnTime, [this] { turning = false; });
        return;
    }
    tween::Kill(*pivot);
    // Each direction gets half the time: by default 0.25 s to -30 degrees and 0.25 s back, which
    // outlasts a piece's default 0.3 s turn.
    const float half = turnTime * 0.5f;
    tween::LocalRotate(*pivot, {0, 0, turnAmount}, half).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, half] {
        // The pivot is fetched again because it may have gone during the first half; `turning`
        // must be cleared on either path, or moves and turn requests would stay blocked.
        if (auto* p = screwdriverPivot.get())
            tween::LocalRotate(*p, {0, 0, 0}, half).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] { turning = false; });
        else
            turning = false;
    });
}

}  // namespace Codes::Levels::L053::Circuit
