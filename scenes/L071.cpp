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
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/GridMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchShaders.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionCountdownTowerController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/BreakingViceMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/LearnInstrumentMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/SavingMoneyMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/WakingEarlyMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/WeightLossMiniGameController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionTimerThinkingBubble.h"
#include "Codes/Levels/L071/L071LevelFlow.h"
#include "Codes/Levels/L071/NewYearResolutionMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/navigation/NavObstacle2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/ScratchSurface.h"

namespace {

using namespace Codes::Levels::L071;
using namespace Codes::Levels::L071::Container::ViewController;
using namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames;
using namespace Scenes::Templates::BuilderNames;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;

// The living room camera and the five minigame cameras share this size and the position (0, 0,
// -10), so a change from one to another leaves the view as it was. The scratch card's camera has
// its own size, 4.0.
constexpr float kCameraSize = 9.0f;
// Sorting orders run from back to front: wall -100, floor -99, stage and tower from -60, minigames
// from -40, Adam 30, desk 39 to 41, bubble 60. The highest offset used in a minigame is 8, which
// gives -32, so its pictures stay behind Adam, the desk and the bubble. Keep new offsets well
// below 70, where they would reach Adam's order.
constexpr int kWallOrder = -100;
constexpr int kStageOrder = -60;
constexpr int kGameOrder = -40;
constexpr int kBubbleOrder = 60;
const Vector3 kAdamAt{-12.2f, -6.2f, 0};
// Minigame objects hang under a stage object placed here, so their coordinates are relative to the
// stage's middle. The cream area reaches 7.5 to each side and 5.5 up and down; many positions
// below are worked out from those edges.
const Vector3 kStageAt{1.5f, -0.8f, 0.5f};
const Vector3 kTowerAt{12.2f, -1.5f, 0.3f};
const Color kInk{0.12f, 0.12f, 0.16f, 1};

// Passes its arguments straight on to PlainArea and returns the renderer, so a caller can store it
// in a component's field or ignore it when the picture is mere scenery.
engine::SpriteRenderer& L071Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                 const Color& c, int order) {
    return PlainArea(name, parent, at, size, c, order);
}

void BuildRoom(engine::Transform* room) {
    // The wall spans y -7.0 to 11.0 and the floor -9.1 to -6.1, so the two overlap by 0.9 and no
    // gap shows between them. The floor's order is one higher, which puts it in front where they
    // overlap.
    L071Flat("l071_living_room_wall_pale_lilac", room, {0, 2.0f, 1.0f}, {40.0f, 18.0f}, {0.84f, 0.84f, 0.93f, 1}, kWallOrder);
    L071Flat("l071_floor_light_wood", room, {0, -7.6f, 0.9f}, {40.0f, 3.0f}, {0.8f, 0.68f, 0.5f, 1}, kWallOrder + 1);
    // Adam's desk with its notebook, where the resolutions are written down.
    L071Flat("l071_desk_oak", room, {-8.6f, -5.1f, 0.2f}, {4.4f, 0.5f}, {0.62f, 0.44f, 0.28f, 1}, 40);
    L071Flat("l071_desk_leg", room, {-7.0f, -6.3f, 0.21f}, {0.35f, 2.0f}, {0.5f, 0.35f, 0.22f, 1}, 39);
    L071Flat("l071_resolution_notebook_white", room, {-8.2f, -4.75f, 0.15f}, {1.6f, 0.2f}, {0.97f, 0.97f, 0.93f, 1}, 41);
    // The stage where the resolutions are played.
    L071Flat("l071_resolution_stage_frame_gold", room, kStageAt + Vector3{0, 0, 0.05f}, {15.4f, 11.4f}, {0.85f, 0.7f, 0.3f, 1},
             kStageOrder);
    // The cream area is 0.4 smaller than the gold frame in both directions and one order higher,
    // so 0.2 of gold shows on each side.
    L071Flat("l071_resolution_stage_cream", room, kStageAt, {15.0f, 11.0f}, {0.97f, 0.94f, 0.86f, 1}, kStageOrder + 1);
}

ResolutionCountdownTowerController& BuildTower(engine::Transform* room) {
    auto& tower = Place("CountdownTower", room, kTowerAt);
    // Positions below are relative to the tower's middle. The red body is 9.0 high round y -1.5 in
    // the room, so its foot is at -6.0, just above the floor's top edge at -6.1.
    auto* t = &tower.transform();
    L071Flat("l071_countdown_tower_red", t, {0, 0, 0}, {3.2f, 9.0f}, {0.75f, 0.16f, 0.16f, 1}, kStageOrder);
    L071Flat("l071_countdown_tower_top_gold", t, {0, 4.9f, 0}, {2.0f, 0.8f}, {0.9f, 0.75f, 0.25f, 1}, kStageOrder);
    L071Flat("l071_countdown_panel_black", t, {0, 1.6f, -0.01f}, {2.7f, 1.8f}, {0.06f, 0.06f, 0.08f, 1}, kStageOrder + 1);
    // The text starts with the level's full time so that the panel is right before the first
    // count. It lies one order above the black panel, which lies one above the tower.
    auto& text = Label("CountdownText", t, {0, 1.6f, -0.02f}, "145", 9.0f, {2.6f, 1.6f}, kStageOrder + 2, {1.0f, 0.85f, 0.3f, 1});
    auto& controller = tower.AddComponent<ResolutionCountdownTowerController>();
    controller.towerText = &text;
    return controller;
}

ResolutionTimerThinkingBubble& BuildBubble() {
    // The bubble is a root object and not a child of Adam, so it stays where it is when he moves.
    // Its main part comes to (-7.1, 2.8) in the room and, at 4.0 wide, reaches x -5.1, which is
    // over the stage frame's left edge at -6.2; its high sorting order keeps it in front.
    auto& root = Place("TimerThinkingBubble", nullptr, {-7.6f, 1.6f, -0.2f});
    auto* t = &root.transform();
    auto& bubble = root.AddComponent<ResolutionTimerThinkingBubble>();
    // Makes a holder and hangs the picture under it, and returns the holder's transform. The
    // bubble component can then scale the holder while the picture's own size and offset stay
    // untouched.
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
    // The ring sits between the outline (order 60) and the white bubble (order 62), round the same
    // middle. What shows of it is the part that sticks out beyond the white, so its scale has to
    // be larger than the white's to be seen.
    auto& ring = Place("l071_main_bubble_timer_ring", t, {0.5f, 1.2f, 0});
    bubble.mainBubbleTimerOutline = &ring.transform();
    bubble.mainBubbleTimerOutlineRenderer = &L071Flat("l071_timer_ring_orange", &ring.transform(), {0, 0, 0}, {1, 1}, {1.0f, 0.55f, 0.1f, 1},
                                                      kBubbleOrder + 1);
    // The ring's material shows the part "_ClipValue" gives of a turn round its middle (1: all).
    auto ringMaterial = std::make_shared<engine::Material>();
    ringMaterial->name = "l071_timer_ring";
    ringMaterial->SetFloat(ResolutionTimerThinkingBubble::kClipValue, 1.0f);
    // The renderer gets a material made for it alone, so changing the clip value on it cannot
    // alter other pictures. It starts at 1, a full ring.
    bubble.mainBubbleTimerOutlineRenderer.get()->SetSharedMaterial(ringMaterial);
    bubble.mainBubble = &shape("l071_main_bubble", {0.5f, 1.2f, 0}, {1, 1}, paper, kBubbleOrder + 2);
    // The authored sizes, read as the open scales when the bubble starts.
    bubble.subBubble0.get()->SetLocalScale({0.5f, 0.5f, 1});
    // Set on the holders, whose pictures are 1 by 1, so the scale is also the size in units: 0.5,
    // then 0.8, then 4.0 by 2.6, growing from Adam's head up to the main bubble.
    bubble.subBubble1.get()->SetLocalScale({0.8f, 0.8f, 1});
    bubble.mainBubble.get()->SetLocalScale({4.0f, 2.6f, 1});
    return bubble;
}

void BuildAdam(ResolutionTimerThinkingBubble& bubble) {
    // The components are added in the order in which they need each other: the body before the
    // mover that takes it, the interactor before its hint bubble, and the actor last, since it is
    // given the mover, the interactor and the timer bubble.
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
    // The bubble is made before Adam because he keeps a pointer to it. It is a root object of the
    // scene, so neither owns the other.
    actor.timerThinkingBubble = &bubble;
}

// A minigame's object on the stage, hidden once its component starts.
engine::GameObject& Stage(const std::string& name, engine::Transform* stage, const std::string& title) {
    // Each minigame's object lies on the stage's middle, so their pictures and colliders cover the
    // same space. They can share it because one at a time is shown; a new game placed here has to
    // be hidden and shown in the same way.
    auto& go = Place(name, stage, {0, 0, -0.05f});
    Label(name + "Title", &go.transform(), {0, 4.6f, -0.01f}, title, 6.0f, {14.0f, 1.2f}, kGameOrder + 5, kInk);
    return go;
}


// A dial pointer turned by torques only: a dynamic body that gravity leaves alone, its position
// frozen, with angular drag, and a trigger disc so it has an inertia; its needle points along its
// local x, so its local z angle is the reading.
engine::Rigidbody2D& L071DialPointer(const std::string& name, engine::Transform* dial, float angle, float angularDrag, const Color& c,
                                     int order) {
    auto& go = Place(name, dial, {0, 0, -0.01f});
    // The angle is local to the dial. The dial itself is turned by -90 degrees, so a pointer at
    // 120 is seen at 30 degrees above the right, on the fat side of the green band.
    go.transform().SetLocalEulerAngles({0, 0, angle});
    // The needle is 2.2 long with its middle at 1.1, so it runs from the pivot outwards and turns
    // about its inner end, not about its middle.
    L071Flat(name + "_needle", &go.transform(), {1.1f, 0, 0}, {2.2f, 0.18f}, c, order);
    auto& disc = go.AddComponent<engine::CircleCollider2D>();
    // A uniform disc of mass 5 and radius 1 has an inertia of 2.5, so a torque of 5 turns the
    // pointer up by 2 radians a second each second. Changing the radius or the mass changes how
    // strongly the same torque acts.
    disc.SetRadius(1.0f);
    disc.SetIsTrigger(true);
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Dynamic);
    body.SetGravityScale(0.0f);
    // Position alone is frozen. Freezing rotation as well would hold the needle still whatever
    // torque it is given.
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
    // Local angles keep their meaning as readings while the picture is turned: 180 - 90 = 90 is
    // straight up, 90 - 90 = 0 is right and 270 - 90 = 180 is left. The green band is placed at
    // local x -1.9, which this turn brings to the top.
    dial.transform().SetLocalEulerAngles({0, 0, -90.0f});
    L071Flat("l071_scale_dial_face_white", &dial.transform(), {0, 0, 0.02f}, {5.4f, 5.4f}, {0.96f, 0.96f, 0.98f, 1}, kGameOrder);
    L071Flat("l071_scale_dial_target_band_green", &dial.transform(), {-1.9f, 0, 0.01f}, {1.4f, 1.6f}, {0.45f, 0.8f, 0.4f, 1}, kGameOrder + 1);
    // Pointer and ghost start at the same reading, 120, and have the same mass and disc. The ghost
    // has half the angular drag, so after an equal push it turns for longer; it is drawn one order
    // behind, so the red needle covers it at the start.
    auto& pointer = L071DialPointer("WeightPointer", &dial.transform(), 120.0f, 2.0f, {0.8f, 0.1f, 0.1f, 1}, kGameOrder + 4);
    // The ghost spins down on its own angular drag: without it a spin would never end.
    auto& ghost = L071DialPointer("GhostPointer", &dial.transform(), 120.0f, 1.0f, {0.6f, 0.6f, 0.9f, 1}, kGameOrder + 3);
    L071Flat("l071_scale_dial_hub_black", &dial.transform(), {0, 0, -0.03f}, {0.5f, 0.5f}, kInk, kGameOrder + 5);
    // Adam's body beside the scale.
    auto& body = Place("AdamBody", t, {-7.0f, -1.0f, 0});
    auto* bt = &body.transform();
    // Three groups stand in the same place for the three shapes of the body. The visualizer holds
    // them as separate transforms, so each can be shown or hidden as a whole.
    auto& silhouette = Place("AdamSilhouette", bt, {0, 0, 0});
    L071Flat("l071_adam_silhouette_navy", &silhouette.transform(), {3.0f, 0, 0}, {1.4f, 5.0f}, {0.2f, 0.24f, 0.45f, 1}, kGameOrder + 1);
    L071Flat("l071_adam_head_skin", &silhouette.transform(), {3.0f, 3.1f, 0}, {1.0f, 1.0f}, {0.95f, 0.78f, 0.62f, 1}, kGameOrder + 1);
    // The belly hangs under the silhouette and not beside it, so hiding the silhouette hides the
    // belly too, and the belly can still be moved or scaled by itself.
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
    // A burst is 0.3 s at 60 particles a second, so about 18 puffs. Without looping and without
    // playing on awake, it appears once for each time it is played.
    poof.main.duration = 0.3f;
    poof.main.startLifetime = engine::MinMaxCurve(0.3f, 0.6f);
    poof.main.startSpeed = engine::MinMaxCurve(1.0f, 2.5f);
    poof.main.startSize = engine::MinMaxCurve(0.4f, 0.8f);
    poof.main.startColor = Color(0.95f, 0.95f, 0.95f, 1);
    poof.emission.rateOverTime = 60.0f;
    poof.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    poof.shape.radius = 0.8f;
    poof.renderer().SetSortingOrder(kGameOrder + 8);
    // The visualizer sits on the body, while the pointers belong to the dial. The game component
    // holds both, so it is the link between the reading and the shape that is shown.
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
    // The light is an object of its own, apart from the display's text, so it can be switched
    // without touching the digits.
    auto& pm = Place("PmLight", t, {-1.3f, -0.5f, -0.02f});
    L071Flat("l071_pm_light_red", &pm.transform(), {0, 0, 0}, {0.4f, 0.4f}, {1.0f, 0.2f, 0.2f, 1}, kGameOrder + 2);
    auto& wheel = Place("DialWheel", t, {-3.2f, -1.2f, -0.01f});
    L071Flat("l071_dial_wheel_grey", &wheel.transform(), {0, 0, 0}, {1.8f, 1.8f}, {0.7f, 0.7f, 0.72f, 1}, kGameOrder + 1);
    // The black mark is off the wheel's middle. On a plain round wheel a turn could not be seen;
    // the mark makes it visible.
    L071Flat("l071_dial_wheel_mark_black", &wheel.transform(), {0, 0.6f, -0.01f}, {0.2f, 0.6f}, kInk, kGameOrder + 2);
    L071Flat("l071_hour_button_yellow", t, {-2.0f, 1.5f, -0.01f}, {2.0f, 0.6f}, {0.95f, 0.8f, 0.2f, 1}, kGameOrder + 1);
    L071Flat("l071_minute_button_yellow", t, {2.0f, 1.5f, -0.01f}, {2.0f, 0.6f}, {0.95f, 0.8f, 0.2f, 1}, kGameOrder + 1);
    Label("HourButtonWord", t, {-2.0f, 2.3f, -0.02f}, "Hour", 4.0f, {2.0f, 0.6f}, kGameOrder + 3, kInk);
    Label("MinuteButtonWord", t, {2.0f, 2.3f, -0.02f}, "Minute", 4.0f, {2.0f, 0.6f}, kGameOrder + 3, kInk);
    // Adam's hand over the buttons, its targets under the same parent.
    auto& handRoot = Place("AdamHandRoot", t, {0, 0, -0.05f});
    auto& left = Place("LeftHandTarget", &handRoot.transform(), {-2.0f, 2.4f, 0});
    auto& right = Place("RightHandTarget", &handRoot.transform(), {2.0f, 2.4f, 0});
    // The hand starts exactly on the left target, over the hour button. Copying the local position
    // works because hand and targets have the same parent; if one of them moved to another parent,
    // its numbers would mean another place.
    auto& hand = Place("AdamHand", &handRoot.transform(), left.transform().localPosition());
    L071Flat("l071_adam_hand_skin", &hand.transform(), {0, 1.0f, 0}, {1.0f, 1.4f}, {0.95f, 0.78f, 0.62f, 1}, kGameOrder + 6);
    // The finger hangs from a pivot at the knuckle with its picture below it, so turning the pivot
    // swings the fingertip. At rest the tip is at 2.4 - 0.35 = 2.05, a little above the button's
    // top edge at 1.8.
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

// ---- saving money

namespace SM = Codes::Levels::L071::Gameplay::SavingMoney;
using Codes::Levels::Common::Characters::Mover::GridMoverController;

// Left on the stage, so that its close view keeps the tower out of the picture.
const Vector3 kCardAt{-4.4f, -1.0f, -0.02f};

engine::Color L071CardCover(int x, int y, int w, int h) {
    // The product of sine and cosine lies between -1 and 1, so n lies between 0 and 1 and the grey
    // between 0.72 and 0.80, with blue 0.04 higher. Pixel (0, 0) gives n = 0.5 and the colour
    // (0.76, 0.76, 0.80). The alpha is 1 throughout, so the cover hides the icons fully until it
    // is scratched.
    const float n = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.7f) * std::cos(static_cast<float>(y) * 0.9f);
    (void)w;
    (void)h;
    return engine::Color(0.72f + 0.08f * n, 0.72f + 0.08f * n, 0.76f + 0.08f * n, 1.0f);
}

engine::Color L071CoinBrush(int x, int y, int w, int h) {
    // The half pixel added takes the pixel's middle, which makes the brush symmetrical. In a 16 by
    // 16 picture, pixel 0 gives -0.469 and pixel 15 gives 0.469.
    const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
    const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
    const float d = std::sqrt(dx * dx + dy * dy) * 2.0f;
    // The distance is scaled so that 1 is the circle's edge. Alpha falls as 1 - d * d: about 0.99
    // at the middle pixels, 0.75 at half way and 0 from the edge on, so the corners rub nothing
    // off and strokes have soft borders.
    return engine::Color(1, 1, 1, d >= 1.0f ? 0.0f : 1.0f - d * d);
}

// The piggy bank seen from the side, facing right: a pink body, its snout, an eye, the coin slot
// on its back and two legs.
engine::Color L071PiggyBank(int x, int y, int w, int h) {
    // Coordinates are turned into fractions of the picture, so the shapes below keep their
    // proportions when the pixel size changes. Small y is the bottom: the legs lie under 0.2 and
    // the slot above 0.84.
    const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w), fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
    const engine::Color none(0, 0, 0, 0), pink(0.95f, 0.6f, 0.7f, 1), snout(0.88f, 0.45f, 0.57f, 1), ink(0.12f, 0.12f, 0.16f, 1);
    // True inside or on an ellipse with middle (cx, cy) and half-axes rx and ry.
    auto in = [&](float cx, float cy, float rx, float ry) { return (fx - cx) * (fx - cx) / (rx * rx) + (fy - cy) * (fy - cy) / (ry * ry) <= 1; };
    if (in(0.7f, 0.62f, 0.03f, 0.05f)) return ink;                      // the eye
    if (fy > 0.84f && fy < 0.9f && fx > 0.38f && fx < 0.56f) return ink;  // the slot
    // The first test that matches decides the colour, so details come before what they lie on. The
    // snout starts at 0.78 and the body ends at 0.87; with the body tested first, the snout's left
    // part would turn pink.
    if (in(0.88f, 0.5f, 0.1f, 0.14f)) return snout;
    if (in(0.47f, 0.52f, 0.4f, 0.38f)) return pink;
    if (fy < 0.2f && ((fx > 0.22f && fx < 0.32f) || (fx > 0.62f && fx < 0.72f))) return pink;  // the legs
    return none;
}

// The hand's scratching motion: its fingertip rubs to and fro over the cell for the 4.5 s.
std::shared_ptr<engine::AnimatorController> L071ScratchHandAnimator() {
    auto controller = std::make_shared<engine::AnimatorController>("L071ScratchHand");
    // The trigger and the state share the name "Scratch" but are different things: the trigger
    // starts the transition out of Idle, and the state plays the 4.5 s clip and goes back by its
    // exit time.
    controller->AddParameter("Scratch", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& idle = layer.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    auto scratch = std::make_shared<engine::AnimationClip>("Scratch", 4.5f);
    std::vector<engine::Keyframe> xs, ys;
    // Nineteen keys, 0.25 s apart, fill the clip exactly: 18 * 0.25 = 4.5. Changing the clip's
    // length means changing the count or the spacing too.
    for (int i = 0; i <= 18; ++i) {
        const float t = 0.25f * static_cast<float>(i);
        // Odd keys go right, even keys left, and the first and last are held at 0 so the rub
        // starts and ends on the cell's middle line. Meanwhile y sinks evenly from 0.25 to -0.25:
        // key 1 is (0.35, 0.22) at 0.25 s and key 2 is (-0.35, 0.19) at 0.5 s. The strokes so
        // cover the cell from top to bottom.
        xs.push_back({t, (i % 2 == 0 ? -0.35f : 0.35f) * (i == 0 || i == 18 ? 0.0f : 1.0f)});
        ys.push_back({t, 0.25f - 0.5f * static_cast<float>(i) / 18.0f});
    }
    // The path is read from the object that has the animator, by object names. It has to match the
    // "HandPicture" and "ScratchPoint" made in BuildScratchCard; renaming either there without
    // changing it here would leave the curve with nothing to move.
    scratch->SetCurve("HandPicture/ScratchPoint", engine::AnimatedProperty::LocalPositionX, xs);
    scratch->SetCurve("HandPicture/ScratchPoint", engine::AnimatedProperty::LocalPositionY, ys);
    auto& scratching = layer.AddState("Scratch", scratch);
    idle.AddTransition("Scratch").If("Scratch");
    scratching.AddTransition("Idle").hasExitTime = true;
    return controller;
}

engine::BoxCollider2D& L071Trigger(engine::GameObject& go, const Vector2& size) {
    // A trigger reports overlaps but does not push, so the pig, the coins and the notes pass
    // through such boxes.
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

SM::SavingMoneyScratchCard& BuildScratchCard(engine::Transform* t, SavingMoneyMiniGameController& game, engine::Camera* camera) {
    auto& cardObject = Place("ScratchCard", t, kCardAt);
    auto* ct = &cardObject.transform();
    L071Flat("l071_scratch_card_stand_brown", ct, {0, -2.0f, 0.02f}, {0.4f, 2.0f}, {0.5f, 0.35f, 0.22f, 1}, kGameOrder);
    L071Flat("l071_scratch_card_gold", ct, {0, 0, 0.01f}, {4.2f, 2.8f}, {0.95f, 0.8f, 0.3f, 1}, kGameOrder + 1);
    Label("ScratchCardWord", ct, {0, 1.15f, -0.01f}, "LUCKY 3", 3.5f, {4.0f, 0.5f}, kGameOrder + 4, kInk);
    // The pig reaches the card from the floor under it.
    auto& reach = Place("ScratchCardReach", ct, {0, -1.6f, 0});
    // On the stage this box covers x -6.2 to -2.6 and y -4.9 to -0.3. The pig's own box is 3.0
    // wide and spans y -4.1 to -2.5, so the two meet once the pig's middle is left of -1.1. At its
    // start, x 6.2, it is far away.
    L071Trigger(reach, {3.6f, 4.6f});
    auto& card = reach.AddComponent<SM::SavingMoneyScratchCard>();
    // 2 rows of 3 cells; row 0 is the bottom row.
    std::vector<GridMoverController::GridRow> rows(2);
    // Cells are added row by row from the bottom left, so cell (r, c) has the index r * 3 + c in
    // the card's list: the middle cell of the top row is 4. The same loop fills the grid's rows,
    // which keeps the two in step.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // Columns stand at x -1.2, 0 and 1.2, rows at y -0.65 and 0.35. With triggers of 0.9
            // by 0.7, a gap of 0.3 is left between neighbours both ways.
            const Vector3 at{-1.2f + 1.2f * static_cast<float>(c), -0.65f + 1.0f * static_cast<float>(r), -0.02f};
            auto& cellObject = Place("ScratchCell" + std::to_string(r) + std::to_string(c), ct, at);
            L071Trigger(cellObject, {0.9f, 0.7f});
            auto& cell = cellObject.AddComponent<SM::SavingMoneyScratchCardCell>();
            cell.missIcon = &L071Flat("l071_scratch_cell_miss_cross_grey", &cellObject.transform(), {0, 0, 0}, {0.5f, 0.5f},
                                      {0.55f, 0.55f, 0.6f, 1}, kGameOrder + 2);
            auto& hit = L071Flat("l071_scratch_cell_hit_coin_gold", &cellObject.transform(), {0, 0, 0}, {0.6f, 0.6f}, {1.0f, 0.85f, 0.1f, 1},
                                 kGameOrder + 2);
            // Hit and miss icons lie on the same spot with the same sorting order, so just one may
            // be enabled. A cell begins as a miss.
            hit.SetEnabled(false);
            cell.hitIcon = &hit;
            card.cells.emplace_back(&cell);
            rows[static_cast<std::size_t>(r)].columns.push_back({&cellObject.transform(), GridMoverController::EGridPointType::Default});
        }
    // The cover over the cells, scratched off where the fingertip rubs.
    auto& coverObject = Place("ScratchCardCover", ct, {0, -0.15f, -0.03f});
    // At 24 pixels a unit the cover is 3.5 by about 1.83 units. Round y -0.15 it spans x -1.75 to
    // 1.75 and y -1.07 to 0.77, slightly more than the cells' outer edges at 1.65, -1.0 and 0.7.
    // Moving or enlarging cells means enlarging this as well, or an icon would show before it is
    // scratched.
    constexpr int kCoverW = 84, kCoverH = 44;
    auto coverSprite =
        engine::Sprite::Create(Scenes::Templates::PaintedPicture("l071_scratch_card_cover_silver", kCoverW, kCoverH, L071CardCover),
                               {0, 0, kCoverW, kCoverH}, {0.5f, 0.5f}, 24.0f);
    auto& coverRenderer = coverObject.AddComponent<engine::SpriteRenderer>();
    // One order above the icons and below the card's lettering and the hand, so the cover hides
    // the results and nothing else.
    coverRenderer.SetSortingOrder(kGameOrder + 3);
    auto& scratchObject = Place("ScratchCardPaint", ct, {0, -0.15f, -0.03f});
    auto& manager = Scenes::Templates::SpriteScratchSet(scratchObject, coverObject, camera, Codes::Modules::ScratchPaint::Core::ScratchQuality::Low, false);
    // The cover's picture goes to the scratch manager and not to the renderer above, which is
    // given its sorting order here and no sprite.
    manager.scratchSurfaceSprite = coverSprite;
    manager.eraseTexture = Scenes::Templates::PaintedPicture("l071_coin_edge_brush", 16, 16, L071CoinBrush);
    // The card's exit, right of the cells.
    auto& exit = Place("ScratchCardExit", ct, {2.6f, 0.35f, -0.02f});
    // The exit is at the height of the top row (0.35), 1.4 to the right of its last cell, so the
    // hand leaves the grid in a straight line from there.
    L071Trigger(exit, {0.6f, 0.6f});
    exit.AddComponent<SM::SavingMoneyScratchCardExitLocator>();
    L071Flat("l071_scratch_card_exit_arrow_green", &exit.transform(), {0, 0, 0}, {0.5f, 0.4f}, {0.3f, 0.7f, 0.35f, 1}, kGameOrder + 4);
    // The scratching hand.
    auto& handObject = Place("ScratchHand", ct, rows[1].columns[1].point.get()->localPosition());
    // The hand starts at the place of cell (1, 1), read from the grid itself, and initialRowIndex
    // and initialColumnIndex below name the same cell. The three have to agree, or the hand would
    // be drawn on one cell while the grid counts from another.
    auto& handBody = handObject.AddComponent<engine::Rigidbody2D>();
    handBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& handTrigger = handObject.AddComponent<engine::CircleCollider2D>();
    // Resting on a cell's middle, a circle of this radius lies wholly inside that cell's trigger
    // and cannot reach a neighbour, whose nearest edge is at least 0.65 away.
    handTrigger.SetRadius(0.15f);
    handTrigger.SetIsTrigger(true);
    auto& grid = handObject.AddComponent<GridMoverController>();
    grid.rows = rows;
    grid.canLeaveGrid = true;
    grid.eastOfGridPos = &exit.transform();
    grid.tweenTime = 0.3f;
    grid.initialRowIndex = 1;
    grid.initialColumnIndex = 1;
    // The rubbing moves ScratchPoint, two levels under the hand object. The cell trigger sits on
    // the hand object itself and so stays still on its cell while the fingertip goes 0.35 to
    // either side.
    auto& handPicture = Place("HandPicture", &handObject.transform(), {0, 0, -0.02f});
    auto& point = Place("ScratchPoint", &handPicture.transform(), {0, 0, 0});
    L071Flat("l071_scratch_hand_skin", &point.transform(), {0.2f, -0.45f, 0}, {0.6f, 0.8f}, {0.95f, 0.78f, 0.62f, 1}, kGameOrder + 6);
    L071Flat("l071_scratch_fingertip_coin_gold", &point.transform(), {0, 0, -0.01f}, {0.22f, 0.22f}, {1.0f, 0.85f, 0.1f, 1}, kGameOrder + 7);
    auto& animator = handObject.AddComponent<engine::Animator>();
    animator.SetController(L071ScratchHandAnimator());
    auto& scratcher = handObject.AddComponent<SM::SavingMoneyScratcher>();
    scratcher.scratcherAnimator = &animator;
    scratcher.gridMover = &grid;
    scratcher.scratchManager = &manager;
    scratcher.scratchPoint = &point.transform();
    scratcher.cellTrigger = &handTrigger;
    // This is given the picture's holder and not the hand object, so a change to it leaves the
    // body, the cell trigger and the grid's position alone.
    scratcher.handTransform = &handPicture.transform();
    // The game's links to the card are set here, so the game component has to exist before this
    // function is called.
    game.scratcher = &scratcher;
    game.scratchCard = &card;
    return card;
}

SavingMoneyMiniGameController& BuildSavingMoney(engine::Transform* stage, engine::Camera* camera) {
    auto& go = Stage("SavingMoney", stage, "Save money");
    auto* t = &go.transform();
    // The component is added before the parts, because the lines below and BuildScratchCard fill
    // in its fields as they make them.
    auto& game = go.AddComponent<SavingMoneyMiniGameController>();
    L071Flat("l071_saving_floor_boards_brown", t, {0, -4.7f, 0.02f}, {15.0f, 1.6f}, {0.62f, 0.46f, 0.3f, 1}, kGameOrder);
    auto& floor = Place("CoinFloor", t, {0, -4.6f, 0});
    // The trigger's top edge is at -4.4, below the pig's box, whose bottom is at -4.1. A falling
    // coin therefore meets a pig under it before it meets the floor.
    L071Trigger(floor, {15.0f, 0.4f});
    floor.AddComponent<SM::SavingMoneyFloorLocator>();
    // The coin count.
    L071Flat("l071_coin_count_coin_gold", t, {4.9f, 4.2f, -0.01f}, {0.7f, 0.7f}, {1.0f, 0.82f, 0.15f, 1}, kGameOrder + 2);
    game.coinText = &Label("CoinCount", t, {5.9f, 4.2f, -0.01f}, "0", 6.0f, {1.2f, 0.8f}, kGameOrder + 3, kInk);
    // The piggy bank on the floor.
    // It starts at the far right, out of the spawner's reach: a pig left alone catches nothing.
    auto& pig = Place("Pig", t, {6.2f, -3.3f, -0.02f});
    auto& pigBody = pig.AddComponent<engine::Rigidbody2D>();
    pigBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& mover = pig.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = &pigBody;
    // The speed is in units per 50 s of fixed steps: 350 * 0.02 = 7. The way from one end of the
    // pig's range to the other, 12.4 units, takes about 1.8 s at full speed.
    mover.SetMoveSpeed(350.0f);  // 7 units a second at the 0.02 s step
    mover.easeStep = 0.25f;
    game.pigSmoothMover = &mover;
    // The catching area is a little wider than the picture: a pig standing under the spawner's
    // round catches what it drops.
    game.pigCollider = &L071Trigger(pig, {3.0f, 1.6f});
    // The pictures hang under a child of their own, so mirroring that child turns the pig about
    // its middle and leaves the body and the catching box as they are.
    auto& pictures = Place("PigPictures", &pig.transform(), {0, 0, 0});
    game.pigRendererGroup = &pictures.transform();
    // One picture, so that mirroring it turns the whole pig (its snout leads the way).
    constexpr int kPigW = 48, kPigH = 32;
    auto pigSprite = engine::Sprite::Create(Scenes::Templates::PaintedPicture("l071_piggy_bank_pink", kPigW, kPigH, L071PiggyBank),
                                            {0, 0, kPigW, kPigH}, {0.5f, 0.5f}, 20.0f);
    auto& pigPicture = Place("l071_piggy_bank_pink", &pictures.transform(), {0, 0, 0});
    auto& pigRenderer = pigPicture.AddComponent<engine::SpriteRenderer>();
    pigRenderer.SetSprite(pigSprite);
    pigRenderer.SetSortingOrder(kGameOrder + 4);
    game.pigRenderers.emplace_back(&pigRenderer);
    // At 6.2 the picture, 48 / 20 = 2.4 wide, reaches 7.4, just inside the stage's edge at 7.5.
    // The left end has to stay far enough out for the pig to reach the scratch card.
    game.pigXRange = {-6.2f, 6.2f};
    // The spawner that travels along the top and drops the coins.
    auto& spawnerObject = Place("CoinSpawner", t, {0, 3.2f, -0.02f});
    L071Flat("l071_coin_spawner_cloud_white", &spawnerObject.transform(), {0, 0, 0}, {2.4f, 0.9f}, {1, 1, 1, 1}, kGameOrder + 2);
    auto& spawner = spawnerObject.AddComponent<SM::SavingMoneyCoinSpawner>();
    // Drop points are children of the spawner and travel with it. The targets below are children
    // of the minigame and stay put; under the spawner they would move away as it approached them.
    for (float x : {-0.6f, 0.0f, 0.6f}) spawner.dropPoints.emplace_back(&Place("CoinDropPoint", &spawnerObject.transform(), {x, -0.5f, 0}).transform());
    // It travels over the middle of the floor only (coins land within 1.4 of its centre).
    for (float x : {-0.8f, 0.0f, 0.8f}) spawner.moveTargets.emplace_back(&Place("SpawnerTarget", t, {x, 3.2f, -0.02f}).transform());
    spawner.moveSpeed = 4.0f;
    // The spawner has six coins to use over and over, so the number in the air at once is limited
    // to six.
    for (int i = 0; i < 6; ++i) {
        // The coins are laid out above the stage's top edge (5.5), from x -8.0 to -5.0. The step
        // of 0.6 is twice their radius, so neighbours touch but do not lie on each other.
        auto& coinObject = Place("Coin" + std::to_string(i), t, {-8.0f + 0.6f * static_cast<float>(i), 6.0f, -0.03f});
        auto& body = coinObject.AddComponent<engine::Rigidbody2D>();
        // A light pull makes the fall slow enough to react to. With gravity at 9.81, a coin let go
        // at rest from a drop point at 2.7 would need about 2 s to reach the floor's trigger.
        body.SetGravityScale(0.35f);
        body.SetFreezeRotation(true);
        auto& trigger = coinObject.AddComponent<engine::CircleCollider2D>();
        trigger.SetRadius(0.3f);
        trigger.SetIsTrigger(true);
        auto& coin = coinObject.AddComponent<SM::SavingMoneyCoin>();
        coin.coinRigidbody = &body;
        coin.coinTrigger = &trigger;
        // Unseen until its first drop, which makes it opaque.
        coin.coinRenderer = &L071Flat("l071_coin_gold", &coinObject.transform(), {0, 0, 0}, {0.6f, 0.6f}, {1.0f, 0.82f, 0.15f, 0}, kGameOrder + 6);
        spawner.coinPool.emplace_back(&coin);
    }
    game.coinSpawner = &spawner;
    BuildScratchCard(t, game, camera);
    return game;
}

// ---- learning an instrument

namespace LI = Codes::Levels::L071::Gameplay::LearnInstrument;

// The song: the opening of a well-known piano piece, on the two pitches at the marker's rest
// height, seven quarter notes at most and no rests, so that its first run ends within the
// minigame's time and can pass.
struct L071SongNote {
    LI::ENotePitch pitch;
    // Counted in quarter notes: 1.0 is a quarter note, 2.0 a half note.
    float length;
};
// The lengths add up to 1 + 1 + 1 + 1 + 2 = 6, within the limit of seven. A note added here gets
// its object in BuildStaff without further change, but counts against that limit.
constexpr L071SongNote kL071Song[] = {{LI::ENotePitch::E3, 1.0f}, {LI::ENotePitch::Eb3, 1.0f}, {LI::ENotePitch::E3, 1.0f},
                                      {LI::ENotePitch::Eb3, 1.0f}, {LI::ENotePitch::E3, 2.0f}};
// In units of the note area, which is shown at half size: 9.0 comes to -6.5 + 4.5 = -2.0 on the
// stage. The waiting notes at 24.0 are 15 units to its right.
constexpr float kPlayLineX = 9.0f;

engine::BoxCollider2D& L071NoteTrigger(const std::string& name, engine::Transform* parent, const Vector3& at) {
    auto& go = Place(name, parent, at);
    go.SetLayer(Brinvale::Constants::LayerId::Interactables);
    // The size is in the note area's units, so on the stage it is half as large, 0.15 by 0.25. It
    // is narrow so that the moment of crossing the play line is sharply marked.
    return L071Trigger(go, {0.3f, 0.5f});
}

// One note of the song on its belt: its bar, the hold trigger along it, the start and end triggers.
LI::LearningInstrumentNote& L071SongNoteObject(engine::Transform* notesGroup, int index, const L071SongNote& n) {
    // The notes are built alike at the group's origin, one on top of another; pitch and noteLength
    // are what set them apart.
    auto& noteObject = Place("Note" + std::to_string(index), notesGroup, {0, 0, -0.01f});
    auto& note = noteObject.AddComponent<LI::LearningInstrumentNote>();
    note.pitch = n.pitch;
    note.noteLength = n.length;
    note.hitColor = Color(0.3f, 0.75f, 0.35f, 1);
    note.missedColor = Color(0.85f, 0.25f, 0.2f, 1);
    auto& pivot = Place("NotePivot", &noteObject.transform(), {0, 0, 0});
    note.notePivot = &pivot.transform();
    // The bar's left end lies on the pivot: middle 1.0, length 2.0, so 0 to 2. Scaling the pivot
    // along x stretches the bar to the right and keeps its start in place. A scale of 2 makes it
    // reach 4.
    note.noteRenderer = &L071Flat("l071_note_bar_navy", &pivot.transform(), {1.0f, 0, 0}, {2.0f, 0.5f}, {0.2f, 0.25f, 0.5f, 1},
                                  kGameOrder + 4);
    auto& hold = Place("HoldNoteTrigger", &pivot.transform(), {1.0f, 0, 0});
    // The hold trigger has the bar's size and place and the same pivot, so the two stretch
    // together and the area that counts as holding stays the area that is seen.
    auto& capsule = hold.AddComponent<engine::CapsuleCollider2D>();
    capsule.SetDirection(engine::CapsuleDirection2D::Horizontal);
    capsule.SetSize({2.0f, 0.5f});
    capsule.SetIsTrigger(true);
    hold.AddComponent<LI::LearningInstrumentHoldNoteTrigger>().ownerNote = &note;
    note.holdNoteTrigger = &capsule;
    auto& start = L071NoteTrigger("StartNoteTrigger", &noteObject.transform(), {0, 0, 0});
    start.gameObject().AddComponent<LI::LearningInstrumentStartNoteTrigger>().ownerNote = &note;
    // The end trigger has a pivot beside the bar's and not under it. It is moved to the note's end
    // as a whole, so its trigger and its white tick are not stretched with the bar.
    auto& end = Place("EndNoteTriggerPivot", &noteObject.transform(), {0, 0, 0});
    note.endNoteTriggerTransform = &end.transform();
    auto& endTrigger = L071NoteTrigger("EndNoteTrigger", &end.transform(), {0, 0, 0});
    endTrigger.gameObject().AddComponent<LI::LearningInstrumentEndNoteTrigger>().ownerNote = &note;
    L071Flat("l071_note_end_tick_white", &end.transform(), {0, 0, -0.01f}, {0.12f, 0.4f}, {1, 1, 1, 1}, kGameOrder + 5);
    return note;
}

// The staff: 24 units of belt shown at half size, its lines, the song's notes waiting right of
// it. Returns the song's manager.
LI::LearningInstrumentSongManager& BuildStaff(engine::Transform* t) {
    L071Flat("l071_staff_paper_white", t, {-0.5f, 0.8f, 0.02f}, {13.0f, 5.0f}, {1, 1, 1, 1}, kGameOrder);
    auto& area = Place("NoteArea", t, {-6.5f, 0.8f, 0});
    // Halving the area shrinks everything hung under it: lines, notes, triggers, the play line,
    // the marker and the particles' places. Its 24 units cover x -6.5 to 5.5 on the stage.
    area.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* at = &area.transform();
    for (int i = -2; i <= 2; ++i)
        L071Flat("l071_staff_line_grey", at, {12.0f, static_cast<float>(i) * 0.94f, 0.01f}, {24.0f, 0.05f}, {0.75f, 0.75f, 0.8f, 1},
                 kGameOrder + 1);
    auto& lines = Place("NoteGridLines", at, {0, 0, 0});
    auto& notesGroup = Place("NoteGroup", at, {24.0f, 0, 0});
    auto& manager = area.AddComponent<LI::LearningInstrumentSongManager>();
    manager.noteGridLineContainer = &lines.transform();
    manager.noteGroup = &notesGroup.transform();
    // The builder runs anew for each grid line that is made, so a line gets its own renderer and
    // its own link to it. It has to work from the root it is given and not from objects of this
    // function.
    manager.noteGridLineTemplate = std::make_shared<engine::Prefab>("l071_note_grid_line", [](engine::GameObject& root) {
        auto& line = root.AddComponent<LI::LearningInstrumentNoteGridLine>();
        line.gridLineRenderer = &L071Flat("l071_note_grid_line_blue", &root.transform(), {0, 0, 0.005f}, {0.06f, 8.0f},
                                          {0.45f, 0.5f, 0.8f, 0.3f}, kGameOrder + 2);
        line.wholeNoteAlpha = 1.0f;
    });
    int index = 0;
    for (const auto& n : kL071Song) manager.notes.emplace_back(&L071SongNoteObject(&notesGroup.transform(), index++, n));
    // The notes show only on the staff: they wait right of it and scroll in.
    auto& staffMask = Place("StaffMask", t, {-0.5f, 0.8f, 0}).AddComponent<engine::SpriteMask>();
    // The mask is 12 by 5 units (120 by 50 pixels at 10 a unit) round x -0.5, which is exactly the
    // belt's width, -6.5 to 5.5. It hangs under the minigame and not under the halved area, so its
    // size is in stage units.
    staffMask.SetSprite(engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l071_staff_mask", 120, 50, [](int, int, int, int) { return engine::Color(1, 1, 1, 1); }),
        {0, 0, 120, 50}, {0.5f, 0.5f}, 10.0f));
    // The range is set so that it takes in the note bars (order +4) and end ticks (+5). If those
    // orders change, both ends of the range have to follow.
    staffMask.SetCustomRangeActive(true);
    staffMask.SetBackSortingOrder(kGameOrder + 3);
    staffMask.SetFrontSortingOrder(kGameOrder + 5);
    // This has to come after the notes are made, as it reaches the renderers that exist under the
    // group at that moment. One added later would be drawn outside the staff too.
    for (auto* r : notesGroup.GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    return manager;
}

engine::ParticleSystem& L071NoteParticles(engine::Transform* at, const std::string& name, const Color& c, bool loop) {
    // The particles hang under the note area at the play line and not under the marker, so they do
    // not follow its height by themselves.
    auto& object = Place(name, at, {kPlayLineX, 0, -0.04f});
    auto& ps = object.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = loop;
    // One cycle is 0.3 s at 40 a second, about 12 particles. The hold effect loops until it is
    // stopped, and the release effect ends after its one cycle.
    ps.main.duration = 0.3f;
    ps.main.startLifetime = engine::MinMaxCurve(0.2f, 0.4f);
    ps.main.startSpeed = engine::MinMaxCurve(1.0f, 2.0f);
    ps.main.startSize = engine::MinMaxCurve(0.15f, 0.3f);
    ps.main.startColor = c;
    ps.emission.rateOverTime = 40.0f;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.3f;
    ps.renderer().SetSortingOrder(kGameOrder + 7);
    return ps;
}

// The play line, a still body so that the notes' triggers meet it, and the marker on it.
LI::LearningInstrumentPlayer& BuildPlayLineAndMarker(engine::Transform* at) {
    auto& playLine = Place("PlayLine", at, {kPlayLineX, 0, -0.02f});
    // The play line stands still while the notes scroll through it. The notes have no bodies of
    // their own, and an overlap is reported when at least one side has one.
    playLine.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    L071Trigger(playLine, {0.1f, 8.0f});
    playLine.AddComponent<LI::LearningInstrumentPlayLine>();
    L071Flat("l071_play_line_red", &playLine.transform(), {0, 0, 0}, {0.1f, 8.0f}, {0.85f, 0.2f, 0.2f, 1}, kGameOrder + 3);
    auto& markerObject = Place("PlayerMarker", at, {kPlayLineX, 0, -0.03f});
    auto& markerBody = markerObject.AddComponent<engine::Rigidbody2D>();
    markerBody.SetGravityScale(0.0f);
    markerBody.SetMass(0.25f);
    // The marker has no gravity to pull it back and coasts when the push ends. A drag of 3 leaves
    // about 5 % of its speed after a second, so it settles instead of drifting off.
    markerBody.SetDrag(3.0f);
    // With x and the rotation frozen it moves up and down only, along the play line on which it is
    // placed.
    markerBody.SetConstraints(engine::RigidbodyConstraints2D::FreezePositionX | engine::RigidbodyConstraints2D::FreezeRotation);
    auto& markerTrigger = markerObject.AddComponent<engine::CircleCollider2D>();
    markerTrigger.SetRadius(0.25f);
    markerTrigger.SetIsTrigger(true);
    auto& player = markerObject.AddComponent<LI::LearningInstrumentPlayer>();
    player.playerRigidbody = &markerBody;
    // The trigger's radius of 0.25 is a little less than half the 0.6 picture, so a note is met
    // when the marker is plainly on it.
    player.playerTrigger = &markerTrigger;
    player.playerRenderer = &L071Flat("l071_player_marker_orange", &markerObject.transform(), {0, 0, 0}, {0.6f, 0.6f}, {1.0f, 0.6f, 0.15f, 1},
                                      kGameOrder + 6);
    player.playingColor = Color(1.0f, 0.9f, 0.2f, 1);
    player.holdNoteParticles = &L071NoteParticles(at, "HoldNoteParticles", Color(1.0f, 0.9f, 0.4f, 1), true);
    player.releaseNoteParticles = &L071NoteParticles(at, "ReleaseNoteParticles", Color(0.4f, 0.9f, 0.5f, 1), false);
    return player;
}

// Adam with his trombone, under the staff: the slide hand's seven places and his aim.
LI::LearningInstrumentAdam& BuildTromboneAdam(engine::Transform* t) {
    auto& adamObject = Place("TromboneAdam", t, {0, -3.3f, -0.01f});
    auto* adt = &adamObject.transform();
    L071Flat("l071_trombone_adam_body_navy", adt, {-4.0f, 0, 0}, {1.2f, 1.8f}, {0.2f, 0.24f, 0.45f, 1}, kGameOrder + 1);
    L071Flat("l071_trombone_adam_head_skin", adt, {-4.0f, 1.3f, 0}, {0.8f, 0.8f}, {0.95f, 0.78f, 0.62f, 1}, kGameOrder + 1);
    L071Flat("l071_trombone_bell_brass", adt, {-1.2f, 1.0f, 0}, {1.0f, 1.0f}, {0.85f, 0.7f, 0.25f, 1}, kGameOrder + 2);
    L071Flat("l071_trombone_tube_brass", adt, {-2.2f, 1.0f, 0}, {2.6f, 0.18f}, {0.85f, 0.7f, 0.25f, 1}, kGameOrder + 2);
    auto& adam = adamObject.AddComponent<LI::LearningInstrumentAdam>();
    // The seven places run from x -3.2 to 1.0 in steps of 0.7. The list's index starts at 0 and
    // the names at 1, so index 0 is "SlidePosition1".
    for (int i = 0; i < 7; ++i)
        adam.slidePositions.emplace_back(&Place("SlidePosition" + std::to_string(i + 1), adt, {-3.2f + 0.7f * static_cast<float>(i), 0.7f, 0}).transform());
    // The hand starts on the first place. It has the same parent as the places, so their local
    // positions can be used for it unchanged. The slide's brass hangs under the hand and moves
    // with it.
    auto& hand = Place("RightHandIKOverride", adt, adam.slidePositions.front().get()->localPosition());
    L071Flat("l071_trombone_slide_brass", &hand.transform(), {0.9f, 0, 0}, {2.2f, 0.14f}, {0.8f, 0.65f, 0.2f, 1}, kGameOrder + 3);
    L071Flat("l071_trombone_adam_hand_skin", &hand.transform(), {0, 0, -0.01f}, {0.4f, 0.4f}, {0.95f, 0.78f, 0.62f, 1}, kGameOrder + 4);
    adam.rightHandIKOverride = &hand.transform();
    adam.aimOverride = &Place("AimOverride", t, {0, 0, 0}).transform();
    return adam;
}

LearnInstrumentMiniGameController& BuildLearnInstrument(engine::Transform* stage) {
    auto& go = Stage("LearnInstrument", stage, "Learn an instrument");
    auto* t = &go.transform();
    auto& game = go.AddComponent<LearnInstrumentMiniGameController>();
    // The staff comes first, because the play line and the marker are hung under its area to share
    // its scale and coordinates. Adam needs the player to exist, since he is linked through it.
    auto& manager = BuildStaff(t);
    auto& player = BuildPlayLineAndMarker(&manager.transform());
    player.adam = &BuildTromboneAdam(t);
    game.player = &player;
    game.songManager = &manager;
    return game;
}

// ---- breaking a vice

namespace BV = Codes::Levels::L071::Gameplay::BreakingVice;

// The prohibition sign dropped at the reticle: a red ring that grows and fades in for its
// warning second, its warning and capture areas, and the obstacle it leaves.
void L071BuildInterdictionSymbol(engine::GameObject& root) {
    auto& sign = root.AddComponent<BV::InterdictionSymbol>();
    auto& icon = Place("InterdictionIcon", &root.transform(), {0, 0, -0.02f});
    // The small scale and the colour's alpha of 0 are where the growing and fading start, so a new
    // sign is unseen in its first moment.
    icon.transform().SetLocalScale({0.2f, 0.2f, 1});
    sign.navIconTransform = &icon.transform();
    sign.navIconRenderer = &L071Flat("l071_prohibition_sign_red", &icon.transform(), {0, 0, 0}, {1.4f, 1.4f}, {0.85f, 0.15f, 0.15f, 0.0f},
                                     kGameOrder + 6);
    auto area = [&](const char* name, float radius) -> engine::CircleCollider2D& {
        auto& go = Place(name, &root.transform(), {0, 0, 0});
        auto& circle = go.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(radius);
        circle.SetIsTrigger(true);
        return circle;
    };
    // The areas are nested: warning 1.6, capture 0.9, obstacle 0.6. A vice has a collider of
    // radius 0.45, so it touches the warning area from 2.05 away and the capture area from 1.35,
    // which leaves 0.7 between being warned and being in reach.
    sign.warningTrigger = &area("WarningTrigger", 1.6f);
    sign.captureTrigger = &area("CaptureTrigger", 0.9f);
    auto& obstacle = Place("NavObstacleGroup", &root.transform(), {0, 0, 0});
    auto& block = obstacle.AddComponent<engine::CircleCollider2D>();
    block.SetRadius(0.6f);
    block.SetIsTrigger(true);
    obstacle.AddComponent<engine::NavObstacle2D>();
    // The obstacle is an object of its own, so it can be switched on and off without the sign's
    // picture or its other areas.
    sign.navObstacleGroup = &obstacle.transform();
}

BreakingViceMiniGameController& BuildBreakingVice(engine::Transform* stage) {
    auto& go = Stage("BreakingVice", stage, "Break a bad habit");
    auto* t = &go.transform();
    auto& game = go.AddComponent<BreakingViceMiniGameController>();
    // The field the vices wander, and its navigation map.
    L071Flat("l071_vice_field_green", t, {0, -0.6f, 0.02f}, {13.0f, 8.4f}, {0.75f, 0.88f, 0.7f, 1}, kGameOrder);
    auto& mapObject = Place("ViceNavMap", t, {0, -0.6f, 0});
    auto& map = mapObject.AddComponent<engine::NavMap2D>();
    // The corners are relative to the map's object at (0, -0.6) and match the green field's 13.0
    // by 8.4. If the field is resized, this outline and the four walls have to change with it.
    map.SetOutline({{{-6.5f, -4.2f}, {6.5f, -4.2f}, {6.5f, 4.2f}, {-6.5f, 4.2f}}});
    map.SetObstacleLayers(0);
    // Room left for a vice's size: paths keep 0.4 from the edge, so a vice's middle stays within
    // 6.1 to the sides and 3.8 up and down. The three starting places lie well inside that.
    map.SetAgentRadius(0.4f);
    // The vices: a cigarette, a soda and a phone, each with its caught picture.
    const struct {
        const char* name;
        Vector3 at;
        Color c;
        Vector2 size;
    } vices[] = {{"ViceCigarette", {-4.0f, 1.5f, -0.03f}, {0.95f, 0.95f, 0.9f, 1}, {1.4f, 0.35f}},
                 {"ViceSoda", {3.5f, 1.0f, -0.03f}, {0.8f, 0.2f, 0.2f, 1}, {0.6f, 1.1f}},
                 {"VicePhone", {0.5f, -3.0f, -0.03f}, {0.2f, 0.2f, 0.25f, 1}, {0.7f, 1.2f}}};
    for (const auto& v : vices) {
        auto& viceObject = Place(v.name, t, v.at);
        auto& body = viceObject.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& collider = viceObject.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(0.45f);
        collider.SetIsTrigger(true);
        auto& agent = viceObject.AddComponent<engine::NavAgent2D>();
        agent.SetMap(&map);
        agent.SetStoppingDistance(0.2f);
        auto& vice = viceObject.AddComponent<BV::EvasiveVice>();
        vice.navAgent = &agent;
        vice.defaultIcon = &L071Flat(std::string("l071_") + v.name + "_icon", &viceObject.transform(), {0, 0, 0}, v.size, v.c, kGameOrder + 3);
        auto& caught = L071Flat(std::string("l071_") + v.name + "_caught_grey", &viceObject.transform(), {0, 0, 0}, v.size,
                                {0.55f, 0.55f, 0.55f, 1}, kGameOrder + 3);
        // The caught picture has the size, place and sorting order of the normal one, so just one
        // of the two may be active. It starts switched off as an object.
        caught.gameObject().SetActive(false);
        vice.capturedIcon = &caught;
        game.vices.emplace_back(&vice);
    }
    // The reticle, a body the mover pushes, kept on the field by four walls round it (the vices
    // and the signs have only triggers, so it passes over them).
    for (const auto& wall : {std::pair<Vector3, Vector2>{{0, 3.85f, 0}, {14.0f, 0.5f}}, {{0, -5.05f, 0}, {14.0f, 0.5f}},
                             {{-6.75f, -0.6f, 0}, {0.5f, 9.4f}}, {{6.75f, -0.6f, 0}, {0.5f, 9.4f}}}) {
        // The walls' inner faces lie on the field's edges: 3.85 - 0.25 = 3.6 at the top, -5.05 +
        // 0.25 = -4.8 at the bottom and 6.75 - 0.25 = 6.5 at the sides. They overlap at the
        // corners, so there is no gap to slip through.
        auto& go = Place("ReticleWall", t, wall.first);
        go.AddComponent<engine::BoxCollider2D>().SetSize(wall.second);
    }
    auto& reticle = Place("Reticle", t, {0, -0.6f, -0.05f});
    auto& reticleBody = reticle.AddComponent<engine::Rigidbody2D>();
    // The body has to be dynamic and its collider solid, unlike the pig's, because a kinematic
    // body or a trigger would pass through the walls.
    reticleBody.SetBodyType(engine::RigidbodyType2D::Dynamic);
    reticleBody.SetGravityScale(0.0f);
    reticleBody.SetFreezeRotation(true);
    auto slides = std::make_shared<engine::PhysicsMaterial2D>();
    slides->friction = 0.0f;  // along a wall at the speed pushed
    reticleBody.SetSharedMaterial(slides);
    // With a radius of 0.2 the reticle's middle stops 0.2 before the walls, at x 6.3 and at y 3.4
    // and -4.6, so a sign can be dropped almost anywhere on the field.
    reticle.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    auto& mover = reticle.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = &reticleBody;
    mover.SetMoveSpeed(300.0f);  // 6 units a second
    mover.easeStep = 0.3f;
    auto& reticleIcon = Place("ReticleIcon", &reticle.transform(), {0, 0, 0});
    L071Flat("l071_reticle_ring_black", &reticleIcon.transform(), {0, 0, 0}, {1.0f, 0.12f}, kInk, kGameOrder + 8);
    L071Flat("l071_reticle_cross_black", &reticleIcon.transform(), {0, 0, 0}, {0.12f, 1.0f}, kInk, kGameOrder + 8);
    game.reticleMover = &mover;
    game.reticleIcon = &reticleIcon.transform();
    // The signs' container belongs to the minigame, so signs hung under it are hidden along with
    // the game. The template is a recipe: the function is run for each sign that is made.
    game.interdictionSymbolContainer = &Place("InterdictionSymbols", t, {0, 0, -0.02f}).transform();
    game.interdictionSymbolTemplate = std::make_shared<engine::Prefab>("l071_interdiction_symbol", L071BuildInterdictionSymbol);
    return game;
}

void BuildL071() {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L071LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    // The flow is made first, since the page and its cameras are built for it and its fields are
    // filled in below.
    auto& flow = flowObject.AddComponent<L071LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L071_A0"});

    // ---- the page and the cameras
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamLivingRoom", {0, 0, -10}, kCameraSize);
    // The names run in the same order as the sequencer's miniGames list further down: entry 0 is
    // saving money in both and entry 4 breaking a vice. Change the two lists together.
    for (const char* name : {"VcamSavingMoney", "VcamWeightLoss", "VcamWakingEarly", "VcamLearnInstrument", "VcamBreakingVice"})
        flow.miniGameCams.emplace_back(&Scenes::Templates::AddVirtualCamera(rig, name, {0, 0, -10}, kCameraSize));
    // The position is the stage's plus the card's: x 1.5 - 4.4 = -2.9 and y -0.8 - 1.0 = -1.8.
    // Using kCardAt keeps the close view on the card when the card is moved.
    auto& scratchCam = Scenes::Templates::AddVirtualCamera(rig, "VcamScratchCard", kStageAt + Vector3{kCardAt.x, kCardAt.y, -10}, 4.0f);
    // Switched off at the start, so the close view does not compete with the other cameras before
    // the card is reached.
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
    // Under the room, and so in the same space as the scenery, while the sequencer below is a root
    // object. The minigames can be hidden without stopping the component that runs them.
    auto* st = &stage.transform();
    auto& sequencerObject = Place("ResolutionMiniGameManager", nullptr, {0, 0, 0});
    auto& input = sequencerObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    input.SetActivatedInIntroductionState(true);
    auto& sequencer = sequencerObject.AddComponent<ResolutionMiniGameManagerController>();
    sequencer.resolutionGameInput = &input;
    // The entries of a braced list are evaluated from left to right, so the minigames are also
    // built in this order. The list holds pointers; the components belong to their objects on the
    // stage. Saving money alone needs the page's camera, for scratching its card.
    sequencer.miniGames = {
        &BuildSavingMoney(st, rig.camera),
        &BuildWeightLoss(st),
        &BuildWakingEarly(st),
        &BuildLearnInstrument(st),
        &BuildBreakingVice(st),
    };
}

}  // namespace

// BuildL071 is in the unnamed namespace and cannot be called from another file, so this body is
// the way in to it.
MOMENTS_LEVEL_SCENE("L071") { BuildL071(); }
