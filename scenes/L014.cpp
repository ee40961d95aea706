// "L014": the evening before the final exam. Adam's two hands rest on his desk, seen from above
// as he sees it, among his books, the desk lamp, his coffee and his school bag; the desk's drawer
// holds a watch; a mosquito buzzes about; and the room falls dark and light again by the
// darkness cycle's phases.
//
// The flow object runs the five level states. The intro controller moves "Introduction" to
// "Interaction" 5 s after the intro starts (the picture of Adam at his desk, which slides away
// with the frame's split); the scene binds the flow's OnEnterInteraction to the enter stage of
// "Interaction" (the split, and the Interaction announcement that starts the darkness cycle); the
// darkness cycle's last phase sends "End"; the graph moves "End" to "Exit" after 2 s.
//
// The player moves the right hand (the main actor). The left hand lies beside the books: it is no
// main actor and nothing drives it. Layout: scenes/L014/L014Scene.h. No art exists: every picture
// is a stand-in named after what it shows; the dark is a translucent mask over the room, and the
// hands, the mosquito and the watch's glowing dial draw above it ("Front") while it is dark.
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L014/Container/Interaction/StudyInteractables.h"
#include "Codes/Levels/L014/Container/ViewController/StudyViewControllers.h"
#include "Codes/Levels/L014/Gameplay/MosquitoShake.h"
#include "Codes/Levels/L014/L014LevelFlow.h"
#include "Codes/Levels/L014/LeftHandMainActorController.h"
#include "Codes/Levels/L014/StudyFinalMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/L014/L014Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L014;
using namespace Codes::Levels::L014::Container::Interaction;
using namespace Codes::Levels::L014::Container::ViewController;
using Codes::Levels::L014::Container::ERestType;
using namespace Scenes::Templates::BuilderNames;
using SortingLayerName = Brinvale::Constants::SortingLayerName;

// Sorting orders: the room and the desk below the dark, the dark mask, then what shows in it.
constexpr int kWallOrder = -40, kDeskOrder = -30, kDrawerOrder = -20, kItemOrder = 10, kDarkOrder = 500, kHandOrder = 600,
              kMosquitoOrder = 650, kIntroOrder = 900;

// The desk group's animator: the drawer rests shut ("ANM_DeskGroup_Idle") or open
// ("ANM_DeskGroup_AfterOutIdle"); "Out" slides it towards Adam in 0.5 s and shows its inside, "In"
// slides it back and hides the inside at the end.
std::shared_ptr<engine::AnimatorController> DeskGroupController() {
    auto controller = std::make_shared<engine::AnimatorController>("L014DeskGroup");
    controller->AddParameter("Out", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("In", engine::AnimatorControllerParameterType::Trigger);
    const float shut = Scenes::L014::kDrawer.y, open = Scenes::L014::kDrawer.y - Scenes::L014::kDrawerOpenDrop;
    auto idle = Clip("ANM_DeskGroup_Idle", 1.0f, true);
    idle->SetCurve("Drawer", engine::AnimatedProperty::LocalPositionY, {{0, shut}, {1, shut}});
    idle->SetCurve("Drawer/DrawerInside", engine::AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto out = Clip("ANM_DeskGroup_Out", 0.5f, false);
    out->SetCurve("Drawer", engine::AnimatedProperty::LocalPositionY, {{0, shut}, {0.5f, open}});
    out->SetCurve("Drawer/DrawerInside", engine::AnimatedProperty::Active, {{0, 1}, {0.5f, 1}});
    auto afterOut = Clip("ANM_DeskGroup_AfterOutIdle", 1.0f, true);
    afterOut->SetCurve("Drawer", engine::AnimatedProperty::LocalPositionY, {{0, open}, {1, open}});
    afterOut->SetCurve("Drawer/DrawerInside", engine::AnimatedProperty::Active, {{0, 1}, {1, 1}});
    auto in = Clip("ANM_DeskGroup_In", 0.5f, false);
    in->SetCurve("Drawer", engine::AnimatedProperty::LocalPositionY, {{0, open}, {0.5f, shut}});
    in->SetCurve("Drawer/DrawerInside", engine::AnimatedProperty::Active, {{0, 1}, {0.49f, 1}, {0.5f, 0}});
    auto& layer = controller->AddLayer("Base Layer");
    auto& idleState = layer.AddState("ANM_DeskGroup_Idle", idle);
    auto& outState = layer.AddState("ANM_DeskGroup_Out", out);
    auto& afterOutState = layer.AddState("ANM_DeskGroup_AfterOutIdle", afterOut);
    auto& inState = layer.AddState("ANM_DeskGroup_In", in);
    idleState.AddTransition("ANM_DeskGroup_Out").If("Out");
    auto& toOpen = outState.AddTransition("ANM_DeskGroup_AfterOutIdle");
    toOpen.hasExitTime = true;
    toOpen.exitTime = 1.0f;
    afterOutState.AddTransition("ANM_DeskGroup_In").If("In");
    auto& toShut = inState.AddTransition("ANM_DeskGroup_Idle");
    toShut.hasExitTime = true;
    toShut.exitTime = 1.0f;
    return controller;
}

// A desk item's animator: "Hit" makes it jump a little (its picture's scale) and settle.
std::shared_ptr<engine::AnimatorController> ItemController(const std::string& name) {
    auto controller = std::make_shared<engine::AnimatorController>("L014Item_" + name);
    controller->AddParameter("Hit", engine::AnimatorControllerParameterType::Trigger);
    auto rest = Clip("Rest", 1.0f, true);
    rest->SetCurve("Picture", engine::AnimatedProperty::LocalScaleY, {{0, 1}, {1, 1}});
    auto hit = Clip("Hit", 0.3f, false);
    hit->SetCurve("Picture", engine::AnimatedProperty::LocalScaleY, {{0, 1}, {0.1f, 1.25f}, {0.3f, 1}});
    auto& layer = controller->AddLayer("Base Layer");
    auto& restState = layer.AddState("Rest", rest);
    auto& hitState = layer.AddState("Hit", hit);
    restState.AddTransition("Hit").If("Hit");
    hitState.AddTransition("Hit").If("Hit");
    auto& back = hitState.AddTransition("Rest");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

// The intro: Adam seen from behind at his desk, nodding over his books.
std::shared_ptr<engine::AnimatorController> IntroController() {
    auto controller = std::make_shared<engine::AnimatorController>("L014Intro");
    auto nod = Clip("Intro", 1.6f, true);
    nod->SetCurve("AdamHead", engine::AnimatedProperty::LocalRotationZ, {{0, 0}, {0.8f, -12}, {1.6f, 0}});
    controller->AddLayer("Base Layer").AddState("Intro", nod);
    return controller;
}

TableItemInteractable& Item(const std::string& name, const std::string& picture, const Vector3& at, const engine::Vector2& size,
                            ERestType restType, engine::Transform& parent) {
    auto& go = Place(name, &parent, at);
    Trigger(go, size);
    AddProp(picture, &go.transform(), {0, 0, 0}, size, kItemOrder).gameObject().SetName("Picture");
    go.AddComponent<engine::Animator>().SetController(ItemController(name));
    auto& item = go.AddComponent<TableItemInteractable>();
    item.eItemRestType = restType;
    return item;
}

// One hand's pictures under `hand`: the palm (the renderer that swaps to the flat slap), the
// fingers, the forearm in its sleeve down to Adam's side (`side` -1: the left hand's arm runs
// down to the right) and the watch on the wrist, hidden until it is put on.
struct HandPictures {
    engine::Transform* picture = nullptr;
    engine::SpriteRenderer* palm = nullptr;
    engine::SpriteRenderer* inDark = nullptr;
    engine::SpriteRenderer* wristWatch = nullptr;
    std::shared_ptr<engine::Sprite> normal, flat;
};
HandPictures HandArt(const std::string& prefix, engine::Transform& hand, float side) {
    HandPictures art;
    auto& picture = Place(prefix + "HandPicture", &hand, {0, 0, 0});
    art.picture = &picture.transform();
    art.palm = &AddProp(prefix + "_hand_palm_skin", art.picture, {0, 0, 0}, {2.6f, 2.4f}, kHandOrder + 2);
    art.palm->SetSortingLayerName(SortingLayerName::Front);
    art.normal = art.palm->sprite();
    art.flat = Picture(prefix + "_hand_flat_slap_pink", {3.0f, 2.6f});
    AddProp(prefix + "_hand_fingers_skin", art.picture, {-side * 1.6f, 0.4f, 0}, {1.4f, 1.8f}, kHandOrder + 1)
        .SetSortingLayerName(SortingLayerName::Front);
    art.inDark = &AddProp(prefix + "_hand_in_dark_outline", &hand, {0, 0, 0}, {2.6f, 2.4f}, kHandOrder);
    art.inDark->SetSortingLayerName(SortingLayerName::Middle);
    auto& arm = AddProp(prefix + "_forearm_sleeve_grey", &hand, {side * 5.22f, -2.0f, 0}, {8.0f, 1.9f}, kHandOrder);
    arm.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, -side * 30.0f));
    arm.SetSortingLayerName(SortingLayerName::Front);
    art.wristWatch = &AddProp(prefix + "_wrist_watch_strap_blue", &hand, {side * 1.76f, 0, 0}, {0.8f, 2.1f}, kHandOrder + 3);
    art.wristWatch->gameObject().SetActive(false);
    return art;
}

// What the parts of the scene hand to each other while it is built.
struct L014Scene {
    L014LevelFlow* flow = nullptr;
    engine::Camera* camera = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    engine::GameObject* desk = nullptr;
};

void BuildFlow(L014Scene& scene) {
    auto& flowObject = engine::GameObject::Create("L014LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = 2.0f});
    auto& flow = flowObject.AddComponent<L014LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L014_A0", "L014_A1", "L014_A2"});
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f = engine::Ref<L014LevelFlow>(&flow)] {
        if (f) f->OnEnterInteraction();
    });
    scene.flow = &flow;
}

// The camera: the desk from above; the frame starts as one panel (the intro picture).
void BuildCamera(L014Scene& scene) {
    auto& flow = *scene.flow;
    auto rig = Scenes::Templates::AddLevelCameraRig(Scenes::L014::kViewSize, engine::Color(0.16f, 0.14f, 0.2f, 1));
    // Light ink: the texts lie on the night wall and the desk's dark front, lit or not.
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = {0.93f, 0.9f, 0.84f, 1}, .pageColor = {0.93f, 0.9f, 0.84f, 1}});
    rig.frame->SetClipValue(1.0f);
    auto& vcam = Scenes::Templates::AddVirtualCamera(rig, "VcamDesk", Scenes::L014::kViewCentre + Vector3(0, 0, -10), Scenes::L014::kViewSize);
    vcam.SetPriority(10);
    // The camera starts where the desk's view holds it: the level's first frame frames the desk,
    // not the space below it (where the right hand showed at the top edge).
    rig.camera->transform().SetPosition(Scenes::L014::kViewCentre + Vector3(0, 0, -10));
    scene.camera = rig.camera;
    scene.vcam = &vcam;
}

// The intro picture hangs in front of the desk and slides off to the left with the split.
void BuildIntroPanel(L014Scene& scene) {
    auto& flow = *scene.flow;
    auto& intro = Place("IntroPanel", &scene.camera->transform(), {0, 0, 10});
    auto& introRoom = AddProp("l014_intro_room_night_blue", &intro.transform(), {0, 0, 0}, {32, 18}, kIntroOrder);
    introRoom.SetSortingLayerName(SortingLayerName::Front);
    introRoom.SetColor(engine::Color(0.3f, 0.3f, 0.45f, 1));
    AddProp("l014_intro_desk_side_brown", &intro.transform(), {2, -5, 0}, {18, 5}, kIntroOrder + 1).SetSortingLayerName(SortingLayerName::Front);
    AddProp("l014_intro_lamp_glow_yellow", &intro.transform(), {8, 0, 0}, {4, 4}, kIntroOrder + 1).SetSortingLayerName(SortingLayerName::Front);
    AddProp("l014_intro_adam_back_shirt_green", &intro.transform(), {-3, -4, 0}, {5, 7}, kIntroOrder + 2)
        .SetSortingLayerName(SortingLayerName::Front);
    auto& head = Place("AdamHead", &intro.transform(), {-3, 0.6f, 0});
    AddProp("l014_intro_adam_hair_brown", &head.transform(), {0, 0, 0}, {3, 3}, kIntroOrder + 3).SetSortingLayerName(SortingLayerName::Front);
    intro.AddComponent<engine::Animator>().SetController(IntroController());
    intro.AddComponent<IntroAnimationController>();
    flow.cutsceneControl.cutscene1 = &intro.transform();
    flow.cutsceneControl.cutscene1SplitX = -34.0f;
    flow.cutsceneControl.cutscene1EndX = 0.0f;
}

// The desk (the second frame: the left hand's slap shakes it).
void BuildDesk(L014Scene& scene) {
    auto& flow = *scene.flow;
    auto& desk = engine::GameObject::Create("DeskView");
    flow.cutsceneControl.cutscene2 = &desk.transform();
    flow.cutsceneControl.cutscene2SplitX = 0.0f;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
    AddProp("l014_room_wall_night_purple", &desk.transform(), {0, 18.6f, 0}, {40, 5.2f}, kWallOrder).SetColor(engine::Color(0.35f, 0.3f, 0.45f, 1));
    AddProp("l014_desk_top_wood_brown", &desk.transform(), Scenes::L014::kTableCentre, {34, 9.3f}, kDeskOrder);
    AddProp("l014_desk_front_wood_dark", &desk.transform(), {0, 3.5f, 0}, {34, 7.4f}, kDeskOrder).SetColor(engine::Color(0.5f, 0.4f, 0.35f, 1));
    auto& table = Area("TableTop", &desk.transform(), Scenes::L014::kTableCentre, {Scenes::L014::kTableSize.x, Scenes::L014::kTableSize.y});
    table.gameObject().AddComponent<TableDetector>();
    AddProp("l014_exam_notes_paper_white", &desk.transform(), {-1, 12, 0}, {5, 3.4f}, kDeskOrder + 2);
    scene.desk = &desk;
}

// The drawer: its front at the near edge; its inside (with the watch) shows while it is out.
void BuildDrawer(engine::GameObject& desk) {
    auto& deskGroup = Place("DeskGroup", &desk.transform(), {0, 0, 0});
    auto& deskAnimator = deskGroup.AddComponent<engine::Animator>();
    deskAnimator.SetController(DeskGroupController());
    auto& drawer = Place("Drawer", &deskGroup.transform(), Scenes::L014::kDrawer);
    auto& inside = Place("DrawerInside", &drawer.transform(), {0, 2.4f, 0});
    AddProp("l014_drawer_inside_dark_wood", &inside.transform(), {0, 0, 0}, {8, 2.6f}, kDrawerOrder);
    AddProp("l014_drawer_front_panel_tan", &drawer.transform(), {0, 0, 0}, {8.4f, 2.2f}, kDrawerOrder + 1);
    AddProp("l014_drawer_knob_brass", &drawer.transform(), {0, 0, 0}, {1.2f, 0.5f}, kDrawerOrder + 2);
    auto& drawerTouch = Place("DrawerFront", &drawer.transform(), {0, -0.2f, 0});
    Trigger(drawerTouch, {8.0f, 1.6f});
    auto& drawerItem = drawerTouch.AddComponent<DrawerInteractable>();
    drawerItem.animator = &deskAnimator;
    inside.SetActive(false);

    auto& watch = Place("Watch", &inside.transform(), {1.5f, 0, 0});
    Trigger(watch, {1.4f, 1.4f});
    auto& watchPicture = Scenes::Templates::AddPicture(watch, "l014_watch_in_drawer_silver", {1.1f, 1.1f}, kDrawerOrder + 3);
    (void)watchPicture;
    auto& watchGlow = AddProp("l014_watch_glow_in_dark_green", &watch.transform(), {0, 0, 0}, {0.6f, 0.6f}, kDarkOrder + 5);
    watchGlow.SetSortingLayerName(SortingLayerName::Front);
    auto& watchItem = watch.AddComponent<WatchInteractable>();
    watchItem.watchInDark = &watchGlow.transform();
}

// The things on the table, under the mess check.
void BuildTableItems(engine::GameObject& desk) {
    auto& items = Place("TableItems", &desk.transform(), {0, 0, 0});
    auto& messCheck = items.AddComponent<TableMessCheckController>();
    (void)messCheck;
    Item("Books", "l014_books_stack_blue", Scenes::L014::kBooks, {4.4f, 3.2f}, ERestType::OnBook, items.transform());
    auto& lamp = Item("Lamp", "l014_desk_lamp_yellow", Scenes::L014::kLamp, {3.0f, 3.0f}, ERestType::OnLamp, items.transform());
    lamp.lampAttachRoot = &Place("LampAttachRoot", &lamp.transform(), {0, 1.0f, 0}).transform();
    auto& coffee = Item("Coffee", "l014_coffee_mug_brown", Scenes::L014::kCoffee, {1.8f, 1.8f}, ERestType::OnCoffee, items.transform());
    coffee.coffeeAttachRoot = &Place("CoffeeAttachRoot", &coffee.transform(), {0, 0.6f, 0}).transform();
    auto& bag = Item("Bag", "l014_school_bag_red", Scenes::L014::kBag, {3.6f, 3.0f}, ERestType::OnBag, items.transform());
    bag.bagAttachRoot = &Place("BagAttachRoot", &bag.transform(), {0, 1.0f, 0}).transform();
}

// The darkness: a mask over the whole room.
void BuildDarkness() {
    auto& darkness = Place("Darkness", nullptr, Scenes::L014::kViewCentre);
    AddProp("l014_darkness_mask_navy", &darkness.transform(), {0, 0, 0}, {40, 24}, kDarkOrder)
        .SetColor(engine::Color(0.03f, 0.03f, 0.1f, 0.78f));
    auto& cycle = engine::GameObject::Create("DarknessController").AddComponent<DarknessController>();
    cycle.darkTimerList = {10.0f, 5.0f, 10.0f};
    cycle.objectGroup = &darkness;
}

// The mosquito: its flight between the landings, its figure and its buzz.
void BuildMosquito() {
    auto& mosquito = Place("Mosquito", nullptr, Scenes::L014::kMosquitoStart);
    Trigger(mosquito, {1.6f, 1.4f});
    auto& buzz = Place("MosquitoBuzz", &mosquito.transform(), {0, 0, 0});
    auto& shake = buzz.AddComponent<Codes::Levels::L014::Gameplay::MosquitoShake>();
    shake.minIntensity = 0.05f;
    shake.maxIntensity = 0.2f;
    auto& controller = engine::GameObject::Create("MosquitoController").AddComponent<MosquitoController>();
    controller.mosquitoRoot = &mosquito.transform();
    controller.mosquitoShake = &shake;
    controller.speed = 3.0f;
    for (size_t i = 0; i < std::size(Scenes::L014::kLandings); ++i)
        controller.toTargets.emplace_back(&Place("MosquitoLanding" + std::to_string(i), nullptr, Scenes::L014::kLandings[i]).transform());
    auto& figureObject = Place("MosquitoFigure", &buzz.transform(), {0, -0.3f, 0});
    figureObject.transform().SetLocalScale({1.4f, 1.4f, 1});
    try {
        auto& figure = figureObject.AddComponent<engine::SkeletonAnimation>();
        figure.SetSkeletonData(engine::SkeletonData::Load("Mosquito_SkeletonData"));
        figure.SetInitialAnimation("Fly", true);
        figure.SetSortingOrder(kMosquitoOrder);
        auto& spine = figureObject.AddComponent<Codes::Levels::Common::Characters::Spine::SpineBaseController>();
        spine.skeletonAnimation = &figure;
        controller.spineBaseController = &spine;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L014: the mosquito is drawn as a stand-in: ") + e.what());
        AddProp("l014_mosquito_grey", &figureObject.transform(), {0, 0.3f, 0}, {1.2f, 0.5f}, kMosquitoOrder);
    }
    // Its buzz: faint rings while it flies.
    auto& ripplesObject = Place("MosquitoSoundRipples", &mosquito.transform(), {0, 0, 0});
    auto& ripples = ripplesObject.AddComponent<engine::ParticleSystem>();
    ripples.main.playOnAwake = true;
    ripples.main.startLifetime = engine::MinMaxCurve(0.5f, 0.8f);
    ripples.main.startSpeed = 0.0f;
    ripples.main.startSize = engine::MinMaxCurve(0.6f, 1.0f);
    ripples.main.startColor = engine::Color(0.85f, 0.9f, 1.0f, 0.45f);
    ripples.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ripples.emission.rateOverTime = 6.0f;
    ripples.emission.enabled = false;
    ripples.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ripples.shape.radius = 0.1f;
    ripples.sizeOverLifetime.enabled = true;
    ripples.sizeOverLifetime.size = engine::MinMaxCurve(1.0f, engine::AnimationCurve::Linear(0, 0.6f, 1, 2.0f));
    ripples.renderer().SetSortingLayerName(SortingLayerName::Front);
    ripples.renderer().SetSortingOrder(kMosquitoOrder - 1);
    controller.soundsRippleInDark = &ripples;
    mosquito.AddComponent<MosquitoInteractable>().mosquitoController = &controller;
}

// The right hand: the main actor, with the watch's close-up.
void BuildRightHand(L014Scene& scene) {
    auto& hand = Place("RightHand", nullptr, Scenes::L014::kRightHand);
    auto [body, tip, mover, input, interactor] =
        Scenes::Templates::PlayerHand(hand, {.tipRadius = 0.4f, .moveSpeed = 400, .maxMoveMagnitude = 9, .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::Multiple});
    const HandPictures right = HandArt("l014_right", hand.transform(), -1.0f);
    auto& actor = hand.AddComponent<StudyFinalMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    // What the player steers is the palm with its fingers (the sleeve reaches in from beyond the
    // frame; about 1.6 left, 2.7 right, 1.6 up and 1.7 down of the hand's middle): whole inside the
    // frame (15.5 either side of the middle, 1.5 to 18.5 high) and below the title and the sticker
    // bar (from 14.2 up).
    if (right.picture) right.picture->gameObject().AddComponent<Codes::Debugger::ViewSteeredPart>();
    actor.screenXRange = {-13.8f, 12.7f};
    actor.screenYRange = {3.3f, 12.5f};
    actor.defaultHandSprite = right.normal;
    actor.hitHandSprite = right.flat;
    actor.handSpriteRenderer = right.palm;
    actor.handInDarkSpriteRenderer = right.inDark;
    actor.watchOnWrist = right.wristWatch;
    actor.vCam = &scene.vcam->transform();
    hand.AddComponent<Gameplay::TableColliderTriggerCheck>().mainActorController = &actor;
    // The watch's close-up in the page's bottom-left corner, hidden at "End".
    auto& closeUp = Place("WatchRenderTexture", &scene.camera->transform(), {-13.0f, -6.2f, 10});
    AddProp("l014_watch_closeup_frame_white", &closeUp.transform(), {0, 0, 0}, {3.2f, 2.6f}, 780).SetSortingLayerName(SortingLayerName::Front);
    AddProp("l014_watch_closeup_dial_green", &closeUp.transform(), {0, 0, 0}, {1.8f, 1.8f}, 781).SetSortingLayerName(SortingLayerName::Front);
    actor.watchRenderTexture = &closeUp.transform();
}

// The left hand beside the books (no main actor; nothing drives it).
void BuildLeftHand(L014Scene& scene) {
    auto& desk = *scene.desk;
    auto& leftHand = Place("LeftHand", nullptr, Scenes::L014::kLeftHand);
    auto& leftBody = leftHand.AddComponent<engine::Rigidbody2D>();
    leftBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& leftTip = leftHand.AddComponent<engine::CircleCollider2D>();
    leftTip.SetRadius(0.4f);
    leftTip.SetIsTrigger(true);
    auto& leftActor = leftHand.AddComponent<LeftHandInteractableActor>();
    leftActor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByTrigger;
    leftActor.actorCollider = &leftTip;
    const HandPictures left = HandArt("l014_left", leftHand.transform(), 1.0f);
    auto& leftController = leftHand.AddComponent<LeftHandMainActorController>();
    leftController.isSetMainActor = false;
    leftController.rb2d = &leftBody;
    leftController.interactableActor = &leftActor;
    leftController.defaultHandSprite = left.normal;
    leftController.hitHandSprite = left.flat;
    leftController.interactionHandSprite = left.normal;
    leftController.spcWatchOnWrist = &left.wristWatch->gameObject();
    leftController.cutscene2 = &desk.transform();
    leftController.leftHandInLight = left.picture;
    leftController.handSpriteRenderer = left.palm;
    leftController.handInDarkSpriteRenderer = left.inDark;
    leftActor.mainActorController = &leftController;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L014") {
    L014Scene parts;
    BuildFlow(parts);
    BuildCamera(parts);
    BuildIntroPanel(parts);
    BuildDesk(parts);
    BuildDrawer(*parts.desk);
    BuildTableItems(*parts.desk);
    BuildDarkness();
    BuildMosquito();
    BuildRightHand(parts);
    BuildLeftHand(parts);
}
