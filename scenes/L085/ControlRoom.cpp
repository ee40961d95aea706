// The control room of "L085". The close-up is a desk seen from above at x 400, with its own
// camera: the colour game at the left (the middle button inside the four colours, its three
// round lights above), the drawer with the hammer below it, the crackable screen and the
// monitor with the four spotlight displays across the top, the time-travel button under its
// glass box in the middle, the four slanted sliders at the right, a manual sheet that slides
// aside at the far left, and the hand. No art exists: every picture is a stand-in named after
// what it shows.
#include "scenes/L085/ControlRoom.h"

#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/L085/Container/ViewController/ControlPanelHandController.h"
#include "Codes/Levels/L085/Container/ViewController/ControlRoomControllers.h"
#include "Codes/Levels/L085/Gameplay/ControlRoomGameplay.h"
#include "Codes/Levels/L085/Interaction/ControlPanelInteractables.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/WalkSpot.h"

namespace Scenes::L085 {

namespace {

using namespace Codes::Levels::L085;
using namespace Codes::Levels::L085::Container::ViewController;
using namespace Codes::Levels::L085::Interaction;
using namespace Codes::Levels::L085::Gameplay;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
// Sorting on the close-up: the desk, its parts, their tops, the monitors' covers, the hand.
constexpr int kDeskOrder = -60;
// The gaps of five between the orders leave room for the small offsets used below: the button
// socket sits at kDeskOrder + 1, and clock hands at kCoverOrder + 2. Keep the gaps when changing a
// value, or a part slips over its neighbour's band.
constexpr int kPartOrder = -50;
constexpr int kTopOrder = -45;
// Glass and white masks share this order. Things that must show over them add to it: shards and
// clock faces use -39, clock hands -38.
constexpr int kCoverOrder = -40;
constexpr int kHandOrder = 40;

// Fixes the sorting layer to the middle one, so that only the order decides what covers what among
// the plain areas. AddProp takes no layer, which is why pictures made with it set kMiddle by hand
// afterwards.
engine::SpriteRenderer& Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c, int order) {
    return PlainArea(name, parent, at, size, c, order, kMiddle);
}

// Shared maker for the touchable parts of the close-up. It takes the place first and the size
// second, while Touchable takes size before place; both are brace lists at the calls, so check the
// order when switching from one to the other.
template <class T>
T& PanelTouch(engine::Transform* parent, const std::string& name, const Vector3& at, const Vector2& size) {
    auto& item = Scenes::Templates::Touchable<T>(*parent, size, at, "Push", name);
    item.isEnableTargetMove = false;
    return item;
}

// ---- the colour game

SimonButtonInteractable& ColourButton(engine::Transform* group, const char* colour, ESimonButton value, const Vector3& at, const Color& tint,
                                      const Color& lit) {
    // The group passed as parent must already carry its SimonGroupController, since the button
    // looks for it there when it is made.
    auto& button = PanelTouch<SimonButtonInteractable>(group, std::string("SimonButton") + colour, at, {1.6f, 1.6f});
    auto* t = &button.transform();
    // Base and top are separate pictures, the top 0.35 higher and slightly nearer, so the two can
    // be handled apart. Both are made plain white; the button's colours are kept in defaultColor
    // and clickColor instead.
    button.lowerButtonRenderer = &Flat(std::string("l085_simon_button_base_") + colour, t, {0, -0.25f, 0}, {1.5f, 1.5f}, {1, 1, 1, 1}, kPartOrder);
    button.upperButtonRenderer = &Flat(std::string("l085_simon_button_top_") + colour, t, {0, 0.1f, -0.01f}, {1.3f, 1.3f}, {1, 1, 1, 1}, kTopOrder);
    button.simonButton = value;
    button.defaultColor = tint;
    button.clickColor = lit;
    return button;
}

// A round light's picture in its own colour (the lights are told apart by colour alone).
std::shared_ptr<engine::Sprite> RoundLight(const char* name, engine::Color (*paint)(int, int, int, int)) {
    // The last argument is pixels per unit: 8 pixels at 8 / 0.6 = 13.33 per unit come out 0.6
    // units wide, the size the round lights are placed with. Change both together.
    return engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, 8, 8, paint), {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f / 0.6f);
}

// Fills the controller's references one by one while building the parts under the same group, then
// returns it. The buttons differ only in place, value and two colours, so a further colour would
// also need its own field and enum value.
SimonGroupController& BuildColourGame(engine::Transform* desk) {
    auto& group = Place("SimonGroup", desk, {-9.0f, 1.0f, 0});
    auto* g = &group.transform();
    // Added first: the buttons find it on their parent when they are made.
    auto& game = group.AddComponent<SimonGroupController>();
    // Spans x -3.3 to 3.3 and y -3.4 to 4.2 around the group. It is shifted up by 0.4 to take in
    // the lights at y 3.6 as well as the blue button at y -2.1.
    Flat("l085_simon_board_black", g, {0, 0.4f, 0.05f}, {6.6f, 7.6f}, {0.12f, 0.12f, 0.14f, 1}, kDeskOrder + 1);
    game.redButton = &ColourButton(g, "Red", ESimonButton::Red, {-2.1f, 0, 0}, {0.75f, 0.15f, 0.15f, 1}, {1.0f, 0.55f, 0.55f, 1});
    game.yellowButton = &ColourButton(g, "Yellow", ESimonButton::Yellow, {0, 2.1f, 0}, {0.8f, 0.7f, 0.1f, 1}, {1.0f, 0.95f, 0.55f, 1});
    game.greenButton = &ColourButton(g, "Green", ESimonButton::Green, {2.1f, 0, 0}, {0.15f, 0.6f, 0.2f, 1}, {0.55f, 1.0f, 0.6f, 1});
    game.blueButton = &ColourButton(g, "Blue", ESimonButton::Blue, {0, -2.1f, 0}, {0.15f, 0.3f, 0.8f, 1}, {0.55f, 0.7f, 1.0f, 1});
    // Its touch area ends 0.6 from the centre and those of the colour buttons begin 2.1 - 0.8 =
    // 1.3 from it, so a gap of 0.7 keeps the middle and the colours apart.
    auto& middle = PanelTouch<SimonMiddleButtonInteractable>(g, "SimonMiddleButton", {0, 0, 0}, {1.2f, 1.2f});
    Flat("l085_simon_middle_button_ring_grey", &middle.transform(), {0, 0, 0.01f}, {1.2f, 1.2f}, {0.4f, 0.4f, 0.42f, 1}, kPartOrder);
    // An object of its own between button and picture, so the cap can move while the ring and the
    // touch area stay where they are.
    auto& cap = Place("SimonMiddleButtonCap", &middle.transform(), {0, 0.15f, 0});
    Flat("l085_simon_middle_button_cap_white", &cap.transform(), {0, 0, 0}, {0.9f, 0.9f}, {0.92f, 0.92f, 0.9f, 1}, kTopOrder);
    middle.button = &cap.transform();
    // Given in the button's own frame: the cap starts at y 0.15, so this target is 0.25 lower.
    middle.buttonTargetY = -0.1f;
    game.middleButton = &middle;
    // The painter ignores its four arguments and gives one colour for the whole picture. The
    // lambdas capture nothing, which is what lets them pass as the plain function pointer
    // RoundLight takes.
    game.darkGreenLightSprite = RoundLight("l085_round_light_dark_green", [](int, int, int, int) { return Color(0.1f, 0.3f, 0.12f, 1); });
    game.greenLightSprite = RoundLight("l085_round_light_lit_green", [](int, int, int, int) { return Color(0.3f, 1.0f, 0.35f, 1); });
    game.darkRedLightSprite = RoundLight("l085_round_light_dark_red", [](int, int, int, int) { return Color(0.35f, 0.08f, 0.08f, 1); });
    game.redLightSprite = RoundLight("l085_round_light_lit_red", [](int, int, int, int) { return Color(1.0f, 0.2f, 0.15f, 1); });
    // Places the lights at x -1, 0 and 1. Their order in lightRenderers is left to right, so an
    // index into the list is also a position on the board.
    for (int i = 0; i < 3; ++i) {
        auto& light = AddProp("SimonRoundLight" + std::to_string(i + 1), g, {-1.0f + static_cast<float>(i), 3.6f, 0}, {0.6f, 0.6f}, kTopOrder);
        light.SetSortingLayerName(kMiddle);
        // Replaces the picture AddProp gave the light, so the lights start out dark green.
        light.SetSprite(game.darkGreenLightSprite);
        game.lightRenderers.emplace_back(&light);
    }
    // The three sequences grow from two to three to four presses. The second one holds Blue twice
    // in a row, so a repeated colour is a valid step and must not be dropped as a duplicate.
    game.memoryButtonSet1 = {ESimonButton::Red, ESimonButton::Green};
    game.memoryButtonSet2 = {ESimonButton::Blue, ESimonButton::Blue, ESimonButton::Yellow};
    game.memoryButtonSet3 = {ESimonButton::Green, ESimonButton::Red, ESimonButton::Yellow, ESimonButton::Blue};
    return game;
}

// ---- the drawer, the screen, the time-travel button

void BuildDrawer(engine::Transform* desk) {
    // Shut, the tray spans x -13.7 to -10.3 on the desk. The tray picture and the hammer are
    // children of the drawer and move along with it.
    auto& drawer = PanelTouch<HammerDrawerInteractable>(desk, "HammerDrawer", {-12.0f, -6.2f, 0}, {3.4f, 1.6f});
    auto* d = &drawer.transform();
    Flat("l085_hammer_drawer_tray_brown", d, {0, 0, 0.02f}, {3.4f, 1.6f}, {0.45f, 0.3f, 0.2f, 1}, kPartOrder);
    auto& hammer = Place("HammerInDrawer", d, {0, 0, 0});
    Flat("l085_hammer_handle_wood", &hammer.transform(), {-0.3f, 0, 0}, {2.2f, 0.3f}, {0.7f, 0.5f, 0.3f, 1}, kTopOrder);
    Flat("l085_hammer_head_steel", &hammer.transform(), {0.9f, 0, 0}, {0.5f, 1.0f}, {0.55f, 0.57f, 0.62f, 1}, kTopOrder);
    drawer.hammer = &hammer.transform();
    // Measured in the desk's frame, 3.2 to the right of the shut place. The hammer's head lies at
    // x -11.35 to -10.85 when shut, behind the edge picture that spans -12.2 to -9.0; open, it
    // lies at -8.15 to -7.65, clear of it.
    drawer.openX = -8.8f;
    // The desk's edge over the shut drawer.
    Flat("l085_desk_front_edge_dark", desk, {-10.6f, -6.2f, -0.05f}, {3.2f, 1.8f}, {0.2f, 0.21f, 0.24f, 1}, kCoverOrder);
}

// The screen's place and size are repeated by its white mask in BuildMonitors, and its centre by
// the fifth clock. Moving or resizing it here means changing those too.
void BuildCrackScreen(engine::Transform* desk) {
    auto& screen = PanelTouch<CrackScreenInteractable>(desk, "CrackScreen", {0.0f, 5.4f, 0}, {4.4f, 2.8f});
    auto* s = &screen.transform();
    Flat("l085_crack_screen_glass_blue", s, {0, 0, 0.02f}, {4.4f, 2.8f}, {0.25f, 0.4f, 0.55f, 1}, kPartOrder);
    const Vector3 cracks[] = {{-0.6f, 0.3f, 0}, {0.5f, -0.2f, 0}, {0.1f, 0.6f, 0}};
    const float turns[] = {35.0f, -50.0f, 80.0f};
    for (int i = 0; i < 3; ++i) {
        // Each crack is a holder carrying the place and the turn, with a straight thin line inside
        // it. The screen gets the holders, so what is done to a holder takes its line along.
        auto& crack = Place("ScreenCrack" + std::to_string(i + 1), s, cracks[i]);
        crack.transform().SetLocalEulerAngles({0, 0, turns[i]});
        Flat("l085_screen_crack_white", &crack.transform(), {0, 0, 0}, {2.2f, 0.08f}, {0.95f, 0.97f, 1.0f, 1}, kTopOrder);
        screen.screenCracks.emplace_back(&crack.transform());
    }
}

// Socket, button and box are all placed from the one point, so they stay lined up when it changes.
// The box is a sibling of the button, not its parent, so moving or hiding the one leaves the other
// alone.
void BuildTimeTravelButton(engine::Transform* desk) {
    const Vector3 at{0.5f, -4.6f, 0};
    Flat("l085_time_travel_button_socket_black", desk, at + Vector3{0, 0, 0.03f}, {1.8f, 1.8f}, {0.1f, 0.1f, 0.1f, 1}, kDeskOrder + 1);
    auto& button = PanelTouch<TimeTravelButtonInteractable>(desk, "TimeTravelButton", at, {1.2f, 1.2f});
    Flat("l085_time_travel_button_red", &button.transform(), {0, 0, 0}, {1.2f, 1.2f}, {0.85f, 0.1f, 0.1f, 1}, kPartOrder);
    // A height on the desk, not a distance: -4.6 - 0.3 = -4.9. Deriving it from the button's place
    // keeps the travel at 0.3 wherever the button is put.
    button.moveDownY = at.y - 0.3f;
    // Set 0.1 nearer than the button and 2.0 wide against its 1.2, so the box covers the button's
    // whole touch area.
    auto& box = PanelTouch<TimeTravelButtonBoxInteractable>(desk, "TimeTravelButtonBox", at + Vector3{0, 0, -0.1f}, {2.0f, 2.0f});
    auto* b = &box.transform();
    auto& glass = AddProp("l085_time_travel_box_glass", b, {0, 0, 0}, {2.0f, 2.0f}, kCoverOrder);
    glass.SetSortingLayerName(kMiddle);
    glass.SetColor({1, 1, 1, 0.6f});
    box.boxRenderer = &glass;
    // Made at the same 2.0 by 2.0 size as the whole glass, so exchanging the sprites does not
    // change the box's extent.
    box.boxBrokenSprite = Picture("l085_time_travel_box_broken_rim", {2.0f, 2.0f});
    box.timeTravelButton = &button;
    box.debrisStartPoint = &Place("BoxDebrisStart", b, {0, 0, 0}).transform();
    // Places are relative to the box, whose half width is 1.0, so all four shards lie spread out
    // beyond its left and right sides. The start point handed over above is the box's centre.
    const Vector3 rests[] = {{-1.6f, 0.9f, 0}, {1.5f, 1.1f, 0}, {-1.4f, -1.2f, 0}, {1.7f, -0.9f, 0}};
    for (int i = 0; i < 4; ++i) {
        auto& shard = AddProp("l085_box_debris_glass", b, rests[i], {0.5f, 0.35f}, kCoverOrder + 1);
        shard.SetSortingLayerName(kMiddle);
        box.boxDebris.emplace_back(&shard.transform());
    }
}

// ---- the sliders and the monitors

std::vector<SliderInteractable*> BuildSliders(engine::Transform* desk) {
    // The track pieces, knobs and end points are all placed in this object's frame. The four
    // tracks stand 1.8 apart and reach desk x 7.0 to 13.0, inside the hand's range of 14.
    auto& sliders = Place("Sliders", desk, {7.0f, -4.4f, 0});
    auto* s = &sliders.transform();
    // The list borrows the components, which belong to their scene objects. Its order is left to
    // right, and BuildMonitors relies on it to pair sliders with displays.
    std::vector<SliderInteractable*> made;
    for (int i = 0; i < 4; ++i) {
        const std::string id = std::to_string(i + 1);
        const float x = static_cast<float>(i) * 1.8f;
        // A slanted track: the top end 0.6 to the right of the bottom.
        const Vector3 bottom{x, -1.8f, 0}, top{x + 0.6f, 1.8f, 0};
        // Centred midway between the ends and turned to lie along them: 0.6 across over 3.6 up is
        // atan(0.6 / 3.6) = 9.46 degrees, negative because the lean is clockwise. The ends are
        // 3.65 apart, so the 3.7 picture just covers them. New ends need a new angle and length.
        auto& track = Place("SliderTrack" + id, s, (bottom + top) * 0.5f);
        track.transform().SetLocalEulerAngles({0, 0, -9.46f});
        Flat("l085_slider_track_black", &track.transform(), {0, 0, 0.02f}, {0.25f, 3.7f}, {0.08f, 0.08f, 0.1f, 1}, kPartOrder);
        // The knob is a child of the sliders' object rather than of the turned track, so it stays
        // upright and shares one frame with its two end points.
        auto& knob = PanelTouch<SliderInteractable>(s, "Slider" + id, bottom, {0.9f, 0.7f});
        Flat("l085_slider_knob_silver", &knob.transform(), {0, 0, 0}, {0.9f, 0.5f}, {0.78f, 0.8f, 0.84f, 1}, kTopOrder);
        // The end points are siblings of the knob. As its children they would travel with it and
        // could not mark the ends of the track.
        knob.bottomPoint = &Place("Slider" + id + "Bottom", s, bottom).transform();
        knob.topPoint = &Place("Slider" + id + "Top", s, top).transform();
        // Halfway along this track is {x + 0.3, 0}, although the knob is built at the bottom
        // point.
        knob.initialRatio = 0.5f;
        made.push_back(&knob);
    }
    return made;
}

// Builds the face and three turning hands, then gives the component its pivots and starting time.
// It returns the component so that the caller can still move the clock, as is done with the fifth
// one.
BackwardClock& Clock(engine::Transform* holder, int index, const Vector3& at, int hours, int minutes) {
    auto& clock = Place("BackwardClock" + std::to_string(index), holder, at);
    auto* c = &clock.transform();
    AddProp("l085_backward_clock_face_white", c, {0, 0, 0.01f}, {1.3f, 1.3f}, kCoverOrder + 1).SetSortingLayerName(kMiddle);
    // The pivot sits at the clock's centre and the bar is shifted up by half its length, so its
    // lower end stays on the centre when the pivot turns. The minutes hand, 0.55 long, has its bar
    // centred at 0.275.
    auto hand = [&](const char* name, float length, float width) -> engine::Transform* {
        auto& pivot = Place(name, c, {0, 0, 0});
        Flat(std::string("l085_clock_hand_black_") + name, &pivot.transform(), {0, length * 0.5f, -0.01f}, {width, length}, {0.1f, 0.1f, 0.1f, 1},
             kCoverOrder + 2);
        return &pivot.transform();
    };
    auto& component = clock.AddComponent<BackwardClock>();
    component.hoursPivot = hand("HoursPivot", 0.35f, 0.1f);
    component.minutesPivot = hand("MinutesPivot", 0.55f, 0.07f);
    component.secondsPivot = hand("SecondsPivot", 0.6f, 0.03f);
    component.smoothSecondHand = false;
    component.hours = hours;
    component.minutes = minutes;
    return component;
}

// Needs at least four sliders, in order: the list is indexed from 0 to 3 without a check on its
// size.
void BuildMonitors(engine::Transform* desk, const std::vector<SliderInteractable*>& sliders) {
    auto& monitors = Place("Monitors", desk, {8.4f, 5.0f, 0});
    auto* m = &monitors.transform();
    Flat("l085_monitor_screen_dark_teal", m, {0, 0, 0.03f}, {7.6f, 3.4f}, {0.08f, 0.2f, 0.22f, 1}, kPartOrder);
    auto& group = monitors.AddComponent<MonitorGroupController>();
    // Addresses of the group's four separate fields, so that the loop can fill them by index.
    engine::Ref<SpotlightDisplay>* displays[] = {&group.spotlight1, &group.spotlight2, &group.spotlight3, &group.spotlight4};
    for (int i = 0; i < 4; ++i) {
        // The displays stand at x -2.7, -0.9, 0.9 and 2.7. Each beam hangs 1.8 down from its pivot
        // at y 1.0 and ends at -0.8, within the screen's lower edge at -1.7 when straight.
        auto& display = Place("SpotlightDisplay" + std::to_string(i + 1), m, {-2.7f + 1.8f * static_cast<float>(i), 1.0f, 0});
        auto& pivot = Place("SpotlightDisplayPivot", &display.transform(), {0, 0, 0});
        Flat("l085_spotlight_display_beam_yellow", &pivot.transform(), {0, -0.9f, 0}, {0.35f, 1.8f}, {0.95f, 0.9f, 0.4f, 1}, kTopOrder);
        auto& component = display.AddComponent<SpotlightDisplay>();
        component.spotlightPivot = &pivot.transform();
        // Display one follows slider one, and so on through four. This pairing rests only on the
        // order in which BuildSliders made them.
        component.connectedSlider = sliders[static_cast<size_t>(i)];
        component.pivotRotationRange = {-30.0f, 30.0f};
        *displays[i] = &component;
    }
    // The whites over the monitor and over the crackable screen.
    group.whiteMasks.emplace_back(&Flat("l085_monitor_white_mask", m, {0, 0, -0.2f}, {7.6f, 3.4f}, {1, 1, 1, 1}, kCoverOrder));
    // Same centre and size as the crackable screen, and 0.2 nearer. It hangs from the desk because
    // that screen is not part of the monitors' object.
    group.whiteMasks.emplace_back(&Flat("l085_screen_white_mask", desk, {0.0f, 5.4f, -0.2f}, {4.4f, 2.8f}, {1, 1, 1, 1}, kCoverOrder));
    // One holder for all five clocks, so the group needs a single reference to reach them. It lies
    // nearer than the masks at -0.2, and the clocks' orders also put them over the white.
    auto& holder = Place("ClocksHolder", m, {0, 0, -0.3f});
    Clock(&holder.transform(), 1, {-2.6f, 0, 0}, 10, 10);
    Clock(&holder.transform(), 2, {-0.9f, 0, 0}, 3, 40);
    Clock(&holder.transform(), 3, {0.9f, 0, 0}, 7, 25);
    Clock(&holder.transform(), 4, {2.6f, 0, 0}, 12, 0);
    // Placed on the desk first, where the crackable screen's own numbers apply, then moved under
    // the holder with its world place kept. Its local place becomes about {-8.4, 0.4}; without the
    // true flag the same numbers would be read from the monitors' centre and the clock would land
    // elsewhere.
    Clock(desk, 5, {0.0f, 5.4f, -0.3f}, 6, 15).transform().SetParent(&holder.transform(), true);
    group.clocksHolder = &holder.transform();
}

// ---- the hand

// The empty hand: the palm below the fingertip, the finger pointing up, and the fingertip's actor.
void BuildEmptyHand(engine::Transform* h, ControlPanelHandController& controller) {
    auto& palm = Place("HandPalm", h, {0, -1.3f, 0});
    Flat("l085_hand_palm_skin", &palm.transform(), {0, 0, 0}, {1.5f, 1.8f}, {0.93f, 0.76f, 0.62f, 1}, kHandOrder);
    Flat("l085_hand_sleeve_orange", &palm.transform(), {0, -1.6f, 0}, {1.4f, 1.6f}, {0.9f, 0.5f, 0.15f, 1}, kHandOrder - 1);
    // The pivot lies 0.6 below the hand's origin, at the finger's lower part, so a turn of the
    // finger swings its tip. The bar reaches from 0.8 below the origin to 0.3 above it.
    auto& finger = Place("HandFinger", h, {0, -0.6f, 0});
    Flat("l085_hand_finger_skin", &finger.transform(), {0, 0.35f, 0}, {0.35f, 1.1f}, {0.95f, 0.8f, 0.66f, 1}, kHandOrder + 1);
    controller.handPalm = &palm.transform();
    controller.handFinger = &finger.transform();
    // The fingertip's actor: a direct child of the hand (a slider takes only such an actor).
    auto& tip = Place("FingerTip", h, {0, 0, 0});
    tip.SetLayer(Layer::LayerId::Player);
    // A small circle of radius 0.2 at the hand's origin does the touching for the empty hand, much
    // narrower than the drawn palm.
    auto& tipCollider = tip.AddComponent<engine::CircleCollider2D>();
    tipCollider.SetRadius(0.2f);
    tipCollider.SetIsTrigger(true);
    auto& fingerActor = tip.AddComponent<AdamHandIntractableActor>();
    // Detection works through the trigger named in the next line, so the collider has to be made
    // first and be a trigger.
    fingerActor.detectionMethod = AdamHandIntractableActor::EDetectionMethod::ByTrigger;
    fingerActor.actorCollider = &tipCollider;
    controller.fingerInteraction = &fingerActor;
}

// The hammer hand: two drawings of the swing on a bending arm, the head's actor with it.
void BuildHammerHand(engine::Transform* h, ControlPanelHandController& controller) {
    auto& hammerHand = Place("HandHammer", h, {0, 0, 0});
    // The arm turns about a point 2.0 below the hand's origin, with both drawings hung from it. At
    // rest the drawn head is centred 0.6 above the origin.
    auto& arm = Place("HammerArmPivot", &hammerHand.transform(), {0, -2.0f, 0});
    // Builds one complete drawing of arm, handle and head. The two share place and shape and
    // differ only in name and the head's shade; their bends and turns are set apart below.
    auto drawing = [&](const char* name, const Color& c) {
        auto& part = Place(name, &arm.transform(), {0, 0, 0});
        Flat(std::string("l085_hammer_hand_arm_") + name, &part.transform(), {0, 0.9f, 0}, {0.8f, 1.8f}, {0.9f, 0.5f, 0.15f, 1}, kHandOrder);
        Flat(std::string("l085_hammer_hand_handle_") + name, &part.transform(), {0, 2.0f, 0}, {0.25f, 1.4f}, {0.7f, 0.5f, 0.3f, 1}, kHandOrder + 1);
        Flat(std::string("l085_hammer_hand_head_") + name, &part.transform(), {0, 2.6f, 0}, {1.0f, 0.5f}, c, kHandOrder + 2);
        return &part;
    };
    auto* hand1 = drawing("HammerHand1", {0.55f, 0.57f, 0.62f, 1});
    auto* hand2 = drawing("HammerHand2", {0.5f, 0.52f, 0.58f, 1});
    controller.handHammer = &hammerHand.transform();
    controller.hammerArmPivot = &arm.transform();
    controller.hammerHand1 = &hand1->transform();
    controller.hammerHand2 = &hand2->transform();
    controller.hammerHand1Bend = &hand1->AddComponent<engine::deform::Bend>();
    controller.hammerHand2Bend = &hand2->AddComponent<engine::deform::Bend>();
    // The pairs are not lowest and highest: here the first value, 10, is above the second, -8.
    // Sorting them would reverse the turn.
    controller.hammerHand1RotationRange = {10.0f, -8.0f};
    controller.hammerHand2RotationRange = {-4.0f, -14.0f};
    controller.hammerHand1BendRange = {0.01f, 12.0f};
    controller.hammerHand2BendRange = {-10.0f, 6.0f};
    // A child of the hammer hand and not of the arm pivot, so the arm's turn does not carry the
    // touching circle away from the hand's origin. Being one level below the hand's direct
    // children, it is also not the kind of actor a slider takes.
    auto& head = Place("HammerHead", &hammerHand.transform(), {0, 0, 0});
    head.SetLayer(Layer::LayerId::Player);
    auto& headCollider = head.AddComponent<engine::CircleCollider2D>();
    headCollider.SetRadius(0.35f);
    headCollider.SetIsTrigger(true);
    auto& headActor = head.AddComponent<AdamHandIntractableActor>();
    headActor.detectionMethod = AdamHandIntractableActor::EDetectionMethod::ByTrigger;
    headActor.actorCollider = &headCollider;
    controller.hammerInteraction = &headActor;
    auto& star = Place("HammerStarParticle", &hammerHand.transform(), {0, 0, -0.1f});
    auto& particles = star.AddComponent<engine::ParticleSystem>();
    // The burst does not start by itself and does not repeat, so it has to be played from code for
    // each blow.
    particles.main.playOnAwake = false;
    particles.main.loop = false;
    particles.main.duration = 0.3f;
    particles.main.startLifetime = engine::MinMaxCurve(0.3f, 0.5f);
    particles.main.startSpeed = engine::MinMaxCurve(2.0f, 4.0f);
    particles.main.startSize = engine::MinMaxCurve(0.2f, 0.35f);
    particles.main.startColor = Color(1.0f, 0.9f, 0.3f, 1);
    // Over the 0.3 second duration, 40 a second gives about 12 stars in a burst.
    particles.emission.rateOverTime = 40.0f;
    particles.renderer().SetSortingOrder(kHandOrder + 5);
    controller.hammerStarParticle = &particles;
}

// The controller must exist before the two hand builders run, because they write their parts
// straight into its fields. The hand stands at z -1.0, nearer than the parts, glass, masks and
// clocks.
void BuildHand(engine::Transform* desk) {
    auto& hand = Place("ControlPanelHand", desk, {0, -2.0f, -1.0f});
    hand.SetLayer(Layer::LayerId::Player);
    auto& body = Scenes::Templates::FloatingBody(hand);
    body.SetMass(1);
    auto& palmCollider = hand.AddComponent<engine::CircleCollider2D>();
    palmCollider.SetRadius(0.5f);
    palmCollider.SetIsTrigger(true);
    hand.AddComponent<AdamHandDetector>();
    auto& mover = hand.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultHandMoverController>();
    mover.rb2d = &body;
    mover.moveSpeed = 500.0f;
    auto& input = hand.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& controller = hand.AddComponent<ControlPanelHandController>();
    controller.inputController = &input;
    controller.moverController = &mover;
    // These limits fit the desk's own frame, not the world's, as the desk stands at kCloseUpX.
    // They stay 3 units inside the desk picture at the sides, whose half width is 17, and still
    // take in the drawer, the sliders and the manual.
    controller.screenXRange = {-14.0f, 14.0f};
    controller.screenYRange = {-8.0f, 7.5f};
    controller.handRotationRange = {-12.0f, 12.0f};
    auto* h = &hand.transform();
    BuildEmptyHand(h, controller);
    BuildHammerHand(h, controller);
}

}  // namespace

// Belongs to the hallway and not to the close-up, so it calls Touchable directly with a size and
// place in the hallway's frame.
void BuildThirdPersonPanel(engine::Transform* hallway) {
    auto& panel = Scenes::Templates::Touchable<ThirdPersonControlPanelInteractable>(*hallway, {3.0f, 2.0f}, {13.0f, -3.8f, -0.5f}, "Push",
                                                                                    "ControlPanelTouch");
    panel.isEnableTargetMove = false;
}

// The sliders have to come before the monitors, which take them as connections; the other parts do
// not depend on each other. The root has no parent, so its place is a world place.
void BuildCloseUp() {
    auto& root = Place("ControlPanelCloseUp", nullptr, {kCloseUpX, 0, 0});
    auto* desk = &root.transform();
    Flat("l085_closeup_desk_grey", desk, {0, 0, 0.2f}, {34.0f, 20.0f}, {0.68f, 0.7f, 0.73f, 1}, kDeskOrder);
    BuildColourGame(desk);
    BuildDrawer(desk);
    BuildCrackScreen(desk);
    BuildTimeTravelButton(desk);
    const auto sliders = BuildSliders(desk);
    BuildMonitors(desk, sliders);
    // The manual lying at the left edge: it slides 2 units aside while the hand is over it. Its
    // rail is squeezed to 0.4 along x, so that the 5 units its trigger is set over by while it
    // is aside are the way back of its slide; the trigger is wide enough to hold the hand from
    // the moment it is set over until the slide has brought it back.
    auto& rail = Place("ManualSheetRail", desk, {-13.4f, -3.6f, 0});
    rail.transform().SetLocalScale({0.4f, 1, 1});
    auto& sheet = Place("ManualSheet", &rail.transform(), {0, 0, 0});
    auto& picture = Place("ManualSheetPicture", &sheet.transform(), {0, 0, 0});
    // Undoes the rail's squeeze for the picture alone: 0.4 * 2.5 = 1, so the sheet is drawn at its
    // true 2.6 width.
    picture.transform().SetLocalScale({2.5f, 1, 1});
    Flat("l085_closeup_manual_sheet_cream", &picture.transform(), {0, 0, 0}, {2.6f, 3.4f}, {0.95f, 0.92f, 0.8f, 1}, kTopOrder);
    // The trigger does feel the squeeze: 12.0 * 0.4 = 4.8 units wide on the desk.
    Scenes::Templates::Trigger(sheet, {12.0f, 3.4f});
    // Also counted in the rail's squeezed frame: -5.0 * 0.4 = -2.0, so the sheet moves 2 units to
    // the left in spite of the field's name.
    sheet.AddComponent<FirstPersonControlPanelMovement>().moveRightX = -5.0f;
    BuildHand(desk);
}

void BuildStageLights(engine::Transform* hall) {
    auto& rig = Place("StageLights", hall, {0, 0, 0});
    auto* r = &rig.transform();
    auto& lights = rig.AddComponent<StageLightController>();
    // Addresses of the four pivot fields, filled by index in the loop; the cones go into a list in
    // the same order.
    engine::Ref<engine::Transform>* pivots[] = {&lights.light1Pivot, &lights.light2Pivot, &lights.light3Pivot, &lights.light4Pivot};
    const float xs[] = {-7.0f, -2.5f, 7.5f, 12.0f};
    for (int i = 0; i < 4; ++i) {
        auto& pivot = Place("StageSpotlight" + std::to_string(i + 1) + "Pivot", r, {xs[i], 8.2f, 0.3f});
        // Lamp, cone and beam all hang from the pivot, so one turn moves the picture and the
        // detecting area together.
        Flat("l085_stage_spotlight_lamp_black", &pivot.transform(), {0, 0, 0}, {0.8f, 0.6f}, {0.1f, 0.1f, 0.12f, 1}, -70);
        auto& cone = Flat("l085_stage_spotlight_cone_light", &pivot.transform(), {0, -3.0f, 0.01f}, {1.6f, 5.4f}, {1, 1, 1, 1}, -75);
        lights.lightCones.emplace_back(&cone);
        auto& beam = Place("StageSpotlightBeam", &pivot.transform(), {0, -3.0f, 0});
        auto& box = beam.AddComponent<engine::BoxCollider2D>();
        // As long as the drawn cone but half as wide, 0.8 against 1.6, so a hit needs the middle
        // of the light and not just its edge.
        box.SetSize({0.8f, 5.4f});
        box.SetIsTrigger(true);
        beam.AddComponent<SpotlightDetector>();
        *pivots[i] = &pivot.transform();
    }
    lights.lightConeNormalColor = {1.0f, 0.97f, 0.8f, 0.35f};
    lights.lightConeUnderDarkColor = {0.7f, 0.4f, 1.0f, 0.5f};

    // The disco ball between the second and third spotlights, out of their beams at rest.
    auto& ball = Place("DiscoBall", r, {2.5f, 7.0f, 0.25f});
    auto& ballBody = ball.AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not pulled by gravity or pushed by contacts, so the ball hangs where it
    // was placed.
    ballBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The ball is 5 aside and 1.2 below the pivots of its two neighbours, about 5.14 away. Their
    // beams reach 5.7, so either one can touch it when turned about 77 degrees from straight down.
    auto& ballTrigger = ball.AddComponent<engine::CircleCollider2D>();
    ballTrigger.SetRadius(0.6f);
    ballTrigger.SetIsTrigger(true);
    auto& ballPicture = AddPicture(ball, "l085_disco_ball_mirror", {1.2f, 1.2f}, -68);
    ballPicture.SetSortingLayerName(kMiddle);
    auto controller = std::make_shared<engine::AnimatorController>("L085DiscoBall");
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("ANM_DiscoBall_Idle", Clip("ANM_DiscoBall_Idle", 1.0f, true));
    auto rotate = Clip("ANM_DiscoBall_Rotate", 1.0f, true);
    // The width goes from 1 through zero to -1 and back within a second, which makes the flat
    // picture seem to spin. First and last keys are equal, so the loop has no jump. The empty path
    // means the ball's own object.
    rotate->SetCurve("", engine::AnimatedProperty::LocalScaleX, {{0, 1.0f}, {0.5f, -1.0f}, {1.0f, 1.0f}});
    layer.AddState("ANM_DiscoBall_Rotate", rotate);
    auto& animator = ball.AddComponent<engine::Animator>();
    animator.SetController(controller);
    auto& disco = ball.AddComponent<DiscoBallController>();
    disco.discoBallAnimator = &animator;
    // Two separate materials, so a change to one does not show in the other.
    disco.discoNormalMaterial = std::make_shared<engine::Material>();
    disco.discoUnderDarkMaterial = std::make_shared<engine::Material>();
    auto& outline = AddProp("l085_disco_ball_outline_black", &ball.transform(), {0, 0, 0.01f}, {1.4f, 1.4f}, -69);
    outline.SetSortingLayerName(kMiddle);
    disco.discoBallOutlineRenderer = &outline;
    disco.discoNormalColor = {0.85f, 0.85f, 0.9f, 1};
    disco.discoUnderDarkColor = {1.0f, 0.6f, 1.0f, 1};
    auto& overlay = Place("DiscoReflectionOverlay", r, {2.5f, 2.0f, 0.2f});
    auto& scroll = overlay.AddComponent<Codes::Levels::Common::RepeatScroll>();
    for (int i = 0; i < 3; ++i) {
        // Segments 10 wide centred at -10, 0 and 10 lie edge to edge and fill x -15 to 15, the
        // same span as the boundaries below. Changing the width, the count or the boundaries means
        // changing all three.
        auto& segment = Place("DiscoReflectionSegment" + std::to_string(i), &overlay.transform(), {-10.0f + 10.0f * static_cast<float>(i), 0, 0});
        // The spots reach no further than 3.75 from the segment's centre, short of its edge at 5,
        // so none is cut at a seam.
        for (float x : {-3.0f, 0.5f, 3.5f})
            Flat("l085_disco_reflection_spot_pink", &segment.transform(), {x, (x > 0 ? 1.0f : -0.5f), 0}, {0.5f, 0.5f}, {1.0f, 0.6f, 0.95f, 0.8f}, -66);
        scroll.mapSegList.emplace_back(&segment.transform());
        // Widths and segments are parallel lists: add to both in the same pass so that the indexes
        // match.
        scroll.mapWidthList.push_back(10.0f);
    }
    scroll.leftBoundary = -15.0f;
    scroll.rightBoundary = 15.0f;
    scroll.scrollSpeed = 2.0f;
    disco.discoReflectionOverlay = &scroll;
    auto& generator = rig.AddComponent<DiscoLightSegmentGenerator>();
    generator.spawnRangeX = {-13.0f, 13.0f};
    generator.spawnRangeY = {-3.0f, 3.0f};
    generator.scaleRange = {0.5f, 1.0f};
    generator.lightsNumber = 3;
}

// Hung from the camera, 5 units ahead of it, so the whites cover the view wherever the camera
// goes.
void BuildWhiteScreen(engine::Transform* camera) {
    auto& whites = Place("WhiteScreen", camera, {0, 0, 5.0f});
    auto& controller = whites.AddComponent<WhiteScreenController>();
    controller.whiteScreenCutscene1 =
        &PlainArea("l085_white_screen_fade_out", &whites.transform(), {0, 0, 0}, {40.0f, 24.0f}, {1, 1, 1, 1}, 780, Scenes::Templates::kPageSortingLayer);
    // One order above the first white, so where both are visible this one is on top.
    controller.whiteScreenCutscene2 =
        &PlainArea("l085_white_screen_fade_in", &whites.transform(), {0, 0, 0}, {40.0f, 24.0f}, {1, 1, 1, 1}, 781, Scenes::Templates::kPageSortingLayer);
}

}  // namespace Scenes::L085
