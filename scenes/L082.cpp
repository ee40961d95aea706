// "L082": inside the match-girl story. A snowy street of the fairy tale on New Year's Eve, the
// city's roofs along the bottom of a pale winter sky. Adam stands at the lower left holding a lit
// match; the player slides the story world under it. Candles on the street and the window sills
// and firewood piles catch fire when the flame rests on them; a cat sits off to the left with
// its tail out; to the right a missile waits on its rack with a fuse, and further right lies a
// little maze with grandpa beside it and a bomb behind its goal. High above the street two
// fireworks wait on their fuses; moving the world down that far brings grandma up to the match
// with her golden shield. The match burns out 140 s after "Interaction" and the level ends.
//
// The graph moves "Introduction" to "Interaction" after 2 s and "End" to "Exit" after 3 s; "End"
// comes from the match.
//
// Layout: see scenes/L082/L082Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L082/Container/ViewController/BombFuseController.h"
#include "Codes/Levels/L082/Container/ViewController/FlammableItems/FlammableItems.h"
#include "Codes/Levels/L082/Container/ViewController/MatchFlameController.h"
#include "Codes/Levels/L082/Container/ViewController/MazeGameController.h"
#include "Codes/Levels/L082/Container/ViewController/StoryControllers.h"
#include "Codes/Levels/L082/Gameplay/InStoryItemsPannerControl.h"
#include "Codes/Levels/L082/Gameplay/StoryDetectors.h"
#include "Codes/Levels/L082/InStoryMainActorController.h"
#include "Codes/Levels/L082/L082LevelFlow.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/L082/L082Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L082;
using namespace Codes::Levels::L082::Container::ViewController;
using namespace Codes::Levels::L082::Container::ViewController::FlammableItems;
using namespace Scenes::L082;
using namespace Scenes::Templates::BuilderNames;

const Color kInk(0.15f, 0.2f, 0.3f, 1);
const Color kFire(1.0f, 0.55f, 0.1f, 1);

engine::CircleCollider2D& CircleTrigger(engine::GameObject& go, float radius) {
    auto& c = go.AddComponent<engine::CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(true);
    return c;
}

engine::ParticleSystem& Particles(const std::string& name, engine::Transform* parent, const Vector3& at, const Color& color, float rate,
                                  float size, int order, bool emitting = true) {
    auto& go = Place(name, parent, at);
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.main.playOnAwake = true;
    p.main.loop = true;
    p.main.duration = 1.0f;
    p.main.startLifetime = engine::MinMaxCurve(0.3f, 0.6f);
    p.main.startSpeed = engine::MinMaxCurve(0.4f, 1.0f);
    p.main.startSize = engine::MinMaxCurve(size * 0.6f, size);
    p.main.startColor = color;
    p.main.maxParticles = 16;
    p.emission.rateOverTime = rate;
    p.emission.enabled = emitting;
    p.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    p.shape.radius = 0.15f;
    go.AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(order);
    return p;
}

// A fire shown when an item is lit (hidden until then).
engine::Transform& Fire(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order) {
    auto& r = PlainArea(name, parent, at, size, kFire, order);
    r.gameObject().SetActive(false);
    return r.transform();
}

template <class TItem>
TItem& Flammable(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& box) {
    auto& go = Place(name, parent, at);
    Trigger(go, box);
    return go.AddComponent<TItem>();
}

void Candle(int i, engine::Transform* panner, const Vector3& at) {
    auto& candle = Flammable<FlammableCandleController>("Candle" + std::to_string(i), panner, at, {2.4f, 2.6f});
    PlainArea("l082_candle_white", &candle.transform(), {0, -0.2f, 0}, {0.5f, 1.6f}, Color(0.96f, 0.94f, 0.86f, 1), 20);
    PlainArea("l082_candle_wick_black", &candle.transform(), {0, 0.7f, 0}, {0.08f, 0.25f}, Color(0.1f, 0.1f, 0.1f, 1), 21);
    candle.defaultFireTransform = &Fire("l082_candle_fire_orange", &candle.transform(), {0, 1.05f, 0}, {0.35f, 0.55f}, 22);
}

void Firewood(int i, engine::Transform* panner, const Vector3& at) {
    auto& wood = Flammable<FlammableFirewoodController>("Firewood" + std::to_string(i), panner, at, {2.8f, 2.0f});
    wood.gameObject().AddComponent<ViewTarget>();  // what the match lights
    PlainArea("l082_firewood_logs_brown", &wood.transform(), {0, -0.3f, 0}, {2.2f, 0.8f}, Color(0.5f, 0.32f, 0.18f, 1), 20);
    wood.defaultFireTransform = &Fire("l082_firewood_fire_orange", &wood.transform(), {0, 0.35f, 0}, {1.6f, 0.8f}, 21);
    auto& duck = PlainArea("l082_roast_duck_golden", &wood.transform(), {0, 1.3f, 0}, {1.4f, 0.8f}, Color(0.85f, 0.55f, 0.2f, 1), 23);
    duck.SetColor(Color(0.85f, 0.55f, 0.2f, 0));
    wood.roastDuck = &duck;
}

// A fuse: its lit end at `end`, its line (points in the fuse's own space, from the end on) and
// its spark, leading to `item`.
BombFuseController& Fuse(const std::string& name, engine::Transform* parent, const std::vector<Vector3>& points, FlammableBaseController* item) {
    auto& go = Place(name, parent, {0, 0, 0});
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.SetUseWorldSpace(false);
    line.SetPositions(points);
    line.SetStartWidth(0.15f);
    line.SetEndWidth(0.15f);
    line.SetStartColor(Color::white());
    line.SetEndColor(Color::white());
    line.SetSortingOrder(18);
    // The fuses share one material, a twisted cord (four twists a picture); each fuse writes
    // "_Fill" and "_Tiling" on its own copy, so the cord repeats by its length and its burnt
    // stretch is not drawn.
    static const auto shared = [] {
        auto m = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
        m->name = "L082FuseMaterial";
        m->SetMainTexture(Scenes::Templates::PaintedPicture("l082_fuse_cord", 16, 4, [](int x, int y, int, int) {
            return (x + y) % 4 == 0 ? Color(0.62f, 0.5f, 0.34f, 1) : Color(0.3f, 0.25f, 0.2f, 1);
        }));
        return m;
    }();
    line.SetSharedMaterial(shared);
    auto& spark = PlainArea("l082_fuse_spark_yellow", &go.transform(), points.front(), {0.4f, 0.4f}, Color(1.0f, 0.9f, 0.3f, 1), 19);
    spark.gameObject().SetActive(false);
    auto& fuse = go.AddComponent<BombFuseController>();
    fuse.sparkle = &spark.transform();
    fuse.connectedFlammableObj = item;
    return fuse;
}

template <class TEnd>
TEnd& FuseEnd(const std::string& name, engine::Transform* parent, const Vector3& at, BombFuseController& fuse) {
    auto& end = Flammable<TEnd>(name, parent, at, {2.2f, 2.2f});
    PlainArea("l082_fuse_end_cap_grey", &end.transform(), {0, 0, 0}, {0.5f, 0.5f}, Color(0.45f, 0.42f, 0.4f, 1), 19);
    end.defaultFireTransform = &Fire("l082_fuse_end_fire_orange", &end.transform(), {0, 0.3f, 0}, {0.4f, 0.5f}, 20);
    end.connectedFuseController = &fuse;
    return end;
}

template <class TFirework>
TFirework& Firework(const std::string& name, engine::Transform* group) {
    auto& holder = Place(name + "Holder", group, {0, 0, 0});
    PlainArea("l082_firework_rack_wood", &holder.transform(), {0, -0.3f, 0}, {1.4f, 0.4f}, Color(0.55f, 0.4f, 0.25f, 1), 20);
    auto& go = Place(name, &holder.transform(), {0, 0.8f, 0});
    PlainArea("l082_firework_tube_red", &go.transform(), {0, 0, 0}, {0.5f, 1.6f}, Color(0.85f, 0.15f, 0.2f, 1), 21);
    PlainArea("l082_firework_cone_gold", &go.transform(), {0, 1.0f, 0}, {0.5f, 0.4f}, Color(0.95f, 0.8f, 0.3f, 1), 21);
    auto& detector = Place(name + "Detector", &go.transform(), {0, 0.2f, 0});
    Trigger(detector, {0.6f, 1.8f});
    auto& marker = detector.AddComponent<Codes::Levels::L082::Gameplay::FireworkDetector>();
    auto& firework = go.AddComponent<TFirework>();
    firework.isTriggerable = false;
    firework.fireworkDetector = &marker;
    firework.defaultFireTransform = &Fire("l082_firework_tail_fire", &go.transform(), {0, -1.0f, 0}, {0.4f, 0.6f}, 20);
    return firework;
}

void BuildCat(engine::Transform* panner) {
    // The swishes stand beside the cat, not on it: the bite's swish shows after the cat has gone.
    auto& group = Place("CatGroup", panner, {-12.0f, 18.0f, 0});
    auto& cat = Place("Cat", &group.transform(), {0, 0, 0});
    auto* c = &cat.transform();
    PlainArea("l082_cat_body_grey", c, {0, 0, 0}, {2.4f, 1.6f}, Color(0.45f, 0.45f, 0.5f, 1), 20);
    PlainArea("l082_cat_head_grey", c, {0, 1.2f, 0}, {1.2f, 1.0f}, Color(0.5f, 0.5f, 0.55f, 1), 21);
    auto tail = [&](const char* name, float x) -> FlammableCatTailController& {
        auto& t = Flammable<FlammableCatTailController>(name, c, {x, -0.6f, 0}, {2.2f, 2.2f});
        PlainArea("l082_cat_tail_grey", &t.transform(), {0, 0, 0}, {1.6f, 0.35f}, Color(0.4f, 0.4f, 0.45f, 1), 19);
        return t;
    };
    auto& controller = cat.AddComponent<CatController>();
    controller.flammableTailLeft = &tail("CatTailLeft", -2.6f);
    controller.flammableTailRight = &tail("CatTailRight", 2.6f);
    auto whoosh = [&](const char* name, const Vector3& at) {
        return &PlainArea(name, &group.transform(), at, {1.8f, 0.5f}, Color(0.92f, 0.95f, 1.0f, 1), 24).transform();
    };
    controller.whooshToLeft = whoosh("l082_cat_whoosh_left", {-2.0f, 0.4f, 0});
    controller.whooshToRight = whoosh("l082_cat_whoosh_right", {2.0f, 0.4f, 0});
    controller.whooshToHead = whoosh("l082_cat_whoosh_head", {0, 2.2f, 0});
}

void BuildMissile(engine::Transform* panner) {
    auto& group = Place("MissileGroup", panner, {30.0f, 16.0f, 0});
    auto* g = &group.transform();
    auto& holder = Place("MissileHolder", g, {0, 0, 0});
    PlainArea("l082_missile_rack_grey", &holder.transform(), {0, -0.2f, 0}, {1.8f, 0.5f}, Color(0.4f, 0.42f, 0.45f, 1), 20);
    auto& missileObject = Place("Missile", &holder.transform(), {0, 1.4f, 0});
    PlainArea("l082_missile_body_olive", &missileObject.transform(), {0, 0, 0}, {0.7f, 2.2f}, Color(0.45f, 0.5f, 0.3f, 1), 21);
    PlainArea("l082_missile_nose_red", &missileObject.transform(), {0, 1.35f, 0}, {0.7f, 0.5f}, Color(0.8f, 0.2f, 0.15f, 1), 21);
    auto& missile = missileObject.AddComponent<FlammableMissileController>();
    missile.isTriggerable = false;
    missile.defaultFireTransform = &Fire("l082_missile_exhaust_fire", &missileObject.transform(), {0, -1.4f, 0}, {0.5f, 0.7f}, 20);
    auto& fuse = Fuse("MissileFuse", g, {{-3.0f, 3.0f, 0}, {-3.0f, 0.4f, 0}, {-0.4f, 0.4f, 0}}, &missile);
    FuseEnd<FlammableFuseEndController>("MissileFuseEnd", g, {-3.0f, 3.0f, 0}, fuse);
}

MazeGameController& BuildMaze(engine::Transform* world, engine::VirtualCamera& vcam) {
    auto& maze = Place("MazeGroup", world, kMazeCorner);
    auto* m = &maze.transform();
    PlainArea("l082_maze_floor_snow", m, {7.0f, 5.0f, 0}, {14.0f, 10.0f}, Color(0.9f, 0.92f, 0.95f, 1), 10);
    struct Wall {
        Vector3 at;
        Vector2 size;
    };
    const Wall walls[] = {{{7.0f, 0, 0}, {14.0f, 0.5f}}, {{5.5f, 10.0f, 0}, {11.0f, 0.5f}}, {{0, 6.5f, 0}, {0.5f, 7.0f}},
                          {{14.0f, 5.0f, 0}, {0.5f, 10.0f}}, {{4.0f, 3.0f, 0}, {0.5f, 6.0f}}, {{8.0f, 7.0f, 0}, {0.5f, 6.0f}},
                          {{11.0f, 3.25f, 0}, {0.5f, 6.5f}}};
    int i = 0;
    for (const Wall& w : walls) {
        auto& wall = Place("MazeWall" + std::to_string(i++), m, w.at);
        Trigger(wall, w.size);
        wall.AddComponent<Codes::Levels::L082::Gameplay::MazeWallDetector>();
        PlainArea("l082_maze_wall_hedge", &wall.transform(), {0, 0, 0}, w.size, Color(0.25f, 0.45f, 0.3f, 1), 11);
    }
    auto& start = Place("MazeStart", m, {-1.5f, 1.5f, 0});
    auto& startTrigger = Trigger(start, {2.0f, 2.5f});
    PlainArea("l082_maze_start_mat_blue", &start.transform(), {0, 0, 0}, {2.0f, 2.5f}, Color(0.5f, 0.65f, 0.9f, 1), 11);

    // The goal's fuse to the bomb behind the maze.
    auto& bombObject = Place("MazeBomb", m, {15.5f, 3.0f, 0});
    Trigger(bombObject, {1.4f, 1.4f});
    PlainArea("l082_maze_bomb_black", &bombObject.transform(), {0, 0, 0}, {1.4f, 1.4f}, Color(0.12f, 0.12f, 0.15f, 1), 20);
    auto& bomb = bombObject.AddComponent<FlammableMazeBombController>();
    bomb.isTriggerable = false;
    bomb.defaultFireTransform = &Fire("l082_maze_bomb_fuse_fire", &bombObject.transform(), {0.4f, 0.9f, 0}, {0.35f, 0.45f}, 21);
    auto& cracked = PlainArea("l082_maze_bomb_cracked_open", m, {15.5f, 3.0f, 0}, {2.0f, 1.6f}, Color(0.55f, 0.3f, 0.25f, 1), 20);
    cracked.gameObject().SetActive(false);
    bomb.bombCracked = &cracked;
    auto& fuse = Fuse("MazeBombFuse", m, {{12.5f, 11.8f, 0}, {15.5f, 11.8f, 0}, {15.5f, 3.8f, 0}}, &bomb);
    FuseEnd<FlammableFuseEndForMazeBombController>("MazeGoal", m, {12.5f, 11.8f, 0}, fuse);

    // Grandpa beside the entrance, with his arrow to the start, his countdown and his win sign.
    auto& home = Place("GrandpaHome", m, {-3.0f, 7.0f, 0});
    auto& grandpaObject = Place("Grandpa", &home.transform(), {0, 0, 0});
    auto* gp = &grandpaObject.transform();
    PlainArea("l082_grandpa_coat_brown", gp, {0, 0, 0}, {1.6f, 2.6f}, Color(0.45f, 0.32f, 0.22f, 1), 25);
    PlainArea("l082_grandpa_head_skin", gp, {0, 1.7f, 0}, {1.0f, 1.0f}, Color(0.95f, 0.78f, 0.62f, 1), 26);
    PlainArea("l082_grandpa_beard_white", gp, {0, 1.25f, 0}, {0.9f, 0.5f}, Color(0.97f, 0.97f, 0.97f, 1), 27);
    auto& arrow = PlainArea("l082_grandpa_arrow_red", gp, {1.0f, -2.2f, 0}, {0.6f, 0.9f}, Color(0.85f, 0.2f, 0.2f, 1), 27);
    auto& count = Label("GrandpaCountDown", gp, {0, 3.0f, 0}, "30", 12.0f, {2.0f, 1.2f}, 28, kInk);
    count.gameObject().SetActive(false);
    auto& win = PlainArea("l082_grandpa_win_sign_gold", gp, {0, 3.0f, 0}, {1.6f, 1.0f}, Color(0.95f, 0.8f, 0.25f, 1), 28);
    win.gameObject().SetActive(false);
    auto& grandpa = grandpaObject.AddComponent<GrandpaController>();
    grandpa.arrowSprite = &arrow;
    grandpa.countDownText = &count;
    grandpa.winSprite = &win;
    grandpa.targetTransform = &Place("GrandpaTarget", nullptr, kGrandpaTarget).transform();

    auto& game = Place("MazeGame", m, {0, 0, 0}).AddComponent<MazeGameController>();
    game.startTrigger = &startTrigger;
    game.grandpaController = &grandpa;
    game.mainCam = &vcam;
    // (matchTriggerForMazeGame is set with the match.)
    return game;
}

void BuildSky(engine::Transform* world) {
    auto& sky = Place("SkyGroup", world, {0, 0, 0});
    auto* s = &sky.transform();
    for (int i = 0; i < 6; ++i)
        PlainArea("l082_sky_star_pale", s, {-4.0f + 5.5f * static_cast<float>(i), 162.0f + static_cast<float>((i * 7) % 5), 0}, {0.3f, 0.3f},
                  Color(1.0f, 0.97f, 0.8f, 1), 5);
    auto& group = Place("FireworkGroup", s, kFireworkGroup);
    auto& firework = Firework<FlammableFireworkController>("Firework", &group.transform());
    const Vector3 e = kFireworkFuseEnd;
    auto& fuse = Fuse("FireworkFuse", s, {e, {e.x + 6, e.y - 6, 0}, {e.x + 6, e.y - 24, 0}, {e.x + 0.3f, e.y - 29, 0}}, &firework);
    FuseEnd<FlammableFuseEndController>("FireworkFuseEnd", s, e, fuse);

    auto& regenerate = Place("RegenerateFireworkGroup", s, kRegenerateGroup);
    PlainArea("l082_firework_crate_wood", &regenerate.transform(), {1.4f, -0.2f, 0}, {1.0f, 0.8f}, Color(0.6f, 0.45f, 0.28f, 1), 20);
    auto& second = Firework<FlammableRegenerateFireworkController>("RegenerateFirework", &regenerate.transform());
    const Vector3 r = kRegenerateFuseEnd;
    auto& secondFuse = Fuse("RegenerateFireworkFuse", s, {r, {r.x, r.y - 29, 0}}, &second);
    FuseEnd<FlammableFuseEndController>("RegenerateFireworkFuseEnd", s, r, secondFuse);
}

void BuildGrandma() {
    auto& grandmaObject = Place("Grandma", nullptr, kGrandmaStart);
    auto* g = &grandmaObject.transform();
    PlainArea("l082_grandma_shawl_purple", g, {0, 0, 0}, {2.0f, 3.2f}, Color(0.5f, 0.35f, 0.55f, 1), 40);
    PlainArea("l082_grandma_head_skin", g, {0, 2.1f, 0}, {1.1f, 1.1f}, Color(0.95f, 0.8f, 0.66f, 1), 41);
    auto& shieldObject = Place("GrandmaShield", g, kShieldOffset);
    CircleTrigger(shieldObject, kShieldRadius);
    auto& shield = shieldObject.AddComponent<Codes::Levels::L082::Gameplay::ShieldDetector>();
    PlainArea("l082_grandma_shield_gold", &shieldObject.transform(), {0, 0, 0}, {2.6f, 2.6f}, Color(0.95f, 0.8f, 0.3f, 0.8f), 42);
    auto& explosion = Place("ShieldExplosion", g, kShieldOffset);
    PlainArea("l082_shield_explosion_white", &explosion.transform(), {0, 0, 0}, {3.4f, 3.4f}, Color(1.0f, 0.98f, 0.85f, 1), 43);
    Particles("ShieldExplosionSparks", &explosion.transform(), {0, 0, 0}, Color(1.0f, 0.85f, 0.3f, 1), 30.0f, 0.4f, 44);
    explosion.SetActive(false);
    auto& grandma = grandmaObject.AddComponent<GrandmaController>();
    grandma.targetTransform = &Place("GrandmaTarget", nullptr, kGrandmaTarget).transform();
    grandma.explosionParticle = &explosion.transform();
    grandma.shield = &shield;
}

void BuildBackground() {
    auto& back = Place("StoryBackground", nullptr, {0, 0, 0});
    auto* b = &back.transform();
    PlainArea("l082_winter_sky_pale", b, kViewCentre, {40.0f, 24.0f}, Color(0.78f, 0.82f, 0.9f, 1), -100);
    auto& city = Place("BackgroundGroup", b, {10.0f, 12.5f, 0});
    auto* c = &city.transform();
    auto& houses = Place("l082_city_houses", c, {0, 0, 0});
    for (int i = 0; i < 8; ++i) {
        const float h = 2.0f + static_cast<float>((i * 5) % 4);
        PlainArea("l082_city_roof_slate", &houses.transform(), {-17.5f + 5.0f * static_cast<float>(i), h * 0.5f, 0}, {4.2f, h},
                  Color(0.55f, 0.58f, 0.66f, 1), -90);
    }
    auto& ruins = Place("l082_city_ruins", c, {0, 0, 0});
    for (int i = 0; i < 8; ++i)
        PlainArea("l082_city_ruin_smoke", &ruins.transform(), {-17.5f + 5.0f * static_cast<float>(i), 0.6f, 0}, {4.2f, 1.2f},
                  Color(0.35f, 0.3f, 0.3f, 1), -90);
    PlainArea("l082_city_blast_orange", &ruins.transform(), {0, 3.0f, 0}, {14.0f, 5.0f}, Color(1.0f, 0.6f, 0.2f, 1), -91);
    ruins.SetActive(false);
    auto idle = Clip("Idle", 1.0f, true);
    auto explode = Clip("Explode", 1.0f, false);
    explode->SetCurve("l082_city_houses", engine::AnimatedProperty::Active, {{0.0f, 0.0f}, {1.0f, 0.0f}});
    explode->SetCurve("l082_city_ruins", engine::AnimatedProperty::Active, {{0.0f, 1.0f}, {1.0f, 1.0f}});
    // The blast is a flash: the ruins' smoke stays, the blast is gone after 0.6 s.
    explode->SetCurve("l082_city_ruins/l082_city_blast_orange", engine::AnimatedProperty::Active, {{0.0f, 1.0f}, {0.6f, 0.0f}, {1.0f, 0.0f}});
    auto& animator = city.AddComponent<engine::Animator>();
    animator.SetController(Scenes::Templates::TriggeredStates("L082City", {idle, explode}, {{"Explode", "Explode"}}));
    city.AddComponent<BackgroundGroupController>().animator = &animator;
    PlainArea("l082_street_snow_white", b, {10.0f, 11.0f, 0}, {40.0f, 3.0f}, Color(0.96f, 0.97f, 0.99f, 1), -80);
}

// The match Adam holds: its picture, glow, flame (the trigger the items watch), the flame's
// particles and bubble, and the smaller trigger that counts in the maze.
MatchFlameController& BuildMatch(MazeGameController& maze) {
    auto& match = Place("Match", nullptr, kMatch);
    auto& body = match.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* mt = &match.transform();
    auto& stick = PlainArea("l082_match_stick_wood", mt, {0, -0.1f, 0}, {0.22f, 1.6f}, Color(0.85f, 0.7f, 0.45f, 1), 60);
    // The lit head, its flame and the glow go out together (the glow's object is hidden).
    auto& glow = PlainArea("l082_match_glow_warm", mt, {0, 1.0f, 0}, {2.2f, 2.2f}, Color(1.0f, 0.85f, 0.5f, 0.45f), 59);
    auto& lit = Place("MatchLit", mt, {0, 0, 0});
    PlainArea("l082_match_head_red", &lit.transform(), {0, 0.75f, 0}, {0.3f, 0.3f}, Color(0.7f, 0.15f, 0.1f, 1), 61);
    PlainArea("l082_match_flame_orange", &lit.transform(), kFlame - kMatch + Vector3(0, 0.1f, 0), {0.45f, 0.7f}, kFire, 62);
    auto& flameObject = Place("MatchFlame", mt, kFlame - kMatch);
    CircleTrigger(flameObject, kFlameRadius);
    auto* f = &flameObject.transform();
    auto& core = Particles("FireCore", f, {0, 0.1f, 0}, Color(1.0f, 0.7f, 0.2f, 1), 14.0f, 0.25f, 63);
    auto& overlay = Particles("FireCoreOverlay", f, {0, 0.25f, 0}, Color(1.0f, 0.95f, 0.6f, 1), 10.0f, 0.15f, 64);
    auto& sparkle = Particles("Sparkle", f, {0, 0.2f, 0}, Color(1.0f, 1.0f, 0.75f, 1), 24.0f, 0.12f, 65, false);
    auto& flame = flameObject.AddComponent<MatchFlameController>();
    flame.fireCoreParticleSystem = &core;
    flame.fireCoreOverlayParticleSystem = &overlay;
    flame.sparkleParticleSystem = &sparkle;
    flame.spriteRenderer = &stick;
    flame.matchGlow = &glow;
    lit.transform().SetParent(&glow.transform(), true);
    // The burnt match: charred black at the top, grey below (drawn on the stick's place and tint).
    flame.burnOutSprite = engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l082_match_burnt", 8, 8,
                                          [](int, int y, int, int) { return y >= 6 ? Color(0.05f, 0.05f, 0.05f, 1) : Color(0.3f, 0.3f, 0.3f, 1); }),
        {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f);
    auto& bubble = Scenes::Templates::MangaBubble("MatchBubble", nullptr, {17.0f, 20.0f, 0}, {4.0f, 2.4f}, 70, {.prefix = "l082", .ink = kInk});
    auto& vision = Place("MatchBubbleVision", bubble.InBubbleContainer(), {0, 0, 0});
    PlainArea("l082_vision_stove_iron", &vision.transform(), {-1.0f, -0.3f, 0}, {1.4f, 1.6f}, Color(0.3f, 0.3f, 0.35f, 1), 72);
    PlainArea("l082_vision_goose_golden", &vision.transform(), {1.0f, -0.4f, 0}, {1.6f, 1.0f}, Color(0.9f, 0.6f, 0.25f, 1), 72);
    flame.bubble = &bubble;
    auto& mazeTrigger = Place("MatchMazeTrigger", mt, kFlame - kMatch);
    maze.matchTriggerForMazeGame = &CircleTrigger(mazeTrigger, kMazeTriggerRadius);
    return flame;
}

void BuildLevel() {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L082LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L082LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L082_A0", "L082_A1", "L082_A2", "L082_A3"});

    // ---- the camera and the page
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddLevelPage(rig, flow);
    auto& vcam = Scenes::Templates::AddVirtualCamera(rig, "VcamStory", {kViewCentre.x, kViewCentre.y, -10}, 9.0f);
    vcam.SetPriority(10);

    BuildBackground();

    // ---- the story world: the main actor, moved by the player the opposite way
    auto& world = Place("StoryWorld", nullptr, {0, 0, 0});
    auto& body = Scenes::Templates::FloatingBody(world);
    auto& mover = world.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = &body;
    mover.moveSpeed = kWorldMoveSpeed;
    mover.maxMoveMagnitude = kWorldMaxMove;
    auto& input = world.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto* w = &world.transform();

    auto& pannerObject = Place("ItemsPanner", w, {0, 0, 0});
    auto* p = &pannerObject.transform();
    int n = 0;
    for (float x : {-4.0f, 2.0f, 16.0f, 22.0f}) Candle(++n, p, {x, 14.5f, 0});
    for (float x : {-4.0f, 2.0f, 8.0f, 14.0f, 20.0f}) Candle(++n, p, {x, 21.5f, 0});
    n = 0;
    // The firewood piles lie beside the upper candles, each between two of them: low enough that
    // the goal title and the sticker bar over the top of the view leave them in sight.
    for (float x : {5.0f, 11.0f, 17.0f, 23.0f}) Firewood(++n, p, {x, 22.2f, 0});
    BuildCat(p);
    BuildMissile(p);
    pannerObject.AddComponent<Codes::Levels::L082::Gameplay::InStoryItemsPannerControl>();

    auto& maze = BuildMaze(w, vcam);
    BuildSky(w);
    auto& flame = BuildMatch(maze);

    auto& actor = world.AddComponent<InStoryMainActorController>();
    actor.inputController = &input;
    actor.smoothMoverController = &mover;
    world.AddComponent<Codes::Debugger::ViewSteeredPart>().shownPart = &flame.transform().parent()->gameObject();

    BuildGrandma();

    // ---- Adam holding the match
    // Sized on his own object: the bite's squash tweens the skeleton's scale y to 0.9 and back to
    // 1, so the skeleton's object keeps the scale 1.
    auto& adam = Place("AdamInStory", nullptr, {8.3f, 11.2f, 0});
    adam.transform().SetLocalScale({1.4f, 1.4f, 1});
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(
        adam, {.level = "L082", .skeleton = "AdamMatchGirl_SkeletonData", .skin = "Adam_MatchGirl_Default", .sortingOrder = 55});
    adam.AddComponent<AdamMatchGirlController>().adamSpine = spine;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L082") { BuildLevel(); }
