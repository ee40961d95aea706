#pragma once
// The faded memory in the drinking view, under a scratch-off layer. While Adam drinks, the
// scratcher (the tip of his wiper) scratches the layer after every frame's updates, except while
// the memory is revealed; the stroke is released TransitionDuration after the drink ends (a
// release scheduled is never cancelled). Progress above resetPercent reveals the memory: the
// group shrinks to 0.9 (0.3 s), waits 0.5 s, grows to 1.2 (0.5 s, the flowers and the picture's
// full alpha with it), settles to 1 (0.3 s); then the flowers stop, the layer is cleared and the
// picture fades back to 0.2 at once.
#include "Codes/Levels/L046/Container/PartyDrinkContainer.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine
namespace Codes::Modules::ScratchPaint {
class ScratchManager;
}

namespace Codes::Levels::L046::Container::ViewController {

class MemoryScratchController : public PartyDrinkViewController {
public:
    ENGINE_TYPE_NAME(MemoryScratchController)
    static constexpr float kRestAlpha = 0.2f;
    // Scene data.
    engine::Ref<engine::Transform> scratcher;
    engine::Ref<Modules::ScratchPaint::ScratchManager> scratchManager;
    engine::Ref<engine::SpriteRenderer> fadedMemory;
    engine::Ref<engine::ParticleSystem> flowerParticle;
    float resetPercent = 0.3f;
    // Run time.
    engine::Ref<engine::Transform> memoryGroup;
    bool isRevealing = false;

    void Start() override;
    void LateUpdate() override { ScratchWhileDrinking(); }

    void OnScratchProgress(float progress);
    int reveals() const { return reveals_; }
    int releases() const { return releases_; }

private:
    void OnDrinkingChanged(bool drinking);
    void ScratchWhileDrinking();
    void RevealMemory();
    void ResetScratch();
    void SetMemoryAlpha(float a);

    int reveals_ = 0;
    int releases_ = 0;
};

}  // namespace Codes::Levels::L046::Container::ViewController
