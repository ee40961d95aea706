// "L077": drying the laundry over a fire. Late dusk in a clearing: Adam, in nothing but his trunks,
// waits by a camp fire in the middle of the ground; over it a rope hangs between two knots, a stand
// at each end, and on the rope his wet shirt, trousers and socks drip. The fire's three rings lie
// about it (safe, dangerous, burn; only the glow of the ground shows them). Adam walks to a stand
// and takes the rope's end there; up and down then raise and lower that knot. Nearer the fire the
// clothes dry faster, and heat: in the dangerous ring they catch fire after a while, in the burn
// ring soon; a fire burns out after 4 s, leaving the piece scorched and dry.
//
// The flow runs the five level states. The graph moves "Introduction" to "Interaction" after
// kIntroductionSeconds and "End" to "Exit" after kEndToExit; "End" comes from the cloth group the
// first frame every piece is dry. The level gives no achievement and its pause menu lists none.
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L077/AdamNakedMainActorController.h"
#include "Codes/Levels/L077/Gameplay/ClothControls.h"
#include "Codes/Levels/L077/Gameplay/RopeControls.h"
#include "Codes/Levels/L077/Interaction/RopeStandItem.h"
#include "Codes/Levels/L077/L077LevelFlow.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/L077/L077Scene.h"
#include "scenes/Templates/FreeWalker.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L077;
using namespace Codes::Levels::L077::Gameplay;
using namespace Scenes::L077;
using namespace Scenes::Templates::BuilderNames;
using Codes::Levels::L077::Interaction::RopeStandItem;
namespace Layer = Brinvale::Constants;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using Face = Scenes::Templates::WalkSpotOptions::Face;

engine::ParticleSystem& Particles(const std::string& name, engine::Transform* parent, const Vector3& at, const Color& color, float rate,
                                  bool playing, int order) {
    auto& go = Place(name, parent, at);
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.main.playOnAwake = playing;
    p.main.loop = true;
    p.main.duration = 1.0f;
    p.main.startLifetime = engine::MinMaxCurve(0.5f, 1.0f);
    p.main.startSpeed = engine::MinMaxCurve(1.0f, 2.0f);
    p.main.startSize = engine::MinMaxCurve(0.3f, 0.6f);
    p.main.startColor = color;
    p.main.maxParticles = 24;
    p.emission.rateOverTime = rate;
    p.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    p.shape.radius = 0.4f;
    go.AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(order);
    return p;
}

void BuildClearing(engine::Transform* t) {
    // A late dusk, light enough for the page's title to read over it.
    PlainArea("l077_dusk_sky_lavender", t, {0, 1.0f, 0}, {40, 20}, Color(0.66f, 0.68f, 0.86f, 1), -90);
    PlainArea("l077_dusk_glow_peach", t, {0, -5.5f, 0}, {40, 3.0f}, Color(0.93f, 0.74f, 0.62f, 1), -89);
    PlainArea("l077_moon_pale_yellow", t, {11.0f, 6.0f, 0}, {1.6f, 1.6f}, Color(0.98f, 0.95f, 0.75f, 1), -88);
    // The wood behind the clearing.
    const float trees[][3] = {{-14.0f, 3.2f, 2.2f}, {-11.5f, 4.2f, 1.8f}, {-6.5f, 2.8f, 2.0f}, {6.0f, 3.6f, 2.2f}, {12.5f, 4.4f, 2.0f}, {15.0f, 3.0f, 1.8f}};
    for (const auto& tree : trees)
        PlainArea("l077_wood_pine_dark_green", t, {tree[0], kGroundY + tree[1] * 0.5f, 0}, {tree[2], tree[1]}, Color(0.2f, 0.36f, 0.3f, 1), -87);
    PlainArea("l077_ground_earth_sand", t, {0, kGroundY - 2.0f, 0}, {40, 5}, Color(0.66f, 0.54f, 0.38f, 1), -85);
    PlainArea("l077_fire_glow_orange", t, {kFire.x, kGroundY + 0.1f, 0}, {9.0f, 1.0f}, Color(0.55f, 0.3f, 0.12f, 1), -84);
    PlainArea("l077_fire_logs_dark_brown", t, {kFire.x, kGroundY + 0.3f, 0}, {2.4f, 0.5f}, Color(0.25f, 0.15f, 0.08f, 1), -20);
    PlainArea("l077_fire_flame_orange", t, {kFire.x, kGroundY + 1.2f, 0}, {1.4f, 1.6f}, Color(0.98f, 0.55f, 0.12f, 1), -19);
    PlainArea("l077_fire_flame_core_yellow", t, {kFire.x, kGroundY + 1.0f, 0}, {0.7f, 0.9f}, Color(1.0f, 0.88f, 0.3f, 1), -18);
    Particles("CampFireSparks", t, {kFire.x, kGroundY + 1.6f, 0}, Color(1.0f, 0.6f, 0.15f, 1), 12.0f, true, -17);
    // The rings, nested about the fire: the outermost first.
    const std::pair<FireRingTrigger::FireRingType, float> rings[3] = {{FireRingTrigger::FireRingType::Safe, kSafeRadius},
                                                                       {FireRingTrigger::FireRingType::Dangerous, kDangerousRadius},
                                                                       {FireRingTrigger::FireRingType::Burn, kBurnRadius}};
    const char* names[3] = {"FireRingSafe", "FireRingDangerous", "FireRingBurn"};
    for (int i = 0; i < 3; ++i) {
        auto& ring = Place(names[i], t, kFire);
        auto& circle = ring.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(rings[i].second);
        circle.SetIsTrigger(true);
        ring.AddComponent<FireRingTrigger>().type = rings[i].first;
    }
    // The clearing's ends and the ground for Adam's feet.
    for (const auto& [name, at, size] : {std::tuple{"ClearingLeftEnd", Vector3{-15.5f, kGroundY, 0}, Vector2{1, 8}},
                                         std::tuple{"ClearingRightEnd", Vector3{15.5f, kGroundY, 0}, Vector2{1, 8}},
                                         std::tuple{"ClearingFront", Vector3{0, kGroundY - 1.2f, 0}, Vector2{32, 1}},
                                         std::tuple{"ClearingBack", Vector3{0, kGroundY + 1.2f, 0}, Vector2{32, 1}}}) {
        auto& wall = Place(name, t, at);
        wall.SetLayer(Layer::LayerId::Player);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

// Adam walking, and his two poses holding a stand's end (his arms up to the knot).
AdamNakedMainActorController& BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    adam.SetLayer(Layer::LayerId::Player);
    auto [body, input, mover] = Scenes::Templates::AddFreeWalker(adam);
    auto& own = adam.AddComponent<engine::CircleCollider2D>();
    own.SetRadius(0.4f);
    own.SetOffset({0, 0.4f});
    auto& interactor = Scenes::Templates::AddReachOnChild(adam, {0, 1.2f, 0}, 1.2f, 4.0f);
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L077", .skeleton = "AdamPool_SkeletonData", .skin = "Adam_Teen_Default", .sortingOrder = 30, .scale = 1.8f});
    mover.spineController = spine;
    auto& actor = adam.AddComponent<AdamNakedMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    auto pose = [&adam](const char* name, float arm) {
        auto& p = Place(name, &adam.transform(), {0, 0, 0});
        auto* t = &p.transform();
        PlainArea("l077_adam_legs_skin", t, {0, 0.8f, 0}, {0.8f, 1.6f}, Color(0.93f, 0.76f, 0.6f, 1), 30);
        PlainArea("l077_adam_trunks_teal", t, {0, 1.7f, 0}, {0.95f, 0.5f}, Color(0.15f, 0.55f, 0.6f, 1), 31);
        PlainArea("l077_adam_chest_skin", t, {0, 2.6f, 0}, {1.0f, 1.3f}, Color(0.93f, 0.76f, 0.6f, 1), 30);
        PlainArea("l077_adam_head_skin", t, {0, 3.7f, 0}, {0.8f, 0.8f}, Color(0.93f, 0.76f, 0.6f, 1), 31);
        PlainArea("l077_adam_hair_brown", t, {0, 4.15f, 0}, {0.85f, 0.25f}, Color(0.35f, 0.22f, 0.1f, 1), 32);
        PlainArea("l077_adam_arm_up_skin", t, {arm, 3.8f, 0}, {0.3f, 1.8f}, Color(0.93f, 0.76f, 0.6f, 1), 32);
        p.SetActive(false);
        return t;
    };
    // The raised arm on the post's side: the left post stands right of Adam's left spot.
    actor.spineLeftStandAdam = pose("AdamAtLeftStand", 0.6f);
    actor.spineRightStandAdam = pose("AdamAtRightStand", -0.6f);
    return actor;
}

void BuildStand(engine::Transform* t, const char* name, EStandLocation location, float x) {
    auto& stand = Place(name, t, {x, kGroundY, 0});
    // The post stands under its knot and rises a little over the knot's highest place, so the
    // rope's end is tied to it wherever it is raised or lowered.
    const float postHeight = kRope.y + kKnotStartY + 0.3f - kGroundY;
    PlainArea("l077_rope_stand_post_wood", &stand.transform(), {0, postHeight / 2, 0}, {0.4f, postHeight}, Color(0.5f, 0.34f, 0.18f, 1), -10);
    PlainArea("l077_rope_stand_foot_wood", &stand.transform(), {0, 0.15f, 0}, {1.6f, 0.3f}, Color(0.42f, 0.28f, 0.14f, 1), -10);
    // The stand is touched from Adam's spot beside the post, on its far side from the fire.
    const float outward = x < 0 ? -1.0f : 1.0f;
    auto& item = Scenes::Templates::Touchable<RopeStandItem>(stand.transform(), {1.6f, 2.0f}, {outward * 0.5f, 1.0f, 0}, "Grab",
                                                             std::string(name) + "Touch");
    item.standLocation = location;
    const float spotX = x < 0 ? -kStandSpotX : kStandSpotX;
    item.interactableMoveTarget =
        &Scenes::Templates::WalkSpot(std::string(name) + "Spot", {spotX, kGroundY, 0}, {.endFace = x < 0 ? Face::Left : Face::Right, .speed = 5.0f});
}

struct Rope {
    HangingRopeController* hanging;
    engine::Transform* left;
    engine::Transform* right;
};

Rope BuildRope() {
    auto& ropeObject = Place("HangingRope", nullptr, kRope);
    auto& line = ropeObject.AddComponent<engine::LineRenderer>();
    line.SetSharedMaterial(std::make_shared<engine::Material>());
    line.SetStartWidth(0.12f);
    line.SetEndWidth(0.12f);
    line.SetStartColor(Color(0.85f, 0.78f, 0.6f, 1));
    line.SetEndColor(Color(0.85f, 0.78f, 0.6f, 1));
    line.SetSortingOrder(5);
    // The knots are the rope's ends, right under its object, so the rope follows them.
    auto knot = [&ropeObject](const char* name, float x) {
        auto& k = Place(name, &ropeObject.transform(), {x, kKnotStartY, 0});
        k.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        PlainArea("l077_rope_knot_tan", &k.transform(), {0, 0, 0}, {0.45f, 0.45f}, Color(0.8f, 0.7f, 0.5f, 1), 6);
        return &k.transform();
    };
    Rope rope{nullptr, knot("LeftKnotPivot", -kKnotX), knot("RightKnotPivot", kKnotX)};
    auto& hanging = ropeObject.AddComponent<HangingRopeController>();
    hanging.startPoint = rope.left;
    hanging.endPoint = rope.right;
    hanging.lineSegNumber = 10;
    hanging.segRigidbodyGravity = 5.0f;
    hanging.segColliderRadius = 0.3f;
    hanging.ropeLayerName = "IgnoreAllCollision";
    rope.hanging = &hanging;
    auto& controllerObject = Place("RopeController", nullptr, {0, 0, 0});
    auto& controller = controllerObject.AddComponent<RopeController>();
    controller.leftKnotPivot = rope.left;
    controller.rightKnotPivot = rope.right;
    return rope;
}

struct ClothLook {
    const char* name;
    Vector2 size;
    Color color;
};

void BuildLaundry(const Rope& rope) {
    auto& groupObject = Place("ClothGroup", nullptr, {0, 0, 0});
    groupObject.AddComponent<ClothGroupControl>();
    auto& pegs = groupObject.AddComponent<ClothPegs>();
    pegs.rope = rope.hanging;
    const ClothLook looks[3] = {{"Shirt", {2.0f, 2.0f}, Color(0.85f, 0.25f, 0.22f, 1)},
                                {"Trousers", {1.4f, 2.4f}, Color(0.25f, 0.32f, 0.6f, 1)},
                                {"Socks", {1.2f, 1.0f}, Color(0.92f, 0.9f, 0.82f, 1)}};
    const float pegY = kRope.y + kKnotStartY;
    for (int i = 0; i < 3; ++i) {
        const ClothLook& look = looks[i];
        auto& cloth = Place(std::string("Cloth") + look.name, &groupObject.transform(), {kClothX[i], pegY, 0});
        auto& body = cloth.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(1.0f);
        body.SetDrag(1.0f);
        body.SetAngularDrag(2.0f);
        auto& hinge = cloth.AddComponent<engine::HingeJoint2D>();
        hinge.SetEnabled(false);
        pegs.clothHinges.emplace_back(&hinge);
        auto& unit = cloth.AddComponent<ClothUnitControl>();
        // What the player must see: each piece of the laundry.
        cloth.AddComponent<ViewTarget>();
        auto& picture = PlainArea(std::string("l077_cloth_") + look.name, &cloth.transform(), {0, -look.size.y * 0.5f, 0}, look.size, look.color, 10 + i);
        unit.clothBody.emplace_back(&picture);
        auto& trigger = Place("ClothTrigger", &cloth.transform(), {0, -kClothTriggerDrop, 0});
        auto& box = trigger.AddComponent<engine::BoxCollider2D>();
        box.SetSize({kClothTriggerSize, kClothTriggerSize});
        box.SetIsTrigger(true);
        unit.clothTrigger = &trigger.transform();
        for (int d = 0; d < 3; ++d) {
            const float y = -look.size.y * (0.25f + 0.3f * static_cast<float>(d));
            auto& drop = PlainArea("l077_droplet_blue", &cloth.transform(), {look.size.x * (0.3f * static_cast<float>(d - 1)), y, 0},
                                   {0.18f, 0.26f}, Color(0.55f, 0.75f, 1.0f, 1), 20 + i);
            unit.droplets.emplace_back(&drop);
        }
        unit.smokeParticle = &Particles("Smoke", &cloth.transform(), {0, -look.size.y * 0.5f, 0}, Color(0.6f, 0.6f, 0.62f, 0.8f), 0.0f, true, 25);
        auto& fire = Particles("FireCore", &cloth.transform(), {0, -look.size.y * 0.5f, 0}, Color(1.0f, 0.5f, 0.1f, 1), 20.0f, false, 26);
        fire.gameObject().SetActive(false);
        unit.fireCoreParticle = &fire;
    }
}

void BuildL077() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);
    auto& flowObject = engine::GameObject::Create("L077LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L077LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));

    auto& clearing = Place("Clearing", nullptr, {0, 0, 0});
    BuildClearing(&clearing.transform());
    BuildStand(&clearing.transform(), "RopeStandLeft", EStandLocation::Left, -kStandX);
    BuildStand(&clearing.transform(), "RopeStandRight", EStandLocation::Right, kStandX);
    const Rope rope = BuildRope();
    BuildLaundry(rope);
    BuildAdam();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L077") { BuildL077(); }
