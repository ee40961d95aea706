// "L001": Adam's birth, a queue of bubbles on a bridge over water. The flow object runs the five
// level states. No code moves them on from "Introduction" or from "End", so the graph does:
// "Introduction" to "Interaction" at once, "End" to "Exit" 8 s later (time for Adam's glide,
// his final jump and the ending camera letting go of him at 7 s). The scene binds the flow's
// OnEnterIntroductionState and OnEnterEndState to the entries of "Introduction" and "End".
//
// Layout (see scenes/L001/L001Scene.h): the bridge along y 0 with the queue of 40 slots from
// its head at x 40 toward negative x; the water below (surface y -18) with a drifting boat; the
// fisherman and his fork at x -31; the back-to-talk spot further on at x -70; fences along the
// bridge's front edge, held down until the fifth fall. Three virtual cameras: the intro view of
// the bridge, the play view following Adam, and the ending view. No art exists: every picture is
// a stand-in named after what it shows.
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L001/BirthMainActorController.h"
#include "Codes/Levels/L001/Container/ViewController/BubbleQueueController.h"
#include "Codes/Levels/L001/Container/ViewController/SceneControllers.h"
#include "Codes/Levels/L001/Container/ViewController/WaterItems.h"
#include "Codes/Levels/L001/L001LevelFlow.h"
#include "Codes/Levels/Common/Characters/Mover/ForceBasedMoverController.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/WorldText.h"
#include "scenes/L001/L001Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L001;
using namespace Codes::Levels::L001::Container::ViewController;
using Scenes::Templates::AddProp;
using Scenes::Templates::FloatingBody;

engine::BoxCollider2D& Trigger(engine::GameObject& go, const engine::Vector2& size) {
    go.SetLayer(Brinvale::Constants::LayerId::Water);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

std::shared_ptr<engine::AnimatorController> AdamAnimatorController() {
    auto controller = std::make_shared<engine::AnimatorController>("L001Adam");
    controller->AddParameter("Jump", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& idle = layer.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    // The final jump off the head of the queue, out of the ending view.
    auto jump = std::make_shared<engine::AnimationClip>("Jump", 2.5f);
    jump->SetCurve("AdamLookOffset/AdamLook", engine::AnimatedProperty::LocalPositionY, {{0, 0}, {0.3f, -0.3f}, {1.2f, 7}, {2.5f, 20}},
                   engine::CurveInterpolation::Smooth);
    jump->SetCurve("AdamLookOffset/AdamLook", engine::AnimatedProperty::LocalPositionX, {{0, 0}, {2.5f, 10}});
    layer.AddState("Jump", jump);
    idle.AddTransition("Jump").If("Jump");
    return controller;
}

std::shared_ptr<engine::AnimatorController> FenceAnimatorController() {
    auto controller = std::make_shared<engine::AnimatorController>("L001Fences");
    auto& layer = controller->AddLayer("Base Layer");
    auto rise = std::make_shared<engine::AnimationClip>("Rise", 1.0f);
    rise->SetCurve("Fences", engine::AnimatedProperty::LocalScaleY, {{0, 0}, {1, 1}}, engine::CurveInterpolation::Smooth);
    layer.AddState("Rise", rise);
    return controller;
}

// What lives in the water meets only itself and the water's areas.
void KeepWaterThingsApart(int waterThings) {
    for (int layer = 0; layer < 32; ++layer)
        if (layer != waterThings && layer != Brinvale::Constants::LayerId::Water) engine::Physics2D::IgnoreLayerCollision(waterThings, layer);
}

void AddGlobalVolume(engine::GameObject& flowObject, L001LevelFlow& flow) {
    auto& volumeObject = engine::GameObject::Create("GlobalVolumeControl", &flowObject.transform());
    // The level's sounds and music follow the project's two volume parameters.
    volumeObject.AddComponent<Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit>().rptcSelector.RtpcId =
        Codes::Modules::AudioSystem::SoundEventParameterDefine::Global_Sound_Volume;
    auto& volume = volumeObject.AddComponent<Codes::Levels::Common::Audio::GlobalVolumeControl>();
    auto& bgmObject = engine::GameObject::Create("BgmVolumeUnit", &flowObject.transform());
    volume.bgmVolumeUnit = &bgmObject.AddComponent<Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit>();
    volume.bgmVolumeUnit->rptcSelector.RtpcId = Codes::Modules::AudioSystem::SoundEventParameterDefine::Global_Music_Volume;
    flow.globalVolumeControl = &volume;
}

L001LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L001LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 0.0f, .endToExit = 8.0f});
    auto& flow = flowObject.AddComponent<L001LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L001_A0", "L001_A1", "L001_A2", "L001_A3"});
    Scenes::Templates::BindStateEvent(flow, "Introduction", [f = engine::Ref<L001LevelFlow>(&flow)] {
        if (f) f->OnEnterIntroductionState();
    });
    Scenes::Templates::BindStateEvent(flow, "End", [f = engine::Ref<L001LevelFlow>(&flow)] {
        if (f) f->OnEnterEndState();
    });
    AddGlobalVolume(flowObject, flow);
    return flow;
}

Scenes::Templates::LevelCameraRig AddCameraRig() {
    auto rig = Scenes::Templates::AddLevelCameraRig(14.0f, engine::Color(0.86f, 0.92f, 0.96f, 1));
    // The frame outlines the whole view of the main camera.
    rig.frame->width = 47.0f;
    rig.frame->height = 26.0f;
    return rig;
}

void AddBridge() {
    auto& level = engine::GameObject::Create("Bridge");
    // The sky behind the bridge, over the whole stretch the camera follows Adam along.
    Scenes::Templates::PlainArea("Sky", &level.transform(), {-65, 12, 0}, {420, 70}, engine::Color(0.72f, 0.85f, 0.95f, 1), -200);
    AddProp("l001_bridge_deck_planks", &level.transform(), {-65, -0.4f, 0}, {230, 3.2f}, -10);
    AddProp("l001_bridge_railing_back", &level.transform(), {-65, 1.8f, 0}, {230, 0.4f}, -12);
    for (int i = 0; i < 12; ++i)
        AddProp("l001_bridge_pier", &level.transform(), {45.0f - 20.0f * static_cast<float>(i), -9, 0}, {1.6f, 16}, -20);
}

// Adam's figure: the baby's skeleton ("AdamBaby_SkeletonData"), or a stand-in sprite where the
// skeleton files are not there. Its feet sit 1.1 below Adam's centre through a parent of its own,
// so the figure itself rests at its local origin: a hop and the final-jump clip move it from
// there and back.
void AddAdamFigure(engine::GameObject& adam, BirthMainActorController& actor) {
    auto& lookOffset = engine::GameObject::Create("AdamLookOffset", &adam.transform());
    lookOffset.transform().SetLocalPosition({0, -1.1f, 0});
    auto& look = engine::GameObject::Create("AdamLook", &lookOffset.transform());
    look.transform().SetLocalScale({1.5f, 1.5f, 1});
    try {
        auto data = engine::SkeletonData::Load("AdamBaby_SkeletonData");
        auto& figure = look.AddComponent<engine::SkeletonAnimation>();
        figure.SetSkeletonData(data);
        figure.SetInitialAnimation("Idle", true);
        actor.adamSpriteRenderer = &figure;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L001: Adam's figure is drawn as a stand-in: ") + e.what());
        auto& sprite = look.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::CreatePlaceholder("l001_adam_baby", {200, 240}, {0.5f, 0.0f}));
        actor.adamSpriteRenderer = &sprite;
    }
}

engine::GameObject& AddAdam(int waterThings) {
    auto& adam = engine::GameObject::Create("Adam");
    adam.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& adamBody = FloatingBody(adam);
    adamBody.SetMass(1);
    adamBody.SetDrag(3);
    adam.AddComponent<engine::CircleCollider2D>().SetRadius(1.0f);
    auto& mover = adam.AddComponent<Codes::Levels::Common::Characters::Mover::ForceBasedMoverController>();
    mover.rb2d = &adamBody;
    mover.moveSpeed = 1000;
    mover.maxMoveMagnitude = 20;
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    adam.AddComponent<engine::Animator>().SetController(AdamAnimatorController());
    auto& floater = adam.AddComponent<FloatItemInWater>();
    floater.rigidbody2D = &adamBody;
    floater.SetEnabled(false);
    auto& actor = adam.AddComponent<BirthMainActorController>();
    actor.inputController = &input;
    actor.mover = &mover;
    actor.adamFloater = &floater;
    AddAdamFigure(adam, actor);
    actor.shadow = &AddProp("AdamShadow", &adam.transform(), {0, -1.0f, 0}, {1.8f, 0.5f}, -1).transform();
    auto& catchable = engine::GameObject::Create("AdamCatchable", &adam.transform());
    catchable.SetLayer(waterThings);
    catchable.AddComponent<engine::CircleCollider2D>().SetRadius(0.9f);
    catchable.AddComponent<CatchableAdamInWater>();
    return adam;
}

void AddQueue(engine::GameObject& adam) {
    auto& queueObject = engine::GameObject::Create("BubbleQueue");
    auto& head = engine::GameObject::Create("QueueHeadMark", &queueObject.transform());
    head.transform().SetLocalPosition({Scenes::L001::kQueueHeadX, 0, 0});
    auto& queue = queueObject.AddComponent<BubbleQueueController>();
    queue.adamRoot = &adam.transform();
    queue.bubbleSlotPrefab = Scenes::L001::SlotTemplate();
    queue.queueHeadMark = &head.transform();
}

void AddFences() {
    auto& fences = engine::GameObject::Create("FenceGroup");
    fences.AddComponent<engine::Animator>().SetController(FenceAnimatorController());
    fences.AddComponent<FenceGroupController>();
    auto& fenceRow = engine::GameObject::Create("Fences", &fences.transform());
    fenceRow.transform().SetLocalPosition({-65, -2.0f, 0});
    fenceRow.transform().SetLocalScale({1, 0, 1});
    AddProp("l001_fence_row", &fenceRow.transform(), {0, 0.8f, 0}, {230, 1.6f}, 5);
}

void AddWater() {
    auto& water = engine::GameObject::Create("Water");
    water.transform().SetPosition({-40, Scenes::L001::kWaterTopY - 12, 0});
    Trigger(water, {400, 24});
    water.AddComponent<WaterTriggerDetector>();
    auto& waterLook = AddProp("l001_water_river", &water.transform(), {0, 0, 0}, {400, 24}, 50);
    waterLook.SetColor(engine::Color(1, 1, 1, 0.85f));
}

void AddFisherman() {
    auto& fisherman = engine::GameObject::Create("FishermanBubble");
    fisherman.transform().SetPosition({-35, -14, 0});
    AddProp("l001_fisherman", &fisherman.transform(), {0, 0, 0}, {3.5f, 5.5f}, 40);
    auto& catchTrigger = engine::GameObject::Create("CatchTrigger");
    catchTrigger.transform().SetPosition(Scenes::L001::kCatchTriggerPosition);
    auto& fork = AddProp("l001_fork", nullptr, {-31, -11.5f, 0}, {0.6f, 4.5f}, 45);
    // The fisherman and his fork, which catches a fallen Adam and throws him back.
    fisherman.AddComponent<ViewTarget>();
    fork.gameObject().AddComponent<ViewTarget>();
    auto& fishermanController = fisherman.AddComponent<FishermanBubbleController>();
    fishermanController.catchTrigger = &Trigger(catchTrigger, {5, 6});
    fishermanController.forkSlot = &fork.transform();
    fishermanController.forkReleaseHeight = -6.0f;
}

void AddBoat(int waterThings) {
    auto& boatLane = engine::GameObject::Create("BoatLane");
    boatLane.transform().SetPosition({0, Scenes::L001::kBoatLaneY, 0});
    auto& boat = engine::GameObject::Create("Boat", &boatLane.transform());
    boat.SetLayer(waterThings);
    boat.transform().SetLocalPosition({100, -12, 0});
    auto& boatBody = boat.AddComponent<engine::Rigidbody2D>();
    boatBody.SetGravityScale(5);
    boatBody.SetMass(1.5f);
    boatBody.SetDrag(1);
    boatBody.SetAngularDrag(1);
    boatBody.SetFreezeRotation(true);
    boat.AddComponent<engine::BoxCollider2D>().SetSize({7, 1.6f});
    auto& boatFloater = boat.AddComponent<FloatItemInWater>();
    boatFloater.rigidbody2D = &boatBody;
    auto& boatController = boat.AddComponent<BoatController>();
    boatController.copInWaterPrefab = Scenes::L001::CopTemplate();
    AddProp("l001_boat_with_cop", &boat.transform(), {0, 0.6f, 0}, {7, 2.4f}, 55);
}

// The spot further on where the line sends Adam back to his place, with its three spoken lines
// hung under the camera.
void AddBackToTalk(const Scenes::Templates::LevelCameraRig& rig, const Scenes::Templates::LevelPage& page) {
    auto& backToTalkObject = engine::GameObject::Create("BackToTalk");
    backToTalkObject.transform().SetPosition(Scenes::L001::kBackToTalkPosition);
    Trigger(backToTalkObject, {6, 6});
    auto& backToTalk = backToTalkObject.AddComponent<BackToTalkController>();
    backToTalk.frame = rig.frame;
    const char* lines[] = {"Hey, no cutting in line!", "Back to your place, little one.", "Everyone waits their turn."};
    for (int i = 0; i < 3; ++i) {
        auto& lineObject = engine::GameObject::Create("TalkLine" + std::to_string(i), &rig.camera->transform());
        lineObject.transform().SetLocalPosition({0, 7, 10});
        auto& text = lineObject.AddComponent<engine::WorldText>();
        text.SetText(lines[i]);
        text.SetFontSize(24);
        text.SetColor(engine::Color(0.1f, 0.1f, 0.15f, 1));
        text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
        text.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
        text.SetSortingOrder(900);
        backToTalk.talkTextList.emplace_back(&text);
        page.zoom->parts.emplace_back(&lineObject.transform());  // on the screen through the views' zooms
    }
}

void AddViews(Scenes::Templates::LevelCameraRig& rig, engine::GameObject& adam) {
    auto& vcams = engine::GameObject::Create("VcamGroupController", rig.vcamGroup ? &rig.vcamGroup->transform() : nullptr);
    auto& group = vcams.AddComponent<VcamGroupController>();
    group.vcamIntro = &Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", {15, -4, -10}, 18.0f);
    // The play view looks ahead of Adam, wide enough to hold both the queue's bubbles along the
    // bridge, below the top sticker bar in the screen's top-right corner (its stickers reach
    // down over the top 45 % of the view's upper half), and the water under the bridge.
    group.vcamInteraction = &Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {-2, -5.5f, -10}, 16.5f, &adam.transform(), {8, -5.5f, -10});
    // The ending view holds Adam a little above its middle: at the bridge's back edge, and still
    // gliding to the head (the view trailing him to the right), his head stays below the top
    // sticker bar.
    group.vcamEnding = &Scenes::Templates::AddVirtualCamera(rig, "VcamEnding", {40, -1, -10}, 8.0f, &adam.transform(), {0, -1, -10});
}

}  // namespace

MOMENTS_LEVEL_SCENE("L001") {
    const int waterThings = Scenes::L001::WaterThingsLayer();
    KeepWaterThingsApart(waterThings);
    auto& flow = AddFlow();
    auto rig = AddCameraRig();
    // The bridge runs far past the frame: the page around the frame (the template's) hides what
    // lies outside it.
    auto page = Scenes::Templates::AddLevelTexts(rig, flow, {.titleFontSize = 14, .pageFontSize = 12});
    AddBridge();
    auto& adam = AddAdam(waterThings);
    AddQueue(adam);
    AddFences();
    AddWater();
    AddFisherman();
    AddBoat(waterThings);
    AddBackToTalk(rig, page);
    AddViews(rig, adam);
}
