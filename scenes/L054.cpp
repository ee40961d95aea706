// "L054": the cracked screen. The view is Adam's computer on his desk, its window "Not
// Responding"; the screen is hit once a second while the level plays: each hit leaves a crack
// where it lands and shakes the view, and from the fifth hit on long crack lines run across the
// glass, five at once, then one more with every hit, each flickering on its own.
//
// The level has no main actor and takes no input of its own. The flow runs the five level
// states; no code of the level moves them. The graph moves "Introduction" to "Interaction" after
// kIntroductionSeconds, "Interaction" to "End" on the hit that shows the last of the seven crack
// lines (the seventh hit) and "End" to "Exit" after kEndToExit. The hits come from the scene's
// hit driver (ScreenHitDriver), once a second in "Interaction".
//
// Layout: the view is the level camera's (size 9, 32 x 18 units at 16:9); the screen's glass
// stands in its middle, 18.4 x 10.4 units around (0, -0.3), below the title at its large End size, so every crack of a hit inside the
// hit area (x -8..8, y -4..4 around the glass's centre) lands on the glass. No art exists: the
// crack pictures are painted here (white, thin, jagged), the rest are flat stand-ins named
// after what they show.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L054/Container/HitScreenContainer.h"
#include "Codes/Levels/L054/Gameplay/CrackLineControl.h"
#include "Codes/Levels/L054/Gameplay/CrackLineGroupControl.h"
#include "Codes/Levels/L054/Gameplay/HitScreenControl.h"
#include "Codes/Levels/L054/Gameplay/ScreenHitDriver.h"
#include "Codes/Levels/L054/L054LevelFlow.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "engine/core/Ref.h"
#include "engine/graph/Tasks.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L054;
using namespace Codes::Levels::L054::Gameplay;
using namespace Scenes::Templates::BuilderNames;
using Scenes::Templates::Label;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;

constexpr float kIntroductionSeconds = 1.0f;
constexpr float kEndToExit = 3.0f;
constexpr float kCameraSize = 9.0f;
const Vector3 kGlassAt{0.0f, -0.3f, 0.0f};
const Vector2 kGlassSize{18.4f, 10.4f};
constexpr float kCrackSize = 2.0f;  // a hit's crack, world units across

constexpr float kL054Pi = 3.14159265f;

// A small fixed hash of an integer in [0, 1): the painted cracks' irregular spokes and kinks.
float L054Hash(int n) {
    unsigned h = static_cast<unsigned>(n) * 2654435761u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

// A crack of one hit: spokes from the point of impact, of uneven length and slightly bent, a
// broken ring around the impact and the crushed spot at its centre; white on nothing.
template <int kSpokes, int kRings>
Color L054CrackPaint(int x, int y, int w, int h) {
    const float half = static_cast<float>(w) * 0.5f;
    const float dx = static_cast<float>(x) + 0.5f - half;
    const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const Color ink(1, 1, 1, 0.95f), none(1, 1, 1, 0);
    if (r > half - 1.0f) return none;
    if (r < 3.5f) return ink;
    const float angle = std::atan2(dy, dx);
    for (int k = 0; k < kSpokes; ++k) {
        const float bend = 0.004f * r * (L054Hash(k * 7 + kSpokes) - 0.5f);
        const float at = 2.0f * kL054Pi * (static_cast<float>(k) + 0.6f * L054Hash(k + 31 * kSpokes)) / kSpokes + bend;
        const float along = r * std::cos(angle - at);
        const float off = std::fabs(r * std::sin(angle - at));
        const float reach = half * (0.55f + 0.45f * L054Hash(k * 13 + kRings));
        if (along > 0 && along < reach && off < 1.1f) return ink;
    }
    for (int ring = 1; ring <= kRings; ++ring) {
        const float radius = half * (0.22f + 0.2f * static_cast<float>(ring));
        const int arc = static_cast<int>((angle + kL054Pi) / (2.0f * kL054Pi) * 7.0f);
        if (L054Hash(arc * 5 + ring) < 0.6f && std::fabs(r - radius - 1.5f * std::sin(angle * 5.0f)) < 0.9f) return ink;
    }
    return none;
}

// A long crack line: a jagged white stroke along the picture, kinked every 48 pixels.
Color L054CrackLinePaint(int x, int y, int w, int h) {
    constexpr int kStep = 48;
    const int segment = x / kStep;
    const float t = static_cast<float>(x % kStep) / kStep;
    const float mid = static_cast<float>(h) * 0.5f;
    auto kink = [&](int s) { return (s == 0 || s * kStep >= w) ? 0.0f : (L054Hash(s * 3 + 1) - 0.5f) * static_cast<float>(h) * 0.6f; };
    const float centre = mid + kink(segment) + (kink(segment + 1) - kink(segment)) * t;
    const float d = std::fabs(static_cast<float>(y) + 0.5f - centre);
    if (d < 1.6f) return Color(1, 1, 1, 0.95f);
    if (d < 3.0f) return Color(0.85f, 0.92f, 1, 0.35f);
    return Color(1, 1, 1, 0);
}

std::shared_ptr<engine::Sprite> L054Sprite(std::shared_ptr<engine::Texture2D> texture, int w, int h, float pixelsPerUnit) {
    return engine::Sprite::Create(std::move(texture), {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, pixelsPerUnit);
}

// The two crack templates a hit can leave: a star of nine spokes with one ring, and a splinter
// of five long spokes with two rings. Their material has "_Intensity" (the brightness of the
// crack, 1 at rest), which each copy's own material tweens in.
std::shared_ptr<engine::Prefab> CrackTemplate(const char* name, std::shared_ptr<engine::Sprite> picture) {
    auto material = std::make_shared<engine::Material>();
    material->name = std::string(name) + "Material";
    material->SetFloat(HitScreenControl::kIntensity, 1.0f);
    return std::make_shared<engine::Prefab>(name, [picture, material](engine::GameObject& root) {
        auto& r = root.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(picture);
        r.SetSharedMaterial(material);
        r.SetSortingOrder(10);
    });
}

std::shared_ptr<engine::Prefab> CrackStarTemplate() {
    static const auto picture =
        L054Sprite(Scenes::Templates::PaintedPicture("l054_crack_star", 128, 128, &L054CrackPaint<9, 1>), 128, 128, 128.0f / kCrackSize);
    return CrackTemplate("L054CrackStar", picture);
}

std::shared_ptr<engine::Prefab> CrackSplinterTemplate() {
    static const auto picture = L054Sprite(Scenes::Templates::PaintedPicture("l054_crack_splinter", 128, 128, &L054CrackPaint<5, 2>), 128,
                                           128, 128.0f / kCrackSize);
    return CrackTemplate("L054CrackSplinter", picture);
}

// The seven long crack lines across the glass, in the order they appear: centre (around the
// glass's centre), angle in degrees, length; each stays on the glass.
struct L054LineSpec {
    Vector2 at;
    float angle;
    float length;
};
constexpr std::array<L054LineSpec, 7> kCrackLines{{
    {{-2.0f, 1.0f}, 15.0f, 12.0f},
    {{3.0f, -1.0f}, -25.0f, 11.0f},
    {{0.0f, 2.5f}, 5.0f, 15.0f},
    {{-4.5f, -2.0f}, 50.0f, 6.0f},
    {{5.0f, 2.0f}, 70.0f, 5.0f},
    {{-1.0f, -3.0f}, -8.0f, 14.0f},
    {{1.5f, 0.5f}, 120.0f, 9.0f},
}};

CrackLineGroupControl& BuildCrackLines(engine::Transform& screen) {
    static const auto picture = L054Sprite(Scenes::Templates::PaintedPicture("l054_crack_line", 1024, 32, &L054CrackLinePaint), 1024, 32, 64.0f);
    auto& group = Place("CrackLineGroup", &screen, {0, 0, 0});
    int i = 0;
    for (const auto& spec : kCrackLines) {
        auto& line = Place("CrackLine" + std::to_string(i++), &group.transform(), {spec.at.x, spec.at.y, 0});
        line.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, spec.angle));
        // The picture is 16 units long and half a unit thick.
        line.transform().SetLocalScale({spec.length / 16.0f, 1.0f, 1.0f});
        auto& r = line.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(picture);
        r.SetSortingOrder(20);
        line.AddComponent<CrackLineControl>();
    }
    return group.AddComponent<CrackLineGroupControl>();
}

// The computer on the desk: the wall, the desk, the monitor with its stand, the keyboard, and
// on the glass the desktop with a window that is not responding.
void BuildDesk(engine::Transform* room) {
    PlainArea("l054_wall_beige", room, {0, 0, 2}, {44.0f, 26.0f}, Color(0.86f, 0.8f, 0.68f, 1), -80);
    // A light wood: the page number's dark ink reads on it.
    PlainArea("l054_desk_wood_light_brown", room, {0, -9.5f, 1}, {44.0f, 4.6f}, Color(0.72f, 0.55f, 0.38f, 1), -70);
    PlainArea("l054_desk_edge_dark_wood", room, {0, -7.2f, 1}, {44.0f, 0.25f}, Color(0.45f, 0.31f, 0.2f, 1), -69);
    PlainArea("l054_monitor_stand_neck_grey", room, {0, -6.45f, 1}, {1.6f, 0.9f}, Color(0.3f, 0.3f, 0.33f, 1), -62);
    PlainArea("l054_monitor_stand_foot_grey", room, {0, -7.0f, 1}, {5.0f, 0.3f}, Color(0.3f, 0.3f, 0.33f, 1), -61);
    PlainArea("l054_keyboard_light_grey", room, {-7.5f, -7.95f, 1}, {7.0f, 0.8f}, Color(0.75f, 0.76f, 0.78f, 1), -60);
    PlainArea("l054_mouse_light_grey", room, {7.0f, -7.95f, 1}, {0.8f, 0.9f}, Color(0.75f, 0.76f, 0.78f, 1), -60);
    PlainArea("l054_monitor_bezel_black", room, kGlassAt + Vector3{0, 0, 0.5f}, {kGlassSize.x + 1.0f, kGlassSize.y + 1.0f},
              Color(0.1f, 0.1f, 0.12f, 1), -50);
}

void BuildDesktop(engine::Transform* screen) {
    const float hw = kGlassSize.x / 2, hh = kGlassSize.y / 2;
    PlainArea("l054_desktop_wallpaper_blue", screen, {0, 0, 0.4f}, kGlassSize, Color(0.25f, 0.45f, 0.75f, 1), -45);
    PlainArea("l054_taskbar_dark_grey", screen, {0, -hh + 0.35f, 0.3f}, {kGlassSize.x, 0.7f}, Color(0.2f, 0.22f, 0.26f, 1), -44);
    PlainArea("l054_start_button_green", screen, {-hw + 0.6f, -hh + 0.35f, 0.3f}, {0.8f, 0.5f}, Color(0.3f, 0.7f, 0.35f, 1), -43);
    for (int i = 0; i < 3; ++i)
        PlainArea("l054_desktop_icon_yellow", screen, {-hw + 1.0f, hh - 1.0f - 1.3f * static_cast<float>(i), 0.3f}, {0.9f, 0.9f},
                  Color(0.95f, 0.82f, 0.35f, 1), -44);
    // The window that stopped answering: its title bar, its pale grey page and the wait text.
    const Vector3 window{0.8f, 0.6f, 0.2f};
    PlainArea("l054_window_page_pale_grey", screen, window, {10.0f, 6.0f}, Color(0.92f, 0.92f, 0.93f, 1), -42);
    PlainArea("l054_window_title_bar_navy", screen, window + Vector3{0, 2.7f, 0}, {10.0f, 0.6f}, Color(0.18f, 0.24f, 0.45f, 1), -41);
    PlainArea("l054_window_close_button_red", screen, window + Vector3{4.65f, 2.7f, 0}, {0.5f, 0.4f}, Color(0.85f, 0.25f, 0.2f, 1), -40);
    Label("WindowTitle", screen, window + Vector3{-1.8f, 2.7f, -0.01f}, "Not Responding", 3.0f, {5.5f, 0.5f}, -40, Color(1, 1, 1, 1),
          engine::HorizontalAlignment::Left);
    Label("WindowText", screen, window + Vector3{0, 0.2f, -0.01f}, "Please wait...", 5.0f, {8.0f, 1.2f}, -40, Color(0.25f, 0.25f, 0.3f, 1));
    PlainArea("l054_window_progress_track_grey", screen, window + Vector3{0, -1.2f, 0}, {6.0f, 0.4f}, Color(0.75f, 0.75f, 0.78f, 1), -41);
    PlainArea("l054_window_progress_bar_green", screen, window + Vector3{-2.0f, -1.2f, -0.01f}, {2.0f, 0.4f}, Color(0.3f, 0.7f, 0.35f, 1),
              -40);
}

void BuildL054() {
    // ---- the flow and its graph
    auto& flowObject = engine::GameObject::Create("L054LevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L054LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});

    // ---- the page and the camera the hits shake
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    auto& vcam = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {0, 0, -10}, kCameraSize);

    // ---- the computer on the desk
    auto& roomObject = Place("Room", nullptr, {0, 0, 0});
    auto* room = &roomObject.transform();
    BuildDesk(room);
    auto& glass = Place("ScreenGlass", room, kGlassAt);
    // What the player watches: the screen, clear of the title.
    glass.AddComponent<ViewTarget>();
    BuildDesktop(&glass.transform());

    // ---- the hits, their cracks and the crack lines
    auto& screenObject = Place("HitScreen", &glass.transform(), {0, 0, 0});
    auto& lines = BuildCrackLines(screenObject.transform());
    auto& screen = screenObject.AddComponent<HitScreenControl>();
    screen.crackPrefabs = {CrackStarTemplate(), CrackSplinterTemplate()};
    // Ready for the seven hits of the play, whichever template each draws.
    screen.preparedCracks = 7;
    screen.crackLineGroupControl = &lines;
    screen.vcamInteraction = &vcam;
    auto& driver = Place("ScreenHitDriver", nullptr, {0, 0, 0}).AddComponent<ScreenHitDriver>();
    driver.hitScreen = &screen;

    // The play ends on the hit that shows the last crack line.
    auto* fsm = flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
    fsm->Connect(*states.interaction, *states.end)
        ->SetCondition(std::make_unique<engine::FunctionCondition>([group = engine::Ref<CrackLineGroupControl>(&lines)](auto*, auto*) {
            return group && group->lineCount > 0 && group->ShownLineCount() >= group->lineCount;
        }));
}

}  // namespace

MOMENTS_LEVEL_SCENE("L054") { BuildL054(); }
