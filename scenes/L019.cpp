// "L019": an evening in the amusement park with Mom and Dad. The castle stands on the skyline;
// below it the paved square with the bench in the middle, where Adam sits between his parents
// and waits for the fireworks while the crowd gathers in batches. He may stand up and walk about:
// ask Dad for coins, pick coins up from the ground, buy hot dogs at the stand on the left (its
// seller dozes behind the counter) and sit down again to hand them to his parents.
//
// The flow runs the five level states. The graph moves "Introduction" to "Interaction" at once
// and "End" to "Exit" after kEndToExit seconds (no code does either). The flow itself calls the
// crowd over kCrowdBatchIntervals and moves to "End" with the last batch; the castle's fireworks
// then go up one after another.
//
// Layout: see scenes/L019/L019Scene.h. No art exists: every picture is a stand-in named after
// what it shows; Adam, the balloon bear and the crowd are skeletons drawn with stand-in parts.
#include <cmath>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L019/AmusementParkMainActorController.h"
#include "Codes/Levels/L019/Container/ViewController/BalloonControllers.h"
#include "Codes/Levels/L019/Container/ViewController/ParentControllers.h"
#include "Codes/Levels/L019/Container/ViewController/ParkSceneryControllers.h"
#include "Codes/Levels/L019/Container/ViewController/PugAndPlatformControllers.h"
#include "Codes/Levels/L019/Container/ViewController/SeagullControllers.h"
#include "Codes/Levels/L019/Container/ViewController/ShopControllers.h"
#include "Codes/Levels/L019/Gameplay/AdamFloatLocator.h"
#include "Codes/Levels/L019/Gameplay/Firework.h"
#include "Codes/Levels/L019/Gameplay/HotDog.h"
#include "Codes/Levels/L019/Interaction/WaitInAmusementInteractables.h"
#include "Codes/Levels/L019/L019LevelFlow.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/WorldText.h"
#include "engine/tween/TweenPath.h"
#include "scenes/L019/L019Scene.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/WalkSpot.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L019;
using namespace Codes::Levels::L019::Container;
using namespace Codes::Levels::L019::Container::ViewController;
using namespace Codes::Levels::L019::Container::ViewController::Parents;
using namespace Codes::Levels::L019::Interaction;
using namespace Scenes::L019;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using namespace Scenes::Templates::BuilderNames;

const Color kInk{0.12f, 0.1f, 0.14f, 1};

// A skeletal figure on a child "Look" of `owner`; null (with a stand-in picture and an error
// line) when the skeleton cannot be read.
template <class TController>
TController* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int sortingOrder, float scale,
                    const Vector3& at = {0, 0, 0}) {
    return Scenes::Templates::SkeletonFigure<TController>(
        owner, {.level = "L019", .skeleton = skeleton, .skin = skin, .sortingOrder = sortingOrder, .scale = scale, .at = at});
}

// A flat area of one colour (the sky, the paving, the hedge), `size` in world units.
engine::SpriteRenderer& Plain(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size,
                              const Color& color, int order) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order);
}

// A walk-to spot of an interactable, walked at 5 units a second with Adam's input frozen.
InteractableMoveTarget& WalkSpot(const std::string& name, const Vector3& position, InteractableMoveTarget::EFaceDirection face) {
    return Scenes::Templates::WalkSpot(name, position, {.face = face, .endFace = face});
}

using Scenes::Templates::Touchable;

// A manga bubble on the front layer, its icons under the container.
Codes::Levels::Common::Bubbles::BaseMangaBubble& Bubble(const std::string& name, engine::Transform* parent, const Vector3& at,
                                                        const engine::Vector2& size, int order) {
    return Scenes::Templates::MangaBubble(name, parent, at, size, order,
                                          {.prefix = "l019", .ink = kInk, .sortingLayer = "Front"});
}

// A picture inside a bubble (hidden until asked for).
engine::Transform& BubbleIcon(Codes::Levels::Common::Bubbles::BaseMangaBubble& bubble, const std::string& name, const engine::Vector2& size,
                              int order) {
    auto& icon = AddProp(name, bubble.InBubbleContainer(), {0, 0, 0}, size, order);
    icon.SetSortingLayerName("Front");
    icon.gameObject().SetActive(false);
    return icon.transform();
}

// A parent on the bench: a body, and a head on a pivot that turns. Returns the head pivot.
engine::Transform& ParentFigure(engine::GameObject& parent, const char* body, const char* head, const Color& shirt, int order) {
    AddProp(body, &parent.transform(), {0, 1.6f, 0}, {1.5f, 3.0f}, order).SetColor(shirt);
    auto& headRoot = Place("HeadRoot", &parent.transform(), {0, 3.3f, 0});
    AddProp(head, &headRoot.transform(), {0, 0.5f, 0}, {1.2f, 1.2f}, order + 1);
    AddProp("l019_parent_eye", &headRoot.transform(), {-0.3f, 0.6f, 0}, {0.18f, 0.18f}, order + 2).SetColor(kInk);
    return headRoot.transform();
}

// A hot dog as the stand serves it: a bun with a sausage, its stack point on top.
Gameplay::HotDog* MakeHotDog(engine::Transform& parent) {
    auto& go = engine::GameObject::Create("HotDog", &parent);
    auto& bun = AddProp("l019_hot_dog_bun", &go.transform(), {0, 0, 0}, {0.9f, 0.3f}, 60);
    bun.SetColor(Color(0.93f, 0.7f, 0.38f, 1));
    bun.SetSortingLayerName("Front");
    auto& sausage = AddProp("l019_hot_dog_sausage", &bun.transform(), {0, 0.08f, 0}, {0.8f, 0.14f}, 61);
    sausage.SetColor(Color(0.75f, 0.25f, 0.2f, 1));
    sausage.SetSortingLayerName("Front");
    auto& top = Place("StackPoint", &go.transform(), {0, 0.26f, 0});
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(1);
    auto& impact = go.AddComponent<engine::BoxCollider2D>();
    impact.SetSize({0.9f, 0.3f});
    impact.SetEnabled(false);
    auto& hotDog = go.AddComponent<Gameplay::HotDog>();
    hotDog.hotDogRenderer = &bun;
    hotDog.stackPoint = &top.transform();
    hotDog.fallBody = &body;
    hotDog.impactCollider = &impact;
    body.SetSimulated(false);
    return &hotDog;
}

// A balloon's pop: its picture shrinks away.
std::shared_ptr<engine::AnimatorController> BalloonAnimatorController() {
    static std::weak_ptr<engine::AnimatorController> shared;
    if (auto found = shared.lock()) return found;
    auto controller = std::make_shared<engine::AnimatorController>("L019Balloon");
    controller->AddParameter("Pop", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto rest = std::make_shared<engine::AnimationClip>("Whole", 1.0f, true);
    rest->SetCurve("Picture", engine::AnimatedProperty::LocalScaleX, {{0, 1}, {1, 1}});
    rest->SetCurve("Picture", engine::AnimatedProperty::LocalScaleY, {{0, 1}, {1, 1}});
    auto& whole = layer.AddState("Whole", rest);
    auto pop = std::make_shared<engine::AnimationClip>("Pop", 0.15f, false);
    pop->SetCurve("Picture", engine::AnimatedProperty::LocalScaleX, {{0, 1}, {0.05f, 1.3f}, {0.15f, 0}});
    pop->SetCurve("Picture", engine::AnimatedProperty::LocalScaleY, {{0, 1}, {0.05f, 1.3f}, {0.15f, 0}});
    layer.AddState("Popped", pop);
    whole.AddTransition("Popped").If("Pop");
    shared = controller;
    return controller;
}

// A balloon of the bear's stock on its two-link cord: the body floats on a hinge over the knot,
// and the knot's hinge ties it to whoever holds it (`holder`).
Gameplay::Balloon& MakeBalloon(int index, engine::Transform& parent, const Vector3& at, engine::Rigidbody2D& holder, const Color& colour) {
    auto& root = Place("Balloon" + std::to_string(index), &parent, at);
    auto& knot = Place("Knot", &root.transform(), {0, 0, 0});
    auto& knotBody = knot.AddComponent<engine::Rigidbody2D>();
    knotBody.SetGravityScale(1);
    knotBody.SetMass(0.05f);
    auto& anchor = knot.AddComponent<engine::HingeJoint2D>();
    anchor.SetAutoConfigureConnectedAnchor(false);
    anchor.SetConnectedAnchor({0, 0});
    anchor.SetConnectedBody(&holder);
    // The stock fans out over the post, each balloon on a cord of its own slant.
    const float fan = (static_cast<float>(index % 6) - 2.5f) * 0.4f;
    auto& bodyObject = Place("Body", &root.transform(), {fan, 1.8f, 0});
    auto& body = bodyObject.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(-0.4f);
    body.SetMass(0.05f);
    body.SetDrag(1.5f);
    auto& hinge = bodyObject.AddComponent<engine::HingeJoint2D>();
    hinge.SetAnchor({-fan, -1.8f});
    hinge.SetAutoConfigureConnectedAnchor(false);
    hinge.SetConnectedAnchor({0, 0});
    hinge.SetConnectedBody(&knotBody);
    auto& collider = bodyObject.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(0.45f);
    collider.SetIsTrigger(true);
    auto& picture = Place("Picture", &bodyObject.transform(), {0, 0, 0});
    auto& skin = AddProp("l019_balloon_round", &picture.transform(), {0, 0, 0}, {0.9f, 1.05f}, 50);
    skin.SetColor(colour);
    skin.SetSortingLayerName("Front");
    auto& animator = bodyObject.AddComponent<engine::Animator>();
    animator.SetController(BalloonAnimatorController());
    auto& cord = root.AddComponent<engine::LineRenderer>();
    cord.SetSharedMaterial(std::make_shared<engine::Material>());
    cord.SetUseWorldSpace(false);
    cord.SetStartWidth(0.05f);
    cord.SetEndWidth(0.05f);
    cord.SetStartColor(Color(1, 1, 1, 1));
    cord.SetEndColor(Color(1, 1, 1, 1));
    cord.SetSortingLayerName("Front");
    cord.SetSortingOrder(49);
    auto& balloon = root.AddComponent<Gameplay::Balloon>();
    balloon.cordRenderer = &cord;
    balloon.balloonBodyCollider = &collider;
    balloon.cordHinges = {&hinge, &anchor};
    balloon.balloonAnimator = &animator;
    balloon.balloonHinge = &hinge;
    bodyObject.AddComponent<Gameplay::BalloonBodyLocator>().ownerBalloon = &balloon;
    return balloon;
}

// A seagull's flapping, its balloon dive (a steep drop, facing right, that takes the beak down
// through the aimed point, and away up to the right, out of view) and its hot-dog dive (down to the ground and up again).
std::shared_ptr<engine::AnimatorController> SeagullAnimatorController() {
    static std::weak_ptr<engine::AnimatorController> shared;
    if (auto found = shared.lock()) return found;
    using P = engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L019Seagull");
    controller->AddParameter("Fly", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("DiveBalloon", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("DiveHotDog", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto rest = std::make_shared<engine::AnimationClip>("Rest", 1.0f, true);
    rest->SetCurve("Root/Wing", P::LocalScaleY, {{0, 1}, {1, 1}});
    auto& resting = layer.AddState("Rest", rest);
    auto flap = std::make_shared<engine::AnimationClip>("Fly", 0.3f, true);
    flap->SetCurve("Root/Wing", P::LocalScaleY, {{0, 1}, {0.15f, -0.6f}, {0.3f, 1}});
    auto& flying = layer.AddState("Flying", flap);
    auto dive = [](const char* name, std::vector<engine::Keyframe> x, std::vector<engine::Keyframe> y, float length) {
        auto clip = std::make_shared<engine::AnimationClip>(name, length, false);
        clip->SetCurve("Root", P::LocalPositionX, std::move(x));
        clip->SetCurve("Root", P::LocalPositionY, std::move(y));
        clip->SetCurve("Root", P::LocalRotationZ, {{0, 0}, {length, 0}});
        clip->SetCurve("Root", P::LocalScaleX, {{0, -1}, {length, -1}});
        clip->SetCurve("Root/Wing", P::LocalScaleY, {{0, 0.4f}, {length, 0.4f}});
        return clip;
    };
    auto& diveBalloon = layer.AddState("DiveBalloon", dive("DiveBalloon", {{0, -1.6f}, {0.45f, -1.1f}, {1.0f, 6.0f}},
                                                           {{0, 9.0f}, {0.45f, -1.5f}, {1.0f, 14.0f}}, 1.0f));
    auto& diveHotDog = layer.AddState("DiveHotDog", dive("DiveHotDog", {{0, -7.1f}, {0.6f, -1.1f}, {1.2f, 7.0f}},
                                                         {{0, 12.0f}, {0.6f, 0.3f}, {1.2f, 14.0f}}, 1.2f));
    resting.AddTransition("Flying").If("Fly");
    flying.AddTransition("Rest").IfNot("Fly");
    layer.AddAnyStateTransition("DiveBalloon").If("DiveBalloon");
    layer.AddAnyStateTransition("DiveHotDog").If("DiveHotDog");
    auto back = [](engine::AnimatorState& state) {
        auto& t = state.AddTransition("Rest");
        t.hasExitTime = true;
        t.exitTime = 1.0f;
    };
    back(diveBalloon);
    back(diveHotDog);
    shared = controller;
    return controller;
}

// A seagull of the pool, parked out of sight at `at`: a white body with a grey wing and a yellow
// beak (the beak's trigger on the balloons' layer), its end-of-flight marker beside the body.
Gameplay::Seagull& MakeSeagull(int index, engine::Transform& parent, const Vector3& at) {
    auto& go = Place("Seagull" + std::to_string(index), &parent, at);
    auto& root = Place("Root", &go.transform(), {0, 0, 0});
    AddProp("l019_seagull_body_white", &root.transform(), {0, 0, 0}, {1.4f, 0.55f}, 55).SetColor(Color(0.97f, 0.97f, 0.95f, 1));
    AddProp("l019_seagull_head_white", &root.transform(), {-0.75f, 0.2f, 0}, {0.45f, 0.45f}, 56).SetColor(Color(1, 1, 1, 1));
    auto& wing = Place("Wing", &root.transform(), {0.1f, 0.2f, 0});
    AddProp("l019_seagull_wing_grey", &wing.transform(), {0, 0.4f, 0}, {0.9f, 0.8f}, 57).SetColor(Color(0.6f, 0.62f, 0.68f, 1));
    auto& beakObject = Place("Beak", &root.transform(), {-1.1f, 0.15f, 0});
    beakObject.SetLayer(Brinvale::Constants::LayerId::OnlySelfAndWater);
    AddProp("l019_seagull_beak_yellow", &beakObject.transform(), {0, 0, 0}, {0.4f, 0.16f}, 56).SetColor(Color(1.0f, 0.8f, 0.2f, 1));
    auto& beak = beakObject.AddComponent<engine::CircleCollider2D>();
    beak.SetRadius(0.6f);
    beak.SetIsTrigger(true);
    auto& end = Place("EndTarget", &go.transform(), {0, 0, 0});
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(SeagullAnimatorController());
    auto& seagull = go.AddComponent<Gameplay::Seagull>();
    seagull.seagullRoot = &root.transform();
    seagull.seagullAnimator = &animator;
    seagull.beakCollider = &beak;
    seagull.endTarget = &end.transform();
    return seagull;
}

engine::ParticleSystem& Particles(const std::string& name, engine::Transform* parent, const Vector3& at, bool loop, int order) {
    auto& go = engine::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(at);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = loop;
    ps.main.loop = loop;
    ps.renderer().SetSortingOrder(order);
    return ps;
}

using Face = InteractableMoveTarget::EFaceDirection;
using Scenes::Templates::LevelCameraRig;
using Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController;

// The flow and its state graph.
L019LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L019LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 0.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L019LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L019_A0", "L019_A1", "L019_A2", "L019_A3"});
    flow.callCrowdBatchIntervals.assign(std::begin(kCrowdBatchIntervals), std::end(kCrowdBatchIntervals));
    return flow;
}

// The main camera and the page.
LevelCameraRig AddCameraRig(L019LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.93f, 0.9f, 0.82f, 1));
    // The title is long: at 8.5 points it keeps left of the four stickers' bar at "Introduction"
    // and at "End", where it grows by a fifth.
    Scenes::Templates::AddLevelPage(rig, flow, {.titleFontSize = 8.5f, .pageFontSize = 10.0f});
    return rig;
}

// The park: the skies, the square's paving, the hedge and the floor the hot dogs fall on. The
// skies, the paving and the hedge run well past the square's ends: the sky's camera follows the
// floating Adam wherever he walked to, and its view (32 units wide) reaches 16 units past him.
engine::GameObject& AddPark() {
    auto& park = engine::GameObject::Create("Park");
    Plain("EveningSky", &park.transform(), {0, 4.0f, 0}, {80, 10}, Color(0.8f, 0.74f, 0.9f, 1), -60);
    // The sky Adam rises into under his balloons, darker as it goes up.
    Plain("HighSky", &park.transform(), {0, 19.0f, 0}, {80, 20}, Color(0.55f, 0.5f, 0.78f, 1), -61);
    Plain("NightSky", &park.transform(), {0, 44.0f, 0}, {80, 30}, Color(0.3f, 0.28f, 0.5f, 1), -62);
    Plain("SquarePaving", &park.transform(), {0, -5.5f, 0}, {80, 7}, Color(0.78f, 0.72f, 0.62f, 1), -50);
    Plain("Hedge", &park.transform(), {0, -1.8f, 0}, {80, 0.8f}, Color(0.3f, 0.5f, 0.32f, 1), -49);
    auto& floor = Place("HotDogFloor", &park.transform(), {0, -9.5f, 0});
    floor.AddComponent<engine::BoxCollider2D>().SetSize({32, 1});
    floor.AddComponent<Gameplay::HotDogFloorLocator>();
    return park;
}

// The castle and its fireworks.
void AddCastle(engine::GameObject& park) {
    auto& castleObject = Place("Castle", &park.transform(), kCastle);
    auto& keep = AddProp("l019_castle_keep_pink", &castleObject.transform(), {0, -0.5f, 0}, {5.0f, 5.0f}, -45);
    keep.SetColor(Color(0.9f, 0.62f, 0.75f, 1));
    AddProp("l019_castle_tower_left", &castleObject.transform(), {-3.2f, -1.0f, 0}, {1.4f, 4.0f}, -44).SetColor(Color(0.85f, 0.55f, 0.7f, 1));
    AddProp("l019_castle_tower_right", &castleObject.transform(), {3.2f, -1.0f, 0}, {1.4f, 4.0f}, -44).SetColor(Color(0.85f, 0.55f, 0.7f, 1));
    AddProp("l019_castle_roof_blue", &castleObject.transform(), {0, 2.5f, 0}, {3.0f, 1.4f}, -43).SetColor(Color(0.3f, 0.4f, 0.8f, 1));
    auto& castle = castleObject.AddComponent<CastleController>();
    const struct {
        float x, y, delay;
        Color burst;
    } rockets[] = {{-6.0f, 1.5f, 1.0f, Color(1.0f, 0.85f, 0.3f, 1)}, {0.0f, 1.6f, 2.0f, Color(0.4f, 0.9f, 1.0f, 1)},
                   {6.0f, 2.6f, 3.0f, Color(1.0f, 0.4f, 0.6f, 1)}};
    for (int i = 0; i < 3; ++i) {
        auto& fireworkObject = Place("Firework" + std::to_string(i), &castleObject.transform(), {0, 0, 0});
        auto& rocket = Place("Rocket", &fireworkObject.transform(), {0, 1.0f, 0});
        AddProp("l019_firework_rocket", &rocket.transform(), {0, 0, 0}, {0.2f, 0.5f}, -40).SetColor(Color(1, 0.95f, 0.8f, 1));
        auto& target = Place("LaunchTarget", &fireworkObject.transform(), {rockets[i].x, rockets[i].y, 0});
        auto& trail = Particles("Trail", &rocket.transform(), {0, -0.3f, 0}, true, -41);
        trail.main.startSize = 0.25f;
        trail.main.startLifetime = 0.4f;
        trail.emission.rateOverTime = 30.0f;
        auto& burst = Particles("Burst", &rocket.transform(), {0, 0, 0}, false, -39);
        burst.main.startSize = 0.35f;
        // The bursts stay in the closing view's sky clear of the title.
        burst.main.startSpeed = 2.4f;
        burst.main.startLifetime = 1.2f;
        burst.emission.rateOverTime = 0.0f;
        burst.emission.bursts.push_back({0.0f, 60.0f});
        auto& firework = fireworkObject.AddComponent<Gameplay::Firework>();
        firework.fireworkRoot = &rocket.transform();
        firework.launchTarget = &target.transform();
        firework.trailParticles = &trail;
        firework.detonateParticles = &burst;
        firework.launchDelay = rockets[i].delay;
        firework.flightTime = 1.0f;
        firework.detonateColor = rockets[i].burst;
        firework.trailColor = Color(1.0f, 0.9f, 0.6f, 1);
        castle.fireworks.emplace_back(&firework);
    }
}

// The bench and Mom on it.
void AddBenchAndMom(engine::GameObject& park) {
    auto& bench = Place("Bench", &park.transform(), kBench);
    AddProp("l019_bench_seat_brown", &bench.transform(), {0, 0.4f, 0}, {8.0f, 0.5f}, 10).SetColor(Color(0.5f, 0.33f, 0.2f, 1));
    AddProp("l019_bench_back_brown", &bench.transform(), {0, 1.6f, 0}, {8.0f, 1.6f}, 5).SetColor(Color(0.45f, 0.3f, 0.18f, 1));
    AddProp("l019_bench_leg", &bench.transform(), {-3.5f, -0.3f, 0}, {0.3f, 1.0f}, 9);
    AddProp("l019_bench_leg", &bench.transform(), {3.5f, -0.3f, 0}, {0.3f, 1.0f}, 9);
    auto& benchTouch = Touchable<BenchInteractable>(bench.transform(), {1.6f, 1.4f}, {0, 0.6f, 0}, "Touch");
    benchTouch.interactableMoveTarget = &WalkSpot("BenchSpot", kAdamSeat + Vector3{0, -1.2f, 0}, Face::Right);
    auto& leftPlace = Place("MomBenchLeft", &bench.transform(), {kMomLeft.x - kBench.x, kMomLeft.y - kBench.y, 0});
    auto& rightPlace = Place("MomBenchRight", &bench.transform(), {kMomLeft.x - kBench.x, kMomLeft.y - kBench.y, 0});

    auto& momObject = Place("Mom", &leftPlace.transform(), {0, 0, 0});
    auto& momHead = ParentFigure(momObject, "l019_mom_dress_red", "l019_mom_face_hair", Color(0.8f, 0.3f, 0.35f, 1), 20);
    auto& momHands = Place("HotDogHold", &momObject.transform(), {0.6f, 2.0f, 0});
    auto& mom = momObject.AddComponent<MomController>();
    mom.parent = EParent::Mom;
    mom.headRoot = &momHead;
    mom.hotDogContainer = &momHands.transform();
    mom.leftBenchContainer = &leftPlace.transform();
    mom.rightBenchContainer = &rightPlace.transform();
}

// Dad, beside the bench. His figure sways on its own child, so his touch area (on his object)
// stays where it is.
void AddDad(engine::GameObject& park) {
    auto& dadObject = Place("Dad", &park.transform(), kDad);
    auto& dadSway = Place("DadSway", &dadObject.transform(), {0, 0, 0});
    auto& dadHead = ParentFigure(dadSway, "l019_dad_shirt_blue", "l019_dad_face_beard", Color(0.3f, 0.45f, 0.75f, 1), 20);
    auto& dadHands = Place("HotDogHold", &dadSway.transform(), {-0.6f, 2.0f, 0});
    auto& dadSwing = dadSway.AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    dadSwing.useLocalRotation = true;
    dadSwing.rotateIntensity = {0, 0, 4.0f};
    dadSwing.rotateFrequency = 12.0f;
    auto& dadBubble = Bubble("DadBubble", &dadObject.transform(), {1.8f, 5.6f, 0}, {2.2f, 1.6f}, 70);
    auto& coinsIcon = BubbleIcon(dadBubble, "l019_bubble_coins_gold", {1.2f, 0.8f}, 72);
    auto& dadHotDogIcon = BubbleIcon(dadBubble, "l019_bubble_hot_dog", {1.3f, 0.5f}, 72);
    auto& dad = dadObject.AddComponent<DadController>();
    dad.parent = EParent::Dad;
    dad.headRoot = &dadHead;
    dad.hotDogContainer = &dadHands.transform();
    dad.bubble = &dadBubble;
    dad.coinIconGroup = &coinsIcon;
    dad.hotDogIconGroup = &dadHotDogIcon;
    dad.swingControl = &dadSwing;
    auto& dadTouch = Touchable<DadInteractable>(dadObject.transform(), {1.8f, 2.4f}, {0, 0.6f, 0}, "Talk");
    dadTouch.interactableMoveTarget = &WalkSpot("DadSpot", kDad + Vector3{1.6f, -1.2f, 0}, Face::Left);
}

// The hot-dog stand and its seller.
void AddHotDogStand(engine::GameObject& park) {
    auto& stand = Place("HotDogStand", &park.transform(), kHotDogStand);
    auto& seller = Place("Seller", &stand.transform(), {0, 1.2f, 0});
    auto& sellerBody = Place("PunchPoint", &seller.transform(), {0, 0, 0});
    auto& asleep = Place("AsleepLook", &sellerBody.transform(), {0, 0, 0});
    AddProp("l019_seller_dozing_white", &asleep.transform(), {0, 0.8f, 0}, {1.4f, 1.8f}, -21).SetColor(Color(0.95f, 0.95f, 0.92f, 1));
    AddProp("l019_seller_eyes_shut", &asleep.transform(), {0, 1.4f, 0}, {0.6f, 0.08f}, -20).SetColor(kInk);
    auto& awakeObject = Place("AwakeLook", &sellerBody.transform(), {0, 0, 0});
    AddProp("l019_seller_awake_white", &awakeObject.transform(), {0, 1.0f, 0}, {1.4f, 2.0f}, -21).SetColor(Color(1, 1, 1, 1));
    AddProp("l019_seller_eyes_open", &awakeObject.transform(), {0, 1.6f, 0}, {0.6f, 0.2f}, -20).SetColor(kInk);
    auto& counter = AddProp("l019_hot_dog_counter_red", &stand.transform(), {0, 0.4f, 0}, {4.5f, 1.8f}, -15);
    counter.SetColor(Color(0.85f, 0.25f, 0.2f, 1));
    AddProp("l019_hot_dog_awning_stripes", &stand.transform(), {0, 4.2f, 0}, {5.0f, 1.0f}, -14).SetColor(Color(0.95f, 0.9f, 0.85f, 1));
    AddProp("l019_hot_dog_sign", &stand.transform(), {0, 0.4f, 0}, {2.2f, 0.6f}, -13).SetColor(Color(1.0f, 0.85f, 0.3f, 1));
    auto& sellerSwing = sellerBody.AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    sellerSwing.useLocalRotation = true;
    sellerSwing.rotateIntensity = {0, 0, 3.0f};
    sellerSwing.rotateFrequency = 10.0f;
    auto& sellerBubble = Bubble("SellerBubble", &stand.transform(), {2.3f, 4.0f, 0}, {2.0f, 1.4f}, 70);
    auto& noMoney = BubbleIcon(sellerBubble, "l019_bubble_no_coin", {1.0f, 0.8f}, 72);
    noMoney.gameObject().SetActive(true);
    auto& employee = stand.AddComponent<HotDogEmployeeController>();
    employee.punchPoint = &sellerBody.transform();
    employee.asleepLook = &asleep.transform();
    employee.awakeLook = &awakeObject.transform();
    employee.swingControl = &sellerSwing;
    employee.bubble = &sellerBubble;
    auto& standTouch = Touchable<HotDogVendorInteractable>(stand.transform(), {4.5f, 3.0f}, {0, 0.5f, 0}, "Touch");
    standTouch.interactableMoveTarget = &WalkSpot("HotDogStandSpot", kHotDogStand + Vector3{0.5f, -1.3f, 0}, Face::Left);
}

// The balloon bear on the right, its stock tied to a post beside it.
void AddBalloonBear(engine::GameObject& park) {
    auto& bearStand = Place("BalloonBear", &park.transform(), kBalloonBear);
    // The bear's skeletal figure: it idles, talks when it asks for money or is sold out and
    // reaches out with its paw when it passes balloons on.
    auto* bearLook = Figure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(bearStand, "BalloonBear_SkeletonData",
                                                                                               "BalloonBear_Default", -18, 3.1f);
    auto& post = Place("BalloonPost", &bearStand.transform(), {1.6f, 2.0f, 0});
    AddProp("l019_balloon_post", &post.transform(), {0, -1.0f, 0}, {0.15f, 2.0f}, -16);
    auto& postBody = post.AddComponent<engine::Rigidbody2D>();
    postBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& bearHand = Place("BearHand", &bearStand.transform(), {-1.1f, 2.0f, 0});
    auto& handBody = bearHand.AddComponent<engine::Rigidbody2D>();
    handBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& bearBubble = Bubble("BearBubble", &bearStand.transform(), {-2.2f, 5.2f, 0}, {2.0f, 1.4f}, 70);
    auto& askMoney = BubbleIcon(bearBubble, "l019_bubble_no_coin", {1.0f, 0.8f}, 72);
    auto& soldOut = BubbleIcon(bearBubble, "l019_bubble_sold_out", {1.2f, 0.6f}, 72);
    auto& bear = bearStand.AddComponent<BalloonBearController>();
    bear.spineController = bearLook;
    bear.handBody = &handBody;
    bear.bubble = &bearBubble;
    bear.requestMoneyIcon = &askMoney;
    bear.noMoreBalloonsIcon = &soldOut;
    const Color balloonColours[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 0.95f, 1}, {0.95f, 0.85f, 0.3f, 1},
                                    {0.4f, 0.85f, 0.45f, 1}, {0.85f, 0.45f, 0.9f, 1}, {1.0f, 0.6f, 0.25f, 1}};
    auto& stock = Place("BalloonStock", &park.transform(), {0, 0, 0});
    for (int i = 0; i < 6; ++i)
        bear.balloons.emplace_back(&MakeBalloon(i, stock.transform(), post.transform().position(), postBody, balloonColours[i]));
    auto& bearTouch = Touchable<BalloonVendorInteractable>(bearStand.transform(), {2.4f, 3.0f}, {0, 0.5f, 0}, "Touch");
    bearTouch.interactableMoveTarget = &WalkSpot("BalloonBearSpot", kBalloonBear + Vector3{-1.6f, -1.3f, 0}, Face::Right);
}

// The coins on the ground.
void AddFloorCoins(engine::GameObject& park) {
    auto& coins = Place("FloorCoins", &park.transform(), {0, 0, 0});
    for (int i = 0; i < 7; ++i) {
        auto& coin = Place("FloorCoin" + std::to_string(i), &coins.transform(), kFloorCoins[i]);
        AddProp("l019_floor_coin_gold", &coin.transform(), {0, 0, 0}, {0.45f, 0.45f}, 2).SetColor(Color(1.0f, 0.82f, 0.2f, 1));
        auto& touch = Touchable<FloorCoinInteractable>(coin.transform(), {1.2f, 1.2f}, {0, 0, 0}, "Touch");
        touch.interactableMoveTarget = &WalkSpot("FloorCoinSpot" + std::to_string(i), kFloorCoins[i] + Vector3{0.9f, 0, 0}, Face::Left);
    }
}

// The money bag from the bus stop lies by the hedge, but only once its link is unlocked; it pays
// nothing.
void AddMoneyBag(engine::GameObject& park) {
    auto& bag = Place("MoneyBag", &park.transform(), {-13.5f, -2.6f, 0});
    AddProp("l019_money_bag_sack", &bag.transform(), {0, 0.3f, 0}, {0.9f, 0.9f}, 1).SetColor(Color(0.65f, 0.55f, 0.35f, 1));
    auto& bagTouch = Touchable<MoneyBagInteractable>(bag.transform(), {1.2f, 1.2f}, {0, 0.3f, 0}, "Touch");
    bagTouch.interactableMoveTarget = &WalkSpot("MoneyBagSpot", Vector3{-12.6f, -3.2f, 0}, Face::Left);
}

// The raised platform on the right and its pug.
void AddPlatform(engine::GameObject& park) {
    auto& platformObject = Place("Platform", &park.transform(), kPlatform);
    AddProp("l019_platform_stage_teal", &platformObject.transform(), {0, -0.6f, 0}, {3.0f, 1.2f}, -12).SetColor(Color(0.3f, 0.6f, 0.65f, 1));
    auto& landZone = Place("LandZone", &platformObject.transform(), {0, 8.0f, 0});
    auto& platform = landZone.AddComponent<PlatformController>();
    platform.landTrigger = &Trigger(landZone, {3.0f, 16.0f});
    auto& pugObject = Place("Pug", &platformObject.transform(), {0.6f, 0, 0});
    auto& idlePug = AddProp("l019_pug_sitting_fawn", &pugObject.transform(), {0, 0.45f, 0}, {1.3f, 0.9f}, -10);
    idlePug.SetColor(Color(0.85f, 0.72f, 0.5f, 1));
    auto& petPug = AddProp("l019_pug_petted_happy", &pugObject.transform(), {0, 0.5f, 0}, {1.4f, 1.0f}, -10);
    petPug.SetColor(Color(0.95f, 0.8f, 0.55f, 1));
    auto& pug = pugObject.AddComponent<PlatformPugController>();
    pug.idlePug = &idlePug.transform();
    pug.petPug = &petPug.transform();
    auto& pugTouch = Touchable<PugInteractable>(pugObject.transform(), {1.4f, 1.6f}, {0, 0.4f, 0}, "Touch");
    pugTouch.interactableMoveTarget = &WalkSpot("PugSpot", kPlatform + Vector3{-0.8f, -1.0f, 0}, Face::Right);
}

// The Adam who floats on his base's spring: his figure, the hand that holds the hot dogs and
// the anchor of his balloons.
struct FloatingAdam {
    engine::GameObject* floating = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::SpringJoint2D* spring = nullptr;
    engine::GameObject* hotDogRoot = nullptr;
    engine::GameObject* anchorDefault = nullptr;
    engine::Rigidbody2D* anchorBody = nullptr;
    engine::SortingGroup* balloons = nullptr;
};

FloatingAdam AddFloatingAdam(engine::GameObject& adam, engine::Rigidbody2D& body, DefaultSpineFreeMoverController& mover) {
    auto& floating = Place("FloatingAdam", &adam.transform(), {0, 0, 0});
    auto& floatingBody = floating.AddComponent<engine::Rigidbody2D>();
    floatingBody.SetGravityScale(0);
    floatingBody.SetFreezeRotation(true);
    floatingBody.SetDrag(2);
    auto& floatCollider = floating.AddComponent<engine::CircleCollider2D>();
    floatCollider.SetRadius(0.5f);
    floatCollider.SetIsTrigger(true);
    floating.AddComponent<Gameplay::AdamFloatLocator>();
    auto& spring = floating.AddComponent<engine::SpringJoint2D>();
    spring.SetConnectedBody(&body);
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetFrequency(1.5f);
    auto* adamSpine = Figure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(floating, "Adam_SkeletonData",
                                                                                                  "Adam_Young_Default", 40, 1.9f);
    mover.spineController = adamSpine;
    auto& hand = Place("Hand", &floating.transform(), {-0.5f, 1.5f, 0});
    auto& hotDogRoot = Place("HotDogContainer", &hand.transform(), {0, 0, 0});
    auto& anchorDefault = Place("BalloonAnchorDefault", &floating.transform(), {0.4f, 1.6f, 0});
    auto& anchor = Place("BalloonAnchor", &anchorDefault.transform(), {0, 0, 0});
    auto& anchorBody = anchor.AddComponent<engine::Rigidbody2D>();
    anchorBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& balloons = anchor.AddComponent<engine::SortingGroup>();
    balloons.SetSortingLayerName("Background");
    return {&floating, &floatingBody, &spring, &hotDogRoot, &anchorDefault, &anchorBody, &balloons};
}

// The seated Adam on the bench, with the places of his stack and his balloons there.
struct SeatedAdam {
    engine::GameObject* seated = nullptr;
    engine::GameObject* hotDogs = nullptr;
    engine::GameObject* balloons = nullptr;
};

SeatedAdam AddSeatedAdam(engine::GameObject& park) {
    auto& seated = Place("SittingAdam", &park.transform(), kAdamSeat);
    AddProp("l019_adam_seated_shirt_green", &seated.transform(), {0, 1.2f, 0}, {1.1f, 1.8f}, 24).SetColor(Color(0.3f, 0.65f, 0.4f, 1));
    AddProp("l019_adam_seated_face", &seated.transform(), {0, 2.6f, 0}, {0.95f, 0.95f}, 25);
    auto& seatedHotDogs = Place("SittingHotDogs", &seated.transform(), {-0.5f, 1.4f, 0});
    auto& seatedBalloons = Place("SittingBalloonAnchor", &seated.transform(), {0.4f, 1.8f, 0});
    return {&seated, &seatedHotDogs, &seatedBalloons};
}

// Adam: his base on the ground with its shadow, the floating Adam, his bubble and the seated
// Adam. Gives the floating Adam, whom the sky's camera follows.
engine::GameObject& AddAdam(engine::GameObject& park) {
    auto& adam = Place("Adam", nullptr, kAdamSeat + Vector3{0, -1.2f, 0});
    adam.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& body = adam.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    body.SetDrag(4);
    auto& adamCollider = adam.AddComponent<engine::CircleCollider2D>();
    adamCollider.SetRadius(0.55f);
    adamCollider.SetIsTrigger(true);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = adam.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    mover.rb2d = &body;
    auto& interactor = adam.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    Scenes::Templates::AddHintThinkingBubble(interactor, 3.2f);
    auto& shadow = AddProp("l019_adam_shadow", &adam.transform(), {0, -0.05f, 0}, {1.2f, 0.3f}, 30);
    shadow.SetColor(Color(0.2f, 0.18f, 0.2f, 0.5f));
    const FloatingAdam floatingParts = AddFloatingAdam(adam, body, mover);
    auto& ground = Place("GroundCollider", &adam.transform(), {0, 0, 0});
    ground.SetLayer(Brinvale::Constants::LayerId::L018ItemCollider);
    auto& groundBox = ground.AddComponent<engine::BoxCollider2D>();
    groundBox.SetSize({0.8f, 0.3f});
    groundBox.SetIsTrigger(true);
    auto& adamBubble = Bubble("AdamBubble", &adam.transform(), {1.6f, 4.6f, 0}, {1.8f, 1.4f}, 74);
    auto& askCoin = BubbleIcon(adamBubble, "l019_bubble_ask_coin", {0.8f, 0.8f}, 76);
    auto& askHotDog = BubbleIcon(adamBubble, "l019_bubble_ask_hot_dog", {1.2f, 0.45f}, 76);
    auto& askBalloon = BubbleIcon(adamBubble, "l019_bubble_ask_balloon", {0.7f, 0.9f}, 76);
    const SeatedAdam seatedParts = AddSeatedAdam(park);
    auto& actor = adam.AddComponent<AmusementParkMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.shadow = &shadow.transform();
    actor.shadowRenderer = &shadow;
    actor.bubble = &adamBubble;
    actor.requestCoinIconGroup = &askCoin;
    actor.requestHotDogIconGroup = &askHotDog;
    actor.requestBalloonIconGroup = &askBalloon;
    actor.hotDogPrefab = [](engine::Transform& parent) { return MakeHotDog(parent); };
    actor.hotDogContainer = &floatingParts.hotDogRoot->transform();
    actor.sittingHotDogContainerContainer = &seatedParts.hotDogs->transform();
    actor.balloonAnchor = floatingParts.anchorBody;
    actor.defaultBalloonAnchorContainer = &floatingParts.anchorDefault->transform();
    actor.sittingBalloonAnchorContainer = &seatedParts.balloons->transform();
    actor.standingBalloonContainerSortingGroup = floatingParts.balloons;
    actor.sittingAdam = &seatedParts.seated->transform();
    actor.baseAdam = &body;
    actor.floatingAdam = floatingParts.body;
    actor.floatingAdamSpring = floatingParts.spring;
    actor.groundCollider = &groundBox;
    return *floatingParts.floating;
}

// The cameras: the park, Adam in the sky, the platforms and the closing view.
void AddCameras(LevelCameraRig& rig, L019LevelFlow& flow, engine::GameObject& floating) {
    auto& mainCam = Scenes::Templates::AddVirtualCamera(rig, "VcamPark", {0, 0, -10}, 9.0f);
    mainCam.SetPriority(10);
    auto& floatCam = Scenes::Templates::AddVirtualCamera(rig, "VcamFloat", {0, 0, -10}, 9.0f, &floating.transform(), {0, 2.0f, -10});
    floatCam.SetPriority(20);
    auto& floatLock = floatCam.gameObject().AddComponent<Codes::Levels::Common::LockCinemachineCameraRange>();
    floatLock.lockY = true;
    floatLock.lockYPositionRange = {0.0f, 30.0f};
    floatCam.gameObject().SetActive(false);
    auto& platformCam = Scenes::Templates::AddVirtualCamera(rig, "VcamPlatform", {0, 8.0f, -10}, 9.0f);
    platformCam.SetPriority(15);
    platformCam.gameObject().SetActive(false);
    auto& endingCam = Scenes::Templates::AddVirtualCamera(rig, "VcamEnding", {0, 2.0f, -10}, 9.0f);
    endingCam.SetPriority(30);
    endingCam.gameObject().SetActive(false);
    flow.mainCam = &mainCam;
    flow.floatCam = &floatCam;
    flow.floatCamLock = &floatLock;
    flow.platformCam = &platformCam;
    flow.endingCam = &endingCam;
}

// The purse, in the frame's right panel while the frame is split for it. The purse's panel lies
// beyond the split: a cream page whose edge runs along the right panel's line at the purse's
// split (the page's margin hides what lies past the frame), the purse and its counter in the
// panel's corner. It is hidden while the frame is whole (the flow shows it as the split opens and
// hides it once the split has closed again).
void AddPurse(LevelCameraRig& rig, L019LevelFlow& flow) {
    const auto split = FrameOutlineGroupControl::Geometry::Of(rig.frame->width, rig.frame->height, rig.frame->tilt, rig.frame->splitSpace,
                                                              rig.frame->maskShrinkWidth, flow.showPurseClipVal);
    auto& purseObject = Place("CoinPurse", &rig.camera->transform(), {12.2f, -4.6f, 10});
    auto& panelObject = Place("PursePanel", &purseObject.transform(), {0, 0, 0});
    {
        // The right panel's line passes through (rightOffset, 0) of the frame with dx/dy = tilt;
        // the page is a square turned to it, its edge on that line.
        constexpr float kPage = 40.0f;
        const float angle = std::atan(rig.frame->tilt);
        const engine::Vector2 normal{std::cos(angle), -std::sin(angle)};
        const Vector3 centre{split.rightOffset + normal.x * kPage * 0.5f - 12.2f, normal.y * kPage * 0.5f + 4.6f, 0};
        auto& page = AddProp("l019_purse_panel_cream", &panelObject.transform(), centre, {kPage, kPage}, 770);
        page.transform().SetLocalEulerAngles({0, 0, -angle * 57.29578f});
        page.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
        page.SetColor(Color(0.96f, 0.92f, 0.84f, 1));
    }
    auto& purseBag = AddProp("l019_purse_leather_brown", &panelObject.transform(), {0, -1.6f, 0}, {3.0f, 2.6f}, 771);
    purseBag.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
    purseBag.SetColor(Color(0.55f, 0.35f, 0.22f, 1));
    auto& countObject = Place("CoinCount", &panelObject.transform(), {0, 2.4f, 0});
    auto& count = countObject.AddComponent<engine::WorldText>();
    count.SetText("0");
    count.SetFontSize(14);
    count.SetColor(kInk);
    count.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    count.SetRectSize({3.0f, 1.5f});
    count.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
    count.SetSortingOrder(774);
    auto& purse = purseObject.AddComponent<CoinPurseController>();
    purse.coinCountText = &count;
    auto& coinStart = Place("CoinStart", &panelObject.transform(), {0, 1.3f, 0});
    for (int i = 0; i < 4; ++i) {
        auto& slot = Place("PurseCoin" + std::to_string(i), &panelObject.transform(), {0, 0, 0});
        auto& rest = Place("Rest", &slot.transform(), {-0.9f + 0.6f * static_cast<float>(i), -1.2f, 0});
        auto& picture = AddProp("l019_purse_coin_gold", &slot.transform(), {0, 1.3f, 0}, {0.6f, 0.6f}, 772 + (i % 2));
        picture.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
        picture.SetColor(Color(1.0f, 0.82f, 0.2f, 1));
        auto& coin = slot.AddComponent<CoinInPurse>();
        coin.coinRenderer = &picture;
        coin.startPos = &coinStart.transform();
        coin.restPos = &rest.transform();
        purse.coinPool.emplace_back(&coin);
    }
    flow.pursePanel = &panelObject.transform();
    panelObject.SetActive(false);
}

// The crowd: figures walk in from both sides, batch by batch, to stand behind the bench.
void AddCrowd() {
    auto& crowd = Place("Crowd", nullptr, {0, 0, 0});
    const struct {
        float fromX, toX, y;
        ESide side;
        int batch;
        const char* skin;
    } figures[] = {{-17, -8.0f, -0.5f, ESide::Left, 0, "Bypasser_Male_Normal0"},   {17, 8.0f, -0.5f, ESide::Right, 0, "Bypasser_Female_Normal0"},
                   {-17, -4.5f, -0.2f, ESide::Left, 1, "Bypasser_Female_Normal1"}, {17, 4.5f, -0.2f, ESide::Right, 1, "Bypasser_Male_Normal1"},
                   {-17, -1.5f, 0.0f, ESide::Center, 2, "Bypasser_Male_Normal2"},   {17, 1.5f, 0.0f, ESide::Center, 2, "Bypasser_Female_Normal2"}};
    int figureIndex = 0;
    for (const auto& f : figures) {
        auto& figure = Place("CrowdFigure" + std::to_string(figureIndex++), &crowd.transform(), {f.fromX, f.y, 0});
        auto& figureBody = figure.AddComponent<engine::Rigidbody2D>();
        figureBody.SetGravityScale(0);
        figureBody.SetFreezeRotation(true);
        auto& figureSpring = figure.AddComponent<engine::SpringJoint2D>();
        figureSpring.SetAutoConfigureConnectedAnchor(false);
        figureSpring.SetFrequency(2.0f);
        auto& route = figure.AddComponent<engine::TweenPath>();
        route.local = true;
        route.waypoints = {{(f.fromX + f.toX) * 0.5f, f.y - 0.6f, 0}, {f.toX, f.y, 0}};
        route.duration = 6.0f;
        auto* look = Figure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(figure, "Bypasser_SkeletonData", f.skin, -30, 1.7f);
        auto& controller = figure.AddComponent<CrowdFigureController>();
        controller.path = &route;
        controller.spineController = look;
        controller.figureSpring = &figureSpring;
        controller.side = f.side;
        controller.batchNumber = f.batch;
    }
}

// The seagulls of the sky: a thin diving band low in the sky, the flying zone higher up, and the
// aim zone over all the sky (balloons bought and tied to Adam only: the beaks and the aim zone
// share the balloons' layer, which meets nothing else).
void AddSeagulls() {
    const int balloonLayer = Brinvale::Constants::LayerId::OnlySelfAndWater;
    for (int layer = 0; layer < 32; ++layer)
        if (layer != balloonLayer && layer != Brinvale::Constants::LayerId::Water) engine::Physics2D::IgnoreLayerCollision(balloonLayer, layer);
    auto& sky = Place("SeagullSky", nullptr, {0, 0, 0});
    auto& flyingZone = Place("FlyingSeagullZone", &sky.transform(), {0, kFlyingSeagullZoneY.x + (kFlyingSeagullZoneY.y - kFlyingSeagullZoneY.x) * 0.5f, 0});
    auto& flyingBox = Trigger(flyingZone, {kSkyZoneWidth, kFlyingSeagullZoneY.y - kFlyingSeagullZoneY.x});
    auto& diveZone = Place("DivingSeagullZone", &sky.transform(), {0, kDivingSeagullZoneY.x + (kDivingSeagullZoneY.y - kDivingSeagullZoneY.x) * 0.5f, 0});
    auto& diveBox = Trigger(diveZone, {kSkyZoneWidth, kDivingSeagullZoneY.y - kDivingSeagullZoneY.x});
    auto& aimZone = Place("SeagullAimZone", &sky.transform(), {0, kAimZoneY.x + (kAimZoneY.y - kAimZoneY.x) * 0.5f, 0});
    aimZone.SetLayer(balloonLayer);
    auto& aimBox = Trigger(aimZone, {kSkyZoneWidth, kAimZoneY.y - kAimZoneY.x});
    auto& managerObject = Place("SeagullManager", &sky.transform(), {0, 0, 0});
    auto& seagulls = managerObject.AddComponent<SeagullManagerController>();
    seagulls.normalSeagullZone = &flyingBox;
    seagulls.diveSeagullZone = &diveBox;
    seagulls.aimTargetZone = &aimBox;
    auto& pool = Place("SeagullPool", &sky.transform(), {0, 0, 0});
    for (int i = 0; i < 4; ++i)
        seagulls.seagullPool.emplace_back(&MakeSeagull(i, pool.transform(), {-60.0f - 4.0f * static_cast<float>(i), 40.0f, 0}));
}

// The pan zones between the park's parts.
void AddPanZones(engine::GameObject& park) {
    const struct {
        const char* name;
        float x;
        ESide side;
    } zones[] = {{"CamPanLeft", -11.0f, ESide::Left}, {"CamPanRight", 11.0f, ESide::Right}};
    for (const auto& z : zones) {
        auto& zone = Place(z.name, &park.transform(), {z.x, -5.5f, 0});
        auto& box = Trigger(zone, {3.0f, 7.0f});
        auto& pan = zone.AddComponent<CamPanTriggerController>();
        pan.panTrigger = &box;
        pan.targetSide = z.side;
    }
}

}  // namespace

MOMENTS_LEVEL_SCENE("L019") {
    auto& flow = AddFlow();
    auto rig = AddCameraRig(flow);
    auto& park = AddPark();
    AddCastle(park);
    AddBenchAndMom(park);
    AddDad(park);
    AddHotDogStand(park);
    AddBalloonBear(park);
    AddFloorCoins(park);
    AddMoneyBag(park);
    AddPlatform(park);
    auto& floating = AddAdam(park);
    AddCameras(rig, flow, floating);
    AddPurse(rig, flow);
    AddCrowd();
    AddSeagulls();
    AddPanZones(park);
}
