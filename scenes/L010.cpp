// "L010": a spooky night. Adam lies in bed in his dark bedroom and tries to fall asleep; the view
// is his eyes', a thin strip of it his vision. Spooky things appear in the dark by a timetable
// (a coat on the chair, a ghost at the window, a toy on the shelf, a huge bear by the bed), his
// hand can reach out to the bedside light switch (a plain one, a haunted one and a pairs board,
// one per light-switch game level), and dad comes in to switch the light off again.
//
// The flow object runs the five level states. The graph moves "Introduction" to "Interaction"
// after a 2 s intro (no code does) and "End" to "Exit" after the 3 s end clip; the eyelids send
// "End" once the eyes have closed. Cameras: the eyes' camera "VcamEyes" (the main actor turns
// it) and the wider intro-and-end camera above it, live in the intro and at the end.
//
// Layout: see scenes/L010/L010Scene.h. No art exists: every picture is a stand-in named after
// what it shows; the dark is two translucent masks over the room.
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/Title/LevelTitleController.h"
#include "Codes/Levels/L010/Container/ViewController/DadAndRoomLightController.h"
#include "Codes/Levels/L010/Container/ViewController/LightSwitchGames.h"
#include "Codes/Levels/L010/Container/ViewController/SpookyEyelidController.h"
#include "Codes/Levels/L010/Container/ViewController/SpookyItems.h"
#include "Codes/Levels/L010/HandSubController.h"
#include "Codes/Levels/L010/Interaction/LightSwitches.h"
#include "Codes/Levels/L010/L010LevelFlow.h"
#include "Codes/Levels/L010/SpookyNightMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/L010/L010Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L010;
using namespace Codes::Levels::L010::Container::ViewController;
using namespace Codes::Levels::L010::Interaction;
using Scenes::Templates::AddProp;
using Scenes::Templates::FloatingBody;
using Scenes::Templates::Place;
using Scenes::Templates::Trigger;
using engine::Vector3;

// A switch plate with its on and off pictures and its trigger.
template <class TSwitch>
TSwitch& Switch(const std::string& name, engine::Transform* parent, const Vector3& at, const char* colourName) {
    auto& go = Place(name, parent, at);
    Trigger(go, {1.4f, 1.8f});
    AddProp(std::string("l010_switch_plate_") + colourName, &go.transform(), {0, 0, 0}, {1.4f, 1.8f}, 120);
    auto& on = AddProp("l010_switch_lever_up_on", &go.transform(), {0, 0.3f, 0}, {0.5f, 0.7f}, 121);
    auto& off = AddProp("l010_switch_lever_down_off", &go.transform(), {0, -0.3f, 0}, {0.5f, 0.7f}, 121);
    on.gameObject().SetActive(false);
    auto& s = go.AddComponent<TSwitch>();
    s.lightSwitchOn = &on.transform();
    s.lightSwitchOff = &off.transform();
    return s;
}

SpookyItemController& Spooky(const std::string& name, const Vector3& at, const engine::Vector2& size, engine::Transform& parent) {
    auto& go = Place(name, &parent, at);
    AddProp(name, &go.transform(), {0, 0, 0}, size, 110);
    auto& item = go.AddComponent<SpookyItemController>();
    item.focusPoint = &go.transform();
    go.AddComponent<ViewTarget>();  // what the eyes are drawn to
    return item;
}

std::shared_ptr<engine::AnimatorController> IntroAndEndController() {
    auto controller = std::make_shared<engine::AnimatorController>("L010IntroAndEnd");
    controller->AddParameter("ToIntro", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("ToEnd", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    layer.AddState("Intro", std::make_shared<engine::AnimationClip>("Intro", 2.0f, false));
    // The end: Adam asleep at last, the moonlight from the window widens across the quiet room.
    auto end = std::make_shared<engine::AnimationClip>("End", 3.0f, false);
    end->SetCurve("Moonlight", engine::AnimatedProperty::LocalScaleX, {{0.0f, 0.0f}, {1.5f, 1.0f}});
    end->SetCurve("Moonlight", engine::AnimatedProperty::LocalScaleY, {{0.0f, 1.0f}});
    layer.AddState("End", end);
    layer.AddAnyStateTransition("Intro").If("ToIntro");
    layer.AddAnyStateTransition("End").If("ToEnd");
    return controller;
}

// What the parts of the scene hand to each other while it is built.
struct L010Scene {
    L010LevelFlow* flow = nullptr;
    engine::Camera* camera = nullptr;
    engine::VirtualCamera* eyes = nullptr;
    SpookyEyelidController* eyelids = nullptr;
    engine::GameObject* room = nullptr;
    engine::GameObject* doorPivot = nullptr;
    engine::SpriteRenderer* lampDim = nullptr;
    engine::SpriteRenderer* lampLit = nullptr;
    engine::SpriteRenderer* maskLeft = nullptr;
    engine::SpriteRenderer* maskRight = nullptr;
    HandSubController* handActor = nullptr;
};

// The flow, its intro and end animation, and the end's moonlight.
void BuildFlow(L010Scene& scene) {
    auto& flowObject = engine::GameObject::Create("L010LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L010LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L010_A0", "L010_A1", "L010_A2", "L010_A3"});
    auto& animator = flowObject.AddComponent<engine::Animator>();
    animator.SetController(IntroAndEndController());
    flow.introAndEndAnimator = &animator;
    // The moonlight of the end animation, from the window on the right down over the bed and the
    // floor, closed (no width) until the end opens it.
    auto& moonlight = Place("Moonlight", &flowObject.transform(), {5.0f, -1.0f, 0});
    moonlight.transform().SetLocalScale({0, 1, 1});
    moonlight.transform().SetLocalEulerAngles({0, 0, -28.0f});
    Scenes::Templates::PlainArea("l010_moonlight_pale_blue", &moonlight.transform(), {0, 0, 0}, {11, 24}, engine::Color(0.6f, 0.68f, 0.95f, 0.3f), 701);
    scene.flow = &flow;
}

// The page's inks: pale over the dark room, dark over the lit one (the wallpaper is light when
// the ceiling light is on), so the title and the page number read either way. The light is on
// while the dark masks are off.
constexpr engine::Color kInkInTheDark{0.85f, 0.85f, 0.95f, 1};
constexpr engine::Color kInkInTheLight{0.15f, 0.2f, 0.3f, 1};

class PageInkWithTheLight : public engine::Component {
public:
    ENGINE_TYPE_NAME(PageInkWithTheLight)

    engine::GameObject* darkMask = nullptr;
    Codes::FlowMachine::LevelFlowBase* flow = nullptr;

    void LateUpdate() override {
        if (!darkMask || !flow) return;
        const bool lit = !darkMask->activeSelf();
        if (lit == lit_) return;
        lit_ = lit;
        const engine::Color ink = lit ? kInkInTheLight : kInkInTheDark;
        auto recolour = [&](engine::TextElement* text) {
            if (text) text->SetColor({ink.r, ink.g, ink.b, text->color().a});
        };
        if (auto* title = dynamic_cast<Codes::Levels::Common::Title::LevelTitleController*>(flow->levelTitleController.get())) {
            recolour(title->title.get());
            recolour(title->titleEndingSuffix.get());
        }
        recolour(flow->pageText.get());
    }

private:
    bool lit_ = false;
};

// The cameras: the eyes, and the wider view of the intro and the end.
void BuildCameras(L010Scene& scene) {
    auto& flow = *scene.flow;
    auto rig = Scenes::Templates::AddLevelCameraRig(Scenes::L010::kViewSize, engine::Color(0.08f, 0.09f, 0.16f, 1));
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = kInkInTheDark, .pageColor = kInkInTheDark});
    auto& eyes = Scenes::Templates::AddVirtualCamera(rig, "VcamEyes", {0, 0, -10}, Scenes::L010::kViewSize);
    eyes.SetPriority(10);
    auto& introCamera = Scenes::Templates::AddVirtualCamera(rig, "VcamIntroAndEnd", {0, 1, -10}, Scenes::L010::kViewSize);
    introCamera.SetPriority(30);
    flow.introAndEndCamera = &introCamera;
    scene.camera = rig.camera;
    scene.eyes = &eyes;
}

// The eyelids: two bands over the whole view whose gap is the material's "_EyeOpen".
void BuildEyelids(L010Scene& scene) {
    auto& flow = *scene.flow;
    auto& eyes = *scene.eyes;
    auto& eyelidGroup = Place("EyelidGroup", &scene.camera->transform(), {0, 0, 10});
    flow.eyelidGroup = &eyelidGroup.transform();
    auto& lidsObject = Place("Eyelids", &eyelidGroup.transform(), {0, 0, 0});
    lidsObject.transform().SetLocalScale({34, 19, 1});
    auto& lids = lidsObject.AddComponent<engine::SpriteRenderer>();
    static const std::shared_ptr<engine::Sprite> skin = engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l010_eyelids_skin", 4, 4, [](int, int, int, int) { return engine::Color(0.16f, 0.1f, 0.11f, 0.82f); }),
        {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f);
    lids.SetSprite(skin);
    lids.SetSortingOrder(700);
    lids.SetSharedMaterial(std::make_shared<engine::Material>());
    lids.material()->SetFloat("_EyeOpen", 0.5f);
    auto& eyelids = lids.gameObject().AddComponent<SpookyEyelidController>();
    eyelids.eyelidRenderer = &lids;
    // The vision strip rides with the eyes' camera.
    auto& vision = Place("VisionBox", &eyes.transform(), {0, 0, 10});
    eyelids.visionCollider = &Trigger(vision, {29, 1});
    eyelids.leftDownMark = &Place("LeftDownMark", &vision.transform(), {0, 0, 0}).transform();
    eyelids.rightTopMark = &Place("RightTopMark", &vision.transform(), {0, 0, 0}).transform();
    scene.eyelids = &eyelids;
}

// The bedroom, and the dark over it: two masks, each over one half.
void BuildBedroom(L010Scene& scene) {
    auto& room = engine::GameObject::Create("Bedroom");
    AddProp("l010_bedroom_wallpaper_blue", &room.transform(), {0, 1, 0}, {64, 30}, -40);
    AddProp("l010_bedroom_floor_boards", &room.transform(), {0, -11, 0}, {64, 8}, -35);
    AddProp("l010_bed_blanket_quilt", &room.transform(), {0, -8.5f, 0}, {22, 4}, 60);
    AddProp("l010_bed_pillow", &room.transform(), {-8, -7.2f, 0}, {5, 2}, 61);
    AddProp("l010_window_night_sky", &room.transform(), {20, 3, 0}, {7, 8}, -30);
    AddProp("l010_chair_wooden", &room.transform(), {-20, -4, 0}, {4, 6}, -20);
    AddProp("l010_shelf_toys", &room.transform(), {4, 2.6f, 0}, {9, 0.6f}, -20);
    AddProp("l010_wall_switch_by_door", &room.transform(), {-8.6f, -0.5f, 0}, {0.8f, 1.2f}, -15);
    auto& doorPivot = Place("DoorPivot", &room.transform(), Scenes::L010::kDoor);
    AddProp("l010_bedroom_door_wood", &doorPivot.transform(), {0, 0, 0}, {4.5f, 10}, -18);
    auto& lampDim = AddProp("l010_ceiling_lamp_dim", &room.transform(), {0, 8, 0}, {3, 1.2f}, -10);
    auto& lampLit = AddProp("l010_ceiling_lamp_lit_yellow", &room.transform(), {0, 8, 0}, {3, 1.2f}, -10);

    // The dark over the room: two masks, each over one half.
    auto& maskLeft = AddProp("l010_dark_mask_left", &room.transform(), {-16, 0, 0}, {32, 34}, 100);
    auto& maskRight = AddProp("l010_dark_mask_right", &room.transform(), {16, 0, 0}, {32, 34}, 100);
    maskLeft.SetColor(engine::Color(0.02f, 0.02f, 0.08f, 0.72f));
    maskRight.SetColor(engine::Color(0.02f, 0.02f, 0.08f, 0.72f));
    scene.room = &room;
    scene.doorPivot = &doorPivot;
    scene.lampDim = &lampDim;
    scene.lampLit = &lampLit;
    scene.maskLeft = &maskLeft;
    scene.maskRight = &maskRight;
    auto& ink = room.AddComponent<PageInkWithTheLight>();
    ink.darkMask = &maskLeft.gameObject();
    ink.flow = scene.flow;
}

// Dad waits behind the door (drawn behind it) and walks to the wall switch beside it.
void BuildDad(L010Scene& scene) {
    auto& dad = Place("Dad", nullptr, Scenes::L010::kDadHide);
    auto& room_light = engine::GameObject::Create("DadAndRoomLight").AddComponent<DadAndRoomLightController>();
    room_light.darkMaskLeft = scene.maskLeft;
    room_light.darkMaskRight = scene.maskRight;
    room_light.ceilingLightBodyDim = &scene.lampDim->transform();
    room_light.ceilingLightBody = &scene.lampLit->transform();
    room_light.door = &scene.doorPivot->transform();
    room_light.dadTransform = &dad.transform();
    room_light.dadHidePosMark = &Place("DadHidePosMark", nullptr, Scenes::L010::kDadHide).transform();
    room_light.dadTargetPosMark = &Place("DadTargetPosMark", nullptr, Scenes::L010::kDadAtSwitch).transform();
    try {
        auto& figureObject = Place("DadFigure", &dad.transform(), {0, 0, 0});
        figureObject.transform().SetLocalScale({3.2f, 3.2f, 1});
        auto& figure = figureObject.AddComponent<engine::SkeletonAnimation>();
        figure.SetSkeletonData(engine::SkeletonData::Load("Dad_SkeletonData"));
        figure.SetInitialAnimation("Idle", true);
        figure.SetSortingOrder(-19);
        auto& spine = figureObject.AddComponent<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>();
        spine.skeletonAnimation = &figure;
        spine.spineCharacterConfigDataKey = "Default";
        room_light.dadSpineController = &spine;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L010: dad is drawn as a stand-in: ") + e.what());
        AddProp("l010_dad_pyjamas", &dad.transform(), {0, 3, 0}, {2.4f, 6}, -19);
    }
}

// The spooky things, outside the resting vision strip.
void BuildSpookyThings(L010Scene& scene) {
    auto& flow = *scene.flow;
    auto& room = *scene.room;
    auto& spookyGroup = engine::GameObject::Create("SpookyThings");
    auto& hub = engine::GameObject::Create("SpookyItemSeenCallbackHub").AddComponent<SpookyItemSeenCallbackHub>();
    engine::Ref<SpookyItemSeenCallbackHub> hubRef(&hub);
    auto& spawner = engine::GameObject::Create("SpookySpawnGroup").AddComponent<SpookySpawnGroupController>();
    spawner.group = &spookyGroup;
    auto basic = [hubRef] {
        if (hubRef) hubRef->SeeBasicSpookyItem();
    };
    auto& coat = Spooky("l010_spooky_coat_on_chair", Scenes::L010::kCoat, {3.5f, 5}, spookyGroup.transform());
    coat.onSeen = basic;
    auto& ghost = Spooky("l010_spooky_ghost_at_window", Scenes::L010::kWindowGhost, {4, 5}, spookyGroup.transform());
    ghost.onSeen = basic;
    auto& toy = Spooky("l010_spooky_toy_eyes_glowing", Scenes::L010::kShelfToy, {2.5f, 2.5f}, spookyGroup.transform());
    toy.onSeen = basic;
    auto& bear = Spooky("l010_spooky_huge_bear_brown", Scenes::L010::kHugeBear, {6, 7}, spookyGroup.transform());
    bear.onSeen = [hubRef] {
        if (hubRef) hubRef->SeeHugeBear();
    };
    flow.bearShadow = &AddProp("l010_huge_bear_shadow", &room.transform(), Scenes::L010::kHugeBear + Vector3(0, -3.8f, 0), {7, 1.2f}, 55)
                           .transform();
    spawner.timetable = {{&coat, Scenes::L010::kCoatAt},
                         {&ghost, Scenes::L010::kWindowGhostAt},
                         {&toy, Scenes::L010::kShelfToyAt},
                         {&bear, Scenes::L010::kHugeBearAt}};
}

// The eyes: the main actor.
void BuildEyesActor(L010Scene& scene) {
    auto& eyesActorObject = engine::GameObject::Create("AdamEyes");
    auto& eyesInput = eyesActorObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& eyesActor = eyesActorObject.AddComponent<SpookyNightMainActorController>();
    eyesActor.inputController = &eyesInput;
    eyesActor.lookTransform = &scene.eyes->transform();
    eyesActor.eyelidController = scene.eyelids;
}

// The hand, its marks and its return zone ride with the eyes' view, so the hand stays on screen
// wherever the eyes look (its clamp holds its place in the view) and the zone is always the
// view's bottom edge: moving the hand down out of the picture withdraws it.
void BuildHand(L010Scene& scene) {
    engine::Transform* inView = &Place("HandView", &scene.eyes->transform(), {0, 0, 10}).transform();
    auto& hand = Place("AdamHand", inView, Scenes::L010::kHandHide);
    auto [body, tip, mover, handInput, interactor] =
        Scenes::Templates::PlayerHand(hand, {.tipRadius = 0.3f, .moveSpeed = 300, .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY});
    auto& arm = AddProp("l010_adam_arm_pyjama_sleeve", &hand.transform(), {0.8f, -3.2f, 0}, {1.6f, 5}, 130);
    auto& fingerPivot = Place("HandFinger", &hand.transform(), {0, -0.4f, 0});
    auto& fingerPicture = AddProp("l010_adam_index_finger", &fingerPivot.transform(), {0, 0.3f, 0}, {0.45f, 1.1f}, 132);
    auto& palm = AddProp("l010_adam_hand_palm", &hand.transform(), {0.2f, -0.9f, 0}, {1.5f, 1.5f}, 131);
    auto& handActor = hand.AddComponent<HandSubController>();
    handActor.inputController = &handInput;
    handActor.moverController = &mover;
    handActor.interactableActor = &interactor;
    handActor.screenXRange = {Scenes::L010::kHandScreenX.x, Scenes::L010::kHandScreenX.y};
    handActor.screenYRange = {Scenes::L010::kHandScreenY.x, Scenes::L010::kHandScreenY.y};
    handActor.handHidePosMark = &Place("HandHidePosMark", inView, Scenes::L010::kHandHide).transform();
    handActor.handShowPosMark = &Place("HandShowPosMark", inView, Scenes::L010::kHandShow).transform();
    auto& back = Place("HandBackTrigger", inView, Scenes::L010::kHandBackZone);
    handActor.handBackTrigger = &Trigger(back, Scenes::L010::kHandBackZoneSize);
    handActor.finger = &fingerPivot.transform();
    handActor.needToChangeTintSpriteList = {&arm, &fingerPicture, &palm};
    handActor.spriteTintColorWhenLightIsOn = engine::Color(1, 1, 1, 1);
    handActor.spriteTintColorWhenLightIsOff = engine::Color(0.45f, 0.45f, 0.65f, 1);
    scene.handActor = &handActor;
}

// The light-switch game levels on the bedside wall: the simple switch, the haunted one and the
// pairs board.
void BuildLightSwitchGames(L010Scene& scene) {
    auto& games = engine::GameObject::Create("LightSwitchGameLevels");
    auto& levels = games.AddComponent<LightSwitchGameLevelsController>();
    auto& level1 = Place("LightSwitchLevelSimple", &games.transform(), {0, 0, 0});
    Switch<SimpleLightSwitch>("SimpleLightSwitch", &level1.transform(), Scenes::L010::kSimpleSwitch, "white");
    auto& level2 = Place("LightSwitchLevelHaunted", &games.transform(), {0, 0, 0});
    auto& haunted = Switch<HauntedLightSwitch>("HauntedLightSwitch", &level2.transform(), Scenes::L010::kHauntedSwitch, "purple");
    haunted.handSubController = scene.handActor;
    auto& zone = Place("HauntedTeleportZone", &haunted.transform(), {0, 0, 0});
    haunted.teleportTrigger = &Trigger(zone, {1.8f, 2.2f});
    haunted.xRange = {-2, 11};
    haunted.yRange = {-4, 2.5f};
    auto& level3 = Place("LightSwitchLevelPairs", &games.transform(), Scenes::L010::kPairsBoard);
    auto& board = level3.AddComponent<ConcentrationGameController>();
    AddProp("l010_pairs_board_cork", &level3.transform(), {0, 0, 0}, {11, 3.2f}, 115);
    for (int i = 0; i < 4; ++i) {
        auto& slot = Place("PairsSlot" + std::to_string(i), &level3.transform(), {-4.2f + 2.8f * i, 0, 0});
        board.slotList.emplace_back(&slot.transform());
    }
    const engine::Color lamps[] = {{0.3f, 0.8f, 1, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.8f, 0.2f, 1}, {1, 0.8f, 0.2f, 1}};
    for (int i = 0; i < 4; ++i) {
        auto& card = Switch<ConcentrationLightSwitch>("PairsSwitch" + std::to_string(i), &level3.transform(), {0, 0, 0}, "grey");
        card.pairID = i < 2 ? 1 : 2;
        // The rim is always seen (it flashes on a wrong pair); the lamp, whose colour tells the
        // pair, lights with the switch, as a turned card shows its face.
        auto& rim = AddProp("l010_pairs_lamp_rim", &card.transform(), {0, 1.2f, 0}, {0.8f, 0.8f}, 122);
        auto& lamp = AddProp("l010_pairs_lamp", card.lightSwitchOn.get(), Vector3(0, 1.2f, 0) - card.lightSwitchOn->localPosition(),
                             {0.55f, 0.55f}, 123);
        card.indicator = &lamp;
        card.indicatorRim = &rim;
        card.indicatorColorDefault = lamps[i];
        card.indicatorRimColorDefault = engine::Color(0.25f, 0.25f, 0.3f, 1);
        card.indicatorColorFail = engine::Color(1, 0.15f, 0.15f, 1);
        card.indicatorRimColorFail = engine::Color(0.6f, 0, 0, 1);
        card.ChangeIndicatorToDefault();
        board.unitList.emplace_back(&card);
    }
    levels.levels = {&level1, &level2, &level3};
}

}  // namespace

MOMENTS_LEVEL_SCENE("L010") {
    L010Scene parts;
    BuildFlow(parts);
    BuildCameras(parts);
    BuildEyelids(parts);
    BuildBedroom(parts);
    BuildDad(parts);
    BuildSpookyThings(parts);
    BuildEyesActor(parts);
    BuildHand(parts);
    BuildLightSwitchGames(parts);
}
