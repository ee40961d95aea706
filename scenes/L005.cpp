// "L005": a rainy street in front of a shop. Adam, soaked, waits under the shop's awning for the
// rain to stop, with a pug by the door, a heater, a puddle that passing cars splash, a passer-by,
// a kappa with a leaf crossing the street and, through the shop window, a small rain-dodging
// game. The flow object runs the five level states; code moves every one of them ("Interaction"
// by Adam's intro walk, "End" by the flow's rain-stop timer, "Exit" by Adam's end walk), so the
// graph has no authored moves.
//
// Layout: see scenes/L005/L005Scene.h. The street view is the main camera's; the window view is a
// second place at y 40 with its own virtual camera (shown while Adam looks through the window).
// No art exists: every picture is a stand-in named after what it shows.
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/MiscItem/MovingCarItem.h"
#include "Codes/Levels/L005/Container/Module/TriggerEventModule.h"
#include "Codes/Levels/L005/Container/ViewController/LeafAndBubbles.h"
#include "Codes/Levels/L005/Container/ViewController/PugController.h"
#include "Codes/Levels/L005/Container/ViewController/RainBulletGame.h"
#include "Codes/Levels/L005/Gameplay/Markers.h"
#include "Codes/Levels/L005/Interaction/RainInteractables.h"
#include "Codes/Levels/L005/L005LevelFlow.h"
#include "Codes/Levels/L005/WaitRainStopMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/Material.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/WorldText.h"
#include "engine/tween/TweenPath.h"
#include "scenes/L005/L005Scene.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L005;
using namespace Codes::Levels::L005::Container::ViewController;
using namespace Codes::Levels::L005::Gameplay;
using namespace Codes::Levels::L005::Interaction;
using Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using namespace Scenes::Templates::BuilderNames;

engine::BoxCollider2D& Wall(const std::string& name, const engine::Vector3& p, const engine::Vector2& size) {
    auto& box = Place(name, nullptr, p).AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    return box;
}

InteractableMoveTarget& Target(const std::string& name, engine::Transform* parent, const engine::Vector3& p, float speed = 6.0f) {
    auto& go = Place(name, parent, p);
    auto& target = go.AddComponent<InteractableMoveTarget>();
    target.moveTarget = &go.transform();
    target.moveSpeed = speed;
    target.faceDirection = InteractableMoveTarget::EFaceDirection::Remain;
    target.endingFaceDirection = InteractableMoveTarget::EFaceDirection::Remain;
    return target;
}

engine::ParticleSystem& Rain(const std::string& name, engine::Transform* parent, const engine::Vector3& p, float width, float rate) {
    auto& go = Place(name, parent, p);
    go.transform().SetLocalEulerAngles({90, 0, 0});
    auto& rain = go.AddComponent<engine::ParticleSystem>();
    rain.main.startLifetime = 1.4f;
    rain.main.startSpeed = 12.0f;
    rain.main.startSize = 0.12f;
    rain.main.maxParticles = 200;
    rain.main.startColor = engine::Color(0.7f, 0.8f, 1.0f, 0.8f);
    rain.emission.rateOverTime = rate;
    rain.shape.shapeType = engine::ParticleSystemShapeType::Box;
    rain.shape.scale = {width, 1, 0.1f};
    // Each drop a falling streak, eight times as long as it is wide, fading towards its top.
    static const std::shared_ptr<engine::Sprite> streak = engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l005_rain_streak", 4, 32,
                                          [](int, int y, int, int h) {
                                              return engine::Color(1, 1, 1, 1.0f - 0.7f * static_cast<float>(y) / h);
                                          }),
        {0, 0, 4, 32}, {0.5f, 0.5f}, 32.0f);
    auto& renderer = go.AddComponent<engine::ParticleSystemRenderer>();
    renderer.sprite = streak;
    renderer.SetSortingOrder(500);
    return rain;
}

Codes::Levels::Common::Vfx::ParticleGroupBaseControl& SplashGroup(const std::string& name, engine::Transform& parent,
                                                                  const engine::Vector3& p) {
    auto& go = Place(name, &parent, p);
    auto& splash = Place(name + "Drops", &go.transform(), {0, 0, 0}).AddComponent<engine::ParticleSystem>();
    // Drops bouncing off in an arc: round, the rain's blue, large enough to tell from specks.
    static const std::shared_ptr<engine::Sprite> drop = engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l005_splash_drop", 16, 16,
                                          [](int x, int y, int w, int h) {
                                              const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
                                              return engine::Color(1, 1, 1, dx * dx + dy * dy <= 1.0f ? 1.0f : 0.0f);
                                          }),
        {0, 0, 16, 16}, {0.5f, 0.5f}, 16.0f);
    splash.main.playOnAwake = false;
    splash.main.startLifetime = engine::MinMaxCurve(0.3f, 0.5f);
    splash.main.startSpeed = engine::MinMaxCurve(2.0f, 3.5f);
    splash.main.startSize = engine::MinMaxCurve(0.18f, 0.3f);
    splash.main.startColor = engine::Color(0.75f, 0.85f, 1.0f, 0.9f);
    splash.main.gravityModifier = 1.0f;
    splash.main.maxParticles = 60;
    splash.emission.rateOverTime = 40.0f;
    splash.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    splash.shape.radius = 0.4f;
    auto& renderer = splash.gameObject().AddComponent<engine::ParticleSystemRenderer>();
    renderer.sprite = drop;
    renderer.SetSortingOrder(510);
    return go.AddComponent<Codes::Levels::Common::Vfx::ParticleGroupBaseControl>();
}

std::shared_ptr<engine::AnimatorController> Controller(const std::string& name, std::vector<std::pair<std::string, engine::AnimatorControllerParameterType>> params) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    for (auto& [param, type] : params) controller->AddParameter(param, type);
    controller->AddLayer("Base Layer").AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    return controller;
}

AudioPlayableWithSelectorUnit& RtpcUnit(const std::string& name, engine::Transform& parent, std::uint32_t parameter) {
    auto& unit = Place(name, &parent, {0, 0, 0}).AddComponent<AudioPlayableWithSelectorUnit>();
    unit.rptcSelector.RtpcId = parameter;
    return unit;
}

// A bubble of the window game: a round back and one content part (a child holder).
BubbleController& Bubble(const std::string& name, engine::Transform* parent, const engine::Vector3& p, engine::Transform*& holder) {
    auto& go = Place(name, parent, p);
    auto& bubble = go.AddComponent<BubbleController>();
    auto& back = AddProp(name + "_back_round", &go.transform(), {0, 0, 0}, {1.6f, 1.6f}, 530);
    back.SetColor(engine::Color(1, 1, 1, 0.9f));
    holder = &Place(name + "Content", &go.transform(), {0, 0, 0}).transform();
    bubble.bubbleParts = {&back.transform(), holder};
    return bubble;
}

using Scenes::Templates::LevelCameraRig;
using Codes::Levels::Common::MiscItem::MovingCarItem;
using Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController;

// The flow and its state graph, with the global volume and the rain's sound parameter.
L005LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L005LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L005LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L005_A0", "L005_A1", "L005_A2", "L005_A3"});
    auto& volumeObject = engine::GameObject::Create("GlobalVolumeControl", &flowObject.transform());
    volumeObject.AddComponent<AudioPlayableWithSelectorUnit>().rptcSelector.RtpcId = Codes::Modules::AudioSystem::SoundEventParameterDefine::Global_Sound_Volume;
    auto& volume = volumeObject.AddComponent<Codes::Levels::Common::Audio::GlobalVolumeControl>();
    volume.bgmVolumeUnit = &RtpcUnit("BgmVolumeUnit", flowObject.transform(), Codes::Modules::AudioSystem::SoundEventParameterDefine::Global_Music_Volume);
    flow.globalVolumeControl = &volume;
    flow.rainValueRtpcControl = &RtpcUnit("RainValueRtpc", flowObject.transform(), Codes::Modules::AudioSystem::SoundEventParameterDefine::L005_Rain_Volume);
    return flow;
}

// The cameras: the street, and the view through the window.
LevelCameraRig AddCameraRig(L005LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, engine::Color(0.55f, 0.6f, 0.68f, 1));
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = {0.1f, 0.12f, 0.2f, 1}, .pageColor = {0.1f, 0.12f, 0.2f, 1}});
    Scenes::Templates::AddVirtualCamera(rig, "VcamStreet", {0, -1, -10}, 9.0f);
    auto& vcamInside = Scenes::Templates::AddVirtualCamera(rig, "VcamInside", Scenes::L005::kWindowView + engine::Vector3{0, 0, -10}, 9.0f);
    vcamInside.SetPriority(20);
    vcamInside.gameObject().SetActive(false);
    flow.vCamInside = &vcamInside;
    return rig;
}

// The close-ups of the passer-by and the pug, over the view.
void AddZoomPanel(LevelCameraRig& rig, L005LevelFlow& flow) {
    auto& zoom = Place("ZoomInPanel", &rig.camera->transform(), {0, 0, 10});
    // On the page's layer: over every picture of the street, under the frame's lines.
    auto onPage = [](engine::SpriteRenderer& r) -> engine::SpriteRenderer& {
        r.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
        return r;
    };
    onPage(AddProp("l005_zoom_panel_backdrop", &zoom.transform(), {0, 0, 0}, {20, 12}, 900));
    flow.zoomInTransform = &zoom.transform();
    flow.manZoomInTransform = &onPage(AddProp("l005_zoom_suit_man_face", &zoom.transform(), {0, 0, 0}, {8, 9}, 901)).transform();
    flow.pugZoomInTransform = &onPage(AddProp("l005_zoom_pug_alarmed", &zoom.transform(), {0, 0, 0}, {8, 7}, 901)).transform();
}

// The street: the pavement, the road, the shop's front and the walls that keep Adam on it.
void AddStreet() {
    auto& street = engine::GameObject::Create("Street");
    AddProp("l005_street_pavement_wet", &street.transform(), {-4, -3.3f, 0}, {60, 7.6f}, -30);
    AddProp("l005_street_road_asphalt", &street.transform(), {-4, -8.6f, 0}, {60, 3}, -31);
    AddProp("l005_street_houses_far", &street.transform(), {-20, 4.5f, 0}, {24, 8}, -32);
    AddProp("l005_shop_front_wall", &street.transform(), {4, 4.2f, 0}, {22, 7.5f}, -25);
    AddProp("l005_shop_window_glass", &street.transform(), {0, 2.5f, 0}, {5, 3.5f}, -20);
    AddProp("l005_shop_awning_stripes", &street.transform(), {4, 6.5f, 0}, {16, 1.2f}, -15);
    AddProp("l005_shop_inside_floor", &street.transform(), {12.8f, -3.3f, 0}, {4.6f, 7.6f}, -29);
    auto& openSign = AddProp("l005_shop_open_sign_neon", &street.transform(), {6.5f, 2.5f, 0}, {1.6f, 0.8f}, -18);
    openSign.gameObject().AddComponent<IdleSpriteFlash>();
    Wall("ShopFrontWall", {-3, 1.0f, 0}, {60, 1});
    Wall("Kerb", {-3, -7.7f, 0}, {60, 1});
    Wall("WestEnd", {-27, -3.3f, 0}, {1, 9});
    Wall("ShopBackWall", {15.6f, -3.3f, 0}, {1, 9});
}

// Trigger areas. The rain's object is the rain trigger, hidden when the rain stops.
void AddAreas(L005LevelFlow& flow) {
    // The street left of the awning (Adam under the awning is out of the rain).
    auto& rainArea = Area("RainArea", nullptr, {-15.5f, -3.3f, 0}, {23, 8});
    flow.rainArea = &rainArea;
    flow.rainTrigger = &rainArea.gameObject();
    flow.awningArea = &Area("AwningArea", nullptr, {4, -3.3f, 0}, {16, 8});
    flow.heaterArea = &Area("HeaterArea", nullptr, Scenes::L005::kHeater, {3, 3});
    AddProp("l005_heater_glowing", nullptr, Scenes::L005::kHeater + engine::Vector3{0, 2.0f, 0}, {1.6f, 2}, -12);
    flow.puddleArea = &Area("PuddleArea", nullptr, {Scenes::L005::kPuddleX, -7.9f, 0}, {3, 1.4f});
    AddProp("l005_puddle_water", nullptr, {Scenes::L005::kPuddleX, -6.9f, 0}, {3.5f, 0.8f}, -5);
    flow.carSplashArea = &Area("CarSplashArea", nullptr, {Scenes::L005::kPuddleX, -5.0f, 0}, {5, 3.4f});
    // A mark in the middle of the splash area (a small trigger that nothing reacts to), for the
    // scripted routes to walk to.
    Area("SplashSpot", nullptr, {Scenes::L005::kPuddleX, -5.5f, 0}, {0.2f, 0.2f});
    flow.shopArea = &Area("ShopArea", nullptr, {13, -3.3f, 0}, {4, 7});
    flow.leftEdgeArea = &Area("LeftEdgeArea", nullptr, {Scenes::L005::kLeftEdgeX, -3.3f, 0}, {2, 8});
    flow.shopEdgeArea = &Area("ShopEdgeArea", nullptr, {15, -3.3f, 0}, {0.6f, 7});
    flow.forceWetArea = &Area("GutterDripArea", nullptr, {-14, -0.6f, 0}, {1.5f, 1.2f});
    AddProp("l005_gutter_drip", nullptr, {-14, 0.5f, 0}, {0.6f, 1.2f}, -10);
}

// The splash the cars raise at the puddle, the rain and the cars' sound trigger.
void AddSplashAndRain(L005LevelFlow& flow) {
    auto& splash = AddProp("l005_puddle_splash_wave", nullptr, {Scenes::L005::kPuddleX, -5.8f, 0}, {5, 2.5f}, 60);
    splash.gameObject().AddComponent<PuddleController>();
    // The rain: over the street (drops that meet the awning die on it) and behind the window.
    auto& rain = Rain("StreetRain", nullptr, {-4, 9, 0}, 44, 60);
    auto& awningRoof = Place("AwningRoof", nullptr, {4, 6.4f, 0}).AddComponent<engine::BoxCollider2D>();
    awningRoof.SetSize({16, 1});
    awningRoof.SetIsTrigger(true);
    rain.trigger.enabled = true;
    rain.trigger.inside = engine::ParticleSystemOverlapAction::Ignore;
    rain.trigger.enter = engine::ParticleSystemOverlapAction::Callback;
    rain.trigger.AddCollider(awningRoof);
    auto& splashRain = rain.gameObject().AddComponent<RainTriggerController>();
    splashRain.rainTriggerMode = ERainTriggerMode::Splash;
    splashRain.lifetimeDecay = {0.02f, 0.08f};
    flow.rainParticles.emplace_back(&rain);
    flow.rainParticles.emplace_back(&Rain("WindowRain", nullptr, Scenes::L005::kWindowView + engine::Vector3{0, 9, 0}, 20, 25));
    auto& carSound = Area("CarSoundTrigger", nullptr, {0, -7.9f, 0}, {1, 1.4f});
    carSound.gameObject().AddComponent<CarSoundTrigger>();
}

// A car of the street or of the window view, starting `startX` along its road.
MovingCarItem& MovingCar(const std::string& name, const engine::Vector3& at, float startX) {
    auto& go = Place(name, nullptr, at);
    go.AddComponent<engine::Animator>().SetController(
        Controller("L005Car", {{"Start", engine::AnimatorControllerParameterType::Trigger}, {"Stop", engine::AnimatorControllerParameterType::Trigger}}));
    auto& body = Place(name + "Body", &go.transform(), {startX, 0, 0});
    body.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& box = body.AddComponent<engine::BoxCollider2D>();
    box.SetSize({4, 1.4f});
    box.SetIsTrigger(true);
    body.AddComponent<CarLocator>();
    AddProp("l005_car_red_sedan", &body.transform(), {0, 0.5f, 0}, {4.5f, 2}, 40);
    auto& item = go.AddComponent<Codes::Levels::Common::MiscItem::MovingCarItem>();
    item.carAnimator = go.GetComponent<engine::Animator>();
    item.carLocator = &body.transform();
    return item;
}

// A drive of `item` in a car sequence: after `wait` s it moves to `endX` in 6 s.
void Drive(L005LevelFlow::CarSequence& sequence, MovingCarItem& item, float wait, float endX) {
    auto node = std::make_shared<Codes::Levels::Common::Sequence::Sequences::InActionSequenceMoverUnit>();
    node->WaitDuration = wait;
    node->moveCarUnit = &item;
    node->movingDuration = 6.0f;
    node->endLocalPosition = {endX, 0, 0};
    sequence.nodes.push_back(node);
}

// The cars of the street and of the window view.
void AddCars(L005LevelFlow& flow) {
    auto& streetCar = MovingCar("StreetCar", {0, -7.9f, 0}, 30);
    Drive(flow.carSequence, streetCar, Scenes::L005::kFirstCarStart, -30);
    Drive(flow.carSequence, streetCar, Scenes::L005::kSecondCarStart - Scenes::L005::kFirstCarStart, -30);
    auto& windowCar = MovingCar("WindowCar", Scenes::L005::kWindowView + engine::Vector3{0, -6, 0}, -30);
    Drive(flow.windowCarSequence, windowCar, 20.0f, 30);
}

// A passer-by standing under the gutter: walking into him shoves Adam.
void AddPedestrian() {
    auto& pedestrian = Place("Pedestrian", nullptr, {-12, -1.2f, 0});
    pedestrian.AddComponent<engine::BoxCollider2D>().SetSize({1, 1.2f});
    pedestrian.AddComponent<PedestrianLocator>();
    AddProp("l005_pedestrian_umbrella", &pedestrian.transform(), {0, 1.2f, 0}, {1.4f, 3}, 10);
}

// The passer-by in a suit, and the kappa with its leaf, on the street and in the window.
void AddSuitManAndKappa(L005LevelFlow& flow) {
    flow.suitManEntity = &AddProp("l005_suit_man_walking", nullptr, {20, -0.6f, 0}, {1.4f, 3.4f}, 12).transform();
    flow.windowSuitMan = &AddProp("l005_suit_man_window", nullptr, Scenes::L005::kWindowView + engine::Vector3{-20, -3, 0}, {1.4f, 3.4f}, 512).transform();
    flow.windowKappa = &AddProp("l005_kappa_window", nullptr, Scenes::L005::kWindowView + engine::Vector3{-20, -4, 0}, {1.4f, 2.2f}, 512).transform();
    // The kappa waits by the shop's door, clear of the shop's edge area, until it crosses the street.
    auto& kappa = Place("Kappa", nullptr, {9, -5.0f, 0});
    kappa.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& kappaReach = kappa.AddComponent<engine::BoxCollider2D>();
    kappaReach.SetSize({1.6f, 2});
    kappaReach.SetIsTrigger(true);
    AddProp("l005_kappa_green", &kappa.transform(), {0, 0.6f, 0}, {1.4f, 2.2f}, 14);
    auto& kappaInteractable = kappa.AddComponent<KappaInteractable>();
    kappaInteractable.hintIconKeyName = "Talk";
    flow.kappaEntity = &kappa.transform();
    auto& blownLeaves = engine::GameObject::Create("BlownLeaves");
    auto& leafObject = Place("KappaLeaf", &kappa.transform(), {0, 2.2f, 0});
    auto& leafCapsule = leafObject.AddComponent<engine::CapsuleCollider2D>();
    leafCapsule.SetSize({3, 1.2f});
    leafCapsule.SetIsTrigger(true);
    flow.leafArea = &leafCapsule;
    auto& leaf = leafObject.AddComponent<LeafController>();
    leaf.leafSpriteTransform = &AddProp("l005_kappa_leaf_big", &leafObject.transform(), {0, 0, 0}, {3, 1}, 16).transform();
    leaf.leafShadowTransform = &AddProp("l005_kappa_leaf_shadow", &kappa.transform(), {0, -0.9f, 0}, {2.4f, 0.4f}, 1).transform();
    leaf.targetTransform = &Place("LeafBlownTarget", nullptr, {-34, 8, 0}).transform();
    leaf.leafContainer = &blownLeaves.transform();
    leaf.verticalLeafShadowScaleX = 0.2f;
    leaf.maxHeightShadowScaleMultiplier = 0.3f;
    kappaInteractable.kappaLeaf = &leaf;
}

// Adam's skeletal figure (a stand-in picture when the skeleton cannot be read); gives the slot
// over his head.
engine::GameObject& AddAdamFigure(engine::GameObject& adam, DefaultSpineFreeMoverController& mover) {
    auto& look = Place("AdamLook", &adam.transform(), {0, -0.5f, 0});
    look.transform().SetLocalScale({1.4f, 1.4f, 1});
    auto& slotTop = Place("AdamSlotTop", &adam.transform(), {0, 3.0f, 0});
    slotTop.SetActive(false);
    try {
        auto& figure = look.AddComponent<engine::SkeletonAnimation>();
        figure.SetSkeletonData(engine::SkeletonData::Load("Adam_SkeletonData"));
        figure.SetInitialAnimation("Idle", true);
        auto& spine = look.AddComponent<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>();
        spine.skeletonAnimation = &figure;
        spine.spineCharacterConfigDataKey = "Default";
        spine.slotTop = &slotTop.transform();
        mover.spineController = &spine;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L005: Adam's figure is drawn as a stand-in: ") + e.what());
        AddProp("l005_adam_young_soaked", &look.transform(), {0, 1.2f, 0}, {1.4f, 2.6f}, 20);
    }
    return slotTop;
}

// Adam, with his splashes, the pug he holds overhead and his scripted paths.
void AddAdam() {
    auto& adam = Place("Adam", nullptr, Scenes::L005::kAdamStart);
    adam.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& body = FloatingBody(adam, 4);
    auto& adamCollider = adam.AddComponent<engine::CircleCollider2D>();
    adamCollider.SetRadius(0.5f);
    auto& reach = Place("AdamReach", &adam.transform(), {0, 0.6f, 0}).AddComponent<engine::CircleCollider2D>();
    reach.SetRadius(1.0f);
    reach.SetIsTrigger(true);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = adam.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    mover.rb2d = &body;
    auto& interactor = adam.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    Scenes::Templates::AddHintThinkingBubble(interactor, 3.6f);
    auto& slotTop = AddAdamFigure(adam, mover);
    auto& actor = adam.AddComponent<WaitRainStopMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.shadow = &AddProp("l005_adam_shadow", &adam.transform(), {0, -0.5f, 0}, {1.4f, 0.4f}, 2).transform();
    actor.adamRigidbody = &body;
    actor.adamCollider = &adamCollider;
    actor.headSplashParticles = &SplashGroup("HeadSplash", adam.transform(), {0, 2.9f, 0});
    actor.dogSplashParticles = &SplashGroup("DogSplash", adam.transform(), {0, 3.4f, 0});
    actor.leafSplashParticles = &SplashGroup("LeafSplash", adam.transform(), {0, 3.8f, 0});
    auto& heldPug = AddProp("l005_pug_held_overhead", &slotTop.transform(), {0, 0.3f, 0}, {1.6f, 1}, 22);
    actor.heldPugSprite = &heldPug;
    actor.heldPugTransform = &heldPug.transform();
    actor.leafContainer = &Place("AdamLeafContainer", &adam.transform(), {0, 3.4f, 0}).transform();
    actor.inDoorRtpcControl = &RtpcUnit("InDoorRtpc", adam.transform(), Codes::Modules::AudioSystem::SoundEventParameterDefine::L005_Adam_InDoor);
    actor.introPath = &Target("IntroPath", nullptr, Scenes::L005::kHeater);
    actor.leftHeaterPath = &Target("LeftHeaterPath", nullptr, Scenes::L005::kHeater + engine::Vector3{-1, 0, 0});
    actor.centerHeaterPath = &Target("CenterHeaterPath", nullptr, Scenes::L005::kHeater);
    actor.rightHeaterPath = &Target("RightHeaterPath", nullptr, Scenes::L005::kHeater + engine::Vector3{1, 0, 0});
    actor.leftHeaterMarker = &Place("LeftHeaterMarker", nullptr, {-2, -3.5f, 0}).transform();
    // Past the rain's right end: Adam never gets wet right of it, so the right-hand target
    // (which moves toward him each time) is not used on the street.
    actor.rightHeaterMarker = &Place("RightHeaterMarker", nullptr, {11.5f, -3.5f, 0}).transform();
    actor.endInStorePath = &Target("EndInStorePath", nullptr, {14, -3.5f, 0}, 3.0f);
    actor.endNearStorePath = &Target("EndNearStorePath", nullptr, {9, -4.5f, 0}, 3.0f);
    actor.endOutsideStorePath = &Target("EndOutsideStorePath", nullptr, {-24, -4.0f, 0}, 5.0f);
}

// The pug by the door.
void AddPug() {
    auto& pugObject = Place("Pug", nullptr, {6.5f, -3.0f, 0});
    FloatingBody(pugObject);
    auto& pugReach = pugObject.AddComponent<engine::BoxCollider2D>();
    pugReach.SetSize({1.6f, 1.2f});
    pugReach.SetIsTrigger(true);
    // The spring holds the pug at its resting place: hung 0.5 below a fixed point of the world.
    auto& spring = pugObject.AddComponent<engine::SpringJoint2D>();
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetConnectedAnchor({6.5f, -2.5f});
    spring.SetAutoConfigureDistance(false);
    spring.SetDistance(0.5f);
    spring.SetFrequency(2);
    spring.SetDampingRatio(1);
    auto& pugSprite = AddProp("l005_pug_fawn", &pugObject.transform(), {0, 0.3f, 0}, {1.5f, 1.0f}, 18);
    auto& pugAnimator = pugObject.AddComponent<engine::Animator>();
    pugAnimator.SetController(Controller("L005Pug", {{"IsRunning", engine::AnimatorControllerParameterType::Bool},
                                                     {"IsPetting", engine::AnimatorControllerParameterType::Bool}}));
    auto& path = Place("PugPath", nullptr, {6.5f, -3, 0}).AddComponent<engine::TweenPath>();
    path.waypoints = {{-2, -4, 0}, {-10, -4.5f, 0}, {-22, -4, 0}};
    path.duration = 1.6f;
    auto& pug = pugObject.AddComponent<PugController>();
    pug.headSplashParticles = &SplashGroup("PugSplash", pugObject.transform(), {0, 1, 0});
    pug.pugSpriteRenderer = &pugSprite;
    pug.pugAnimator = &pugAnimator;
    pug.springJoint2D = &spring;
    pug.path = &path;
    auto& pugInteractable = pugObject.AddComponent<PugInteractable>();
    pugInteractable.interactableMoveTarget = &Target("PugPetSpot", nullptr, {5.3f, -3.2f, 0}, 4.0f);
    pugInteractable.petDir = Container::Model::EPetDir::Right;
    pugInteractable.hintIconKeyName = "Touch";
}

// The arcade machine, which wobbles when pushed.
void AddArcade() {
    auto& arcade = Place("ArcadeMachine", nullptr, {-5.5f, -0.4f, 0});
    auto& arcadeReach = arcade.AddComponent<engine::BoxCollider2D>();
    arcadeReach.SetSize({2, 1.6f});
    arcadeReach.SetIsTrigger(true);
    AddProp("l005_arcade_machine", &arcade.transform(), {0, 1.6f, 0}, {1.8f, 3.2f}, 8);
    auto& arcadeAnimator = arcade.AddComponent<engine::Animator>();
    arcadeAnimator.SetController(Controller("L005Arcade", {{"Wobble", engine::AnimatorControllerParameterType::Trigger}}));
    auto& arcadeInteractable = arcade.AddComponent<ArcadeInteractable>();
    arcadeInteractable.wobbleAnimator = &arcadeAnimator;
    arcadeInteractable.hintIconKeyName = "Push";
}

// The shop's door.
void AddShopDoor() {
    auto& door = Place("ShopDoor", nullptr, {10.5f, -3.3f, 0});
    auto& doorReach = door.AddComponent<engine::BoxCollider2D>();
    doorReach.SetSize({2, 7});
    doorReach.SetIsTrigger(true);
    auto& doorLeaf = AddProp("l005_shop_door_glass", &door.transform(), {0, 0, 0}, {0.4f, 7}, 6);
    // Its handle and kick plate, dark on the glass, tell a door from a band of the shop's front.
    Scenes::Templates::PlainArea("ShopDoorHandle", &doorLeaf.transform(), {0, -0.2f, 0}, {0.24f, 0.7f}, engine::Color(0.15f, 0.12f, 0.18f, 1), 7);
    Scenes::Templates::PlainArea("ShopDoorKickPlate", &doorLeaf.transform(), {0, -3.2f, 0}, {0.4f, 0.5f}, engine::Color(0.3f, 0.28f, 0.32f, 1), 7);
    auto& doorway = Place("Doorway", &door.transform(), {0, 0, 0}).AddComponent<engine::EdgeCollider2D>();
    doorway.SetPoints({{0, -3.6f}, {0, 3.6f}});
    auto& doorInteractable = door.AddComponent<DoorInteractable>();
    doorInteractable.door = &doorLeaf.transform();
    doorInteractable.edge = &doorway;
    doorInteractable.hintIconKeyName = "Push";
}

// The shop's window, through which Adam looks.
void AddShopWindow() {
    auto& window = Place("ShopWindow", nullptr, {0, -1.0f, 0});
    auto& windowReach = window.AddComponent<engine::BoxCollider2D>();
    windowReach.SetSize({4, 1.6f});
    windowReach.SetIsTrigger(true);
    auto& windowInteractable = window.AddComponent<WindowInteractable>();
    windowInteractable.interactableMoveTarget = &Target("WindowSpot", nullptr, {0, -2.0f, 0}, 5.0f);
    windowInteractable.hintIconKeyName = "Look";
}

// The window view's street with its areas, its white filter, the drops off the canopy and the
// plane's smoke.
struct WindowView {
    engine::GameObject* view = nullptr;
    engine::SpriteRenderer* filter = nullptr;
    engine::ParticleSystem* droplets = nullptr;
    engine::ParticleSystem* smoke = nullptr;
};

WindowView AddWindowView() {
    auto& view = Place("WindowView", nullptr, Scenes::L005::kWindowView);
    AddProp("l005_window_view_street_inside", &view.transform(), {0, 0, 0}, {32, 18}, 480);
    auto& windowFrame = Area("WindowArea", &view.transform(), {0, 0.5f, 0}, {16, 10});
    windowFrame.gameObject().AddComponent<WindowLocator>();
    auto& safe = Area("SafeZoneUnderCanopy", &view.transform(), {-4, 1.0f, 0}, {6, 5});
    safe.gameObject().AddComponent<SafeZoneLocator>();
    AddProp("l005_window_canopy_safe", &view.transform(), {-4, 3.8f, 0}, {6, 0.6f}, 490);
    auto& handDown = Area("HandDownArea", &view.transform(), {0, -7.5f, 0}, {16, 2});
    handDown.gameObject().AddComponent<HandDownLocator>();
    auto& filter = AddProp("l005_window_white_filter", &view.transform(), {0, 0, 0}, {32, 18}, 485);
    filter.SetColor(engine::Color(1, 1, 1, 0.35f));
    auto& droplets = Rain("CanopyDroplets", &view.transform(), {-4, 4, 0}, 6, 8);
    auto dropletMaterial = std::make_shared<engine::Material>();
    dropletMaterial->SetFloat("_UseSubTexSlider", 0.0f);
    // The look the drops take while the game runs.
    dropletMaterial->SetTexture("_SubTex", engine::Sprite::CreatePlaceholder("l005_canopy_drops_glowing", {20, 40})->texture());
    droplets.gameObject().GetComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(dropletMaterial);
    auto& smoke = Place("PlaneSmoke", &view.transform(), {0, 0, 0}).AddComponent<engine::ParticleSystem>();
    smoke.main.playOnAwake = false;
    smoke.main.startLifetime = 0.6f;
    smoke.main.startSize = 0.4f;
    smoke.gameObject().AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(540);
    return {&view, &filter, &droplets, &smoke};
}

// The hand in the window view with the paper plane, and the game it plays.
BulletGameController& AddWindowHand(const WindowView& window) {
    auto& view = *window.view;
    auto& hand = Place("WindowHand", &view.transform(), {0, -12, 0});
    hand.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& handCollider = hand.AddComponent<engine::CircleCollider2D>();
    handCollider.SetRadius(0.5f);
    handCollider.SetIsTrigger(true);
    AddProp("l005_window_hand_pointing", &hand.transform(), {0, -0.8f, 0}, {1.2f, 2}, 535);
    auto& hitBoxObject = Place("HandHitBox", &hand.transform(), {0, 0, 0});
    hitBoxObject.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& hitBox = hitBoxObject.AddComponent<engine::CircleCollider2D>();
    hitBox.SetRadius(0.45f);
    hitBox.SetIsTrigger(true);
    auto& handInput = hand.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& handActor = hand.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    auto& crashing = Place("CrashingContainer", &view.transform(), {0, 0, 0});
    engine::Transform* planeHolder = nullptr;
    auto& plane = Bubble("PlaneBubble", &hand.transform(), {0, 0, 0}, planeHolder);
    AddProp("l005_window_paper_plane", planeHolder, {0, 0, 0}, {1.2f, 0.8f}, 536);
    auto& game = hand.AddComponent<BulletGameController>();
    game.gameInput = &handInput;
    game.actor = &handActor;
    game.planeBubble = &plane;
    game.hitBox = &hitBox;
    game.whiteFilter = window.filter;
    game.crashingContainer = &crashing.transform();
    game.canopyDropletParticleSystem = window.droplets;
    game.smokeParticleSystem = window.smoke;
    game.startingPos = &Place("HandStart", &view.transform(), {0, -2, 0}).transform();
    game.crashPos = &Place("PlaneCrashPoint", &view.transform(), {2, -6, 0}).transform();
    game.touchArcadePos = &Place("TouchArcadePoint", &view.transform(), {6, -3, 0}).transform();
    game.windowXBounds = {-7, 7};
    game.windowYBounds = {-4, 4.5f};
    game.fullXBounds = {-8, 8};
    game.fullYBounds = {-9, 5};
    return game;
}

// Two coins, both under the canopy where the rain does not reach the hand.
void AddWindowCoins(engine::GameObject& view, BulletGameController& game) {
    const engine::Vector3 coinPlaces[] = {{-2, 0, 0}, {-6, 2.5f, 0}};
    for (int i = 0; i < 2; ++i) {
        engine::Transform* holder = nullptr;
        auto& coinBubble = Bubble("CoinBubble" + std::to_string(i), &view.transform(), coinPlaces[i], holder);
        auto& coinObject = Place("Coin" + std::to_string(i), holder, {0, 0, 0});
        auto& coinSprite = coinObject.AddComponent<engine::SpriteRenderer>();
        coinSprite.SetSprite(engine::Sprite::CreatePlaceholder("l005_window_gold_coin", {60, 60}));
        coinSprite.SetSortingOrder(537);
        auto& coinCollider = coinObject.AddComponent<engine::CircleCollider2D>();
        coinCollider.SetRadius(0.4f);
        coinCollider.SetIsTrigger(true);
        auto& coin = coinObject.AddComponent<CoinController>();
        coin.parentBubbleController = &coinBubble;
        coin.coinRenderer = &coinSprite;
        coin.coinCollider = &coinCollider;
        game.coinControllers.emplace_back(&coin);
    }
}

// The walls of rain the window view's game throws at the hand.
void AddRainPattern(engine::GameObject& view, BulletGameController& game) {
    auto& patternObject = Place("RainPattern", &view.transform(), {0, 0, 0});
    auto& pattern = patternObject.AddComponent<RainPatternController>();
    pattern.rainBullet = Scenes::L005::RainBulletTemplate();
    pattern.bulletContainer = &patternObject.transform();
    pattern.leftSpawnPoint = &Place("RainSpawnLeft", &patternObject.transform(), {-8, 7, 0}).transform();
    pattern.rightSpawnPoint = &Place("RainSpawnRight", &patternObject.transform(), {8, 7, 0}).transform();
    pattern.bulletSpeed = 5.0f;
    pattern.minBulletY = -8.0f;
    pattern.numBulletsPerWall = 3;
    pattern.offsetBetweenWallBullets = {0.4f, 0.8f};
    pattern.offsetBetweenWalls = {4.0f, 0.6f};
    game.rainPattern = &pattern;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L005") {
    auto& flow = AddFlow();
    auto rig = AddCameraRig(flow);
    AddZoomPanel(rig, flow);
    AddStreet();
    AddAreas(flow);
    AddSplashAndRain(flow);
    AddCars(flow);
    AddPedestrian();
    AddSuitManAndKappa(flow);
    AddAdam();
    AddPug();
    AddArcade();
    AddShopDoor();
    AddShopWindow();
    // The window view: the hand, the plane, the coins and the walls of rain.
    const WindowView window = AddWindowView();
    auto& game = AddWindowHand(window);
    AddWindowCoins(*window.view, game);
    AddRainPattern(*window.view, game);
}
