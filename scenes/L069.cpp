// "L069": the daily meeting. A meeting room seen from the side: the projection screen on the back
// wall with the boss presenting at its right, the long meeting table in front with the laser
// pointer lying on it, a cardboard box on the floor at the right and the door at the left. Adam
// walks on the floor in front of the table, his shadow double with him.
//
// The slide show on the screen paces the meeting: four slides, shown in the order 0, 1, 2, 1, ten
// seconds each (the first is shown from the start); the slides scroll up inside the screen's mask.
// When the show has run out the screen goes dark and the level ends.
//
// The door at the left leads out: Adam walks through it, the boss runs after him and the office run
// starts, a course of corridors, corners and stairs laid in the 3D physics world far from the room (doors
// swing into the left lane, passers-by step into the right one, the middle stays clear).
//
// The graph: "Introduction" moves to "Interaction" after 2 s, "End" to "Exit" after 3 s; the slides
// trigger "End". The flow's handlers on "Entry" and "Exit" set the level's physics step. No art
// exists: every picture is a stand-in named after what it shows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L069/Container/ViewController/BossPresentingController.h"
#include "Codes/Levels/L069/Container/ViewController/SlidesController.h"
#include "Codes/Levels/L069/Container/ViewController/BossAIController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperGameUIController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIOActorController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIOController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIOGameManager.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "Codes/Levels/L069/DailyMeetingMainActorController.h"
#include "Codes/Levels/L069/Gameplay/Triggers/CatBoxTrigger.h"
#include "Codes/Levels/L069/Interaction/LaserPointerOnTableInteractable.h"
#include "Codes/Levels/L069/Interaction/MeetingRoomDoorInteractable.h"
#include "Codes/Levels/L069/Container/ViewController/BossRunningController.h"
#include "Codes/Levels/L069/Container/ViewController/LaserLineRenderer.h"
#include "engine/render/LineRenderer.h"
#include "Codes/Levels/L069/Container/ViewController/OfficeRunGameController.h"
#include "Codes/Levels/L069/Gameplay/OfficeRun/Obstacles.h"
#include "Codes/Levels/L069/Gameplay/OfficeRun/OfficeRunCourse.h"
#include "Codes/Levels/L069/OfficeRunSubActorController.h"
#include "Codes/Levels/Common/TweenAnim/DoorSkewController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/camera/CameraBrain.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/Templates/PanelMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Prefab.h"
#include "Codes/Levels/L069/LaserPointerSubActorController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/L069/L069LevelFlow.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMask.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L069;
using namespace Codes::Levels::L069::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;

constexpr float kCameraSize = 9.0f;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
// The projection screen on the back wall.
const Vector3 kScreenAt{-2.0f, 1.0f, 0};
const Vector2 kScreenSize{12.0f, 6.6f};
constexpr int kWallOrder = -100;
constexpr int kScreenOrder = -60;
constexpr int kSlideOrder = -50;
constexpr int kEndMaskOrder = -40;
constexpr int kTableOrder = 20;
// The floor Adam walks on.
constexpr float kFloorLeft = -13.5f, kFloorRight = 12.5f, kFloorFront = -7.6f, kFloorBack = -3.6f;
const Vector3 kAdamStart{-7.0f, -5.6f, 0};
const Vector3 kPointerOnTable{3.0f, -2.9f, 0.1f};
const Vector3 kPointerSpot{3.0f, -4.4f, 0};
const Vector3 kDotStart{-2.0f, 1.0f, -0.5f};
const Vector3 kCatBoxAt{10.2f, -4.6f, 0.2f};
constexpr int kDotOrder = 200;
const Vector3 kPresentMark{8.6f, -3.0f, 0.3f};
const Vector3 kDoorSpot{-12.0f, -4.6f, 0};
const Vector3 kMoveBackSpot{-6.0f, -5.6f, 0};
// The office run: a 3D course of its own, far from the room, y up, ten units a cell.
const Vector3 kRunAt{1000.0f, 0, 0};
constexpr float kRunCell = 10.0f;
constexpr float kRunLane = 3.0f;
// The run is drawn only by its own camera (its layer) into the picture of the frame's right
// panel (stencil panel 2), which fills the frame in the run's view (split clip 0).
constexpr int kRunLayer = 8;
constexpr int kRunPanel = 2;
constexpr int kRunPictureWidth = 400, kRunPictureHeight = 220;
// Adam's and the boss's figures sort above every course piece (the pieces sort 0, -1, -2, ...
// from the oldest, the initial ones above them): the boss, nearer the camera, above Adam.
constexpr int kRunStartPieceOrder = 2;
constexpr int kRunAdamOrder = 100;
constexpr int kRunBossOrder = 101;
constexpr float kRunWallX = 5.5f;
constexpr float kRunWallHeight = 8.0f;

AudioPlayableWithSelectorUnit& L069RtpcUnit(const std::string& name, engine::Transform& parent, std::uint32_t parameter) {
    auto& unit = Place(name, &parent, {0, 0, 0}).AddComponent<AudioPlayableWithSelectorUnit>();
    unit.rptcSelector.RtpcId = parameter;
    return unit;
}

engine::SpriteRenderer& L069Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c,
                                 int order) {
    return PlainArea(name, parent, at, size, c, order);
}

// One slide: a coloured page with a title bar and a chart of bars, all drawn inside the screen.
engine::GameObject& Slide(engine::Transform* holder, int index, const Color& page, const Color& ink, const std::vector<float>& bars) {
    auto& slide = Place("Slide" + std::to_string(index), holder, {0, 0, 0});
    auto* t = &slide.transform();
    const std::string id = std::to_string(index);
    L069Flat("l069_slide" + id + "_page", t, {0, 0, 0.02f}, {kScreenSize.x - 0.6f, kScreenSize.y - 0.6f}, page, kSlideOrder);
    L069Flat("l069_slide" + id + "_title_bar", t, {0, 2.4f, 0.01f}, {9.0f, 0.8f}, ink, kSlideOrder + 1);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const float h = bars[i];
        L069Flat("l069_slide" + id + "_bar" + std::to_string(i), t, {-4.0f + 2.0f * static_cast<float>(i), -2.6f + h / 2, 0.01f}, {1.2f, h},
                 ink, kSlideOrder + 1);
    }
    for (auto* r : slide.GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    return slide;
}

SlidesController& BuildProjection(engine::Transform* room) {
    auto& screen = Place("ProjectionScreen", room, kScreenAt);
    auto* st = &screen.transform();
    L069Flat("l069_projection_screen_frame_grey", st, {0, 0, 0.05f}, {kScreenSize.x + 0.4f, kScreenSize.y + 0.4f}, {0.35f, 0.35f, 0.38f, 1},
             kScreenOrder);
    L069Flat("l069_projection_screen_white", st, {0, 0, 0.04f}, kScreenSize, {0.96f, 0.96f, 0.93f, 1}, kScreenOrder + 1);
    auto& mask = Place("SlidesMask", st, {0, 0, 0}).AddComponent<engine::SpriteMask>();
    mask.SetSprite(Picture("l069_slides_mask", kScreenSize));
    mask.SetCustomRangeActive(true);
    mask.SetBackSortingOrder(kSlideOrder - 1);
    mask.SetFrontSortingOrder(kSlideOrder + 2);
    auto& holder = Place("Slides", st, {0, 0, -0.01f});
    auto* ht = &holder.transform();
    std::vector<engine::GameObject*> slides = {
        &Slide(ht, 0, {0.82f, 0.9f, 0.98f, 1}, {0.2f, 0.35f, 0.6f, 1}, {1.5f, 2.5f, 3.2f, 4.0f, 4.6f}),
        &Slide(ht, 1, {0.98f, 0.92f, 0.78f, 1}, {0.75f, 0.45f, 0.1f, 1}, {4.2f, 3.1f, 2.2f, 1.4f, 0.8f}),
        &Slide(ht, 2, {0.85f, 0.95f, 0.82f, 1}, {0.25f, 0.55f, 0.25f, 1}, {2.0f, 4.4f, 1.2f, 3.6f, 2.8f}),
        &Slide(ht, 3, {0.94f, 0.84f, 0.92f, 1}, {0.55f, 0.25f, 0.5f, 1}, {3.0f, 3.0f, 3.0f, 3.0f, 3.0f}),
    };
    auto& endMask = L069Flat("l069_projection_end_mask_dark", st, {0, 0, -0.03f}, kScreenSize, {0.08f, 0.08f, 0.1f, 0}, kEndMaskOrder);
    auto& officeRun = Place("OfficeRunProjection", st, {0, 0, -0.02f});
    auto& slidesObject = Place("SlidesController", st, {0, 0, 0});
    auto& controller = slidesObject.AddComponent<SlidesController>();
    for (auto* s : slides) controller.slides.emplace_back(s);
    controller.endMask = &endMask;
    controller.officeRunProjection = &officeRun;
    controller.slidesIndexSequence = {0, 1, 2, 1};
    // Only the first slide of the show is up at the start.
    for (std::size_t i = 0; i < slides.size(); ++i) slides[i]->SetActive(static_cast<int>(i) == controller.slidesIndexSequence.front());
    return controller;
}

void BuildRoom(engine::Transform* room) {
    L069Flat("l069_meeting_room_wall_beige", room, {0, 2.0f, 1.0f}, {40.0f, 16.0f}, {0.88f, 0.85f, 0.78f, 1}, kWallOrder);
    L069Flat("l069_meeting_room_floor_carpet_grey", room, {0, -6.5f, 0.9f}, {40.0f, 7.0f}, {0.55f, 0.56f, 0.6f, 1}, kWallOrder + 1);
    L069Flat("l069_skirting_board_dark", room, {0, -3.1f, 0.85f}, {40.0f, 0.25f}, {0.35f, 0.3f, 0.28f, 1}, kWallOrder + 2);
    // The door at the left wall: the dark doorway behind the leaf, which opens by a skew.
    auto& door = Place("MeetingRoomDoor", room, {-13.2f, -0.4f, 0.5f});
    L069Flat("l069_meeting_room_doorway_dark", &door.transform(), {0, 0, 0.01f}, {2.6f, 5.4f}, {0.2f, 0.18f, 0.16f, 1}, kWallOrder + 4);
    auto& leaf = Place("MeetingRoomDoorLeaf", &door.transform(), {-1.3f, 0, 0});
    L069Flat("l069_meeting_room_door_wood", &leaf.transform(), {1.3f, 0, 0}, {2.6f, 5.4f}, {0.55f, 0.38f, 0.22f, 1}, kWallOrder + 5);
    L069Flat("l069_door_handle_brass", &leaf.transform(), {2.2f, -0.2f, -0.01f}, {0.3f, 0.15f}, {0.85f, 0.7f, 0.3f, 1}, kWallOrder + 6);
    auto& skew = leaf.AddComponent<engine::deform::Skew>();
    auto& skewController = door.AddComponent<Codes::Levels::Common::TweenAnim::DoorSkewController>();
    skewController.target = &leaf.transform();
    skewController.megaSkew = &skew;
    skewController.openSkewAmount = 1.5f;
    skewController.openScaleMultiply = 0.35f;
    auto& use = Scenes::Templates::Touchable<Interaction::MeetingRoomDoorInteractable>(door.transform(), {2.4f, 1.6f}, {1.0f, -4.4f, 0}, "Push",
                                                                                     "MeetingRoomDoorTouch");
    use.doorSkewController = &skewController;
    use.interactableMoveTarget = &Scenes::Templates::WalkSpot("MeetingRoomDoorSpot", kDoorSpot, {.speed = 5.0f});
    // The meeting table with the laser pointer lying on it.
    auto& table = Place("MeetingTable", room, {0.5f, -3.3f, 0.2f});
    L069Flat("l069_meeting_table_top_walnut", &table.transform(), {0, 0, 0}, {12.0f, 0.6f}, {0.45f, 0.3f, 0.2f, 1}, kTableOrder);
    L069Flat("l069_meeting_table_leg_left", &table.transform(), {-5.2f, -1.1f, 0.01f}, {0.4f, 1.8f}, {0.35f, 0.24f, 0.16f, 1}, kTableOrder - 1);
    L069Flat("l069_meeting_table_leg_right", &table.transform(), {5.2f, -1.1f, 0.01f}, {0.4f, 1.8f}, {0.35f, 0.24f, 0.16f, 1}, kTableOrder - 1);
}

// A laser line from a hand to its dot, drawn in red over the room; it starts off.
LaserLineRenderer& L069Laser(const std::string& name, engine::Transform& hand, engine::SpriteRenderer& dot, GridBelong belong) {
    auto& object = Place(name, nullptr, {0, 0, 0});
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.SetPositionCount(2);
    line.SetStartWidth(0.06f);
    line.SetEndWidth(0.06f);
    line.SetSortingLayerName(kMiddle);
    line.SetSortingOrder(kDotOrder - 1);
    auto material = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
    material->name = name + "Material";
    material->SetColor(LaserLineRenderer::kTintProperty, {1, 1, 1, 0});
    line.SetMaterial(material);
    auto& laser = object.AddComponent<LaserLineRenderer>();
    laser.startPoint = &hand;
    laser.endPoint = &dot;
    laser.laserLineBelong = belong;
    return laser;
}

// The presenting patterns: each slide's index picks the arm's gesture towards the screen.
std::shared_ptr<engine::AnimatorController> BossPatterns() {
    auto c = std::make_shared<engine::AnimatorController>("L069BossPatterns");
    c->AddParameter("Action", engine::AnimatorControllerParameterType::Int);
    c->AddParameter("StartAction", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    const float raise[] = {-5.0f, -25.0f, -45.0f, -65.0f};
    for (int i = 0; i < 4; ++i) {
        auto clip = Scenes::Templates::Clip("L069BossPattern" + std::to_string(i), 2.0f, true);
        clip->SetCurve("BossArm", engine::AnimatedProperty::LocalRotationZ, {{0, raise[i] - 8}, {1.0f, raise[i] + 8}, {2.0f, raise[i] - 8}});
        layer.AddState("Pattern" + std::to_string(i), clip);
        layer.AddAnyStateTransition("Pattern" + std::to_string(i))
            .If("StartAction")
            .AddCondition(engine::AnimatorConditionMode::Equals, static_cast<float>(i), "Action");
    }
    return c;
}

// The boss at the right of the screen: his presenting figure (a suit with its pointing arm) and,
// hidden, his running figure.
engine::SpriteRenderer& BuildBoss(engine::Transform* room) {
    auto& boss = Place("BossPresenting", room, kPresentMark);
    auto& presenting = Place("BossPresentingFigure", &boss.transform(), {0, 0, 0});
    auto& suit = L069Flat("l069_boss_presenting_suit_navy", &presenting.transform(), {0, 1.8f, 0}, {1.6f, 3.6f}, {0.18f, 0.2f, 0.35f, 1}, kTableOrder - 5);
    L069Flat("l069_boss_head_skin", &presenting.transform(), {0, 4.1f, -0.01f}, {1.0f, 1.0f}, {0.9f, 0.75f, 0.6f, 1}, kTableOrder - 4);
    auto& arm = Place("BossArm", &presenting.transform(), {-0.6f, 2.9f, -0.01f});
    L069Flat("l069_boss_pointing_arm_navy", &arm.transform(), {-0.9f, 0, 0}, {1.8f, 0.35f}, {0.22f, 0.24f, 0.4f, 1}, kTableOrder - 4);
    auto& animator = presenting.AddComponent<engine::Animator>();
    animator.SetController(BossPatterns());
    auto& running = Place("BossRunningFigure", &boss.transform(), {0, 0, 0});
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(
        running, {.level = "L069", .skeleton = "Principal_SkeletonData", .skin = "Principal", .sortingOrder = kTableOrder - 5,
                  .scale = 2.0f, .sortingLayer = kMiddle});
    auto& armTip = Place("BossArmTip", &arm.transform(), {-1.8f, 0, 0});
    auto& bossDot = AddProp("l069_boss_laser_dot_red", room, kScreenAt + Vector3{2.5f, 1.2f, -0.5f}, {0.3f, 0.3f}, kDotOrder);
    bossDot.SetColor({1.0f, 0.15f, 0.1f, 0});
    bossDot.SetSortingLayerName(kMiddle);
    auto& controller = boss.AddComponent<BossPresentingController>();
    controller.laserLineRenderer = &L069Laser("BossLaserLine", armTip.transform(), bossDot, GridBelong::Boss);
    controller.bossActionPatternAnimator = &animator;
    controller.bossDefaultMesh = &suit;
    controller.spineController = spine;
    if (spine) controller.bossRunningMesh = spine->skeletonAnimation.get();
    controller.presentPosMark = &Place("PresentPosMark", room, kPresentMark).transform();
    controller.doorPosMark = &Place("DoorPosMark", room, {-11.0f, -4.4f, 0.3f}).transform();
    return bossDot;
}

// The laser pointer lying on the table, and the spot Adam picks it up from.
void BuildPointerOnTable(engine::Transform* room) {
    auto& pointer = Place("LaserPointerOnTable", room, kPointerOnTable);
    L069Flat("l069_laser_pointer_on_table_red", &pointer.transform(), {0, 0, 0}, {1.0f, 0.22f}, {0.8f, 0.15f, 0.15f, 1}, kTableOrder + 1);
    auto& pickUp = Scenes::Templates::Touchable<Interaction::LaserPointerOnTableInteractable>(pointer.transform(), {1.6f, 1.2f}, {0, -1.4f, 0},
                                                                                             "Grab", "LaserPointerTouch");
    pickUp.interactableMoveTarget = &Scenes::Templates::WalkSpot("LaserPointerSpot", kPointerSpot, {.speed = 5.0f});
}

// The dot the player moves while Adam holds the pointer, and Adam's pointing figure at the table.
LaserPointerSubActorController& BuildLaserDot() {
    auto& pointingAdam = Place("AdamWithLaserPointer", nullptr, kPointerSpot);
    auto* pointingSpine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        pointingAdam, {.level = "L069", .skeleton = "AdamOffice_SkeletonData", .skin = "Adam_Adult_Default_Briefcase_HandsUp", .sortingOrder = 30,
                       .scale = 2.0f, .configKey = "AdamOfficeBag", .sortingLayer = kMiddle});
    auto& dot = Place("LaserDot", nullptr, kDotStart);
    auto hand = Scenes::Templates::PlayerHand(dot, {.tipRadius = 0.2f, .moveSpeed = 600.0f});
    auto& dotPicture = AddProp("l069_laser_dot_red", &dot.transform(), {0, 0, 0}, {0.35f, 0.35f}, kDotOrder);
    dotPicture.SetColor({1.0f, 0.1f, 0.1f, 1});
    dotPicture.SetSortingLayerName(kMiddle);
    auto& pointerHand = Place("AdamPointerHand", &pointingAdam.transform(), {0.6f, 3.2f, 0});
    auto& actor = dot.AddComponent<LaserPointerSubActorController>();
    actor.laserLineRenderer = &L069Laser("AdamLaserLine", pointerHand.transform(), dotPicture, GridBelong::Adam);
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    if (pointingSpine) actor.adamWithLaserPointerSpineMeshRenderer = pointingSpine->skeletonAnimation.get();
    actor.screenXRange = {kFloorLeft, kFloorRight};
    // The top stays under the sticker bar: above 4.2 the dot went behind the stickers.
    actor.screenYRange = {kFloorFront, 4.2f};
    return actor;
}

// The cat's box on the floor, its paw hidden behind it.
void BuildCatBox(engine::Transform* room) {
    auto& boxObject = Place("CatBox", room, kCatBoxAt);
    auto& pivot = Place("CatBoxPivot", &boxObject.transform(), {0, -0.8f, 0});
    L069Flat("l069_cat_box_cardboard", &pivot.transform(), {0, 0.8f, 0}, {2.2f, 1.6f}, {0.72f, 0.55f, 0.35f, 1}, kTableOrder);
    // The paw is drawn over the cardboard, so that it is seen when it swipes at a dot on the box;
    // at rest it waits in the dark opening, drawn over it.
    L069Flat("l069_cat_box_opening_dark", &pivot.transform(), {0, 1.3f, -0.02f}, {1.8f, 0.7f}, {0.3f, 0.22f, 0.15f, 1}, kTableOrder + 2);
    auto& paw = Place("CatPaw", &boxObject.transform(), {0, 0.6f, -0.01f});
    // The paw's tip is its locator, which goes to the dot: the rest of the paw shows beside it.
    L069Flat("l069_cat_paw_orange", &paw.transform(), {0.15f, -0.15f, 0}, {0.7f, 0.6f}, {0.95f, 0.6f, 0.2f, 1}, kTableOrder + 1);
    Scenes::Templates::Trigger(boxObject, {2.2f, 1.6f});
    auto& cat = boxObject.AddComponent<Gameplay::Triggers::CatBoxTrigger>();
    cat.boxPivot = &pivot.transform();
    cat.pawLocator = &paw.transform();
}

void BuildAdam(engine::Transform* room) {
    // The shadow double: a second walking figure behind Adam, moved by every move Adam gets.
    auto& shadowObject = Place("AdamShadowDouble", nullptr, kAdamStart + Vector3{-1.2f, 0.6f, 0.1f});
    auto& shadowBody = Scenes::Templates::FloatingBody(shadowObject, 4.0f);
    auto& shadowMover = shadowObject.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    auto* shadowSpine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        shadowObject, {.level = "L069", .skeleton = "AdamOffice_SkeletonData", .skin = "Adam_Adult_Default_Briefcase", .sortingOrder = 28,
                       .scale = 2.0f, .configKey = "AdamOfficeBag", .sortingLayer = kMiddle});
    shadowMover.spineController = shadowSpine;
    shadowMover.rb2d = &shadowBody;
    // Drawn as a shadow: dark and seen through, so the player does not take him for Adam.
    if (shadowSpine) shadowSpine->skeletonAnimation->skeleton().color = {0.12f, 0.11f, 0.16f, 0.55f};
    // His feet meet the room's edges as Adam's do: without them the moves Adam gets at a wall
    // walk the double on up the wall and out of the frame.
    auto& shadowFeet = Place("AdamShadowDoubleFeet", &shadowObject.transform(), {0, 0, 0});
    shadowFeet.SetLayer(Layer::LayerId::Player);
    shadowFeet.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);


    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::Player);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L069", .skeleton = "AdamOffice_SkeletonData", .skin = "Adam_Adult_Default_Briefcase", .sortingOrder = 30, .scale = 2.0f,
               .configKey = "AdamOfficeBag", .sortingLayer = kMiddle});
    parts.mover.spineController = spine;
    auto& actor = adam.AddComponent<DailyMeetingMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.shadowSpineMover = &shadowMover;
    auto& moveBack = Place("MoveBackIntoMeeting", room, kMoveBackSpot);
    moveBack.AddComponent<Codes::Modules::InteractableSystem::Interactables::InteractableItemStatic>().interactableMoveTarget =
        &Scenes::Templates::WalkSpot("MoveBackSpot", kMoveBackSpot, {.speed = 5.0f});
    actor.moveBackTargetPath = moveBack.GetComponent<Codes::Modules::InteractableSystem::Interactables::InteractableItemStatic>();
    // The projector's light on Adam: his figures share one material whose "_ProjectorReplaceValue"
    // is full; the level's end fades it on the walking figure's own copy only.
    auto projected = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
    projected->name = "L069AdamProjected";
    projected->SetFloat(actor.projectorReplaceProperty, 1.0f);
    if (auto* figure = spine ? spine->skeletonAnimation.get() : nullptr) figure->SetSharedMaterial(projected);
    if (auto* pointing = engine::GameObject::Find("AdamWithLaserPointer"))
        for (auto* r : pointing->GetComponentsInChildren<engine::Renderer>(true))
            if (dynamic_cast<engine::SkeletonAnimation*>(r)) r->SetSharedMaterial(projected);
    Scenes::Templates::FloorEdges(room, kFloorLeft, kFloorRight, kFloorFront, kFloorBack, Layer::LayerId::Default);
}

// ---- the office run

using namespace Codes::Levels::L069::Gameplay::OfficeRun;

void L069RunLayerBelow(engine::GameObject& object) {
    object.SetLayer(kRunLayer);
    for (int i = 0; i < object.transform().childCount(); ++i) L069RunLayerBelow(object.transform().GetChild(i)->gameObject());
}

// A flat picture of the run lying in the piece's space: `yaw` and `pitch` (degrees) turn it
// from facing the runner's camera (its plane across the course) to where it lies.
engine::SpriteRenderer& RunFlat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c,
                                int order, float pitch = 0.0f, float yaw = 0.0f) {
    auto& r = PlainArea(name, parent, at, size, c, order);
    r.transform().SetLocalRotation(engine::Quaternion::Euler(pitch, yaw, 0));
    return r;
}

engine::BoxCollider& RunBox(engine::GameObject& object, const Vector3& center, const Vector3& size) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

// The long surfaces are laid in tiles: half a cell of floor, a quarter of wall.
constexpr int kRunTilesPerCell = 2;
constexpr int kRunWallTilesPerCell = 4;

// The corridor's two walls, `low` to `high` over the floor, from `fromZ` to `toZ`.
void RunWalls(engine::Transform* t, float low, float high, float fromZ = -kRunCell / 2, float toZ = kRunCell / 2) {
    const float h = high - low, tile = kRunCell / kRunWallTilesPerCell;
    for (float z = fromZ + tile / 2; z < toZ; z += tile) {
        RunFlat("l069_run_corridor_wall_left_beige", t, {-kRunWallX, low + h / 2, z}, {tile, h}, {0.86f, 0.82f, 0.72f, 1}, 1, 0, -90.0f);
        RunFlat("l069_run_corridor_wall_right_beige", t, {kRunWallX, low + h / 2, z}, {tile, h}, {0.8f, 0.76f, 0.66f, 1}, 1, 0, 90.0f);
    }
}

// The corridor's carpet at height `y` from `fromZ` to `toZ`, its two lane lines, and the seam at
// the cell's start (the seams passing by show the run's speed).
void RunFloor(engine::Transform* t, float y, float fromZ, float toZ) {
    const float tile = kRunCell / kRunTilesPerCell;
    for (float z0 = fromZ; z0 < toZ - 0.01f; z0 += tile) {
        const float z1 = std::min(toZ, z0 + tile), length = z1 - z0, mid = (z0 + z1) / 2;
        RunFlat("l069_run_corridor_carpet_blue_grey", t, {0, y, mid}, {2 * kRunWallX, length}, {0.45f, 0.5f, 0.58f, 1}, 0, 90.0f);
        for (float x : {-kRunLane / 2, kRunLane / 2})
            RunFlat("l069_run_lane_line_pale", t, {x, y + 0.01f, mid}, {0.15f, length}, {0.7f, 0.74f, 0.8f, 1}, 1, 90.0f);
    }
    RunFlat("l069_run_carpet_seam_dark", t, {0, y + 0.01f, fromZ + 0.3f}, {2 * kRunWallX, 0.6f}, {0.3f, 0.34f, 0.42f, 1}, 1, 90.0f);
}

void RunPiece(engine::GameObject& root, int offsetSizeY) {
    auto& unit = root.AddComponent<MapSegUnit>();
    unit.size = 1;
    unit.type = EMapSegType::Straight;
    unit.offsetSizeY = offsetSizeY;
    root.AddComponent<engine::SortingGroup>();
}

// A straight corridor cell: floor and walls.
void RunCorridorLook(engine::GameObject& root) {
    RunFloor(&root.transform(), 0, -kRunCell / 2, kRunCell / 2);
    RunWalls(&root.transform(), 0, kRunWallHeight);
}

// A straight office corridor: a door swings into the left lane (fatal), a passer-by steps into
// the right one (a stumble); the middle lane stays clear. Each has its pop-up marker across the
// corridor a little ahead.
void RunStraight(engine::GameObject& root) {
    RunPiece(root, 0);
    RunCorridorLook(root);
    // The office's doorway in the left wall, and its door hung on the lane's side of it.
    RunFlat("l069_run_office_doorway_dark", &root.transform(), {-kRunWallX + 0.02f, 1.6f, 1.0f}, {2.2f, 3.2f}, {0.22f, 0.2f, 0.18f, 1}, 3, 0,
            -90.0f);
    auto& door = Place("OfficeDoorObstacle", &root.transform(), {-kRunLane, 0, 1.0f});
    RunBox(door, {0, 1.0f, 0}, {2.0f, 3.0f, 1.0f});
    RunFlat("l069_run_office_door_wood", &door.transform(), {0, 1.5f, 0}, {2.0f, 3.0f}, {0.58f, 0.4f, 0.24f, 1}, 5);
    RunFlat("l069_run_office_door_handle_brass", &door.transform(), {0.7f, 1.4f, -0.02f}, {0.25f, 0.12f}, {0.85f, 0.7f, 0.3f, 1}, 6);
    auto& doorObstacle = door.AddComponent<DoorObstacleDetector>();
    doorObstacle.isFatal = true;
    auto& doorMark = Place("OfficeDoorPopUp", &root.transform(), {0, 0, -4.0f});
    RunBox(doorMark, {0, 2.0f, 0}, {3 * kRunLane + 2.0f, 8.0f, 0.5f});
    auto& doorPopUp = doorMark.AddComponent<BasePopUpObstacleTrigger>();
    doorPopUp.mainObstacle = &doorObstacle;
    auto& spot = Place("BypasserSpot", &root.transform(), {kRunLane, 0, 2.0f});
    auto& person = Place("BypasserObstacle", &spot.transform(), {kRunLane, 0, 0});
    RunBox(person, {0, 1.0f, 0}, {2.0f, 3.0f, 1.0f});
    auto& personObstacle = person.AddComponent<SpinePersonObstacleDetector>();
    personObstacle.isFatal = false;
    personObstacle.isBack = false;
    personObstacle.spineController = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(
        person, {.level = "L069", .skeleton = "Bypasser_SkeletonData", .skin = "Bypasser_Male_Normal0", .sortingOrder = 5, .scale = 1.6f});
    auto& personMark = Place("BypasserPopUp", &root.transform(), {0, 0, -3.0f});
    RunBox(personMark, {0, 2.0f, 0}, {3 * kRunLane + 2.0f, 8.0f, 0.5f});
    personMark.AddComponent<BasePopUpObstacleTrigger>().mainObstacle = &personObstacle;
    L069RunLayerBelow(root);
}

// A stair up or down one floor: its marker at the foot carries the runner to the top (or the
// bottom) and renews the course. The flight rises (or falls) a whole floor from the marker to the
// cell's middle; the landing runs on to the cell's end.
void RunClimb(engine::GameObject& root, bool up) {
    RunPiece(root, up ? 1 : -1);
    auto* t = &root.transform();
    const float rise = up ? kRunCell : -kRunCell;
    const float footZ = -4.5f, run = -footZ;
    const float flight = std::sqrt(run * run + rise * rise);
    const float slope = std::atan2(rise, run) * 57.2957795f;
    RunFloor(t, 0, -kRunCell / 2, footZ);
    // The flight: a ramp from the foot to the landing, its treads marked across.
    auto& stair = Place(up ? "StairFlightUp" : "StairFlightDown", t, {0, rise / 2, footZ / 2});
    stair.transform().SetLocalRotation(engine::Quaternion::Euler(-slope, 0, 0));
    for (int i = 0; i < kRunTilesPerCell; ++i)
        RunFlat(up ? "l069_run_stair_up_flight_grey" : "l069_run_stair_down_flight_grey", &stair.transform(),
                {0, 0, -flight / 2 + flight * (static_cast<float>(i) + 0.5f) / kRunTilesPerCell}, {2 * kRunWallX, flight / kRunTilesPerCell},
                {0.6f, 0.6f, 0.62f, 1}, 0, 90.0f);
    for (int i = 0; i < 5; ++i)
        RunFlat("l069_run_stair_tread_edge_dark", &stair.transform(), {0, 0.01f, -flight / 2 + flight * (static_cast<float>(i) + 0.5f) / 5},
                {2 * kRunWallX, 0.25f}, {0.32f, 0.32f, 0.36f, 1}, 1, 90.0f);
    RunFloor(t, rise, 0, kRunCell / 2);
    RunWalls(t, std::min(0.0f, rise), std::max(0.0f, rise) + kRunWallHeight);
    auto& target = Place("ClimbTarget", t, {0, rise, 0});
    auto& mark = Place("ClimbMark", t, {0, 0, footZ});
    RunBox(mark, {0, 2.0f, 0}, {3 * kRunLane + 2.0f, 8.0f, 0.5f});
    auto& climb = mark.AddComponent<ClimbTrigger>();
    climb.type = up ? EClimbTriggerType::UpTrigger : EClimbTriggerType::DownTrigger;
    climb.climbTarget = &target.transform();
    mark.AddComponent<RenewMapTrigger>();
    L069RunLayerBelow(root);
}

// A corner: the corridor turns right (or left) in the cell. The buffer marker at the cell's
// entry takes an early press and renews the course, the corner marker in its middle is the
// turning point, and the wall
// straight ahead is a fatal obstacle: a runner who misses the turn runs into it and collapses.
void RunCorner(engine::GameObject& root, bool right) {
    RunPiece(root, 0);
    root.GetComponent<MapSegUnit>()->type = right ? EMapSegType::RightCorner : EMapSegType::LeftCorner;
    auto* t = &root.transform();
    const float side = right ? 1.0f : -1.0f;
    RunFloor(t, 0, -kRunCell / 2, 0);
    RunFlat("l069_run_corridor_carpet_blue_grey", t, {0, 0, kRunWallX / 2}, {2 * kRunWallX, kRunWallX}, {0.45f, 0.5f, 0.58f, 1}, 0, 90.0f);
    // The outer wall beside the entry, on to the wall ahead, which closes the corridor.
    const float h = kRunWallHeight, tile = kRunCell / kRunWallTilesPerCell;
    for (float z = -kRunCell / 2 + tile / 2; z < kRunWallX; z += tile)
        RunFlat("l069_run_corridor_wall_outer_beige", t, {-side * kRunWallX, h / 2, z}, {tile, h}, {0.86f, 0.82f, 0.72f, 1}, 1, 0, -side * 90.0f);
    for (float x = -kRunWallX + tile / 2; x < kRunWallX; x += tile)
        RunFlat("l069_run_corridor_wall_ahead_beige", t, {x, h / 2, kRunWallX}, {tile, h}, {0.78f, 0.74f, 0.64f, 1}, 1);
    RunFlat("l069_run_corner_arrow_dark", t, {side * 1.5f, 2.5f, kRunWallX - 0.05f}, {2.4f, 0.8f}, {0.3f, 0.34f, 0.42f, 1}, 2);
    const auto type = right ? ETurnTriggerType::RightTurnTrigger : ETurnTriggerType::LeftTurnTrigger;
    auto& buffer = Place(right ? "RightTurnBuffer" : "LeftTurnBuffer", t, {0, 0, -kRunCell / 2 + 0.5f});
    RunBox(buffer, {0, 2.0f, 0}, {3 * kRunLane + 2.0f, 8.0f, 0.5f});
    auto& bufferMark = buffer.AddComponent<TurnTrigger>();
    bufferMark.type = type;
    bufferMark.isBufferTrigger = true;
    buffer.AddComponent<RenewMapTrigger>();
    auto& corner = Place(right ? "RightTurnCorner" : "LeftTurnCorner", t, {0, 0, 0});
    RunBox(corner, {0, 2.0f, 0}, {3 * kRunLane + 2.0f, 8.0f, 0.5f});
    corner.AddComponent<TurnTrigger>().type = type;
    auto& wall = Place("CornerWallObstacle", t, {0, 0, kRunWallX - 0.5f});
    RunBox(wall, {0, 2.0f, 0}, {2 * kRunWallX, 8.0f, 1.0f});
    wall.AddComponent<BaseObstacleDetector>().isFatal = true;
    L069RunLayerBelow(root);
}

std::shared_ptr<engine::Prefab> RunTemplate(const std::string& name, engine::Prefab::Builder builder) {
    if (auto found = engine::Prefab::Find(name)) return found;
    return engine::Prefab::Register(name, std::move(builder));
}

// A virtual camera of the run hung under the runner (so it turns with him at corners): at
// `at` behind and above him, pitched down `pitch` degrees; hidden unless `shown`.
engine::VirtualCamera& RunCamera(const std::string& name, engine::Transform& runner, const Vector3& at, float pitch, float fieldOfView,
                                 bool shown, int priority = 10) {
    auto& object = Place(name, &runner, at);
    object.transform().SetLocalRotation(engine::Quaternion::Euler(pitch, 0, 0));
    object.SetLayer(kRunLayer);
    auto& vcam = object.AddComponent<engine::VirtualCamera>();
    vcam.SetPriority(priority);
    vcam.lens().fieldOfView = fieldOfView;
    vcam.lens().nearClipPlane = 0.3f;
    vcam.lens().farClipPlane = 60.0f;
    object.SetActive(shown);
    return vcam;
}

// An animator clip that holds one pose of the runner's figure ("Look" below the sprite group).
std::shared_ptr<engine::AnimationClip> RunnerPose(const std::string& name, float y, float rotationZ, float scaleY) {
    auto clip = Scenes::Templates::Clip(name, 1.0f, true);
    clip->SetCurve("Look", engine::AnimatedProperty::LocalPositionY, {{0, y}, {1.0f, y}});
    clip->SetCurve("Look", engine::AnimatedProperty::LocalRotationZ, {{0, rotationZ}, {1.0f, rotationZ}});
    clip->SetCurve("Look", engine::AnimatedProperty::LocalScaleY, {{0, scaleY}, {1.0f, scaleY}});
    return clip;
}

// The runner's figure: running upright, crouched low while sliding (the slide sinks the jump root
// below the floor: the figure is lifted back onto it), fallen over once collapsed.
std::shared_ptr<engine::AnimatorController> RunnerPoses(float figureScale) {
    auto c = std::make_shared<engine::AnimatorController>("L069Runner");
    c->AddParameter("State", engine::AnimatorControllerParameterType::Int);
    c->AddParameter("IsCollapsed", engine::AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    auto& run = layer.AddState("Run", RunnerPose("L069RunnerRun", 0, 0, figureScale));
    auto& slide = layer.AddState("Slide", RunnerPose("L069RunnerSlide", 2.6f, 0, figureScale * 0.5f));
    layer.AddState("Collapsed", RunnerPose("L069RunnerCollapsed", 0.2f, 80.0f, figureScale));
    run.AddTransition("Slide").AddCondition(engine::AnimatorConditionMode::Equals, 2, "State");
    slide.AddTransition("Run").AddCondition(engine::AnimatorConditionMode::NotEqual, 2, "State");
    run.AddTransition("Collapsed").If("IsCollapsed");
    slide.AddTransition("Collapsed").If("IsCollapsed");
    return c;
}

// The course: its piece templates and the two corridor pieces it starts with.
OfficeRunGameController& BuildRunCourse(engine::GameObject& run) {
    auto& course = Place("OfficeRunCourse", &run.transform(), {0, 0, 0});
    auto& controller = course.AddComponent<OfficeRunGameController>();
    auto straight = RunTemplate("L069OfficeCorridor", [](engine::GameObject& root) { RunStraight(root); });
    auto up = RunTemplate("L069OfficeStairUp", [](engine::GameObject& root) { RunClimb(root, true); });
    auto down = RunTemplate("L069OfficeStairDown", [](engine::GameObject& root) { RunClimb(root, false); });
    auto left = RunTemplate("L069OfficeCornerLeft", [](engine::GameObject& root) { RunCorner(root, false); });
    auto right = RunTemplate("L069OfficeCornerRight", [](engine::GameObject& root) { RunCorner(root, true); });
    controller.straightMapSegList = {straight};
    controller.leftMapSegList = {left};
    controller.rightMapSegList = {right};
    controller.upMapSegList = {up};
    controller.downMapSegList = {down};
    for (int i = 0; i < 2; ++i) {
        auto& initial = Place("OfficeRunStartCorridor" + std::to_string(i), &course.transform(), {0, 0, -kRunCell * static_cast<float>(i)});
        RunPiece(initial, 0);
        RunCorridorLook(initial);
        // The nearer piece above the farther one, both above the laid course.
        initial.GetComponent<engine::SortingGroup>()->SetSortingOrder(kRunStartPieceOrder - 1 + i);
        controller.initialMapSegList.emplace_back(initial.GetComponent<MapSegUnit>());
    }
    return controller;
}

BossRunningController& BuildRunBoss(engine::GameObject& run, engine::GameObject& runnerObject) {
    // The boss in his running figure, seen from behind too (his figure has no back: a stand-in
    // of his back in his suit's navy covers it).
    auto& boss = Place("OfficeRunBoss", &run.transform(), {0, 0, -kRunCell - 2.0f});
    auto& bossSub = Place("BossSubRoot", &boss.transform(), {0, 0, 0});
    Scenes::Templates::SortAsOne(bossSub, Layer::SortingLayerName::Default, kRunBossOrder);
    Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(
        bossSub, {.level = "L069", .skeleton = "Principal_SkeletonData", .skin = "Principal", .sortingOrder = 0, .scale = 1.7f, .clip = "Run"});
    RunFlat("l069_run_boss_back_suit_navy", &bossSub.transform(), {0, 2.0f, -0.05f}, {0.9f, 1.1f}, {0.18f, 0.2f, 0.35f, 1}, 1);
    auto& chaser = boss.AddComponent<BossRunningController>();
    chaser.bossSubRoot = &bossSub.transform();
    chaser.adamRoot = &runnerObject.transform();
    return chaser;
}

OfficeRunSubActorController& BuildRunner(engine::GameObject& run, engine::GameObject& course) {
    // The runner: the lane root, the jump root under it, and Adam's body on that.
    auto& runnerObject = Place("OfficeRunner", &course.transform(), {0, 0, -kRunCell});
    auto& input = runnerObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& horizontal = Place("AdamHorizontalRoot", &runnerObject.transform(), {0, 0, 0});
    auto& vertical = Place("AdamVerticalRoot", &horizontal.transform(), {0, 0, 0});
    auto& sprites = Place("AdamSpriteGroup", &vertical.transform(), {0, 0, 0});
    Scenes::Templates::SortAsOne(sprites, Layer::SortingLayerName::Default, kRunAdamOrder);
    // Adam seen from behind, running away from the camera.
    constexpr float kRunFigureScale = 1.6f;
    Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(
        sprites, {.level = "L069", .skeleton = "AdamOffice_SkeletonData", .skin = "Adam_Adult_Default_Briefcase_Back", .scale = kRunFigureScale,
                  .clip = "Walk_Back"});
    auto& body = Place("AdamRunBody", &vertical.transform(), {0, 0, 0});
    auto& rigidbody = body.AddComponent<engine::Rigidbody>();
    rigidbody.SetIsKinematic(true);
    rigidbody.SetUseGravity(false);
    auto& bodyBox = RunBox(body, {0, 1.0f, 0}, {1.0f, 2.0f, 1.0f});
    auto& animator = sprites.AddComponent<engine::Animator>();
    animator.SetController(RunnerPoses(kRunFigureScale));
    auto& chaser = BuildRunBoss(run, runnerObject);
    auto& runner = runnerObject.AddComponent<OfficeRunSubActorController>();
    runner.inputController = &input;
    runner.adamAnimator = &animator;
    runner.adamHorizontalRoot = &horizontal.transform();
    runner.adamVerticalRoot = &vertical.transform();
    runner.adamSpriteGroup = &sprites.transform();
    runner.bodyCollider = &bodyBox;
    runner.bossRunningController = &chaser;
    return runner;
}

void BuildRunCameras(engine::GameObject& run, OfficeRunGameController& controller, OfficeRunSubActorController& runner) {
    // The run's cameras, all behind and above the runner: the course's view of the run (shown at
    // each start) over the follow camera, and one for each move while it lasts.
    auto& t = runner.transform();
    controller.officeRunCamera = &RunCamera("VcamOfficeRun", t, {0, 6.0f, -9.0f}, 20.0f, 60.0f, false);
    runner.followCamera = &RunCamera("VcamOfficeRunFollow", t, {0, 5.0f, -8.0f}, 18.0f, 60.0f, true, 5);
    runner.jumpCamera = &RunCamera("VcamOfficeRunJump", t, {0, 7.0f, -10.0f}, 22.0f, 60.0f, false);
    runner.slideCamera = &RunCamera("VcamOfficeRunSlide", t, {0, 5.0f, -7.0f}, 15.0f, 60.0f, false);
    runner.turnCamera = &RunCamera("VcamOfficeRunTurn", t, {0, 9.0f, -8.0f}, 35.0f, 65.0f, false);
    runner.climbUpCamera = &RunCamera("VcamOfficeRunClimbUp", t, {0, 4.0f, -10.0f}, 5.0f, 60.0f, false);
    runner.climbDownCamera = &RunCamera("VcamOfficeRunClimbDown", t, {0, 9.0f, -9.0f}, 35.0f, 60.0f, false);
    L069RunLayerBelow(run);
}

engine::Camera& BuildRunCamera(engine::GameObject& run, Scenes::Templates::LevelCameraRig& rig,
                               const std::shared_ptr<engine::RenderTexture>& picture) {
    // The run's camera: perspective, drawing the run's layer alone into its picture, which the
    // right panel of the frame shows.
    auto& cameraObject = Place("OfficeRunCamera", &run.transform(), {0, 6.0f, -kRunCell - 9.0f});
    cameraObject.SetLayer(kRunLayer);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(false);
    camera.SetFieldOfView(60.0f);
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(60.0f);
    camera.SetBackgroundColor(Color(0.93f, 0.92f, 0.86f, 1));
    camera.SetCullingMask(1 << kRunLayer);
    camera.SetDepth(-10);
    camera.SetTargetTexture(picture);
    auto& brain = cameraObject.AddComponent<engine::CameraBrain>();
    brain.SetDefaultBlend({engine::CameraBlendStyle::EaseInOut, 0.3f});
    rig.camera->SetCullingMask(rig.camera->cullingMask() & ~(1 << kRunLayer));
    return camera;
}

void BuildRunPicture(Scenes::Templates::LevelCameraRig& rig, const std::shared_ptr<engine::RenderTexture>& picture) {
    // The picture hangs under the level camera over the whole frame, on a mesh (a renderer, which
    // draws with its material's stencil test) so it shows inside the right panel's mask only.
    auto& view = Place("OfficeRunPicture", &rig.camera->transform(), {0, 0, 10});
    auto quad = std::make_shared<engine::Mesh>();
    quad->name = "L069OfficeRunPictureQuad";
    const float halfW = 15.5f, halfH = 8.5f;
    quad->SetVertices({{-halfW, -halfH, 0}, {halfW, -halfH, 0}, {halfW, halfH, 0}, {-halfW, halfH, 0}});
    quad->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    quad->SetTriangles({0, 2, 1, 0, 3, 2});
    view.AddComponent<engine::MeshFilter>().SetSharedMesh(quad);
    auto& viewRenderer = view.AddComponent<engine::MeshRenderer>();
    auto content = Scenes::Templates::PanelContent(kRunPanel, "L069OfficeRunContent");
    content->SetMainTexture(picture);
    viewRenderer.SetSharedMaterial(content);
    viewRenderer.SetSortingLayerName(Layer::SortingLayerName::Front);
    viewRenderer.SetSortingOrder(700);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kRunPanel);
    rig.frame->SetClipValue(1.0f);
}

engine::Camera& BuildOfficeRun(Scenes::Templates::LevelCameraRig& rig) {
    auto& run = Place("OfficeRun", nullptr, kRunAt);
    auto& controller = BuildRunCourse(run);
    auto& runner = BuildRunner(run, controller.gameObject());
    BuildRunCameras(run, controller, runner);
    auto picture = std::make_shared<engine::RenderTexture>(kRunPictureWidth, kRunPictureHeight, 16);
    picture->name = "L069OfficeRunView";
    auto& camera = BuildRunCamera(run, rig, picture);
    BuildRunPicture(rig, picture);
    return camera;
}

// ---- the territory game on the slide (its texture form)

// The field: 64 x 64 pixels over 6.4 x 6.4 units at the middle of the screen, in cells of 4
// pixels. Adam's ground at the upper left, the boss's at the lower right (his steering leaves it
// only up or left).
constexpr int kFieldPixels = 64;
constexpr float kFieldHalf = 3.2f;
constexpr int kFieldOrder = kSlideOrder + 5;
const Vector3 kAdamFieldStart{-2.2f, 2.2f, 0};
const Vector3 kBossFieldStart{2.2f, -2.2f, 0};
const Vector3 kTextureStartMark{2.2f, 2.2f, 0};

// One side's runner on the field: it sits (Adam) or steers (the boss) where its follow target is.
PaperIOActorController& TerritoryRunner(const std::string& name, engine::Transform& field, PaperIOController& game, GridBelong side,
                                        engine::Transform& followTarget, engine::Transform* laserPoint, const Vector3& start) {
    auto& object = Place(name, &field, start);
    auto& sprite = L069Flat("l069_" + name + "_marker", &object.transform(), {0, 0, 0}, {0.3f, 0.3f},
                            side == GridBelong::Adam ? Color(0.8f, 0.1f, 0.1f, 1) : Color(0.1f, 0.6f, 0.1f, 1), kFieldOrder + 2);
    auto& runner = object.AddComponent<PaperIOActorController>();
    runner.spriteRenderer = &sprite;
    runner.actorIdentity = side;
    runner.followTarget = &followTarget;
    runner.laserPoint = laserPoint;
    runner.gameController = &game;
    runner.startPosMark = &Place(name + "StartMark", &field, start).transform();
    // A step is a frame: at the dot's pace (about a pixel a frame) a sharp turn runs over cells its
    // own brush laid 8 to 10 steps before, and the boss's slower runner takes 20 steps across its
    // brush and circles a target it has reached (for up to 2 s on its way home); a crash into
    // its own trail needs a trail five seconds old.
    runner.checkSelfCollisionStep = 300;
    if (side == GridBelong::Boss) {
        runner.moveSpeed = 1.8f;
        runner.rotateSpeed = 720.0f;
    }
    return runner;
}

// The display at the right of the field (the countdown, a head and a share bar per side) and the
// winner's picture.
PaperGameUIController& TerritoryDisplay(engine::Transform& screen) {
    auto& display = Place("PaperGameUI", &screen, {4.6f, 0, -0.02f});
    auto* d = &display.transform();
    auto& ui = display.AddComponent<PaperGameUIController>();
    ui.countDownText = &Label("PaperGameCountDown", d, {0, 1.7f, 0}, "00:30", 6.0f, {2.4f, 0.8f}, kFieldOrder + 1, {0.15f, 0.15f, 0.18f, 1});
    const auto bar = [d](const std::string& name, float y, const Color& c) -> engine::Transform& {
        auto& root = Place(name, d, {-0.6f, y, 0});
        L069Flat("l069_" + name + "_fill", &root.transform(), {0.9f, 0, 0}, {1.8f, 0.3f}, c, kFieldOrder + 1);
        root.transform().SetLocalScale({0.5f, 1, 1});
        return root.transform();
    };
    ui.adamHead = &L069Flat("l069_paper_game_adam_head", d, {-1.0f, 0.7f, 0}, {0.5f, 0.5f}, {0.95f, 0.8f, 0.65f, 1}, kFieldOrder + 1);
    ui.bossHead = &L069Flat("l069_paper_game_boss_head", d, {-1.0f, -0.1f, 0}, {0.5f, 0.5f}, {0.85f, 0.7f, 0.55f, 1}, kFieldOrder + 1);
    ui.adamPercentageBar = &bar("AdamPercentageBar", 0.7f, {0.9f, 0.2f, 0.2f, 1});
    ui.bossPercentageBar = &bar("BossPercentageBar", -0.1f, {0.2f, 0.7f, 0.2f, 1});
    // The winner's picture over the middle of the field.
    ui.adamWin = &L069Flat("l069_paper_game_adam_wins", &screen, {0, 0, -0.03f}, {3.2f, 1.6f}, {0.9f, 0.2f, 0.2f, 0}, kFieldOrder + 3);
    ui.bossWin = &L069Flat("l069_paper_game_boss_wins", &screen, {0, 0, -0.03f}, {3.2f, 1.6f}, {0.2f, 0.7f, 0.2f, 0}, kFieldOrder + 3);
    return ui;
}

// The border that keeps the dot on the field during a match (off until one starts).
engine::EdgeCollider2D& TerritoryEdge(engine::Transform& field) {
    auto& edgeObject = Place("PaperGameEdge", &field, {0, 0, 0});
    auto& edge = edgeObject.AddComponent<engine::EdgeCollider2D>();
    edge.SetPoints({{-kFieldHalf, -kFieldHalf}, {-kFieldHalf, kFieldHalf}, {kFieldHalf, kFieldHalf}, {kFieldHalf, -kFieldHalf}, {-kFieldHalf, -kFieldHalf}});
    edgeObject.SetActive(false);
    return edge;
}

// The start mark the dot rests on, under the field's picture once a match shows it.
PaperGameStartTriggerDetector& TerritoryStartMark(engine::Transform& field, const Vector3& at) {
    auto& markObject = Place("PaperGameStartMark", &field, at);
    L069Flat("l069_paper_game_start_mark_ring", &markObject.transform(), {0, 0, 0}, {0.7f, 0.7f}, {0.85f, 0.25f, 0.2f, 1}, kFieldOrder - 1);
    L069Flat("l069_paper_game_start_mark_centre", &markObject.transform(), {0, 0, 0}, {0.35f, 0.35f}, {0.98f, 0.95f, 0.9f, 1}, kFieldOrder - 1);
    Scenes::Templates::Trigger(markObject, {0.7f, 0.7f});
    return markObject.AddComponent<PaperGameStartTriggerDetector>();
}

// The game's camera: closer on the screen, over the room's camera while the pointer shows it.
void TerritoryCamera(Scenes::Templates::LevelCameraRig& rig, engine::GameObject& screen, LaserPointerSubActorController& pointer) {
    auto& camera = Scenes::Templates::AddVirtualCamera(rig, "VcamPaperGame", screen.transform().position() + Vector3{0, 0, -10}, 4.4f);
    camera.SetPriority(50);
    camera.gameObject().AddComponent<PaperGameCameraController>();
    camera.gameObject().SetActive(false);
    pointer.paperGameCamera = &camera.gameObject();
}

void BuildTerritoryGame(Scenes::Templates::LevelCameraRig& rig, engine::GameObject& screen, LaserPointerSubActorController& pointer,
                        engine::SpriteRenderer& bossDot) {
    auto& fieldObject = Place("PaperIOField", &screen.transform(), {0, 0, -0.015f});
    auto* field = &fieldObject.transform();
    // The field's picture: the texture at the engine's 100 pixels a unit, scaled up to the field.
    auto& pictureObject = Place("PaperIOFieldPicture", field, {0, 0, 0});
    pictureObject.transform().SetLocalScale({2 * kFieldHalf * 100.0f / kFieldPixels, 2 * kFieldHalf * 100.0f / kFieldPixels, 1});
    auto& picture = pictureObject.AddComponent<engine::SpriteRenderer>();
    picture.SetSortingOrder(kFieldOrder);
    picture.SetColor({1, 1, 1, 0});
    auto& game = fieldObject.AddComponent<PaperIOController>();
    game.spriteRenderer = &picture;
    game.textureWidth = kFieldPixels;
    game.textureHeight = kFieldPixels;
    game.canvasSize = {-kFieldHalf, -kFieldHalf, kFieldHalf, kFieldHalf};
    game.adamDefaultTerritory = {0, 44, 20, 64};
    game.bossDefaultTerritory = {44, 0, 64, 20};
    game.adamBrushColor = {0.86f, 0.3f, 0.3f, 1};
    game.bossBrushColor = {0.3f, 0.7f, 0.35f, 1};
    game.backgroundColor = {0.9f, 0.9f, 0.88f, 1};
    game.paperGameEdge = &TerritoryEdge(*field);
    pointer.paperGameEdge = game.paperGameEdge;
    game.startTrigger = &TerritoryStartMark(*field, kTextureStartMark);
    game.paperGameUIController = &TerritoryDisplay(screen.transform());

    // The runners: Adam's on the laser dot (the end of his laser already), the boss's after his
    // steering point, his laser's dot on him.
    auto& adam = TerritoryRunner("AdamPaperIORunner", *field, game, GridBelong::Adam, pointer.transform(), nullptr, kAdamFieldStart);
    auto& steeringObject = Place("BossAIController", field, kBossFieldStart);
    auto& boss = TerritoryRunner("BossPaperIORunner", *field, game, GridBelong::Boss, steeringObject.transform(), &bossDot.transform(), kBossFieldStart);
    auto& steering = steeringObject.AddComponent<BossAIController>();
    steering.adamActor = &adam.transform();
    steering.bossActor = &boss.transform();
    steering.gameController = &game;
    steering.bossPointerProjector = &Place("BossPointerProjector", field, kBossFieldStart).transform();

    TerritoryCamera(rig, screen, pointer);
}

// ---- the territory game on the slide, its polygon form (the scene variant "L069_polygon")

// Zones and trails are in world units, so the manager and its players stand at the world's origin
// (a zone's mesh is built from its collider's points at its object's place); the pictures sit on
// the field over the screen. Adam starts on the start mark, where the dot rests to start a match,
// the boss at the field's lower left.
const Vector3 kPolygonAdamStart{2.2f, 2.2f, 0};
const Vector3 kPolygonBossStart{-2.2f, -2.2f, 0};

// One player's object: its facade, the runner's marker, the zone's collider and mesh, the trail.
engine::GameObject& PolygonPlayer(const std::string& name, engine::Transform& manager, const Vector3& fieldAt, const Vector3& start,
                                  bool isBot, const Color& marker) {
    auto& object = Place(name, &manager, {0, 0, 0});
    auto& facade = object.AddComponent<PaperIO::PlayerFacade>();
    facade.IsBot = isBot;
    facade.startPoint = &Place(name + "StartPoint", &manager, fieldAt + start).transform();
    auto& crown = Place(name + "Crown", &object.transform(), {0, 0, 0});
    crown.SetActive(false);
    facade.crownContainer = &crown;
    auto& runnerObject = Place(name + "Runner", &object.transform(), fieldAt + start);
    L069Flat("l069_" + name + "_runner", &runnerObject.transform(), {0, 0, 0}, {0.3f, 0.3f}, marker, kFieldOrder + 2);
    auto& runnerView = object.AddComponent<PaperIO::PlayerRunnerView>();
    runnerView.playerRunnerViewContainer = &runnerObject.transform();
    auto& collider = object.AddComponent<engine::PolygonCollider2D>();
    collider.SetIsTrigger(true);
    auto& zoneObject = Place(name + "Zone", &object.transform(), {0, 0, fieldAt.z});
    zoneObject.AddComponent<engine::MeshFilter>();
    zoneObject.AddComponent<engine::MeshRenderer>();
    auto& zoneView = object.AddComponent<PaperIO::PlayerZoneView>();
    zoneView.playerZoneViewContainer = &zoneObject;
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.SetUseWorldSpace(true);
    line.SetPositionCount(0);
    line.SetSortingLayerName(kMiddle);
    line.SetSortingOrder(kDotOrder - 2);
    line.SetStartColor(marker);
    line.SetEndColor(marker);
    return object;
}

void BuildPolygonTerritoryGame(Scenes::Templates::LevelCameraRig& rig, engine::GameObject& screen, LaserPointerSubActorController& pointer,
                               engine::SpriteRenderer& bossDot) {
    const Vector3 fieldAt = screen.transform().position() + Vector3{0, 0, -0.015f};
    auto& managerObject = Place("PaperIOGameManager", nullptr, {0, 0, fieldAt.z});
    auto& fieldObject = Place("PaperIOField", &managerObject.transform(), fieldAt);
    auto* field = &fieldObject.transform();
    auto& manager = managerObject.AddComponent<PaperIOGameManager>();
    manager.maskSprite = &L069Flat("l069_paper_io_mask", field, {0, 0, 0}, {2 * kFieldHalf, 2 * kFieldHalf}, {0.9f, 0.9f, 0.88f, 0}, kFieldOrder);
    manager.paperGameUIController = &TerritoryDisplay(screen.transform());
    manager.startTrigger = &TerritoryStartMark(*field, kPolygonAdamStart);
    manager.paperGameEdge = &TerritoryEdge(*field);
    pointer.paperGameEdge = manager.paperGameEdge;
    // Every record set: it has no defaults of its own.
    manager.bossAISettings = {.aiCalculationsDeltaTime = 0.2f, .aiCalculationsMaxTime = 4.0f, .minimumDistanceToTravel = 1.0f,
                              .maximumDistanceToTravel = 2.0f, .aiStartAngle = 90.0f};
    auto lineMaterial = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
    lineMaterial->name = "PaperIOLineMaterial";
    manager.playerLineSettings = {.destroySpeed = 0.0f, .height = fieldAt.z - 0.002f, .lineMaterial = lineMaterial, .width = 0.08f};
    manager.playerMoveHandlerSettings = {.moveSpeed = 0.03f, .rotationEpslon = 1.0f, .turnSpeed = 0.1f};
    manager.playerRunnerSettings = {.unitPerPoint = 0.1f};
    manager.playerZoneSettings = {.initialWeight = 1.0f, .initialAdamHeight = 1.0f, .initialBossHeight = 1.0f};
    auto zoneMaterial = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
    zoneMaterial->name = "PaperIOZoneMaterial";
    manager.playerZoneViewSettings = {.height = -0.001f, .zoneMaterial = zoneMaterial, .adamColor = {0.86f, 0.3f, 0.3f, 1},
                                      .bossColor = {0.3f, 0.7f, 0.35f, 1}};
    manager.worldSettings = {.center = {fieldAt.x, fieldAt.y}, .weight = 2 * kFieldHalf, .height = 2 * kFieldHalf, .levelTimeLimit = 30.0f,
                             .resultShowDuration = 3.0f, .fadeBackDuration = 2.0f};
    auto& world = managerObject.AddComponent<PaperIO::WorldView>();
    world.outline = {{-kFieldHalf, -kFieldHalf}, {-kFieldHalf, kFieldHalf}, {kFieldHalf, kFieldHalf}, {kFieldHalf, -kFieldHalf}};

    // Adam's player follows the laser dot; the boss's bot carries his laser's dot with it.
    auto& adam = PolygonPlayer("AdamPaperIOPlayer", managerObject.transform(), fieldAt, kPolygonAdamStart, false, {0.8f, 0.1f, 0.1f, 1});
    adam.AddComponent<PaperIO::PaperIOPlayerController>().followPoint = &pointer.transform();
    auto& boss = PolygonPlayer("BossPaperIOPlayer", managerObject.transform(), fieldAt, kPolygonBossStart, true, {0.1f, 0.6f, 0.1f, 1});
    boss.AddComponent<PaperIO::PaperIOBotController>().bossMovePoint = &bossDot.transform();
    TerritoryCamera(rig, screen, pointer);
}

void BuildL069(bool polygonTerritory) {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L069LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L069LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L069_A0", "L069_A1", "L069_A2", "L069_A3"});
    const engine::Ref<L069LevelFlow> f(&flow);
    Scenes::Templates::BindStateEvent(flow, "Entry", [f] { if (auto* live = f.get()) live->OnEnterEntryState(); });
    Scenes::Templates::BindStateEvent(flow, "Exit", [f] { if (auto* live = f.get()) live->OnEnterExitState(); });
    auto& volumeObject = engine::GameObject::Create("GlobalVolumeControl", &flowObject.transform());
    volumeObject.AddComponent<AudioPlayableWithSelectorUnit>().rptcSelector.RtpcId =
        Codes::Modules::AudioSystem::SoundEventParameterDefine::Global_Sound_Volume;
    auto& volume = volumeObject.AddComponent<Codes::Levels::Common::Audio::GlobalVolumeControl>();
    volume.bgmVolumeUnit = &L069RtpcUnit("BgmVolumeUnit", flowObject.transform(), Codes::Modules::AudioSystem::SoundEventParameterDefine::Global_Music_Volume);
    flow.globalVolumeControl = &volume;

    // ---- the page and the camera
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamMeetingRoom", {0, 0, -10}, kCameraSize);

    // ---- the meeting room
    auto& room = Place("MeetingRoom", nullptr, {0, 0, 0});
    BuildRoom(&room.transform());
    BuildProjection(&room.transform());
    auto& bossDot = BuildBoss(&room.transform());
    BuildPointerOnTable(&room.transform());
    BuildCatBox(&room.transform());
    auto& pointer = BuildLaserDot();
    if (polygonTerritory) {
        BuildPolygonTerritoryGame(rig, *engine::GameObject::Find("ProjectionScreen"), pointer, bossDot);
    } else {
        BuildTerritoryGame(rig, *engine::GameObject::Find("ProjectionScreen"), pointer, bossDot);
    }
    BuildAdam(&room.transform());
    // The run's picture is drawn only while its panel shows (see the flow).
    flow.officeRunCamera = &BuildOfficeRun(rig);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L069") { BuildL069(false); }
// The meeting with the territory game in its polygon form.
MOMENTS_LEVEL_VARIANT("L069_polygon", "L069") { BuildL069(true); }
