// "L096": old Adam rides a stair-lift chair down the stairs. The player moves the point he looks
// at (his head follows it) and bobs his hand; looking up long enough while the chair rides starts
// a daydream: a jet pack lifts him into a starry sky where planets fly at him, and the first one
// that touches him ends it; the chair rides on. The chair's arrival at the bottom ends the level.
//
// The flow's graph (no code of the level moves it there): "Introduction" to "Interaction" after
// 2 s, "End" to "Exit" 3 s after "End". The chair subscribes to "Introduction" and starts down.
//
// Layout: see scenes/L096/L096Scene.h.
#include <cmath>
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L096/Container/ViewController/JetPackControllers.h"
#include "Codes/Levels/L096/Container/ViewController/MovingChairController.h"
#include "Codes/Levels/L096/L096LevelFlow.h"
#include "Codes/Levels/L096/LookAtPointMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/L096/L096Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L096;
using namespace Codes::Levels::L096::Container::ViewController;
using namespace Scenes::L096;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr int kAdamOrder = 20;

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

engine::ParticleSystem& Flame(const std::string& name, engine::Transform* parent, const Vector3& at, float size) {
    auto& go = Place(name, parent, at);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = true;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = 0.35f;
    ps.main.startSpeed = 6.0f;
    ps.main.startSize = size;
    ps.main.startColor = Color(1.0f, 0.6f, 0.15f, 0.9f);
    ps.main.maxParticles = 40;
    ps.emission.rateOverTime = 60;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps.shape.radius = 0.15f;
    go.transform().SetLocalEulerAngles({90, 0, 0});
    ps.renderer().SetSortingLayerName(kMiddle);
    ps.renderer().SetSortingOrder(kAdamOrder - 2);
    return ps;
}

void BuildStairs(engine::Transform* root) {
    Prop("l096_wall_paper_beige", root, {0, 0, 0}, {56.0f, 32.0f}, Color(0.84f, 0.78f, 0.64f, 1), -60, kBack);
    Prop("l096_window_evening_blue", root, {6.0f, 5.0f, 0}, {5.0f, 4.0f}, Color(0.55f, 0.68f, 0.88f, 1), -58, kBack);
    // (The picture hangs below the goal title's band as the end camera frames the stairs, so the
    // title's dark words lie on the wallpaper and not on its dark wood.)
    Prop("l096_picture_frame_brown", root, {0.0f, 3.9f, 0}, {3.0f, 2.2f}, Color(0.5f, 0.34f, 0.2f, 1), -58, kBack);
    // The steps: from the top landing down to the hall floor, each 1.5 wide and 0.675 high.
    const int steps = 14;
    const float stepW = (kChairEnd.x - kChairStart.x) / steps, stepH = (kChairStart.y - kChairEnd.y) / steps;
    for (int i = 0; i < steps; ++i) {
        const float x = kChairStart.x + (static_cast<float>(i) + 0.5f) * stepW;
        const float top = kChairStart.y - 1.2f - static_cast<float>(i) * stepH;
        const float h = top + 12.0f;
        Prop("l096_stair_step_wood_" + std::to_string(i), root, {x, top - h / 2, 0}, {stepW, h},
             i % 2 ? Color(0.62f, 0.44f, 0.28f, 1) : Color(0.66f, 0.48f, 0.3f, 1), -40, kBack);
    }
    Prop("l096_landing_wood", root, {kChairStart.x - 4.0f, kChairStart.y - 7.2f, 0}, {8.0f, 12.0f}, Color(0.66f, 0.48f, 0.3f, 1), -40, kBack);
    Prop("l096_hall_floor_tiles", root, {kChairEnd.x + 5.0f, kChairEnd.y - 7.2f, 0}, {12.0f, 12.0f}, Color(0.72f, 0.7f, 0.66f, 1), -40, kBack);
    // The chair's rail along the stairs.
    auto& rail = Place("StairLiftRail", root, {(kChairStart.x + kChairEnd.x) / 2, (kChairStart.y + kChairEnd.y) / 2 - 0.9f, 0});
    const float dx = kChairEnd.x - kChairStart.x, dy = kChairEnd.y - kChairStart.y;
    rail.transform().SetLocalEulerAngles({0, 0, std::atan2(dy, dx) * 57.29578f});
    Prop("l096_rail_steel", &rail.transform(), {0, 0, 0}, {std::sqrt(dx * dx + dy * dy) + 3.0f, 0.3f}, Color(0.55f, 0.57f, 0.6f, 1), -30);
}

// Adam's head: turned and flipped by AdamHeadViewController. Its mount stands upright at the neck
// turned a quarter, so the head's flip (scale y -1) mirrors it left and right, and its mirrored
// place is a step back along the neck's other side.
AdamHeadViewController& BuildHead(engine::Transform* look, engine::Transform* lookPoint) {
    auto& mount = Place("AdamHeadMount", look, {0, 1.17f, 0});
    mount.transform().SetLocalEulerAngles({0, 0, 90});
    auto& head = Place("AdamHead", &mount.transform(), {0, 0.04f, 0});
    auto& face = Place("AdamHeadLook", &head.transform(), {0, 0, 0});
    face.transform().SetLocalEulerAngles({0, 0, -90});
    Prop("l096_adam_head_skin", &face.transform(), {0, 0.2f, 0}, {0.42f, 0.4f}, Color(0.93f, 0.78f, 0.64f, 1), kAdamOrder + 2);
    Prop("l096_adam_hair_grey", &face.transform(), {-0.06f, 0.38f, 0}, {0.36f, 0.1f}, Color(0.8f, 0.8f, 0.82f, 1), kAdamOrder + 3);
    Prop("l096_adam_nose_skin", &face.transform(), {0.24f, 0.18f, 0}, {0.1f, 0.08f}, Color(0.88f, 0.68f, 0.55f, 1), kAdamOrder + 3);
    Prop("l096_adam_eye_dark", &face.transform(), {0.12f, 0.26f, 0}, {0.05f, 0.05f}, Color(0.15f, 0.15f, 0.18f, 1), kAdamOrder + 3);
    Prop("l096_adam_glasses_rim", &face.transform(), {0.13f, 0.26f, 0}, {0.14f, 0.02f}, Color(0.3f, 0.3f, 0.35f, 1), kAdamOrder + 4);
    auto& controller = head.AddComponent<AdamHeadViewController>();
    controller.moverPoint = lookPoint;
    return controller;
}

struct Chair {
    MovingChairController* controller;
    AdamSpine* spine;
    engine::Transform* look;
};

Chair BuildChair(engine::Transform* root) {
    auto& chairObject = Place("StairLiftChair", root, kChairStart);
    auto& end = Place("StairLiftChairEnd", root, kChairEnd);
    Prop("l096_chair_seat_cream", &chairObject.transform(), {0, 1.1f, 0}, {2.2f, 0.5f}, Color(0.93f, 0.9f, 0.8f, 1), kAdamOrder - 4);
    Prop("l096_chair_back_cream", &chairObject.transform(), {-1.0f, 2.4f, 0}, {0.4f, 2.6f}, Color(0.9f, 0.87f, 0.76f, 1), kAdamOrder - 5);
    Prop("l096_chair_carriage_grey", &chairObject.transform(), {0, 0.2f, 0}, {1.6f, 1.2f}, Color(0.5f, 0.52f, 0.56f, 1), kAdamOrder - 6);
    Prop("l096_chair_footrest_grey", &chairObject.transform(), {1.3f, -0.3f, 0}, {1.0f, 0.2f}, Color(0.5f, 0.52f, 0.56f, 1), kAdamOrder - 4);
    // Adam on his chair: what the player watches ride down, and the ending's arrival.
    chairObject.AddComponent<ViewTarget>();
    auto& chair = chairObject.AddComponent<MovingChairController>();
    chair.chairLocator = &chairObject.transform();
    chair.chairEndPos = &end.transform();
    chair.duration = kRideDuration;
    chair.stopY = kStopY;
    auto& adam = Place("Adam", &chairObject.transform(), {0, 0.1f, 0});
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L096", .skeleton = "AdamStairLift_SkeletonData", .skin = "Adam_Old_Chair", .sortingOrder = kAdamOrder,
               .scale = kAdamScale, .configKey = nullptr, .sortingLayer = kMiddle});
    auto* look = adam.transform().GetChild(0);
    return {&chair, spine, look};
}

engine::Transform& BuildThinkingBubble(engine::Transform* chair) {
    auto& bubble = Place("ThinkingBubble", chair, {3.0f, 6.2f, 0});
    const Color cloud(0.98f, 0.98f, 1.0f, 1);
    Prop("l096_bubble_cloud_white", &bubble.transform(), {0, 0, 0}, {3.6f, 2.2f}, cloud, 60);
    Prop("l096_bubble_dot_small_white", &bubble.transform(), {-1.6f, -1.6f, 0}, {0.4f, 0.4f}, cloud, 60);
    Prop("l096_bubble_dot_white", &bubble.transform(), {-1.0f, -1.2f, 0}, {0.6f, 0.6f}, cloud, 60);
    Prop("l096_bubble_jetpack_red", &bubble.transform(), {-0.4f, 0, 0}, {0.6f, 1.0f}, Color(0.75f, 0.22f, 0.17f, 1), 61);
    Prop("l096_bubble_planet_ochre", &bubble.transform(), {0.8f, 0.2f, 0}, {0.9f, 0.9f}, Color(0.85f, 0.62f, 0.25f, 1), 61);
    return bubble.transform();
}

LookAtPointMainActorController& BuildLookPoint(engine::Transform* root, const Chair& chair, engine::Transform& bubble) {
    auto& point = Place("LookPoint", root, kLookPointRest);
    auto hand = Scenes::Templates::PlayerHand(point, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    Prop("l096_look_point_ring_orange", &point.transform(), {0, 0, 0}, {0.6f, 0.6f}, Color(0.95f, 0.55f, 0.15f, 0.85f), 70);
    Prop("l096_look_point_dot_white", &point.transform(), {0, 0, 0}, {0.2f, 0.2f}, Color(1, 1, 1, 1), 71);
    auto& actor = point.AddComponent<LookAtPointMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {-kLookHalfWidth, kLookHalfWidth};
    actor.screenYRange = {-kLookHalfHeight, kLookHalfHeight};
    actor.adamSpine = chair.spine;
    actor.thinkingBubble = &bubble;
    actor.chairEntity = &chair.controller->transform();
    actor.lookUpTimerMax = kLookUpTimerMax;
    actor.chairEntityNoJetPackY = kNoJetPackY;
    actor.fireParticle = &Flame("AdamJetPackFlame", chair.look, {-0.3f, 0.4f, 0}, 0.25f);
    auto& handObject = Place("AdamHandOverride", chair.look, {0.25f, 0.7f, 0});
    auto& link = handObject.AddComponent<engine::SkeletonBoneLink>();
    link.SetBone("hand_near_target");
    link.SetMode(engine::SkeletonBoneLinkMode::Override);
    link.overrideRotation = false;
    actor.handOverride = &link;
    return actor;
}

// The daydream's sky: a dusk field (opaque when shown, wide enough for the crash's shake) with
// stars and far planets that float (shown at 0.7).
void BuildSky(engine::Transform* root, JetPackController& jetPack) {
    auto& holder = Place("JetPackBackground", root, kSkyCentre);
    Prop("l096_sky_dusk_blue", &holder.transform(), {0, 0, 0}, {52.0f, 32.0f}, Color(0.42f, 0.52f, 0.78f, 1), -50, kBack);
    const struct {
        const char* name;
        Vector3 at;
        Vector2 size;
        Color color;
    } decor[] = {
        {"l096_sky_star_a_white", {-12.0f, 6.0f, 0}, {0.3f, 0.3f}, Color(1, 1, 0.9f, 1)},
        {"l096_sky_star_b_white", {-4.0f, 7.0f, 0}, {0.25f, 0.25f}, Color(1, 1, 0.9f, 1)},
        {"l096_sky_star_c_white", {5.0f, -6.5f, 0}, {0.3f, 0.3f}, Color(1, 1, 0.9f, 1)},
        {"l096_sky_star_d_white", {12.0f, 5.0f, 0}, {0.25f, 0.25f}, Color(1, 1, 0.9f, 1)},
        {"l096_sky_moon_far_grey", {10.0f, -5.0f, 0}, {2.0f, 2.0f}, Color(0.75f, 0.75f, 0.8f, 1)},
    };
    for (const auto& d : decor) {
        auto& sprite = Prop(d.name, &holder.transform(), d.at, d.size, d.color, -49, kBack);
        auto& drift = sprite.gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleFloatControl>();
        drift.randomPhase = true;
        drift.floatIntensity = {0, 0.2f, 0};
        drift.floatFrequency = 0.5f;
    }
    jetPack.backgroundHolder = &holder.transform();
}

JetPackController& BuildFlyer(engine::Transform* root) {
    auto& flyer = Place("JetPackFlyer", root, {kFlyerX, kBandBottom, 0});
    flyer.SetLayer(Layer::LayerId::Player);
    auto& body = flyer.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetMass(1.0f);
    flyer.AddComponent<engine::CircleCollider2D>().SetRadius(kFlyerRadius);
    auto& input = flyer.AddComponent<Codes::Modules::InputSystem::GameInput>();
    // The flying Adam: the stair-lift skeleton in its flying skin (the jet pack on his back and a
    // head of its own), one renderer, hidden until a take-off.
    auto& look = Place("FlyerLook", &flyer.transform(), {0, -1.3f, 0});
    look.transform().SetLocalScale({kAdamScale, kAdamScale, 1});
    auto& figure = look.AddComponent<engine::SkeletonAnimation>();
    figure.SetSkeletonData(engine::SkeletonData::Load("AdamStairLift_SkeletonData"));
    figure.SetInitialSkin("Adam_Old_Flying");
    figure.SetInitialAnimation("Idle", true);
    figure.SetSortingLayerName(kMiddle);
    figure.SetSortingOrder(kAdamOrder);
    figure.SetEnabled(false);
    auto& jetPack = flyer.AddComponent<JetPackController>();
    jetPack.gameInput = &input;
    jetPack.fireParticle = &Flame("JetPackFlame", &flyer.transform(), {-0.6f, -1.1f, 0}, 0.4f);
    jetPack.screenYRange = {kBandBottom, kBandTop};
    jetPack.speedRange = {-8.0f, 8.0f};
    return jetPack;
}

// A planet: one of three pictures, each with its circle trigger, chosen when it starts.
std::shared_ptr<engine::Prefab> PlanetBullet() {
    constexpr const char* kName = "L096/PlanetBullet";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& holder = Place("Planets", &root.transform(), {0, 0, 0});
        const struct {
            const char* name;
            Color color;
        } planets[] = {{"l096_planet_rust", Color(0.8f, 0.38f, 0.22f, 1)},
                       {"l096_planet_teal", Color(0.25f, 0.65f, 0.62f, 1)},
                       {"l096_planet_ochre", Color(0.86f, 0.7f, 0.3f, 1)}};
        for (const auto& p : planets) {
            auto& picture = Place(p.name, &holder.transform(), {0, 0, 0});
            auto& trigger = picture.AddComponent<engine::CircleCollider2D>();
            trigger.SetRadius(kPlanetRadius);
            trigger.SetIsTrigger(true);
            Prop(std::string(p.name) + "_look", &picture.transform(), {0, 0, 0}, {2 * kPlanetRadius, 2 * kPlanetRadius}, p.color, 30);
            picture.SetActive(false);
        }
        root.AddComponent<PlanetBulletController>().planetsHolder = &holder.transform();
    });
}

void BuildPlanets(engine::Transform* root) {
    auto& group = Place("PlanetGroup", root, kSkyCentre);
    auto& planets = group.AddComponent<PlanetGroupController>();
    planets.planetBullet = PlanetBullet();
    planets.bulletContainer = &Place("PlanetBullets", root, {0, 0, 0}).transform();
    planets.bulletSpawnPosition = &Place("PlanetSpawn", root, {kSpawnX, kPlanetY, 0}).transform();
    planets.bulletSpeed = kBulletSpeed;
    planets.minBulletX = kMinBulletX;
    planets.offsetYRange = {0.0f, 4.0f};
}

}  // namespace

MOMENTS_LEVEL_SCENE("L096") {
    auto& flowObject = engine::GameObject::Create("L096LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionTime, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L096LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.96f, 0.94f, 0.88f, 1));

    auto& stairs = Place("Staircase", nullptr, {0, 0, 0});
    auto* s = &stairs.transform();
    BuildStairs(s);
    auto chair = BuildChair(s);
    auto& bubble = BuildThinkingBubble(&chair.controller->transform());
    auto& actor = BuildLookPoint(s, chair, bubble);
    BuildHead(chair.look, &actor.transform());
    auto& jetPack = BuildFlyer(s);
    BuildSky(s, jetPack);
    BuildPlanets(s);

    // The four cameras hang under the shaking object, so a crash shakes whichever one is live. It
    // is a child of "VcamGroup", not the group itself: the page turn slides the group in from the
    // side while the level starts, and the shake's rest is where it starts.
    auto& shake = Place("CameraShake", &rig.vcamGroup->transform(), {0, 0, 0});
    shake.AddComponent<CameraShakeController>();
    const auto camera = [&](const char* name, const Vector3& at, float size) {
        auto& vcam = Scenes::Templates::AddVirtualCamera(rig, name, at, size);
        vcam.transform().SetParent(&shake.transform(), true);
        return &vcam;
    };
    flow.introCamera = camera("IntroCamera", kIntroCamera, kIntroSize);
    flow.stairLiftCamera = camera("StairLiftCamera", kStairLiftCamera, kStairLiftSize);
    flow.jetPackCamera = camera("JetPackCamera", kJetPackCamera, kStairLiftSize);
    flow.endCamera = camera("EndCamera", kEndCamera, kEndSize);
}
