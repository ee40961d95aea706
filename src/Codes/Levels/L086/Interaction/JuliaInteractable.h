#pragma once
// Julia standing alone in the hall, a picture Adam can touch. A touch makes her join him (the
// main actor then shows the pair) or, while she is with him, step back to her place; while she
// stands alone and Adam holds the cup noodle, a touch hands it to her instead. Joining, her
// picture rises by 1 and fades out over 0.2 s; leaving, it drops back and fades in. Once she holds
// the noodle her picture shows it (for good) with a short bounce.
//
// Her set-up replaces the interactable base's common one (she needs no walk-to point or hint).
#include <memory>

#include "Codes/Levels/L086/Container/WaitPlaneBoardingContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L086::Interaction {

class JuliaInteractable : public Common::Kit::LevelInteractable<Container::WaitPlaneBoardingContainer> {
public:
    ENGINE_TYPE_NAME(JuliaInteractable)
    static constexpr float kMoveSeconds = 0.2f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> juliaSpriteRenderer;
    std::shared_ptr<engine::Sprite> holdNoodleSprite;
    // Run time.
    float spriteLocalY = 0.0f;

    void Start() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnWithJuliaChanged(bool with);
    void OnNoodleStateChanged(ENoodleState state);
};

}  // namespace Codes::Levels::L086::Interaction
