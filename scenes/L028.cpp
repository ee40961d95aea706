// "L028": the parents' lecture. The kitchen table from the side: Adam on his chair at the left
// end, swinging his feet under the table, Mom and Dad standing behind it, lecturing in a speech
// bubble of scolding symbols. His feet kicking the table's near leg three times bring out his
// phone: the frame splits, the phone's music player shows in the right-hand panel and a hand
// with a two-joint finger taps its buttons. The fifth song held long enough turns the lecture
// into a battle against Mom (scenes/L028/L028Battle.cpp): the kitchen fades to an arena, the
// battle menu takes the presses and the interaction.
//
// The flow runs the five level states. The shared transition takes "Entry" to "Introduction";
// the graph moves "Introduction" to "Interaction" after kIntroductionTime (no code of the level
// does it; the lecture timer, which runs from the scene's start, is far longer) and "End" to
// "Exit" after kEndToExit. "End" comes from the parents' end sequence once the lecture is over.
//
// Layout: see scenes/L028/L028Scene.h. No art exists: every picture is a stand-in named after
// what it shows; Mom and Dad are skeletons drawn with stand-in parts.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L028/Container/Interaction/PhoneButtonClickable.h"
#include "Codes/Levels/L028/Container/ViewController/AdamSitController.h"
#include "Codes/Levels/L028/Container/ViewController/MomDadController.h"
#include "Codes/Levels/L028/Container/ViewController/MusicPlayerController.h"
#include "Codes/Levels/L028/Container/ViewController/ObjectionBubbleControl.h"
#include "Codes/Levels/L028/Gameplay/TableKick.h"
#include "Codes/Levels/L028/L028LevelFlow.h"
#include "Codes/Levels/L028/L028MainActorController.h"
#include "Codes/Levels/L028/WaitForParentsLectureMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/text/WorldText.h"
#include "scenes/L028/L028Battle.h"
#include "scenes/L028/L028Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L028;
using namespace Codes::Levels::L028::Container::ViewController;
using namespace Scenes::L028;
using Codes::Levels::L028::Container::Interaction::PhoneButtonClickable;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

constexpr float kIntroductionTime = 2.0f;
constexpr float kEndToExit = 3.0f;
const Color kInk(0.12f, 0.12f, 0.15f, 1);

// The table's animator: "Shake" rocks the table once and it settles back.
std::shared_ptr<engine::AnimatorController> TableController() {
    using P = engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L028Table");
    controller->AddParameter("Shake", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto still = std::make_shared<engine::AnimationClip>("Still", 1.0f, true);
    still->SetCurve("Top", P::LocalRotationZ, {{0, 0}, {1, 0}});
    auto shake = std::make_shared<engine::AnimationClip>("Shake", 0.3f, false);
    shake->SetCurve("Top", P::LocalRotationZ, {{0, 0}, {0.08f, 2.5f}, {0.16f, -2.0f}, {0.24f, 1.0f}, {0.3f, 0}});
    layer.AddState("Still", still);
    auto& shaking = layer.AddState("Shake", shake);
    layer.AddAnyStateTransition("Shake").If("Shake");
    auto& back = shaking.AddTransition("Still");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

// The hit splash over the parents: "ANM_AttackSplash" pops the star and it vanishes again.
std::shared_ptr<engine::AnimatorController> SplashController() {
    using P = engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L028Splash");
    auto& layer = controller->AddLayer("Base Layer");
    auto none = std::make_shared<engine::AnimationClip>("None", 1.0f, true);
    none->SetCurve("Star", P::LocalScaleX, {{0, 0}, {1, 0}});
    none->SetCurve("Star", P::LocalScaleY, {{0, 0}, {1, 0}});
    auto splash = std::make_shared<engine::AnimationClip>(MomDadController::attackSplashState, 0.4f, false);
    splash->SetCurve("Star", P::LocalScaleX, {{0, 0}, {0.15f, 1.2f}, {0.4f, 0}});
    splash->SetCurve("Star", P::LocalScaleY, {{0, 0}, {0.15f, 1.2f}, {0.4f, 0}});
    layer.AddState("None", none);
    auto& splashing = layer.AddState(MomDadController::attackSplashState, splash);
    auto& back = splashing.AddTransition("None");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

// One of Adam's feet: a body hanging 1 unit below its knee (a kinematic body) on a hinge that
// lets it swing between `minAngle` and `maxAngle` (counter-clockwise: forward, towards the
// table), with a trigger circle at the shoe.
engine::Rigidbody2D& Foot(const std::string& name, engine::Transform& parent, const Vector3& knee, float minAngle, float maxAngle,
                          AdamSitController& adam, int order) {
    auto& kneeObject = Place(name + "Knee", &parent, knee);
    auto& kneeBody = kneeObject.AddComponent<engine::Rigidbody2D>();
    kneeBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& foot = Place(name, &parent, knee + Vector3{0, -1.0f, 0});
    foot.SetLayer(Layer::LayerId::Player);
    auto& body = foot.AddComponent<engine::Rigidbody2D>();
    body.SetMass(0.2f);
    body.SetAngularDrag(0.5f);
    body.SetDrag(0.5f);
    auto& shoe = foot.AddComponent<engine::CircleCollider2D>();
    shoe.SetRadius(0.25f);
    shoe.SetIsTrigger(true);
    foot.AddComponent<Gameplay::AdamFootTrigger>().adamSitController = &adam;
    auto& hinge = foot.AddComponent<engine::HingeJoint2D>();
    hinge.SetConnectedBody(&kneeBody);
    hinge.SetAnchor({0, 1.0f});
    hinge.SetAutoConfigureConnectedAnchor(false);
    hinge.SetConnectedAnchor({0, 0});
    hinge.SetUseLimits(true);
    hinge.SetLimits({minAngle, maxAngle});
    AddProp("l028_adam_shin_jeans_blue", &foot.transform(), {0, 0.5f, 0}, {0.3f, 1.0f}, order).SetColor(Color(0.3f, 0.4f, 0.7f, 1));
    AddProp("l028_adam_shoe_red", &foot.transform(), {0.15f, 0, 0}, {0.55f, 0.3f}, order + 1).SetColor(Color(0.8f, 0.2f, 0.2f, 1));
    return body;
}

// A button of the phone: its picture, the word that says what it does (in dark ink on the
// picture, under the hand) and its touch area, on the interactables' layer.
PhoneButtonClickable& PhoneButton(const std::string& name, engine::Transform& phone, float x, PhoneButtonClickable::EPlayerButton which,
                                  const char* picture, const char* caption) {
    auto& go = Place(name, &phone, {x, kButtonsY, 0});
    go.SetLayer(Layer::LayerId::Interactables);
    AddProp(picture, &go.transform(), {0, 0, 0}, {1.0f, 1.0f}, 165);
    Scenes::Templates::Label("Label", &go.transform(), {0, 0, -0.01f}, caption, 3.4f, {0.95f, 0.6f}, 166, Color(0.08f, 0.08f, 0.14f, 1));
    Scenes::Templates::Trigger(go, {1.0f, 1.0f});
    auto& button = go.AddComponent<PhoneButtonClickable>();
    button.playerButton = which;
    return button;
}

// What the parts of the scene hand to each other while it is built.
struct L028Scene {
    L028LevelFlow* flow = nullptr;
    engine::GameObject* view = nullptr;
    std::vector<engine::SpriteRenderer*> kitchen;
    engine::GameObject* parentsObject = nullptr;
    engine::GameObject* figures = nullptr;
    Codes::Levels::Common::Bubbles::BaseMangaBubble* bubble = nullptr;
    MomDadController* parents = nullptr;
    engine::Animator* tableAnimator = nullptr;
    engine::GameObject* adamSide = nullptr;
    engine::GameObject* adamObject = nullptr;
    AdamSitController* adam = nullptr;
    engine::GameObject* phone = nullptr;
};

void BuildFlow(L028Scene& scene) {
    auto& flowObject = engine::GameObject::Create("L028LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionTime, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L028LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L028_A0", "L028_A1", "L028_A2", "L028_A3"});
    scene.flow = &flow;
}

void BuildCameraAndPage(L028Scene& scene) {
    auto& flow = *scene.flow;
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.93f, 0.9f, 0.84f, 1));
    // An upright gutter: the phone panel's backdrop starts where the split puts it.
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = kInk, .pageColor = kInk});
    rig.frame->SetClipValue(1.0f);
    Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {0, 0, -10}, 9.0f).SetPriority(10);
}

// The table view slides with the split; its content shakes on a battle hit.
void BuildTableView(L028Scene& scene) {
    auto& flow = *scene.flow;
    auto& kitchen = scene.kitchen;
    auto& tableView = Place("TableView", nullptr, {0, 0, 0});
    flow.cutsceneControl.cutscene1 = &tableView.transform();
    auto& view = Place("TableViewContent", &tableView.transform(), {0, 0, 0});
    // The kitchen fades out in the fight layout.
    kitchen.push_back(
        &PlainArea("l028_kitchen_wall_cream", &view.transform(), {0, 2.0f, 0}, {48.0f, 16.0f}, Color(0.96f, 0.9f, 0.76f, 1), -100));
    kitchen.push_back(
        &PlainArea("l028_kitchen_floor_tiles", &view.transform(), {0, -7.5f, 0}, {48.0f, 5.0f}, Color(0.62f, 0.55f, 0.48f, 1), -99));
    kitchen.push_back(
        &PlainArea("l028_kitchen_window_sky", &view.transform(), {9.5f, 4.5f, 0}, {4.0f, 3.5f}, Color(0.6f, 0.8f, 0.95f, 1), -95));
    kitchen.push_back(&AddProp("l028_kitchen_clock_white", &view.transform(), {-2.0f, 5.5f, 0}, {1.4f, 1.4f}, -95));
    scene.view = &view;
}

// Mom and Dad behind the table, their speech bubble above them and the splash over them.
void BuildParents(L028Scene& scene) {
    auto& view = *scene.view;
    auto& parentsObject = Place("Parents", &view.transform(), {0, 0, 0});
    auto& figures = Place("Figures", &parentsObject.transform(), {0, 0, 0});
    auto& momObject = Place("Mom", &figures.transform(), kMom);
    auto* mom = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        momObject, {.level = "L028", .skeleton = "Parents_SkeletonData", .skin = MomDadController::momIdleSkin, .sortingOrder = -60,
                    .scale = 4.0f, .at = {0, kMomRestY, 0}, .clip = MomDadController::talkingAnimation});
    auto& dadObject = Place("Dad", &figures.transform(), kDad);
    auto* dad = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        dadObject, {.level = "L028", .skeleton = "Parents_SkeletonData", .skin = MomDadController::dadIdleSkin, .sortingOrder = -60,
                    .scale = 4.2f, .at = {0, kDadRestY, 0}, .clip = MomDadController::idleAnimation});
    // The bubble hangs left of the parents' heads, its corner over Mom's: it ends short of the
    // sticker bar over the view's top right.
    auto& bubble = Scenes::Templates::MangaBubble("ParentsBubble", &parentsObject.transform(), {-2.8f, 4.9f, 0}, {10.0f, 2.4f}, 40,
                                                  {.prefix = "l028", .ink = kInk, .cornerX = -0.45f, .sortingLayer = "Front"});
    auto& textObject = Place("ParentsBubbleText", bubble.InBubbleContainer(), {0, 0, 0});
    auto& text = textObject.AddComponent<engine::WorldText>();
    text.SetFontSize(5);
    text.SetColor(Color(0.75f, 0.1f, 0.1f, 1));
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    text.SetRectSize({9.6f, 2.2f});
    text.SetSortingLayerName("Front");
    text.SetSortingOrder(43);
    auto& splashObject = Place("Splash", &parentsObject.transform(), {4.5f, 0.5f, 0});
    PlainArea("Star", &splashObject.transform(), {0, 0, 0}, {3.0f, 3.0f}, Color(1.0f, 0.85f, 0.2f, 1), 30);
    auto& splash = splashObject.AddComponent<engine::Animator>();
    splash.SetController(SplashController());
    auto& parents = parentsObject.AddComponent<MomDadController>();
    parents.talkingBubble = &bubble;
    parents.bubbleText = &text;
    parents.momSpineController = mom;
    parents.dadSpineController = dad;
    parents.splashAnimator = &splash;
    parents.lectureTimerMax = 20.0f;
    parents.talkingBubbleInterval = 1.0f;
    parents.talkingBubbleDuration = 1.0f;
    scene.parentsObject = &parentsObject;
    scene.figures = &figures;
    scene.bubble = &bubble;
    scene.parents = &parents;
}

// The table: its top rocks when kicked; the near leg carries the marker the feet look for.
void BuildTable(L028Scene& scene) {
    auto& view = *scene.view;
    auto& kitchen = scene.kitchen;
    auto& table = Place("Table", &view.transform(), {0, 0, 0});
    auto& top = Place("Top", &table.transform(), kTableTop);
    kitchen.push_back(&PlainArea("l028_table_top_walnut", &top.transform(), {0, 0, 0}, {12.5f, 0.5f}, Color(0.45f, 0.28f, 0.16f, 1), 10));
    kitchen.push_back(
        &PlainArea("l028_table_cloth_checked", &top.transform(), {0, 0.35f, 0}, {11.0f, 0.2f}, Color(0.85f, 0.3f, 0.3f, 1), 11));
    kitchen.push_back(&AddProp("l028_table_bowl_soup", &top.transform(), {3.0f, 0.65f, 0}, {1.4f, 0.5f}, 12));
    auto& leg = Place("TableLeg", &table.transform(), kTableLeg);
    kitchen.push_back(&PlainArea("l028_table_leg_walnut", &leg.transform(), {0, 0, 0}, {0.45f, 4.6f}, Color(0.4f, 0.25f, 0.14f, 1), 9));
    leg.AddComponent<engine::BoxCollider2D>().SetSize({0.45f, 4.6f});
    leg.AddComponent<Gameplay::FootHitTableDetector>();
    kitchen.push_back(
        &PlainArea("l028_table_far_leg_walnut", &table.transform(), {5.6f, -3.4f, 0}, {0.45f, 4.6f}, Color(0.4f, 0.25f, 0.14f, 1), 9));
    auto& tableAnimator = table.AddComponent<engine::Animator>();
    tableAnimator.SetController(TableController());
    scene.tableAnimator = &tableAnimator;
}

// Adam on his chair, with his feet (they slide together in the fight layout).
void BuildAdam(L028Scene& scene) {
    auto& view = *scene.view;
    auto& tableAnimator = *scene.tableAnimator;
    auto& adamSide = Place("AdamSide", &view.transform(), {0, 0, 0});
    auto& adamObject = Place("Adam", &adamSide.transform(), kAdamSeat);
    AddProp("l028_chair_back_pine", &adamObject.transform(), {-0.9f, 1.3f, 0}, {0.3f, 3.6f}, -20);
    AddProp("l028_chair_seat_pine", &adamObject.transform(), {0, -0.1f, 0}, {2.0f, 0.3f}, -19);
    PlainArea("l028_chair_legs_pine", &adamObject.transform(), {0, -1.8f, 0}, {1.8f, 3.2f}, Color(0.7f, 0.55f, 0.35f, 0.35f), -21);
    PlainArea("l028_adam_shirt_green", &adamObject.transform(), {0, 1.2f, 0}, {1.3f, 2.2f}, Color(0.3f, 0.65f, 0.4f, 1), -10);
    auto& head = Place("AdamHead", &adamObject.transform(), {0, 2.3f, 0});
    head.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 350.0f));
    PlainArea("l028_adam_head_skin", &head.transform(), {0.1f, 0.75f, 0}, {1.3f, 1.4f}, Color(0.98f, 0.82f, 0.66f, 1), -9);
    PlainArea("l028_adam_hair_brown", &head.transform(), {0, 1.4f, 0}, {1.4f, 0.4f}, Color(0.4f, 0.25f, 0.15f, 1), -8);
    auto& headphones = Place("Headphones", &head.transform(), {0.824f, -2.4f, 0});
    PlainArea("l028_headphones_black", &headphones.transform(), {-0.8f, 0.2f, 0}, {1.7f, 0.35f}, kInk, -7);
    PlainArea("l028_headphones_cup_black", &headphones.transform(), {-0.2f, -0.3f, 0}, {0.45f, 0.65f}, kInk, -7);
    auto& phoneHand = Place("PhoneHand", &adamObject.transform(), {0.8f, 0.4f, 0});
    PlainArea("l028_adam_hand_skin", &phoneHand.transform(), {0, 0, 0}, {0.45f, 0.4f}, Color(0.98f, 0.82f, 0.66f, 1), -6);
    PlainArea("l028_adam_phone_small_black", &phoneHand.transform(), {0.1f, 0.25f, 0}, {0.3f, 0.5f}, kInk, -5);
    auto& adamInput = adamObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& adam = adamObject.AddComponent<AdamSitController>();
    adam.isSetMainActor = false;
    adam.inputController = &adamInput;
    adam.adamHead = &head.transform();
    adam.adamHoldingPhoneHand = &phoneHand.transform();
    adam.headphoneTop = &headphones.transform();
    adam.tableAnimator = &tableAnimator;
    adam.headphoneOutPos = {0.824f, 0.891f, 0};
    adam.handOutPos = {1.4f, 0.89f, 0};
    adam.leftFoot = &Foot("FarFoot", adamSide.transform(), kFarKnee, -60.0f, 25.0f, adam, -12);
    adam.rightFoot = &Foot("NearFoot", adamSide.transform(), kNearKnee, -60.0f, 60.0f, adam, 14);
    scene.adamSide = &adamSide;
    scene.adamObject = &adamObject;
    scene.adam = &adam;
}

// The objection bubble by Adam's head (opened by scene events only; it starts closed).
void BuildObjectionBubble(L028Scene& scene) {
    auto& view = *scene.view;
    auto& objection = Place("ObjectionBubble", &view.transform(), {-4.5f, 3.6f, 0});
    AddProp("l028_objection_bubble_white", &objection.transform(), {0, 0, 0}, {1.6f, 1.2f}, 45);
    PlainArea("l028_objection_mark_red", &objection.transform(), {0, 0, 0}, {0.25f, 0.8f}, Color(0.85f, 0.15f, 0.15f, 1), 46);
    objection.AddComponent<ObjectionBubbleControl>();
}

// The phone panel, off the view until the phone comes out: the phone with its music player
// and buttons.
void BuildPhonePanel(L028Scene& scene) {
    auto& flow = *scene.flow;
    auto& panel = Place("PhonePanel", nullptr, {kPhoneHomeX, 0, 0});
    flow.cutsceneControl.cutscene2 = &panel.transform();
    // Light enough for the page number's dark ink, which stands on it while the phone is out.
    PlainArea("l028_phone_panel_backdrop_slate", &panel.transform(), {kBackdropX, 0, 0}, {12.5f, 18.0f}, Color(0.6f, 0.64f, 0.78f, 1), 150);
    auto& phone = Place("Phone", &panel.transform(), {kPhoneOffsetX, 0.5f, 0});
    PlainArea("l028_phone_case_black", &phone.transform(), {0, 0, 0}, {6.2f, 12.4f}, Color(0.08f, 0.08f, 0.1f, 1), 160);
    PlainArea("l028_phone_screen_glow", &phone.transform(), {0, 0, 0}, {5.6f, 11.2f}, Color(0.85f, 0.88f, 0.95f, 1), 161);
    auto& cover = Place("AlbumCover", &phone.transform(), {0, 1.8f, 0});
    auto& coverRenderer = cover.AddComponent<engine::SpriteRenderer>();
    coverRenderer.SetSortingOrder(163);
    std::vector<std::shared_ptr<engine::Sprite>> covers;
    for (const char* name : {"l028_cover_song1_sunny", "l028_cover_song2_ocean", "l028_cover_song3_forest", "l028_cover_song4_candy",
                             "l028_cover_song5_battle_crimson", "l028_cover_song6_violet"}) {
        covers.push_back(engine::Sprite::CreatePlaceholder(name, {400.0f, 400.0f}));
    }
    coverRenderer.SetSprite(covers[0]);
    auto& volumeBar = Place("VolumeBar", &phone.transform(), {0, -0.8f, 0});
    auto& barLine = AddProp("l028_volume_bar_line_grey", &volumeBar.transform(), {0, 0, 0}, {4.2f, 0.15f}, 163);
    barLine.SetColor(Color(0.4f, 0.4f, 0.45f, 0));
    auto& dot = Place("VolumeDot", &volumeBar.transform(), {0, 0, 0});
    auto& dotPicture = AddProp("l028_volume_knob_blue", &dot.transform(), {0, 0, 0}, {0.45f, 0.45f}, 164);
    dotPicture.SetColor(Color(0.2f, 0.45f, 0.9f, 0));
    auto& music = phone.AddComponent<MusicPlayerController>();
    music.albumCoverTransform = &cover.transform();
    music.volumeDot = &dot.transform();
    music.volumeBarHolder = &volumeBar.transform();
    music.albumCoverSprites = covers;
    music.rpgTimerMax = 2.0f;
    music.albumCoverLowerY = 2.4f;
    music.volumeDotRangeX = {-2.0f, 2.0f};
    dot.transform().SetLocalPosition({music.VolumeDotX(5), 0, 0});
    using Button = PhoneButtonClickable::EPlayerButton;
    music.buttons.emplace_back(&PhoneButton("VolDownButton", phone.transform(), kVolDownX, Button::VolDown, "l028_button_volume_down_grey", "Vol -"));
    music.buttons.emplace_back(&PhoneButton("PlayButton", phone.transform(), kPlayX, Button::Play, "l028_button_play_green", "Play"));
    music.buttons.emplace_back(&PhoneButton("NextButton", phone.transform(), kNextX, Button::Next, "l028_button_next_orange", "Next"));
    music.buttons.emplace_back(&PhoneButton("VolUpButton", phone.transform(), kVolUpX, Button::VolUp, "l028_button_volume_up_teal", "Vol +"));
    scene.phone = &phone;
}

// The hand over the phone, the level's main actor: a palm with a finger of two joints; the
// hand's object (its touch circle) is the fingertip's end.
void BuildHand(L028Scene& scene) {
    const int player = Layer::LayerId::Player;
    auto& phone = *scene.phone;
    auto& handObject = Place("Hand", &phone.transform(), kHandStart);
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.2f, .moveSpeed = 300.0f});
    const Color skin(0.98f, 0.8f, 0.64f, 1);
    PlainArea("l028_hand_palm_skin", &handObject.transform(), {0, -2.15f, 0}, {1.5f, 1.8f}, skin, 190);
    auto& lower = Place("FingerLower", &handObject.transform(), {0, -1.25f, 0});
    lower.SetLayer(player);
    auto& lowerBody = Scenes::Templates::FloatingBody(lower);
    lowerBody.SetMass(0.05f);
    lowerBody.SetFreezeRotation(false);
    auto& lowerHinge = lower.AddComponent<engine::HingeJoint2D>();
    lowerHinge.SetConnectedBody(&hand.body);
    lowerHinge.SetUseLimits(true);
    lowerHinge.SetLimits({-15.0f, 15.0f});
    PlainArea("l028_hand_finger_skin", &lower.transform(), {0, 0.35f, 0}, {0.4f, 0.75f}, skin, 191);
    auto& tipObject = Place("FingerTip", &lower.transform(), {0, 0.7f, 0});
    tipObject.SetLayer(player);
    auto& tipBody = Scenes::Templates::FloatingBody(tipObject);
    tipBody.SetMass(0.05f);
    tipBody.SetFreezeRotation(false);
    auto& topHinge = tipObject.AddComponent<engine::HingeJoint2D>();
    topHinge.SetConnectedBody(&lowerBody);
    topHinge.SetUseLimits(true);
    topHinge.SetLimits({-20.0f, 5.0f});
    PlainArea("l028_hand_fingertip_nail", &tipObject.transform(), {0, 0.3f, 0}, {0.36f, 0.6f}, Color(1.0f, 0.7f, 0.7f, 1), 192);
    auto& actor = handObject.AddComponent<WaitForParentsLectureMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.fingerLowerHinge = &lowerHinge;
    actor.fingerTopHinge = &topHinge;
    actor.screenXRange = {-2.7f, 2.7f};
    actor.screenYRange = {-6.0f, 3.0f};
}

// The left-hand pair, left unwired as the level has it: Adam's other hand under the table view,
// its actor not the level's main actor.
void BuildLeftHand(L028Scene& scene) {
    auto& adamObject = *scene.adamObject;
    auto& adam = *scene.adam;
    auto& leftHand = Place("LeftHand", &adamObject.transform(), {-0.5f, 0.5f, 0});
    auto& leftPivot = Place("LeftFingerPivot", &leftHand.transform(), {0, 0, 0});
    PlainArea("l028_adam_left_hand_skin", &leftPivot.transform(), {0, 0, 0}, {0.4f, 0.35f}, Color(0.98f, 0.82f, 0.66f, 1), -11);
    auto& leftHandController = leftHand.AddComponent<L028LeftHandController>();
    leftHandController.fingerPivot = &leftPivot.transform();
    auto& leftActor = leftHand.AddComponent<L028MainActorController>();
    leftActor.isSetMainActor = false;
    leftActor.adamSitController = &adam;
    leftActor.leftHandController = &leftHandController;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L028") {
    // Adam's feet meet the table's leg; the hand's finger meets the phone's buttons.
    const int player = Layer::LayerId::Player;  // Adam's feet and the hand
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);
    engine::Physics2D::IgnoreLayerCollision(player, player, true);

    L028Scene parts;
    BuildFlow(parts);
    BuildCameraAndPage(parts);
    BuildTableView(parts);
    BuildParents(parts);
    BuildTable(parts);
    BuildAdam(parts);
    BuildObjectionBubble(parts);

    // ---- the battle against Mom
    BuildBattle({.content = parts.view->transform(),
                 .adamSide = parts.adamSide->transform(),
                 .adamFigure = parts.adamObject->transform(),
                 .parents = parts.parentsObject->transform(),
                 .figures = parts.figures->transform(),
                 .momDad = *parts.parents,
                 .parentsBubble = *parts.bubble,
                 .homeBackgrounds = parts.kitchen});

    BuildPhonePanel(parts);
    BuildHand(parts);
    BuildLeftHand(parts);
}
