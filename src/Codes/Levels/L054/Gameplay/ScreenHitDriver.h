#pragma once
// What hits the screen in the level: while the flow is in "Interaction" it calls
// HitScreenControl::HitAtRandomPos once every hitInterval seconds of play (the first hit
// hitInterval after "Interaction" began) and logs each hit, "L054: hit <n> of the screen,
// <m> crack lines show". It joins the flow's state events when it starts; it stops hitting
// when the flow leaves "Interaction".
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L054/Container/HitScreenContainer.h"
#include "Codes/Levels/L054/Gameplay/HitScreenControl.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L054::Gameplay {

class ScreenHitDriver : public Container::HitScreenViewController, public FlowMachine::IOnInteractionUpdate {
public:
    ENGINE_TYPE_NAME(ScreenHitDriver)

    // Scene data.
    engine::Ref<HitScreenControl> hitScreen;
    float hitInterval = 1.0f;
    // Run time: the play time since the last hit.
    float sinceLastHit = 0.0f;

    void Start() override;
    void OnInteractionUpdate() override;
    // One frame of "Interaction" of `deltaTime` seconds (public for tests).
    void Tick(float deltaTime);
};

}  // namespace Codes::Levels::L054::Gameplay
