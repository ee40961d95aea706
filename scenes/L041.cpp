// "L041": the school cafeteria at lunch. Two queues wait at two serving counters; the cooks
// serve them one by one and new students keep joining at the back. Adam walks in, joins a queue
// by stopping in it, and waits his turn: called to the counter, he gets his food 3 s later and
// walks out with it. He may knock over the orange crates (the right-hand cook storms off) and then
// make burgers behind the right counter in the tong minigame, which splits the frame.
//
// The flow runs the five level states; the graph has no timed move: Johnny's first walk sends
// "Interaction", Adam reaching his counter "End", and his walk out with the food "Exit".
//
// Layout: see scenes/L041/L041Scene.h. No art exists: every picture is a stand-in named after
// what it shows; the students, Johnny, the cooks and Adam are skeletons drawn with stand-in parts.
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/GridMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L041/Container/ViewController/CafeteriaKitchen.h"
#include "Codes/Levels/L041/Container/ViewController/Queue/CafeteriaQueue.h"
#include "Codes/Levels/L041/Gameplay/BurgerGame.h"
#include "Codes/Levels/L041/Interaction/CafeteriaInteractables.h"
#include "Codes/Levels/L041/L041LevelFlow.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenPath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "scenes/L041/L041Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L041;
using namespace Codes::Levels::L041::Container;
using namespace Codes::Levels::L041::Container::ViewController;
using namespace Codes::Levels::L041::Container::ViewController::Queue;
using namespace Codes::Levels::L041::Gameplay;
using namespace Codes::Levels::L041::Interaction;
using namespace Scenes::L041;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using namespace Scenes::Templates::BuilderNames;
using P = engine::AnimatedProperty;
using Spine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;

// The floor's walls and the crates meet Adam's feet and each other, nothing else.
const int kWallLayer = Brinvale::Constants::LayerId::OnlySelfAndWater;
// What hangs under the level camera: the kitchen's camera does not draw it.
const int kCameraRigLayer = Brinvale::Constants::LayerId::SpecialCameraRigLayer;
const float kFigureScale = 1.6f;

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size,
                             const Color& color, int order) {
    auto& r = AddProp(name, parent, at, size, order);
    r.SetColor(color);
    return r;
}

// An animator whose trigger `trigger` moves from "Idle" to `state`, whose clip runs `curves`
// (and, when `back` names a trigger, back to "Idle" on it).
std::shared_ptr<engine::AnimatorController> TriggeredController(const std::string& name, const std::string& trigger, const std::string& state,
                                                                std::shared_ptr<engine::AnimationClip> idle,
                                                                std::shared_ptr<engine::AnimationClip> triggered, const char* back = nullptr) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter(trigger, engine::AnimatorControllerParameterType::Trigger);
    if (back) controller->AddParameter(back, engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle", std::move(idle));
    layer.AddState(state, std::move(triggered));
    layer.defaultState = "Idle";
    layer.AddAnyStateTransition(state).If(trigger);
    if (back) layer.AddAnyStateTransition("Idle").If(back);
    return controller;
}

// A queue member's figure on `go`: its skeleton, a kinematic body with its capsule (a trigger, so
// the line never pushes Adam) and the burger on its tray, shown on "Appear".
template <class TMember>
TMember& Member(engine::GameObject& go, const char* skeleton, const char* skin) {
    auto* look = Scenes::Templates::SkeletonFigure<Spine>(
        go, {.level = "L041", .skeleton = skeleton, .skin = skin, .sortingOrder = 20, .scale = kFigureScale, .clip = "Idle_Back"});
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& capsule = go.AddComponent<engine::CapsuleCollider2D>();
    capsule.SetSize({0.6f, 1.0f});
    capsule.SetOffset({1.4f, 0.5f});
    capsule.SetIsTrigger(true);
    auto& tray = Place("BurgerOnTray", &go.transform(), {0.5f, 1.3f, 0});
    auto& burger = Place("Burger", &tray.transform(), {0, 0, 0});
    Prop("l041_tray_burger_brown", &burger.transform(), {0, 0, 0}, {0.6f, 0.35f}, Color(0.7f, 0.45f, 0.2f, 1), 22);
    burger.SetActive(false);
    auto hidden = Clip("TrayEmpty", 1.0f, true);
    hidden->SetCurve("Burger", P::Active, {{0, 0}, {1, 0}});
    auto shown = Clip("TrayBurger", 1.0f, true);
    shown->SetCurve("Burger", P::Active, {{0, 1}, {1, 1}});
    auto& animator = tray.AddComponent<engine::Animator>();
    animator.SetController(TriggeredController("L041Tray", "Appear", "Appear", hidden, shown));
    auto& member = go.AddComponent<TMember>();
    member.spineController = look;
    member.burgerOnTrayAnimator = &animator;
    member.capsule = &capsule;
    return member;
}

// The plain burger of the day, the cafeteria's one order: bun, lettuce, patty, bun.
std::shared_ptr<engine::Prefab> OrderTemplate() {
    static const char* kName = "L041/BurgerOrder";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& order = root.AddComponent<BurgerOrder>();
        order.lettuceWrapChance = 0.0f;
        order.tomatoChance = 0.0f;
        order.cheeseChance = 0.0f;
        order.doubleChance = 0.0f;
        order.onionChance = 0.0f;
        order.pickleChance = 0.0f;
        order.randomBurgerChance = 0.0f;
        order.randomBurgerInternalPartOptionsDefault = {EBurgerPart::Lettuce, EBurgerPart::Tomato, EBurgerPart::Patty,
                                                        EBurgerPart::Cheese, EBurgerPart::Onion, EBurgerPart::Pickle};
        order.randomBurgerInternalPartOptionsLettuceWrap = {EBurgerPart::Tomato, EBurgerPart::Patty, EBurgerPart::Cheese,
                                                            EBurgerPart::Onion, EBurgerPart::Pickle};
    });
}

std::shared_ptr<engine::Prefab> StudentTemplate(bool orderer, EGender gender) {
    const std::string name = std::string("L041/") + (orderer ? "Orderer" : "Student") + (gender == EGender::F ? "F" : "M");
    if (auto found = engine::Prefab::Find(name)) return found;
    return engine::Prefab::Register(name, [orderer, gender](engine::GameObject& root) {
        const char* skin = gender == EGender::F ? "Student_F0" : "Student_M0";
        if (orderer) {
            auto& m = Member<CafeteriaQueueOrdererController>(root, "CafeteriaStudent_SkeletonData", skin);
            m.gender = gender;
            m.orderTemplate = OrderTemplate();
        } else {
            Member<CafeteriaQueueStudentController>(root, "CafeteriaStudent_SkeletonData", skin).gender = gender;
        }
    });
}

Color PartColor(EBurgerPart part) {
    switch (part) {
        case EBurgerPart::BottomBun: return {0.85f, 0.6f, 0.3f, 1};
        case EBurgerPart::Lettuce: return {0.35f, 0.75f, 0.25f, 1};
        case EBurgerPart::Tomato: return {0.85f, 0.2f, 0.15f, 1};
        case EBurgerPart::Patty: return {0.42f, 0.25f, 0.15f, 1};
        case EBurgerPart::Cheese: return {0.98f, 0.82f, 0.2f, 1};
        case EBurgerPart::Onion: return {0.9f, 0.85f, 0.95f, 1};
        case EBurgerPart::Pickle: return {0.4f, 0.55f, 0.2f, 1};
        case EBurgerPart::TopBun: return {0.9f, 0.65f, 0.35f, 1};
    }
    return {1, 1, 1, 1};
}

std::string PartName(EBurgerPart part) {
    std::string n = engine::Format("{0}", part);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

// One ingredient as it falls and stacks: a slab with its stack point on top, made not simulated.
std::shared_ptr<engine::Prefab> PartTemplate(EBurgerPart part) {
    const std::string name = "L041/Part_" + PartName(part);
    if (auto found = engine::Prefab::Find(name)) return found;
    return engine::Prefab::Register(name, [part](engine::GameObject& root) {
        auto& group = root.AddComponent<engine::SortingGroup>();
        group.SetSortingOrder(0);
        const float height = part == EBurgerPart::Lettuce || part == EBurgerPart::Cheese ? 0.3f : 0.5f;
        Prop("l041_part_" + PartName(part), &root.transform(), {0, 0, 0}, {2.2f, height}, PartColor(part), 30);
        auto& top = Place("StackPoint", &root.transform(), {0, height / 2, 0});
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetSimulated(false);
        body.SetGravityScale(1.0f);
        body.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
        auto& box = root.AddComponent<engine::BoxCollider2D>();
        box.SetSize({2.2f, height});
        box.SetIsTrigger(true);
        auto& bp = root.AddComponent<BurgerPart>();
        bp.partType = part;
        bp.rb2d = &body;
        bp.sortingGroup = &group;
        bp.stackPointTransform = &top.transform();
    });
}

std::shared_ptr<engine::Prefab> OrderIconTemplate() {
    static const char* kName = "L041/OrderIcon";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& r = AddProp("l041_order_icon", &root.transform(), {0, 0, 0}, {0.9f, 0.9f}, 60);
        r.SetSortingLayerName("Front");
        auto& icon = root.AddComponent<BurgerOrderPart>();
        icon.partRenderer = &r;
        for (int i = 0; i < kBurgerPartCount; ++i)
            icon.partSprites.push_back(Picture("l041_icon_" + PartName(static_cast<EBurgerPart>(i)), {0.9f, 0.9f}));
    });
}

// The student across the burger counter: three looks, the order bubble with its icon row, the
// three rating marks, the burger container, and "Leave" (the student walks off and is hidden).
std::shared_ptr<engine::Prefab> OrderingStudentTemplate() {
    static const char* kName = "L041/OrderingStudent";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& body = Place("Body", &root.transform(), {0, 0, 0});
        auto look = [&body](const char* name, const Color& shirt) {
            auto& l = Place(name, &body.transform(), {0, 0, 0});
            Prop(std::string("l041_ordering_student_") + name, &l.transform(), {0, -1.2f, 0}, {2.6f, 3.0f}, shirt, 10);
            Prop("l041_ordering_student_head", &l.transform(), {0, 1.2f, 0}, {1.6f, 1.6f}, Color(0.93f, 0.76f, 0.6f, 1), 11);
            l.SetActive(false);
            return &l.transform();
        };
        auto& s = root.AddComponent<OrderingStudent>();
        s.defaultMaleLook = look("Male", Color(0.3f, 0.45f, 0.8f, 1));
        s.defaultFemaleLook = look("Female", Color(0.85f, 0.4f, 0.55f, 1));
        s.jacketLook = look("Jacket", Color(0.2f, 0.55f, 0.35f, 1));
        auto& bubble = Scenes::Templates::MangaBubble("OrderBubble", &root.transform(), {6.2f, 1.2f, 0}, {7.4f, 2.0f}, 50,
                                                      {.prefix = "l041_order", .ink = Color(0.15f, 0.15f, 0.2f, 1), .sortingLayer = "Front"});
        s.bubble = &bubble;
        // The order's icons lie over the bubble's paper but not inside its scaled pivot: they are
        // placed while the bubble is still shut, and pop in on their own.
        auto& icons = Place("OrderIcons", &root.transform(), {6.2f, 1.2f, 0});
        auto& iconGroup = icons.AddComponent<engine::SortingGroup>();
        iconGroup.SetSortingLayerName("Front");
        iconGroup.SetSortingOrder(60);
        auto& first = Place("FirstPartPoint", &icons.transform(), {-2.7f, 0, 0});
        auto& last = Place("LastPartPoint", &icons.transform(), {2.7f, 0, 0});
        s.firstPartPoint = &first.transform();
        s.lastPartPoint = &last.transform();
        s.orderPartContainer = &icons.transform();
        s.burgerOrderPart = OrderIconTemplate();
        auto& hands = Place("BurgerContainer", &root.transform(), {0, -2.4f, 0});
        s.burgerContainer = &hands.transform();
        auto mark = [&root](const char* name, const Color& c) {
            auto& m = Place(name, &root.transform(), {-2.0f, 2.2f, 0});
            Prop(std::string("l041_rating_") + name, &m.transform(), {0, 0, 0}, {1.0f, 1.0f}, c, 55).SetSortingLayerName("Front");
            return &m.transform();
        };
        s.goodRating = mark("Good", Color(0.2f, 0.8f, 0.3f, 1));
        s.okayRating = mark("Okay", Color(0.95f, 0.8f, 0.2f, 1));
        s.badRating = mark("Bad", Color(0.9f, 0.2f, 0.2f, 1));
        auto stay = Clip("OrderingStudentStay", 1.0f, true);
        stay->SetCurve("Body", P::LocalPositionX, {{0, 0}, {1, 0}});
        auto leave = Clip("OrderingStudentLeave", 1.0f, false);
        leave->SetCurve("Body", P::LocalPositionX, {{0, 0}, {0.9f, -6.0f}, {1, -6.0f}});
        leave->SetCurve("Body", P::Active, {{0, 1}, {0.95f, 1}, {1, 0}});
        auto& animator = root.AddComponent<engine::Animator>();
        animator.SetController(TriggeredController("L041OrderingStudent", "Leave", "Leave", stay, leave));
        s.studentAnimator = &animator;
    });
}

struct QueueParts {
    CafeteriaQueueController* queue = nullptr;
    engine::Transform* container = nullptr;
};

// A queue: its line of slots down the floor in front of its counter, the joining areas (one a
// slot) and the queue's area around them, the serve point, the way out with the food, the spawn
// point at the floor's edge.
QueueParts Queue(EQueueSide side, engine::Transform& root) {
    const float x = kQueueX[static_cast<int>(side)];
    const float outward = side == EQueueSide::Left ? -1.0f : 1.0f;
    const std::string name = side == EQueueSide::Left ? "LeftQueue" : "RightQueue";
    auto& go = Place(name, &root, {0, 0, 0});
    auto& container = Place(name + "Members", &root, {0, 0, 0});
    auto& q = go.AddComponent<CafeteriaQueueController>();
    q.side = side;
    q.queueMemberContainer = &container.transform();
    const int s = static_cast<int>(side);
    for (int i = 0; i < kSlotCount; ++i) {
        const Vector3 slot = QueueSlot(s, i);
        q.queueWaypoints.emplace_back(&Place(name + "Slot" + std::to_string(i), &go.transform(), slot).transform());
        q.enterQueueTriggers.emplace_back(
            &Area(name + "JoinArea" + std::to_string(i), &go.transform(), {slot.x, slot.y + 0.3f, 0}, {1.8f, 1.2f}));
    }
    // The queue's area: a band 3 wide along the slanting line, from past the serve point above
    // slot 0 to beyond the last slot.
    const Vector3 first = QueueSlot(s, 0), last = QueueSlot(s, kSlotCount - 1);
    const float dx = last.x - first.x, dy = last.y - first.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    auto& area = Area(name + "Area", &go.transform(), {(first.x + last.x) / 2, (first.y + last.y) / 2, 0}, {3.0f, length + 3.2f});
    area.transform().SetLocalEulerAngles({0, 0, std::atan2(dx, -dy) * 57.29578f});
    q.exitQueueTrigger = &area;
    q.serveFoodPoint = &Place(name + "ServePoint", &go.transform(), {x, kServeY, 0}).transform();
    // A new student walks 8.5 units in from beyond the floor's side to the line's last slot.
    q.spawnPoints.emplace_back(&Place(name + "SpawnPoint", &go.transform(), {last.x + outward * 8.5f, -6.6f, 0}).transform());
    auto& exit = Place(name + "ExitPath", &go.transform(), {0, 0, 0});
    auto& path = exit.AddComponent<engine::TweenPath>();
    path.waypoints = {{x + outward * 4.0f, kServeY, 0}, {x + outward * 4.0f, -7.0f, 0}, {x + outward * 12.0f, -7.0f, 0}};
    path.speedBased = true;
    path.ease = engine::Ease::Linear;
    path.autoKill = false;
    q.exitPath = &path;
    auto& anchor = Place(name + "SpringBody", &go.transform(), {0, 0, 0});
    auto& body = anchor.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Static);
    q.springJointConnection = &body;
    q.emptySlotsToSpawn = 2;
    q.joiningMemberWalkDelay = {1.0f, 1.0f};
    // The exit path is 20.6 units long: 6.9 s at the slowest walk (3 units a second), while the
    // quickest cook serves the next student 6.9 s after the last at the soonest (5 s, the call
    // 1.5 s later, the walk to the counter): two served students on the path at once, at most.
    q.studentsLeavingAtOnce = 2;
    // A force-walk zone in front of the counter, over the short way from the line's front to the
    // serve point: Adam standing there is in the called student's way.
    auto& zone = Area(name + "ForceWalkZone", &go.transform(), {x, kFloorTop + 0.3f, 0}, {2.4f, 1.0f});
    zone.gameObject().AddComponent<QueueForceWalkLocator>().side = side;
    return {&q, &container.transform()};
}

CafeteriaQueueMemberController& StandingStudent(const std::string& name, QueueParts& queue, bool orderer, EGender gender, const Vector3& at) {
    auto& go = engine::Instantiate(*StudentTemplate(orderer, gender), queue.container, false);
    go.SetName(name);
    go.transform().SetLocalPosition(at);
    return *go.GetComponent<CafeteriaQueueMemberController>();
}

// A cook behind his counter: his figure, the cooking steam, the idle swing.
template <class TServer>
TServer& Cook(const std::string& name, engine::Transform& root, EQueueSide side) {
    const float x = kQueueX[static_cast<int>(side)];
    auto& go = Place(name, &root, {0, 0, 0});
    auto& figure = Place(name + "Figure", &go.transform(), {x + 1.2f, kCookY, 0});
    figure.AddComponent<ViewTarget>();  // the cook the queue waits for
    auto* look = Scenes::Templates::SkeletonFigure<Spine>(
        figure, {.level = "L041", .skeleton = "CafeteriaCook_SkeletonData", .skin = "Cook_Default", .sortingOrder = 5, .scale = kFigureScale});
    auto& hatObject = Place(name + "Hat", &figure.transform(), {0, 3.0f, 0});
    Prop("l041_cook_hat_white", &hatObject.transform(), {0, 0, 0}, {0.9f, 0.6f}, Color(0.98f, 0.98f, 0.98f, 1), 6);
    auto& swing = figure.AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    swing.useLocalRotation = true;
    swing.rotateIntensity = {0, 0, 3.0f};
    swing.multiply = 0.0f;
    auto& steamObject = Place(name + "Steam", &go.transform(), {x - 0.6f, kCounterY + 0.9f, 0});
    auto& steam = steamObject.AddComponent<engine::ParticleSystem>();
    steam.main.playOnAwake = false;
    steam.main.loop = true;
    steam.main.startSize = 0.35f;
    steam.main.startSpeed = 0.8f;
    steam.main.startLifetime = 1.0f;
    steam.main.startColor = Color(0.95f, 0.95f, 0.95f, 0.7f);
    steam.emission.rateOverTime = 8.0f;
    steam.renderer().SetSortingOrder(12);
    auto& cook = go.AddComponent<TServer>();
    cook.side = side;
    cook.spineController = look;
    cook.swingControl = &swing;
    cook.cookingParticles = &steam;
    if constexpr (std::is_same_v<TServer, MovingServerController>) cook.serverFigure = &figure.transform();
    return cook;
}

using GridRow = Codes::Levels::Common::Characters::Mover::GridMoverController::GridRow;
using Face = InteractableMoveTarget::EFaceDirection;

// The kitchen behind the pass window: its walls, the ordering students, the plate and the game.
void BuildKitchenRoom() {
    auto& kitchen = Place("BurgerKitchen", nullptr, kKitchen);
    // The wall from the counter's top (y -4.8) and the counter down reach past what the camera sees.
    constexpr float reach = kKitchenHalfHeight + 0.5f;
    Prop("l041_kitchen_wall_tiles", &kitchen.transform(), {0, (reach - 5.0f) / 2, 0}, {28, reach + 5.0f}, Color(0.88f, 0.92f, 0.9f, 1), -60);
    Prop("l041_kitchen_counter_steel", &kitchen.transform(), {0, (-4.8f - reach) / 2, 0}, {28, reach - 4.8f}, Color(0.65f, 0.68f, 0.72f, 1), -55);
    Prop("l041_kitchen_pass_window", &kitchen.transform(), {-6.0f, 4.4f, 0}, {12.0f, 7.0f}, Color(0.75f, 0.7f, 0.6f, 1), -58);

    // The ordering students come and go at the pass window.
    auto& students = Place("OrderingStudents", &kitchen.transform(), {-6.0f, 4.0f, 0});
    // The plate, its catching area and its stack.
    auto& plateObject = Place("BurgerPlate", nullptr, kPlate);
    Prop("l041_kitchen_plate_white", &plateObject.transform(), {0, -0.15f, 0}, {3.2f, 0.3f}, Color(0.97f, 0.97f, 0.97f, 1), 20);
    plateObject.AddComponent<engine::BoxCollider2D>().SetSize({3.0f, 1.0f});
    plateObject.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto& stack = Place("BurgerStack", &plateObject.transform(), {0, 0, 0});
    auto& catcher = Place("PlaceTrigger", &plateObject.transform(), {0, 0, 0});
    auto& placeTrigger = Trigger(catcher, {3.0f, 0.2f});
    auto& plate = plateObject.AddComponent<BurgerPlateController>();
    plate.burgerPartContainer = &stack.transform();
    plate.placeTrigger = &placeTrigger;

    auto& game = kitchen.AddComponent<BurgerGameController>();
    game.orderingStudentTemplate = OrderingStudentTemplate();
    game.orderingStudentContainer = &students.transform();
    game.plateController = &plate;
}

GridRow BuildHandGrid() {
    // The bins, the trash and the tong holder on one row; the hand steps over them. Their touch
    // areas lie further apart than the hand's is wide: the hand leaves one before it meets the next.
    auto& row = Place("HandGrid", nullptr, {0, 0, 0});
    GridRow gridRow;
    const EBurgerPart bins[4] = {EBurgerPart::BottomBun, EBurgerPart::Lettuce, EBurgerPart::Patty, EBurgerPart::TopBun};
    for (int c = 0; c < 6; ++c) {
        const Vector3 at{kColumnX[c], kBinY, 0};
        auto& point = Place("HandCell" + std::to_string(c), &row.transform(), {at.x, at.y + 1.6f, 0});
        gridRow.columns.push_back({&point.transform()});
        if (c < 4) {
            auto& bin = Place("Bin_" + PartName(bins[c]), nullptr, at);
            Prop("l041_bin_steel", &bin.transform(), {0, -0.3f, 0}, {2.2f, 1.6f}, Color(0.55f, 0.58f, 0.62f, 1), 10);
            Prop("l041_bin_" + PartName(bins[c]), &bin.transform(), {0, 0.2f, 0}, {1.8f, 0.6f}, PartColor(bins[c]), 11);
            Trigger(bin, {1.2f, 3.0f});
            auto& b = bin.AddComponent<IngredientBin>();
            b.ingredientType = bins[c];
            b.partTemplate = PartTemplate(bins[c]);
        } else if (c == 4) {
            auto& trash = Place("KitchenTrash", nullptr, at);
            Prop("l041_kitchen_trash_black", &trash.transform(), {0, -0.4f, 0}, {1.8f, 2.0f}, Color(0.2f, 0.2f, 0.22f, 1), 10);
            Trigger(trash, {1.2f, 3.0f});
            trash.AddComponent<TrashZone>();
        } else {
            auto& holder = Place("TongHolder", nullptr, at);
            Prop("l041_tong_holder_red", &holder.transform(), {0, -0.3f, 0}, {1.4f, 1.8f}, Color(0.8f, 0.25f, 0.2f, 1), 10);
            Trigger(holder, {1.2f, 3.0f});
            holder.AddComponent<TongZone>();
        }
    }
    return gridRow;
}

engine::GameObject& BuildTongHand(const GridRow& gridRow) {
    // The hand with the tongs.
    auto& hand = Place("TongHand", nullptr, {kColumnX[0], kBinY + 1.6f, 0});
    auto& handBody = FloatingBody(hand);
    handBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& handTrigger = hand.AddComponent<engine::CircleCollider2D>();
    handTrigger.SetRadius(0.4f);
    handTrigger.SetIsTrigger(true);
    Prop("l041_hand_sleeve_blue", &hand.transform(), {0.9f, 1.2f, 0}, {1.0f, 1.8f}, Color(0.3f, 0.45f, 0.75f, 1), 40);
    Prop("l041_hand_skin", &hand.transform(), {0.5f, 0.5f, 0}, {0.9f, 0.8f}, Color(0.93f, 0.76f, 0.6f, 1), 41);
    auto& open = Place("TongsOpen", &hand.transform(), {0, 0, 0});
    Prop("l041_tongs_open_steel", &open.transform(), {-0.2f, -0.2f, 0}, {0.25f, 1.4f}, Color(0.7f, 0.72f, 0.75f, 1), 42);
    Prop("l041_tongs_open_steel", &open.transform(), {0.3f, -0.2f, 0}, {0.25f, 1.4f}, Color(0.7f, 0.72f, 0.75f, 1), 42);
    auto& closed = Place("TongsGrabbing", &hand.transform(), {0, 0, 0});
    Prop("l041_tongs_closed_steel", &closed.transform(), {0.05f, -0.2f, 0}, {0.4f, 1.4f}, Color(0.6f, 0.62f, 0.66f, 1), 42);
    auto& held = Place("HeldIngredient", &hand.transform(), {0, -1.2f, 0});
    auto& checkerObject = Place("StackChecker", &hand.transform(), {0, -1.8f, 0});
    checkerObject.SetLayer(kWallLayer);
    auto& checker = Trigger(checkerObject, {1.0f, 0.6f});
    auto& grid = hand.AddComponent<Codes::Levels::Common::Characters::Mover::GridMoverController>();
    grid.rows.push_back(gridRow);
    grid.tweenTime = 0.3f;
    auto& smooth = hand.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    smooth.rb2d = &handBody;
    auto& falling = Place("FallingIngredients", nullptr, kDropHome);
    auto& h = hand.AddComponent<BurgerGameHandController>();
    h.handTrigger = &handTrigger;
    h.ingredientContainer = &held.transform();
    h.gridMover = &grid;
    h.smoothMover = &smooth;
    h.fallingIngredientContainer = &falling.transform();
    h.tongsGrabbing = &closed.transform();
    h.tongsNotGrabbing = &open.transform();
    h.stackChecker = &checker;
    h.dropRange = {-3.0f, 3.0f};
    h.dropVarianceRange = {0.0f, 0.0f};
    h.maxDropPosRange = {-11.0f, 11.0f};
    return hand;
}

void BuildKitchenCamera(L041LevelFlow& flow, Scenes::Templates::LevelCameraRig& rig, engine::GameObject& hand) {
    // The kitchen's camera, drawing into the picture that slides in as the frame splits.
    auto picture = std::make_shared<engine::RenderTexture>(static_cast<int>(30.0f * kKitchenPictureWidth), static_cast<int>(30.0f * 17.0f), 16);
    picture->name = "L041Kitchen";
    auto& camObject = Place("KitchenCamera", nullptr, {kKitchen.x, kKitchen.y, -10});
    auto& cam = camObject.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(kKitchenHalfHeight);
    cam.SetBackgroundColor(Color(0.88f, 0.92f, 0.9f, 1));
    cam.SetCullingMask(rig.camera->cullingMask() & ~Brinvale::Constants::LayerMaskOf(kCameraRigLayer));
    cam.SetDepth(-10);
    cam.SetTargetTexture(picture);
    auto& panel = Place("KitchenPanel", &rig.camera->transform(), {kKitchenPictureEndX, 0, 10});
    auto& pictureObject = Scenes::Templates::CameraPicture("KitchenPicture", "KitchenImage", &panel.transform(), {kKitchenPictureWidth, 17.0f}, picture, 500);
    // The panel shows the kitchen as its camera films it; the tong hand in it is what the player works.
    auto& viewPanel = panel.AddComponent<ViewPanel>();
    viewPanel.size = {kKitchenPictureWidth, 17.0f};
    viewPanel.content.push_back(&pictureObject.transform());
    viewPanel.camera = &cam;
    hand.AddComponent<ViewTarget>();
    flow.cutsceneControl.cutscene1 = &panel.transform();
    flow.cutsceneControl.cutscene1SplitX = kKitchenPictureSplitX;
    flow.cutsceneControl.cutscene1EndX = kKitchenPictureEndX;
    auto& empty = Place("SecondView", &rig.camera->transform(), {0, 0, 10});
    flow.cutsceneControl.cutscene2 = &empty.transform();
    flow.cutsceneControl.cutscene2SplitX = 0.0f;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
}

void BuildKitchen(L041LevelFlow& flow, Scenes::Templates::LevelCameraRig& rig) {
    BuildKitchenRoom();
    const GridRow gridRow = BuildHandGrid();
    auto& hand = BuildTongHand(gridRow);
    BuildKitchenCamera(flow, rig, hand);
}

L041LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L041LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L041LevelFlow>();
    flow.splitClipVal = kSplit;
    Scenes::Templates::ConfigureLevelFlow(flow, {"L041_A0", "L041_A1", "L041_A2"});
    return flow;
}

// The page and the hall's camera, which the cutscene slides aside as the frame splits.
Scenes::Templates::LevelCameraRig BuildCameraRig(L041LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.93f, 0.9f, 0.82f, 1));
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow);
    auto& hallCam = Scenes::Templates::AddVirtualCamera(rig, "VcamCafeteria", {0, 0, -10}, 9.0f);
    hallCam.SetPriority(10);
    flow.cutsceneControl.activeShootingCamera = &hallCam.transform();
    flow.cutsceneControl.activeCameraSplitX = kCafeteriaCameraSplitX;
    flow.cutsceneControl.activeCameraEndX = 0.0f;
    return rig;
}

engine::GameObject& BuildHall() {
    // The hall: the back wall with its menu board (low on the wall, clear of the goal title at
    // its large size, and left of what the split frame's left panel shows, so that its words are
    // never cut by that panel's edge), the floor, the two counters.
    auto& hall = engine::GameObject::Create("Cafeteria");
    Prop("l041_wall_cream", &hall.transform(), {0, 5.5f, 0}, {38, 9}, Color(0.95f, 0.9f, 0.78f, 1), -60);
    Prop("l041_floor_checker_grey", &hall.transform(), {0, -4.0f, 0}, {38, 10.5f}, Color(0.72f, 0.74f, 0.76f, 1), -59);
    Prop("l041_menu_board_green", &hall.transform(), {kMenuBoardX, 3.8f, 0}, {6.0f, 2.4f}, Color(0.2f, 0.4f, 0.3f, 1), -50);
    Scenes::Templates::Label("MenuBoardText", &hall.transform(), {kMenuBoardX, 3.8f, 0}, "Burger of the day", 4.0f, {5.6f, 2.0f}, -49,
                             Color(0.98f, 0.98f, 0.9f, 1));
    // The side walls, drawn in front of the students: a new student walks in from behind one and
    // a served one walks out behind it, so what the split frame's left panel shows up to its
    // gutter (past the right wall) holds nobody half-way in.
    for (float outward : {-1.0f, 1.0f})
        Prop("l041_side_wall_cream", &hall.transform(), {outward * (kSideWallX + 5.0f), 0, 0}, {10, 20}, Color(0.86f, 0.8f, 0.66f, 1), 80);
    for (EQueueSide side : {EQueueSide::Left, EQueueSide::Right}) {
        const float x = kQueueX[static_cast<int>(side)];
        const std::string s = side == EQueueSide::Left ? "left" : "right";
        Prop("l041_counter_" + s + "_steel", &hall.transform(), {x, kCounterY, 0}, {7.0f, 1.6f}, Color(0.62f, 0.66f, 0.7f, 1), 8);
        Prop("l041_counter_" + s + "_food_trays", &hall.transform(), {x - 1.5f, kCounterY + 0.9f, 0}, {3.0f, 0.3f},
             Color(0.95f, 0.75f, 0.35f, 1), 9);
    }
    return hall;
}

// The two queues with the students standing in them as the level begins.
void BuildQueues() {
    auto& queuesRoot = Place("Queues", nullptr, {0, 0, 0});
    QueueParts left = Queue(EQueueSide::Left, queuesRoot.transform());
    QueueParts right = Queue(EQueueSide::Right, queuesRoot.transform());
    left.queue->studentTemplates = {StudentTemplate(false, EGender::F), StudentTemplate(false, EGender::M)};
    right.queue->studentTemplates = {StudentTemplate(true, EGender::F), StudentTemplate(true, EGender::M)};
    left.queue->initialBeingServedMember = &StandingStudent("LeftCounterStudent", left, false, EGender::M, {kQueueX[0], kServeY, 0});
    left.queue->initialQueueMembers = {&StandingStudent("LeftStudent0", left, false, EGender::F, QueueSlot(0, 0))};
    right.queue->initialBeingServedMember = &StandingStudent("RightCounterStudent", right, false, EGender::F, {kQueueX[1], kServeY, 0});
    right.queue->initialQueueMembers = {&StandingStudent("RightOrderer0", right, true, EGender::M, QueueSlot(1, 0)),
                                        &StandingStudent("RightOrderer1", right, true, EGender::F, QueueSlot(1, 1))};
}

void BuildJohnny() {
    // Johnny, who walks up to the left queue's second slot as the level begins.
    auto& johnnyObject = Place("Johnny", nullptr, kJohnnyStart);
    auto& johnny = Member<CafeteriaQueueJohnnyController>(johnnyObject, "CafeteriaStudent_SkeletonData", "Johnny");
    johnny.introductionWalkTarget =
        &Place("JohnnyIntroTarget", nullptr, QueueSlot(0, 1)).transform();
}

MovingServerController& BuildCooks() {
    // The cooks.
    auto& kitchenRoot = Place("Cooks", nullptr, {0, 0, 0});
    Cook<ServerController>("LeftCook", kitchenRoot.transform(), EQueueSide::Left);
    auto& mover = Cook<MovingServerController>("RightCook", kitchenRoot.transform(), EQueueSide::Right);
    mover.exitTarget = &Place("RightCookExit", nullptr, {14.8f, kCookY, 0}).transform();
    return mover;
}

void BuildOrangeCrates() {
    // The orange crates on the floor between the queues, with their pusher and oranges.
    auto& cratesObject = Place("OrangeCrates", nullptr, kCrates);
    auto& crateLook = Place("CrateLook", &cratesObject.transform(), {0, 0, 0});
    Prop("l041_crate_wood_low", &crateLook.transform(), {0, 0.4f, 0}, {2.4f, 0.9f}, Color(0.7f, 0.52f, 0.3f, 1), 14);
    Prop("l041_crate_wood_high", &crateLook.transform(), {0.2f, 1.3f, 0}, {2.0f, 0.9f}, Color(0.66f, 0.48f, 0.28f, 1), 15);
    Prop("l041_crate_oranges_heap", &crateLook.transform(), {0.2f, 1.9f, 0}, {1.8f, 0.4f}, Color(1.0f, 0.6f, 0.1f, 1), 16);
    auto& crateSolid = Place("CrateBody", &cratesObject.transform(), {0, 0.4f, 0});
    crateSolid.SetLayer(kWallLayer);
    crateSolid.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
    auto& crateCollider = crateSolid.AddComponent<engine::BoxCollider2D>();
    crateCollider.SetSize({2.4f, 0.9f});
    auto& pusherObject = Place("OrangePusher", &cratesObject.transform(), {0.2f, 1.9f, 0});
    Prop("l041_crate_pusher_plank", &pusherObject.transform(), {0, 0, 0}, {0.2f, 1.0f}, Color(0.55f, 0.4f, 0.25f, 1), 17);
    auto& pusher = pusherObject.AddComponent<engine::Rigidbody2D>();
    pusher.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& crates = cratesObject.AddComponent<OrangeCrateController>();
    crates.crateCollider = &crateCollider;
    crates.orangePusher = &pusher;
    auto still = Clip("CratesStill", 1.0f, true);
    still->SetCurve("CrateLook", P::LocalRotationZ, {{0, 0}, {1, 0}});
    auto wobble = Clip("CratesWobble", 0.8f, false);
    wobble->SetCurve("CrateLook", P::LocalRotationZ, {{0, 0}, {0.2f, 8}, {0.4f, -6}, {0.6f, 14}, {0.8f, 18}});
    auto& crateAnimator = cratesObject.AddComponent<engine::Animator>();
    crateAnimator.SetController(TriggeredController("L041Crates", "Wobble", "Wobble", still, wobble, "TossBack"));
    crates.crateAnimator = &crateAnimator;
    for (int i = 0; i < 3; ++i) {
        auto& orangeObject = Place("Orange" + std::to_string(i), &cratesObject.transform(), {-0.5f + 0.5f * static_cast<float>(i), 2.2f, 0});
        Prop("l041_orange", &orangeObject.transform(), {0, 0, 0}, {0.4f, 0.4f}, Color(1.0f, 0.55f, 0.05f, 1), 18);
        auto& body = orangeObject.AddComponent<engine::Rigidbody2D>();
        body.SetSimulated(false);
        body.SetGravityScale(0.6f);
        body.SetVelocity({1.5f, 0});
        orangeObject.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
        orangeObject.GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        auto& orange = orangeObject.AddComponent<FallingOrange>();
        orange.orangeRigidbody = &body;
        orangeObject.SetActive(false);
        crates.fallingOranges.emplace_back(&orange);
    }
}

void BuildBurgerCounter(MovingServerController& mover) {
    // The burger counter's door beyond the right counter's end, standing on the floor's back edge:
    // open while the right cook is away.
    auto& doorObject = Place("BurgerCounter", nullptr, {kBurgerDoorSpot.x, 2.3f, 0});
    Prop("l041_burger_counter_door", &doorObject.transform(), {0, 0.4f, 0}, {1.6f, 2.4f}, Color(0.8f, 0.3f, 0.25f, 1), 7);
    auto& counter = Scenes::Templates::Touchable<CounterInteractable>(doorObject.transform(), {2.4f, 3.6f}, {0, -1.2f, 0}, "Touch", "CounterTouch");
    counter.interactableMoveTarget = &Scenes::Templates::WalkSpot("CounterSpot", kBurgerDoorSpot, {.face = Face::Right, .endFace = Face::Right});
    counter.returnWalk = &Scenes::Templates::WalkSpot("CounterReturnSpot", kBurgerReturnSpot, {.face = Face::Left, .endFace = Face::Left});
    mover.counterInteractable = &counter;
}

void BuildBurgerBar() {
    // The burger bar's sorting switch: Adam by the door draws behind the counter's end.
    auto& bar = Place("BurgerBar", nullptr, {kBurgerDoorSpot.x, 2.9f, 0});
    auto& barGroupObject = Place("BurgerBarFront", &bar.transform(), {0, 0, 0});
    auto& barGroup = barGroupObject.AddComponent<engine::SortingGroup>();
    barGroup.SetSortingOrder(60);
    Prop("l041_burger_bar_end", &barGroupObject.transform(), {0.8f, -0.4f, 0}, {0.6f, 1.6f}, Color(0.55f, 0.58f, 0.62f, 1), 0);
    auto& barChanger = bar.AddComponent<BurgerBarLayerChanger>();
    barChanger.layerChangeTrigger = &Area("BurgerBarTrigger", &bar.transform(), {0, -2.0f, 0}, {2.0f, 1.2f});
    barChanger.alternateSortingPoint = &barGroup;
}

void BuildTrayTable() {
    // The tray table by the left wall: one tray lies there, the other place is free.
    auto& table = Place("TrayTable", nullptr, {-12.6f, -3.0f, 0});
    Prop("l041_tray_table_wood", &table.transform(), {0, 0, 0}, {2.4f, 3.4f}, Color(0.6f, 0.45f, 0.3f, 1), 10);
    for (int i = 0; i < 2; ++i) {
        auto& slotObject = Place("TraySlot" + std::to_string(i), &table.transform(), {0, 0.8f - 1.6f * static_cast<float>(i), 0});
        auto& holder = Place("TrayHolder", &slotObject.transform(), {0, 0, 0});
        auto& slot = Scenes::Templates::Touchable<TraySlotInteractable>(slotObject.transform(), {1.8f, 1.4f}, {0, 0, 0}, "Touch",
                                                                        "TraySlotTouch" + std::to_string(i));
        slot.interactableMoveTarget = &Scenes::Templates::WalkSpot("TraySlotSpot" + std::to_string(i), {-10.6f, -2.2f - 1.6f * static_cast<float>(i), 0},
                                                                    {.face = Face::Left, .endFace = Face::Left});
        slot.trayContainer = &holder.transform();
        if (i == 0) {
            auto& tray = Place("Tray", &holder.transform(), {0, 0, 0});
            Prop("l041_tray_orange_plastic", &tray.transform(), {0, 0, 0}, {1.4f, 0.3f}, Color(0.95f, 0.5f, 0.2f, 1), 12);
            slot.initialTray = &tray.transform();
        }
    }
}

void BuildTrashCan() {
    // The trash can by the right wall.
    auto& trashObject = Place("TrashCan", nullptr, {13.4f, -5.4f, 0});
    Prop("l041_trash_can_grey", &trashObject.transform(), {0, 0.6f, 0}, {1.2f, 1.6f}, Color(0.4f, 0.42f, 0.45f, 1), 12);
    auto& trash = Scenes::Templates::Touchable<TrashCanInteractable>(trashObject.transform(), {1.6f, 2.0f}, {0, 0.6f, 0}, "Touch", "TrashTouch");
    trash.interactableMoveTarget = &Scenes::Templates::WalkSpot("TrashSpot", {11.8f, -5.4f, 0}, {.face = Face::Right, .endFace = Face::Right});
}

void BuildFloorWalls(engine::GameObject& hall) {
    // The floor's walls (Adam's feet stay on the floor) on the crates' layer.
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics2D::IgnoreLayerCollision(kWallLayer, layer, layer != kWallLayer && layer != Brinvale::Constants::LayerId::Water);
    const float midX = (kFloorLeft + kFloorRight) / 2, midY = (kFloorTop + kFloorBottom) / 2;
    const float width = kFloorRight - kFloorLeft + 4, depth = kFloorTop - kFloorBottom + 4;
    for (const auto& [name, at, size] :
         {std::tuple{"FloorWallBack", Vector3{midX, kFloorTop + 0.8f, 0}, engine::Vector2{width, 1}},
          std::tuple{"FloorWallFront", Vector3{midX, kFloorBottom - 0.8f, 0}, engine::Vector2{width, 1}},
          std::tuple{"FloorWallLeft", Vector3{kFloorLeft - 0.8f, midY, 0}, engine::Vector2{1, depth}},
          std::tuple{"FloorWallRight", Vector3{kFloorRight + 0.8f, midY, 0}, engine::Vector2{1, depth}}}) {
        auto& wall = Place(name, &hall.transform(), at);
        wall.SetLayer(kWallLayer);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

void BuildAdam() {
    // Adam with his queue figure, and his tray hands.
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.5f);
    auto* adamSpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        adam, {.level = "L041", .skeleton = "AdamCafeteria_SkeletonData", .skin = "Adam_Teen_Default", .sortingOrder = 25, .scale = kFigureScale});
    parts.mover.spineController = adamSpine;
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(kWallLayer);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    auto& shadow = Prop("l041_adam_shadow", &adam.transform(), {0, -0.05f, 0}, {1.2f, 0.3f}, Color(0.3f, 0.3f, 0.32f, 0.5f), 19);
    auto& trayHands = Place("AdamTrayHands", &adam.transform(), {0.3f, 1.5f, 0});
    auto& actor = adam.AddComponent<WaitInCafeteriaMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.shadow = &shadow.transform();
    actor.trayContainer = &trayHands.transform();
    auto& figure = adam.AddComponent<CafeteriaQueueAdamController>();
    figure.mainActor = &actor;
    figure.spineController = adamSpine;
    figure.introductionWalkTarget = &Place("AdamIntroTarget", nullptr, kAdamIntroTarget).transform();
}

void BuildLevel() {
    auto& flow = BuildFlow();
    auto rig = BuildCameraRig(flow);
    auto& hall = BuildHall();
    BuildQueues();
    BuildJohnny();
    auto& mover = BuildCooks();
    BuildOrangeCrates();
    BuildBurgerCounter(mover);
    BuildBurgerBar();
    BuildTrayTable();
    BuildTrashCan();
    BuildFloorWalls(hall);
    BuildAdam();
    BuildKitchen(flow, rig);

    Scenes::Templates::PutPageOnLayer(*rig.camera, kCameraRigLayer);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L041") { BuildLevel(); }
