#include "scenes/Templates/MangaBubble.h"

#include <memory>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::Templates {

Codes::Levels::Common::Bubbles::BaseMangaBubble& MangaBubble(const std::string& name, engine::Transform* parent, const engine::Vector3& at,
                                                             const engine::Vector2& size, int order, const MangaBubbleLook& look) {
    auto& root = engine::GameObject::Create(name, parent);
    root.SetActive(false);
    root.transform().SetLocalPosition(at);
    auto& pivot = engine::GameObject::Create("Pivot", &root.transform());
    auto& outline = AddProp(name + "Outline", &pivot.transform(), {0, 0, 0}, {size.x + 0.25f, size.y + 0.25f}, order);
    outline.SetColor(look.ink);
    outline.SetSortingLayerName(look.sortingLayer);
    auto& paper = AddProp(look.paperSprite, &pivot.transform(), {0, 0, 0}, size, order + 1);
    paper.SetColor(look.paper);
    paper.SetSortingLayerName(look.sortingLayer);
    auto shared = std::make_shared<engine::Material>();
    shared->SetFloat("_SampleValue", 0.5f);
    auto& cornerOutline =
        AddProp(name + "CornerOutline", &pivot.transform(), {-size.x * 0.3f, -size.y * 0.5f - 0.3f, 0}, {0.8f, 0.8f}, order);
    cornerOutline.SetSharedMaterial(shared);
    cornerOutline.SetColor(look.ink);
    cornerOutline.SetSortingLayerName(look.sortingLayer);
    auto& corner = AddProp(look.cornerSprite, &pivot.transform(), {-size.x * 0.3f, -size.y * 0.5f - 0.25f, 0}, {0.6f, 0.6f}, order + 1);
    corner.SetSharedMaterial(shared);
    corner.SetColor(look.paper);
    corner.SetSortingLayerName(look.sortingLayer);
    auto& container = engine::GameObject::Create("Container", &pivot.transform());
    auto& bubble = root.AddComponent<Codes::Levels::Common::Bubbles::BaseMangaBubble>();
    bubble.pivot = &pivot.transform();
    bubble.bubbleMain = &paper.transform();
    bubble.bubbleOutline = &outline.transform();
    bubble.cornerMain = &corner.transform();
    bubble.cornerOutline = &cornerOutline.transform();
    bubble.inBubbleContainer = &container.transform();
    root.SetActive(true);
    return bubble;
}

engine::Transform& MangaBubbleIcon(Codes::Levels::Common::Bubbles::BaseMangaBubble& bubble, const std::string& name,
                                   const engine::Vector2& size, int order, const char* sortingLayer) {
    auto& icon = AddProp(name, bubble.InBubbleContainer(), {0, 0, 0}, size, order);
    icon.SetSortingLayerName(sortingLayer);
    icon.gameObject().SetActive(false);
    return icon.transform();
}

}  // namespace Scenes::Templates
