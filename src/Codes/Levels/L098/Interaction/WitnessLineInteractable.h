#pragma once
// One segment of a witness line of L098: a glowing path over the city that the hand traces.
// Segments of one line share a lineId; a root segment starts on the player's press on it, a
// segment with requiresChain readies its chain at its end (its chainNodeTrigger, shown at the
// current probe, starts the next segment of the same line by touching that one's nodeCollider),
// and passing the end of the last segment completes the line (CompleteWitnessLineCommand).
//
// States: Deactivated, Activated (tracing), ChainReadied (at the end, the next segment started),
// InStasis (the pointer went on along the next segment). NumActiveWitnessLines counts the
// segments Activated or ChainReadied; each segment deactivates when it reaches 0.
//
// Every frame an Activated segment tests its three probes (at pathPercent - stepInterval,
// pathPercent, pathPercent + stepInterval, clamped into [pathEndpointBuffer, 1 -
// pathEndpointBuffer], shifted by the city's pan): near the next one it advances one step, near
// the current one it holds, near only the previous one it steps back, near none it drops.
// "Near" is a 3D distance of at most checkDist to the tracked pointer (the main actor).
#include <vector>

#include "Codes/Levels/L098/Container/ViewController/WitnessEffects.h"
#include "Codes/Levels/L098/Container/WaitForSunsetContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/CurvePath.h"

namespace Codes::Levels::L098::Container::ViewController {
class CityPannerController;
}

namespace Codes::Levels::L098::Interaction {

class WitnessLineInteractable : public Container::WaitForSunsetInteractable {
public:
    ENGINE_TYPE_NAME(WitnessLineInteractable)

    enum class WitnessLineState { Deactivated = 0, Activated = 1, ChainReadied = 2, InStasis = 3 };

    // Scene data.
    engine::Ref<Container::ViewController::WitnessNodeParticles> nodeParticles;
    std::vector<engine::Ref<Container::ViewController::WitnessLineEdgeParticles>> lineEdgeParticles;
    engine::Ref<engine::CurvePath> mainPath;
    engine::Ref<engine::Transform> previousPoint;
    engine::Ref<engine::Transform> currentPoint;
    engine::Ref<engine::Transform> nextPoint;
    engine::Ref<engine::Collider2D> nodeCollider;
    engine::Ref<engine::Collider2D> chainNodeTrigger;
    engine::Ref<Container::ViewController::CityPannerController> cityPanner;
    int lineId = 0;
    bool isRootNode = false;
    bool requiresChain = false;
    float stepInterval = 0.05f;
    float checkDist = 1.0f;
    float pathEndpointBuffer = 0.001f;
    // Run-time state.
    WitnessLineState lineState = WitnessLineState::Deactivated;
    float pathPercent = 0.0f;
    engine::Ref<engine::Transform> playerPoint;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

    void UpdateLineState();
    void OnActiveLineCountChanged(int count);
    void OnChainNodeEntered(engine::Collider2D* other);

    void ActivateLine();
    void DeactivateLine();
    void ReadyChain();
    void UnreadyChain();
    void EnterStasis();
    void UpdateTracePoints();
    bool IsPlayerNear(const engine::Transform* target) const;

private:
    void TraceActiveLine();
    void HoldReadiedChain();
    void WaitInStasis();
    int CurrentCount();
    void ShowChainTrigger(bool shown);
    float Clamp(float t) const;
    void Log(const char* format);
};

// Marks the chain node trigger of a segment: parentLine is the segment it belongs to.
class ChainNodeTriggerLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ChainNodeTriggerLocator)
    engine::Ref<WitnessLineInteractable> parentLine;
};

}  // namespace Codes::Levels::L098::Interaction
