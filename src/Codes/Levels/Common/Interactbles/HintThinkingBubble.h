#pragma once
// HintThinkingBubble: the small thought cloud beside the main actor that shows the icon of the
// item in reach. The actor decides when to show and hide it; the bubble loads the item's icon
// by its `hintIconKeyName` ("Grab" when empty) through the interaction manager, puts a new
// instance into its icon container, places itself at its anchor and scales its parts in (or
// out) with short staggered tweens: in over 0.3 s, small bubble first and the icon last; out
// over 0.3 s, main bubble first. Start-up records the authored scales of the parts and sets
// them all to zero: the bubble starts invisible.
//
// A HideHint that comes while a ShowHint still waits for its icon withdraws that show: when
// the load ends, neither the icon nor the opening is applied, so a hidden hint stays hidden.
// Overlapping shows without a hide between them each install their icon and open, in the order
// their loads end. A bubble destroyed while its load runs applies nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "Codes/Modules/InteractableSystem/Hints/InteractableActorHint.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Interactbles {

class HintThinkingBubble : public Modules::InteractableSystem::Hints::InteractableActorHint {
public:
    ENGINE_TYPE_NAME(HintThinkingBubble)

    engine::Ref<engine::SpriteRenderer> subBubble0;
    engine::Ref<engine::SpriteRenderer> subBubble1;
    engine::Ref<engine::SpriteRenderer> mainBubble;
    engine::Ref<engine::Transform> inBubbleIconContainer;
    engine::Ref<engine::SpriteRenderer> subBubble0Outline;
    engine::Ref<engine::SpriteRenderer> subBubble1Outline;
    engine::Ref<engine::SpriteRenderer> mainBubbleOutline;
    // How much larger each outline's scale is than its bubble's, on all three axes.
    float outlineWidth = 0.3f;
    engine::Color outlineColor;
    engine::Color bubbleColor;
    // Recorded at start-up: the scales of the shown bubble.
    engine::Vector3 subBubble0Scale;
    engine::Vector3 subBubble1Scale;
    engine::Vector3 mainBubbleScale;
    engine::Vector3 iconContainerScale;
    // The icon instance made last.
    engine::Ref<engine::GameObject> currentIcon;

    // Completes once the icon load has ended and the opening has started (or at once without
    // an item). The actor argument is not used.
    engine::Task<> ShowHint(Modules::InteractableSystem::Actors::InteractableActor* actor,
                            Modules::InteractableSystem::Core::InteractableBase* item) override;
    void HideHint(Modules::InteractableSystem::Actors::InteractableActor* actor) override;

    // Replaces the container's icon by a new instance of `iconTemplate` (the old one goes at the
    // end of the frame).
    void CreateBubbleIcon(const engine::Prefab& iconTemplate);
    // Mirrors the bubble horizontally.
    void Flip();
    bool IsPointLeft() const { return transform().localScale().x > 0.0f; }

    void Start() override;
    void OnDestroy() override { KillBubbleTweens(); }

protected:
    // Where the icon templates come from: the interaction manager's bubble configuration.
    virtual engine::Task<std::shared_ptr<engine::Prefab>> LoadIconTemplateAsync(std::string key);

private:
    void InitializeBubbleScales();
    void KillBubbleTweens();
    void PlayOpenAnimation();
    void PlayCloseAnimation();
    void PlaceAtAnchor(PositionType type);
    // Loads and installs the icon unless the show of `generation` was withdrawn meanwhile.
    engine::Task<> LoadBubbleIconAsync(std::string key, std::uint64_t generation);

    // Raised by every HideHint: a show that started under another value is withdrawn.
    std::uint64_t showGeneration_ = 0;
};

}  // namespace Codes::Levels::Common::Interactbles
