#pragma once
// One bag of the baggage belt: its kind, its tag and its stack rule, and the looks the belt, the
// slots, Adam and Vickey drive — fades, darkening on the belt's back side, the sorting inside its
// slot, its floor shadow, and the point on top of it where the next bag stands.
//
// The bag's, the tag's and the shadow's colours are read when the bag is created (before its
// first frame). CanStack: a Bottom bag takes any bag, a Middle bag a Middle or Top one, a Top bag
// none. SetColor(true) multiplies the current colours by darkenMultiplier (alpha then 1), so two
// darkenings in a row darken twice; SetColor(false) gives the read colours back. FadeIn brings the
// shadow back to the alpha it was created with. A missing tag sprite or shadow is skipped.
#include <vector>

#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L034::Container::ViewController {

class BaggageItemController : public WaitForBaggageViewController {
public:
    ENGINE_TYPE_NAME(BaggageItemController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> bagSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> tagSpriteRenderer;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<engine::Transform> stackPoint;
    engine::Ref<engine::SpriteRenderer> bagShadow;
    EBagType bagType = EBagType::Normal;
    ETagType tagType = ETagType::Diamond;
    EStackType stackType = EStackType::Bottom;
    float darkenMultiplier = 0.8f;

    // Read when the bag is created.
    float shadowAlpha = 1.0f;
    engine::Color bagColor = engine::Color::white();
    engine::Color tagColor = engine::Color::white();

    EBagType GetBagType() const { return bagType; }
    ETagType GetTagType() const { return tagType; }
    EStackType GetStackType() const { return stackType; }
    bool CanStack(const BaggageItemController& other) const;
    void SetSortingOrder(int order);
    void SetSortingLayer(int layerId);
    void SetColor(bool darken);
    void ShowShadow();
    void HideShadow();
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    // Where the next bag stands, in the parent's space: the bag's local position plus the local
    // position of stackPoint.
    engine::Vector3 GetStackPoint() const;
    // Stops every tween running on the bag's transform and its pictures.
    void KillTweens();

    void Awake() override;
};

}  // namespace Codes::Levels::L034::Container::ViewController
