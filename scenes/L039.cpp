// "L039": the university orientation on a sunny lawn. The professor speaks at her lectern at the
// top left, her paper unrolling beside her, a speech bubble of gibberish over her; three bench
// rows of students below her, Adam seated on the first; the ice-cream cart with its seller at the
// lower left, left of the third row, where Adam is served at its right in the awning's shade; the
// trash bin up at the left edge; a tree giving shade at the right, clouds drifting over the sky.
// Walking past the tree to the right turns the view to the rest of the lawn.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after 1 s
// and "End" to "Exit" after 3 s; "Interaction"'s enter event is bound to the flow's
// OnEnterInteractionState (the intro view goes). "End" comes from the flow 2 s after the speech.
//
// Layout: see scenes/L039/L039Scene.h. The students (shirts in their kind's colour, trousers,
// faces with a closed and an open mouth), the ice creams and the seller are painted here; the
// other props are plain shapes named after what they show, and Adam and the professor are
// skeletons drawn with their parts' stand-in shapes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L039/Container/Interaction/LawnInteractables.h"
#include "Codes/Levels/L039/Container/ViewController/BenchControllers.h"
#include "Codes/Levels/L039/L039LevelFlow.h"
#include "Codes/Levels/L039/WaitOrientationMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/WorldText.h"
#include "scenes/L039/L039Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L039;
using namespace Codes::Levels::L039::Container;
using namespace Codes::Levels::L039::Container::Interaction;
using namespace Codes::Levels::L039::Container::ViewController;
using namespace Scenes::L039;
using namespace Scenes::Templates::BuilderNames;
// Beside the local Picture that places a picture on an object.
using Scenes::Templates::Picture;
namespace Layer = Brinvale::Constants;
using Codes::Levels::Common::IdleScaleControl;

constexpr float kIntroToInteraction = 1.0f;
constexpr float kEndToExit = 3.0f;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color = Color::white(), const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

// A picture child showing `sprite` (tinted white, so the placeholder's own colour shows).
engine::SpriteRenderer& Picture(engine::GameObject& go, const std::shared_ptr<engine::Sprite>& sprite, int order) {
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingLayerName(kMiddle);
    r.SetSortingOrder(order);
    return r;
}

engine::ParticleSystem& Drops(engine::GameObject& go, const Color& color, int order) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.loop = true;
    ps.main.playOnAwake = true;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = 0.8f;
    ps.main.startSpeed = 1.0f;
    ps.main.startSize = 0.15f;
    ps.main.startColor = color;
    ps.main.maxParticles = 10;
    ps.emission.rateOverTime = 6.0f;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.3f;
    ps.renderer().SetSortingLayerName(kMiddle);
    ps.renderer().SetSortingOrder(order);
    return ps;
}

// The shirts of the four kinds of students, by EStudentType (Blue, Green, Red, Yellow), and the
// rest of a student.
const Color kStudentColors[] = {Color(0.25f, 0.4f, 0.9f, 1), Color(0.1f, 0.5f, 0.25f, 1), Color(0.88f, 0.22f, 0.22f, 1),
                                Color(0.98f, 0.85f, 0.2f, 1)};
const Color kSkin(0.96f, 0.8f, 0.66f, 1);
const Color kTrousers(0.25f, 0.27f, 0.36f, 1);
const Color kOutline(0.12f, 0.1f, 0.12f, 1);

// A picture of `size` units painted at 40 pixels a unit by `paint(u, v)` (u, v from 0 to 1 across
// and up the picture; a clear colour leaves the pixel empty).
std::shared_ptr<engine::Sprite> Painted(const std::string& name, const Vector2& size, const std::function<Color(float, float)>& paint) {
    constexpr float kPixels = 40.0f;
    const int w = std::max(1, static_cast<int>(size.x * kPixels)), h = std::max(1, static_cast<int>(size.y * kPixels));
    auto tex = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    tex->name = name;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->SetPixel(x, y, paint((x + 0.5f) / w, (y + 0.5f) / h));
    tex->Apply(false);
    return engine::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, kPixels);
}

bool Near(float a, float b, float d) { return std::abs(a - b) < d; }
bool InEllipse(float u, float v, float cu, float cv, float ru, float rv) {
    const float du = (u - cu) / ru, dv = (v - cv) / rv;
    return du * du + dv * dv <= 1.0f;
}

// A rounded shape of `fill` with a dark rim; a head (`mouth` 1 closed, 2 open) gets eyes and a mouth.
std::shared_ptr<engine::Sprite> PaintedPart(const std::string& name, const Vector2& size, const Color& fill, int mouth = 0) {
    const float w = size.x * 40.0f, h = size.y * 40.0f, r = std::min(w, h) * 0.35f;
    return Painted(name, size, [=](float u, float v) {
        const float x = u * w, y = v * h;
        // Distance outside the rounded rectangle's inner box, in pixels.
        const float dx = std::max({r - x, 0.0f, x - (w - r)}), dy = std::max({r - y, 0.0f, y - (h - r)});
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > r) return Color(0, 0, 0, 0);
        if (d > r - 2.0f) return kOutline;
        const bool eye = mouth && Near(v, 0.62f, 0.07f) && (Near(u, 0.33f, 0.06f) || Near(u, 0.67f, 0.06f));
        const bool lips = mouth == 1 ? Near(v, 0.3f, 0.04f) && Near(u, 0.5f, 0.18f) : mouth == 2 && InEllipse(u, v, 0.55f, 0.28f, 0.12f, 0.1f);
        return eye || lips ? kOutline : fill;
    });
}

// An ice cream: a pink scoop on a cone; `melt` 0 fresh, 1 running down the cone, 2 a puddle.
std::shared_ptr<engine::Sprite> PaintedIceCream(const std::string& name, const Vector2& size, int melt) {
    const Color scoop(1.0f, 0.62f, 0.78f, 1), cone(0.82f, 0.6f, 0.32f, 1), clear(0, 0, 0, 0);
    return Painted(name, size, [=](float u, float v) {
        if (melt == 2) return InEllipse(u, v, 0.5f, 0.3f, 0.48f, 0.28f) ? scoop : InEllipse(u, v, 0.5f, 0.62f, 0.2f, 0.3f) ? cone : clear;
        if (InEllipse(u, v, 0.5f, 0.7f, 0.45f, melt ? 0.22f : 0.28f)) return scoop;
        if (melt && Near(u, 0.35f, 0.06f) && v > 0.3f && v < 0.7f) return scoop;  // a drip
        const float half = 0.4f * (v / 0.55f);  // the cone narrows to its tip at the bottom
        return v < 0.55f && Near(u, 0.5f, half) ? cone : clear;
    });
}

// The seller in a pale blue smock: arms at her sides (0), one arm held out to the right (1) or
// both hanging down (2).
std::shared_ptr<engine::Sprite> PaintedSeller(const std::string& name, int arms) {
    const Color smock(0.55f, 0.75f, 0.95f, 1), cap(0.95f, 0.95f, 0.97f, 1), clear(0, 0, 0, 0);
    return Painted(name, {1.6f, 2.0f}, [=](float u, float v) {
        if (InEllipse(u, v, 0.5f, 0.93f, 0.16f, 0.06f)) return cap;
        if (InEllipse(u, v, 0.5f, 0.8f, 0.15f, 0.12f)) return Near(v, 0.8f, 0.02f) && Near(u, 0.5f, 0.08f) ? kOutline : kSkin;
        if (Near(u, 0.5f, 0.2f) && v > 0.05f && v < 0.68f) return smock;
        const bool held = arms == 1 && u > 0.68f && u < 0.98f && Near(v, 0.5f, 0.04f);
        const bool side = arms != 1 && Near(u, 0.25f, 0.04f) && v > (arms == 2 ? 0.15f : 0.35f) && v < 0.65f;
        const bool other = Near(u, 0.75f, 0.04f) && v > (arms == 2 ? 0.15f : 0.35f) && v < 0.65f && arms != 1;
        const bool leftArm = arms == 1 && Near(u, 0.25f, 0.04f) && v > 0.35f && v < 0.65f;
        return held || side || other || leftArm ? kSkin : clear;
    });
}

// The talking lines' clip: two short strokes beside the head that swing out from it and back,
// twice a second at speed 1 (the student sets the animator's speed at every change of talking).
std::shared_ptr<engine::AnimatorController> TalkingLinesController() {
    static const std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("L039TalkingLines");
        auto& layer = c->AddLayer("Base Layer");
        auto clip = std::make_shared<engine::AnimationClip>("L039TalkingLines_Talk", 0.5f, true);
        using P = engine::AnimatedProperty;
        clip->SetCurve("Strokes", P::LocalPositionX, {{0, 0.45f}, {0.25f, 0.65f}, {0.5f, 0.45f}});
        clip->SetCurve("Strokes", P::LocalScaleY, {{0, 1.0f}, {0.25f, 0.6f}, {0.5f, 1.0f}});
        clip->SetCurve("Strokes", P::LocalRotationZ, {{0, 0}, {0.25f, -12.0f}, {0.5f, 0}});
        layer.AddState("Talk", clip);
        return c;
    }();
    return controller;
}

// One student: lower body, upper body and head on a breathing body, the animated talking lines
// beside the head, the student's own ice cream and sweat, a touch area for the ice cream.
std::shared_ptr<engine::Prefab> StudentTemplate() {
    constexpr const char* kName = "L039/Student";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        root.SetLayer(Layer::LayerId::Interactables);
        auto& touch = root.AddComponent<engine::BoxCollider2D>();
        touch.SetIsTrigger(true);
        touch.SetSize({0.6f, 1.0f});
        touch.SetOffset({0, 0.9f});
        auto& lower = Place("LowerBody", &root.transform(), {0, 0.35f, 0});
        auto& lowerR = Picture(lower, nullptr, 2);
        auto& body = Place("Body", &root.transform(), {0, 0, 0});
        auto& pulse = body.AddComponent<IdleScaleControl>();
        pulse.scaleFrequency = 2.5f;
        pulse.scaleIntensity = {0, 0.02f, 0};
        auto& upper = Place("UpperBody", &body.transform(), {0, 1.05f, 0});
        auto& upperR = Picture(upper, nullptr, 3);
        auto& head = Place("Head", &root.transform(), {0, 1.75f, 0});
        auto& headR = Picture(head, nullptr, 4);
        // The lines turn about the head's centre: mirrored for a partner on the left, they stand
        // on that side of the head, beyond its rim, as they do on the right unmirrored.
        auto& lines = Place("TalkingLines", &root.transform(), {0, 1.95f, 0});
        auto& strokes = Place("Strokes", &lines.transform(), {0.45f, 0, 0});
        Prop("l039_talking_line_upper", &strokes.transform(), {0.15f, 0.14f, 0}, {0.3f, 0.07f}, 5, Color(0.1f, 0.1f, 0.1f, 1))
            .transform().SetLocalEulerAngles({0, 0, 25});
        Prop("l039_talking_line_lower", &strokes.transform(), {0.15f, -0.14f, 0}, {0.3f, 0.07f}, 5, Color(0.1f, 0.1f, 0.1f, 1))
            .transform().SetLocalEulerAngles({0, 0, -25});
        auto& linesAnimator = lines.AddComponent<engine::Animator>();
        linesAnimator.SetController(TalkingLinesController());
        lines.SetActive(false);
        auto& ice = Place("IceCream", &root.transform(), {0.45f, 1.2f, 0});
        Prop("l039_student_ice_cream_pink", &ice.transform(), {0, 0, 0}, {0.3f, 0.5f}, 6, Color(1.0f, 0.7f, 0.8f, 1));
        ice.SetActive(false);
        auto& sweat = Place("Sweat", &root.transform(), {0, 2.1f, 0});
        auto& drops = Drops(sweat, Color(0.6f, 0.85f, 1.0f, 1), 7);
        auto& student = root.AddComponent<StudentTalkingController>();
        student.upperBody = &upperR;
        student.lowerBody = &lowerR;
        student.head = &headR;
        student.talkingLinesAnimator = &linesAnimator;
        student.scaleControl = &pulse;
        if (auto* holder = engine::GameObject::Find("StudentAppearance")) student.appearanceConstructor = holder->GetComponent<StudentAppearanceConstructor>();
        auto& hot = root.AddComponent<StudentIceCreamInteractable>();
        hot.sweatParticle = &drops;
        hot.upperBody = &upperR;
        hot.head = &headR;
        hot.lowerBody = &lowerR;
        hot.iceCream = &ice.transform();
        hot.overHeatColor = Color(1.0f, 0.55f, 0.35f, 1);
        hot.iceCreamEatPosition = {0.25f, 1.75f, 0};
        hot.iceCreamEatRotation = {0, 0, 30};
    });
}

// One free place on a bench: a touch area Adam sits down through.
std::shared_ptr<engine::Prefab> SlotTemplate() {
    constexpr const char* kName = "L039/BenchSlot";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        root.SetLayer(Layer::LayerId::Interactables);
        auto& touch = root.AddComponent<engine::BoxCollider2D>();
        touch.SetIsTrigger(true);
        touch.SetSize({1.0f, 1.0f});
        touch.SetOffset({0, 0.3f});
        Prop("l039_free_seat_mark", &root.transform(), {0, 0.15f, 0}, {0.9f, 0.12f}, 1, Color(0.85f, 0.75f, 0.45f, 1));
        auto& slot = root.AddComponent<BenchSlotInteractable>();
        slot.hintIconKeyName = "Grab";
    });
}

void BuildStudentAppearance() {
    auto& holder = engine::GameObject::Create("StudentAppearance");
    auto& ac = holder.AddComponent<StudentAppearanceConstructor>();
    // Two cuts of each kind's shirt (the second a little darker), two trousers and two faces.
    const std::pair<const char*, float> cuts[] = {{"a", 1.0f}, {"b", 0.85f}};
    const Vector2 shirt{0.9f, 0.8f}, trousers{0.8f, 0.6f}, face{0.6f, 0.6f};
    auto shade = [](Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, 1); };
    for (const auto& [cut, k] : cuts) {
        const std::string suffix = std::string("_") + cut;
        ac.blueUpperBodies.push_back(PaintedPart("l039_student_shirt_blue" + suffix, shirt, shade(kStudentColors[0], k)));
        ac.greenUpperBodies.push_back(PaintedPart("l039_student_shirt_green" + suffix, shirt, shade(kStudentColors[1], k)));
        ac.redUpperBodies.push_back(PaintedPart("l039_student_shirt_red" + suffix, shirt, shade(kStudentColors[2], k)));
        ac.studentLowerBodies.push_back(PaintedPart("l039_student_trousers" + suffix, trousers, shade(kTrousers, k)));
        ac.studentHeadPairs.emplace_back(PaintedPart("l039_student_head_idle" + suffix, face, shade(kSkin, 0.9f + 0.1f * k), 1),
                                         PaintedPart("l039_student_head_talk" + suffix, face, shade(kSkin, 0.9f + 0.1f * k), 2));
    }
    ac.yellowUpperBody = PaintedPart("l039_student_shirt_yellow", shirt, kStudentColors[3]);
    ac.johnnySprites = {Picture("l039_johnny_head", {0.6f, 0.6f}), Picture("l039_johnny_shirt", {0.9f, 0.8f}), Picture("l039_johnny_trousers", {0.8f, 0.6f})};
    ac.vickeySprites = {Picture("l039_vickey_head", {0.6f, 0.6f}), Picture("l039_vickey_shirt", {0.9f, 0.8f}), Picture("l039_vickey_trousers", {0.8f, 0.6f})};
}

// The camera, the page and the three views (the intro's over the benches, the left and the
// right half of the lawn).
void BuildCameraRig(L039LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.55f, 0.8f, 0.95f, 1));
    rig.frame->width = 31.0f;
    rig.frame->height = 17.0f;
    Scenes::Templates::AddLevelTexts(rig, flow, {.titleColor = Color(0.1f, 0.2f, 0.35f, 1), .pageColor = Color(0.1f, 0.2f, 0.35f, 1)});
    auto& introCam = Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", {-1, 0, -10}, 7.5f);
    introCam.SetPriority(11);
    auto& leftCam = Scenes::Templates::AddVirtualCamera(rig, "VcamLeft", {0, 0, -10}, 9.0f);
    auto& rightCam = Scenes::Templates::AddVirtualCamera(rig, "VcamRight", {kRightViewX, 0, -10}, 9.0f);
    flow.introCamera = &introCam.gameObject();
    flow.leftCamera = &leftCam.gameObject();
    flow.rightCamera = &rightCam.gameObject();
}

// The lawn, the sky, the clouds and the path, with the walls around it, its two halves, the
// tree and a far bench.
void BuildLawn() {
    auto& lawn = engine::GameObject::Create("Lawn");
    auto* lawnT = &lawn.transform();
    Prop("l039_sky_blue", lawnT, {16, 8.5f, 0}, {72, 8}, -30, Color(0.55f, 0.8f, 0.95f, 1), Layer::SortingLayerName::Background);
    Prop("l039_lawn_green", lawnT, {16, -3.5f, 0}, {72, 17}, -29, Color(0.45f, 0.72f, 0.35f, 1), Layer::SortingLayerName::Background);
    Prop("l039_lawn_path_sand", lawnT, {16, -7.2f, 0}, {72, 1.6f}, -28, Color(0.86f, 0.78f, 0.58f, 1), Layer::SortingLayerName::Background);
    Prop("l039_campus_building_brick", lawnT, {6, 7.2f, 0}, {14, 3.6f}, -27, Color(0.72f, 0.42f, 0.32f, 1), Layer::SortingLayerName::Background);
    Prop("l039_campus_hall_grey", lawnT, {36, 7.0f, 0}, {18, 4.0f}, -27, Color(0.62f, 0.62f, 0.66f, 1), Layer::SortingLayerName::Background);
    for (const auto& [name, at, speed] : {std::tuple{"Cloud1", Vector3{-6, 7.8f, 0}, 0.4f}, std::tuple{"Cloud2", Vector3{14, 7.2f, 0}, 0.25f},
                                          std::tuple{"Cloud3", Vector3{30, 8.0f, 0}, 0.3f}}) {
        auto& cloud = Place(name, lawnT, at);
        Prop("l039_cloud_white", &cloud.transform(), {0, 0, 0}, {4.0f, 1.4f}, -26, Color(0.97f, 0.97f, 1.0f, 1), Layer::SortingLayerName::Background);
        auto& move = cloud.AddComponent<CloudMovement>();
        move.speed = speed;
        move.positionLimitX = at.x + 12.0f;
    }
    // The walls around the lawn (Adam's feet meet them).
    const float midX = (kLawnLeft + kLawnRight) / 2, midY = (kLawnFront + kLawnBack) / 2;
    const float width = kLawnRight - kLawnLeft + 2, depth = kLawnBack - kLawnFront + 2;
    for (const auto& [name, at, size] : {std::tuple{"LawnEdgeBack", Vector3{midX, kLawnBack + 0.5f, 0}, Vector2{width, 1}},
                                         std::tuple{"LawnEdgeFront", Vector3{midX, kLawnFront - 0.5f, 0}, Vector2{width, 1}},
                                         std::tuple{"LawnEdgeLeft", Vector3{kLawnLeft - 0.5f, midY, 0}, Vector2{1, depth}},
                                         std::tuple{"LawnEdgeRight", Vector3{kLawnRight + 0.5f, midY, 0}, Vector2{1, depth}}}) {
        auto& w = Place(name, lawnT, at);
        w.SetLayer(Layer::LayerId::OnlySelfAndWater);
        w.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
    // The two halves of the lawn, each wanting its own view.
    for (const auto& [name, x, camera] : {std::tuple{"LeftCameraArea", 0.0f, EVirtualCamera::LeftCamera},
                                          std::tuple{"RightCameraArea", kRightViewX, EVirtualCamera::RightCamera}}) {
        auto& area = Scenes::Templates::Area(name, lawnT, {x, midY, 0}, {28.0f, depth + 2});
        area.gameObject().AddComponent<VirtualCameraAreaDetector>().targetCamera = camera;
    }
    // The tree at the right and its shade.
    auto& tree = Place("Tree", lawnT, kTree);
    Prop("l039_tree_trunk_brown", &tree.transform(), {0, 1.5f, 0}, {0.8f, 3.0f}, 40, Color(0.45f, 0.3f, 0.18f, 1));
    Prop("l039_tree_crown_green", &tree.transform(), {0, 4.2f, 0}, {4.5f, 3.4f}, 41, Color(0.2f, 0.5f, 0.22f, 1));
    Prop("l039_tree_shade_dark", &tree.transform(), {-0.5f, -0.6f, 0}, {5.0f, 2.2f}, -20, Color(0.28f, 0.5f, 0.24f, 1), Layer::SortingLayerName::Background);
    auto& shade = Scenes::Templates::Area("TreeShade", &tree.transform(), {-0.5f, -0.6f, 0}, {5.0f, 2.2f});
    shade.gameObject().AddComponent<ShadingAreaDetector>();
    // A bench of the other half of the lawn.
    Prop("l039_far_bench_brown", lawnT, {kRightViewX + 4, -2.0f, 0}, {6.0f, 0.5f}, 10, Color(0.55f, 0.38f, 0.22f, 1));
}

// The professor at her lectern, her paper and her speech bubble.
void BuildProfessor() {
    auto& professorObject = Place("Professor", nullptr, kProfessor);
    professorObject.SetLayer(Layer::LayerId::Interactables);
    auto* profSpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        professorObject, {.level = "L039", .skeleton = "ProfKaren_SkeletonData", .skin = "ProfKaren_Speech", .sortingOrder = 20,
                          .scale = 2.2f, .clip = "Speech_Loop", .configKey = nullptr, .sortingLayer = kMiddle});
    Prop("l039_lectern_wood", &professorObject.transform(), {1.6f, 0.9f, 0}, {1.6f, 1.8f}, 22, Color(0.5f, 0.33f, 0.2f, 1));
    auto& paperRoll = Place("PaperRoll", &professorObject.transform(), {2.3f, 1.6f, 0});
    paperRoll.transform().SetLocalScale({kPaperDrawScale, 1, 1});
    Prop("l039_paper_roll_white", &professorObject.transform(), {2.3f, 1.6f, 0}, {0.3f, 0.5f}, 24, Color(0.97f, 0.97f, 0.92f, 1));
    auto& tail = Place("PaperTail", &paperRoll.transform(), {0, 0, 0});
    Prop("l039_paper_tail_white", &tail.transform(), {0, -0.3f, 0}, {6.0f, 0.9f}, 23, Color(0.97f, 0.97f, 0.92f, 1));
    auto& bubble = Scenes::Templates::MangaBubble("SpeechBubble", &professorObject.transform(), {3.6f, 3.4f, 0}, {6.0f, 2.2f}, 60,
                                                  {.prefix = "l039", .ink = Color(0.1f, 0.1f, 0.15f, 1), .sortingLayer = kMiddle});
    auto& textObject = Place("SpeechText", bubble.inBubbleContainer.get(), {0, 0, 0});
    auto& text = textObject.AddComponent<engine::WorldText>();
    text.SetFontSize(3.2f);
    text.SetRectSize({5.4f, 1.8f});
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    text.SetColor(Color(0.1f, 0.1f, 0.15f, 1));
    text.SetSortingLayerName(kMiddle);
    text.SetSortingOrder(63);
    auto& profTouch = professorObject.AddComponent<engine::BoxCollider2D>();
    profTouch.SetIsTrigger(true);
    profTouch.SetSize({2.4f, 1.6f});
    profTouch.SetOffset({0, -0.4f});
    auto& professor = professorObject.AddComponent<ProfessorInteractable>();
    professor.talkingBubble = &bubble;
    professor.spineController = profSpine;
    professor.bubbleText = &text;
    professor.paperTail = &tail.transform();
    professor.paperTailTargetX = kPaperTailTargetX;
    professor.paperTailSpeed = kPaperTailSpeed;
    professor.hintIconKeyName = "Grab";
}

// The three bench rows the students sit on, and what tracks them.
struct Benches {
    StudentsTracker* tracker = nullptr;
    BenchSlotsController* rows[3] = {};
};

// The students and their benches (built inactive; BuildLevel wakes them last).
Benches BuildStudents() {
    BuildStudentAppearance();
    auto& trackerObject = engine::GameObject::Create("StudentsTracker");
    auto& tracker = trackerObject.AddComponent<StudentsTracker>();
    tracker.hotStudentNumber = 0;
    const std::vector<EStudentType> E(7, EStudentType::Empty);
    std::vector<EStudentType> layouts[3] = {E, E, E};
    layouts[0][1] = EStudentType::Blue;
    layouts[0][4] = EStudentType::Red;
    layouts[0][6] = EStudentType::Red;
    layouts[1][1] = EStudentType::Yellow;
    layouts[2][0] = EStudentType::Green;
    BenchSlotsController* rows[3] = {};
    engine::SortingGroup* groups[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto& rowObject = Place("BenchRow" + std::to_string(i + 1), &trackerObject.transform(), {0, kRowY[i], -0.5f});
        auto& group = rowObject.AddComponent<engine::SortingGroup>();
        group.SetSortingLayerName(kMiddle);
        group.SetSortingOrder(1);
        const float benchMid = kRowLeftX + 1.5f * (kSlotsPerRow - 1) / 2;
        Prop("l039_bench_seat_brown", &rowObject.transform(), {benchMid - 0 * kRowLeftX, 0.2f, 0}, {1.5f * kSlotsPerRow, 0.35f}, 0,
             Color(0.55f, 0.38f, 0.22f, 1));
        Prop("l039_bench_leg_left", &rowObject.transform(), {kRowLeftX - 0.2f, -0.15f, 0}, {0.25f, 0.6f}, 0, Color(0.4f, 0.27f, 0.16f, 1));
        Prop("l039_bench_leg_right", &rowObject.transform(), {kRowLeftX + 1.5f * (kSlotsPerRow - 1) + 0.2f, -0.15f, 0}, {0.25f, 0.6f}, 0,
             Color(0.4f, 0.27f, 0.16f, 1));
        auto& left = Place("LeftPoint", &rowObject.transform(), {kRowLeftX, 0, 0});
        auto& holder = Place("BenchSlots", &rowObject.transform(), {0, 0, 0});
        rowObject.SetActive(false);
        auto& row = rowObject.AddComponent<BenchSlotsController>();
        row.leftPoint = &left.transform();
        row.benchSlotsHolder = &holder.transform();
        row.studentPrefab = StudentTemplate();
        row.interactableSlotPrefab = SlotTemplate();
        row.rowNumber = i + 1;
        row.numberOfSlots = kSlotsPerRow;
        row.studentTypeList = layouts[i];
        rows[i] = &row;
        groups[i] = &group;
    }
    tracker.firstRow = groups[0];
    tracker.secondRow = groups[1];
    tracker.thirdRow = groups[2];
    Benches benches{&tracker, {}};
    for (int i = 0; i < 3; ++i) benches.rows[i] = rows[i];
    return benches;
}

// The ice-cream cart and its seller, and the trash bin.
void BuildCartAndBin() {
    auto& cartObject = Place("IceCreamCart", nullptr, kCart);
    Prop("l039_cart_body_white", &cartObject.transform(), {0, 0.8f, 0}, {2.6f, 1.4f}, 30, Color(0.95f, 0.95f, 0.97f, 1));
    Prop("l039_cart_awning_pink", &cartObject.transform(), {0, 3.7f, 0}, {3.0f, 0.5f}, 32, Color(0.95f, 0.55f, 0.7f, 1));
    auto& sellerObject = Place("Seller", &cartObject.transform(), {0, 2.2f, 0});
    auto& seller = Picture(sellerObject, PaintedSeller("l039_seller_idle", 0), 29);
    sellerObject.AddComponent<IdleScaleControl>().scaleFrequency = 2.5f;
    auto& cartIceObject = Place("SellerIceCream", &cartObject.transform(), {0.9f, 7.5f, 0});
    auto& cartIce = Picture(cartIceObject, PaintedIceCream("l039_seller_ice_cream", {0.4f, 0.6f}, 0), 33);
    cartIceObject.transform().SetLocalScale({1, 1, 1});
    // Adam is served at the cart's right, in the shade of its awning.
    Prop("l039_cart_shade_dark", &cartObject.transform(), {2.2f, -0.2f, 0}, {4.4f, 2.0f}, -20, Color(0.28f, 0.5f, 0.24f, 1),
         Layer::SortingLayerName::Background);
    auto& cartShade = Scenes::Templates::Area("CartShade", &cartObject.transform(), {2.2f, -0.2f, 0}, {4.4f, 2.0f});
    cartShade.gameObject().AddComponent<ShadingAreaDetector>();
    auto& front = Scenes::Templates::Area("CartFront", &cartObject.transform(), {2.0f, -0.3f, 0}, {5.6f, 2.6f});
    auto& detector = front.gameObject().AddComponent<AdamDetector>();
    auto& cartTouch = Place("CartTouch", &cartObject.transform(), {2.7f, -0.1f, 0});
    cartTouch.SetLayer(Layer::LayerId::Interactables);
    Scenes::Templates::Trigger(cartTouch, {1.6f, 1.2f});
    auto& cart = cartTouch.AddComponent<IceCreamCartInteractable>();
    cart.seller = &seller;
    cart.iceCream = &cartIce;
    cart.sellerIceCreamSprite = PaintedSeller("l039_seller_offering", 1);
    cart.sellerHandsDownSprite = PaintedSeller("l039_seller_hands_down", 2);
    cart.adamDetector = &detector;
    cart.iceCreamHiddenY = 7.5f - 5.0f;
    cart.iceCreamShownY = 7.0f - 5.0f;
    cart.hintIconKeyName = "Grab";

    auto& binObject = Place("TrashBin", nullptr, kTrashBin);
    binObject.SetLayer(Layer::LayerId::Interactables);
    auto& binPicture = Place("BinPicture", &binObject.transform(), {0, 0.7f, 0});
    Prop("l039_trash_bin_grey", &binPicture.transform(), {0, 0, 0}, {1.2f, 1.4f}, 31, Color(0.45f, 0.5f, 0.5f, 1));
    // A lid with its grip over the body, and the body's ribs: a bin, not a grey slab on the grass.
    Prop("l039_trash_bin_lid_dark", &binPicture.transform(), {0, 0.7f, 0}, {1.4f, 0.24f}, 32, Color(0.25f, 0.28f, 0.28f, 1));
    Prop("l039_trash_bin_grip_dark", &binPicture.transform(), {0, 0.88f, 0}, {0.4f, 0.12f}, 32, Color(0.25f, 0.28f, 0.28f, 1));
    for (float x : {-0.3f, 0.3f})
        Prop("l039_trash_bin_rib_dark", &binPicture.transform(), {x, -0.1f, 0}, {0.08f, 0.9f}, 32, Color(0.32f, 0.36f, 0.36f, 1));
    auto& binIceObject = Place("BinIceCream", &binObject.transform(), {0, 2.2f, 0});
    auto& binIce = Picture(binIceObject, PaintedIceCream("l039_bin_ice_cream", {0.4f, 0.6f}, 0), 30);
    Scenes::Templates::Trigger(binObject, {1.6f, 1.4f});
    auto& bin = binObject.AddComponent<TrashBinInteractable>();
    bin.trashBin = &binPicture.transform();
    bin.iceCream = &binIce;
    bin.hintIconKeyName = "Grab";
}

// Seated Adam's controller and the ice cream's three looks, which the walking Adam shares.
struct SeatedAdam {
    AdamBenchController* controller = nullptr;
    std::shared_ptr<engine::Sprite> fresh, melting, melted;
};

// Adam seated: the figure on its bench slot, with its own input.
SeatedAdam BuildSeatedAdam(BenchSlotsController* const (&rows)[3]) {
    auto& seatedObject = Place("AdamSeated", nullptr, {0, 0, 0});
    auto& seatedInput = seatedObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& visual = Place("SeatedVisual", &seatedObject.transform(), {0, 0, 0});
    Prop("l039_adam_seated_trousers", &visual.transform(), {0, 0.4f, 0}, {0.8f, 0.6f}, 10, Color(0.23f, 0.23f, 0.31f, 1));
    auto& seatedBody = Place("SeatedBody", &visual.transform(), {0, 0, 0});
    auto& seatedPulse = seatedBody.AddComponent<IdleScaleControl>();
    seatedPulse.scaleFrequency = 2.5f;
    auto& upperObject = Place("SeatedUpperBody", &seatedBody.transform(), {0, 1.1f, 0});
    auto& upper = Picture(upperObject, Picture("l039_adam_shirt_blue", {0.9f, 0.85f}), 11);
    auto& headObject = Place("SeatedHead", &visual.transform(), {0, 1.85f, 0});
    auto& head = Picture(headObject, Picture("l039_adam_head", {0.65f, 0.65f}), 12);
    auto& seatedIceObject = Place("SeatedIceCream", &visual.transform(), {0.55f, 1.4f, 0});
    auto& seatedIce = Picture(seatedIceObject, nullptr, 13);
    auto& seatedSweatObject = Place("SeatedSweat", &visual.transform(), {0, 2.3f, 0});
    auto& seatedSweat = Drops(seatedSweatObject, Color(0.6f, 0.85f, 1.0f, 1), 14);
    seatedSweatObject.SetActive(false);
    auto& seatedMeltObject = Place("SeatedMelting", &seatedIceObject.transform(), {0, -0.3f, 0});
    auto& seatedMelt = Drops(seatedMeltObject, Color(1.0f, 0.75f, 0.85f, 1), 14);
    seatedMeltObject.SetActive(false);
    auto& seated = seatedObject.AddComponent<AdamBenchController>();
    seated.inputController = &seatedInput;
    seated.firstRow = rows[0];
    seated.secondRow = rows[1];
    seated.thirdRow = rows[2];
    seated.visualHolder = &visual.transform();
    seated.upperBody = &upper;
    seated.head = &head;
    seated.iceCream = &seatedIce;
    seated.sweatParticle = &seatedSweat;
    seated.meltingParticle = &seatedMelt;
    const auto fresh = PaintedIceCream("l039_ice_cream_fresh", {0.35f, 0.6f}, 0);
    const auto melting = PaintedIceCream("l039_ice_cream_melting", {0.4f, 0.55f}, 1);
    const auto melted = PaintedIceCream("l039_ice_cream_melted", {0.45f, 0.35f}, 2);
    seated.iceCreamOriginalSprite = fresh;
    seated.iceCreamMeltingSprite = melting;
    seated.iceCreamMeltedSprite = melted;
    seated.initialCoordinate = {1, 2};
    return {&seated, fresh, melting, melted};
}

// Adam on foot, hidden while he sits.
engine::GameObject& BuildWalkingAdam(const SeatedAdam& seatedAdam, StudentsTracker& tracker) {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    adam.transform().SetPosition({kAdamStart.x, kAdamStart.y, -0.2f});
    // Built inactive: the actor's creation copies the skeleton's material, which it can only do
    // once its fields are set.
    adam.SetActive(false);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        adam, {.level = "L039", .skeleton = "AdamStudent_SkeletonData", .skin = "Adam_Teen_Default", .sortingOrder = 1, .scale = 2.0f,
               .sortingLayer = kMiddle});
    parts.mover.spineController = spine;
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::OnlySelfAndWater);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    auto& effects = Place("WalkingEffects", &adam.transform(), {0, 0, 0});
    auto& handIce = Place("HandIceCream", &effects.transform(), {0.7f, 2.6f, 0});
    auto& handIceR = Picture(handIce, seatedAdam.fresh, 5);
    auto& sweatObject = Place("Sweat", &effects.transform(), {0, 4.0f, 0});
    auto& sweat = Drops(sweatObject, Color(0.6f, 0.85f, 1.0f, 1), 6);
    auto& meltObject = Place("Melting", &handIce.transform(), {0, -0.3f, 0});
    auto& melt = Drops(meltObject, Color(1.0f, 0.75f, 0.85f, 1), 6);
    meltObject.SetActive(false);
    auto& actor = adam.AddComponent<WaitOrientationMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    if (spine) {
        auto* mesh = spine->gameObject().GetComponent<engine::SkeletonAnimation>();
        actor.spineMesh = mesh;
        // The walking figure's own material (a copy of the sprites' default it would draw with
        // otherwise): the actor's copy of it, which carries the tint, touches no other figure.
        if (mesh) {
            const auto base = mesh->sharedMaterial() ? mesh->sharedMaterial() : engine::SpriteRenderer::DefaultMaterial();
            auto own = std::make_shared<engine::Material>(*base);
            own->name = "L039AdamMaterial";
            mesh->SetSharedMaterial(own);
        }
        auto& over = spine->gameObject().AddComponent<Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial>();
        over.autoOverrideInStart = false;
        actor.overrideSpineMaterial = &over;
    }
    actor.sweatParticle = &sweat;
    actor.meltingParticle = &melt;
    actor.iceCream = &handIceR;
    actor.iceCreamMeltingSprite = seatedAdam.melting;
    actor.iceCreamMeltedSprite = seatedAdam.melted;
    actor.adamBenchController = seatedAdam.controller;
    // What shows with the walking figure and hides with it: his ice cream and sweat.
    actor.visualReferences = {&effects.transform()};
    actor.inShadeColor = Color::white();
    adam.AddComponent<AdamShadingController>();
    tracker.adam = &adam.transform();
    return adam;
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L039LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroToInteraction, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L039LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L039_A0", "L039_A1", "L039_A2", "L039_A3"});
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f = engine::Ref<L039LevelFlow>(&flow)] {
        if (auto* p = f.get()) p->OnEnterInteractionState();
    });

    BuildCameraRig(flow);
    BuildLawn();
    BuildProfessor();
    const Benches benches = BuildStudents();
    BuildCartAndBin();
    const SeatedAdam seated = BuildSeatedAdam(benches.rows);
    auto& adam = BuildWalkingAdam(seated, *benches.tracker);

    adam.SetActive(true);
    for (auto* row : benches.rows) row->gameObject().SetActive(true);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L039") { BuildLevel(); }
