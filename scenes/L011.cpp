// "L011": a relay race seen from the exchange zone. Three lanes run left to right across the
// view (Top, Middle, Bottom); Adam waits in the middle lane's waiting area for his teammate Peter,
// with the anchors of two other teams waiting in the outer lanes for their passers. Above the
// track a row of cheerleaders with pom-poms lying ready and the referee by the false-start line;
// below it the infield, where the medical squad runs and the TV camera's dolly slides on its rail.
// The flow runs the five level states: "Entry" goes to "Introduction" when the level is loaded,
// the flow itself moves on to "Interaction", and Adam's baton run sends "End" and then "Exit", so
// the graph has no authored moves.
//
// Layout (world units; the view is 32 x 18 around the origin, the frame 31 x 17): lanes at y 2
// (Top), -1 (Middle), -4 (Bottom); the waiting areas from x -9 to 1 of each lane, Adam waiting at
// x -6 of the middle one; the anchors at x -2 of the outer lanes; the runners start off the view
// at x -31 (the passers of the outer lanes after 12 s and 18 s, Peter after 30 s); the outer
// passers stop at x 1, Peter at x -1; the false-start line 2 units past the waiting areas (x 3)
// with the referee beside it (x 4.5), and the cheerleaders between the level's title and him.
// So the whole exchange zone, the line and the referee lie left of x 5.3, in the part of the
// view that Peter's panel (its right third while the picture is split) leaves free. No art
// exists: every picture is a stand-in named after what it shows, and the figures are skeletons
// drawn with stand-in parts.
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L011/Container/ViewController/RaceViewControllers.h"
#include "Codes/Levels/L011/Gameplay/Runners.h"
#include "Codes/Levels/L011/Gameplay/StayOnTheField.h"
#include "Codes/Levels/L011/Interaction/WaitForBatonInteractables.h"
#include "Codes/Levels/L011/L011LevelFlow.h"
#include "Codes/Levels/L011/PeterWaitingHint.h"
#include "Codes/Levels/L011/WaitForBatonMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L011;
using namespace Codes::Levels::L011::Container;
using namespace Codes::Levels::L011::Container::ViewController;
using namespace Codes::Levels::L011::Gameplay;
using namespace Codes::Levels::L011::Interaction;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using namespace Scenes::Templates::BuilderNames;
using TableSpine = Codes::Levels::Common::Characters::Spine::TableAnimSpineController;

constexpr float kLaneY[3] = {-4.0f, -1.0f, 2.0f};  // Bottom, Middle, Top
constexpr float kRunnerStartX = -31.0f;
constexpr float kAnchorX = -2.0f;
// The waiting areas of the exchange zone: 10 wide around this x.
constexpr float kWaitingX = -4.0f;
// The false-start line, 2 units past the waiting areas' far end, and the referee's spot by it.
constexpr float kFalseStartX = kWaitingX + 5.0f + 2.0f;
constexpr float kRefereeX = kFalseStartX + 1.5f;
// The first of the three cheerleaders (1.5 apart), right of the level's title at the top left.
constexpr float kCheerleaderX = 0.2f;
// The figures' feet lie this far below their object's origin.
constexpr float kFeet = -1.0f;

float LaneY(ELane lane) { return kLaneY[static_cast<int>(lane)]; }
// Figures nearer the bottom of the view are drawn over those above them.
int LaneOrder(ELane lane) { return 30 - 10 * static_cast<int>(lane); }

InteractableMoveTarget& Target(const std::string& name, const engine::Vector3& p, float speed,
                               InteractableMoveTarget::EFaceDirection face = InteractableMoveTarget::EFaceDirection::Remain) {
    auto& go = Place(name, nullptr, p);
    auto& target = go.AddComponent<InteractableMoveTarget>();
    target.moveTarget = &go.transform();
    target.moveSpeed = speed;
    target.faceDirection = InteractableMoveTarget::EFaceDirection::Remain;
    target.endingFaceDirection = face;
    return target;
}

// A skeletal figure on a child "Look" of `owner`, its feet at the owner's kFeet; null (with a
// stand-in picture and an error line) when the skeleton cannot be read.
template <class TController>
TController* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int sortingOrder, const char* clip = "Idle",
                    float scale = 1.3f) {
    return Scenes::Templates::SkeletonFigure<TController>(
        owner, {.level = "L011", .skeleton = skeleton, .skin = skin, .sortingOrder = sortingOrder, .scale = scale,
                .at = {0, kFeet, 0}, .clip = clip, .sortingLayer = Brinvale::Constants::SortingLayerName::Default});
}

// A runner's shadow under its feet: stretched while it stands (x scale 3.9), narrower running.
RunnerShadow& Shadow(const std::string& name, engine::Transform& owner) {
    auto& sprite = AddProp(name, &owner, {0, kFeet, 0}, {0.4f, 0.3f}, 1);
    sprite.transform().SetLocalScale({3.9f, 1, 1});
    return sprite.gameObject().AddComponent<RunnerShadow>();
}

// A runner's object: a body held by a spring joint at its resting spot (off while it runs), its
// figure, shadow and baton.
template <class TRunner>
TRunner& Runner(const std::string& name, ELane lane, float x, const char* skin, const char* batonSprite) {
    auto& go = Place(name, nullptr, {x, LaneY(lane), 0});
    FloatingBody(go);
    auto& spring = go.AddComponent<engine::SpringJoint2D>();
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetConnectedAnchor({x, LaneY(lane)});
    spring.SetAutoConfigureDistance(false);
    spring.SetDistance(0.05f);
    spring.SetFrequency(3);
    spring.SetDampingRatio(1);
    auto* spine = Figure<TableSpine>(go, "Runner_SkeletonData", skin, LaneOrder(lane));
    auto& baton = AddProp(batonSprite, &go.transform(), {-0.55f, 0.1f, 0}, {0.7f, 0.18f}, LaneOrder(lane) + 2);
    auto& runner = go.AddComponent<TRunner>();
    runner.spineController = spine;
    runner.springJoint = &spring;
    runner.batonContainer = &baton.transform();
    runner.runnerShadow = &Shadow("l011_runner_shadow", go.transform());
    runner.runnerLane = lane;
    return runner;
}

template <class TPasser>
TPasser& Passer(const std::string& name, ELane lane, const char* skin, const char* batonSprite, float arrivalDelay, float endX) {
    auto& passer = Runner<TPasser>(name, lane, kRunnerStartX, skin, batonSprite);
    passer.passBatonTrigger = &Area("PassBatonArea", &passer.transform(), {0.6f, 0, 0}, {2.4f, 2.4f});
    // The runner's own reach (what Adam walks up to).
    auto& reach = passer.gameObject().template AddComponent<engine::BoxCollider2D>();
    reach.SetSize({0.6f, 2.2f});
    reach.SetIsTrigger(true);
    passer.arrivalDelay = arrivalDelay;
    passer.endX = endX;
    return passer;
}

AnchorController& Anchor(const std::string& name, ELane lane, const char* skin, const char* batonSprite) {
    auto& anchor = Runner<AnchorController>(name, lane, kAnchorX, skin, batonSprite);
    anchor.skinName = skin;
    auto& reach = anchor.gameObject().AddComponent<engine::BoxCollider2D>();
    reach.SetSize({1.0f, 2.2f});
    reach.SetIsTrigger(true);
    anchor.catchTrigger = &Area("CatchTrigger", &anchor.transform(), {0, 0, 0}, {1.4f, 2.4f});
    // The shoelaces: touched at the anchor's feet, Adam kneeling to its right.
    auto& laces = Area(name + "Shoelaces", &anchor.transform(), {0, kFeet + 0.3f, 0}, {1.4f, 1.0f});
    auto& lacesInteractable = laces.gameObject().AddComponent<AnchorInteractable>();
    lacesInteractable.anchorLane = lane;
    lacesInteractable.hintIconKeyName = "Touch";
    lacesInteractable.interactableMoveTarget =
        &Target(name + "UntieSpot", {kAnchorX + 1.3f, LaneY(lane), 0}, 4.0f, InteractableMoveTarget::EFaceDirection::Left);
    anchor.shoelaceInteractable = &lacesInteractable;
    return anchor;
}

std::shared_ptr<engine::AnimatorController> TossController() {
    auto controller = std::make_shared<engine::AnimatorController>("L011AdamBeatUpToss");
    controller->AddParameter("Toss", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto lying = std::make_shared<engine::AnimationClip>("Lying", 1.0f, true);
    lying->SetCurve("Look", engine::AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}, {1.0f, 0.0f}});
    auto& idle = layer.AddState("Lying", lying);
    // The toss carries the figure 14.832 to the left in 1.25 s, where it then lies.
    auto toss = std::make_shared<engine::AnimationClip>("Toss", 1.25f, false);
    toss->SetCurve("Look", engine::AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}, {1.25f, -14.832f}});
    toss->SetCurve("Look", engine::AnimatedProperty::LocalRotationZ, {{0.0f, 0.0f}, {1.25f, 720.0f}});
    layer.AddState("Toss", toss);
    idle.AddTransition("Toss").If("Toss").duration = 0.0f;
    return controller;
}

L011LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L011LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L011LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L011_A0", "L011_A1", "L011_A2"});
    return flow;
}

Scenes::Templates::LevelCameraRig AddCameraAndPage(L011LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, engine::Color(0.62f, 0.78f, 0.92f, 1));
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = {0.1f, 0.12f, 0.2f, 1}, .pageColor = {0.1f, 0.12f, 0.2f, 1}});
    return rig;
}

// Peter far back on the track, on the right panel while the picture is split. The panel is the
// track further back: the stands, the lanes and Peter running in his lane towards the exchange
// zone.
void AddPeterPanel(const Scenes::Templates::LevelCameraRig& rig, L011LevelFlow& flow) {
    auto& peterPanel = Place("PeterRunPanel", &rig.camera->transform(), {40, 0, 10});
    AddProp("l011_panel_far_stands_sky", &peterPanel.transform(), {0, 0, 0}, {9.0f, 17}, 700);
    AddProp("l011_panel_far_track_red", &peterPanel.transform(), {0, -3.5f, 0}, {9.0f, 7}, 701);
    for (float y : {-0.6f, -6.4f}) AddProp("l011_panel_far_lane_line_white", &peterPanel.transform(), {0, y, 0}, {9.0f, 0.12f}, 702);
    // (A figure only: nothing but its own run clip plays on it.)
    auto& panelRunner = Place("PeterRunning", &peterPanel.transform(), {0, -4.5f, 0});  // his feet on the lane
    panelRunner.transform().SetLocalScale({2.4f, 2.4f, 1});
    try {
        auto& run = panelRunner.AddComponent<engine::SkeletonAnimation>();
        run.SetSkeletonData(engine::SkeletonData::Load("Runner_SkeletonData"));
        run.SetInitialSkin("Peter_Running");
        run.SetInitialAnimation("Run", true);
        run.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Default);
        run.SetSortingOrder(705);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L011: Peter's panel shows a stand-in runner: ") + e.what());
        AddProp("l011_panel_peter_running", &panelRunner.transform(), {0, 1.0f, 0}, {0.9f, 2.0f}, 705);
    }
    flow.cutsceneControl.cutscene2 = &peterPanel.transform();
    flow.cutsceneControl.cutscene2SplitX = 11.0f;
    flow.cutsceneControl.cutscene2EndX = 40.0f;
    flow.splitClipValue = 0.7f;
}

// The views: the introduction's, the play view (which shakes), the ending's and the referee's
// alert; all but the first start hidden.
void AddViews(Scenes::Templates::LevelCameraRig& rig, L011LevelFlow& flow) {
    flow.vcamIntroduction = &Scenes::Templates::AddVirtualCamera(rig, "VcamIntroduction", {0, 0, -10}, 9.0f);
    auto& vcamInteraction = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {0, 0, -10}, 9.0f);
    auto profile = std::make_shared<engine::NoiseProfile>();
    profile->positionX = {{2.1f, 0.25f}, {5.3f, 0.1f}};
    profile->positionY = {{1.7f, 0.25f}, {4.9f, 0.1f}};
    profile->rotationZ = {{1.3f, 1.5f}};
    auto& noise = vcamInteraction.AddPipelineComponent<engine::MultiChannelNoise>();
    noise.SetProfile(profile);
    noise.SetAmplitudeGain(0);
    noise.SetFrequencyGain(0);
    flow.vcamInteraction = &vcamInteraction;
    // The ending camera keeps the whole track in view (the frame and the texts hang on the view).
    auto& vcamEnding = Scenes::Templates::AddVirtualCamera(rig, "VcamEnding", {0, 0, -10}, 9.0f);
    flow.vcamEnding = &vcamEnding;
    auto& vcamAlert = Scenes::Templates::AddVirtualCamera(rig, "VcamRefereeAlert", {kRefereeX - 3.5f, 2, -10}, 6.0f);
    vcamAlert.SetPriority(30);
    flow.vcamRefereeAlert = &vcamAlert;
    for (auto* hidden : {&vcamInteraction, &vcamEnding, &vcamAlert}) hidden->gameObject().SetActive(false);
}

void AddStadium() {
    auto& stadium = engine::GameObject::Create("Stadium");
    AddProp("l011_stands_crowd_far", &stadium.transform(), {0, 7.2f, 0}, {31, 2.6f}, -40);
    AddProp("l011_grass_cheer_strip", &stadium.transform(), {0, 4.7f, 0}, {31, 2.4f}, -38);
    AddProp("l011_track_lanes_red", &stadium.transform(), {0, -1.0f, 0}, {31, 9}, -36);
    for (float y : {3.45f, 0.5f, -2.5f, -5.45f}) AddProp("l011_lane_line_white", &stadium.transform(), {0, y, 0}, {31, 0.1f}, -35);
    AddProp("l011_infield_grass", &stadium.transform(), {0, -7.0f, 0}, {31, 3}, -38);
    AddProp("l011_exchange_zone_marks_yellow", &stadium.transform(), {kWaitingX, -1.0f, 0}, {0.15f, 9}, -34);
    AddProp("l011_exchange_zone_marks_yellow", &stadium.transform(), {kWaitingX - 5.0f, -1.0f, 0}, {0.15f, 9}, -34);
    // The TV camera's dolly on its rail beside the track.
    AddProp("l011_dolly_rail_grey", &stadium.transform(), {0, -7.6f, 0}, {26, 0.15f}, -33);
    auto& dolly = AddProp("l011_tv_camera_dolly", nullptr, {-12, -7.0f, 0}, {1.6f, 1.2f}, -32);
    dolly.gameObject().AddComponent<TrackLooper>();
}

// The waiting areas of the exchange zone, one in each lane, further apart than Adam is wide (so
// stepping from one lane's into the next leaves the first before he enters the other).
void AddWaitingAreas() {
    for (ELane lane : {ELane::Bottom, ELane::Middle, ELane::Top}) {
        auto& area = Area(std::string("WaitingArea") + EngineEnumName(lane), nullptr, {kWaitingX, LaneY(lane), 0}, {10, 1.6f});
        area.gameObject().AddComponent<WaitingAreaTriggerLocator>();
    }
}

// The runners: the passers coming up the lanes (Peter in the middle one) and the other two
// teams' anchors.
PeterController& AddRunners() {
    Passer<BatonPasserController>("TopPasser", ELane::Top, "Runner_Top", "l011_baton_top_green", 12.0f, kWaitingX + 5.0f);
    Passer<BatonPasserController>("BottomPasser", ELane::Bottom, "Runner_Bottom", "l011_baton_bottom_orange", 18.0f,
                                  kWaitingX + 5.0f);
    auto& peter = Passer<PeterController>("Peter", ELane::Middle, "Peter", "l011_baton_middle_blue", 30.0f, kWaitingX + 3.0f);
    Anchor("TopAnchor", ELane::Top, "Anchor_Top", "l011_baton_top_green");
    Anchor("BottomAnchor", ELane::Bottom, "Anchor_Bottom", "l011_baton_bottom_orange");
    return peter;
}

// The referee by the false-start line.
void AddReferee() {
    auto& falseStart = Area("FalseStartArea", nullptr, {kFalseStartX, LaneY(ELane::Middle), 0}, {1.0f, 2.6f});
    AddProp("l011_false_start_line_white", &falseStart.transform(), {0, 0, 0}, {0.2f, 2.6f}, -30);
    auto& refereeObject = Place("Referee", nullptr, {kRefereeX, 4.8f, 0});
    auto& referee = refereeObject.AddComponent<RefereeController>();
    referee.falseStartTrigger = &falseStart;
    referee.spineController = Figure<TableSpine>(refereeObject, "Referee_SkeletonData", "Referee", 5);
}

// The burst of a cheer struck right.
engine::ParticleSystem& AddCheerBurst(engine::GameObject& cheerObject) {
    auto& burst = Place("CorrectCheerParticles", &cheerObject.transform(), {kCheerleaderX + 1.5f, 6.2f, 0}).AddComponent<engine::ParticleSystem>();
    burst.main.playOnAwake = false;
    burst.main.loop = false;
    burst.main.duration = 0.5f;
    burst.main.startLifetime = engine::MinMaxCurve(0.5f, 0.9f);
    burst.main.startSpeed = engine::MinMaxCurve(3.0f, 6.0f);
    burst.main.startSize = engine::MinMaxCurve(0.2f, 0.35f);
    burst.main.startColor = engine::Color(1.0f, 0.85f, 0.25f, 1);
    burst.main.maxParticles = 60;
    burst.emission.rateOverTime = 80.0f;
    burst.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    burst.shape.radius = 0.6f;
    burst.gameObject().AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(600);
    return burst;
}

// The cheerleaders, their sequences and the judge of Adam's poses.
void AddCheerleaders() {
    auto& cheerObject = engine::GameObject::Create("Cheerleaders");
    auto& manager = cheerObject.AddComponent<CheerleaderManagerController>();
    for (int i = 0; i < 3; ++i) {
        auto& one = Place("Cheerleader" + std::to_string(i), &cheerObject.transform(), {kCheerleaderX + 1.5f * i, 5.0f, 0});
        manager.cheerleaders.emplace_back(Figure<CheerleaderSpineController>(one, "Cheerleader_SkeletonData", "Cheerleader", 4));
    }
    using A = ECheerleaderAction;
    manager.cheerSequences = {{{A::Up, A::Up, A::Up}},
                              {{A::Left, A::Right, A::Down}},
                              {{A::Down, A::Up, A::Left}},
                              {{A::Right, A::Left, A::Right}}};
    auto& check = cheerObject.AddComponent<CheerGameCheckController>();
    // A person strikes the pose on the beat the wave sets, up to a quarter of a second late (and
    // the frame that press lands on): the judge allows 0.3 s either side of the expected moment,
    // still under half of Adam's 1 s pose, so no two of his poses fall into one window.
    check.maxCheerError = 0.3f;
    check.correctCheerParticles = &AddCheerBurst(cheerObject);
}

void AddPomPoms() {
    // Right of the level's title, by the cheerleaders' row: Adam, cheering with the pom-poms
    // raised at their spot, stands clear of the title and below the frame's top.
    auto& pomPoms = Area("PomPoms", nullptr, {-2.4f, 3.9f, 0}, {1.6f, 1.2f});
    auto& pomPomGroup = Place("PomPomGroup", &pomPoms.transform(), {0, 0, 0});
    AddProp("l011_pompom_yellow", &pomPomGroup.transform(), {-0.3f, 0, 0}, {0.6f, 0.6f}, 6);
    AddProp("l011_pompom_yellow", &pomPomGroup.transform(), {0.3f, 0, 0}, {0.6f, 0.6f}, 6);
    auto& pomPomInteractable = pomPoms.gameObject().AddComponent<PomPomInteractable>();
    pomPomInteractable.pomPomGroup = &pomPomGroup;
    pomPomInteractable.hintIconKeyName = "Grab";
    pomPomInteractable.interactableMoveTarget = &Target("PomPomSpot", {-0.9f, 4.1f, 0}, 4.0f);
}

void AddAdam(PeterController& peter) {
    auto& adam = Place("Adam", nullptr, {kWaitingX - 2.0f, LaneY(ELane::Middle), 0});
    // One trigger: the waiting areas, the pass areas and what Adam can touch all meet it.
    auto [body, adamCollider, input, mover, interactor] = Scenes::Templates::WalkingPlayer(adam, 0.6f);
    // He walks on the part of the stadium the view shows (the frame's inside, his head below its top).
    auto& field = adam.AddComponent<StayOnTheField>();
    field.body = &body;
    // His figure is about 1.6 wide: his middle at most 14.6 from the view's, so all of him lies
    // inside the frame (15.5).
    field.xRange = {-14.6f, 14.6f};
    auto* adamSpine = Figure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        adam, "AdamGym_SkeletonData", "Adam_Young_Gym", 25);
    mover.spineController = adamSpine;
    auto& actor = adam.AddComponent<WaitForBatonMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    auto& adamShadow = Shadow("l011_adam_shadow", adam.transform());
    actor.runnerShadow = &adamShadow;
    actor.shadow = &adamShadow.transform();
    actor.topBaton = &AddProp("l011_baton_top_green", &adam.transform(), {-0.55f, 0.1f, 0}, {0.7f, 0.18f}, 27).gameObject();
    actor.middleBaton = &AddProp("l011_baton_middle_blue", &adam.transform(), {-0.55f, 0.1f, 0}, {0.7f, 0.18f}, 27).gameObject();
    actor.bottomBaton = &AddProp("l011_baton_bottom_orange", &adam.transform(), {-0.55f, 0.1f, 0}, {0.7f, 0.18f}, 27).gameObject();
    actor.recoveryWalk = &Target("RecoveryWalk", {kWaitingX - 3.0f, LaneY(ELane::Middle), 0}, 5.0f, InteractableMoveTarget::EFaceDirection::Right);
    // While Peter stands with the baton Adam did not take, his cloud says to go and take it.
    auto& waitingHint = Place("PeterWaitingHint", &adam.transform(), {0, 1.6f, 0}).AddComponent<Codes::Levels::L011::PeterWaitingHint>();
    waitingHint.peter = &peter;
    Scenes::Templates::AddWaitingHintParts(waitingHint, Codes::Levels::L011::PeterWaitingHint::kText);
}

// The beaten figure and the medical squad. Both start hidden, so they hang under a root that
// stays shown (a level's roots are all shown when it is handed over).
void AddBeatUpAndSquad() {
    auto& road = engine::GameObject::Create("BeatUpRoad");
    auto& beaten = Place("AdamBeatUp", &road.transform(), {0, 0, 0});
    auto& beatenLook = Place("Look", &beaten.transform(), {0, 0, 0});
    AddProp("l011_adam_beaten_lying", &beatenLook.transform(), {0, kFeet + 0.3f, 0}, {2.2f, 0.8f}, 26);
    auto& tossAnimator = beaten.AddComponent<engine::Animator>();
    tossAnimator.SetController(TossController());
    beaten.AddComponent<AdamBeatUpController>().tossAnimator = &tossAnimator;
    auto& squadTrack = Place("MedicalSquadTrack", &road.transform(), {12, 0, 0});
    auto& squadObject = Place("MedicalSquad", &squadTrack.transform(), {-30, 0, 0});
    auto& squad = squadObject.AddComponent<MedicalSquadController>();
    squad.spineController = Figure<TableSpine>(squadObject, "MedicalSquad_SkeletonData", "MedicalSquad", 28, "Run");
    if (auto* squadSpine = squad.spineController.get()) squadSpine->SetFaceDirection(TableSpine::Direction::Right);
    squad.recoveryPoint = &Place("RecoveryPoint", nullptr, {-12, -6.6f, 0}).transform();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L011") {
    auto& flow = AddFlow();
    auto rig = AddCameraAndPage(flow);
    AddPeterPanel(rig, flow);
    AddViews(rig, flow);
    AddStadium();
    AddWaitingAreas();
    auto& peter = AddRunners();
    AddReferee();
    AddCheerleaders();
    AddPomPoms();
    AddAdam(peter);
    AddBeatUpAndSquad();
}
