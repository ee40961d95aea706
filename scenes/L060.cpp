// The restroom queue: a tiled restroom seen from the side, three cells along its back wall, the
// right one taken (a man's feet show under its door), a wash basin on the left. Teen Adam walks in
// from the left; the player steers a pointer over the floor and presses to walk him there. The
// man's time runs out 60 s into play if Adam only waits; he stands, walks out to the basin, and
// Adam walks into the freed cell.
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/L060/Container/Interaction/JanitorClosetDoorInteractable.h"
#include "Codes/Levels/L060/Container/Interaction/KnockRoomCellInteractable.h"
#include "Codes/Levels/L060/Container/Interaction/SwitchAreaInteractable.h"
#include "Codes/Modules/AudioSystem/Units/AudioPlayableUnit.h"
#include "Codes/Levels/L060/Container/ViewController/RestroomControllers.h"
#include "Codes/Levels/L060/Container/ViewController/SpamController.h"
#include "Codes/Levels/L060/Container/ViewController/WaterControllers.h"
#include "Codes/Levels/L060/L060LevelFlow.h"
#include "Codes/Levels/L060/WaitRestroomMainActorController.h"
#include "Codes/Levels/Common/CinemachineExtension/ScaleWithCameraZoom.h"
#include "engine/camera/CameraBrain.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/navigation/NavObstacle2D.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/L060/Puzzles.h"

namespace {

using namespace Codes::Levels::L060;
using namespace Codes::Levels::L060::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;

const char* const kL060Front = Brinvale::Constants::SortingLayerName::Front;
constexpr float kL060CameraSize = 9.0f;
// The area cameras frame a room in the right panel of the split page (the frame splits at 0.3).
constexpr float kL060PlayCameraSize = 13.5f;
constexpr float kL060PlaySplit = 0.3f;
constexpr float kL060PlayCameraY = 0.5f;  // the room cameras' height
// The panel inside the taken cell: in the left part of the split page in play, off it before.
constexpr float kCellPanelPlayX = -10.85f;
constexpr float kCellPanelIntroX = -21.0f;
constexpr float kFloorTopY = -2.0f;       // the back wall meets the floor
// On "Front": the man standing (10 to 12), whoever is inside the taken cell, its closed door over
// them (14 to 16); Adam's figure in the room is above them all (30 and up).
constexpr int kL060ManOrder = 10;
constexpr int kL060InsideCellOrder = 13;
constexpr int kL060ClosedDoorOrder = 14;
constexpr float kCellX = 9.0f;            // the taken cell
constexpr float kAdamStartX = -9.0f;
constexpr float kRestroomDoorwayX = 14.0f;  // the closet's doorway at the right end of the restroom
constexpr float kClosetX = 46.0f;           // the janitor closet, off to the right
constexpr float kClosetDoorwayX = 33.5f;    // its doorway back, on its left

engine::SpriteRenderer& L060Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                                 int order, const char* layer = nullptr) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

void BuildRoom(engine::Transform* room) {
    L060Flat("l060_wall_tiles_pale_green", room, {0, 7.0f, 2}, {80, 20}, {0.78f, 0.88f, 0.82f, 1}, -80);
    for (int i = -10; i <= 10; ++i)
        L060Flat("l060_wall_tile_seam_grey", room, {static_cast<float>(i) * 3.0f, 7.0f, 1.9f}, {0.08f, 20}, {0.62f, 0.7f, 0.66f, 1}, -79);
    L060Flat("l060_floor_tiles_grey", room, {0, -8.0f, 1.5f}, {80, 12}, {0.6f, 0.62f, 0.66f, 1}, -78);
    L060Flat("l060_skirting_dark_green", room, {0, kFloorTopY, 1.4f}, {80, 0.3f}, {0.3f, 0.42f, 0.36f, 1}, -77);
    // The wash basin and its mirror on the left.
    L060Flat("l060_mirror_silver", room, {-13.0f, 3.0f, 1}, {3.0f, 3.5f}, {0.85f, 0.9f, 0.95f, 1}, -60);
    L060Flat("l060_basin_white", room, {-13.0f, 0.0f, 1}, {3.2f, 1.0f}, {0.97f, 0.97f, 0.97f, 1}, -58);
    L060Flat("l060_basin_pipe_grey", room, {-13.0f, -1.2f, 1}, {0.4f, 1.6f}, {0.55f, 0.55f, 0.6f, 1}, -59);
    }

// One cell of the back wall: its partitions and door; the taken cell's door shows a red sign.
void BuildCell(engine::Transform* room, const std::string& name, float x, bool taken) {
    auto& cell = Place(name, room, {x, 0, 0});
    auto* ct = &cell.transform();
    L060Flat("l060_cell_partition_beige", ct, {-2.4f, 2.0f, 0}, {0.3f, 8.0f}, {0.86f, 0.8f, 0.68f, 1}, -40);
    L060Flat("l060_cell_partition_beige", ct, {2.4f, 2.0f, 0}, {0.3f, 8.0f}, {0.86f, 0.8f, 0.68f, 1}, -40);
    L060Flat("l060_cell_inside_shadow", ct, {0, 2.0f, 0.5f}, {4.5f, 8.0f}, {0.5f, 0.52f, 0.5f, 1}, -45);
    if (!taken) {
        L060Flat("l060_cell_door_beige", ct, {0, 2.3f, 0}, {4.5f, 7.2f}, {0.9f, 0.84f, 0.72f, 1}, -30);
        L060Flat("l060_cell_sign_vacant_green", ct, {1.4f, 3.0f, 0}, {0.6f, 0.35f}, Color(0.2f, 0.7f, 0.3f, 1), -29);
    }
    // The sign sits on the door's upper half, below the sticker bar over the view's top right.
    auto& sign = Scenes::Templates::Label(name + "Sign", ct, {0, 3.8f, 0}, "WC", 8.0f, {2.0f, 1.0f}, taken ? kL060ClosedDoorOrder + 1 : -29,
                                          {0.06f, 0.1f, 0.22f, 1});  // (dark enough for the open cell's shade too)
    if (taken) sign.SetSortingLayerName(kL060Front);  // over the taken cell's door
}

// The taken cell's door, hinged on its left edge: the closed door (a skewed mesh while it folds
// away), the open door standing out into the room, the lock's indicator (red side up: taken) and
// the spot in front where Adam stands to knock. The closed door with its sign and lock is drawn
// over whoever is inside the cell (the man standing up, Adam at the end: kL060InsideCellOrder),
// and under Adam in front of it.
Codes::Levels::L060::Container::Interaction::KnockRoomCellInteractable& BuildKnockableDoor(engine::Transform* room) {
    auto& doorRoot = Place("TakenCellDoor", room, {kCellX, 2.3f, 0});
    auto* dt = &doorRoot.transform();
    // The knock is aimed at the door's middle, clear of the sticker bar above.
    auto& door = Place("KnockableCellDoor", dt, {0, -0.5f, 0});
    door.SetLayer(Brinvale::Constants::LayerId::Interactables);
    Scenes::Templates::Trigger(door, {4.0f, 4.0f});
    auto& closedHinge = Place("ClosedDoor", dt, {-2.25f, 0, 0});
    auto& closed = L060Flat("l060_cell_door_closed_beige", &closedHinge.transform(), {2.25f, 0, 0}, {4.5f, 7.2f}, {0.9f, 0.84f, 0.72f, 1},
                            kL060ClosedDoorOrder, kL060Front);
    closed.gameObject().AddComponent<engine::deform::ModifyObject>();
    auto& skew = closed.gameObject().AddComponent<engine::deform::Skew>();
    skew.SetAxis(engine::deform::DeformAxis::Y);
    skew.SetDirection(engine::deform::DeformAxis::X);
    auto& openHinge = Place("OpenDoor", dt, {-2.25f, 0, 0});
    L060Flat("l060_cell_door_open_edge_beige", &openHinge.transform(), {-0.6f, -0.2f, 0}, {1.2f, 7.6f}, {0.8f, 0.74f, 0.62f, 1}, -28);
    openHinge.transform().SetLocalScale({0, 1, 1});
    L060Flat("l060_cell_sign_taken_red", &closedHinge.transform(), {3.65f, 0.7f, 0}, {0.6f, 0.35f}, Color(0.85f, 0.15f, 0.15f, 1),
             kL060ClosedDoorOrder + 1, kL060Front);
    auto& indicatorPivot = Place("LockIndicator", &closedHinge.transform(), {3.65f, -0.3f, 0});
    L060Flat("l060_cell_lock_plate_grey", &indicatorPivot.transform(), {0, 0, 0}, {0.7f, 0.7f}, {0.55f, 0.55f, 0.6f, 1}, kL060ClosedDoorOrder + 1,
             kL060Front);
    // Turned to -90 (taken) the red half is on top; turned to 0 (vacant), the green half.
    L060Flat("l060_cell_lock_vacant_green", &indicatorPivot.transform(), {0, 0.15f, 0}, {0.5f, 0.3f}, {0.2f, 0.7f, 0.3f, 1},
             kL060ClosedDoorOrder + 2, kL060Front);
    L060Flat("l060_cell_lock_taken_red", &indicatorPivot.transform(), {-0.15f, 0, 0}, {0.3f, 0.5f}, {0.85f, 0.15f, 0.15f, 1},
             kL060ClosedDoorOrder + 2, kL060Front);
    indicatorPivot.transform().SetLocalEulerAngles({0, 0, -90.0f});
    auto& cell = door.AddComponent<Codes::Levels::L060::Container::Interaction::KnockRoomCellInteractable>();
    cell.moveTarget = &Place("KnockMoveTarget", room, {kCellX - 1.5f, -3.0f, 0}).transform();
    cell.closedDoor = &closedHinge.transform();
    cell.openDoor = &openHinge.transform();
    cell.greenIndicator = &indicatorPivot.transform();
    cell.closedDoorMegaSkew = &skew;
    cell.targetKnockingNumber = 2;
    cell.closedDoorSkewAmount = 0.6f;
    return cell;
}

// A doorway to `to`, passed going the way of `dir` (+1 right, -1 left): a touch spot in the floor's passage, the obstacle that blocks the passage while
// nobody passes, the end of the walk through it and the wall piece (its jamb) that covers Adam as
// he passes.
Codes::Levels::L060::Container::Interaction::SwitchAreaInteractable& BuildDoorway(engine::Transform* parent, const std::string& name, float x,
                                                                                  Codes::Levels::L060::Container::EArea to, float dir, float passX) {
    using Codes::Levels::L060::Container::Interaction::SwitchAreaInteractable;
    auto& spot = Place(name, parent, {x, -5.0f, 0});
    spot.SetLayer(Brinvale::Constants::LayerId::Interactables);
    Scenes::Templates::Trigger(spot, {2.4f, 3.0f});
    auto& doorway = spot.AddComponent<SwitchAreaInteractable>();
    doorway.targetArea = to;
    doorway.moveTarget = &Place(name + "MoveTarget", parent, {passX + dir * 0.3f, -5.0f, 0}).transform();
    auto& obstacle = Place(name + "Obstacle", parent, {passX, -5.0f, 0});
    Scenes::Templates::Trigger(obstacle, {2.6f, 4.0f});  // the passage, wall to wall
    doorway.obstacle = &obstacle.AddComponent<engine::NavObstacle2D>();
    L060Flat("l060_doorway_dark_opening", parent, {x + dir * 0.8f, 1.0f, 1.2f}, {2.4f, 6.5f}, {0.22f, 0.22f, 0.26f, 1}, -70);
    auto& jamb = L060Flat("l060_doorway_jamb_dark_green", parent, {x - dir * 0.6f, -3.75f, 0}, {0.5f, 7.5f}, {0.3f, 0.42f, 0.36f, 1}, 40,
                          Brinvale::Constants::SortingLayerName::Middle);
    doorway.wallMasks.push_back(&jamb);
    return doorway;
}

// The janitor closet: walls, floor, a shelf with cans, the mop bucket.
void BuildCloset(engine::Transform* closet) {
    L060Flat("l060_closet_wall_grey_blue", closet, {0, 7.0f, 2}, {36, 20}, {0.62f, 0.66f, 0.74f, 1}, -80);
    L060Flat("l060_closet_floor_light_tan", closet, {0, -8.0f, 1.5f}, {36, 12}, {0.72f, 0.66f, 0.56f, 1}, -78);
    L060Flat("l060_closet_skirting_dark_grey", closet, {0, kFloorTopY, 1.4f}, {36, 0.3f}, {0.3f, 0.3f, 0.34f, 1}, -77);
    L060Flat("l060_closet_shelf_wood", closet, {4.0f, 3.0f, 1}, {6.0f, 0.3f}, {0.55f, 0.4f, 0.25f, 1}, -60);
    L060Flat("l060_closet_can_red", closet, {2.5f, 3.8f, 1}, {0.8f, 1.3f}, {0.8f, 0.2f, 0.2f, 1}, -59);
    L060Flat("l060_closet_can_yellow", closet, {4.0f, 3.8f, 1}, {0.8f, 1.3f}, {0.9f, 0.8f, 0.2f, 1}, -59);
    L060Flat("l060_closet_bucket_blue", closet, {8.0f, -1.0f, 1}, {1.8f, 1.8f}, {0.25f, 0.45f, 0.8f, 1}, -58);
    L060Flat("l060_closet_mop_stick_wood", closet, {8.6f, 1.5f, 1}, {0.2f, 5.0f}, {0.6f, 0.45f, 0.3f, 1}, -59);
}

// The man in the taken cell, on its toilet; the panel inside the cell shows him on a skeleton of
// his own (`panel.man`), in the same skin and clip, until he leaves the cell.
struct L060CellPanel {
    engine::Transform* panel = nullptr;
    Codes::Levels::Common::Characters::Spine::SpineBaseController* man = nullptr;
};

PoopingManController& BuildMan(engine::Transform* room, const L060CellPanel& panel) {
    L060Flat("l060_taken_cell_cistern_white", room, {kCellX + 0.6f, 0.6f, 0}, {2.4f, 1.6f}, {0.96f, 0.96f, 0.96f, 1}, -38);
    L060Flat("l060_taken_cell_toilet_white", room, {kCellX + 0.6f, -1.3f, 0}, {2.0f, 1.4f}, {0.96f, 0.96f, 0.96f, 1}, -37);
    auto& man = Place("PoopingMan", room, {kCellX, -1.0f, 0});
    // His skeleton, feet on the cell's floor: on the toilet behind his paper (his trousers at his
    // ankles and his shoes show under the shut door), standing, and at the basin from behind.
    using Spine = Codes::Levels::Common::Characters::Spine::SpineBaseController;
    auto* spine = Scenes::Templates::SkeletonFigure<Spine>(
        man, {.level = "L060", .skeleton = "ManTakingDump_SkeletonData", .skin = "ManTakingDump_Sitting", .sortingOrder = kL060ManOrder,
              .scale = 2.6f, .at = {0, -0.9f, 0}, .configKey = nullptr, .sortingLayer = kL060Front});
    auto& controller = man.AddComponent<PoopingManController>();
    controller.spineBaseController = spine;
    controller.panelSpineController = panel.man;
    controller.poopTimerMax = 60.0f;
    controller.waterSinkMovePoint = &Place("WaterSinkMovePoint", room, {-13.0f, -3.2f, 0}).transform();
    return controller;
}

// The cut-out slip under Adam's body: the slipping figure (pivot at his feet), the figure sitting
// on the floor with its upper body, the exclamation mark and the fall bubble.
Gameplay::SlipOnWaterMovement& BuildSlip(engine::Transform* body) {
    auto& holder = Place("SlipOnWaterMovement", body, {0, 0, 0});
    auto* ht = &holder.transform();
    const Color hoodie(0.95f, 0.55f, 0.2f, 1), jeans(0.25f, 0.35f, 0.6f, 1), skin(0.98f, 0.8f, 0.65f, 1);
    auto& slipping = Place("AdamSlipping", ht, {0, 0, 0});
    auto* st = &slipping.transform();
    L060Flat("l060_slip_legs_jeans_blue", st, {0, 0.9f, 0}, {1.1f, 1.8f}, jeans, 30, kL060Front);
    L060Flat("l060_slip_hoodie_orange", st, {0, 2.9f, 0}, {1.7f, 2.3f}, hoodie, 31, kL060Front);
    L060Flat("l060_slip_head_skin", st, {0, 4.6f, 0}, {1.2f, 1.2f}, skin, 32, kL060Front);
    auto& sit = Place("AdamSitOnGround", ht, {0, 0, 0});
    auto* sitT = &sit.transform();
    L060Flat("l060_sit_legs_jeans_blue", sitT, {0.8f, 0.3f, 0}, {1.8f, 0.6f}, jeans, 30, kL060Front);
    auto& upper = Place("SittingUpperBody", sitT, {0, 0.6f, 0});
    L060Flat("l060_sit_hoodie_orange", &upper.transform(), {0, 1.1f, 0}, {1.7f, 2.2f}, hoodie, 31, kL060Front);
    L060Flat("l060_sit_head_skin", &upper.transform(), {0, 2.8f, 0}, {1.2f, 1.2f}, skin, 32, kL060Front);
    auto& mark = Place("ExclamationMark", ht, {0, 6.2f, 0});
    L060Flat("l060_exclamation_mark_red", &mark.transform(), {0, 0, 0}, {0.35f, 1.2f}, {0.9f, 0.1f, 0.1f, 1}, 40, kL060Front);
    auto& bubble = Place("FallDownBubble", ht, {1.8f, 5.0f, 0});
    L060Flat("l060_fall_bubble_white", &bubble.transform(), {0, 0, 0}, {2.4f, 1.4f}, {1, 1, 1, 1}, 40, kL060Front);
    Scenes::Templates::Label("FallDownBubbleText", &bubble.transform(), {0, 0, 0}, "Oof!", 6.0f, {2.2f, 1.2f}, 41, {0.1f, 0.1f, 0.1f, 1})
        .SetSortingLayerName(kL060Front);
    auto& slip = holder.AddComponent<Gameplay::SlipOnWaterMovement>();
    slip.adamSlipping = st;
    slip.adamSitOnGround = sitT;
    slip.sittingUpperBody = &upper.transform();
    slip.exclamationMark = &mark.transform();
    slip.fallDownBubble = &bubble.transform();
    slip.slippingRotation = {0, 0, 80};
    slip.onGroundUpperBodyRotation = {0, 0, -15};
    slip.slippingTargetY = -0.8f;
    slip.faceLeftPositionX = 0.5f;
    slip.faceRightPositionX = -0.5f;
    return slip;
}

// The urgency meter on the wall right of the taken cell: a tin box whose brown content rises with
// every swing, its lid on top (a body kept still until play starts), speed lines around it.
void BuildMeter(engine::Transform* room) {
    auto& meter = Place("UrgencyMeter", room, {13.3f, 2.6f, 0});
    auto* mt = &meter.transform();
    auto& box = Place("SpamBox", mt, {0, 0, 0});
    auto* bt = &box.transform();
    L060Flat("l060_meter_box_back_dark_grey", bt, {0, 0, 0}, {2.0f, 2.6f}, {0.3f, 0.3f, 0.34f, 1}, -20);
    auto& content = Place("Spam", bt, {0, -1.0f, 0});
    L060Flat("l060_meter_content_brown", &content.transform(), {0, 0, 0}, {1.7f, 0.6f}, {0.5f, 0.3f, 0.12f, 1}, -19);
    auto& floatControl = content.AddComponent<Codes::Levels::Common::TweenAnim::IdleFloatControl>();
    floatControl.floatIntensity = {0, 0.08f, 0};
    floatControl.floatFrequency = 6.0f;
    L060Flat("l060_meter_box_front_tin", bt, {0, -1.05f, 0}, {2.2f, 0.5f}, {0.7f, 0.72f, 0.76f, 1}, -18);
    auto& lid = Place("SpamLid", bt, {0, 1.4f, 0});
    L060Flat("l060_meter_lid_tin", &lid.transform(), {0, 0, 0}, {2.3f, 0.3f}, {0.7f, 0.72f, 0.76f, 1}, -17);
    auto& lidBody = lid.AddComponent<engine::Rigidbody2D>();
    lidBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& lines = L060Flat("l060_meter_speed_lines_white", mt, {0, 0, 0}, {3.2f, 3.4f}, {1, 1, 1, 0}, -21);
    Scenes::Templates::Label("UrgencyMeterLabel", mt, {0, -2.0f, 0}, "URGE", 6.0f, {2.4f, 0.8f}, -16, {0.5f, 0.15f, 0.1f, 1});
    auto& spam = meter.AddComponent<SpamController>();
    spam.lidRigidbody = &lidBody;
    spam.spam = &content.transform();
    spam.spamBox = bt;
    spam.spamFloatControl = &floatControl;
    spam.speedLines = &lines;
    spam.spamRangeY = {-1.0f, 1.0f};
    spam.maxSwingNumber = 12;
    spam.speedLineTimerMax = 1.0f;
}

// The running water of the wash basin: the tap's drop spawner (stopped until something turns it
// on), the water its drops make (they are drawn only by it) and the drain in the bowl that takes
// the drops.
std::shared_ptr<engine::Prefab> L060WaterDrop() {
    if (auto found = engine::Prefab::Find("L060/WaterDrop")) return found;
    return engine::Prefab::Register("L060/WaterDrop", [](engine::GameObject& root) {
        root.SetLayer(Brinvale::Constants::LayerId::Water);
        root.AddComponent<engine::Rigidbody2D>();
        root.AddComponent<engine::CircleCollider2D>().SetRadius(0.06f);
        root.AddComponent<engine::LiquidDrop2D>();
        root.AddComponent<engine::DropSelfDestroy2D>();
    });
}

RestroomWaterSpawner& BuildBasinWater(engine::Transform* room) {
    auto& tap = Place("BasinTap", room, {-13.0f, 1.2f, 0});
    L060Flat("l060_basin_tap_chrome", &tap.transform(), {0, 0.2f, 0}, {0.3f, 0.5f}, {0.75f, 0.78f, 0.82f, 1}, -56);
    auto& spawner = tap.AddComponent<RestroomWaterSpawner>();
    spawner.waterDropPrefab = L060WaterDrop();
    spawner.DropsParent = &Place("BasinDrops", room, {0, 0, 0});
    spawner.dropsCount = 200;
    spawner.destroyAfterSeconds = 3.0f;
    spawner.opacity = 0.85f;
    Scenes::L060::WaterLiquid(spawner, room, "BasinWater", {-13.0f, 1.2f, 0}, engine::Rect(-1.5f, -1.8f, 3.0f, 2.2f), {0.6f, 0.8f, 0.97f, 1}, -57, nullptr,
                0.15f);
    auto& drain = Place("BasinDrain", room, {-13.0f, 0.0f, 0});
    Scenes::Templates::Trigger(drain, {3.0f, 0.8f});
    drain.AddComponent<WaterDropDestroyer>();
    return spawner;
}

// A puddle on the floor: a pale blue pool with its trigger, and the splash above it.
void BuildPuddle(engine::Transform* room, const Vector3& at) {
    auto& puddle = Place("WaterPuddle", room, at);
    auto& pool = L060Flat("l060_puddle_water_light_blue", &puddle.transform(), {0, 0, 0}, {4.0f, 1.2f}, {0.6f, 0.8f, 0.95f, 0.9f}, -70);
    auto& splash = Place("WaterSplash", &puddle.transform(), {0, 0.6f, 0});
    L060Flat("l060_puddle_splash_white", &splash.transform(), {0, 0, 0}, {2.0f, 0.8f}, {0.9f, 0.97f, 1, 1}, 35, kL060Front);
    auto& trigger = puddle.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize({4.0f, 1.2f});
    trigger.SetIsTrigger(true);
    auto& controller = puddle.AddComponent<WaterPuddleController>();
    controller.waterPuddle = &pool;
    controller.waterSplash = &splash.transform();
    puddle.AddComponent<SlipWetWater>();
}

// The confetti over him in the accident's light: one burst from above when it shows.
engine::ParticleSystem& BuildConfetti(engine::GameObject& body) {
    auto& go = Place("ConfettiBurstParticle", &body.transform(), {0, 7.5f, 0});
    auto& confetti = go.AddComponent<engine::ParticleSystem>();
    confetti.main.loop = false;
    confetti.main.duration = 3.0f;
    confetti.main.startLifetime = engine::MinMaxCurve(2.0f, 3.0f);
    confetti.main.startSpeed = engine::MinMaxCurve(1.0f, 3.0f);
    confetti.main.startSize = engine::MinMaxCurve(0.15f, 0.3f);
    confetti.main.startRotation = engine::MinMaxCurve(0.0f, 180.0f);
    confetti.main.startColor = engine::MinMaxGradient(Color(1.0f, 0.3f, 0.5f, 1), Color(0.3f, 0.7f, 1.0f, 1));
    confetti.main.gravityModifier = 0.3f;
    confetti.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    confetti.emission.rateOverTime = 0.0f;
    confetti.emission.SetBursts({engine::ParticleSystem::Burst{.time = 0.0f, .count = 60.0f}});
    confetti.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    confetti.shape.radius = 1.5f;
    confetti.renderer().SetSortingLayerName(kL060Front);
    confetti.renderer().SetSortingOrder(26);
    go.SetActive(false);
    return confetti;
}

WaitRestroomMainActorController& BuildAdam(engine::Transform* room, engine::NavMap2D& map, engine::Camera& camera) {
    auto& body = Place("AdamBody", room, {kAdamStartX, -4.5f, 0});
    // A kinematic body with a small circle at his feet: the puddles feel him walk in.
    auto& feet = body.AddComponent<engine::Rigidbody2D>();
    feet.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& feetCircle = body.AddComponent<engine::CircleCollider2D>();
    feetCircle.SetRadius(0.3f);
    feetCircle.SetIsTrigger(true);
    auto& agent = body.AddComponent<engine::NavAgent2D>();
    agent.SetMap(&map);
    agent.SetMaxSpeed(5.0f);
    agent.SetStoppingDistance(0.1f);
    // His skeleton, feet at the body's place: it walks in and out under the body. His head bone
    // is posed from an object on a follower of his torso bone, so its local turn and x are the
    // head bone's; the knock lets the clip have it.
    using Spine = Codes::Levels::Common::Characters::Spine::SpineBaseController;
    auto* spine = Scenes::Templates::SkeletonFigure<Spine>(
        body, {.level = "L060", .skeleton = "AdamRestroom_SkeletonData", .skin = "Adam_Teen_Diarrhea", .sortingOrder = 30,
               .configKey = nullptr, .sortingLayer = kL060Front});
    engine::SkeletonBoneLink* headLink = nullptr;
    if (spine) {
        auto& torso = Place("AdamTorsoFollow", &spine->transform(), {0, 0, 0});
        auto& torsoLink = torso.AddComponent<engine::SkeletonBoneLink>();
        torsoLink.SetBone("torso");
        torsoLink.SetMode(engine::SkeletonBoneLinkMode::Follow);
        torsoLink.followFlip = false;  // its frame is the bone's, turned round or not
        auto& head = Place("AdamHeadOverride", &torso.transform(), {1.612f, 0, 0});  // the head bone's place
        headLink = &head.AddComponent<engine::SkeletonBoneLink>();
        headLink->SetSkeleton(spine->skeletonAnimation.get());
        headLink->SetBone("head");
        headLink->SetMode(engine::SkeletonBoneLinkMode::Override);
    }

    auto& pointer = Place("RestroomPointer", &body.transform(), {0, 0, 0});
    auto hand = Scenes::Templates::PlayerHand(pointer, {.tipRadius = 0.3f, .moveSpeed = 300.0f,
                                                        .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY});
    auto& iconObject = Place("PointerIcon", &pointer.transform(), {0, 0, 0});
    auto* it = &iconObject.transform();
    auto iconOf = [&](const char* name, const Color& color, const Vector2& size) -> engine::GameObject& {
        auto& g = Place(std::string(name) + "Icon", it, {0, 0, 0});
        L060Flat(std::string("l060_pointer_") + name, &g.transform(), {0, 0, 0}, size, color, 200, kL060Front);
        return g;
    };
    auto& actor = pointer.AddComponent<WaitRestroomMainActorController>();
    actor.walkIcon = &iconOf("walk_green", {0.2f, 0.75f, 0.3f, 1}, {0.8f, 0.8f});
    actor.noWalkIcon = &iconOf("no_walk_red", {0.85f, 0.15f, 0.15f, 1}, {0.8f, 0.8f});
    actor.sandClockIcon = &iconOf("sand_clock_amber", {0.95f, 0.7f, 0.1f, 1}, {0.5f, 0.9f});
    actor.eyeIcon = &iconOf("eye_white", {1, 1, 1, 1}, {0.9f, 0.5f});
    actor.footStepIcon = &iconOf("footstep_brown", {0.5f, 0.35f, 0.2f, 1}, {0.5f, 0.8f});
    actor.icon = it;
    auto& lineObject = Place("DottedLine", &body.transform(), {0, 0, 0});
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.SetSharedMaterial(std::make_shared<engine::Material>());
    line.SetUseWorldSpace(true);
    line.SetStartWidth(0.12f);
    line.SetEndWidth(0.12f);
    line.SetStartColor(Color(1, 1, 1, 0.8f));
    line.SetEndColor(Color(1, 1, 1, 0.8f));
    line.SetSortingLayerName(kL060Front);
    line.SetSortingOrder(199);
    actor.dottedLine = &line;
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.polyNavAgent = &agent;
    actor.triggerAreaDetector = &pointer.AddComponent<Codes::Levels::L060::ThirdPersonTriggerAreaDetector>();
    actor.spineBaseController = spine;
    actor.headOverride = headLink;
    actor.headMoveRangeX = {1.56f, 1.66f};  // about the head bone's own 1.612
    actor.mainCamera = &camera;
    actor.slipOnWaterMovement = &BuildSlip(&body.transform());
    actor.confettiBurstParticle = &BuildConfetti(body);
    actor.poopLightCone = &L060Flat("l060_light_cone_pale_yellow", &body.transform(), {0, 4.0f, 0}, {3.0f, 9.0f}, {1.0f, 0.95f, 0.6f, 0.5f}, 25, kL060Front);
    return actor;
}

// The left panel of the split page: inside the taken cell, the man on the toilet with his paper;
// standing beside it once his time is up; the cell empty when he has gone to the basin.
L060CellPanel BuildCellPanel(engine::Transform& holder) {
    auto& panel = Place("TakenCellInsidePanel", &holder, {kCellPanelIntroX, 0, 0});
    auto* p = &panel.transform();
    L060Flat("l060_panel_cell_wall_beige", p, {0, 2.0f, 0}, {9.6f, 13.0f}, {0.86f, 0.8f, 0.68f, 1}, 850, kL060Front);
    L060Flat("l060_panel_cell_floor_grey", p, {0, -6.5f, 0}, {9.6f, 4.0f}, {0.55f, 0.57f, 0.6f, 1}, 851, kL060Front);
    L060Flat("l060_panel_toilet_cistern_white", p, {0.5f, 0.5f, 0}, {3.2f, 2.2f}, {0.96f, 0.96f, 0.96f, 1}, 852, kL060Front);
    L060Flat("l060_panel_toilet_bowl_white", p, {0.5f, -3.2f, 0}, {2.6f, 2.6f}, {0.96f, 0.96f, 0.96f, 1}, 852, kL060Front);
    auto& man = Place("PanelMan", p, {-0.4f, -5.0f, 0});
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        man, {.level = "L060", .skeleton = "ManTakingDump_SkeletonData", .skin = "ManTakingDump_Sitting", .sortingOrder = 854, .scale = 4.5f,
              .configKey = nullptr, .sortingLayer = kL060Front});
    return {p, spine};
}

L060LevelFlow& BuildFlow() {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L060LevelFlow");
    // No graph move into "Interaction": Adam's walk-in sends it. "End" -> "Exit" after the cell
    // door's 1.5 s.
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = L060LevelFlow::kEndToExit});
    auto& flow = flowObject.AddComponent<L060LevelFlow>();
    // The last entry is the do-nothing sticker.
    Scenes::Templates::ConfigureLevelFlow(flow, {"L060_A0", "L060_A1", "L060_A2", "L060_A3"});
    return flow;
}

L060CellPanel BuildPageAndCameras(L060LevelFlow& flow, Scenes::Templates::LevelCameraRig& rig) {
    // ---- the page and the cameras
    // The page of one panel; "Interaction" splits it at 0.3, and the title, in the close-up's
    // narrow panel then, is set small enough to end before the gutter.
    rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.92f, 0.92f, 0.88f, 1));
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow, {.titleFontSize = 5.5f});
    rig.frame->SetClipValue(1.0f);
    L060CellPanel cellPanel;
    rig.frame->clipValue = 0.0f;
    auto& introCam = Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", {-16.0f, 0.5f, -10}, kL060CameraSize);
    introCam.SetPriority(10);
    flow.frameOutlineControl = rig.frame;
    flow.cinemachineBrain = rig.camera->gameObject().GetComponent<engine::CameraBrain>();
    {
        // The panel keeps its size on the screen through the cameras' zooms: its holder is a part of
        // the page.
        auto& holder = Place("TakenCellPanelHolder", &rig.camera->transform(), {0, 0, 10});
        if (auto* zoom = rig.camera->gameObject().GetComponent<Codes::Levels::Common::CinemachineExtension::ScaleWithCameraZoom>())
            zoom->parts.emplace_back(&holder.transform());
        cellPanel = BuildCellPanel(holder.transform());
        flow.cutsceneControl.cutscene2 = cellPanel.panel;
        flow.cutscene2Positions = {.onIntroduction = kCellPanelIntroX, .onRestroomArea = kCellPanelPlayX};
    }
    auto& leftCam = Scenes::Templates::AddVirtualCamera(rig, "VcamRestroom", {-5.8f, 0.5f, -10}, kL060PlayCameraSize);
    leftCam.SetPriority(20);
    auto& manCam = Scenes::Templates::AddVirtualCamera(rig, "VcamPoopMan", {4.0f, 0.5f, -10}, kL060CameraSize);
    manCam.SetPriority(30);
    manCam.gameObject().SetActive(false);
    auto& endCam = Scenes::Templates::AddVirtualCamera(rig, "VcamEnd", {-1.0f, 0.5f, -10}, kL060CameraSize);
    endCam.SetPriority(40);
    endCam.gameObject().SetActive(false);
    flow.introCamera = &introCam;
    flow.leftCamera = &leftCam;
    flow.poopManCamera = &manCam;
    flow.endCamera = &endCam;
    // The black mask over the whole view (it hangs on the camera), clear until it is needed.
    flow.blackTransitionMask =
        &L060Flat("l060_black_transition_mask", &rig.camera->transform(), {0, 0, 5.0f}, {60, 34}, {0, 0, 0, 0}, 900, kL060Front);
    return cellPanel;
}

// The level's volume: the sounds and the music follow the project's two volume parameters.
void BuildVolume(engine::GameObject& flowObject, L060LevelFlow& flow) {
    using Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;
    using Codes::Modules::AudioSystem::SoundEventParameterDefine;
    auto& volumeObject = engine::GameObject::Create("GlobalVolumeControl", &flowObject.transform());
    volumeObject.AddComponent<AudioPlayableWithSelectorUnit>().rptcSelector.RtpcId = SoundEventParameterDefine::Global_Sound_Volume;
    auto& volume = volumeObject.AddComponent<Codes::Levels::Common::Audio::GlobalVolumeControl>();
    auto& bgm = engine::GameObject::Create("BgmVolumeUnit", &flowObject.transform()).AddComponent<AudioPlayableWithSelectorUnit>();
    bgm.rptcSelector.RtpcId = SoundEventParameterDefine::Global_Music_Volume;
    volume.bgmVolumeUnit = &bgm;
    flow.globalVolumeControl = &volume;
}

// The restroom's floor with the passage to the closet's doorway on its right, and the closet's
// floor with the passage back on its left: the map's outline, a trigger the pointer feels it is over.
engine::NavMap2D& BuildNavMap(engine::Transform* room) {
    auto& mapObject = Place("RestroomNavMap", room, {0, 0, 0});
    auto& floor = mapObject.AddComponent<engine::PolygonCollider2D>();
    floor.SetIsTrigger(true);
    floor.SetPathCount(2);
    floor.SetPath(0, {{-14.5f, -7.5f}, {14.5f, -7.5f}, {14.5f, -6.5f}, {17.5f, -6.5f}, {17.5f, -3.5f}, {14.5f, -3.5f}, {14.5f, -2.5f}, {-14.5f, -2.5f}});
    floor.SetPath(1, {{31.0f, -6.5f}, {34.0f, -6.5f}, {34.0f, -7.5f}, {56.0f, -7.5f}, {56.0f, -2.5f}, {34.0f, -2.5f}, {34.0f, -3.5f}, {31.0f, -3.5f}});
    auto& map = mapObject.AddComponent<engine::NavMap2D>();
    return map;
}

// The closet's sliding door over the doorway, shut until its keypad is solved.
void BuildClosetDoor(engine::Transform* room, Codes::Levels::L060::Container::Interaction::SwitchAreaInteractable& toCloset) {
    using Codes::Levels::L060::Container::Interaction::JanitorClosetDoorInteractable;
    auto& touch = Place("JanitorClosetDoor", room, {kRestroomDoorwayX + 0.2f, 1.5f, 0});
    touch.SetLayer(Brinvale::Constants::LayerId::Interactables);
    Scenes::Templates::Trigger(touch, {1.6f, 5.0f});  // the door in the wall, above the floor
    auto& closetDoor = touch.AddComponent<JanitorClosetDoorInteractable>();
    auto& panel = Place("JanitorClosetDoorPanel", room, {kRestroomDoorwayX + 0.8f, 1.0f, 1.1f});
    L060Flat("l060_closet_door_steel_grey", &panel.transform(), {0, 0, 0}, {2.4f, 6.5f}, {0.55f, 0.58f, 0.62f, 1}, -69);
    L060Flat("l060_closet_keypad_black", &panel.transform(), {-0.8f, 0, 0}, {0.4f, 0.6f}, {0.12f, 0.12f, 0.14f, 1}, -68);
    closetDoor.door = &panel.transform();
    closetDoor.doorMoveTargetPosition = {kRestroomDoorwayX + 3.4f, 1.0f, 1.1f};
    closetDoor.moveTarget = &Place("JanitorClosetDoorMoveTarget", room, {kRestroomDoorwayX - 1.0f, -4.0f, 0}).transform();
    closetDoor.wallMasks = toCloset.wallMasks;
    closetDoor.wallMasksSortingOrderAfterOpen = {45};
}

// The janitor closet and the doorways (usable once the closet's keypad is solved).
void BuildClosetAndDoorways(engine::Transform* room, Scenes::Templates::LevelCameraRig& rig, L060LevelFlow& flow) {
    auto& closetObject = Place("JanitorCloset", room, {kClosetX, 0, 0});
    BuildCloset(&closetObject.transform());
    using Codes::Levels::L060::Container::EArea;
    auto& toCloset = BuildDoorway(room, "DoorwayToCloset", kRestroomDoorwayX, EArea::JanitorCloset, 1.0f, kRestroomDoorwayX + 2.2f);
    BuildClosetDoor(room, toCloset);
    BuildDoorway(room, "DoorwayToRestroom", kClosetDoorwayX, EArea::Restroom, -1.0f, kClosetDoorwayX - 1.2f);
    auto& closetCam = Scenes::Templates::AddVirtualCamera(rig, "VcamCloset", {kClosetX - 6.5f, 0.5f, -10}, kL060PlayCameraSize);
    closetCam.SetPriority(25);
    closetCam.gameObject().SetActive(false);
    flow.rightCamera = &closetCam;
}

// The freed cell: Adam's body goes under it at the end.
void BuildFreedCell(engine::Transform* room) {
    // Under it Adam is one picture inside the cell: behind its door when it shuts. His walk ends
    // in front of the cell's right half, so that his walk in (2 left, 1.16 up) ends in its middle.
    auto& cellAnchor = Place("FreedCellAnchor", room, {kCellX, -2.6f, 0});
    auto& inside = cellAnchor.AddComponent<engine::SortingGroup>();
    inside.SetSortingLayerName(kL060Front);
    inside.SetSortingOrder(kL060InsideCellOrder);
    auto& end = cellAnchor.AddComponent<EndLevelSequenceController>();
    end.moveTarget = &Place("FreedCellMoveTarget", room, {kCellX + 2.0f, -3.0f, 0}).transform();
}

void BuildL060() {
    engine::Physics2D::IgnoreLayerCollision(Brinvale::Constants::LayerId::Player, Brinvale::Constants::LayerId::Interactables, false);
    auto& flow = BuildFlow();
    Scenes::Templates::LevelCameraRig rig;
    L060CellPanel cellPanel = BuildPageAndCameras(flow, rig);
    BuildVolume(flow.gameObject(), flow);

    // ---- the restroom
    auto& roomObject = Place("Restroom", nullptr, {0, 0, 0});
    auto* room = &roomObject.transform();
    BuildRoom(room);
    BuildCell(room, "RestroomCellLeft", -3.0f, false);
    BuildCell(room, "RestroomCellMiddle", 3.0f, true);  // its door is the broken one (the close-ups)
    BuildCell(room, "RestroomCellTaken", kCellX, true);
    auto& door = BuildKnockableDoor(room);
    BuildMan(room, cellPanel).roomCell = &door;
    BuildPuddle(room, {-2.0f, -6.0f, 0});
    BuildBasinWater(room);
    BuildMeter(room);
    auto& map = BuildNavMap(room);
    flow.restroomPolyNavMap = &map;
    auto& adam = BuildAdam(room, map, *rig.camera);
    // The pointer stays in the right panel, and below the title and the sticker bar over its top.
    adam.bottomLeftViewportPosition.x = 0.34f;
    adam.topRightViewportPosition.y = 0.75f;
    // Coming in, Adam walks 10 units from the door to these spots (body positions in the room).
    adam.janitorClosetTeleportPosition = {kClosetDoorwayX + 9.0f, -5.0f, 0};
    adam.restroomTeleportPosition = {kRestroomDoorwayX - 9.5f, -5.0f, 0};

    BuildClosetAndDoorways(room, rig, flow);

    // ---- the close-ups and their fixtures
    Scenes::L060::BuildL060Puzzles(room, *rig.camera, kClosetX, 3.0f,
                                   {.cameraSize = kL060PlayCameraSize, .cameraY = kL060PlayCameraY, .split = kL060PlaySplit});

    BuildFreedCell(room);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L060") { BuildL060(); }
