// "L016": waiting for the holidays. Adam's hand before two advent calendars of twelve numbered
// boxes each; a window shows the sky, the sun, the moon and the view of the home while the days
// of December pass, one every seven seconds, and a tear-off calendar shows the date. The hand
// draws out boxes; each drops a toy (good, normal, bad) or a bell onto the shelf of its row, and
// a touched bell rings its note.
//
// The flow runs the five level states. The graph moves "Entry" to "Introduction" (the level's
// load does) and "End" to "Exit" after kEndToExit seconds; the flow sends "Interaction" one
// second after December 1 begins, and the day cycle sends "End" at the close of December 25.
// The scene binds the flow's OnUpdateInWaitingHolidays to the per-frame stage of "Interaction";
// no code fires the two waiting and holiday transitions, so the graph has no such states. The
// level has no achievements.
//
// Layout: scenes/L016/L016Scene.h. No art exists: every picture is a stand-in named after what it
// shows (the colour of a stand-in follows its name); the digits of the tear-off calendar are
// painted seven-segment figures.
#include <array>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/L016/Container/Interaction/AdventInteractables.h"
#include "Codes/Levels/L016/Container/ViewController/HolidayViewControllers.h"
#include "Codes/Levels/L016/Gameplay/CalendarGrid.h"
#include "Codes/Levels/L016/L016LevelFlow.h"
#include "Codes/Levels/L016/WaitForHolidayMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/text/WorldText.h"
#include "scenes/L016/L016Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L016;
using namespace Codes::Levels::L016::Container::Interaction;
using namespace Codes::Levels::L016::Container::ViewController;
using namespace Codes::Levels::L016::Gameplay;
using namespace Scenes::Templates::BuilderNames;
using SortingLayerName = Brinvale::Constants::SortingLayerName;
namespace L = Scenes::L016;

// Sorting orders: the wall, the calendars and their boxes, the shelves, the toys, the hand; the
// window panel draws above the calendars' panel.
constexpr float kShelfLeft = -15.5f, kShelfRight = 6.05f;
constexpr int kWallOrder = -40, kCalendarOrder = -20, kBoxOrder = 0, kShelfOrder = -30, kShadowOrder = -25, kHandOrder = 600,
              kWindowOrder = 700;

// A plain picture in one colour: a white square stretched to `size` (the object's scale) and
// tinted, for the things whose colour is the point (the sky, the walls, the sun and the moon).
engine::SpriteRenderer& Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size,
                             const engine::Color& colour, int order, const char* layer = SortingLayerName::Front) {
    static const std::shared_ptr<engine::Sprite> white = engine::Sprite::Create(
        Scenes::Templates::PaintedPicture("l016_plain_white", 4, 4, [](int, int, int, int) { return engine::Color::white(); }),
        engine::Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f);
    auto& go = Place(name, parent, at);
    go.transform().SetLocalScale({size.x, size.y, 1});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(white);
    r.SetColor(colour);
    r.SetSortingOrder(order);
    r.SetSortingLayerName(layer);
    return r;
}

// A toy picture whose physics shape is its outline (a square of `size`).
std::shared_ptr<engine::Sprite> ToyPicture(const std::string& name, float size) {
    auto sprite = Picture(name, {size, size});
    const float h = size * 0.5f;
    sprite->OverridePhysicsShape({{{-h, -h}, {h, -h}, {h, h}, {-h, h}}});
    return sprite;
}

// The seven segments of a digit (a top, b top right, c bottom right, d bottom, e bottom left,
// f top left, g middle).
constexpr std::array<unsigned, 10> kSegments = {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                                0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

template <int D>
engine::Color PaintDigit(int x, int y, int w, int h) {
    const unsigned s = kSegments[D];
    const int t = w / 6;  // stroke
    const int top = h - 1 - y;  // rows counted from the top
    const bool left = x < t + 2, right = x >= w - t - 2;
    const bool upperHalf = top < h / 2, lowerHalf = top >= h / 2;
    const bool rowTop = top < t + 2, rowBottom = top >= h - t - 2, rowMiddle = std::abs(top - h / 2) <= t / 2;
    const bool on = ((s & 1u) && rowTop) || ((s & 2u) && right && upperHalf) || ((s & 4u) && right && lowerHalf) ||
                    ((s & 8u) && rowBottom) || ((s & 16u) && left && lowerHalf) || ((s & 32u) && left && upperHalf) ||
                    ((s & 64u) && rowMiddle);
    return on ? engine::Color(0.1f, 0.1f, 0.12f, 1) : engine::Color(0, 0, 0, 0);
}

std::vector<std::shared_ptr<engine::Sprite>> DigitSprites() {
    using Paint = engine::Color (*)(int, int, int, int);
    static const Paint paints[10] = {PaintDigit<0>, PaintDigit<1>, PaintDigit<2>, PaintDigit<3>, PaintDigit<4>,
                                     PaintDigit<5>, PaintDigit<6>, PaintDigit<7>, PaintDigit<8>, PaintDigit<9>};
    std::vector<std::shared_ptr<engine::Sprite>> digits;
    for (int d = 0; d < 10; ++d) {
        const std::string name = "l016_digit_" + std::to_string(d);
        auto texture = Scenes::Templates::PaintedPicture(name.c_str(), 24, 40, paints[d]);
        digits.push_back(engine::Sprite::Create(texture, engine::Rect{0, 0, 24, 40}, {0.5f, 0.5f}, 40.0f));
    }
    return digits;
}

// The view of the home (148 x 40, 20 a unit): the snow, and two houses each side of the window's
// bar, with walls and roofs; the rest is clear, so the sky shows above them.
engine::Color PaintHomeView(int x, int y, int, int) {
    if (y < 8) return {0.55f, 0.6f, 0.72f, 1};  // the snow, in the houses' shade
    for (int left : {38, 82}) {
        const int c = left + 14;  // each house 28 wide
        if (x >= left && x < left + 28 && y < 27) return {0.8f, 0.42f, 0.35f, 1};
        if (y >= 27 && y < 38 && std::abs(x - c) <= 17 - (y - 27) * 3 / 2) return {0.4f, 0.2f, 0.22f, 1};
    }
    return {0, 0, 0, 0};
}

const char* const kSignNames[6] = {"sock", "gingerbread", "tree", "candy_cane", "holly_leaves", "lantern"};

// One box (named by its number, "AdventBox01" to "AdventBox24"): its number label, its cover (whose first child names the sign's digit), its toy
// and its grab point.
AdventBoxInteractable& Box(engine::Transform& row, int column, int number) {
    const int sign = L::kBoxSigns[number - 1];
    auto& box = Place(std::string("AdventBox") + (number < 10 ? "0" : "") + std::to_string(number), &row, {L::kColumnX[column], 0, 0});
    Trigger(box, {L::kBoxTouchSize, L::kBoxTouchSize});
    AddProp("l016_box_drawer_red", &box.transform(), {0, 0, 0.02f}, {L::kBoxSize, L::kBoxSize}, kBoxOrder);
    auto& cover = Place("Cover", &box.transform(), {0, 0, -0.02f});
    auto& signPicture = AddProp(std::to_string(sign) + "_cover_sign_" + kSignNames[sign - 1], &cover.transform(),
                                {0, 0.3f, 0}, {1.4f, 1.4f}, kBoxOrder + 3);
    (void)signPicture;
    AddProp("l016_box_cover_paper_cream", &cover.transform(), {0, 0, 0}, {L::kBoxSize - 0.1f, L::kBoxSize - 0.1f}, kBoxOrder + 2);
    auto& toy = Place("Toy", &box.transform(), {0, 0, 0});
    toy.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kBoxOrder + 1);
    auto& label = Place("Number", &cover.transform(), {0, -0.8f, 0}).AddComponent<engine::WorldText>();
    label.SetFontSize(7);
    label.SetColor(engine::Color(0.25f, 0.1f, 0.1f, 1));
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    label.SetRectSize({2.0f, 1.0f});
    label.SetSortingOrder(kBoxOrder + 4);
    auto& grab = Place("GrabPoint", &box.transform(), {0, -0.9f, 0});
    auto& item = box.AddComponent<AdventBoxInteractable>();
    item.grabPoint = &grab.transform();
    return item;
}

// One calendar: a board with 3 rows of 4 boxes; `first` is the number of its first box.
BoxListInitializer& Calendar(const std::string& name, engine::Transform& parent, float x, int first) {
    auto& calendar = Place(name, &parent, {x, 0, 0});
    for (int r = 0; r < 3; ++r) {
        auto& row = Place("Row" + std::to_string(r + 1), &calendar.transform(), {0, L::kRowY[r], 0});
        for (int c = 0; c < 4; ++c) Box(row.transform(), c, first + 4 * r + c);
    }
    // The board behind the boxes (after the rows, so the rows are its first children).
    AddProp(name == "LeftCalendar" ? "l016_calendar_board_green" : "l016_calendar_board_blue", &calendar.transform(),
            {0, L::kRowY[1], 0.1f}, {L::kBoardWidth, L::kBoardHeight}, kCalendarOrder);
    return calendar.AddComponent<BoxListInitializer>();
}

// The month calendar on the wall between the two advent calendars: 31 day cells, 7 a row.
void MonthCalendar(engine::Transform& parent) {
    const float p = L::kMonthCellPitch, first = -3 * p, top = 0.9f;
    auto& month = Place("MonthCalendar", &parent, {(L::kLeftCalendarX + L::kRightCalendarX) * 0.5f, 3.9f, 0});
    AddProp("l016_month_calendar_paper_white", &month.transform(), {0, -0.05f, 0.1f}, {L::kMonthWidth, 3.1f}, kCalendarOrder);
    auto& item = month.AddComponent<CalendarInteractItem>();
    auto& cellsRoot = Place("Cells", &month.transform(), {0, 0, 0});
    item.calendarRoot = &cellsRoot.transform();
    item.leftTopCellPivot = &Place("LeftTopCellPivot", &cellsRoot.transform(), {first, top, 0}).transform();
    item.circleMark = &Place("CircleMark", &month.transform(), {0, 0, 0}).transform();
    item.crossMark = &Place("CrossMark", &month.transform(), {0, 0, 0}).transform();
    for (int d = 0; d < 31; ++d) {
        auto& cell = Place("Day" + std::to_string(d + 1), &cellsRoot.transform(), {first + p * static_cast<float>(d % 7), top - p * static_cast<float>(d / 7), 0});
        Trigger(cell, {p - 0.08f, p - 0.08f});
        AddProp("l016_day_cell_grey", &cell.transform(), {0, 0, 0.01f}, {p - 0.08f, p - 0.08f}, kCalendarOrder + 1);
        auto& mark = cell.AddComponent<engine::SpriteRenderer>();
        mark.SetSprite(Picture("l016_day_cross_red", {p - 0.16f, p - 0.16f}));
        mark.SetSortingOrder(kCalendarOrder + 2);
        mark.SetEnabled(d <= 10);
        cell.AddComponent<CalendarCellInteractable>();
    }
}

L016LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L016LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = L::kEndToExit});
    auto& flow = flowObject.AddComponent<L016LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    Scenes::Templates::BindStateEvent(
        flow, "Interaction",
        [f = engine::Ref<L016LevelFlow>(&flow)] {
            if (f) f->OnUpdateInWaitingHolidays();
        },
        Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnUpdate);
    return flow;
}

// The camera and the page: one panel (the calendars) until the first day has passed.
Scenes::Templates::LevelCameraRig BuildCameraAndPage(L016LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, engine::Color(0.93f, 0.9f, 0.82f, 1));
    rig.frame->tilt = 0.0f;  // an upright gutter: the window panel is a plain strip
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = {0.2f, 0.12f, 0.1f, 1}, .pageColor = {0.2f, 0.12f, 0.1f, 1}});
    rig.frame->SetClipValue(1.0f);
    Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", {0, 0, -10}, 9.0f);
    flow.frameOutlineGroupControl = rig.frame;
    return rig;
}

// The wall and the shelves (they stay while the calendars pan); gives the shelves' holders of
// dropped toys.
std::vector<engine::Ref<engine::Transform>> BuildRoom() {
    auto& room = engine::GameObject::Create("Room");
    Flat("l016_wall_paper_peach", &room.transform(), {0, 0, 1}, {34, 20}, {0.98f, 0.86f, 0.74f, 1}, kWallOrder, SortingLayerName::Default);
    auto& shadows = Place("ToyShadows", nullptr, {0, 0, 0});
    auto& shadowController = shadows.AddComponent<ToyShadowController>();
    auto& shadowTemplate = Flat("l016_toy_shadow_black", &shadows.transform(), {0, 0, 0}, {1.2f, 0.3f}, {0, 0, 0, 1}, kShadowOrder,
                                SortingLayerName::Default);
    shadowController.shadowTemplate = &shadowTemplate.gameObject();
    std::vector<engine::Ref<engine::Transform>> holders;
    for (int r = 0; r < 3; ++r) {
        auto& shelf = Place("Shelf" + std::to_string(r + 1), &room.transform(), {0, L::kShelfY[r], 0});
        shelf.SetLayer(L::kRowLayers[r]);
        // From the frame's left edge to under the left panel's right edge, so no end of it shows
        // in the gutter once the window panel is in.
        Flat("l016_shelf_plank_wood", &shelf.transform(), {(kShelfLeft + kShelfRight) * 0.5f, -0.15f, 0.5f}, {kShelfRight - kShelfLeft, 0.3f},
             {0.55f, 0.35f, 0.2f, 1},
             kShelfOrder + r, SortingLayerName::Default);
        auto& floor = Place("Floor", &shelf.transform(), {L::kCalendarViewX, -0.15f, 0});
        floor.SetLayer(L::kRowLayers[r]);
        floor.AddComponent<engine::BoxCollider2D>().SetSize({40, 0.3f});
        auto& holder = Place("DroppedToys", &shelf.transform(), {0, 0, 0});
        holder.SetLayer(L::kRowLayers[r]);
        holders.emplace_back(&holder.transform());
        shadowController.layerYPairs.push_back({&holder, L::kShelfY[r] + 0.05f});
    }
    return holders;
}

// The calendars (the left panel's content).
void BuildCalendars(L016LevelFlow& flow, const std::vector<engine::Ref<engine::Transform>>& holders) {
    auto& calendars = Place("CalendarsView", nullptr, {L::kCutscene1Left, 0, 0});
    flow.cutscene1 = &calendars.transform();
    auto& manager = calendars.AddComponent<AdventCalendarManager>();
    manager.leftCalendar = &Calendar("LeftCalendar", calendars.transform(), L::kLeftCalendarX, 1);
    manager.rightCalendar = &Calendar("RightCalendar", calendars.transform(), L::kRightCalendarX, 13);
    manager.droppedObjectsHolder = holders;
    manager.toyPhysicsMaterial = std::make_shared<engine::PhysicsMaterial2D>();
    manager.toyPhysicsMaterial->friction = 0.6f;
    manager.toyPhysicsMaterial->bounciness = 0.1f;
    manager.goodToys = {ToyPicture("l016_toy_good_teddy_gold", 1.1f), ToyPicture("l016_toy_good_robot_gold", 1.1f)};
    manager.normalToys = {ToyPicture("l016_toy_normal_ball_blue", 0.9f), ToyPicture("l016_toy_normal_car_teal", 0.9f),
                          ToyPicture("l016_toy_normal_duck_yellow", 0.9f)};
    manager.badToys = {ToyPicture("l016_toy_bad_coal_black", 0.8f), ToyPicture("l016_toy_bad_sock_grey", 0.8f)};
    manager.bell = ToyPicture("l016_toy_bell_white", 1.0f);
    const engine::Color noteColours[6] = {{0.95f, 0.3f, 0.3f, 1}, {0.98f, 0.6f, 0.2f, 1}, {0.95f, 0.9f, 0.3f, 1},
                                          {0.4f, 0.85f, 0.4f, 1},  {0.35f, 0.6f, 0.95f, 1}, {0.7f, 0.45f, 0.9f, 1}};
    for (int n = 0; n < kSolfegeTypeCount; ++n) manager.solfegeColorPairs.push_back({static_cast<ESolfegeType>(n), noteColours[n]});
    MonthCalendar(calendars.transform());
}

// The hand: the main actor.
void BuildHand() {
    auto& hand = Place("Hand", nullptr, L::kHandStart);
    auto [body, tip, mover, input, interactor] =
        Scenes::Templates::PlayerHand(hand, {.tipRadius = 0.15f, .moveSpeed = 400, .maxMoveMagnitude = 9, .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::Multiple});
    auto& pivot = Place("HandPivot", &hand.transform(), {0, 0, 0});
    AddProp("l016_hand_finger_skin", &pivot.transform(), {0, 0.2f, 0}, {0.6f, 1.2f}, kHandOrder + 1).SetSortingLayerName(SortingLayerName::Front);
    AddProp("l016_hand_palm_skin", &pivot.transform(), {0, -1.2f, 0}, {1.8f, 1.8f}, kHandOrder).SetSortingLayerName(SortingLayerName::Front);
    AddProp("l016_hand_sleeve_red_jumper", &pivot.transform(), {0, -3.4f, 0}, {1.6f, 3.0f}, kHandOrder).SetSortingLayerName(SortingLayerName::Front);
    auto& actor = hand.AddComponent<WaitForHolidayMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.handPivot = &pivot.transform();
    actor.screenXRange = {-14.5f, 5.5f};
    actor.screenYRange = {-7.0f, 7.0f};
    actor.rotationRange = {-12.0f, 12.0f};
}

// The side markers at the left panel's edges.
void BuildSideMarkers() {
    Area("LeftSideMarker", nullptr, {(-15.5f + L::kLeftMarkerEdge) * 0.5f, 0, 0}, {L::kLeftMarkerEdge + 15.5f, 17})
        .gameObject()
        .AddComponent<LeftRightDetector>()
        .isOnRight = false;
    Area("RightSideMarker", nullptr, {(L::kRightMarkerEdge + 7.0f) * 0.5f, 0, 0}, {7.0f - L::kRightMarkerEdge, 17})
        .gameObject()
        .AddComponent<LeftRightDetector>()
        .isOnRight = true;
}

// The window panel (the right panel's content, hung under the camera): the sky with the sun and
// the moon, the firs and the home under the snow, and the day's cycle over them. Gives the panel;
// `pane` is the window pane's middle on it.
engine::GameObject& BuildWindowView(L016LevelFlow& flow, engine::Camera& camera, const Vector3& pane) {
    auto& window = Place("WindowView", &camera.transform(), {L::kWindowStartX, 0, 10});
    flow.cutscene2 = &window.transform();
    const engine::Color cream{0.96f, 0.93f, 0.84f, 1}, day{0.55f, 0.78f, 0.95f, 1};
    Flat("l016_window_wall_cream", &window.transform(), {4.6f, 0, 0}, {31.6f, 17.2f}, cream, kWindowOrder);
    auto& skyRenderer = Flat("l016_window_sky", &window.transform(), pane, {7.4f, 6.4f}, day, kWindowOrder + 1);
    auto& orbit = Place("SunAndMoonPivot", &window.transform(), pane + Vector3(0, -1.6f, 0));
    auto& sunObject = Place("Sun", &orbit.transform(), {0, 3.0f, 0});
    auto& sun = sunObject.AddComponent<engine::SpriteRenderer>();
    sun.SetSprite(Picture("l016_sun_yellow_disc", {1.3f, 1.3f}));
    sun.SetColor({1.0f, 0.95f, 0.4f, 1});
    sun.SetSortingLayerName(SortingLayerName::Front);
    sun.SetSortingOrder(kWindowOrder + 3);
    Flat("l016_sun_rays_orange", &sunObject.transform(), {0, 0, 0.01f}, {1.8f, 1.8f}, {1.0f, 0.7f, 0.3f, 0.8f}, kWindowOrder + 2);
    auto& moonObject = Place("Moon", &orbit.transform(), {0, -3.0f, 0});
    auto& moon = moonObject.AddComponent<engine::SpriteRenderer>();
    moon.SetSprite(Picture("l016_moon_pale_disc", {1.1f, 1.1f}));
    moon.SetColor({0.95f, 0.95f, 1.0f, 0});
    moon.SetSortingLayerName(SortingLayerName::Front);
    moon.SetSortingOrder(kWindowOrder + 2);
    auto& others = Place("OtherSprites", &window.transform(), pane);
    AddProp("l016_snowy_fir_left", &others.transform(), {-2.6f, -1.6f, 0}, {1.4f, 2.4f}, kWindowOrder + 5).SetSortingLayerName(SortingLayerName::Front);
    AddProp("l016_snowy_fir_right", &others.transform(), {2.6f, -1.8f, 0}, {1.2f, 2.0f}, kWindowOrder + 5).SetSortingLayerName(SortingLayerName::Front);
    // The view of the home: two houses on the snow, in colours darker than white, so that tinted
    // by the night's colour (as the sky is) they still stand out against it; their windows are lit
    // (not tinted) and show the home at night.
    auto& homeViewObject = Place("l016_home_view_houses", &window.transform(), pane + Vector3(0, -2.2f, 0));
    auto& homeView = homeViewObject.AddComponent<engine::SpriteRenderer>();
    homeView.SetSprite(engine::Sprite::Create(Scenes::Templates::PaintedPicture("l016_home_view_houses", 148, 40, PaintHomeView),
                                              engine::Rect{0, 0, 148, 40}, {0.5f, 0.5f}, 20.0f));
    homeView.SetColor({0.9f, 0.95f, 1.0f, 1});
    homeView.SetSortingLayerName(SortingLayerName::Front);
    homeView.SetSortingOrder(kWindowOrder + 4);
    for (float x : {-1.4f, -0.8f, 0.8f, 1.4f})
        Flat("l016_home_window_lit_yellow", &window.transform(), pane + Vector3(x, -2.3f, -0.01f), {0.3f, 0.3f}, {1.0f, 0.85f, 0.35f, 1},
             kWindowOrder + 5);
    // The wall round the window hides the moon's and the sun's way round; the frame goes over
    // the pane's edges.
    Flat("l016_wall_below_window_cream", &window.transform(), pane + Vector3(0, -5.2f, 0), {9.0f, 4.0f}, cream, kWindowOrder + 6);
    Flat("l016_wall_above_window_cream", &window.transform(), pane + Vector3(0, 5.6f, 0), {9.0f, 4.8f}, cream, kWindowOrder + 6);
    Flat("l016_window_sill_white", &window.transform(), pane + Vector3(0, -3.4f, 0), {8.2f, 0.5f}, {1, 1, 1, 1}, kWindowOrder + 7);
    Flat("l016_window_frame_top_white", &window.transform(), pane + Vector3(0, 3.2f, 0), {7.8f, 0.3f}, {1, 1, 1, 1}, kWindowOrder + 7);
    Flat("l016_window_frame_left_white", &window.transform(), pane + Vector3(-3.75f, 0, 0), {0.3f, 6.8f}, {1, 1, 1, 1}, kWindowOrder + 7);
    Flat("l016_window_frame_right_white", &window.transform(), pane + Vector3(3.75f, 0, 0), {0.3f, 6.8f}, {1, 1, 1, 1}, kWindowOrder + 7);
    Flat("l016_window_bar_white", &window.transform(), pane, {0.2f, 6.4f}, {1, 1, 1, 1}, kWindowOrder + 7);
    auto& cycle = window.AddComponent<SunMoonController>();
    cycle.sunAndMoonPivot = &orbit.transform();
    cycle.otherSpritesHolder = &others.transform();
    cycle.sky = &skyRenderer;
    cycle.homeView = &homeView;
    cycle.sunRenderer = &sun;
    cycle.moonRenderer = &moon;
    cycle.dayColor = day;
    cycle.duskColor = engine::Color(0.95f, 0.55f, 0.35f, 1);
    cycle.nightColor = engine::Color(0.1f, 0.12f, 0.3f, 1);
    cycle.otherSpritesDayColor = engine::Color(1, 1, 1, 1);
    cycle.otherSpritesDuskColor = engine::Color(0.95f, 0.75f, 0.6f, 1);
    cycle.otherSpritesNightColor = engine::Color(0.35f, 0.4f, 0.6f, 1);
    return window;
}

// The tear-off calendar under the window; it slides under the pane when December begins.
void BuildDateCalendar(engine::GameObject& window, const Vector3& pane) {
    auto& dateCalendar = Place("DateCalendar", &window.transform(), pane + Vector3(2.0f, -6.0f, 0));
    auto& date = dateCalendar.AddComponent<DateCalendarController>();
    date.interactionX = pane.x;
    date.numberSprites = DigitSprites();
    auto page = [&](const std::string& name, int order) -> std::pair<engine::GameObject*, DateNumberRendererPair> {
        auto& p = Place(name, &dateCalendar.transform(), {0, 0, 0});
        AddProp("l016_tear_off_page_white", &p.transform(), {0, 0, 0}, {2.6f, 2.4f}, order).SetSortingLayerName(SortingLayerName::Front);
        DateNumberRendererPair pair;
        auto& tens = Place("TenPlace", &p.transform(), {-0.45f, -0.1f, 0}).AddComponent<engine::SpriteRenderer>();
        auto& ones = Place("OnePlace", &p.transform(), {0.45f, -0.1f, 0}).AddComponent<engine::SpriteRenderer>();
        for (auto* r : {&tens, &ones}) {
            r->SetSortingLayerName(SortingLayerName::Front);
            r->SetSortingOrder(order + 1);
        }
        pair.tenPlaceRenderer = &tens;
        pair.onePlaceRenderer = &ones;
        return {&p, pair};
    };
    AddProp("l016_tear_off_block_red", &dateCalendar.transform(), {0, 1.3f, 0}, {2.8f, 0.6f}, kWindowOrder + 12)
        .SetSortingLayerName(SortingLayerName::Front);
    auto [front, frontDigits] = page("FrontPage", kWindowOrder + 8);
    auto [torn, tornDigits] = page("TearedPage", kWindowOrder + 10);
    date.frontPage = &front->transform();
    date.frontPageDate = frontDigits;
    date.tearedPage = &torn->transform();
    date.tearedPageDate = tornDigits;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L016") {
    // The shelves' toys meet their own shelf and the hand, nothing else.
    for (int r = 0; r < 3; ++r)
        for (int layer = 0; layer < 32; ++layer)
            engine::Physics2D::IgnoreLayerCollision(L::kRowLayers[r], layer,
                                                    layer != L::kRowLayers[r] && layer != Brinvale::Constants::LayerId::Player);

    auto& flow = BuildFlow();
    auto rig = BuildCameraAndPage(flow);
    const auto holders = BuildRoom();
    BuildCalendars(flow, holders);
    BuildHand();
    BuildSideMarkers();
    const Vector3 pane{-6.55f, 2.6f, 0};
    auto& window = BuildWindowView(flow, *rig.camera, pane);
    BuildDateCalendar(window, pane);

    // The bells' tune.
    auto& melody = Place("SolfegeSound", nullptr, {0, 0, 0}).AddComponent<SolfegeSoundController>();
    melody.musicNumbers = L::kMelody;
}
