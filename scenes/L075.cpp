// "L075": a photo shoot on a hike with Vickey. The screen shows the landscape through the
// camera: hills under a pale sky, a log cabin, a castle on the far ridge, a stone portal, a lone
// tree on a hill top and an otter by the river; a dark wood at the lower left where a crime plays
// out in three stages. The player moves the camera's framing box (a white outline) over it and
// takes photos; Adam's hand holds the camera at the lower right and presses its shutter button on
// every photo. 180 s into the play a bear walks out from the right, stops, and the level ends;
// Vickey's hand comes up from below and the level exits.
//
// The introduction opens on a bear sign (its own shot), then the view of the hike, then a split
// cutscene; the flow moves on to "Interaction" itself. The graph moves "Entry" on at once and has
// no timed move of its own.
//
// The camera's gallery, its cursor and pop-ups are built in scenes/L075/L075Gallery.cpp.
//
// Layout: see scenes/L075/L075Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>
#include <string_view>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/Common/CinemachineExtension/ScaleWithCameraZoom.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L075/Container/ViewController/BearAndCrimeScene.h"
#include "Codes/Levels/L075/Container/ViewController/CameraControllers.h"
#include "Codes/Levels/L075/Container/ViewController/HandControllers.h"
#include "Codes/Levels/L075/L075LevelFlow.h"
#include "Codes/Levels/L075/PhotoShootMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/L075/L075Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L075;
using namespace Codes::Levels::L075::Container::ViewController;
using namespace Scenes::L075;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

const Color kSkin(0.95f, 0.78f, 0.62f, 1);
const Color kInk(0.15f, 0.15f, 0.18f, 1);

void OnUiLayer(engine::GameObject& go) {
    go.SetLayer(Layer::LayerId::UI);
    for (auto* child : go.transform().children()) OnUiLayer(child->gameObject());
}

// An animator that rests in "Hidden" until `trigger`, then plays `clip` once (in the state named
// like the trigger) and stays there.
engine::Animator& TriggeredMove(engine::GameObject& go, const std::string& name, const std::string& trigger,
                                std::shared_ptr<engine::AnimationClip> clip) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter(trigger, engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& rest = layer.AddState("Hidden", Clip("Hidden", 1.0f, true));
    layer.AddState(trigger, clip);
    rest.AddTransition(trigger).If(trigger);
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// A sight of the hike: its pictures, its name under it in words (`shown`: "Lone tree", not the
// object's name), and the trigger a photo of it needs.
engine::GameObject& Sight(const char* name, const char* shown, EPhotoTarget target, engine::Transform* parent, const Vector3& at,
                          const Vector2& area) {
    auto& go = Place(name, parent, at);
    Trigger(go, area);
    go.AddComponent<PhotoTargetLocator>().photoTarget = target;
    // The name on a paper tag of its own, readable under a dark sight and on the dark ground alike.
    const Vector3 nameAt{0, -area.y * 0.5f - 0.35f, 0};
    PlainArea("l075_sight_name_tag_paper", &go.transform(), nameAt, {0.32f * static_cast<float>(std::string_view(shown).size()) + 0.5f, 0.6f},
              Color(0.96f, 0.94f, 0.86f, 1), -6);
    Label(std::string(name) + "Name", &go.transform(), nameAt, shown, 6.0f, {4.0f, 0.6f}, -5, kInk);
    return go;
}

void BuildLandscape(engine::Transform* hike) {
    PlainArea("l075_sky_pale_blue", hike, {0, 8.0f, 0}, {60, 24}, Color(0.72f, 0.85f, 0.95f, 1), -50);
    PlainArea("l075_far_ridge_blue_grey", hike, {0, 2.5f, 0}, {60, 3.0f}, Color(0.55f, 0.62f, 0.7f, 1), -45);
    PlainArea("l075_meadow_green", hike, {0, -7.0f, 0}, {60, 16}, Color(0.48f, 0.7f, 0.38f, 1), -40);
    PlainArea("l075_river_blue", hike, {10.0f, -2.2f, 0}, {14, 1.2f}, Color(0.3f, 0.55f, 0.85f, 1), -35);
    PlainArea("l075_wood_dark_green", hike, {-9.0f, -4.5f, 0}, {12, 6}, Color(0.2f, 0.38f, 0.22f, 1), -34);
    PlainArea("l075_path_sand", hike, {2.0f, -6.0f, 0}, {5, 6}, Color(0.86f, 0.78f, 0.58f, 1), -33);

    auto& cabin = Sight("Cabin", "Cabin", EPhotoTarget::Cabin, hike, kCabin, {3.2f, 2.8f});
    PlainArea("l075_cabin_logs_brown", &cabin.transform(), {0, -0.4f, 0}, {3.0f, 1.8f}, Color(0.55f, 0.35f, 0.2f, 1), -20);
    PlainArea("l075_cabin_roof_dark_red", &cabin.transform(), {0, 0.9f, 0}, {3.4f, 0.9f}, Color(0.5f, 0.15f, 0.12f, 1), -19);
    auto& castle = Sight("Castle", "Castle", EPhotoTarget::Castle, hike, kCastle, {3.4f, 3.0f});
    PlainArea("l075_castle_wall_stone", &castle.transform(), {0, -0.3f, 0}, {3.0f, 2.0f}, Color(0.62f, 0.6f, 0.58f, 1), -20);
    PlainArea("l075_castle_tower_left", &castle.transform(), {-1.2f, 0.9f, 0}, {0.7f, 1.2f}, Color(0.55f, 0.53f, 0.52f, 1), -19);
    PlainArea("l075_castle_tower_right", &castle.transform(), {1.2f, 0.9f, 0}, {0.7f, 1.2f}, Color(0.55f, 0.53f, 0.52f, 1), -19);
    auto& portal = Sight("Portal", "Portal", EPhotoTarget::Portal, hike, kPortal, {3.0f, 3.0f});
    PlainArea("l075_portal_arch_grey", &portal.transform(), {0, 0, 0}, {2.6f, 2.6f}, Color(0.45f, 0.45f, 0.5f, 1), -20);
    PlainArea("l075_portal_glow_violet", &portal.transform(), {0, -0.2f, 0}, {1.5f, 2.0f}, Color(0.6f, 0.35f, 0.85f, 1), -19);
    auto& otter = Sight("Otter", "Otter", EPhotoTarget::Otter, hike, kOtter, {2.6f, 1.8f});
    PlainArea("l075_otter_body_brown", &otter.transform(), {0, 0, 0}, {1.8f, 0.7f}, Color(0.45f, 0.3f, 0.2f, 1), -20);
    PlainArea("l075_otter_head_brown", &otter.transform(), {-1.0f, 0.3f, 0}, {0.6f, 0.55f}, Color(0.4f, 0.27f, 0.18f, 1), -19);
    auto& tree = Sight("LoneTree", "Lone tree", EPhotoTarget::LoneTree, hike, kLoneTree, {2.8f, 2.8f});
    PlainArea("l075_lone_tree_trunk", &tree.transform(), {0, -0.9f, 0}, {0.5f, 1.6f}, Color(0.4f, 0.25f, 0.12f, 1), -20);
    PlainArea("l075_lone_tree_crown_green", &tree.transform(), {0, 0.5f, 0}, {2.4f, 1.8f}, Color(0.2f, 0.5f, 0.2f, 1), -19);
}

// One stage of the crime: its own locator, its figures and its exit trigger (larger than the
// locator, so the box framing the stage lies inside it when it shows).
void CrimeStage(ECrimeScene stage, const char* name, engine::Transform* crime) {
    auto& holder = Place(std::string("CrimeScene") + name, crime, {0, 0, 0});
    auto* h = &holder.transform();
    auto& controller = holder.AddComponent<CrimeSceneController>();
    controller.scene = stage;
    auto& locatorObject = Place(std::string("CrimeScene") + name + "Target", h, {0, 0, 0});
    Trigger(locatorObject, {3.0f, 2.4f});
    auto& locator = locatorObject.AddComponent<PhotoTargetLocator>();
    locator.photoTarget = EPhotoTarget::CrimeScene;
    auto& group = Place(std::string("CrimeScene") + name + "Group", h, {0, 0, 0});
    auto* g = &group.transform();
    const Color coat(0.25f, 0.25f, 0.3f, 1), victim(0.8f, 0.75f, 0.3f, 1);
    switch (stage) {
        case ECrimeScene::Murder:
            PlainArea("l075_murder_killer_coat", g, {-0.6f, 0.1f, 0}, {0.7f, 1.8f}, coat, -10);
            PlainArea("l075_murder_victim_yellow", g, {0.6f, -0.1f, 0}, {0.7f, 1.6f}, victim, -10);
            PlainArea("l075_murder_knife_silver", g, {0.0f, 0.4f, 0}, {0.6f, 0.15f}, Color(0.85f, 0.85f, 0.9f, 1), -9);
            break;
        case ECrimeScene::Bury:
            PlainArea("l075_bury_killer_coat", g, {-0.8f, 0.1f, 0}, {0.7f, 1.8f}, coat, -10);
            PlainArea("l075_bury_grave_earth", g, {0.6f, -0.6f, 0}, {1.8f, 0.6f}, Color(0.35f, 0.22f, 0.12f, 1), -10);
            PlainArea("l075_bury_spade_grey", g, {-0.2f, 0.0f, 0}, {0.15f, 1.4f}, Color(0.5f, 0.5f, 0.5f, 1), -9);
            break;
        case ECrimeScene::Break:
            PlainArea("l075_break_killer_coat", g, {-0.3f, 0.1f, 0}, {0.7f, 1.8f}, coat, -10);
            PlainArea("l075_break_sandwich_tan", g, {0.5f, 0.3f, 0}, {0.6f, 0.35f}, Color(0.9f, 0.75f, 0.5f, 1), -9);
            PlainArea("l075_break_grave_mound", g, {0.9f, -0.7f, 0}, {1.4f, 0.4f}, Color(0.35f, 0.22f, 0.12f, 1), -10);
            break;
    }
    auto& exitObject = Place(std::string("CrimeScene") + name + "Exit", h, {0, 0, 0});
    auto& exit = Trigger(exitObject, {6.0f, 5.0f});
    controller.targetLocator = &locator;
    controller.sceneGroup = g;
    controller.exitTrigger = &exit;
}

void BuildCrimeScene(engine::Transform* hike) {
    auto& crime = Place("CrimeScene", hike, kCrimeScene);
    CrimeStage(ECrimeScene::Murder, "Murder", &crime.transform());
    CrimeStage(ECrimeScene::Bury, "Bury", &crime.transform());
    CrimeStage(ECrimeScene::Break, "Break", &crime.transform());
}

void BuildBear(engine::Transform* hike) {
    auto& bear = Place("Bear", hike, kBearHome);
    auto& walker = Place("BearWalker", &bear.transform(), {0, 0, 0});
    auto out = Clip("Out", 3.0f, false);
    out->SetCurve("BearWalker", engine::AnimatedProperty::LocalPositionX, {{0, 0}, {3.0f, kBearWalkX - kBearHome.x}});
    auto& animator = TriggeredMove(bear, "L075Bear", "Out", out);
    auto& controller = bear.AddComponent<BearController>();
    controller.bearAnimator = &animator;
    controller.spineController = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        walker, {.level = "L075", .skeleton = "Bear_SkeletonData", .skin = "Bear", .sortingOrder = 30});
}

void BuildHands(engine::Transform* hike, PhotoShootMainActorController&) {
    // Adam's right hand with the camera at the lower right.
    auto& camera = Place("DigitalCamera", hike, {8.5f, -6.8f, 0});
    auto* c = &camera.transform();
    auto& body = PlainArea("l075_camera_body_black", c, {0, 0, 0}, {5.0f, 3.0f}, Color(0.12f, 0.12f, 0.14f, 1), 60);
    auto& frame = PlainArea("l075_camera_screen_frame", c, {-0.4f, 0, 0}, {3.2f, 2.2f}, Color(0.3f, 0.32f, 0.36f, 1), 61);
    PlainArea("l075_camera_lens_grey", c, {1.7f, 0.2f, 0}, {1.0f, 1.0f}, Color(0.45f, 0.45f, 0.5f, 1), 62);
    auto& cameraController = camera.AddComponent<DigitalCameraController>();
    cameraController.cameraBodyRenderer = &body;
    cameraController.cameraFrameRenderer = &frame;
    auto& button = Place("ShutterButton", c, {1.6f, 1.75f, 0});
    PlainArea("l075_shutter_button_red", &button.transform(), {0, 0, 0}, {0.8f, 0.35f}, Color(0.8f, 0.15f, 0.15f, 1), 59);
    PlainArea("l075_adam_hand_skin", c, {2.8f, -0.6f, 0}, {1.6f, 2.4f}, kSkin, 63);
    // The index finger's first joint, from the palm up the camera's side to the bending part.
    PlainArea("l075_adam_index_base_skin", c, {2.45f, 1.55f, 0}, {0.45f, 1.9f}, kSkin, 63);
    auto& pivot = Place("AdamIndexPivot", c, {2.4f, 2.15f, 0});
    PlainArea("l075_adam_index_finger_skin", &pivot.transform(), {-0.5f, 0.35f, 0}, {1.1f, 0.4f}, kSkin, 64);
    auto& hand = camera.AddComponent<AdamHandController>();
    hand.rightIndexPivotTransform = &pivot.transform();
    hand.shutterButtonTransform = &button.transform();

    // Vickey's hand, below the view until "End".
    auto& vickey = Place("VickeyHand", hike, {-11.0f, -15.0f, 0});
    auto& look = Place("VickeyHandLook", &vickey.transform(), {0, 0, 0});
    PlainArea("l075_vickey_hand_skin", &look.transform(), {0, 0, 0}, {2.0f, 3.0f}, Color(0.93f, 0.74f, 0.6f, 1), 65);
    PlainArea("l075_vickey_sleeve_pink", &look.transform(), {0, -2.2f, 0}, {2.4f, 1.6f}, Color(0.9f, 0.5f, 0.65f, 1), 65);
    auto show = Clip("Show", 1.0f, false);
    show->SetCurve("VickeyHandLook", engine::AnimatedProperty::LocalPositionY, {{0, 0}, {1.0f, 10.5f}}, engine::CurveInterpolation::Smooth);
    auto& animator = TriggeredMove(vickey, "L075VickeyHand", "Show", show);
    vickey.AddComponent<VickeyHandController>().vickeyHandAnimator = &animator;
    OnUiLayer(camera);
    OnUiLayer(vickey);
}

PhotoShootMainActorController& BuildFramingBox(engine::Transform* hike) {
    auto& box = Place("FramingBox", hike, kBoxStart);
    box.SetLayer(Layer::LayerId::Player);
    FloatingBody(box).SetMass(1);
    auto& collider = Trigger(box, {kBoxWidth, kBoxHeight});
    auto& mover = box.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = box.GetComponent<engine::Rigidbody2D>();
    mover.moveSpeed = 450.0f;
    mover.easeStep = 0.25f;
    auto& input = box.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& interactor = box.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByTrigger;
    interactor.actorCollider = &collider;
    box.AddComponent<PhotoTargetBoxLocator>();
    // The outline: four white bars and the corner marks.
    const Color white(0.98f, 0.98f, 0.98f, 1);
    auto* b = &box.transform();
    PlainArea("l075_box_edge_top", b, {0, kBoxHeight * 0.5f, 0}, {kBoxWidth, 0.1f}, white, 70);
    PlainArea("l075_box_edge_bottom", b, {0, -kBoxHeight * 0.5f, 0}, {kBoxWidth, 0.1f}, white, 70);
    PlainArea("l075_box_edge_left", b, {-kBoxWidth * 0.5f, 0, 0}, {0.1f, kBoxHeight}, white, 70);
    PlainArea("l075_box_edge_right", b, {kBoxWidth * 0.5f, 0, 0}, {0.1f, kBoxHeight}, white, 70);
    PlainArea("l075_box_centre_mark", b, {0, 0, 0}, {0.3f, 0.3f}, white, 70);
    auto& actor = box.AddComponent<PhotoShootMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.smoothMover = &mover;
    actor.interactableActor = &interactor;
    actor.photoTargetBox = &collider;
    actor.screenXRange = {kBoxMinX, kBoxMaxX};
    actor.screenYRange = {kBoxMinY, kBoxMaxY};

    // The capture burst, at the box.
    auto& burst = Place("CapturedTargetParticles", b, {0, 0, 0}).AddComponent<engine::ParticleSystem>();
    burst.main.playOnAwake = false;
    burst.main.loop = false;
    burst.main.duration = 0.3f;
    burst.main.startLifetime = 0.4f;
    burst.main.startSpeed = engine::MinMaxCurve(2.0f, 4.0f);
    burst.main.startSize = 0.2f;
    burst.main.maxParticles = 40;
    burst.main.startColor = Color(1.0f, 0.95f, 0.5f, 1);
    burst.emission.rateOverTime = 0.0f;
    burst.emission.SetBursts({engine::ParticleSystem::Burst{.time = 0.0f, .count = 20.0f}});
    burst.renderer().SetSortingOrder(71);

    // The flash over the whole view.
    auto& flashObject = Place("ShutterFlash", hike, {0, 0, 0});
    auto& flash = PlainArea("l075_shutter_flash_white", &flashObject.transform(), {0, 0, 0}, {36, 20}, Color(1, 1, 1, 0), 700);
    auto& shutter = flashObject.AddComponent<ShutterController>();
    shutter.shutterFlashRenderer = &flash;
    shutter.capturedTargetParticles = &burst;
    OnUiLayer(flashObject);
    return actor;
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);

    // ---- the flow: "Entry" moves on at once; the flow itself moves on to "Interaction".
    auto& flowObject = engine::GameObject::Create("L075LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L075LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L075_A0", "L075_A1", "L075_A2", "L075_A3"});
    // The level's volume: the sound's unit on the fader's object, the music's on its own.
    using Codes::Modules::AudioSystem::SoundEventParameterDefine;
    using Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;
    auto& volumeObject = engine::GameObject::Create("GlobalVolumeControl", &flowObject.transform());
    volumeObject.AddComponent<AudioPlayableWithSelectorUnit>().rptcSelector.RtpcId = SoundEventParameterDefine::Global_Sound_Volume;
    auto& volume = volumeObject.AddComponent<Codes::Levels::Common::Audio::GlobalVolumeControl>();
    auto& bgm = Place("BgmVolumeUnit", &flowObject.transform(), {0, 0, 0}).AddComponent<AudioPlayableWithSelectorUnit>();
    bgm.rptcSelector.RtpcId = SoundEventParameterDefine::Global_Music_Volume;
    volume.bgmVolumeUnit = &bgm;
    flow.globalVolumeControl = &volume;

    // ---- the page and the cameras: the hike, the introduction's view and the bear sign's shot
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamHike", {0, 0, -10}, 9.0f).SetPriority(10);
    auto& introView = Scenes::Templates::AddVirtualCamera(rig, "VcamIntroView", {0, 1.0f, -10}, 8.0f);
    introView.SetPriority(20);
    // The sign's shot frames it in the split's left panel (the page opens split, Vickey's panel at
    // the right): the camera stands right of the sign by the panel's offset from the frame's middle.
    auto& bearSign = Scenes::Templates::AddVirtualCamera(rig, "VcamBearSign", {kBearSign.x + kBearSignShotOffsetX, kBearSign.y, -10}, 5.0f);
    bearSign.SetPriority(30);
    flow.introViewCamera = &introView;
    // The introduction's second panel, at the right while the page is split: Vickey at the
    // trail head, keen on photos. The split cutscene slides it out and shows the view whole.
    rig.frame->SetClipValue(kIntroClipValue);
    // Its holder is a part of the page: the panel keeps its place and size on the screen while the
    // brain zooms from the bear sign's close shot out to the view (it was drawn 9/5 its size,
    // its words past the frame's right edge).
    auto& vickeyHolder = Place("IntroVickeyPanelHolder", &rig.camera->transform(), {0, 0, 10});
    if (auto* zoom = rig.camera->gameObject().GetComponent<Codes::Levels::Common::CinemachineExtension::ScaleWithCameraZoom>())
        zoom->parts.emplace_back(&vickeyHolder.transform());
    auto& vickeyPanel = Place("IntroVickeyPanel", &vickeyHolder.transform(), {kIntroPanelX, 0, 0});
    auto* vp = &vickeyPanel.transform();
    PlainArea("l075_intro_panel_trail_sky", vp, {0, 0, 0}, {11.0f, 18}, Color(0.8f, 0.9f, 0.95f, 1), 600);
    PlainArea("l075_intro_panel_vickey_coat_pink", vp, {0, -4.0f, 0}, {3.0f, 6.0f}, Color(0.9f, 0.5f, 0.65f, 1), 601);
    PlainArea("l075_intro_panel_vickey_face", vp, {0, 0.3f, 0}, {2.0f, 2.0f}, Color(0.93f, 0.74f, 0.6f, 1), 602);
    // Her words just over her head, below the sticker bar.
    Label("IntroVickeySays", vp, {0, 2.4f, 0}, "Let's take photos!", 8.0f, {9.0f, 1.4f}, 603, kInk);
    flow.cutsceneControl.cutscene2 = vp;
    flow.cutsceneControl.cutscene2SplitX = kIntroPanelX;
    flow.cutsceneControl.cutscene2EndX = 40.0f;
    // The panel hangs from the level's camera: on "Exit" it stays in the hike's world, so the
    // page's transition moves the camera away from it rather than carrying it along.
    flow.reParentOnExitTransforms.emplace_back(vp);
    flow.introBearSignCamera = &bearSign;

    auto& hike = engine::GameObject::Create("Hike");
    auto* h = &hike.transform();
    // The sign the introduction opens on.
    auto& sign = Place("BearSign", h, kBearSign);
    PlainArea("l075_bear_sign_post_wood", &sign.transform(), {0, -2.5f, 0}, {0.5f, 4.0f}, Color(0.45f, 0.3f, 0.15f, 1), -5);
    PlainArea("l075_bear_sign_board_yellow", &sign.transform(), {0, 0.5f, 0}, {7.0f, 3.0f}, Color(0.95f, 0.8f, 0.2f, 1), -4);
    Label("BearSignText", &sign.transform(), {0, 0.5f, 0}, "BEWARE OF BEARS", 9.0f, {6.5f, 1.5f}, -3, kInk);
    PlainArea("l075_bear_sign_backdrop_green", &sign.transform(), {0, 0, 0}, {60, 36}, Color(0.62f, 0.8f, 0.52f, 1), -6);

    BuildLandscape(h);
    BuildCrimeScene(h);
    BuildBear(h);
    auto& actor = BuildFramingBox(h);
    BuildHands(h, actor);
    BuildGallery(&actor.transform());
    // What a photo must not show: the box's outline and burst, the flash, the hands.
    for (auto* part : actor.transform().children()) OnUiLayer(part->gameObject());
}

}  // namespace

MOMENTS_LEVEL_SCENE("L075") { BuildLevel(); }
