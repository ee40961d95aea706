// "L080": middle-aged Adam waits in a hospital waiting room while an operation goes on behind the
// theater's double door. The room: a pale green wall with the clock, the couch at the left, the
// meditation seat (a cushion on a bench), the door in the middle right with the red lamp over it,
// the hallway at the right where the intern waits, a stretcher by a supply cart. In the
// introduction a stretcher with a patient, Adam beside it, rolls through the door; the intern
// then opens the door, Adam comes out and walks to his spot. Noise brings the intern to the
// door; after the operation the doctor comes out.
//
// The split frame: the waiting room fills the left panel; Meditating splits to 0.6 with the
// meditation view on the right; Looking flips the panels and splits to 0.2 with the theater view
// on the left, its picture steered by Move.
//
// The graph's one authored move is "Entry" -> "Introduction" (the game's trigger); the code
// moves on to "Interaction" (Adam's intro walk), "End" (the operation's end) and "Exit" (the
// doctor's sequence).
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L080/Container/ViewController/CutsceneControllers.h"
#include "Codes/Levels/L080/Container/ViewController/DoorController.h"
#include "Codes/Levels/L080/Container/ViewController/InternController.h"
#include "Codes/Levels/L080/Container/ViewController/MatchThreeControllers.h"
#include "Codes/Levels/L080/Container/ViewController/MeditationDisplayControllers.h"
#include "Codes/Levels/L080/Container/ViewController/PhoneControllers.h"
#include "Codes/Levels/L080/Container/ViewController/OperatingTheaterControllers.h"
#include "Codes/Levels/L080/Container/ViewController/StretcherControllers.h"
#include "Codes/Levels/L080/Container/ViewController/WaitingRoomControllers.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L080/Gameplay/MatchThree.h"
#include "Codes/Levels/L080/Gameplay/StunRing.h"
#include "Codes/Levels/L080/Interaction/HospitalInteractables.h"
#include "Codes/Levels/L080/L080LevelFlow.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "scenes/L080/L080Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L080;
using namespace Codes::Levels::L080::Container::ViewController;
using Codes::Levels::L080::Gameplay::StretcherCrashTrigger;
using Codes::Levels::L080::Gameplay::StunRing;
using Codes::Levels::L080::Gameplay::MatchThreeCell;
using Codes::Levels::L080::Gameplay::MatchThreeTopBar;
using Codes::Levels::L080::Gameplay::WaveLoop;
using Codes::Levels::L080::Interaction::DoorInteractable;
using Codes::Levels::L080::Interaction::HiddenPhoneInteractable;
using Codes::Levels::L080::Interaction::SeatInteractable;
using namespace Scenes::L080;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using P = engine::AnimatedProperty;

// Each of the three layers has its own band of order numbers here: the back runs from -40 to -27,
// the middle from 2 to 16, and the front holds the intern's bubble at 60 to 62 and the cutscene
// views from 500 up. Pick a new order inside the band of its layer.
constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr const char* kFront = Layer::SortingLayerName::Front;
// Both Adams, the player's and the one walking beside the introduction's stretcher, are built from
// this skin and skeleton, so a change here alters the two together.
constexpr const char* kAdamSkin = "Adam_MidAge_Default";
constexpr const char* kSkeleton = "AdamHospital_SkeletonData";
// The split frame's panels: the waiting room, and the cutscene (meditation or theater).
constexpr int kRoomPanel = 1, kCutscenePanel = 2;
// Sorting (on the middle layer): the doorway, what is in it, the leaves, Adam, the room's front.
constexpr int kDoorwayOrder = 2, kInDoorwayOrder = 4, kLeafOrder = 8, kAdamOrder = 12;

// The material is made on the first call and kept in a function-local static, so all cutscene
// props share one instance and it outlives the scene's objects. A property changed on it would
// show on every one of those sprites at once.
const std::shared_ptr<engine::Material>& CutsceneContent() {
    static auto m = Scenes::Templates::PanelContent(kCutscenePanel, "L080CutsceneContent");
    return m;
}

// The layer comes last and defaults to the background. A prop meant to stand among the characters
// must name kMiddle itself, or it is put behind them whatever its order is.
engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order, const char* layer = kBack) {
    return PlainArea(name, parent, at, size, color, order, layer);
}

// Works like Prop, but with the front layer fixed and the sprite's material replaced by the shared
// cutscene one. That material is tied to kCutscenePanel, so a cutscene sprite built with Prop
// instead would lack the link to its panel.
engine::SpriteRenderer& CutProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                const Color& color, int order) {
    auto& r = PlainArea(name, parent, at, size, color, order, kFront);
    r.SetSharedMaterial(CutsceneContent());
    return r;
}

// A box that stands in the way, on the Default layer that BuildLevel lets the Player layer collide
// with. It adds no rigidbody; a caller that wants one adds it through the returned collider's game
// object, as the supply cart does.
engine::BoxCollider2D& Solid(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    auto& go = Place(name, parent, at);
    go.SetLayer(Layer::LayerId::Default);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    return box;
}

// The pieces overlap so that no gap shows: the wall reaches from y -4 to 12 and the floor from
// -12.8 to -3.6, with the floor one order higher. Both are 40 wide against a 32 wide page, which
// leaves 4 units spare at each side.
void BuildRoom() {
    auto& room = engine::GameObject::Create("WaitingRoom");
    auto* r = &room.transform();
    Prop("l080_wall_pale_green", r, {0, 4.0f, 0}, {40, 16}, Color(0.78f, 0.87f, 0.8f, 1), -40);
    Prop("l080_wall_stripe_teal", r, {0, -2.6f, 0}, {40, 0.5f}, Color(0.35f, 0.6f, 0.58f, 1), -39);
    Prop("l080_floor_linoleum", r, {0, -8.2f, 0}, {40, 9.2f}, Color(0.82f, 0.8f, 0.72f, 1), -39);
    Prop("l080_hallway_arch_grey", r, {13.8f, 0.4f, 0}, {3.6f, 8.0f}, Color(0.62f, 0.66f, 0.66f, 1), -38);
    Label("WaitingSign", r, {-3.0f, 4.2f, 0}, "WAITING ROOM", 7.0f, {7.0f, 1.2f}, -37, Color(0.2f, 0.35f, 0.35f, 1)).SetSortingLayerName(kBack);
    // The edges go on the Default layer because Adam's feet are on the Player layer, and
    // BuildLevel switches collisions between those two on.
    Scenes::Templates::FloorEdges(r, kRoomLeft, kRoomRight, kFloorFront, kFloorBack, Layer::LayerId::Default);
}

// The clock over the couch: its face and three hands turning about its centre.
void BuildClock() {
    auto& face = Place("AnalogClock", nullptr, {-9.0f, 3.0f, 0});
    auto* f = &face.transform();
    Prop("l080_clock_face_white", f, {0, 0, 0}, {2.2f, 2.2f}, Color(0.97f, 0.97f, 0.95f, 1), -30);
    // Each hand is an empty pivot at the face's centre with its sprite moved up by half its
    // length. The hour hand, 0.55 long, sits at y 0.275 and so spans 0 to 0.55. Without that shift
    // it would turn about its own middle.
    auto hand = [f](const char* name, float length, float width, const Color& c, int order) {
        auto& pivot = Place(name, f, {0, 0, 0});
        Prop(std::string("l080_clock_") + name, &pivot.transform(), {0, length / 2, 0}, {width, length}, c, order);
        return &pivot.transform();
    };
    auto& clock = face.AddComponent<AnalogClockController>();
    // The controller is given the pivots, not the sprites. The orders rise from hour to minute to
    // second hand, so the thinnest one stays visible when they line up.
    clock.hourHand = hand("HourHand", 0.55f, 0.12f, Color(0.1f, 0.1f, 0.12f, 1), -29);
    clock.minuteHand = hand("MinuteHand", 0.85f, 0.08f, Color(0.15f, 0.15f, 0.2f, 1), -28);
    clock.secondHand = hand("SecondHand", 0.9f, 0.04f, Color(0.85f, 0.15f, 0.15f, 1), -27);
}

// One leaf sprite: an object at the leaf's hinge whose horizontal scale squeezes it, its picture
// reaching `dir` (+1 right, -1 left) from there.
engine::GameObject& Leaf(const std::string& name, float hingeX, float dir, float width, const Color& c, int order, bool shown = true) {
    // The leaf is placed without a parent, in world units, since its hinge is given as a world x.
    // BuildDoor later hangs it under the door with its world position kept.
    auto& leaf = Place(name, nullptr, {hingeX, kDoorFootY, 0});
    // The sprite's centre lies half a width from the hinge and half a height above the foot, so
    // one edge stays on the hinge however the leaf is scaled. With dir 1 it covers hinge to hinge
    // + width, with dir -1 hinge - width to hinge.
    Prop("l080_" + name, &leaf.transform(), {dir * width / 2, kLeafHeight / 2, 0}, {width, kLeafHeight}, c, order, kMiddle);
    leaf.SetActive(shown);
    return leaf;
}

// The state machine for the intern's arm. Point is a trigger, fired once per gesture, while Wag is
// a bool that holds its state for as long as it is set. Both can start from any state, and
// clearing Wag leads back to Idle.
std::shared_ptr<engine::AnimatorController> InternDoorwayController() {
    auto c = std::make_shared<engine::AnimatorController>("L080InternInDoorway");
    c->AddParameter("Point", engine::AnimatorControllerParameterType::Trigger);
    c->AddParameter("Wag", engine::AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    auto idle = Scenes::Templates::Clip("L080InternIdle", 1.0f, true);
    // A flat curve at 0 is needed, not an empty clip: it writes the arm's rotation, so the arm
    // comes back down after a wag. Curves find their target by the name "InternArm", which must
    // match the child made in BuildDoor.
    idle->SetCurve("InternArm", P::LocalRotationZ, {{0, 0}, {1, 0}});
    auto point = Scenes::Templates::Clip("L080InternPoint", 0.5f, false);
    // The arm swings to -70 degrees in 0.3 seconds and keeps that angle to the end at 0.5. As the
    // clip does not loop, the arm does not swing again by itself.
    point->SetCurve("InternArm", P::LocalRotationZ, {{0, 0}, {0.3f, -70}, {0.5f, -70}});
    auto wag = Scenes::Templates::Clip("L080InternWag", 0.6f, true);
    // The arm hangs straight down at 0, so 150 to 175 degrees holds it up beside the head. The
    // first and last keys are equal, which lets the loop repeat without a jump.
    wag->SetCurve("InternArm", P::LocalRotationZ, {{0, 150}, {0.3f, 175}, {0.6f, 150}});
    layer.AddState("Idle", idle);
    layer.AddState("Point", point);
    auto& wagging = layer.AddState("Wag", wag);
    layer.AddAnyStateTransition("Point").If("Point");
    layer.AddAnyStateTransition("Wag").If("Wag");
    wagging.AddTransition("Idle").IfNot("Wag");
    return c;
}

// Builds the door with all that acts in its doorway, and hands each part to one DoorController.
// The leaves, the doctor and the swing box are placed in world units first and then hung under the
// door with their world positions kept, while the parts made directly under it use local ones.
DoorController& BuildDoor() {
    auto& doorObject = Place("TheaterDoor", nullptr, {kDoorX, 0, 0});
    auto* d = &doorObject.transform();
    // The frame is 0.3 taller than the leaves and its centre is raised by half of that, so its
    // foot still rests at kDoorFootY and all the extra height shows at the top. The extra 0.6 of
    // width gives 0.3 at each side.
    Prop("l080_door_frame_steel", d, {0, kDoorFootY + kLeafHeight / 2 + 0.15f, 0}, {2 * kLeafWidth + 0.6f, kLeafHeight + 0.3f},
         Color(0.5f, 0.55f, 0.58f, 1), -30);
    // The dark opening is on the middle layer, unlike the frame. Its order 2 lets the figures in
    // the doorway (4 and 5) stand before it and the leaves (8) close over them.
    Prop("l080_doorway_theater_dark", d, {0, kDoorFootY + kLeafHeight / 2, 0}, {2 * kLeafWidth, kLeafHeight}, Color(0.2f, 0.3f, 0.32f, 1),
         kDoorwayOrder, kMiddle);
    Label("TheaterSign", d, {0, kDoorFootY + kLeafHeight + 1.6f, 0}, "OPERATING THEATER", 4.0f, {5.0f, 0.7f}, -29,
          Color(0.15f, 0.25f, 0.3f, 1))
        .SetSortingLayerName(kBack);
    // The lamp over the door.
    auto& lampObject = Place("TheaterLamp", d, {0, kDoorFootY + kLeafHeight + 0.8f, 0});
    // The lamp starts grey, which is neither of the two colours given to its controller below. The
    // controller gets this renderer so that it can recolour the lamp.
    auto& lamp = Prop("l080_theater_lamp", &lampObject.transform(), {0, 0, 0}, {1.6f, 0.6f}, Color(0.55f, 0.55f, 0.55f, 1), -28);
    auto& light = lampObject.AddComponent<OperatingTheaterLightController>();
    light.lightRenderer = &lamp;
    light.inUseColor = Color(0.95f, 0.2f, 0.15f, 1);
    light.completeColor = Color(0.25f, 0.85f, 0.35f, 1);

    auto& door = doorObject.AddComponent<DoorController>();
    // The hinges sit at the opening's outer edges. Each closed leaf is kLeafWidth wide and reaches
    // inwards from its hinge, so the two meet at kDoorX.
    const float leftHinge = kDoorX - kLeafWidth, rightHinge = kDoorX + kLeafWidth;
    door.leftClosedDoor = &Leaf("LeftClosedDoor", leftHinge, 1, kLeafWidth, Color(0.72f, 0.82f, 0.86f, 1), kLeafOrder);
    door.rightClosedDoor = &Leaf("RightClosedDoor", rightHinge, -1, kLeafWidth, Color(0.68f, 0.78f, 0.83f, 1), kLeafOrder);
    // Swung towards the room the left leaf shows wider and lighter; swung inwards narrow and dark.
    door.leftOpenedDoor = &Leaf("LeftOpenedDoor", leftHinge, -1, kLeafWidth * 0.7f, Color(0.85f, 0.92f, 0.95f, 1), kLeafOrder + 2, false);
    // The inward leaves reach into the opening from their hinges, at 0.3 of the width, and keep
    // the closed leaves' order. The outward left leaf reaches away from the opening and is drawn
    // two orders higher. The right leaf has no outward picture, so only the left side needs a
    // swing box and a blocker.
    door.leftOpenedDoorInvert = &Leaf("LeftOpenedDoorInvert", leftHinge, 1, kLeafWidth * 0.3f, Color(0.45f, 0.55f, 0.6f, 1), kLeafOrder, false);
    door.rightOpenedDoorInvert = &Leaf("RightOpenedDoorInvert", rightHinge, -1, kLeafWidth * 0.3f, Color(0.42f, 0.52f, 0.58f, 1), kLeafOrder,
                                       false);
    // What starts hidden hangs under the door (a level's roots are all shown as the page comes in).
    for (auto* leaf : {door.leftClosedDoor.get(), door.rightClosedDoor.get(), door.leftOpenedDoor.get(), door.leftOpenedDoorInvert.get(),
                       door.rightOpenedDoorInvert.get()})
        leaf->transform().SetParent(d, true);

    // The intern in the doorway (drawn behind the leaves: he shows once the left leaf opens).
    auto& intern = Place("InternInDoorway", nullptr, {kDoorX - 0.7f, kDoorFootY, 0});
    Prop("l080_intern_doorway_scrubs_blue", &intern.transform(), {0, 1.4f, 0}, {0.9f, 2.6f}, Color(0.4f, 0.6f, 0.85f, 1), kInDoorwayOrder,
         kMiddle);
    Prop("l080_intern_doorway_head_skin", &intern.transform(), {0, 3.0f, 0}, {0.7f, 0.7f}, Color(0.93f, 0.78f, 0.64f, 1), kInDoorwayOrder,
         kMiddle);
    // The arm's object sits at the shoulder and its sprite hangs half its length below, so turning
    // the object swings the arm from the shoulder.
    auto& arm = Place("InternArm", &intern.transform(), {-0.35f, 2.3f, 0});
    Prop("l080_intern_doorway_arm_blue", &arm.transform(), {0, -0.5f, 0}, {0.22f, 1.0f}, Color(0.35f, 0.55f, 0.8f, 1), kInDoorwayOrder + 1,
         kMiddle);
    // The animator sits on the arm's parent, because the clips address "InternArm" as a child of
    // the animated object. Moving it to another object would leave the curves without a target.
    auto& animator = intern.AddComponent<engine::Animator>();
    animator.SetController(InternDoorwayController());
    door.internAnimator = &animator;
    door.internTalkingBubble = &Scenes::Templates::MangaBubble("InternTalkingBubble", nullptr, {kDoorX - 3.2f, 2.6f, 0}, {3.6f, 1.8f}, 60,
                                                               {.prefix = "l080_intern", .ink = Color(0.1f, 0.1f, 0.15f, 1), .sortingLayer = kFront});
    // The text is a child of the bubble's inner container, so it follows what happens to that
    // container. Label takes no sorting layer, hence the separate call: the text must be on the
    // bubble's layer, two orders above it, to be readable.
    Label("InternBubbleText", door.internTalkingBubble->inBubbleContainer.get(), {0, 0, 0}, "Shhh! Quiet, please!", 4.0f, {3.2f, 1.2f}, 62,
          Color(0.1f, 0.1f, 0.15f, 1))
        .SetSortingLayerName(kFront);

    // The doctor, hidden in the doorway until the end.
    auto& doctor = Place("DoctorGroup", nullptr, {kDoorX - 0.6f, kDoorFootY + 0.1f, 0});
    // The doctor's orders, 13 and 14, put him before both the leaves and Adam, because he walks
    // out into the room. The intern in the doorway is kept behind the leaves instead.
    Prop("l080_doctor_coat_white", &doctor.transform(), {0, 1.4f, 0}, {1.0f, 2.8f}, Color(0.97f, 0.97f, 0.97f, 1), kAdamOrder + 1, kMiddle);
    Prop("l080_doctor_head_skin", &doctor.transform(), {0, 3.1f, 0}, {0.75f, 0.75f}, Color(0.9f, 0.74f, 0.6f, 1), kAdamOrder + 1, kMiddle);
    Prop("l080_doctor_mask_green", &doctor.transform(), {0, 2.95f, 0}, {0.6f, 0.3f}, Color(0.55f, 0.8f, 0.7f, 1), kAdamOrder + 2, kMiddle);
    auto& doctorArm = Place("DoctorArm", &doctor.transform(), {0.45f, 2.4f, 0});
    Prop("l080_doctor_arm_white", &doctorArm.transform(), {0, -0.55f, 0}, {0.25f, 1.1f}, Color(0.92f, 0.92f, 0.92f, 1), kAdamOrder + 2, kMiddle);
    doctor.SetActive(false);
    doctor.transform().SetParent(d, true);
    door.doctorGroup = &doctor;
    // The target is local to the door, which stands at y 0, so in the world it is 2.4 left of
    // kDoorX at y -5. The doctor hangs under the same parent, so the two can also be compared in
    // local coordinates.
    door.doctorOutTarget = &Place("DoctorOutTarget", d, {-2.4f, -5.0f, 0});
    door.doctorArm = &doctorArm;

    // The swing of the left leaf towards the room, and the open leaf in the way.
    auto& swing = Place("SwingHitBox", nullptr, {kDoorX - kLeafWidth / 2, (kSwingBottom + kSwingTop) / 2, 0});
    swing.SetLayer(Layer::LayerId::Default);
    // A trigger only reports what it overlaps and does not push. It spans the left half of the
    // opening, from kDoorX - kLeafWidth to kDoorX, and from kSwingBottom to kSwingTop, its object
    // being placed at the middle of both spans.
    auto& swingBox = Scenes::Templates::Trigger(swing, {kLeafWidth, kSwingTop - kSwingBottom});
    door.swingHitBox = &swingBox;
    swing.transform().SetParent(d, true);
    // This one is solid. It is 1.1 wide and centred 0.55 beyond the left hinge, so it reaches from
    // the hinge outwards, where the opened leaf is drawn. It starts inactive, since a closed door
    // must leave that piece of floor free to walk on.
    auto& blocker = Solid("SwingCollider", d, {-kLeafWidth - 0.55f, -4.0f, 0}, {1.1f, 0.5f});
    blocker.gameObject().SetActive(false);
    door.swingCollider = &blocker;
    door.knockBackTarget = &Place("KnockBackTarget", nullptr, kKnockBack);

    // The touch area lies at y -4.4, in front of the door, not on the leaves. Touching it has its
    // own walk spot, DoorSpot, whose place is given separately from the area, so moving one does
    // not move the other.
    auto& touch = Scenes::Templates::Touchable<DoorInteractable>(*d, {2.6f, 1.2f}, {0, -4.4f, 0}, "Look", "DoorInteractable");
    touch.interactableMoveTarget = &Scenes::Templates::WalkSpot("DoorSpot", kDoorSpot, {.speed = 4.0f});
    door.doorInteractable = &touch;
    return door;
}

// The intern is two bodies, not one. The far body goes right along y -3.4 and ends at x 18.5,
// beyond the page's edge at 16. The close body starts at that same x, lower at y -4.6, and comes
// back to 2.6 right of the door. The change of body thus falls out of sight.
void BuildIntern() {
    auto& root = Place("Intern", nullptr, {0, 0, 0});
    auto* r = &root.transform();
    // The written return type matters: without it the lambda would deduce a plain GameObject and
    // try to return a copy instead of the object in the scene. The sprites' names come from the
    // body's name, and their order keeps them one step behind Adam.
    auto body = [r](const std::string& name, const Vector3& at) -> engine::GameObject& {
        auto& go = Place(name, r, at);
        Prop("l080_" + name + "_scrubs_blue", &go.transform(), {0, 1.2f, 0}, {0.8f, 2.4f}, Color(0.4f, 0.6f, 0.85f, 1), kAdamOrder - 1, kMiddle);
        Prop("l080_" + name + "_head_skin", &go.transform(), {0, 2.75f, 0}, {0.65f, 0.65f}, Color(0.93f, 0.78f, 0.64f, 1), kAdamOrder - 1, kMiddle);
        return go;
    };
    auto& intern = root.AddComponent<InternController>();
    intern.farInternBody = &body("FarInternBody", {13.6f, -3.4f, 0});
    intern.farInternWalkTarget = &Place("FarInternWalkTarget", r, {18.5f, -3.4f, 0});
    intern.closeInternBody = &body("CloseInternBody", {18.5f, -4.6f, 0});
    intern.closeInternWalkTarget = &Place("CloseInternWalkTarget", r, {kDoorX + 2.6f, -4.6f, 0});
}

// The rigidbody, the collider and the controller are all on the couch's root. The sprites, the
// sitting Adam, the sit targets and the touch areas are its children, so they move along when the
// couch is pushed.
void BuildCouch() {
    auto& couch = Place("Couch", nullptr, kCouch);
    couch.SetLayer(Layer::LayerId::Default);
    auto* c = &couch.transform();
    // With mass 8 against the waiting room stretcher's 2, the same push changes the couch's speed
    // by only a quarter as much.
    auto& body = Scenes::Templates::FloatingBody(couch, 6.0f);
    body.SetMass(8.0f);
    // Only the footprint on the floor is solid: the box covers y -0.4 to 0.4, while the backrest
    // is drawn up to 1.8. The box's width equals the backrest's, so keep the two in step.
    couch.AddComponent<engine::BoxCollider2D>().SetSize({2 * kCouchHalf + 0.8f, 0.8f});
    Prop("l080_couch_back_orange", c, {0, 1.0f, 0}, {2 * kCouchHalf + 0.8f, 1.6f}, Color(0.85f, 0.5f, 0.3f, 1), kAdamOrder - 2, kMiddle);
    Prop("l080_couch_seat_orange", c, {0, 0.1f, 0}, {2 * kCouchHalf + 1.0f, 0.7f}, Color(0.78f, 0.42f, 0.24f, 1), kAdamOrder - 1, kMiddle);
    // The sitting figure starts at the same local point as LeftSitTarget. Its sprites share Adam's
    // order, one above the seat and two above the backrest.
    auto& sitting = Place("AdamSitting", c, {-kCouchHalf * 0.5f, 0, 0});
    Prop("l080_adam_sitting_sweater_grey", &sitting.transform(), {0, 1.0f, 0}, {0.9f, 1.6f}, Color(0.45f, 0.5f, 0.55f, 1), kAdamOrder, kMiddle);
    Prop("l080_adam_sitting_head_skin", &sitting.transform(), {0, 2.1f, 0}, {0.65f, 0.65f}, Color(0.93f, 0.78f, 0.64f, 1), kAdamOrder, kMiddle);
    auto& controller = couch.AddComponent<CouchController>();
    controller.chairRigidbody = &body;
    controller.adamSitting = &sitting.transform();
    // The sit targets are children of the couch, so they keep their places on it after it has
    // slid.
    controller.leftSitTarget = &Place("LeftSitTarget", c, {-kCouchHalf * 0.5f, 0, 0}).transform();
    controller.rightSitTarget = &Place("RightSitTarget", c, {kCouchHalf * 0.5f, 0, 0}).transform();
    // One pass for each seat, mirrored about the couch's middle. The name also gives the walk spot
    // its name, so it has to differ between the passes.
    for (auto [name, type, dx] : {std::tuple{"CouchLeftSeat", SeatInteractable::ESeatType::LeftNormal, -kCouchHalf * 0.5f},
                                  std::tuple{"CouchRightSeat", SeatInteractable::ESeatType::RightNormal, kCouchHalf * 0.5f}}) {
        auto& seat = Scenes::Templates::Touchable<SeatInteractable>(*c, {1.0f, 1.0f}, {dx, -0.9f, 0}, "Touch", name);
        seat.seatType = type;
        // The touch area above is local to the couch, but the spot is in world units, hence kCouch
        // is added. At 0.9 below the couch's centre, Adam's feet circle of radius 0.3 ends at -0.6
        // and so stays 0.2 clear of the box, which ends at -0.4.
        seat.interactableMoveTarget = &Scenes::Templates::WalkSpot(std::string(name) + "Spot", kCouch + Vector3{dx, -0.9f, 0}, {.speed = 4.0f});
    }
}

// Unlike the couch, the bench gets no rigidbody and no solid box here, so it is not something to
// push. It uses the same interactable as the couch's seats, and seatType alone tells them apart.
void BuildMeditationSeat() {
    auto& bench = Place("MeditationSeat", nullptr, kMeditationSeat);
    auto* b = &bench.transform();
    Prop("l080_bench_wood", b, {0, 0.2f, 0}, {2.0f, 0.6f}, Color(0.62f, 0.46f, 0.3f, 1), kAdamOrder - 2, kMiddle);
    Prop("l080_meditation_cushion_purple", b, {0, 0.6f, 0}, {1.2f, 0.35f}, Color(0.55f, 0.4f, 0.7f, 1), kAdamOrder - 1, kMiddle);
    auto& seat = Scenes::Templates::Touchable<SeatInteractable>(*b, {1.4f, 1.0f}, {0, -0.9f, 0}, "Touch", "MeditationSeatTouch");
    seat.seatType = SeatInteractable::ESeatType::Meditation;
    seat.interactableMoveTarget = &Scenes::Templates::WalkSpot("MeditationSeatSpot", kMeditationSeat + Vector3{0, -0.9f, 0}, {.speed = 4.0f});
}

void BuildStretchers() {
    // The waiting room's stretcher, by the supply cart it can be pushed into.
    auto& stretcher = Place("WaitingRoomStretcher", nullptr, kStretcher);
    // The Default layer is what lets Adam's feet meet the stretcher. On a layer whose collisions
    // with the Player layer are off, he would walk through it.
    stretcher.SetLayer(Layer::LayerId::Default);
    auto& body = Scenes::Templates::FloatingBody(stretcher, 1.5f);
    body.SetMass(2.0f);
    // Again only the part on the floor is solid, 0.7 high and as long as the mattress. The sprites
    // are drawn at order 15, before Adam.
    auto& hit = stretcher.AddComponent<engine::BoxCollider2D>();
    hit.SetSize({2.6f, 0.7f});
    Prop("l080_stretcher_mattress_white", &stretcher.transform(), {0, 0.9f, 0}, {2.6f, 0.35f}, Color(0.95f, 0.95f, 0.92f, 1), kAdamOrder + 3,
         kMiddle);
    Prop("l080_stretcher_frame_steel", &stretcher.transform(), {0, 0.4f, 0}, {2.4f, 0.7f}, Color(0.6f, 0.62f, 0.66f, 1), kAdamOrder + 3, kMiddle);
    auto& controller = stretcher.AddComponent<StretcherController>();
    controller.stretcherRigidbody = &body;
    controller.hitBox = &hit;
    // The cart's box is solid, so the stretcher is stopped by it as well as noticed by the
    // component added below. The static body keeps the cart in place when it is hit.
    auto& cart = Solid("SupplyCart", nullptr, kCrashCart, {1.2f, 1.0f});
    Prop("l080_supply_cart_blue", &cart.transform(), {0, 0.8f, 0}, {1.3f, 1.8f}, Color(0.3f, 0.45f, 0.7f, 1), kAdamOrder + 3, kMiddle);
    cart.gameObject().AddComponent<StretcherCrashTrigger>();
    cart.gameObject().AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);

    // The introduction's stretcher: a patient on it, Adam beside it, rolling into the doorway.
    auto& group = Place("IntroStretcher", nullptr, kIntroStretcherStart);
    auto* g = &group.transform();
    // Order 5 puts the patient, the frame and this Adam above the dark opening (2) and below the
    // leaves (8). That is what makes the group seem to pass into the doorway and not across its
    // front.
    Prop("l080_intro_patient_sheet_blue", g, {0, 1.0f, 0}, {2.4f, 0.4f}, Color(0.55f, 0.7f, 0.85f, 1), kInDoorwayOrder + 1, kMiddle);
    Prop("l080_intro_stretcher_frame", g, {0, 0.45f, 0}, {2.4f, 0.7f}, Color(0.6f, 0.62f, 0.66f, 1), kInDoorwayOrder + 1, kMiddle);
    auto& figure = Place("IntroAdam", g, {-1.8f, 0, 0});
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(
        figure, {.level = "L080", .skeleton = kSkeleton, .skin = kAdamSkin, .sortingOrder = kInDoorwayOrder + 1, .scale = 2.0f,
                 .sortingLayer = kMiddle});
    auto& front = Place("IntroStretcherDoorTrigger", g, {1.2f, 0.3f, 0});
    front.SetLayer(Layer::LayerId::Default);
    // (A dynamic body: contacts need one; it rides with the group, its collider only a trigger.)
    Scenes::Templates::FloatingBody(front, 0.0f);
    // The trigger sits at the leading end of the stretcher, with Adam at the back at -1.8. It
    // covers x 1.0 to 1.4 while the sheet ends at 1.2, so it reaches 0.2 ahead of what is drawn.
    auto& trigger = Scenes::Templates::Trigger(front, {0.4f, 0.4f});
    auto& intro = group.AddComponent<IntroStretcherController>();
    intro.stretcherGroup = g;
    // The target must stay outside the group. As a child of it, it would move with the stretcher
    // and never be reached.
    intro.moveTarget = &Place("IntroStretcherTarget", nullptr, kIntroStretcherEnd).transform();
    intro.adamSpineController = spine;
    intro.stretcherDoorTrigger = &trigger;
}

// Adam on his cushion in the meditation picture (the panel's top half): the radiance lines behind
// him, his body lifted as the trance deepens.
void BuildMeditatingAdam(engine::Transform* m) {
    // The picture's root carries the controller, but only the body below it is given as the part
    // to lift. The cushion and the radiance are its siblings, so they stay where they are.
    auto& picture = Place("MeditatingAdam", m, {0, 1.1f, 0});
    auto* p = &picture.transform();
    CutProp("l080_meditation_cushion_purple", p, {0, -1.3f, 0}, {3.0f, 0.6f}, Color(0.55f, 0.4f, 0.7f, 1), 510);
    // A square turned by 45 degrees reads as a diamond, about 6.5 from tip to tip. Order 511 keeps
    // it over the cushion and behind the body, and the alpha of 0.55 lets the view's colour show
    // through.
    auto& radiance = CutProp("l080_meditation_radiance_gold", p, {0, 0.6f, 0}, {4.6f, 4.6f}, Color(1.0f, 0.9f, 0.55f, 0.55f), 511);
    radiance.transform().SetLocalEulerAngles({0, 0, 45});
    auto& body = Place("MeditatingAdamBody", p, {0, 0, 0});
    auto* b = &body.transform();
    CutProp("l080_meditation_adam_legs_grey", b, {0, -0.8f, 0}, {2.4f, 0.6f}, Color(0.4f, 0.45f, 0.5f, 1), 512);
    CutProp("l080_meditation_adam_sweater_grey", b, {0, 0.3f, 0}, {1.3f, 1.8f}, Color(0.45f, 0.5f, 0.55f, 1), 513);
    CutProp("l080_meditation_adam_head_skin", b, {0, 1.6f, 0}, {0.9f, 0.9f}, Color(0.93f, 0.78f, 0.64f, 1), 513);
    auto& adam = picture.AddComponent<MeditatingAdamController>();
    adam.adamBody = b;
    adam.radianceLineRenderer = &radiance;
    // At a lift of 0 the legs end at y -1.1, just within the cushion's top at -1.0. At 1.2 they
    // end at 0.1, clearly above it.
    adam.liftRange = {0.0f, 1.2f};
}

// The app on the phone's screen: the breathing ring, the waves, the volume popup, the advert's
// banner and the advert (both put away past the panel's right edge).
MeditationAppController& BuildMeditationApp(engine::Transform* screen) {
    // The controller is returned because the advert is built after the app and still has to be
    // tied to it, through adGroup.
    auto& appObject = Place("MeditationApp", screen, {0, 0, 0});
    auto* a = &appObject.transform();
    auto& app = appObject.AddComponent<MeditationAppController>();
    // The ring is a turned holder with the sprite inside. The app gets both: the holder's
    // transform for its size and place, and the renderer for its look.
    auto& ring = Place("BreathRing", a, {0, 0.6f, 0});
    app.breathRingRenderer = &CutProp("l080_app_breath_ring_white", &ring.transform(), {0, 0, 0}, {1.2f, 1.2f}, Color(1, 1, 1, 1), 522);
    ring.transform().SetLocalEulerAngles({0, 0, 45});
    app.breathRingTransform = &ring.transform();
    auto& waves = Place("AppWaves", a, {0, -1.6f, 0});
    auto& strip = Place("AppWaveStrip", &waves.transform(), {0, 0, 0});
    // The four tiles stand at x -1.1, -0.55, 0 and 0.55, every second one raised by 0.12. They
    // hang on an inner strip that carries the loop, while the app is given the outer group, so
    // each of the two has an object of its own.
    for (int i = 0; i < 4; ++i)
        CutProp("l080_app_wave_blue", &strip.transform(), {-1.1f + 0.55f * static_cast<float>(i), 0.12f * static_cast<float>(i % 2), 0},
                {0.4f, 0.2f}, Color(0.3f, 0.55f, 0.85f, 1), 521);
    auto& loop = strip.AddComponent<WaveLoop>();
    loop.waveSpeed = 0.5f;
    loop.loopX = 0.55f;
    app.waveGroup = &waves.transform();
    waves.SetActive(false);
    auto& popup = Place("VolumePopup", a, {0, -0.6f, 0});
    CutProp("l080_app_volume_popup_dark", &popup.transform(), {0, 0, 0}, {2.2f, 0.6f}, Color(0.15f, 0.15f, 0.2f, 0.9f), 524);
    // The pips are added from left to right, so an index in volumePips is also a position in the
    // row. They run from -0.94 to 0.94, inside the popup's 1.1 to each side.
    for (int i = 0; i < 5; ++i)
        app.volumePips.emplace_back(&CutProp("l080_app_volume_pip_green", &popup.transform(), {-0.8f + 0.4f * static_cast<float>(i), 0, 0},
                                             {0.28f, 0.36f}, Color(0.4f, 0.9f, 0.5f, 1), 525));
    app.volumePopup = &popup.transform();
    // The view is 22 wide, so its edge is at x 11, and the phone stands at x 0 in it. At 14 the
    // banner, 2.6 wide, begins at 12.7 and the advert, 2.8 wide, at 12.6, both out of sight. A
    // wider banner or advert would need a larger value.
    app.hideAdBannerX = 14.0f;
    app.hideAdX = 14.0f;
    auto& banner = Place("AdWarningBanner", a, {0, 2.0f, 0});
    CutProp("l080_app_ad_banner_orange", &banner.transform(), {0, 0, 0}, {2.6f, 0.7f}, Color(0.95f, 0.6f, 0.2f, 1), 526);
    Label("AdWarningBannerCaption", &banner.transform(), {-0.4f, 0, 0}, "AD IN", 3.0f, {1.4f, 0.6f}, 527, Color(0.1f, 0.1f, 0.1f, 1))
        .SetSortingLayerName(kFront);
    // The number is a label apart from the caption, so the countdown can be rewritten without
    // touching the words beside it.
    auto& count = Label("AdWarningBannerText", &banner.transform(), {0.8f, 0, 0}, "5", 3.5f, {0.6f, 0.6f}, 527, Color(0.1f, 0.1f, 0.1f, 1));
    count.SetSortingLayerName(kFront);
    app.adWarningBanner = &banner.transform();
    app.adWarningBannerText = &count;
    return app;
}

// The match-three advert over the app's screen: the top bar, a board of cells, the scripted hand
// and the game-over popup.
void BuildMatchThreeAd(MeditationAppController& app, engine::Transform* screen) {
    auto& adObject = Place("MatchThreeAd", screen, {0, 0, 0});
    auto* a = &adObject.transform();
    // The background has the size of the phone's screen and lies above the app's orders, which end
    // at 527. The advert therefore covers the whole app without the app being switched off.
    CutProp("l080_ad_background_pink", a, {0, 0, 0}, {2.8f, 5.0f}, Color(0.95f, 0.75f, 0.85f, 1), 530);
    // The top bar: the figure's head and the life number.
    auto& bar = Place("MatchThreeTopBar", a, {0, 1.8f, 0});
    auto& topBar = bar.AddComponent<MatchThreeTopBar>();
    auto& heads = Place("FigureHead", &bar.transform(), {-0.8f, 0, 0});
    // The two heads lie on the same spot under one holder, the hurt one an order higher. The swing
    // is on the holder, so it tilts whichever head is seen.
    topBar.defaultFigureHead = &CutProp("l080_ad_figure_head_yellow", &heads.transform(), {0, 0, 0}, {0.5f, 0.5f}, Color(1.0f, 0.85f, 0.3f, 1), 532);
    topBar.hurtFigureHead = &CutProp("l080_ad_figure_head_hurt_red", &heads.transform(), {0, 0, 0}, {0.5f, 0.5f}, Color(0.95f, 0.35f, 0.3f, 1), 533);
    auto& headSwing = heads.AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    headSwing.useLocalRotation = true;
    headSwing.rotateIntensity = {0, 0, 8};
    headSwing.rotateFrequency = 3.0f;
    topBar.figureHeadSwing = &headSwing;
    auto& life = Label("LifeText", &bar.transform(), {0.5f, 0, 0}, "3", 7.0f, {0.8f, 0.7f}, 532, Color(0.6f, 0.1f, 0.2f, 1));
    life.SetSortingLayerName(kFront);
    auto& lifeSwing = life.gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    lifeSwing.useLocalRotation = true;
    lifeSwing.rotateIntensity = {0, 0, 6};
    lifeSwing.rotateFrequency = 4.0f;
    topBar.lifeText = &life;
    topBar.lifeTextSwing = &lifeSwing;
    topBar.flashColor = Color(1, 1, 1, 1);
    // The board: three by three cells.
    auto& board = Place("MatchThreeBoard", a, {0, 0, 0});
    const Color cellColors[3] = {Color(0.9f, 0.3f, 0.35f, 1), Color(0.3f, 0.65f, 0.95f, 1), Color(0.4f, 0.85f, 0.4f, 1)};
    std::vector<MatchThreeCell*> cells;
    // The cells are stored row by row from the top left, so the index is row * 3 + col: 0 is the
    // top left, 4 the centre and 8 the bottom right. The colour index (row + col) % 3 gives 0 1 2,
    // 1 2 0, 2 0 1, so no two neighbours match at the start.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            auto& cell = Place("MatchThreeCell", &board.transform(), {-0.8f + 0.8f * static_cast<float>(col), 0.8f - 0.8f * static_cast<float>(row), 0});
            CutProp("l080_ad_cell_gem", &cell.transform(), {0, 0, 0}, {0.6f, 0.6f}, cellColors[(row + col) % 3], 534);
            cells.push_back(&cell.AddComponent<MatchThreeCell>());
        }
    // The hand, resting below the board.
    auto& handObject = Place("MatchThreeHand", a, {0.6f, -1.7f, 0});
    auto& group = Place("MatchThreeHandGroup", &handObject.transform(), {0, 0, 0});
    auto* g = &group.transform();
    // The open and the grabbing hand share one origin, so changing from one to the other does not
    // shift the hand. The container for the held cell is in the same group and travels with them.
    auto& open = Place("MatchThreeOpenHand", g, {0, 0, 0});
    CutProp("l080_ad_hand_open_skin", &open.transform(), {0.15f, -0.35f, 0}, {0.5f, 0.7f}, Color(0.98f, 0.82f, 0.68f, 1), 537);
    CutProp("l080_ad_hand_finger_skin", &open.transform(), {0, 0.1f, 0}, {0.16f, 0.4f}, Color(0.98f, 0.82f, 0.68f, 1), 537);
    auto& grab = Place("MatchThreeGrabHand", g, {0, 0, 0});
    CutProp("l080_ad_hand_grab_skin", &grab.transform(), {0.1f, -0.3f, 0}, {0.55f, 0.55f}, Color(0.95f, 0.76f, 0.6f, 1), 537);
    auto& held = Place("MatchThreeCellContainer", g, {0, 0, 0});
    auto& hand = handObject.AddComponent<MatchThreeHandController>();
    hand.handGroup = g;
    hand.defaultHand = &open.transform();
    hand.grabHand = &grab.transform();
    hand.cellContainer = &held.transform();
    // The distance is shorter than the 0.8 between two cells' centres, so it does not span a full
    // cell. Check it again if the board's spacing changes.
    hand.tryMoveDist = 0.5f;
    hand.driftRadius = 0.15f;
    // The game-over popup.
    auto& popup = Place("GameOverPopup", a, {0, 0.2f, 0});
    // The popup's orders, 540 and 541, are the highest in the advert, so it covers the board and
    // the hand, which ends at 537.
    CutProp("l080_ad_game_over_popup_dark", &popup.transform(), {0, 0, 0}, {2.4f, 1.2f}, Color(0.2f, 0.15f, 0.3f, 1), 540);
    Label("GameOverText", &popup.transform(), {0, 0, 0}, "GAME OVER", 4.0f, {2.2f, 0.8f}, 541, Color(1, 0.9f, 0.4f, 1)).SetSortingLayerName(kFront);
    auto& ad = adObject.AddComponent<Codes::Levels::L080::Container::ViewController::MatchThreeAdController>();
    ad.hand = &hand;
    ad.topBar = &topBar;
    ad.gameOverPopup = &popup.transform();
    using Dir = Codes::Levels::L080::Container::EMoveDir;
    // The script relies on the row by row indices: the centre cell goes right towards cell 5, the
    // top left one down towards cell 3, and the bottom right one left towards cell 7. Each move
    // stays on the board; a change of the board's size would need new indices here.
    ad.moves = {{cells[4], Dir::Right, 0.4f}, {cells[0], Dir::Down, 2.8f}, {cells[8], Dir::Left, 2.8f}};
    app.adGroup = a;
}

// The phone close-up in the meditation panel's lower half: Adam's hand holds the phone, his thumb
// over its volume buttons at the phone's left side.
void BuildPhoneGroup(engine::Transform* m) {
    // The objects are nested as group, hand, phone, app and advert, so moving the hand carries all
    // the rest. The phone's offset (-0.6, 3.0) cancels the hand's (0.6, -3.0), which leaves the
    // phone at the group's own point.
    auto& groupObject = Place("PhoneGroup", m, {0, -4.0f, 0});
    groupObject.AddComponent<PhoneGroupController>();
    auto& handObject = Place("PhoneHand", &groupObject.transform(), {0.6f, -3.0f, 0});
    auto* h = &handObject.transform();
    CutProp("l080_phone_hand_palm_skin", h, {0, 0.6f, 0}, {2.4f, 2.0f}, Color(0.93f, 0.78f, 0.64f, 1), 515);
    auto& phone = Place("Phone", h, {-0.6f, 3.0f, 0});
    auto* p = &phone.transform();
    // The orders build the grip: palm 515, phone 516, buttons 517, thumb 518, and the screen with
    // its contents from 520. The thumb covers the buttons but can never cover the screen.
    CutProp("l080_phone_body_black", p, {0, 0, 0}, {3.2f, 5.6f}, Color(0.12f, 0.12f, 0.15f, 1), 516);
    CutProp("l080_phone_screen_teal", p, {0, 0, 0}, {2.8f, 5.0f}, Color(0.45f, 0.75f, 0.75f, 1), 520);
    CutProp("l080_phone_volume_up_grey", p, {-1.7f, 1.2f, 0}, {0.2f, 0.7f}, Color(0.4f, 0.4f, 0.45f, 1), 517);
    CutProp("l080_phone_volume_down_grey", p, {-1.7f, 0.3f, 0}, {0.2f, 0.7f}, Color(0.4f, 0.4f, 0.45f, 1), 517);
    auto& app = BuildMeditationApp(p);
    BuildMatchThreeAd(app, p);
    // The thumb: its target moves between the two buttons' rest and pressed points.
    auto& hand = handObject.AddComponent<HandController>();
    auto target = [h](const char* name, const Vector3& at) { return &Place(name, h, at).transform(); };
    // The targets are in the hand's space, the buttons in the phone's. The upper button at (-1.7,
    // 1.2) is at (-2.3, 4.2) for the hand, and the lower one is at y 3.3, so the targets' heights
    // match. A press moves the thumb 0.25 to the right. If the phone or a button moves, these must
    // follow.
    hand.volumeUpStandbyTarget = target("VolumeUpStandbyTarget", {-2.6f, 4.2f, 0});
    hand.volumeUpPressedTarget = target("VolumeUpPressedTarget", {-2.35f, 4.2f, 0});
    hand.volumeDownStandbyTarget = target("VolumeDownStandbyTarget", {-2.6f, 3.3f, 0});
    hand.volumeDownPressedTarget = target("VolumeDownPressedTarget", {-2.35f, 3.3f, 0});
    hand.swingTarget = target("ThumbSwingTarget", {-3.0f, 3.75f, 0});
    // The thumb starts exactly on the lower button's rest point, which agrees with standbyVolumeUp
    // being false below. Change both together, or the thumb begins away from its rest.
    auto& thumb = Place("ThumbIKOverride", h, {-2.6f, 3.3f, 0});
    CutProp("l080_phone_thumb_skin", &thumb.transform(), {-0.2f, -0.3f, 0}, {0.5f, 0.9f}, Color(0.9f, 0.74f, 0.6f, 1), 518);
    hand.thumbIKOverride = &thumb.transform();
    hand.standbyVolumeUp = false;
}

// The noise meter on the wall by the door: bars that jump with the room's noise.
void BuildNoiseMeter() {
    auto& meter = Place("NoiseMeter", nullptr, {1.6f, 1.6f, 0});
    auto* n = &meter.transform();
    Prop("l080_noise_meter_panel_dark", n, {0, 0.9f, 0}, {2.6f, 2.4f}, Color(0.2f, 0.24f, 0.26f, 1), -30);
    Label("NoiseMeterSign", n, {0, 2.45f, 0}, "QUIET PLEASE", 3.0f, {3.0f, 0.5f}, -29, Color(0.2f, 0.35f, 0.35f, 1)).SetSortingLayerName(kBack);
    auto& visualizer = meter.AddComponent<BarNoiseVisualizerController>();
    // The controller gets each bar's holder, whose origin is at the bar's foot, with the sprite
    // 0.3 above it. Scaling the holder therefore makes the bar grow upwards only.
    for (int i = 0; i < 6; ++i) {
        auto& bar = Place("NoiseBar", n, {-1.0f + 0.4f * static_cast<float>(i), 0.05f, 0});
        Prop("l080_noise_bar_green", &bar.transform(), {0, 0.3f, 0}, {0.28f, 0.6f}, Color(0.45f, 0.85f, 0.45f, 1), -29);
        visualizer.bars.emplace_back(&bar.transform());
    }
    // With a bar 0.6 high these scales give heights from 0.06 to 2.04. The tallest ends at y 2.09,
    // just under the panel's top at 2.1, so a larger limit would run out of the panel.
    visualizer.barScaleLimits = {0.1f, 3.4f};
    visualizer.noiseSpeed = 1.5f;
}

// The hidden phone under the bench by the couch: it shows (and can be touched) only while it rings.
void BuildHiddenPhone() {
    // The controller sits on the holder, the touch area on a child, and the picture on a child of
    // that. The animator goes on the middle one, because the clips name "HiddenPhoneRinging" as a
    // child of it.
    auto& holder = Place("HiddenPhone", nullptr, kHiddenPhone);
    auto& controller = holder.AddComponent<HiddenPhoneController>();
    auto& item = Scenes::Templates::Touchable<HiddenPhoneInteractable>(holder.transform(), {1.2f, 1.0f}, {0, 0, 0}, "Touch", "HiddenPhoneTouch");
    // No walk spot is set for this item, and the walk to a target is switched off, so it is used
    // from where Adam stands.
    item.isEnableTargetMove = false;
    auto& ringing = Place("HiddenPhoneRinging", &item.transform(), {0, 0, 0});
    Prop("l080_hidden_phone_black", &ringing.transform(), {0, 0.15f, 0}, {0.5f, 0.3f}, Color(0.1f, 0.1f, 0.12f, 1), kAdamOrder - 3, kMiddle);
    Prop("l080_hidden_phone_screen_glow", &ringing.transform(), {0, 0.15f, 0}, {0.35f, 0.18f}, Color(0.6f, 0.95f, 1.0f, 1), kAdamOrder - 3, kMiddle);
    auto rest = Scenes::Templates::Clip("L080HiddenPhoneQuiet", 1.0f, true);
    // The flat curve sets the tilt back to 0 when the ringing stops; otherwise the phone could
    // stay at whatever angle the shake had reached.
    rest->SetCurve("HiddenPhoneRinging", P::LocalRotationZ, {{0, 0}, {1, 0}});
    auto ring = Scenes::Templates::Clip("L080HiddenPhoneRing", 0.2f, true);
    // One shake goes from -12 to 12 degrees and back in 0.2 seconds, five a second. It ends on the
    // value it began with, so the loop has no jump.
    ring->SetCurve("HiddenPhoneRinging", P::LocalRotationZ, {{0, -12}, {0.1f, 12}, {0.2f, -12}});
    auto c = std::make_shared<engine::AnimatorController>("L080HiddenPhone");
    c->AddParameter("Ring", engine::AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    auto& quiet = layer.AddState("Quiet", rest);
    auto& ringingState = layer.AddState("Ring", ring);
    quiet.AddTransition("Ring").If("Ring");
    ringingState.AddTransition("Quiet").IfNot("Ring");
    auto& animator = item.gameObject().AddComponent<engine::Animator>();
    animator.SetController(c);
    controller.phoneAnimator = &animator;
    controller.phoneInteractable = &item;
}

// The two cutscene views under the camera, each drawn only in the cutscene panel.
void BuildCutscenes(L080LevelFlow& flow, const Scenes::Templates::LevelCameraRig& rig) {
    // Both views are children of the camera, so they hold their place on the screen when the
    // room's view slides. Their z of 10 before a camera at z -10 brings them to the plane of the
    // room, z 0.
    auto* cam = &rig.camera->transform();
    auto& meditation = Place("MeditationCutscene", cam, {kMeditationEndX, 0, 10});
    auto* m = &meditation.transform();
    CutProp("l080_meditation_view_lavender", m, {0, 0, 0}, {22, 18}, Color(0.82f, 0.78f, 0.92f, 1), 500);
    BuildMeditatingAdam(m);
    BuildPhoneGroup(m);
    auto& theater = Place("OperatingTheaterCutscene", cam, {kTheaterEndX, 0, 10});
    auto* t = &theater.transform();
    CutProp("l080_theater_view_teal", t, {0, 0, 0}, {22, 18}, Color(0.3f, 0.5f, 0.52f, 1), 500);
    // The picture of the theater (steered by Move) and the eye over it.
    auto& picture = Place("OperatingTheaterPicture", t, {0, 0, 0});
    auto* p = &picture.transform();
    CutProp("l080_theater_picture_floor", p, {0, -3.0f, 0}, {12.0f, 6.0f}, Color(0.55f, 0.72f, 0.72f, 1), 501);
    CutProp("l080_theater_table_white", p, {0, -1.2f, 0}, {4.0f, 1.0f}, Color(0.95f, 0.95f, 0.95f, 1), 502);
    CutProp("l080_theater_surgeon_green", p, {-1.6f, 0.2f, 0}, {1.2f, 3.0f}, Color(0.35f, 0.65f, 0.45f, 1), 503);
    CutProp("l080_theater_surgeon2_green", p, {1.6f, 0.2f, 0}, {1.2f, 3.0f}, Color(0.3f, 0.6f, 0.42f, 1), 503);
    CutProp("l080_theater_lamp_yellow", p, {0, 3.5f, 0}, {3.0f, 0.8f}, Color(1.0f, 0.95f, 0.6f, 1), 503);
    auto& pictureBody = Scenes::Templates::FloatingBody(picture, 0.0f);
    // The mover needs a rigidbody to work with, but the picture must not take part in contacts.
    // With simulation off it cannot bump into anything in the waiting room. The eye's body below
    // is treated alike.
    pictureBody.SetSimulated(false);
    auto& pictureMover = picture.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    pictureMover.rb2d = &pictureBody;
    pictureMover.moveSpeed = 200.0f;
    auto& view = picture.AddComponent<OperatingTheaterController>();
    view.smoothMover = &pictureMover;
    view.theaterRigidbody = &pictureBody;
    view.xRange = {-3.0f, 3.0f};
    view.yRange = {-3.0f, 3.0f};
    view.horizontalRotMult = 2.0f;
    view.verticalRotMult = 2.0f;
    auto& eye = Place("OperatingTheaterEye", t, {0, 0, 0});
    CutProp("l080_theater_eye_frame_dark", &eye.transform(), {0, 0, 0}, {7.0f, 0.3f}, Color(0.15f, 0.2f, 0.22f, 1), 504);
    auto& eyeBody = Scenes::Templates::FloatingBody(eye, 0.0f);
    eyeBody.SetSimulated(false);
    auto& eyeMover = eye.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    eyeMover.rb2d = &eyeBody;
    eyeMover.moveSpeed = 100.0f;
    auto& eyeView = eye.AddComponent<OperatingTheaterEyeController>();
    eyeView.smoothMover = &eyeMover;
    eyeView.eyeRigidbody = &eyeBody;
    // The eye's range is a third of the picture's 3 to each side, and it is drawn above the
    // picture, so the two layers shift by different amounts as the view is steered.
    eyeView.xRange = {-1.0f, 1.0f};
    eyeView.yRange = {-1.0f, 1.0f};

    auto& cutscenes = Place("CutsceneController", nullptr, {0, 0, 0});
    auto& controller = cutscenes.AddComponent<CutsceneController>();
    controller.meditationCutscene = m;
    controller.operatingTheaterCutscene = t;
    // The flow gets the same two transforms as the CutsceneController. The end x values are also
    // the ones the views were placed at above, so at the start each view already stands at its end
    // position.
    flow.cutsceneControl.cutscene1 = m;
    flow.cutsceneControl.cutscene1SplitX = kMeditationSplitX;
    flow.cutsceneControl.cutscene1EndX = kMeditationEndX;
    flow.cutsceneControl.cutscene2 = t;
    flow.cutsceneControl.cutscene2SplitX = kTheaterSplitX;
    flow.cutsceneControl.cutscene2EndX = kTheaterEndX;
}

// The player's root carries the movement, input and touch parts from the template, and the actor
// is then linked to them. The figure, the head's target and the stun ring are children, so they
// follow him without further code.
AdamInHospitalMainActorController& BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    // Only a small circle at the feet stands for Adam's body, on the Player layer. Room pieces
    // with boxes as low as 0.5 to 1.0 therefore stop him at their foot while he can still be drawn
    // overlapping their upper parts.
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::Player);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    // The figure can come back null, which is why it is tested before use below. Without it the
    // head's target hangs on Adam himself, and the bone link and the tint are left out.
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(adam, {.level = "L080", .skeleton = kSkeleton, .skin = kAdamSkin,
                                                                      .sortingOrder = kAdamOrder, .scale = 2.0f, .sortingLayer = kMiddle});
    parts.mover.spineController = spine;
    Scenes::Templates::SortAsOne(adam, kMiddle, kAdamOrder);
    auto& shadow = Prop("l080_adam_shadow", &adam.transform(), {0, 0.05f, 0}, {1.2f, 0.3f}, Color(0, 0, 0, 0.3f), kAdamOrder - 1, kMiddle);
    auto& actor = adam.AddComponent<AdamInHospitalMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.shadow = &shadow.transform();
    // The head's target: its z rotation tilts the head turned by the theater view. It poses the
    // skeleton's head bone by its direction: under a holder turned up the skeleton's way (the head
    // points up at rest), so its own angle 0 is the head's rest and -11 to 11 tilt it.
    auto* headParent = spine ? &spine->transform() : &adam.transform();
    auto& tilt = Place("AdamHeadTilt", headParent, {0, 1.2f, 0});
    tilt.transform().SetLocalEulerAngles({0, 0, 90});
    // The holder is turned to 90 degrees, so this object's own 0 points straight up. A tilt of -11
    // gives 79 and one of 11 gives 101, and code that sets the angle need not know about the
    // holder.
    auto& head = Place("AdamHeadIKOverride", &tilt.transform(), {0, 0, 0});
    actor.adamHeadIKOverride = &head.transform();
    if (spine) {
        auto& link = head.AddComponent<engine::SkeletonBoneLink>();
        link.SetBone("head");
        // In Override mode the object drives the bone, not the other way round. The position is
        // left out, so the head stays where the animation puts it and only takes the tilt.
        link.SetMode(engine::SkeletonBoneLinkMode::Override);
        link.overridePosition = false;
        if (auto* animation = spine->gameObject().GetComponent<engine::SkeletonAnimation>()) {
            // Adam gets a copy of the default material. The tint would otherwise be made on a
            // material that other sprites share, and they would change with him.
            auto own = std::make_shared<engine::Material>(*engine::SpriteRenderer::DefaultMaterial());
            own->name = "l080_adam";
            animation->SetSharedMaterial(own);
            auto& toggle = spine->gameObject().AddComponent<Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial>();
            toggle.autoOverrideInStart = false;
            toggle._skeletonAnimation = animation;
            // The material to go back to must be the very one set on the skeleton above. With the
            // automatic start switched off, Adam begins untinted and changes only when the actor
            // asks.
            toggle.originalMaterial = own;
            actor.stunTintToggle = &toggle;
        }
    }
    // The stun ring over his head.
    auto& ringObject = Place("StunRing", &adam.transform(), {0, 4.0f, 0});
    for (int i = 0; i < 3; ++i)
        Prop("l080_stun_star_yellow", &ringObject.transform(), {-0.5f + 0.5f * static_cast<float>(i), 0, 0}, {0.3f, 0.3f},
             Color(1.0f, 0.9f, 0.2f, 1), kAdamOrder + 4, kMiddle);
    auto rest = Scenes::Templates::Clip("L080StunRingRest", 1.0f, true);
    // The empty path addresses the animator's own object. A width of 0 at rest hides the three
    // stars without switching the object off, so its animator keeps running.
    rest->SetCurve("", P::LocalScaleX, {{0, 0}, {1, 0}});
    auto spin = Scenes::Templates::Clip("L080StunRingSpin", 2.0f, false);
    // Scaling x between 1 and -1 looks like a ring turning about an upright axis, one turn a
    // second. From 1.9 to 2.0 the width shrinks to 0, so the clip ends hidden and passes to the
    // rest state without a flash.
    spin->SetCurve("", P::LocalScaleX, {{0, 1}, {0.5f, -1}, {1.0f, 1}, {1.5f, -1}, {1.9f, 1}, {2.0f, 0}});
    auto& ringAnimator = ringObject.AddComponent<engine::Animator>();
    // States and clips are paired by the clips' names as text, so a clip renamed above has to be
    // renamed here as well.
    ringAnimator.SetController(Scenes::Templates::TriggeredStates("L080StunRing", {rest, spin}, {{"Rest", "L080StunRingRest"}, {"Spin", "L080StunRingSpin"}}));
    auto& ring = ringObject.AddComponent<StunRing>();
    ring.stunRingAnimator = &ringAnimator;
    actor.stunRing = &ring;
    actor.introWalk = &Scenes::Templates::WalkSpot("AdamIntroWalk", kIntroWalk, {.speed = 4.0f});
    return actor;
}

// The order matters in one place: BuildCutscenes writes into the flow and hangs its views on the
// camera, so both must exist before it runs. The other builders take nothing from one another, and
// what covers what is set by sorting orders, not by the order of these calls.
void BuildLevel() {
    // The last argument means "ignore", so false switches collisions on. The setting belongs to
    // the physics as a whole and not to this scene's objects, so the level states the three pairs
    // it needs and does not rely on what was set before.
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Default, Layer::LayerId::Interactables, false);

    auto& flowObject = engine::GameObject::Create("L080LevelFlow");
    // The negative times leave these two moves without a timer. The level's own code makes them,
    // when Adam's walk or the doctor's sequence is over.
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L080LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L080_A0", "L080_A1", "L080_A2"});

    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.93f, 0.92f, 0.88f, 1));
    rig.frame->tilt = 0.25f;
    // The panel numbers must agree with the content's: kCutscenePanel is also given to the
    // cutscene material. If the two differed, the views would be cut to the wrong panel.
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kRoomPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kCutscenePanel);
    Scenes::Templates::AddLevelPage(rig, flow);
    // At 1 the waiting room has the whole frame. The frame is split only later, when a cutscene
    // view comes in.
    rig.frame->SetClipValue(1.0f);
    auto& roomCam = Scenes::Templates::AddVirtualCamera(rig, "VcamWaitingRoom", {0, 0, -10}, 9.0f);
    roomCam.SetPriority(10);
    // While Adam looks through the door the room's view slides left, so the door keeps to the middle
    // of the wide right panel beside the theater's narrow one.
    auto& panner = roomCam.gameObject().AddComponent<MainCutscenePanner>();
    // The panner sits on the room's virtual camera, not on the rig, so it is this view that
    // slides. The cutscene views hang on the rig's camera and keep their own places before it.
    panner.lookingX = kLookingCameraX;
    panner.moveTime = 2.0f;

    BuildRoom();
    BuildClock();
    BuildDoor();
    BuildIntern();
    BuildCouch();
    BuildMeditationSeat();
    BuildHiddenPhone();
    BuildNoiseMeter();
    BuildStretchers();
    BuildCutscenes(flow, rig);
    BuildAdam();
}

}  // namespace

// The one way into this scene: the builders above are in an unnamed namespace and cannot be called
// from elsewhere.
MOMENTS_LEVEL_SCENE("L080") { BuildLevel(); }
