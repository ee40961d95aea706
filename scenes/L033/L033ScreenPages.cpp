// The pages of L033's seat-back screen (Home, Movie, Map) and the helpers the builder's parts
// share. The Game page is in L033GamePage.cpp.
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
#include "scenes/L033/L033Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L033 {

using namespace Codes::Levels::L033;
using namespace Codes::Levels::L033::PlaneScreen;
using Container::EPlaneScreenPageType;
using engine::AnimatedProperty;
using engine::AnimatorControllerParameterType;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Sorting orders of the screen: a page's background, its content, the announcement.
constexpr int kPageOrder = 0;
constexpr int kContentOrder = 5;
constexpr int kPopupOrder = 25;

engine::GameObject& Place(const std::string& name, engine::Transform* parent, const Vector3& at) {
    return Scenes::Templates::Place(name, parent, at);
}

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color) {
    auto& r = Scenes::Templates::AddProp(name, parent, at, size, order);
    r.SetColor(color);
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
    for (const auto& [path, on] : actives) clip->SetCurve(path, AnimatedProperty::Active, {{0, on}, {length, on}});
    return clip;
}

engine::GameObject& PageObject(const std::string& name, engine::Transform& screen, engine::Transform& target, int slot,
                               const Color& background) {
    auto& go = Place(name, &screen, {kPageParkX + kPageParkStep * static_cast<float>(slot), 0, 0});
    Scenes::Templates::PlainArea("l033_" + name + "_background", &go.transform(), {0, 0, 0.05f}, kScreenSize, background, kPageOrder);
    go.AddComponent<SnapMovePageEffect>().targetTransform = &target;
    return go;
}

PlaneScreenAppClickableItem& PageButton(const std::string& name, engine::Transform& page, const Vector3& at, const Vector2& size, int index,
                                        const Color& color) {
    auto& go = Place(name, &page, at);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    auto& top = Prop("l033_" + name + "_face", &go.transform(), {0, 0, 0}, size, kContentOrder, color);
    auto& effect = go.AddComponent<Codes::Levels::Common::Panel::Effects::ClickableButtonEffect>();
    effect.buttonTop = &top;
    effect.buttonTopDownColor = Color(0.8f, 0.8f, 0.8f, 1);
    auto& button = go.AddComponent<PlaneScreenAppClickableItem>();
    button.manualButtonIndex = index;
    button.buttonName = name;
    return button;
}

// ---------------------------------------------------------------- Home

PlaneScreenAppPage& BuildHomePage(const ScreenParts& parts) {
    auto& go = PageObject("HomePage", *parts.screen, *parts.pageTarget, 0, Color(0.16f, 0.22f, 0.36f, 1));
    Prop("l033_home_airline_banner", &go.transform(), {0, 2.4f, 0}, {9.0f, 1.0f}, kContentOrder, Color(0.3f, 0.55f, 0.85f, 1));
    PageButton("HomeButton_Movie", go.transform(), {-kHomeButtonX, -0.4f, 0}, kHomeButtonSize, 0, Color(0.9f, 0.35f, 0.35f, 1));
    PageButton("HomeButton_Game", go.transform(), {0, -0.4f, 0}, kHomeButtonSize, 1, Color(0.35f, 0.75f, 0.45f, 1));
    PageButton("HomeButton_Map", go.transform(), {kHomeButtonX, -0.4f, 0}, kHomeButtonSize, 2, Color(0.95f, 0.75f, 0.3f, 1));
    return go.AddComponent<PlaneScreenAppHomePage>();
}

// ---------------------------------------------------------------- Movie

namespace {

// The film: a blank screen until a film starts; each film is its picture with a figure that
// drifts across it (the film plays while the animator runs: an announcement stops it).
std::shared_ptr<engine::AnimatorController> FilmController() {
    auto c = std::make_shared<engine::AnimatorController>("L033Film");
    for (const char* p : {"StartMovie", "PlayStarWars", "PlayTitanic", "PlayDunmoreGump", "Reset"})
        c->AddParameter(p, AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Blank", ShowClip("L033FilmBlank", 1, true, {{"StarWars", 0}, {"Titanic", 0}, {"DunmoreGump", 0}}));
    auto& starting = layer.AddState("Starting", ShowClip("L033FilmStarting", 1, true, {{"StarWars", 0}, {"Titanic", 0}, {"DunmoreGump", 0}}));
    layer.FindState("Blank")->AddTransition("Starting").If("StartMovie");
    struct Film {
        const char* name;
        const char* trigger;
    };
    for (const Film& f : {Film{"StarWars", "PlayStarWars"}, Film{"Titanic", "PlayTitanic"}, Film{"DunmoreGump", "PlayDunmoreGump"}}) {
        auto clip = ShowClip(std::string("L033Film") + f.name, 20.0f, true,
                             {{"StarWars", f.name == std::string("StarWars") ? 1.0f : 0.0f},
                              {"Titanic", f.name == std::string("Titanic") ? 1.0f : 0.0f},
                              {"DunmoreGump", f.name == std::string("DunmoreGump") ? 1.0f : 0.0f}});
        clip->SetCurve(std::string(f.name) + "/Figure", AnimatedProperty::LocalPositionX, {{0, -3.5f}, {10, 3.5f}, {20, -3.5f}});
        layer.AddState(f.name, clip);
        starting.AddTransition(f.name).If(f.trigger);
    }
    layer.AddAnyStateTransition("Blank").If("Reset");
    return c;
}

// The library: hidden until "Startup", then its three posters; a choice puts it away.
std::shared_ptr<engine::AnimatorController> LibraryController() {
    auto c = std::make_shared<engine::AnimatorController>("L033Library");
    for (const char* p : {"Startup", "SelectMovieLeft", "SelectMovieCenter", "SelectMovieRight", "Reset"})
        c->AddParameter(p, AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Hidden", ShowClip("L033LibraryHidden", 1, true, {{"Posters", 0}}));
    auto& shown = layer.AddState("Shown", ShowClip("L033LibraryShown", 1, true, {{"Posters", 1}}));
    layer.AddState("Chosen", ShowClip("L033LibraryChosen", 1, true, {{"Posters", 0}}));
    layer.FindState("Hidden")->AddTransition("Shown").If("Startup");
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
        auto& scene = Place(l.name, &film.transform(), {0, 0, 0});
        Prop(std::string("l033_film_") + l.name + "_scene", &scene.transform(), {0, 0, 0}, {kScreenSize.x - 0.2f, kScreenSize.y - 0.2f},
             kContentOrder, l.sky);
        Prop(std::string("l033_film_") + l.name + "_figure", &Place("Figure", &scene.transform(), {-3.5f, -0.8f, 0}).transform(), {0, 0, 0},
             {1.6f, 2.4f}, kContentOrder + 1, l.figure);
    }
    auto& filmAnimator = AddAnimator(film, FilmController());
    auto& library = Place("Library", &t, {0, 0, 0});
    auto& posters = Place("Posters", &library.transform(), {0, 0, 0});
    posters.SetActive(false);
    PageButton("FilmButton_0", posters.transform(), {-kHomeButtonX, -0.3f, 0}, {2.4f, 3.8f}, 0, Color(0.2f, 0.2f, 0.5f, 1));
    PageButton("FilmButton_1", posters.transform(), {0, -0.3f, 0}, {2.4f, 3.8f}, 1, Color(0.3f, 0.5f, 0.75f, 1));
    PageButton("FilmButton_2", posters.transform(), {kHomeButtonX, -0.3f, 0}, {2.4f, 3.8f}, 2, Color(0.5f, 0.7f, 0.35f, 1));
    auto& libraryAnimator = AddAnimator(library, LibraryController());
    auto& filter = Prop("l033_announcement_filter_black", &t, {0, 0, -0.01f}, kScreenSize, kPopupOrder, Color(0, 0, 0, 0.6f));
    auto& popup = Place("AnnouncementPopup", &t, {0, 0, -0.02f});
    Prop("l033_announcement_popup_cream", &popup.transform(), {0, 0, 0}, {6.5f, 2.6f}, kPopupOrder + 1, Color(0.98f, 0.95f, 0.85f, 1));
    Prop("l033_announcement_seatbelt_sign", &popup.transform(), {-2.3f, 0, 0}, {1.4f, 1.4f}, kPopupOrder + 2, Color(0.95f, 0.6f, 0.15f, 1));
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
    auto c = std::make_shared<engine::AnimatorController>(name);
    auto& layer = c->AddLayer("Base Layer");
    std::vector<std::string> children;
    for (const auto& [trigger, child] : triggers) children.push_back(child);
    auto rest = std::make_shared<engine::AnimationClip>(name + "Rest", 1.0f, true);
    for (const auto& child : children) rest->SetCurve(child, AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto& restState = layer.AddState("Rest", rest);
    for (const auto& [trigger, child] : triggers) {
        c->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
        auto show = std::make_shared<engine::AnimationClip>(name + trigger, 1.5f, false);
        for (const auto& other : children) show->SetCurve(other, AnimatedProperty::Active, {{0, other == child ? 1.0f : 0.0f}, {1.5f, other == child ? 1.0f : 0.0f}});
        show->SetCurve(child, AnimatedProperty::LocalScaleY, {{0, 0.2f}, {0.3f, 1.1f}, {0.5f, 1.0f}, {1.5f, 1.0f}});
        auto& state = layer.AddState(trigger, show);
        restState.AddTransition(trigger).If(trigger);
        auto& back = state.AddTransition("Rest");
        back.hasExitTime = true;
        back.exitTime = 1.0f;
    }
    return c;
}

// The sea eye: closed, or open while the bool "OpenEye" holds.
std::shared_ptr<engine::AnimatorController> EyeController() {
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
    Scenes::Templates::Trigger(go, {1.3f, 1.3f});
    Prop("l033_map_spot_" + name, &go.transform(), {0, 0, 0}, {1.1f, 1.1f}, kContentOrder + 2, color)
        .SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    auto& spot = go.AddComponent<TSpot>();
    spot.defaultLockoutTime = 1.0f;
    return spot;
}

engine::SpriteRenderer& MapProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                const Color& color) {
    auto& r = Prop(name, parent, at, size, order, color);
    r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    return r;
}

engine::SpriteRenderer& MapArea(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                const Color& color) {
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
    const int w = static_cast<int>(kScreenSize.x * 10.0f), h = static_cast<int>(kScreenSize.y * 10.0f);
    window.SetSprite(engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l033_map_window_mask", w, h, [](int, int, int, int) { return Color(1, 1, 1, 1); }),
        {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 10.0f));
    auto& map = Place("Map", &t, {0, 0, 0});
    auto& body = map.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    body.SetDrag(3.0f);
    auto& mt = map.transform();
    MapArea("l033_map_ocean_blue", &mt, {0, 0, 0.02f}, {22.0f, 14.0f}, kContentOrder, Color(0.35f, 0.6f, 0.85f, 1));
    MapArea("l033_map_land_west_green", &mt, {-7.0f, 1.0f, 0.01f}, {8.0f, 9.0f}, kContentOrder + 1, Color(0.5f, 0.75f, 0.4f, 1));
    MapArea("l033_map_land_east_tan", &mt, {7.0f, -0.5f, 0.01f}, {7.0f, 10.0f}, kContentOrder + 1, Color(0.85f, 0.75f, 0.52f, 1));
    MapArea("l033_map_route_dashes_white", &mt, {0, 0, 0.005f}, {10.0f, 0.15f}, kContentOrder + 2, Color(1, 1, 1, 1));
    // The four spots, in view when the map is at its start.
    auto& foot = Spot<Interaction::FootprintInteractable>("Footprint", mt, {-3.8f, 1.8f, 0}, Color(0.45f, 0.3f, 0.2f, 1));
    auto& bigFoot = Place("BigFoot", &foot.transform(), {0, 0, -0.05f});
    auto& bigFootPicture = Prop("l033_map_big_foot_skin", &bigFoot.transform(), {0, 0, 0}, {4.0f, 5.0f}, kContentOrder + 10, Color(0.9f, 0.7f, 0.55f, 1));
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
    page.xBounds = {-(22.0f - kScreenSize.x) * 0.5f, (22.0f - kScreenSize.x) * 0.5f};
    page.yBounds = {-(14.0f - kScreenSize.y) * 0.5f, (14.0f - kScreenSize.y) * 0.5f};
    return page;
}

}  // namespace Scenes::L033
