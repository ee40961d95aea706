// "L015": the end of the final exam. A classroom seen from the back, the blackboard at the top:
// two rows of four desks with the class seated at them, Adam at his desk in the second row. The
// teacher walks the aisles and hands the papers out one desk at a time; her sight is drawn as a
// pale patch before her. Adam may stand up, walk about and lean over another desk, whose
// close-up (with its paper, once handed out) shows in the top right of the page.
//
// The flow runs the five level states. The graph moves "Introduction" to "Interaction" at once
// and "End" to "Exit" after kEndToExit seconds (no code does either). The scene's ending
// controller sends "End" when the teacher has handed out the last paper, or kScoldEndDelay
// seconds after she scolds Adam. The level has no achievements.
//
// Layout: see scenes/L015/L015Scene.h. No art exists: every picture is a stand-in named after
// what it shows; Adam and the teacher are skeletons drawn with stand-in parts.
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L015/Container/Interaction/InClassInteractableItem.h"
#include "Codes/Levels/L015/Container/ViewController/FinalEndsEndingController.h"
#include "Codes/Levels/L015/Container/ViewController/TeacherController.h"
#include "Codes/Levels/L015/FinalEndsMainActorController.h"
#include "Codes/Levels/L015/L015LevelFlow.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/WorldText.h"
#include "scenes/L015/L015Scene.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L015;
using namespace Codes::Levels::L015::Container::Interaction;
using namespace Codes::Levels::L015::Container::ViewController;
using namespace Scenes::L015;
using namespace Scenes::Templates::BuilderNames;

// A skeletal figure on a child "Look" of `owner`; null (with a stand-in picture and an error
// line) when the skeleton cannot be read.
template <class TController>
TController* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int sortingOrder, float scale) {
    return Scenes::Templates::SkeletonFigure<TController>(
        owner, {.level = "L015", .skeleton = skeleton, .skin = skin, .sortingOrder = sortingOrder, .scale = scale, .configKey = nullptr});
}

// A pupil seen from the back, seated below a desk.
void Pupil(engine::Transform& parent, const Vector3& at, const std::string& name, int order) {
    AddProp("l015_classmate_" + name, &parent, at, {1.5f, 1.3f}, order);
    AddProp("l015_pupil_hair", &parent, at + Vector3{0, 1.0f, 0}, {0.9f, 0.8f}, order + 1).SetColor(engine::Color(0.45f, 0.3f, 0.2f, 1));
}

// One desk of the grid: its top, its paper (shown once handed out) and, on a child, its trigger
// and interactable.
InClassInteractableItem& Desk(engine::Transform& parent, int index, const Vector3& at, int order) {
    auto& desk = Place("Desk" + std::to_string(index), &parent, at);
    AddProp("l015_school_desk_cedar", &desk.transform(), {0, 0, 0}, {3.2f, 1.6f}, order);
    auto& paper = AddProp("l015_exam_paper", &desk.transform(), {0.4f, 0.1f, 0}, {0.9f, 1.1f}, order + 1);
    paper.gameObject().SetActive(false);
    auto& reach = Place("Interactable", &desk.transform(), {0, 0, 0});
    reach.SetLayer(Brinvale::Constants::LayerId::Interactables);
    Trigger(reach, {3.2f, 1.6f});
    auto& item = reach.AddComponent<InClassInteractableItem>();
    item.paperOnTable = &paper.gameObject();
    item.hintIconKeyName = "Look";
    return item;
}

// The close-up of one desk, hung on the page in the top right of the view (hidden until shown).
void CloseUp(engine::Transform& parent, int index) {
    auto& closeUp = Place("CloseUp" + std::to_string(index), &parent, {0, 0, 0});
    auto& frame = AddProp("l015_closeup_frame", &closeUp.transform(), {0, 0, 0}, {7.2f, 4.6f}, 900);
    frame.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
    frame.SetColor(engine::Color(0.15f, 0.17f, 0.2f, 1));
    AddProp("l015_closeup_desk_oak", &closeUp.transform(), {0, 0, 0}, {7.0f, 4.4f}, 901).SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
    auto& paper = AddProp("Paper", &closeUp.transform(), {0.3f, 0, 0}, {2.6f, 3.5f}, 902);
    paper.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
    paper.SetColor(engine::Color(1, 1, 1, 1));
    auto& lines = AddProp("l015_closeup_answers_ink", &paper.transform(), {0, 0.3f, 0}, {0.75f, 0.5f}, 903);
    lines.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
    auto& pencil = AddProp("l015_closeup_pencil", &closeUp.transform(), {-2.4f, -0.8f, 0}, {0.35f, 2.6f}, 902);
    pencil.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
    pencil.transform().SetLocalEulerAngles({0, 0, -20});
    closeUp.AddComponent<InClassSPCDesk>();
    closeUp.SetActive(false);
}

// One of the teacher's sight areas: a trigger on the sight layer, drawn as a pale patch.
engine::Transform& Sight(const std::string& name, engine::Transform& teacher, const Vector3& at, const engine::Vector2& size) {
    auto& sight = Place(name, &teacher, at);
    sight.SetLayer(kTeacherSightLayer);
    Trigger(sight, size);
    auto& patch = AddProp("l015_teacher_sight_warm", &sight.transform(), {0, 0, 0}, size, 5);
    patch.SetColor(engine::Color(1.0f, 1.0f, 0.8f, 0.55f));
    sight.SetActive(false);
    return sight.transform();
}

// The teacher's sight meets only the player's layer: nothing else in her view counts.
void KeepTeacherSightApart() {
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics2D::IgnoreLayerCollision(kTeacherSightLayer, layer, layer != Brinvale::Constants::LayerId::Player);
}

L015LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L015LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 0.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L015LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    return flow;
}

Scenes::Templates::LevelCameraRig AddCameraAndPage(L015LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, engine::Color(0.93f, 0.9f, 0.82f, 1));
    Scenes::Templates::AddLevelPage(rig, flow);
    Scenes::Templates::AddVirtualCamera(rig, "VcamClassroom", {0, 0, -10}, 9.0f);
    return rig;
}

engine::GameObject& AddClassroom() {
    auto& room = engine::GameObject::Create("Classroom");
    AddProp("l015_floor_boards", &room.transform(), {0, -1.5f, 0}, {31, 14}, -40);
    AddProp("l015_front_wall_honey", &room.transform(), {0, 7.0f, 0}, {31, 3.0f}, -39);
    auto& board = AddProp("l015_blackboard", &room.transform(), {3.4f, kFrontY + 2.4f, 0}, {7.2f, 2.2f}, -38);
    board.SetColor(engine::Color(0.25f, 0.4f, 0.3f, 1));
    auto& boardText = Place("BoardText", &board.transform(), {0, 0, 0}).AddComponent<engine::WorldText>();
    boardText.SetText("FINAL EXAM");
    boardText.SetFontSize(10);
    boardText.SetColor(engine::Color(0.95f, 0.95f, 0.9f, 1));
    boardText.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    boardText.SetRectSize({7.2f, 2.2f});
    boardText.SetSortingOrder(-37);
    AddProp("l015_teachers_desk_walnut", &room.transform(), {3.5f, kFrontY + 0.1f, 0}, {3.5f, 1.1f}, -30);
    return room;
}

struct DeskGrid {
    engine::Transform* desks = nullptr;
    engine::Transform* closeUps = nullptr;
};

// The desks (row by row, four to a row), their pupils and their close-ups.
DeskGrid AddDesks(engine::GameObject& room, const Scenes::Templates::LevelCameraRig& rig) {
    auto& desks = Place("Desks", &room.transform(), {0, 0, 0});
    // (Right of the room, below the sticker bar.)
    auto& closeUps = Place("DeskCloseUps", &rig.camera->transform(), {11.5f, 1.5f, 10});
    const char* classmates[] = {"anna", "ben", "chloe", "david", "emma", "", "felix", "grace"};
    for (int i = 0; i < 8; ++i) {
        const int row = i / 4, col = i % 4;
        const int order = 10 + 10 * row;
        const Vector3 at{kColumnX[col], kRowY[row], 0};
        Desk(desks.transform(), i, at, order);
        if (i != 5) Pupil(room.transform(), at + Vector3{0, -1.2f, 0}, classmates[i], order + 3);
        CloseUp(closeUps.transform(), i);
    }
    return {&desks.transform(), &closeUps.transform()};
}

// The head turned by code: its link poses the head bone from this object's rotation, measured
// from the upright pivot.
void AddAdamHeadBone(engine::GameObject& adam, FinalEndsMainActorController& actor) {
    if (auto* look = adam.transform().Find("Look")) {
        auto& pivot = Place("HeadPivot", look, {0, 1.7f, 0});
        pivot.transform().SetLocalEulerAngles({0, 0, 90});
        auto& head = Place("HeadBone", &pivot.transform(), {0, 0, 0});
        auto& link = head.AddComponent<engine::SkeletonBoneLink>();
        link.SetMode(engine::SkeletonBoneLinkMode::Override);
        link.SetBone("head");
        link.overridePosition = false;
        actor.headBone = &head.transform();
    }
}

// Adam: seated at his desk (the seated picture) or on his feet (the skeleton). Returns his eyes,
// where the teacher's sight line ends.
engine::Transform& AddAdam(engine::GameObject& room) {
    auto& seated = Place("AdamSitRoot", &room.transform(), kAdamSeat);
    AddProp("l015_adam_seated_back", &seated.transform(), {0, 0.1f, 0}, {1.5f, 1.3f}, 33);
    AddProp("l015_adam_seated_hair", &seated.transform(), {0, 1.1f, 0}, {0.9f, 0.8f}, 34).SetColor(engine::Color(0.2f, 0.2f, 0.22f, 1));
    auto& adam = Place("Adam", nullptr, kAdamSeat);
    auto [body, adamCollider, input, mover, interactor] = Scenes::Templates::WalkingPlayer(adam, 0.55f);
    auto* adamSpine = Figure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(adam, "Adam_SkeletonData",
                                                                                                 "Adam_Young_Default", 40, 1.9f);
    mover.spineController = adamSpine;
    if (adamSpine) adamSpine->spineCharacterConfigDataKey = "Default";
    auto& actor = adam.AddComponent<FinalEndsMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.adamSitRoot = &seated;
    AddAdamHeadBone(adam, actor);
    return Place("AdamEyes", &adam.transform(), {0, 3.2f, 0}).transform();
}

void AddTeacherRoute(TeacherController& teacher, engine::GameObject& room) {
    const struct {
        const char* name;
        float x, y;
    } route[] = {{"Front_C", 0, kFrontY},          {"Front_L", kLeftAisleX, kFrontY},  {"WP_1-L", kLeftAisleX, kRowY[0]},
                 {"Front_L_Back", kLeftAisleX, kFrontY}, {"Front_R", kRightAisleX, kFrontY}, {"WP_1-R", kRightAisleX, kRowY[0]},
                 {"WP_2-R", kRightAisleX, kRowY[1]}, {"Back_R", kRightAisleX, kBackY},   {"Back_L", kLeftAisleX, kBackY},
                 {"WP_2-L", kLeftAisleX, kRowY[1]}};
    auto& routeRoot = Place("TeacherRoute", &room.transform(), {0, 0, 0});
    for (const auto& point : route) teacher.waypoints.emplace_back(&Place(point.name, &routeRoot.transform(), {point.x, point.y, 0}).transform());
}

// Her figure's swing and pulse, still until she scolds.
void AddTeacherIdles(TeacherController& teacher, engine::GameObject& teacherObject) {
    auto* figure = teacherObject.transform().Find("Look");
    auto& swing = figure->gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    swing.useLocalRotation = true;
    swing.rotateIntensity = {0, 0, 6.0f};
    swing.rotateFrequency = 18.0f;
    swing.multiply = 0.0f;
    swing.SetEnabled(false);
    teacher.idleSwingControl = &swing;
    auto& pulse = figure->gameObject().AddComponent<Codes::Levels::Common::IdleScaleControl>();
    pulse.scaleIntensity = {0.05f, 0.08f, 0};
    pulse.scaleFrequency = 14.0f;
    pulse.multiply = 0.0f;
    pulse.SetEnabled(false);
    teacher.idleScaleControl = &pulse;
}

void AddSurpriseMark(TeacherController& teacher, engine::GameObject& teacherObject) {
    auto& markObject = Place("SurpriseMark", &teacherObject.transform(), {1.2f, 4.0f, 0});
    auto& mark = markObject.AddComponent<SurpriseVfxControl>();
    mark.bubble = &AddProp("l015_surprise_bubble_white", &markObject.transform(), {0, 0, 0}, {1.2f, 1.2f}, 60).transform();
    mark.exclamation = &AddProp("l015_surprise_mark_red", &markObject.transform(), {0, 0, 0}, {0.3f, 0.9f}, 61).transform();
    teacher.surpriseVfxControl = &mark;
}

// The red line from the teacher's eyes to Adam's, hidden until she sees him.
void AddVisionLine(TeacherController& teacher, engine::GameObject& teacherObject, engine::Transform& adamEyes) {
    auto& teacherEyes = Place("TeacherEyes", &teacherObject.transform(), {0, 3.8f, 0});
    auto& lineObject = engine::GameObject::Create("TeacherVisionLine");
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.SetSharedMaterial(std::make_shared<engine::Material>());
    line.SetStartWidth(0.18f);
    line.SetEndWidth(0.18f);
    line.SetStartColor(engine::Color(0.9f, 0.15f, 0.1f, 1));
    line.SetEndColor(engine::Color(0.9f, 0.15f, 0.1f, 1));
    line.SetSortingOrder(70);
    line.SetEnabled(false);
    auto& sightLine = lineObject.AddComponent<TeacherVisionLineControl>();
    sightLine.teacherVisionPivot = &teacherEyes.transform();
    sightLine.adamVisionPivot = &adamEyes;
    sightLine.teacherRadius = 0.6f;
    sightLine.adamRadius = 0.6f;
    sightLine.lineRenderer = &line;
    teacher.teacherVisionLineControl = &sightLine;
}

TeacherController& AddTeacher(engine::GameObject& room, const DeskGrid& grid, engine::Transform& adamEyes) {
    auto& teacherObject = Place("Teacher", &room.transform(), kTeacherStart);
    auto& teacherBody = teacherObject.AddComponent<engine::Rigidbody2D>();
    teacherBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    teacherBody.SetGravityScale(0);
    teacherBody.SetFreezeRotation(true);
    auto& teacherMover = teacherObject.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    teacherMover.rb2d = &teacherBody;
    auto* teacherSpine =
        Figure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(teacherObject, "Teacher_SkeletonData", "Look", 50, 1.8f);
    auto& teacher = teacherObject.AddComponent<TeacherController>();
    teacher.deskGroupRoot = grid.desks;
    teacher.deskSpcRoot = grid.closeUps;
    teacher.moverController = &teacherMover;
    teacher.spineController = teacherSpine;
    // Her art looks to the right: facing Left she hands out to her right, facing Right to her left.
    teacher.alertVisions = {&Sight("AlertVisionGiveFacingLeft", teacherObject.transform(), {2.5f, 0.2f, 0}, {4.0f, 2.5f}),
                            &Sight("AlertVisionGiveFacingRight", teacherObject.transform(), {-2.5f, 0.2f, 0}, {4.0f, 2.5f}),
                            &Sight("AlertVisionFront", teacherObject.transform(), {0, -2.2f, 0}, {3.0f, 3.0f}),
                            &Sight("AlertVisionBack", teacherObject.transform(), {0, 2.2f, 0}, {3.0f, 3.0f})};
    AddTeacherRoute(teacher, room);
    teacher.sendPaperOrderList = {0, 1, 2, 3, 7, 6, 5, 4};
    teacher.adamSeatIndex = 5;
    // She holds each paper out a little longer than the default second.
    teacher.sendingOverPaperDuration = 1.5f;
    AddTeacherIdles(teacher, teacherObject);
    AddSurpriseMark(teacher, teacherObject);
    AddVisionLine(teacher, teacherObject, adamEyes);
    return teacher;
}

void AddEnding(TeacherController& teacher) {
    auto& ending = engine::GameObject::Create("ExamEnding").AddComponent<FinalEndsEndingController>();
    ending.teacher = &teacher;
    ending.scoldEndDelay = kScoldEndDelay;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L015") {
    KeepTeacherSightApart();
    auto& flow = AddFlow();
    auto rig = AddCameraAndPage(flow);
    auto& room = AddClassroom();
    const auto grid = AddDesks(room, rig);
    auto& adamEyes = AddAdam(room);
    auto& teacher = AddTeacher(room, grid, adamEyes);
    AddEnding(teacher);
}
