// "L071": New Year's resolutions. Adam sits at his desk on the left on New Year's Eve, a thinking
// bubble over him; the countdown tower on the right counts the level's 145 seconds down. In the
// middle, on the stage, the five resolutions come one after another (saving money, losing
// weight, waking early, learning an instrument, breaking a vice): each opens with its camera,
// is played for its 20 s while the bubble's ring drains, and is recorded (Adam writes) or
// discarded (he shakes his head); 5 s after each close the next opens.
//
// The graph: "Introduction" moves to "Interaction" after 2 s and "End" to "Exit" after 3 s; the
// tower triggers "End". The tower is made before Adam, so it is the first to join the flow and
// counts from "Entry". No art exists: every picture is a stand-in named after what it shows.
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionCountdownTowerController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/UnplayableMiniGames.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/WakingEarlyMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/WeightLossMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionTimerThinkingBubble.h"
#include "Codes/Levels/L071/L071LevelFlow.h"
#include "Codes/Levels/L071/NewYearResolutionMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L071;
using namespace Codes::Levels::L071::Container::ViewController;
using namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames;
using namespace Scenes::Templates::BuilderNames;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;

constexpr float kCameraSize = 9.0f;
constexpr int kWallOrder = -100;
constexpr int kStageOrder = -60;
constexpr int kGameOrder = -40;
constexpr int kBubbleOrder = 60;
const Vector3 kAdamAt{-12.2f, -6.2f, 0};
const Vector3 kStageAt{1.5f, -0.8f, 0.5f};
const Vector3 kTowerAt{12.2f, -1.5f, 0.3f};
const Color kInk{0.12f, 0.12f, 0.16f, 1};

engine::SpriteRenderer& L071Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                 const Color& c, int order) {
    return PlainArea(name, parent, at, size, c, order);
}

void BuildRoom(engine::Transform* room) {
    L071Flat("l071_living_room_wall_pale_lilac", room, {0, 2.0f, 1.0f}, {40.0f, 18.0f}, {0.84f, 0.84f, 0.93f, 1}, kWallOrder);
    L071Flat("l071_floor_light_wood", room, {0, -7.6f, 0.9f}, {40.0f, 3.0f}, {0.8f, 0.68f, 0.5f, 1}, kWallOrder + 1);
    // Adam's desk with its notebook, where the resolutions are written down.
    L071Flat("l071_desk_oak", room, {-8.6f, -5.1f, 0.2f}, {4.4f, 0.5f}, {0.62f, 0.44f, 0.28f, 1}, 40);
    L071Flat("l071_desk_leg", room, {-7.0f, -6.3f, 0.21f}, {0.35f, 2.0f}, {0.5f, 0.35f, 0.22f, 1}, 39);
    L071Flat("l071_resolution_notebook_white", room, {-8.2f, -4.75f, 0.15f}, {1.6f, 0.2f}, {0.97f, 0.97f, 0.93f, 1}, 41);
    // The stage where the resolutions are played.
    L071Flat("l071_resolution_stage_frame_gold", room, kStageAt + Vector3{0, 0, 0.05f}, {15.4f, 11.4f}, {0.85f, 0.7f, 0.3f, 1},
             kStageOrder);
    L071Flat("l071_resolution_stage_cream", room, kStageAt, {15.0f, 11.0f}, {0.97f, 0.94f, 0.86f, 1}, kStageOrder + 1);
}

ResolutionCountdownTowerController& BuildTower(engine::Transform* room) {
    auto& tower = Place("CountdownTower", room, kTowerAt);
    auto* t = &tower.transform();
    L071Flat("l071_countdown_tower_red", t, {0, 0, 0}, {3.2f, 9.0f}, {0.75f, 0.16f, 0.16f, 1}, kStageOrder);
    L071Flat("l071_countdown_tower_top_gold", t, {0, 4.9f, 0}, {2.0f, 0.8f}, {0.9f, 0.75f, 0.25f, 1}, kStageOrder);
    L071Flat("l071_countdown_panel_black", t, {0, 1.6f, -0.01f}, {2.7f, 1.8f}, {0.06f, 0.06f, 0.08f, 1}, kStageOrder + 1);
    auto& text = Label("CountdownText", t, {0, 1.6f, -0.02f}, "145", 9.0f, {2.6f, 1.6f}, kStageOrder + 2, {1.0f, 0.85f, 0.3f, 1});
    auto& controller = tower.AddComponent<ResolutionCountdownTowerController>();
    controller.towerText = &text;
    return controller;
}

ResolutionTimerThinkingBubble& BuildBubble() {
    auto& root = Place("TimerThinkingBubble", nullptr, {-7.6f, 1.6f, -0.2f});
    auto* t = &root.transform();
    auto& bubble = root.AddComponent<ResolutionTimerThinkingBubble>();
    auto shape = [t](const std::string& name, const Vector3& at, const Vector2& size, const Color& c, int order) -> engine::Transform& {
        auto& go = Place(name, t, at);
        L071Flat(name + "_picture", &go.transform(), {0, 0, 0}, size, c, order);
        return go.transform();
    };
    const Color paper{0.99f, 0.99f, 0.99f, 1};
    bubble.subBubbleOutline0 = &shape("l071_sub_bubble0_outline", {-1.4f, -2.6f, 0}, {1, 1}, kInk, kBubbleOrder);
    bubble.subBubble0 = &shape("l071_sub_bubble0", {-1.4f, -2.6f, 0}, {1, 1}, paper, kBubbleOrder + 1);
    bubble.subBubbleOutline1 = &shape("l071_sub_bubble1_outline", {-0.8f, -1.6f, 0}, {1, 1}, kInk, kBubbleOrder);
    bubble.subBubble1 = &shape("l071_sub_bubble1", {-0.8f, -1.6f, 0}, {1, 1}, paper, kBubbleOrder + 1);
    bubble.mainBubbleOutline = &shape("l071_main_bubble_outline", {0.5f, 1.2f, 0}, {1, 1}, kInk, kBubbleOrder);
    auto& ring = Place("l071_main_bubble_timer_ring", t, {0.5f, 1.2f, 0});
    bubble.mainBubbleTimerOutline = &ring.transform();
    bubble.mainBubbleTimerOutlineRenderer = &L071Flat("l071_timer_ring_orange", &ring.transform(), {0, 0, 0}, {1, 1}, {1.0f, 0.55f, 0.1f, 1},
                                                      kBubbleOrder + 1);
    bubble.mainBubble = &shape("l071_main_bubble", {0.5f, 1.2f, 0}, {1, 1}, paper, kBubbleOrder + 2);
    // The authored sizes, read as the open scales when the bubble starts.
    bubble.subBubble0.get()->SetLocalScale({0.5f, 0.5f, 1});
    bubble.subBubble1.get()->SetLocalScale({0.8f, 0.8f, 1});
    bubble.mainBubble.get()->SetLocalScale({4.0f, 2.6f, 1});
    return bubble;
}

void BuildAdam(ResolutionTimerThinkingBubble& bubble) {
    auto& adam = Place("Adam", nullptr, kAdamAt);
    adam.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& body = Scenes::Templates::FloatingBody(adam, 4.0f);
    auto& mover = adam.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    mover.rb2d = &body;
    auto& interactor = adam.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    Scenes::Templates::AddHintThinkingBubble(interactor, 2.8f);
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L071", .skeleton = "AdamNewYear_SkeletonData", .skin = "Adam_Adult_Default_Briefcase", .sortingOrder = 30,
               .scale = 3.2f, .configKey = "Default"});
    mover.spineController = spine;
    auto& actor = adam.AddComponent<NewYearResolutionMainActorController>();
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.timerThinkingBubble = &bubble;
}

// A minigame's object on the stage, hidden once its component starts.
engine::GameObject& Stage(const std::string& name, engine::Transform* stage, const std::string& title) {
    auto& go = Place(name, stage, {0, 0, -0.05f});
    Label(name + "Title", &go.transform(), {0, 4.6f, -0.01f}, title, 6.0f, {14.0f, 1.2f}, kGameOrder + 5, kInk);
    return go;
}

template <class T>
T& Unplayable(const std::string& name, engine::Transform* stage, const std::string& title, const std::string& picture,
              const Vector2& size, const Color& c) {
    auto& go = Stage(name, stage, title);
    L071Flat(picture, &go.transform(), {0, -0.6f, 0}, size, c, kGameOrder);
    return go.AddComponent<T>();
}

// A dial pointer turned by torques only: a dynamic body that gravity leaves alone, its position
// frozen, with angular drag, and a trigger disc so it has an inertia; its needle points along its
// local x, so its local z angle is the reading.
engine::Rigidbody2D& L071DialPointer(const std::string& name, engine::Transform* dial, float angle, float angularDrag, const Color& c,
                                     int order) {
    auto& go = Place(name, dial, {0, 0, -0.01f});
    go.transform().SetLocalEulerAngles({0, 0, angle});
    L071Flat(name + "_needle", &go.transform(), {1.1f, 0, 0}, {2.2f, 0.18f}, c, order);
    auto& disc = go.AddComponent<engine::CircleCollider2D>();
    disc.SetRadius(1.0f);
    disc.SetIsTrigger(true);
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Dynamic);
    body.SetGravityScale(0.0f);
    body.SetConstraints(engine::RigidbodyConstraints2D::FreezePosition);
    body.SetMass(5.0f);
    body.SetAngularDrag(angularDrag);
    return body;
}

WeightLossMiniGameController& BuildWeightLoss(engine::Transform* stage) {
    auto& go = Stage("WeightLoss", stage, "Lose weight");
    auto* t = &go.transform();
    // The bathroom scale's dial, turned a quarter so that the reading 180 points up: fat (90) at the
    // right, thin (270) at the left, the green target band (157.5 to 202.5) at the top.
    auto& dial = Place("ScaleDial", t, {2.6f, -0.8f, 0});
    dial.transform().SetLocalEulerAngles({0, 0, -90.0f});
    L071Flat("l071_scale_dial_face_white", &dial.transform(), {0, 0, 0.02f}, {5.4f, 5.4f}, {0.96f, 0.96f, 0.98f, 1}, kGameOrder);
    L071Flat("l071_scale_dial_target_band_green", &dial.transform(), {-1.9f, 0, 0.01f}, {1.4f, 1.6f}, {0.45f, 0.8f, 0.4f, 1}, kGameOrder + 1);
    auto& pointer = L071DialPointer("WeightPointer", &dial.transform(), 120.0f, 2.0f, {0.8f, 0.1f, 0.1f, 1}, kGameOrder + 4);
    // The ghost spins down on its own angular drag: without it a spin would never end.
    auto& ghost = L071DialPointer("GhostPointer", &dial.transform(), 120.0f, 1.0f, {0.6f, 0.6f, 0.9f, 1}, kGameOrder + 3);
    L071Flat("l071_scale_dial_hub_black", &dial.transform(), {0, 0, -0.03f}, {0.5f, 0.5f}, kInk, kGameOrder + 5);
    // Adam's body beside the scale.
    auto& body = Place("AdamBody", t, {-7.0f, -1.0f, 0});
    auto* bt = &body.transform();
    auto& silhouette = Place("AdamSilhouette", bt, {0, 0, 0});
    L071Flat("l071_adam_silhouette_navy", &silhouette.transform(), {3.0f, 0, 0}, {1.4f, 5.0f}, {0.2f, 0.24f, 0.45f, 1}, kGameOrder + 1);
    L071Flat("l071_adam_head_skin", &silhouette.transform(), {3.0f, 3.1f, 0}, {1.0f, 1.0f}, {0.95f, 0.78f, 0.62f, 1}, kGameOrder + 1);
    auto& fat = Place("AdamFat", &silhouette.transform(), {3.7f, -0.3f, 0});
    L071Flat("l071_adam_belly_navy", &fat.transform(), {0, 0, 0}, {1.2f, 1.8f}, {0.2f, 0.24f, 0.45f, 1}, kGameOrder + 1);
    auto& skinny = Place("AdamVerySkinny", bt, {0, 0, 0});
    L071Flat("l071_adam_very_skinny_navy", &skinny.transform(), {3.0f, 0, 0}, {0.4f, 5.0f}, {0.2f, 0.24f, 0.45f, 1}, kGameOrder + 1);
    auto& veryFat = Place("AdamVeryFat", bt, {0, 0, 0});
    L071Flat("l071_adam_very_fat_navy", &veryFat.transform(), {3.2f, -0.3f, 0}, {4.0f, 4.4f}, {0.2f, 0.24f, 0.45f, 1}, kGameOrder + 1);
    auto& poofObject = Place("PoofParticles", bt, {3.2f, 0, -0.1f});
    auto& poof = poofObject.AddComponent<engine::ParticleSystem>();
    poof.main.playOnAwake = false;
    poof.main.loop = false;
    poof.main.duration = 0.3f;
    poof.main.startLifetime = engine::MinMaxCurve(0.3f, 0.6f);
    poof.main.startSpeed = engine::MinMaxCurve(1.0f, 2.5f);
    poof.main.startSize = engine::MinMaxCurve(0.4f, 0.8f);
    poof.main.startColor = Color(0.95f, 0.95f, 0.95f, 1);
    poof.emission.rateOverTime = 60.0f;
    poof.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    poof.shape.radius = 0.8f;
    poof.renderer().SetSortingOrder(kGameOrder + 8);
    auto& visualizer = body.AddComponent<Codes::Levels::L071::Gameplay::WeightLoss::WeightLossBodyVisualizer>();
    visualizer.adamFatTransform = &fat.transform();
    visualizer.adamSilhouetteGroup = &silhouette.transform();
    visualizer.adamVerySkinnyGroup = &skinny.transform();
    visualizer.adamVeryFatGroup = &veryFat.transform();
    visualizer.poofParticles = &poof;
    auto& game = go.AddComponent<WeightLossMiniGameController>();
    game.pointerRigidbody = &pointer;
    game.ghostPointerRigidbody = &ghost;
    game.bodyVisualizer = &visualizer;
    return game;
}

WakingEarlyMiniGameController& BuildWakingEarly(engine::Transform* stage) {
    auto& go = Stage("WakingEarly", stage, "Wake up early");
    auto* t = &go.transform();
    // The alarm clock: its body, the display with the PM light, the dial wheel and two buttons.
    L071Flat("l071_alarm_clock_body_teal", t, {0, -1.2f, 0}, {9.0f, 5.0f}, {0.2f, 0.55f, 0.55f, 1}, kGameOrder);
    L071Flat("l071_alarm_display_black", t, {0.8f, -1.2f, -0.01f}, {5.0f, 2.2f}, {0.05f, 0.07f, 0.06f, 1}, kGameOrder + 1);
    auto& display = Label("AlarmDisplay", t, {0.8f, -1.2f, -0.02f}, "9:30", 9.0f, {4.8f, 2.0f}, kGameOrder + 2, {0.3f, 1.0f, 0.4f, 1});
    auto& pm = Place("PmLight", t, {-1.3f, -0.5f, -0.02f});
    L071Flat("l071_pm_light_red", &pm.transform(), {0, 0, 0}, {0.4f, 0.4f}, {1.0f, 0.2f, 0.2f, 1}, kGameOrder + 2);
    auto& wheel = Place("DialWheel", t, {-3.2f, -1.2f, -0.01f});
    L071Flat("l071_dial_wheel_grey", &wheel.transform(), {0, 0, 0}, {1.8f, 1.8f}, {0.7f, 0.7f, 0.72f, 1}, kGameOrder + 1);
    L071Flat("l071_dial_wheel_mark_black", &wheel.transform(), {0, 0.6f, -0.01f}, {0.2f, 0.6f}, kInk, kGameOrder + 2);
    L071Flat("l071_hour_button_yellow", t, {-2.0f, 1.5f, -0.01f}, {2.0f, 0.6f}, {0.95f, 0.8f, 0.2f, 1}, kGameOrder + 1);
    L071Flat("l071_minute_button_yellow", t, {2.0f, 1.5f, -0.01f}, {2.0f, 0.6f}, {0.95f, 0.8f, 0.2f, 1}, kGameOrder + 1);
    Label("HourButtonWord", t, {-2.0f, 2.3f, -0.02f}, "Hour", 4.0f, {2.0f, 0.6f}, kGameOrder + 3, kInk);
    Label("MinuteButtonWord", t, {2.0f, 2.3f, -0.02f}, "Minute", 4.0f, {2.0f, 0.6f}, kGameOrder + 3, kInk);
    // Adam's hand over the buttons, its targets under the same parent.
    auto& handRoot = Place("AdamHandRoot", t, {0, 0, -0.05f});
    auto& left = Place("LeftHandTarget", &handRoot.transform(), {-2.0f, 2.4f, 0});
    auto& right = Place("RightHandTarget", &handRoot.transform(), {2.0f, 2.4f, 0});
    auto& hand = Place("AdamHand", &handRoot.transform(), left.transform().localPosition());
    L071Flat("l071_adam_hand_skin", &hand.transform(), {0, 1.0f, 0}, {1.0f, 1.4f}, {0.95f, 0.78f, 0.62f, 1}, kGameOrder + 6);
    auto& index = Place("IndexPivot", &hand.transform(), {0, 0.3f, 0});
    L071Flat("l071_adam_index_finger_skin", &index.transform(), {0, -0.3f, 0}, {0.3f, 0.7f}, {0.92f, 0.74f, 0.58f, 1}, kGameOrder + 6);
    auto& handController = hand.AddComponent<Codes::Levels::L071::Gameplay::WakingEarly::WakingEarlyAdamHand>();
    handController.handTransform = &hand.transform();
    handController.indexPivot = &index.transform();
    handController.leftHandTarget = &left.transform();
    handController.rightHandTarget = &right.transform();
    auto& game = go.AddComponent<WakingEarlyMiniGameController>();
    game.pmLight = &pm.transform();
    game.displayText = &display;
    game.wheelPivot = &wheel.transform();
    game.adamHand = &handController;
    return game;
}

void BuildL071() {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L071LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L071LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L071_A0"});

    // ---- the page and the cameras
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamLivingRoom", {0, 0, -10}, kCameraSize);
    for (const char* name : {"VcamSavingMoney", "VcamWeightLoss", "VcamWakingEarly", "VcamLearnInstrument", "VcamBreakingVice"})
        flow.miniGameCams.emplace_back(&Scenes::Templates::AddVirtualCamera(rig, name, {0, 0, -10}, kCameraSize));
    auto& scratchCam = Scenes::Templates::AddVirtualCamera(rig, "VcamScratchCard", kStageAt + Vector3{0, 0, -10}, 5.0f);
    scratchCam.gameObject().SetActive(false);
    flow.scratchCardCam = &scratchCam;

    // ---- the room; the tower first, so it joins the flow before anything else does
    auto& room = Place("LivingRoom", nullptr, {0, 0, 0});
    BuildRoom(&room.transform());
    BuildTower(&room.transform());
    auto& bubble = BuildBubble();
    BuildAdam(bubble);

    // ---- the resolutions, in the order they are played
    auto& stage = Place("ResolutionStage", &room.transform(), kStageAt);
    auto* st = &stage.transform();
    auto& sequencerObject = Place("ResolutionMiniGameManager", nullptr, {0, 0, 0});
    auto& input = sequencerObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    input.SetActivatedInIntroductionState(true);
    auto& sequencer = sequencerObject.AddComponent<ResolutionMiniGameManagerController>();
    sequencer.resolutionGameInput = &input;
    sequencer.miniGames = {
        &Unplayable<SavingMoneyMiniGameController>("SavingMoney", st, "Save money", "l071_piggy_bank_pink", {4.0f, 3.0f},
                                                   {0.95f, 0.6f, 0.7f, 1}),
        &BuildWeightLoss(st),
        &BuildWakingEarly(st),
        &Unplayable<LearnInstrumentMiniGameController>("LearnInstrument", st, "Learn an instrument", "l071_trombone_brass",
                                                       {6.0f, 1.2f}, {0.85f, 0.7f, 0.25f, 1}),
        &Unplayable<BreakingViceMiniGameController>("BreakingVice", st, "Break a bad habit", "l071_prohibition_sign_red", {3.0f, 3.0f},
                                                    {0.85f, 0.15f, 0.15f, 1}),
    };
}

}  // namespace

MOMENTS_LEVEL_SCENE("L071") { BuildL071(); }
