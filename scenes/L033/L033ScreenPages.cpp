// The pages of L033's seat-back screen (Home, Movie, Map) and the helpers the builder's parts
// share. The Game page is the battleship's: BuildGamePage in L033Battleship.cpp.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "Codes/Levels/L033/Interaction/MapInteractables.h"
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenAppMapPage.h"
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenAppMoviePage.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/L033/L033Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L033 {

using namespace Codes::Levels::L033;
using namespace Codes::Levels::L033::PlaneScreen;
using Container::EPlaneScreenPageType;
using engine::AnimatedProperty;
using engine::AnimatorControllerParameterType;
using namespace Scenes::Templates::BuilderNames;

// Sorting orders of the screen: a page's background, its content, the announcement.
constexpr int kPageOrder = 0;
// Content runs from this order up to 15 (the big foot, at + 10). The popup takes 25 to 27, so a
// new content offset has to stay below 20 or it will be drawn over an announcement.
constexpr int kContentOrder = 5;
constexpr int kPopupOrder = 25;

engine::GameObject& Place(const std::string& name, engine::Transform* parent, const Vector3& at) {
    return Scenes::Templates::Place(name, parent, at);
}

namespace {

// The stand-in picture of every prop: a white rounded box with a darker rim, drawn sliced to
// the prop's size, so the prop shows exactly the colour it is given (the rim a shade of it) and
// its corners stay round whatever its size.
constexpr int kStandInPixels = 32;
constexpr float kStandInRadius = 8.0f;   // pixels
constexpr float kStandInRim = 2.0f;      // pixels
constexpr float kStandInRimShade = 0.45f;
constexpr float kStandInBorder = 10.0f;  // pixels: the corners, kept unstretched
constexpr float kStandInPixelsPerUnit = 40.0f;

Color StandInPixel(int x, int y, int w, int h) {
    // Half the width also sets the box's extent in y, so the picture has to be square.
    // StandInSprite passes kStandInPixels for both sides.
    const float half = static_cast<float>(w) * 0.5f;
    const float px = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - kStandInRadius);
    const float py = std::fabs(static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f) - (half - kStandInRadius);
    // The hypot term is the distance to the corner's circle centre when the pixel is beyond it on
    // both axes. The min term gives the depth when the pixel is inside on both. Taking off the
    // radius then moves zero onto the outline.
    const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - kStandInRadius;
    // The half pixel spreads the edge over one pixel of distance, which smooths the round corners.
    const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
    // Full rim down to a distance of -1.5 and none from -2.5, so a straight side gets two dark
    // pixels, at -0.5 and -1.5.
    const float rim = std::clamp(outside + kStandInRim + 0.5f, 0.0f, 1.0f);
    const float shade = 1.0f + (kStandInRimShade - 1.0f) * rim;
    return Color(shade, shade, shade, alpha);
}

// Painted once, at the first call, and then shared by every prop. A change made to this sprite
// would show on all of them, so the looks of a single prop belong on its renderer.
const std::shared_ptr<engine::Sprite>& StandInSprite() {
    // The border of 10 pixels is wider than the radius of 8, so the whole curve lies in the
    // unstretched corners and only the 12 pixels between them stretch. At 40 pixels per unit a
    // corner takes 0.25 units.
    static const std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l033_stand_in", kStandInPixels, kStandInPixels, &StandInPixel),
        {0, 0, static_cast<float>(kStandInPixels), static_cast<float>(kStandInPixels)}, {0.5f, 0.5f}, kStandInPixelsPerUnit,
        {kStandInBorder, kStandInBorder, kStandInBorder, kStandInBorder});
    return sprite;
}

}  // namespace

// The renderer is returned so that callers can go on with it: the map sets its mask interaction,
// and the reactions rename its object and switch it off.
engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color) {
    auto& r = Place(name, parent, at).AddComponent<engine::SpriteRenderer>();
    r.SetSprite(StandInSprite());
    r.SetDrawMode(engine::SpriteDrawMode::Sliced);
    r.SetSize(size);
    r.SetColor(color);
    r.SetSortingOrder(order);
    return r;
}

engine::Animator& AddAnimator(engine::GameObject& go, std::shared_ptr<engine::AnimatorController> controller) {
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

std::shared_ptr<engine::AnimationClip> ShowClip(const std::string& name, float length, bool loop,
                                                std::initializer_list<std::pair<const char*, float>> actives) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
    // Two equal keys, at the start and the end, hold the value for the whole clip. A child left
    // out of `actives` gets no curve here, so the controllers list every child they switch in each
    // state's clip.
    for (const auto& [path, on] : actives) clip->SetCurve(path, AnimatedProperty::Active, {{0, on}, {length, on}});
    return clip;
}

engine::GameObject& PageObject(const std::string& name, engine::Transform& screen, engine::Transform& target, int slot,
                               const Color& background) {
    // The slots are 20 units apart and a page is 10 wide, so parked pages do not touch: Home
    // stands at 60, Movie at 80, Game at 100 and Map at 120. Two pages must not share a slot.
    auto& go = Place(name, &screen, {kPageParkX + kPageParkStep * static_cast<float>(slot), 0, 0});
    // A little further back in z than the content, besides having the lowest sorting order.
    Scenes::Templates::PlainArea("l033_" + name + "_background", &go.transform(), {0, 0, 0.05f}, kScreenSize, background, kPageOrder);
    go.AddComponent<SnapMovePageEffect>().targetTransform = &target;
    return go;
}

// The collider sits on the button's own object and the face on a child, so moving the face for the
// push look leaves the touch area where it is.
PlaneScreenAppClickableItem& PageButton(const std::string& name, engine::Transform& page, const Vector3& at, const Vector2& size, int index,
                                        const Color& color) {
    auto& go = Place(name, &page, at);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    auto& top = Prop("l033_" + name + "_face", &go.transform(), {0, 0, 0}, size, kContentOrder, color);
    auto& effect = go.AddComponent<Codes::Levels::Common::Panel::Effects::ClickableButtonEffect>();
    effect.buttonTop = &top;
    effect.buttonTopUpColor = color;
    // Pressed, the face is a fifth darker with its alpha kept: a red of 0.9 becomes 0.72.
    effect.buttonTopDownColor = Color(color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a);
    auto& button = go.AddComponent<PlaneScreenAppClickableItem>();
    // Counted from 0 within each page, so the same index occurs on Home and in the film library.
    // It is not the page's parking slot: the Map button is 2 while the Map page is parked at slot
    // 3.
    button.manualButtonIndex = index;
    button.buttonName = name;
    return button;
}

// ---------------------------------------------------------------- Home

namespace {

// The marks on the Home page's buttons, painted on kMarkPixels square pictures (y up): a play
// sign in a ring (the films), a battleship board with a ship and a hit (the game), a map pin (the
// map). White, the hit red, the rest clear.
constexpr int kMarkPixels = 64;
constexpr float kMarkSize = 1.6f;
const Color kClear(1, 1, 1, 0);
const Color kMarkWhite(1, 1, 1, 1);

// Twice the signed area of a, b, p: positive when p is to the left of the line from a to b (y up),
// zero when it is on the line.
float Cross(float ax, float ay, float bx, float by, float px, float py) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); }

// Whether (px, py) lies in the triangle a, b, c (either winding).
bool InTriangle(float ax, float ay, float bx, float by, float cx, float cy, float px, float py) {
    // Inside, p is on the same side of all three edges, so the three signs agree, and which sign
    // it is depends only on the winding. Zero passes both tests, so the edges count as inside.
    const float ab = Cross(ax, ay, bx, by, px, py), bc = Cross(bx, by, cx, cy, px, py), ca = Cross(cx, cy, ax, ay, px, py);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

// The picture's size is ignored, here and in the other two marks: their coordinates are written
// for 64 x 64, so a new kMarkPixels means new coordinates as well.
Color MovieMark(int x, int y, int, int) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float r = std::hypot(px - 32.0f, py - 32.0f);
    // The play sign's corners are at most about 16 from the centre, well inside the ring, so the
    // two shapes cannot meet and the order of the tests does not matter.
    if (r >= 26.0f && r <= 30.0f) return kMarkWhite;
    // The play sign.
    return InTriangle(24, 18, 46, 32, 24, 46, px, py) ? kMarkWhite : kClear;
}

Color GameMark(int x, int y, int, int) {
    // A 3 x 3 board from 4 to 60: lines 3 pixels wide every 18 pixels + 1.
    const int gx = x - 4, gy = y - 4;
    // The board is 57 pixels wide: three cells of 18 plus the closing line. Without this check the
    // negative values left of and below the board would pass the remainder test and paint the
    // margin white.
    if (gx < 0 || gy < 0 || gx > 56 || gy > 56) return kClear;
    // The lines fall on 0-2, 18-20, 36-38 and 54-56. They are settled before the ship, so the line
    // between its two cells cuts through the bar.
    if (gx % 18 < 3 || gy % 18 < 3) return kMarkWhite;
    // 54 to 56 has already returned as a line, so the cell numbers stop at 2 (53 / 18 = 2).
    const int cx = gx / 18, cy = gy / 18;
    // Inside a cell these run from 3 to 17. The hit's strokes follow lx = ly and lx + ly = 21,
    // which cross at 10.5, the middle of its 5 to 16 box.
    const int lx = gx % 18, ly = gy % 18;
    // The ship: a grey bar over the two left cells of the bottom row.
    if (cy == 0 && cx < 2 && ly >= 7 && ly <= 13) return Color(0.75f, 0.78f, 0.82f, 1);
    // The hit: a red cross in the top right cell.
    if (cx == 2 && cy == 2 && lx >= 5 && lx <= 16 && ly >= 5 && ly <= 16 && (std::abs(lx - ly) <= 1 || std::abs(lx + ly - 21) <= 1))
        return Color(0.85f, 0.15f, 0.15f, 1);
    return kClear;
}

Color MapMark(int x, int y, int, int) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float r = std::hypot(px - 32.0f, py - 40.0f);
    // Has to come first: the disc below covers the hole, and the point's triangle, which reaches
    // up to y = 36, would fill its lower part from y = 33.
    if (r <= 7.0f) return kClear;  // the pin's hole
    // The triangle's upper corners are about 15.5 from this centre, within the radius of 17, so
    // the point grows out of the disc without a step.
    if (r <= 17.0f) return kMarkWhite;
    // The point, down.
    return InTriangle(17, 36, 47, 36, 32, 4, px, py) ? kMarkWhite : kClear;
}

// `paint`'s picture on the face of `button`, so that it sinks with the face when pressed.
void AddMark(PlaneScreenAppClickableItem& button, const char* name, Color (*paint)(int, int, int, int)) {
    // `button` has to come from PageButton, which adds this effect and sets its buttonTop; both
    // are used here without a check.
    auto* effect = button.gameObject().GetComponent<Codes::Levels::Common::Panel::Effects::ClickableButtonEffect>();
    auto& mark = Place(name, &effect->buttonTop->transform(), {0, 0.1f, -0.01f}).AddComponent<engine::SpriteRenderer>();
    mark.SetSprite(engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, kMarkPixels, kMarkPixels, paint),
                                          {0, 0, static_cast<float>(kMarkPixels), static_cast<float>(kMarkPixels)}, {0.5f, 0.5f},
                                          static_cast<float>(kMarkPixels) / kMarkSize));
    // One above the face, which PageButton draws at kContentOrder.
    mark.SetSortingOrder(kContentOrder + 1);
}

}  // namespace

// Three buttons 2.4 wide at -3.2, 0 and 3.2 leave gaps of 0.8 and end at 4.4, inside the screen's
// half-width of 5.
PlaneScreenAppPage& BuildHomePage(const ScreenParts& parts) {
    auto& go = PageObject("HomePage", *parts.screen, *parts.pageTarget, 0, Color(0.16f, 0.22f, 0.36f, 1));
    Prop("l033_home_airline_banner", &go.transform(), {0, 2.4f, 0}, {9.0f, 1.0f}, kContentOrder, Color(0.3f, 0.55f, 0.85f, 1));
    AddMark(PageButton("HomeButton_Movie", go.transform(), {-kHomeButtonX, -0.4f, 0}, kHomeButtonSize, 0, Color(0.9f, 0.35f, 0.35f, 1)),
            "l033_home_mark_movie", &MovieMark);
    AddMark(PageButton("HomeButton_Game", go.transform(), {0, -0.4f, 0}, kHomeButtonSize, 1, Color(0.2f, 0.45f, 0.75f, 1)),
            "l033_home_mark_game", &GameMark);
    AddMark(PageButton("HomeButton_Map", go.transform(), {kHomeButtonX, -0.4f, 0}, kHomeButtonSize, 2, Color(0.3f, 0.65f, 0.4f, 1)),
            "l033_home_mark_map", &MapMark);
    // The page component comes last, when the snap effect from PageObject and the buttons are
    // already in place.
    return go.AddComponent<PlaneScreenAppHomePage>();
}

// ---------------------------------------------------------------- Movie

namespace {

// The film: a blank screen until a film starts; each film is its picture with a figure that
// drifts across it (the film plays while the animator runs: an announcement stops it).
std::shared_ptr<engine::AnimatorController> FilmController() {
    // A film takes two triggers: StartMovie leads from Blank to Starting, and only Starting has
    // transitions on the Play triggers. Reset leads back to Blank from any state.
    auto c = std::make_shared<engine::AnimatorController>("L033Film");
    for (const char* p : {"StartMovie", "PlayStarWars", "PlayTitanic", "PlayDunmoreGump", "Reset"})
        c->AddParameter(p, AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Blank", ShowClip("L033FilmBlank", 1, true, {{"StarWars", 0}, {"Titanic", 0}, {"DunmoreGump", 0}}));
    // Shows the same as Blank, but as a state of its own it is where the choice of film is made.
    // The reference is used again in the loop below, so it has to stay valid while more states are
    // added.
    auto& starting = layer.AddState("Starting", ShowClip("L033FilmStarting", 1, true, {{"StarWars", 0}, {"Titanic", 0}, {"DunmoreGump", 0}}));
    layer.FindState("Blank")->AddTransition("Starting").If("StartMovie");
    // `name` serves as the state's name and as the path of the film's child, so it must match the
    // names BuildMoviePage gives the scenes under "Film".
    struct Film {
        const char* name;
        const char* trigger;
    };
    for (const Film& f : {Film{"StarWars", "PlayStarWars"}, Film{"Titanic", "PlayTitanic"}, Film{"DunmoreGump", "PlayDunmoreGump"}}) {
        // Each film's clip shows its own scene and hides the other two. One side of each
        // comparison is a std::string, so the text is compared and not the pointers.
        auto clip = ShowClip(std::string("L033Film") + f.name, 20.0f, true,
                             {{"StarWars", f.name == std::string("StarWars") ? 1.0f : 0.0f},
                              {"Titanic", f.name == std::string("Titanic") ? 1.0f : 0.0f},
                              {"DunmoreGump", f.name == std::string("DunmoreGump") ? 1.0f : 0.0f}});
        // Over in 10 s and back by 20 s. The last key equals the first, so the loop has no jump,
        // and -3.5 is also where BuildMoviePage places the figure.
        clip->SetCurve(std::string(f.name) + "/Figure", AnimatedProperty::LocalPositionX, {{0, -3.5f}, {10, 3.5f}, {20, -3.5f}});
        layer.AddState(f.name, clip);
        starting.AddTransition(f.name).If(f.trigger);
    }
    layer.AddAnyStateTransition("Blank").If("Reset");
    return c;
}

// The library: hidden until "Startup", then its three posters; a choice puts it away.
std::shared_ptr<engine::AnimatorController> LibraryController() {
    // Chosen hides the posters just as Hidden does, but has no transition on Startup: after a
    // choice the library stays away until Reset has led back to Hidden.
    auto c = std::make_shared<engine::AnimatorController>("L033Library");
    for (const char* p : {"Startup", "SelectMovieLeft", "SelectMovieCenter", "SelectMovieRight", "Reset"})
        c->AddParameter(p, AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Hidden", ShowClip("L033LibraryHidden", 1, true, {{"Posters", 0}}));
    auto& shown = layer.AddState("Shown", ShowClip("L033LibraryShown", 1, true, {{"Posters", 1}}));
    layer.AddState("Chosen", ShowClip("L033LibraryChosen", 1, true, {{"Posters", 0}}));
    layer.FindState("Hidden")->AddTransition("Shown").If("Startup");
    // All three choices end in the same state; the film itself is picked by the film controller's
    // own triggers.
    for (const char* p : {"SelectMovieLeft", "SelectMovieCenter", "SelectMovieRight"}) shown.AddTransition("Chosen").If(p);
    layer.AddAnyStateTransition("Hidden").If("Reset");
    return c;
}

}  // namespace

PlaneScreenAppPage& BuildMoviePage(const ScreenParts& parts) {
    auto& go = PageObject("MoviePage", *parts.screen, *parts.pageTarget, 1, Color(0.08f, 0.08f, 0.12f, 1));
    auto& t = go.transform();
    auto& film = Place("Film", &t, {0, 0, 0});
    struct Look {
        const char* name;
        Color sky;
        Color figure;
    };
    for (const Look& l : {Look{"StarWars", Color(0.05f, 0.05f, 0.2f, 1), Color(0.85f, 0.85f, 0.9f, 1)},
                          Look{"Titanic", Color(0.2f, 0.4f, 0.65f, 1), Color(0.9f, 0.9f, 0.85f, 1)},
                          Look{"DunmoreGump", Color(0.55f, 0.75f, 0.45f, 1), Color(0.85f, 0.6f, 0.35f, 1)}}) {
        // The three scenes lie on the same spot and are all created shown; the film animator's
        // clips decide which one is seen.
        auto& scene = Place(l.name, &film.transform(), {0, 0, 0});
        // 9.8 x 5.8, so 0.1 of the page's background stays visible as a frame around the film.
        Prop(std::string("l033_film_") + l.name + "_scene", &scene.transform(), {0, 0, 0}, {kScreenSize.x - 0.2f, kScreenSize.y - 0.2f},
             kContentOrder, l.sky);
        // "Figure" is an empty holder that gives the clip a short, equal path in every film, while
        // the picture below it keeps its own name. At 3.5 the 1.6 wide figure reaches 4.3, still
        // within the scene's 4.9.
        Prop(std::string("l033_film_") + l.name + "_figure", &Place("Figure", &scene.transform(), {-3.5f, -0.8f, 0}).transform(), {0, 0, 0},
             {1.6f, 2.4f}, kContentOrder + 1, l.figure);
    }
    auto& filmAnimator = AddAnimator(film, FilmController());
    auto& library = Place("Library", &t, {0, 0, 0});
    auto& posters = Place("Posters", &library.transform(), {0, 0, 0});
    // Off from the start, so the posters do not show before the library's animator has run.
    posters.SetActive(false);
    PageButton("FilmButton_0", posters.transform(), {-kHomeButtonX, -0.3f, 0}, {2.4f, 3.8f}, 0, Color(0.2f, 0.2f, 0.5f, 1));
    PageButton("FilmButton_1", posters.transform(), {0, -0.3f, 0}, {2.4f, 3.8f}, 1, Color(0.3f, 0.5f, 0.75f, 1));
    PageButton("FilmButton_2", posters.transform(), {kHomeButtonX, -0.3f, 0}, {2.4f, 3.8f}, 2, Color(0.5f, 0.7f, 0.35f, 1));
    // On "Library" and not on "Posters": the animator has to stay active to switch the posters
    // back on after hiding them.
    auto& libraryAnimator = AddAnimator(library, LibraryController());
    // At 60 % black over the whole screen it dims the film, which is drawn at orders 5 and 6, and
    // leaves the popup at 26 and 27 bright.
    auto& filter = Prop("l033_announcement_filter_black", &t, {0, 0, -0.01f}, kScreenSize, kPopupOrder, Color(0, 0, 0, 0.6f));
    auto& popup = Place("AnnouncementPopup", &t, {0, 0, -0.02f});
    Prop("l033_announcement_popup_cream", &popup.transform(), {0, 0, 0}, {6.5f, 2.6f}, kPopupOrder + 1, Color(0.98f, 0.95f, 0.85f, 1));
    Prop("l033_announcement_seatbelt_sign", &popup.transform(), {-2.3f, 0, 0}, {1.4f, 1.4f}, kPopupOrder + 2, Color(0.95f, 0.6f, 0.15f, 1));
    // Scaled to nothing, the popup and its sign are invisible while staying active; the page gets
    // the transform to work with.
    popup.transform().SetLocalScale({0, 0, 0});
    auto& page = go.AddComponent<PlaneScreenAppMoviePage>();
    page.movieAnimator = &filmAnimator;
    page.libraryAnimator = &libraryAnimator;
    page.popupTransform = &popup.transform();
    page.popupFilter = &filter;
    page.popupSequenceIntervalsStarWars = {{10.0f, 3.0f}, {20.0f, 3.0f}};
    page.popupSequenceIntervalsTitanic = {{8.0f, 4.0f}, {25.0f, 3.0f}};
    page.popupSequenceIntervalsDunmoreGump = {{15.0f, 3.0f}};
    return page;
}

// ---------------------------------------------------------------- Map

namespace {

// A spot's reaction: `reaction` shown for `length` after the trigger, then hidden again.
std::shared_ptr<engine::AnimatorController> ReactionController(const std::string& name,
                                                               std::initializer_list<std::pair<const char*, const char*>> triggers) {
    // Each trigger gets a state named after it, reachable only from Rest, so no transition leads
    // straight from one reaction into another.
    auto c = std::make_shared<engine::AnimatorController>(name);
    auto& layer = c->AddLayer("Base Layer");
    std::vector<std::string> children;
    // Gathered before any state is built, because every clip has to name all the children. With
    // the tower's two, the "ShowUFO" clip shows "UFO" and also holds "UFOCat" hidden.
    for (const auto& [trigger, child] : triggers) children.push_back(child);
    auto rest = std::make_shared<engine::AnimationClip>(name + "Rest", 1.0f, true);
    for (const auto& child : children) rest->SetCurve(child, AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto& restState = layer.AddState("Rest", rest);
    for (const auto& [trigger, child] : triggers) {
        c->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
        auto show = std::make_shared<engine::AnimationClip>(name + trigger, 1.5f, false);
        for (const auto& other : children) show->SetCurve(other, AnimatedProperty::Active, {{0, other == child ? 1.0f : 0.0f}, {1.5f, other == child ? 1.0f : 0.0f}});
        // The picture springs up: from a fifth of its height to 1.1 at 0.3 s, then settles at its
        // full height at 0.5 s.
        show->SetCurve(child, AnimatedProperty::LocalScaleY, {{0, 0.2f}, {0.3f, 1.1f}, {0.5f, 1.0f}, {1.5f, 1.0f}});
        auto& state = layer.AddState(trigger, show);
        restState.AddTransition(trigger).If(trigger);
        auto& back = state.AddTransition("Rest");
        // This transition has no condition: the reaction ends by itself when its clip has run, and
        // the spot is back in Rest for the next trigger.
        back.hasExitTime = true;
        back.exitTime = 1.0f;
    }
    return c;
}

// The sea eye: closed, or open while the bool "OpenEye" holds.
std::shared_ptr<engine::AnimatorController> EyeController() {
    // A bool and not a trigger, since the eye stays open for as long as the value holds. The paths
    // in the clips are the picture names BuildMapPage passes to MapProp, so the two must be
    // changed together.
    auto c = std::make_shared<engine::AnimatorController>("L033SeaEye");
    c->AddParameter("OpenEye", AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    auto& closed = layer.AddState("Closed", ShowClip("L033SeaEyeClosed", 1, true, {{"l033_map_sea_eye_open", 0}, {"l033_map_sea_eye_closed", 1}}));
    auto& open = layer.AddState("Open", ShowClip("L033SeaEyeOpen", 1, true, {{"l033_map_sea_eye_open", 1}, {"l033_map_sea_eye_closed", 0}}));
    closed.AddTransition("Open").If("OpenEye");
    open.AddTransition("Closed").IfNot("OpenEye");
    return c;
}

template <class TSpot>
TSpot& Spot(const std::string& name, engine::Transform& map, const Vector3& at, const Color& color) {
    auto& go = Place(name, &map, at);
    // The touch area is 1.3 against a picture of 1.1, so it reaches 0.1 beyond the picture on each
    // side.
    Scenes::Templates::Trigger(go, {1.3f, 1.3f});
    Prop("l033_map_spot_" + name, &go.transform(), {0, 0, 0}, {1.1f, 1.1f}, kContentOrder + 2, color)
        .SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    // The spot's animator is not set here: each caller assigns it once the children its reactions
    // switch have been made.
    auto& spot = go.AddComponent<TSpot>();
    spot.defaultLockoutTime = 1.0f;
    return spot;
}

engine::SpriteRenderer& MapProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                const Color& color) {
    auto& r = Prop(name, parent, at, size, order, color);
    // The map is 22 x 14 and the screen 10 x 6, so without the mask whatever lies beyond the glass
    // would be drawn over the seat back.
    r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    return r;
}

engine::SpriteRenderer& MapArea(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                const Color& color) {
    // PlainArea takes the colour before the order, the reverse of Prop.
    auto& r = Scenes::Templates::PlainArea(name, parent, at, size, color, order);
    r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    return r;
}

}  // namespace

PlaneScreenAppPage& BuildMapPage(const ScreenParts& parts) {
    auto& go = PageObject("MapPage", *parts.screen, *parts.pageTarget, 3, Color(0.12f, 0.3f, 0.55f, 1));
    auto& t = go.transform();
    // The window the map shows through.
    auto& window = Place("MapWindowMask", &t, {0, 0, 0}).AddComponent<engine::SpriteMask>();
    // At 10 pixels per unit the mask is 100 x 60 pixels and covers exactly the 10 x 6 screen. The
    // cast drops fractions, so the screen's sides should stay multiples of 0.1. The mask hangs on
    // the page and not on the map, so it stays put while the map moves.
    const int w = static_cast<int>(kScreenSize.x * 10.0f), h = static_cast<int>(kScreenSize.y * 10.0f);
    window.SetSprite(engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l033_map_window_mask", w, h, [](int, int, int, int) { return Color(1, 1, 1, 1); }),
        {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 10.0f));
    auto& map = Place("Map", &t, {0, 0, 0});
    auto& body = map.AddComponent<engine::Rigidbody2D>();
    // No gravity and no turning, so the map moves only when pushed, and the drag brings it to rest
    // afterwards.
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    body.SetDrag(3.0f);
    auto& mt = map.transform();
    MapArea("l033_map_ocean_blue", &mt, {0, 0, 0.02f}, {22.0f, 14.0f}, kContentOrder, Color(0.35f, 0.6f, 0.85f, 1));
    MapArea("l033_map_land_west_green", &mt, {-7.0f, 1.0f, 0.01f}, {8.0f, 9.0f}, kContentOrder + 1, Color(0.5f, 0.75f, 0.4f, 1));
    MapArea("l033_map_land_east_tan", &mt, {7.0f, -0.5f, 0.01f}, {7.0f, 10.0f}, kContentOrder + 1, Color(0.85f, 0.75f, 0.52f, 1));
    // From -5 to 5, the same stretch the plane icon flies below.
    MapArea("l033_map_route_dashes_white", &mt, {0, 0, 0.005f}, {10.0f, 0.15f}, kContentOrder + 2, Color(1, 1, 1, 1));
    // The four spots, in view when the map is at its start.
    auto& foot = Spot<Interaction::FootprintInteractable>("Footprint", mt, {-3.8f, 1.8f, 0}, Color(0.45f, 0.3f, 0.2f, 1));
    auto& bigFoot = Place("BigFoot", &foot.transform(), {0, 0, -0.05f});
    // Made with Prop and not MapProp, so the window mask does not clip it, and at order 15 it
    // covers everything else on the map, the plane included.
    auto& bigFootPicture = Prop("l033_map_big_foot_skin", &bigFoot.transform(), {0, 0, 0}, {4.0f, 5.0f}, kContentOrder + 10, Color(0.9f, 0.7f, 0.55f, 1));
    // The controller finds its child by this name. The lake's and the tower's pictures are renamed
    // for the same reason.
    bigFootPicture.gameObject().SetName("BigFootPicture");
    bigFootPicture.gameObject().SetActive(false);
    foot.bigFootContainer = &bigFoot.transform();
    foot.renderTextureCamTransform = parts.pageTarget;
    foot.animator = &AddAnimator(bigFoot, ReactionController("L033BigFoot", {{"ShowBigFoot", "BigFootPicture"}}));
    auto& lake = Spot<Interaction::LakeInteractable>("Lake", mt, {-1.2f, -1.8f, 0}, Color(0.2f, 0.45f, 0.75f, 1));
    auto& nessie = MapProp("l033_map_loch_ness_green", &lake.transform(), {0, 0.9f, -0.01f}, {1.2f, 1.6f}, kContentOrder + 4, Color(0.3f, 0.6f, 0.35f, 1));
    nessie.gameObject().SetName("LochNess");
    nessie.gameObject().SetActive(false);
    lake.animator = &AddAnimator(lake.gameObject(), ReactionController("L033Lake", {{"ShowLochNess", "LochNess"}}));
    auto& eye = Spot<Interaction::SeaEyeInteractable>("SeaEye", mt, {1.8f, 1.6f, 0}, Color(0.25f, 0.5f, 0.8f, 1));
    MapProp("l033_map_sea_eye_closed", &eye.transform(), {0, 0, -0.01f}, {1.0f, 0.3f}, kContentOrder + 4, Color(0.1f, 0.2f, 0.35f, 1));
    MapProp("l033_map_sea_eye_open", &eye.transform(), {0, 0, -0.01f}, {1.0f, 0.7f}, kContentOrder + 4, Color(0.95f, 0.95f, 0.9f, 1))
        .gameObject()
        .SetActive(false);
    eye.animator = &AddAnimator(eye.gameObject(), EyeController());
    auto& tower = Spot<Interaction::TowerInteractable>("Tower", mt, {3.8f, -1.6f, 0}, Color(0.6f, 0.6f, 0.65f, 1));
    auto& ufo = MapProp("l033_map_ufo_silver", &tower.transform(), {0, 1.4f, -0.01f}, {1.6f, 0.7f}, kContentOrder + 4, Color(0.8f, 0.85f, 0.9f, 1));
    ufo.gameObject().SetName("UFO");
    ufo.gameObject().SetActive(false);
    auto& ufoCat = MapProp("l033_map_ufo_with_cat", &tower.transform(), {0, 1.5f, -0.01f}, {1.6f, 1.1f}, kContentOrder + 4, Color(0.95f, 0.6f, 0.3f, 1));
    ufoCat.gameObject().SetName("UFOCat");
    ufoCat.gameObject().SetActive(false);
    tower.animator = &AddAnimator(tower.gameObject(), ReactionController("L033Tower", {{"ShowUFO", "UFO"}, {"ShowUFOCat", "UFOCat"}}));
    // The plane flies the route from the west coast to the east.
    auto& planeIcon = Place("MapPlaneIcon", &mt, {-5.0f, 0, -0.02f});
    MapProp("l033_map_plane_icon_white", &planeIcon.transform(), {0, 0, 0}, {0.9f, 0.9f}, kContentOrder + 6, Color(1, 1, 1, 1));
    auto& planeTarget = Place("MapPlaneTarget", &mt, {5.0f, 0, -0.02f});
    auto& plane = map.AddComponent<MapPlaneController>();
    plane.planeIcon = &planeIcon.transform();
    plane.planeTarget = &planeTarget.transform();
    plane.moveTime = kFlightTime;
    auto& page = go.AddComponent<PlaneScreenAppMapPage>();
    page.mapTransform = &mt;
    page.mapRigidbody = &body;
    // How far the map may shift before its edge comes into view: (22 - 10) / 2 = 6 sideways and
    // (14 - 6) / 2 = 4 up and down. At 6 the map's left edge, -11, lies on the screen's, -5. The
    // 22 and 14 repeat the ocean's size above and have to change with it.
    page.xBounds = {-(22.0f - kScreenSize.x) * 0.5f, (22.0f - kScreenSize.x) * 0.5f};
    page.yBounds = {-(14.0f - kScreenSize.y) * 0.5f, (14.0f - kScreenSize.y) * 0.5f};
    return page;
}

}  // namespace Scenes::L033
