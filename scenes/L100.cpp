// "L100": old Adam looks back on his life. He comes into a gallery in pain (the screen blurs and
// darkens in pulses, the opening picture dissolves), is walked in through the glass door, which
// closes and fades away, and then walks the hall of paintings of his life. While he walks the
// paintings dissolve one after another; after two minutes the screen fades out and the level ends.
//
// The flow's graph has no timed moves: "Introduction" comes with the scene's transition, the door
// moves it to "Interaction", the flow's level timer to "End" and the ending fade to "Exit".
//
// Layout: see scenes/L100/L100Scene.h.
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/LockCinemachineCameraRange.h"
#include "Codes/Levels/L100/AdamLookBackLifeMainActorController.h"
#include "Codes/Levels/L100/Container/ViewController/EndingFadeController.h"
#include "Codes/Levels/L100/Container/ViewController/IntroControllers.h"
#include "Codes/Levels/L100/L100LevelFlow.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/GameObject.h"
#include "scenes/L100/L100Scene.h"
#include "scenes/Templates/FreeWalker.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L100;
using namespace Codes::Levels::L100::Container::ViewController;
using namespace Scenes::L100;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using Face = Scenes::Templates::WalkSpotOptions::Face;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr const char* kFront = Layer::SortingLayerName::Front;
constexpr int kAdamOrder = 20;

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

// The hall: wall, floor and the paintings of the middle-aged Adam's life (their frames, painted
// areas and outlines in the colours of what they show).
void BuildGallery(engine::Transform* hall) {
    Prop("l100_gallery_wall_sage", hall, {12.0f, 3.0f, 0}, {90.0f, 22.0f}, Color(0.76f, 0.79f, 0.7f, 1), -60, kBack);
    Prop("l100_gallery_floor_oak", hall, {12.0f, kGroundY - 4.0f, 0}, {90.0f, 8.0f}, Color(0.62f, 0.48f, 0.34f, 1), -59, kBack);
    Prop("l100_gallery_skirting_brown", hall, {12.0f, kGroundY + 0.1f, 0}, {90.0f, 0.3f}, Color(0.42f, 0.3f, 0.2f, 1), -58, kBack);
    const Color scenes[] = {Color(0.42f, 0.62f, 0.82f, 1), Color(0.86f, 0.56f, 0.36f, 1), Color(0.5f, 0.72f, 0.44f, 1), Color(0.78f, 0.46f, 0.58f, 1)};
    for (int i = 0; i < 4; ++i) {
        auto& painting = Place("Painting_MiddleAge_" + std::to_string(i), hall, {kPaintingX[i], kPaintingY, 0});
        auto* p = &painting.transform();
        Prop("l100_painting_frame_gold_" + std::to_string(i), p, {0, 0, 0}, {6.4f, 4.8f}, Color(0.72f, 0.58f, 0.26f, 1), -50, kBack);
        Prop("l100_painting_canvas_" + std::to_string(i), p, {0, 0, 0}, {5.6f, 4.0f}, scenes[i], -49, kBack);
        Prop("l100_painting_outline_ink_" + std::to_string(i), p, {0, -0.6f, 0}, {3.0f, 0.12f}, Color(0.2f, 0.18f, 0.16f, 1), -48, kBack);
    }
    auto& mirror = Place("Mirror_MiddleAge", hall, {kMirrorX, kGroundY + 4.0f, 0});
    Prop("l100_mirror_frame_walnut", &mirror.transform(), {0, 0, 0}, {3.4f, 7.6f}, Color(0.36f, 0.24f, 0.15f, 1), -50, kBack);
    Prop("l100_mirror_glass_silver", &mirror.transform(), {0, 0, 0}, {2.8f, 7.0f}, Color(0.78f, 0.84f, 0.88f, 1), -49, kBack);
}

// The glass door at the hall's left end: frame, glass, the closed left wing (and its opened
// form, shown while the door stands open) and the right wing.
IntroDoorController& BuildDoor(engine::Transform* hall) {
    auto& door = Place("IntroDoor", hall, kDoor);
    auto* d = &door.transform();
    auto& frame = Prop("l100_door_frame_steel", d, {0, 4.2f, 0}, {4.6f, 8.4f}, Color(0.35f, 0.38f, 0.42f, 1), kAdamOrder + 4);
    auto& glass = Prop("l100_door_glass_pale_blue", d, {0, 4.0f, 0}, {4.0f, 7.8f}, Color(0.7f, 0.84f, 0.92f, 0.55f), kAdamOrder + 5);
    auto& closed = Place("LeftClosedDoor", d, {-1.0f, 4.0f, 0});
    auto& closedWing = Prop("l100_door_wing_left_closed_grey", &closed.transform(), {0, 0, 0}, {2.0f, 7.8f}, Color(0.55f, 0.6f, 0.66f, 0.7f),
                            kAdamOrder + 6);
    auto& opened = Place("LeftOpenedDoor", d, {-1.9f, 4.0f, 0});
    auto& openedWing = Prop("l100_door_wing_left_open_grey", &opened.transform(), {0, 0, 0}, {0.4f, 7.8f}, Color(0.55f, 0.6f, 0.66f, 0.9f),
                            kAdamOrder + 6);
    auto& rightWing = Prop("l100_door_wing_right_grey", d, {1.0f, 4.0f, 0}, {2.0f, 7.8f}, Color(0.55f, 0.6f, 0.66f, 0.7f), kAdamOrder + 6);
    auto& controller = door.AddComponent<IntroDoorController>();
    controller.leftClosedDoor = &closed.transform();
    controller.leftOpenedDoor = &opened.transform();
    controller.introWalk = &Scenes::Templates::WalkSpot("IntroWalkSpot", kIntroWalkSpot, {.face = Face::Right, .endFace = Face::Right, .speed = 3.0f});
    controller.glassRenderers = {&glass};
    controller.doorRenderers = {&closedWing, &rightWing};
    controller.doorFrameRenderers = {&frame};
    (void)openedWing;
    return controller;
}

AdamLookBackLifeMainActorController& BuildAdam(engine::Transform* hall) {
    auto& adam = Place("Adam", hall, kAdamStart);
    adam.SetLayer(Layer::LayerId::Player);
    auto [body, input, mover] = Scenes::Templates::AddFreeWalker(adam);
    auto& own = adam.AddComponent<engine::CircleCollider2D>();
    own.SetRadius(0.4f);
    own.SetOffset({0, 0.4f});
    auto& interactor = Scenes::Templates::AddReachOnChild(adam, {0, 1.2f, 0}, 1.4f, 4.2f);
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L100", .skeleton = "AdamOld_SkeletonData", .skin = AdamLookBackLifeMainActorController::kDefaultSkin,
               .sortingOrder = kAdamOrder, .scale = 1.6f, .sortingLayer = kMiddle});
    mover.spineController = spine;
    auto& actor = adam.AddComponent<AdamLookBackLifeMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    Scenes::Templates::FloorEdges(hall, kFloorLeft, kFloorRight, kGroundY - 1.6f, kGroundY + 0.8f, Layer::LayerId::Player);
    return actor;
}

// The opening: the pain pulses over the whole view (a volume under the level camera with a blur
// and a vignette) and the picture of the hospital window that dissolves with the last pulse.
void BuildPainPulse(Scenes::Templates::LevelCameraRig& rig) {
    auto profile = std::make_shared<engine::postfx::Profile>();
    profile->name = "L100PainProfile";
    profile->Add<engine::postfx::BoxBlur>().amount = 0.0f;
    profile->Add<engine::postfx::Vignette>().intensity = 0.0f;
    auto& volumeObject = Place("PainVolume", &rig.camera->transform(), {0, 0, 1});
    auto& volume = volumeObject.AddComponent<engine::postfx::Volume>();
    volume.SetProfile(profile);
    auto& picture = Prop("l100_opening_picture_hospital_white", &rig.camera->transform(), {0, 0, 10}, {32.0f, 18.0f},
                         Color(0.94f, 0.95f, 0.97f, 1), 400, kFront);
    auto dissolve = std::make_shared<engine::Material>();
    dissolve->name = "L100OpeningDissolve";
    dissolve->SetFloat(PainPulseController::kDissolve, 0.0f);
    dissolve->SetVector("_NoiseScale", {4.0f, 4.0f, 0, 0});
    picture.SetMaterial(dissolve);
    auto& pulse = volumeObject.AddComponent<PainPulseController>();
    pulse.postProcessingVolume = &volume;
    pulse.dissolvingRenderer = &picture;
    pulse.pulseValueList = {{.delay = 0.5f, .blurAmount = 3.0f, .vignetteIntensity = 0.5f, .inOutTime = 0.5f, .holdTime = 1.0f}};
}

void BuildCloseUp(Scenes::Templates::LevelCameraRig& rig, L100LevelFlow& flow) {
    auto& panel = Place("CloseUpView", &rig.camera->transform(), {kCloseUpEndX, 0, 10});
    Prop("l100_closeup_background_cream", &panel.transform(), {0, 0, 0}, {32.0f, 18.0f}, Color(0.86f, 0.82f, 0.74f, 1), 380, kFront);
    flow.cutsceneControl.cutscene1 = &panel.transform();
    flow.cutsceneControl.cutscene1SplitX = 0.0f;
    flow.cutsceneControl.cutscene1EndX = kCloseUpEndX;
    auto& empty = Place("SecondView", &rig.camera->transform(), {0, 0, 10});
    flow.cutsceneControl.cutscene2 = &empty.transform();
    flow.cutsceneControl.cutscene2SplitX = 0.0f;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
}

// The ending's filter: a sheet of warm light over the hall's wall, under the paintings and Adam,
// invisible until "End": the gallery fades out around the pictures of his life and himself.
void BuildEndingFade(Scenes::Templates::LevelCameraRig& rig, engine::GameObject& flowObject) {
    auto& filter = Prop("l100_ending_fade_filter_light", &rig.camera->transform(), {0, 2.0f, 9}, {34.0f, 14.0f}, Color(0.99f, 0.97f, 0.91f, 1),
                        -55, kBack);
    auto& fade = flowObject.AddComponent<EndingFadeController>();
    fade.fadeFilter = &filter;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L100") {
    auto& flowObject = engine::GameObject::Create("L100LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L100LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L100_A1"});
    flow.splitTime = kSplitTime;
    flow.levelLength = kLevelLength;
    flow.dissolveTimes = {{EGallery::MiddleAge, 0, 10.0f, 20.0f, 30.0f}, {EGallery::Adult, 0, 15.0f, 25.0f, 35.0f}};

    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.9f, 0.87f, 0.8f, 1));
    rig.frame->width = 31.0f;
    rig.frame->height = 17.0f;
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelTexts(rig, flow, {});
    flow.cutsceneControl.frameOutlineGroupControl = rig.frame;
    Scenes::Templates::ShootFromLevelCamera(flow, rig);

    auto& hall = Place("Gallery", nullptr, {0, 0, 0});
    BuildGallery(&hall.transform());
    BuildDoor(&hall.transform());
    auto& adam = BuildAdam(&hall.transform());
    BuildPainPulse(rig);
    BuildCloseUp(rig, flow);
    BuildEndingFade(rig, flowObject);

    auto& doorCam = Scenes::Templates::AddVirtualCamera(rig, "VcamDoor", kDoorCamera, 9.0f);
    doorCam.SetPriority(5);
    auto& interactionCam = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", kDoorCamera, 9.0f, &adam.transform(), {0, 5.0f, -10});
    interactionCam.SetPriority(10);
    auto& range = interactionCam.gameObject().AddComponent<Codes::Levels::Common::LockCinemachineCameraRange>();
    range.lockX = true;
    range.lockY = true;
    range.lockXPositionRange = {kCameraMinX, kCameraMaxX};
    range.lockYPositionRange = {0.0f, 0.0f};
    flow.interactionCam = &interactionCam;
    flow.camRange = &range;
}
