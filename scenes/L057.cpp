// "L057": the zombie dream. Teenage Adam, in his pyjamas, dreams of a night among zombies: inside
// the dream's cloud he walks a field with a branch pile at the left, a hamburger in the middle and
// a rifle by a cart at the right, while two zombies patrol. Stepping into the branch pile makes a
// noise: the patrols run to it and Adam is caught; 4 s later the dream starts over. Taking the
// rifle seats him in the cart and opens the shooting view in a second frame at the right: the gun
// at its bottom, zombies coming in waves through the gap between two walls of crates to the attack
// point under the gun. The night lasts 120 s of play (3 s more after each catch); at dawn the
// bubble of the view that shows bursts and Adam wakes in his bed.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after 1 s
// and "End" to "Exit" after 4 s, since nothing in the level's code does; "End" comes at dawn.
//
// No art exists: the props are plain shapes named after what they show; Adam and the zombies are
// skeletons drawn with their parts' stand-in shapes.
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L057/Container/Interaction/DreamInteractables.h"
#include "Codes/Levels/L057/Container/ViewController/DreamControllers.h"
#include "Codes/Levels/L057/L057LevelFlow.h"
#include "Codes/Levels/L057/ZombieDreamMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/navigation/NavObstacle2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/Templates/FreeWalker.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L057;
using namespace Codes::Levels::L057::Container;
using namespace Codes::Levels::L057::Container::ViewController;
using namespace Codes::Levels::L057::Container::Interaction;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Spine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr const char* kPage = Scenes::Templates::kPageSortingLayer;
constexpr float kCameraSize = 9.0f;
constexpr float kFloorY = -5.0f;
constexpr Vector3 kAdamStart{-5.0f, kFloorY, 0};
constexpr float kPileX = -11.5f;
constexpr float kHamburgerX = 0.5f;
constexpr float kRifleX = 6.0f;
// The ink of the props' names, light on the night.
constexpr Color kPropInk{0.97f, 0.95f, 0.85f, 1};
// The shooting view: a panel hung under the camera, off at the right until the frame splits.
constexpr float kFpsPanelEndX = 40.0f;
constexpr float kFpsPanelSplitX = 7.8f;
constexpr Vector2 kFpsPanelSize{15.0f, 17.0f};
// The shooting view is drawn only inside the frame's right panel: when the frames merge after a
// catch, that panel closes and the view goes with it, and the next split wipes it in again.
constexpr int kShootingPanel = 2;

const std::shared_ptr<engine::Material>& ShootingPanelContent() {
    static auto m = Scenes::Templates::PanelContent(kShootingPanel, "L057ShootingContent");
    return m;
}

// Every picture under `root` (inactive ones included) drawn only inside the shooting panel.
void DrawInShootingPanel(engine::GameObject& root) {
    for (auto* r : root.GetComponentsInChildren<engine::Renderer>(true)) r->SetSharedMaterial(ShootingPanelContent());
}

engine::SpriteRenderer& Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

engine::SpriteRenderer& Shape(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                              const char* layer = kMiddle) {
    auto& r = Scenes::Templates::AddProp(name, parent, at, size, order);
    r.SetSortingLayerName(layer);
    return r;
}

void Text(const std::string& name, engine::Transform* parent, const Vector3& at, const char* text, float size, const Vector2& box, int order,
          const Color& color, const char* layer = kMiddle) {
    Scenes::Templates::Label(name, parent, at, text, size, box, order, color).SetSortingLayerName(layer);
}

// A prop's name on its own dark board `boardWidth` wide, readable over the night field, the
// grass and the dawn sky alike.
constexpr Color kLabelBoard{0.14f, 0.11f, 0.16f, 1};
void BoardText(const std::string& name, engine::Transform* parent, const Vector3& at, const char* text, float size, const Vector2& box,
               float boardWidth, int order, const Color& color, const char* layer = kMiddle) {
    Flat("l057_label_board_dark", parent, at, {boardWidth, box.y}, kLabelBoard, order - 1, layer);
    Text(name, parent, at, text, size, box, order, color, layer);
}

template <class T>
T* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int order, float scale, const char* layer = kMiddle) {
    return Scenes::Templates::SkeletonFigure<T>(
        owner, {.level = "L057", .skeleton = skeleton, .skin = skin, .sortingOrder = order, .scale = scale, .sortingLayer = layer});
}

engine::ParticleSystem& Flames(engine::Transform* parent, const Vector3& at, int order, const char* layer) {
    auto& go = Place("DawnFlames", parent, at);
    auto& fire = go.AddComponent<engine::ParticleSystem>();
    fire.main.playOnAwake = true;
    fire.main.loop = true;
    fire.main.duration = 1.0f;
    fire.main.startLifetime = engine::MinMaxCurve(0.4f, 0.8f);
    fire.main.startSpeed = engine::MinMaxCurve(1.0f, 2.0f);
    fire.main.startSize = engine::MinMaxCurve(0.3f, 0.6f);
    fire.main.startColor = Color(1.0f, 0.55f, 0.1f, 1);
    fire.main.maxParticles = 24;
    fire.emission.rateOverTime = 24.0f;
    fire.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    fire.shape.radius = 0.5f;
    auto& r = go.AddComponent<engine::ParticleSystemRenderer>();
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    go.SetActive(false);
    return fire;
}

// The cart's motion lines: still, or streaming back behind the rolling cart.
std::shared_ptr<engine::AnimatorController> DashLineController() {
    auto c = std::make_shared<engine::AnimatorController>("L057DashLine");
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Idle", Scenes::Templates::Clip("L057DashLineIdle", 1.0f, true));
    auto play = Scenes::Templates::Clip("ANM_Dashline_Play", 0.4f, true);
    play->SetCurve("DashLinesLook", engine::AnimatedProperty::LocalPositionX, {{0, 0.0f}, {0.4f, -0.8f}});
    layer.AddState("ANM_Dashline_Play", play);
    return c;
}

// ---- the dream's cloud ----

DreamBubbleControl& Bubble(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector3 (&places)[4], const float (&scales)[4],
                           const char* layer, int order) {
    auto& root = Place(name, parent, at);
    auto& bubble = root.AddComponent<DreamBubbleControl>();
    for (int i = 0; i < 4; ++i) {
        auto& outline = Place(name + "Outline" + std::to_string(i), &root.transform(), places[i]);
        Flat("l057_dream_cloud_outline_ink", &outline.transform(), {0, 0, 0}, {1, 1}, Color(0.3f, 0.25f, 0.4f, 1), order - 1, layer);
        auto& main = Place(name + "Main" + std::to_string(i), &root.transform(), places[i]);
        main.transform().SetLocalScale({scales[i], scales[i], 1});
        Flat("l057_dream_cloud_lavender", &main.transform(), {0, 0, 0}, {1, 1}, Color(0.86f, 0.82f, 0.96f, 1), order, layer);
        bubble.subBubblesMain.emplace_back(&main.transform());
        bubble.subBubblesOutline.emplace_back(&outline.transform());
    }
    return bubble;
}

// ---- the normal view ----

struct NightParts {
    engine::GameObject* scene = nullptr;
    PatrolEnemyController* left = nullptr;
    PatrolEnemyController* right = nullptr;
    BranchPile* pile = nullptr;
    engine::Transform* hamburger = nullptr;
    engine::Transform* rifle = nullptr;
};

PatrolEnemyController& Patrol(const std::string& name, engine::Transform* parent, float x, std::initializer_list<float> points) {
    auto& go = Place(name, parent, {x, kFloorY + 1.5f, 0});
    auto& pulse = Place("Pulse", &go.transform(), {0, 0, 0});
    auto& idle = pulse.AddComponent<Codes::Levels::Common::IdleScaleControl>();
    idle.scaleIntensity = {0.0f, 0.03f, 0.0f};
    idle.scaleFrequency = 4.0f;
    Figure<Spine>(pulse, "Zombie_SkeletonData", "Zombie_Patrol", 40, 1.6f);
    Flames(&go.transform(), {0, 1.0f, 0}, 45, kMiddle);
    auto& patrol = go.AddComponent<PatrolEnemyController>();
    patrol.moveSpeed = 1.2f;
    int i = 0;
    for (float px : points) patrol.patrolPoints.emplace_back(&Place(name + "Point" + std::to_string(i++), parent, {px, kFloorY + 1.5f, 0}).transform());
    return patrol;
}

// The sky, the sun and the clock that brings the dawn over the field.
void BuildSkyAndClock(engine::Transform* t) {
    // The haze behind the dream's cloud, which shows while the cloud bursts.
    Flat("l057_dream_haze_grey_blue", t, {0, 8.0f, 0}, {40, 6.0f}, Color(0.74f, 0.78f, 0.9f, 1), -90, kBack);
    // The clock colours the trees and bushes under its own object (their stand-in colours tinted).
    auto& clockObject = Place("NightClock", t, {0, 0, 0});
    for (const auto& [x, h] : {std::pair{-13.0f, 5.0f}, std::pair{-7.5f, 6.0f}, std::pair{3.5f, 5.5f}, std::pair{12.5f, 6.5f}})
        Shape("l057_tree_silhouette_green", &clockObject.transform(), {x, kFloorY + 1.5f + h / 2, 0}, {2.2f, h}, -40, kBack);
    for (float x : {-2.5f, 9.0f}) Shape("l057_bush_round_green", &clockObject.transform(), {x, kFloorY + 1.2f, 0}, {2.4f, 1.2f}, -38, kBack);
    auto& clock = clockObject.AddComponent<WaitTillDawnController>();
    clock.needChangeColorSky = &Flat("l057_night_sky", t, {0, 0.5f, 0}, {40, 11}, Color(1, 1, 1, 1), -60, kBack);
    clock.skyGradient.keys = {{0.0f, Color(0.1f, 0.12f, 0.3f, 1)}, {0.7f, Color(0.35f, 0.3f, 0.55f, 1)}, {1.0f, Color(0.98f, 0.78f, 0.55f, 1)}};
    clock.spriteRenderersGradient.keys = {{0.0f, Color(0.35f, 0.4f, 0.6f, 1)}, {1.0f, Color(1, 1, 1, 1)}};
    // Behind the field at night, it rises to just under the title band at dawn.
    auto& sunPivot = Place("SunPivot", t, {-9.0f, -16.0f, 0});
    auto& sun = Place("Sun", &sunPivot.transform(), clock.sunDownPos);
    Flat("l057_sun_orange", &sun.transform(), {0, 0, 0}, {2.0f, 2.0f}, Color(1.0f, 0.72f, 0.2f, 1), -55, kBack);
    clock.sun = &sun.transform();
    BoardText("NightSign", t, {0, 4.8f, 0}, "HOLD OUT TILL DAWN", 5.0f, {12, 1}, 6.4f, -35, Color(0.95f, 0.95f, 0.85f, 1), kBack);
}

// The rifle by the cart at the right.
engine::Transform* BuildRifleAndCart(engine::Transform* t) {
    auto& rifleObject = Place("Rifle", t, {kRifleX, kFloorY, 0});
    Shape("l057_rifle_dark_wood", &rifleObject.transform(), {0, 0.9f, 0}, {0.4f, 1.8f}, 12);
    BoardText("RifleLabel", &rifleObject.transform(), {0, 2.4f, 0}, "RIFLE", 3.5f, {3, 0.7f}, 1.6f, 20, kPropInk);
    auto& rifle = Scenes::Templates::Touchable<RifleInteractable>(rifleObject.transform(), {1.6f, 2.0f}, {0, 0.9f, 0}, "Grab", "RifleTouch");
    auto& cart = Place("Cart", t, {kRifleX + 3.0f, kFloorY, 0});
    Shape("l057_cart_body_red", &cart.transform(), {0, 0.9f, 0}, {3.0f, 1.2f}, 14);
    BoardText("CartLabel", &cart.transform(), {0, 0.9f, 0}, "CART", 3.5f, {2.8f, 0.7f}, 1.4f, 20, kPropInk);
    for (const auto& [name, x] : {std::pair{"CartWheelLeft", -0.9f}, std::pair{"CartWheelRight", 0.9f}}) {
        auto& wheel = Place(name, &cart.transform(), {x, 0.25f, 0});
        Shape("l057_cart_wheel_black", &wheel.transform(), {0, 0, 0}, {0.7f, 0.7f}, 15);
        Shape("l057_cart_wheel_spoke_grey", &wheel.transform(), {0, 0, 0}, {0.7f, 0.12f}, 16);
        (x < 0 ? rifle.wheelLeft : rifle.wheelRight) = &wheel.transform();
    }
    auto& seated = Place("AdamInCart", &cart.transform(), {0, 1.3f, 0});
    Figure<AdamSpine>(seated, "AdamTeenPajama_SkeletonData", "Adam_Teen_Pajama", 13, 1.4f);
    auto& dash = Place("CartDashLines", &cart.transform(), {-2.2f, 0.9f, 0});
    auto& lines = Place("DashLinesLook", &dash.transform(), {0, 0, 0});
    Shape("l057_cart_dash_lines_white", &lines.transform(), {0, 0, 0}, {1.2f, 0.8f}, 13);
    auto& animator = dash.AddComponent<engine::Animator>();
    animator.SetController(DashLineController());
    rifle.cartPivot = &cart.transform();
    rifle.adamInCart = &seated.transform();
    rifle.dashLineAnimator = &animator;
    rifle.cartTargetX = kRifleX + 7.0f;
    return &rifleObject.transform();
}

// The field's ends for Adam's feet.
void BuildFieldEnds(engine::Transform* t) {
    for (const auto& [name, at, size] : {std::tuple{"FieldLeftEnd", Vector3{-15.2f, kFloorY, 0}, Vector2{1, 8}},
                                         std::tuple{"FieldRightEnd", Vector3{15.2f, kFloorY, 0}, Vector2{1, 8}},
                                         std::tuple{"FieldFront", Vector3{0, kFloorY - 2.6f, 0}, Vector2{32, 1}},
                                         std::tuple{"FieldBack", Vector3{0, kFloorY + 1.8f, 0}, Vector2{32, 1}}}) {
        auto& wall = Place(name, t, at);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

NightParts BuildNight() {
    NightParts parts;
    auto& scene = Place("NightScene", nullptr, {0, 0, 0});
    parts.scene = &scene;
    auto* t = &scene.transform();
    Flat("l057_field_grass_green", t, {0, -6.5f, 0}, {40, 7.0f}, Color(0.52f, 0.66f, 0.44f, 1), -50, kBack);
    BuildSkyAndClock(t);

    // The branch pile at the left, its "CRACK!" bubble above it.
    auto& pileObject = Place("BranchPile", t, {kPileX, kFloorY, 0});
    Shape("l057_branch_pile_brown", &pileObject.transform(), {0, 0.3f, 0}, {2.6f, 1.0f}, 10);
    Scenes::Templates::Trigger(pileObject, {2.2f, 1.2f}).SetOffset({0, 0.3f});
    auto& pileBubble = Place("PileBubble", &pileObject.transform(), {0, 3.2f, 0});
    Flat("l057_pile_bubble_white", &pileBubble.transform(), {0, 0, 0}, {3.0f, 1.2f}, Color(1, 1, 1, 1), 60);
    Text("PileBubbleText", &pileBubble.transform(), {0, 0, 0}, "CRACK!", 5.0f, {2.8f, 1.0f}, 61, Color(0.2f, 0.1f, 0.1f, 1));
    BoardText("BranchPileLabel", &pileObject.transform(), {0, 2.0f, 0}, "BRANCHES", 3.5f, {4, 0.7f}, 2.5f, 20, kPropInk);
    auto& pile = pileObject.AddComponent<BranchPile>();
    pile.bubble = &pileBubble.transform();
    parts.pile = &pile;

    // The hamburger in the middle.
    auto& burgerObject = Place("Hamburger", t, {kHamburgerX, kFloorY, 0});
    Shape("l057_hamburger_bun_tan", &burgerObject.transform(), {0, 0.35f, 0}, {1.1f, 0.7f}, 12);
    BoardText("HamburgerLabel", &burgerObject.transform(), {0, 1.6f, 0}, "HAMBURGER", 3.5f, {4, 0.7f}, 2.8f, 20, kPropInk);
    auto& burger = Scenes::Templates::Touchable<HamburgerInteractable>(burgerObject.transform(), {1.4f, 1.4f}, {0, 0.5f, 0}, "Grab");
    (void)burger;
    parts.hamburger = &burgerObject.transform();

    parts.rifle = BuildRifleAndCart(t);

    // The two patrols, one each side.
    parts.left = &Patrol("PatrolZombieLeft", t, -8.0f, {-13.0f, -8.0f, -4.0f});
    parts.right = &Patrol("PatrolZombieRight", t, 10.0f, {4.0f, 9.0f, 13.5f});

    BuildFieldEnds(t);
    return parts;
}

ZombieDreamMainActorController& BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    adam.SetLayer(Layer::LayerId::Player);
    auto [body, input, mover] = Scenes::Templates::AddFreeWalker(adam);
    auto& own = adam.AddComponent<engine::CircleCollider2D>();
    own.SetRadius(0.4f);
    own.SetOffset({0, 0.4f});
    // His reach sits on a child of its own: the rifle turns away an actor on his own object.
    auto& interactor = Scenes::Templates::AddReachOnChild(adam, {0, 1.2f, 0}, 1.0f, 4.0f);
    auto* spine = Figure<AdamSpine>(adam, "AdamTeenPajama_SkeletonData", "Adam_Teen_Pajama", 50, 2.0f);
    mover.spineController = spine;
    auto& actor = adam.AddComponent<ZombieDreamMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    return actor;
}

// ---- the shooting view ----

std::shared_ptr<engine::Prefab> BulletTemplate() {
    if (auto found = engine::Prefab::Find("L057/Bullet")) return found;
    return engine::Prefab::Register("L057/Bullet", [](engine::GameObject& root) {
        auto& look = Place("BulletLook", &root.transform(), {0, 0, 0});
        Scenes::Templates::AddPicture(look, "l057_bullet_brass", {0.2f, 0.6f}, 560).SetSortingLayerName(kPage);
        Scenes::Templates::FloatingBody(root);
        Scenes::Templates::Trigger(root, {0.3f, 0.6f});
        root.AddComponent<BulletAttack>();
        DrawInShootingPanel(root);
    });
}

std::shared_ptr<engine::Prefab> PoofTemplate() {
    if (auto found = engine::Prefab::Find("L057/BulletPoof")) return found;
    return engine::Prefab::Register("L057/BulletPoof", [](engine::GameObject& root) {
        Scenes::Templates::AddPicture(root, "l057_bullet_poof_yellow", {0.8f, 0.8f}, 565).SetSortingLayerName(kPage);
        DrawInShootingPanel(root);
        engine::Destroy(&root, 0.3f);
    });
}

std::shared_ptr<engine::Prefab> ZombieTemplate() {
    if (auto found = engine::Prefab::Find("L057/Zombie")) return found;
    return engine::Prefab::Register("L057/Zombie", [](engine::GameObject& root) {
        auto& body = Scenes::Templates::FloatingBody(root, 2.0f);
        body.SetMass(1.0f);
        // A trigger: the crowd keeps the zombies apart, and bullets and the catching trigger meet it.
        auto& box = root.AddComponent<engine::BoxCollider2D>();
        box.SetSize({1.4f, 1.6f});
        box.SetIsTrigger(true);
        auto& agent = root.AddComponent<engine::NavAgent2D>();
        agent.SetMaxSpeed(2.2f);
        agent.SetAvoidRadius(0.5f);
        agent.SetStoppingDistance(0.1f);
        auto& zombie = root.AddComponent<ZombieController>();
        auto& lookHolder = Place("ZombieBody", &root.transform(), {0, -0.8f, 0});
        zombie.spineController = Figure<Spine>(lookHolder, "Zombie_SkeletonData", "CorpseTop_1", 530, 1.0f, kPage);
        zombie.fireParticle = &Flames(&root.transform(), {0, 0.2f, 0}, 535, kPage);
        auto& corpse = Place("Corpse", &root.transform(), {0, 0, 0});
        auto& corpseBreak = corpse.AddComponent<CorpseBreak>();
        const char* shirts[3] = {"l057_corpse_piece_red", "l057_corpse_piece_blue", "l057_corpse_piece_yellow"};
        for (int g = 0; g < 3; ++g) {
            auto& group = Place("CorpseGroup" + std::to_string(g + 1), &corpse.transform(), {0, 0, 0});
            const Vector3 at[4] = {{-0.3f, 0.4f, 0}, {0.3f, 0.4f, 0}, {-0.2f, -0.3f, 0}, {0.25f, -0.35f, 0}};
            for (int p = 0; p < 4; ++p) {
                auto& piece = Place("CorpsePiece" + std::to_string(p), &group.transform(), at[p]);
                Scenes::Templates::AddPicture(piece, p < 2 ? shirts[g] : "l057_corpse_piece_green", {0.5f, 0.5f}, 540).SetSortingLayerName(kPage);
                auto& pb = piece.AddComponent<engine::Rigidbody2D>();
                pb.SetGravityScale(0.0f);
                pb.SetMass(1.0f);
            }
            group.SetActive(false);
            corpseBreak.corpseGroups.emplace_back(&group.transform());
        }
        zombie.corpseBreak = &corpseBreak;
        DrawInShootingPanel(root);
        // Its own material (drawn in the shooting panel too), whose "_Tint" the night clock sets.
        if (auto* spine = zombie.spineController.get())
            if (auto* mesh = spine->skeletonAnimation.get()) {
                auto own = std::make_shared<engine::Material>(*ShootingPanelContent());
                own->name = "L057ZombieMaterial";
                own->SetVector("_Tint", {1, 1, 1, 1});
                mesh->SetSharedMaterial(own);
                zombie.renderers.emplace_back(mesh);
            }
        root.SetActive(false);
    });
}

// The walkable ground and the two walls of crates with the gap in the middle.
engine::NavMap2D& BuildFpsGround(engine::Transform* pt) {
    auto& mapObject = Place("FpsNavMap", pt, {0, 0, 0});
    auto& map = mapObject.AddComponent<engine::NavMap2D>();
    map.SetOutline({{{-7.0f, -7.5f}, {7.0f, -7.5f}, {7.0f, 8.0f}, {-7.0f, 8.0f}}});
    map.SetAgentRadius(0.5f);
    auto crates = [&](const std::string& name, const Vector3& at, const Vector2& size) {
        auto& crate = Place(name, pt, at);
        crate.AddComponent<engine::BoxCollider2D>().SetSize(size);
        crate.AddComponent<engine::NavObstacle2D>();
        Flat("l057_fps_crates_wood", &crate.transform(), {0, 0, 0}, size, Color(0.55f, 0.4f, 0.22f, 1), 510, kPage);
    };
    // The gap lets one zombie through at a time, right above the gun.
    crates("CratesLeft", {-4.0f, -1.0f, 0}, {6.0f, 1.2f});
    crates("CratesRight", {4.0f, -1.0f, 0}, {6.0f, 1.2f});
    // The panel's edges stop the bullets that miss.
    for (const auto& [name, at, size] : {std::tuple{"FpsEdgeTop", Vector3{0, 8.9f, 0}, Vector2{16, 0.6f}},
                                         std::tuple{"FpsEdgeLeft", Vector3{-7.9f, 0, 0}, Vector2{0.6f, 18}},
                                         std::tuple{"FpsEdgeRight", Vector3{7.9f, 0, 0}, Vector2{0.6f, 18}}}) {
        auto& edge = Place(name, pt, at);
        auto& box = edge.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        edge.AddComponent<engine::NavObstacle2D>();
    }
    return map;
}

void BuildZombieSpawner(engine::Transform* pt, engine::NavMap2D& map) {
    auto& stage = Place("ZombieStage", pt, {0, 0, 0});
    auto& attack = Place("AttackPoint", pt, {0, -7.0f, 0});
    auto& hit = Place(ZombieSpawnerController::kHitRectName, &attack.transform(), {0, 0, 0});
    Scenes::Templates::Trigger(hit, {1.6f, 0.8f});
    Flat("l057_fps_attack_mark_red", &attack.transform(), {0, 0, 0}, {1.6f, 0.2f}, Color(0.8f, 0.2f, 0.15f, 1), 505, kPage);
    auto& spawnerObject = Place("ZombieSpawner", pt, {0, 0, 0});
    auto& spawner = spawnerObject.AddComponent<ZombieSpawnerController>();
    spawner.map = &map;
    spawner.zombieTemplate = ZombieTemplate();
    spawner.zombieStageRoot = &stage.transform();
    spawner.attackTargetPoint = &attack.transform();
    for (const Vector3& at : {Vector3{-5.0f, 6.5f, 0}, Vector3{-2.0f, 7.0f, 0}, Vector3{2.0f, 7.0f, 0}, Vector3{5.0f, 6.5f, 0}})
        spawner.spawnPoints.emplace_back(&Place("SpawnPoint", pt, at).transform());
}

// The gun at the bottom, sliding in from the right when the shooting starts.
void BuildGun(engine::Transform* pt, engine::GameObject& backdrop) {
    auto& view = Place("FpsView", pt, {8.0f, -6.6f, 0});
    auto& viewBody = Scenes::Templates::FloatingBody(view, 8.0f);
    viewBody.SetConstraints(static_cast<engine::RigidbodyConstraints2D>(static_cast<int>(engine::RigidbodyConstraints2D::FreezePositionY) |
                                                                         static_cast<int>(engine::RigidbodyConstraints2D::FreezeRotation)));
    auto& gun = Place("Gun", &view.transform(), {0, 0, 0});
    Flat("l057_fps_gun_barrel_steel", &gun.transform(), {0, 0.7f, 0}, {0.35f, 1.6f}, Color(0.55f, 0.58f, 0.62f, 1), 580, kPage);
    Flat("l057_fps_gun_stock_wood", &gun.transform(), {0, -0.3f, 0}, {0.8f, 0.9f}, Color(0.5f, 0.32f, 0.18f, 1), 579, kPage);
    auto& gunpoint = Place("Gunpoint", &gun.transform(), {0, 1.6f, 0});
    auto& fpsInput = engine::GameObject::Create("FpsGameInput").AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& fps = view.AddComponent<FpsController>();
    fps.gameInput = &fpsInput;
    fps.fpsCamera = &backdrop.transform();
    fps.rb2d = &viewBody;
    fps.player = &gun.transform();
    fps.gunpoint = &gunpoint.transform();
    fps.bulletTemplate = BulletTemplate();
    fps.poofBoomEffect = PoofTemplate();
    fps.screenXRange = {-5.0f, 8.0f};
}

// The shooting's dream bubble, and the awakening it shows at dawn.
void BuildFpsCutscenes(L057LevelFlow& flow, engine::Transform* pt) {
    auto& awake = Place("FpsAwakeGroup", pt, {0, 0, 0});
    Flat("l057_fps_cloud_rim_lavender", &awake.transform(), {0, 8.2f, 0}, {kFpsPanelSize.x + 1.0f, 0.8f}, Color(0.85f, 0.8f, 0.95f, 1), 520,
         kPage);
    // Centred in the cloud along the top, so its middle sub-bubble is part of the cloud too.
    const Vector3 cloud[4] = {{-4.5f, 0, 0}, {4.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0}};
    const float cloudScales[4] = {4.0f, 4.0f, 4.5f, 3.0f};
    flow.fpsMovieDreamBubble = &Bubble("FpsDreamBubble", pt, {0, 7.5f, 0}, cloud, cloudScales, kPage, 503);
    // Its sub-bubbles are small: they shrink before they fly apart, rather than swelling over
    // both panels.
    flow.fpsMovieDreamBubble->shrinkSize = 3.0f;
    auto& end = Place("FpsEndCutscene", pt, {0, 0, 0});
    Flat("l057_fps_end_morning_sky", &end.transform(), {0, 0, 0}, {kFpsPanelSize.x + 1.0f, kFpsPanelSize.y + 1.0f}, Color(0.98f, 0.85f, 0.6f, 1), 600,
         kPage);
    Flat("l057_fps_end_bed_blue", &end.transform(), {0, -4.5f, 0}, {9.0f, 2.5f}, Color(0.4f, 0.55f, 0.85f, 1), 601, kPage);
    Text("FpsEndText", &end.transform(), {0, 2.0f, 0}, "Only a dream...", 7.0f, {12, 1.5f}, 602, Color(0.2f, 0.15f, 0.1f, 1), kPage);
    end.SetActive(false);
    flow.fpsAwakeCutsceneGroupLocator = &awake.transform();
    flow.fpsEndCutsceneLocator = &end.transform();
}

void BuildShootingView(L057LevelFlow& flow, const Scenes::Templates::LevelCameraRig& rig) {
    auto& panel = Place("ShootingView", &rig.camera->transform(), {kFpsPanelEndX, 0, 10});
    auto* pt = &panel.transform();
    auto& backdrop = Place("FpsBackdrop", pt, {0, 0, 0});
    Flat("l057_fps_ground_moss", &backdrop.transform(), {0, 0, 0}, {kFpsPanelSize.x + 1.0f, kFpsPanelSize.y + 1.0f}, Color(0.45f, 0.55f, 0.42f, 1),
         500, kPage);
    Flat("l057_fps_far_field_dark", &backdrop.transform(), {0, 6.5f, 0}, {kFpsPanelSize.x + 1.0f, 4.0f}, Color(0.14f, 0.16f, 0.28f, 1), 501, kPage);
    // The keys' line keeps above the frame's bottom edge as "End" narrows the frame.
    Text("FpsKeys", &backdrop.transform(), {3.0f, -7.4f, 0}, "A / D aim  -  SPACE fire", 4.0f, {8, 0.8f}, 590, Color(1, 1, 1, 1), kPage);

    auto& map = BuildFpsGround(pt);
    BuildZombieSpawner(pt, map);
    BuildGun(pt, backdrop);
    BuildFpsCutscenes(flow, pt);

    DrawInShootingPanel(panel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kShootingPanel);

    flow.cutsceneControl.cutscene1 = pt;
    flow.cutsceneControl.cutscene1SplitX = kFpsPanelSplitX;
    flow.cutsceneControl.cutscene1EndX = kFpsPanelEndX;
    auto& empty = Place("SecondView", &rig.camera->transform(), {0, 0, 10});
    flow.cutsceneControl.cutscene2 = &empty.transform();
    flow.cutsceneControl.cutscene2SplitX = 0.0f;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
}

void BuildNormalEnd(L057LevelFlow& flow, NightParts& night) {
    // Under a root of its own: the level's load shows every root.
    auto& holder = Place("Awakening", nullptr, {0, 0, 0});
    auto& end = Place("NormalEndCutscene", &holder.transform(), {0, 0, 0});
    auto* t = &end.transform();
    Flat("l057_end_bedroom_wall_cream", t, {0, 0, 0}, {40, 20}, Color(0.97f, 0.92f, 0.8f, 1), 200);
    Flat("l057_end_window_morning", t, {-8.0f, 3.0f, 0}, {6.0f, 5.0f}, Color(0.98f, 0.8f, 0.5f, 1), 201);
    Flat("l057_end_bed_blue", t, {3.0f, -4.5f, 0}, {14.0f, 3.0f}, Color(0.4f, 0.55f, 0.85f, 1), 202);
    Flat("l057_end_pillow_white", t, {-2.5f, -2.6f, 0}, {3.0f, 1.2f}, Color(1, 1, 1, 1), 203);
    // Lying on his bed, his head on the pillow.
    auto& adam = Place("AdamAwake", t, {1.4f, -2.7f, 0});
    adam.transform().SetLocalEulerAngles({0, 0, 90});
    Figure<AdamSpine>(adam, "AdamTeenPajama_SkeletonData", "Adam_Teen_Pajama", 204, 1.8f);
    Text("EndText", t, {4.0f, 3.5f, 0}, "Only a dream...", 9.0f, {14, 2}, 205, Color(0.2f, 0.15f, 0.1f, 1));
    end.SetActive(false);
    flow.normalAwakeCutsceneGroupLocator = &night.scene->transform();
    flow.normalEndCutsceneLocator = t;
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    auto& flowObject = engine::GameObject::Create("L057LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 4.0f});
    auto& flow = flowObject.AddComponent<L057LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L057_A0"});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.95f, 0.93f, 0.9f, 1));
    auto& cam = Scenes::Templates::AddVirtualCamera(rig, "VcamDream", {0, 0, -10}, kCameraSize);
    cam.SetPriority(20);

    NightParts night = BuildNight();
    // The dream's cloud along the top of the night, the last sub-bubble at its centre.
    const Vector3 cloud[4] = {{-10.0f, 7.0f, 0}, {10.0f, 7.0f, 0}, {0, 7.5f, 0}, {0, 0, 0}};
    const float cloudScales[4] = {12.0f, 12.0f, 12.0f, 12.0f};
    flow.normalMovieDreamBubble = &Bubble("NormalDreamBubble", &night.scene->transform(), {0, 0, 0}, cloud, cloudScales, kBack, -80);
    BuildAdam();
    auto& noiseObject = Place("MakeNoise", nullptr, {0, 0, 0});
    auto& noise = noiseObject.AddComponent<MakeNoiseController>();
    noise.piles.emplace_back(night.pile);
    noise.hamburger = night.hamburger;
    noise.rifle = night.rifle;
    noise.zombieLeftPatrol = night.left;
    noise.zombieRightPatrol = night.right;
    noise.zombieFlowTarget = &Place("NoiseTarget", nullptr, {kPileX, kFloorY, 0}).transform();
    noise.zombieMoveBottomY = kFloorY + 0.5f;
    BuildShootingView(flow, rig);
    BuildNormalEnd(flow, night);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L057") { BuildLevel(); }
