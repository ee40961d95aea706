// "L047": the pool party. A garden at night seen from the side: the lawn before a hedge under
// the party's coloured lights, a table with two party goers at each end, the barbecue left of
// where Adam starts, the pool in front of the lawn right of him with its ladder, and Vickey standing apart
// at the right end. Adam walks about; at the barbecue he grills kebabs in its close-up (built far
// above the garden, where the grilling camera looks); stepping onto the pool's edge he is walked
// in and falls into the water, swims as a head and climbs out by the ladder.
//
// The graph moves "Introduction" to "Interaction" after 1 s; "End" and "Exit" are Vickey's (she
// comes 120 s after "Entry", or when Adam walks again after that, and talks with him), so the
// graph does not time "End" -> "Exit".
//
// Layout: see scenes/L047/L047Scene.h. The people and props are plain shapes named after what
// they show; Adam and Vickey are skeletons.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L047/Container/ViewController/GrillGame/GrillGame.h"
#include "Codes/Levels/L047/Container/ViewController/PartyControllers.h"
#include "Codes/Levels/L047/Container/ViewController/Pool/PoolControllers.h"
#include "Codes/Levels/L047/InSwimPartyMainActorController.h"
#include "Codes/Levels/L047/Interaction/PartyInteractables.h"
#include "Codes/Levels/L047/L047LevelFlow.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/WorldText.h"
#include "scenes/L047/L047Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L047;
using namespace Codes::Levels::L047::Container;
using namespace Codes::Levels::L047::Container::ViewController;
using namespace Codes::Levels::L047::Container::ViewController::GrillGame;
using namespace Codes::Levels::L047::Container::ViewController::Pool;
using namespace Codes::Levels::L047::Interaction;
using namespace Scenes::L047;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Scenes::Templates::PlainArea;
using Spine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using TableSpine = Codes::Levels::Common::Characters::Spine::TableAnimSpineController;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
const Color kInk(0.1f, 0.1f, 0.15f, 1);
// The sorting orders (on the middle layer) that the swimmer's water mask reaches: above the back
// bound, up to the front one (Adam's shadow 2, the swimming head 30 and 31, his kebab 40 and 41).
constexpr int kMaskedBackOrder = 1, kMaskedFrontOrder = 41;
// The water line of the swimmer, above its place (the splash point).
constexpr float kSwimmerWaterLine = 0.3f;

engine::SpriteRenderer& L047Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                 const Color& color, int order, const char* layer = kMiddle) {
    return PlainArea(name, parent, at, size, color, order, layer);
}

// A sprite of one colour (1 x 1 unit; its renderer's object gives the size), for pictures a
// component swaps.
std::shared_ptr<engine::Sprite> L047Colour(const char* name, engine::Color (*paint)(int, int, int, int)) {
    return engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, 8, 8, paint), {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f);
}

// A speech bubble of the party's chatter: the bubble, the line's text inside it. Its corner points
// down to the left: a speaker's "left" bubble stands up to his right, towards the one he faces
// when that one is to the right; his "right" bubble up to his left.
ChatterBubble& Chatter(const std::string& name, engine::Transform* parent, const Vector3& at, int order) {
    auto& bubble = Scenes::Templates::MangaBubble(name, parent, at, {2.6f, 1.2f}, order,
                                                  {.prefix = "l047", .ink = kInk, .sortingLayer = kMiddle});
    auto& textObject = Place(name + "Text", bubble.inBubbleContainer.get(), {0, 0, 0});
    auto& text = textObject.AddComponent<engine::WorldText>();
    text.SetFontSize(3.0f);
    text.SetRectSize({2.4f, 1.0f});
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    text.SetColor(kInk);
    text.SetSortingLayerName(kMiddle);
    text.SetSortingOrder(order + 3);
    auto& chatter = bubble.gameObject().AddComponent<ChatterBubble>();
    chatter.bubble = &bubble;
    chatter.bubbleText = &text;
    return chatter;
}

// ---------------------------------------------------------------- the garden

void BuildGarden() {
    auto& garden = engine::GameObject::Create("Garden");
    auto* g = &garden.transform();
    L047Prop("l047_night_sky_dark_blue", g, {0, 30, 0}, {140, 64}, Color(0.1f, 0.12f, 0.26f, 1), -80, kBack);
    // The page's title stands over the top of the view, which follows Adam up and down the lawn:
    // over world y from 3.7 (Adam on the pool's edge) up. The string of lamps stays below that,
    // so nothing but the plain night sky and the hedge's top lies under the title.
    L047Prop("l047_hedge_dark_green", g, {0, kLawnBack + 1.3f, 0}, {140, 2.6f}, Color(0.12f, 0.3f, 0.18f, 1), -70, kBack);
    // The string of lamps along the hedge.
    for (int i = 0; i < 29; ++i)
        L047Prop("l047_lamp_bulb_warm", g, {-60.2f + 4.3f * static_cast<float>(i), kLawnBack + 1.3f + (i % 2 ? -0.25f : 0.0f), 0}, {0.4f, 0.5f},
                 Color(1.0f, 0.85f, 0.45f, 1), -68, kBack);
    L047Prop("l047_lamp_wire_dark", g, {0, kLawnBack + 1.4f, 0}, {124, 0.08f}, Color(0.2f, 0.2f, 0.2f, 1), -69, kBack);
    L047Prop("l047_lawn_green", g, {0, (kLawnFront + kLawnBack) / 2 - 0.5f, 0}, {140, kLawnBack - kLawnFront + 1.0f}, Color(0.2f, 0.45f, 0.25f, 1),
             -60, kBack);
    // Below the lawn: the paving round the pool and the ground. The garden's pictures reach past
    // the lawn's ends as far as the view goes with Adam at either end.
    L047Prop("l047_paving_stone_grey", g, {0, kWaterBottom / 2 - 3.0f, 0}, {140, -kWaterBottom + 4.0f}, Color(0.3f, 0.3f, 0.34f, 1), -62, kBack);
    // The lawn's edges, which Adam's body meets (the pool's stretch of the front edge is its edge zone).
    const float midY = (kLawnFront + kLawnBack) / 2, depth = kLawnBack - kLawnFront + 2;
    for (const auto& [name, at, size] :
         {std::tuple{"LawnEdgeBack", Vector3{0, kLawnBack + 0.5f, 0}, Vector2{kLawnRight - kLawnLeft + 2, 1}},
          std::tuple{"LawnEdgeFrontLeft", Vector3{(kLawnLeft + kPoolLeft) / 2, kLawnFront - 0.5f, 0}, Vector2{kPoolLeft - kLawnLeft + 1, 1}},
          std::tuple{"LawnEdgeFrontRight", Vector3{(kPoolRight + kLawnRight) / 2, kLawnFront - 0.5f, 0}, Vector2{kLawnRight - kPoolRight + 1, 1}},
          std::tuple{"LawnEdgeLeft", Vector3{kLawnLeft - 0.5f, midY, 0}, Vector2{1, depth}},
          std::tuple{"LawnEdgeRight", Vector3{kLawnRight + 0.5f, midY, 0}, Vector2{1, depth}}}) {
        auto& w = Place(name, g, at);
        w.SetLayer(Layer::LayerId::OnlySelfAndWater);
        w.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

// The coloured filters of the party lights over the garden, and their controller.
void BuildLights() {
    auto& lights = engine::GameObject::Create("PartyLights");
    auto& controller = lights.AddComponent<PartyLightController>();
    const std::tuple<const char*, Color> filters[3] = {{"l047_light_filter_pink", Color(1.0f, 0.3f, 0.7f, 0.12f)},
                                                       {"l047_light_filter_blue", Color(0.3f, 0.5f, 1.0f, 0.12f)},
                                                       {"l047_light_filter_green", Color(0.3f, 1.0f, 0.5f, 0.12f)}};
    for (const auto& [name, color] : filters)
        controller.filters.emplace_back(&L047Prop(name, &lights.transform(), {0, -8, 0}, {120, 44}, color, 120));
}

// ---------------------------------------------------------------- the party goers and the tables

void PartyGoerAccessories(engine::Transform* look, const std::string& prefix) {
    auto& hats = Place("Hats", look, {0, 0, 0});
    const std::tuple<const char*, Color, Vector2, float> kinds[3] = {{"_hat_party_cone_red", Color(0.9f, 0.25f, 0.3f, 1), {0.5f, 0.7f}, 4.3f},
                                                                     {"_hat_cap_yellow", Color(0.95f, 0.8f, 0.2f, 1), {0.8f, 0.3f}, 4.1f},
                                                                     {"_hat_flower_white", Color(0.98f, 0.96f, 0.9f, 1), {0.35f, 0.35f}, 4.1f}};
    for (const auto& [name, color, size, y] : kinds) {
        auto& hat = L047Prop(prefix + name, &hats.transform(), {0.1f, y, 0}, size, color, 24);
        hat.gameObject().SetActive(false);
    }
    (void)look;
}

std::shared_ptr<engine::Prefab> PartyGoerTemplate() {
    constexpr const char* kName = "L047/PartyGoer";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& joint = root.AddComponent<engine::SpringJoint2D>();
        joint.SetFrequency(2.0f);
        joint.SetAutoConfigureConnectedAnchor(false);
        joint.SetEnabled(false);
        auto& agent = root.AddComponent<engine::NavAgent2D>();
        agent.SetMaxSpeed(3.5f);
        agent.SetStoppingDistance(0.2f);
        auto& motion = Place("Motion", &root.transform(), {0, 0, 0});
        auto& scale = motion.AddComponent<Codes::Levels::Common::IdleScaleControl>();
        auto& swing = motion.AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
        swing.useLocalRotation = true;
        swing.rotateIntensity = {0, 0, 3.0f};
        auto& lookGroup = Place("LookGroup", &motion.transform(), {0, 0, 0});
        auto& goer = root.AddComponent<PartyGoerController>();
        const char* skins[2] = {"Passenger_Default1", "Passenger_Default2"};
        for (int i = 0; i < 2; ++i) {
            auto& lookObject = Place(std::string("Look") + std::to_string(i), &lookGroup.transform(), {0, 0, 0});
            auto& animation = lookObject.AddComponent<engine::SkeletonAnimation>();
            animation.SetSkeletonData(engine::SkeletonData::Load("Passenger_SkeletonData"));
            animation.SetInitialSkin(skins[i]);
            animation.SetInitialAnimation("Idle", true);
            animation.SetSortingLayerName(kMiddle);
            animation.SetSortingOrder(20);
            lookObject.transform().SetLocalScale({2.0f, 2.0f, 1});
            auto& look = lookObject.AddComponent<PartyGoerLook>();
            look.skeletonAnimation = &animation;
            auto& hatHolder = Place("HatHolder", &lookGroup.transform(), {0, 0, 0});
            hatHolder.transform().SetParent(&lookObject.transform(), false);
            hatHolder.transform().SetLocalScale({0.5f, 0.5f, 1});
            PartyGoerAccessories(&hatHolder.transform(), "l047");
            look.accessoryContainers.emplace_back(hatHolder.transform().GetChild(0));
            lookObject.SetActive(false);
            goer.looks.emplace_back(&look);
        }
        auto& spine = motion.AddComponent<TableSpine>();
        spine.spineCharacterConfigDataKey = "Default";
        goer.lookGroup = &lookGroup.transform();
        goer.spineController = &spine;
        goer.scaleControl = &scale;
        goer.swingControl = &swing;
        goer.navAgent = &agent;
        goer.springJoint = &joint;
        goer.leftChatterBubble = &Chatter("LeftChatterBubble", &root.transform(), {1.6f, 4.6f, 0}, 60);
        goer.rightChatterBubble = &Chatter("RightChatterBubble", &root.transform(), {-1.6f, 4.6f, 0}, 60);
    });
}

void BuildTable(const char* name, const Vector3& at, bool rightTable, engine::NavMap2D& map) {
    auto& tableObject = Place(name, nullptr, at);
    auto* t = &tableObject.transform();
    L047Prop("l047_table_top_white", t, {0, 1.5f, 0}, {3.2f, 0.35f}, Color(0.96f, 0.95f, 0.92f, 1), 10);
    L047Prop("l047_table_leg_grey", t, {0, 0.7f, 0}, {0.3f, 1.4f}, Color(0.45f, 0.45f, 0.5f, 1), 9);
    L047Prop("l047_table_drink_cup_red", t, {0.5f, 1.9f, 0}, {0.3f, 0.4f}, Color(0.85f, 0.2f, 0.25f, 1), 11);
    auto& spring = tableObject.AddComponent<engine::Rigidbody2D>();
    spring.SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Where a route walks to come near the table, just inside the distance that brings a newcomer
    // (a small trigger nothing reacts to), on the side towards the garden's middle.
    Area(std::string(name) + "Near", t, {rightTable ? -8.9f : 8.9f, -2.5f, 0}, {0.6f, 0.6f});
    auto& goers = Place("PartyGoers", t, {0, 0, 0});
    auto& table = tableObject.AddComponent<TableController>();
    table.partyGoerContainer = &goers.transform();
    table.leftTableTarget = &Place("LeftPlace", &goers.transform(), {-2.0f, 0, 0}).transform();
    table.rightTableTarget = &Place("RightPlace", &goers.transform(), {2.0f, 0, 0}).transform();
    table.partyGoerTemplate = PartyGoerTemplate();
    const float out = rightTable ? 1.0f : -1.0f;
    table.leftSpawnTargets = {&Place("LeftSpawn", &goers.transform(), {-7.0f, -1.5f, 0}).transform()};
    table.leftExitTargets = {&Place("LeftExit", &goers.transform(), {-9.0f, -2.0f, 0}).transform()};
    table.rightSpawnTargets = {&Place("RightSpawn", &goers.transform(), {7.0f, -1.5f, 0}).transform()};
    table.rightExitTargets = {&Place("RightExit", &goers.transform(), {9.0f, -2.0f, 0}).transform()};
    (void)out;
    table.navMap = &map;
    table.connectedRigidbody = &spring;
    table.rightTable = rightTable;
}

// ---------------------------------------------------------------- Vickey

void BuildVickey(engine::NavMap2D& map) {
    auto& vickeyObject = Place("Vickey", nullptr, kVickeyStart);
    auto& body = vickeyObject.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& agent = vickeyObject.AddComponent<engine::NavAgent2D>();
    agent.SetMap(&map);
    agent.SetMaxSpeed(3.5f);
    agent.SetStoppingDistance(0.3f);
    auto* spine = Scenes::Templates::SkeletonFigure<TableSpine>(
        vickeyObject, {.level = "L047", .skeleton = "Vickey_SkeletonData", .skin = "Vickey_Teen_Default", .sortingOrder = 22, .scale = 2.2f,
                       .sortingLayer = kMiddle});
    L047Prop("l047_vickey_shadow_dark", &vickeyObject.transform(), {0, 0, 0}, {1.3f, 0.3f}, Color(0.1f, 0.2f, 0.12f, 1), 2);
    auto& trigger = Place("VickeyTalkTrigger", &vickeyObject.transform(), {0, 0, 0});
    trigger.SetLayer(Layer::LayerId::OnlySelfAndWater);
    auto& circle = trigger.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(1.2f);
    circle.SetIsTrigger(true);
    auto& vickey = vickeyObject.AddComponent<VickeyController>();
    vickey.navAgent = &agent;
    vickey.spineController = spine;
    vickey.talkTrigger = &circle;
    vickey.leftChatterBubble = &Chatter("VickeyLeftBubble", &vickeyObject.transform(), {1.7f, 4.6f, 0}, 70);
    vickey.rightChatterBubble = &Chatter("VickeyRightBubble", &vickeyObject.transform(), {-1.7f, 4.6f, 0}, 70);
}

// ---------------------------------------------------------------- the grill and its close-up

std::shared_ptr<engine::Prefab> FireTemplate() {
    constexpr const char* kName = "L047/GrillFire";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& fire = root.AddComponent<GrillFire>();
        fire.fires.emplace_back(&L047Prop("l047_flame_orange", &root.transform(), {0, -0.3f, 0}, {1.8f, 1.4f}, Color(1.0f, 0.5f, 0.1f, 1), 5));
        fire.fires.emplace_back(&L047Prop("l047_flame_yellow", &root.transform(), {0, -0.4f, 0}, {1.4f, 1.2f}, Color(1.0f, 0.82f, 0.2f, 1), 5));
        Scenes::Templates::PutOnLayer(root, Layer::LayerId::CloseUp);
    });
}

engine::ParticleSystem& Puff(engine::GameObject& go, const Color& color, int order) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.loop = false;
    ps.main.playOnAwake = false;
    ps.main.duration = 0.3f;
    ps.main.startLifetime = 0.6f;
    ps.main.startSpeed = 2.0f;
    ps.main.startSize = 0.35f;
    ps.main.startColor = color;
    ps.main.maxParticles = 8;
    ps.emission.rateOverTime = 20.0f;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.5f;
    ps.renderer().SetSortingLayerName(kMiddle);
    ps.renderer().SetSortingOrder(order);
    return ps;
}

engine::Color PaintRaw(int, int, int, int) { return {0.95f, 0.55f, 0.6f, 1}; }
engine::Color PaintCooked(int, int, int, int) { return {0.6f, 0.35f, 0.18f, 1}; }
engine::Color PaintBurnt(int, int, int, int) { return {0.12f, 0.1f, 0.1f, 1}; }

std::shared_ptr<engine::Prefab> KebabTemplate() {
    constexpr const char* kName = "L047/Kebab";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        static const std::vector<std::shared_ptr<engine::Sprite>> faces = {L047Colour("l047_meat_raw", PaintRaw), L047Colour("l047_meat_cooked", PaintCooked),
                                                                           L047Colour("l047_meat_burnt", PaintBurnt)};
        auto& kebab = root.AddComponent<KebabController>();
        auto& pivot = Place("KebabRotPivot", &root.transform(), {0, 0, 0});
        kebab.kebabRotPivot = &pivot.transform();
        kebab.kebabRenderer = &L047Prop("l047_skewer_wood", &pivot.transform(), {0, 2.5f, 0}, {0.2f, 7.6f}, Color(0.75f, 0.6f, 0.4f, 1), 30);
        auto controller = std::make_shared<engine::AnimatorController>("L047SpeedLines");
        controller->AddParameter("TurnLeft", engine::AnimatorControllerParameterType::Trigger);
        controller->AddParameter("TurnRight", engine::AnimatorControllerParameterType::Trigger);
        controller->AddLayer("Base Layer").AddState("Idle", std::make_shared<engine::AnimationClip>("L047SpeedLinesIdle", 1.0f, true));
        for (int i = 0; i < 3; ++i) {
            auto& block = Place("MeatBlock" + std::to_string(i), &pivot.transform(), {0, 2.52f * static_cast<float>(i), 0});
            auto& meat = block.AddComponent<MeatBlockController>();
            // The front face fills the block from its left edge; the back face (the one the fire
            // cooks) is the strip under it, from its right edge.
            auto& left = Place("LeftPivot", &block.transform(), {-1.0f, 0, 0});
            auto& right = Place("RightPivot", &block.transform(), {1.0f, 0, 0});
            auto& front = Place("Front", &left.transform(), {1.0f, 0.15f, 0});
            front.transform().SetLocalScale({2.0f, 1.6f, 1});
            auto& frontRenderer = front.AddComponent<engine::SpriteRenderer>();
            frontRenderer.SetSprite(faces[0]);
            frontRenderer.SetSortingLayerName(kMiddle);
            frontRenderer.SetSortingOrder(32);
            auto& back = Place("Back", &right.transform(), {-1.0f, -0.85f, 0});
            back.transform().SetLocalScale({2.0f, 0.45f, 1});
            auto& backRenderer = back.AddComponent<engine::SpriteRenderer>();
            backRenderer.SetSprite(faces[0]);
            backRenderer.SetSortingLayerName(kMiddle);
            backRenderer.SetSortingOrder(33);
            meat.leftPivot = &left.transform();
            meat.rightPivot = &right.transform();
            meat.frontRenderer = &frontRenderer;
            meat.backRenderer = &backRenderer;
            meat.frontSprites = faces;
            meat.backSprites = faces;
            meat.cookParticles = &Puff(Place("CookSmoke", &block.transform(), {0, -0.6f, 0}), Color(0.85f, 0.85f, 0.85f, 0.8f), 40);
            meat.burnParticles = &Puff(Place("BurnSmoke", &block.transform(), {0, 0, 0}), Color(0.2f, 0.2f, 0.2f, 0.9f), 41);
            auto& lines = Place("SpeedLines", &block.transform(), {0, 0, 0});
            auto& animator = lines.AddComponent<engine::Animator>();
            animator.SetController(controller);
            meat.speedLineAnimator = &animator;
            kebab.meatControllers.emplace_back(&meat);
            kebab.meatYOffsets.push_back(i);
        }
        kebab.initialRootCoord = {0, 0};
        Scenes::Templates::PutOnLayer(root, Layer::LayerId::CloseUp);
    });
}

void BuildGrillCloseUp() {
    auto& closeUp = engine::GameObject::Create("GrillCloseUp");
    auto* c = &closeUp.transform();
    L047Prop("l047_grill_backdrop_night", c, {kGrillView.x, kGrillView.y, 0}, {80, 40}, Color(0.14f, 0.12f, 0.16f, 1), -80, kBack);
    L047Prop("l047_grill_box_black", c, {0, kGridOrigin.y + 5.0f, 0}, {38, 17.5f}, Color(0.2f, 0.2f, 0.22f, 1), -70, kBack);
    // The grate: one bar per row and column.
    for (int x = 0; x < GrillController::GridWidth; ++x)
        L047Prop("l047_grate_bar_steel", c, {kGridOrigin.x + GrillController::CellSize * static_cast<float>(x), kGridOrigin.y + 6.3f, 0}, {0.15f, 15.4f},
                 Color(0.5f, 0.5f, 0.55f, 1), -60, kBack);
    for (int y = 0; y < GrillController::GridHeight; ++y)
        L047Prop("l047_grate_bar_steel", c, {0, kGridOrigin.y + GrillController::CellSize * static_cast<float>(y) - 1.0f, 0}, {35.5f, 0.15f},
                 Color(0.5f, 0.5f, 0.55f, 1), -60, kBack);
    auto& origin = Place("GridOrigin", c, kGridOrigin);
    auto& fires = Place("Fires", c, {0, 0, 0});
    auto& grill = closeUp.AddComponent<GrillController>();
    grill.gridOriginTransform = &origin.transform();
    grill.firePrefab = FireTemplate();
    grill.fireContainer = &fires.transform();
    auto layout = [](int a, int b) {
        GrillController::FireCoordSet set;
        for (int column : {a, b})
            for (int row = 0; row < 3; ++row) set.coordSet.push_back({column, row});
        return set;
    };
    grill.fireCoords = {layout(1, 2), layout(5, 6)};

    // The hand: it works from the grill's lower edge; the kebabs come from the reserve at the
    // left and are handed in at the right.
    auto& handRoot = Place("KebabHand", c, {0, kGridOrigin.y - 3.0f, 0});
    auto* h = &handRoot.transform();
    auto& hand = Place("Hand", h, {-18.0f, 1.0f, 0});
    auto& punch = Place("PunchPoint", &hand.transform(), {0, 0, 0});
    auto& straight = Place("NoTurn", &punch.transform(), {0, 0, 0});
    auto& open = Place("OpenHand", &straight.transform(), {0, 0, 0});
    L047Prop("l047_hand_open_skin", &open.transform(), {0, -0.6f, 0}, {1.4f, 1.6f}, Color(0.96f, 0.8f, 0.66f, 1), 50);
    auto& grab = Place("GrabbingHand", &straight.transform(), {0, 0, 0});
    L047Prop("l047_hand_fist_skin", &grab.transform(), {0, -0.5f, 0}, {1.2f, 1.2f}, Color(0.93f, 0.74f, 0.6f, 1), 50);
    auto& turnLeft = Place("TurnLeft", &punch.transform(), {0, 0, 0});
    L047Prop("l047_hand_turned_left_skin", &turnLeft.transform(), {-0.2f, -0.5f, 0}, {1.0f, 1.3f}, Color(0.93f, 0.74f, 0.6f, 1), 50)
        .transform()
        .SetLocalEulerAngles({0, 0, 20});
    auto& turnRight = Place("TurnRight", &punch.transform(), {0, 0, 0});
    L047Prop("l047_hand_turned_right_skin", &turnRight.transform(), {0.2f, -0.5f, 0}, {1.0f, 1.3f}, Color(0.93f, 0.74f, 0.6f, 1), 50)
        .transform()
        .SetLocalEulerAngles({0, 0, -20});
    auto& carried = Place("KebabContainer", &hand.transform(), {0, 0, 0});
    auto& elbow = Place("Elbow", h, {19.0f, -4.0f, 0});
    L047Prop("l047_arm_sleeve_blue", &elbow.transform(), {-2.0f, 0, 0}, {4.0f, 1.0f}, Color(0.3f, 0.4f, 0.7f, 1), 45);
    auto& controller = handRoot.AddComponent<KebabHandController>();
    controller.kebabTemplate = KebabTemplate();
    // From the serving plate at the right back to the reserve at the left is the grill's width,
    // 39 units: at 12 a second the next kebab is on the grill about 4 s after a hand-in (at the
    // component's own 4 it would take over 10).
    controller.tweenSpeed = 12.0f;
    controller.handTransform = &hand.transform();
    controller.kebabContainer = &carried.transform();
    controller.punchPoint = &punch.transform();
    controller.defaultHandGroup = &open.transform();
    controller.grabbingHandGroup = &grab.transform();
    controller.kebabSpawnTarget = &Place("KebabSpawn", h, {-19.5f, 2.5f, 0}).transform();
    controller.reserveTarget = &Place("Reserve", h, {-19.5f, 1.0f, 0}).transform();
    L047Prop("l047_kebab_reserve_plate", h, {-19.5f, 0.6f, 0}, {2.6f, 0.4f}, Color(0.92f, 0.92f, 0.9f, 1), 20);
    controller.turnInTarget = &Place("TurnIn", h, {19.5f, 1.0f, 0}).transform();
    L047Prop("l047_kebab_serving_plate", h, {19.5f, 0.6f, 0}, {2.6f, 0.4f}, Color(0.92f, 0.92f, 0.9f, 1), 20);
    controller.turnInKebabContainer = &Place("HandedIn", h, {0, 0, 0}).transform();
    controller.elbowPivot = &elbow.transform();
    controller.throwKebabContainer = &Place("Thrown", c, {0, 0, 0}).transform();
    controller.kebabThrowTarget = &Place("ThrowTarget", c, {22.0f, kGridOrigin.y - 12.0f, 0}).transform();
    controller.noTurnGroup = &straight.transform();
    controller.leftTurnGroup = &turnLeft.transform();
    controller.rightTurnGroup = &turnRight.transform();
}

void BuildGrillSpot() {
    auto& grillObject = Place("Grill", nullptr, kGrill);
    auto* g = &grillObject.transform();
    L047Prop("l047_barbecue_black", g, {0, 0.9f, 0}, {2.8f, 1.2f}, Color(0.15f, 0.15f, 0.17f, 1), 12);
    L047Prop("l047_barbecue_legs_grey", g, {0, 0.15f, 0}, {2.2f, 0.4f}, Color(0.4f, 0.4f, 0.45f, 1), 11);
    L047Prop("l047_barbecue_glow_orange", g, {0, 1.55f, 0}, {2.4f, 0.25f}, Color(1.0f, 0.5f, 0.15f, 1), 13);
    // The name beside the grill, on the lawn: clear of those who stand at it.
    Scenes::Templates::Label("GrillLabel", g, {-3.2f, 0.9f, 0}, "Grill", 4.5f, {3.6f, 0.8f}, 40, Color(0.95f, 0.95f, 0.9f, 1)).SetSortingLayerName(kMiddle);
    auto& touch = Place("GrillTouch", g, {0, -1.2f, 0});
    touch.SetLayer(Layer::LayerId::Interactables);
    auto& trigger = Scenes::Templates::Trigger(touch, {2.6f, 1.6f});
    auto& item = touch.AddComponent<GrillInteractable>();
    item.interactionTrigger = &trigger;
    item.interactableMoveTarget = &Scenes::Templates::WalkSpot("GrillSpot", kGrill + Vector3{0, -1.6f, 0},
                                                               {.face = Scenes::Templates::WalkSpotOptions::Face::Remain,
                                                                .endFace = Scenes::Templates::WalkSpotOptions::Face::Right, .speed = 5.0f});
}

// ---------------------------------------------------------------- the pool

engine::Animator& TriggeredClip(engine::GameObject& go, const std::string& name, const std::string& trigger,
                                const std::shared_ptr<engine::AnimationClip>& idle, const std::shared_ptr<engine::AnimationClip>& clip) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter(trigger, engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& idleState = layer.AddState(name + "Idle", idle);
    auto& play = layer.AddState(name + "Play", clip);
    idleState.AddTransition(name + "Play").If(trigger);
    auto& back = play.AddTransition(name + "Idle");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

void BuildPool() {
    auto& poolObject = engine::GameObject::Create("Pool");
    auto* p = &poolObject.transform();
    const float midX = (kPoolLeft + kPoolRight) / 2, width = kPoolRight - kPoolLeft;
    const float midY = (kWaterTop + kWaterBottom) / 2, height = kWaterTop - kWaterBottom;
    L047Prop("l047_pool_tiles_white", p, {midX, midY, 0}, {width + 1.2f, height + 1.2f}, Color(0.42f, 0.5f, 0.58f, 1), -55, kBack);
    L047Prop("l047_pool_water_blue", p, {midX, midY, 0}, {width, height}, Color(0.1f, 0.33f, 0.58f, 1), -54, kBack);
    L047Prop("l047_pool_rim_stone", p, {midX, kLawnFront - 1.1f, 0}, {width + 1.2f, 1.4f}, Color(0.45f, 0.43f, 0.4f, 1), -53, kBack);
    // The water's trigger and the edge that keeps the swimmer in. The trigger is the deep part of
    // the pool, which Adam's feet reach in the last frames of his drop from the edge (13 units
    // down): met higher up, it would end the fall as it starts and hide him above the water line.
    auto& water = Place("PoolWater", p, {midX, midY, 0});
    water.SetLayer(Layer::LayerId::OnlySelfAndWater);
    auto& waterTrigger = water.AddComponent<engine::PolygonCollider2D>();
    const float triggerTop = kPoolEdgeSpot.y - 13.0f + 1.0f - midY;
    waterTrigger.SetPoints({{-width / 2, -height / 2}, {width / 2, -height / 2}, {width / 2, triggerTop}, {-width / 2, triggerTop}});
    waterTrigger.SetIsTrigger(true);
    auto& edgeObject = Place("PoolEdge", p, {midX, midY, 0});
    edgeObject.SetLayer(Layer::LayerId::OnlySelfAndWater);
    auto& edge = edgeObject.AddComponent<engine::EdgeCollider2D>();
    edge.SetPoints({{-width / 2, height / 2}, {-width / 2, -height / 2}, {width / 2, -height / 2}, {width / 2, height / 2}, {-width / 2, height / 2}});
    edgeObject.SetActive(false);
    auto& pool = poolObject.AddComponent<PoolController>();
    pool.poolTrigger = &waterTrigger;
    pool.poolEdge = &edge;

    // The zone at the pool's edge that pulls Adam in.
    auto& zone = Place("PoolEdgeZone", p, {midX, kLawnFront - 0.3f, 0});
    zone.SetLayer(Layer::LayerId::OnlySelfAndWater);
    auto& zoneBox = zone.AddComponent<engine::BoxCollider2D>();
    zoneBox.SetSize({width, 0.8f});
    zoneBox.SetIsTrigger(true);
    auto& pull = zone.AddComponent<PoolInteractable>();
    pull.forceWalkTrigger = &zoneBox;
    pull.interactableMoveTarget = &Scenes::Templates::WalkSpot("PoolEdgeSpot", kPoolEdgeSpot, {.speed = 4.0f, .freeze = true});
    Scenes::Templates::Label("PoolLabel", p, {midX, kLawnFront - 2.4f, 0}, "Pool", 4.5f, {3.6f, 0.8f}, 40, kInk).SetSortingLayerName(kBack);

    // The ladder at the pool's right side, which the swimming head finds.
    auto& ladderObject = Place("PoolLadder", p, kLadder);
    for (float x : {-0.5f, 0.5f}) L047Prop("l047_ladder_rail_steel", &ladderObject.transform(), {x, 1.6f, 0}, {0.15f, 4.6f}, Color(0.7f, 0.72f, 0.78f, 1), -50, kBack);
    for (int i = 0; i < 4; ++i)
        L047Prop("l047_ladder_rung_steel", &ladderObject.transform(), {0, 0.2f + 1.0f * static_cast<float>(i), 0}, {1.0f, 0.12f},
                 Color(0.7f, 0.72f, 0.78f, 1), -50, kBack);
    auto& ladderTouch = Place("LadderTouch", &ladderObject.transform(), {0, 0, 0});
    ladderTouch.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(ladderTouch, {2.4f, 2.4f});
    ladderTouch.AddComponent<PoolLadderInteractable>();

    // The climbing figure, shown only while it climbs.
    auto& climb = Place("AdamClimbing", p, kLadder + Vector3{0, 0.5f, 0});
    auto& climbFigure = Place("ClimbFigure", &climb.transform(), {0, 0, 0});
    auto* climbSpine = Scenes::Templates::SkeletonFigure<TableSpine>(
        climbFigure, {.level = "L047", .skeleton = "AdamPool_SkeletonData", .skin = "Adam_Teen_Default_Back", .sortingOrder = 26, .scale = 1.0f,
                      .clip = "ClimbOut", .sortingLayer = kMiddle});
    climbFigure.transform().SetLocalScale({1.8f, 1.8f, 1});
    auto up = Clip("L047ClimbUp", 1.0f, false);
    up->SetCurve("ClimbFigure", engine::AnimatedProperty::LocalPositionY, {{0, 0.0f}, {1, 4.5f}});
    auto rest = Clip("L047ClimbRest", 1.0f, true);
    rest->SetCurve("ClimbFigure", engine::AnimatedProperty::LocalPositionY, {{0, 0.0f}, {1, 0.0f}});
    auto& climbAnimator = TriggeredClip(climb, "L047Climb", "Climb", rest, up);
    auto& climber = climb.AddComponent<AdamClimbingLadderController>();
    climber.climbAnimator = &climbAnimator;
    climber.spineController = climbSpine;
    if (climbSpine) climbSpine->gameObject().SetActive(false);
}

void BuildSwimmer() {
    auto& head = Place("AdamInPool", nullptr, kPoolEdgeSpot + Vector3{0, -2.0f, 0});
    head.SetLayer(Layer::LayerId::Player);
    auto& body = Scenes::Templates::FloatingBody(head, 3.0f);
    auto& reach = head.AddComponent<engine::CircleCollider2D>();
    reach.SetRadius(0.6f);
    reach.SetIsTrigger(true);
    auto& solid = Place("SwimmerBody", &head.transform(), {0, 0, 0});
    solid.SetLayer(Layer::LayerId::OnlySelfAndWater);
    solid.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    auto& input = head.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = head.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = &body;
    mover.maxMoveMagnitude = 4.0f;
    auto& actor = head.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    actor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    // The head sits with its chin under the water line (kSwimmerWaterLine above the swimmer's
    // place, the splash point); it rises from appearTweenDist below.
    auto& group = Place("HeadGroup", &head.transform(), {0, kSwimmerWaterLine + 0.15f, 0});
    // The head's renderer carries the head's material with "_ClipY", which the swimming head
    // drives as it rises and sinks; it draws no picture of its own (the material's clip is a
    // world height, which the head's water line is not, so it stays off). The head's pictures
    // under it move with it and show only above the swimmer's water mask below: that is the
    // drawn water line.
    auto& headObject = Place("SwimmerHead", &group.transform(), {0, 0, 0});
    auto& headRenderer = headObject.AddComponent<engine::SpriteRenderer>();
    headRenderer.SetSortingLayerName(kMiddle);
    headRenderer.SetSortingOrder(30);
    auto own = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
    own->name = "L047SwimmerHead";
    own->SetFloat("_EnableClip", 0.0f);
    headRenderer.SetSharedMaterial(own);
    auto& face = L047Prop("l047_swimmer_head_skin", &headObject.transform(), {0, 0, 0}, {1.0f, 1.0f}, Color(0.96f, 0.8f, 0.66f, 1), 30);
    auto& hair = L047Prop("l047_swimmer_hair_brown", &face.transform(), {0, 0.4f, 0}, {1.0f, 0.3f}, Color(0.4f, 0.26f, 0.15f, 1), 31);
    auto& ripple = Place("Ripples", &group.transform(), {0, -0.15f, 0});
    L047Prop("l047_ripple_ring_pale", &ripple.transform(), {0, 0, 0}, {2.0f, 0.35f}, Color(0.75f, 0.9f, 1.0f, 1), 29);
    auto& ripples = Puff(Place("RippleParticles", &group.transform(), {0, -0.15f, 0}), Color(0.85f, 0.95f, 1.0f, 0.9f), 28);
    ripples.main.loop = true;
    ripples.main.duration = 1.0f;
    ripples.emission.rateOverTime = 6.0f;
    group.SetActive(false);
    // The water below the line: what is drawn through it (the swimming head, and Adam's shadow
    // and kebab as he falls in, the swimmer standing at the splash point by then) shows only
    // above it. The mask reaches the sorting orders of those pictures only.
    auto& waterMask = Place("SwimmerWaterMask", &head.transform(), {0, kSwimmerWaterLine - 8.0f, 0}).AddComponent<engine::SpriteMask>();
    waterMask.SetSprite(engine::Sprite::Create(Scenes::Templates::PaintedPicture("l047_swimmer_water_mask", 40, 160,
                                                                                 [](int, int, int, int) { return engine::Color(1, 1, 1, 1); }),
                                               {0, 0, 40, 160}, {0.5f, 0.5f}, 10.0f));
    waterMask.SetCustomRangeActive(true);
    waterMask.SetBackSortingLayerID(engine::SortingLayer::NameToID(kMiddle));
    waterMask.SetBackSortingOrder(kMaskedBackOrder);
    waterMask.SetFrontSortingLayerID(engine::SortingLayer::NameToID(kMiddle));
    waterMask.SetFrontSortingOrder(kMaskedFrontOrder);
    face.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
    hair.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
    auto& splashObject = Place("Splash", &head.transform(), {0, kSwimmerWaterLine, 0});
    auto& splashPicture = L047Prop("l047_splash_white", &splashObject.transform(), {0, 0.6f, 0}, {2.4f, 1.6f}, Color(0.92f, 0.97f, 1.0f, 1), 32);
    splashPicture.transform().SetLocalScale({0, 0, 1});
    auto burst = Clip("L047SplashBurst", 0.6f, false);
    burst->SetCurve("l047_splash_white", engine::AnimatedProperty::LocalScaleX, {{0, 0.0f}, {0.2f, 2.4f}, {0.6f, 0.0f}});
    burst->SetCurve("l047_splash_white", engine::AnimatedProperty::LocalScaleY, {{0, 0.0f}, {0.2f, 1.6f}, {0.6f, 0.0f}});
    auto still = Clip("L047SplashStill", 1.0f, true);
    still->SetCurve("l047_splash_white", engine::AnimatedProperty::LocalScaleX, {{0, 0.0f}, {1, 0.0f}});
    auto& swimmer = head.AddComponent<AdamInPoolController>();
    swimmer.splashAnimator = &TriggeredClip(splashObject, "L047Splash", "Splash", still, burst);
    swimmer.headGroup = &group.transform();
    swimmer.headRenderer = &headRenderer;
    swimmer.rippleScalePoint = &ripple.transform();
    swimmer.rippleParticles = &ripples;
    swimmer.smoothMover = &mover;
    swimmer.interactableActor = &actor;
    swimmer.swimInput = &input;
}

// ---------------------------------------------------------------- Adam

void BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.45f);
    parts.collider.SetOffset({0, 0.3f});
    // The figure's size is on its parent, so the stretch of the climb out works on scale 1.
    auto& figure = Place("Figure", &adam.transform(), {0, 0, 0});
    figure.transform().SetLocalScale({2.2f, 2.2f, 1});
    auto* spine = Scenes::Templates::SkeletonFigure<Spine>(
        figure, {.level = "L047", .skeleton = "AdamPool_SkeletonData", .skin = "Adam_Teen_Default", .sortingOrder = 25, .scale = 1.0f, .sortingLayer = kMiddle});
    parts.mover.spineController = spine;
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::OnlySelfAndWater);
    auto& capsule = feet.AddComponent<engine::CapsuleCollider2D>();
    capsule.SetSize({0.9f, 0.5f});
    capsule.SetDirection(engine::CapsuleDirection2D::Horizontal);
    auto& shadow = L047Prop("l047_adam_shadow_dark", &adam.transform(), {0, 0, 0}, {1.4f, 0.3f}, Color(0.1f, 0.2f, 0.12f, 1), 2);
    auto& kebab = Place("AdamKebab", &figure.transform(), {0.35f, 1.3f, 0});
    L047Prop("l047_hand_kebab_skewer", &kebab.transform(), {0, 0, 0}, {0.06f, 1.0f}, Color(0.75f, 0.6f, 0.4f, 1), 40);
    for (int i = 0; i < 3; ++i)
        L047Prop("l047_hand_kebab_meat_cooked", &kebab.transform(), {0, -0.25f + 0.25f * static_cast<float>(i), 0}, {0.22f, 0.2f},
                 Color(0.6f, 0.35f, 0.18f, 1), 41);
    // As Adam drops into the pool his shadow and his kebab go under the water line with him (his
    // skeleton is cut there by its clipping material): the swimmer's water mask hides them.
    shadow.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
    for (auto* r : kebab.GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
    auto& actor = adam.AddComponent<InSwimPartyMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.shadow = &shadow.transform();
    actor.kebab = &kebab.transform();
    actor.ladderReturnPoint = &Place("LadderReturnPoint", nullptr, kLadderTop).transform();
    actor.leftChatterBubble = &Chatter("AdamLeftBubble", &adam.transform(), {1.7f, 4.6f, 0}, 70);
    actor.rightChatterBubble = &Chatter("AdamRightBubble", &adam.transform(), {-1.7f, 4.6f, 0}, 70);
    if (spine) {
        auto* mesh = spine->gameObject().GetComponent<engine::SkeletonAnimation>();
        auto& over = spine->gameObject().AddComponent<Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial>();
        over.autoOverrideInStart = false;
        if (mesh) {
            const auto base = mesh->sharedMaterial() ? mesh->sharedMaterial() : engine::SpriteRenderer::DefaultMaterial();
            over.originalMaterial = base;
            over.replacementMaterial = std::make_shared<engine::Material>(*base);
            over.replacementMaterial->name = "L047AdamClipMaterial";
        }
        actor.overrideSpineMaterial = &over;
    }
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    // ---- the flow and its graph: "Introduction" -> "Interaction" after 1 s; "End" and "Exit" are Vickey's
    auto& flowObject = engine::GameObject::Create("L047LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L047LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L047_A0", "L047_A1", "L047_A2", "L047_A3"});

    // ---- the page and the cameras
    // The one-panel page, its title and page number in light ink over the night garden.
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.95f, 0.94f, 0.9f, 1));
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = {0.97f, 0.95f, 0.86f, 1}, .pageColor = {0.97f, 0.95f, 0.86f, 1}});
    rig.frame->SetClipValue(1.0f);
    auto& intro = Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", kAdamStart + Vector3{0, 2.0f, -10}, 9.0f);
    intro.SetPriority(10);
    BuildAdam();
    auto* adam = engine::GameObject::Find("Adam");
    auto& interaction = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", kAdamStart + Vector3{0, 2.0f, -10}, 9.0f,
                                                            adam ? &adam->transform() : nullptr, {0, 2.0f, -10});
    interaction.SetPriority(20);
    interaction.gameObject().SetActive(false);
    auto& grilling = Scenes::Templates::AddVirtualCamera(rig, "VcamGrilling", kGrillingView, 9.0f);
    grilling.SetPriority(30);
    grilling.gameObject().SetActive(false);
    auto& swimming = Scenes::Templates::AddVirtualCamera(rig, "VcamSwimming", kPoolView, 9.0f);
    swimming.SetPriority(30);
    swimming.gameObject().SetActive(false);
    flow.introCamera = &intro;
    flow.interactionCamera = &interaction;
    flow.grillingCamera = &grilling;
    flow.swimmingCamera = &swimming;
    // The grill's close-up for the split's right panel: a camera over the grill draws into a
    // picture hung under the level camera, whose left edge runs with the right panel's line as
    // both slide (the same ease over the same time). The grilling camera (the left panel) keeps
    // Adam at the barbecue.
    auto closeUpPicture = std::make_shared<engine::RenderTexture>(static_cast<int>(30.0f * kGrillPictureWidth), static_cast<int>(30.0f * 17.0f), 16);
    closeUpPicture->name = "L047GrillCloseUp";
    auto& closeUpObject = Place("GrillCloseUpCamera", nullptr, kGrillView);
    auto& closeUp = closeUpObject.AddComponent<engine::Camera>();
    closeUp.SetOrthographicSize(kGrillViewSize);
    closeUp.SetBackgroundColor(Color(0.14f, 0.12f, 0.16f, 1));
    closeUp.SetCullingMask(Layer::LayerMaskOf(Layer::LayerId::CloseUp));
    closeUp.SetDepth(-10);
    closeUp.SetTargetTexture(closeUpPicture);
    auto& closeUpPanel = Place("GrillCloseUpPanel", &rig.camera->transform(), {kGrillPictureEndX, 0, 10});
    auto& closeUpImage = Scenes::Templates::CameraPicture("GrillCloseUpPicture", "GrillCloseUpImage", &closeUpPanel.transform(),
                                                          {kGrillPictureWidth, 17.0f}, closeUpPicture, 500, Scenes::Templates::kPageSortingLayer);
    auto& closeUpView = closeUpPanel.AddComponent<::ViewPanel>();
    closeUpView.size = {kGrillPictureWidth, 17.0f};
    closeUpView.content.push_back(&closeUpImage.transform());
    closeUpView.camera = &closeUp;
    flow.cutsceneControl.cutscene2 = &closeUpPanel.transform();
    flow.cutsceneControl.cutscene2SplitX = kGrillPictureSplitX;
    flow.cutsceneControl.cutscene2EndX = kGrillPictureEndX;

    // ---- the garden, its people and its things
    BuildGarden();
    BuildLights();
    auto& map = Place("GardenNavMap", nullptr, {0, 0, 0}).AddComponent<engine::NavMap2D>();
    map.SetOutline({{{kLawnLeft, kLawnFront}, {kLawnRight, kLawnFront}, {kLawnRight, kLawnBack}, {kLawnLeft, kLawnBack}}});
    map.SetObstacleLayers(0);
    BuildTable("PartyTableLeft", kTableLeft, false, map);
    BuildTable("PartyTableRight", kTableRight, true, map);
    BuildVickey(map);
    BuildGrillSpot();
    BuildGrillCloseUp();
    BuildPool();
    BuildSwimmer();

    // The grill's close-up, its fires and kebabs lie on the close-up layer, the only one its
    // camera films (the page round the level camera's frame reaches far past it).
    if (auto* closeUpRoot = engine::GameObject::Find("GrillCloseUp")) Scenes::Templates::PutOnLayer(*closeUpRoot, Layer::LayerId::CloseUp);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L047") { BuildLevel(); }
