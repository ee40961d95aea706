// "L052": the download. Adam's computer screen: a desktop with a taskbar at the bottom (the
// download manager's icon, the icons of the apps opened from finished downloads, the wi-fi icon at
// the right), the download manager in front with its three downloads (the game itself, the Gobi
// Bus game, a cat video), and the apps a finished download opens (the bus game, the video player),
// all in the same window place; the wi-fi panel slides up over the right side. The player moves
// the mouse cursor and clicks.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after
// 1 s and "End" to "Exit" after 3 s; the app manager triggers "End" once the game's own download
// has stalled at 99.6 % with the download manager in front. The cursor stays inside the screen,
// below the title and the sticker bar. No art exists: every picture is a stand-in named after
// what it shows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "Codes/Levels/L052/Container/ViewController/BusSteeringGame.h"
#include "Codes/Levels/L052/Container/ViewController/DownloadItemController.h"
#include "Codes/Levels/L052/Container/WebDownloadApp/WebDownloadApp.h"
#include "Codes/Levels/L052/L052LevelFlow.h"
#include "Codes/Levels/L052/WaitForDownloadMainActorController.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "Brinvale/Constants/LayerConstants.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L052;
using namespace Codes::Levels::L052::Container::ViewController;
using namespace Codes::Levels::L052::Container::WebDownloadApp;
using engine::AnimatedProperty;
using engine::AnimatorControllerParameterType;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Scenes::Templates::AddProp;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;

// The wallpaper is 18 units high, twice this number, and is centred like the camera at (0, 0). A
// change here needs the wallpaper, the taskbar height and the cursor's range changed with it.
constexpr float kCameraSize = 9.0f;
// The app windows: 26 x 10 around (0, -1), below the title and the sticker bar.
const Vector3 kScreenAt{0, -1.0f, 0};
// Window contents are laid out from the window's centre with this size, so the edges are at x +-13
// and y +-5. In the world the window reaches from y 4 down to -6, half a unit above the taskbar's
// top edge at -6.5.
const Vector2 kWindowSize{26.0f, 10.0f};
constexpr float kTaskbarY = -7.2f;
// These sorting orders are bases: each part adds its own small offset, and the gaps leave room for
// that. Windows go up to +10 (30), the taskbar to +3 (63), the notice to +1 (71), the Wi-Fi panel
// to +4 (84) and the overlay to +1 (121). An offset that grows past the next base would draw one
// layer's details through another.
constexpr int kDesktopOrder = 0;
constexpr int kWindowOrder = 20;
constexpr int kTaskbarOrder = 60;
constexpr int kWifiOrder = 80;
// The no-internet notice pops over the windows and the taskbar; the Wi-Fi panel, opened after it
// over the same corner, lies over it (its Connect button stays in sight and under the cursor).
constexpr int kNoticeOrder = 70;
constexpr int kOverlayOrder = 120;
constexpr int kCursorOrder = 200;
const Color kInk(0.12f, 0.12f, 0.16f, 1);
const Color kWhite(1, 1, 1, 1);

engine::WorldText& L052Text(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float size,
                            const Vector2& box, int order, const Color& colour = kInk,
                            engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    return Scenes::Templates::Label(name, parent, at, text, size, box, order, colour, align);
}

// A button: its collider, its push effect and its top (a flat picture in its colour) with a caption.
template <class TButton>
TButton& L052Button(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int index, const Color& colour,
                    int order, const std::string& caption = "") {
    // The class given as TButton has to offer manualButtonIndex, buttonName and buttonEffect. The
    // collider, effect and button component share this root object, while the picture and caption
    // are children at its centre.
    auto& go = Place(name, parent, at);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    auto& top = PlainArea(name + "Top", &go.transform(), {0, 0, 0}, size, colour, order);
    // An empty caption creates no text object at all. The pause, speed and Wi-Fi connect buttons
    // use this and add an icon or a label of their own, which they can then hand to a controller.
    if (!caption.empty()) L052Text(name + "Caption", &go.transform(), {0, 0, 0}, caption, 3.0f, size, order + 1);
    auto& effect = go.AddComponent<Codes::Levels::Common::Panel::Effects::ClickableButtonEffect>();
    effect.buttonTop = &top;
    effect.buttonTopUpColor = colour;
    effect.buttonTopDownColor = colour * 0.8f;
    auto& button = go.AddComponent<TButton>();
    // The meaning of the index depends on the caller: a row number for the download buttons, an
    // enum value cast to int for the window and taskbar buttons. Equal numbers on different pages
    // therefore need not mean the same action.
    button.manualButtonIndex = index;
    button.buttonName = name;
    button.buttonEffect = &effect;
    return button;
}

// Makes a one-second looping clip that holds one child active or inactive. Both keys carry the
// same value, so the child keeps that state however long the animator stays in it. The path is the
// child's name below the animator's object.
std::shared_ptr<engine::AnimationClip> L052ShowClip(const std::string& name, const char* path, float on) {
    auto clip = Scenes::Templates::Clip(name, 1.0f, true);
    clip->SetCurve(path, AnimatedProperty::Active, {{0, on}, {1, on}});
    return clip;
}

// The windshield: "IsHit" shows the splatted insect.
std::shared_ptr<engine::AnimatorController> WindshieldController() {
    auto c = std::make_shared<engine::AnimatorController>("L052Windshield");
    c->AddParameter("IsHit", AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    auto& clean = layer.AddState("Clean", L052ShowClip("L052WindshieldClean", "Splat", 0));
    auto& hit = layer.AddState("Hit", L052ShowClip("L052WindshieldHit", "Splat", 1));
    // The two transitions test the same parameter in opposite ways, so the picture follows "IsHit"
    // in both directions. Without the second one the splat would stay on the glass after the first
    // hit.
    clean.AddTransition("Hit").If("IsHit");
    hit.AddTransition("Clean").IfNot("IsHit");
    return c;
}

// The cat video: the cat walks across the picture and back, its speed the player's speed.
std::shared_ptr<engine::AnimatorController> CatVideoController() {
    auto c = std::make_shared<engine::AnimatorController>("L052CatVideo");
    auto& layer = c->AddLayer("Base Layer");
    auto walk = Scenes::Templates::Clip("L052CatWalk", 8.0f, true);
    // The cat covers 12 units in 4 s, so it moves at 3 units a second at normal speed. The last
    // key equals the first, which keeps the loop free of a jump. "Cat" has to stay the name of the
    // child that VideoPage creates under the animated picture; its y is left alone.
    walk->SetCurve("Cat", AnimatedProperty::LocalPositionX, {{0, -6.0f}, {4.0f, 6.0f}, {8.0f, -6.0f}});
    layer.AddState("Walk", walk);
    return c;
}

// The "connecting" dots of the wi-fi panel.
std::shared_ptr<engine::AnimatorController> ConnectingController() {
    auto c = std::make_shared<engine::AnimatorController>("L052Connecting");
    auto& layer = c->AddLayer("Base Layer");
    auto spin = Scenes::Templates::Clip("L052ConnectingSpin", 1.0f, true);
    // "Dot" is the child that WifiPanel creates under the animated "WifiConnecting" object. The
    // dot crosses 1.2 units in half a second and returns, ending where it began so that the loop
    // is smooth.
    spin->SetCurve("Dot", AnimatedProperty::LocalPositionX, {{0, -0.6f}, {0.5f, 0.6f}, {1.0f, -0.6f}});
    // A high beep as the dot leaves, a low one as it turns (L052AnimationSounds).
    spin->AddEvent(0.0f, "BeepHigh");
    spin->AddEvent(0.5f, "BeepLow");
    layer.AddState("Spin", spin);
    return c;
}

// The download rows' status button's marks, 32 pixels on a 0.9-unit button: two bars while it
// downloads (a click pauses), a triangle while paused (a click plays on), a tick when finished,
// a cross when stuck; drawn in ink on the button's own face, clear around them.
float FromSegment(float x, float y, float ax, float ay, float bx, float by) {
    // Gives the distance from a point to the nearest point of a segment. The two ends must differ,
    // because the squared length is the divisor below; every stroke drawn in this scene meets
    // that.
    const float dx = bx - ax, dy = by - ay;
    // t is how far along the segment the nearest point lies. For the cross's stroke (8, 8) to (24,
    // 24) and the pixel centre (11.5, 9.5), t is 80 / 512 = 0.156, the nearest point is (10.5,
    // 10.5) and the distance 1.41, so the pixel gets ink. Clamping t measures points beyond an end
    // to that end, which gives the strokes round caps.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}
constexpr Color kStatusInk{0.15f, 0.18f, 0.32f, 1}, kNoInk{0, 0, 0, 0};
// Each bar is 5 pixels wide and 18 high with 4 clear pixels between them, and the margins are
// equal on opposite sides. The painters ignore the picture size they are passed, so their
// coordinates fit a 32 by 32 picture and no other.
Color PaintPauseBars(int x, int y, int, int) { return (y >= 7 && y <= 24 && ((x >= 9 && x <= 13) || (x >= 18 && x <= 22))) ? kStatusInk : kNoInk; }
Color PaintPlayTriangle(int x, int y, int, int) {
    // The half height shrinks by 0.6 a column towards the right. Column 10 allows 8.4, which inks
    // rows 8 to 23; column 23 allows 0.6, which leaves rows 15 and 16 as the tip; column 24 allows
    // 0 and stays clear, since no pixel centre lies exactly on the middle line.
    return (x >= 10 && x <= 24 && std::fabs(y + 0.5f - 16.0f) <= 0.6f * static_cast<float>(24 - x)) ? kStatusInk : kNoInk;
}
// The strokes meet at (13, 9), the lowest y of the three points, so this reads as a tick when y
// counts upwards. The other three marks are symmetric from top to bottom and would not reveal a
// flipped picture.
Color PaintFinishedTick(int x, int y, int, int) {
    const float px = x + 0.5f, py = y + 0.5f;
    const bool ink = FromSegment(px, py, 7, 16, 13, 9) <= 2.2f || FromSegment(px, py, 13, 9, 25, 24) <= 2.2f;
    return ink ? Color(0.1f, 0.5f, 0.2f, 1) : kNoInk;
}
Color PaintFailedCross(int x, int y, int, int) {
    // The half pixel moves the test from the pixel's corner to its centre. With a reach of 2.2 on
    // either side, a stroke comes out about 4.4 pixels thick.
    const float px = x + 0.5f, py = y + 0.5f;
    const bool ink = FromSegment(px, py, 8, 8, 24, 24) <= 2.2f || FromSegment(px, py, 8, 24, 24, 8) <= 2.2f;
    return ink ? Color(0.75f, 0.12f, 0.12f, 1) : kNoInk;
}
std::shared_ptr<engine::Sprite> StatusMark(const char* name, Color (*paint)(int, int, int, int)) {
    // The last argument is pixels per unit: 32 / 0.9 is about 35.6, which makes the 32-pixel
    // picture 0.9 units wide, the size of the icon that TaskRow puts on the pause button. The
    // pivot in the middle keeps the mark centred there.
    return engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, 32, 32, paint), {0, 0, 32, 32}, {0.5f, 0.5f}, 32.0f / 0.9f);
}

// Builds the empty frame that the three app pages share and returns its transform for them to
// fill. All frames sit at the screen's centre, one on top of another, so the page in use has to be
// picked by hiding the others.
engine::Transform& Window(const std::string& name, engine::Transform* screen, const std::string& title, const Color& body) {
    auto& go = Place(name, screen, {0, 0, 0});
    auto* t = &go.transform();
    PlainArea(name + "_window_body", t, {0, 0, 0.2f}, kWindowSize, body, kWindowOrder);
    PlainArea(name + "_title_bar_navy", t, {0, kWindowSize.y / 2 - 0.5f, 0.1f}, {kWindowSize.x, 1.0f}, {0.2f, 0.28f, 0.5f, 1}, kWindowOrder + 1);
    // The text box is 8 wide and centred at x -8.5, so the left-aligned title begins at -12.5,
    // half a unit inside the window's edge.
    L052Text(name + "Title", t, {-kWindowSize.x / 2 + 4.5f, kWindowSize.y / 2 - 0.5f, 0}, title, 3.2f, {8.0f, 0.9f}, kWindowOrder + 2, kWhite,
             engine::HorizontalAlignment::Left);
    return *t;
}

// One download as the table in DownloadPage describes it. The key is appended to object names to
// keep the rows apart, and the other values are copied into the row's DownloadItemController.
struct L052Task {
    const char* key;
    const char* caption;
    ETaskContent content;
    ETaskStatus status;
    float size;
    bool limited;
};

// Builds one row and wires its parts to a DownloadItemController, which gets references to the
// bar, texts, sprites and pause icon made here. The row number must equal the row's place in
// manager.downloadItemList, because the buttons carry it as their index.
DownloadItemController& TaskRow(engine::Transform* page, const L052Task& task, int row, float y, WebDownloadAppManager& manager) {
    const std::string key = task.key;
    auto& go = Place("DownloadTask" + key, page, {0, y, 0});
    auto* t = &go.transform();
    auto& item = go.AddComponent<DownloadItemController>();
    item.contentType = task.content;
    item.status = task.status;
    item.maxFileSize = task.size;
    item.isLimitPercentage = task.limited;
    L052Text("TaskName" + key, t, {-10.2f, 0.3f, 0}, task.caption, 3.0f, {4.6f, 0.8f}, kWindowOrder + 3);
    // The bar: 13.38 wide around x -1; the fill slides in from its left, clipped at the bar's start.
    const float barX = -1.0f, barW = 13.38f;
    auto& back = PlainArea("l052_progress_back_grey" + key, t, {barX, 0.3f, 0.05f}, {barW, 0.7f}, {0.8f, 0.8f, 0.82f, 1}, kWindowOrder + 3);
    // The fill is as wide as the bar and is moved, not stretched. With this root at barX - 6.62,
    // the fill covers the bar exactly when its local x is 6.62; smaller values push it out to the
    // left, where the clip range has to cut it off.
    auto& fillRoot = Place("ProgressFillRoot" + key, t, {barX - 6.62f, 0.3f, 0});
    auto& fill = PlainArea("l052_progress_fill_green" + key, &fillRoot.transform(), {item.fillEmptyX, 0, 0}, {barW, 0.7f}, {0.3f, 0.75f, 0.35f, 1},
                           kWindowOrder + 4);
    // Each row gets a material of its own, so setting one row's clip range leaves the other bars
    // alone. The range is ordered left, right, bottom, top, and starts wide enough to cut nothing.
    // The renderer and the controller hold the same material, which lets a change by the
    // controller reach the picture.
    auto material = std::make_shared<engine::Material>();
    material->SetVector("_ClipRange", engine::Vector4(-999, 999, -999, 999));
    fill.SetSharedMaterial(material);
    item.fillMaterial = material;
    item.progressFill = &fill.transform();
    // An empty object on the bar's left edge, at x -1 - 6.69 = -7.69. As a child of the row it
    // keeps to the bar if the row is moved.
    item.leftClipMark = &Place("ProgressClipMark" + key, t, {barX - barW / 2, 0.3f, 0}).transform();
    item.progressText = &L052Text("ProgressText" + key, t, {barX, 0.3f, 0}, "", 2.6f, {4.0f, 0.6f}, kWindowOrder + 6);
    item.speedText = &L052Text("SpeedText" + key, t, {barX - 4.0f, -0.5f, 0}, "", 2.4f, {5.0f, 0.6f}, kWindowOrder + 3);
    item.sizeText = &L052Text("SizeText" + key, t, {barX + 3.5f, -0.5f, 0}, "", 2.4f, {6.0f, 0.6f}, kWindowOrder + 3);
    item.pauseSprite = StatusMark("l052_status_pause_bars", PaintPauseBars);
    item.playSprite = StatusMark("l052_status_play_triangle", PaintPlayTriangle);
    item.finishSprite = StatusMark("l052_status_finished_check", PaintFinishedTick);
    item.failSprite = StatusMark("l052_status_failed_cross", PaintFailedCross);
    using Op = DownloadTaskClickableButton::EDownloadOperation;
    // The buttons stand 1.3 apart and are 1.2 wide, which leaves a gap of 0.1 so that their
    // colliders do not overlap. The first begins at x 6.6, clear of the bar's end at 5.69.
    const struct {
        const char* name;
        Op op;
        const char* caption;
        float x;
    } buttons[] = {{"Open", Op::OpenFile, "Open", 7.2f}, {"Restart", Op::RestartTask, "Redo", 8.5f}, {"Pause", Op::Pause, "", 9.8f},
                   {"Info", Op::ShowInformation, "Info", 11.1f}};
    for (const auto& b : buttons) {
        // All four buttons of a row get the same index, the row's. What a click does is told apart
        // by downloadTaskButton.
        auto& button = L052Button<DownloadTaskClickableButton>(std::string("Task") + b.name + key, t, {b.x, 0, 0}, {1.2f, 1.2f}, row,
                                                               {0.85f, 0.88f, 0.95f, 1}, kWindowOrder + 5, b.caption);
        button.downloadItemController = &item;
        button.downloadTaskButton = b.op;
        // The pause button carries a picture in place of a caption, since its mark changes with
        // the download's status. The controller receives this renderer along with the four status
        // sprites above.
        if (b.op == Op::Pause) {
            auto& icon = AddProp("l052_status_icon" + key, &button.transform(), {0, 0, 0}, {0.9f, 0.9f}, kWindowOrder + 7);
            item.pauseButtonRenderer = &icon;
        }
        // The info button also shows which download is selected, so it needs its own top picture
        // and the grey bar behind the progress. The unselected colour repeats the colour the
        // button was built with; if one changes, the other has to follow or deselecting will leave
        // a different shade.
        if (b.op == Op::ShowInformation) {
            button.spriteRenderer = button.gameObject().GetComponentInChildren<engine::SpriteRenderer>();
            button.progressBarBackSpriteRenderer = &back;
            button.selectedColor = {0.98f, 0.85f, 0.4f, 1};
            button.notSelectedColor = {0.85f, 0.88f, 0.95f, 1};
        }
    }
    // Rows are appended in the order they are built, which makes list position and button index
    // agree.
    manager.downloadItemList.emplace_back(&item);
    return item;
}

// Builds the front window: three rows, the buttons that act on all downloads, and the detail
// cards. The page component sits on the window's own object and is listed with the manager, as for
// the other apps.
void DownloadPage(engine::Transform* screen, WebDownloadAppManager& manager) {
    auto* t = &Window("DownloadPage", screen, "Download Manager", {0.96f, 0.96f, 0.98f, 1});
    auto& page = t->gameObject().AddComponent<WebDownloadPage>();
    page.pageType = EWebPanelType::Download;
    manager.attachedPages.emplace_back(&page);
    L052Button<WebAppClickableItem>("DownloadClose", t, {12.4f, kWindowSize.y / 2 - 0.5f, 0}, {0.9f, 0.8f}, 0, {0.9f, 0.35f, 0.3f, 1},
                                    kWindowOrder + 3, "X");
    // The order of this table sets both the row numbers and the places on the page: y is 2.9, 0.7
    // and -1.5. The game's row alone starts downloading and has isLimitPercentage set; the other
    // two start paused.
    const L052Task tasks[] = {{"Game", "Brinvel", ETaskContent::BrinvelGame, ETaskStatus::Downloading, 200000.0f, true},
                              {"Bus", "Gobi Bus", ETaskContent::GobiBus, ETaskStatus::Paused, 6000.0f, false},
                              {"Video", "Cat video", ETaskContent::CatVideo, ETaskStatus::Paused, 6000.0f, false}};
    for (int i = 0; i < 3; ++i) TaskRow(t, tasks[i], i, 2.9f - 2.2f * static_cast<float>(i), manager);
    const struct {
        const char* name;
        EDownloadMultipleControlOperation op;
        const char* caption;
        float x;
    } all[] = {{"StartAll", EDownloadMultipleControlOperation::StartAll, "Start all", -10.0f},
               {"PauseAll", EDownloadMultipleControlOperation::PauseAll, "Pause all", -6.4f},
               {"RestartAll", EDownloadMultipleControlOperation::RestartAll, "Restart all", -2.8f}};
    for (const auto& a : all) {
        // The operation is given twice, as the button's index and as its typed field, so both have
        // to come from the same table entry.
        auto& button = L052Button<DownloadTaskMultipleControlClickableButton>(a.name, t, {a.x, -3.8f, 0}, {3.2f, 1.1f}, static_cast<int>(a.op),
                                                                              {0.75f, 0.85f, 0.98f, 1}, kWindowOrder + 3, a.caption);
        button.multipleControlType = a.op;
    }
    // The detail panels, one a download, active at load (their start shows the selected one).
    const struct {
        const char* name;
        ETaskContent content;
        const char* text;
    } details[] = {{"Game", ETaskContent::BrinvelGame, "Brinvel: the whole game, 200 MB of moments"},
                   {"Bus", ETaskContent::GobiBus, "Gobi Bus: drive across the desert, 8 hours"},
                   {"Video", ETaskContent::CatVideo, "Cat video: a cat walks by (funny)"}};
    for (const auto& d : details) {
        // The three cards share one place at the lower right, so two of them have to be hidden for
        // the third to be read. Each is matched to its download by content type, not by row
        // number.
        auto& panel = Place(std::string("DetailPanel") + d.name, t, {6.2f, -4.0f, 0});
        PlainArea(std::string("l052_detail_card_cream") + d.name, &panel.transform(), {0, 0, 0.05f}, {12.0f, 2.0f}, {0.99f, 0.96f, 0.85f, 1},
                  kWindowOrder + 3);
        L052Text(std::string("DetailText") + d.name, &panel.transform(), {0, 0, 0}, d.text, 2.6f, {11.4f, 1.6f}, kWindowOrder + 4);
        panel.AddComponent<DetailInformationController>().taskContentInfoType = d.content;
    }
}

// Builds the bus game's window from the horizon down to the dashboard, then adds the game
// controller and hands it the moving parts. The parts are created first because the controller's
// fields point straight at them.
void GamePage(engine::Transform* screen, WebDownloadAppManager& manager) {
    auto* t = &Window("GamePage", screen, "Gobi Bus", {0.93f, 0.8f, 0.55f, 1});
    auto& page = t->gameObject().AddComponent<WebDownloadPage>();
    page.pageType = EWebPanelType::Game;
    manager.attachedPages.emplace_back(&page);
    L052Button<WebAppClickableItem>("GameClose", t, {12.4f, kWindowSize.y / 2 - 0.5f, 0}, {0.9f, 0.8f}, static_cast<int>(EGamePanelButton::Close),
                                    {0.9f, 0.35f, 0.3f, 1}, kWindowOrder + 3, "X");
    // The sky and the horizon's scenery strip (at a tenth of its size: segments 50 wide, boundaries +-100).
    PlainArea("l052_bus_sky_light_blue", t, {0, 2.6f, 0.15f}, {kWindowSize.x, 3.4f}, {0.65f, 0.85f, 0.98f, 1}, kWindowOrder + 1);
    auto& strip = Place("SceneryStrip", t, {0, 1.6f, 0});
    strip.transform().SetLocalScale({0.1f, 0.1f, 1});
    auto& scroll = strip.AddComponent<BusGameRepeatScroll>();
    auto clip = std::make_shared<engine::Material>();
    const Vector3 screenAt = kScreenAt;
    // The clip range is in world units, which is why the screen's position is added: x from -10 to
    // 10 and y from -6 to 4. If the app object were placed elsewhere, the scenery would be cut in
    // the wrong place.
    clip->SetVector("_ClipRange", engine::Vector4(screenAt.x - 10.0f, screenAt.x + 10.0f, screenAt.y - 5.0f, screenAt.y + 5.0f));
    const char* const kinds[] = {"cactus_green", "rock_brown", "dune_tan", "cactus_green"};
    for (int i = 0; i < 4; ++i) {
        // The centres are -75, -25, 25 and 75, so four segments of 50 join without gaps from -100
        // to 100. At the strip's scale of a tenth that is 20 window units, the width of the clip
        // range.
        auto& seg = Place("ScenerySegment" + std::to_string(i), &strip.transform(), {-75.0f + 50.0f * static_cast<float>(i), 0, 0});
        // Earlier segments draw over later ones, with orders 25 down to 22. All stay below the
        // dashboard at 26. The group lets the picture inside keep order 0.
        seg.AddComponent<engine::SortingGroup>().SetSortingOrder(kWindowOrder + 2 + (3 - i));
        auto& pic = AddProp(std::string("l052_bus_scenery_") + kinds[i], &seg.transform(), {0, 0, 0}, {20.0f, 14.0f}, 0);
        pic.SetSharedMaterial(clip);
        // The segment and width lists are read as pairs, so both must grow together and in the
        // same order, here from left to right.
        scroll.mapSegList.emplace_back(&seg.transform());
        scroll.mapWidthList.push_back(50.0f);
    }
    // The desert and the road under the bus (the road's local x is its offset, at a tenth).
    PlainArea("l052_bus_desert_sand", t, {0, -1.6f, 0.15f}, {20.0f, 5.0f}, {0.9f, 0.75f, 0.45f, 1}, kWindowOrder + 1);
    // The scale sits on this parent and not on the moving child, so MapLocator's local x stays in
    // the game's own units: an offset of 10 shows as 1 unit on the screen.
    auto& mapRoot = Place("MapRoot", t, {0, -1.6f, 0});
    mapRoot.transform().SetLocalScale({0.1f, 0.1f, 1});
    auto& map = Place("MapLocator", &mapRoot.transform(), {0, 0, 0});
    PlainArea("l052_bus_road_asphalt", &map.transform(), {0, 0, 0}, {56.0f, 50.0f}, {0.35f, 0.35f, 0.38f, 1}, kWindowOrder + 2);
    PlainArea("l052_bus_road_centre_line_white", &map.transform(), {0, 0, 0}, {2.0f, 50.0f}, kWhite, kWindowOrder + 3);
    // The asphalt is 56 wide and ends at +-28. Strips 2 wide centred at +-29 therefore touch its
    // sides without covering it.
    for (float ex : {-29.0f, 29.0f})
        PlainArea("l052_bus_road_edge_red", &map.transform(), {ex, 0, 0}, {2.0f, 50.0f}, {0.85f, 0.25f, 0.2f, 1}, kWindowOrder + 3);
    // The bus's dashboard and windshield frame, the wheel, the odometer.
    PlainArea("l052_bus_dashboard_dark", t, {0, -3.6f, 0.1f}, {20.0f, 1.6f}, {0.25f, 0.2f, 0.18f, 1}, kWindowOrder + 6);
    auto& windshield = Place("Windshield", t, {0, 0.2f, 0});
    auto& splat = PlainArea("Splat", &windshield.transform(), {3.5f, 1.8f, 0}, {1.6f, 1.2f}, {0.35f, 0.55f, 0.1f, 1}, kWindowOrder + 7);
    // The splat starts hidden, in agreement with the "Clean" state. Its name and its place
    // directly under the windshield must stay, because the clips find it by the path "Splat".
    splat.gameObject().SetActive(false);
    auto& bugAnimator = windshield.AddComponent<engine::Animator>();
    bugAnimator.SetController(WindshieldController());
    // The picture and its label hang under one plain object, and the game is given that object, so
    // whatever it does to the wheel moves both together.
    auto& wheel = Place("BusWheel", t, {-4.0f, -3.4f, 0});
    AddProp("l052_bus_steering_wheel", &wheel.transform(), {0, 0, 0}, {2.6f, 1.2f}, kWindowOrder + 8);
    L052Text("BusWheelLabel", &wheel.transform(), {0, 0, 0}, "wheel", 2.4f, {2.4f, 0.8f}, kWindowOrder + 9);
    auto& odo = Place("Odometer", t, {3.5f, -3.6f, 0});
    auto& odometer = odo.AddComponent<BusSteeringGameMileageController>();
    odometer.mileageText = &L052Text("MileageText", &odo.transform(), {-0.6f, 0, 0}, "", 3.0f, {2.6f, 0.8f}, kWindowOrder + 8, kWhite);
    // Digit 0 stands on the upper plate at y 0.3 and digit 1 on the lower at -0.3.
    for (int i = 0; i < 2; ++i) {
        auto& plate = Place("OdometerPlate" + std::to_string(i), &odo.transform(), {1.2f, 0.3f - 0.6f * static_cast<float>(i), 0});
        odometer.digits[static_cast<size_t>(i)] = &L052Text("OdometerDigit" + std::to_string(i), &plate.transform(), {0, 0, 0}, "", 3.0f, {0.6f, 0.6f},
                                                            kWindowOrder + 8, {0.98f, 0.9f, 0.4f, 1});
    }
    // The panels.
    auto panel = [&](const std::string& name, const std::string& text, const Color& c) -> engine::Transform& {
        auto& go = Place(name, t, {0, 0.6f, 0});
        PlainArea(name + "_card", &go.transform(), {0, 0, 0.05f}, {7.0f, 2.2f}, c, kWindowOrder + 9);
        L052Text(name + "Text", &go.transform(), {0, 0, 0}, text, 4.0f, {6.6f, 1.8f}, kWindowOrder + 10, kWhite);
        // A scale of zero hides the panel but leaves it active, so it can be shown by scaling it
        // up. The card and text have the highest orders in the window and cover the scene when it
        // opens.
        go.transform().SetLocalScale({0, 0, 0});
        return go.transform();
    };
    auto& overPanel = panel("GameOverPanel", "GAME OVER", {0.75f, 0.2f, 0.2f, 1});
    auto& finishPanel = panel("GameFinishPanel", "FINISH!", {0.2f, 0.6f, 0.3f, 1});
    L052Button<WebAppClickableItem>("GameRestart", t, {6.2f, -3.8f, 0}, {3.4f, 1.2f}, static_cast<int>(EGamePanelButton::Restart),
                                    {0.98f, 0.8f, 0.3f, 1}, kWindowOrder + 8, "Restart");
    L052Button<WebAppClickableItem>("GameSteer", t, {10.0f, -3.8f, 0}, {3.4f, 1.2f}, static_cast<int>(EGamePanelButton::Steer),
                                    {0.55f, 0.8f, 0.98f, 1}, kWindowOrder + 8, "Steer");
    auto& game = t->gameObject().AddComponent<BusSteeringGameController>();
    game.mapLocator = &map.transform();
    game.busWheel = &wheel.transform();
    game.repeatScroll = &scroll;
    game.gameOverPanel = &overPanel;
    game.gameFinishPanel = &finishPanel;
    game.bugAnimator = &bugAnimator;
    game.busSteeringGameMileageController = &odometer;
}

// Builds the player window. The picture is itself a button and also carries the animator, and the
// manager receives the animator, the overlay button and the speed label.
void VideoPage(engine::Transform* screen, WebDownloadAppManager& manager) {
    auto* t = &Window("VideoPage", screen, "Cat Video", {0.15f, 0.15f, 0.18f, 1});
    auto& page = t->gameObject().AddComponent<WebDownloadPage>();
    page.pageType = EWebPanelType::Video;
    manager.attachedPages.emplace_back(&page);
    auto& video = L052Button<WebAppClickableItem>("VideoPicture", t, {0, 0.6f, 0}, {20.0f, 7.0f}, static_cast<int>(EVideoPanelButton::Video),
                                                  {0.55f, 0.75f, 0.5f, 1}, kWindowOrder + 2);
    // The cat starts at x -6, the value of the walk clip's first key, so it does not jump when the
    // clip begins.
    auto& cat = Place("Cat", &video.transform(), {-6.0f, -1.5f, 0});
    AddProp("l052_video_cat_orange", &cat.transform(), {0, 0, 0}, {2.4f, 1.6f}, kWindowOrder + 3);
    L052Text("CatLabel", &cat.transform(), {0, 0, 0}, "cat", 2.6f, {2.2f, 0.8f}, kWindowOrder + 4);
    auto& animator = video.gameObject().AddComponent<engine::Animator>();
    animator.SetController(CatVideoController());
    manager.videoPlayerAnimator = &animator;
    // The play button over the paused picture stands nearer: the click is the button's.
    auto& play = L052Button<WebAppClickableItem>("VideoPlayOverlay", t, {0, 0.6f, -0.1f}, {3.0f, 2.0f}, static_cast<int>(EVideoPanelButton::Play),
                                                 {0.95f, 0.95f, 0.95f, 1}, kWindowOrder + 5, "Play");
    manager.buttonPlayVideo = &play;
    L052Button<WebAppClickableItem>("VideoPlay", t, {-9.0f, -4.1f, 0}, {2.4f, 1.0f}, static_cast<int>(EVideoPanelButton::Play),
                                    {0.8f, 0.8f, 0.85f, 1}, kWindowOrder + 3, "Play");
    L052Button<WebAppClickableItem>("VideoPause", t, {-6.2f, -4.1f, 0}, {2.4f, 1.0f}, static_cast<int>(EVideoPanelButton::Pause),
                                    {0.8f, 0.8f, 0.85f, 1}, kWindowOrder + 3, "Pause");
    // Built without a caption, because the manager needs a reference to the label in order to
    // change its text. The label below takes the order a normal caption would have had.
    auto& speed = L052Button<WebAppClickableItem>("VideoSpeed", t, {-3.4f, -4.1f, 0}, {2.4f, 1.0f}, static_cast<int>(EVideoPanelButton::Speed),
                                                  {0.8f, 0.8f, 0.85f, 1}, kWindowOrder + 3);
    manager.textPlaybackSpeed = &L052Text("VideoSpeedLabel", &speed.transform(), {0, 0, 0}, "X1", 3.0f, {2.2f, 0.9f}, kWindowOrder + 4);
    L052Button<WebAppClickableItem>("VideoClose", t, {12.4f, kWindowSize.y / 2 - 0.5f, 0}, {0.9f, 0.8f}, static_cast<int>(EVideoPanelButton::Close),
                                    {0.9f, 0.35f, 0.3f, 1}, kWindowOrder + 3, "X");
}

void Taskbar(WebDownloadAppManager& manager, WifiPage& wifiPage, engine::Transform* wifiLooks) {
    // The bar is a child of the app object, which stands at y -1, so that offset is taken off:
    // -7.2 - (-1) = -6.2 locally puts it at -7.2 in the world.
    auto& bar = Place("TaskHub", &manager.transform(), {0, kTaskbarY - kScreenAt.y, 0});
    auto* t = &bar.transform();
    PlainArea("l052_taskbar_dark_grey", t, {0, 0, 0.1f}, {31.0f, 1.4f}, {0.2f, 0.22f, 0.26f, 1}, kTaskbarOrder);
    auto& page = bar.AddComponent<WebDownloadTaskbarPage>();
    manager.attachedPages.emplace_back(&page);
    auto& root = Place("TaskbarIcons", t, {1.0f, 0, 0});
    page.buttonRoot = &root.transform();
    const struct {
        const char* name;
        ETaskButton index;
        const char* caption;
        Color colour;
    } icons[] = {{"TaskbarDownload", ETaskButton::Download, "Downloads", {0.45f, 0.7f, 0.98f, 1}},
                 {"TaskbarBusGame", ETaskButton::CarGame, "Gobi Bus", {0.98f, 0.75f, 0.3f, 1}},
                 {"TaskbarVideo", ETaskButton::Video, "Cat Video", {0.7f, 0.55f, 0.95f, 1}}};
    WebAppClickableItem* made[3] = {};
    for (int k = 0; k < 3; ++k) {
        // Icons are 6 apart and 5.4 wide, starting from the page's own firstIconX. Taking the
        // value from the page keeps the layout here in step with the component.
        auto& icon = L052Button<WebAppClickableItem>(icons[k].name, &root.transform(), {page.firstIconX + 6.0f * static_cast<float>(k), 0, 0},
                                                     {5.4f, 1.1f}, static_cast<int>(icons[k].index), icons[k].colour, kTaskbarOrder + 2,
                                                     icons[k].caption);
        made[k] = &icon;
        // The download manager's icon is visible from the start; the other two wait inactive until
        // their apps are opened.
        if (k > 0) icon.gameObject().SetActive(false);
    }
    // These assignments go by position, so the order of the icon table must stay downloads, bus
    // game, video.
    manager.downloadInTaskApp = made[0];
    manager.gameInTaskApp = made[1];
    manager.videoInTaskApp = made[2];
    auto& wifi = L052Button<WifiIconClickableButton>("WifiIcon", t, {10.5f, 0, 0}, {1.6f, 1.1f}, 0, {0.3f, 0.33f, 0.38f, 1}, kTaskbarOrder + 2);
    wifi.wifiPage = &wifiPage;
    wifi.wifiIcon = &L052Text("WifiIconOn", &wifi.transform(), {0, 0, 0}, "Wi-Fi", 2.6f, {1.5f, 0.8f}, kTaskbarOrder + 3, kWhite).transform();
    auto& off = L052Text("WifiIconOff", &wifi.transform(), {0, 0, 0}, "No net", 2.4f, {1.5f, 0.8f}, kTaskbarOrder + 3, {0.98f, 0.5f, 0.4f, 1});
    off.gameObject().SetActive(false);
    wifi.noInternetIcon = &off.transform();
    // The children are fetched by creation order: WifiPanel makes the connected text first and the
    // no-internet text second. Adding another child before them would make the panel show the
    // wrong state.
    wifi.wifiIconInPage = wifiLooks->GetChild(0);
    wifi.noInternetIconInPage = wifiLooks->GetChild(1);
}

// Builds the sliding panel and returns its page; through the looks reference it also hands out the
// parent of the two home network texts, which Taskbar needs for its icon.
WifiPage& WifiPanel(engine::Transform* screen, WebDownloadAppManager& manager, engine::Transform*& looks) {
    auto& root = Place("WifiRoot", screen, {9.0f, -2.0f, 0});
    // The page is parked 10.7 below its root. Its centre is then at y -13.7 in the world and its
    // top edge at -9.9, below the wallpaper's lower edge at -9.
    auto& go = Place("WifiPage", &root.transform(), {0, -10.7f, 0});
    auto* t = &go.transform();
    auto& page = go.AddComponent<WifiPage>();
    manager.attachedPages.emplace_back(&page);
    PlainArea("l052_wifi_panel_white", t, {0, 0, 0.1f}, {7.6f, 7.6f}, {0.97f, 0.97f, 0.99f, 1}, kWifiOrder);
    PlainArea("l052_wifi_panel_title_navy", t, {0, 3.3f, 0.05f}, {7.6f, 1.0f}, {0.2f, 0.28f, 0.5f, 1}, kWifiOrder + 1);
    L052Text("WifiTitle", t, {0, 3.3f, 0}, "Wi-Fi", 3.2f, {7.0f, 0.9f}, kWifiOrder + 2, kWhite);
    auto& lk = Place("WifiLooks", t, {0, 2.2f, 0});
    L052Text("HomeNetworkOn", &lk.transform(), {0, 0, 0}, "Home: connected", 2.6f, {7.0f, 0.8f}, kWifiOrder + 2);
    auto& offLook = L052Text("HomeNetworkOff", &lk.transform(), {0, 0, 0}, "Home: no internet", 2.6f, {7.0f, 0.8f}, kWifiOrder + 2,
                             {0.8f, 0.2f, 0.15f, 1});
    offLook.gameObject().SetActive(false);
    looks = &lk.transform();
    L052Text("OtherNetwork", t, {-0.6f, 1.1f, 0}, "Neighbour_5G", 2.6f, {5.0f, 0.8f}, kWifiOrder + 2);
    auto& lock = AddProp("l052_wifi_lock_gold", t, {2.6f, 1.1f, 0}, {0.7f, 0.8f}, kWifiOrder + 2);
    auto& connect = L052Button<ConnectWifiClickableButton>("WifiConnect", t, {0, -2.4f, 0}, {5.0f, 1.4f}, 0, {0.75f, 0.85f, 0.98f, 1}, kWifiOrder + 2);
    // The caption has its own group so that it can be hidden without hiding the button. The
    // password group hangs under the panel instead, so it does not depend on the button's place.
    auto& initial = Place("WifiInitialGroup", &connect.transform(), {0, 0, 0});
    L052Text("WifiConnectCaption", &initial.transform(), {0, 0, 0}, "Connect", 3.0f, {4.6f, 1.0f}, kWifiOrder + 4);
    auto& enter = Place("WifiPasswordGroup", t, {0, 0, 0});
    PlainArea("l052_wifi_password_field_white", &enter.transform(), {-0.8f, 0, 0.05f}, {4.6f, 1.0f}, kWhite, kWifiOrder + 2);
    auto& password = L052Text("WifiPasswordText", &enter.transform(), {-0.8f, 0, 0}, "", 3.0f, {4.4f, 0.9f}, kWifiOrder + 3);
    // This is a picture without a collider or button component added here. Its first colour is
    // read from the connect button, which also keeps the renderer to recolour it later.
    auto& enterPicture = PlainArea("WifiEnterButton", &enter.transform(), {2.5f, 0, 0}, {1.4f, 1.0f}, connect.enterButtonInactiveColor, kWifiOrder + 2);
    // The password field and the connecting text share the middle of the panel, so both start
    // inactive and should not be shown together.
    enter.SetActive(false);
    auto& connecting = Place("WifiConnecting", t, {0, 0, 0});
    L052Text("WifiConnectingText", &connecting.transform(), {0, 0.5f, 0}, "Connecting...", 2.8f, {6.0f, 0.8f}, kWifiOrder + 2);
    auto& dot = Place("Dot", &connecting.transform(), {0, -0.4f, 0});
    PlainArea("l052_wifi_connecting_dot_blue", &dot.transform(), {0, 0, 0}, {0.4f, 0.4f}, {0.3f, 0.5f, 0.95f, 1}, kWifiOrder + 3);
    // The clip's beep events are meant for this component, so it has to be on the same object as
    // the animator.
    connecting.AddComponent<L052AnimationSounds>();
    auto& connectingAnimator = connecting.AddComponent<engine::Animator>();
    connectingAnimator.SetController(ConnectingController());
    connecting.SetActive(false);
    connect.passwordText = &password;
    connect.enterSpriteRenderer = &enterPicture;
    connect.lockSpriteRenderer = &lock;
    connect.connectingWifiAnimator = &connectingAnimator;
    connect.initialGroup = &initial.transform();
    connect.enterPasswordGroup = &enter.transform();
    return page;
}

// Creates the pointer that the player moves and equips it to click. Its origin is the point that
// clicks, and the filter picks the target nearest in z when several lie under it, which is how the
// video's play button wins over the picture behind it.
void Cursor() {
    auto& pointer = Place("Cursor", nullptr, {0, -2.0f, 0});
    auto [body, tip, mover, input, interactor] = Scenes::Templates::PlayerHand(
        pointer, {.tipRadius = 0.12f, .moveSpeed = 400, .maxMoveMagnitude = 8,
                  .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedZ});
    // A mouse clicks what lies under its point at the press, and its hover ray (the Steer
    // button held) asks the same: the actor detects by ray, past the cursor's own collider.
    interactor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByRaycast;
    // Clears the Player bit from the default ray mask and keeps the rest. With it set, the ray
    // could stop at the cursor itself and not reach the button below.
    interactor.collisionLayer = engine::Physics2D::DefaultRaycastLayers & ~Brinvale::Constants::LayerMaskValue::Player;
    auto sprite = [&pointer](const char* name, const Vector3& at, const Vector2& size, const Color& c) -> engine::Transform& {
        auto& s = AddProp(name, &pointer.transform(), at, size, kCursorOrder);
        s.SetColor(c);
        s.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
        return s.transform();
    };
    // The offsets put the hot spot at the pointer's origin: the arrow's top left corner falls on
    // (0, 0), and the hand's top edge lies at y 0, spanning x -0.3 to 0.5. Changing a picture's
    // size means recomputing its offset.
    auto& arrow = sprite("l052_cursor_arrow_white", {0.3f, -0.45f, 0}, {0.6f, 0.9f}, kWhite);
    auto& hand = sprite("l052_cursor_hand_skin", {0.1f, -0.45f, 0}, {0.8f, 0.9f}, Color(0.98f, 0.82f, 0.66f, 1));
    auto& actor = pointer.AddComponent<WaitForDownloadMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.cursorSprite = &arrow;
    actor.handSprite = &hand;
    // The lower limit is the taskbar's bottom edge, -7.2 - 0.7 = -7.9, and the upper one lies just
    // above the windows' top edge at 4, so close buttons and taskbar icons stay in reach.
    actor.screenXRange = {-15.0f, 15.0f};
    actor.screenYRange = {-7.9f, 4.2f};
}

void BuildL052() {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L052LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L052LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L052_A0", "L052_A1", "L052_A2"});
    // The callback holds a Ref and checks it before use, so an event that comes after the flow
    // object is gone does nothing.
    Scenes::Templates::BindStateEvent(flow, "End", [f = engine::Ref<L052LevelFlow>(&flow)] {
        if (auto* live = f.get()) live->OnEnterEndState();
    });

    // ---- the page and the camera
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamDesktop", {0, 0, -10}, kCameraSize);

    // ---- the desktop
    auto& desktop = Place("Desktop", nullptr, {0, 0, 0});
    PlainArea("l052_desktop_wallpaper_teal", &desktop.transform(), {0, 0, 1}, {32.0f, 18.0f}, {0.35f, 0.6f, 0.62f, 1}, kDesktopOrder);
    L052Text("DesktopLabel", &desktop.transform(), {-11.0f, 3.6f, 0.5f}, "Adam's PC", 3.0f, {5.0f, 0.8f}, kDesktopOrder + 1, kWhite);

    // ---- the apps
    auto& appObject = Place("WebDownloadApp", nullptr, kScreenAt);
    auto& manager = appObject.AddComponent<WebDownloadAppManager>();
    auto* screen = &appObject.transform();
    DownloadPage(screen, manager);
    GamePage(screen, manager);
    VideoPage(screen, manager);
    // WifiPanel must run before Taskbar: it fills this pointer, and Taskbar reads two children
    // through it at once.
    engine::Transform* looks = nullptr;
    auto& wifi = WifiPanel(screen, manager, looks);
    Taskbar(manager, wifi, looks);
    // Every app window starts closed; the manager brings the download manager in front.
    for (const char* name : {"DownloadPage", "GamePage", "VideoPage"})
        if (auto* w = appObject.transform().Find(name)) w->SetLocalScale({0, 0, 0});

    // ---- the no-internet notice above the wi-fi icon, and the end's overlay
    auto& notice = Place("NoInternetNotice", nullptr, {11.0f, -5.6f, 0});
    PlainArea("l052_no_internet_notice_orange", &notice.transform(), {0, 0, 0.05f}, {7.0f, 1.2f}, {0.98f, 0.6f, 0.25f, 1}, kNoticeOrder);
    L052Text("NoInternetNoticeText", &notice.transform(), {0, 0, 0}, "No internet connection", 2.8f, {6.6f, 1.0f}, kNoticeOrder + 1);
    // Hidden by scale and not by switching the object off, so the controller added next sits on an
    // active object.
    notice.transform().SetLocalScale({0, 0, 0});
    notice.AddComponent<NoInternetGroupController>();
    auto& overlay = Place("NoInternetOverlay", nullptr, {0, -0.5f, 0});
    PlainArea("l052_no_internet_overlay_grey", &overlay.transform(), {0, 0, 0.05f}, {16.0f, 5.0f}, {0.3f, 0.3f, 0.34f, 1}, kOverlayOrder);
    L052Text("NoInternetOverlayText", &overlay.transform(), {0, 0.6f, 0}, "No Internet", 6.0f, {15.0f, 1.6f}, kOverlayOrder + 1, kWhite);
    L052Text("NoInternetOverlayHint", &overlay.transform(), {0, -1.0f, 0}, "Download stopped at 99.6%", 3.4f, {15.0f, 1.0f}, kOverlayOrder + 1,
             {0.98f, 0.85f, 0.4f, 1});
    overlay.transform().SetLocalScale({0, 0, 0});
    // The flow keeps the overlay's transform, since the "End" binding above calls into the flow.
    // The overlay covers the windows and the Wi-Fi panel but stays under the cursor.
    flow.noInternetGroup = &overlay.transform();

    // ---- the cursor: the main actor
    Cursor();
}

}  // namespace

// Everything else here is in an unnamed namespace, so this registration is the way the rest of the
// program reaches the scene.
MOMENTS_LEVEL_SCENE("L052") { BuildL052(); }
