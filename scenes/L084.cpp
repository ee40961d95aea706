// "L084": a midlife crisis. Night in Adam's bedroom: he lies awake in his bed at the left, the
// window with its curtain in the middle of the back wall, his desk with a lamp at the right.
// Over his head on the pillow his thoughts rise in four bubbles: counting sheep over a fence (the
// player raises and lowers it), a tightrope walk, a snail race and a crying baby. The player can
// make him get up and walk to the bed, the curtain and the desk, where a spell of work brings the
// morning nearer. The level ends when the 25th sheep has cleared the fence, or when morning comes.
//
// The flow moves "Introduction" to "Interaction" itself (after the introduction's split and the
// sheep game's start); the graph moves "End" to "Exit" after kEndToExit. Every minigame actor
// takes Adam's own game input.
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L084/Container/ViewController/BedroomControllers.h"
#include "Codes/Levels/L084/Container/ViewController/MiniGameControllers.h"
#include "Codes/Levels/L084/Container/ViewController/SheepGameControllers.h"
#include "Codes/Levels/L084/Interaction/BedroomInteractables.h"
#include "Codes/Levels/L084/L084LevelFlow.h"
#include "Codes/Levels/L084/MidlifeCrisisMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/L084/L084Parts.h"
#include "scenes/L084/L084Scene.h"
#include "scenes/Templates/FreeWalker.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L084;
using namespace Codes::Levels::L084::Container::ViewController;
using namespace Scenes::L084;
using namespace Scenes::Templates::BuilderNames;
using Scenes::Templates::PlainArea;
using Scenes::Templates::Place;
namespace Layer = Brinvale::Constants;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using Face = Scenes::Templates::WalkSpotOptions::Face;
using engine::AnimatedProperty;

void BuildRoom(engine::Transform* t, engine::Transform* camera) {
    PlainArea("l084_wall_night_indigo", t, {0, 1.5f, 0}, {40, 17}, Color(0.7f, 0.72f, 0.86f, 1), -90);
    PlainArea("l084_floor_boards_umber", t, {0, kGroundY - 1.0f, 0}, {40, 4.0f}, Color(0.8f, 0.68f, 0.56f, 1), -89);
    PlainArea("l084_skirting_dark", t, {0, kGroundY + 1.0f, 0}, {40, 0.3f}, Color(0.26f, 0.22f, 0.24f, 1), -88);
    // The window: the sky behind it turns from night to day.
    auto& window = Place("Window", t, {kCurtainX, -1.4f, 0});
    PlainArea("l084_window_frame_cream", &window.transform(), {0, 0, 0}, {5.2f, 4.6f}, Color(0.9f, 0.88f, 0.8f, 1), -80);
    auto& sky = Place("Sky", &window.transform(), {0, 0, 0});
    auto& night = PlainArea("l084_sky_night_navy", &sky.transform(), {0, 0, 0}, {4.6f, 4.0f}, Color(0.1f, 0.12f, 0.3f, 1), -79);
    night.gameObject().SetName("NightSky");
    auto& moon = PlainArea("l084_moon_pale", &sky.transform(), {1.2f, 1.0f, 0}, {0.7f, 0.7f}, Color(0.95f, 0.93f, 0.75f, 1), -78);
    auto& day = PlainArea("l084_sky_morning_gold", &sky.transform(), {0, 0, 0}, {4.6f, 4.0f}, Color(1.0f, 0.84f, 0.55f, 1), -79);
    day.gameObject().SetName("DaySky");
    day.gameObject().SetActive(false);
    auto nightClip = Scenes::Templates::Clip("L084SkyNight", 1.0f, true);
    nightClip->SetCurve("NightSky", AnimatedProperty::Active, {{0, 1}, {1, 1}});
    nightClip->SetCurve("DaySky", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto dayClip = Scenes::Templates::Clip("L084SkyDay", 1.0f, true);
    dayClip->SetCurve("NightSky", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    dayClip->SetCurve("DaySky", AnimatedProperty::Active, {{0, 1}, {1, 1}});
    moon.gameObject().SetName("Moon");
    nightClip->SetCurve("Moon", AnimatedProperty::Active, {{0, 1}, {1, 1}});
    dayClip->SetCurve("Moon", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto& skyAnimator = sky.AddComponent<engine::Animator>();
    skyAnimator.SetController(Scenes::Templates::TriggeredStates("L084Sky", {nightClip, dayClip}, {{"Day", "L084SkyDay"}}));
    auto& skyController = sky.AddComponent<Bedroom::SkyController>();
    skyController.skyAnimator = &skyAnimator;
    (void)camera;
}

// The curtain over the window: drawn open (two narrow drapes at the sides) or closed (one drape).
void BuildCurtain(engine::Transform* t) {
    auto& curtain = Place("Curtain", t, {kCurtainX, -1.4f, 0});
    auto& punch = Place("CurtainPunch", &curtain.transform(), {0, 0, 0});
    auto& opened = Place("CurtainOpen", &punch.transform(), {0, 0, 0});
    PlainArea("l084_curtain_drape_wine", &opened.transform(), {-2.5f, 0.1f, 0}, {1.0f, 5.0f}, Color(0.55f, 0.18f, 0.26f, 1), -70);
    PlainArea("l084_curtain_drape_wine", &opened.transform(), {2.5f, 0.1f, 0}, {1.0f, 5.0f}, Color(0.55f, 0.18f, 0.26f, 1), -70);
    auto& closed = Place("CurtainClosed", &punch.transform(), {0, 0, 0});
    PlainArea("l084_curtain_closed_wine", &closed.transform(), {0, 0.1f, 0}, {5.8f, 5.0f}, Color(0.55f, 0.18f, 0.26f, 1), -70);
    auto& item = Scenes::Templates::Touchable<Interaction::CurtainInteractable>(curtain.transform(), {2.0f, 3.0f}, {0, -4.2f, 0}, "Touch",
                                                                                "CurtainTouch");
    item.openedCurtain = &opened.transform();
    item.closedCurtain = &closed.transform();
    item.punchPoint = &punch.transform();
    item.interactionTrigger = item.gameObject().GetComponent<engine::Collider2D>();
    item.interactableMoveTarget = &Scenes::Templates::WalkSpot("CurtainSpot", {kCurtainSpotX, kGroundY, 0}, {.endFace = Face::Right, .speed = 5.0f});
}

// The desk: the figure of Adam at work (shown while "Sit" holds), the lamp, and the picture that
// covers the view while he works.
void BuildDesk(engine::Transform* t, engine::Transform* camera) {
    auto& desk = Place("Desk", t, {kDeskX, kGroundY, 0});
    PlainArea("l084_desk_top_walnut", &desk.transform(), {0, 2.2f, 0}, {4.6f, 0.4f}, Color(0.45f, 0.3f, 0.2f, 1), -40);
    PlainArea("l084_desk_leg_walnut", &desk.transform(), {-2.0f, 1.0f, 0}, {0.3f, 2.0f}, Color(0.4f, 0.27f, 0.18f, 1), -41);
    PlainArea("l084_desk_leg_walnut", &desk.transform(), {2.0f, 1.0f, 0}, {0.3f, 2.0f}, Color(0.4f, 0.27f, 0.18f, 1), -41);
    PlainArea("l084_desk_laptop_grey", &desk.transform(), {0.6f, 2.8f, 0}, {1.4f, 0.9f}, Color(0.6f, 0.62f, 0.66f, 1), -39);
    PlainArea("l084_desk_lamp_yellow", &desk.transform(), {1.8f, 3.2f, 0}, {0.6f, 1.2f}, Color(0.95f, 0.85f, 0.4f, 1), -39);
    auto& chair = Place("Chair", &desk.transform(), {-1.0f, 0, 0});
    PlainArea("l084_chair_back_teal", &chair.transform(), {-0.8f, 2.2f, 0}, {0.3f, 2.6f}, Color(0.2f, 0.45f, 0.48f, 1), -38);
    PlainArea("l084_chair_seat_teal", &chair.transform(), {0, 1.2f, 0}, {1.6f, 0.3f}, Color(0.2f, 0.45f, 0.48f, 1), -38);
    auto& worker = Place("WorkingAdam", &desk.transform(), {-1.0f, 1.2f, 0});
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        worker, {.level = "L084", .skeleton = "AdamDesk_SkeletonData", .skin = "Adam_Teen_Sit", .sortingOrder = -37, .scale = 1.4f,
                 .clip = "Sit_Back_Chair"});
    worker.SetActive(false);
    auto emptyClip = Scenes::Templates::Clip("L084DeskEmpty", 1.0f, true);
    emptyClip->SetCurve("WorkingAdam", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto seatedClip = Scenes::Templates::Clip("L084DeskSeated", 1.0f, true);
    seatedClip->SetCurve("WorkingAdam", AnimatedProperty::Active, {{0, 1}, {1, 1}});
    auto& deskAnimator = desk.AddComponent<engine::Animator>();
    deskAnimator.SetController(BoolStates("L084Desk", "Sit", "Empty", emptyClip, "Seated", seatedClip));
    // The cover: over the whole view, above the page.
    auto& fade = PlainArea("l084_work_fade_black", camera, {0, 0, 10}, {40, 24}, Color(0.02f, 0.02f, 0.04f, 0), 900,
                           Scenes::Templates::kPageSortingLayer);
    auto& item = Scenes::Templates::Touchable<Interaction::DeskInteractable>(desk.transform(), {3.0f, 3.0f}, {-1.0f, 1.5f, 0}, "Touch",
                                                                             "DeskTouch");
    item.deskAnimator = &deskAnimator;
    item.fadeFilter = &fade;
    item.spineController = spine;
    item.interactableMoveTarget = &Scenes::Templates::WalkSpot("DeskSpot", {kDeskSpotX, kGroundY, 0}, {.endFace = Face::Right, .speed = 5.0f});
}

struct BedParts {
    engine::Transform* lyingAdam;
    Bedroom::BedController* bed;
};

// The bed, Adam lying in it (his face on the pillow), and the animator that gets him up
// ("WakeUp": the 1 s "GetUp", which gives his walking back as it ends, then "Up") and puts him
// back ("LieDown": "Lie"). Its curves show the lying Adam or the walking one.
BedParts BuildBed(engine::Transform* bedroom) {
    auto& bedObject = Place("Bed", bedroom, kBed);
    PlainArea("l084_bed_frame_oak", &bedObject.transform(), {0, -0.4f, 0}, {7.4f, 1.6f}, Color(0.55f, 0.38f, 0.24f, 1), -30);
    PlainArea("l084_bed_headboard_oak", &bedObject.transform(), {-3.5f, 0.8f, 0}, {0.5f, 3.6f}, Color(0.5f, 0.34f, 0.2f, 1), -31);
    PlainArea("l084_pillow_white", &bedObject.transform(), {-2.6f, 0.8f, 0}, {1.6f, 0.7f}, Color(0.95f, 0.95f, 0.92f, 1), -29);
    auto& lying = Place("LyingAdam", &bedObject.transform(), {0, 0, 0});
    PlainArea("l084_blanket_lying_adam_blue", &lying.transform(), {0.6f, 0.55f, 0}, {5.6f, 0.9f}, Color(0.35f, 0.5f, 0.8f, 1), -28);
    auto& bedAnimator = bedroom->gameObject().AddComponent<engine::Animator>();
    auto lie = Scenes::Templates::Clip("L084BedLie", 1.0f, true);
    lie->SetCurve("Bed/LyingAdam", AnimatedProperty::Active, {{0, 1}, {1, 1}});
    lie->SetCurve("Adam/Look", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto getUp = Scenes::Templates::Clip("L084BedGetUp", 1.0f, false);
    getUp->SetCurve("Bed/LyingAdam", AnimatedProperty::Active, {{0, 1}, {0.5f, 1}, {0.51f, 0}, {1, 0}});
    getUp->SetCurve("Adam/Look", AnimatedProperty::Active, {{0, 0}, {0.5f, 0}, {0.51f, 1}, {1, 1}});
    auto up = Scenes::Templates::Clip("L084BedUp", 1.0f, true);
    up->SetCurve("Bed/LyingAdam", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    up->SetCurve("Adam/Look", AnimatedProperty::Active, {{0, 1}, {1, 1}});
    auto controller = std::make_shared<engine::AnimatorController>("L084Bed");
    controller->AddParameter("WakeUp", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("LieDown", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& lieState = layer.AddState("Lie", lie);
    auto& getUpState = layer.AddState("GetUp", getUp);
    auto& upState = layer.AddState("Up", up);
    getUpState.AddBehaviour<BedAnimatorStateBehavior>();
    lieState.AddTransition("GetUp").If("WakeUp");
    auto& done = getUpState.AddTransition("Up");
    done.hasExitTime = true;
    done.exitTime = 1.0f;
    upState.AddTransition("Lie").If("LieDown");
    bedAnimator.SetController(controller);
    auto& bed = bedObject.AddComponent<Bedroom::BedController>();
    bed.bedAnimator = &bedAnimator;
    auto& item = Scenes::Templates::Touchable<Interaction::BedInteractable>(bedObject.transform(), {3.0f, 3.0f}, {2.6f, -0.2f, 0}, "Touch",
                                                                            "BedTouch");
    item.interactableMoveTarget = &Scenes::Templates::WalkSpot("BedSpot", {kBedSpotX, kGroundY, 0}, {.endFace = Face::Left, .speed = 5.0f});
    return {&lying.transform(), &bed};
}

// Adam's face on the pillow: asleep, awake or stressed, punched at each change.
void BuildHead(engine::Transform* lyingAdam) {
    auto& headObject = Place("AdamHead", lyingAdam, kPillowHead - kBed);
    auto& punch = Place("HeadPunch", &headObject.transform(), {0, 0, 0});
    auto face = [&punch](const char* name, const char* picture, const Color& skin, const Color& eyes, float eyeHeight) {
        auto& f = Place(name, &punch.transform(), {0, 0, 0});
        PlainArea(std::string("l084_head_") + picture, &f.transform(), {0, 0, 0}, {1.3f, 1.3f}, skin, -27);
        PlainArea(std::string("l084_eyes_") + picture, &f.transform(), {0.15f, 0.15f, 0}, {0.8f, eyeHeight}, eyes, -26);
        PlainArea("l084_hair_dark_brown", &f.transform(), {-0.55f, 0.1f, 0}, {0.3f, 1.3f}, Color(0.3f, 0.2f, 0.14f, 1), -26);
        return &f.transform();
    };
    auto& head = headObject.AddComponent<AdamHeadController>();
    head.asleepHead = face("AsleepHead", "asleep_calm", Color(0.93f, 0.78f, 0.64f, 1), Color(0.35f, 0.25f, 0.2f, 1), 0.08f);
    head.awakeHead = face("AwakeHead", "awake_staring", Color(0.93f, 0.78f, 0.64f, 1), Color(0.98f, 0.98f, 0.98f, 1), 0.3f);
    head.stressedHead = face("StressedHead", "stressed_red", Color(0.96f, 0.55f, 0.5f, 1), Color(0.98f, 0.98f, 0.98f, 1), 0.42f);
    head.punchPoint = &punch.transform();
    headObject.AddComponent<ViewTarget>();
}

Codes::Modules::InputSystem::GameInput* BuildAdam(engine::Transform* bedroom, Bedroom::BedController& bed) {
    auto& adam = Place("Adam", bedroom, kAdamStart);
    adam.SetLayer(Layer::LayerId::Player);
    auto [body, input, mover] = Scenes::Templates::AddFreeWalker(adam);
    auto& own = adam.AddComponent<engine::CircleCollider2D>();
    own.SetRadius(0.4f);
    own.SetOffset({0, 0.4f});
    auto& interactor = Scenes::Templates::AddReachOnChild(adam, {0, 1.2f, 0}, 1.4f, 4.2f);
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L084", .skeleton = "AdamPajama_SkeletonData", .skin = "Adam_Young_Pajama", .sortingOrder = 0, .scale = 1.5f});
    mover.spineController = spine;
    auto& actor = adam.AddComponent<MidlifeCrisisMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    bed.mainActor = &actor;
    Scenes::Templates::FloorEdges(bedroom, -14.5f, 14.5f, kGroundY - 1.0f, kGroundY + 0.8f, Layer::LayerId::Player);
    return &input;
}

void BuildL084() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);
    auto& flowObject = engine::GameObject::Create("L084LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L084LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L084_A0", "L084_A1", "L084_A2", "L084_A3"});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    // The splits cut the picture of the level's camera where it stands: its place in both layouts.
    Scenes::Templates::ShootFromLevelCamera(flow, rig);

    auto& bedroom = Place("Bedroom", nullptr, {0, 0, 0});
    BuildRoom(&bedroom.transform(), &rig.camera->transform());
    BuildCurtain(&bedroom.transform());
    BuildDesk(&bedroom.transform(), &rig.camera->transform());
    const BedParts bed = BuildBed(&bedroom.transform());
    BuildHead(bed.lyingAdam);
    auto* input = BuildAdam(&bedroom.transform(), *bed.bed);
    BuildThoughtBubbles(*input);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L084") { BuildL084(); }
