// "L085": the award ceremony. Three areas of the venue, each with its own camera, laid far apart
// along x: the auditorium (at 0), the hallway (at 100) with the audio-visual room at its right
// end past two security guards, and the lounge (at 200) where a technician sleeps on the couch.
//
// The auditorium is seen from the back of the hall: the stage across the top with the trophy
// table, the announcer at his podium and the screen that shows the speech's nominee and book;
// below it the front row with the three nominees and the back row with Adam's seat. The
// ceremony runs by itself (speech, award, four times); in Award4 Adam walks up the right aisle
// and the stairs to the stage, and reaching it ends the level.
//
// The graph: "Introduction" moves to "Interaction" after 2 s, "End" to "Exit" after 3 s; Adam
// reaching the stage triggers "End". The trophy staff is made before the announcer, so it hears
// the first speech's call on the announcer's first frame. No art exists: every picture is a
// stand-in named after what it shows.
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L085/AwardCeremonyMainActorController.h"
#include "Codes/Levels/L085/Container/ViewController/CeremonyControllers.h"
#include "Codes/Levels/L085/Container/ViewController/VenueControllers.h"
#include "Codes/Levels/L085/Gameplay/HallwayStatueSortingOrder.h"
#include "Codes/Levels/L085/Interaction/VenueInteractables.h"
#include "Codes/Levels/L085/L085LevelFlow.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/camera/CameraBrain.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visibility.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "scenes/L085/ControlRoom.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L085;
using namespace Codes::Levels::L085::Container::ViewController;
using namespace Codes::Levels::L085::Interaction;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using UnitSpine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;

constexpr float kCameraSize = 9.0f;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr float kHallwayX = 100.0f;
constexpr float kLoungeX = 200.0f;
// The floor band every area's walkers keep to.
constexpr float kFloorFront = -8.6f;
constexpr float kFloorBack = -3.6f;
// The line Adam walks along after a door places him (the guards' in-uniform gap is above it).
constexpr float kWalkLineY = -4.1f;
constexpr int kWallOrder = -100;
constexpr int kStageOrder = -80;
// On the figures' layer: the nominees sit under the front row's backs, Adam (at 0) walks over
// them and sits under the back row's.
constexpr int kNomineeOrder = -2;
constexpr int kFrontSeatBackOrder = -1;
constexpr int kBackSeatBackOrder = 2;
// Adam's seat in the back row; he stands at sittingPosition + (-2.5, 3.5), in the aisle.
const Vector3 kAdamSeat{-3.0f, -7.5f, 0};
constexpr float kStageTop = 2.5f;
const Vector3 kTableAt{3.0f, kStageTop, 0.2f};

engine::SpriteRenderer& L085Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c,
                                 int order, const char* layer = nullptr) {
    return PlainArea(name, parent, at, size, c, order, layer);
}

// A solid wall of the walkers' floors.
void L085Wall(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    auto& wall = Place(name, parent, at);
    wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
}

engine::SkeletonBoneLink& L085Hand(const std::string& name, engine::Transform& parent, const Vector3& at, const char* bone) {
    auto& link = Place(name, &parent, at).AddComponent<engine::SkeletonBoneLink>();
    link.SetBone(bone);
    link.SetMode(engine::SkeletonBoneLinkMode::Follow);
    return link;
}

template <class TSpine>
TSpine* L085Figure(engine::GameObject& owner, const char* skeleton, const char* skin, const char* clip, const char* config, int order = 0) {
    return Scenes::Templates::SkeletonFigure<TSpine>(owner, {.level = "L085", .skeleton = skeleton, .skin = skin, .sortingOrder = order, .scale = 2.0f,
                                                              .clip = clip, .configKey = config, .sortingLayer = kMiddle});
}

// ---- the flow, the cameras and the brain

L085LevelFlow& BuildFlow(engine::Camera*& levelCamera) {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    auto& flowObject = engine::GameObject::Create("L085LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L085LevelFlow>();
    // The level gives no achievement: its pause menu lists none.
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.9f, 0.86f, 1));
    levelCamera = rig.camera;
    flow.auditoriumCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamAuditorium", {0, 0, -10}, kCameraSize);
    flow.hallwayCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamHallway", {kHallwayX, 0, -10}, kCameraSize);
    flow.loungeCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamLounge", {kLoungeX, 0, -10}, kCameraSize);
    flow.avRoomCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamAvRoom", {kHallwayX + 11.0f, -1.5f, -10}, 7.0f);
    flow.controlPanelCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamControlPanel", {Scenes::L085::kCloseUpX, 0, -10}, kCameraSize);
    Scenes::L085::BuildWhiteScreen(&rig.camera->transform());
    flow.frameOutlineControl = rig.frame;
    if (auto* brain = rig.camera->gameObject().GetComponent<engine::CameraBrain>()) {
        // The areas are far apart: a door cuts to the next area's camera.
        brain->SetDefaultBlend({engine::CameraBlendStyle::Cut, 0.0f});
        rig.camera->gameObject().AddComponent<BrainController>();
    }
    return flow;
}

// ---- the auditorium

void BuildAuditoriumRoom(engine::Transform* hall) {
    L085Flat("l085_auditorium_back_wall_cream", hall, {0, 2.0f, 1.0f}, {40.0f, 16.0f}, {0.88f, 0.8f, 0.7f, 1}, kWallOrder);
    L085Flat("l085_auditorium_floor_carpet_rose", hall, {0, -6.0f, 0.9f}, {40.0f, 6.0f}, {0.84f, 0.6f, 0.55f, 1}, kWallOrder + 1);
    L085Flat("l085_stage_front_wood", hall, {2.0f, 0.9f, 0.8f}, {26.0f, 3.2f}, {0.55f, 0.36f, 0.2f, 1}, kStageOrder);
    L085Flat("l085_stage_floor_boards", hall, {2.0f, 2.9f, 0.79f}, {26.0f, 0.8f}, {0.72f, 0.52f, 0.3f, 1}, kStageOrder + 1);
    // (The curtains' tops stay below the goal title's band: its dark words on the cream wall.)
    L085Flat("l085_stage_curtain_left_velvet", hall, {-12.5f, 4.0f, 0.78f}, {3.0f, 3.0f}, {0.6f, 0.05f, 0.1f, 1}, kStageOrder + 2);
    L085Flat("l085_stage_curtain_right_velvet", hall, {14.5f, 4.0f, 0.78f}, {2.0f, 3.0f}, {0.6f, 0.05f, 0.1f, 1}, kStageOrder + 2);
    L085Flat("l085_stage_stairs_right_wood", hall, {13.0f, 0.5f, 0.7f}, {1.6f, 2.6f}, {0.66f, 0.45f, 0.26f, 1}, kStageOrder + 3);
    // The two rows of seats, seen from behind: their backs hide the sitters' legs.
    for (float x = -13.0f; x <= 10.0f; x += 2.0f) {
        L085Flat("l085_front_row_seat_back_red", hall, {x, -2.0f, -0.2f}, {1.7f, 1.2f}, {0.7f, 0.14f, 0.18f, 1}, kFrontSeatBackOrder, kMiddle);
        L085Flat("l085_back_row_seat_back_red", hall, {x, -6.4f, -0.2f}, {1.7f, 1.2f}, {0.7f, 0.14f, 0.18f, 1}, kBackSeatBackOrder, kMiddle);
    }
    // The floor: the rows' band, with the front of the stage closed but for the right aisle and
    // the stage above it.
    L085Wall("AuditoriumFloorFront", hall, {0, kFloorFront - 0.5f, 0}, {40.0f, 1.0f});
    L085Wall("AuditoriumWallLeft", hall, {-15.8f, -2.0f, 0}, {1.0f, 16.0f});
    L085Wall("AuditoriumWallRight", hall, {14.4f, -2.0f, 0}, {1.0f, 16.0f});
    L085Wall("AuditoriumStageFront", hall, {-1.5f, kFloorBack + 0.5f, 0}, {27.0f, 1.0f});
    L085Wall("AuditoriumStageBack", hall, {0, kStageTop + 1.0f, 0}, {40.0f, 1.0f});
}

// The trophy pictures and the pairs the staff registers.
std::shared_ptr<engine::Sprite> TrophyPicture(const char* name) { return Picture(name, {0.6f, 0.9f}); }

TrophyTableController& BuildTable(engine::Transform* hall) {
    auto& table = Place("TrophyTable", hall, kTableAt);
    L085Flat("l085_trophy_table_white_cloth", &table.transform(), {0, 0.5f, 0}, {2.6f, 1.0f}, {0.95f, 0.95f, 0.92f, 1}, 2);
    auto& trophy = AddProp("l085_table_trophy", &table.transform(), {0, 1.45f, -0.01f}, {0.6f, 0.9f}, 3);
    trophy.SetSortingLayerName(kMiddle);
    auto& controller = table.AddComponent<TrophyTableController>();
    controller.trophyRenderer = &trophy;
    return controller;
}

void BuildStaff(engine::Transform* hall) {
    auto& staff = Place("TrophyStaff", hall, {-11.0f, kStageTop, 0.1f});
    auto* spine = L085Figure<UnitSpine>(staff, "CeremonyStaff_SkeletonData", "CeremonyStaff", "Idle", "Default");
    auto& controller = staff.AddComponent<TrophyStaffController>();
    controller.spineBaseController = spine;
    controller.walkingPoints = {&Place("StaffPointAtTable", hall, {kTableAt.x - 1.6f, kStageTop, 0.1f}).transform()};
    auto& trophy = AddProp("l085_carried_trophy", &staff.transform(), {-0.5f, 2.2f, -0.05f}, {0.6f, 0.9f}, 4);
    trophy.SetSortingLayerName(kMiddle);
    trophy.gameObject().SetActive(false);
    controller.trophyRenderer = &trophy;
    if (spine) {
        auto& look = spine->transform();
        controller.leftHandOverride = &L085Hand("StaffLeftHand", look, {-0.2f, 1.1f, 0}, "hand_far_target");
        controller.rightHandOverride = &L085Hand("StaffRightHand", look, {-0.3f, 1.1f, 0}, "hand_near_target");
    }
    controller.trophySpritePairs = {
        {ETrophyType::Romance, TrophyPicture("l085_trophy_romance_rose")},
        {ETrophyType::SciFi, TrophyPicture("l085_trophy_scifi_cyan")},
        {ETrophyType::Fantasy, TrophyPicture("l085_trophy_fantasy_violet")},
        {ETrophyType::Children, TrophyPicture("l085_trophy_children_gold")},
    };
}

void BuildAnnouncer(engine::Transform* hall) {
    auto& announcer = Place("Announcer", hall, {8.5f, kStageTop, 0.1f});
    auto* spine = L085Figure<UnitSpine>(announcer, "CeremonyAnnouncer_SkeletonData", "CeremonyAnnouncer", "Idle2", nullptr);
    L085Flat("l085_podium_walnut", &announcer.transform(), {0.2f, 0.9f, -0.1f}, {1.6f, 1.8f}, {0.4f, 0.25f, 0.15f, 1}, 6).SetSortingLayerName(kMiddle);
    auto& small = Place("TalkingBubblePivot", &announcer.transform(), {-1.6f, 4.4f, -0.2f});
    AddProp("l085_small_talking_bubble_white", &small.transform(), {0, 0.5f, 0}, {2.2f, 1.2f}, 20).SetSortingLayerName(kMiddle);
    small.transform().SetLocalScale({0, 0, 0});
    auto& big = Place("BigTalkingBubblePivot", &announcer.transform(), {-2.6f, 4.2f, -0.2f});
    AddProp("l085_big_talking_bubble_white", &big.transform(), {0, 0.8f, 0}, {4.4f, 2.0f}, 21).SetSortingLayerName(kMiddle);
    Label("BigTalkingBubbleText", &big.transform(), {0, 0.8f, -0.01f}, "!!", 40.0f, {4.0f, 1.6f}, 22, {0.2f, 0.1f, 0.1f, 1})
        .SetSortingLayerName(kMiddle);
    // The screen behind the stage shows the speech's nominee and book. It stands on the stage's
    // back edge with its top below the goal title's band, so the title's dark words lie on the
    // cream wall and not on its dark glass.
    auto& screen = Place("NomineeScreen", hall, {-2.0f, 4.55f, 0.6f});
    L085Flat("l085_nominee_screen_dark", &screen.transform(), {0, 0, 0}, {5.4f, 2.5f}, {0.12f, 0.12f, 0.16f, 1}, kStageOrder + 4);
    auto& nominee = AddProp("l085_nominee_picture", &screen.transform(), {-1.2f, 0, -0.01f}, {2.0f, 2.1f}, kStageOrder + 5);
    auto& book = AddProp("l085_book_picture", &screen.transform(), {1.3f, 0, -0.01f}, {1.8f, 2.1f}, kStageOrder + 5);
    auto& controller = announcer.AddComponent<AnnouncerController>();
    controller.spineController = spine;
    controller.talkingBubblePivot = &small.transform();
    controller.bigTalkingBubblePivot = &big.transform();
    controller.nomineeRenderer = &nominee;
    controller.bookRenderer = &book;
    const char* people[] = {"l085_nominee_portrait_romance_rose", "l085_nominee_portrait_scifi_cyan", "l085_nominee_portrait_fantasy_violet",
                            "l085_nominee_portrait_adam_gold"};
    const char* books[] = {"l085_book_cover_romance_rose", "l085_book_cover_scifi_cyan", "l085_book_cover_fantasy_violet",
                           "l085_book_cover_children_gold"};
    const ELevelState speeches[] = {ELevelState::Speech1, ELevelState::Speech2, ELevelState::Speech3, ELevelState::Speech4};
    for (int i = 0; i < 4; ++i) controller.nomineeSpritePairs.push_back({speeches[i], Picture(people[i], {2.0f, 2.6f}), Picture(books[i], {1.8f, 2.6f})});
}

// A nominee in the front row: up the right aisle and the stairs to the table's right side.
void BuildNominee(engine::Transform* hall, int index, float seatX, ELevelState award, ETrophyType trophyType) {
    const std::string id = std::to_string(index);
    auto& nominee = Place("Nominee" + id, hall, {seatX, -3.0f, 0.05f});
    const std::string back = AwardNomineeController::FrontSkinFor(award) + "_Back";
    auto* spine = L085Figure<UnitSpine>(nominee, "AwardNominee_SkeletonData", back.c_str(), "Sitting_Back", "Default", kNomineeOrder);
    auto& controller = nominee.AddComponent<AwardNomineeController>();
    controller.spineController = spine;
    controller.targetLevelState = award;
    controller.targetTrophyType = trophyType;
    controller.backSkinPoints = {&Place("Nominee" + id + "AisleFront", hall, {seatX, -1.6f, 0.05f}).transform(),
                                 &Place("Nominee" + id + "AisleRight", hall, {12.6f, -1.6f, 0.05f}).transform()};
    controller.frontSkinPoints = {&Place("Nominee" + id + "StairsTop", hall, {12.2f, kStageTop, 0.05f}).transform(),
                                  &Place("Nominee" + id + "AtTable", hall, {kTableAt.x + 1.4f, kStageTop, 0.05f}).transform()};
    // The trophy in the hands: a quarter-size space, so that it rests beside the seat at x -5.
    auto& trophySpace = Place("Nominee" + id + "TrophySpace", &nominee.transform(), {0, 0, -0.05f});
    trophySpace.transform().SetLocalScale({0.25f, 0.25f, 1});
    auto& trophy = AddProp("l085_nominee" + id + "_trophy", &trophySpace.transform(), {0, 8.8f, 0}, {2.4f, 3.6f}, 4);
    trophy.SetSortingLayerName(kMiddle);
    controller.trophyRenderer = &trophy;
    // The hands' space: the hold positions are in tenths of a unit about the chest.
    auto& handSpace = Place("Nominee" + id + "HandSpace", &nominee.transform(), {0.35f, 0.1f, 0});
    handSpace.transform().SetLocalScale({0.1f, 0.1f, 1});
    controller.leftHandOverride = &L085Hand("Nominee" + id + "LeftHand", handSpace.transform(), {-1.36f, 10.77f, 0}, "hand_far_target");
    controller.rightHandOverride = &L085Hand("Nominee" + id + "RightHand", handSpace.transform(), {-4.37f, 10.68f, 0}, "hand_near_target");
}

// The auditorium's door at the left wall, leading to the hallway.
void BuildAuditoriumDoor(engine::Transform* hall) {
    auto& door = Place("AuditoriumDoor", hall, {-14.6f, -2.2f, 0.5f});
    L085Flat("l085_auditorium_doorway_dark", &door.transform(), {0, 0, 0.02f}, {2.2f, 4.6f}, {0.12f, 0.08f, 0.08f, 1}, kWallOrder + 4);
    auto& frame = Place("AuditoriumDoorFrameLeft", &door.transform(), {-1.2f, 0, 0});
    L085Flat("l085_auditorium_door_frame_brass", &frame.transform(), {0, 0, 0}, {0.3f, 4.8f}, {0.75f, 0.6f, 0.3f, 1}, 0);
    auto& frameSorting = Scenes::Templates::SortAsOne(frame, kMiddle, -1);
    auto& pivot = Place("AuditoriumDoorLeafPivot", &door.transform(), {-1.1f, 0, 0});
    auto& leaf = Place("AuditoriumDoorLeaf", &pivot.transform(), {1.1f, 0, 0});
    L085Flat("l085_auditorium_door_leaf_oak", &leaf.transform(), {0, 0, 0}, {2.2f, 4.6f}, {0.5f, 0.3f, 0.18f, 1}, kWallOrder + 5);
    auto& skew = leaf.AddComponent<engine::deform::Skew>();
    auto& use = Scenes::Templates::Touchable<AuditoriumDoorInteractable>(door.transform(), {2.4f, 2.6f}, {1.4f, -1.8f, -0.5f}, "Push",
                                                                           "AuditoriumDoorTouch");
    use.isEnableTargetMove = false;
    use.closedDoorSkew = &skew;
    use.doorFrameLeftSorting = &frameSorting;
    use.closedDoorTargetSkewAmount = 1.2f;
    use.closedDoorTargetScaleX = 0.35f;
    use.moveInPoint = &Place("AuditoriumDoorMoveIn", hall, {-13.6f, kWalkLineY, 0}).transform();
    use.teleportPoint = &Place("AuditoriumDoorToHallway", nullptr, {kHallwayX - 12.0f, kWalkLineY, 0}).transform();
    use.targetArea = EAreaType::Hallway;
    use.facingDirection = Direction::Right;
}

// ---- Adam

AwardCeremonyMainActorController& BuildAdam(engine::Transform* hall) {
    auto& adam = Place("Adam", nullptr, kAdamSeat);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::Player);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    auto* spine = L085Figure<AdamSpine>(adam, "AdamMidAge_SkeletonData", "Adam_MidAge_Formal_Back", "Sit_Back", "Default");
    parts.mover.spineController = spine;
    auto& actor = adam.AddComponent<AwardCeremonyMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.autoMoveSpeed = 5.0f;
    actor.sittingPosition = kAdamSeat;
    actor.frontSeatPoint = &Place("FrontSeatPoint", hall, {12.6f, -4.0f, 0}).transform();
    actor.backSeatPoint = &Place("BackSeatPoint", hall, {12.6f, -8.0f, 0}).transform();
    actor.toStagePoint = &Place("ToStagePoint", hall, {12.6f, -1.6f, 0}).transform();
    actor.stagePoints = {&Place("StagePoint0", hall, {12.6f, -0.9f, 0}).transform(), &Place("StagePoint1", hall, {12.0f, kStageTop, 0}).transform(),
                         &Place("StagePoint2", hall, {6.0f, kStageTop, 0}).transform()};
    if (spine) {
        auto& look = spine->transform();
        actor.leftHandOverride = &L085Hand("AdamLeftHand", look, {-0.05f, 0.97f, 0}, "hand_far_target");
        actor.rightHandOverride = &L085Hand("AdamRightHand", look, {0.05f, 0.97f, 0}, "hand_near_target");
    }
    actor.leftHandChangeClothPosition = {-0.25f, 1.45f, 0};
    actor.rightHandChangeClothPosition = {0.25f, 1.45f, 0};
    // The dash lines of the change of clothes, around his figure.
    auto& dash = Place("Dashline", &adam.transform(), {0, 2.0f, -0.1f});
    auto& lines = Place("DashlineLines", &dash.transform(), {0, 0, 0});
    AddProp("l085_dashline_white", &lines.transform(), {0, 0, 0}, {2.6f, 3.6f}, 30).SetSortingLayerName(kMiddle);
    lines.transform().SetLocalScale({0, 0, 1});
    auto controller = std::make_shared<engine::AnimatorController>("L085Dashline");
    auto& layer = controller->AddLayer("Base Layer");
    auto idle = Clip("ANM_Dashline_Idle", 1.0f, true);
    idle->SetCurve("DashlineLines", engine::AnimatedProperty::LocalScaleX, {{0, 0}, {1.0f, 0}});
    idle->SetCurve("DashlineLines", engine::AnimatedProperty::LocalScaleY, {{0, 0}, {1.0f, 0}});
    layer.AddState("ANM_Dashline_Idle", idle);
    auto play = Clip("ANM_Dashline_Play", 0.4f, false);
    play->SetCurve("DashlineLines", engine::AnimatedProperty::LocalScaleX, {{0, 0.6f}, {0.2f, 1.2f}, {0.4f, 0}});
    play->SetCurve("DashlineLines", engine::AnimatedProperty::LocalScaleY, {{0, 0.6f}, {0.2f, 1.2f}, {0.4f, 0}});
    layer.AddState("ANM_Dashline_Play", play);
    auto& animator = dash.AddComponent<engine::Animator>();
    animator.SetController(controller);
    actor.dashlineAnimator = &animator;
    // His seat: touched while he stands, it walks him back and seats him.
    auto& seat = Place("AdamSeat", hall, kAdamSeat);
    seat.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(seat, {1.8f, 2.4f});
    seat.AddComponent<AdamSitInteractable>().hintIconKeyName = "Push";
    return actor;
}

// ---- the venue's stage screens

// The stage as the venue's screens show it live: a camera over the stage and its right stairs
// draws into one picture, hung on the hallway's and the lounge's walls. When the fourth award
// calls Adam from there, his walk to the stage leaves the view he stands in; the screen shows him
// arrive.
struct StageFeed {
    std::shared_ptr<engine::RenderTexture> picture;
    engine::Camera* camera = nullptr;
    std::shared_ptr<int> screensSeen = std::make_shared<int>(0);
};

// On a stage screen's bezel: the stage's camera films only while one of the screens is in view
// (in the auditorium and the close-ups nobody sees its picture).
class StageFeedWhileSeen : public engine::Component, public engine::VisibilityReceiver {
public:
    ENGINE_TYPE_NAME(StageFeedWhileSeen)

    engine::Ref<engine::Camera> camera;
    std::shared_ptr<int> screensSeen;

    void OnBecameVisible() override {
        if (++*screensSeen == 1)
            if (auto* c = camera.get()) c->SetEnabled(true);
    }
    void OnBecameInvisible() override {
        if (--*screensSeen == 0)
            if (auto* c = camera.get()) c->SetEnabled(false);
    }
};
const Vector2 kStageScreenSize{7.2f, 3.2f};

// The page hung on the level camera (its frame, title and margin) is on a layer of its own, which
// the stage's camera leaves out: it films the stage alone, not the page's margin round the view.
StageFeed BuildStageFeed(engine::Camera& levelCamera) {
    constexpr int kPageLayer = Layer::LayerId::SpecialCameraRigLayer;
    Scenes::Templates::PutPageOnLayer(levelCamera, kPageLayer);
    constexpr float kPixelsPerUnit = 30.0f;
    const float size = 3.8f;  // half the filmed height: the stage from the table to the stairs, in the screen's shape
    auto picture = std::make_shared<engine::RenderTexture>(static_cast<int>(kPixelsPerUnit * 2.0f * size * kStageScreenSize.x / kStageScreenSize.y),
                                                           static_cast<int>(kPixelsPerUnit * 2.0f * size), 16);
    picture->name = "L085StageFeed";
    auto& cameraObject = Place("StageFeedCamera", nullptr, {7.5f, 3.6f, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(size);
    camera.SetBackgroundColor(Color(0.88f, 0.8f, 0.7f, 1));
    camera.SetCullingMask(levelCamera.cullingMask() & ~Layer::LayerMaskOf(kPageLayer) & ~Layer::LayerMaskOf(Layer::LayerId::UI));
    camera.SetDepth(-10);
    camera.SetTargetTexture(picture);
    camera.SetEnabled(false);  // until a screen shows
    return {picture, &camera};
}

// A stage screen on a wall: a dark bezel round the live picture of the stage.
void StageScreen(const std::string& name, engine::Transform* wall, const Vector3& at, const StageFeed& feed) {
    auto& screen = Place(name, wall, at);
    auto& bezel = L085Flat(name + "Bezel", &screen.transform(), {0, 0, 0.02f}, {kStageScreenSize.x + 0.4f, kStageScreenSize.y + 0.4f},
                           {0.12f, 0.12f, 0.16f, 1}, kWallOrder + 3);
    auto& whileSeen = bezel.gameObject().AddComponent<StageFeedWhileSeen>();
    whileSeen.camera = feed.camera;
    whileSeen.screensSeen = feed.screensSeen;
    auto& picture = Scenes::Templates::CameraPicture(name + "Picture", name + "Image", &screen.transform(), kStageScreenSize, feed.picture, kWallOrder + 4);
    auto& panel = screen.AddComponent<::ViewPanel>();
    panel.size = kStageScreenSize;
    panel.content.push_back(&picture.transform());
    panel.camera = feed.camera;
}

// ---- the hallway

void BuildHallway(AwardCeremonyMainActorController& adam, const StageFeed& feed) {
    auto& hallway = Place("Hallway", nullptr, {kHallwayX, 0, 0});
    auto* h = &hallway.transform();
    L085Flat("l085_hallway_wall_cream", h, {0, 2.0f, 1.0f}, {40.0f, 16.0f}, {0.9f, 0.86f, 0.74f, 1}, kWallOrder);
    L085Flat("l085_hallway_floor_marble", h, {0, -6.0f, 0.9f}, {40.0f, 6.0f}, {0.78f, 0.76f, 0.72f, 1}, kWallOrder + 1);
    L085Flat("l085_av_room_wall_slate", h, {13.5f, 2.0f, 0.95f}, {8.0f, 16.0f}, {0.36f, 0.4f, 0.46f, 1}, kWallOrder + 2);
    L085Flat("l085_control_panel_desk_grey", h, {13.0f, -3.0f, 0.5f}, {4.0f, 1.6f}, {0.3f, 0.32f, 0.35f, 1}, kWallOrder + 3);
    L085Wall("HallwayFloorFront", h, {0, kFloorFront - 0.5f, 0}, {40.0f, 1.0f});
    L085Wall("HallwayFloorBack", h, {0, kFloorBack + 0.5f, 0}, {40.0f, 1.0f});
    L085Wall("HallwayWallLeft", h, {-15.8f, -6.0f, 0}, {1.0f, 6.0f});
    L085Wall("HallwayWallRight", h, {16.6f, -6.0f, 0}, {1.0f, 6.0f});
    StageScreen("HallwayStageScreen", h, {2.5f, 3.6f, 0.6f}, feed);

    // The door back into the auditorium, at the left.
    auto& door = Place("HallwayDoor", h, {-14.0f, -1.6f, 0.5f});
    L085Flat("l085_hallway_doorway_dark", &door.transform(), {0, 0, 0.02f}, {2.2f, 4.6f}, {0.15f, 0.12f, 0.1f, 1}, kWallOrder + 4);
    auto& pivot = Place("HallwayDoorPivot", &door.transform(), {-1.1f, 0, 0});
    auto& leaf = Place("HallwayDoorLeaf", &pivot.transform(), {1.1f, 0, 0});
    L085Flat("l085_hallway_door_leaf_oak", &leaf.transform(), {0, 0, 0}, {2.2f, 4.6f}, {0.55f, 0.34f, 0.2f, 1}, kWallOrder + 5);
    auto& skew = leaf.AddComponent<engine::deform::Skew>();
    auto& back = Scenes::Templates::Touchable<HallwayDoorInteractable>(door.transform(), {2.4f, 2.6f}, {1.0f, -2.5f, -0.5f}, "Push", "HallwayDoorTouch");
    back.isEnableTargetMove = false;
    back.doorSkew = &skew;
    back.doorPivot = &pivot.transform();
    back.doorTargetScaleX = 0.35f;
    back.doorTargetSkew = 1.2f;
    back.moveInPoint = &Place("HallwayDoorMoveIn", h, {-13.0f, kWalkLineY, 0}).transform();
    back.teleportPoint = &Place("HallwayDoorToAuditorium", nullptr, {-12.6f, -4.0f, 0}).transform();
    back.targetArea = EAreaType::Auditorium;
    back.facingDirection = Direction::Right;

    // The lounge's door, a plain one on the back wall.
    auto& lounge = Place("LoungeDoor", h, {-6.0f, -1.6f, 0.5f});
    L085Flat("l085_lounge_door_teal", &lounge.transform(), {0, 0, 0}, {2.2f, 4.6f}, {0.2f, 0.5f, 0.5f, 1}, kWallOrder + 4);
    Label("LoungeDoorSign", &lounge.transform(), {0, 2.8f, -0.01f}, "LOUNGE", 7.0f, {3.0f, 0.8f}, kWallOrder + 5, {0.15f, 0.15f, 0.15f, 1});
    auto& toLounge = Scenes::Templates::Touchable<BaseDoorInteractable>(lounge.transform(), {2.4f, 2.6f}, {0, -2.5f, -0.5f}, "Push", "LoungeDoorTouch");
    toLounge.isEnableTargetMove = false;
    toLounge.moveInPoint = &Place("LoungeDoorMoveIn", h, {-6.0f, kWalkLineY, 0}).transform();
    toLounge.teleportPoint = &Place("LoungeDoorToLounge", nullptr, {kLoungeX - 12.0f, kWalkLineY, 0}).transform();
    toLounge.targetArea = EAreaType::Lounge;
    toLounge.facingDirection = Direction::Right;

    // The statue Adam walks around.
    auto& statue = Place("HallwayStatue", h, {-1.0f, -4.2f, 0.5f});
    auto& statuePicture = AddPicture(statue, "l085_hallway_statue_stone", {1.6f, 4.0f}, 0);
    statuePicture.SetSortingLayerName(kMiddle);
    auto& order = statue.AddComponent<Codes::Levels::L085::Gameplay::HallwayStatueSortingOrder>();
    order.adam = &adam.transform();
    order.bottomLeftPoint = &Place("StatueBottomLeft", h, {-2.5f, -5.4f, 0}).transform();
    order.topRightPoint = &Place("StatueTopRight", h, {0.5f, -3.4f, 0}).transform();

    // The guards' post before the audio-visual room: solid across the floor; in uniform only its
    // top strip is left, above the line Adam walks on, where his reach still meets it.
    auto& post = Place("SecurityGuardPost", h, {6.0f, -6.1f, 0});
    auto& box = post.AddComponent<engine::BoxCollider2D>();
    box.SetSize({1.2f, 5.6f});
    auto& guards = post.AddComponent<SecurityGuardsController>();
    auto& guard1 = Place("SecurityGuard1", &post.transform(), {-0.8f, 1.4f, 0.05f});
    auto& guard2 = Place("SecurityGuard2", &post.transform(), {0.8f, 0.4f, -0.05f});
    guards.guard1SpineController = L085Figure<UnitSpine>(guard1, "SecurityGuard_SkeletonData", "SecurityGuard", "Idle", "Default");
    guards.guard2SpineController = L085Figure<UnitSpine>(guard2, "SecurityGuard_SkeletonData", "SecurityGuard", "Idle_Hips", "Default");
    guards.guard1MoveX = -3.0f;
    guards.guard2MoveX = 3.0f;
    guards.inUniformColliderOffset = {0, 2.525f};
    guards.inUniformColliderSize = {1.2f, 0.55f};

    // The audio-visual room's zone: its rail runs right to left, so its shift of 3 reaches back
    // towards the door Adam came in by.
    auto& rail = Place("AvRoomZoneRail", h, {13.0f, -6.1f, 0});
    rail.transform().SetLocalScale({-1, 1, 1});
    auto& zone = Scenes::Templates::Area("AvRoomZone", &rail.transform(), {0, 0, 0}, {8.0f, 5.6f});
    zone.gameObject().AddComponent<AvRoomSwitchCameraController>();
    Scenes::L085::BuildThirdPersonPanel(h);
}

// ---- the lounge

void BuildLounge(const StageFeed& feed) {
    auto& lounge = Place("Lounge", nullptr, {kLoungeX, 0, 0});
    auto* l = &lounge.transform();
    L085Flat("l085_lounge_wall_sage", l, {0, 2.0f, 1.0f}, {40.0f, 16.0f}, {0.7f, 0.78f, 0.66f, 1}, kWallOrder);
    L085Flat("l085_lounge_floor_parquet", l, {0, -6.0f, 0.9f}, {40.0f, 6.0f}, {0.66f, 0.5f, 0.34f, 1}, kWallOrder + 1);
    L085Wall("LoungeFloorFront", l, {0, kFloorFront - 0.5f, 0}, {40.0f, 1.0f});
    L085Wall("LoungeFloorBack", l, {0, kFloorBack + 0.5f, 0}, {40.0f, 1.0f});
    L085Wall("LoungeWallLeft", l, {-15.8f, -6.0f, 0}, {1.0f, 6.0f});
    L085Wall("LoungeWallRight", l, {14.4f, -6.0f, 0}, {1.0f, 6.0f});
    StageScreen("LoungeStageScreen", l, {2.5f, 3.6f, 0.6f}, feed);
    auto& door = Place("LoungeExitDoor", l, {-14.0f, -1.6f, 0.5f});
    L085Flat("l085_lounge_exit_door_teal", &door.transform(), {0, 0, 0}, {2.2f, 4.6f}, {0.2f, 0.5f, 0.5f, 1}, kWallOrder + 4);
    auto& out = Scenes::Templates::Touchable<BaseDoorInteractable>(door.transform(), {2.4f, 2.6f}, {1.0f, -2.5f, -0.5f}, "Push", "LoungeExitDoorTouch");
    out.isEnableTargetMove = false;
    out.moveInPoint = &Place("LoungeExitDoorMoveIn", l, {-13.0f, kWalkLineY, 0}).transform();
    out.teleportPoint = &Place("LoungeExitDoorToHallway", nullptr, {kHallwayX - 4.0f, kWalkLineY, 0}).transform();
    out.targetArea = EAreaType::Hallway;
    out.facingDirection = Direction::Right;
    // The technician asleep on the couch, his uniform beside him.
    auto& couch = Place("LoungeCouch", l, {4.0f, -3.4f, 0.5f});
    L085Flat("l085_lounge_couch_brown", &couch.transform(), {0, 0, 0}, {6.0f, 2.0f}, {0.45f, 0.3f, 0.22f, 1}, kWallOrder + 3);
    auto& technician = Place("SleepingTechnician", l, {3.0f, -2.6f, 0.4f});
    // His picture hangs under his pivot, which his touch punches.
    auto& technicianPicture = AddProp("l085_sleeping_technician_orange", &technician.transform(), {0, 0, 0}, {3.2f, 1.0f}, kWallOrder + 4);
    auto& wake = Scenes::Templates::Touchable<SleepingTechnicianInteractable>(technician.transform(), {3.0f, 2.0f}, {0, -1.5f, -0.5f}, "Grab",
                                                                                "SleepingTechnicianTouch");
    wake.isEnableTargetMove = false;
    wake.technicianRenderer = &technicianPicture;
    wake.unclothedSprite = Picture("l085_sleeping_technician_undressed_white", {3.2f, 1.0f});
}

void BuildL085() {
    engine::Camera* levelCamera = nullptr;
    BuildFlow(levelCamera);
    auto& hall = Place("Auditorium", nullptr, {0, 0, 0});
    auto* h = &hall.transform();
    BuildAuditoriumRoom(h);
    BuildTable(h);
    // The staff first: it registers the trophies and listens before the announcer's first speech.
    BuildStaff(h);
    BuildAnnouncer(h);
    BuildNominee(h, 1, -9.0f, ELevelState::Award1, ETrophyType::Romance);
    BuildNominee(h, 2, -6.0f, ELevelState::Award2, ETrophyType::SciFi);
    BuildNominee(h, 3, 1.0f, ELevelState::Award3, ETrophyType::Fantasy);
    BuildAuditoriumDoor(h);
    Scenes::L085::BuildStageLights(h);
    auto& adam = BuildAdam(h);
    const StageFeed feed = BuildStageFeed(*levelCamera);
    BuildHallway(adam, feed);
    BuildLounge(feed);
    Scenes::L085::BuildCloseUp();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L085") { BuildL085(); }
