// The hint icons under "Assets/_BuildSource/ThinkingBubbleIcon/": one template per row of the
// bubble configuration table ("Bubble_Grab", "Bubble_Look", "Bubble_Talk", "Bubble_Touch",
// "Bubble_Push"), each a stand-in picture named after its icon, and the hero's hint cloud.
#include "scenes/Templates/HintBubble.h"

#include <string>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Bubbles/Base/WaitingHintBubble.h"
#include "Codes/Levels/Common/Interactbles/HintThinkingBubble.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/Loader/ProjectGlobalConfig.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::Templates {

namespace {

using Codes::Levels::Common::Interactbles::HintThinkingBubble;

constexpr const char* kIcons[] = {"Grab", "Look", "Talk", "Touch", "Push"};
constexpr int kIconOrder = 60;

engine::SpriteRenderer& Part(const std::string& name, engine::Transform& parent, const engine::Vector3& at,
                             const engine::Vector2& size, float scale, int order, const char* picture) {
    auto& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalScale({scale, scale, scale});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::CreatePlaceholder(picture, {size.x * 100.0f, size.y * 100.0f}));
    r.SetSortingOrder(order);
    return r;
}

const bool kRegistered = [] {
    for (const char* icon : kIcons) {
        const std::string address =
            std::string(Codes::Modules::Loader::ProjectGlobalConfig::BubblePrefabFolder) + "Bubble_" + icon + ".prefab";
        engine::Prefab::Register(address, [picture = std::string("HintIcon") + icon](engine::GameObject& root) {
            auto& r = root.AddComponent<engine::SpriteRenderer>();
            r.SetSprite(engine::Sprite::CreatePlaceholder(picture, {70.0f, 70.0f}));
            r.SetSortingOrder(kIconOrder);
        });
    }
    return true;
}();

}  // namespace

HintThinkingBubble& AddHintThinkingBubble(Codes::Modules::InteractableSystem::Actors::InteractableActor& actor, float above) {
    auto& go = engine::GameObject::Create("HintThinkingBubble", &actor.transform());
    auto& group = go.AddComponent<engine::SortingGroup>();
    group.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
    group.SetSortingOrder(100);
    auto& bubble = go.AddComponent<HintThinkingBubble>();
    using Anchor = HintThinkingBubble::HintAnchor;
    bubble.anchors = {Anchor{{-1.0f, above, 0}, {0, 0, 0}, Anchor::PositionType::LeftTop},
                      Anchor{{1.0f, above, 0}, {0, 0, 0}, Anchor::PositionType::RightTop}};
    bubble.Anchor = Anchor::PositionType::LeftTop;
    go.transform().SetLocalPosition(bubble.anchors.front().relativePosition);
    // The parts are unit-sized pictures scaled to their size, so an outline's extra scale (the
    // bubble's outlineWidth) draws a rim around its bubble. The cloud leads from the hero's
    // head (lower right) up to the main bubble (upper left).
    const float w = bubble.outlineWidth;
    bubble.subBubble0 = &Part("SubBubble0", go.transform(), {0.75f, -0.95f, 0}, {1, 1}, 0.25f, 52, "HintBubble");
    bubble.subBubble0Outline = &Part("SubBubble0Outline", go.transform(), {0.75f, -0.95f, 0}, {1, 1}, 0.25f + w, 51, "HintBubbleOutline");
    bubble.subBubble1 = &Part("SubBubble1", go.transform(), {0.4f, -0.55f, 0}, {1, 1}, 0.4f, 54, "HintBubble");
    bubble.subBubble1Outline = &Part("SubBubble1Outline", go.transform(), {0.4f, -0.55f, 0}, {1, 1}, 0.4f + w, 53, "HintBubbleOutline");
    bubble.mainBubble = &Part("MainBubble", go.transform(), {0, 0.35f, 0}, {1, 0.8f}, 1.3f, 56, "HintBubble");
    bubble.mainBubbleOutline = &Part("MainBubbleOutline", go.transform(), {0, 0.35f, 0}, {1, 0.8f}, 1.3f + w, 55, "HintBubbleOutline");
    auto& icons = engine::GameObject::Create("InBubbleIconContainer", &go.transform());
    icons.transform().SetLocalPosition({0, 0.35f, 0});
    bubble.inBubbleIconContainer = &icons.transform();
    actor.actorHint = &bubble;
    return bubble;
}

void AddWaitingHintParts(Codes::Levels::Common::Bubbles::Base::WaitingHintBubble& bubble, const std::string& text) {
    auto& go = bubble.gameObject();
    auto* root = &go.transform();
    SortAsOne(go, Brinvale::Constants::SortingLayerName::Front, 110);
    const engine::Color ink(0.15f, 0.15f, 0.2f, 1), white(1, 1, 1, 1);
    // The outlines open to their bubble's scale plus this much: the small bubbles are unit
    // squares scaled to their size, the main bubble a holder at scale 1 (its words keep their
    // shape) whose outline is a little larger.
    bubble.outlineWidth = 0.08f;
    bubble.subBubbleOutline0 = &PlainArea("SubBubble0Outline", root, {0.3f, 0.3f, 0}, {0.3f, 0.3f}, ink, 1).transform();
    bubble.subBubble0 = &PlainArea("SubBubble0", root, {0.3f, 0.3f, 0}, {0.22f, 0.22f}, white, 2).transform();
    bubble.subBubbleOutline1 = &PlainArea("SubBubble1Outline", root, {0.65f, 0.75f, 0}, {0.45f, 0.45f}, ink, 1).transform();
    bubble.subBubble1 = &PlainArea("SubBubble1", root, {0.65f, 0.75f, 0}, {0.37f, 0.37f}, white, 2).transform();
    const engine::Vector2 size{4.4f, 1.0f};
    const engine::Vector3 at{2.0f, 1.6f, 0};
    auto& outline = Place("MainBubbleOutline", root, at);
    PlainArea("MainBubbleOutlineArea", &outline.transform(), {0, 0, 0}, size, ink, 3);
    bubble.mainBubbleOutline = &outline.transform();
    auto& main = Place("MainBubble", root, at);
    PlainArea("MainBubbleArea", &main.transform(), {0, 0, 0}, {size.x - 0.16f, size.y - 0.14f}, white, 4);
    Label("MainBubbleText", &main.transform(), {0, 0, 0}, text, 4.5f, {size.x - 0.3f, size.y - 0.2f}, 5, ink);
    bubble.mainBubble = &main.transform();
}

}  // namespace Scenes::Templates
