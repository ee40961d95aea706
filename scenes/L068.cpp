// "L068": not responding. Adam's computer at night: a desktop with a dark picture on it
// ("night_sky.png") and a taskbar at the bottom (the application's button at the left), and the
// photo-editing application's window on the right two thirds: its title bar (which says "(Not
// Responding)" while the application is frozen), a menu bar of two menus (each with a
// drop-down), the picture being edited on its canvas and four tool panels stacked on the right
// (Layer, Colour wheel, Tab, Tool, orders 0 to 3). The two pop-ups (the not-responding alert, which reopens at its place
// when closed, and the error report with its text field) wait at scale zero in a holder under the
// window, which the recovery destroys; the alert leaves trail copies of its frame when dragged.
// A small camera films a dark patch of desktop left of the window: the colour check averages its
// picture, so copies of the alert dragged over the patch until they cover it give "L068_A2".
//
// The graph: "Introduction" shows the application's splash shrinking away (the intro animator's
// "Start") and moves to "Interaction" when it has played (2.5 s); the flow's replay triggers
// "Fail" or "Success", whose handlers go on to "End"; "End" moves to "Exit" after 3 s. No art
// exists: every picture is a stand-in named after what it shows.
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Levels/L068/L068LevelFlow.h"
#include "Codes/Levels/L068/PhotoShopApp/PhotoShopApp.h"
#include "Codes/Levels/L068/SoftwareRespondingMainActor.h"
#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/graph/Tasks.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L068;
using namespace Codes::Levels::L068::PhotoShopApp;
using namespace Codes::Levels::L068::PhotoShopApp::Interactable;
using engine::AnimatedProperty;
using engine::AnimatorControllerParameterType;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;

constexpr float kCameraSize = 9.0f;
const Vector3 kWindowAt{3.0f, -1.5f, 0};
const Vector2 kWindowSize{24.0f, 11.6f};
constexpr int kDesktopOrder = -300;
constexpr int kWindowOrder = -200;
constexpr int kMenuOrder = 20;
constexpr int kMaskOrder = 60;
constexpr int kSplashOrder = 80;
constexpr int kBannerOrder = 90;
constexpr int kCursorOrder = 500;
// The taskbar lies over the window's lower edge (and the frozen mask there), as a taskbar does.
constexpr int kTaskbarOrder = kMaskOrder + 5;
constexpr float kTaskbarY = -7.8f;
constexpr float kTaskbarButtonY = -7.55f;
const char* const kPopUpLayer = Brinvale::Constants::SortingLayerName::Front;
const Color kInk(0.12f, 0.12f, 0.16f, 1);
const Color kWhite(1, 1, 1, 1);
const Color kWallpaper(0.5f, 0.66f, 0.7f, 1);
// The dark picture on the desktop that the check camera films.
const Color kDesktop(0.05f, 0.06f, 0.08f, 1);
// The trail copies' one colour: the colour check's target.
const Color kTrailColour(0.55f, 0.72f, 0.92f, 1);
// The desktop patch the check camera films (left of the window).
const Vector3 kCheckAt{-12.6f, -1.5f, 0};
constexpr float kCheckHalfHeight = 1.5f;
constexpr int kCheckWidth = 64, kCheckHeight = 48;

engine::WorldText& L068Text(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float size,
                            const Vector2& box, int order, const Color& colour = kInk,
                            engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    return Scenes::Templates::Label(name, parent, at, text, size, box, order, colour, align);
}

template <class TItem>
TItem& L068Clickable(engine::GameObject& go, const Vector2& size) {
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    auto& item = go.AddComponent<TItem>();
    item.buttonName = go.name();
    return item;
}

// The splash of the application, shrinking away once "Start" fires.
std::shared_ptr<engine::AnimatorController> SplashController() {
    auto c = std::make_shared<engine::AnimatorController>("L068Splash");
    c->AddParameter("Start", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto still = Scenes::Templates::Clip("L068SplashStill", 1.0f, true);
    still->SetCurve("Splash", AnimatedProperty::LocalScaleX, {{0, 1.0f}, {1, 1.0f}});
    auto away = Scenes::Templates::Clip("L068SplashAway", 2.0f, false);
    away->SetCurve("Splash", AnimatedProperty::LocalScaleX, {{0, 1.0f}, {0.8f, 1.0f}, {2.0f, 0.0f}});
    away->SetCurve("Splash", AnimatedProperty::LocalScaleY, {{0, 1.0f}, {0.8f, 1.0f}, {2.0f, 0.0f}});
    away->SetCurve("Splash", AnimatedProperty::Active, {{0, 1}, {1.99f, 1}, {2.0f, 0}});
    auto& idle = layer.AddState("Still", still);
    layer.AddState("Away", away);
    idle.AddTransition("Away").If("Start");
    return c;
}

// A pop-up's look: "IsActive" shows its bright title bar.
std::shared_ptr<engine::AnimatorController> PopUpController(const std::string& name) {
    auto c = std::make_shared<engine::AnimatorController>("L068PopUp" + name);
    c->AddParameter("IsActive", AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    auto dim = Scenes::Templates::Clip("L068PopUpDim" + name, 1.0f, true);
    dim->SetCurve("ActiveTitle", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto lit = Scenes::Templates::Clip("L068PopUpLit" + name, 1.0f, true);
    lit->SetCurve("ActiveTitle", AnimatedProperty::Active, {{0, 1}, {1, 1}});
    auto& off = layer.AddState("Inactive", dim);
    auto& on = layer.AddState("Active", lit);
    off.AddTransition("Active").If("IsActive");
    on.AddTransition("Inactive").IfNot("IsActive");
    return c;
}

// The saved-work banner: pops in when shown, with the save button's click.
std::shared_ptr<engine::AnimatorController> BannerController() {
    auto c = std::make_shared<engine::AnimatorController>("L068SavedBanner");
    auto& layer = c->AddLayer("Base Layer");
    auto pop = Scenes::Templates::Clip("L068SavedPop", 0.4f, false);
    pop->SetCurve("Card", AnimatedProperty::LocalScaleX, {{0, 0.2f}, {0.3f, 1.1f}, {0.4f, 1.0f}});
    pop->SetCurve("Card", AnimatedProperty::LocalScaleY, {{0, 0.2f}, {0.3f, 1.1f}, {0.4f, 1.0f}});
    // The save button's click as the banner pops (L068AnimationSounds).
    pop->AddEvent(0.05f, "MouseClick");
    layer.AddState("Pop", pop);
    return c;
}

PhotoShopPage& Panel(engine::Transform* app, PhotoShopAppManager& manager, EPage key, const char* name, const char* caption, int order,
                     const Color& body) {
    auto& go = Place(std::string("Panel") + name, app, {8.4f, 2.9f - 2.35f * static_cast<float>(order), 0});
    auto* t = &go.transform();
    auto& group = Scenes::Templates::SortAsOne(go, Brinvale::Constants::SortingLayerName::Default, order);
    auto& page = go.AddComponent<PhotoShopPage>();
    page.pageType = key;
    page.sortingGroup = &group;
    page.SetSortGroupOrder(order);
    manager.attachedPages.emplace_back(&page);
    const std::string lower = caption;
    PlainArea(std::string("l068_panel_body_") + name, t, {0, 0, 0.02f}, {6.6f, 2.6f}, body, 0);
    PlainArea(std::string("l068_panel_header_dark_") + name, t, {0, 1.0f, 0.01f}, {6.6f, 0.6f}, {0.2f, 0.22f, 0.28f, 1}, 1);
    L068Text(std::string("PanelCaption") + name, t, {-0.6f, 1.0f, 0}, caption, 2.6f, {5.0f, 0.55f}, 2, kWhite, engine::HorizontalAlignment::Left);
    auto& hit = Place(std::string("PanelClick") + name, t, {0, 0, 0});
    auto& panel = L068Clickable<PhotoShopClickablePanel>(hit, {6.2f, 2.1f});
    panel.owner = &page;
    return page;
}

PhotoShopClickableMenu& Menu(engine::Transform* app, const char* name, const char* caption, int index, float x,
                             const std::vector<std::string>& entries) {
    auto& go = Place(std::string("Menu") + name, app, {x, 4.25f, 0});
    auto* t = &go.transform();
    auto& top = PlainArea(std::string("l068_menu_button_") + name, t, {0, 0, 0.01f}, {2.0f, 0.7f}, {0.86f, 0.87f, 0.9f, 1}, kMenuOrder);
    L068Text(std::string("MenuCaption") + name, t, {0, 0, 0}, caption, 2.6f, {1.9f, 0.6f}, kMenuOrder + 1);
    auto& menu = L068Clickable<PhotoShopClickableMenu>(go, {2.0f, 0.7f});
    menu.manualButtonIndex = index;
    menu.spriteRenderer = &top;
    menu.activeColor = {0.6f, 0.78f, 0.98f, 1};
    menu.inactiveColor = {0.86f, 0.87f, 0.9f, 1};
    auto& drop = Place(std::string("DropDown") + name, t, {1.5f, -0.35f - 0.35f * static_cast<float>(entries.size()), 0});
    const float h = 0.7f * static_cast<float>(entries.size());
    PlainArea(std::string("l068_dropdown_white_") + name, &drop.transform(), {0, 0, 0.01f}, {5.0f, h}, {0.97f, 0.97f, 0.98f, 1}, kMenuOrder + 2);
    for (size_t i = 0; i < entries.size(); ++i)
        L068Text(std::string("DropDownEntry") + name + std::to_string(i), &drop.transform(), {-0.1f, h / 2 - 0.35f - 0.7f * static_cast<float>(i), 0},
                 entries[i], 2.6f, {4.6f, 0.6f}, kMenuOrder + 3, kInk, engine::HorizontalAlignment::Left);
    drop.SetActive(false);
    menu.dropDownMenu = &drop.transform();
    return menu;
}

// The frame copy a dragged pop-up leaves: its size, one flat colour.
std::shared_ptr<engine::Prefab> TrailFrameTemplate(const std::string& name, const Vector2& size) {
    return std::make_shared<engine::Prefab>("L068TrailFrame" + name, [size, name](engine::GameObject& root) {
        auto& group = Scenes::Templates::SortAsOne(root, kPopUpLayer, -10000);
        PlainArea("l068_trail_frame_light_blue_" + name, &root.transform(), {0, 0, 0}, size, kTrailColour, 0);
        auto& frame = root.AddComponent<DuplicatedWindowFrame>();
        frame.sortingGroup = &group;
    });
}

struct PopUpParts {
    PopUpPage* page;
    engine::Transform* body;
};

PopUpParts PopUp(engine::Transform* holder, EPage key, const char* name, const char* title, const Vector3& at, const Vector2& size,
                 engine::Transform* trailHolder) {
    auto& go = Place(name, holder, at);
    auto* t = &go.transform();
    auto& group = Scenes::Templates::SortAsOne(go, kPopUpLayer, -10);
    auto& page = go.AddComponent<PopUpPage>();
    page.pageType = key;
    page.sortingGroup = &group;
    page.popUpSortingGroup = &group;
    PlainArea(std::string("l068_popup_body_light_grey_") + name, t, {0, 0, 0.02f}, size, {0.92f, 0.92f, 0.94f, 1}, 0);
    PlainArea(std::string("l068_popup_title_grey_blue_") + name, t, {0, size.y / 2 - 0.45f, 0.01f}, {size.x, 0.9f}, {0.45f, 0.52f, 0.66f, 1}, 1);
    auto& lit = PlainArea("ActiveTitle", t, {0, size.y / 2 - 0.45f, 0.005f}, {size.x, 0.9f},
                          {0.2f, 0.42f, 0.85f, 1}, 2);
    lit.gameObject().SetActive(false);
    L068Text(std::string("PopUpTitle") + name, t, {-size.x / 2 + 0.4f + (size.x - 2.0f) / 2, size.y / 2 - 0.45f, 0}, title, 2.8f,
             {size.x - 2.0f, 0.8f}, 3, kWhite, engine::HorizontalAlignment::Left);
    auto& bar = Place(std::string("TitleBar") + name, t, {-0.6f, size.y / 2 - 0.45f, 0});
    L068Clickable<PhotoShopClickableDragButton>(bar, {size.x - 1.2f, 0.9f});
    auto& close = Place(std::string("CloseButton") + name, t, {size.x / 2 - 0.5f, size.y / 2 - 0.45f, 0});
    PlainArea(std::string("l068_popup_close_red_") + name, &close.transform(), {0, 0, 0}, {0.8f, 0.7f}, {0.85f, 0.25f, 0.22f, 1}, 4);
    L068Text(std::string("CloseCaption") + name, &close.transform(), {0, 0, 0}, "X", 2.8f, {0.7f, 0.6f}, 5, kWhite);
    L068Clickable<PhotoShopClickableCloseButton>(close, {0.8f, 0.7f});
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(PopUpController(name));
    page.animator = &animator;
    if (trailHolder) {
        auto& trail = go.AddComponent<DuplicateWindowController>();
        trail.duplicatedFramePrefab = TrailFrameTemplate(name, size);
        trail.duplicatedFrameContainer = trailHolder;
        page.duplicateWindow = &trail;
    }
    go.transform().SetLocalScale({0, 0, 0});
    return {&page, t};
}

SoftwareRespondingMainActor& Cursor() {
    auto& pointer = Place("Cursor", nullptr, {-2.0f, -1.0f, -3.0f});
    auto [body, tip, mover, input, interactor] = Scenes::Templates::PlayerHand(
        pointer, {.tipRadius = 0.12f, .moveSpeed = 400, .maxMoveMagnitude = 8,
                  .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedZ});
    // A mouse clicks what lies under its point: the actor finds it by ray, past its own collider.
    interactor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByRaycast;
    interactor.collisionLayer = engine::Physics2D::DefaultRaycastLayers & ~Brinvale::Constants::LayerMaskValue::Player;
    auto sprite = [&pointer](const char* name, const Vector3& at, const Vector2& size, const Color& c) -> engine::SpriteRenderer& {
        auto& s = Scenes::Templates::AddProp(name, &pointer.transform(), at, size, kCursorOrder);
        s.SetColor(c);
        s.SetSortingLayerName(kPopUpLayer);
        return s;
    };
    auto& arrow = sprite("l068_cursor_arrow_white", {0.3f, -0.45f, 0}, {0.6f, 0.9f}, kWhite);
    auto& glassRoot = Place("l068_cursor_hourglass_sand", &pointer.transform(), {0.35f, -0.45f, 0});
    auto& glass = Scenes::Templates::AddPicture(glassRoot, "l068_cursor_hourglass_sand", {0.6f, 0.9f}, kCursorOrder);
    glass.SetSortingLayerName(kPopUpLayer);
    auto& sand = Scenes::Templates::AddProp("l068_cursor_hourglass_top_dark", &glassRoot.transform(), {0, 0.25f, 0}, {0.5f, 0.3f}, kCursorOrder + 1);
    sand.SetSortingLayerName(kPopUpLayer);
    glassRoot.AddComponent<HourGlassSelfRotate>();
    glassRoot.SetActive(false);
    // The pointer as the player sees it: its tip and its picture (the arrow or the hourglass).
    pointer.AddComponent<Codes::Debugger::ViewSteeredPart>();
    auto& actor = pointer.AddComponent<SoftwareRespondingMainActor>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.arrow = &arrow;
    actor.hourGlass = &glass;
    actor.cursorSprite = &arrow.transform();
    // The tip's range: the arrow (or the turning hourglass) hangs right of and below the tip, and
    // stays whole inside the frame at every edge; the taskbar's buttons are still in reach.
    actor.screenXRange = {-15.0f, 14.5f};
    actor.screenYRange = {-7.45f, 4.6f};
    return actor;
}

void AddGraph(engine::GameObject& flowObject) {
    using namespace MorvLib::FStateMachine;
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.5f, .endToExit = 3.0f});
    auto* fsm = flowObject.GetComponent<FiniteStateMachineOwner>()->graph();
    auto& fail = fsm->AddNode<LevelState>(L068LevelFlow::kFail);
    auto& success = fsm->AddNode<LevelState>(L068LevelFlow::kSuccess);
    // Moves the flow makes itself, by the state's name: drawn, never taken on their own.
    auto byTheFlow = [] { return std::make_unique<engine::FunctionCondition>([](auto*, auto*) { return false; }); };
    fsm->Connect(*states.interaction, fail)->SetCondition(byTheFlow());
    fsm->Connect(*states.interaction, success)->SetCondition(byTheFlow());
    fsm->Connect(fail, *states.end)->SetCondition(byTheFlow());
    fsm->Connect(success, *states.end)->SetCondition(byTheFlow());
}

// The flow and its states' entry handlers.
L068LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L068LevelFlow");
    AddGraph(flowObject);
    auto& flow = flowObject.AddComponent<L068LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L068_A0", "L068_A1", "L068_A2", "L068_A3"});
    const engine::Ref<L068LevelFlow> f(&flow);
    Scenes::Templates::BindStateEvent(flow, "Introduction", [f] { if (auto* live = f.get()) live->OnEnterIntroductionState(); });
    Scenes::Templates::BindStateEvent(flow, "Interaction", [f] { if (auto* live = f.get()) live->OnEnterInteractionState(); });
    Scenes::Templates::BindStateEvent(flow, L068LevelFlow::kFail, [f] { if (auto* live = f.get()) live->OnEnterFailState(); });
    Scenes::Templates::BindStateEvent(flow, L068LevelFlow::kSuccess, [f] { if (auto* live = f.get()) live->OnEnterSuccessState(); });
    Scenes::Templates::BindStateEvent(flow, "Exit", [f] { if (auto* live = f.get()) live->OnEnterExitState(); });
    return flow;
}

// The page and the cameras.
Scenes::Templates::LevelCameraRig BuildCameras(L068LevelFlow& flow) {
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamDesktop", {0, 0, -10}, kCameraSize);
    auto& intro = Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", {0, 0, -10}, kCameraSize);
    flow.vcamIntro = &intro.transform();
    return rig;
}

// The desktop and the taskbar.
engine::GameObject& BuildDesktop() {
    auto& desktop = Place("Desktop", nullptr, {0, 0, 1});
    PlainArea("l068_desktop_wallpaper_teal", &desktop.transform(), {0, 0, 0.5f}, {33.0f, 19.0f}, kWallpaper, kDesktopOrder);
    // The wallpaper's picture, hills under a low sun, lies behind the application's window: it
    // shows once the window has gone (the closed application's desktop is a desktop, not a blank);
    // the page number's corner keeps the plain wallpaper its ink reads on.
    const struct {
        const char* name;
        Vector3 at;
        Vector2 size;
        Color colour;
    } wallpaper[] = {
        {"l068_wallpaper_sun_pale_yellow", {8.5f, 1.6f, 0.48f}, {3.2f, 3.2f}, {0.97f, 0.9f, 0.62f, 1}},
        {"l068_wallpaper_far_hills_blue_green", {3.5f, -3.7f, 0.46f}, {19.0f, 7.2f}, {0.36f, 0.55f, 0.58f, 1}},
        {"l068_wallpaper_near_hill_green", {-1.0f, -5.2f, 0.44f}, {14.0f, 4.2f}, {0.3f, 0.48f, 0.4f, 1}},
        {"l068_wallpaper_near_hill_dark_green", {8.0f, -5.6f, 0.44f}, {10.0f, 3.4f}, {0.24f, 0.4f, 0.36f, 1}},
    };
    int order = kDesktopOrder;
    for (const auto& w : wallpaper) PlainArea(w.name, &desktop.transform(), w.at, w.size, w.colour, ++order);
    PlainArea("l068_desktop_dark_photo_frame", &desktop.transform(), {kCheckAt.x, kCheckAt.y, 0.4f}, {5.4f, 4.2f}, kDesktop, ++order);
    // Its name under it, as a picture on a desktop shows (below what the check camera films).
    L068Text("DesktopPictureCaption", &desktop.transform(), {kCheckAt.x, kCheckAt.y - 2.55f, 0.4f}, "night_sky.png", 2.6f, {5.0f, 0.6f},
             ++order, Color(0.05f, 0.06f, 0.08f, 1));
    PlainArea("l068_taskbar_light_grey", &desktop.transform(), {0, kTaskbarY, 0.2f}, {33.0f, 1.2f}, {0.78f, 0.8f, 0.84f, 1}, kTaskbarOrder);
    PlainArea("l068_taskbar_start_button_green", &desktop.transform(), {-14.6f, kTaskbarButtonY, 0.1f}, {1.6f, 0.7f}, {0.3f, 0.6f, 0.35f, 1},
              kTaskbarOrder + 1);
    return desktop;
}

// The application's window: its bars, the picture being edited on its canvas, its menus and
// panels.
PhotoShopAppManager& BuildAppWindow() {
    auto& appObject = Place("PhotoShopApp", nullptr, kWindowAt);
    auto& manager = appObject.AddComponent<PhotoShopAppManager>();
    auto* app = &appObject.transform();
    PlainArea("l068_app_window_body_grey", app, {0, 0, 0.3f}, kWindowSize, {0.3f, 0.31f, 0.34f, 1}, kWindowOrder);
    PlainArea("l068_app_title_bar_navy", app, {0, kWindowSize.y / 2 - 0.45f, 0.25f}, {kWindowSize.x, 0.9f}, {0.16f, 0.22f, 0.42f, 1}, kWindowOrder + 1);
    L068Text("AppTitle", app, {-3.0f, kWindowSize.y / 2 - 0.45f, 0.2f}, "PhotoShop - holiday.png", 2.8f, {17.0f, 0.8f}, kWindowOrder + 2,
             kWhite, engine::HorizontalAlignment::Left);
    PlainArea("l068_app_menu_bar_light_grey", app, {0, 4.25f, 0.25f}, {kWindowSize.x, 0.8f}, {0.8f, 0.81f, 0.84f, 1}, kWindowOrder + 1);
    // The picture being edited on its canvas.
    auto& canvas = Place("Canvas", app, {-3.6f, -1.0f, 0.2f});
    auto* ct = &canvas.transform();
    PlainArea("l068_canvas_sky_blue", ct, {0, 0.8f, 0.05f}, {15.0f, 6.6f}, {0.45f, 0.7f, 0.92f, 1}, kWindowOrder + 3);
    PlainArea("l068_canvas_hill_green", ct, {0, -2.6f, 0.04f}, {15.0f, 2.2f}, {0.35f, 0.65f, 0.3f, 1}, kWindowOrder + 4);
    PlainArea("l068_canvas_sun_yellow", ct, {4.5f, 2.6f, 0.03f}, {1.8f, 1.8f}, {0.98f, 0.85f, 0.3f, 1}, kWindowOrder + 4);
    PlainArea("l068_canvas_sea_dark_blue", ct, {-2.0f, -1.2f, 0.035f}, {11.0f, 0.8f}, {0.2f, 0.35f, 0.65f, 1}, kWindowOrder + 4);
    Menu(app, "File", "File", 0, -10.6f, {"New", "Open...", "Save"});
    Menu(app, "Edit", "Edit", 1, -8.4f, {"Undo", "Redo", "Fill"});
    Panel(app, manager, EPage::Layer, "Layer", "Layers", 0, {0.8f, 0.8f, 0.84f, 1});
    Panel(app, manager, EPage::ColorWheel, "ColorWheel", "Colour wheel", 1, {0.84f, 0.78f, 0.9f, 1});
    Panel(app, manager, EPage::Tab, "Tab", "Tabs", 2, {0.78f, 0.86f, 0.8f, 1});
    Panel(app, manager, EPage::Tool, "Tool", "Tools", 3, {0.9f, 0.84f, 0.74f, 1});
    return manager;
}

// The frozen look: white over the window, clear until the freeze fades it in.
void BuildFrozenMask(engine::Transform* app, PhotoShopAppManager& manager) {
    auto& mask = PlainArea("l068_app_frozen_mask_white", app, {0, -0.45f, -0.5f}, {kWindowSize.x, kWindowSize.y - 0.9f}, {1, 1, 1, 0}, kMaskOrder);
    mask.gameObject().SetActive(false);
    manager.whiteMask = &mask.transform();
    // The title's "(Not Responding)" shows with the mask: while the application is frozen. (The
    // mask is scaled to its size; the words undo that scale.)
    const Vector2 maskSize{kWindowSize.x, kWindowSize.y - 0.9f};
    auto& words = L068Text("AppTitleNotResponding", &mask.transform(), {-4.05f / maskSize.x, kWindowSize.y / 2 / maskSize.y, 0.7f},
                           "(Not Responding)", 2.8f, {8.0f, 0.8f}, kWindowOrder + 2, kWhite, engine::HorizontalAlignment::Left);
    words.transform().SetLocalScale({1.0f / maskSize.x, 1.0f / maskSize.y, 1});
}

// The splash that the introduction slides away.
void BuildSplash(engine::Transform* app, L068LevelFlow& flow) {
    auto& splashRoot = Place("SplashRoot", app, {-3.6f, -0.6f, -0.6f});
    auto& splash = Place("Splash", &splashRoot.transform(), {0, 0, 0});
    PlainArea("l068_splash_card_purple", &splash.transform(), {0, 0, 0.01f}, {10.0f, 4.0f}, {0.35f, 0.2f, 0.55f, 1}, kSplashOrder);
    L068Text("SplashText", &splash.transform(), {0, 0.4f, 0}, "PhotoShop", 7.0f, {9.0f, 1.6f}, kSplashOrder + 1, kWhite);
    L068Text("SplashLoading", &splash.transform(), {0, -1.1f, 0}, "Loading holiday.png ...", 3.0f, {9.0f, 0.8f}, kSplashOrder + 1, kWhite);
    auto& introAnimator = splashRoot.AddComponent<engine::Animator>();
    introAnimator.SetController(SplashController());
    flow.introAnimator = &introAnimator;
}

// The saved-work banner of the success ending.
// (On the desktop, not in the window: a minimised window still shows it.)
void BuildSavedBanner(L068LevelFlow& flow) {
    auto& bannerHolder = Place("SavedBannerHolder", nullptr, kWindowAt + Vector3(-3.6f, -1.0f, -1.7f));
    auto& banner = Place("SavedBanner", &bannerHolder.transform(), {0, 0, 0});
    auto& card = Place("Card", &banner.transform(), {0, 0, 0});
    PlainArea("l068_saved_banner_green", &card.transform(), {0, 0, 0.01f}, {9.0f, 2.4f}, {0.25f, 0.62f, 0.35f, 1}, kBannerOrder);
    L068Text("SavedText", &card.transform(), {0, 0, 0}, "holiday.png saved", 5.0f, {8.6f, 1.4f}, kBannerOrder + 1, kWhite);
    banner.AddComponent<L068AnimationSounds>();
    auto& bannerAnimator = banner.AddComponent<engine::Animator>();
    bannerAnimator.SetController(BannerController());
    flow.saveSuccessAnimator = &bannerAnimator;
    banner.SetActive(false);
}

// The pop-ups, in their holder under the window (destroyed at the recovery), with the trail copies.
void BuildPopUps(engine::Transform* app, PhotoShopAppManager& manager) {
    auto& holder = Place("AlertWindows", app, {0, 0, -1.0f});
    manager.alertWindowsContainer = &holder.transform();
    auto& trails = Place("TrailFrames", &holder.transform(), {0, 0, 0.05f});
    auto alert = PopUp(&holder.transform(), EPage::Alert, "AlertWindow", "PhotoShop is not responding", {-4.6f, 0.4f, 0}, {9.0f, 4.4f},
                       &trails.transform());
    L068Text("AlertMessage", alert.body, {0, 0.2f, 0}, "The program is not responding.", 3.0f, {8.4f, 0.8f}, 3);
    L068Text("AlertHint", alert.body, {0, -0.8f, 0}, "Wait for the program to respond.", 2.6f, {8.4f, 0.7f}, 3, {0.35f, 0.35f, 0.4f, 1});
    alert.page->resetWhenClose = true;
    auto report = PopUp(&holder.transform(), EPage::Report, "ReportWindow", "Error Report", {-1.6f, -2.2f, 0}, {10.0f, 4.8f}, &trails.transform());
    L068Text("ReportMessage", report.body, {0, 1.0f, 0}, "Tell us what happened:", 2.8f, {9.4f, 0.7f}, 3, kInk, engine::HorizontalAlignment::Left);
    auto& field = Place("ReportTextField", report.body, {0, -0.6f, 0});
    PlainArea("l068_report_text_field_white", &field.transform(), {0, 0, 0.01f}, {9.2f, 2.2f}, kWhite, 3);
    auto& fieldText = L068Text("ReportFieldText", &field.transform(), {0, 0, 0}, "", 2.4f, {9.0f, 2.0f}, 4, kInk, engine::HorizontalAlignment::Left);
    auto& textField = L068Clickable<PhotoShopAppClickableTextField>(field, {9.2f, 2.2f});
    textField.textLabel = &fieldText;
    textField.randomStringList = {"It froze again. ", "I clicked everything. ", "Please save my picture! ", "Why?! ",
                                  "The hourglass keeps turning. "};
    report.page->textField = &textField;
}

// The taskbar button of the application (outside the window: minimising leaves it).
void BuildTaskbarButton(engine::GameObject& desktop, PhotoShopAppManager& manager) {
    auto& taskButton = Place("TaskbarPhotoShop", &desktop.transform(), {-11.8f, kTaskbarButtonY, 0});
    PlainArea("l068_taskbar_app_button_purple", &taskButton.transform(), {0, 0, 0.05f}, {3.4f, 0.7f}, {0.42f, 0.3f, 0.6f, 1}, kTaskbarOrder + 1);
    L068Text("TaskbarCaption", &taskButton.transform(), {0, 0, 0}, "PhotoShop", 2.6f, {3.2f, 0.6f}, kTaskbarOrder + 2, kWhite);
    auto& taskbar = L068Clickable<PhotoShopClickableTaskbar>(taskButton, {3.4f, 0.7f});
    taskbar.appManager = &manager;
}

// The colour check: a small camera on the dark desktop patch left of the window.
void BuildColourCheck(const Scenes::Templates::LevelCameraRig& rig) {
    auto picture = std::make_shared<engine::RenderTexture>(kCheckWidth, kCheckHeight, 0);
    picture->name = "L068ScreenCheck";
    auto& checkObject = Place("ScreenCheckCamera", nullptr, {kCheckAt.x, kCheckAt.y, -10});
    auto& checkCamera = checkObject.AddComponent<engine::Camera>();
    checkCamera.SetOrthographic(true);
    checkCamera.SetOrthographicSize(kCheckHalfHeight);
    checkCamera.SetBackgroundColor(kDesktop);
    checkCamera.SetCullingMask(rig.camera->cullingMask());
    checkCamera.SetTargetTexture(picture);
    // Drawn by the check itself, once a frame until it succeeds.
    checkCamera.SetEnabled(false);
    auto& check = checkObject.AddComponent<ScreenColorCheckController>();
    check.checkCamera = &checkCamera;
    check.targetRenderTexture = picture;
    check.targetCheckColor = kTrailColour;
    check.discardColorLimit = {0.1f, 0.1f, 0.1f, 1};
}

void BuildL068() {
    auto& flow = BuildFlow();
    auto rig = BuildCameras(flow);
    auto& desktop = BuildDesktop();
    auto& manager = BuildAppWindow();
    auto* app = &manager.transform();
    BuildFrozenMask(app, manager);
    BuildSplash(app, flow);
    BuildSavedBanner(flow);
    BuildPopUps(app, manager);
    BuildTaskbarButton(desktop, manager);
    BuildColourCheck(rig);
    // The cursor: the main actor.
    Cursor();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L068") { BuildL068(); }
