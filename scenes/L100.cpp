// "L100": old Adam looks back on his life. He comes into a gallery in pain (the screen blurs and
// darkens in pulses, the opening picture dissolves), is walked in through the glass door, which
// closes and fades away, and then walks the hall of paintings of his life. While he walks the
// paintings dissolve one after another; after two minutes the screen fades out and the level ends.
//
// The flow's graph has no timed moves: "Introduction" comes with the scene's transition, the door
// moves it to "Interaction", the flow's level timer to "End" and the ending fade to "Exit".
//
// Layout: see scenes/L100/L100Scene.h.
#include <cmath>
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/LockCinemachineCameraRange.h"
#include "Codes/Levels/L100/AdamLookBackLifeMainActorController.h"
#include "Codes/Levels/L100/Container/ViewController/CloseUpControllers.h"
#include "Codes/Levels/L100/Container/ViewController/EndingFadeController.h"
#include "Codes/Levels/L100/Container/ViewController/GalleryControllers.h"
#include "Codes/Levels/L100/Container/ViewController/IntroControllers.h"
#include "Codes/Levels/L100/Interaction/GalleryInteractables.h"
#include "Codes/Levels/L100/L100LevelFlow.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scenes/L100/L100Scene.h"
#include "scenes/Templates/FreeWalker.h"
#include "engine/render/Sprite.h"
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

// A painting of a gallery on the hall's wall: its frame, the painted mist (its material dissolves
// by a noise of "_NoiseScale"), the mist's back layer and an ink line. With `usable` it is a
// PaintingInteractable: its touch area reaches down to Adam's reach on the floor below, its
// walk-to spot stands under it.
void BuildPainting(engine::Transform* gallery, EGallery age, int index, float x, const Color& scene, bool usable) {
    const std::string key = std::string(EngineEnumName(age)) + "_" + std::to_string(index);
    auto& painting = Place("Painting_" + key, gallery, {x, kPaintingY, 0});
    auto* p = &painting.transform();
    auto& frame = Prop("l100_painting_frame_gold_" + key, p, {0, 0, 0}, {6.4f, 4.8f}, Color(0.72f, 0.58f, 0.26f, 1), -50, kBack);
    auto& mistBack = Prop("l100_painting_mist_back_" + key, p, {0, 0, 0}, {5.6f, 4.0f}, scene * 0.85f + Color(0, 0, 0, 0.15f), -49, kBack);
    auto& mist = Prop("l100_painting_canvas_" + key, p, {0, 0, 0}, {5.6f, 4.0f}, scene, -49, kBack);
    mist.SetSortingOrder(-48);
    auto material = std::make_shared<engine::Material>();
    material->name = "L100PaintingMist";
    material->SetVector(Interaction::PaintingInteractable::kNoiseScale, {2.0f, 2.0f, 0, 0});
    mist.SetMaterial(material);
    Prop("l100_painting_outline_ink_" + key, p, {0, -0.6f, 0}, {3.0f, 0.12f}, Color(0.2f, 0.18f, 0.16f, 1), -47, kBack);
    if (!usable) return;
    auto& item = Scenes::Templates::Touchable<Interaction::PaintingInteractable>(*p, {3.0f, 3.0f}, {0, -3.5f, 0}, "Look",
                                                                                 "PaintingTouch_" + key);
    item.interactTrigger = item.GetComponent<engine::Collider2D>();
    item.frameRenderer = &frame;
    item.mistRenderer = &mist;
    item.mistBackRenderer = &mistBack;
    item.gallery = age;
    item.paintingId = index;
    item.interactableMoveTarget =
        &Scenes::Templates::WalkSpot("PaintingSpot_" + key, {x, kGroundY, 0}, {.face = Face::Remain, .endFace = Face::Right, .speed = 4.0f});
}

// A gallery's mirror at the hall's right end, the reflection zone before it and its walk-to spot.
void BuildMirror(engine::Transform* gallery, EGallery age, const Color& glassColor) {
    const std::string key = EngineEnumName(age);
    auto& mirror = Place("Mirror_" + key, gallery, {kMirrorX, kGroundY + 4.0f, 0});
    Prop("l100_mirror_frame_walnut_" + key, &mirror.transform(), {0, 0, 0}, {3.4f, 7.6f}, Color(0.36f, 0.24f, 0.15f, 1), -50, kBack);
    Prop("l100_mirror_glass_silver_" + key, &mirror.transform(), {0, 0, 0}, {2.8f, 7.0f}, glassColor, -49, kBack);
    auto& item = Scenes::Templates::Touchable<Interaction::MirrorInteractable>(mirror.transform(), {3.0f, 3.0f}, {0, -2.5f, 0}, "Look",
                                                                               "MirrorTouch_" + key);
    item.interactableMoveTarget =
        &Scenes::Templates::WalkSpot("MirrorSpot_" + key, {kMirrorX, kGroundY, 0}, {.face = Face::Remain, .endFace = Face::Right, .speed = 3.0f});
    // Before the glass only, so that the reflection it moves stays within the glass.
    auto& zone = Scenes::Templates::Area("ReflectionZone_" + key, gallery, {kMirrorX, kGroundY + 0.5f, 0}, {2.4f, 2.0f});
    zone.gameObject().AddComponent<Container::Locator::ReflectionZoneLocator>();
}

// The hall (wall, floor) and its four galleries on one spot, one per stage of Adam's life: the
// middle-aged one with its four paintings, the adult one with two, the teen and the young one with
// one each; each has its mirror. Painting 0 of MiddleAge and of Adult can be looked at.
void BuildGalleries(engine::Transform* hall) {
    Prop("l100_gallery_wall_sage", hall, {12.0f, 3.0f, 0}, {90.0f, 22.0f}, Color(0.76f, 0.79f, 0.7f, 1), -60, kBack);
    Prop("l100_gallery_floor_oak", hall, {12.0f, kGroundY - 4.0f, 0}, {90.0f, 8.0f}, Color(0.62f, 0.48f, 0.34f, 1), -59, kBack);
    Prop("l100_gallery_skirting_brown", hall, {12.0f, kGroundY + 0.1f, 0}, {90.0f, 0.3f}, Color(0.42f, 0.3f, 0.2f, 1), -58, kBack);
    auto& galleries = Place("Galleries", hall, {0, 0, 0});
    auto& controller = galleries.AddComponent<GalleryController>();
    engine::Ref<engine::GameObject>* roots[] = {&controller.middleAgeGallery, &controller.adultGallery, &controller.teenGallery,
                                                &controller.youngGallery};
    const Color scenes[4][4] = {
        {Color(0.42f, 0.62f, 0.82f, 1), Color(0.86f, 0.56f, 0.36f, 1), Color(0.5f, 0.72f, 0.44f, 1), Color(0.78f, 0.46f, 0.58f, 1)},
        {Color(0.36f, 0.44f, 0.7f, 1), Color(0.74f, 0.7f, 0.4f, 1), {}, {}},
        {Color(0.9f, 0.5f, 0.3f, 1), {}, {}, {}},
        {Color(0.98f, 0.82f, 0.5f, 1), {}, {}, {}},
    };
    const int counts[] = {4, 2, 1, 1};
    const Color glass[] = {Color(0.78f, 0.84f, 0.88f, 1), Color(0.74f, 0.82f, 0.9f, 1), Color(0.8f, 0.86f, 0.86f, 1), Color(0.84f, 0.86f, 0.9f, 1)};
    for (int g = 0; g < 4; ++g) {
        const auto age = static_cast<EGallery>(g);
        auto& root = Place("Gallery_" + std::string(EngineEnumName(age)), &galleries.transform(), {0, 0, 0});
        *roots[g] = &root;
        for (int i = 0; i < counts[g]; ++i) BuildPainting(&root.transform(), age, i, kPaintingX[i], scenes[g][i], i == 0 && g < 2);
        BuildMirror(&root.transform(), age, glass[g]);
    }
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
    actor.reflectionCollider = &own;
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

// A figure of one of Adam's ages: a skeleton drawn at `order` (no controller of its own).
engine::SkeletonAnimation& AgeFigure(const std::string& name, engine::Transform* parent, const char* skeleton, const char* skin,
                                     float scale, int order, const char* layer) {
    auto& look = Place(name, parent, {0, 0, 0});
    look.transform().SetLocalScale({scale, scale, 1});
    auto& animation = look.AddComponent<engine::SkeletonAnimation>();
    animation.SetSkeletonData(engine::SkeletonData::Load(skeleton));
    animation.SetInitialSkin(skin);
    animation.SetInitialAnimation("Idle", true);
    animation.SetSortingLayerName(layer);
    animation.SetSortingOrder(order);
    return animation;
}

struct AgeLook {
    const char* skeleton;
    const char* skin;
};
constexpr AgeLook kAges[] = {{"AdamMidAge_SkeletonData", "Adam_MidAge_Formal"},
                             {"AdamDMV_SkeletonData", "Adam_Adult_Default_Briefcase"},
                             {"AdamCafeteria_SkeletonData", "Adam_Teen_Default"},
                             {"AdamCreditRoll_SkeletonData", "Adam_Young_Default"}};

// Adam's image in the mirrors: a figure of each age over the glass, following him in the zone.
void BuildReflection(engine::Transform* hall) {
    auto& reflection = Place("Reflection", hall, Vector3{kMirrorX, kGroundY, 0} + kReflectionOffset);
    auto& body = Scenes::Templates::FloatingBody(reflection);
    auto& mover = reflection.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    mover.rb2d = &body;
    auto& controller = reflection.AddComponent<ReflectionController>();
    engine::Ref<engine::SkeletonAnimation>* spines[] = {&controller.middleAgeSpine, &controller.adultSpine, &controller.teenSpine,
                                                        &controller.youngSpine};
    for (int g = 0; g < 4; ++g)
        *spines[g] = &AgeFigure("ReflectionLook_" + std::string(EngineEnumName(static_cast<EGallery>(g))), &reflection.transform(),
                                kAges[g].skeleton, kAges[g].skin, 1.1f, -48, kBack);
    auto& spine = reflection.AddComponent<AdamSpine>();
    spine.skeletonAnimation = *spines[0];
    mover.spineController = &spine;
    controller.spineMover = &mover;
    controller.spineController = &spine;
    controller.showOffset = kReflectionOffset;
}

// A close-up painting: its frame, painted areas (dissolving by "_ShowVal") and outlines.
CloseUpPaintingLook& BuildCloseUpLook(engine::Transform* parent, EGallery age, int id, const Color& scene, int slots) {
    const std::string key = std::string(EngineEnumName(age)) + "_" + std::to_string(id);
    auto& object = Place("CloseUpLook_" + key, parent, {0, 0, 0});
    auto* o = &object.transform();
    auto& look = object.AddComponent<CloseUpPaintingLook>();
    look.paintingId = id;
    look.numStickerSlots = slots;
    look.frameRenderer = &Prop("l100_closeup_frame_bronze_" + key, o, {0, 0.5f, 0}, {20.0f, 13.0f}, Color(0.5f, 0.36f, 0.14f, 1), 310, kFront);
    auto& fill = Prop("l100_closeup_canvas_" + key, o, {0, 0.5f, 0}, {18.4f, 11.4f}, scene, 311, kFront);
    auto material = std::make_shared<engine::Material>();
    material->name = "L100CloseUpDissolve";
    material->SetFloat(CloseUpPaintingLook::kShowVal, 1.0f);
    material->SetVector(CloseUpPaintingLook::kNoiseScale, {4.0f, 4.0f, 0, 0});
    fill.SetMaterial(material);
    look.fillRenderers = {&fill};
    look.outlineRenderers = {&Prop("l100_closeup_outline_ink_" + key, o, {0, -2.0f, 0}, {9.0f, 0.3f}, Color(0.2f, 0.18f, 0.16f, 1), 312, kFront)};
    return look;
}

// A trigger on the close-up layer, drawn faintly so the player sees where it lies.
engine::BoxCollider2D& CloseUpZone(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                   const Color& color) {
    auto& zone = Scenes::Templates::Area(name, parent, at, size);
    zone.gameObject().SetLayer(Layer::LayerId::CloseUp);
    Prop("l100_" + name + "_mark", &zone.transform(), {0, 0, 0}, size, color, 313, kFront);
    return zone;
}

// The sticker of the MiddleAge painting's close-up, its target zone and its blocking zone.
void BuildStickers(engine::Transform* look) {
    auto& target = CloseUpZone("StickerTargetZone", look, kTargetZone, {2.0f, 2.0f}, Color(1, 1, 1, 0.35f));
    target.gameObject().AddComponent<Container::Locator::TargetStickerZoneLocator>();
    auto& block = CloseUpZone("StickerBlockZone", look, kBlockZone, {2.0f, 2.0f}, Color(0.6f, 0.1f, 0.1f, 0.35f));
    block.gameObject().AddComponent<Container::Locator::BlockStickerZoneLocator>();
    auto& sticker = Place("Sticker", look, kStickerHome);
    sticker.SetLayer(Layer::LayerId::CloseUp);
    auto& shape = Scenes::Templates::Trigger(sticker, {1.2f, 1.2f});
    // A five-pointed star, outlined in a darker shade of its yellow (the renderer's tint).
    static const auto star = Scenes::Templates::PaintedPicture("l100_sticker_star", 48, 48, [](int x, int y, int w, int h) {
        const float dx = x + 0.5f - w * 0.5f, dy = y + 0.5f - h * 0.5f, d = std::hypot(dx, dy);
        const float outer = w * 0.5f, inner = w * 0.22f, step = 3.14159265f / 5;
        // Between a point (every second step) and the notch beside it, the edge runs straight.
        const float a = std::atan2(dx, dy) + 10 * step, t = std::fmod(a, 2 * step) / step;
        const float f = t < 1 ? t : 2 - t;
        const float edge = outer * inner / (inner + (outer - inner) * f * 1.15f);
        if (d > edge) return Color(1, 1, 1, 0);
        return d > edge - 3.0f ? Color(0.7f, 0.45f, 0.2f, 1) : Color(1, 1, 1, 1);
    });
    Prop("l100_sticker_star_yellow", &sticker.transform(), {0, 0, 0}, {1.2f, 1.2f}, Color(0.98f, 0.84f, 0.2f, 1), 320, kFront)
        .SetSprite(engine::Sprite::Create(star, {0, 0, 48, 48}, {0.5f, 0.5f}, 48.0f));
    auto& item = sticker.AddComponent<Interaction::PaintingStickerInteractable>();
    item.stickerCollider = &shape;
}

// The hand of the painting close-ups: a gravity-free body on the close-up layer with its mover and
// input, an arm below it, the open and the pinching hand under a shake point, the sticker holder,
// and its touching tip on a child.
CloseUpHandController& BuildHand(engine::Transform* root) {
    auto& hand = Place("CloseUpHand", root, kHandHome);
    hand.SetLayer(Layer::LayerId::CloseUp);
    auto& body = Scenes::Templates::FloatingBody(hand);
    body.SetMass(1);
    body.SetFreezeRotation(true);
    auto& solid = hand.AddComponent<engine::CircleCollider2D>();
    solid.SetRadius(0.5f);
    auto& mover = hand.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.rb2d = &body;
    mover.moveSpeed = 400.0f;
    auto& input = hand.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& tip = Place("CloseUpHandTip", &hand.transform(), {0, 0, 0});
    tip.SetLayer(Layer::LayerId::CloseUp);
    auto& tipCollider = tip.AddComponent<engine::CircleCollider2D>();
    tipCollider.SetRadius(0.3f);
    tipCollider.SetIsTrigger(true);
    auto& interactor = tip.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByTrigger;
    interactor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    interactor.actorCollider = &tipCollider;
    auto& arm = Place("ArmPivot", &hand.transform(), {0, -0.6f, 0});
    Prop("l100_closeup_arm_sleeve_grey", &arm.transform(), {0, -3.0f, 0}, {1.3f, 6.0f}, Color(0.5f, 0.5f, 0.54f, 1), 330, kFront);
    auto& shake = Place("ShakePoint", &hand.transform(), {0, 0, 0});
    auto& open = Place("DefaultHand", &shake.transform(), {0, 0, 0});
    Prop("l100_closeup_hand_open_skin", &open.transform(), {0, 0, 0}, {1.4f, 1.4f}, Color(0.93f, 0.78f, 0.66f, 1), 331, kFront);
    auto& pinch = Place("PinchHand", &shake.transform(), {0, 0, 0});
    Prop("l100_closeup_hand_pinch_skin", &pinch.transform(), {0, -0.1f, 0}, {1.0f, 1.2f}, Color(0.9f, 0.74f, 0.62f, 1), 331, kFront);
    auto& holder = Place("StickerContainer", &shake.transform(), {0, 0.5f, 0});
    auto& controller = hand.AddComponent<CloseUpHandController>();
    controller.handInput = &input;
    controller.smoothMover = &mover;
    controller.interactableActor = &interactor;
    controller.handRigidbody = &body;
    controller.armPivot = &arm.transform();
    controller.shakePoint = &shake.transform();
    controller.stickerContainer = &holder.transform();
    controller.defaultHandGroup = &open.transform();
    controller.pinchHandGroup = &pinch.transform();
    controller.entryExitY = kHandOutY;
    return controller;
}

// The close-ups, under the mover at the interaction camera's x: the painting close-up (a
// background per gallery and the looks of the paintings that can be looked at), the mirror's
// close-up with a reflection per age, the hand, the exit zone along the bottom and the walls that
// keep the hand in the view. They sit on the close-up layer, which meets nothing of the hall.
void BuildCloseUps(L100LevelFlow& flow) {
    flow.KeepCollisionRows();
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::CloseUp, layer, layer != Layer::LayerId::CloseUp);
    auto& root = Place("CloseUpMover", nullptr, {kDoorCamera.x, 0, 0});
    root.AddComponent<CloseUpMoverController>();
    auto* r = &root.transform();

    auto& paintingObject = Place("CloseUpPainting", r, {0, 0, 0});
    auto& painting = paintingObject.AddComponent<CloseUpPaintingController>();
    // Light walls: the page's dark title lies over them while a painting is looked at close.
    const Color backgrounds[] = {Color(0.66f, 0.62f, 0.58f, 1), Color(0.6f, 0.63f, 0.7f, 1), Color(0.7f, 0.6f, 0.57f, 1),
                                 Color(0.68f, 0.63f, 0.5f, 1)};
    for (int g = 0; g < 4; ++g)
        painting.paintingBackgrounds.push_back(&Prop("l100_closeup_background_" + std::string(EngineEnumName(static_cast<EGallery>(g))),
                                                     &paintingObject.transform(), {0, 0, 0}, {34.0f, 20.0f}, backgrounds[g], 300, kFront));
    auto& middle = BuildCloseUpLook(&paintingObject.transform(), EGallery::MiddleAge, 0, Color(0.42f, 0.62f, 0.82f, 1), 1);
    BuildStickers(&middle.transform());
    painting.middleAgePaintings = {&middle};
    painting.adultPaintings = {&BuildCloseUpLook(&paintingObject.transform(), EGallery::Adult, 0, Color(0.36f, 0.44f, 0.7f, 1), 0)};

    auto& mirrorObject = Place("CloseUpMirror", r, {0, 0, 0});
    auto* m = &mirrorObject.transform();
    Prop("l100_closeup_mirror_wall", m, {0, 0, 0}, {34.0f, 20.0f}, Color(0.66f, 0.62f, 0.58f, 1), 300, kFront);  // light, as the paintings' walls
    Prop("l100_closeup_mirror_frame_walnut", m, {0, 0, 0}, {9.0f, 16.0f}, Color(0.36f, 0.24f, 0.15f, 1), 301, kFront);
    Prop("l100_closeup_mirror_glass_silver", m, {0, 0, 0}, {8.0f, 15.0f}, Color(0.78f, 0.84f, 0.88f, 1), 302, kFront);
    auto& mirror = mirrorObject.AddComponent<CloseUpMirrorController>();
    engine::Ref<engine::GameObject>* reflections[] = {&mirror.middleAgeReflection, &mirror.adultReflection, &mirror.teenReflection,
                                                      &mirror.youngReflection};
    for (int g = 0; g < 4; ++g) {
        auto& figure = AgeFigure("CloseUpReflection_" + std::string(EngineEnumName(static_cast<EGallery>(g))), m, kAges[g].skeleton,
                                 kAges[g].skin, 3.0f, 303, kFront);
        figure.transform().SetLocalPosition({0, -6.5f, 0});
        *reflections[g] = &figure.gameObject();
    }

    BuildHand(r);
    auto& exit = Scenes::Templates::Area("CloseUpExitZone", r, kExitZone, {30.0f, 1.0f});
    exit.gameObject().SetLayer(Layer::LayerId::CloseUp);
    exit.gameObject().AddComponent<Container::Locator::CloseUpExitTriggerLocator>();
    struct Wall {
        const char* name;
        Vector3 at;
        Vector2 size;
    };
    for (const Wall& w : {Wall{"CloseUpWallLeft", {-16.5f, 0, 0}, {1.0f, 20.0f}}, Wall{"CloseUpWallRight", {16.5f, 0, 0}, {1.0f, 20.0f}},
                          Wall{"CloseUpWallTop", {0, 9.5f, 0}, {34.0f, 1.0f}}, Wall{"CloseUpWallBottom", {0, -9.6f, 0}, {34.0f, 1.0f}}}) {
        auto& wall = Place(w.name, r, w.at);
        wall.SetLayer(Layer::LayerId::CloseUp);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(w.size);
    }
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
    // The MiddleAge painting loses its frame before its picture: a close-up of it left open is
    // closed at 30 s, and the painting can no longer be looked at from 40 s.
    flow.dissolveTimes = {{EGallery::MiddleAge, 0, 20.0f, 40.0f, 30.0f}, {EGallery::Adult, 0, 60.0f, 70.0f, 80.0f}};

    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.9f, 0.87f, 0.8f, 1));
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow);
    Scenes::Templates::ShootFromLevelCamera(flow, rig);

    auto& hall = Place("Gallery", nullptr, {0, 0, 0});
    BuildGalleries(&hall.transform());
    BuildDoor(&hall.transform());
    auto& adam = BuildAdam(&hall.transform());
    BuildPainPulse(rig);
    BuildCloseUp(rig, flow);
    BuildReflection(&hall.transform());
    BuildCloseUps(flow);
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
