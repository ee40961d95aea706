// "L056": the theatre date. Adam, a teenager, waits at the theatre's gate for Vickey. At the left
// stands the popcorn stand (the popcorn machine gives him a bucket, then the catching game; the
// butter machine the butter game), in the middle three signs on the pavement where a street
// performer and a photographer hold a photo shoot 30 s in, and at the right the gate with a claw
// machine before it. After a minute of "Interaction" Vickey arrives, Adam walks up to her and both
// go into the projection room; "End" comes 10 s later.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after 1 s
// and "End" to "Exit" after 3 s, since nothing in the level's code does; "End" comes from the
// flow's ending.
//
// Layout: see scenes/L056/L056Scene.h. No art exists: the props are plain shapes named after what
// they show; Adam, Vickey, the performer and the photographer are skeletons drawn with their
// parts' stand-in shapes.
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L056/Container/Interaction/TheaterMachines.h"
#include "Codes/Levels/L056/Container/ViewController/ClawGameController.h"
#include "Codes/Levels/L056/Container/ViewController/PopcornControllers.h"
#include "Codes/Levels/L056/Container/ViewController/TheaterWalkers.h"
#include "Codes/Levels/L056/L056LevelFlow.h"
#include "Codes/Levels/L056/TheaterGateMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenPath.h"
#include "scenes/L056/L056Scene.h"
#include "scenes/Templates/FreeWalker.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L056;
using namespace Codes::Levels::L056::Container;
using namespace Codes::Levels::L056::Container::ViewController;
using namespace Codes::Levels::L056::Container::Interaction;
using namespace Scenes::L056;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Spine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;

engine::SpriteRenderer& L056Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                                 int order, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

void L056Label(const std::string& name, engine::Transform* parent, const Vector3& at, const char* text, float size, int order,
               const Color& color = Color(0.12f, 0.12f, 0.16f, 1)) {
    Scenes::Templates::Label(name, parent, at, text, size, {5.0f, 1.0f}, order, color).SetSortingLayerName(kMiddle);
}

template <class T>
T* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int order, float scale = 2.0f) {
    return Scenes::Templates::SkeletonFigure<T>(
        owner, {.level = "L056", .skeleton = skeleton, .skin = skin, .sortingOrder = order, .scale = scale, .sortingLayer = kMiddle});
}

engine::TweenPath& PathOf(const std::string& name, const Vector3& start, std::vector<Vector3> waypoints) {
    auto& go = Place(name, nullptr, start);
    auto& path = go.AddComponent<engine::TweenPath>();
    path.waypoints = std::move(waypoints);
    path.pathMode = engine::PathMode::Sidescroller2D;
    return path;
}

template <class T>
T& Machine(const std::string& name, float x, const Color& color, const char* word) {
    auto& root = Place(name, nullptr, {x, kFloorY, 0});
    L056Prop("l056_" + name + "_body", &root.transform(), {0, 2.0f, 0}, {2.6f, 4.0f}, color, 10);
    L056Label(name + "Label", &root.transform(), {0, 3.4f, 0}, word, 5.0f, 12);
    auto& touch = Place(name + "Touch", &root.transform(), {0, 1.5f, 0});
    touch.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(touch, {2.6f, 3.0f});
    auto& item = touch.AddComponent<T>();
    item.hintIconKeyName = "Grab";
    return item;
}

void BuildStreet() {
    auto& street = engine::GameObject::Create("TheaterStreet");
    auto* t = &street.transform();
    L056Prop("l056_night_sky_navy", t, {0, 4.0f, 0}, {60, 16}, Color(0.16f, 0.18f, 0.32f, 1), -60, kBack);
    L056Prop("l056_theater_wall_rose", t, {0, 3.0f, 0}, {40, 14}, Color(0.94f, 0.8f, 0.74f, 1), -58, kBack);
    L056Prop("l056_pavement_grey", t, {0, -7.5f, 0}, {60, 7.4f}, Color(0.58f, 0.58f, 0.6f, 1), -57, kBack);
    // The gate: its doors at the right, the marquee above.
    L056Prop("l056_gate_doors_gold", t, {kGateX, -1.5f, 0}, {5.0f, 7.0f}, Color(0.85f, 0.68f, 0.25f, 1), -55, kBack);
    L056Prop("l056_gate_doorway_dark", t, {kGateX, -2.0f, 0}, {3.4f, 6.0f}, Color(0.12f, 0.08f, 0.08f, 1), -54, kBack);
    L056Prop("l056_marquee_cream", t, {4.0f, 4.6f, 0}, {14.0f, 2.2f}, Color(0.98f, 0.94f, 0.8f, 1), -53, kBack);
    Scenes::Templates::Label("MarqueeText", t, {4.0f, 4.6f, 0}, "THEATRE", 9.0f, {12.0f, 2.0f}, -52, Color(0.6f, 0.1f, 0.12f, 1))
        .SetSortingLayerName(kBack);
    L056Prop("l056_popcorn_stand_counter", t, {-9.2f, -4.0f, 0}, {7.6f, 2.0f}, Color(0.9f, 0.82f, 0.6f, 1), -50, kBack);
    for (float x : {kWallLeftX, kWallRightX}) {
        auto& end = Place(x < 0 ? "StreetLeftEnd" : "StreetRightEnd", t, {x, kFloorY, 0});
        end.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 8.0f});
    }
}

struct Built {
    TheaterGateMainActorController* adam = nullptr;
    engine::GameObject* adamObject = nullptr;
};

Built BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    adam.SetLayer(Layer::LayerId::Player);
    auto [body, input, mover] = Scenes::Templates::AddFreeWalker(adam);
    auto& own = adam.AddComponent<engine::CircleCollider2D>();
    own.SetRadius(0.4f);
    own.SetOffset({0, 0.4f});
    // His reach sits on a child of its own: the machines turn away an actor on his own object.
    auto& interactor = Scenes::Templates::AddReachOnChild(adam, {0, 1.6f, 0}, 1.0f, 4.2f);
    auto* spine = Figure<AdamSpine>(adam, "AdamTeen_SkeletonData", TheaterGateMainActorController::kDefaultSkin, 50);
    mover.spineController = spine;
    auto& actor = adam.AddComponent<TheaterGateMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    // The held bucket above his raised hands, the put-down one at his feet.
    auto& top = Place("HeldBucket", &adam.transform(), {0.2f, 4.5f, 0});
    L056Prop("l056_bucket_held_red_white", &top.transform(), {0, 0, 0}, {1.1f, 1.2f}, Color(0.9f, 0.2f, 0.2f, 1), 56);
    auto& holdPopcorn = Place("HeldPopcorn", &top.transform(), {0, -1.5f, 0});
    L056Prop("l056_bucket_popcorn_cream", &holdPopcorn.transform(), {0, 0.9f, 0}, {1.0f, 0.5f}, Color(0.99f, 0.95f, 0.75f, 1), 55);
    auto& placed = Place("PlacedBucket", &adam.transform(), {1.1f, 0.5f, 0});
    L056Prop("l056_bucket_placed_red_white", &placed.transform(), {0, 0, 0}, {1.0f, 1.1f}, Color(0.9f, 0.2f, 0.2f, 1), 56);
    auto& placedPopcorn = Place("PlacedPopcorn", &placed.transform(), {0, -1.5f, 0});
    L056Prop("l056_bucket_popcorn_cream", &placedPopcorn.transform(), {0, 0.9f, 0}, {0.9f, 0.45f}, Color(0.99f, 0.95f, 0.75f, 1), 55);
    actor.topSlot = &top;
    actor.holdPopcorn = &holdPopcorn.transform();
    actor.placedSlot = &placed;
    actor.placedPopcorn = &placedPopcorn;
    actor.meetPosition = &Place("MeetPosition", nullptr, kMeetPosition).transform();
    // A walking pace (his own is 4 units a second): at 200 the walk to Vickey would be a jump.
    // From his start it takes less than Vickey's 2 s walk in.
    actor.meetSpeed = 4.5f;
    actor.projectionRoomPosition = &Place("AdamProjectionRoom", nullptr, kProjectionRoom + Vector3{0.8f, 0, 0}).transform();
    return {&actor, &adam};
}

VickeyController& BuildVickey() {
    auto& go = Place("Vickey", nullptr, kVickeyStart);
    auto* spine = Figure<Spine>(go, "Vickey_SkeletonData", "Vickey_Teen_Default", 48);
    auto& vickey = go.AddComponent<VickeyController>();
    vickey.spineController = spine;
    vickey.enterThearterPosition = &Place("VickeyAtEntrance", nullptr, kVickeyAtEntrance).transform();
    vickey.projectionRoomPosition = &Place("VickeyProjectionRoom", nullptr, kProjectionRoom).transform();
    return vickey;
}

void BuildPhotoShoot() {
    auto& shootObject = Place("PhotoShoot", nullptr, {0, kFloorY, 0});
    auto& shoot = shootObject.AddComponent<PhotographyController>();
    std::vector<engine::Ref<engine::Transform>> performerSpots, photographerSpots;
    for (int i = 0; i < 3; ++i) {
        const float x = kSignX[i];
        auto& sign = Place("PhotoSign" + std::to_string(i), nullptr, {x, kFloorY, 0});
        Scenes::Templates::Trigger(sign, {1.6f, 2.0f}).SetOffset({0, 0.8f});
        L056Prop("l056_photo_sign_yellow", &sign.transform(), {0, -0.1f, 0}, {1.6f, 0.35f}, Color(0.98f, 0.85f, 0.2f, 1), 5);
        L056Label("PhotoSignNumber" + std::to_string(i), &sign.transform(), {0, -0.75f, 0}, std::to_string(i + 1).c_str(), 5.0f, 6);
        shoot.standingSignTriggers.emplace_back(&sign.transform());
        performerSpots.emplace_back(&Place("PerformerSpot" + std::to_string(i), nullptr, {x + 1.4f, kFloorY + 1.2f, 0}).transform());
        photographerSpots.emplace_back(&Place("PhotographerSpot" + std::to_string(i), nullptr, {x - 2.0f, kFloorY - 1.4f, 0}).transform());
    }
    auto& performerObject = Place("StreetPerformer", nullptr, {-17.5f, kFloorY + 1.2f, 0});
    auto& performer = performerObject.AddComponent<PerformerController>();
    performer.spineController = Figure<Spine>(performerObject, "Bypasser_SkeletonData", "Bypasser_Male_Normal2", 30, 1.8f);
    performer.enterPath = &PathOf("PerformerEnterPath", {-17.5f, kFloorY + 1.2f, 0}, {{-8.0f, kFloorY + 1.2f, 0}});
    performer.leavePath = &PathOf("PerformerLeavePath", {7.0f, kFloorY + 1.2f, 0}, {{18.0f, kFloorY + 1.2f, 0}});
    performer.standingTransforms = performerSpots;
    auto& photographerObject = Place("Photographer", nullptr, {-18.0f, kFloorY - 1.4f, 0});
    auto& photographer = photographerObject.AddComponent<PhotographerController>();
    photographer.spineController = Figure<Spine>(photographerObject, "Bypasser_SkeletonData", PhotographerController::kWalkSkin, 60, 1.8f);
    photographer.enterPath =
        &PathOf("PhotographerEnterPath", {-18.0f, kFloorY - 1.4f, 0}, {{-12.0f, kFloorY - 1.4f, 0}, {-7.0f, kFloorY - 1.4f, 0}});
    photographer.leavePath = &PathOf("PhotographerLeavePath", {6.0f, kFloorY - 1.4f, 0}, {{18.0f, kFloorY - 1.4f, 0}});
    photographer.standingTransforms = photographerSpots;
    // Her camera in her hands.
    L056Prop("l056_photographer_camera_black", &photographerObject.transform(), {0.5f, 2.4f, 0}, {0.6f, 0.4f}, Color(0.1f, 0.1f, 0.12f, 1), 61);
    shoot.photographer = &photographer;
    shoot.performer = &performer;
}

std::shared_ptr<engine::Prefab> PopcornTemplate() {
    if (auto found = engine::Prefab::Find("L056/Popcorn")) return found;
    return engine::Prefab::Register("L056/Popcorn", [](engine::GameObject& root) {
        root.SetLayer(Layer::LayerId::Default);
        auto& r = Scenes::Templates::AddPicture(root, "l056_popcorn_piece_white_a", {0.7f, 0.7f}, 30);
        r.SetSortingLayerName(kMiddle);
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.6f);
        root.AddComponent<engine::CircleCollider2D>().SetRadius(0.35f);
        auto& piece = root.AddComponent<PopcornController>();
        piece.spriteRenderer = &r;
        piece.sprites = {Scenes::Templates::Picture("l056_popcorn_piece_white_a", {0.7f, 0.7f}),
                         Scenes::Templates::Picture("l056_popcorn_piece_white_b", {0.7f, 0.7f}),
                         Scenes::Templates::Picture("l056_popcorn_piece_kernel_brown", {0.7f, 0.7f})};
    });
}

// A butter drop: the pour's small body, drawn as a yellow dot (the spawner scales it with its
// collider, and gives it its body and the drop's marker).
std::shared_ptr<engine::Prefab> ButterDropTemplate() {
    if (auto found = engine::Prefab::Find("L056/ButterDrop")) return found;
    return engine::Prefab::Register("L056/ButterDrop", [](engine::GameObject& root) {
        auto& r = Scenes::Templates::AddPicture(root, "l056_butter_drop_yellow", {0.1f, 0.1f}, 31);
        r.SetSortingLayerName(kMiddle);
        r.SetColor(Color(0.98f, 0.82f, 0.2f, 1));
    });
}

engine::GameObject& BuildPopcornGame(L056LevelFlow& flow, Scenes::Templates::LevelCameraRig& rig) {
    auto& root = Place("PopcornGameScene", nullptr, kPopcornGameOrigin);
    // The games are a view of their own while the level's flow stays in "Interaction".
    root.AddComponent<ViewMoment>();
    auto* t = &root.transform();
    L056Prop("l056_popcorn_game_backdrop_pink", t, {0, 0, 0}, {40, 20}, Color(0.96f, 0.86f, 0.84f, 1), -40, kBack);
    // The games split the frame in two: the stand seen close in the left panel, the game in the
    // right one (its machine, bucket and pieces about the panel's middle, the bucket's travel
    // inside it).
    auto& stand = Place("PopcornStandCloseUp", t, {-kPopcornGamePanelX, 0, 0});
    auto* st = &stand.transform();
    L056Prop("l056_popcorn_stand_cabinet_yellow", st, {0, -2.6f, 0}, {8.0f, 9.0f}, Color(0.95f, 0.9f, 0.55f, 1), -30);
    L056Prop("l056_popcorn_stand_window_glass", st, {0, -1.2f, 0}, {6.0f, 4.0f}, Color(0.85f, 0.92f, 0.95f, 1), -29);
    L056Prop("l056_popcorn_stand_window_popcorn_cream", st, {0, -2.4f, 0}, {6.0f, 1.6f}, Color(0.99f, 0.95f, 0.75f, 1), -28);
    L056Label("PopcornStandLabel", st, {0, 2.6f, 0}, "POPCORN", 7.0f, -27);
    L056Prop("l056_popcorn_stand_counter_brown", st, {0, -7.6f, 0}, {15.0f, 1.6f}, Color(0.55f, 0.35f, 0.22f, 1), -26);
    auto& game = Place("PopcornGamePanel", t, {kPopcornGamePanelX, 0, 0});
    t = &game.transform();
    L056Prop("l056_popcorn_machine_glass", t, {0, 5.6f, 0}, {6.0f, 1.8f}, Color(0.85f, 0.92f, 0.95f, 1), -30);
    L056Label("PopcornGameLabel", t, {0.2f, -7.4f, 0}, "A / D  move  -  S  butter  -  SPACE  back", 4.0f, 10);
    // The butter spout at the machine's right.
    auto& spout = Place("ButterSpout", t, {0.5f, 4.8f, 0});
    L056Prop("l056_butter_spout_yellow", &spout.transform(), {0, 0.3f, 0}, {0.6f, 0.8f}, Color(0.95f, 0.8f, 0.2f, 1), -20);
    auto& drops = spout.AddComponent<engine::DropSpawner2D>();
    drops.dropCount = 40;
    drops.tickInterval = 0.05f;
    drops.lifetime = 4.0f;
    drops.dropTemplate = ButterDropTemplate();
    // The bucket: a kinematic cup of three sides the pieces land in.
    auto& bucket = Place("PopcornBucket", t, {0, -5.0f, 0});
    bucket.AddComponent<ViewTarget>();  // what the player steers in the games
    auto& bucketBody = bucket.AddComponent<engine::Rigidbody2D>();
    bucketBody.SetIsKinematic(true);
    auto addSide = [&](const Vector2& size, const Vector2& at) {
        auto& box = bucket.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetOffset(at);
    };
    addSide({3.0f, 0.3f}, {0, -1.2f});
    addSide({0.3f, 2.6f}, {-1.5f, 0});
    addSide({0.3f, 2.6f}, {1.5f, 0});
    L056Prop("l056_popcorn_bucket_red_white", &bucket.transform(), {0, 0, 0}, {3.0f, 2.6f}, Color(0.9f, 0.2f, 0.2f, 1), 20);
    L056Prop("l056_popcorn_bucket_stripe_white", &bucket.transform(), {0, 0, 0}, {0.6f, 2.6f}, Color(1, 1, 1, 1), 21);
    // The games' inputs sit on objects of their own that stay active, so the level's start switches
    // their state on with the other inputs (the game parts are hidden then).
    auto& popcornInput = engine::GameObject::Create("PopcornGameInput").AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& controller = bucket.AddComponent<PopcornBucketController>();
    controller.gameInput = &popcornInput;
    controller.waterSpawner = &drops;
    controller.shakePosition = 3.0f;
    controller.shakeRotation = 20.0f;
    controller.takeGameMaxOffset = kBucketTravel;
    // The spawner at the bottom with the recycle bin's trigger; the pieces drop from the machine.
    auto& spawnerObject = Place("PopcornSpawner", t, {0, -9.5f, 0});
    Scenes::Templates::Trigger(spawnerObject, {44.0f, 1.0f});
    auto& parent = Place("PopcornParent", t, {0, 5.0f, 0});
    auto& spawner = spawnerObject.AddComponent<PopcornSpawner>();
    spawner.popcornTemplate = PopcornTemplate();
    spawner.popcornParent = &parent.transform();
    spawnerObject.AddComponent<RecycleBin>().spawner = &spawner;
    auto& cam = Scenes::Templates::AddVirtualCamera(rig, "VcamPopcornGame", kPopcornGameOrigin + Vector3{0, 0, -10}, kCameraSize);
    cam.SetPriority(30);
    flow.popcornGameInput = &popcornInput;
    flow.popcornGameCamera = &cam.gameObject();
    return root;
}

// The claw's two fingers on motor hinges. Hinge 0 is the right finger, hinge 1 the left: the
// opening motors turn them apart.
void L056ClawFingers(ClawGameController& claw, engine::GameObject& head, engine::Rigidbody2D& headBody) {
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? 1.0f : -1.0f;
        // The pivots sit wider than a doll and the fingers reach below its middle when the tip
        // touches its top, so closing fingers cradle the doll instead of pressing it down.
        auto& finger = Place(side == 0 ? "ClawFingerRight" : "ClawFingerLeft", &head.transform(), {sx * 0.9f, -0.3f, 0});
        auto& fb = finger.AddComponent<engine::Rigidbody2D>();
        fb.SetGravityScale(0.0f);
        fb.SetMass(0.5f);
        auto& box = finger.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.18f, 1.6f});
        box.SetOffset({0, -0.8f});
        L056Prop("l056_claw_finger_silver", &finger.transform(), {0, -0.8f, 0}, {0.18f, 1.6f}, Color(0.75f, 0.75f, 0.8f, 1), 43);
        auto& hinge = finger.AddComponent<engine::HingeJoint2D>();
        hinge.SetConnectedBody(&headBody);
        hinge.SetUseMotor(true);
        hinge.SetUseLimits(true);
        // Open: 60 degrees outward; closed: 20 degrees inward, a V the doll sits in.
        hinge.SetLimits(side == 0 ? engine::JointAngleLimits2D{-20.0f, 60.0f} : engine::JointAngleLimits2D{-60.0f, 20.0f});
        claw.clawHinges.emplace_back(&hinge);
        claw.clawrb2ds.emplace_back(&fb);
        claw.clawFrontRenders.emplace_back(finger.transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>());
    }
}

// Two rows of dolls: the front one on the lower shelf, the back one higher and to the right.
void L056DollRows(ClawGameController& claw, engine::Transform* t) {
    const float rowY[2] = {-6.0f, -4.0f};
    const float rowShift[2] = {0.0f, 2.0f};
    // Each doll lies where the carriage can be steered over it within a row's depths.
    const float dollX[2][3] = {{-3.0f, 0.5f, 4.0f}, {-1.3f, 2.1f, 5.4f}};
    const Color dollColors[3] = {Color(0.95f, 0.55f, 0.7f, 1), Color(0.55f, 0.8f, 0.45f, 1), Color(0.95f, 0.8f, 0.35f, 1)};
    for (int row = 0; row < 2; ++row) {
        ClawGameLayerData data;
        // Long enough to reach the row's dolls from the row's highest carriage (its deepest
        // depth); from a shallower depth the tip meets a doll sooner and the claw stops there.
        data.clawDownLength = row == 0 ? 9.7f : 8.7f;
        data.clawSortLayer = row == 0 ? 30 : 20;
        data.minOffset = row == 0 ? 0.0f : 0.5f;
        data.maxOffset = row == 0 ? 0.5f : 1.0f;
        auto& shelf = Place("ClawShelf" + std::to_string(row), t, {1.5f + rowShift[row], rowY[row], 0});
        auto& shelfBox = shelf.AddComponent<engine::BoxCollider2D>();
        shelfBox.SetSize({18.0f, 0.4f});
        L056Prop("l056_claw_shelf_wood", &shelf.transform(), {0, 0, 0}, {18.0f, 0.4f}, Color(0.55f, 0.4f, 0.25f, 1), data.clawSortLayer - 2);
        data.colliders.emplace_back(&shelfBox);
        for (int i = 0; i < 3; ++i) {
            auto& doll = Place("Doll" + std::to_string(row) + std::to_string(i), t,
                               {dollX[row][i], rowY[row] + 0.8f, 0});
            auto& r = Scenes::Templates::AddPicture(doll, "l056_claw_doll_plush", {1.2f, 1.2f}, data.clawSortLayer);
            r.SetSortingLayerName(kMiddle);
            r.SetColor(dollColors[(i + row) % 3]);
            auto& db = doll.AddComponent<engine::Rigidbody2D>();
            db.SetMass(0.3f);
            auto& dc = doll.AddComponent<engine::CircleCollider2D>();
            dc.SetRadius(0.6f);
            data.rb2ds.emplace_back(&db);
            data.colliders.emplace_back(&dc);
        }
        claw.layerDatas.push_back(std::move(data));
    }
}

engine::GameObject& BuildClawGame(L056LevelFlow& flow, Scenes::Templates::LevelCameraRig& rig) {
    auto& root = Place("ClawGameScene", nullptr, kClawGameOrigin);
    auto* t = &root.transform();
    L056Prop("l056_claw_machine_cabinet_purple", t, {0, 0, 0}, {34, 19}, Color(0.8f, 0.72f, 0.9f, 1), -40, kBack);
    L056Prop("l056_claw_machine_glass_blue", t, {1.0f, 0, 0}, {24, 13}, Color(0.72f, 0.84f, 0.95f, 1), -39, kBack);
    L056Label("ClawGameLabel", t, {9.0f, -7.4f, 0}, "W A S D  steer  -  SPACE  drop", 4.0f, 10, Color(1, 1, 1, 1));
    // The chute at the left, below the carriage's rest. It opens high enough that a doll let go
    // over it falls through its bottom trigger within a second, well before the hand-back hides
    // the machine (1.5 s after the fingers open). It is drawn over a doll that has reached its
    // mouth (sorting order -1 from then on), so the doll goes into it, not across its front.
    L056Prop("l056_claw_chute_dark", t, {-9.0f, -1.5f, 0}, {3.0f, 6.0f}, Color(0.2f, 0.15f, 0.25f, 1), 0);
    auto& holdon = Place("ChuteMouth", t, {-9.0f, 1.2f, 0});
    Scenes::Templates::Trigger(holdon, {3.0f, 0.6f});
    auto& income = Place("ChuteBottom", t, {-9.0f, -1.0f, 0});
    Scenes::Templates::Trigger(income, {3.0f, 0.6f});
    // The carriage, its claw head and the two fingers.
    auto& carriage = Place("ClawCarriage", t, {-9.0f, 5.0f, 0});
    L056Prop("l056_claw_carriage_grey", &carriage.transform(), {0, 0.5f, 0}, {1.6f, 0.5f}, Color(0.6f, 0.6f, 0.65f, 1), 40);
    auto& head = Place("ClawHead", &carriage.transform(), {0, 0, 0});
    auto& headBody = head.AddComponent<engine::Rigidbody2D>();
    headBody.SetIsKinematic(true);
    auto& headLook = L056Prop("l056_claw_head_silver", &head.transform(), {0, 0, 0}, {1.0f, 0.6f}, Color(0.82f, 0.82f, 0.86f, 1), 42);
    // Longer than the deepest lowering, so the head still hangs from the carriage at the bottom.
    auto& cable = L056Prop("l056_claw_cable_black", &head.transform(), {0, 6.0f, 0}, {0.1f, 12.0f}, Color(0.1f, 0.1f, 0.1f, 1), 41);
    auto& tip = Place("ClawTip", &head.transform(), {0, -0.6f, 0});
    Scenes::Templates::Trigger(tip, {0.5f, 0.6f});
    auto& hold = Place("ClawHold", &head.transform(), {0, -1.1f, 0});
    Scenes::Templates::Trigger(hold, {1.2f, 1.2f});
    auto& claw = carriage.AddComponent<ClawGameController>();
    L056ClawFingers(claw, head, headBody);
    claw.clawBackRenders.emplace_back(&headLook);
    claw.clawBackRenders.emplace_back(&cable);
    L056DollRows(claw, t);
    auto& clawInput = engine::GameObject::Create("ClawGameInput").AddComponent<Codes::Modules::InputSystem::GameInput>();
    claw.gameInput = &clawInput;
    claw.claw = &head.transform();
    claw.clawHit = &tip.transform();
    claw.clawHoldCol = &hold.transform();
    claw.holdonTrigger = &holdon.transform();
    claw.incomeTrigger = &income.transform();
    claw.dollConnectedBody = &headBody;
    claw.maxVerticalOffset = 2.0f;
    claw.maxHorizontalOffset = 13.0f;
    auto& cam = Scenes::Templates::AddVirtualCamera(rig, "VcamClawGame", kClawGameOrigin + Vector3{0, 0, -10}, kCameraSize);
    cam.SetPriority(30);
    flow.clawGameInput = &clawInput;
    flow.clawGameCamera = &cam.gameObject();
    return root;
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    auto& flowObject = engine::GameObject::Create("L056LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L056LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.95f, 0.93f, 0.9f, 1));
    auto& gateCam = Scenes::Templates::AddVirtualCamera(rig, "VcamTheaterGate", {0, 0, -10}, kCameraSize);
    gateCam.SetPriority(20);
    flow.interactionCamera = &gateCam.gameObject();

    BuildStreet();
    Machine<PopcornMachine>("PopcornMachine", kPopcornMachineX, Color(0.95f, 0.9f, 0.55f, 1), "POPCORN");
    Machine<ButterMachine>("ButterMachine", kButterMachineX, Color(0.98f, 0.75f, 0.25f, 1), "BUTTER");
    Machine<ClawMachine>("ClawMachine", kClawMachineX, Color(0.6f, 0.4f, 0.8f, 1), "CLAW");
    BuildAdam();
    flow.vickeyController = &BuildVickey();
    BuildPhotoShoot();
    flow.popcornGameScene = &BuildPopcornGame(flow, rig);
    flow.clawGameScene = &BuildClawGame(flow, rig);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L056") { BuildLevel(); }
