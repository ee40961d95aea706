// "L070": the wedding. A church seen from the aisle, its frame split by a slanted gutter: in the
// left panel the vicar speaks at the altar under a stone arch, his speech bubble above him, the
// ring pillow on its golden stand beside him; in the right panel the bride and groom wait and the
// guests sit in the pews, Adam among them. The player's hand hovers over the altar.
//
// The vicar's speech paces the level: a start delay of 1 s, then his four lines one by one (each
// waits 0.08 s a character before it shows, is typed at that pace and stays until it has been read
// for 1.4 s); after his last one, "End". The hand takes the rings off the pillow and puts them back; one dropped elsewhere falls
// to the floor and the vicar walks off to pick it up and lay it back (the special ring, the
// purple one, he leaves where it fell). The hand can also grab the speech bubble (the speech
// waits while it is held) and drop it into the dialogue window at the left: the gutter slides
// away, the window grows along the bottom of the frame and each press shows the next line of a
// visual novel with Adam and the vicar, while the speech goes on to its end.
//
// The graph: "Introduction" moves to "Interaction" after 2 s, "End" to "Exit" after 3 s. No art
// exists: every picture is a stand-in named after what it shows.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/TextEffect/TyperWriter.h"
#include "Codes/Levels/L070/Container/ViewController/DialogueWindowController.h"
#include "Codes/Levels/L070/Container/ViewController/VicarController.h"
#include "Codes/Levels/L070/Gameplay/VisualNovelSubActorController.h"
#include "Codes/Levels/L070/L070LevelFlow.h"
#include "Codes/Levels/L070/WeddingHandMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "engine/render/Sprite.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L070;
using namespace Codes::Levels::L070::Container::ViewController;
using namespace Codes::Levels::L070::Gameplay;
using namespace Scenes::Templates::BuilderNames;
using Codes::Levels::L070::Gameplay::Interactable::RingItemData;
using Codes::Levels::L070::Gameplay::Interactable::RingType;
namespace Layer = Brinvale::Constants;

constexpr float kCameraSize = 9.0f;
constexpr const char* kFront = Layer::SortingLayerName::Front;
constexpr int kWallOrder = -100;
constexpr int kPillowOrder = 20;
constexpr int kRingOrder = 22;
constexpr int kVicarOrder = 10;
constexpr int kHandOrder = 120;
constexpr int kWindowOrder = 90;
constexpr int kNovelOrder = 95;
// The vicar's place at the altar and the spot where he picks fallen rings up.
const Vector3 kVicarAt{-7.5f, -6.6f, 0.3f};
const Vector3 kRingOffPlace{-12.0f, -6.6f, 0.3f};
const Vector3 kPillowAt{-2.8f, -2.8f, 0.5f};
const Vector3 kBubbleAt{-7.0f, 2.4f, -0.5f};
const Vector2 kBubbleSize{8.0f, 2.4f};
const Vector3 kWindowAt{-11.5f, -1.0f, 0.0f};
const Vector2 kWindowSize{4.6f, 2.6f};
const Vector3 kHandStart{-3.0f, 0.5f, -1.0f};
constexpr float kFloorTop = -6.6f;

const char* RingName(RingType type) {
    switch (type) {
        case RingType::Small: return "Small";
        case RingType::Big: return "Big";
        case RingType::Special: return "Special";
    }
    return "";
}
Color RingColour(RingType type) {
    switch (type) {
        case RingType::Small: return {0.95f, 0.8f, 0.3f, 1};
        case RingType::Big: return {0.85f, 0.65f, 0.2f, 1};
        case RingType::Special: return {0.7f, 0.35f, 0.9f, 1};
    }
    return {1, 1, 1, 1};
}
float RingSize(RingType type) { return type == RingType::Big ? 0.6f : 0.45f; }

engine::SpriteRenderer& L070Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c,
                                 int order) {
    return PlainArea(name, parent, at, size, c, order);
}

// A ring's picture: a band round its hole, rimmed in a darker shade of its colour (the renderer's
// tint), one unit across.
std::shared_ptr<engine::Sprite> RingSprite() {
    static const auto ring = Scenes::Templates::PaintedPicture("l070_ring", 32, 32, [](int x, int y, int w, int h) {
        const float d = std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f), outer = w * 0.5f, inner = w * 0.16f;
        if (d > outer || d < inner) return Color(1, 1, 1, 0);
        const bool rim = d > outer - 2.0f || d < inner + 1.5f;
        return rim ? Color(0.55f, 0.55f, 0.55f, 1) : Color(1, 1, 1, 1);
    });
    return engine::Sprite::Create(ring, {0, 0, 32, 32}, {0.5f, 0.5f}, 32.0f);
}

// A ring picture of the type, with its RingItemData.
RingItemData& RingObject(const std::string& name, engine::Transform* parent, const Vector3& at, RingType type, int order) {
    auto& go = Place(name, parent, at);
    const std::string kind = RingName(type);
    auto& picture = PlainArea("l070_ring_" + kind, &go.transform(), {0, 0, 0}, {RingSize(type), RingSize(type)}, RingColour(type), order);
    picture.SetSprite(RingSprite());
    picture.SetSortingLayerName(kFront);
    go.AddComponent<RingItemData>().ringType = type;
    return *go.GetComponent<RingItemData>();
}

// The falling copy of a ring: a small dynamic body that drops onto the floor and lies there.
std::shared_ptr<engine::Prefab> FallingRingTemplate(RingType type) {
    const std::string kind = RingName(type);
    return engine::Prefab::Register("L070/FallingRing" + kind, [type, kind](engine::GameObject& root) {
        root.AddComponent<RingItemData>().ringType = type;
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(1.0f);
        root.AddComponent<engine::CircleCollider2D>().SetRadius(RingSize(type) / 2);
        auto& picture = PlainArea("l070_falling_ring_" + kind, &root.transform(), {0, 0, 0}, {RingSize(type), RingSize(type)}, RingColour(type),
                                  kRingOrder);
        picture.SetSprite(RingSprite());
        picture.SetSortingLayerName(kFront);
    });
}

// The sparkle where a fallen ring is picked up: it pops up and fades out once.
std::shared_ptr<engine::Prefab> RingDropAnimatorTemplate() {
    return engine::Prefab::Register("L070/RingDropSparkle", [](engine::GameObject& root) {
        auto& star = Place("Sparkle", &root.transform(), {0, 0, 0});
        auto& picture = AddProp("l070_ring_drop_sparkle_yellow", &star.transform(), {0, 0, 0}, {1.2f, 1.2f}, kRingOrder + 1);
        picture.SetColor({1.0f, 0.95f, 0.4f, 1});
        picture.SetSortingLayerName(kFront);
        auto clip = Scenes::Templates::Clip("L070RingDropSparkle", 0.8f, false);
        clip->SetCurve("Sparkle", engine::AnimatedProperty::LocalScaleX, {{0, 0.2f}, {0.3f, 1.2f}, {0.8f, 0.0f}});
        clip->SetCurve("Sparkle", engine::AnimatedProperty::LocalScaleY, {{0, 0.2f}, {0.3f, 1.2f}, {0.8f, 0.0f}});
        auto controller = std::make_shared<engine::AnimatorController>("L070RingDropSparkle");
        controller->AddLayer("Base Layer").AddState("Sparkle", clip);
        root.AddComponent<engine::Animator>().SetController(controller);
    });
}

void BuildChurch(engine::Transform* church) {
    L070Flat("l070_church_wall_cream", church, {0, 1.0f, 3.0f}, {40.0f, 20.0f}, {0.93f, 0.89f, 0.8f, 1}, kWallOrder);
    L070Flat("l070_altar_arch_stone_grey", church, {-7.5f, 0.5f, 2.9f}, {8.0f, 12.0f}, {0.72f, 0.7f, 0.68f, 1}, kWallOrder + 1);
    L070Flat("l070_stained_glass_blue", church, {-7.5f, 3.5f, 2.8f}, {3.0f, 4.0f}, {0.35f, 0.5f, 0.85f, 1}, kWallOrder + 2);
    L070Flat("l070_stained_glass_red_cross", church, {-7.5f, 3.5f, 2.7f}, {0.5f, 3.0f}, {0.85f, 0.25f, 0.25f, 1}, kWallOrder + 3);
    L070Flat("l070_stained_glass_red_cross_bar", church, {-7.5f, 4.2f, 2.7f}, {2.0f, 0.5f}, {0.85f, 0.25f, 0.25f, 1}, kWallOrder + 3);
    L070Flat("l070_church_floor_stone", church, {0, -8.0f, 2.5f}, {40.0f, 3.0f}, {0.6f, 0.55f, 0.5f, 1}, kWallOrder + 4);
    L070Flat("l070_aisle_carpet_red", church, {3.5f, -7.8f, 2.4f}, {15.0f, 2.2f}, {0.7f, 0.12f, 0.15f, 1}, kWallOrder + 5);
    // Candles on both sides of the arch.
    for (float x : {-12.5f, -2.5f}) {
        L070Flat("l070_candle_stand_gold", church, {x, -4.5f, 2.0f}, {0.3f, 4.0f}, {0.8f, 0.65f, 0.25f, 1}, kWallOrder + 6);
        L070Flat("l070_candle_white", church, {x, -2.0f, 2.0f}, {0.35f, 1.0f}, {0.98f, 0.97f, 0.92f, 1}, kWallOrder + 7);
        L070Flat("l070_candle_flame_orange", church, {x, -1.3f, 2.0f}, {0.25f, 0.4f}, {1.0f, 0.6f, 0.15f, 1}, kWallOrder + 8);
    }
}

// The right panel: the bride and groom, and the guests in the pews with Adam among them.
void BuildGuests(engine::Transform* church) {
    L070Flat("l070_groom_suit_black", church, {5.2f, -4.2f, 1.0f}, {1.4f, 4.4f}, {0.12f, 0.12f, 0.15f, 1}, 5);
    L070Flat("l070_groom_head_skin", church, {5.2f, -1.4f, 0.95f}, {1.0f, 1.1f}, {0.92f, 0.75f, 0.6f, 1}, 6);
    L070Flat("l070_bride_dress_white", church, {6.9f, -4.4f, 1.0f}, {2.0f, 4.0f}, {0.99f, 0.99f, 0.97f, 1}, 5);
    L070Flat("l070_bride_head_skin", church, {6.9f, -1.8f, 0.95f}, {0.9f, 1.0f}, {0.95f, 0.8f, 0.66f, 1}, 6);
    L070Flat("l070_bride_veil_ivory", church, {6.9f, -1.5f, 0.9f}, {1.5f, 1.6f}, {0.96f, 0.94f, 0.85f, 0.8f}, 7);
    const float rows[] = {-1.6f, -4.2f};
    for (int r = 0; r < 2; ++r) {
        const float y = rows[r];
        for (int g = 0; g < 3; ++g) {
            const float x = 9.6f + 1.7f * static_cast<float>(g);
            const bool adam = r == 1 && g == 1;
            const std::string who = adam ? "l070_adam_guest" : "l070_guest" + std::to_string(r * 3 + g);
            L070Flat(who + (adam ? "_suit_navy" : "_coat_brown"), church, {x, y + 0.9f, 1.2f}, {1.2f, 1.8f},
                     adam ? Color(0.15f, 0.2f, 0.45f, 1) : Color(0.45f, 0.35f, 0.3f, 1), 1 + r * 3);
            L070Flat(who + "_head_skin", church, {x, y + 2.3f, 1.15f}, {0.8f, 0.9f}, {0.92f, 0.76f, 0.62f, 1}, 2 + r * 3);
            if (adam) L070Flat("l070_adam_guest_hair_brown", church, {x, y + 2.75f, 1.1f}, {0.85f, 0.3f}, {0.35f, 0.22f, 0.12f, 1}, 3 + r * 3);
        }
        L070Flat("l070_pew_back_wood", church, {11.3f, y + 0.2f, 1.05f}, {6.4f, 1.2f}, {0.5f, 0.32f, 0.18f, 1}, 3 + r * 3);
        L070Flat("l070_pew_seat_wood", church, {11.3f, y - 0.7f, 1.05f}, {6.6f, 0.5f}, {0.42f, 0.27f, 0.15f, 1}, 3 + r * 3);
    }
}

// The speech: each line waits 0.08 s a character in silence, then shows, typed at that pace, and
// stays until the silence after it, which begins once it has been typed and read (1.4 s).
void Speech(VicarController& vicar) {
    using Codes::Levels::Common::Sequence::Sequences::InActionTalkUnit;
    constexpr float kPerCharacter = 0.08f;
    constexpr float kReading = 1.4f;
    vicar.talkActionSequence.startDelay = 1.0f;
    auto node = [&vicar](InActionTalkUnit::Motion motion, float wait, const std::string& content) {
        auto unit = std::make_shared<InActionTalkUnit>();
        unit->motion = motion;
        unit->WaitDuration = wait;
        unit->content = content;
        vicar.talkActionSequence.nodes.push_back(unit);
    };
    const char* lines[] = {"We are gathered here today", "to join these two in marriage.", "Love is patient, love is kind.",
                           "Do you take each other?"};
    for (const char* line : lines) {
        node(InActionTalkUnit::Motion::Talk, kPerCharacter, line);
        node(InActionTalkUnit::Motion::Idle, kPerCharacter * static_cast<float>(std::string(line).size()) + kReading, "");
    }
}

VicarController& BuildVicar(engine::Transform* church, VicarDialogueBubbleController& bubble) {
    auto& vicarObject = Place("Vicar", church, kVicarAt);
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(
        vicarObject, {.level = "L070", .skeleton = "Vicar_SkeletonData", .skin = "Vicar_Speech", .sortingOrder = kVicarOrder, .scale = 3.0f,
                      .configKey = nullptr});
    L070Flat("l070_vicar_collar_white", &vicarObject.transform(), {0, 4.25f, -0.05f}, {0.5f, 0.2f}, {1, 1, 1, 1}, kVicarOrder + 5);
    // The stand-in figure's name, walking with him.
    Label("VicarNameLabel", &vicarObject.transform(), {0, -0.6f, -0.05f}, "Vicar", 6.0f, {3.0f, 0.8f}, kVicarOrder + 6,
          Color(0.12f, 0.12f, 0.15f, 1));
    auto& vicar = vicarObject.AddComponent<VicarController>();
    vicar.spineController = spine;
    vicar.speakDialogBubble = &bubble;
    vicar.ringOffPlace = &Place("RingOffPlace", church, kRingOffPlace).transform();
    // His hand, which lays the rings back on the pillow.
    auto& hand = Place("VicarHand", &vicarObject.transform(), {1.6f, 3.0f, -0.2f});
    L070Flat("l070_vicar_hand_palm_skin", &hand.transform(), {0, 0, 0}, {0.6f, 0.5f}, {0.92f, 0.76f, 0.62f, 1}, kRingOrder + 2);
    auto& fingers = Place("VicarFingers", &hand.transform(), {0.3f, 0.1f, 0});
    L070Flat("l070_vicar_fingers_skin", &fingers.transform(), {0.2f, 0, 0}, {0.45f, 0.3f}, {0.9f, 0.74f, 0.6f, 1}, kRingOrder + 2);
    auto& thumb = Place("VicarThumb", &hand.transform(), {0.1f, 0.3f, 0});
    L070Flat("l070_vicar_thumb_skin", &thumb.transform(), {0, 0.12f, 0}, {0.2f, 0.3f}, {0.9f, 0.74f, 0.6f, 1}, kRingOrder + 2);
    vicar.handRoot = &hand.transform();
    vicar.fingers = &fingers.transform();
    vicar.thumb = &thumb.transform();
    vicar.thumbGrabZ = -20.0f;
    vicar.fingersGrabZ = 25.0f;
    for (RingType type : {RingType::Small, RingType::Big, RingType::Special}) {
        auto& ring = RingObject(std::string("VicarHandRing") + RingName(type), &hand.transform(), {0.3f, 0.25f, -0.05f}, type, kRingOrder + 3);
        ring.gameObject().SetActive(false);
        vicar.onHandRings.emplace_back(&ring);
    }
    Speech(vicar);
    return vicar;
}

VicarDialogueBubbleController& BuildBubble(engine::Transform* church) {
    auto& home = Place("VicarBubbleHome", church, {0, 0, 0});
    const Scenes::Templates::MangaBubbleLook look{.prefix = "l070", .ink = Color(0.1f, 0.1f, 0.12f, 1), .sortingLayer = kFront};
    auto& bubble = Scenes::Templates::MangaBubbleOf<VicarDialogueBubbleController>(
        "VicarSpeechBubble", &home.transform(), kBubbleAt, kBubbleSize, 60, look, [](VicarDialogueBubbleController& b) {
            auto& line = Label("VicarSpeechLine", b.inBubbleContainer.get(), {0, 0, -0.01f}, "", 6.5f, {kBubbleSize.x - 0.6f, kBubbleSize.y - 0.4f},
                               62, Color(0.1f, 0.1f, 0.12f, 1));
            line.SetSortingLayerName(kFront);
            line.gameObject().AddComponent<Codes::Levels::Common::TextEffect::TyperWriter>();
        });
    // No body of its own: held, the bubble moves with the hand's (a body would keep it where it was).
    auto& touch = bubble.gameObject().AddComponent<engine::BoxCollider2D>();
    touch.SetSize(kBubbleSize);
    touch.SetIsTrigger(true);
    bubble.gameObject().AddComponent<TalkingBubbleColliderDetector>();
    bubble.windowSnapLocalPos = kWindowAt;
    bubble.cornerHideLocalPos = {0, 0, 0};
    return bubble;
}

void BuildPillow(engine::Transform* church, L070LevelFlow& flow, WeddingHandMainActorController& hand) {
    L070Flat("l070_pillow_stand_gold", church, kPillowAt + Vector3{0, -2.0f, 0.1f}, {0.35f, 3.6f}, {0.8f, 0.65f, 0.25f, 1}, kPillowOrder - 1);
    auto& pillow = Place("RingPillow", church, kPillowAt);
    L070Flat("l070_ring_pillow_red_velvet", &pillow.transform(), {0, 0, 0}, {2.8f, 0.8f}, {0.75f, 0.12f, 0.2f, 1}, kPillowOrder);
    // The pillow's area, a cushion a little wider than its picture, off the hand's point query.
    pillow.SetLayer(Layer::LayerId::IgnoreRaycast);
    auto& area = pillow.AddComponent<engine::PolygonCollider2D>();
    area.SetPoints({{-1.5f, -0.5f}, {1.5f, -0.5f}, {1.65f, 0.1f}, {1.5f, 0.8f}, {-1.5f, 0.8f}, {-1.65f, 0.1f}});
    area.SetIsTrigger(true);
    flow.pillowCollider = &area;
    float x = -0.85f;
    for (RingType type : {RingType::Small, RingType::Big, RingType::Special}) {
        auto& ring = RingObject(std::string("PillowRing") + RingName(type), &pillow.transform(), {x, 0.5f, -0.3f}, type, kRingOrder);
        x += 0.85f;
        ring.gameObject().SetLayer(Layer::LayerId::Interactables);
        auto& touch = ring.gameObject().AddComponent<engine::CircleCollider2D>();
        touch.SetRadius(0.38f);
        touch.SetIsTrigger(true);
        ring.gameObject().AddComponent<Interactable::RingInteractItem>();
        flow.onPillowRings.emplace_back(&ring);
        flow.droppingRings.push_back({type, FallingRingTemplate(type)});
        auto& held = RingObject(std::string("HandRing") + RingName(type), &hand.transform(), {0, 0, -0.05f}, type, kHandOrder + 2);
        held.gameObject().SetActive(false);
        hand.onHandRings.emplace_back(&held);
    }
    // The floor: a solid stone floor, and the trigger just above it that catches falling rings.
    auto& floor = Place("ChurchFloor", church, {0, kFloorTop - 1.0f, 0});
    floor.SetLayer(Layer::LayerId::IgnoreRaycast);
    floor.AddComponent<engine::BoxCollider2D>().SetSize({40.0f, 2.0f});
    auto& ground = Place("RingDroppedGround", church, {0, kFloorTop + 0.2f, 0});
    ground.SetLayer(Layer::LayerId::IgnoreRaycast);
    auto& catcher = ground.AddComponent<engine::BoxCollider2D>();
    catcher.SetSize({40.0f, 0.6f});
    catcher.SetIsTrigger(true);
    flow.ringDroppedGround = &catcher;
    flow.ringDropAnimatorPrefab = RingDropAnimatorTemplate();
    flow.ringDropAnimatorContainer = &Place("RingDropAnimatorContainer", church, kRingOffPlace + Vector3{1.0f, 0.8f, -0.5f}).transform();
}

WeddingHandMainActorController& BuildHand() {
    auto& handObject = Place("WeddingHand", nullptr, kHandStart);
    auto parts = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.2f, .moveSpeed = 400.0f});
    parts.interactor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByRaycast;
    parts.interactor.collisionLayer = engine::Physics2D::DefaultRaycastLayers & ~Layer::LayerMaskValue::Player;
    auto* ht = &handObject.transform();
    auto skin = [](const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
        auto& r = L070Flat(name, parent, at, size, {0.93f, 0.74f, 0.6f, 1}, kHandOrder);
        r.SetSortingLayerName(kFront);
        return &r;
    };
    skin("l070_hand_palm_skin", ht, {0.35f, -0.55f, 0}, {0.9f, 0.9f});
    auto* sleeve = skin("l070_hand_sleeve_grey", ht, {0.55f, -1.35f, 0.01f}, {1.0f, 0.9f});
    sleeve->SetColor({0.45f, 0.47f, 0.52f, 1});
    auto& fingers = Place("HandFingers", ht, {0.0f, -0.2f, 0});
    skin("l070_hand_fingers_skin", &fingers.transform(), {0.1f, 0.15f, 0}, {0.7f, 0.45f});
    auto& thumb = Place("HandThumb", ht, {-0.2f, -0.5f, 0});
    skin("l070_hand_thumb_skin", &thumb.transform(), {-0.15f, 0.1f, 0}, {0.3f, 0.45f});
    auto& actor = handObject.AddComponent<WeddingHandMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.fingers = &fingers.transform();
    actor.thumb = &thumb.transform();
    actor.fingersGrabZ = 30.0f;
    actor.thumbGrabZ = -25.0f;
    // Over the altar, the pillow and the dialogue window: the left panel.
    actor.screenXRange = {-14.5f, 0.0f};
    actor.screenYRange = {-6.0f, 5.0f};
    return actor;
}

DialogueWindowController& BuildDialogueWindow(engine::Transform* church) {
    auto& windowObject = Place("DialogueWindow", church, kWindowAt);
    windowObject.SetLayer(Layer::LayerId::IgnoreRaycast);
    auto& trigger = windowObject.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize(kWindowSize);
    trigger.SetIsTrigger(true);
    auto& shadowObject = Place("DialogueWindowShadow", &windowObject.transform(), {0, 0, 0});
    auto& shadow = L070Flat("l070_dialogue_window_shadow_grey", &shadowObject.transform(), {0, 0, 0}, kWindowSize, {0.2f, 0.2f, 0.25f, 0.45f},
                            kWindowOrder - 1);
    shadow.SetSortingLayerName(kFront);
    shadowObject.SetActive(false);
    auto& panelObject = Place("DialogueWindowPanel", &windowObject.transform(), {0, 0, -0.1f});
    auto& panel = panelObject.AddComponent<engine::SpriteRenderer>();
    panel.SetSprite(Picture("l070_dialogue_window_navy", kWindowSize));
    panel.SetDrawMode(engine::SpriteDrawMode::Sliced);
    panel.SetSize(kWindowSize);
    panel.SetColor({0.12f, 0.15f, 0.35f, 0.92f});
    panel.SetSortingLayerName(kFront);
    panel.SetSortingOrder(kWindowOrder);
    panelObject.SetActive(false);
    auto& window = windowObject.AddComponent<DialogueWindowController>();
    window.dialogueWindow = &panel;
    window.dialogueWindowShadow = &shadowObject;
    // Along the bottom of the whole frame once the view is a visual novel.
    window.windowCenterLocalPos = Vector3{0, -5.0f, -0.1f} - kWindowAt;
    window.windowCenterSize = {26.0f, 4.0f};
    return window;
}

// A character's picture slot in the visual novel's view, clear until a character comes in.
engine::SpriteRenderer* L070CharacterSlot(engine::GameObject& viewObject, const std::string& name, float x) {
    auto& go = Place(name, &viewObject.transform(), {x, 0.8f, 0});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetColor({1, 1, 1, 0});
    r.SetSortingLayerName(kFront);
    r.SetSortingOrder(kNovelOrder - 10);
    return &r;
}

constexpr const char* kL070Emotions[] = {"default", "smile", "wonder", "surprise", "jitome", "shy", "confident", "pain"};

// One character's pictures, one per emotion.
std::vector<std::shared_ptr<engine::Sprite>> L070Pictures(const std::string& who) {
    std::vector<std::shared_ptr<engine::Sprite>> list;
    for (const char* e : kL070Emotions) list.push_back(Picture("l070_vn_" + who + "_" + e, {5.0f, 7.5f}));
    return list;
}

// Each picture slot carries the name of the stand-in it shows, faded with it.
void L070NameTags(VisualNovelSubActorController& actor) {
    const engine::Ref<VisualNovelSubActorController> liveActor(&actor);
    for (engine::SpriteRenderer* slot : {actor.characterLeft.get(), actor.characterCenter.get(), actor.characterRight.get()}) {
        auto& name = Label("VnCharacterName", &slot->transform(), {0, 3.0f, -0.05f}, "", 8.0f, {5.0f, 1.0f}, kNovelOrder - 9,
                           Color(0.12f, 0.12f, 0.15f, 0));
        name.SetSortingLayerName(kFront);
        const engine::Ref<engine::SpriteRenderer> slotRef(slot);
        const engine::Ref<engine::WorldText> nameRef(&name);
        engine::UpdateAsObservable(name).Subscribe(name, [liveActor, slotRef, nameRef, shown = static_cast<const engine::Sprite*>(nullptr)](engine::Unit) mutable {
            auto* a = liveActor.get();
            auto* r = slotRef.get();
            auto* text = nameRef.get();
            if (!a || !r || !text) return;
            if (r->sprite().get() != shown) {
                shown = r->sprite().get();
                const char* who = "";
                auto in = [shown](const std::vector<std::shared_ptr<engine::Sprite>>& list) {
                    for (const auto& p : list)
                        if (p.get() == shown) return true;
                    return false;
                };
                if (in(a->adamSpriteList)) who = "Adam";
                else if (in(a->johnnySpriteList)) who = "Johnny";
                else if (in(a->vickeySpriteList)) who = "Vickey";
                else if (in(a->vicarSpriteList)) who = "Vicar";
                text->SetText(who);
            }
            if (text->color().a != r->color().a) {
                Color c = text->color();
                c.a = r->color().a;
                text->SetColor(c);
            }
        });
    }
}

// The line, written in the window and moving with it.
void L070DialogueLine(DialogueWindowController& window, VisualNovelSubActorController& actor) {
    auto* panel = &window.dialogueWindow->transform();
    auto& line = Label("VnDialogueText", panel, {0, 0, -0.05f}, "", 9.0f, {25.0f, 3.6f}, kNovelOrder, Color(0.97f, 0.97f, 1.0f, 1));
    line.SetSortingLayerName(kFront);
    auto& typer = line.gameObject().AddComponent<Codes::Levels::Common::TextEffect::TyperWriter>();
    actor.dialogueText = &line;
    actor.typewriter = &typer;
    typer.onTextShowed.AddListener(engine::LiveHandler<void()>::Bind(&actor, [a = &actor] { a->SetIsInTransitionToFalse(); }));
}

// The scene the visual novel plays: Adam and the vicar at the wedding.
void L070Sequence(VisualNovelSubActorController& actor) {
    using Action = VisualNovelAction::ActionType;
    auto characterStep = [](ECharacterSide side, ECharacterAction act, ECharacterType who, ECharacterEmotion emotion) {
        VisualNovelAction a;
        a.actionType = Action::Character;
        a.character = {side, act, who, emotion};
        return a;
    };
    auto lineStep = [](ECharacterType who, const std::string& text) {
        VisualNovelAction a;
        a.actionType = Action::Dialogue;
        a.dialogue = {who, text};
        return a;
    };
    VisualNovelAction background;
    background.actionType = Action::Background;
    actor.visualNovelSequence = {
        characterStep(ECharacterSide::Left, ECharacterAction::TransitIn, ECharacterType::Adam, ECharacterEmotion::Smile),
        lineStep(ECharacterType::Adam, "Adam: What a lovely wedding."),
        characterStep(ECharacterSide::Right, ECharacterAction::TransitIn, ECharacterType::Vicar, ECharacterEmotion::Default),
        background,
        lineStep(ECharacterType::Vicar, "Vicar: Young man, my speech bubble, please."),
        characterStep(ECharacterSide::Left, ECharacterAction::TransitOut, ECharacterType::Adam, ECharacterEmotion::Default),
        lineStep(ECharacterType::Vicar, "Vicar: ...and so we go on."),
    };
}

VisualNovelSubActorController& BuildVisualNovel(DialogueWindowController& window) {
    auto& viewObject = Place("VisualNovelView", nullptr, {0, 0, -2.0f});
    auto& actorObject = Place("VisualNovelActor", &viewObject.transform(), {0, 0, 0});
    auto& input = actorObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& actor = actorObject.AddComponent<VisualNovelSubActorController>();
    actor.inputController = &input;
    actor.characterLeft = L070CharacterSlot(viewObject, "VnCharacterLeft", -9.0f);
    actor.characterCenter = L070CharacterSlot(viewObject, "VnCharacterCenter", 0.0f);
    actor.characterRight = L070CharacterSlot(viewObject, "VnCharacterRight", 9.0f);
    actor.adamSpriteList = L070Pictures("adam");
    actor.johnnySpriteList = L070Pictures("johnny");
    actor.vickeySpriteList = L070Pictures("vickey");
    actor.vicarSpriteList = L070Pictures("vicar");
    L070NameTags(actor);
    L070DialogueLine(window, actor);
    L070Sequence(actor);
    return actor;
}

void BuildL070() {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L070LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L070LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L070_A0"});
    const engine::Ref<L070LevelFlow> f(&flow);
    Scenes::Templates::BindStateEvent(
        flow, "Interaction", [f] { if (auto* live = f.get()) live->OnUpdateInteractionState(); },
        Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnUpdate);

    // ---- the page, split by a steep gutter between the altar and the guests
    auto rig = Scenes::Templates::AddLevelCameraRig(kCameraSize, Color(0.93f, 0.92f, 0.88f, 1));
    rig.frame->tilt = 0.3f;
    Scenes::Templates::AddLevelPage(rig, flow);
    rig.frame->SetClipValue(1.0f);
    Scenes::Templates::AddVirtualCamera(rig, "VcamWedding", {0, 0, -10}, kCameraSize);

    // ---- the church
    auto& churchObject = Place("Church", nullptr, {0, 0, 0});
    auto* church = &churchObject.transform();
    BuildChurch(church);
    BuildGuests(church);
    auto& bubble = BuildBubble(church);
    auto& vicar = BuildVicar(church, bubble);
    flow.vicar = &vicar;
    auto& hand = BuildHand();
    BuildPillow(church, flow, hand);
    auto& window = BuildDialogueWindow(church);
    BuildVisualNovel(window);
    // The window grows into the visual novel's text box when the view switches.
    const engine::Ref<DialogueWindowController> w(&window);
    Scenes::Templates::BindStateEvent(flow, "Entry", [w] {
        auto* live = w.get();
        if (!live) return;
        Container::WaitInWeddingContainer::StartingModel()->PlayerControlType.Subscribe(*live, [w](Container::EPlayerControlType t) {
            if (auto* window = w.get(); window && t == Container::EPlayerControlType::VisualNovel) window->ShowWindow();
        });
    });
    // What the player must see: the pillow and the vicar.
    engine::GameObject::Find("RingPillow")->AddComponent<ViewTarget>();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L070") { BuildL070(); }
