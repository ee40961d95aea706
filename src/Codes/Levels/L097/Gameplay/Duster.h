#pragma once
// The duster on Adam's table and the dust on the family photo.
//
// DusterInteractable: touched with an empty hand it goes into the hand (HandState Duster) and its
// picture on the table hides; touched again with the duster in hand it is put back (Empty), shown
// with a small bounce. With the newspaper or the photo board in hand a touch changes nothing.
//
// FamilyPhotoDustScratch: the dust is the scratch layer over the photo, rubbed at the duster's tip
// while the button is held (the room hand's strokes). Its brush is (3, 3); once more than half is
// rubbed off the brush goes to (0, 0), so later strokes leave no mark, and the rest of the dust
// fades out over 1 s.
#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::ScratchPaint {
class ScratchManager;
}

namespace Codes::Levels::L097::Gameplay {

class DusterInteractable : public Common::Kit::LevelInteractable<Container::WaitJuliaVisitContainer> {
public:
    ENGINE_TYPE_NAME(DusterInteractable)

    // Scene data.
    engine::Ref<engine::Transform> dusterPivot;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ResetDusterScale();
};

class FamilyPhotoDustScratch : public engine::Component {
public:
    ENGINE_TYPE_NAME(FamilyPhotoDustScratch)
    static constexpr float kClearedShare = 0.5f, kDustFade = 1.0f, kBrushScale = 3.0f;

    // Scene data.
    engine::Ref<Modules::ScratchPaint::ScratchManager> scratchManager;
    engine::Ref<engine::SpriteRenderer> dustRenderer;

    void Start() override;
    void OnDustProgress(float progress);
    bool DustCleared() const { return cleared_; }

private:
    void OnDustFaded();
    bool cleared_ = false;
    bool faded_ = false;
};

// The one dust component of the family photo, under the other name it goes by.
using FamilyPhotoDustController = FamilyPhotoDustScratch;

}  // namespace Codes::Levels::L097::Gameplay
