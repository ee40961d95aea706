#pragma once
// The breaking-a-vice resolution: a reticle steered over a small field drops a prohibition
// sign at each press (at most one a second; every press before the resolution gives the click
// feedback); the vices wander and run from a sign's warning, and one inside its capture area is
// caught. Kept when at least one vice is caught when the time is up.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGameController.h"
#include "Codes/Levels/L071/Gameplay/BreakingVice/BreakingVice.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

class BreakingViceMiniGameController : public ResolutionMiniGameController {
public:
    ENGINE_TYPE_NAME(BreakingViceMiniGameController)

    std::shared_ptr<engine::Prefab> interdictionSymbolTemplate;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> reticleMover;
    engine::Ref<engine::Transform> reticleIcon;
    engine::Ref<engine::Transform> interdictionSymbolContainer;
    std::vector<engine::Ref<Gameplay::BreakingVice::EvasiveVice>> vices;
    float fireCooldown = 1.0f;
    float reticleClickScale = 0.9f;
    float reticleClickTime = 0.05f;
    bool fireOnCooldown = false;

    void OnOpenMiniGame() override;
    void OnCloseMiniGame() override;
    void OnResolveMiniGame() override;
    void OnMove(engine::Vector2 direction) override;
    void OnInteract(bool pressed) override;

private:
    void FireInterdictionSymbol();
    void PlayReticleClick();
    void EndFireCooldown();
    void RestoreReticleScale();
};

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames
