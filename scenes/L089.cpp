// "L089": Adam cooks soup. A pair of kitchen tongs (the player's hand) hangs over a counter with
// a soup pot sunk into its middle; food lies on the counter. The interact button closes the tongs
// on a piece, so it can be carried, dropped into the soup, lifted out or stacked on the tower base
// right of the pot. The soup heats, boils and boils away; then the frame joins, the recipe card
// gives way to the ending view and the finished bowl shows what was cooked in it.
//
// The flow's graph (no code of the level moves it): "Introduction" to "Interaction" after 3 s,
// "End" to "Exit" 4 s after "End"; OnEnterInteraction is bound to the entry of "Interaction". The
// camera zones and the soup are the flow's camTriggers, kept inactive until then: the soup starts
// heating only once the player can cook, so a long introduction never ends the level unplayed.
//
// Layout: see scenes/L089/L089Scene.h.
#include <memory>
#include <string>
#include <tuple>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/L089/Container/ViewController/ClippableItemController.h"
#include "Codes/Levels/L089/Container/ViewController/FoodTowerControllers.h"
#include "Codes/Levels/L089/Container/ViewController/SoupControllers.h"
#include "Codes/Levels/L089/Container/ViewController/VcamControllers.h"
#include "Codes/Levels/L089/CookingMainActorController.h"
#include "Codes/Levels/L089/Gameplay/L089SoundControl.h"
#include "Codes/Levels/L089/L089LevelFlow.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/GameObject.h"
#include "scenes/L089/L089Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L089;
using namespace Codes::Levels::L089::Container::ViewController;
using namespace Codes::Levels::L089::Gameplay;
using namespace Scenes::L089;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Codes::Modules::AudioSystem::SoundEventParameterDefine;
using SoundEvent = Codes::Modules::AudioSystem::SoundEventTableDefine;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

// A solid block of the kitchen (the counter, the pot's walls), drawn in `color`.
engine::GameObject& Block(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                          int order, bool ground) {
    auto& go = Place(name, parent, at);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    if (ground) go.AddComponent<GroundDetector>();
    Prop(name + "_look", &go.transform(), {0, 0, 0}, size, order, color);
    return go;
}

const std::shared_ptr<engine::PhysicsMaterial2D>& Grip() {
    static auto m = std::make_shared<engine::PhysicsMaterial2D>(engine::PhysicsMaterial2D{.friction = 1.0f, .bounciness = 0.0f});
    return m;
}

engine::ParticleSystem& Particles(const std::string& name, engine::Transform* parent, const Vector3& at, const Color& color, float size,
                                  float speed, float rate, int order) {
    auto& go = Place(name, parent, at);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = true;
    ps.main.loop = true;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = 1.2f;
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startColor = color;
    ps.main.maxParticles = 40;
    ps.emission.rateOverTime = rate;
    ps.emission.enabled = false;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 2.4f;
    ps.renderer().SetSortingLayerName(kMiddle);
    ps.renderer().SetSortingOrder(order);
    return ps;
}

void BuildKitchen(engine::Transform* kitchen) {
    Prop("l089_wall_tiles_cream", kitchen, {0, 4.0f, 0}, {64.0f, 12.0f}, -60, Color(0.93f, 0.9f, 0.8f, 1), kBack);
    Prop("l089_window_sky_blue", kitchen, {-14.0f, 4.5f, 0}, {7.0f, 5.0f}, -58, Color(0.65f, 0.82f, 0.95f, 1), kBack);
    Prop("l089_shelf_wood", kitchen, {14.0f, 5.5f, 0}, {8.0f, 0.4f}, -58, Color(0.55f, 0.38f, 0.22f, 1), kBack);
    Prop("l089_hood_steel", kitchen, {0, 7.2f, 0}, {9.0f, 2.6f}, -57, Color(0.7f, 0.72f, 0.75f, 1), kBack);
    const Color counter(0.78f, 0.62f, 0.42f, 1);
    const float leftEnd = -kPotHalfWidth - 0.5f;
    const float leftWidth = leftEnd - kKitchenLeft;
    Block("CounterLeft", kitchen, {kKitchenLeft + leftWidth / 2, kCounterTop - 4.0f, 0}, {leftWidth, 8.0f}, counter, -20, true);
    Block("CounterRight", kitchen, {-(kKitchenLeft + leftWidth / 2), kCounterTop - 4.0f, 0}, {leftWidth, 8.0f}, counter, -20, true);
    // The pot: its back, two walls and its floor; the stove's front hides the soup below the floor.
    const Color steel(0.45f, 0.47f, 0.52f, 1);
    const float wallHeight = kCounterTop - kPotFloor + 0.5f;
    Prop("l089_pot_back_dark", kitchen, {0, (kCounterTop + kPotFloor) / 2 + 0.25f, 0}, {2 * kPotHalfWidth, wallHeight}, -30,
         Color(0.25f, 0.26f, 0.3f, 1));
    Block("PotWallLeft", kitchen, {-kPotHalfWidth - 0.25f, kPotFloor + wallHeight / 2 - 0.5f + 0.5f, 0}, {0.5f, wallHeight}, steel, 30, false);
    Block("PotWallRight", kitchen, {kPotHalfWidth + 0.25f, kPotFloor + wallHeight / 2 - 0.5f + 0.5f, 0}, {0.5f, wallHeight}, steel, 30, false);
    Block("PotFloor", kitchen, {0, kPotFloor - 0.25f, 0}, {2 * kPotHalfWidth + 1.0f, 0.5f}, steel, 30, false);
    Prop("l089_stove_front_black", kitchen, {0, kPotFloor - 1.5f, 0}, {2 * kPotHalfWidth + 1.0f, 2.5f}, 31, Color(0.15f, 0.15f, 0.17f, 1));
    // The kitchen's walls and a ceiling under the hood keep the tongs' arms, and so the tongs, in
    // the view of the camera that looks there.
    for (const auto& [name, at, size] : {std::tuple{"WallLeft", Vector3{kKitchenLeft + 1.5f, 0, 0}, Vector2{1.0f, 30.0f}},
                                         std::tuple{"WallRight", Vector3{kKitchenRight - 1.5f, 0, 0}, Vector2{1.0f, 30.0f}},
                                         std::tuple{"Ceiling", Vector3{0, 7.6f, 0}, Vector2{64.0f, 1.0f}}})
        Place(name, kitchen, at).AddComponent<engine::BoxCollider2D>().SetSize(size);
    Prop("l089_stove_flame_blue", kitchen, {0, kPotFloor - 0.75f, 0}, {2 * kPotHalfWidth - 1.0f, 0.3f}, 32, Color(0.3f, 0.5f, 1.0f, 1));
}

Gameplay::L089SoundControl& BuildSounds(engine::Transform* kitchen) {
    auto& go = Place("L089SoundControl", kitchen, {0, 0, 0});
    auto& control = go.AddComponent<Gameplay::L089SoundControl>();
    const auto unit = [&](const char* name, int row, std::uint32_t parameter) {
        auto& u = Place(name, &go.transform(), {0, 0, 0}).AddComponent<Gameplay::L089SoundControl::Unit>();
        u.soundEventTableSelector.soundTableId = row;
        u.rptcSelector.RtpcId = parameter;
        return &u;
    };
    control.waterDropSound = unit("WaterDropSound", SoundEvent::L089_Water_Drop, SoundEventParameterDefine::L089_Water_Drop);
    control.waterBoilSound = unit("WaterBoilSound", SoundEvent::L089_Water_Boil, SoundEventParameterDefine::L089_Water_Boil);
    control.foodTouchSound = unit("FoodTouchSound", SoundEvent::L089_Food_Touch, SoundEventParameterDefine::L089_Food_Touch);
    return control;
}

// The soup: its trigger, the broth's rippling surface, bubbles and steam. Kept inactive until
// "Interaction" (the flow shows it).
engine::GameObject& BuildSoup(engine::Transform* kitchen, Gameplay::L089SoundControl& sounds) {
    auto& soupObject = Place("Soup", kitchen, {0, -3.89f, 0});
    auto& box = Scenes::Templates::Trigger(soupObject, {kSoupWidth, kSoupHeight});
    auto& soup = soupObject.AddComponent<SoupTriggerController>();
    soup.boxCollider2D = &box;
    soup.soundControl = &sounds;
    soup.defaultSoupColor = Color(0.95f, 0.78f, 0.42f, 1);
    soup.chocolateSoupColor = Color(0.42f, 0.24f, 0.12f, 1);
    soup.pepperSoupColor = Color(0.85f, 0.22f, 0.12f, 1);
    // The soup boils away in about 20 s (at the default 0.1 a second of water, in 10): time for a
    // person to stack the tower, with a second go at its top piece, before the cooking ends.
    soup.waterLevelIndicatorDecreaseSpeed = 0.05f;
    auto& broth = Prop("l089_soup_broth", &soupObject.transform(), {0, 0, 0}, {kSoupWidth, kSoupHeight}, -25, Color(1, 1, 1, 1));
    auto brothMaterial = std::make_shared<engine::Material>();
    brothMaterial->SetColor(SoupTriggerController::kTintProperty, soup.defaultSoupColor);
    broth.SetSharedMaterial(brothMaterial);
    soup.soupMeshRendererList.emplace_back(&broth);
    auto& deformer = broth.gameObject().AddComponent<engine::deform::ModifyObject>();
    deformer.SetGrid(12, 2);
    auto& wave = broth.gameObject().AddComponent<engine::deform::SineWave>();
    wave.SetScale(0.08f);
    wave.SetWave(1.0f);
    wave.SetSpeed(3.0f);
    wave.SetDirection(engine::deform::DeformAxis::Y);
    soup.surfaceDeformer = &wave;
    soup.bubbleParticle = &Particles("BubbleParticle", &soupObject.transform(), {0, kSoupHeight / 2 - 0.3f, 0}, Color(1, 0.95f, 0.85f, 0.9f),
                                     0.3f, 0.8f, 20, -24);
    soup.vaporParticle = &Particles("VaporParticle", &soupObject.transform(), {0, kSoupHeight / 2 + 0.5f, 0}, Color(0.96f, 0.96f, 0.98f, 0.6f),
                                    0.9f, 1.6f, 10, 40);
    soupObject.AddComponent<TurbulenceTriggerController>().force = {0.0f, 0.5f};
    soupObject.SetActive(false);
    return soupObject;
}

void Piece(engine::Transform* kitchen, const std::string& name, const Vector3& at, EClippableItemType type, bool soluble, const Color& raw,
           const Color& cooked) {
    auto& go = Place(name, kitchen, at);
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetMass(1.0f);
    body.SetSharedMaterial(Grip());
    auto& collider = go.AddComponent<engine::BoxCollider2D>();
    collider.SetSize({kPieceSize, kPieceSize});
    auto& look = Prop(name + "_look", &go.transform(), {0, 0, 0}, {kPieceSize, kPieceSize}, 10, raw);
    auto& item = go.AddComponent<ClippableItemController>();
    item.collider2D = &collider;
    item.rigidbody2D = &body;
    item.spriteRenderer = &look;
    item.itemType = type;
    item.isSoluble = soluble;
    item.rawColor = raw;
    item.wellCookedColor = cooked;
    item.itemRadius = kPieceSize / 2;
}

void BuildFood(engine::Transform* kitchen) {
    using T = EClippableItemType;
    const Color carrot(0.98f, 0.55f, 0.15f, 1), carrotCooked(0.8f, 0.35f, 0.1f, 1);
    Piece(kitchen, "Chocolate", kChocolate, T::Chocolate, false, Color(0.36f, 0.2f, 0.1f, 1), Color(0.25f, 0.13f, 0.06f, 1));
    Piece(kitchen, "Pepper1", kPepper1, T::Pepper, false, Color(0.9f, 0.1f, 0.1f, 1), Color(0.6f, 0.08f, 0.06f, 1));
    Piece(kitchen, "Pepper2", kPepper2, T::Pepper, false, Color(0.9f, 0.1f, 0.1f, 1), Color(0.6f, 0.08f, 0.06f, 1));
    Piece(kitchen, "Basic4", kBasic4, T::Basic, false, carrot, carrotCooked);
    Piece(kitchen, "Soluble", kSoluble, T::Basic, true, Color(0.98f, 0.98f, 0.9f, 1), Color(0.9f, 0.88f, 0.75f, 1));
    Piece(kitchen, "Basic1", kBasic1, T::Basic, false, carrot, carrotCooked);
    Piece(kitchen, "Basic2", kBasic2, T::Basic, false, Color(0.45f, 0.75f, 0.3f, 1), Color(0.3f, 0.55f, 0.2f, 1));
    Piece(kitchen, "Basic3", kBasic3, T::Basic, false, Color(0.95f, 0.85f, 0.35f, 1), Color(0.8f, 0.65f, 0.2f, 1));
    // Julia's hand waits at the counter's left end for a piece; nothing reads what it holds.
    auto& hand = Scenes::Templates::Area("JuliaHand", kitchen, {-20.0f, kCounterTop + 1.0f, 0}, {3.0f, 2.0f});
    hand.gameObject().AddComponent<ChocolateInJuliaHandCheck>();
    Prop("l089_julia_hand_skin", &hand.transform(), {0, -0.6f, 0}, {2.6f, 0.6f}, 5, Color(0.96f, 0.78f, 0.66f, 1));
}

void BuildTower(engine::Transform* kitchen) {
    auto& base = Scenes::Templates::Area("FoodTowerBase", kitchen, kTowerBase, {kTowerBaseWidth, 1.0f});
    base.gameObject().AddComponent<FoodTowerMasterController>();
    Prop("l089_tower_board_wood", kitchen, {kTowerBase.x, kCounterTop + 0.05f, 0}, {kTowerBaseWidth, 0.1f}, 4, Color(0.6f, 0.4f, 0.22f, 1));
    auto& zone = Scenes::Templates::Area("FoodTowerHeightZone", kitchen, kTowerZone, {kTowerBaseWidth, kPieceSize});
    zone.gameObject().AddComponent<FoodTowerAchieveController>();
    Prop("l089_tower_mark_line", kitchen, {kTowerZone.x + kTowerBaseWidth / 2 + 0.3f, kTowerZone.y, 0}, {0.2f, kPieceSize}, 4,
         Color(0.85f, 0.3f, 0.3f, 1));
}

// The tongs: the hand object (its tip trigger carries the TongsDetector) and two arms hanging on
// motorised hinges that the hand's object carries, each connected to its arm.
CookingMainActorController& BuildTongs(engine::Transform* kitchen) {
    auto& tongsObject = Place("Tongs", kitchen, kTongs);
    auto hand = Scenes::Templates::PlayerHand(tongsObject, {.tipRadius = 0.4f, .moveSpeed = 400.0f});
    // The tip reaches between the arms' ends: what the tongs close on.
    hand.tip.SetOffset({0, -kArmLength + 0.4f});
    tongsObject.AddComponent<TongsDetector>();
    Prop("l089_tongs_grip_steel", &tongsObject.transform(), {0, 0.2f, 0}, {2 * kArmGap + 0.4f, 0.5f}, 50, Color(0.6f, 0.62f, 0.66f, 1));
    auto& actor = tongsObject.AddComponent<CookingMainActorController>();
    const auto arm = [&](const char* name, float side, const engine::JointAngleLimits2D& limits) -> std::pair<engine::HingeJoint2D*, engine::Transform*> {
        // The arm's object stands at its hinge and its steel hangs below it: the actor puts the
        // arm back at its home place every frame, and that place is the hinge's own, so the reset
        // never fights the joint and the arm turns about its hinge as far as its limits let it.
        auto& armObject = Place(name, &tongsObject.transform(), {side * kArmGap, 0, 0});
        auto& body = armObject.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetMass(0.5f);
        body.SetSharedMaterial(Grip());
        auto& armCollider = armObject.AddComponent<engine::BoxCollider2D>();
        armCollider.SetSize({0.25f, kArmLength});
        armCollider.SetOffset({0, -kArmLength / 2});
        Prop(std::string(name) + "_steel", &armObject.transform(), {0, -kArmLength / 2, 0}, {0.25f, kArmLength}, 49, Color(0.7f, 0.72f, 0.76f, 1));
        auto& hinge = tongsObject.AddComponent<engine::HingeJoint2D>();
        hinge.SetConnectedBody(&body);
        hinge.SetAnchor({side * kArmGap, 0});
        hinge.SetAutoConfigureConnectedAnchor(false);
        hinge.SetConnectedAnchor({0, 0});
        hinge.SetUseLimits(true);
        hinge.SetLimits({limits.min, limits.max});
        hinge.SetUseMotor(true);
        // At rest the arms stand open.
        hinge.SetMotor({.motorSpeed = side < 0 ? actor.clipMotor : -actor.clipMotor, .maxMotorTorque = 300.0f});
        return {&hinge, &armObject.transform()};
    };
    // The hinge's angle runs opposite to the arm's turn: the left arm opens to 8 degrees (its end
    // 0.4 out, short of the next piece on the counter) and closes to 10, where the ends nearly meet.
    auto [left, leftArm] = arm("TongsLeftArm", -1.0f, {-10.0f, 8.0f});
    auto [right, rightArm] = arm("TongsRightArm", 1.0f, {-8.0f, 10.0f});
    actor.tongsLeft = left;
    actor.tongsRight = right;
    actor.tongsLeftRb = leftArm;
    actor.tongsRightRb = rightArm;
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    return actor;
}

L089LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L089LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionTime, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L089LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L089_A0", "L089_A1", "L089_A2"});
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f = engine::Ref<L089LevelFlow>(&flow)] {
        if (f) f->OnEnterInteraction();
    });
    return flow;
}

// The recipe card on the wall: the opening view. It hangs low, between the window and the tongs'
// start: under the title's corner and the stickers' row in every camera's view (the close view
// over the pot reaches up to y 6 only), and clear of the open tongs' left arm.
void BuildOpeningView(L089LevelFlow& flow, engine::Transform* k) {
    auto& opening = Place("OpeningView", k, {-8.25f, 2.5f, 0});
    Prop("l089_recipe_card_white", &opening.transform(), {0, 0, 0}, {4.5f, 2.8f}, -50, Color(0.99f, 0.99f, 0.97f, 1));
    // The card's word, on the card's layer (drawn over it) and in one line that fits on it.
    Scenes::Templates::Label("RecipeText", &opening.transform(), {0, 0, 0}, "SOUP", 14.0f, {4.1f, 2.2f}, -49, Color(0.55f, 0.25f, 0.15f, 1))
        .SetSortingLayerName(kMiddle);
    flow.openingCutscene = &opening.transform();
}

// The ending view hangs under the level camera: a checked tablecloth over the whole view (the
// camera's 32 x 18 and a margin, so no part of the kitchen, the tongs among it, shows round it),
// shown at the end; the finished bowl stands on it.
void BuildEndingView(L089LevelFlow& flow, const Scenes::Templates::LevelCameraRig& rig) {
    auto& ending = Place("EndingView", &rig.camera->transform(), {0, 0, 10});
    auto* cloth = &ending.transform();
    Prop("l089_tablecloth_blue", cloth, {0, 0, 0}, {40.0f, 24.0f}, 198, Color(0.55f, 0.7f, 0.85f, 1));
    const Color check(0.72f, 0.82f, 0.92f, 1);
    for (int i = -6; i <= 6; ++i)
        Prop("l089_tablecloth_check_white_column" + std::to_string(i + 6), cloth, {3.0f * i, 0, 0}, {0.6f, 24.0f}, 199, check);
    for (int i = -3; i <= 3; ++i)
        Prop("l089_tablecloth_check_white_row" + std::to_string(i + 3), cloth, {0, 3.0f * i - 1.0f, 0}, {40.0f, 0.6f}, 199, check);
    ending.SetActive(false);
    flow.endingCutscene = &ending.transform();
    auto& bowlObject = Place("FinishedBowl", &rig.camera->transform(), {0, -1.0f, 10});
    auto& bowl = bowlObject.AddComponent<EndStateSoupColorController>();
    auto& holder = Place("BowlSprites", &bowlObject.transform(), {0, 0, 0});
    Prop("l089_bowl_white", &holder.transform(), {0, -0.8f, 0}, {10.0f, 4.0f}, 201, Color(0.98f, 0.98f, 0.98f, 1));
    const Vector2 soupSize{8.0f, 2.0f}, foodSize{3.0f, 1.6f};
    bowl.defaultSoupSprite = Scenes::Templates::Picture("l089_bowl_soup_plain", soupSize);
    bowl.chocolateSoupSprite = Scenes::Templates::Picture("l089_bowl_soup_chocolate", soupSize);
    bowl.pepperSoupSprite = Scenes::Templates::Picture("l089_bowl_soup_pepper", soupSize);
    bowl.defaultFoodSprite = Scenes::Templates::Picture("l089_bowl_food_plain", foodSize);
    bowl.chocolateFoodSprite = Scenes::Templates::Picture("l089_bowl_food_chocolate", foodSize);
    bowl.pepperFoodSprite = Scenes::Templates::Picture("l089_bowl_food_pepper", foodSize);
    auto& soupLook = Place("BowlSoup", &holder.transform(), {0, 0.6f, 0});
    bowl.soupSpriteRenderer = &Scenes::Templates::AddPicture(soupLook, "l089_bowl_soup_plain", soupSize, 202);
    bowl.soupSpriteRenderer->SetSortingLayerName(kMiddle);
    auto& foodLook = Place("BowlFood", &holder.transform(), {0, 1.2f, 0});
    bowl.foodSpriteRenderer = &Scenes::Templates::AddPicture(foodLook, "l089_bowl_food_plain", foodSize, 203);
    bowl.foodSpriteRenderer->SetSortingLayerName(kMiddle);
    bowl.spritesHolder = &holder.transform();
}

// The three cameras, the master that keeps the model's one live and the zones that switch it.
void BuildCameras(L089LevelFlow& flow, Scenes::Templates::LevelCameraRig& rig, engine::Transform* k) {
    auto& left = Scenes::Templates::AddVirtualCamera(rig, "VcamLeft", kLeftCamera, 9.0f);
    auto& middle = Scenes::Templates::AddVirtualCamera(rig, "VcamMiddle", kMiddleCamera, 9.0f);
    auto& right = Scenes::Templates::AddVirtualCamera(rig, "VcamRight", kRightCamera, 9.0f);
    auto& master = Place("VcamMaster", k, {0, 0, 0}).AddComponent<VcamMasterController>();
    master.leftVcam = &left;
    master.middleVcam = &middle;
    master.rightVcam = &right;
    const float zoneHeight = 24.0f;
    const float sideWidth = kKitchenRight - kZoneEdge;
    const auto zone = [&](const char* name, float x, float width, EVcamState state) {
        auto& area = Scenes::Templates::Area(name, k, {x, 0, 0}, {width, zoneHeight});
        area.gameObject().AddComponent<VcamTriggerController>().vcamState = state;
        area.gameObject().SetActive(false);
        flow.camTriggers.emplace_back(&area.transform());
    };
    zone("VcamZoneLeft", -kZoneEdge - sideWidth / 2, sideWidth, EVcamState::Left);
    zone("VcamZoneMiddle", 0, 2 * kZoneEdge, EVcamState::Middle);
    zone("VcamZoneRight", kZoneEdge + sideWidth / 2, sideWidth, EVcamState::Right);
    // Over the pot the view draws closer to the soup: the zone shows its one camera while the
    // tongs are in it and none once they leave (its exit index lies past its list).
    auto& potCamera = Scenes::Templates::AddVirtualCamera(rig, "VcamPot", {0, -1.0f, -10}, 7.0f);
    potCamera.SetPriority(20);
    potCamera.gameObject().SetActive(false);
    auto& potZone = Scenes::Templates::Area("VcamPotZone", k, {0, 2.0f, 0}, {2 * kPotHalfWidth, 6.0f});
    auto& potTrigger = potZone.gameObject().AddComponent<VcamTrigger>();
    potTrigger.Vcams.emplace_back(&potCamera);
    potTrigger.vcamIndexEnter = 0;
    potTrigger.vcamIndexExit = 1;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L089") {
    auto& flow = BuildFlow();

    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.93f, 0.9f, 0.8f, 1));
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow);

    auto& kitchen = Place("Kitchen", nullptr, {0, 0, 0});
    auto* k = &kitchen.transform();
    BuildKitchen(k);
    auto& sounds = BuildSounds(k);
    auto& soup = BuildSoup(k, sounds);
    BuildFood(k);
    BuildTower(k);
    BuildTongs(k);

    BuildOpeningView(flow, k);
    BuildEndingView(flow, rig);
    BuildCameras(flow, rig, k);
    flow.camTriggers.emplace_back(&soup.transform());
}
