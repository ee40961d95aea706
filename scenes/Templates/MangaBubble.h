#pragma once
// The levels' manga speech bubble: a root (built inactive, so that the bubble's creation sees its
// parts) with a pivot holding the outline, the paper, the tail and its outline, and the container
// of what the bubble shows. TBubble is BaseMangaBubble or a level's own kind of it; its icons go
// under the container (MangaBubbleIcon), hidden until asked for; those given by `fill` are there
// when the bubble is created.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::Templates {

struct MangaBubbleLook {
    engine::Color ink{0.12f, 0.1f, 0.14f, 1};
    engine::Color paper{1, 1, 1, 1};
    const char* paperSprite = "manga_bubble_paper";
    const char* cornerSprite = "manga_bubble_corner";
    const char* sortingLayer = "Front";
};

template <class TBubble>
TBubble& MangaBubble(const std::string& name, engine::Transform* parent, const engine::Vector3& at, const engine::Vector2& size, int order,
                     const MangaBubbleLook& look = {}, const std::function<void(TBubble&)>& fill = {}) {
    auto& root = engine::GameObject::Create(name, parent);
    root.SetActive(false);
    root.transform().SetLocalPosition(at);
    auto& pivot = engine::GameObject::Create("Pivot", &root.transform());
    auto& outline = AddProp(name + "Outline", &pivot.transform(), {0, 0, 0}, {size.x + 0.25f, size.y + 0.25f}, order);
    outline.SetColor(look.ink);
    outline.SetSortingLayerName(look.sortingLayer);
    auto& main = AddProp(look.paperSprite, &pivot.transform(), {0, 0, 0}, size, order + 1);
    main.SetColor(look.paper);
    main.SetSortingLayerName(look.sortingLayer);
    auto shared = std::make_shared<engine::Material>();
    shared->SetFloat("_SampleValue", 0.5f);
    auto& cornerOutline = AddProp(name + "CornerOutline", &pivot.transform(), {-size.x * 0.3f, -size.y * 0.5f - 0.3f, 0}, {0.8f, 0.8f}, order);
    cornerOutline.SetSharedMaterial(shared);
    cornerOutline.SetColor(look.ink);
    cornerOutline.SetSortingLayerName(look.sortingLayer);
    auto& corner = AddProp(look.cornerSprite, &pivot.transform(), {-size.x * 0.3f, -size.y * 0.5f - 0.25f, 0}, {0.6f, 0.6f}, order + 1);
    corner.SetSharedMaterial(shared);
    corner.SetColor(look.paper);
    corner.SetSortingLayerName(look.sortingLayer);
    auto& container = engine::GameObject::Create("Container", &pivot.transform());
    auto& bubble = root.AddComponent<TBubble>();
    bubble.pivot = &pivot.transform();
    bubble.bubbleMain = &main.transform();
    bubble.bubbleOutline = &outline.transform();
    bubble.cornerMain = &corner.transform();
    bubble.cornerOutline = &cornerOutline.transform();
    bubble.inBubbleContainer = &container.transform();
    // What the container holds at the bubble's creation (its first child is the icon it starts with).
    if (fill) fill(bubble);
    root.SetActive(true);
    return bubble;
}

// A picture of `size` inside a bubble's container, hidden until asked for.
template <class TBubble>
engine::Transform& MangaBubbleIcon(TBubble& bubble, const std::string& name, const engine::Vector2& size, int order,
                                   const char* sortingLayer = "Front") {
    auto& icon = AddProp(name, bubble.InBubbleContainer(), {0, 0, 0}, size, order);
    icon.SetSortingLayerName(sortingLayer);
    icon.gameObject().SetActive(false);
    return icon.transform();
}

}  // namespace Scenes::Templates
