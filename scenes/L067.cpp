// "L067": at the office desk. Adam sits on a rolling office chair between two desks, his own on
// the right (its monitor counting an update, its tower with the power and tray buttons and the
// disk in its tray) and his co-worker Taylor's on the left, Taylor at its far end. Two office
// workers cross the room behind the desks. The move keys roll the chair; rolled into the zone in
// front of a desk it brings in one of Adam's hands, which the player moves over that computer's
// buttons and presses with Space; steered down onto the return strip it goes away again.
//
// The level ends when the update on Adam's screen has finished: no graph move into "Interaction"
// (Adam's screen sends it after the first boot) or "End" (the screen again); the graph moves
// "End" to "Exit" after kEndToExit. The pause menu lists "L067_A0", "L067_A1", "L067_A3" and,
// last, the do-nothing sticker "L067_A2" (no code of the level unlocks it).
//
// Pumping the seat above the projectile height starts the chair game: office things are thrown
// across the room and the boss turns round; pumped to the top, nearly upright, Adam's head breaks
// through the roof ("L067_A3") and the level comes back to the office (scenes/L067/).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/LockCinemachineCameraRange.h"
#include "Codes/Levels/L067/Container/Interaction/ComputerInteractables.h"
#include "Codes/Levels/L067/Container/ViewController/ComputerControllers.h"
#include "Codes/Levels/L067/Container/ViewController/DeskControllers.h"
#include "Codes/Levels/L067/Container/ViewController/OfficeCutsceneController.h"
#include "Codes/Levels/Common/CinemachineExtension/ScaleWithCameraZoom.h"
#include "Codes/Levels/L067/Container/ViewController/PeopleControllers.h"
#include "Codes/Levels/L067/L067LevelFlow.h"
#include "Codes/Levels/L067/WaitInOfficeMainActorController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/L067/L067ChairGame.h"

namespace {

using namespace Codes::Levels::L067;
using namespace Codes::Levels::L067::Container;
using namespace Codes::Levels::L067::Container::ViewController;
using namespace Codes::Levels::L067::Container::Interaction;
using namespace Scenes::Templates::BuilderNames;
using Scenes::Templates::Area;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;

constexpr float kEndToExit = 2.0f;
constexpr float kCameraSize = 9.0f;
// The frame's two panels: the office's and a side panel's (a computer close up, the rooftop).
constexpr int kOfficePanel = 1, kSidePanel = 2;
// Where the side panels' contents stand on the view (the middle of the side panel that the split
// leaves at 0.6 and 0.4) and where the office slides to beside them.
constexpr float kSidePanelX = 9.45f;
constexpr float kOfficeBesideRightPanelX = -11.0f;
constexpr float kOfficeBesideLeftPanelX = 12.5f;
constexpr float kFloorY = -5.0f;
// The ceiling: just over Adam's head at the top of his climb.
constexpr float kCeilingY = 52.5f;
// How high the interaction camera follows the seat (its y is the seat's height above its start).
constexpr float kClimbCameraTopY = 48.0f;
constexpr float kDeskTopY = -2.5f;
constexpr float kAdamTowerX = 13.3f;
constexpr float kTaylorTowerX = -6.5f;
constexpr float kTowerY = -0.5f;
const Color kSkin(0.98f, 0.8f, 0.65f, 1);

Color L067SolidPaint(int, int, int, int) { return Color(1, 1, 1, 1); }

// A flat box of one colour pivoted at its bottom middle (the chair's gas-lift column, which grows
// upwards as its size is set).
engine::SpriteRenderer& L067Column(const std::string& name, engine::Transform* parent, const Vector3& at, const Color& colour, int order) {
    static const auto solid = Scenes::Templates::PaintedPicture("l067_solid", 8, 8, &L067SolidPaint);
    auto& go = Place(name, parent, at);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Create(solid, {0, 0, 8, 8}, {0.5f, 0.0f}, 8.0f));
    r.SetDrawMode(engine::SpriteDrawMode::Sliced);
    r.SetSize({0.35f, 1.0f});
    r.SetColor(colour);
    r.SetSortingOrder(order);
    return r;
}

// A desk of the office with its monitor (dark while off, lit while on) and the far view of its
// tower (its buttons drawn, its tray shown open by the tray's events).
struct L067FarDesk {
    engine::GameObject* screenOn = nullptr;
    engine::Transform* tower = nullptr;
    engine::Transform* powerButton = nullptr;
};

L067FarDesk L067Desk(engine::Transform* room, const std::string& who, float deskX, float towerX, bool taylors) {
    L067FarDesk c;
    const std::string p = "l067_" + who;
    PlainArea(p + "_desk_top_wood", room, {deskX, kDeskTopY, 1.0f}, {9.0f, 0.5f}, Color(0.62f, 0.45f, 0.28f, 1), -40);
    PlainArea(p + "_desk_leg_left_wood", room, {deskX - 4.0f, (kDeskTopY + kFloorY - 1.5f) / 2, 1.0f}, {0.4f, kDeskTopY - kFloorY + 1.5f}, Color(0.5f, 0.36f, 0.22f, 1), -41);
    PlainArea(p + "_desk_leg_right_wood", room, {deskX + 4.0f, (kDeskTopY + kFloorY - 1.5f) / 2, 1.0f}, {0.4f, kDeskTopY - kFloorY + 1.5f}, Color(0.5f, 0.36f, 0.22f, 1), -41);
    auto& monitor = Place(who + "Monitor", room, {deskX + (taylors ? -0.5f : -1.0f), 0.6f, 0.9f});
    auto* mt = &monitor.transform();
    PlainArea(p + "_monitor_case_charcoal", mt, {0, 0, 0}, {4.6f, 3.4f}, Color(0.18f, 0.18f, 0.2f, 1), -35);
    PlainArea(p + "_monitor_stand_charcoal", mt, {0, -2.25f, 0}, {0.6f, 1.1f}, Color(0.18f, 0.18f, 0.2f, 1), -36);
    PlainArea(p + "_screen_off_dark_grey", mt, {0, 0.1f, -0.01f}, {4.0f, 2.8f}, Color(0.28f, 0.3f, 0.32f, 1), -34);
    auto& on = Place(who + "ScreenOn", mt, {0, 0.1f, -0.02f});
    PlainArea(p + "_screen_on_blue", &on.transform(), {0, 0, 0}, {4.0f, 2.8f}, Color(0.2f, 0.45f, 0.85f, 1), -33);
    c.screenOn = &on;
    auto& tower = Place(who + "FarTower", room, {towerX, kTowerY, 0.8f});
    c.tower = &tower.transform();
    auto* tt = c.tower;
    PlainArea(p + "_tower_case_light_grey", tt, {0, 0, 0}, {2.0f, 3.5f}, Color(0.78f, 0.78f, 0.8f, 1), -30);
    PlainArea(p + "_tray_slot_black", tt, {0, -0.5f, -0.01f}, {1.5f, 0.2f}, Color(0.08f, 0.08f, 0.08f, 1), -29);
    c.powerButton = &PlainArea(p + "_far_power_button_dark", tt, {0, 1.0f, -0.02f}, {0.7f, 0.7f}, Color(0.25f, 0.25f, 0.28f, 1), -27).transform();
    PlainArea(p + "_far_eject_button_dark", tt, {0, -0.1f, -0.02f}, {1.1f, 0.3f}, Color(0.35f, 0.35f, 0.38f, 1), -27);
    auto& tray = Place(who + "FarTray", tt, {0, -1.1f, -0.05f});
    PlainArea(p + "_far_tray_open_light_grey", &tray.transform(), {0, 0, 0}, {1.9f, 0.9f}, Color(0.88f, 0.88f, 0.9f, 1), -26);
    auto& far = tower.AddComponent<FarTowerController>();
    far.owner = taylors ? EWorker::Taylor : EWorker::Adam;
    far.cdTray = &tray;
    if (!taylors) {
        auto& disk = PlainArea("l067_far_disk_silver", &tray.transform(), {0, 0, -0.01f}, {0.8f, 0.6f}, Color(0.85f, 0.9f, 0.95f, 1), -25);
        far.disk = &disk.gameObject();
    }
    return c;
}

// A picture of a side panel: on the "Front" layer, drawn only inside the side panel.
const std::shared_ptr<engine::Material>& L067SidePanelContent() {
    static auto m = Scenes::Templates::PanelContent(kSidePanel, "L067SidePanelContent");
    return m;
}

engine::SpriteRenderer& L067PanelArea(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& colour,
                                      int order) {
    auto& r = PlainArea(name, parent, at, size, colour, order, Brinvale::Constants::SortingLayerName::Front);
    r.SetSharedMaterial(L067SidePanelContent());
    return r;
}

// The symbols on the close-ups' buttons (white on clear, 32 x 32, the bottom row first): the
// power ring broken at the top with its bar, and the eject triangle over its bar.
engine::Color L067PowerSymbolPaint(int x, int y, int, int) {
    const float dx = x - 15.5f, dy = y - 14.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const bool ring = r >= 8.5f && r <= 12.0f && !(dy > 4.0f && std::fabs(dx) < 5.5f);
    const bool bar = std::fabs(dx) <= 1.6f && dy >= 1.0f && dy <= 15.0f;
    return ring || bar ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0);
}

engine::Color L067EjectSymbolPaint(int x, int y, int, int) {
    const float dx = std::fabs(x - 15.5f);
    const bool triangle = y >= 12 && y <= 28 && dx <= (28 - y) * 0.85f;
    const bool bar = y >= 3 && y <= 8 && dx <= 12.0f;
    return triangle || bar ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0);
}

void L067ButtonSymbol(const std::string& name, engine::Transform* face, bool power, float size) {
    static const auto powerPicture = Scenes::Templates::PaintedPicture("l067_power_symbol_white", 32, 32, &L067PowerSymbolPaint);
    static const auto ejectPicture = Scenes::Templates::PaintedPicture("l067_eject_symbol_white", 32, 32, &L067EjectSymbolPaint);
    auto& go = Place(name, face, {0, 0, 0});
    // The face is scaled to its size; the symbol keeps its own.
    const auto s = face->localScale();
    go.transform().SetLocalScale({size / s.x, size / s.y, 1});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Create(power ? powerPicture : ejectPicture, {0, 0, 32, 32}, {0.5f, 0.5f}, 32.0f));
    r.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
    r.SetSortingOrder(6);
    r.SetSharedMaterial(L067SidePanelContent());
}

struct L067CloseUp {
    engine::Transform* panel = nullptr;
    ComputerButtonInteractable* power = nullptr;
    ComputerButtonInteractable* eject = nullptr;
    engine::Transform* tray = nullptr;
    FarTowerController* trayView = nullptr;
};

// The close-up of a computer in its side panel (centred on the panel): the wall and the desk
// behind, the tower with its power button and light, its eject button and tray slot, and the
// tray that opens below the slot.
L067CloseUp L067ComputerCloseUp(engine::Transform* holder, const std::string& who, float x, bool taylors) {
    L067CloseUp c;
    const std::string p = "l067_" + who + "_closeup";
    auto& panel = Place(who + "ComputerPanel", holder, {x, 0, 0});
    c.panel = &panel.transform();
    auto* pt = c.panel;
    L067PanelArea(p + "_wall_pale_green", pt, {0, 1.5f, 0}, {14.0f, 15.0f}, Color(0.8f, 0.86f, 0.78f, 1), 0);
    L067PanelArea(p + "_desk_top_wood", pt, {0, -5.5f, 0}, {14.0f, 8.0f}, Color(0.62f, 0.45f, 0.28f, 1), 1);
    auto& tower = Place(who + "Tower", pt, {0, 0.5f, 0});
    auto* tt = &tower.transform();
    L067PanelArea(p + "_tower_case_light_grey", tt, {0, 0, 0}, {3.6f, 6.0f}, Color(0.78f, 0.78f, 0.8f, 1), 2);
    L067PanelArea(p + "_tray_slot_black", tt, {0, -0.9f, 0}, {2.7f, 0.35f}, Color(0.08f, 0.08f, 0.08f, 1), 3);
    auto button = [&](const std::string& name, const Vector3& at, const Vector2& size, const Color& colour, EButtonType type,
                      bool toggled) -> ComputerButtonInteractable& {
        auto& go = Place(name, tt, at);
        go.SetLayer(Brinvale::Constants::LayerId::Interactables);
        Scenes::Templates::Trigger(go, {size.x + 0.3f, size.y + 0.3f});
        auto& face = L067PanelArea(p + "_" + (type == EButtonType::Power ? "power_button_face_dark" : "eject_button_face_dark"), &go.transform(), {0, 0, 0}, size, colour, 5);
        L067ButtonSymbol(name + "Symbol", &face.transform(), type == EButtonType::Power, std::min(size.x, size.y) * 0.8f);
        auto& pushed = Place(name + "PushTarget", &go.transform(), {0, -0.12f, 0});
        ComputerButtonInteractable* item;
        if (taylors && type == EButtonType::Power)
            item = &go.AddComponent<TaylorPowerButtonInteractable>();
        else
            item = &go.AddComponent<ComputerButtonInteractable>();
        item->buttonFace = &face.transform();
        item->pushTarget = &pushed.transform();
        item->computerOwner = taylors ? EWorker::Taylor : EWorker::Adam;
        item->buttonType = type;
        item->initiallyToggled = toggled;
        return *item;
    };
    c.power = &button(who + "Power", {0, 1.8f, 0}, {1.2f, 1.2f}, Color(0.25f, 0.25f, 0.28f, 1), EButtonType::Power, taylors);
    c.eject = &button(who + "EjectTray", {0, -0.2f, 0}, {2.0f, 0.55f}, Color(0.35f, 0.35f, 0.38f, 1), EButtonType::EjectTray, false);
    auto& light = L067PanelArea(p + "_power_light_green", tt, {1.2f, 2.6f, 0}, {0.45f, 0.45f}, Color(0.2f, 0.95f, 0.3f, 1), 5).gameObject();
    auto& slotOpen = L067PanelArea(p + "_tray_slot_open_dark", tt, {0, -0.9f, 0}, {2.7f, 0.5f}, Color(0.02f, 0.02f, 0.02f, 1), 4).gameObject();
    auto& tray = Place(who + "Tray", tt, {0, -2.1f, 0});
    L067PanelArea(p + "_tray_open_light_grey", &tray.transform(), {0, 0, 0}, {3.4f, 1.6f}, Color(0.88f, 0.88f, 0.9f, 1), 6);
    c.tray = &tray.transform();
    auto& towerCtl = tower.AddComponent<ComputerTowerController>();
    towerCtl.owner = taylors ? EWorker::Taylor : EWorker::Adam;
    towerCtl.powerLightOn = &light;
    towerCtl.trayOpened = &slotOpen;
    // The tray and its disk follow the tray's events and the disk's grab as the far view does.
    auto& trayView = tower.AddComponent<FarTowerController>();
    trayView.owner = towerCtl.owner;
    trayView.cdTray = &tray;
    c.trayView = &trayView;
    light.SetActive(taylors);
    slotOpen.SetActive(false);
    return c;
}

// The flow and its state graph.
L067LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L067LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L067LevelFlow>();
    // The last entry is the do-nothing sticker.
    Scenes::Templates::ConfigureLevelFlow(flow, {"L067_A0", "L067_A1", "L067_A3", "L067_A2"});
    return flow;
}

// The page and its camera rig: the office's panel and a side panel.
Scenes::Templates::LevelCameraRig BuildPage(L067LevelFlow& flow) {
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kOfficePanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kSidePanel);
    return rig;
}

// The office: its wall, floor, ceiling and windows, and the walls that keep the chair in the room.
engine::Transform* BuildOffice() {
    auto& roomObject = Place("Office", nullptr, {0, 0, 0});
    auto* room = &roomObject.transform();
    // The wall runs up to the ceiling that Adam's head breaks through at the top of his climb.
    PlainArea("l067_office_wall_pale_green", room, {0, (kFloorY + kCeilingY) / 2, 3.0f}, {44.0f, kCeilingY - kFloorY}, Color(0.8f, 0.86f, 0.78f, 1), -100);
    PlainArea("l067_office_floor_carpet_grey", room, {0, kFloorY - 3.0f, 2.9f}, {44.0f, 6.0f}, Color(0.55f, 0.56f, 0.6f, 1), -99);
    PlainArea("l067_office_ceiling_white", room, {0, kCeilingY + 3.0f, 2.9f}, {44.0f, 6.0f}, Color(0.94f, 0.94f, 0.92f, 1), -99);
    PlainArea("l067_office_ceiling_edge_grey", room, {0, kCeilingY + 0.2f, 2.85f}, {44.0f, 0.4f}, Color(0.6f, 0.6f, 0.62f, 1), -98);
    PlainArea("l067_office_window_sky", room, {0, 4.5f, 2.8f}, {9.0f, 4.0f}, Color(0.7f, 0.85f, 0.97f, 1), -98);
    // The windows of the storeys above, and the building's columns between them, that mark
    // Adam's climb.
    for (int storey = 1; storey <= 4; ++storey) {
        const float y = 4.5f + 11.0f * storey;
        for (float x : {-8.0f, 8.0f})
            PlainArea("l067_office_upper_window_sky_" + std::to_string(storey) + (x < 0 ? "_left" : "_right"), room, {x, y, 2.8f}, {7.0f, 4.0f},
                      Color(0.7f, 0.85f, 0.97f, 1), -98);
    }
    for (float x : {-15.5f, 15.5f})
        PlainArea(x < 0 ? "l067_office_column_left_grey" : "l067_office_column_right_grey", room, {x, (kFloorY + kCeilingY) / 2, 2.85f},
                  {1.6f, kCeilingY - kFloorY}, Color(0.68f, 0.72f, 0.68f, 1), -97);
    PlainArea("l067_office_clock_white", room, {-3.5f, 6.5f, 2.8f}, {1.0f, 1.0f}, Color(0.97f, 0.97f, 0.95f, 1), -98);

    // The walls that keep the chair in the room.
    for (float x : {-12.8f, 12.8f}) {
        auto& wall = Place(x < 0 ? "OfficeWallLeft" : "OfficeWallRight", room, {x, kFloorY, 0});
        wall.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 6.0f});
    }
    return room;
}

// The zone in front of a desk that brings in one of Adam's hands.
void ComputerZone(engine::Transform* room, const char* name, float x, EWorker owner) {
    auto& z = Area(name, room, {x, kFloorY, 0}, {6.0f, 3.0f});
    auto& ctl = z.gameObject().AddComponent<ComputerZoneController>();
    ctl.zoneTrigger = &z;
    ctl.owner = owner;
}

// The desks and computers, their screens, and the zones in front of the desks.
void BuildDesks(engine::Transform* room) {
    auto adamDesk = L067Desk(room, "Adam", 9.8f, kAdamTowerX, false);
    auto taylorDesk = L067Desk(room, "Taylor", -10.0f, kTaylorTowerX, true);
    auto& adamScreen = Place("AdamScreen", room, {10.5f, 0.7f, 0.8f}).AddComponent<AdamComputerScreenController>();
    adamScreen.screenOn = adamDesk.screenOn;
    auto& percent = Scenes::Templates::Label("AdamUpdatePercent", &adamDesk.screenOn->transform(), {0, -0.3f, -0.01f}, "0%", 12.0f, {3.5f, 1.2f}, -32, Color(1, 1, 1, 1));
    Scenes::Templates::Label("AdamUpdateTitle", &adamDesk.screenOn->transform(), {0, 0.75f, -0.01f}, "Updating", 6.0f, {3.5f, 0.8f}, -32, Color(1, 1, 1, 1));
    adamScreen.updatePercentText = &percent;
    auto& finished = Place("AdamScreenFinished", &adamDesk.screenOn->transform(), {0, 0, -0.03f});
    PlainArea("l067_adam_screen_finished_green", &finished.transform(), {0, 0, 0}, {4.0f, 2.8f}, Color(0.1f, 0.55f, 0.22f, 1), -31);
    Scenes::Templates::Label("AdamUpdateDone", &finished.transform(), {0, 0, -0.01f}, "Done", 12.0f, {3.5f, 1.2f}, -30, Color(1, 1, 1, 1));
    adamScreen.finishedLook = &finished;
    auto& taylorScreen = Place("TaylorScreen", room, {-10.5f, 0.7f, 0.8f}).AddComponent<TaylorComputerScreenController>();
    taylorScreen.screenOn = taylorDesk.screenOn;
    Scenes::Templates::Label("TaylorSpreadsheet", &taylorDesk.screenOn->transform(), {0, 0, -0.01f}, "Sheets", 10.0f, {3.5f, 1.2f}, -32, Color(1, 1, 1, 1));
    // The zones in front of the desks (the strips that send a hand away are in the side panels).
    ComputerZone(room, "AdamComputerZone", 9.0f, EWorker::Adam);
    ComputerZone(room, "TaylorComputerZone", -9.0f, EWorker::Taylor);
}

// The chair's parts that Adam and the chair's controller are wired to.
struct L067Chair {
    engine::GameObject* object;
    engine::Rigidbody2D* body;
    ToggleableSmoothMover* mover;
    engine::SpriteRenderer* column;
    engine::Transform* seat;
    engine::Transform* camTrack;
};

// The chair: its body, wheels, column, seat and back, and the camera's track point on it.
L067Chair BuildChair(engine::Transform* room) {
    auto& chairObject = Place("OfficeChair", room, {0, kFloorY, 0});
    auto& chairBody = Scenes::Templates::FloatingBody(chairObject, 0.0f);
    chairBody.SetFreezeRotation(false);
    chairBody.SetMass(2.0f);
    chairBody.SetInertia(2.0f);
    chairBody.SetAngularDrag(1.0f);
    chairObject.AddComponent<engine::BoxCollider2D>().SetSize({2.4f, 1.0f});
    auto& mover = chairObject.AddComponent<ToggleableSmoothMover>();
    mover.rb2d = &chairBody;
    auto* ct = &chairObject.transform();
    PlainArea("l067_chair_wheels_black", ct, {0, -0.35f, -0.1f}, {2.6f, 0.3f}, Color(0.1f, 0.1f, 0.1f, 1), 0);
    auto& column = L067Column("ChairColumn", ct, {0, -0.2f, -0.1f}, Color(0.5f, 0.5f, 0.55f, 1), 1);
    auto& seat = Place("ChairSeat", ct, {0, 1.5f, 0});
    auto* st = &seat.transform();
    PlainArea("l067_chair_seat_navy", st, {0, 0, -0.2f}, {2.8f, 0.5f}, Color(0.15f, 0.2f, 0.4f, 1), 10);
    PlainArea("l067_chair_back_navy", st, {-1.2f, 1.5f, -0.2f}, {0.5f, 3.0f}, Color(0.15f, 0.2f, 0.4f, 1), 9);
    auto& track = Place("ChairCamTrackPoint", ct, {0, 1.5f, 0});
    return {&chairObject, &chairBody, &mover, &column, st, &track.transform()};
}

// Adam on the chair's seat: his body, his head on its bone, his hand and the targets it reaches
// for; returns his input, which the chair reads too.
Codes::Modules::InputSystem::GameInput& BuildAdam(engine::Transform* st) {
    auto& adamObject = Place("Adam", st, {0, 0.25f, -0.3f});
    auto* at = &adamObject.transform();
    auto& adamInput = adamObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    PlainArea("l067_adam_legs_trousers_dark_blue", at, {0.8f, 0.2f, 0}, {1.8f, 0.5f}, Color(0.2f, 0.25f, 0.45f, 1), 20);
    PlainArea("l067_adam_shirt_white", at, {0, 1.5f, 0}, {1.5f, 2.3f}, Color(0.96f, 0.96f, 0.96f, 1), 21);
    PlainArea("l067_adam_tie_red", at, {0.55f, 1.7f, 0}, {0.25f, 1.2f}, Color(0.85f, 0.15f, 0.15f, 1), 22);
    // The head bone points up from the neck, as a skeleton's bones run along their own x: its
    // local y runs across the face, so mirroring y turns the face the other way and its z
    // rotation tilts the head.
    auto& neck = Place("AdamNeck", at, {0.1f, 2.9f, 0});
    neck.transform().SetLocalEulerAngles({0, 0, 90});
    auto& head = Place("AdamHead", &neck.transform(), {0, 0, 0});
    PlainArea("l067_adam_head_skin", &head.transform(), {0.6f, 0, 0}, {1.3f, 1.3f}, kSkin, 23);
    PlainArea("l067_adam_hair_brown", &head.transform(), {1.25f, 0.1f, 0}, {0.35f, 1.4f}, Color(0.35f, 0.22f, 0.12f, 1), 24);
    PlainArea("l067_adam_eye_black", &head.transform(), {0.7f, -0.4f, 0}, {0.15f, 0.15f}, Color(0.1f, 0.1f, 0.1f, 1), 24);
    auto& handIK = Place("AdamHandIK", at, {0.9f, 1.4f, 0});
    auto& openHand = PlainArea("l067_adam_open_hand_skin", &handIK.transform(), {0, 0, 0}, {0.45f, 0.35f}, kSkin, 25).gameObject();
    auto& fist = PlainArea("l067_adam_fist_skin", &handIK.transform(), {0, 0, 0}, {0.35f, 0.35f}, Color(0.9f, 0.7f, 0.55f, 1), 25).gameObject();
    fist.SetActive(false);
    auto& lever = Place("AdamPullLeverTarget", at, {-0.3f, -0.2f, 0});
    auto& powerReach = Place("AdamTurnOnComputerTarget", at, {2.6f, 2.0f, 0});
    auto& adam = adamObject.AddComponent<WaitInOfficeMainActorController>();
    adam.inputController = &adamInput;
    adam.handIK = &handIK.transform();
    adam.pullLeverTarget = &lever.transform();
    adam.turnOnComputerTarget = &powerReach.transform();
    adam.headBone = &head.transform();
    adam.openHandLook = &openHand;
    adam.fistLook = &fist;
    return adamInput;
}

// The chair's controller, once Adam sits on it, and the view's target.
void BuildChairControl(const L067Chair& c, Codes::Modules::InputSystem::GameInput& adamInput) {
    auto& chair = c.object->AddComponent<OfficeChairController>();
    chair.inputController = &adamInput;
    chair.moverController = c.mover;
    chair.chairAxisRenderer = c.column;
    chair.chairSeatTransform = c.seat;
    chair.chairPivotRigidbody = c.body;
    chair.camTrackPoint = c.camTrack;
    c.object->AddComponent<ViewTarget>();
}

// One of Taylor's heads (working, annoyed, very annoyed).
engine::GameObject& TaylorHead(engine::Transform* tt, const char* name, const Color& colour) {
    auto& h = Place(name, tt, {0.1f, 4.4f, 0});
    PlainArea(std::string("l067_") + name + "_skin", &h.transform(), {0, 0.6f, 0}, {1.3f, 1.3f}, kSkin, 23);
    PlainArea(std::string("l067_") + name + "_face", &h.transform(), {0.35f, 0.5f, 0}, {0.5f, 0.2f}, colour, 24);
    return h;
}

// Taylor at the far end of his desk.
void BuildTaylor(engine::Transform* room) {
    auto& taylorObject = Place("Taylor", room, {-14.0f, kFloorY, 0});
    auto* tt = &taylorObject.transform();
    PlainArea("l067_taylor_chair_seat_dark_red", tt, {0, 1.5f, 0}, {2.0f, 0.5f}, Color(0.5f, 0.12f, 0.12f, 1), 10);
    PlainArea("l067_taylor_chair_wheels_black", tt, {0, -0.35f, 0}, {2.0f, 0.3f}, Color(0.1f, 0.1f, 0.1f, 1), 0);
    PlainArea("l067_taylor_chair_column_grey", tt, {0, 0.6f, 0}, {0.3f, 1.6f}, Color(0.5f, 0.5f, 0.55f, 1), 1);
    PlainArea("l067_taylor_shirt_yellow", tt, {0, 3.0f, 0}, {1.5f, 2.3f}, Color(0.95f, 0.82f, 0.3f, 1), 21);
    PlainArea("l067_taylor_legs_brown", tt, {0.8f, 1.9f, 0}, {1.8f, 0.5f}, Color(0.4f, 0.28f, 0.18f, 1), 20);
    auto& working = TaylorHead(tt, "taylor_head_working", Color(0.2f, 0.2f, 0.2f, 1));
    auto& annoyed = TaylorHead(tt, "taylor_head_annoyed", Color(0.9f, 0.45f, 0.1f, 1));
    auto& veryAnnoyed = TaylorHead(tt, "taylor_head_very_annoyed", Color(0.9f, 0.05f, 0.05f, 1));
    auto& taylorHand = Place("TaylorHandIK", tt, {0.9f, 3.0f, 0});
    auto& pointing = PlainArea("l067_taylor_hand_pointing_skin", &taylorHand.transform(), {0, 0, 0}, {0.6f, 0.2f}, kSkin, 25).gameObject();
    auto& noPoint = PlainArea("l067_taylor_hand_closed_skin", &taylorHand.transform(), {0, 0, 0}, {0.35f, 0.35f}, kSkin, 25).gameObject();
    pointing.SetActive(false);
    auto& taylorReach = Place("TaylorTurnOnComputerTarget", tt, {kTaylorTowerX + 14.0f - 3.0f, kTowerY + 1.0f - kFloorY, 0});
    auto& taylor = taylorObject.AddComponent<TaylorController>();
    taylor.workingHead = &working;
    taylor.annoyedHead = &annoyed;
    taylor.veryAnnoyedHead = &veryAnnoyed;
    taylor.handIK = &taylorHand.transform();
    taylor.turnOnComputerTarget = &taylorReach.transform();
    taylor.pointingLook = &pointing;
    taylor.noPointLook = &noPoint;
}

// The side panels' parts the hands, the cutscene and the chair game are wired to.
struct L067SidePanels {
    engine::Transform* holder;
    L067CloseUp adam;
    L067CloseUp taylor;
    DiskInteractable* disk;
    engine::Transform* roof;
};

// The side panels: the close-ups of the two computers with Adam's hands, where the interaction
// camera looks (they stay put while the hands move and press in them), and the rooftop, hung
// before the camera as a part of the page.
L067SidePanels BuildSidePanels(Scenes::Templates::LevelCameraRig& rig) {
    auto& panels = Place("OfficePanels", nullptr, {0, 0, 0});
    auto* pt = &panels.transform();
    auto adamCloseUp = L067ComputerCloseUp(pt, "Adam", kSidePanelX, false);
    auto taylorCloseUp = L067ComputerCloseUp(pt, "Taylor", -kSidePanelX, true);
    // Adam's disk in his tray.
    auto& diskObject = Place("Disk", adamCloseUp.tray, {0, 0, 0});
    diskObject.SetLayer(Brinvale::Constants::LayerId::Interactables);
    auto& diskPicture = L067PanelArea("l067_closeup_disk_silver_blue", &diskObject.transform(), {0, 0, 0}, {1.4f, 1.0f}, Color(0.55f, 0.65f, 0.85f, 1), 7);
    L067PanelArea("l067_closeup_disk_hole_dark", &diskPicture.transform(), {0, 0, 0}, {0.3f, 0.25f}, Color(0.2f, 0.2f, 0.25f, 1), 8);
    Scenes::Templates::Trigger(diskObject, {1.8f, 1.2f});
    auto& disk = diskObject.AddComponent<DiskInteractable>();
    adamCloseUp.trayView->disk = &diskPicture.gameObject();
    // The strips at the panels' feet that send a hand away.
    for (auto* closeUp : {&adamCloseUp, &taylorCloseUp}) {
        const bool right = closeUp == &adamCloseUp;
        auto& strip = Area(right ? "RightReturnTrigger" : "LeftReturnTrigger", closeUp->panel, {0, -7.2f, 0}, {8.0f, 1.0f});
        strip.gameObject().SetLayer(Brinvale::Constants::LayerId::Interactables);
        strip.gameObject().AddComponent<ReturnTriggerLocator>();
        L067PanelArea(right ? "l067_right_return_strip_orange" : "l067_left_return_strip_orange", &strip.transform(), {0, 0, 0}, {8.0f, 0.3f}, Color(0.95f, 0.6f, 0.25f, 1), 8);
    }
    auto& roofHolder = Place("RooftopPanelHolder", &rig.camera->transform(), {0, 0, 10});
    if (auto* zoom = rig.camera->gameObject().GetComponent<Codes::Levels::Common::CinemachineExtension::ScaleWithCameraZoom>())
        zoom->parts.emplace_back(&roofHolder.transform());
    auto& roof = Place("RooftopPanel", &roofHolder.transform(), {0, 0, 0});
    L067PanelArea("l067_roof_sky_blue", &roof.transform(), {0, 2.0f, 0}, {34.0f, 16.0f}, Color(0.55f, 0.75f, 0.95f, 1), 0);
    L067PanelArea("l067_roof_top_grey", &roof.transform(), {0, -7.0f, 0}, {34.0f, 5.0f}, Color(0.5f, 0.5f, 0.52f, 1), 1);
    return {pt, adamCloseUp, taylorCloseUp, &disk, &roof.transform()};
}

// One of Adam's hands at the desks: below the panels until its desk is worked.
AdamHandController& AdamHand(engine::Transform* pt, const char* name, EHand type, float restX, engine::Transform* entry, float minX, float maxX) {
    auto& handObject = Place(name, pt, {restX, -14.0f, 0});
    auto parts = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.25f, .moveSpeed = 250.0f});
    auto& pictures = Place(std::string(name) + "Pictures", &handObject.transform(), {0, 0, 0});
    auto* hp = &pictures.transform();
    auto& index = Place(std::string(name) + "Index", hp, {0, -0.5f, 0});
    L067PanelArea(std::string("l067_") + name + "_index_finger_skin", &index.transform(), {0, 0.3f, 0}, {0.28f, 0.8f}, kSkin, 60);
    L067PanelArea(std::string("l067_") + name + "_palm_skin", hp, {0, -1.3f, 0}, {1.2f, 1.2f}, kSkin, 59);
    L067PanelArea(std::string("l067_") + name + "_sleeve_white", hp, {0, -3.0f, 0}, {1.1f, 2.4f}, Color(0.96f, 0.96f, 0.96f, 1), 58);
    auto& rest = Place(std::string(name) + "Rest", pt, {restX, -14.0f, 0});
    auto& hand = handObject.AddComponent<AdamHandController>();
    hand.smoothMover = &parts.mover;
    hand.interactableActor = &parts.interactor;
    hand.gameInput = &parts.input;
    hand.handCollider = &parts.tip;
    hand.restingPos = &rest.transform();
    hand.entryPos = entry;
    hand.rendererGroup = &pictures;
    hand.indexPivot = &index.transform();
    hand.handType = type;
    hand.pressRot = type == EHand::Right ? -12.0f : 12.0f;
    hand.moveXRange = {minX, maxX};
    hand.moveYRange = {-7.8f, 4.0f};
    return hand;
}

// Adam's two hands at the desks, and the disk the right one grabs.
void BuildAdamHands(const L067SidePanels& panels) {
    auto* pt = panels.holder;
    auto& rightHand = AdamHand(pt, "RightHand", EHand::Right, kSidePanelX, &panels.adam.eject->transform(), kSidePanelX - 5.0f, kSidePanelX + 5.2f);
    AdamHand(pt, "LeftHand", EHand::Left, -kSidePanelX, &panels.taylor.power->transform(), -kSidePanelX - 5.2f, -kSidePanelX + 5.0f);
    // The grab: the disk in the right hand's fingers.
    auto& held = L067PanelArea("l067_disk_in_hand_silver_blue", &rightHand.rendererGroup->transform(), {0, -0.9f, 0}, {1.4f, 1.0f}, Color(0.55f, 0.65f, 0.85f, 1), 61).gameObject();
    held.SetActive(false);
    panels.disk->grabHand = &held;
}

// The panels' cutscene: the office slides aside as a computer's panel opens beside it.
OfficeCutsceneController& BuildOfficeCutscene(Scenes::Templates::LevelCameraRig& rig, engine::Transform* room, const L067SidePanels& panels) {
    auto& cutscene = Place("OfficeCutscene", nullptr, {0, 0, 0}).AddComponent<OfficeCutsceneController>();
    cutscene.frameOutlineGroupControl = rig.frame;
    cutscene.mainCutscene = room;
    cutscene.rightCutscene = panels.adam.panel;
    cutscene.leftCutscene = panels.taylor.panel;
    cutscene.roofCutscene = panels.roof;
    cutscene.mainCutsceneMiddleX = 0.0f;
    cutscene.mainCutsceneRightX = kOfficeBesideRightPanelX;
    cutscene.mainCutsceneLeftX = kOfficeBesideLeftPanelX;
    cutscene.mainCutsceneFencingX = kOfficeBesideLeftPanelX;
    return cutscene;
}

// One office worker behind the desks, walking or standing.
OfficeWorker& OfficeWorkerAt(engine::Transform* room, const char* name, float x, const Color& colour) {
    auto& w = Place(name, room, {x, -0.3f, 2.0f});
    auto& walk = Place(std::string(name) + "Walking", &w.transform(), {0, 0, 0});
    PlainArea(std::string("l067_") + name + "_body_walking", &walk.transform(), {0, 0, 0}, {1.3f, 3.6f}, colour, -60);
    PlainArea(std::string("l067_") + name + "_stride_walking", &walk.transform(), {0.4f, -1.6f, 0}, {0.5f, 0.5f}, colour, -61);
    auto& idle = Place(std::string(name) + "Idle", &w.transform(), {0, 0, 0});
    PlainArea(std::string("l067_") + name + "_body_idle", &idle.transform(), {0, 0, 0}, {1.3f, 3.6f}, colour, -60);
    PlainArea(std::string("l067_") + name + "_head_skin", &w.transform(), {0, 2.3f, 0}, {1.0f, 1.0f}, kSkin, -60);
    walk.SetActive(false);
    auto& ow = w.AddComponent<OfficeWorker>();
    ow.walkLook = &walk;
    ow.idleLook = &idle;
    ow.walkSpeed = 3.0f;
    return ow;
}

// The office workers behind the desks and the order of their walks.
void BuildOfficeWorkers(engine::Transform* room) {
    auto& leftEnd = Place("WorkerWalkwayLeft", room, {-13.0f, -0.3f, 2.0f});
    auto& rightEnd = Place("WorkerWalkwayRight", room, {13.0f, -0.3f, 2.0f});
    auto& workers = Place("OfficeWorkers", room, {0, 0, 0}).AddComponent<OfficeWorkerManagerController>();
    workers.leftTarget = &leftEnd.transform();
    workers.rightTarget = &rightEnd.transform();
    workers.maleWorker = &OfficeWorkerAt(room, "male_worker_blue", -13.0f, Color(0.3f, 0.45f, 0.75f, 1));
    workers.femaleWorker = &OfficeWorkerAt(room, "female_worker_purple", 13.0f, Color(0.6f, 0.35f, 0.7f, 1));
    using W = OfficeWorkerManagerController;
    workers.moveOrders = {{2.0f, W::EWorkerType::Male, W::EWalkDirection::Right},
                          {5.0f, W::EWorkerType::Female, W::EWalkDirection::Left},
                          {3.0f, W::EWorkerType::Male, W::EWalkDirection::Left}};
}

// The cameras: shown without hiding the others, the highest priority is live.
void BuildCameras(Scenes::Templates::LevelCameraRig& rig, L067LevelFlow& flow, engine::Transform* camTrack) {
    auto& startCam = Scenes::Templates::AddVirtualCamera(rig, "VcamOffice", {0, 0, -10}, kCameraSize);
    startCam.SetPriority(10);
    auto& introCam = Scenes::Templates::AddVirtualCamera(rig, "VcamIntroComputer", {9.5f, 0.0f, -10}, 6.0f);
    introCam.SetPriority(20);
    auto& interactionCam = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {0, 0, -10}, kCameraSize, camTrack,
                                                               {0, -kFloorY - 1.5f, -10});
    interactionCam.SetPriority(30);
    auto& lock = interactionCam.gameObject().AddComponent<Codes::Levels::Common::LockCinemachineCameraRange>();
    lock.lockX = true;
    lock.lockXPositionRange = {0.0f, 0.0f};
    lock.lockY = true;
    lock.lockYPositionRange = {0.0f, kClimbCameraTopY};
    auto& roofCam = Scenes::Templates::AddVirtualCamera(rig, "VcamRoof", {0, 6.0f, -10}, kCameraSize);
    roofCam.SetPriority(40);
    // The ending: the finished update on Adam's screen and Adam wherever his chair has rolled to,
    // from the left wall to his own tower, with the screen's middle (where a sticker unlocked as
    // the level ends flies past) between Adam's start at his chair and his screen.
    auto& endCam = Scenes::Templates::AddVirtualCamera(rig, "VcamEnding", {4.2f, 0.5f, -10}, 9.6f);
    endCam.SetPriority(50);
    for (auto* cam : {&introCam, &interactionCam, &roofCam, &endCam}) cam->gameObject().SetActive(false);
    flow.introComputerCam = &introCam;
    flow.interactionCam = &interactionCam;
    flow.roofCam = &roofCam;
    flow.endingCam = &endCam;
    flow.interactionCamLock = &lock;
    flow.deskCamY = 0.0f;
    flow.climbCamYRange = {0.0f, kClimbCameraTopY};
}

void BuildL067() {
    engine::Physics2D::IgnoreLayerCollision(Brinvale::Constants::LayerId::Player, Brinvale::Constants::LayerId::Interactables, false);
    auto& flow = BuildFlow();
    auto rig = BuildPage(flow);
    auto* room = BuildOffice();
    BuildDesks(room);
    // The chair, with Adam on its seat.
    const L067Chair chair = BuildChair(room);
    auto& adamInput = BuildAdam(chair.seat);
    BuildChairControl(chair, adamInput);
    BuildTaylor(room);
    const L067SidePanels panels = BuildSidePanels(rig);
    BuildAdamHands(panels);
    auto& cutscene = BuildOfficeCutscene(rig, room, panels);
    BuildOfficeWorkers(room);
    BuildCameras(rig, flow, chair.camTrack);

    // The chair game, the boss, the rooftop's content and the duel's hands.
    auto& duel = Place("FencingPanel", panels.holder, {-kSidePanelX, 0, -0.5f});
    cutscene.fencingCutscene = &duel.transform();
    cutscene.leftCutsceneWhileFencingTarget = &Place("TaylorComputerPanelWhileFencing", panels.holder, {-kSidePanelX, -30.0f, 0}).transform();
    Scenes::L067::BuildChairGame({.room = room, .seat = chair.seat, .chairBody = chair.body, .roof = panels.roof, .fencing = &duel.transform()});
}

}  // namespace

MOMENTS_LEVEL_SCENE("L067") { BuildL067(); }
