#pragma once
// What old Adam and his close-up hand touch in the gallery.
//
// PaintingInteractable: a painting on the wall. Touched, it walks Adam up to it; there it opens
// its close-up (LookingAtPainting, then ActivatePaintingCommand). Its outline dissolve switches
// its trigger off and fades the picture, its frame dissolve fades the frame. It raises no interact
// event of its own. After "End" an arrival opens nothing.
//
// MirrorInteractable: walks Adam to the mirror (his reflection walking the same way); there the
// state becomes SwitchingGalleries, and when that split has finished the gallery moves on to the
// next, younger one (after Young back to MiddleAge). After "End" an arrival does nothing.
//
// PaintingStickerInteractable: a sticker on a close-up painting, picked up by the close-up hand.
// UpdateOverlaps tests where it lies: on another sticker or a blocking zone it cannot be placed;
// otherwise on a target zone it is correctly placed.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L100 {
class AdamLookBackLifeMainActorController;
}

namespace Codes::Levels::L100::Interaction {

class PaintingInteractable : public Container::LookBackLifeInteractable, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(PaintingInteractable)
    static constexpr const char* kNoiseScale = "_NoiseScale";

    engine::Ref<engine::Collider2D> interactTrigger;
    engine::Ref<engine::SpriteRenderer> frameRenderer;
    engine::Ref<engine::SpriteRenderer> mistRenderer;
    engine::Ref<engine::SpriteRenderer> mistBackRenderer;
    EGallery gallery = EGallery::MiddleAge;
    int paintingId = 0;
    float fadeTime = 1.0f;
    float baseNoiseScale = 2.0f;
    bool disableEffect = false;

    // Replaces the static item's creation hook: no interact event, no interaction line.
    void Awake() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnEndEnter() override { disableEffect = true; }
    void OnArrived();
    void OnDissolvePainting(EFadeType fadeType, EGallery eventGallery, int eventPaintingId);
    // The mist's noise scale for its object's local scale (sx, sy).
    static engine::Vector4 NoiseScaleFor(float baseNoiseScale, float sx, float sy);
};

class MirrorInteractable : public Container::LookBackLifeInteractable, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(MirrorInteractable)

    bool prepareSwitch = false;
    bool disableEffect = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnEndEnter() override { disableEffect = true; }
    void OnArrived(AdamLookBackLifeMainActorController* adam);
    void OnFinishCutsceneSplit();
    static EGallery NextGallery(EGallery gallery);
};

class PaintingStickerInteractable : public Container::LookBackLifeInteractable {
public:
    ENGINE_TYPE_NAME(PaintingStickerInteractable)
    static constexpr int kMaxOverlaps = 100;

    engine::Ref<engine::Collider2D> stickerCollider;
    bool correctPlacement = false;
    bool canPlace = false;
    engine::Ref<engine::Transform> homeParent;
    engine::ContactFilter2D overlapFilter;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void UpdateOverlaps();
    void PlaceSticker();
    // Back to where the scene laid it on its painting (a forced exit's held sticker).
    void ReturnHome();
    bool CorrectPlacement() const { return correctPlacement; }
    bool CanPlace() const { return canPlace; }

private:
    engine::Vector3 homeLocalPosition_{0, 0, 0};
};

}  // namespace Codes::Levels::L100::Interaction
