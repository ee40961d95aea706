#include "scenes/L067/L067ChairGame.h"

#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/L067/Container/ViewController/ChairGameControllers.h"
#include "Codes/Levels/L067/Container/ViewController/FencingControllers.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/CurvePath.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace Scenes::L067 {

namespace {

using namespace Codes::Levels::L067::Container::ViewController;
using engine::Color;
using engine::Vector3;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;

// A one-shot puff (played by code).
engine::ParticleSystem& L067Puff(engine::GameObject& go, const Color& colour, int order, float radius, const char* layer = nullptr) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.loop = false;
    ps.main.playOnAwake = false;
    ps.main.duration = 0.6f;
    ps.main.startLifetime = 0.6f;
    ps.main.startSpeed = 2.5f;
    ps.main.startSize = 0.8f;
    ps.main.startColor = colour;
    ps.main.maxParticles = 32;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts.push_back({0.0f, 18.0f});
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = radius;
    if (layer) ps.renderer().SetSortingLayerName(layer);
    ps.renderer().SetSortingOrder(order);
    return ps;
}

engine::CurvePath& L067Path(const std::string& name, engine::Transform* room, std::vector<Vector3> points, engine::CurvePathKind kind) {
    auto& go = Place(name, room, {0, 0, 0});
    auto& path = go.AddComponent<engine::CurvePath>();
    path.SetPoints(std::move(points), kind);
    return path;
}

// A thrown office thing: the root flies the path; its picture, its impact trigger and its puff
// hang under it.
std::shared_ptr<engine::Prefab> L067ProjectileTemplate(const std::string& name, const Color& colour, const engine::Vector2& size, bool tracksPath,
                                                       std::vector<engine::CurvePath*> paths) {
    return std::make_shared<engine::Prefab>(name, [name, colour, size, tracksPath, paths](engine::GameObject& root) {
        auto& picture = PlainArea("l067_" + name, &root.transform(), {0, 0, -0.5f}, size, colour, 40);
        auto& impact = Place(name + "Impact", &root.transform(), {0, 0, 0});
        auto& circle = impact.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(std::max(size.x, size.y) * 0.5f);
        circle.SetIsTrigger(true);
        auto& puffObject = Place(name + "Poof", &root.transform(), {0, 0, -0.6f});
        auto& puff = L067Puff(puffObject, Color(0.95f, 0.95f, 0.9f, 0.9f), 45, 0.4f);
        auto& p = root.AddComponent<OfficeProjectile>();
        for (auto* path : paths) p.pathPool.emplace_back(path);
        p.projectileTransform = &root.transform();
        p.projectileRenderer = &picture;
        p.impactCollider = &circle;
        p.poofParticles = &puff;
        p.rotationTracksPath = tracksPath;
        p.reverseFlipsSprite = tracksPath;
    });
}

// A picture of the duel's close-up: drawn only inside the side panel.
engine::SpriteRenderer& L067DuelArea(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size, const Color& c,
                                     int order) {
    static const auto material = Scenes::Templates::PanelContent(2, "L067DuelContent");
    auto& r = PlainArea(name, parent, at, size, c, order, Brinvale::Constants::SortingLayerName::Front);
    r.SetSharedMaterial(material);
    return r;
}

std::shared_ptr<engine::Prefab> L067DuelEffect(const std::string& name, const Color& c) {
    return std::make_shared<engine::Prefab>(name, [name, c](engine::GameObject& root) {
        auto& puff = L067Puff(root, c, 30, 0.3f, Brinvale::Constants::SortingLayerName::Front);
        puff.main.playOnAwake = true;
        // The copy goes once its burst has faded.
        engine::Destroy(root, 0.8f);
    });
}

// A body that only carries its triggers where the hand's tweens put it (two bodies that are
// not dynamic never meet).
void L067DuelBody(engine::GameObject& go) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
}

// One hand of the duel, its fingertip pointing to +x (Taylor's) or, mirrored, to -x (Adam's).
template <class TFinger>
TFinger& L067DuelHand(const std::string& who, engine::Transform* panel, float x, bool mirrored, const Color& sleeve) {
    auto& root = Place(who + "FencingHand", panel, {x, -1.0f, 0});
    if (mirrored) root.transform().SetLocalScale({-1, 1, 1});
    auto* rt = &root.transform();
    auto& low = Place(who + "GuardLow", rt, {0, -1.6f, 0});
    auto& mid = Place(who + "GuardMid", rt, {0, 0, 0});
    auto& high = Place(who + "GuardHigh", rt, {0, 1.6f, 0});
    auto& disengage = Place(who + "Disengage", rt, {-2.5f, 0, 0});
    auto& out = Place(who + "OutOfGame", rt, {-4.0f, -9.0f, 0});
    auto& wrist = Place(who + "WristLocation", rt, out.transform().localPosition());
    auto& pivot = Place(who + "WristPivot", &wrist.transform(), {0, 0, 0});
    auto& lunge = Place(who + "WristLunge", &pivot.transform(), {0, 0, 0});
    auto* lt = &lunge.transform();
    auto& finger = root.AddComponent<TFinger>();
    finger.handRenderers.emplace_back(&L067DuelArea("l067_duel_" + who + "_sleeve", lt, {-2.2f, 0, 0}, {2.0f, 1.1f}, sleeve, 20));
    finger.handRenderers.emplace_back(&L067DuelArea("l067_duel_" + who + "_fist_skin", lt, {-0.6f, 0, 0}, {1.1f, 1.0f}, Color(0.98f, 0.8f, 0.65f, 1), 21));
    auto& hurt = Scenes::Templates::Area(who + "HurtBox", lt, {-0.6f, 0, 0}, {1.1f, 1.0f});
    hurt.gameObject().AddComponent<HandLocator>();
    // The blade and the hand are bodies of their own, moved with the hand: they meet the other
    // hand's, never each other.
    L067DuelBody(hurt.gameObject());
    auto& index = Place(who + "IndexPivot", lt, {0, 0.25f, 0});
    auto* it = &index.transform();
    L067DuelBody(index);
    finger.handRenderers.emplace_back(&L067DuelArea("l067_duel_" + who + "_index_finger_skin", it, {1.1f, 0, 0}, {2.2f, 0.3f}, Color(0.98f, 0.8f, 0.65f, 1), 22));
    auto blade = [&](const char* part, float at) -> engine::Collider2D* {
        auto& b = Scenes::Templates::Area(who + part, it, {at, 0, 0}, {0.7f, 0.35f});
        b.gameObject().AddComponent<BladeLocator>();
        return &b;
    };
    finger.closeBladeCollider = blade("CloseBlade", 0.4f);
    finger.midBladeCollider = blade("MidBlade", 1.1f);
    finger.farBladeCollider = blade("FarBlade", 1.85f);
    finger.indexPivotTransform = it;
    finger.wristLocationTransform = &wrist.transform();
    finger.wristPivotTransform = &pivot.transform();
    finger.wristLungeTransform = lt;
    finger.lowTransform = &low.transform();
    finger.midTransform = &mid.transform();
    finger.highTransform = &high.transform();
    finger.disengagePosition = &disengage.transform();
    finger.outOfGamePosition = &out.transform();
    finger.hurtBoxCollider = &hurt.transform();
    finger.particleContainer = rt;
    finger.clashParticles = L067DuelEffect(who + "Clash", Color(1.0f, 0.95f, 0.5f, 1));
    finger.deflectParticles = L067DuelEffect(who + "Deflect", Color(0.6f, 0.85f, 1.0f, 1));
    finger.hurtParticles = L067DuelEffect(who + "Hurt", Color(1.0f, 0.3f, 0.3f, 1));
    return finger;
}

// The boss at the back of the office, under the window, left of the chair's start: near enough to
// the middle that the views close on Adam's desk (the desk's split, the ending's shot) show him
// and his name whole at their left side.
void BuildBoss(engine::Transform* room) {
    auto& bossObject = Place("Boss", room, {-2.5f, -4.6f, 2.6f});
    auto* bossSpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        bossObject, {.level = "L067", .skeleton = "Boss_SkeletonData", .skin = "Boss", .sortingOrder = -55, .scale = 3.2f});
    // The stand-in figure wears his name over his head, in dark ink on the wall behind him.
    Scenes::Templates::Label("l067_boss_name_tag", &bossObject.transform(), {0, 7.2f, -0.05f}, "Boss", 7.0f, {3.0f, 1.0f}, -54, Color(0.12f, 0.12f, 0.16f, 1));
    auto& boss = bossObject.AddComponent<BossController>();
    boss.spineController = bossSpine;
    // His clips are the controller's to choose, not the move updates'.
    if (bossSpine) bossSpine->SetAnimControlMode(Codes::Levels::Common::Characters::Spine::EAnimationControlMode::Manual);
}

// The chair's hit box: Adam on his seat.
void BuildChairHitBox(const ChairGameParts& parts) {
    auto& hitBox = Scenes::Templates::Area("ChairHitBox", parts.seat, {0, 2.0f, 0}, {2.4f, 4.0f});
    hitBox.gameObject().AddComponent<ChairHitBoxLocator>().connectedRigidbody = parts.chairBody;
}

// The thrown things: paths across the room at the heights Adam climbs through (his hit
// box is over his seat from 12 units up to the roof), straight throws and arcs in turn; two
// templates.
void BuildThrownThings(engine::Transform* room) {
    std::vector<engine::CurvePath*> paths;
    for (int i = 0; i < 7; ++i) {
        const float y = 11.5f + 6.0f * i;
        const std::string name = "ProjectilePath" + std::to_string(i);
        if (i % 2 == 0)
            paths.push_back(&L067Path(name, room, {{-13.0f, y - 1.0f, -1.0f}, {13.0f, y + 1.5f, -1.0f}}, engine::CurvePathKind::Polyline));
        else
            paths.push_back(&L067Path(name, room, {{-13.0f, y - 2.5f, -1.0f}, {-5.0f, y + 2.0f, -1.0f}, {5.0f, y + 2.0f, -1.0f}, {13.0f, y - 2.0f, -1.0f}},
                                      engine::CurvePathKind::Bezier));
    }
    std::vector<engine::CurvePath*> reversed(paths.rbegin(), paths.rend());
    auto& spawnerObject = Place("OfficeProjectileSpawner", room, {0, 0, 0});
    auto& spawner = spawnerObject.AddComponent<OfficeProjectileSpawnerController>();
    spawner.spawnPoints = {&Place("ProjectileSpawnLeft", &spawnerObject.transform(), {-13.0f, 5.0f, -1.0f}).transform(),
                           &Place("ProjectileSpawnRight", &spawnerObject.transform(), {13.0f, 6.0f, -1.0f}).transform()};
    spawner.spawnBuckets = {{0.6f, L067ProjectileTemplate("projectile_stapler_black", Color(0.15f, 0.15f, 0.18f, 1), {0.9f, 0.4f}, false, paths)},
                            {0.4f, L067ProjectileTemplate("projectile_paper_plane_white", Color(0.98f, 0.98f, 0.96f, 1), {1.0f, 0.5f}, true, reversed)}};
}

// The dust that falls from the ceiling once Adam's head is back in the office.
void BuildRoofDust(engine::Transform* room) {
    auto& dustObject = Place("RoofDust", room, {0, 8.8f, -1.0f});
    auto& dust = L067Puff(dustObject, Color(0.75f, 0.72f, 0.68f, 0.9f), 50, 2.5f);
    dust.main.gravityModifier = 0.6f;
    dustObject.AddComponent<RoofParticlesController>().roofParticles = &dust;
}

// The rooftop: the building's top under the sky, Adam's head and the cracks.
void BuildRooftop(engine::Transform* roof) {
    auto& shake = Place("RoofShakeGroup", roof, {0, 0, 0});
    auto* sg = &shake.transform();
    auto panelArea = [](const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size, const Color& c, int order) {
        auto& r = PlainArea(name, parent, at, size, c, order, Brinvale::Constants::SortingLayerName::Front);
        static const auto material = Scenes::Templates::PanelContent(2, "L067RoofContent");
        r.SetSharedMaterial(material);
        return &r;
    };
    // The roof's surface shakes with the head and the cracks.
    if (auto* surface = roof->Find("l067_roof_top_grey")) surface->SetParent(sg, true);
    panelArea("l067_roof_chimney_brick", sg, {9.0f, -3.0f, 0}, {1.6f, 3.4f}, Color(0.62f, 0.36f, 0.3f, 1), 2);
    auto& cracks = Place("RoofCracks", sg, {0, -5.0f, 0});
    for (int i = 0; i < 3; ++i) {
        auto* c = panelArea("l067_roof_crack_black_" + std::to_string(i), &cracks.transform(), {-1.2f + 1.2f * i, -0.6f, 0}, {0.18f, 1.4f},
                            Color(0.1f, 0.08f, 0.08f, 1), 4);
        c->transform().SetLocalEulerAngles({0, 0, -25.0f + 25.0f * i});
    }
    auto& head = Place("RoofAdamHead", sg, {0, -3.7f, 0});
    panelArea("l067_roof_adam_head_skin", &head.transform(), {0, 0, 0}, {1.8f, 1.8f}, Color(0.98f, 0.8f, 0.65f, 1), 5);
    panelArea("l067_roof_adam_hair_brown", &head.transform(), {0, 0.85f, 0}, {1.9f, 0.4f}, Color(0.35f, 0.22f, 0.12f, 1), 6);
    panelArea("l067_roof_adam_eyes_black", &head.transform(), {0, 0.1f, 0}, {0.9f, 0.18f}, Color(0.1f, 0.1f, 0.1f, 1), 6);
    head.SetActive(false);
    auto& poofObject = Place("RoofPoof", sg, {0, -4.2f, -0.1f});
    auto& poof = L067Puff(poofObject, Color(0.92f, 0.92f, 0.9f, 0.95f), 10, 1.0f, Brinvale::Constants::SortingLayerName::Front);
    // On an object of its own: the panel's content is hidden while the panel is closed.
    auto& rooftop = Place("Rooftop", nullptr, {0, 0, 0}).AddComponent<RooftopController>();
    rooftop.shakeGroup = sg;
    rooftop.adamHead = &head.transform();
    rooftop.crackGroup = &cracks.transform();
    rooftop.poofParticles = &poof;
}

// The finger duel across Taylor's desk: two hands out of sight until it opens.
void BuildFingerDuel(engine::Transform* duel) {
    L067DuelArea("l067_duel_wall_pale_green", duel, {0, 1.5f, 0.1f}, {14.0f, 15.0f}, Color(0.8f, 0.86f, 0.78f, 1), 10);
    L067DuelArea("l067_duel_desk_top_wood", duel, {0, -5.5f, 0.1f}, {14.0f, 6.0f}, Color(0.62f, 0.45f, 0.28f, 1), 11);
    auto& taylor = L067DuelHand<TaylorFencingFinger>("Taylor", duel, -5.0f, false, Color(0.95f, 0.82f, 0.3f, 1));
    auto& adam = L067DuelHand<AdamFencingFinger>("Adam", duel, 5.0f, true, Color(0.96f, 0.96f, 0.96f, 1));
    // The player's hand reads its own input component.
    adam.inputController = &adam.gameObject().AddComponent<Codes::Modules::InputSystem::GameInput>();
    adam.otherFencer = &taylor;
    taylor.otherFencer = &adam;
    auto& game = duel->gameObject().AddComponent<FencingGameController>();
    game.adamFinger = &adam;
    game.taylorFinger = &taylor;
}

}  // namespace

void BuildChairGame(const ChairGameParts& parts) {
    auto* room = parts.room;
    BuildBoss(room);
    BuildChairHitBox(parts);
    BuildThrownThings(room);
    BuildRoofDust(room);
    BuildRooftop(parts.roof);
    if (auto* duel = parts.fencing) BuildFingerDuel(duel);
}

}  // namespace Scenes::L067
