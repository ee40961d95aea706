// "L018": the wait in front of the carousel. An amusement park seen from the side: Adam stands on
// the left, a jointed body that each press of a direction pushes at the hips; a soda can lies
// before his right foot and a rubbish bin stands a little further on. The carousel turns in the
// middle right under its striped roof, its star lights cycling, three riders on its horses, the
// crowd beyond it; the ferris wheel turns behind on the left.
//
// The flow runs the five level states. The graph moves "Introduction" to "Interaction" at once
// and "End" to "Exit" after kEndToExit seconds (no code does either); the carousel sends "End"
// when its ride time is up. A can kicked high into the sky zone falls onto the carousel and stops
// it until the repairman has mended it.
//
// Layout: see scenes/L018/L018Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L018/CarouselMainActorController.h"
#include "Codes/Levels/L018/Container/ViewController/CarouselControllers.h"
#include "Codes/Levels/L018/Container/ViewController/CrowdUnitController.h"
#include "Codes/Levels/L018/GamePlay/ParkProps.h"
#include "Codes/Levels/L018/L018LevelFlow.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/audio/ShortId.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "scenes/L018/L018Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L018;
using namespace Codes::Levels::L018::Container::ViewController;
using namespace Codes::Levels::L018::GamePlay;
using namespace Scenes::L018;
using Brinvale::Constants::LayerId;
using namespace Scenes::Templates::BuilderNames;

// A plain picture in one colour: a white square, ring or disc stretched to `size` and tinted
// (the sky, the paving, the ferris wheel's rim, the star lights, which show their colours true).
enum class Shape { Square, Ring, Disc };
engine::SpriteRenderer& Painted(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                const Color& color, Shape shape, int order) {
    static std::shared_ptr<engine::Sprite> sprites[3];
    auto& sprite = sprites[static_cast<int>(shape)];
    if (!sprite) {
        std::shared_ptr<engine::Texture2D> texture;
        switch (shape) {
            case Shape::Square:
                texture = Scenes::Templates::PaintedPicture("l018_square", 8, 8, [](int, int, int, int) { return Color::white(); });
                break;
            case Shape::Ring:
                texture = Scenes::Templates::PaintedPicture("l018_ring", 128, 128, [](int x, int y, int w, int h) {
                    const float dx = x + 0.5f - w * 0.5f, dy = y + 0.5f - h * 0.5f;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    const float outer = std::fmin(std::fmax(w * 0.5f - d, 0.0f), 1.0f);
                    const float inner = std::fmin(std::fmax(d - (w * 0.5f - 6.0f), 0.0f), 1.0f);
                    return Color(1, 1, 1, outer * inner);
                });
                break;
            case Shape::Disc:
                texture = Scenes::Templates::PaintedPicture("l018_disc", 32, 32, [](int x, int y, int w, int h) {
                    const float dx = x + 0.5f - w * 0.5f, dy = y + 0.5f - h * 0.5f;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    return Color(1, 1, 1, std::fmin(std::fmax(w * 0.5f - d, 0.0f), 1.0f));
                });
                break;
        }
        const float side = static_cast<float>(texture->width());
        sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, side, side), {0.5f, 0.5f}, side);
    }
    auto& go = Place(name, parent, at);
    go.transform().SetLocalScale({size.x, size.y, 1});
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetColor(color);
    renderer.SetSortingOrder(order);
    return renderer;
}

// A static box of the park's edges (ground, bin walls) on the edge layer.
engine::GameObject& Wall(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    auto& go = Place(name, parent, at);
    go.SetLayer(LayerId::L018EdgeCollider);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return go;
}

// One part of Adam's body: a dynamic body on the character layer with a box and a picture.
engine::Rigidbody2D& BodyPart(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                              float mass, const std::string& picture, int order) {
    auto& go = Place(name, parent, at);
    go.SetLayer(LayerId::L018CharacterCollider);
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetMass(mass);
    body.SetAngularDrag(2.0f);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    AddProp(picture, &go.transform(), {0, 0, 0}, size, order);
    return body;
}

// A pin between two parts at a point given in `own`'s local space, turning within the limits.
engine::HingeJoint2D& Pin(engine::Rigidbody2D& own, engine::Rigidbody2D& to, const Vector2& anchor, float min, float max) {
    auto& hinge = own.gameObject().AddComponent<engine::HingeJoint2D>();
    hinge.SetConnectedBody(&to);
    hinge.SetAnchor(anchor);
    hinge.SetUseLimits(true);
    hinge.SetLimits({min, max});
    return hinge;
}

// The turning of the carousel: the horses bob while the animator runs at speed 1.
std::shared_ptr<engine::AnimatorController> RideController() {
    auto controller = std::make_shared<engine::AnimatorController>("L018CarouselRide");
    auto turn = Clip("ANM_Carousel_Turn", 2.0f, true);
    const float bob = 0.35f;
    for (int i = 0; i < 3; ++i) {
        const float phase = 0.66f * static_cast<float>(i);
        const std::string path = "Horse" + std::to_string(i);
        turn->SetCurve(path, engine::AnimatedProperty::LocalPositionY,
                       {{0, -phase * bob * 0.5f}, {0.5f, bob}, {1.0f, 0}, {1.5f, -bob}, {2.0f, -phase * bob * 0.5f}},
                       engine::CurveInterpolation::Smooth);
    }
    turn->SetCurve("Pattern", engine::AnimatedProperty::LocalPositionX, {{0, -1.0f}, {2.0f, 1.0f}});
    controller->AddLayer("Base Layer").AddState("ANM_Carousel_Turn", turn);
    return controller;
}

// The can's fall onto the carousel ("Drop"): a can picture drops from the sky onto the roof.
std::shared_ptr<engine::AnimatorController> DropController(float fromY, float toY) {
    auto controller = std::make_shared<engine::AnimatorController>("L018CanDrop");
    controller->AddParameter(CarouselController::kDropTriggerName, engine::AnimatorControllerParameterType::Trigger);
    auto idle = Clip("ANM_CanDrop_Idle", 1.0f, true);
    idle->SetCurve("FallingCan", engine::AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto drop = Clip("ANM_CanDrop_Drop", 0.6f, false);
    drop->SetCurve("FallingCan", engine::AnimatedProperty::Active, {{0, 1}, {0.55f, 1}, {0.6f, 0}});
    drop->SetCurve("FallingCan", engine::AnimatedProperty::LocalPositionY, {{0, fromY}, {0.5f, toY}, {0.6f, toY}});
    drop->SetCurve("FallingCan", engine::AnimatedProperty::LocalRotationZ, {{0, 0}, {0.5f, 540}});
    auto& layer = controller->AddLayer("Base Layer");
    auto& idleState = layer.AddState("ANM_CanDrop_Idle", idle);
    auto& dropState = layer.AddState("ANM_CanDrop_Drop", drop);
    idleState.AddTransition("ANM_CanDrop_Drop").If(CarouselController::kDropTriggerName);
    auto& back = dropState.AddTransition("ANM_CanDrop_Idle");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

// The repairman: away (his figure hidden) until "RepairManEnter", then at work, a hammer blow
// (the event RepairmanHammer) in every swing.
std::shared_ptr<engine::AnimatorController> RepairManAnimator() {
    auto controller = std::make_shared<engine::AnimatorController>("L018RepairMan");
    controller->AddParameter(RepairManController::kRepairManEnterName, engine::AnimatorControllerParameterType::Trigger);
    auto away = Clip("ANM_RepairMan_Away", 1.0f, true);
    away->SetCurve("Look", engine::AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto work = Clip("ANM_RepairMan_Work", 0.8f, true);
    work->SetCurve("Look", engine::AnimatedProperty::Active, {{0, 1}, {0.8f, 1}});
    work->SetCurve("Look/Arm", engine::AnimatedProperty::LocalRotationZ, {{0, 40}, {0.4f, -50}, {0.8f, 40}});
    work->AddEvent(0.4f, "RepairmanHammer");
    auto& layer = controller->AddLayer("Base Layer");
    auto& awayState = layer.AddState("ANM_RepairMan_Away", away);
    layer.AddState("ANM_RepairMan_Work", work);
    awayState.AddTransition("ANM_RepairMan_Work").If(RepairManController::kRepairManEnterName);
    return controller;
}

// The ferris wheel's turning: a full turn in 40 s.
std::shared_ptr<engine::AnimatorController> WheelController() {
    auto controller = std::make_shared<engine::AnimatorController>("L018FerrisWheel");
    auto turn = Clip("ANM_FerrisWheel_Turn", 40.0f, true);
    turn->SetCurve("Wheel", engine::AnimatedProperty::LocalRotationZ, {{0, 0}, {40.0f, 360.0f}});
    turn->SetCurve("Rim", engine::AnimatedProperty::LocalRotationZ, {{0, 0}, {40.0f, 360.0f}});
    controller->AddLayer("Base Layer").AddState("ANM_FerrisWheel_Turn", turn);
    return controller;
}

// A sound unit of the can: its table row, its bank event and its real-time parameter.
Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit& CanSoundUnit(engine::Transform& can, const std::string& name,
                                                                               int row, const char* event, const char* parameter) {
    auto& unit = Place(name, &can, {0, 0, 0}).AddComponent<Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit>();
    unit.soundEventTableSelector.soundTableId = row;
    unit.soundEventTableSelector.WwiseSoundEventId = engine::audio::ShortId::Compute(event);
    unit.rptcSelector.RtpcId = engine::audio::ShortId::Compute(parameter);
    return unit;
}

// One figure of the crowd: its picture on its first child, the detector added after it.
void CrowdFigure(engine::Transform& unit, const std::string& name, const std::string& picture, const Vector3& at, const Vector2& size) {
    auto& figure = Place(name, &unit, at);
    AddProp(picture, &figure.transform(), {0, size.y * 0.5f, 0}, size, 30);
    figure.AddComponent<CrowdDetector>();
}

L018LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L018LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 0.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L018LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {kCanInBinAchievement, kCarouselHitAchievement});
    return flow;
}

void BuildCameraAndPage(L018LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.96f, 0.92f, 0.84f, 1));
    Scenes::Templates::AddLevelPage(rig, flow);
    Scenes::Templates::AddVirtualCamera(rig, "VcamPark", {0, 0, -10}, 9.0f);
}

// The park: sky, ground and edges.
engine::GameObject& BuildPark() {
    auto& park = engine::GameObject::Create("Park");
    Painted("Sky", &park.transform(), {0, (8.5f + kGroundTop) * 0.5f, 0}, {31, 8.5f - kGroundTop}, Color(0.72f, 0.86f, 0.96f, 1), Shape::Square,
            -60);
    auto& ground = Wall("Ground", &park.transform(), {0, kGroundTop - 1.5f, 0}, {40, 3});
    ground.AddComponent<GroundDetector>();
    // The paving shows from the ground's top down to the frame's bottom edge (8.5 below the middle).
    const float paving = kGroundTop + 8.5f;
    Painted("Paving", &ground.transform(), {0, 1.5f - paving * 0.5f, 0}, {31, paving}, Color(0.86f, 0.8f, 0.68f, 1), Shape::Square, -20);
    // The frame's edges keep Adam and the can in the picture.
    Wall("EdgeLeft", &park.transform(), {-16.0f, 2.0f, 0}, {1, 20});
    Wall("EdgeRight", &park.transform(), {16.0f, 2.0f, 0}, {1, 20});
    Wall("EdgeTop", &park.transform(), {0, 9.0f, 0}, {33, 1});
    return park;
}

// The ferris wheel in the background.
void BuildFerrisWheel(engine::GameObject& park) {
    auto& ferris = Place("FerrisWheel", &park.transform(), kFerrisWheel);
    AddProp("l018_ferris_stand_grey", &ferris.transform(), {0, -4.0f, 0}, {1.0f, 8.0f}, -50).SetColor(Color(0.55f, 0.55f, 0.6f, 1));
    // The rim and its spokes turn with the carts' hub ("Wheel", whose direct children are the carts).
    auto& rim = Place("Rim", &ferris.transform(), {0, 0, 0});
    Painted("RimRing", &rim.transform(), {0, 0, 0}, {7.6f, 7.6f}, Color(0.45f, 0.45f, 0.55f, 1), Shape::Ring, -49);
    for (int i = 0; i < 3; ++i) {
        auto& spoke = AddProp("l018_ferris_spoke_grey", &rim.transform(), {0, 0, 0}, {7.4f, 0.15f}, -48);
        spoke.SetColor(Color(0.5f, 0.5f, 0.55f, 1));
        spoke.transform().SetLocalEulerAngles({0, 0, 60.0f * static_cast<float>(i)});
    }
    auto& wheel = Place("Wheel", &ferris.transform(), {0, 0, 0});
    constexpr int kCarts = 6;
    for (int i = 0; i < kCarts; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kCarts;
        auto& cart = Place("Cart" + std::to_string(i), &wheel.transform(), {3.6f * std::cos(a), 3.6f * std::sin(a), 0});
        AddProp("l018_ferris_cart_red", &cart.transform(), {0, -0.5f, 0}, {1.1f, 0.9f}, -47).SetColor(Color(0.85f, 0.3f, 0.3f, 1));
    }
    ferris.AddComponent<engine::Animator>().SetController(WheelController());
    ferris.AddComponent<FerrisWheelCartControl>().wheel = &wheel.transform();
}

// The carousel: the ride with its horses and riders, the top with its star lights, and the can
// that drops from above it.
void BuildCarousel(engine::GameObject& park) {
    auto& carouselObject = Place("Carousel", &park.transform(), kCarousel);
    AddProp("l018_carousel_base_gold", &carouselObject.transform(), {0, 0.4f, 0}, {9.0f, 0.8f}, 0).SetColor(Color(0.85f, 0.7f, 0.3f, 1));
    AddProp("l018_carousel_pole_brass", &carouselObject.transform(), {0, 3.5f, 0}, {0.4f, 6.0f}, 1);
    auto& ride = Place("Ride", &carouselObject.transform(), {0, 0, 0});
    auto& pattern = Place("Pattern", &ride.transform(), {0, 6.2f, 0});
    AddProp("l018_carousel_frieze_pink", &pattern.transform(), {0, 0, 0}, {7.0f, 0.4f}, 3);
    std::vector<engine::Ref<engine::SpriteRenderer>> riders;
    const auto cheeringRider = Picture("l018_rider_cheering", {0.9f, 1.2f});
    const auto calmRider = Picture("l018_rider_calm", {0.9f, 1.2f});
    for (int i = 0; i < 3; ++i) {
        auto& horse = Place("Horse" + std::to_string(i), &ride.transform(), {-2.8f + 2.8f * static_cast<float>(i), 0, 0});
        AddProp("l018_carousel_pole_brass", &horse.transform(), {0, 3.5f, 0}, {0.15f, 5.6f}, 2);
        AddProp("l018_carousel_horse_white", &horse.transform(), {0, 2.2f, 0}, {1.8f, 1.1f}, 4);
        auto& rider = AddProp("l018_rider_cheering", &horse.transform(), {0, 3.1f, 0}, {0.9f, 1.2f}, 5);
        rider.SetSprite(cheeringRider);
        riders.emplace_back(&rider);
    }
    auto& turning = ride.AddComponent<engine::Animator>();
    turning.SetController(RideController());
    auto& top = Place("CarouselTop", &carouselObject.transform(), {0, 6.9f, 0});
    AddProp("l018_carousel_roof_red", &top.transform(), {0, 0.6f, 0}, {9.6f, 1.6f}, 6).SetColor(Color(0.85f, 0.2f, 0.25f, 1));
    AddProp("l018_carousel_finial_gold", &top.transform(), {0, 1.7f, 0}, {0.5f, 0.7f}, 6);
    const std::vector<Color> starColors{Color(1.0f, 0.85f, 0.2f, 1), Color(0.3f, 0.9f, 0.4f, 1), Color(0.3f, 0.6f, 1.0f, 1)};
    for (int i = 0; i < 7; ++i) {
        auto& star = Painted("StarLight" + std::to_string(i), &top.transform(), {-4.2f + 1.4f * static_cast<float>(i), -0.1f, 0},
                             {0.55f, 0.55f}, starColors[static_cast<size_t>(i % 3)], Shape::Disc, 7);
        auto& light = star.gameObject().AddComponent<CarouselStarColorController>();
        light.spriteRenderer = &star;
        // Each light starts one colour on from its left neighbour.
        for (int k = 0; k < 3; ++k) light.normalStateColors.push_back(starColors[static_cast<size_t>((i + k) % 3)]);
        light.hitStateColor = Color(0.95f, 0.15f, 0.1f, 1);
    }
    auto& dropObject = Place("CanDrop", &carouselObject.transform(), {0, 0, 0});
    auto& fallingCan = AddProp("l018_soda_can_teal", &dropObject.transform(), {0, 12.0f, 0}, {0.35f, 0.6f}, 8);
    fallingCan.gameObject().SetName("FallingCan");
    fallingCan.gameObject().SetActive(false);
    auto& dropAnimator = dropObject.AddComponent<engine::Animator>();
    dropAnimator.SetController(DropController(12.0f, 8.3f));
    // The ride the level waits out and the can is kicked onto.
    carouselObject.AddComponent<ViewTarget>();
    auto& carousel = carouselObject.AddComponent<CarouselController>();
    carousel.animator = &dropAnimator;
    carousel.carouselAnimator = &turning;
    carousel.carouselTop = &top.transform();
    carousel.cheeringRiderSprite = cheeringRider;
    carousel.calmRiderSprite = calmRider;
    carousel.cheeringRidersSpriteRenderers = riders;
}

// The repairman beside the carousel.
void BuildRepairMan(engine::GameObject& park) {
    auto& repairObject = Place("RepairMan", &park.transform(), {kCarousel.x - 5.6f, kGroundTop, 0});
    auto& repairLook = Place("Look", &repairObject.transform(), {0, 0, 0});
    AddProp("l018_repairman_overalls_blue", &repairLook.transform(), {0, 1.1f, 0}, {1.0f, 2.2f}, 20).SetColor(Color(0.2f, 0.35f, 0.7f, 1));
    AddProp("l018_repairman_cap_yellow", &repairLook.transform(), {0, 2.45f, 0}, {0.8f, 0.5f}, 21).SetColor(Color(0.95f, 0.8f, 0.2f, 1));
    auto& arm = Place("Arm", &repairLook.transform(), {0.4f, 1.6f, 0});
    AddProp("l018_repairman_hammer_grey", &arm.transform(), {0.6f, 0, 0}, {1.2f, 0.25f}, 22).SetColor(Color(0.4f, 0.4f, 0.45f, 1));
    repairLook.SetActive(false);
    auto& repairAnimator = repairObject.AddComponent<engine::Animator>();
    repairAnimator.SetController(RepairManAnimator());
    repairObject.AddComponent<L018AnimationSounds>();
    auto& repairMan = repairObject.AddComponent<RepairManController>();
    repairMan.animator = &repairAnimator;
    repairMan.repairManWorkingTime = kRepairManWorkingTime;
}

// The crowd beyond the carousel.
void BuildCrowd(engine::GameObject& park) {
    auto& crowdObject = Place("CrowdUnit", &park.transform(), {kCarousel.x + 7.0f, kGroundTop, 0});
    CrowdFigure(crowdObject.transform(), "Figure0", "l018_crowd_girl", {-1.4f, 0, 0}, {0.9f, 2.2f});
    CrowdFigure(crowdObject.transform(), "Figure1", "l018_crowd_man", {0, 0, 0}, {1.1f, 2.8f});
    CrowdFigure(crowdObject.transform(), "Figure2", "l018_crowd_boy", {1.4f, 0, 0}, {0.8f, 1.8f});
    auto& mark = AddProp("l018_surprise_mark_red", &crowdObject.transform(), {0, 3.6f, 0}, {0.5f, 1.1f}, 40);
    auto& crowd = crowdObject.AddComponent<CrowdUnitController>();
    crowd.surpriseEffect = &mark.transform();
    for (const char* name : {"l018_crowd_girl_Cheering", "l018_crowd_man_Cheering", "l018_crowd_boy_Cheering"})
        crowd.cheeringSprites.push_back(Picture(name, {1.0f, 2.4f}));
}

void BuildSkyZone(engine::GameObject& park) {
    auto& sky = Scenes::Templates::Area("SkyTrigger", &park.transform(), kSkyZone, kSkyZoneSize);
    sky.gameObject().SetLayer(LayerId::L018EdgeCollider);
    sky.gameObject().AddComponent<SkyTriggerController>();
}

// The rubbish bin, a low litter basket: its near rim a sloped lip a can rides over, its far side
// a high wall, the inside a trigger.
TrashCanInsideDetector& BuildBin(engine::GameObject& park) {
    auto& bin = Place("RubbishBin", &park.transform(), kBin);
    const float wall = 0.15f;
    auto& lip = Place("BinLip", &bin.transform(), {-kBinWidth * 0.5f, 0, 0});
    lip.SetLayer(LayerId::L018EdgeCollider);
    lip.AddComponent<engine::PolygonCollider2D>().SetPoints({{-kBinLipRun, 0}, {0, 0}, {0, kBinLipHeight}});
    // The far side leans out at 45 degrees: a can rolling in gently comes back down into the bin,
    // one rammed hard runs up it and off into the air.
    auto& back = Place("BinBack", &bin.transform(), {kBinWidth * 0.5f, 0, 0});
    back.SetLayer(LayerId::L018EdgeCollider);
    back.AddComponent<engine::PolygonCollider2D>().SetPoints(
        {{0, 0}, {wall, 0}, {kBinHeight + wall, kBinHeight}, {kBinHeight, kBinHeight}});
    AddProp("l018_rubbish_bin_green", &bin.transform(), {0, kBinHeight * 0.35f, 0}, {kBinWidth, kBinHeight * 0.7f}, 9)
        .SetColor(Color(0.25f, 0.55f, 0.3f, 0.85f));
    auto& backPicture = AddProp("l018_bin_back_green", &back.transform(), {kBinHeight * 0.5f, kBinHeight * 0.5f, 0},
                                {wall * 1.5f, kBinHeight * 1.41f}, 9);
    backPicture.transform().SetLocalEulerAngles({0, 0, -45});
    backPicture.SetColor(Color(0.2f, 0.45f, 0.25f, 1));
    auto& lipPicture = AddProp("l018_bin_lip_green", &lip.transform(), {-kBinLipRun * 0.5f, kBinLipHeight * 0.5f, 0},
                               {kBinLipRun, kBinLipHeight}, 9);
    lipPicture.SetColor(Color(0.2f, 0.45f, 0.25f, 1));
    auto& inside = Scenes::Templates::Area("BinInside", &bin.transform(), {0, kBinHeight * 0.45f, 0}, {kBinWidth, kBinHeight * 0.9f});
    inside.gameObject().SetLayer(LayerId::L018EdgeCollider);
    auto& binDetector = inside.gameObject().AddComponent<TrashCanInsideDetector>();
    bin.AddComponent<ViewTarget>();  // where the can is rolled in
    return binDetector;
}

void BuildSodaCan(engine::GameObject& park, TrashCanInsideDetector& binDetector) {
    auto& canObject = Place("SodaCan", &park.transform(), kCanStart);
    canObject.SetLayer(LayerId::L018ItemCollider);
    auto& canBody = canObject.AddComponent<engine::Rigidbody2D>();
    canBody.SetMass(0.2f);
    canBody.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    auto canMaterial = std::make_shared<engine::PhysicsMaterial2D>();
    canMaterial->friction = 0.5f;
    canMaterial->bounciness = 0.3f;
    canBody.SetSharedMaterial(canMaterial);
    // The can lies on its side and rolls.
    canObject.AddComponent<engine::CircleCollider2D>().SetRadius(kCanRadius);
    AddProp("l018_soda_can_teal", &canObject.transform(), {0, 0, 0}, {2 * kCanRadius, 2 * kCanRadius}, 50).SetColor(Color(0.1f, 0.7f, 0.7f, 1));
    canObject.AddComponent<CanDetector>();
    auto& canSounds = canObject.AddComponent<Audio::SodaCanSoundController>();
    canSounds.kickSoundPlayableUnit =
        &CanSoundUnit(canObject.transform(), "KickSound", SoundEvent::L018_Can_Kick, "Play_L018_Can_Kick", "L018_Can_Kick");
    canSounds.fallSoundPlayableUnit =
        &CanSoundUnit(canObject.transform(), "FallSound", SoundEvent::L018_Can_Fall, "Play_L018_Can_Fall", "L018_Can_Fall");
    binDetector.targetCan = &canObject.transform();
}

// Adam: hips, body, head and two legs with their feet, pinned together.
void BuildAdam() {
    auto& adamObject = Place("Adam", nullptr, {0, 0, 0});
    auto* adamRoot = &adamObject.transform();
    auto& hips = BodyPart("Crotch", adamRoot, kAdamHips, {0.8f, 0.5f}, 1.0f, "l018_adam_shorts_blue", 60);
    hips.SetFreezeRotation(true);
    auto& torso = BodyPart("Torso", adamRoot, kAdamHips + Vector3{0, 0.85f, 0}, {0.75f, 1.2f}, 1.0f, "l018_adam_shirt_orange", 61);
    Pin(torso, hips, {0, -0.6f}, -15, 15);
    auto& head = BodyPart("Head", adamRoot, kAdamHips + Vector3{0, 1.85f, 0}, {0.7f, 0.7f}, 0.5f, "l018_adam_head_peach", 62);
    Pin(head, torso, {0, -0.35f}, -20, 20);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.22f : 0.22f;
        auto& leg = BodyPart(side == 0 ? "LegLeft" : "LegRight", adamRoot, kAdamHips + Vector3{x, -0.95f, 0}, {0.28f, 1.4f}, 0.6f,
                             "l018_adam_leg_navy", 59);
        Pin(leg, hips, {0, 0.7f}, -20, 20);
        auto& foot = Place(side == 0 ? "FootLeft" : "FootRight", &leg.transform(), {0.12f, -0.62f, 0});
        foot.SetLayer(LayerId::L018CharacterCollider);
        foot.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.24f});
        AddProp("l018_adam_shoe_brown", &foot.transform(), {0, 0, 0}, {0.5f, 0.24f}, 63).SetColor(Color(0.45f, 0.28f, 0.15f, 1));
        foot.AddComponent<FootDetector>();
    }
    auto& input = adamObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& actor = adamObject.AddComponent<CarouselMainActorController>();
    actor.inputController = &input;
    actor.crotch = &hips;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L018") {
    // Adam's parts never meet each other; the can meets him and the park's edges.
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics2D::IgnoreLayerCollision(LayerId::L018CharacterCollider, layer,
                                                layer == LayerId::L018CharacterCollider);
    }
    engine::Physics2D::IgnoreLayerCollision(LayerId::L018ItemCollider, LayerId::L018EdgeCollider, false);

    auto& flow = BuildFlow();
    BuildCameraAndPage(flow);
    auto& park = BuildPark();
    BuildFerrisWheel(park);
    BuildCarousel(park);
    BuildRepairMan(park);
    BuildCrowd(park);
    BuildSkyZone(park);
    auto& binDetector = BuildBin(park);
    BuildSodaCan(park, binDetector);
    BuildAdam();
}
