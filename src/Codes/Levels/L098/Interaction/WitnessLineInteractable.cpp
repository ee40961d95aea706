/*
 * Runs one traced segment as a state machine driven from three sides: a press or a chain trigger
 * starts it, a per-frame update moves it between tracing, readied and stasis, and the shared
 * active-line count falling to 0 drops it. The segment changes that count by sending deltas and
 * hears the result through its own subscription, so a count change can call back into the class
 * while a method is still running. The state-changing methods therefore test lineState first and
 * return when there is nothing to change. The probes follow pathPercent only when
 * UpdateTracePoints runs.
 */
#include "Codes/Levels/L098/Interaction/WitnessLineInteractable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Codes/Levels/L098/Container/ViewController/CityPannerController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L098::Interaction {

using MorvLib::Core::Logger::D;
namespace Command = Container::Command;

void WitnessLineInteractable::OnInitialize() {
    Container::WaitForSunsetInteractable::OnInitialize();
    UpdateTracePoints();
    Container::WaitForSunsetContainer::StartingModel()->NumActiveWitnessLines.Subscribe(*this,
                                                                                      [this](int count) { OnActiveLineCountChanged(count); });
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) { UpdateLineState(); });
    // A root segment starts from InteractWith, so only the others listen for a chain trigger. The
    // filter lets through colliders whose object carries a ChainNodeTriggerLocator, which
    // OnChainNodeEntered then reads.
    if (!isRootNode) {
        if (auto* node = nodeCollider.get())
            engine::OnTriggerEnter2DAsObservable(*node)
                .Where([](engine::Collider2D* const& other) { return other && other->gameObject().GetComponent<ChainNodeTriggerLocator>(); })
                .Subscribe(*this, [this](engine::Collider2D* other) { OnChainNodeEntered(other); });
    }
    if (requiresChain) ShowChainTrigger(false);
}

void WitnessLineInteractable::Log(const char* format) { D::Info(engine::Format(format, gameObject().name(), lineId)); }

int WitnessLineInteractable::CurrentCount() {
    auto* model = Model();
    return model ? model->NumActiveWitnessLines.Value() : 0;
}

void WitnessLineInteractable::ShowChainTrigger(bool shown) {
    if (auto* trigger = chainNodeTrigger.get()) trigger->gameObject().SetActive(shown);
}

void WitnessLineInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    Container::WaitForSunsetInteractable::InteractWith(hit, actor);
    // A press on a segment that is already running, or on one that is not a root, ends here, so
    // progress along the path is not reset.
    if (!actor || !isRootNode || lineState != WitnessLineState::Deactivated) return;
    Log("Interacted with root node line {0} (id: {1})");
    // Must be known before the next update: without a playerPoint each probe test fails and
    // TraceActiveLine drops the segment.
    playerPoint = actor->GetMainControllerTransform();
    if (auto* node = nodeParticles.get()) node->Activate();
    ActivateLine();
}

float WitnessLineInteractable::Clamp(float t) const { return std::clamp(t, pathEndpointBuffer, 1.0f - pathEndpointBuffer); }

void WitnessLineInteractable::UpdateTracePoints() {
    const float offset = cityPanner ? cityPanner->GetXOffset() : 0.0f;
    if (auto* path = mainPath.get()) {
        const engine::Vector3 shift(offset, 0, 0);
        // With the default step of 0.05 and buffer of 0.001, pathPercent 0 puts the probes at
        // 0.001, 0.001 and 0.05, and pathPercent 0.98 puts them at 0.93, 0.98 and 0.999.
        if (auto* p = previousPoint.get()) p->SetPosition(path->PositionAt(Clamp(pathPercent - stepInterval)) + shift);
        if (auto* p = currentPoint.get()) p->SetPosition(path->PositionAt(Clamp(pathPercent)) + shift);
        if (auto* p = nextPoint.get()) p->SetPosition(path->PositionAt(Clamp(pathPercent + stepInterval)) + shift);
    }
    for (auto& edge : lineEdgeParticles)
        if (auto* e = edge.get()) e->UpdateMesh(pathPercent);
}

bool WitnessLineInteractable::IsPlayerNear(const engine::Transform* target) const {
    const auto* player = playerPoint.get();
    if (!player || !target) return false;
    return (player->position() - target->position()).magnitude() <= checkDist;
}

void WitnessLineInteractable::ActivateLine() {
    if (lineState == WitnessLineState::Activated) return;
    Log("Activated line {0} (id: {1}).");
    lineState = WitnessLineState::Activated;
    Send<Command::SwitchNumActiveWitnessLinesCommand>(1);
    pathPercent = 0.0f;
    UpdateTracePoints();
}

void WitnessLineInteractable::UpdateLineState() {
    switch (lineState) {
        case WitnessLineState::Deactivated:
            break;
        case WitnessLineState::Activated:
            TraceActiveLine();
            break;
        case WitnessLineState::ChainReadied:
            HoldReadiedChain();
            break;
        case WitnessLineState::InStasis:
            WaitInStasis();
            break;
        default:
            throw std::out_of_range("lineState: " + std::to_string(static_cast<int>(lineState)));
    }
}

void WitnessLineInteractable::TraceActiveLine() {
    if (IsPlayerNear(nextPoint.get())) {
        pathPercent += stepInterval;
        // From 0.98 a step gives 1.03, which ends the segment. The return below skips
        // UpdateTracePoints, so the probes stay at 0.93, 0.98 and 0.999, and HoldReadiedChain goes
        // on testing the pointer against those places.
        if (pathPercent > 1.0f) {
            if (requiresChain) {
                ReadyChain();
            } else {
                D::Info(engine::Format("Completed witness line {0}", lineId));
                Send<Command::CompleteWitnessLineCommand>(lineId);
            }
            return;
        }
    } else {
        const bool nearCurrent = IsPlayerNear(currentPoint.get());
        const bool nearPrevious = IsPlayerNear(previousPoint.get());
        // Near both the current and the previous probe counts as holding; a step back needs the
        // pointer to have left the current one.
        if (nearCurrent) return;
        if (!nearPrevious) {
            DeactivateLine();
            return;
        }
        pathPercent = std::max(0.0f, pathPercent - stepInterval);
    }
    UpdateTracePoints();
}

void WitnessLineInteractable::HoldReadiedChain() {
    const bool nearCurrent = IsPlayerNear(currentPoint.get());
    if (nearCurrent) return;
    // Falling back towards the previous probe resumes tracing. Leaving both probes is taken as
    // having moved on, so the segment waits in stasis instead of dropping.
    if (IsPlayerNear(previousPoint.get()))
        UnreadyChain();
    else
        EnterStasis();
}

void WitnessLineInteractable::WaitInStasis() {
    // The current probe has not moved since the end was reached, so coming back to it readies the
    // chain again.
    if (IsPlayerNear(currentPoint.get())) ReadyChain();
}

void WitnessLineInteractable::ReadyChain() {
    if (lineState == WitnessLineState::ChainReadied) return;
    Log("Readied chain for line {0} (id: {1}).");
    // Read before lineState is overwritten. Stasis gave up this segment's unit in the count, so it
    // is taken back here; coming from Activated the unit is still held and nothing is sent.
    const bool fromStasis = lineState == WitnessLineState::InStasis;
    if (fromStasis) Send<Command::SwitchNumActiveWitnessLinesCommand>(1);
    lineState = WitnessLineState::ChainReadied;
    if (auto* trigger = chainNodeTrigger.get()) {
        trigger->gameObject().SetActive(true);
        // The local position is copied as it is, so the trigger lands on the probe only if both
        // sit in the same parent space.
        if (auto* current = currentPoint.get()) trigger->transform().SetLocalPosition(current->localPosition());
    }
}

void WitnessLineInteractable::UnreadyChain() {
    if (lineState != WitnessLineState::ChainReadied) return;
    Log("Unreadied chain for line {0} (id: {1}).");
    lineState = WitnessLineState::Activated;
    ShowChainTrigger(false);
}

void WitnessLineInteractable::EnterStasis() {
    if (lineState == WitnessLineState::InStasis) return;
    Log("Entered stasis for line {0} (id: {1}).");
    // Set before the delta is sent: if the count falls to 0, OnActiveLineCountChanged calls
    // DeactivateLine, which must see InStasis to know that this unit has already been given back.
    lineState = WitnessLineState::InStasis;
    Send<Command::SwitchNumActiveWitnessLinesCommand>(-1);
}

void WitnessLineInteractable::DeactivateLine() {
    if (lineState == WitnessLineState::Deactivated) return;
    Log("Deactivated line {0} (id: {1}).");
    // Gives back the unit only if this segment still holds one. When the call comes from a count
    // of 0, as on a release, the second test keeps the count from going to -1.
    if (lineState != WitnessLineState::InStasis && CurrentCount() > 0) Send<Command::SwitchNumActiveWitnessLinesCommand>(-1);
    lineState = WitnessLineState::Deactivated;
    if (isRootNode)
        if (auto* node = nodeParticles.get()) node->Disable();
    for (auto& edge : lineEdgeParticles)
        if (auto* e = edge.get()) e->Disable();
    pathPercent = 0.0f;
    if (requiresChain) ShowChainTrigger(false);
    UpdateTracePoints();
}

void WitnessLineInteractable::OnChainNodeEntered(engine::Collider2D* other) {
    if (lineState != WitnessLineState::Deactivated || !other) return;
    auto* locator = other->gameObject().GetComponent<ChainNodeTriggerLocator>();
    auto* parent = locator ? locator->parentLine.get() : nullptr;
    // Touching the trigger of another line does nothing; the two segments must share a lineId.
    if (!parent || parent->lineId != lineId) return;
    // Takes over the transform the previous segment was tracking, since no press on this segment
    // supplies one.
    playerPoint = parent->playerPoint;
    Log("Activated chained node in line {0} (id: {1})");
    ActivateLine();
}

void WitnessLineInteractable::OnActiveLineCountChanged(int count) {
    // This is how a release reaches each segment, those in stasis included, although they no
    // longer count themselves.
    if (count == 0) DeactivateLine();
}

}  // namespace Codes::Levels::L098::Interaction
