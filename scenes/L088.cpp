// "L088": Adam waits outside the operating theatre while his father is in surgery. His seat is at
// the left of the corridor, the theatre's double door with its window at the right. The surgery
// clock runs 90 s of "Interaction"; then the door opens, the doctor walks out and speaks, the
// screen fades to black and the level leaves.
//
// The flow's graph has no authored move after "Introduction": the flow triggers "Interaction"
// (2 s) and "End" (the clock), the fade to black triggers "Exit".
//
// Layout: see scenes/L088/L088Scene.h.
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L088/Container/ViewController/EkgController.h"
#include "Codes/Levels/L088/Container/ViewController/EndingControllers.h"
#include "Codes/Levels/L088/Container/ViewController/EyelidController.h"
#include "Codes/Levels/L088/Container/ViewController/MemoryControllers.h"
#include "Codes/Levels/L088/Container/ViewController/SeatedFigureControllers.h"
#include "Codes/Levels/L088/Container/ViewController/TheatreControllers.h"
#include "Codes/Levels/L088/Interaction/CorridorInteractables.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "Codes/Levels/L088/DadInHospitalMainActorController.h"
#include "Codes/Levels/L088/L088LevelFlow.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenPath.h"
#include "scenes/L088/L088Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"

namespace {

using namespace Codes::Levels::L088;
using namespace Codes::Levels::L088::Container::ViewController;
using namespace Codes::Levels::L088::Interaction;
using Face = Scenes::Templates::WalkSpotOptions::Face;
using namespace Scenes::L088;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using DoctorSpine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr const char* kFront = Layer::SortingLayerName::Front;
constexpr int kRoomPanel = 1, kWindowPanel = 2;
constexpr int kDoorOrder = 4, kDoctorOrder = 5, kAdamOrder = 12;
constexpr int kPeopleOrder = 6, kCouchOrder = 14;
constexpr int kWindowViewOrder = 600;
constexpr int kMemoryBackdropOrder = 690, kMemoryOrder = 704, kEyelidOrder = 880;

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order, const char* layer = kBack) {
    return PlainArea(name, parent, at, size, color, order, layer);
}

void BuildCorridor() {
    auto& corridor = engine::GameObject::Create("Corridor");
    auto* c = &corridor.transform();
    Prop("l088_wall_pale_blue", c, {0, 4.0f, 0}, {40, 16}, Color(0.8f, 0.85f, 0.9f, 1), -40);
    Prop("l088_wall_rail_grey", c, {0, -2.4f, 0}, {40, 0.3f}, Color(0.55f, 0.58f, 0.62f, 1), -39);
    Prop("l088_floor_tiles", c, {0, -8.2f, 0}, {40, 9.2f}, Color(0.86f, 0.84f, 0.78f, 1), -39);
    // The theatre's sign over its door: below the top sticker bar and right of the split's gutter.
    const Vector3 signAt{7.9f, 3.2f, 0};
    auto& light = Prop("l088_sign_red_light", c, signAt, {3.8f, 1.0f}, Color(0.75f, 0.2f, 0.2f, 1), -37);
    auto& theatreLight = corridor.AddComponent<OperatingTheaterLightController>();
    theatreLight.lightRenderer = &light;
    theatreLight.completeColor = Color(0.12f, 0.5f, 0.22f, 1);  // deep enough for the sign's light letters
    Label("TheatreSign", c, signAt, "OPERATING", 6.0f, {3.8f, 1.0f}, -36, Color(1, 0.95f, 0.9f, 1)).SetSortingLayerName(kBack);
    // The seat: a row of three chairs by the wall.
    for (int i = 0; i < 3; ++i) {
        const float x = kSeatAt.x - 2.0f + 2.0f * static_cast<float>(i);
        Prop("l088_seat_back_teal", c, {x, kSeatAt.y + 1.4f, 0}, {1.6f, 1.6f}, Color(0.25f, 0.5f, 0.55f, 1), -30);
        Prop("l088_seat_cushion_teal", c, {x, kSeatAt.y + 0.4f, 0}, {1.7f, 0.5f}, Color(0.3f, 0.58f, 0.62f, 1), -29);
    }
    Scenes::Templates::FloorEdges(c, kCorridorLeft, kCorridorRight, kFloorFront, kFloorBack, Layer::LayerId::Default);
}

WhisperBubbleController& BuildWhisperBubble(const std::string& name, engine::Transform* parent, const Vector3& at) {
    auto& bubble = Scenes::Templates::MangaBubble(name, parent, at, {2.6f, 1.2f}, 60,
                                                  {.prefix = "l088_whisper", .ink = Color(0.15f, 0.15f, 0.2f, 1)});
    auto& text = Label(name + "Text", bubble.InBubbleContainer(), {0, 0, 0}, "", 6.0f, {2.4f, 1.0f}, 62, Color(0.1f, 0.1f, 0.15f, 1));
    auto& whisperObject = Place(name + "Whisper", parent, at);
    auto& whisper = whisperObject.AddComponent<WhisperBubbleController>();
    whisper.bubble = &bubble;
    whisper.bubbleText = &text;
    return whisper;
}

void BuildDoor() {
    auto& doorObject = Place("EndingDoor", nullptr, kDoorAt);
    auto* d = &doorObject.transform();
    Prop("l088_doorway_dark", d, {0, 2.6f, 0}, {4.4f, 5.4f}, Color(0.25f, 0.28f, 0.3f, 1), kDoorOrder - 2, kMiddle);
    auto& closed = Place("LeftClosedDoor", d, {-1.1f, 2.6f, 0});
    Prop("l088_door_left_closed_green", &closed.transform(), {0, 0, 0}, {2.2f, 5.2f}, Color(0.45f, 0.62f, 0.55f, 1), kDoorOrder + 2, kMiddle);
    Prop("l088_door_window_glass", &closed.transform(), {0, 1.2f, 0}, {1.0f, 1.0f}, Color(0.75f, 0.88f, 0.95f, 1), kDoorOrder + 3, kMiddle);
    auto& opened = Place("LeftOpenedDoor", d, {-2.6f, 2.6f, 0});
    // The opened leaf lies against the wall, behind the doctor as he comes out (the closed one
    // hides him until then).
    Prop("l088_door_left_opened_green", &opened.transform(), {0, 0, 0}, {0.8f, 5.2f}, Color(0.4f, 0.56f, 0.5f, 1), kDoorOrder, kMiddle);
    auto& right = Place("RightDoor", d, {1.1f, 2.6f, 0});
    Prop("l088_door_right_green", &right.transform(), {0, 0, 0}, {2.2f, 5.2f}, Color(0.45f, 0.62f, 0.55f, 1), kDoorOrder + 2, kMiddle);
    Prop("l088_door_window_glass", &right.transform(), {0, 1.2f, 0}, {1.0f, 1.0f}, Color(0.75f, 0.88f, 0.95f, 1), kDoorOrder + 3, kMiddle);

    auto& doctorObject = Place("Doctor", nullptr, kDoctorStart);
    auto* doctor = Scenes::Templates::SkeletonFigure<DoctorSpine>(
        doctorObject, {.level = "L088", .skeleton = "HospitalDoctor_SkeletonData", .skin = "HospitalDoctor", .sortingOrder = kDoctorOrder,
                       .scale = 2.0f, .sortingLayer = kMiddle});
    auto& ending = doorObject.AddComponent<EndingDoorController>();
    ending.leftClosedDoor = &closed.transform();
    ending.leftOpenedDoor = &opened.transform();
    ending.doctorSpine = doctor;
    if (doctor) {
        // The figure's own object walks: the doctor's root follows it.
        doctor->transform().SetParent(&doctorObject.transform(), false);
    }
    ending.doctorWalkTarget1 = &Place("DoctorWalkTarget1", nullptr, kDoctorTarget1).transform();
    ending.doctorWalkTarget2 = &Place("DoctorWalkTarget2", nullptr, kDoctorTarget2).transform();
    auto* bubbleParent = doctor ? &doctor->transform() : &doctorObject.transform();
    ending.doctorBubble = &BuildWhisperBubble("DoctorBubble", bubbleParent, {-1.6f, 3.6f, 0});

    auto& area = Area("NearDoorArea", nullptr, kNearDoorAreaAt, {5.0f, 3.0f});
    area.gameObject().SetLayer(Layer::LayerId::Player);
    area.gameObject().AddComponent<NearDoorAreaLocator>();
}

void BuildMonitor() {
    auto& monitorObject = Place("HeartMonitor", nullptr, kMonitorAt);
    Prop("l088_monitor_screen_dark", &monitorObject.transform(), {0, 0, 0}, {12.0f, 3.0f}, Color(0.05f, 0.1f, 0.08f, 0.85f), 700, kFront);
    auto& ekg = monitorObject.AddComponent<EkgController>();
    // Four traces, from the normal beat to the flat line: the peak falls with each.
    const float peaks[4] = {1.2f, 0.8f, 0.4f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        auto& pen = Place("EkgPen" + std::to_string(i), &monitorObject.transform(), {-5.5f, 0, 0});
        auto& path = pen.AddComponent<engine::TweenPath>();
        const Vector3 o = kMonitorAt;
        const float p = peaks[i];
        path.waypoints = {o + Vector3{-5.5f, 0, 0}, o + Vector3{-1.0f, 0, 0}, o + Vector3{-0.5f, p, 0},
                          o + Vector3{0.0f, -p * 0.6f, 0}, o + Vector3{0.5f, 0, 0}, o + Vector3{5.5f, 0, 0}};
        path.duration = 1.5f;
        path.ease = engine::Ease::Linear;
        path.autoKill = true;
        auto& trail = pen.AddComponent<engine::TrailRenderer>();
        trail.SetTime(1.0f);
        trail.SetStartWidth(0.12f);
        trail.SetEndWidth(0.12f);
        trail.SetStartColor(Color(0.3f, 1.0f, 0.45f, 1));
        trail.SetEndColor(Color(0.3f, 1.0f, 0.45f, 0));
        trail.SetSortingLayerName(kFront);
        trail.SetSortingOrder(702);
        trail.SetEnabled(false);
        ekg.paths.emplace_back(&path);
        ekg.trailRenderers.emplace_back(&trail);
    }
}

void BuildFade() {
    auto& fadeObject = Place("FadeToBlack", nullptr, {0, 0, 0});
    auto& filter = Prop("l088_fade_filter_black", &fadeObject.transform(), {0, 0, 0}, {60, 40}, Color(0, 0, 0, 0), 900, kFront);
    auto& fade = fadeObject.AddComponent<FadeToBlackController>();
    fade.filterRenderer = &filter;
}

// The seat: Adam's seated figures (sitting, and praying with his eyes shut), the seat's touch and
// the eyelids over the whole view with their own input (on while he sits).
void BuildSeatAndEyelids(const Scenes::Templates::LevelCameraRig& rig) {
    auto& group = Place("AdamSittingGroup", nullptr, kSeatAt);
    auto& sitting = Prop("l088_adam_sitting", &group.transform(), {0, 1.3f, 0}, {1.3f, 2.8f}, Color(0.3f, 0.35f, 0.5f, 1), kAdamOrder, kMiddle);
    auto& praying = Prop("l088_adam_praying", &group.transform(), {0, 1.2f, 0}, {1.3f, 2.6f}, Color(0.35f, 0.3f, 0.5f, 1), kAdamOrder, kMiddle);
    // Their heads and hair, shown and hidden with them: upright while he sits, bowed as he prays
    // (placed in the figure's scaled space: offsets and sizes are divided by its size).
    const Color skin(0.93f, 0.78f, 0.66f, 1), hair(0.3f, 0.22f, 0.16f, 1);
    auto feature = [&](engine::SpriteRenderer& figure, const Vector2& figureSize, const std::string& name, const Vector2& offset, const Vector2& size,
                    const Color& color) {
        Prop(name, &figure.transform(), {offset.x / figureSize.x, offset.y / figureSize.y, 0}, {size.x / figureSize.x, size.y / figureSize.y}, color,
             kAdamOrder, kMiddle);
    };
    feature(sitting, {1.3f, 2.8f}, "l088_adam_sitting_head", {0, 1.75f}, {0.75f, 0.75f}, skin);
    feature(sitting, {1.3f, 2.8f}, "l088_adam_sitting_hair", {0, 2.12f}, {0.8f, 0.25f}, hair);
    feature(praying, {1.3f, 2.6f}, "l088_adam_praying_head", {0.2f, 1.55f}, {0.75f, 0.7f}, skin);
    feature(praying, {1.3f, 2.6f}, "l088_adam_praying_hair", {0.35f, 1.85f}, {0.7f, 0.3f}, hair);
    praying.gameObject().SetActive(false);
    auto& sittingController = group.AddComponent<AdamSittingController>();
    sittingController.sittingGroup = &group.transform();
    sittingController.sittingAdam = &sitting;
    sittingController.prayingAdam = &praying;
    Place("WindowLook", nullptr, {0, 0, 0}).AddComponent<WindowViewController>();

    auto& seatObject = Place("Seat", nullptr, kSeatAt);
    auto& seat = Scenes::Templates::Touchable<SeatInteractable>(seatObject.transform(), {kSeatTouchWidth, 1.6f}, {0, 0.6f, 0}, "Touch", "SeatTouch");
    seat.interactableMoveTarget = &Scenes::Templates::WalkSpot("SeatSpot", kSeatSpot, {.endFace = Face::Right, .speed = 4.0f});

    auto& eyelidObject = Place("Eyelids", &rig.camera->transform(), {0, 0, 10});
    auto& eyelidRenderer = PlainArea("l088_eyelids_skin", &eyelidObject.transform(), {0, 0, 0}, {34, 19}, Color(0.18f, 0.1f, 0.12f, 1),
                                     kEyelidOrder, kFront);
    auto material = std::make_shared<engine::Material>();
    material->name = "L088Eyelids";
    material->SetFloat(EyelidController::kEyeOpenProperty, 2.0f);
    eyelidRenderer.SetMaterial(material);
    auto& eyelidInput = eyelidObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& eyelid = eyelidObject.AddComponent<EyelidController>();
    eyelid.eyelidRenderer = &eyelidRenderer;
    eyelid.eyelidInput = &eyelidInput;
}

// The memories behind Adam's shut eyes: a dusk field, two memories, a few stars and the lens that
// finds them. The panner listens to Adam's own input component (on for the whole level).
void BuildMemories(DadInHospitalMainActorController& adam) {
    auto& groupHolder = Place("MemoryGroupControl", nullptr, {0, 0, 0});
    auto& group = Place("MemoryGroup", nullptr, {0, 0, 0});
    auto* g = &group.transform();
    // A dusk-violet field, light enough for the page's dark title and page number over it and
    // dark enough for the stars' white.
    Prop("l088_memory_field_dusk", g, {0, 0, 0}, {40, 24}, Color(0.56f, 0.52f, 0.72f, 1), kMemoryBackdropOrder, kFront);
    groupHolder.AddComponent<MemoryGroupController>().memoryGroup = g;

    auto& pannerObject = Place("MemoryPanner", nullptr, kLensAt);
    auto& lensBody = pannerObject.AddComponent<engine::Rigidbody2D>();
    lensBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    Trigger(pannerObject, {0.8f, 0.8f});
    Prop("l088_memory_lens_ring", &pannerObject.transform(), {0, 0, 0}, {1.0f, 1.0f}, Color(0.85f, 0.85f, 1.0f, 0.35f), kMemoryOrder + 4,
         kFront);
    auto& panner = pannerObject.AddComponent<MemoryPannerController>();
    panner.gameInput = adam.GetInputController();
    panner.xBounds = {kMemoryXMin, kMemoryXMax};
    panner.yBounds = {kMemoryYMin, kMemoryYMax};

    struct MemoryLook {
        const char* name;
        Vector3 at;
        Color color;
        const char* caption;
    };
    const MemoryLook looks[] = {{"l088_memory_dad_fishing", kMemory0At, Color(0.95f, 0.8f, 0.45f, 1), "FISHING"},
                                {"l088_memory_dad_bicycle", kMemory1At, Color(0.55f, 0.85f, 0.95f, 1), "BICYCLE"}};
    for (const auto& look : looks) {
        auto& memoryObject = Place(std::string("Memory_") + look.caption, g, look.at);
        auto& picture = Prop(look.name, &memoryObject.transform(), {0, 0, 0}, {2.6f, 2.0f}, look.color, kMemoryOrder, kFront);
        Trigger(memoryObject, {2.6f, 2.0f});
        auto& memory = memoryObject.AddComponent<MemoryController>();
        memory.spriteRenderer = &picture;
        panner.memories.emplace_back(&memoryObject.transform());
    }
    const Vector3 starsAt[] = {{-8, 5, 0}, {-4, -5, 0}, {5, 4.5f, 0}, {9, -4, 0}, {-10, -1, 0}, {11, 2, 0}};
    int i = 0;
    for (const auto& at : starsAt) {
        auto& starObject = Place("MemoryStar" + std::to_string(i++), g, at);
        auto& star = Prop("l088_memory_star_white", &starObject.transform(), {0, 0, 0}, {0.4f, 0.4f}, Color(1, 1, 0.9f, 0), kMemoryOrder - 1,
                          kFront);
        starObject.AddComponent<MemoryStarFlicker>().starRenderer = &star;
        panner.stars.emplace_back(&starObject.transform());
    }
}

// A person by the wall, under a pivot that punches: legs, a body in `color`, a head and hair.
engine::GameObject& Person(const std::string& name, engine::Transform* parent, const char* picture, const Vector3& at, const Color& color) {
    auto& pose = Place(name, parent, at);
    auto* p = &pose.transform();
    const std::string base(picture);
    Prop(base + "_legs", p, {0, 0.5f, 0}, {0.8f, 1.0f}, Color(0.22f, 0.22f, 0.28f, 1), kPeopleOrder, kMiddle);
    Prop(base, p, {0, 1.55f, 0}, {1.2f, 1.3f}, color, kPeopleOrder, kMiddle);
    Prop(base + "_head", p, {0, 2.55f, 0}, {0.75f, 0.75f}, Color(0.93f, 0.78f, 0.66f, 1), kPeopleOrder, kMiddle);
    Prop(base + "_hair", p, {0, 2.92f, 0}, {0.8f, 0.25f}, Color(0.3f, 0.22f, 0.16f, 1), kPeopleOrder, kMiddle);
    return pose;
}

// Adam's family: his bag with the handkerchief, his mother (three poses), and the mourners right
// of the door, who cry until he comforts them.
void BuildFamily() {
    auto& bagObject = Place("Bag", nullptr, kBagAt);
    auto& bagPivot = Place("BagPunchPoint", &bagObject.transform(), {0, 0, 0});
    auto& closedBag = Place("ClosedBag", &bagPivot.transform(), {0, 0, 0});
    Prop("l088_bag_closed_brown", &closedBag.transform(), {0, 0.5f, 0}, {1.4f, 1.0f}, Color(0.45f, 0.3f, 0.2f, 1), kPeopleOrder, kMiddle);
    auto& openedBag = Place("OpenedBag", &bagPivot.transform(), {0, 0, 0});
    Prop("l088_bag_opened_brown", &openedBag.transform(), {0, 0.55f, 0}, {1.5f, 1.1f}, Color(0.5f, 0.34f, 0.22f, 1), kPeopleOrder, kMiddle);
    auto& bag = Scenes::Templates::Touchable<BagInteractable>(bagObject.transform(), {kBagTouchWidth, 1.6f}, {0, 0.5f, 0}, "Grab", "BagTouch");
    bag.punchPoint = &bagPivot.transform();
    bag.closedBag = &closedBag.transform();
    bag.openedBag = &openedBag.transform();
    bag.interactableMoveTarget = &Scenes::Templates::WalkSpot("BagSpot", kBagSpot, {.endFace = Face::Left, .speed = 4.0f});

    auto& momObject = Place("Mom", nullptr, kMomAt);
    auto& momPivot = Place("MomPunchPoint", &momObject.transform(), {0, 0, 0});
    auto& standing = Person("MomStanding", &momPivot.transform(), "l088_mom_standing", {0, 0, 0}, Color(0.6f, 0.4f, 0.5f, 1));
    auto& crying = Person("MomCrying", &momPivot.transform(), "l088_mom_crying", {0, 0, 0}, Color(0.5f, 0.35f, 0.5f, 1));
    auto& withHanky = Person("MomWithHandkerchief", &momPivot.transform(), "l088_mom_handkerchief", {0, 0, 0}, Color(0.62f, 0.45f, 0.52f, 1));
    Prop("l088_mom_handkerchief_white", &withHanky.transform(), {0.4f, 2.0f, 0}, {0.5f, 0.4f}, Color(0.97f, 0.97f, 1, 1), kPeopleOrder + 1, kMiddle);
    auto& mom = Scenes::Templates::Touchable<MomInteractable>(momObject.transform(), {kMomTouchWidth, 2.0f}, {0, 0.4f, 0}, "Talk", "MomTouch");
    mom.punchPoint = &momPivot.transform();
    mom.standingMom = &standing.transform();
    mom.cryingMom = &crying.transform();
    mom.standingWithHandkerchiefMom = &withHanky.transform();
    mom.interactableMoveTarget = &Scenes::Templates::WalkSpot("MomSpot", kMomSpot, {.endFace = Face::Right, .speed = 4.0f});

    auto& mournersObject = Place("Mourners", nullptr, kMournersAt);
    auto& mournerGroup = Place("MournerGroup", &mournersObject.transform(), {0, 0, 0});
    Person("MournerLeft", &mournerGroup.transform(), "l088_mourner_black", {-0.7f, 0, 0}, Color(0.2f, 0.2f, 0.24f, 1));
    Person("MournerRight", &mournerGroup.transform(), "l088_mourner_black", {0.7f, 0, 0}, Color(0.24f, 0.22f, 0.26f, 1));
    auto& tears = Place("MournerTears", &mournerGroup.transform(), {0, 0, 0});
    Prop("l088_mourner_tears_blue", &tears.transform(), {-0.5f, 2.3f, 0}, {0.15f, 0.4f}, Color(0.45f, 0.7f, 1, 1), kPeopleOrder + 1, kMiddle);
    Prop("l088_mourner_tears_blue", &tears.transform(), {0.9f, 2.3f, 0}, {0.15f, 0.4f}, Color(0.45f, 0.7f, 1, 1), kPeopleOrder + 1, kMiddle);
    auto calm = Scenes::Templates::Clip("L088MournersCalm", 1.0f, true);
    calm->SetCurve("MournerTears", engine::AnimatedProperty::Active, {{0.0f, 0.0f}});
    auto cry = Scenes::Templates::Clip("L088MournersCrying", 1.0f, true);
    cry->SetCurve("MournerTears", engine::AnimatedProperty::Active, {{0.0f, 1.0f}});
    auto controller = std::make_shared<engine::AnimatorController>("L088Mourners");
    controller->AddParameter("Crying", engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base Layer");
    auto& calmState = layer.AddState("Calm", calm);
    auto& cryState = layer.AddState("Crying", cry);
    calmState.AddTransition("Crying").If("Crying");
    cryState.AddTransition("Calm").IfNot("Crying");
    auto& animator = mournerGroup.AddComponent<engine::Animator>();
    animator.SetController(controller);
    auto& reach = Place("MournersTouch", &mournersObject.transform(), {0, 0.4f, 0});
    reach.SetLayer(Layer::LayerId::Interactables);
    Trigger(reach, {2.8f, 2.0f});
    auto& mourners = reach.AddComponent<CryingActorInteractable>();
    mourners.hintIconKeyName = "Talk";
    mourners.mournerAnimatorGroup = &animator;
    mourners.timeToCry = 5.0f;
    // Nothing makes a walk-to target for them, so the scene sets theirs: the spot in front of
    // them, which holds Adam for the walk as the other spots do.
    mourners.interactableMoveTarget =
        &Scenes::Templates::WalkSpot("MournersSpot", kMournersSpot, {.face = Face::Remain, .endFace = Face::Right, .speed = 4.0f});
}

// What Adam sees through the door's window: the theatre, its lamp over the table where his father
// lies, and the two surgeons. It hangs under the camera and draws only where the frame's left mask
// marks its panel: the flow swaps the two masks' materials at "Entry", so the left panel (the
// larger one, while he looks) carries the window's stencil value and marks nothing when the frame
// is joined. The picture slides in from the left with the split and out again with the join.
void BuildWindowView(const Scenes::Templates::LevelCameraRig& rig, L088LevelFlow& flow) {
    static const auto content = Scenes::Templates::PanelContent(kWindowPanel, "L088WindowViewContent");
    auto& panel = Place("WindowViewPanel", &rig.camera->transform(), {kWindowViewEndX, 0, 10});
    auto* v = &panel.transform();
    auto viewProp = [&](const std::string& name, const Vector3& at, const Vector2& size, const Color& color, int order) {
        Prop(name, v, at, size, color, kWindowViewOrder + order, kFront).SetSharedMaterial(content);
    };
    viewProp("l088_theatre_wall_green", {0, 0, 0}, {kWindowViewWidth, 18.0f}, Color(0.62f, 0.8f, 0.74f, 1), 0);
    viewProp("l088_theatre_floor_grey", {0, -6.0f, 0}, {kWindowViewWidth, 6.0f}, Color(0.56f, 0.62f, 0.62f, 1), 1);
    viewProp("l088_theatre_lamp_arm_grey", {0, 6.2f, 0}, {0.3f, 3.0f}, Color(0.5f, 0.52f, 0.55f, 1), 2);
    viewProp("l088_theatre_lamp_white", {0, 4.4f, 0}, {4.2f, 1.0f}, Color(0.98f, 0.98f, 0.92f, 1), 3);
    viewProp("l088_theatre_table_steel", {0, -2.6f, 0}, {8.0f, 0.6f}, Color(0.7f, 0.74f, 0.78f, 1), 2);
    viewProp("l088_theatre_table_leg_steel", {0, -4.4f, 0}, {0.6f, 3.0f}, Color(0.6f, 0.64f, 0.68f, 1), 1);
    // Adam's father on the table, under a blue sheet, his head to the left.
    viewProp("l088_theatre_sheet_blue", {0.4f, -1.9f, 0}, {6.4f, 0.9f}, Color(0.45f, 0.62f, 0.85f, 1), 3);
    viewProp("l088_theatre_dad_head_skin", {-3.3f, -1.8f, 0}, {1.0f, 0.9f}, Color(0.93f, 0.78f, 0.66f, 1), 4);
    // The surgeons behind the table: green gowns, caps and masks.
    for (const float x : {-2.0f, 2.4f}) {
        viewProp("l088_theatre_surgeon_gown_green", {x, 0.0f, 0}, {1.8f, 3.6f}, Color(0.2f, 0.5f, 0.42f, 1), 1);
        viewProp("l088_theatre_surgeon_head_skin", {x, 2.4f, 0}, {1.1f, 1.1f}, Color(0.93f, 0.78f, 0.66f, 1), 2);
        viewProp("l088_theatre_surgeon_cap_green", {x, 3.0f, 0}, {1.2f, 0.4f}, Color(0.2f, 0.5f, 0.42f, 1), 3);
        viewProp("l088_theatre_surgeon_mask_white", {x, 2.2f, 0}, {1.0f, 0.45f}, Color(0.95f, 0.97f, 0.97f, 1), 3);
    }
    auto& view = panel.AddComponent<ViewPanel>();
    view.size = {kWindowViewWidth, 18.0f};
    view.content.emplace_back(v);
    flow.cutsceneControl.cutscene1 = v;
    flow.cutsceneControl.cutscene1SplitX = kWindowViewSplitX;
    flow.cutsceneControl.cutscene1EndX = kWindowViewEndX;
}

// The couch Adam can push a little way, and the door's window to look through.
void BuildCouchAndDoorWindow() {
    auto& couchObject = Place("Couch", nullptr, kCouchAt);
    couchObject.SetLayer(Layer::LayerId::Default);
    auto& body = couchObject.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetDrag(8.0f);
    body.SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY | engine::RigidbodyConstraints2D::FreezeRotation);
    auto& solid = couchObject.AddComponent<engine::BoxCollider2D>();
    solid.SetSize({3.0f, 0.8f});
    Prop("l088_couch_seat_orange", &couchObject.transform(), {0, 0.3f, 0}, {3.2f, 0.9f}, Color(0.8f, 0.5f, 0.3f, 1), kCouchOrder, kMiddle);
    Prop("l088_couch_back_orange", &couchObject.transform(), {0, 0.95f, 0}, {3.2f, 0.6f}, Color(0.72f, 0.44f, 0.26f, 1), kCouchOrder - 1, kMiddle);
    auto& pushArea = Area("CouchPushArea", nullptr, kCouchAt, {4.6f, 2.2f});
    auto& couch = couchObject.AddComponent<CouchController>();
    couch.couchCollider = &solid;
    couch.pushTrigger = &pushArea;

    auto& doorTouch = Place("DoorWindow", nullptr, kDoorAt);
    auto& door = Scenes::Templates::Touchable<DoorInteractable>(doorTouch.transform(), {3.0f, 1.4f}, {0, -0.6f, 0}, "Look", "DoorWindowTouch");
    door.interactableMoveTarget = &Scenes::Templates::WalkSpot("DoorWindowSpot", kDoorSpot, {.speed = 4.0f});
}

// Julia and Vickey whispering by the wall.
void BuildWhisperers() {
    auto& pair = Place("VickeyAndJulia", nullptr, {0, 0, 0});
    Person("Julia", &pair.transform(), "l088_julia_teen", kJuliaAt, Color(0.85f, 0.55f, 0.45f, 1));
    Person("Vickey", &pair.transform(), "l088_vickey_teen", kVickeyAt, Color(0.55f, 0.45f, 0.75f, 1));
    auto& whisper = pair.AddComponent<VickeyAndJuliaController>();
    whisper.juliaBubble = &BuildWhisperBubble("JuliaBubble", &pair.transform(), kJuliaAt + Vector3{-1.2f, 4.0f, 0});
    whisper.vickeyBubble = &BuildWhisperBubble("VickeyBubble", &pair.transform(), kVickeyAt + Vector3{1.2f, 4.0f, 0});
}

DadInHospitalMainActorController& BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, kAdamTouchRadius);
    // His feet keep him on the floor and push the couch.
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::Player);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L088", .skeleton = "AdamDadHospital_SkeletonData", .skin = DadInHospitalMainActorController::kFrontSkin,
               .sortingOrder = kAdamOrder, .scale = 2.0f, .sortingLayer = kMiddle});
    parts.mover.spineController = spine;
    auto& shadow = Prop("l088_adam_shadow", &adam.transform(), {0, 0.05f, 0}, {1.2f, 0.3f}, Color(0, 0, 0, 0.3f), kAdamOrder - 1, kMiddle);
    auto& punch = Place("AdamPunchPoint", &adam.transform(), {0, 0, 0});
    auto& hanky = Prop("l088_handkerchief_white", &adam.transform(), {0.6f, 1.6f, 0}, {0.5f, 0.4f}, Color(0.97f, 0.97f, 1, 1), kAdamOrder + 1, kMiddle);
    auto& actor = adam.AddComponent<DadInHospitalMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.shadow = &shadow.transform();
    actor.punchPoint = &punch.transform();
    actor.handkerchiefRenderer = &hanky;
    actor.nearDoorEndWalk = &Scenes::Templates::WalkSpot("NearDoorEndWalk", kEndWalkAt, {.speed = 4.0f});
    return actor;
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    auto& flowObject = engine::GameObject::Create("L088LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L088LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L088_A0", "L088_A1", "L088_A2", "L088_A3"});
    // Adam still walks to the theatre door during "End" (its input is off): freezing his body
    // there would end his contact with the area in front of the door, and an ending held for the
    // frame's join would find him no longer in front of it.
    flow.freezePhysicsInTransition = false;

    auto rig = Scenes::Templates::AddLevelCameraRig(kCameraSize, Color(0.93f, 0.92f, 0.88f, 1));
    rig.frame->tilt = 0.25f;
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kRoomPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kWindowPanel);
    Scenes::Templates::AddLevelPage(rig, flow);
    auto& roomCam = Scenes::Templates::AddVirtualCamera(rig, "VcamCorridor", {0, 0, -10}, kCameraSize);
    roomCam.SetPriority(10);
    // While the frame is split the corridor's camera steps left, so that the door and Adam at its
    // window stand in the narrow right panel; the move lasts the split's time, so the split's end
    // is told once the frame has finished moving.
    flow.cutsceneControl.activeShootingCamera = &roomCam.transform();
    flow.cutsceneControl.activeCameraSplitX = kCorridorCameraSplitX;
    flow.cutsceneControl.activeCameraEndX = 0.0f;

    BuildCorridor();
    BuildDoor();
    BuildMonitor();
    BuildFade();
    auto& adam = BuildAdam();
    BuildSeatAndEyelids(rig);
    BuildMemories(adam);
    BuildFamily();
    BuildCouchAndDoorWindow();
    BuildWhisperers();
    BuildWindowView(rig, flow);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L088") { BuildLevel(); }
