// "L064": the wait before a job interview. A corridor seen from the side: the bench at the left
// with two candidates and Adam at its left end, papers on his lap, the office door with its sign
// right of it. One candidate is already inside; the others are called in one by one, and
// when the last one has left Adam's own figure gets up and walks in. Looking down splits the
// frame: the right panel shows the papers close up with the marker walking over the front sheet;
// looking up raises the view to the bubble of imagined questions over Adam.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after 1 s
// (no code of the level does) and "End" to "Exit" after 3 s; "End" comes only from Adam's
// candidate figure arriving in the office (the main actor's WalkInDoor is not called here).
//
// Layout: see scenes/L064/L064Scene.h. No art exists: every picture is a stand-in named after
// what it shows; the candidates and Adam are skeletons drawn with stand-in parts.
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/Bubbles/BaseThinkingBubble.h"
#include "Codes/Levels/L064/Container/ViewController/CorridorControllers.h"
#include "Codes/Levels/L064/Container/ViewController/InterviewMindBubbleController.h"
#include "Codes/Levels/L064/Container/ViewController/ThinkingBubbleController.h"
#include "Codes/Levels/L064/Gameplay/Paperwork.h"
#include "Codes/Levels/L064/InterviewMainActorController.h"
#include "Codes/Levels/L064/L064LevelFlow.h"
#include "Codes/Levels/L064/WaitInterviewMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "engine/text/WorldText.h"
#include "scenes/L064/L064Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L064;
using namespace Codes::Levels::L064::Container::ViewController;
using namespace Codes::Levels::L064::Gameplay;
using namespace Codes::Levels::L064::Interaction;
using namespace Scenes::L064;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Codes::Levels::Common::Characters::Spine::SpineBaseController;

constexpr int kCorridorPanel = 1, kPapersPanel = 2;
constexpr float kIntroToInteraction = 1.0f;
constexpr float kEndToExit = 3.0f;

const std::shared_ptr<engine::Material>& PapersViewContent() {
    static auto m = Scenes::Templates::PanelContent(kPapersPanel, "L064PapersViewContent");
    return m;
}

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color, const char* layer = Layer::SortingLayerName::Background) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

// A picture of the papers' panel (on the "Front" layer, drawn only inside that panel).
engine::SpriteRenderer& PaperProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                  const Color& color) {
    auto& r = Prop(name, parent, at, size, order, color, Layer::SortingLayerName::Front);
    r.SetSharedMaterial(PapersViewContent());
    return r;
}

// A candidate (or Adam's own figure): its sorting group, skeleton and controller.
CandidateUnitController& Candidate(const std::string& name, engine::Transform* parent, const Vector3& at, int index, const char* skeleton,
                                   const std::string& stand, const std::string& sad, const std::string& sit, int order,
                                   CandidateMovingPoints& points, const char* layer) {
    auto& go = Place(name, parent, at);
    auto& group = go.AddComponent<engine::SortingGroup>();
    group.SetSortingLayerName(layer);
    group.SetSortingOrder(order);
    auto* spine = Scenes::Templates::SkeletonFigure<SpineBaseController>(
        go, {.level = "L064", .skeleton = skeleton, .skin = index == 0 ? stand.c_str() : sit.c_str(), .sortingOrder = 0, .scale = 2.0f});
    auto& unit = go.AddComponent<CandidateUnitController>();
    unit.spineController = spine;
    unit.movingPoints = &points;
    unit.candidateIndex = index;
    unit.standSkin = stand;
    unit.sadSkin = sad;
    unit.sitSkin = sit;
    return unit;
}

// One thought icon of the cloud beside Adam.
std::shared_ptr<engine::Prefab> ThoughtIcon() {
    constexpr const char* kName = "L064/ThoughtIcon";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& r = root.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(Picture("l064_thought_icon", {0.6f, 0.6f}));
        r.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Middle);
        r.SetSortingOrder(22);
    });
}

// One imagined question in the bubble: the question and its two answers.
ImaginedQuestion Question(const std::string& name, engine::Transform* parent, const std::string& question, const std::string& left,
                          const std::string& right, bool leftGood) {
    auto& holder = Place(name, parent, {0, 0, 0});
    const Color ink(0.12f, 0.12f, 0.2f, 1);
    for (auto* text : {&Label(name + "Text", &holder.transform(), {0, 0.9f, 0}, question, 4.5f, {6.4f, 1.0f}, 62, ink),
                       &Label(name + "Left", &holder.transform(), {-1.7f, -0.5f, 0}, left, 4.0f, {2.8f, 0.8f}, 62, ink),
                       &Label(name + "Right", &holder.transform(), {1.7f, -0.5f, 0}, right, 4.0f, {2.8f, 0.8f}, 62, ink)})
        text->SetSortingLayerName(Layer::SortingLayerName::Front);
    return {&holder.transform(), leftGood};
}

// The flow with the five level states; entering "Interaction" starts the level's own work.
L064LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L064LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroToInteraction, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L064LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L064_A0"});
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f = engine::Ref<L064LevelFlow>(&flow)] {
        if (auto* p = f.get()) p->OnEnterInteractionState();
    });
    return flow;
}

// The camera, the page and the two panels (the corridor's on the left, the papers' on the right).
Scenes::Templates::LevelCameraRig BuildCameraRig(L064LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.86f, 0.83f, 0.74f, 1));
    rig.frame->tilt = 0.25f;
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kCorridorPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kPapersPanel);
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = Color(0.15f, 0.15f, 0.2f, 1), .pageColor = Color(0.15f, 0.15f, 0.2f, 1)});
    flow.frameOutlineControl = rig.frame;
    rig.frame->SetClipValue(1.0f);
    auto& vcam = Scenes::Templates::AddVirtualCamera(rig, "VcamCorridor", {0, 0, -10}, 9.0f);
    vcam.SetPriority(10);
    flow.virtualCamera = &vcam.transform();
    flow.cameraLookUpY = kCameraLookUpY;
    rig.vcamGroup->AddComponent<CameraShakeController>();
    return rig;
}

const Color kWoodFrame(0.45f, 0.3f, 0.2f, 1);

// The corridor: wall, floor, the office doorway with its door and sign.
engine::GameObject& BuildCorridor() {
    auto& corridor = engine::GameObject::Create("Corridor");
    auto* cT = &corridor.transform();
    const Color wall(0.82f, 0.78f, 0.62f, 1), frame = kWoodFrame;
    const float dl = kDoorX - kDoorWidth / 2, dr = kDoorX + kDoorWidth / 2, dt = kFloorY + kDoorHeight;
    Prop("l064_office_inside_dark", cT, {kDoorX, (kFloorY + dt) / 2, 0}, {kDoorWidth, kDoorHeight}, -30, Color(0.25f, 0.22f, 0.2f, 1));
    Prop("l064_wall_left", cT, {(dl - 22) / 2, 4.0f, 0}, {dl + 22, 18}, 20, wall);
    Prop("l064_wall_right", cT, {(dr + 22) / 2, 4.0f, 0}, {22 - dr, 18}, 20, wall);
    Prop("l064_wall_above_door", cT, {kDoorX, (dt + 13) / 2, 0}, {kDoorWidth, 13 - dt}, 20, wall);
    Prop("l064_wall_skirting", cT, {0, kFloorY + 0.2f, 0}, {44, 0.4f}, 21, Color(0.55f, 0.5f, 0.4f, 1));
    Prop("l064_floor_grey", cT, {0, kFloorY - 2.5f, 0}, {44, 5}, 15, Color(0.5f, 0.5f, 0.52f, 1));
    Prop("l064_door_frame_left", cT, {dl - 0.15f, (kFloorY + dt) / 2, 0}, {0.3f, kDoorHeight}, 23, frame);
    Prop("l064_door_frame_right", cT, {dr + 0.15f, (kFloorY + dt) / 2, 0}, {0.3f, kDoorHeight}, 23, frame);
    Prop("l064_door_frame_top", cT, {kDoorX, dt + 0.15f, 0}, {kDoorWidth + 0.6f, 0.3f}, 23, frame);
    auto& sign = Label("OfficeSign", cT, {kDoorX, dt + 0.9f, 0}, "INTERVIEW", 4.0f, {3.0f, 0.7f}, 25, Color(0.15f, 0.15f, 0.2f, 1));
    sign.SetSortingLayerName(Layer::SortingLayerName::Background);
    Prop("l064_sign_plate_white", cT, {kDoorX, dt + 0.9f, 0}, {3.0f, 0.8f}, 24, Color(0.96f, 0.96f, 0.94f, 1));
    Prop("l064_notice_board_cork", cT, {4.0f, 2.0f, 0}, {4.0f, 2.5f}, 22, Color(0.72f, 0.55f, 0.36f, 1));
    Prop("l064_window_corridor", cT, {10.0f, 1.5f, 0}, {4.0f, 3.0f}, 22, Color(0.66f, 0.82f, 0.92f, 1));
    Prop("l064_water_cooler_blue", cT, {7.0f, kFloorY + 1.6f, 0}, {1.2f, 3.2f}, 22, Color(0.45f, 0.65f, 0.9f, 1));
    Prop("l064_plant_pot_green", cT, {13.0f, kFloorY + 1.2f, 0}, {1.4f, 2.4f}, 22, Color(0.3f, 0.6f, 0.32f, 1));
    auto& doorHinge = Place("OfficeDoor", cT, {dl, (kFloorY + dt) / 2, 0});
    Prop("l064_office_door_wood", &doorHinge.transform(), {kDoorWidth / 2, 0, 0}, {kDoorWidth, kDoorHeight}, 22, Color(0.6f, 0.4f, 0.25f, 1));
    Prop("l064_office_door_knob", &doorHinge.transform(), {kDoorWidth - 0.4f, -0.2f, 0}, {0.25f, 0.25f}, 23, Color(0.85f, 0.75f, 0.3f, 1));
    auto& door = corridor.AddComponent<OfficeDoorController>();
    door.door = &doorHinge.transform();
    door.doorOpenRotation = {0, 80, 0};
    return corridor;
}

// The bench the candidates wait on.
void BuildBench(engine::Transform* cT) {
    const Color frame = kWoodFrame;
    const float benchL = kSeatX[2] - 1.5f, benchR = kSeatX[0] + 1.5f;
    Prop("l064_bench_seat_wood", cT, {(benchL + benchR) / 2, kSeatTopY - 0.15f, 0}, {benchR - benchL, 0.3f}, 0, frame, Layer::SortingLayerName::Middle);
    Prop("l064_bench_back_wood", cT, {(benchL + benchR) / 2, kSeatTopY + 1.3f, 0}, {benchR - benchL, 0.3f}, -2, frame, Layer::SortingLayerName::Middle);
    Prop("l064_bench_leg_left", cT, {benchL + 0.3f, (kSeatTopY + kFloorY) / 2, 0}, {0.25f, kSeatTopY - kFloorY}, 0, frame, Layer::SortingLayerName::Middle);
    Prop("l064_bench_leg_right", cT, {benchR - 0.3f, (kSeatTopY + kFloorY) / 2, 0}, {0.25f, kSeatTopY - kFloorY}, 0, frame, Layer::SortingLayerName::Middle);
}

// The candidates' walk points.
CandidateMovingPoints& BuildMovingPoints() {
    auto& pointsObject = Place("CandidateMovingPoints", nullptr, {0, 0, 0});
    auto& points = pointsObject.AddComponent<CandidateMovingPoints>();
    points.readyByDoorPoint = &Place("ReadyByDoorPoint", &pointsObject.transform(), kReadyByDoor).transform();
    points.byDoorPoint = &Place("ByDoorPoint", &pointsObject.transform(), kByDoor).transform();
    points.readyLeavePoint = &Place("ReadyLeavePoint", &pointsObject.transform(), kReadyLeave).transform();
    points.walkInPoint = &Place("WalkInPoint", &pointsObject.transform(), kWalkIn).transform();
    points.leavePoint = &Place("LeavePoint", &pointsObject.transform(), kLeave).transform();
    return points;
}

// The queue: the three other candidates, one already at the office door.
engine::Transform* BuildCandidates(CandidateMovingPoints& points) {
    auto& queue = Place("Candidates", nullptr, {0, 0, 0});
    auto* qT = &queue.transform();
    Candidate("CandidateGrey", qT, kWalkIn, 0, "InterviewCandidate_SkeletonData", "CandidateGrey_Stand", "CandidateGrey_Sad", "CandidateGrey_Sit", 10,
              points, Layer::SortingLayerName::Background);
    Candidate("CandidateGreen", qT, {kSeatX[0], kSeatedRootY, 0}, 1, "InterviewCandidate_SkeletonData", "CandidateGreen_Stand", "CandidateGreen_Sad",
              "CandidateGreen_Sit", 10, points, Layer::SortingLayerName::Middle);
    Candidate("CandidatePlum", qT, {kSeatX[1], kSeatedRootY, 0}, 2, "InterviewCandidate_SkeletonData", "CandidatePlum_Stand", "CandidatePlum_Sad",
              "CandidatePlum_Sit", 10, points, Layer::SortingLayerName::Middle);
    return qT;
}

// Adam on the bench: head and paper hand posed through two bone links.
// The same figure is Adam's place in the queue (index 3): when he is called it gets up and
// walks into the office.
engine::GameObject& BuildBenchAdam(engine::Transform* qT, CandidateMovingPoints& points) {
    auto& benchAdam = Place("AdamCandidate", qT, {kSeatX[2], kSeatedRootY, 0});
    auto& benchGroup = benchAdam.AddComponent<engine::SortingGroup>();
    benchGroup.SetSortingLayerName(Layer::SortingLayerName::Middle);
    benchGroup.SetSortingOrder(12);
    auto* adamSpine = Scenes::Templates::SkeletonFigure<SpineBaseController>(
        benchAdam, {.level = "L064", .skeleton = "AdamInterview_SkeletonData", .skin = "Adam_Interview_Sitting", .sortingOrder = 0, .scale = 2.0f,
                    .clip = "Idle_Sitting"});
    auto& benchInput = benchAdam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& bench = benchAdam.AddComponent<WaitInterviewMainActorController>();
    bench.inputController = &benchInput;
    bench.spineController = adamSpine;
    if (adamSpine) {
        auto* look = &adamSpine->transform();
        auto& headLink = Place("HeadBoneLink", look, {0, 1.62f, 0});
        auto& head = headLink.AddComponent<engine::SkeletonBoneLink>();
        head.SetBone("head");
        auto& handLink = Place("PaperHandBoneLink", look, {-0.38f, 1.3f, 0});
        auto& hand = handLink.AddComponent<engine::SkeletonBoneLink>();
        hand.SetBone("hand_paper");
        bench.headSkeleton = &head;
        bench.paperHandSkeleton = &hand;
    }
    bench.headForwardRotation = {0, 0, 90};
    bench.headDownRotation = {0, 0, 115};
    bench.headUpRotation = {0, 0, 65};
    bench.handNormalPosition = {-0.38f, 1.3f, 0};
    bench.handDownPosition = {-0.42f, 1.45f, 0};
    auto& adamUnit = benchAdam.AddComponent<CandidateUnitController>();
    adamUnit.spineController = adamSpine;
    adamUnit.movingPoints = &points;
    adamUnit.candidateIndex = 3;
    adamUnit.standSkin = "Adam_Interview";
    adamUnit.sadSkin = "Adam_Interview";
    adamUnit.sitSkin = "Adam_Interview_Sitting";
    return benchAdam;
}

// Adam as the flow's main actor: the bench Adam's seated picture, his body frozen.
void BuildMainAdam(engine::Transform* cT, engine::GameObject& benchAdam) {
    auto& mainAdam = Place("InterviewAdam", nullptr, {kSeatX[2], kSeatTopY, 0});
    auto parts = Scenes::Templates::WalkingPlayer(mainAdam, 0.3f);
    auto& doorTarget = Place("OfficeDoorTarget", cT, {kByDoor.x, kSeatTopY, 0});
    auto& moveTarget = doorTarget.AddComponent<Codes::Modules::InteractableSystem::Core::InteractableMoveTarget>();
    auto& actor = mainAdam.AddComponent<InterviewMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.sitingAdamSprite = &benchAdam.transform();
    actor.doorMoveTarget = &moveTarget;
}

// The small thought cloud beside Adam's head, with the job he thinks of. It is part of
// Adam's figure: when he is called it goes with him and is gone behind the wall with him, not
// left over the empty bench (the walk that would hide it is not this scene's road to "End").
void BuildMindCloud(engine::GameObject& benchAdam) {
    auto& mind = Place("InterviewMindBubble", &benchAdam.transform(), {0.3f, kSeatTopY + 3.2f - kSeatedRootY, 0});
    auto& cloud = mind.AddComponent<Codes::Levels::Common::Bubbles::BaseThinkingBubble>();
    cloud.mainBubble = &Prop("l064_mind_cloud_white", &mind.transform(), {0, 0, 0}, {1.5f, 1.1f}, 20, Color(0.98f, 0.98f, 1.0f, 1),
                             Layer::SortingLayerName::Middle);
    cloud.subBubble0 = &Prop("l064_mind_puff_white", &mind.transform(), {-0.35f, -0.75f, 0}, {0.3f, 0.25f}, 20, Color(0.98f, 0.98f, 1.0f, 1),
                             Layer::SortingLayerName::Middle);
    auto& icons = Place("InBubbleIconContainer", &mind.transform(), {0, 0, 0});
    cloud.inBubbleIconContainer = &icons.transform();
    Prop("l064_thought_icon_briefcase", &icons.transform(), {0, 0, 0}, {0.7f, 0.55f}, 22, Color(0.5f, 0.32f, 0.18f, 1), Layer::SortingLayerName::Middle);
    auto& mindBubble = mind.AddComponent<InterviewMindBubbleController>();
    mindBubble.floatThoughtBubble = &cloud;
    mindBubble.thoughtIconTemplate = ThoughtIcon();
}

// The thoughts' bubble over Adam: one imagined question at a time, two answers.
void BuildQuestionsBubble() {
    auto& bubbleRoot = Place("ThinkingBubbleController", nullptr, kBubble);
    auto& bubble = Place("ThinkingBubble", &bubbleRoot.transform(), {0, 0, 0});
    auto& mainBubble = Place("MainBubble", &bubble.transform(), {0, 0, 0});
    mainBubble.transform().SetLocalScale({1.4f, 1.0f, 1});
    Prop("l064_thought_bubble_white", &mainBubble.transform(), {0, 0, 0}, {5.6f, 3.4f}, 60, Color(0.98f, 0.98f, 1.0f, 1), Layer::SortingLayerName::Front);
    Prop("l064_thought_puff_small", &bubble.transform(), {-1.2f, -2.4f, 0}, {0.6f, 0.5f}, 60, Color(0.98f, 0.98f, 1.0f, 1), Layer::SortingLayerName::Front);
    Prop("l064_thought_puff_tiny", &bubble.transform(), {-1.6f, -3.0f, 0}, {0.35f, 0.3f}, 60, Color(0.98f, 0.98f, 1.0f, 1), Layer::SortingLayerName::Front);
    auto& contents = Place("ThinkingBubbleContents", &bubble.transform(), {0, 0, 0});
    auto& leftMark = Place("LeftSelection", &contents.transform(), {-1.7f, -0.5f, 0});
    Prop("l064_answer_mark_left_yellow", &leftMark.transform(), {0, 0, 0}, {2.9f, 0.9f}, 61, Color(1.0f, 0.85f, 0.3f, 1), Layer::SortingLayerName::Front);
    auto& rightMark = Place("RightSelection", &contents.transform(), {1.7f, -0.5f, 0});
    Prop("l064_answer_mark_right_yellow", &rightMark.transform(), {0, 0, 0}, {2.9f, 0.9f}, 61, Color(1.0f, 0.85f, 0.3f, 1), Layer::SortingLayerName::Front);
    auto& thinkInput = bubbleRoot.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& think = bubbleRoot.AddComponent<ThinkingBubbleController>();
    think.inputController = &thinkInput;
    think.thinkingBubble = &bubble.transform();
    think.mainBubble = &mainBubble.transform();
    think.thinkingBubbleContentsHolder = &contents.transform();
    think.leftSelection = &leftMark.transform();
    think.rightSelection = &rightMark.transform();
    think.imaginedQuestions = {
        Question("QuestionWhyUs", &contents.transform(), "Why do you want this job?", "I like you", "I need money", true),
        Question("QuestionWeakness", &contents.transform(), "Your greatest weakness?", "Honesty", "Job interviews", false),
    };
}

// One sheet on Adam's lap: its picture, text lines, the marker's path over it and its flaw.
struct Sheet {
    const char* name;
    const char* heading;
    Color tint;
    Vector3 flaw;
    std::vector<Vector3> path;
};

void BuildPaperSheet(const Sheet& s, int sheetIndex, engine::Transform* stackT) {
    auto& paperObject = Place(s.name, stackT, {0, 0, 0});
    auto& group = paperObject.AddComponent<engine::SortingGroup>();
    group.SetSortingLayerName(Layer::SortingLayerName::Front);
    PaperProp(std::string("l064_paper_sheet_") + std::to_string(sheetIndex), &paperObject.transform(), {0, 0, 0}, {5.0f, 6.6f}, 0, s.tint);
    auto& heading = Label(std::string(s.name) + "Heading", &paperObject.transform(), {0, 2.95f, 0}, s.heading, 4.5f, {4.4f, 0.55f}, 1,
                          Color(0.2f, 0.2f, 0.3f, 1));
    heading.SetSortingLayerName(Layer::SortingLayerName::Front);
    heading.SetSharedMaterial(PapersViewContent());
    for (int line = 0; line < 7; ++line)
        PaperProp("l064_paper_text_line", &paperObject.transform(), {-0.2f, 2.4f - 0.75f * line, 0}, {3.8f, 0.16f}, 1, Color(0.55f, 0.55f, 0.6f, 1));
    auto& holder = Place("PointsHolder", &paperObject.transform(), {0, 0, 0});
    for (size_t p = 0; p < s.path.size(); ++p) Place("Point" + std::to_string(p), &holder.transform(), s.path[p]);
    auto& flawObject = Place("Flaw" + std::to_string(sheetIndex + 1), &paperObject.transform(), s.flaw);
    flawObject.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(flawObject, {0.9f, 0.9f});
    // The error itself is printed on the sheet: it stays there, circled, once the flaw is spotted.
    PaperProp("l064_flaw_typo_red", &paperObject.transform(), s.flaw, {0.9f, 0.35f}, 3, Color(0.9f, 0.2f, 0.2f, 1));
    auto& drawing = Place("FlawDrawing", &flawObject.transform(), {0, 0.6f, 0});
    PaperProp("l064_flaw_popup_exclaim", &drawing.transform(), {0, 0, 0}, {0.5f, 0.8f}, 5, Color(0.95f, 0.35f, 0.1f, 1));
    auto& ring = Place("FlawCircle", &flawObject.transform(), {0, 0, 0});
    PaperProp("l064_flaw_circle_red", &ring.transform(), {0, 0, 0}, {1.4f, 1.0f}, 2, Color(0.95f, 0.25f, 0.3f, 0.6f));
    auto& flaw = flawObject.AddComponent<FlawInteractable>();
    flaw.flawSprite = &drawing.transform();
    flaw.circle = &ring.transform();
    auto& paper = paperObject.AddComponent<InterviewPaperwork>();
    paper.pointsHolder = &holder.transform();
}

// The marker: a small magnifier whose trigger finds the flaw under it.
void BuildFlawSpotter(engine::Transform* stackT, SpotFlawController& spot) {
    auto& marker = Place("FlawSpotter", stackT, {0, 0, 0});
    marker.SetLayer(Layer::LayerId::Player);
    PaperProp("l064_marker_magnifier_yellow", &marker.transform(), {0, 0, 0}, {0.7f, 0.7f}, 40, Color(1.0f, 0.8f, 0.1f, 1));
    auto& markerBody = marker.AddComponent<engine::Rigidbody2D>();
    markerBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& markerBox = marker.AddComponent<engine::CircleCollider2D>();
    markerBox.SetRadius(0.25f);
    markerBox.SetIsTrigger(true);
    auto& markerActor = marker.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    markerActor.actorCollider = &markerBox;
    auto& spotter = marker.AddComponent<FlawSpotter>();
    spotter.moveSpeed = 1.5f;
    spot.flawSpotter = &spotter;
    spot.interactableActor = &markerActor;
}

// Looking down is a view of its own while the flow stays in "Interaction": the papers' panel
// marks it while Adam looks at them.
class PapersLookMark : public engine::Component {
public:
    ENGINE_TYPE_NAME(L064PapersLookMark)

    engine::Ref<ViewMoment> mark;

    void Start() override {
        if (auto* model = Codes::Levels::L064::Container::WaitInInterviewContainer::StartingModel())
            model->AdamState.Subscribe(*this, [this](Codes::Levels::L064::EAdamState state) {
                if (auto* m = mark.get()) m->SetEnabled(state == Codes::Levels::L064::EAdamState::LookDown);
            });
    }
};

// The papers' panel, hung before the camera: the sheets on Adam's lap close up.
void BuildPapersView(const Scenes::Templates::LevelCameraRig& rig, L064LevelFlow& flow) {
    auto& papersView = Place("PapersView", &rig.camera->transform(), {kPapersEndX, 0, 10});
    auto* pv = &papersView.transform();
    auto& look = papersView.AddComponent<PapersLookMark>();
    look.mark = &papersView.AddComponent<ViewMoment>();
    look.mark->SetEnabled(false);
    PaperProp("l064_papers_lap_navy", pv, {0, 0, 0}, {20, 22}, -100, Color(0.18f, 0.22f, 0.36f, 1));
    PaperProp("l064_papers_hand_left", pv, {-3.4f, -3.0f, 0}, {1.4f, 1.8f}, 50, Color(0.95f, 0.78f, 0.62f, 1));
    PaperProp("l064_papers_hand_right", pv, {3.4f, -3.0f, 0}, {1.4f, 1.8f}, 50, Color(0.95f, 0.78f, 0.62f, 1));
    auto& stack = Place("SpotFlawController", pv, {0, 0.5f, 0});
    auto& spotInput = stack.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& spot = stack.AddComponent<SpotFlawController>();
    spot.inputController = &spotInput;
    spot.paperRotationDifference = 4.0f;
    spot.paperPositionDifferenceX = 0.35f;
    const Sheet sheets[] = {
        {"PaperResume", "RESUME", Color(0.97f, 0.96f, 0.9f, 1), {-0.6f, 2.2f, 0}, {{-1.8f, 2.2f, 0}, {1.8f, 2.2f, 0}, {1.8f, -1.8f, 0}, {-1.8f, -1.8f, 0}}},
        {"PaperCoverLetter", "COVER LETTER", Color(0.93f, 0.95f, 0.98f, 1), {0.0f, 0.9f, 0}, {{-1.6f, 1.6f, 0}, {1.6f, 0.2f, 0}, {-1.6f, -1.2f, 0}, {1.6f, -2.4f, 0}}},
        {"PaperReference", "REFERENCE", Color(0.98f, 0.94f, 0.92f, 1), {0.9f, 1.2f, 0}, {{0.0f, 2.4f, 0}, {1.8f, 0.0f, 0}, {0.0f, -2.4f, 0}, {-1.8f, 0.0f, 0}}},
    };
    int sheetIndex = 0;
    for (const auto& s : sheets) BuildPaperSheet(s, sheetIndex++, &stack.transform());
    BuildFlawSpotter(&stack.transform(), spot);
    flow.cutsceneControl.cutscene1 = pv;
    flow.cutsceneControl.cutscene1SplitX = kPapersSplitX;
    flow.cutsceneControl.cutscene1EndX = kPapersEndX;
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);
    auto& flow = BuildFlow();
    auto rig = BuildCameraRig(flow);
    auto& corridor = BuildCorridor();
    BuildBench(&corridor.transform());
    auto& points = BuildMovingPoints();
    auto* queue = BuildCandidates(points);
    auto& benchAdam = BuildBenchAdam(queue, points);
    BuildMainAdam(&corridor.transform(), benchAdam);
    BuildMindCloud(benchAdam);
    BuildQuestionsBubble();
    BuildPapersView(rig, flow);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L064") { BuildLevel(); }
