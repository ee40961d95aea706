// "L076": fishing. Adam sits on the end of a wooden jetty at the left over a lake under a pale
// sky and holds his rod out over the water; the line hangs from the rod's tip down into the lake,
// with the hook at its end. Fish cross the water and dodge the hook; bits of rubbish (a can, a
// bottle, a boot) drift across and are caught when they touch the hook. A pull of the rod lifts
// the line, and what hangs on the hook goes to the other side: the small picture at the right,
// the lake's far bank with its rubbish heap, where it hangs on the far hook and is thrown away
// 1.2 s later. A tentacle sways up from the lake's bottom at the left; a hook that touches it is
// grabbed and the rod pulls hard while the tentacle pulls in and lets go again.
//
// The flow runs the five level states; no code of the level moves them. The graph moves
// "Introduction" to "Interaction" after kIntroductionSeconds, "Interaction" to "End" after
// kInteractionSeconds and "End" to "Exit" after kEndToExit. The spawner's schedule (the scene's
// FishingSpawnSchedule) sends a fish every 3 s and a piece of rubbish every 5 s. The level gives
// no achievement and its pause menu lists none.
//
// The rod moves in its rig's space, a tenth of the world's, so its heights are those the rod
// uses (26 at rest, 70 at the top of a pull); its screen ranges hold it over the water.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L076/Container/ViewController/HookControllers.h"
#include "Codes/Levels/L076/Container/ViewController/SpawnControllers.h"
#include "Codes/Levels/L076/FishingMainActorController.h"
#include "Codes/Levels/L076/Gameplay/FishControl.h"
#include "Codes/Levels/L076/Gameplay/FishingLineControl.h"
#include "Codes/Levels/L076/Gameplay/WaterBounds.h"
#include "Codes/Levels/L076/L076LevelFlow.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/animator/Animator.h"
#include "engine/graph/Tasks.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/L076/L076Scene.h"
#include "engine/render/Shader.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L076;
using namespace Codes::Levels::L076::Container::ViewController;
using namespace Codes::Levels::L076::Gameplay;
using namespace Scenes::L076;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using P = engine::AnimatedProperty;

// A body that floats: no gravity, moved by its own code.
engine::Rigidbody2D& WaterBody(engine::GameObject& go, float gravity = 0.0f) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(gravity);
    return body;
}

engine::BoxCollider2D& TriggerBox(engine::GameObject& go, const Vector2& size) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

// One piece of rubbish: a picture of its own colour and size on the item itself, drawn only
// where the stencil holds its material's "_StencilRef" (0, the lake, until its own instance is
// set to the other side's region), a trigger the hook touches, a gravity-free body and its hinge
// (off until hooked).
std::shared_ptr<engine::Prefab> Rubbish(const char* name, const char* sprite, const Vector2& size, const Color& color) {
    if (auto found = engine::Prefab::Find(name)) return found;
    auto material = Scenes::Templates::PanelContent(0, std::string(sprite) + "_material");
    material->SetInt("_StencilRef", 0);
    return engine::Prefab::Register(name, [sprite = std::string(sprite), size, color, material](engine::GameObject& root) {
        auto& picture = Scenes::Templates::AddPicture(root, sprite, size, kItemOrder);
        picture.SetColor(color);
        picture.SetSharedMaterial(material);
        TriggerBox(root, size);
        WaterBody(root);
        root.AddComponent<engine::HingeJoint2D>().SetEnabled(false);
        root.AddComponent<HookableRubbish>();
    });
}

// A fish: its picture waves as it swims (a mesh modifier on its sprite, rebuilt for a fish that
// is turned round), a gravity-free body without drag (its swimming speed is set once), a
// trigger, its swimming, and the water it stays in (its whole picture under the surface and over
// the bed: a fish fleeing a hook does not leave the lake).
std::shared_ptr<engine::Prefab> Fish(const char* name, const char* sprite, const Vector2& size, const Color& color) {
    if (auto found = engine::Prefab::Find(name)) return found;
    return engine::Prefab::Register(name, [sprite = std::string(sprite), size, color](engine::GameObject& root) {
        auto& picture = Scenes::Templates::AddPicture(root, sprite, size, kFishOrder);
        picture.SetColor(color);
        auto& deformer = root.AddComponent<engine::deform::ModifyObject>();
        deformer.SetGrid(8, 1);
        auto& wave = root.AddComponent<engine::deform::SineWave>();
        wave.SetScale(0.08f);
        wave.SetWave(size.x);
        wave.SetSpeed(1.5f);
        wave.SetDirection(engine::deform::DeformAxis::Y);
        TriggerBox(root, size);
        WaterBody(root);
        auto& fish = root.AddComponent<FishControl>();
        fish.fishSize = size.x * 0.5f;
        auto& water = root.AddComponent<WaterBounds>();
        water.surfaceY = kWaterSurfaceY - size.y * 0.5f;
        water.bedY = kLakeBedY + size.y * 0.5f;
    });
}

void BuildLake(engine::Transform* lake) {
    PlainArea("l076_sky_pale_blue", lake, {0, 5.0f, 0}, {40, 10}, Color(0.74f, 0.87f, 0.96f, 1), -90);
    PlainArea("l076_far_shore_green", lake, {0, 0.6f, 0}, {40, 1.2f}, Color(0.42f, 0.6f, 0.36f, 1), -85);
    PlainArea("l076_lake_water_blue", lake, {0, -5.0f, 0}, {40, 10}, Color(0.42f, 0.64f, 0.8f, 1), -80);
    PlainArea("l076_lake_surface_light", lake, {0, -0.1f, 0}, {40, 0.25f}, Color(0.7f, 0.85f, 0.94f, 1), -79);
    PlainArea("l076_lake_bed_sand", lake, {0, -8.6f, 0}, {40, 1.2f}, Color(0.78f, 0.7f, 0.5f, 1), -78);
    // The jetty at the left and Adam sitting on its end.
    PlainArea("l076_jetty_planks_wood", lake, {-12.5f, 0.2f, 0}, {8.0f, 0.6f}, Color(0.55f, 0.38f, 0.22f, 1), -40);
    PlainArea("l076_jetty_post_wood", lake, {-9.2f, -1.4f, 0}, {0.5f, 2.8f}, Color(0.45f, 0.3f, 0.16f, 1), -41);
}

// Adam on the jetty; his arms swing up with "Pull" and brace with "Hold".
engine::Animator& BuildAdam(engine::Transform* lake) {
    auto& adam = Place("FishingAdam", lake, kAdam);
    auto* a = &adam.transform();
    PlainArea("l076_adam_trousers_blue", a, {0.3f, 0.2f, 0}, {1.6f, 0.7f}, Color(0.25f, 0.3f, 0.5f, 1), -30);
    PlainArea("l076_adam_shirt_orange", a, {0, 1.3f, 0}, {1.2f, 1.6f}, Color(0.92f, 0.55f, 0.2f, 1), -29);
    PlainArea("l076_adam_head_skin", a, {0, 2.6f, 0}, {0.9f, 0.9f}, Color(0.95f, 0.78f, 0.62f, 1), -28);
    PlainArea("l076_adam_hair_brown", a, {0, 3.1f, 0}, {0.95f, 0.3f}, Color(0.35f, 0.22f, 0.1f, 1), -27);
    auto& arms = Place("AdamArms", a, {0.4f, 1.6f, 0});
    PlainArea("l076_adam_arm_skin", &arms.transform(), {0.6f, 0, 0}, {1.2f, 0.3f}, Color(0.95f, 0.78f, 0.62f, 1), -26);
    auto rest = Clip("Rest", 1.0f, true);
    rest->SetCurve("AdamArms", P::LocalRotationZ, {{0, 0}, {1, 0}});
    auto pull = Clip("Pull", 0.6f, false);
    pull->SetCurve("AdamArms", P::LocalRotationZ, {{0, 0}, {0.6f, 35}});
    auto hold = Clip("Hold", 0.4f, false);
    hold->SetCurve("AdamArms", P::LocalRotationZ, {{0, 0}, {0.4f, -15}});
    auto& animator = adam.AddComponent<engine::Animator>();
    animator.SetController(Scenes::Templates::TriggeredStates("L076FishingAdam", {rest, pull, hold}, {{"Pull", "Pull"}, {"Hold", "Hold"}}));
    return animator;
}

struct Rod {
    FishingMainActorController* actor;
    engine::Transform* tip;
};

Rod BuildRod(engine::Transform* lake, engine::Animator& adamAnimator) {
    auto& rig = Place("RodRig", lake, {0, 0, 0});
    rig.transform().SetLocalScale({kRodScale, kRodScale, 1});
    auto& rodObject = Place("FishingRod", &rig.transform(), {kRodStartX, kRodRestHeight, 0});
    auto hand = Scenes::Templates::PlayerHand(rodObject, {.tipRadius = 0.2f, .moveSpeed = 250.0f});
    auto* r = &rodObject.transform();
    // The rod from the tip back towards Adam's hands, in the rig's tenths.
    auto& pole = PlainArea("l076_rod_pole_dark_brown", r, {-35.0f, -6.0f, 0}, {72.0f, 1.5f}, Color(0.3f, 0.18f, 0.08f, 1), -20);
    pole.transform().SetLocalEulerAngles({0, 0, 10});
    auto& tip = Place("RodTip", r, {0, 0, 0});
    PlainArea("l076_rod_tip_ring_red", &tip.transform(), {0, 0, 0}, {3.0f, 3.0f}, Color(0.85f, 0.15f, 0.12f, 1), -19);
    auto& actor = rodObject.AddComponent<FishingMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {kRodMinX, kRodMaxX};
    actor.screenYRange = {kRodRestHeight, kRodMaxHeight};
    actor.fishingAdamAnimator = &adamAnimator;
    return {&actor, &tip.transform()};
}

FishHookController& BuildLineAndHook(engine::Transform* lake, const Rod& rod, engine::Transform* otherSideHook) {
    auto& lineObject = Place("FishingLine", lake, {0, 0, 0});
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.SetSharedMaterial(std::make_shared<engine::Material>());
    line.SetStartWidth(0.06f);
    line.SetEndWidth(0.06f);
    line.SetStartColor(Color(0.95f, 0.95f, 0.95f, 1));
    line.SetEndColor(Color(0.95f, 0.95f, 0.95f, 1));
    line.SetSortingOrder(-18);
    const Vector3 tip = rod.tip->position();
    auto& start = Place("LineStart", &lineObject.transform(), {tip.x, tip.y, 0});
    start.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The hook is the line's end point: its body hangs on the last link by its first hinge (the
    // line joins it), and a tentacle holds it by the second, its tip joint.
    auto& hookObject = Place("FishHook", &lineObject.transform(), {tip.x, tip.y - kLineLength, 0});
    auto& hookBody = hookObject.AddComponent<engine::Rigidbody2D>();
    hookBody.SetGravityScale(5.0f);
    hookBody.SetMass(0.5f);
    hookObject.AddComponent<engine::HingeJoint2D>();
    TriggerBox(hookObject, {kHookSize, kHookSize});
    auto& tipJoint = hookObject.AddComponent<engine::HingeJoint2D>();
    tipJoint.SetEnabled(false);
    auto& left = Place("HookSpritesLeft", &hookObject.transform(), {0, 0, 0});
    PlainArea("l076_hook_shank_silver", &left.transform(), {0, 0.15f, 0}, {0.12f, 0.7f}, Color(0.8f, 0.82f, 0.86f, 1), kItemOrder + 2);
    PlainArea("l076_hook_barb_left_silver", &left.transform(), {-0.15f, -0.2f, 0}, {0.35f, 0.12f}, Color(0.8f, 0.82f, 0.86f, 1), kItemOrder + 2);
    auto& right = Place("HookSpritesRight", &hookObject.transform(), {0, 0, 0});
    PlainArea("l076_hook_barb_right_silver", &right.transform(), {0.15f, -0.2f, 0}, {0.35f, 0.12f}, Color(0.8f, 0.82f, 0.86f, 1), kItemOrder + 2);
    PlainArea("l076_hook_float_red", &right.transform(), {0, 0.7f, 0}, {0.3f, 0.3f}, Color(0.9f, 0.2f, 0.15f, 1), kItemOrder + 2);
    auto& hook = hookObject.AddComponent<FishHookController>();
    hook.hookOnRightSide = otherSideHook;
    hook.hookTipHingeJoint = &tipJoint;
    rod.actor->fishHookSpriteGroupLeft = &left.transform();
    rod.actor->fishHookSpriteGroupRight = &right.transform();

    auto& control = lineObject.AddComponent<FishingLineControl>();
    control.fishingRodTip = rod.tip;
    control.startPoint = &start.transform();
    control.endPoint = &hookObject.transform();
    control.hook = &hookObject.transform();
    control.fishLineSegNumber = 10;
    return hook;
}

void BuildTentacle(engine::Transform* lake) {
    auto& tentacle = Place("Tentacle", lake, kTentacleRoot);
    auto& controller = tentacle.AddComponent<TentacleController>();
    auto& root = Place("TentacleRoot", &tentacle.transform(), {0, 0, 0});
    root.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    PlainArea("l076_tentacle_base_purple", &root.transform(), {0, 0, 0}, {1.2f, 0.8f}, Color(0.5f, 0.25f, 0.55f, 1), kTentacleOrder);
    engine::Rigidbody2D* previous = root.GetComponent<engine::Rigidbody2D>();
    engine::Transform* parent = &root.transform();
    for (int i = 0; i < kTentaclePieces; ++i) {
        auto& piece = Place("TentaclePiece" + std::to_string(i), parent, {0, kTentaclePieceLength, 0});
        const float width = 0.8f - 0.12f * static_cast<float>(i);
        PlainArea("l076_tentacle_piece_purple", &piece.transform(), {0, kTentaclePieceLength * 0.5f, 0}, {width, kTentaclePieceLength},
                  Color(0.58f, 0.3f, 0.62f, 1), kTentacleOrder + 1 + i);
        auto& box = TriggerBox(piece, {width, kTentaclePieceLength});
        box.SetOffset({0, kTentaclePieceLength * 0.5f});
        auto& body = WaterBody(piece);
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& hinge = piece.AddComponent<engine::HingeJoint2D>();
        hinge.SetConnectedBody(previous);
        auto& item = piece.AddComponent<HookableTentacle>();
        item.motorIntensity = 8.0f;
        item.motorFrequency = 2.0f;
        controller.tentacleHingeJointChain.emplace_back(&hinge);
        previous = &body;
        parent = &piece.transform();
    }
    auto& hide = Place("TentacleHideMark", lake, kTentacleHide);
    controller.spawnPoint = &root.transform();
    controller.hidePosMark = &hide.transform();
}

// The stencil region of the other side: it marks the pixels of its quad with the region's value
// (kOtherSideStencil) and draws no colour.
std::shared_ptr<engine::Material> OtherSideRegionMaterial() {
    constexpr const char* kShader = "L076/OtherSideRegion";
    auto shader = engine::Shader::Find(kShader);
    if (!shader) {
        shader = std::make_shared<engine::Shader>(kShader);
        shader->SetStencil(engine::StencilState::WriteOnly(kOtherSideStencil));
        engine::Shader::Register(shader);
    }
    auto material = std::make_shared<engine::Material>(shader);
    material->name = "l076_other_side_region";
    return material;
}

// The other side: the lake's far bank, drawn only by its own camera (it films the layer the
// hook's items move to, the main camera leaves that layer out), and shown at the right of the
// view in a small picture. Its view is stencil region kOtherSideStencil, so an item shows there
// only once its own material selects that region.
engine::Transform* BuildOtherSide(const Scenes::Templates::LevelCameraRig& rig) {
    auto& side = Place("OtherSide", nullptr, kOtherSide);
    auto* s = &side.transform();
    auto mark = [](engine::SpriteRenderer& r) { r.gameObject().SetLayer(BaseHookableItem::kOtherSideLayer); };
    mark(PlainArea("l076_other_side_sky_dusk", s, {0, 1.0f, 0}, {12, 6}, Color(0.95f, 0.82f, 0.62f, 1), -60));
    mark(PlainArea("l076_other_side_bank_green", s, {0, -2.0f, 0}, {12, 2.0f}, Color(0.36f, 0.55f, 0.3f, 1), -59));
    mark(PlainArea("l076_other_side_rubbish_heap_grey", s, {1.4f, -1.3f, 0}, {2.6f, 1.2f}, Color(0.5f, 0.48f, 0.45f, 1), -58));
    mark(PlainArea("l076_other_side_post_wood", s, {-1.5f, -0.2f, 0}, {0.3f, 3.0f}, Color(0.45f, 0.3f, 0.16f, 1), -57));
    mark(PlainArea("l076_other_side_arm_wood", s, {-1.0f, 1.2f, 0}, {1.3f, 0.25f}, Color(0.45f, 0.3f, 0.16f, 1), -57));
    auto& region = PlainArea("l076_other_side_region", s, {0, 0, 0}, {kOtherSideView, kOtherSideView}, Color(1, 1, 1, 1), -50);
    region.SetSharedMaterial(OtherSideRegionMaterial());
    mark(region);
    auto& anchor = Place("HookOnRightSide", s, {-0.5f, 0.6f, 0});
    anchor.SetLayer(BaseHookableItem::kOtherSideLayer);
    mark(PlainArea("l076_other_side_hook_silver", &anchor.transform(), {0, 0.35f, 0}, {0.1f, 0.7f}, Color(0.8f, 0.82f, 0.86f, 1), -56));

    auto picture = std::make_shared<engine::RenderTexture>(kOtherSidePixels, kOtherSidePixels, 16);
    picture->name = "L076OtherSide";
    auto& cameraObject = Place("OtherSideCamera", s, {0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(kOtherSideView * 0.5f);
    camera.SetBackgroundColor(Color(0.95f, 0.82f, 0.62f, 1));
    camera.SetCullingMask(Layer::LayerMaskOf(BaseHookableItem::kOtherSideLayer));
    camera.SetDepth(-10);
    camera.SetTargetTexture(picture);
    auto& panel = Place("OtherSidePanel", &rig.camera->transform(), {kOtherSidePanel.x, kOtherSidePanel.y, 10});
    PlainArea("l076_other_side_frame_dark", &panel.transform(), {0, 0, 0.1f}, {kOtherSidePanelSize + 0.3f, kOtherSidePanelSize + 0.3f},
              Color(0.2f, 0.16f, 0.12f, 1), 499);
    Scenes::Templates::CameraPicture("OtherSidePicture", "OtherSideImage", &panel.transform(), {kOtherSidePanelSize, kOtherSidePanelSize},
                                     picture, 500);
    return &anchor.transform();
}

void BuildSpawner(engine::Transform* lake, FishHookController& hook) {
    auto& spawnerObject = Place("FishAndRubbishSpawner", lake, kSpawner);
    auto& spawner = spawnerObject.AddComponent<FishAndRubbishSpawnController>();
    spawner.leftSpawnX = -kSpawnX;
    spawner.rightSpawnX = kSpawnX;
    spawner.spawnMinY = -kSpawnBand;
    spawner.spawnMaxY = kSpawnBand;
    spawner.leftKillX = -kKillX;
    spawner.rightKillX = kKillX;
    spawner.fishHookTrigger = &hook.transform();
    spawner.rubbishPrefabList = {Rubbish("L076RubbishCan", "l076_rubbish_can_red", {0.7f, 1.0f}, Color(0.8f, 0.2f, 0.2f, 1)),
                                 Rubbish("L076RubbishBottle", "l076_rubbish_bottle_green", {0.5f, 1.3f}, Color(0.3f, 0.65f, 0.35f, 1)),
                                 Rubbish("L076RubbishBoot", "l076_rubbish_boot_black", {1.2f, 0.9f}, Color(0.15f, 0.15f, 0.17f, 1))};
    spawner.fishPrefabList = {Fish("L076FishYellow", "l076_fish_yellow", {1.6f, 0.7f}, Color(0.95f, 0.8f, 0.25f, 1)),
                              Fish("L076FishSilver", "l076_fish_silver", {2.0f, 0.8f}, Color(0.78f, 0.8f, 0.84f, 1))};
    auto& schedule = spawnerObject.AddComponent<FishingSpawnSchedule>();
    schedule.spawner = &spawner;
}

void BuildL076() {
    // ---- the flow and its graph
    auto& flowObject = engine::GameObject::Create("L076LevelFlow");
    auto states =
        Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L076LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
    auto* interaction = states.interaction;
    fsm->Connect(*states.interaction, *states.end)->SetCondition(std::make_unique<engine::FunctionCondition>([interaction](auto*, auto*) {
        return interaction->elapsedTime() + 1e-6f >= kInteractionSeconds;
    }));

    auto& lakeObject = Place("Lake", nullptr, {0, 0, 0});
    auto* lake = &lakeObject.transform();
    BuildLake(lake);
    auto& adamAnimator = BuildAdam(lake);
    const Rod rod = BuildRod(lake, adamAnimator);
    engine::Transform* otherSideHook = BuildOtherSide(rig);
    auto& hook = BuildLineAndHook(lake, rod, otherSideHook);
    BuildTentacle(lake);
    BuildSpawner(lake, hook);
    // What the player must see: the hook (the rod is the main actor).
    hook.gameObject().AddComponent<ViewTarget>();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L076") { BuildL076(); }
