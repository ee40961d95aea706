// "L104": a ceremony invitation by video call. Adam and Vickey sit in the two frames of a call
// screen while the call connects (45 s after the hand's set-up). The player moves Adam's hand over
// the screen; a press cycles the camera filter of both faces (Normal, Anime, Swap, Realistic).
// Pressing fast fills the speed-line meter and starts the face dance: faces float into the two
// frames and must arrive on the filter they show. A cat ear on the advert strip above the frames
// holds the hand for a sticker; at the call's connection Vickey's hand turns a filter left on
// back to Normal.
//
// The flow: the graph moves "Introduction" to "Interaction" after 3.5 s (the 1 s wait and the 2 s
// split of the frame, then half a second) and "End" to "Exit" after 3 s; the hand triggers "End".
// No art exists: every picture is a stand-in named after what it shows.
#include <memory>
#include <string>

#include "Codes/Levels/Common/Followers.h"
#include "Codes/Levels/L104/CeremonyInvitationMainActorController.h"
#include "Codes/Levels/L104/Container/ViewController/CallScreenControllers.h"
#include "Codes/Levels/L104/Container/ViewController/FaceDanceControllers.h"
#include "Codes/Levels/L104/L104LevelFlow.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L104;
using namespace Codes::Levels::L104::Container;
using namespace Codes::Levels::L104::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;
using engine::AnimatorControllerParameterType;

const char* const kFront = Brinvale::Constants::SortingLayerName::Front;
constexpr float kCameraSize = 6.0f;
constexpr float kFrameX = 4.6f;
constexpr float kFrameY = 0.2f;
const Vector2 kFrameSize{7.4f, 5.6f};
const Vector2 kFaceSize{3.0f, 3.4f};
const Vector3 kButtonAt{0, -4.0f, 0};
const Vector3 kCatEarAt{-1.6f, 3.55f, 0};
const Vector2 kCatEarSize{1.0f, 0.8f};

engine::SpriteRenderer& Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order);
}

// The four faces of a person, one a filter, their stand-in colours telling the filters apart.
std::vector<std::shared_ptr<engine::Sprite>> FaceList(const std::string& who) {
    std::vector<std::shared_ptr<engine::Sprite>> list;
    for (const char* filter : {"normal", "anime", "swap", "realistic"})
        list.push_back(Scenes::Templates::Picture("l104_" + who + "_face_" + filter, kFaceSize));
    return list;
}

// A face that floats into a frame.
std::shared_ptr<engine::Prefab> FloatingFace() {
    constexpr const char* kName = "L104/FloatingFace";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& picture = Scenes::Templates::AddPicture(root, "l104_floating_face", {1.4f, 1.6f}, 60);
        picture.SetSortingLayerName(kFront);
        root.AddComponent<FloatingFaceUnitController>().spriteRenderer = &picture;
    });
}

engine::ParticleSystem& Sparks(engine::GameObject& go, const Color& color, int count, float speed, int order) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.6f;
    ps.main.startLifetime = 0.6f;
    ps.main.startSpeed = speed;
    ps.main.startSize = 0.2f;
    ps.main.startColor = color;
    ps.main.maxParticles = count;
    ps.emission.rateOverTime = 0;
    ps.emission.SetBursts({{.time = 0.0f, .count = static_cast<float>(count)}});
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.3f;
    ps.renderer().SetSortingLayerName(kFront);
    ps.renderer().SetSortingOrder(order);
    return ps;
}

// The spark of a face met on its filter.
std::shared_ptr<engine::Prefab> PerfectParticle() {
    constexpr const char* kName = "L104/PerfectParticle";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& sparks = Sparks(root, Color(1.0f, 0.92f, 0.3f, 1), 16, 4.0f, 80);
        sparks.main.playOnAwake = true;
        // Gone once its one burst has played out, so that won dances leave no sparks behind.
        root.AddComponent<SelfDestroy>().duration = sparks.main.duration + sparks.main.startLifetime.constant();
    });
}

// The hand's animator: "Call", "Click" and "Connected", each from any state.
std::shared_ptr<engine::AnimatorController> HandController(const CeremonyInvitationMainActorController& actor) {
    return Scenes::Templates::TriggeredStates("L104Hand",
                                              {Scenes::Templates::Clip("ANM_Hand_Idle", 1.0f, true), Scenes::Templates::Clip("ANM_Hand_Call", 1.0f, true),
                                               Scenes::Templates::Clip("ANM_Hand_Click", 0.2f, false),
                                               Scenes::Templates::Clip("ANM_Hand_Connected", 1.0f, true)},
                                              {{actor.callTrigger, "ANM_Hand_Call"},
                                               {actor.clickTrigger, "ANM_Hand_Click"},
                                               {actor.connectedTrigger, "ANM_Hand_Connected"}});
}

// The advert strip's animator: it plays its idle state throughout.
std::shared_ptr<engine::AnimatorController> AdsController(const std::string& idle) {
    auto c = std::make_shared<engine::AnimatorController>("L104AdsGroup");
    c->AddLayer("Base Layer").AddState(idle, Scenes::Templates::Clip("L104AdsIdle", 2.0f, true));
    return c;
}

struct Frame {
    engine::SpriteRenderer* face;
    engine::Transform* target;
    engine::Transform* rim;
    engine::Transform* top;
    engine::Transform* side;
};

// A person's frame: the frame picture carries the large face; the floating faces fly into the
// target at its centre; they enter above the frame or beside its outer edge.
Frame BuildFrame(engine::Transform* screen, const std::string& who, float x, const Color& frameColor) {
    // The frame is a picture of its own size (not a scaled area), so what hangs below it keeps its size.
    auto& frameObject = Place("l104_" + who + "_frame", screen, {x, kFrameY, 0});
    auto& frame = Scenes::Templates::AddPicture(frameObject, "l104_" + who + "_frame_backdrop", kFrameSize, 10);
    Flat("l104_" + who + "_frame_border", screen, {x, kFrameY, 0.01f}, {kFrameSize.x + 0.2f, kFrameSize.y + 0.2f}, frameColor, 9);
    auto& face = Scenes::Templates::AddProp("l104_" + who + "_face", &frame.transform(), {0, -0.2f, 0}, kFaceSize, 20);
    auto& target = Place(who + "FaceTarget", &frame.transform(), {0, -0.2f, 0});
    auto& rim = Place(who + "Rim", &frame.transform(), {0, -0.2f, 0});
    const float outward = x < 0 ? -1.0f : 1.0f;
    auto& top = Place(who + "SpawnPointTop", screen, {x, kFrameY + 4.6f, 0});
    auto& side = Place(who + "SpawnPointSide", screen, {x + outward * 5.4f, kFrameY, 0});
    return {&face, &target.transform(), &rim.transform(), &top.transform(), &side.transform()};
}

AdamVickeyFaceController& BuildFaces(engine::GameObject& screenObject) {
    auto* screen = &screenObject.transform();
    const Frame adam = BuildFrame(screen, "adam", -kFrameX, Color(0.3f, 0.45f, 0.75f, 1));
    const Frame vickey = BuildFrame(screen, "vickey", kFrameX, Color(0.8f, 0.4f, 0.55f, 1));
    Scenes::Templates::Label("AdamName", screen, {-kFrameX, kFrameY - 2.4f, 0}, "Adam", 2.4f, {3.0f, 0.5f}, 30, Color(0.08f, 0.12f, 0.25f, 1));
    Scenes::Templates::Label("VickeyName", screen, {kFrameX, kFrameY - 2.4f, 0}, "Vickey", 2.4f, {3.0f, 0.5f}, 30, Color(0.4f, 0.15f, 0.25f, 1));
    auto& faces = screenObject.AddComponent<AdamVickeyFaceController>();
    faces.adamSpawnPointTop = adam.top;
    faces.adamSpawnPointSide = adam.side;
    faces.adamFace = adam.face;
    faces.adamFaceTarget = adam.target;
    faces.adamRim = adam.rim;
    faces.vickeySpawnPointTop = vickey.top;
    faces.vickeySpawnPointSide = vickey.side;
    faces.vickeyFace = vickey.face;
    faces.vickeyFaceTarget = vickey.target;
    faces.vickeyRim = vickey.rim;
    faces.perfectParticle = PerfectParticle();
    faces.adamFaceList = FaceList("adam");
    faces.vickeyFaceList = FaceList("vickey");
    faces.floatingFacePrefab = FloatingFace();
    auto& confettiObject = Place("Confetti", screen, {0, 2.0f, 0});
    auto& confetti = Sparks(confettiObject, Color(0.95f, 0.4f, 0.6f, 1), 60, 7.0f, 90);
    confetti.main.playOnAwake = false;
    confetti.main.startLifetime = 1.5f;
    confetti.shape.radius = 3.0f;
    faces.confetti = &confetti;
    faces.duration = 2.0f;
    faces.floatingFaceSequence = {{0.5f, EFaceType::Adam, EFilterType::Anime, ESpawnPointType::Top, false},
                                  {0.8f, EFaceType::Vickey, EFilterType::Swap, ESpawnPointType::Side, false},
                                  {0.8f, EFaceType::Adam, EFilterType::Normal, ESpawnPointType::Top, true}};
    return faces;
}

void BuildMeter(engine::Transform* screen) {
    auto& meterObject = Place("ClickCount", screen, {0, 0, 0});
    auto& meter = meterObject.AddComponent<ClickCountController>();
    auto& glow = Flat("l104_speed_line_glow", screen, {0, kFrameY, 0.02f}, {17.6f, 7.2f}, Color(1.0f, 0.85f, 0.35f, 0), 5);
    // The speed lines' material: the meter writes "_SpeedLineRemap" on the glow's own copy.
    auto speedLines = std::make_shared<engine::Material>();
    speedLines->name = "L104SpeedLine";
    speedLines->SetFloat(ClickCountController::kSpeedLineRemap, 0.33f);
    glow.SetSharedMaterial(speedLines);
    auto& bg = Flat("l104_dance_backdrop_purple", screen, {0, kFrameY, 0.03f}, {20.0f, 8.4f}, Color(0.45f, 0.3f, 0.65f, 0), 3);
    auto& bgLight = Flat("l104_dance_backdrop_light", screen, {0, kFrameY, 0.025f}, {12.0f, 7.6f}, Color(0.95f, 0.8f, 1.0f, 0), 4);
    meter.light = &glow;
    meter.bg = &bg;
    meter.bgLight = &bgLight;
}

void BuildVickeyHand(engine::Transform* screen) {
    auto& button = Place("FilterButton", screen, kButtonAt);
    Flat("l104_filter_button_teal", &button.transform(), {0, 0, 0}, {1.6f, 0.9f}, Color(0.2f, 0.65f, 0.65f, 1), 40);
    Scenes::Templates::Label("FilterButtonLabel", &button.transform(), {0, 0, 0}, "Filter", 2.2f, {1.5f, 0.5f}, 41, Color(0.04f, 0.12f, 0.14f, 1));
    auto& hand = Place("VickeyHand", screen, {7.2f, -4.6f, 0});
    Flat("l104_vickey_hand_skin", &hand.transform(), {0, -0.5f, 0}, {1.0f, 1.0f}, Color(0.93f, 0.74f, 0.6f, 1), 50);
    auto& finger = Place("VickeyFinger", &hand.transform(), {0, 0, 0});
    Flat("l104_vickey_finger_skin", &finger.transform(), {0, 0.35f, 0}, {0.3f, 0.7f}, Color(0.9f, 0.7f, 0.56f, 1), 51);
    auto& vickey = hand.AddComponent<VickeyHandController>();
    vickey.targetButton = &button.transform();
    vickey.finger = &finger.transform();
}

void BuildCatEar(engine::Transform* screen) {
    // Left of the sticker bar at the top right.
    auto& ads = Place("AdsGroup", screen, {-2.6f, 3.55f, 0});
    Flat("l104_advert_strip_cream", &ads.transform(), {0, 0, 0}, {10.8f, 0.9f}, Color(0.98f, 0.94f, 0.82f, 1), 12);
    Scenes::Templates::Label("AdvertText", &ads.transform(), {2.6f, 0, 0}, "Cat-ear filters: new!", 2.2f, {5.0f, 0.5f}, 13, Color(0.45f, 0.3f, 0.2f, 1));
    auto& animator = ads.AddComponent<engine::Animator>();
    auto& ear = Scenes::Templates::Area("CatEar", screen, kCatEarAt, kCatEarSize);
    Flat("l104_cat_ear_pink", &ear.transform(), {0, 0, 0}, kCatEarSize, Color(0.95f, 0.6f, 0.7f, 1), 14);
    auto& trigger = ear.gameObject().AddComponent<CatEarTrigger>();
    animator.SetController(AdsController(trigger.adsIdleStateName));
    trigger.adsAnimator = &animator;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L104") {
    auto& flowObject = engine::GameObject::Create("L104LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 3.5f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L104LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L104_A0", "L104_A1", "L104_A2"});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.9f, 0.9f, 0.93f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", {0, 0, -10}, kCameraSize);

    auto& screenObject = Place("CallScreen", nullptr, {0, 0, 0});
    auto* screen = &screenObject.transform();
    Flat("l104_call_screen_pale", screen, {0, 0, 0.05f}, {22.0f, 12.5f}, Color(0.86f, 0.88f, 0.92f, 1), 0);
    auto& faces = BuildFaces(screenObject);
    BuildMeter(screen);
    BuildVickeyHand(screen);
    BuildCatEar(screen);

    // ---- Adam's hand over the screen: the main actor.
    auto& handObject = Place("AdamHand", screen, {-2.0f, -3.2f, 0});
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    auto* h = &handObject.transform();
    Flat("l104_adam_hand_skin", h, {0.1f, -0.6f, 0}, {1.0f, 1.0f}, Color(0.96f, 0.78f, 0.62f, 1), 110).SetSortingLayerName(kFront);
    Flat("l104_adam_finger_skin", h, {0, 0, 0}, {0.3f, 0.7f}, Color(0.94f, 0.75f, 0.6f, 1), 111).SetSortingLayerName(kFront);

    auto& callCam = Scenes::Templates::AddVirtualCamera(rig, "VcamCall", {0, 0, -10}, kCameraSize, screen);
    callCam.SetPriority(20);
    callCam.gameObject().SetActive(false);

    auto& actor = handObject.AddComponent<CeremonyInvitationMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {-9.0f, 9.0f};
    actor.screenYRange = {-4.5f, 3.8f};
    actor.cameraInteraction = &callCam;
    actor.adamVickeyFaceController = &faces;
    auto& animator = handObject.AddComponent<engine::Animator>();
    animator.SetController(HandController(actor));
    actor.animator = &animator;
}
