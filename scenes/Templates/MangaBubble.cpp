/*
 * Builds the bubble's object tree: the root holds a pivot, and the pivot holds the paper, the
 * corner, an outline for each and an empty container. The component on the root gets pointers to
 * these parts before the root is activated, so that order has to stay.
 */
#include "scenes/Templates/MangaBubble.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::Templates {

Codes::Levels::Common::Bubbles::BaseMangaBubble& MangaBubble(const std::string& name, engine::Transform* parent,
                                                             const engine::Vector3& at, const engine::Vector2& size,
                                                             int order, const MangaBubbleLook& look) {
    auto onLayer = [&look](engine::SpriteRenderer& sprite) -> engine::SpriteRenderer& {
        if (look.sortingLayer) sprite.SetSortingLayerName(look.sortingLayer);
        return sprite;
    };
    const engine::Color white(1, 1, 1, 1);
    auto& root = engine::GameObject::Create(name, parent);
    root.SetActive(false);
    root.transform().SetLocalPosition(at);
    auto& pivot = engine::GameObject::Create("Pivot", &root.transform());
    // The margin is split over both sides: 0.25 leaves 0.125 of ink around each edge of the paper.
    auto& outline = onLayer(AddProp(name + "Outline", &pivot.transform(), {0, 0, 0},
                                    {size.x + look.outlineMargin, size.y + look.outlineMargin}, order));
    outline.SetColor(look.ink);
    auto& main = onLayer(AddProp(look.prefix + "_bubble_paper", &pivot.transform(), {0, 0, 0}, size, order + 1));
    main.SetColor(white);
    // Made anew on each call and shared by the corner and its outline, so a value changed on it
    // reaches both but no other bubble.
    auto shared = std::make_shared<engine::Material>();
    shared->SetFloat("_SampleValue", 0.5f);
    // With the default look, a 4 x 2 paper puts the corner at x = -4 * 0.3 = -1.2 and y = -1 -
    // 0.25 = -1.25; its outline is 0.8 wide, centred at y = -1.3.
    const float cornerX = -size.x * look.cornerX;
    const float cornerY = -size.y * 0.5f - look.cornerDrop;
    const float outlineSide = look.cornerSize + look.cornerOutlineMargin;
    auto& cornerOutline = onLayer(AddProp(name + "CornerOutline", &pivot.transform(), {cornerX, cornerY - 0.05f, 0},
                                          {outlineSide, outlineSide}, order));
    cornerOutline.SetSharedMaterial(shared);
    cornerOutline.SetColor(look.ink);
    // Shares order + 1 with the paper, so neither outline is drawn over the place where the two
    // meet.
    auto& corner = onLayer(AddProp(look.prefix + "_bubble_corner", &pivot.transform(), {cornerX, cornerY, 0},
                                   {look.cornerSize, look.cornerSize}, order + 1));
    corner.SetSharedMaterial(shared);
    if (look.whiteCorner) corner.SetColor(white);
    auto& container = engine::GameObject::Create("Container", &pivot.transform());
    auto& bubble = root.AddComponent<Codes::Levels::Common::Bubbles::BaseMangaBubble>();
    bubble.pivot = &pivot.transform();
    bubble.bubbleMain = &main.transform();
    bubble.bubbleOutline = &outline.transform();
    bubble.cornerMain = &corner.transform();
    bubble.cornerOutline = &cornerOutline.transform();
    bubble.inBubbleContainer = &container.transform();
    root.SetActive(true);
    return bubble;
}

}  // namespace Scenes::Templates
