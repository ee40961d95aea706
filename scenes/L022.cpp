// "L022": Christmas night in Adam's room. Adam goes to bed by himself as the level begins and
// pretends to sleep: the view becomes his eyes under lowered eyelids, which the player turns
// about the room. He may get up (the interaction key) and lock the door, shut the window, light
// the fire, look at the sock on the mantel or hang ornaments on the tree with his hand (the
// frame splits so the hand shows beside the room). Santa Claus (Dad in costume) tries the door at
// 30 s, then the window, then the fireplace; through an open way he watches, and when Adam has
// stayed in bed for the whole watch he walks in: "End", the eyes open slowly and the view goes
// to him; his short scene ends with "Exit".
//
// The flow runs the five level states. The graph moves "Introduction" to "Interaction" after
// kIntroductionTime (no code does it); "End" and "Exit" are triggered by Santa Claus and the
// father, so the graph has no move out of "End".
//
// Layout: see scenes/L022/L022Scene.h. No art exists: every picture is a stand-in named after
// what it shows; Adam and the three fathers are skeletons drawn with stand-in parts.
#include <string>
#include <tuple>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/LockCinemachineCameraRange.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L022/Container/ViewController/HandSubController.h"
#include "Codes/Levels/L022/Container/ViewController/SantaClausControllers.h"
#include "Codes/Levels/L022/EyeSubController.h"
#include "Codes/Levels/L022/Gameplay/TreeOrnaments.h"
#include "Codes/Levels/L022/Interaction/RoomInteractables.h"
#include "Codes/Levels/L022/L022LevelFlow.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenPath.h"
#include "scenes/L022/L022Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L022;
using namespace Codes::Levels::L022::Container::ViewController;
using namespace Codes::Levels::L022::Gameplay;
using namespace Codes::Levels::L022::Interaction;
using namespace Scenes::L022;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using namespace Scenes::Templates::BuilderNames;
using P = engine::AnimatedProperty;

// The ornaments' layer: they meet each other and the floor under the tree, nothing else.
const int kOrnamentLayer = Brinvale::Constants::LayerId::TableTopStuffOnly;
// The room's walls and Adam's feet: they meet each other (and water, as the layer does
// elsewhere), nothing else.
const int kWallLayer = Brinvale::Constants::LayerId::OnlySelfAndWater;
const float kFeetRadius = 0.25f;
// What hangs under the level camera (the frame, the eyelids, the tree's close-up picture): the
// tree's close-up camera does not draw it.
const int kCameraRigLayer = Brinvale::Constants::LayerId::SpecialCameraRigLayer;

template <class TController>
TController* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int sortingOrder, float scale) {
    return Scenes::Templates::SkeletonFigure<TController>(
        owner, {.level = "L022", .skeleton = skeleton, .skin = skin, .sortingOrder = sortingOrder, .scale = scale});
}

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size,
                             const Color& color, int order) {
    auto& r = AddProp(name, parent, at, size, order);
    r.SetColor(color);
    return r;
}

// Holds a view of orthographic `size` inside the room (the wall and the floor, kRoomViewHalfWidth
// by kRoomViewBottom to kRoomViewTop): what the frame shows of it (31 x 17 of the 32 x 18 view at
// size 9, scaled with the size) never passes the room's edges, wherever the view is sent.
void KeepInRoom(engine::VirtualCamera& cam, float size) {
    const float halfWidth = size * (16.0f / 9.0f) * (31.0f / 32.0f);
    const float halfHeight = size * (17.0f / 18.0f);
    auto& lock = cam.gameObject().AddComponent<Codes::Levels::Common::LockCinemachineCameraRange>();
    lock.lockX = true;
    lock.lockY = true;
    lock.lockXPositionRange = {-kRoomViewHalfWidth + halfWidth, kRoomViewHalfWidth - halfWidth};
    lock.lockYPositionRange = {kRoomViewBottom + halfHeight, kRoomViewTop - halfHeight};
}

// A flat area of one colour (the wall, the floor), `size` in world units.
engine::SpriteRenderer& Plain(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size,
                              const Color& color, int order) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order);
}

// The touch area of an interactable on a child "<name>Touch" of `owner` (its spot "<name>Spot"), on the interactables' layer,
// with its walk-to spot.
template <class T>
T& Touchable(engine::Transform& owner, const engine::Vector2& size, const Vector3& at, const char* hint, const std::string& spotName,
             const Vector3& spot, InteractableMoveTarget::EFaceDirection face) {
    auto& item = Scenes::Templates::Touchable<T>(owner, size, at, hint, spotName.substr(0, spotName.size() - 4) + "Touch");
    item.interactableMoveTarget = &Scenes::Templates::WalkSpot(spotName, spot, {.face = face, .endFace = face});
    return item;
}

// A way's animation: "<prefix>_Idle", watching (the peeking Santa Claus shows at `peek`) and the
// walk-in (he is gone from the peek, the father comes in instead). "IsWatching" goes between
// idle and watching, "WalkIn" and "ForceBackToIdle" from any state.
std::shared_ptr<engine::AnimatorController> WayController(const std::string& prefix) {
    auto controller = std::make_shared<engine::AnimatorController>(prefix);
    controller->AddParameter("IsWatching", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("WalkIn", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("ForceBackToIdle", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto still = std::make_shared<engine::AnimationClip>(prefix + "_Idle", 1.0f, true);
    still->SetCurve("Peek", P::Active, {{0, 0}, {1, 0}});
    auto& idle = layer.AddState(prefix + "_Idle", still);
    auto peek = std::make_shared<engine::AnimationClip>(prefix + "_Watching", 1.0f, true);
    peek->SetCurve("Peek", P::Active, {{0, 1}, {1, 1}});
    peek->SetCurve("Peek", P::LocalScaleY, {{0, 0.96f}, {0.5f, 1.04f}, {1, 0.96f}});
    auto& watching = layer.AddState(prefix + "_Watching", peek);
    auto in = std::make_shared<engine::AnimationClip>(prefix + "_WalkIn", 1.0f, false);
    in->SetCurve("Peek", P::Active, {{0, 0}, {1, 0}});
    layer.AddState(prefix + "_WalkIn", in);
    idle.AddTransition(prefix + "_Watching").If("IsWatching");
    watching.AddTransition(prefix + "_Idle").IfNot("IsWatching");
    layer.AddAnyStateTransition(prefix + "_WalkIn").If("WalkIn");
    layer.AddAnyStateTransition(prefix + "_Idle").If("ForceBackToIdle");
    return controller;
}

// The eyelids over the view: open (lids drawn up), lowered (Adam pretends to sleep and peeks
// through a slit), and opening slowly over 3 s at the end.
std::shared_ptr<engine::AnimatorController> EyelidController() {
    auto controller = std::make_shared<engine::AnimatorController>("L022Eyelids");
    controller->AddParameter("EyeIsOpen", engine::AnimatorControllerParameterType::Bool).defaultBool = true;
    controller->AddParameter("OpenEyeGradually", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto lids = [](const char* name, float length, bool loop, std::vector<engine::Keyframe> keys) {
        auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
        clip->SetCurve("Top", P::LocalScaleY, keys);
        clip->SetCurve("Bottom", P::LocalScaleY, std::move(keys));
        return clip;
    };
    auto& open = layer.AddState("Open", lids("Open", 0.3f, false, {{0, 0}, {0.3f, 0}}));
    auto& lowered = layer.AddState("Lowered", lids("Lowered", 0.4f, false, {{0, 0}, {0.4f, 6.2f}}));
    layer.AddState("OpeningSlowly", lids("OpeningSlowly", 3.0f, false, {{0, 6.2f}, {3.0f, 0}}));
    layer.defaultState = "Open";
    open.AddTransition("Lowered").IfNot("EyeIsOpen");
    lowered.AddTransition("Open").If("EyeIsOpen");
    layer.AddAnyStateTransition("OpeningSlowly").If("OpenEyeGradually");
    return controller;
}

// The bed: Adam lying in it shows while "IsOnBed" is on.
std::shared_ptr<engine::AnimatorController> BedController() {
    auto controller = std::make_shared<engine::AnimatorController>("L022Bed");
    controller->AddParameter("IsOnBed", engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base Layer");
    auto empty = std::make_shared<engine::AnimationClip>("Empty", 1.0f, true);
    empty->SetCurve("Sleeper", P::Active, {{0, 0}, {1, 0}});
    auto& made = layer.AddState("Empty", empty);
    auto lying = std::make_shared<engine::AnimationClip>("Lying", 2.0f, true);
    lying->SetCurve("Sleeper", P::Active, {{0, 1}, {2, 1}});
    lying->SetCurve("Sleeper", P::LocalScaleY, {{0, 1}, {1, 1.06f}, {2, 1}});
    auto& occupied = layer.AddState("Lying", lying);
    made.AddTransition("Lying").If("IsOnBed");
    occupied.AddTransition("Empty").IfNot("IsOnBed");
    return controller;
}

engine::ParticleSystem& Particles(const std::string& name, engine::Transform* parent, const Vector3& at, bool loop, int order) {
    auto& go = engine::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(at);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = loop;
    ps.renderer().SetSortingOrder(order);
    return ps;
}

// A father in a Santa Claus costume, hidden until he walks in along `path` (world points) to
// stand at its end, where his end camera looks.
DadChristmasSpineController& Father(const std::string& name, engine::Transform& parent, Scenes::Templates::LevelCameraRig& rig,
                                    const Vector3& from, std::vector<Vector3> path, bool faceLeft) {
    auto& go = Place(name, &parent, from);
    go.SetActive(false);
    auto* look = Figure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(go, "DadChristmas_SkeletonData",
                                                                                             "Dad_Christmas", 45, 2.4f);
    auto& route = go.AddComponent<engine::TweenPath>();
    route.waypoints = path;
    route.duration = 2.5f;
    route.ease = engine::Ease::Linear;
    const Vector3 end = path.back();
    auto& cam = Scenes::Templates::AddVirtualCamera(rig, name + "EndCamera", {end.x, end.y + 2.0f, -10}, 6.0f);
    KeepInRoom(cam, 6.0f);
    cam.SetPriority(40);
    cam.gameObject().SetActive(false);
    auto& dad = go.AddComponent<DadChristmasSpineController>();
    dad.faceLeft = faceLeft;
    dad.spineController = look;
    dad.path = &route;
    dad.endCamera = &cam;
    return dad;
}

using Face = InteractableMoveTarget::EFaceDirection;

// The ways Santa Claus tries and what he sets going there.
struct Ways {
    engine::Animator* door = nullptr;
    engine::Animator* window = nullptr;
    engine::Animator* chimney = nullptr;
    FireplaceFireController* fire = nullptr;
};

// The bed's parts Adam uses as he lies down and gets up.
struct BedParts {
    engine::Animator* animator = nullptr;
    engine::BoxCollider2D* trigger = nullptr;
};

// The cameras of the room and of Adam's eyes, with the containers that turn his eyes.
struct EyeCameras {
    engine::VirtualCamera* room = nullptr;
    engine::Transform* yaw = nullptr;
    engine::Transform* pitch = nullptr;
    engine::VirtualCamera* eye = nullptr;
    engine::VirtualCamera* force = nullptr;
};

// The wall, the floor and the skirting.
void BuildRoomShell(engine::GameObject& room) {
    Plain("l022_wall_moonlit_blue", &room.transform(), {0, 2.0f, 0}, {32, 14}, Color(0.62f, 0.64f, 0.8f, 1), -60);
    Plain("l022_floor_boards", &room.transform(), {0, -7.0f, 0}, {32, 4.6f}, Color(0.8f, 0.66f, 0.5f, 1), -59);
    Plain("l022_skirting", &room.transform(), {0, -4.75f, 0}, {32, 0.3f}, Color(0.45f, 0.32f, 0.26f, 1), -58);
}

// The door and its way: Santa Claus peeks through the gap; the leaf stands open (-40).
engine::Animator& BuildDoor(engine::GameObject& room) {
    auto& doorObject = Place("Door", &room.transform(), kDoor);
    Prop("l022_door_frame", &doorObject.transform(), {0, 0, 0}, {3.4f, 6.4f}, Color(0.3f, 0.22f, 0.18f, 1), -50);
    Prop("l022_door_gap_dark", &doorObject.transform(), {0, 0, 0}, {3.0f, 6.0f}, Color(0.1f, 0.08f, 0.12f, 1), -49);
    auto& doorPeek = Place("Peek", &doorObject.transform(), {0.6f, 0.8f, 0});
    Prop("l022_santa_peek_face_door", &doorPeek.transform(), {0, 0, 0}, {1.0f, 1.0f}, Color(0.95f, 0.8f, 0.7f, 1), -47);
    Prop("l022_santa_peek_hat_door", &doorPeek.transform(), {0, 0.7f, 0}, {1.1f, 0.5f}, Color(0.85f, 0.1f, 0.15f, 1), -46);
    auto& leaf = Place("DoorLeaf", &doorObject.transform(), {-1.5f, 0, 0});
    leaf.transform().SetLocalEulerAngles({0, -40.0f, 0});
    Prop("l022_door_leaf_oak", &leaf.transform(), {1.5f, 0, 0}, {3.0f, 6.0f}, Color(0.62f, 0.42f, 0.26f, 1), -45);
    Prop("l022_door_knob_brass", &leaf.transform(), {2.5f, -0.2f, 0}, {0.3f, 0.3f}, Color(0.9f, 0.75f, 0.3f, 1), -44);
    auto& doorWay = doorObject.AddComponent<engine::Animator>();
    doorWay.SetController(WayController("ANM_DoorAndFather"));
    auto& door = Touchable<DoorInteractable>(doorObject.transform(), {3.4f, 6.4f}, {0, -1.6f, 0}, "Touch", "DoorSpot",
                                             {kDoor.x + 2.6f, kFloorY, 0}, Face::Left);
    door.doorTransform = &leaf.transform();
    door.animator = &doorWay;
    return doorWay;
}

// The window with the night sky; its panes stand open (X scale 0.6).
engine::Animator& BuildWindow(engine::GameObject& room) {
    auto& windowObject = Place("Window", &room.transform(), kWindow);
    Prop("l022_window_frame_white", &windowObject.transform(), {0, 0, 0}, {4.4f, 3.8f}, Color(0.92f, 0.92f, 0.95f, 1), -50);
    Prop("l022_window_night_sky", &windowObject.transform(), {0, 0, 0}, {4.0f, 3.4f}, Color(0.08f, 0.1f, 0.25f, 1), -49);
    Prop("l022_window_moon", &windowObject.transform(), {1.1f, 0.9f, 0}, {0.7f, 0.7f}, Color(0.98f, 0.96f, 0.8f, 1), -48);
    auto& windowPeek = Place("Peek", &windowObject.transform(), {-0.6f, -0.4f, 0});
    Prop("l022_santa_peek_face_window", &windowPeek.transform(), {0, 0, 0}, {1.0f, 1.0f}, Color(0.95f, 0.8f, 0.7f, 1), -47);
    Prop("l022_santa_peek_hat_window", &windowPeek.transform(), {0, 0.7f, 0}, {1.1f, 0.5f}, Color(0.85f, 0.1f, 0.15f, 1), -46);
    auto& panes = Place("WindowPanes", &windowObject.transform(), {0, 0, 0});
    panes.transform().SetLocalScale({0.6f, 1, 1});
    Prop("l022_window_pane_left", &panes.transform(), {-1.0f, 0, 0}, {1.9f, 3.3f}, Color(0.75f, 0.85f, 0.95f, 0.45f), -45);
    Prop("l022_window_pane_right", &panes.transform(), {1.0f, 0, 0}, {1.9f, 3.3f}, Color(0.75f, 0.85f, 0.95f, 0.45f), -45);
    auto& windowWay = windowObject.AddComponent<engine::Animator>();
    windowWay.SetController(WayController("ANM_WindowAndFather"));
    // Its touch area is the wall below the window, down to the floor: it stays clear of the title
    // at the top left of the end views.
    auto& window = Touchable<WindowInteractable>(windowObject.transform(), {4.4f, 6.0f}, {0, -5.9f, 0}, "Touch", "WindowSpot",
                                                 {kWindow.x, kFloorY, 0}, Face::Left);
    window.windowRoot = &panes.transform();
    window.animator = &windowWay;
    return windowWay;
}

// The fireplace with its fire and the chimney's way; fills in `ways`' chimney and fire.
void BuildFireplace(engine::GameObject& room, Ways& ways) {
    auto& fireplaceObject = Place("Fireplace", &room.transform(), kFireplace);
    Prop("l022_fireplace_bricks_red", &fireplaceObject.transform(), {0, 0.4f, 0}, {4.6f, 4.4f}, Color(0.62f, 0.28f, 0.22f, 1), -50);
    Prop("l022_fireplace_mantel", &fireplaceObject.transform(), {0.6f, 2.7f, 0}, {6.2f, 0.4f}, Color(0.4f, 0.28f, 0.22f, 1), -49);
    Prop("l022_fireplace_hearth_dark", &fireplaceObject.transform(), {0, -0.3f, 0}, {2.8f, 2.4f}, Color(0.12f, 0.1f, 0.1f, 1), -48);
    auto& rim = Prop("l022_fire_rim_glow", &fireplaceObject.transform(), {0, -1.1f, 0}, {2.4f, 0.7f}, Color(0.25f, 0.22f, 0.22f, 1), -47);
    auto& flames = Particles("FireParticles", &fireplaceObject.transform(), {0, -1.0f, 0}, true, -46);
    flames.main.startSize = 0.35f;
    flames.main.startSpeed = 1.2f;
    flames.main.startLifetime = 0.6f;
    flames.main.startColor = Color(1.0f, 0.6f, 0.15f, 1);
    flames.emission.rateOverTime = 25.0f;
    auto& puff = Particles("PoofParticles", &fireplaceObject.transform(), {0, 0, 0}, false, -45);
    puff.main.startSize = 0.6f;
    puff.main.startSpeed = 2.0f;
    puff.main.startLifetime = 0.8f;
    puff.main.startColor = Color(0.6f, 0.6f, 0.6f, 1);
    puff.emission.rateOverTime = 0.0f;
    puff.emission.bursts.push_back({0.0f, 30.0f});
    auto& fire = fireplaceObject.AddComponent<FireplaceFireController>();
    fire.poofParticle = &puff;
    fire.fireParticle = &flames;
    fire.fireRim = &rim;
    auto& chimneyPeek = Place("Peek", &fireplaceObject.transform(), {0, 0.5f, 0});
    Prop("l022_santa_peek_boots_chimney", &chimneyPeek.transform(), {-0.3f, 0, 0}, {0.5f, 0.7f}, Color(0.1f, 0.08f, 0.08f, 1), -44);
    Prop("l022_santa_peek_boots_chimney", &chimneyPeek.transform(), {0.3f, 0, 0}, {0.5f, 0.7f}, Color(0.1f, 0.08f, 0.08f, 1), -44);
    auto& chimneyWay = fireplaceObject.AddComponent<engine::Animator>();
    chimneyWay.SetController(WayController("ANM_FurnaceAndFather"));
    auto& hearth = Touchable<FireplaceInteractable>(fireplaceObject.transform(), {2.0f, 4.6f}, {0, -0.8f, 0}, "Touch", "FireplaceSpot",
                                                    {kFireplace.x - 2.4f, kFloorY, 0}, Face::Right);
    hearth.isLeft = false;
    ways.chimney = &chimneyWay;
    ways.fire = &fire;
}

// The sock on the mantel, filled look by look.
void BuildSock(engine::GameObject& room) {
    auto& sockObject = Place("Sock", &room.transform(), kSock);
    auto& sockPicture = AddProp("l022_sock_empty_red", &sockObject.transform(), {0, 0, 0}, {0.8f, 1.2f}, -43);
    auto& sockPuff = Particles("SockPoof", &sockObject.transform(), {0, 0, 0}, false, -42);
    sockPuff.main.startSize = 0.3f;
    sockPuff.main.startSpeed = 1.5f;
    sockPuff.main.startLifetime = 0.5f;
    sockPuff.emission.rateOverTime = 0.0f;
    sockPuff.emission.bursts.push_back({0.0f, 12.0f});
    auto& sock = Touchable<SockInteractable>(sockObject.transform(), {1.2f, 6.6f}, {0, -3.2f, 0}, "Touch", "SockSpot",
                                             {kSock.x + 0.3f, kFloorY, 0}, Face::Right);
    sock.poof = &sockPuff;
    sock.sockSpriteRenderer = &sockPicture;
    for (const char* look : {"l022_sock_empty_red", "l022_sock_candy_green", "l022_sock_full_gold"})
        sock.sockList.push_back(engine::Sprite::CreatePlaceholder(look, {80, 120}));
}

// The bed: Adam lies in it while "IsOnBed" is on.
BedParts BuildBed(engine::GameObject& room) {
    auto& bedObject = Place("Bed", &room.transform(), kBed);
    Prop("l022_bed_frame_wood", &bedObject.transform(), {0, 0, 0}, {6.0f, 1.6f}, Color(0.48f, 0.32f, 0.22f, 1), -20);
    Prop("l022_bed_headboard", &bedObject.transform(), {-2.8f, 1.2f, 0}, {0.5f, 3.2f}, Color(0.42f, 0.28f, 0.2f, 1), -21);
    Prop("l022_bed_pillow_white", &bedObject.transform(), {-2.0f, 1.1f, 0}, {1.3f, 0.6f}, Color(0.95f, 0.95f, 0.97f, 1), -19);
    Prop("l022_bed_blanket_green", &bedObject.transform(), {0.6f, 0.9f, 0}, {4.6f, 0.5f}, Color(0.3f, 0.55f, 0.4f, 1), -18);
    auto& sleeper = Place("Sleeper", &bedObject.transform(), {-0.4f, 1.25f, 0});
    Prop("l022_bed_sleeping_adam_pajama", &sleeper.transform(), {0, 0, 0}, {3.8f, 0.6f}, Color(0.5f, 0.7f, 0.88f, 1), -17);
    Prop("l022_bed_sleeping_adam_head", &sleeper.transform(), {-1.8f, 0.05f, 0}, {0.7f, 0.6f}, Color(0.95f, 0.8f, 0.65f, 1), -16);
    auto& bedAnimator = bedObject.AddComponent<engine::Animator>();
    bedAnimator.SetController(BedController());
    // The bed's trigger lies on the bed, at the back of the floor: walking along the floor line
    // or to the bed's spot misses it; walking up onto the bed enters it.
    auto& bedArea = Place("BedTrigger", &bedObject.transform(), {0, 1.8f, 0});
    auto& bedTrigger = Trigger(bedArea, {2.0f, 0.6f});
    Touchable<BedInteractable>(bedObject.transform(), {6.0f, 2.6f}, {0, 0.4f, 0}, "Touch", "BedSpot", {kBed.x + 3.6f, kFloorY, 0},
                               Face::Left);
    return {&bedAnimator, &bedTrigger};
}

// The nails on the tree: their container (nail i is its child i) and their bodies.
struct Nails {
    engine::Transform* root = nullptr;
    std::vector<engine::Rigidbody2D*> bodies;
};

// The tree and its nails.
Nails BuildTree(engine::GameObject& room) {
    auto& treeObject = Place("Tree", &room.transform(), kTree);
    Prop("l022_tree_trunk", &treeObject.transform(), {0, -3.3f, 0}, {0.9f, 1.4f}, Color(0.4f, 0.26f, 0.16f, 1), -40);
    Prop("l022_tree_fir_low", &treeObject.transform(), {0, -1.2f, 0}, {6.4f, 3.0f}, Color(0.15f, 0.45f, 0.25f, 1), -39);
    Prop("l022_tree_fir_mid", &treeObject.transform(), {0, 1.0f, 0}, {5.0f, 2.6f}, Color(0.17f, 0.5f, 0.28f, 1), -38);
    Prop("l022_tree_fir_top", &treeObject.transform(), {0, 3.0f, 0}, {3.2f, 2.2f}, Color(0.2f, 0.55f, 0.3f, 1), -37);
    Prop("l022_tree_star_gold", &treeObject.transform(), {0, 4.4f, 0}, {0.9f, 0.9f}, Color(1.0f, 0.85f, 0.2f, 1), -36);
    Touchable<TreeInteractable>(treeObject.transform(), {4.0f, 8.0f}, {0, -1.2f, 0}, "Touch", "TreeSpot", {kTree.x - 3.8f, kFloorY, 0},
                                Face::Right);
    std::vector<engine::Rigidbody2D*> nailBodies;
    auto& nailRoot = Place("Nails", &room.transform(), {0, 0, 0});
    for (int i = 0; i < 9; ++i) {
        auto& nail = Place("SPC_Nail_" + std::to_string(i), &nailRoot.transform(), kNails[i]);
        Prop("l022_tree_nail_grey", &nail.transform(), {0, 0, 0}, {0.16f, 0.16f}, Color(0.7f, 0.7f, 0.72f, 1), -35);
        auto& body = nail.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Static);
        nailBodies.push_back(&body);
    }
    return {&nailRoot.transform(), std::move(nailBodies)};
}

// The ornaments' container: eight hang on their nails; child 0 (due on nail 4) lies at the
// tree's foot, on a floor of its own.
void BuildOrnaments(engine::GameObject& room, const std::vector<engine::Rigidbody2D*>& nailBodies) {
    const int expected[9] = {4, 8, 3, 2, 5, 1, 6, 0, 7};
    const Color baubles[9] = {{0.9f, 0.15f, 0.2f, 1}, {0.2f, 0.4f, 0.95f, 1}, {0.95f, 0.8f, 0.2f, 1},
                              {0.7f, 0.3f, 0.85f, 1}, {0.95f, 0.5f, 0.15f, 1}, {0.85f, 0.85f, 0.9f, 1},
                              {0.3f, 0.8f, 0.8f, 1},  {0.95f, 0.4f, 0.65f, 1}, {0.55f, 0.85f, 0.3f, 1}};
    auto& ornamentsObject = Place("Ornaments", &room.transform(), {0, 0, 0});
    ornamentsObject.AddComponent<OrnamentsContainerController>();
    for (int i = 0; i < 9; ++i) {
        const Vector3 hung = kNails[expected[i]] + Vector3{0, -0.45f, 0};
        auto& ornament = Place("Ornament" + std::to_string(i), &ornamentsObject.transform(), i == 0 ? kFreeOrnament : hung);
        ornament.SetLayer(kOrnamentLayer);
        auto& group = ornament.AddComponent<engine::SortingGroup>();
        Prop("l022_ornament_bauble_" + std::to_string(i), &ornament.transform(), {0, 0, 0}, {0.6f, 0.6f}, baubles[i], -30);
        Prop("l022_ornament_cap", &ornament.transform(), {0, 0.35f, 0}, {0.2f, 0.15f}, Color(0.8f, 0.75f, 0.5f, 1), -29);
        auto& body = ornament.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(1);
        body.SetAngularDrag(2.0f);
        auto& collider = ornament.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(0.3f);
        auto& hinge = ornament.AddComponent<engine::HingeJoint2D>();
        hinge.SetAnchor({0, 0.45f});
        hinge.SetAutoConfigureConnectedAnchor(false);
        hinge.SetConnectedAnchor({0, 0});
        if (i == 0) {
            hinge.SetEnabled(false);
        } else {
            hinge.SetConnectedBody(nailBodies[static_cast<size_t>(expected[i])]);
        }
        auto& item = ornament.AddComponent<OrnamentInteractable>();
        item.hingeJoint2D = &hinge;
        item.sortingGroup = &group;
    }
    auto& ornamentFloor = Place("OrnamentFloor", &room.transform(), {kTree.x, kOrnamentFloorTop - 0.5f, 0});
    ornamentFloor.SetLayer(kOrnamentLayer);
    ornamentFloor.AddComponent<engine::BoxCollider2D>().SetSize({12.0f, 1.0f});
    for (int layer = 0; layer < 32; ++layer) engine::Physics2D::IgnoreLayerCollision(kOrnamentLayer, layer, layer != kOrnamentLayer);
}

// The room's walls around the floor Adam walks on (see kFloorBack..kFloorFront).
void BuildWalls(engine::GameObject& room) {
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics2D::IgnoreLayerCollision(kWallLayer, layer, layer != kWallLayer && layer != Brinvale::Constants::LayerId::Water);
    const float r = kFeetRadius, midX = (kRoomLeft + kRoomRight) / 2, midY = (kFloorBack + kFloorFront) / 2;
    const float width = kRoomRight - kRoomLeft + 2 * r + 2, depth = kFloorBack - kFloorFront + 2 * r + 2;
    for (const auto& [name, at, size] :
         {std::tuple{"RoomWallBack", Vector3{midX, kFloorBack + r + 0.5f, 0}, engine::Vector2{width, 1}},
          std::tuple{"RoomWallFront", Vector3{midX, kFloorFront - r - 0.5f, 0}, engine::Vector2{width, 1}},
          std::tuple{"RoomWallLeft", Vector3{kRoomLeft - r - 0.5f, midY, 0}, engine::Vector2{1, depth}},
          std::tuple{"RoomWallRight", Vector3{kRoomRight + r + 0.5f, midY, 0}, engine::Vector2{1, depth}}}) {
        auto& wall = Place(name, &room.transform(), at);
        wall.SetLayer(kWallLayer);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

// The room: its shell, the three ways Santa Claus tries, the sock, the bed, the tree with its
// ornaments and the walls.
void BuildRoom(Ways& ways, BedParts& bed, Nails& nails) {
    auto& room = engine::GameObject::Create("Room");
    BuildRoomShell(room);
    ways.door = &BuildDoor(room);
    ways.window = &BuildWindow(room);
    BuildFireplace(room, ways);
    BuildSock(room);
    bed = BuildBed(room);
    nails = BuildTree(room);
    BuildOrnaments(room, nails.bodies);
    BuildWalls(room);
}

// Adam, walking in his room; his figure is hidden while he lies in bed.
void BuildAdam(const BedParts& bed) {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.5f);
    auto* adamSpine = Figure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(adam, "AdamPajama_SkeletonData",
                                                                                                  "Adam_Young_Pajama", 40, 1.9f);
    parts.mover.spineController = adamSpine;
    // His feet: a solid circle on a layer that meets only the room's walls, so the walls hold him
    // on the floor while his trigger and what he touches stay as they are.
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(kWallLayer);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(kFeetRadius);
    auto& shadow = Prop("l022_adam_shadow", &adam.transform(), {0, -0.05f, 0}, {1.2f, 0.3f}, Color(0.2f, 0.16f, 0.2f, 0.5f), 30);
    auto& onBed = Place("OnBedTarget", nullptr, kOnBed);
    auto& offBed = Place("OffBedTarget", nullptr, kOffBed);
    auto& actor = adam.AddComponent<WaitForGiftMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.shadow = &shadow.transform();
    actor.onBedTarget = &onBed.transform();
    actor.offBedTarget = &offBed.transform();
    actor.bedAnimator = bed.animator;
    actor.bedTrigger = bed.trigger;
}

// The cameras: the room's; Adam's eyes (following a point turned by the two containers); the
// view forced to whoever walks in.
EyeCameras BuildCameras(Scenes::Templates::LevelCameraRig& rig) {
    auto& roomCam = Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", {0, 0, -10}, 9.0f);
    roomCam.SetPriority(10);
    auto& yawContainer = Place("EyeYaw", nullptr, {kBed.x, 0.5f, -15.0f});
    auto& pitchContainer = Place("EyePitch", &yawContainer.transform(), {0, 0, 0});
    auto& lookPoint = Place("EyeLookPoint", &pitchContainer.transform(), {0, 0, 15.0f});
    auto& eyeCam = Scenes::Templates::AddVirtualCamera(rig, "VcamEye", {kBed.x, 0.5f, -10}, 7.5f, &lookPoint.transform(), {0, 0, -10});
    KeepInRoom(eyeCam, 7.5f);
    eyeCam.SetPriority(20);
    eyeCam.gameObject().SetActive(false);
    // It frames a father as he walks in, by his feet: high enough over them that the room's floor
    // keeps to the view's bottom and the tree's top ornaments (at its right when he comes by the
    // fireplace) show below the sticker bar.
    auto& forceCam = Scenes::Templates::AddVirtualCamera(rig, "VcamForceSeeing", {0, 0, -10}, 6.5f, &lookPoint.transform(), {0, 5.0f, -10});
    KeepInRoom(forceCam, 6.5f);
    forceCam.SetPriority(30);
    forceCam.gameObject().SetActive(false);
    return {&roomCam, &yawContainer.transform(), &pitchContainer.transform(), &eyeCam, &forceCam};
}

// The tree's close-up for the frame's right panel: a camera over the tree draws into a
// picture that hangs under the level camera, its left edge on the right panel's line as both
// slide (the same ease over the same time); the room's camera slides right as the frame
// splits, so the left panel keeps Adam and the tree.
void BuildTreeCloseUp(Scenes::Templates::LevelCameraRig& rig, L022LevelFlow& flow, engine::VirtualCamera& roomCam) {
    const float pictureHeight = 17.0f;
    auto treePicture = std::make_shared<engine::RenderTexture>(
        static_cast<int>(30.0f * kTreePictureWidth), static_cast<int>(30.0f * pictureHeight), 16);
    treePicture->name = "L022TreeCloseUp";
    auto& closeUpObject = Place("TreeCloseUpCamera", nullptr, {kTreeCloseUp.x, kTreeCloseUp.y, -10});
    auto& closeUp = closeUpObject.AddComponent<engine::Camera>();
    closeUp.SetOrthographicSize(kTreeCloseUpSize);
    closeUp.SetBackgroundColor(Color(0.62f, 0.64f, 0.8f, 1));
    closeUp.SetCullingMask(rig.camera->cullingMask() & ~Brinvale::Constants::LayerMaskOf(kCameraRigLayer));
    closeUp.SetDepth(-10);
    closeUp.SetTargetTexture(treePicture);
    auto& treePanel = Place("TreeCloseUpPanel", &rig.camera->transform(), {kTreePictureEndX, 0, 10});
    Scenes::Templates::CameraPicture("TreeCloseUpPicture", "TreeCloseUpImage", &treePanel.transform(), {kTreePictureWidth, pictureHeight}, treePicture, 500);
    flow.cutsceneControl.activeShootingCamera = &roomCam.transform();
    flow.cutsceneControl.activeCameraSplitX = kRoomCameraSplitX;
    flow.cutsceneControl.activeCameraEndX = 0.0f;
    flow.cutsceneControl.cutscene2 = &treePanel.transform();
    flow.cutsceneControl.cutscene2SplitX = kTreePictureSplitX;
    flow.cutsceneControl.cutscene2EndX = kTreePictureEndX;
}

// The eyelids, hung under the level camera over the whole view: the lamp-lit room seen
// through them is reddish, and the page's ink still reads on them.
ChristmasEyelidController& BuildEyelids(Scenes::Templates::LevelCameraRig& rig) {
    auto& lidsObject = Place("Eyelids", &rig.camera->transform(), {0, 0, 10});
    for (const auto& [name, y, dir] : {std::tuple{"Top", 9.0f, -1.0f}, std::tuple{"Bottom", -9.0f, 1.0f}}) {
        auto& lid = Place(name, &lidsObject.transform(), {0, y, 0});
        lid.transform().SetLocalScale({1, 0, 1});
        auto& skin = Plain(std::string("l022_eyelid_") + name, &lid.transform(), {0, dir * 0.5f, 0}, {32, 1}, Color(0.72f, 0.46f, 0.46f, 1), 700);
        skin.SetSortingLayerName("Front");
    }
    auto& lidsAnimator = lidsObject.AddComponent<engine::Animator>();
    lidsAnimator.SetController(EyelidController());
    auto& eyelid = lidsObject.AddComponent<ChristmasEyelidController>();
    eyelid.eyelidAnimation = &lidsAnimator;
    return eyelid;
}

// Adam's eyes: the player turns them about the room while he pretends to sleep.
void BuildEyes(const EyeCameras& cams, ChristmasEyelidController& eyelid) {
    auto& eyesObject = Place("AdamEyes", nullptr, {kBed.x, 0, 0});
    auto& eyeInput = eyesObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& eyes = eyesObject.AddComponent<EyeSubController>();
    eyes.inputController = &eyeInput;
    eyes.vcamRotationContainerYaw = cams.yaw;
    eyes.vcamRotationContainerPitch = cams.pitch;
    eyes.vcamForEye = cams.eye;
    eyes.vcamForceSeeingTarget = cams.force;
    eyes.adamEyeLid = &eyelid;
}

// The hand at the tree, on a mirrored rig: it comes in from the right edge.
void BuildHand(engine::Transform& nailRoot) {
    auto& handRig = Place("HandRig", nullptr, {kHandRigX, 0, 0});
    handRig.transform().SetLocalScale({-1, 1, 1});
    auto& handObject = Place("Hand", &handRig.transform(), {4.8f, -1.86f, 0});
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    hand.body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    hand.tip.SetEnabled(false);
    auto& openHand = Place("HandOpen", &handObject.transform(), {0, 0, 0});
    Prop("l022_hand_open_skin", &openHand.transform(), {-0.6f, 0, 0}, {1.6f, 1.0f}, Color(0.96f, 0.8f, 0.66f, 1), 60);
    Prop("l022_hand_sleeve_pajama", &openHand.transform(), {-2.2f, 0, 0}, {1.8f, 1.0f}, Color(0.5f, 0.7f, 0.88f, 1), 59);
    auto& pinchHand = Place("HandPinch", &handObject.transform(), {0, 0, 0});
    Prop("l022_hand_pinch_skin", &pinchHand.transform(), {-0.5f, 0, 0}, {1.2f, 0.8f}, Color(0.93f, 0.75f, 0.6f, 1), 60);
    Prop("l022_hand_sleeve_pajama", &pinchHand.transform(), {-2.0f, 0, 0}, {1.8f, 1.0f}, Color(0.5f, 0.7f, 0.88f, 1), 59);
    pinchHand.SetActive(false);
    auto& back = Area("HandBackTrigger", nullptr, {16.2f, -1.0f, 0}, {1.2f, 18.0f});
    auto& handActor = handObject.AddComponent<HandSubController>();
    handActor.inputController = &hand.input;
    handActor.moverController = &hand.mover;
    handActor.interactableActor = &hand.interactor;
    handActor.screenXRange = {4.8f, 14.0f};
    handActor.screenYRange = {-5.5f, 4.5f};
    handActor.handCollider = &hand.tip;
    handActor.backTrigger = &back;
    handActor.hand = &openHand.transform();
    handActor.handPinch = &pinchHand.transform();
    handActor.rigidbody2D = &hand.body;
    handActor.ornamentsLayer = Brinvale::Constants::LayerMaskOf(kOrnamentLayer);
    for (int i = 0; i < 9; ++i) handActor.nails.emplace_back(&nailRoot.GetChild(i)->gameObject().transform());
}

// Santa Claus and the three fathers.
void BuildSantaClaus(Scenes::Templates::LevelCameraRig& rig, const Ways& ways) {
    auto& santaObject = Place("SantaClaus", nullptr, {0, 0, 0});
    auto& dadDoor = Father("DadFromDoor", santaObject.transform(), rig, {kDoor.x, kFloorY, 0}, {{kDoor.x + 4.0f, kFloorY, 0}}, false);
    auto& dadWindow = Father("DadFromWindow", santaObject.transform(), rig, {kWindow.x, kFloorY + 1.5f, 0}, {{kWindow.x + 0.5f, kFloorY, 0}, {kWindow.x + 3.0f, kFloorY, 0}}, false);
    auto& dadFire = Father("DadFromFireplace", santaObject.transform(), rig, {kFireplace.x, kFloorY + 0.6f, 0}, {{kFireplace.x - 3.0f, kFloorY, 0}}, true);
    auto& santa = santaObject.AddComponent<SantaClausController>();
    santa.anmDoorAndFather = ways.door;
    santa.anmWindowAndFather = ways.window;
    santa.anmFurnaceAndFather = ways.chimney;
    santa.dadFromDoor = &dadDoor;
    santa.dadFromWindow = &dadWindow;
    santa.dadFromFireplace = &dadFire;
    santa.fireplaceFireController = ways.fire;
    santa.initialAppearTime = kSantaFirstTry;
    santa.watchTimeLimit = kSantaWatch;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L022") {
    auto& flowObject = engine::GameObject::Create("L022LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionTime, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L022LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L022_A0", "L022_A1", "L022_A2"});

    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.86f, 0.84f, 0.9f, 1));
    // An upright gutter, so the tree's close-up fills the right panel edge to edge.
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow);

    Ways ways;
    BedParts bed;
    Nails nails;
    BuildRoom(ways, bed, nails);
    BuildAdam(bed);
    const EyeCameras cams = BuildCameras(rig);
    BuildTreeCloseUp(rig, flow, *cams.room);
    BuildEyes(cams, BuildEyelids(rig));
    BuildHand(*nails.root);
    BuildSantaClaus(rig, ways);

    // Nothing under the level camera shows in the tree's close-up.
    Scenes::Templates::PutPageOnLayer(*rig.camera, kCameraRigLayer);
}
