// "L040": waiting for inspiration in Adam's room. Adam paints at his canvas at the left, seated
// on his stool, the trash can beside him; his thought bubble rises over his head and, when an
// inspiration comes, grows over the middle of the wall, where that inspiration's picture turns
// in pieces until the player lines it up. The window at the upper right shows the sky (clouds
// that drift while an inspiration is on, a cloud cover that parts, birds that swoop at the end)
// between two curtains; the picture easel stands in the middle of the floor, the plant at the
// right edge.
//
// The flow runs the five level states with no timed move after "Introduction": the main actor
// sends "Interaction" after the first painting's look, "End" when the Final inspiration turns on
// and "Exit" after the final painting's look. The inspirations: Cat at 2 s for 12 s,
// GoldExperience at 18 s for 12 s, Dog at 34 s for 12 s and Final at 70 s for 2 s after
// "Interaction" (the short Final window has closed when the final picture shows, so it is the
// Final picture).
//
// Layout: see scenes/L040/L040Scene.h. Adam is the painter skeleton drawn with its parts'
// stand-in shapes, twice: seated at the canvas and on foot; the props are plain shapes named
// after what they show.
#include <exception>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L040/Container/Interaction/RoomInteractables.h"
#include "Codes/Levels/L040/Container/ViewController/InspirationControllers.h"
#include "Codes/Levels/L040/L040LevelFlow.h"
#include "Codes/Levels/L040/WaitForInspirationMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Core/EFreezeType.h"
#include "engine/animator/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/L040/L040Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L040;
using namespace Codes::Levels::L040::Container;
using namespace Codes::Levels::L040::Container::Interaction;
using namespace Codes::Levels::L040::Container::ViewController;
using namespace Scenes::L040;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using P = engine::AnimatedProperty;

constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr const char* kBack = Layer::SortingLayerName::Background;
const Color kInk(0.12f, 0.1f, 0.12f, 1);

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

using Scenes::Templates::SortAsOne;

using Scenes::Templates::TriggeredStates;

engine::ParticleSystem& Stars(engine::GameObject& go) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.loop = false;
    ps.main.playOnAwake = false;
    ps.main.duration = 0.5f;
    ps.main.startLifetime = 0.8f;
    ps.main.startSpeed = 2.0f;
    ps.main.startSize = 0.2f;
    ps.main.startColor = Color(1.0f, 0.95f, 0.4f, 1);
    ps.main.maxParticles = 16;
    ps.emission.rateOverTime = 24.0f;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.4f;
    ps.renderer().SetSortingLayerName(kMiddle);
    ps.renderer().SetSortingOrder(49);
    return ps;
}

InspirationBulb& Bulb(const std::string& name, engine::Transform* parent, const Vector3& at) {
    auto& go = Place(name, parent, at);
    auto& glass = Prop("l040_inspiration_bulb_yellow", &go.transform(), {0, 0.15f, 0}, {0.7f, 0.8f}, 50, Color(1.0f, 0.92f, 0.3f, 1));
    // One sprite, so that the whole bulb fades (a part of its own would stay drawn while the
    // bulb is transparent, and after it has faded out).
    auto& stars = Place(name + "Stars", &go.transform(), {0, 0.2f, 0});
    auto& bulb = go.AddComponent<InspirationBulb>();
    bulb.bulbRenderer = &glass;
    bulb.starParticles = &Stars(stars);
    return bulb;
}

engine::SkeletonAnimation* AdamSkeleton(engine::GameObject& go) {
    try {
        auto& animation = go.AddComponent<engine::SkeletonAnimation>();
        animation.SetSkeletonData(engine::SkeletonData::Load("AdamPainter_SkeletonData"));
        animation.SetInitialSkin("Adam_Teen_Default");
        animation.SetInitialAnimation("Idle", true);
        animation.SetSortingLayerName(kMiddle);
        animation.SetSortingOrder(30);
        return &animation;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L040: Adam is drawn as a stand-in: ") + e.what());
        AddProp("l040_adam_stand_in", &go.transform(), {0, 1.0f, 0}, {0.9f, 2.0f}, 30);
        return nullptr;
    }
}

// ---------------------------------------------------------------- the room and the sky

void BuildSky(engine::Transform* room) {
    auto& window = Place("Window", room, kWindow);
    auto* w = &window.transform();
    const float hw = kWindowWidth / 2, hh = kWindowHeight / 2;
    Prop("l040_sky_blue", w, {0, 0, 0}, {kWindowWidth, kWindowHeight}, -40, Color(0.55f, 0.78f, 0.95f, 1), kBack);
    // The clouds: two groups of the window's width, side by side; any inspiration scrolls them.
    auto& clouds = Place("Clouds", w, {-hw, 0, 0});
    auto& group1 = Place("CloudGroup1", &clouds.transform(), {0, 0, 0});
    auto& group2 = Place("CloudGroup2", &clouds.transform(), {kWindowWidth, 0, 0});
    for (auto* g : {&group1, &group2}) {
        Prop("l040_cloud_white", &g->transform(), {1.6f, 1.0f, 0}, {2.4f, 0.9f}, -38, Color(0.98f, 0.98f, 1.0f, 1), kBack);
        Prop("l040_cloud_white", &g->transform(), {5.0f, 0.1f, 0}, {2.8f, 1.0f}, -38, Color(0.98f, 0.98f, 1.0f, 1), kBack);
    }
    auto& scroll = window.AddComponent<BackgroundCloudScrollController>();
    scroll.cloudGroup1 = &group1.transform();
    scroll.cloudGroup2 = &group2.transform();
    scroll.scrollSpeed = 1.0f;
    // The grey cover: it rises out of the window while an inspiration is on.
    auto& cover = Place("CloudCover", w, {0, 0, 0});
    auto& bank = Place("CoverBank", &cover.transform(), {0, 0, 0});
    Prop("l040_cloud_cover_grey", &bank.transform(), {0, 1.2f, 0}, {kWindowWidth, 2.0f}, -37, Color(0.62f, 0.64f, 0.7f, 1), kBack);
    auto closed = Clip("Closed", 1.0f, true);
    closed->SetCurve("CoverBank", P::LocalPositionY, {{0, 0}, {1, 0}});
    auto part = Clip("Parted", 1.0f, false);
    part->SetCurve("CoverBank", P::LocalPositionY, {{0, 0}, {1, 2.4f}});
    auto reset = Clip("Closing", 1.0f, false);
    reset->SetCurve("CoverBank", P::LocalPositionY, {{0, 2.4f}, {1, 0}});
    auto& coverAnimator = cover.AddComponent<engine::Animator>();
    coverAnimator.SetController(TriggeredStates("L040CloudCover", {closed, part, reset}, {{"Part", "Parted"}, {"Reset", "Closing"}}));
    window.AddComponent<CloudCoverController>().cloudCoverAnimator = &coverAnimator;
    // The birds on the sill, who swoop up and away at the end.
    auto& outside = Place("Outside", w, {0, 0, 0});
    auto& birds = Place("Birds", &outside.transform(), {0, -hh + 0.4f, 0});
    for (float x : {-1.6f, -0.9f, 1.2f})
        Prop("l040_bird_dark", &birds.transform(), {x, 0, 0}, {0.45f, 0.3f}, -36, Color(0.2f, 0.2f, 0.25f, 1), kBack);
    auto rest = Clip("Rest", 1.0f, true);
    rest->SetCurve("Birds", P::LocalPositionY, {{0, -hh + 0.4f}, {1, -hh + 0.4f}});
    auto swoop = Clip("Swoop", 2.0f, false);
    swoop->SetCurve("Birds", P::LocalPositionY, {{0, -hh + 0.4f}, {0.6f, -hh + 0.1f}, {2.0f, hh - 0.6f}});
    swoop->SetCurve("Birds", P::LocalPositionX, {{0, 0}, {2.0f, 2.0f}});
    auto& outsideAnimator = outside.AddComponent<engine::Animator>();
    outsideAnimator.SetController(TriggeredStates("L040Outside", {rest, swoop}, {{"Swoop", "Swoop"}}));
    window.AddComponent<BirdController>().outsideAnimator = &outsideAnimator;

    // The wall around the window hides what drifts past it.
    const Color wall(0.93f, 0.84f, 0.7f, 1);
    const float left = kWindow.x - hw, right = kWindow.x + hw, bottom = kWindow.y - hh, top = kWindow.y + hh;
    const float wallLeft = -18.0f, wallRight = 18.0f, wallTop = 10.0f, wallBottom = -2.2f;
    Prop("l040_wall_peach", room, {(wallLeft + left) / 2, (wallTop + wallBottom) / 2, 0}, {left - wallLeft, wallTop - wallBottom}, -30, wall, kBack);
    Prop("l040_wall_peach", room, {(right + wallRight) / 2, (wallTop + wallBottom) / 2, 0}, {wallRight - right, wallTop - wallBottom}, -30, wall, kBack);
    Prop("l040_wall_peach", room, {kWindow.x, (top + wallTop) / 2, 0}, {kWindowWidth, wallTop - top}, -30, wall, kBack);
    Prop("l040_wall_peach", room, {kWindow.x, (bottom + wallBottom) / 2, 0}, {kWindowWidth, bottom - wallBottom}, -30, wall, kBack);
    const Color frame(0.98f, 0.98f, 0.96f, 1);
    Prop("l040_window_frame_white", w, {0, hh, 0}, {kWindowWidth + 0.4f, 0.25f}, -29, frame, kBack);
    Prop("l040_window_frame_white", w, {0, -hh, 0}, {kWindowWidth + 0.4f, 0.35f}, -29, frame, kBack);
    Prop("l040_window_frame_white", w, {-hw, 0, 0}, {0.25f, kWindowHeight}, -29, frame, kBack);
    Prop("l040_window_frame_white", w, {hw, 0, 0}, {0.25f, kWindowHeight}, -29, frame, kBack);
    Prop("l040_window_frame_white", w, {0, 0, 0}, {0.15f, kWindowHeight}, -29, frame, kBack);
    Prop("l040_floor_brown", room, {0, -6.4f, 0}, {40.0f, 8.4f}, -28, Color(0.6f, 0.44f, 0.32f, 1), kBack);
    Prop("l040_skirting_dark", room, {0, -2.25f, 0}, {40.0f, 0.2f}, -27, Color(0.45f, 0.32f, 0.24f, 1), kBack);
}

void BuildCurtains(engine::Transform* room) {
    auto* window = engine::GameObject::Find("Window");
    auto* w = window ? &window->transform() : room;
    const float hw = kWindowWidth / 2, hh = kWindowHeight / 2;
    std::vector<engine::Ref<CurtainSet>> sets;
    for (const auto& [name, side] : {std::tuple{"LeftCurtains", -1.0f}, std::tuple{"RightCurtains", 1.0f}}) {
        auto& setObject = Place(name, w, {0, 0, 0});
        auto& down = Place("CurtainDown", &setObject.transform(), {side * hw / 2, 0.1f, 0});
        Prop("l040_curtain_down_teal", &down.transform(), {0, 0, 0}, {hw + 0.2f, kWindowHeight + 0.2f}, 5, Color(0.2f, 0.55f, 0.55f, 1));
        auto& up = Place("CurtainUp", &setObject.transform(), {side * (hw + 0.1f), 0.1f, 0});
        Prop("l040_curtain_up_teal", &up.transform(), {0, 0, 0}, {0.8f, kWindowHeight + 0.2f}, 5, Color(0.18f, 0.5f, 0.5f, 1));
        auto& set = setObject.AddComponent<CurtainSet>();
        set.curtainDownTransform = &down.transform();
        set.curtainUpTransform = &up.transform();
        sets.emplace_back(&set);
    }
    Prop("l040_curtain_rod_dark", w, {0, hh + 0.35f, 0}, {kWindowWidth + 2.0f, 0.15f}, 6, Color(0.3f, 0.22f, 0.16f, 1));
    auto& touch = Place("CurtainTouch", room, kCurtainTouch);
    touch.SetLayer(Layer::LayerId::Interactables);
    auto& box = Scenes::Templates::Trigger(touch, {4.0f, 1.4f});
    auto& curtain = touch.AddComponent<CurtainInteractable>();
    curtain.curtainSets = sets;
    curtain.interactableTrigger = &box;
    curtain.interactableMoveTarget = &Scenes::Templates::WalkSpot("CurtainSpot", kCurtainSpot, {.speed = 5.0f});
    curtain.hintIconKeyName = "Grab";
    // (The zone on the floor draws nothing: the curtains are what the player sees of it.)
    touch.AddComponent<ViewLook>().pictures = {&sets[0]->transform(), &sets[1]->transform()};
    // Two teal bands beside a window read as nothing the player may touch: the wall under the
    // sill says what they are, in dark ink on the cream (under its right half, clear of the thought
    // bubble grown over the wall beside it).
    Scenes::Templates::Label("CurtainsLabel", w, {1.6f, -hh - 0.7f, 0}, "Curtains", 5.0f, {3.0f, 0.7f}, 6, Color(0.2f, 0.14f, 0.1f, 1))
        .SetSortingLayerName(kMiddle);
}

void BuildFurniture(engine::Transform* room) {
    // The picture easel with its two holders.
    auto& easelObject = Place("PictureEasel", room, kPictureEasel);
    auto* e = &easelObject.transform();
    Prop("l040_easel_leg_wood", e, {-0.7f, -0.2f, 0}, {0.15f, 2.6f}, 8, Color(0.55f, 0.38f, 0.22f, 1));
    Prop("l040_easel_leg_wood", e, {0.7f, -0.2f, 0}, {0.15f, 2.6f}, 8, Color(0.55f, 0.38f, 0.22f, 1));
    const std::vector<std::shared_ptr<engine::Sprite>> pictures = {Picture("l040_easel_picture_hills", {1.8f, 1.3f}),
                                                                   Picture("l040_easel_picture_sea", {1.8f, 1.3f}),
                                                                   Picture("l040_easel_picture_flowers", {1.8f, 1.3f})};
    EaselPainting* holders[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto& holder = Place(i == 0 ? "Painting1" : "Painting2", e, {0, 0.9f, 0});
        SortAsOne(holder, i == 0 ? kMiddle : kBack, 10);
        auto& frameObject = Place("Frame", &holder.transform(), {0, 0, 0});
        auto& frameRenderer = frameObject.AddComponent<engine::SpriteRenderer>();
        frameRenderer.SetSprite(Picture("l040_easel_frame_wood", {2.0f, 1.5f}));
        frameRenderer.SetSortingOrder(0);
        auto& pictureObject = Place("Picture", &holder.transform(), {0, 0, 0});
        auto& pictureRenderer = pictureObject.AddComponent<engine::SpriteRenderer>();
        pictureRenderer.SetSprite(pictures[0]);
        pictureRenderer.SetSortingOrder(1);
        auto& painting = holder.AddComponent<EaselPainting>();
        painting.paintingRenderer = &pictureRenderer;
        painting.sortingGroup = holder.GetComponent<engine::SortingGroup>();
        holders[i] = &painting;
    }
    auto& swing = Place("SwingPoint", e, {1.6f, 1.4f, 0});
    auto& easelTouch = Place("PictureEaselTouch", room, kPictureEaselTouch);
    easelTouch.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(easelTouch, {2.0f, 1.4f});
    auto& easel = easelTouch.AddComponent<EaselInteractable>();
    easel.painting1 = holders[0];
    easel.painting2 = holders[1];
    easel.paintingSprites = pictures;
    easel.swingPoint = &swing.transform();
    easel.hintIconKeyName = "Grab";

    // The plant, which wobbles when touched.
    auto& plantObject = Place("Plant", room, kPlant);
    auto& pot = Place("PlantLeaves", &plantObject.transform(), {0, 0, 0});
    Prop("l040_plant_pot_terracotta", &plantObject.transform(), {0, 0.4f, 0}, {1.0f, 0.8f}, 9, Color(0.78f, 0.42f, 0.28f, 1));
    Prop("l040_plant_leaves_green", &pot.transform(), {0, 1.6f, 0}, {1.6f, 1.8f}, 8, Color(0.25f, 0.6f, 0.3f, 1));
    auto still = Clip("Still", 1.0f, true);
    still->SetCurve("PlantLeaves", P::LocalRotationZ, {{0, 0}, {1, 0}});
    auto wobble = Clip("Wobble", 0.8f, false);
    wobble->SetCurve("PlantLeaves", P::LocalRotationZ, {{0, 0}, {0.2f, 8}, {0.4f, -6}, {0.6f, 3}, {0.8f, 0}});
    auto& plantAnimator = plantObject.AddComponent<engine::Animator>();
    plantAnimator.SetController(TriggeredStates("L040Plant", {still, wobble}, {{"Wobble", "Wobble"}}));
    plantObject.SetLayer(Layer::LayerId::Interactables);
    auto& plantTouch = plantObject.AddComponent<engine::BoxCollider2D>();
    plantTouch.SetIsTrigger(true);
    plantTouch.SetSize({1.6f, 1.6f});
    plantTouch.SetOffset({-0.2f, 0.2f});
    auto& plant = plantObject.AddComponent<PlantInteractable>();
    plant.plantAnimator = &plantAnimator;
    plant.hintIconKeyName = "Grab";
}

// ---------------------------------------------------------------- the inspirations

struct PieceSpec {
    const char* name;
    Vector3 at;  // on the pivot (z is the depth that parts the picture when turned)
    Vector2 size;
    Color color;
};

PerspectiveInspirationController& Puzzle(const std::string& name, EInspirationType type, const Vector3& initial,
                                         const std::vector<PieceSpec>& pieces, engine::Transform** pivotOut = nullptr) {
    auto& controllerObject = engine::GameObject::Create(name);
    auto& pivot = Place(name + "Pivot", nullptr, kBubbleEnlarged);
    SortAsOne(pivot, kMiddle, 80);
    auto& body = pivot.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetAngularDrag(10.0f);
    body.SetInertiaTensor({1, 1, 1});
    body.SetConstraints(engine::RigidbodyConstraints::FreezePosition);
    auto& controller = controllerObject.AddComponent<PerspectiveInspirationController>();
    controller.pivotRigidbody = &body;
    controller.type = type;
    controller.initialRotation = initial;
    controller.targetRotation = {0, 0, 0};
    int order = 0;
    for (const auto& p : pieces) {
        auto& pieceObject = Place(p.name, &pivot.transform(), p.at);
        auto& group = SortAsOne(pieceObject, kMiddle, order++);
        Prop(p.name, &pieceObject.transform(), {0, 0, 0}, p.size, 0, p.color);
        auto& piece = pieceObject.AddComponent<PerspectivePuzzlePiece>();
        piece.sortingGroup = &group;
        controller.puzzlePieces.emplace_back(&piece);
    }
    if (pivotOut) *pivotOut = &pivot.transform();
    return controller;
}

std::shared_ptr<engine::Prefab> LineTemplate() {
    constexpr const char* kName = "L040/PerspectiveLine";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.SetUseWorldSpace(false);
        line.SetPositionCount(2);
        line.SetStartWidth(0.08f);
        line.SetEndWidth(0.08f);
        line.SetStartColor(kInk);
        line.SetEndColor(kInk);
        line.SetSortingLayerName(kMiddle);
        line.SetSortingOrder(95);
        auto& connector = root.AddComponent<LineConnector>();
        connector.lineRenderer = &line;
        connector.offsetRange = {0.5f, 2.0f};
    });
}

void BuildInspirations() {
    const Color orange(0.95f, 0.6f, 0.25f, 1), dark(0.15f, 0.12f, 0.1f, 1), pink(0.95f, 0.6f, 0.7f, 1);
    engine::Transform* catPivot = nullptr;
    Puzzle("CatInspiration", EInspirationType::Cat, {0, 40, 0},
           {{"l040_cat_head_orange", {0, 0, 0.5f}, {2.4f, 2.0f}, orange},
            {"l040_cat_ears_orange", {0, 1.1f, -1.0f}, {2.2f, 0.7f}, Color(0.9f, 0.5f, 0.2f, 1)},
            {"l040_cat_eyes_dark", {0, 0.2f, 2.0f}, {1.2f, 0.3f}, dark}},
           &catPivot);
    Puzzle("GoldExperienceInspiration", EInspirationType::GoldExperience, {40, 0, 0},
           {{"l040_gold_figure_gold", {0, 0, 0.5f}, {1.6f, 2.6f}, Color(0.95f, 0.8f, 0.25f, 1)},
            {"l040_gold_ladybug_red", {0, 0.5f, -1.0f}, {0.6f, 0.5f}, Color(0.85f, 0.2f, 0.2f, 1)},
            {"l040_gold_hair_bun_yellow", {0, 1.5f, 1.5f}, {1.0f, 0.6f}, Color(1.0f, 0.9f, 0.45f, 1)}});
    Puzzle("DogInspiration", EInspirationType::Dog, {30, 30, 0},
           {{"l040_dog_head_brown", {0, 0, 0.5f}, {2.2f, 2.0f}, Color(0.6f, 0.42f, 0.28f, 1)},
            {"l040_dog_ears_dark", {0, 0.8f, -1.2f}, {2.8f, 0.8f}, Color(0.35f, 0.24f, 0.16f, 1)},
            {"l040_dog_nose_dark", {0, -0.3f, 1.8f}, {0.6f, 0.4f}, dark},
            {"l040_dog_tongue_pink", {0, -0.8f, 1.0f}, {0.4f, 0.5f}, pink}});
    // The Cat's whiskers, drawn for the render camera far in front of the picture.
    auto& linesObject = engine::GameObject::Create("CatLines");
    auto& container = Place("CatLineContainer", catPivot, {0, 0, 0});
    auto& cam = Place("LineRenderCamera", nullptr, kLineCamera);
    auto& lines = linesObject.AddComponent<PerspectiveLineController>();
    lines.lineTemplate = LineTemplate();
    lines.lineContainer = &container.transform();
    lines.rtCamTransform = &cam.transform();
    lines.type = EInspirationType::Cat;
    auto waypoint = [&](const char* name, const Vector3& at) { return engine::Ref<engine::Transform>(&Place(name, &container.transform(), at).transform()); };
    lines.lineGroups = {{{waypoint("WhiskerL1", {-0.4f, -0.2f, 0}), waypoint("WhiskerL2", {-1.2f, -0.1f, 0}), waypoint("WhiskerL3", {-1.9f, 0.1f, 0})}},
                        {{waypoint("WhiskerR1", {0.4f, -0.2f, 0}), waypoint("WhiskerR2", {1.9f, 0.0f, 0})}}};
}

// ---------------------------------------------------------------- Adam and his corner

LockingScalableThinkingBubbleController& ThoughtBubble() {
    auto& bubbleObject = Place("ThinkingBubble", nullptr, {0, 0, 0});
    auto* b = &bubbleObject.transform();
    // Each part is an empty holder at scale 1 with its flat shape inside: the bubble scales the
    // holders (the enlarged main bubble 4 times).
    auto disc = [](const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c,
                   int order) -> engine::Transform& {
        auto& holder = Place(name, parent, at);
        Prop(name, &holder.transform(), {0, 0, 0}, size, order, c);
        return holder.transform();
    };
    auto& bubble = bubbleObject.AddComponent<LockingScalableThinkingBubbleController>();
    bubble.subBubbleOutline0 = &disc("l040_thought_small_outline", b, {-5.4f, -1.0f, 0}, {0.42f, 0.42f}, kInk, 60);
    bubble.subBubble0 = &disc("l040_thought_small_white", b, {-5.4f, -1.0f, 0}, {0.3f, 0.3f}, Color::white(), 61);
    bubble.subBubbleOutline1 = &disc("l040_thought_mid_outline", b, {-4.7f, -0.3f, 0}, {0.62f, 0.62f}, kInk, 60);
    bubble.subBubble1 = &disc("l040_thought_mid_white", b, {-4.7f, -0.3f, 0}, {0.46f, 0.46f}, Color::white(), 61);
    auto& container = Place("MainBubbleContainer", b, {-3.3f, 1.0f, 0});
    bubble.mainBubbleContainer = &container.transform();
    bubble.enlargedMainBubbleTarget = &Place("EnlargedTarget", b, kBubbleEnlarged).transform();
    bubble.mainBubbleOutline = &disc("l040_thought_main_outline", &container.transform(), {0, 0, 0}, {2.2f, 1.4f}, kInk, 62);
    bubble.mainBubble = &disc("l040_thought_main_white", &container.transform(), {0, 0, 0}, {2.1f, 1.3f}, Color::white(), 63);
    // A dot of paint in the small bubble: Adam thinks of painting.
    disc("l040_thought_paint_dot_blue", bubble.mainBubble.get(), {0, 0, 0}, {0.5f, 0.35f}, Color(0.3f, 0.5f, 0.9f, 1), 64);
    bubble.enlargedMainBubbleScale = 4.0f;
    bubble.outlineWidth = 0.1f;
    return bubble;
}

// What the canvas shows, by the trash can's state that shows it.
struct CanvasPicture {
    const char* state;
    const char* picture;
    Color color;
};
const CanvasPicture kCanvasPictures[] = {{"Cat", "l040_canvas_cat_orange", Color(0.95f, 0.6f, 0.25f, 1)},
                                         {"Giorno", "l040_canvas_giorno_gold", Color(0.95f, 0.8f, 0.25f, 1)},
                                         {"Dog", "l040_canvas_dog_brown", Color(0.6f, 0.42f, 0.28f, 1)},
                                         {"Final", "l040_canvas_final_rainbow", Color(0.55f, 0.3f, 0.85f, 1)}};

// The painting corner's states: the blank canvas, each picture on it, and the paper crumpled
// into the trash can.
std::vector<std::shared_ptr<engine::AnimationClip>> PaintingCornerStates() {
    const auto& shown = kCanvasPictures;
    std::vector<std::shared_ptr<engine::AnimationClip>> states;
    auto blank = Clip("Blank", 1.0f, true);
    for (const auto& s : shown) blank->SetCurve(std::string("Canvas/") + s.state, P::Active, {{0, 0}});
    states.push_back(blank);
    for (const auto& s : shown) {
        auto clip = Clip(s.state, 1.0f, true);
        for (const auto& o : shown) clip->SetCurve(std::string("Canvas/") + o.state, P::Active, {{0, &o == &s ? 1.0f : 0.0f}});
        clip->SetCurve("TrashCan/CrumpledPaper", P::Active, {{0, 0}});
        states.push_back(clip);
    }
    auto crumple = Clip("Crumple", 0.6f, false);
    for (const auto& s : shown) crumple->SetCurve(std::string("Canvas/") + s.state, P::Active, {{0, 0}});
    crumple->SetCurve("TrashCan/CrumpledPaper", P::Active, {{0, 1}});
    crumple->SetCurve("TrashCan/CrumpledPaper", P::LocalPositionY, {{0, 3.0f}, {0.6f, 1.4f}});
    states.push_back(crumple);
    return states;
}

// The painting corner: the canvas, the trash can and what they show.
engine::Animator& BuildPaintingCorner(engine::Transform* room) {
    auto& corner = Place("PaintingCorner", room, {0, 0, 0});
    auto* c = &corner.transform();
    auto& canvas = Place("Canvas", c, kCanvas);
    Prop("l040_canvas_leg_wood", &canvas.transform(), {0, 1.2f, 0}, {0.15f, 3.0f}, 10, Color(0.55f, 0.38f, 0.22f, 1));
    Prop("l040_canvas_blank_white", &canvas.transform(), {0, 2.8f, 0}, {2.4f, 2.0f}, 11, Color(0.98f, 0.98f, 0.96f, 1));
    for (const auto& s : kCanvasPictures) {
        auto& picture = Place(s.state, &canvas.transform(), {0, 2.8f, 0});
        Prop(s.picture, &picture.transform(), {0, 0, 0}, {2.0f, 1.6f}, 12, s.color);
        picture.SetActive(false);
    }
    auto& can = Place("TrashCan", c, kTrashCan);
    Prop("l040_trash_can_grey", &can.transform(), {0, 0.6f, 0}, {1.2f, 1.3f}, 14, Color(0.5f, 0.55f, 0.56f, 1));
    auto& ball = Place("CrumpledPaper", &can.transform(), {0, 1.4f, 0});
    Prop("l040_crumpled_paper_white", &ball.transform(), {0, 0, 0}, {0.6f, 0.5f}, 13, Color(0.92f, 0.92f, 0.88f, 1));
    ball.SetActive(false);
    auto states = PaintingCornerStates();
    auto& trashAnimator = corner.AddComponent<engine::Animator>();
    trashAnimator.SetController(TriggeredStates(
        "L040TrashCan", states,
        {{"PaintCat", "Cat"}, {"PaintGiorno", "Giorno"}, {"PaintDog", "Dog"}, {"PaintFinal", "Final"}, {"Crumple", "Crumple"}}));
    return trashAnimator;
}

// The stool: its own picture shows while Adam stands.
struct Stool {
    engine::GameObject& stool;
    engine::GameObject& touch;
};

Stool BuildStool(engine::Transform* room) {
    auto& stoolObject = Place("Stool", room, kStool);
    auto& stoolPicture = Prop("l040_stool_wood", &stoolObject.transform(), {0, 0.5f, 0}, {1.0f, 1.0f}, 20, Color(0.62f, 0.42f, 0.25f, 1));
    auto& stoolTouch = Place("StoolTouch", room, {kStool.x, kStool.y + 0.4f, 0});
    stoolTouch.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(stoolTouch, {1.6f, 1.4f});
    auto& stool = stoolTouch.AddComponent<StoolInteractable>();
    stool.stoolRenderer = &stoolPicture;
    stool.interactableMoveTarget = &Scenes::Templates::WalkSpot("StoolSpot", kStoolSpot, {.speed = 5.0f});
    stool.hintIconKeyName = "Grab";
    // A small brown block on the brown floor reads as nothing: the floor under it says what it
    // is, in dark ink (it stays while Adam sits on it, the painting stool drawn in its place).
    Scenes::Templates::Label("StoolLabel", &stoolTouch.transform(), {0, -1.0f, 0}, "Stool", 5.0f, {2.0f, 0.7f}, 21, Color(0.16f, 0.1f, 0.06f, 1))
        .SetSortingLayerName(kMiddle);
    return {stoolObject, stoolTouch};
}

// Adam seated at the canvas: his figure, the stool under him, his shadow and his bulb.
struct SeatedAdam {
    engine::SkeletonAnimation* figure = nullptr;
    engine::SpriteRenderer* shadow = nullptr;
    InspirationBulb* bulb = nullptr;
    engine::GameObject* stool = nullptr;
};

SeatedAdam BuildSeatedAdam(engine::Transform* room) {
    SeatedAdam seatedAdam;
    auto& seated = Place("PaintingAdam", room, kStool);
    seated.transform().SetLocalScale({2.0f, 2.0f, 1});
    seatedAdam.figure = AdamSkeleton(seated);
    auto& seatedStool = Place("PaintingStool", room, kStool);
    seatedAdam.stool = &seatedStool;
    Prop("l040_painting_stool_wood", &seatedStool.transform(), {0, 0.5f, 0}, {1.0f, 1.0f}, 20, Color(0.62f, 0.42f, 0.25f, 1));
    seatedAdam.shadow = &Prop("l040_adam_shadow_dark", room, {kStool.x, kStool.y - 0.1f, 0}, {1.6f, 0.35f}, 1, Color(0.4f, 0.3f, 0.24f, 1));
    seatedAdam.bulb = &Bulb("PaintingInspirationBulb", room, {kStool.x + 0.6f, kStool.y + 4.4f, 0});
    return seatedAdam;
}

// Adam on foot, hidden while he sits: the main actor.
void BuildWalkingAdam(LockingScalableThinkingBubbleController& bubble, engine::Animator& trashAnimator, const SeatedAdam& seated) {
    auto& adam = Place("Adam", nullptr, kStoolSpot);
    adam.transform().SetPosition({kStoolSpot.x, kStoolSpot.y, -0.2f});
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    auto& standing = Place("StandingLook", &adam.transform(), {0, 0, 0});
    standing.transform().SetLocalScale({2.0f, 2.0f, 1});
    auto* standingAdam = AdamSkeleton(standing);
    auto& spineObject = Place("AdamSpine", &adam.transform(), {0, 0, 0});
    auto& spine = spineObject.AddComponent<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>();
    spine.skeletonAnimation = seated.figure;
    parts.mover.spineController = &spine;
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::OnlySelfAndWater);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    auto& standingShadow = Prop("l040_adam_shadow_dark", &adam.transform(), {0, -0.05f, 0}, {1.4f, 0.3f}, 1, Color(0.4f, 0.3f, 0.24f, 1));
    auto& standingBulb = Bulb("StandingInspirationBulb", &adam.transform(), {0.6f, 4.2f, 0});
    auto& actor = adam.AddComponent<WaitForInspirationMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.bubble = &bubble;
    actor.trashCanAnimator = &trashAnimator;
    actor.paintingAdam = seated.figure;
    actor.standingAdam = standingAdam;
    actor.paintingShadow = seated.shadow;
    actor.standingShadow = &standingShadow;
    actor.paintingInspirationBulb = seated.bulb;
    actor.standingInspirationBulb = &standingBulb;
    using Face = Scenes::Templates::WalkSpotOptions::Face;
    actor.leftEndWalkPath = &Scenes::Templates::WalkSpot("LeftEndWalkPath", kLeftEnd, {.face = Face::Left, .endFace = Face::Left, .speed = 4.0f});
    actor.rightEndWalkPath = &Scenes::Templates::WalkSpot("RightEndWalkPath", kRightEnd, {.face = Face::Right, .endFace = Face::Left, .speed = 4.0f});
    for (auto* spot : {actor.leftEndWalkPath.get(), actor.rightEndWalkPath.get()})
        spot->freezeType = Codes::Modules::InteractableSystem::Core::EFreezeType::InputOnly;
}

void BuildAdam(engine::Transform* room, LockingScalableThinkingBubbleController& bubble) {
    auto& trashAnimator = BuildPaintingCorner(room);
    const auto stool = BuildStool(room);
    const auto seated = BuildSeatedAdam(room);
    // (The stool's zone draws nothing: the stool, or the one Adam sits on, is what the player sees of it.)
    stool.touch.AddComponent<ViewLook>().pictures = {&stool.stool.transform(), &seated.stool->transform()};
    BuildWalkingAdam(bubble, trashAnimator, seated);
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    // ---- the flow: the main actor moves every state after "Introduction"
    auto& flowObject = engine::GameObject::Create("L040LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L040LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L040_A0", "L040_A1"});
    flow.inspirationTimerData = {{EInspirationType::Cat, 2.0f, 12.0f},
                                 {EInspirationType::GoldExperience, 18.0f, 12.0f},
                                 {EInspirationType::Dog, 34.0f, 12.0f},
                                 {EInspirationType::Final, 70.0f, 2.0f}};

    // ---- the page, the room's view and the inspirations' view
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.97f, 0.95f, 0.9f, 1));
    auto& roomCam = Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", {0, 0, -10}, 9.0f);
    (void)roomCam;
    auto& inspirationCam = Scenes::Templates::AddVirtualCamera(rig, "VcamInspiration", {0, 0, -10}, 9.0f);
    inspirationCam.SetPriority(11);
    flow.inspirationCam = &inspirationCam.gameObject();

    auto& room = engine::GameObject::Create("Room");
    BuildSky(&room.transform());
    BuildCurtains(&room.transform());
    BuildFurniture(&room.transform());
    // The walls around the floor Adam walks on.
    Scenes::Templates::FloorEdges(&room.transform(), kFloorLeft, kFloorRight, kFloorFront, kFloorBack, Layer::LayerId::OnlySelfAndWater);
    auto& bubble = ThoughtBubble();
    BuildInspirations();
    BuildAdam(&room.transform(), bubble);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L040") { BuildLevel(); }
