// "L020": Adam in the bath. A two-panel page: on the left the bathroom, the tub with Adam sitting
// in it, the spout over its left end and a duck and a cat floating at its right end; on the
// right a close-up of the faucet's handle with Adam's hand on it. The player turns the handle
// (up and down, in split mode) to let the water run and set the temperature it drifts to, and
// moves Adam's right hand (out of split mode; the interaction key switches between the two once
// the first split has finished). Warm or hot water held long enough ends the level on the warm
// or the hot picture; cold water freezes Adam on the way; water on both toys makes them swing.
//
// The flow runs the five level states. No code moves "Introduction" to "Interaction" or "End"
// to "Exit": the graph does, after kIntroductionSeconds and kEndToExit. Entering "Interaction"
// calls the flow's OnEnterInteractionState (split mode on). The handle starts closed (0
// degrees), so no water runs and the level cannot end without input. Adam's endingTimerMax is
// kEndingTimerMax (6 s): more than the 5 s a rising temperature spends in the Warm band, so the
// hot ending can be reached too.
//
// Layout: see scenes/L020/L020Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L020/Container/ViewController/BathWaterControllers.h"
#include "Codes/Levels/L020/Gameplay/SwingToys.h"
#include "Codes/Levels/L020/L020LevelFlow.h"
#include "Codes/Levels/L020/WaitInBathMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "scenes/L020/L020Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L020;
using namespace Codes::Levels::L020::Container::ViewController;
using namespace Codes::Levels::L020::Gameplay;
using namespace Scenes::L020;
using namespace Scenes::Templates::BuilderNames;

// A round drop (the water's and the vapour's particles).
std::shared_ptr<engine::Sprite> Drop() {
    static const std::shared_ptr<engine::Sprite> drop = engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l020_water_drop", 16, 16,
                                          [](int x, int y, int w, int h) {
                                              const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
                                              return engine::Color(1, 1, 1, dx * dx + dy * dy <= 1.0f ? 1.0f : 0.0f);
                                          }),
        {0, 0, 16, 16}, {0.5f, 0.5f}, 16.0f);
    return drop;
}

// A toy floating on the water: its picture and a solid box the water hits.
SwingControl& Toy(const std::string& name, engine::Transform& parent, const Vector3& at, const engine::Vector2& size, bool right) {
    auto& toy = Place(name, &parent, at);
    Scenes::Templates::AddPicture(toy, "l020_" + name, size, 30);
    toy.AddComponent<engine::BoxCollider2D>().SetSize(size);
    auto& swing = toy.AddComponent<SwingControl>();
    swing.swingAmount = kSwingAmount;
    swing.swingTime = kSwingTime;
    swing.swingIndexMax = kSwingIndexMax;
    swing.isRightSwing = right;
    return swing;
}

L020LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L020LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L020LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L020_A0", "L020_A1", "L020_A2"});
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f = engine::Ref<L020LevelFlow>(&flow)] {
        if (f) f->OnEnterInteractionState();
    });
    return flow;
}

// The camera and the page: one panel at first (the bathroom fills the frame).
void BuildCameraAndPage(L020LevelFlow& flow) {
    auto rig = Scenes::Templates::AddOnePanelPage(flow, engine::Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamBathroom", {0, 0, -10}, 9.0f);
    flow.frameOutlineControl = rig.frame;
    flow.transitionTime = kTransitionTime;
    flow.cutscene1X = kCutscene1X;
    flow.cutscene1SplitX = kCutscene1SplitX;
    flow.cutscene2X = kCutscene2X;
    flow.cutscene2SplitX = kCutscene2SplitX;
}

// The left panel: the bathroom, with the tub, its water and the spout. Gives the room's
// transform.
engine::Transform& BuildBathroom(L020LevelFlow& flow) {
    auto& bathroom = Place("Cutscene1", nullptr, {kCutscene1X, 0, 0});
    flow.cutscene1 = &bathroom;
    auto& room = bathroom.transform();
    // (The pale tiles and the floor in their own colours: the goal title and the page number are
    // read on them.)
    Scenes::Templates::PlainArea("l020_bathroom_wall_tiles", &room, {0, 2.0f, 0}, {36, 14}, engine::Color(0.72f, 0.86f, 0.9f, 1), -40);
    Scenes::Templates::PlainArea("l020_bathroom_floor", &room, {0, -7.0f, 0}, {36, 4}, engine::Color(0.66f, 0.6f, 0.56f, 1), -39);
    AddProp("l020_tub_enamel", &room, {-1.5f, -4.0f, 0}, {13, 4.0f}, 20).SetColor(engine::Color(0.97f, 0.97f, 0.97f, 1));
    AddProp("l020_bath_water", &room, {-1.5f, -2.2f, 0}, {12.4f, 0.5f}, 19).SetColor(engine::Color(0.45f, 0.7f, 0.95f, 1));
    // The water's surface: what the stream lands on (solid, no body: the particles hit it).
    auto& surface = Place("BathWaterSurface", &room, {-1.5f, kWaterTopY - 0.25f, 0});
    surface.AddComponent<engine::BoxCollider2D>().SetSize({12.4f, 0.5f});
    AddProp("l020_spout_chrome", &room, kSpout + Vector3{-0.5f, 0.1f, 0}, {1.4f, 0.5f}, 25).SetColor(engine::Color(0.6f, 0.62f, 0.66f, 1));
    AddProp("l020_spout_pipe_chrome", &room, kSpout + Vector3{-1.0f, 1.6f, 0}, {0.4f, 3.0f}, 24).SetColor(engine::Color(0.6f, 0.62f, 0.66f, 1));
    return room;
}

// Adam, sitting in the tub.
void BuildAdam(engine::Transform& room) {
    auto& adam = Place("Adam", &room, kAdam);
    auto& body = Place("AdamBody", &adam.transform(), {0, 0, 0});
    auto& shake = body.AddComponent<Codes::Levels::Common::TweenAnim::IdleShakeControl>();
    shake.shakeIntensity = 0.08f;
    shake.shakeFrequency = 20.0f;
    shake.SetEnabled(false);
    auto& torso = AddProp("l020_adam_torso_skin", &body.transform(), {0, 0, 0}, {2.2f, 2.4f}, 10);
    auto& leftArm = AddProp("l020_adam_left_arm_skin", &body.transform(), {-1.4f, -0.3f, 0}, {0.6f, 1.8f}, 11);
    auto& headObject = Place("AdamHead", &body.transform(), {0, 2.0f, 0});
    auto& head = Scenes::Templates::AddPicture(headObject, "l020_adam_head_default", {1.9f, 1.9f}, 12);
    // The body collider: the part above the water that the stream meets.
    Place("AdamCollider", &adam.transform(), {0, -0.2f, 0}).AddComponent<engine::BoxCollider2D>().SetSize({2.0f, 1.6f});
    // The frozen look: a pale, see-through sheet of ice over him (its opacity 0 until he freezes).
    auto& frozenMaskObject = Place("AdamFrozenMask", &body.transform(), {0, 0.8f, 0});
    auto& frozenMask = frozenMaskObject.AddComponent<engine::SpriteRenderer>();
    frozenMask.SetSprite(engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l020_adam_frozen_ice_mask", 28, 46,
                                          [](int x, int y, int, int) {
                                              return engine::Color(1, 1, 1, (x + y) % 9 < 2 ? 0.85f : 0.55f);
                                          }),
        {0, 0, 28, 46}, {0.5f, 0.5f}, 10.0f));
    frozenMask.SetSortingOrder(15);
    frozenMask.SetColor(engine::Color(0.75f, 0.92f, 1.0f, 0.0f));
    auto& frozen = adam.AddComponent<FrozenController>();
    frozen.frozenMask = &frozenMask;
    // His right hand: moved by its velocity, no gravity; its trigger neither blocks the water nor
    // pushes anything.
    auto& hand = Place("AdamRightHand", &room, kAdam + Vector3{1.6f, 0.2f, 0});
    auto& handBody = Scenes::Templates::FloatingBody(hand);
    auto& handCollider = hand.AddComponent<engine::CircleCollider2D>();
    handCollider.SetRadius(0.4f);
    handCollider.SetIsTrigger(true);
    auto& handPicture = Scenes::Templates::AddPicture(hand, "l020_adam_right_hand_skin", {0.9f, 0.9f}, 13);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& actor = adam.AddComponent<WaitInBathMainActorController>();
    actor.inputController = &input;
    actor.rb2dRightHand = &handBody;
    actor.head = &head;
    actor.headSpriteDefault = head.sprite();
    actor.headSpritePain = Picture("l020_adam_head_pain_purple", {1.9f, 1.9f});
    actor.headSpriteGettingHot = Picture("l020_adam_head_getting_hot_red", {1.9f, 1.9f});
    actor.headSpriteGettingWarm = Picture("l020_adam_head_getting_warm_pink", {1.9f, 1.9f});
    actor.headSpriteCold = Picture("l020_adam_head_cold_blue", {1.9f, 1.9f});
    actor.headSpriteWarm = Picture("l020_adam_head_warm_smile", {1.9f, 1.9f});
    actor.adamSegmentsSpriteRenderers = {&torso, &leftArm, &handPicture};
    actor.adamBodyShakeContainer = &shake;
    actor.endingTimerMax = kEndingTimerMax;
    actor.freezeTimerMax = kFreezeTimerMax;
}

void BuildToys(engine::Transform& room) {
    auto& duck = Toy("duck_toy_yellow", room, kDuck, {1.0f, 0.9f}, false);
    auto& cat = Toy("cat_toy_orange", room, kCat, {1.1f, 1.0f}, true);
    auto& toys = engine::GameObject::Create("DuckCatSwingManager").AddComponent<DuckCatSwingManager>();
    toys.duckSwing = &duck;
    toys.catSwing = &cat;
}

// The water: from the spout to the right, falling; every collider it hits in a frame is reported
// once (to Adam, and to the toy hit).
engine::ParticleSystem& BuildWater(L020LevelFlow& flow, engine::Transform& room) {
    auto& waterObject = Place("WaterParticles", &room, kSpout);
    auto& water = waterObject.AddComponent<engine::ParticleSystem>();
    water.main.startLifetime = 2.0f;
    water.main.startSpeed = 0.0f;
    water.main.startSize = 0.22f;
    water.main.startColor = engine::Color(0.55f, 0.78f, 1.0f, 0.9f);
    water.main.gravityModifier = kWaterGravity;
    water.main.maxParticles = 400;
    water.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    water.emission.rateOverTime = 0.0f;
    water.shape.shapeType = engine::ParticleSystemShapeType::SingleSidedEdge;
    water.shape.radius = 0.6f;
    water.shape.rotation = {0, 0, -90};
    water.collision.enabled = true;
    water.collision.bounce = 0.0f;
    water.collision.lifetimeLoss = 1.0f;
    auto& waterRenderer = waterObject.AddComponent<engine::ParticleSystemRenderer>();
    waterRenderer.sprite = Drop();
    waterRenderer.SetSortingOrder(40);
    waterObject.AddComponent<WaterParticleTrigger>();
    flow.waterParticleSystem = &waterObject;
    return water;
}

// The vapour over the bath.
engine::ParticleSystem& BuildVapour(engine::Transform& room) {
    auto& vapourObject = Place("VaporParticles", &room, {-1.5f, -1.6f, 0});
    auto& vapour = vapourObject.AddComponent<engine::ParticleSystem>();
    vapour.main.playOnAwake = false;
    vapour.main.startLifetime = 2.5f;
    vapour.main.startSpeed = 1.2f;
    vapour.main.startSize = engine::MinMaxCurve(0.5f, 0.9f);
    vapour.main.startColor = engine::Color(1, 1, 1, 0.5f);
    vapour.main.maxParticles = 80;
    vapour.emission.rateOverTime = 12.0f;
    vapour.shape.shapeType = engine::ParticleSystemShapeType::SingleSidedEdge;
    vapour.shape.radius = 5.5f;
    auto& vapourRenderer = vapourObject.AddComponent<engine::ParticleSystemRenderer>();
    vapourRenderer.sprite = Drop();
    vapourRenderer.SetSortingOrder(45);
    return vapour;
}

// The ending pictures (shown in place of the close-up, the right panel filling the frame).
// Each is Adam in his tub: the warm one smiling in a calm bath with his duck, the hot one red
// all over in a steaming, bubbling bath, jumping up with his arms raised.
void BuildEndingPictures(L020LevelFlow& flow) {
    auto& warmEnding = Place("WarmEnding", nullptr, {0, 0, 0});
    {
        auto& e = warmEnding.transform();
        // The tiles one flat light colour: the page's dark title lies over them.
        Scenes::Templates::PlainArea("l020_warm_ending_tiles_peach", &e, {0, 0, 0}, {31, 17}, engine::Color(0.98f, 0.84f, 0.7f, 1), 100);
        AddProp("l020_warm_ending_adam_torso_skin", &e, {-1.0f, -1.0f, 0}, {3.4f, 3.6f}, 102).SetColor(engine::Color(0.96f, 0.78f, 0.62f, 1));
        AddProp("l020_warm_ending_adam_head_smile", &e, {-1.0f, 2.6f, 0}, {3.0f, 3.0f}, 103).SetColor(engine::Color(0.98f, 0.8f, 0.64f, 1));
        AddProp("l020_warm_ending_adam_eyes_closed", &e, {-1.0f, 3.0f, 0}, {1.8f, 0.25f}, 104).SetColor(engine::Color(0.25f, 0.18f, 0.15f, 1));
        AddProp("l020_warm_ending_adam_smile", &e, {-1.0f, 1.9f, 0}, {1.2f, 0.3f}, 104).SetColor(engine::Color(0.75f, 0.3f, 0.3f, 1));
        AddProp("l020_warm_ending_water_calm_blue", &e, {0, -3.0f, 0}, {20.0f, 1.2f}, 105).SetColor(engine::Color(0.5f, 0.75f, 0.95f, 1));
        AddProp("l020_warm_ending_tub_enamel", &e, {0, -5.6f, 0}, {21.0f, 4.4f}, 106).SetColor(engine::Color(0.97f, 0.97f, 0.97f, 1));
        AddProp("l020_warm_ending_duck_yellow", &e, {5.5f, -2.2f, 0}, {1.8f, 1.5f}, 107).SetColor(engine::Color(1.0f, 0.85f, 0.2f, 1));
    }
    auto& hotEnding = Place("HotEnding", nullptr, {0, 0, 0});
    {
        auto& e = hotEnding.transform();
        Scenes::Templates::PlainArea("l020_hot_ending_tiles_steamed", &e, {0, 0, 0}, {31, 17}, engine::Color(0.86f, 0.86f, 0.84f, 1), 100);
        AddProp("l020_hot_ending_adam_torso_scalded", &e, {-1.0f, 0.6f, 0}, {3.4f, 4.2f}, 102).SetColor(engine::Color(0.9f, 0.2f, 0.15f, 1));
        AddProp("l020_hot_ending_adam_left_arm_up", &e, {-3.3f, 3.2f, 0}, {0.9f, 3.4f}, 102).SetColor(engine::Color(0.9f, 0.22f, 0.17f, 1));
        AddProp("l020_hot_ending_adam_right_arm_up", &e, {1.3f, 3.2f, 0}, {0.9f, 3.4f}, 102).SetColor(engine::Color(0.9f, 0.22f, 0.17f, 1));
        AddProp("l020_hot_ending_adam_head_pain", &e, {-1.0f, 4.5f, 0}, {3.0f, 3.0f}, 103).SetColor(engine::Color(0.95f, 0.25f, 0.2f, 1));
        AddProp("l020_hot_ending_adam_mouth_open", &e, {-1.0f, 4.0f, 0}, {1.0f, 0.9f}, 104).SetColor(engine::Color(0.3f, 0.05f, 0.05f, 1));
        for (int i = 0; i < 5; ++i)
            AddProp("l020_hot_ending_steam_puff", &e, {-7.0f + 3.5f * static_cast<float>(i), -0.6f + (i % 2 == 0 ? 0.0f : 1.2f), 0}, {2.2f, 1.6f}, 108)
                .SetColor(engine::Color(1, 1, 1, 0.8f));
        AddProp("l020_hot_ending_water_boiling_orange", &e, {0, -3.0f, 0}, {20.0f, 1.4f}, 105).SetColor(engine::Color(0.95f, 0.55f, 0.35f, 1));
        AddProp("l020_hot_ending_tub_enamel", &e, {0, -5.6f, 0}, {21.0f, 4.4f}, 106).SetColor(engine::Color(0.97f, 0.97f, 0.97f, 1));
    }
    flow.warmEnding = &warmEnding;
    flow.hotEnding = &hotEnding;
}

// The right panel: the faucet's handle and Adam's hand on it.
void BuildFaucetCloseUp(L020LevelFlow& flow, engine::ParticleSystem& water, engine::ParticleSystem& vapour) {
    auto& closeUp = Place("Cutscene2", nullptr, {kCutscene2X, 0, 0});
    flow.cutscene2 = &closeUp;
    AddProp("l020_faucet_closeup_tiles", &closeUp.transform(), {0.5f, 0, 0}, {13.5f, 18}, -20).SetColor(engine::Color(0.62f, 0.78f, 0.84f, 1));
    AddProp("l020_faucet_body_chrome", &closeUp.transform(), {0, -1.0f, 0}, {2.6f, 2.6f}, 0).SetColor(engine::Color(0.6f, 0.62f, 0.66f, 1));
    // The handle turns counter-clockwise as it opens hot (up, to +90 degrees: its lever points
    // left) and clockwise as it opens cold: the hot mark on the left, the cold one on the right.
    AddProp("l020_faucet_hot_mark_red", &closeUp.transform(), kFaucetHotMark, {0.8f, 0.8f}, 0).SetColor(engine::Color(0.9f, 0.2f, 0.15f, 1));
    AddProp("l020_faucet_cold_mark_blue", &closeUp.transform(), kFaucetColdMark, {0.8f, 0.8f}, 0).SetColor(engine::Color(0.2f, 0.4f, 0.9f, 1));
    auto& handle = Place("FaucetHandle", &closeUp.transform(), {0, -1.0f, 0});
    AddProp("l020_faucet_handle_lever", &handle.transform(), {0, 2.0f, 0}, {0.7f, 4.0f}, 2).SetColor(engine::Color(0.35f, 0.36f, 0.4f, 1));
    auto& wrist = Place("HandWrist", &handle.transform(), {0, 3.6f, 0});
    AddProp("l020_adam_hand_on_handle_skin", &wrist.transform(), {0, 0, 0}, {1.5f, 1.3f}, 4);
    AddProp("l020_adam_forearm_skin", &wrist.transform(), {2.6f, 0, 0}, {4.0f, 1.0f}, 3);
    auto& faucetInput = closeUp.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& faucet = closeUp.AddComponent<FaucetController>();
    faucet.faucetHandler = &handle.transform();
    faucet.handWrist = &wrist.transform();
    faucet.waterParticleSystem = &water;
    faucet.vaporParticleSystem = &vapour;
    faucet.faucetInputController = &faucetInput;
    faucet.wristRotationRange = {30.0f, 150.0f};
}

}  // namespace

MOMENTS_LEVEL_SCENE("L020") {
    auto& flow = BuildFlow();
    BuildCameraAndPage(flow);
    auto& room = BuildBathroom(flow);
    BuildAdam(room);
    BuildToys(room);
    auto& water = BuildWater(flow, room);
    auto& vapour = BuildVapour(room);
    BuildEndingPictures(flow);
    BuildFaucetCloseUp(flow, water, vapour);
}
