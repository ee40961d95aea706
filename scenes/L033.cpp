// "L033": on the plane. Adam sits in his seat; the player moves his hand over what lies in front
// of him: the seat-back screen (its Home page, the films, the battleship game and the flight
// map), the Home and call buttons below it and the cup of water on the tray table. The call
// button brings the flight attendant down the aisle: a peek while the cup is full, a refill
// when it is empty (every third refill a bucket, which partly covers the screen). The plane on
// the flight map arrives after 140 s: the level ends, the landing slides in and the level is
// left 12 s later.
//
// The flow runs the five level states: the shared transition takes "Entry" to "Introduction",
// the graph moves "Introduction" to "Interaction" after 1 s (no code of the level does), the map's
// plane triggers "End" and the landing "Exit" (the graph never leaves "End" by itself, so the
// 12 s landing is never cut short).
//
// "L033Cheat" is the same level with an opponent that cheats at every random turn (a lost game).
//
// Layout: see scenes/L033/L033Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>

#include "Codes/Levels/L033/Container/ViewController/CabinServiceControllers.h"
#include "Codes/Levels/L033/Container/ViewController/ScreenControllers.h"
#include "Codes/Levels/L033/Gameplay/Locators.h"
#include "Codes/Levels/L033/Interaction/BelowScreenButtons.h"
#include "Codes/Levels/L033/Interaction/WaterCupInteractable.h"
#include "Codes/Levels/L033/L033LevelFlow.h"
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenApp.h"
#include "Codes/Levels/L033/WaitInPlaneMainActorController.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "scenes/L033/L033Battleship.h"
#include "scenes/L033/L033Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L033;
using namespace Codes::Levels::L033::Container;
using namespace Codes::Levels::L033::Container::ViewController;
using namespace Scenes::L033;
using engine::AnimatedProperty;
using engine::AnimatorControllerParameterType;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Spine = Codes::Levels::Common::Characters::Spine::TableAnimSpineController;

const char* const kFront = Brinvale::Constants::SortingLayerName::Front;

// ---- the cup's animator (on the group of the cup and the bucket)

// One pose of the two cup pictures: shown, height and tilt of each, and the bucket.
struct CupPose {
    float full = 1, fullY = 0, fullTilt = 0;
    float empty = 0, emptyY = 0, emptyTilt = 0;
    float bucket = 0;
};

std::shared_ptr<engine::AnimationClip> CupClip(const std::string& name, float length, bool loop, const std::vector<std::pair<float, CupPose>>& keys) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
    auto curve = [&](const char* path, AnimatedProperty property, float CupPose::*member) {
        std::vector<engine::Keyframe> k;
        for (const auto& [t, pose] : keys) k.push_back({t, pose.*member});
        clip->SetCurve(path, property, k);
    };
    curve("WaterCup/CupFull", AnimatedProperty::Active, &CupPose::full);
    curve("WaterCup/CupFull", AnimatedProperty::LocalPositionY, &CupPose::fullY);
    curve("WaterCup/CupFull", AnimatedProperty::LocalRotationZ, &CupPose::fullTilt);
    curve("WaterCup/CupEmpty", AnimatedProperty::Active, &CupPose::empty);
    curve("WaterCup/CupEmpty", AnimatedProperty::LocalPositionY, &CupPose::emptyY);
    curve("WaterCup/CupEmpty", AnimatedProperty::LocalRotationZ, &CupPose::emptyTilt);
    curve("Bucket", AnimatedProperty::Active, &CupPose::bucket);
    return clip;
}

std::shared_ptr<engine::AnimatorController> CupController() {
    auto c = std::make_shared<engine::AnimatorController>("L033Cup");
    for (const char* p : {"Wobble", "PickUp", "PutDown", "FallDown", "Bucket"}) c->AddParameter(p, AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    const CupPose full{}, empty{.full = 0, .empty = 1}, gone{.full = 0, .empty = 0};
    auto tilt = [](CupPose p, float a, bool ofFull) {
        (ofFull ? p.fullTilt : p.emptyTilt) = a;
        return p;
    };
    auto wobble = [&](const CupPose& p, bool ofFull) {
        return std::vector<std::pair<float, CupPose>>{
            {0, p}, {0.15f, tilt(p, 12, ofFull)}, {0.35f, tilt(p, -9, ofFull)}, {0.55f, tilt(p, 5, ofFull)}, {0.75f, p}};
    };
    CupPose lifted = empty;
    lifted.emptyY = 0.5f;
    CupPose fallen = empty;
    fallen.emptyY = -2.5f;
    fallen.emptyTilt = 95;
    CupPose fallenGone = fallen;
    fallenGone.empty = 0;
    auto& fullState = layer.AddState("Full", CupClip("L033CupFull", 1, true, {{0, full}, {1, full}}));
    auto& wobbleFull = layer.AddState("WobbleFull", CupClip("L033CupWobbleFull", 0.75f, false, wobble(full, true)));
    auto& pickedUp = layer.AddState("PickedUp", CupClip("L033CupPickedUp", 1, true, {{0, gone}, {1, gone}}));
    auto& putDown = layer.AddState("PutDown", CupClip("L033CupPutDown", 0.5f, false, {{0, lifted}, {0.5f, empty}}));
    auto& emptyState = layer.AddState("Empty", CupClip("L033CupEmpty", 1, true, {{0, empty}, {1, empty}}));
    auto& wobbleEmpty = layer.AddState("WobbleEmpty", CupClip("L033CupWobbleEmpty", 0.75f, false, wobble(empty, false)));
    auto& fall = layer.AddState("Fallen", CupClip("L033CupFallen", 1.0f, false, {{0, empty}, {0.9f, fallen}, {1.0f, fallenGone}}));
    CupPose bucket = gone;
    bucket.bucket = 1;
    layer.AddState("Bucket", CupClip("L033CupBucket", 1, true, {{0, bucket}, {1, bucket}}));
    auto back = [](engine::AnimatorState& from, const char* to) {
        auto& t = from.AddTransition(to);
        t.hasExitTime = true;
        t.exitTime = 1.0f;
    };
    fullState.AddTransition("WobbleFull").If("Wobble");
    back(wobbleFull, "Full");
    fullState.AddTransition("PickedUp").If("PickUp");
    wobbleFull.AddTransition("PickedUp").If("PickUp");
    pickedUp.AddTransition("PutDown").If("PutDown");
    back(putDown, "Empty");
    emptyState.AddTransition("WobbleEmpty").If("Wobble");
    back(wobbleEmpty, "Empty");
    emptyState.AddTransition("Fallen").If("FallDown");
    wobbleEmpty.AddTransition("Fallen").If("FallDown");
    fall.AddTransition("WobbleFull").If("Wobble");
    fall.AddTransition("Bucket").If("Bucket");
    return c;
}

// The close-up cup tips to Adam's mouth on "Tip" and rights itself 2 s later.
std::shared_ptr<engine::AnimatorController> CloseUpCupController() {
    auto c = std::make_shared<engine::AnimatorController>("L033CloseUpCup");
    c->AddParameter("Tip", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto upright = std::make_shared<engine::AnimationClip>("L033CloseUpCupUpright", 1, true);
    upright->SetCurve("", AnimatedProperty::LocalRotationZ, {{0, 0}, {1, 0}});
    auto tipped = std::make_shared<engine::AnimationClip>("L033CloseUpCupTipped", 2.0f, false);
    tipped->SetCurve("", AnimatedProperty::LocalRotationZ, {{0, 0}, {0.4f, 40}, {1.6f, 40}, {2.0f, 0}});
    auto& u = layer.AddState("Upright", upright);
    auto& t = layer.AddState("Tipped", tipped);
    u.AddTransition("Tipped").If("Tip");
    auto& back = t.AddTransition("Upright");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return c;
}

// ---- the attendant's animator: down the aisle (Idle), walking up (the hooked state, left after
// kWalkUpTime), at Adam's seat (the close figure), walking back, or peeking.
std::shared_ptr<engine::AnimationClip> AisleClip(const std::string& name, float length, bool loop, float farShown, float closeShown,
                                                 std::vector<engine::Keyframe> farY, std::vector<engine::Keyframe> farScale) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
    clip->SetCurve("FarAttendant", AnimatedProperty::Active, {{0, farShown}, {length, farShown}});
    clip->SetCurve("CloseAttendant", AnimatedProperty::Active, {{0, closeShown}, {length, closeShown}});
    clip->SetCurve("FarAttendant", AnimatedProperty::LocalPositionY, farY);
    clip->SetCurve("FarAttendant", AnimatedProperty::LocalScaleX, farScale);
    clip->SetCurve("FarAttendant", AnimatedProperty::LocalScaleY, farScale);
    return clip;
}

std::shared_ptr<engine::AnimatorController> AttendantAnimatorController() {
    auto c = std::make_shared<engine::AnimatorController>("L033Attendant");
    for (const char* p : {"BringWater", "BringBucket", "MoveBack", "Peek"}) c->AddParameter(p, AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    const float away = kFarAttendantAway.y, near = kFarAttendantNear.y;
    auto& idle = layer.AddState("Idle", AisleClip("L033AttendantIdle", 1, true, 1, 0, {{0, away}, {1, away}}, {{0, 0.5f}, {1, 0.5f}}));
    auto& walkUp = layer.AddState("WalkUp", AisleClip("L033AttendantWalkUp", kWalkUpTime, false, 1, 0, {{0, away}, {kWalkUpTime, near}},
                                                      {{0, 0.5f}, {kWalkUpTime, 1.0f}}));
    walkUp.AddBehaviour<AttendantAnimatorStateBehavior>();
    auto& atSeat = layer.AddState("AtSeat", AisleClip("L033AttendantAtSeat", 1, true, 0, 1, {{0, near}, {1, near}}, {{0, 1}, {1, 1}}));
    auto& walkBack = layer.AddState("WalkBack", AisleClip("L033AttendantWalkBack", 2.0f, false, 1, 0, {{0, near}, {2.0f, away}},
                                                          {{0, 1.0f}, {2.0f, 0.5f}}));
    auto& peek = layer.AddState("Peek", AisleClip("L033AttendantPeek", 2.0f, false, 1, 0, {{0, away}, {0.8f, away - 1.5f}, {1.4f, away - 1.5f}, {2.0f, away}},
                                                  {{0, 0.5f}, {0.8f, 0.6f}, {1.4f, 0.6f}, {2.0f, 0.5f}}));
    auto exitTo = [](engine::AnimatorState& from, const char* to) {
        auto& t = from.AddTransition(to);
        t.hasExitTime = true;
        t.exitTime = 1.0f;
    };
    idle.AddTransition("WalkUp").If("BringWater");
    idle.AddTransition("WalkUp").If("BringBucket");
    exitTo(walkUp, "AtSeat");
    atSeat.AddTransition("WalkBack").If("MoveBack");
    exitTo(walkBack, "Idle");
    idle.AddTransition("Peek").If("Peek");
    exitTo(peek, "Idle");
    return c;
}

// The landing: the plane cruises until "StartLanding", then comes down onto the runway.
std::shared_ptr<engine::AnimatorController> LandingController() {
    auto c = std::make_shared<engine::AnimatorController>("L033Landing");
    c->AddParameter("StartLanding", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto cruise = std::make_shared<engine::AnimationClip>("L033LandingCruise", 1, true);
    cruise->SetCurve("", AnimatedProperty::LocalPositionX, {{0, 0}, {1, 0}});
    cruise->SetCurve("", AnimatedProperty::LocalPositionY, {{0, 0}, {1, 0}});
    auto land = std::make_shared<engine::AnimationClip>("L033LandingDescent", 10.0f, false);
    land->SetCurve("", AnimatedProperty::LocalPositionX, {{0, 0}, {8, 11}, {10, 13}});
    land->SetCurve("", AnimatedProperty::LocalPositionY, {{0, 0}, {8, -9.7f}, {10, -9.7f}});
    land->SetCurve("", AnimatedProperty::LocalRotationZ, {{0, -8}, {7, -4}, {8, 0}, {10, 0}});
    auto& cruising = layer.AddState("Cruise", cruise);
    layer.AddState("Landing", land);
    cruising.AddTransition("Landing").If("StartLanding");
    return c;
}

engine::SpriteRenderer& FrontProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                  const Color& color) {
    auto& r = Prop(name, parent, at, size, order, color);
    r.SetSortingLayerName(kFront);
    return r;
}

Spine* Attendant(engine::GameObject& owner, float scale, int order) {
    return Scenes::Templates::SkeletonFigure<Spine>(owner, {.level = "L033",
                                                            .skeleton = "CabinCrew_SkeletonData",
                                                            .skin = "CabinCrew_BringWater",
                                                            .sortingOrder = order,
                                                            .scale = scale});
}

L033LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L033LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L033LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L033_A0", "L033_A1", "L033_A2", "L033_A3"});
    return flow;
}

engine::VirtualCamera& Hidden(engine::VirtualCamera& cam, int priority) {
    cam.SetPriority(priority);
    cam.gameObject().SetActive(false);
    return cam;
}

struct PlaneCameras {
    Scenes::Templates::LevelCameraRig rig;
    Scenes::Templates::LevelPage page;
    engine::VirtualCamera* mainCam = nullptr;
};

// The camera, the page and the virtual cameras: the main view, and the zooms the flow turns to.
PlaneCameras AddCameraRig(L033LevelFlow& flow) {
    PlaneCameras cameras;
    auto& rig = cameras.rig;
    rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.86f, 0.84f, 0.8f, 1));
    rig.frame->tilt = 0.0f;
    cameras.page = Scenes::Templates::AddLevelPage(rig, flow);
    cameras.mainCam = &Scenes::Templates::AddVirtualCamera(rig, "VcamMain", {0, 0, -10}, 9.0f);
    flow.zoomCam = &Hidden(Scenes::Templates::AddVirtualCamera(rig, "VcamZoom", kZoomCam, kZoomSize), 20);
    flow.attendantCam = &Hidden(Scenes::Templates::AddVirtualCamera(rig, "VcamAttendant", kAttendantCam, kAttendantCamSize), 25);
    flow.cheatZoomCam = &Hidden(Scenes::Templates::AddVirtualCamera(rig, "VcamCheatZoom", kCheatZoomCam, kCheatZoomSize), 30);
    return cameras;
}

// The cabin: the wall and its window, the aisle, the seat back in front of Adam.
void AddCabin() {
    auto& cabin = engine::GameObject::Create("Cabin");
    auto* ct = &cabin.transform();
    Scenes::Templates::PlainArea("l033_cabin_wall_beige", ct, {0, 0, 1}, {40.0f, 20.0f}, Color(0.9f, 0.87f, 0.8f, 1), -60);
    Prop("l033_cabin_window_frame_grey", ct, {-12.5f, 3.0f, 0}, {4.2f, 5.6f}, -55, Color(0.7f, 0.7f, 0.72f, 1));
    Prop("l033_cabin_window_sky_blue", ct, {-12.5f, 3.0f, 0}, {3.4f, 4.8f}, -54, Color(0.55f, 0.78f, 0.98f, 1));
    Prop("l033_cabin_window_cloud_white", ct, {-12.2f, 2.4f, 0}, {2.0f, 0.9f}, -53, Color(1, 1, 1, 1));
    Scenes::Templates::PlainArea("l033_aisle_carpet_rose", ct, {12.5f, -2.0f, 0.5f}, {8.0f, 16.0f}, Color(0.88f, 0.64f, 0.62f, 1), -50);
    Prop("l033_aisle_far_seat_row", ct, {9.2f, 2.0f, 0}, {1.8f, 3.0f}, -49, Color(0.2f, 0.28f, 0.5f, 1));
    Prop("l033_aisle_far_seat_row", ct, {15.8f, 2.0f, 0}, {1.8f, 3.0f}, -49, Color(0.2f, 0.28f, 0.5f, 1));
    Scenes::Templates::PlainArea("l033_seat_back_slate", ct, {0, -0.5f, 0}, {17.0f, 19.0f}, Color(0.56f, 0.63f, 0.78f, 1), -30);
    Prop("l033_seat_headrest_cover", ct, {0, 8.2f, 0}, {9.0f, 1.8f}, -29, Color(0.92f, 0.92f, 0.95f, 1));
    Scenes::Templates::PlainArea("l033_screen_bezel_black", ct, kScreen, {kScreenSize.x + 0.8f, kScreenSize.y + 0.8f}, Color(0.06f, 0.06f, 0.08f, 1), -20);
    Scenes::Templates::PlainArea("l033_tray_table_grey", ct, kTray, {13.0f, 3.6f}, Color(0.7f, 0.71f, 0.74f, 1), -25);
    Prop("l033_tray_latch", ct, {0, -4.3f, 0}, {1.2f, 0.4f}, -24, Color(0.4f, 0.4f, 0.42f, 1));
}

// The seat-back screen: the app and its pages (built asleep, so the manager finds its pages and
// the pages their manager when they wake).
void AddScreen(float cheatChance) {
    auto& screenObject = Place("PlaneScreen", nullptr, kScreen);
    screenObject.SetActive(false);
    auto& target = Place("PageTarget", &screenObject.transform(), {0, 0, 0});
    auto& manager = screenObject.AddComponent<PlaneScreen::PlaneScreenAppManager>();
    ScreenParts parts{&screenObject.transform(), &target.transform(), nullptr};
    manager.attachedPages.emplace_back(&BuildHomePage(parts));
    manager.attachedPages.emplace_back(&BuildMoviePage(parts));
    manager.attachedPages.emplace_back(&BuildGamePage(parts, cheatChance));
    manager.attachedPages.emplace_back(&BuildMapPage(parts));
    screenObject.SetActive(true);
}

// The screen's touch areas (the full one, and what the bucket leaves of it) and the zoom.
void AddScreenTouchAreas() {
    auto& touchAreas = Place("ScreenTouchAreas", nullptr, {0, 0, 0});
    auto& full = Scenes::Templates::Area("ScreenTouchArea", &touchAreas.transform(), kScreen, kScreenSize);
    full.gameObject().AddComponent<Gameplay::PlaneScreenLocator>();
    auto& unblocked = Scenes::Templates::Area("ScreenTouchAreaUnblocked", &touchAreas.transform(), kScreenUnblocked, kScreenUnblockedSize);
    unblocked.gameObject().AddComponent<Gameplay::PlaneScreenLocator>();
    auto& blocked = touchAreas.AddComponent<BlockedScreenController>();
    blocked.defaultTrigger = &full;
    blocked.partiallyBlockedTrigger = &unblocked;
    auto& zoomArea = Scenes::Templates::Area("ScreenZoomTrigger", nullptr, kScreen, {kScreenSize.x + 0.8f, kScreenSize.y + 0.8f});
    zoomArea.gameObject().AddComponent<ScreenZoomController>().zoomTrigger = &zoomArea;
}

// A button below the screen. Each says what it does on its cap, in dark ink (the two are alike
// but for their colour).
engine::GameObject& BelowScreenButton(const std::string& name, const Vector3& at, const Color& color, const char* word) {
    auto& go = Place(name, nullptr, at);
    Scenes::Templates::Trigger(go, kBelowButtonSize);
    Prop("l033_" + name + "_socket", &go.transform(), {0, 0, 0}, kBelowButtonSize, -19, Color(0.1f, 0.1f, 0.12f, 1));
    const Vector2 cap{kBelowButtonSize.x - 0.4f, kBelowButtonSize.y - 0.4f};
    Prop("l033_" + name + "_cap", &go.transform(), {0, 0, 0}, cap, -18, color);
    Scenes::Templates::Label("Label", &go.transform(), {0, 0, -0.01f}, word, 2.6f, {cap.x - 0.1f, cap.y - 0.1f}, -17, Color(0.1f, 0.1f, 0.12f, 1));
    return go;
}

void AddBelowScreenButtons() {
    BelowScreenButton("BelowScreen_Home", kHomeButton, Color(0.85f, 0.85f, 0.9f, 1), "Home")
        .AddComponent<Interaction::BelowScreenButtons::HomeInteractable>();
    BelowScreenButton("BelowScreen_CallAttendant", kCallButton, Color(0.95f, 0.7f, 0.2f, 1), "Call")
        .AddComponent<Interaction::BelowScreenButtons::CallAttendantInteractable>();
}

// The cup on the tray, and the bucket that takes its place for good.
void AddCupAndBucket() {
    auto& cupGroup = Place("CupGroup", nullptr, kCup);
    auto& cupObject = Place("WaterCup", &cupGroup.transform(), {0, 0, 0});
    auto& cupTrigger = Scenes::Templates::Trigger(cupObject, {1.4f, 1.8f});
    Prop("CupFull", &cupObject.transform(), {0, 0, 0}, {1.1f, 1.5f}, -10, Color(0.55f, 0.8f, 0.95f, 1));
    Prop("CupEmpty", &cupObject.transform(), {0, 0, 0}, {1.1f, 1.5f}, -10, Color(0.96f, 0.96f, 0.96f, 1)).gameObject().SetActive(false);
    auto& bucket = Place("Bucket", &cupGroup.transform(), kBucket - kCup);
    Prop("l033_bucket_metal_grey", &bucket.transform(), {0, 0, 0}, kBucketSize, -8, Color(0.55f, 0.57f, 0.6f, 1));
    Prop("l033_bucket_water_blue", &bucket.transform(), {0, kBucketSize.y * 0.5f - 0.5f, 0}, {kBucketSize.x - 0.4f, 0.6f}, -7,
         Color(0.4f, 0.65f, 0.9f, 1));
    Scenes::Templates::Trigger(bucket, kBucketSize);
    bucket.AddComponent<Gameplay::BucketLocator>();
    bucket.SetActive(false);
    auto& cupAnimator = AddAnimator(cupGroup, CupController());
    auto& cup = cupObject.AddComponent<Interaction::WaterCupInteractable>();
    cup.interactableTrigger = &cupTrigger;
    cup.cupAnimator = &cupAnimator;
}

// The close-up of drinking: the big cup below the view rises to Adam's mouth.
void AddDrinkCloseUp(engine::VirtualCamera& mainCam) {
    auto& drinkView = Place("DrinkCloseUp", nullptr, {0, 0, 0});
    auto& closeCup = Place("CloseUpCup", &drinkView.transform(), kCloseUpCup);
    FrontProp("l033_close_up_cup_white", &closeCup.transform(), {0, 0, 0}, {4.0f, 5.5f}, 60, Color(0.97f, 0.97f, 0.97f, 1));
    FrontProp("l033_close_up_cup_water_blue", &closeCup.transform(), {0, 2.0f, 0}, {3.6f, 1.0f}, 61, Color(0.5f, 0.75f, 0.95f, 1));
    auto& drink = drinkView.AddComponent<DrinkWaterController>();
    drink.farCam = &mainCam;
    drink.waterCup = &closeCup.transform();
    drink.waterCupCloseAnimator = &AddAnimator(closeCup, CloseUpCupController());
}

// The flight attendant, down the aisle and beside the seat.
void AddAttendant() {
    auto& attendantObject = Place("Attendant", nullptr, kAttendant);
    auto& far = Place("FarAttendant", &attendantObject.transform(), kFarAttendantAway);
    auto& close = Place("CloseAttendant", &attendantObject.transform(), kCloseAttendant);
    auto* farSpine = Attendant(far, 3.5f, -45);
    auto* closeSpine = Attendant(close, 6.0f, 50);
    close.SetActive(false);
    auto& attendant = attendantObject.AddComponent<AttendantController>();
    attendant.attendantAnimator = &AddAnimator(attendantObject, AttendantAnimatorController());
    attendant.farAttendant = farSpine;
    attendant.closeAttendant = closeSpine;
}

// The plane, nose to the right (it comes down towards the runway's far end): its tail fin, its
// body with a row of windows and the cockpit's, and the near wing.
void AddLandingPlane(engine::Transform* et) {
    auto& landingLocator = Place("LandingLocator", et, {-9.0f, 4.5f, 0});
    auto& landingObject = Place("LandingPlane", &landingLocator.transform(), {0, 0, 0});
    auto& landingBody = Place("LandingPlaneBody", &landingObject.transform(), {0, 0, 0});
    auto* lb = &landingBody.transform();
    FrontProp("l033_landing_plane_tail_fin", lb, {-2.05f, 1.0f, 0}, {0.9f, 1.5f}, 204, Color(0.85f, 0.25f, 0.25f, 1));
    FrontProp("l033_landing_plane_white", lb, {0, 0, 0}, {5.0f, 1.6f}, 205, Color(0.97f, 0.97f, 1.0f, 1));
    for (int i = 0; i < 6; ++i)
        FrontProp("l033_landing_plane_window", lb, {-1.5f + 0.5f * static_cast<float>(i), 0.3f, 0}, {0.28f, 0.32f}, 206,
                  Color(0.35f, 0.55f, 0.8f, 1));
    FrontProp("l033_landing_plane_cockpit", lb, {2.05f, 0.3f, 0}, {0.55f, 0.38f}, 206, Color(0.15f, 0.25f, 0.45f, 1));
    FrontProp("l033_landing_plane_wing", lb, {-0.2f, -0.35f, 0}, {2.2f, 0.45f}, 207, Color(0.7f, 0.72f, 0.78f, 1));
    auto& landing = landingObject.AddComponent<LandingPlaneController>();
    landing.landingAnimator = &AddAnimator(landingBody, LandingController());
}

// The landing: a panel before the camera, parked off the right edge until "End".
void AddLanding(L033LevelFlow& flow, const PlaneCameras& cameras) {
    auto& ending = Place("EndingCutscene", &cameras.rig.camera->transform(), {kEndingParkX, 0, 9});
    auto* et = &ending.transform();
    FrontProp("l033_ending_sky_evening", et, {0, 1.5f, 0}, {32.0f, 15.0f}, 200, Color(0.98f, 0.75f, 0.55f, 1));
    FrontProp("l033_ending_ground_green", et, {0, -7.0f, 0}, {32.0f, 4.0f}, 201, Color(0.45f, 0.6f, 0.4f, 1));
    FrontProp("l033_ending_runway_grey", et, {3.0f, -6.6f, 0}, {22.0f, 1.4f}, 202, Color(0.35f, 0.35f, 0.38f, 1));
    AddLandingPlane(et);
    flow.endingCutscene = et;
    flow.cutsceneControl.cutscene2 = et;
    flow.cutsceneControl.cutscene2SplitX = kEndingParkX;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
    if (auto* zoom = cameras.page.zoom) zoom->parts.emplace_back(et);
}

// Adam's hand: the main actor.
void AddHand() {
    auto& handObject = Place("AdamHand", nullptr, kHandStart);
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.3f,
                                                          .moveSpeed = 300.0f,
                                                          .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY});
    auto& picture = Place("HandPicture", &handObject.transform(), {0, 0, 0});
    auto& open = Scenes::Templates::PlainArea("l033_hand_open_skin", &picture.transform(), {0.1f, -0.9f, 0}, {1.5f, 1.9f},
                                              Color(0.98f, 0.8f, 0.65f, 1), 100, kFront);
    auto& pointing = Scenes::Templates::PlainArea("l033_hand_pointing_skin", &picture.transform(), {0.05f, -0.75f, 0}, {0.7f, 2.2f},
                                                  Color(0.96f, 0.74f, 0.58f, 1), 100, kFront);
    pointing.gameObject().SetActive(false);
    Scenes::Templates::PlainArea("l033_sleeve_yellow", &picture.transform(), {0.2f, -2.6f, 0}, {1.5f, 1.6f}, Color(0.95f, 0.75f, 0.3f, 1), 99, kFront);
    auto& actor = handObject.AddComponent<WaitInPlaneMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {kHandMinX, kHandMaxX};
    actor.screenYRange = {kHandMinY, kHandMaxY};
    actor.col = &hand.tip;
    actor.rendererTransform = &picture.transform();
    actor.normalHandRenderer = &open;
    actor.pointHandRenderer = &pointing;
    AddBattleshipPlayer(handObject);
}

}  // namespace

static void BuildPlane(float cheatChance) {
    auto& flow = AddFlow();
    const auto cameras = AddCameraRig(flow);
    AddCabin();
    AddScreen(cheatChance);
    AddScreenTouchAreas();
    AddBelowScreenButtons();
    AddCupAndBucket();
    AddDrinkCloseUp(*cameras.mainCam);
    AddAttendant();
    AddLanding(flow, cameras);
    AddHand();
}

MOMENTS_LEVEL_SCENE("L033") { BuildPlane(kOpponentCheatChance); }

MOMENTS_LEVEL_VARIANT("L033Cheat", "L033") { BuildPlane(1.0f); }
