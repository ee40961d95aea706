// Level "L016" played headless and seeded: the day cycle and the level's road, the flow's panels,
// the advent-calendar rules, the boxes, the bells and the melody, the hand, the tear-off calendar
// and the two grids (the boxes' numbering and the month calendar's cells), and a second play in
// the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Codes/Levels/L016/Container/Interaction/AdventInteractables.h"
#include "Codes/Levels/L016/Container/ViewController/HolidayViewControllers.h"
#include "Codes/Levels/L016/Container/WaitForHolidayContainer.h"
#include "Codes/Levels/L016/Gameplay/CalendarGrid.h"
#include "Codes/Levels/L016/L016LevelFlow.h"
#include "Codes/Levels/L016/WaitForHolidayMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "scenes/L016/L016Scene.h"

namespace {

using namespace Codes::Levels::L016;
using namespace Codes::Levels::L016::Container;
using namespace Codes::Levels::L016::Container::Interaction;
using namespace Codes::Levels::L016::Container::ViewController;
using namespace Codes::Levels::L016::Gameplay;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using engine::Vector3;

// One frame at 60 frames a second. The tests use it as the tolerance for logged times, and step a
// frame or two past a boundary such as 7.0 + 1.4 before they read state that changes there.
constexpr double kFrame = 1.0 / 60.0;

// Fixture of the tests that play the whole level. A test calls Load first; before that the
// pointers below are null. It then drives the level through commands, direct calls on the objects
// or plain time, and reads the result from the scene, the model, the log or toyEvents.
class L016ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Loads the level and looks its main objects up anew, so a second call in one test points
    // everything at the new play. The recorder is registered after loading, on the container that
    // belongs to this play. A failed ASSERT here leaves only Load, not the test that called it.
    void Load() {
        LoadLevel("L016");
        flow = &Find<L016LevelFlow>();
        hand = &Find<WaitForHolidayMainActorController>();
        manager = &Find<AdventCalendarManager>();
        cycle = &Find<SunMoonController>();
        date = &Find<DateCalendarController>();
        ASSERT_EQ(manager->boxes.size(), 24u);
        WaitForHolidayContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifySetBoxToyArgs>::Create(
            [this](Sender, const Event::NotifySetBoxToyArgs& a) { toyEvents.push_back({a.boxIndex, a.toyType}); }));
    }
    // Dereferences the live model without a check, so it may only be used while the level is up:
    // once the flow is destroyed, LiveModel() gives null, as the last test shows.
    static Model::WaitForHolidayModel& TheModel() { return *WaitForHolidayContainer::LiveModel(); }
    template <class C>
    static void Send(C&& command) {
        // The parameter has a name, so it is passed on as an lvalue even when the caller wrote a
        // temporary. The temporary lives until the caller's full statement ends, which covers the
        // whole send.
        WaitForHolidayContainer::Container()->SendCommand(command);
    }
    // Takes the number painted on the box, 1 to 24, and turns it into an index: box 6 is boxes[5].
    // Nothing checks the range here; Load's check for 24 boxes is what the callers rely on.
    AdventBoxInteractable& Box(int number) const { return *manager->boxes[static_cast<size_t>(number - 1)].get(); }
    // Goes straight to the box with an empty hit, past PerformInteraction. The block after a
    // change of side therefore plays no part in tests that touch boxes this way.
    void Touch(AdventBoxInteractable& box) { box.InteractWith(engine::RaycastHit2D{}, hand->interactableActor.get()); }
    // Gives one time for each matching log line, in log order, so the size of the result also
    // tells how often the line came.
    std::vector<double> TimesOf(const std::string& fragment) const {
        std::vector<double> times;
        for (const auto& line : LinesWith(fragment)) times.push_back(line.time);
        return times;
    }
    // A missing controller or missing actions count as input being off, so the checks for false
    // are paired with a later check for true once the hand is let go.
    bool InputOn() const {
        auto* input = hand->GetInputController();
        return input && input->PlayerInputActions() && input->PlayerInputActions()->enabled();
    }
    // A side marker of the scene (entering it as the hand's trigger would).
    engine::Collider2D& Marker(bool right) const {
        auto* go = engine::GameObject::Find(right ? "RightSideMarker" : "LeftSideMarker");
        return *go->GetComponent<engine::Collider2D>();
    }

    struct ToyEvent {
        int box;
        EToyType toy;
        // Compares box and toy, which lets a whole vector of events be checked at once: a missing,
        // extra or swapped event makes the vectors differ.
        bool operator==(const ToyEvent&) const = default;
    };
    // Filled by the handler that Load registers, in order of arrival. It is not emptied by Load,
    // so a test that looks at single steps clears it before each one.
    std::vector<ToyEvent> toyEvents;
    L016LevelFlow* flow = nullptr;
    WaitForHolidayMainActorController* hand = nullptr;
    AdventCalendarManager* manager = nullptr;
    SunMoonController* cycle = nullptr;
    DateCalendarController* date = nullptr;
};

// ---------------------------------------------------------------- the day cycle and the road

TEST_F(L016ScenarioTest, TheDaysPassEverySevenSecondsAndTheCloseOfTheTwentyFifthEndsTheLevel) {
    Load();
    // 25 days of 7 s end at 175 s. The 3 s more leave room for a 26th date or a second end to show
    // up if the cycle went on.
    StepSeconds(178.0);
    const auto dates = TimesOf("One day has passed, the current date is: December ");
    ASSERT_EQ(dates.size(), 25u) << "December 1 to 25, never past it";
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE("December " + std::to_string(n));
        // The date changes in the middle of a day's 7 s: December 1 comes at 3.5 s, December 2 at
        // 10.5 s and December 25 at 3.5 + 7 * 24 = 171.5 s.
        EXPECT_NEAR(dates[static_cast<size_t>(n - 1)], 3.5 + 7.0 * (n - 1), kFrame + 1e-6);
        // The "<" that follows the number in the log text keeps "December 1" from matching
        // "December 10" to "December 19".
        EXPECT_TRUE(Logged("the current date is: December " + std::to_string(n) + "<"));
    }
    const auto interaction = TimesOf("- enter Interaction");
    ASSERT_EQ(interaction.size(), 1u) << "only the change to 1 sends the flow on";
    // One second after December 1 was announced at 3.5 s.
    EXPECT_NEAR(interaction[0], 4.5, kFrame + 1e-6);
    const auto end = TimesOf("- enter End");
    ASSERT_EQ(end.size(), 1u);
    // 25 * 7 = 175 s, which is 3.5 s after the date changed to 25.
    EXPECT_NEAR(end[0], 175.0, kFrame + 1e-6) << "at the close of the 25th, not when it begins";
    EXPECT_EQ(TheModel().currentDate.Value(), 25);
    EXPECT_FALSE(Logged("This is holiday time!")) << "no state of the graph binds the holiday";
}

TEST_F(L016ScenarioTest, EachDayRunsDuskNightAndDayAndEndsWithTheHomeViewWhite) {
    Load();
    // Moments of the second day (7 s to 14 s): dusk 1.4 s, night 2.8 s, day 2.8 s.
    struct Moment {
        // Absolute level time. The loop steps by the difference to Now(), so the rows have to
        // stand in rising order.
        double at;
        float moonAlpha;  // -1: only below 1 and above 0 (fading)
        const char* what;
    };
    // With dusk 1.4 s and night 2.8 s, the day begins 4.2 s into the cycle and its half is at 4.2
    // + 1.4 = 5.6 s. The row at 5.5 s lies just before that and still wants a full moon; the one
    // at 6.3 s is in the middle of the fade.
    const Moment moments[] = {
        {7.0 + 0.7, 0.0f, "dusk: the moon is away"},
        {7.0 + 1.4 + 2 * kFrame, 1.0f, "night begins: the moon at once"},
        {7.0 + 4.2 + 2 * kFrame, 1.0f, "day begins: the moon stays for half the day"},
        {7.0 + 5.5, 1.0f, "still the first half of the day"},
        {7.0 + 6.3, -1.0f, "the moon fades in the second half"},
        {7.0 + 7.0 - 2 * kFrame, -1.0f, "nearly gone at the close"},
    };
    for (const auto& m : moments) {
        StepSeconds(m.at - Now());
        SCOPED_TRACE(m.what);
        EXPECT_FLOAT_EQ(cycle->duskDuration, 1.4f);
        EXPECT_FLOAT_EQ(cycle->nightDuration, 2.8f);
        EXPECT_FLOAT_EQ(cycle->dayDuration, 2.8f);
        const float moon = cycle->moonRenderer->color().a;
        if (m.moonAlpha >= 0) EXPECT_NEAR(moon, m.moonAlpha, 1e-4f);
        else EXPECT_TRUE(moon > 0.0f && moon < 1.0f) << moon;
    }
    // Night: the sun (and every renderer of its object) fades over the dusk length.
    StepSeconds(14.0 + 1.4 + 0.7 - Now());
    // The third day starts at 14 s and its night at 15.4 s. The fade lasts 1.4 s, so 0.7 s into
    // the night the sun must be between full and gone.
    const float sunHalfway = cycle->sunRenderer->color().a;
    EXPECT_TRUE(sunHalfway > 0.0f && sunHalfway < 1.0f) << sunHalfway;
    // 2.8 s is the 1.4 s of dusk plus the 1.4 s of the fade; two frames later the sun must be
    // wholly gone.
    StepSeconds(14.0 + 2.8 + 2 * kFrame - Now());
    EXPECT_NEAR(cycle->sunRenderer->color().a, 0.0f, 1e-4f);
    for (auto& r : cycle->sunRenderers) EXPECT_NEAR(r->color().a, 0.0f, 1e-4f) << r->gameObject().name();
    // The close of the day: the home view white, the sky in the day's colour, the pivot a full turn on.
    StepSeconds(21.0 - kFrame - Now());
    // Read one frame before the third day closes at 21 s, because the next day's dusk starts to
    // change the colours again. The blends are a frame short of their end, hence the tolerance of
    // 0.01.
    const engine::Color home = cycle->homeView->color();
    EXPECT_NEAR(home.r, 1.0f, 0.01f);
    EXPECT_NEAR(home.g, 1.0f, 0.01f);
    EXPECT_NEAR(home.b, 1.0f, 0.01f);
    EXPECT_NEAR(cycle->sky->color().b, cycle->dayColor.b, 0.01f);
    EXPECT_NEAR(cycle->sky->color().r, cycle->dayColor.r, 0.01f);
}

// ---------------------------------------------------------------- the flow's panels

TEST_F(L016ScenarioTest, TheFirstDayOpensTheWindowPanelAndTheHandsSidePansTheCalendars) {
    Load();
    auto& frame = *flow->frameOutlineGroupControl.get();
    auto& c1 = *flow->cutscene1.get();
    auto& c2 = *flow->cutscene2.get();
    EXPECT_FLOAT_EQ(frame.clipValue, 1.0f) << "one panel until December 1";
    StepSeconds(3.4);
    // 0.1 s before December 1, so the window must still be at its start.
    EXPECT_FLOAT_EQ(c2.localPosition().x, Scenes::L016::kWindowStartX);
    // December 1 (3.5 s): the split to 0.7 and the window's slide, both over 2 s.
    StepSeconds(3.6 - Now());
    // Sent 0.1 s into the date's own 2 s move, so two tweens would compete for cutscene1 unless
    // the later one stops the earlier.
    Send(Command::ChangeHandOnRightCommand(true));  // while the date's move of cutscene1 runs
    // The date's tweens run from 3.5 s to 5.5 s, so at 5.6 s both the split and the window's slide
    // are done. The side's pan, begun at 3.6 s, has long ended too.
    StepSeconds(5.6 - Now());
    EXPECT_NEAR(frame.clipValue, 0.7f, 1e-4f);
    EXPECT_NEAR(c2.localPosition().x, 17.4f, 1e-4f);
    EXPECT_NEAR(c1.localPosition().x, 15.0f, 1e-4f) << "the side's pan killed the date's and ended at the right";
    StepSeconds(1.0);
    EXPECT_NEAR(c1.localPosition().x, 15.0f, 1e-4f) << "the date's move does not come back";
    // The side it already holds pans nothing.
    Send(Command::ChangeHandOnRightCommand(true));
    // Setting the side to the value it already has must start no tween. A pan from 15 to 15 would
    // show no movement, so the test asks the tween system and not the position.
    EXPECT_FALSE(engine::tween::IsTweening(c1));
    Send(Command::ChangeHandOnRightCommand(false));
    EXPECT_TRUE(engine::tween::IsTweening(c1));
    StepSeconds(0.5);
    const float halfway = c1.localPosition().x;
    EXPECT_TRUE(halfway > 15.0f && halfway < 32.0f) << halfway;
    // Together with the 0.5 s above this makes 1.05 s, just past the pan's length of 1 s.
    StepSeconds(0.55);
    EXPECT_NEAR(c1.localPosition().x, 32.0f, 1e-4f);
    // "End" lets the left panel fill the frame over 2 s.
    EXPECT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 175.0));
    StepSeconds(2.05);
    EXPECT_NEAR(frame.clipValue, 1.0f, 1e-4f);
    // Interaction lasts from 4.5 s to 175 s, about 170.5 s, so the sum has to pass 170.
    EXPECT_GT(flow->elapsedWaitTime.Value(), 170.0f) << "added up every frame of Interaction";
}

// ---------------------------------------------------------------- the calendar rules

struct Draw {
    // One box drawn out on a given date. The date is written straight into the model, so a case
    // needs no days to pass; date 0 is the time before December 1, when no box number can match.
    int date;
    int box;
    ESignType sign;
    // A box may get two toys in one draw: the missed date gives a Bad one first, then the sign
    // rule gives its own, and the later one replaces the earlier. In these cases the Bad toy for
    // the date comes only with the first box out of order.
    std::vector<EToyType> toys;  // the toy events the box gets, in order
};
struct RulesCase {
    const char* name;
    std::vector<Draw> draws;
    // Other lines may stand between these; only their order among themselves counts.
    std::vector<std::string> lines;  // log lines that come, in order
    std::vector<std::string> absent;
    // A complete list: a sign that is not named here must end unmarked.
    std::vector<ESignType> marked;  // the signs broken at the end
};
// GoogleTest finds this overload by the argument's type and prints the case's name in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.name; }

// Short names keep each draw of the tables below on one line.
constexpr auto S = ESignType::Sock, G = ESignType::Ginger, T = ESignType::Tree, C = ESignType::Cane, L = ESignType::Leaves,
               N = ESignType::Lantern;
constexpr auto kGood = EToyType::Good, kNormal = EToyType::Normal, kBad = EToyType::Bad, kBell = EToyType::Bell;

// Builds the table that the suite below runs, one test for each case. Most cases use date 0 and
// start at box 5, so that the date rule speaks once, at the first box, and the signs alone decide
// the rest.
std::vector<RulesCase> RulesCases() {
    // Four of a sign in a row give a Bell at the fourth box, but not if the sign is marked: after
    // Sock, Sock, Ginger the Ginger is marked, and four Gingers then bring no bell. One Sock
    // before a Ginger breaks nothing. When a sign is taken up again, the count drawn before
    // matters: the third Sock in BackToTwoSocks gets Normal, the fourth in BackToThreeSocks gets
    // Bad. On the right date the date's toy wins: box 4 stays Normal though the log announces a
    // bell.
    std::vector<RulesCase> cases = {
        {"BoxOneOnTheDayBefore",
         {{0, 1, S, {kBad, kNormal}}},
         {"Box moved out! Location: 1, sign type: Sock", "Yours: 1, Correct: 0", "Wrong order! You missed the date order achievement"},
         {},
         {}},
        {"TheFirstSignFourTimesThenAnother",
         {{0, 5, S, {kBad, kNormal}}, {0, 6, S, {kNormal}}, {0, 7, S, {kNormal}}, {0, 8, S, {kBell}}, {0, 9, G, {kNormal}}},
         {"Sign streak! Sign type: Sock, streak number: 2", "Sign streak! Sign type: Sock, streak number: 4",
          "4 same sign streak! Get a bell"},
         {"Broke"},
         {}},
        {"OneSockThenAGinger", {{0, 5, S, {kBad, kNormal}}, {0, 6, G, {kNormal}}}, {}, {"Broke"}, {}},
        {"TwoSocksThenAGingerMarksTheGinger",
         {{0, 5, S, {kBad, kNormal}}, {0, 6, S, {kNormal}}, {0, 7, G, {kBad}}, {0, 8, G, {kNormal}}, {0, 9, G, {kNormal}}, {0, 10, G, {kNormal}}},
         {"Broke streak! You missed the sign order achievement", "Sign streak! Sign type: Ginger, streak number: 4"},
         {"Get a bell"},
         {G}},
        {"BackToTwoSocks",
         {{0, 5, S, {kBad, kNormal}}, {0, 6, S, {kNormal}}, {0, 7, G, {kBad}}, {0, 8, S, {kNormal}}},
         {"Broke streak!", "Broke a 1-streak, spawn bad toy"},
         {"Broke a 2-streak"},
         {S, G}},
        {"BackToThreeSocks",
         {{0, 5, S, {kBad, kNormal}}, {0, 6, S, {kNormal}}, {0, 7, S, {kNormal}}, {0, 8, G, {kBad}}, {0, 9, S, {kBad}}},
         {"Broke streak!", "Broke a 2-streak, spawn bad toy"},
         {"Broke a 1-streak"},
         {S, G}},
        {"TheDateBoxShowsTheDatesToyEvenAtTheFourthOfARun",
         {{1, 1, S, {kNormal}}, {2, 2, S, {kNormal}}, {3, 3, S, {kNormal}}, {4, 4, S, {kNormal}}},
         {"You've made today's date order!", "Sign streak! Sign type: Sock, streak number: 4", "4 same sign streak! Get a bell"},
         {"Wrong order!"},
         {}},
        {"AWrongDateThenTheSignRulesToy", {{1, 1, S, {kNormal}}, {2, 5, S, {kBad, kNormal}}}, {"Wrong order!"}, {}, {}},
    };
    // The date order: box n on December n, 1 to 24; the signs never line up, so only the date rule shows.
    // Each sign comes back after the other five: a 1-streak left each time, so every sign ends marked.
    RulesCase dates{"TheDateOrder", {}, {}, {"Wrong order!", "Get a bell"}, {S, G, T, C, L, N}};
    // Box n takes sign (n - 1) % 6, so box 7 is a Sock again and 24 boxes go round four times. Two
    // neighbours never share a sign, and no run of four can form.
    const ESignType cycleOf6[] = {S, G, T, C, L, N};
    for (int n = 1; n <= 24; ++n) dates.draws.push_back({n, n, cycleOf6[(n - 1) % 6], {n == 24 ? kGood : kNormal}});
    // The counts are those of the last two draws: 23 of 23, then 24 of 24, which brings the
    // success line and the Good toy of box 24.
    dates.lines = {"Yours: 23, Correct: 23", "You've made today's date order!", "Yours: 24, Correct: 24", "Achieved date order!"};
    cases.push_back(dates);
    // Every sign in one run: the fourth of each gives a bell, the very last one through the success.
    RulesCase signs{"EverySignInOneRun", {}, {"Achieved sign order!"}, {"Broke"}, {}};
    int box = 1;
    // Four boxes for each sign: sign s takes boxes 4 * s + 1 to 4 * s + 4, so the Canes (s = 3)
    // are boxes 13 to 16 and box 16 rings. Each run is complete before the sign changes, which is
    // why no "Broke" may appear.
    for (int s = 0; s < 6; ++s)
        for (int k = 0; k < 4; ++k, ++box) {
            std::vector<EToyType> toys = {k == 3 ? kBell : kNormal};
            // All draws are on date 0, so box 1 is out of date order and gets the Bad toy before
            // its own.
            if (box == 1) toys.insert(toys.begin(), kBad);
            signs.draws.push_back({0, box, cycleOf6[s], toys});
        }
    cases.push_back(signs);
    return cases;
}

// The level's fixture is an ordinary one, so the parameter comes in through WithParamInterface
// next to it.
class L016Rules : public L016ScenarioTest, public ::testing::WithParamInterface<RulesCase> {};

// Feeds the draws straight into the manager, with no slide and no time passing, so the day cycle
// cannot change the date between SetValue and the draw. The toys are compared draw by draw, the
// log and the marks once at the end.
TEST_P(L016Rules, EachDrawnBoxGetsTheToysAndLinesTheRulesGive) {
    Load();
    const RulesCase& c = GetParam();
    for (const Draw& d : c.draws) {
        SCOPED_TRACE("box " + std::to_string(d.box) + " on December " + std::to_string(d.date));
        TheModel().currentDate.SetValue(d.date);
        // Only the events of this draw may count, not those of earlier boxes.
        toyEvents.clear();
        manager->OnBoxMoveOut(d.box, d.sign);
        std::vector<ToyEvent> expected;
        for (EToyType t : d.toys) expected.push_back({d.box, t});
        EXPECT_EQ(toyEvents, expected);
    }
    size_t from = 0;
    const auto& lines = Lines();
    for (const auto& text : c.lines) {
        auto it = std::find_if(lines.begin() + static_cast<long>(from), lines.end(),
                               [&](const Tests::Levels::TimedLine& l) { return l.text.find(text) != std::string::npos; });
        ASSERT_NE(it, lines.end()) << "missing (in order): " << text;
        from = static_cast<size_t>(it - lines.begin()) + 1;
    }
    for (const auto& text : c.absent) EXPECT_FALSE(Logged(text)) << text;
    for (int s = 0; s < kSignTypeCount; ++s) {
        const auto sign = static_cast<ESignType>(s);
        const bool marked = std::find(c.marked.begin(), c.marked.end(), sign) != c.marked.end();
        // Runs over every sign, so a mark too many fails as well as one too few.
        EXPECT_EQ(manager->isSignBroken[sign], marked) << EngineEnumName(sign);
    }
}

// The case's name becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants each name once, so a new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Cases, L016Rules, ::testing::ValuesIn(RulesCases()), [](const auto& info) { return std::string(info.param.name); });

TEST_F(L016ScenarioTest, ASuppressedToyReachesNoBoxAndAMissingNoteColourIsWhite) {
    Load();
    // The third argument suppresses the toy: the command is carried out but no event goes out to
    // the boxes.
    Send(Command::SetBoxToyCommand(EToyType::Bell, 3, true));
    EXPECT_TRUE(toyEvents.empty());
    Send(Command::SetBoxToyCommand(EToyType::Bell, 3, false));
    EXPECT_EQ(toyEvents.size(), 1u);
    // Cuts the table down to a single pair, so Ra has no colour and must fall back to white.
    manager->solfegeColorPairs = {{ESolfegeType::Do, engine::Color(1, 0, 0, 1)}};
    EXPECT_EQ(manager->GetSolfegeColor(ESolfegeType::Do), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(manager->GetSolfegeColor(ESolfegeType::Ra), engine::Color::white());
}

// ---------------------------------------------------------------- the boxes

TEST_F(L016ScenarioTest, TheBoxesAreNumberedRowByRowLeftCalendarFirst) {
    Load();
    for (int n = 1; n <= 24; ++n) {
        auto& box = Box(n);
        SCOPED_TRACE(box.gameObject().name());
        EXPECT_EQ(box.boxIndex, n);
        EXPECT_EQ(box.numberLabel->text(), (n < 10 ? "0" : "") + std::to_string(n));
        // The place within one calendar of twelve boxes, 0 to 11, read in rows of four. Box 19
        // gives k = 6, so row 6 / 4 + 1 = 2 and column 6 % 4 + 1 = 3.
        const int k = (n - 1) % 12;
        EXPECT_EQ(box.coordinate, (BoxCoordinate{k / 4 + 1, k % 4 + 1}));
        // The scene's table counts the signs from 1 and the enum from 0, hence the - 1 on the
        // value; the other one turns the box number into an index.
        EXPECT_EQ(box.signType, static_cast<ESignType>(Scenes::L016::kBoxSigns[n - 1] - 1));
    }
    EXPECT_EQ(Box(19).gameObject().name(), "AdventBox19");
    EXPECT_EQ(Box(19).coordinate, (BoxCoordinate{2, 3})) << "right calendar, row 2, column 3";
    EXPECT_EQ(Box(19).interactionType, AdventBoxInteractable::EInteractionType::Null);
    EXPECT_EQ(Box(19).interactEvent, nullptr) << "a box's creation is its own";
}

TEST(L016Box, TheSignIsTheFirstDigitFromOneToFiveOtherwiseALantern) {
    const struct {
        const char* name;
        // "12" and "21" both give Sock: a 1 anywhere in the name wins over a 2, whichever stands
        // first. Digits outside 1 to 5, names with no digit and an empty name all end as a
        // Lantern.
        ESignType sign;
    } rows[] = {{"1", ESignType::Sock},   {"12", ESignType::Sock},   {"21", ESignType::Sock},   {"2_gingerbread", ESignType::Ginger},
                {"3", ESignType::Tree},   {"4", ESignType::Cane},    {"5", ESignType::Leaves},  {"6", ESignType::Lantern},
                {"cover", ESignType::Lantern}, {"", ESignType::Lantern}, {"0789", ESignType::Lantern}};
    for (const auto& row : rows) EXPECT_EQ(AdventBoxInteractable::ParseSignType(row.name), row.sign) << '"' << row.name << '"';
    EXPECT_EQ(AdventBoxInteractable::NumberText(1), "01");
    EXPECT_EQ(AdventBoxInteractable::NumberText(9), "09");
    EXPECT_EQ(AdventBoxInteractable::NumberText(10), "10");
}

// Follows one box along its timetable, counted from the touch at t0: the slide starts at 0.5 s,
// the hand is free at 1.0 s and the toy goes to the shelf at 2.0 s. Each moment is checked 0.05 s
// before and after, so a shift of more than that fails.
TEST_F(L016ScenarioTest, ATouchedBoxSlidesOutLetsTheHandGoAndDropsItsToyOnItsShelf) {
    Load();
    StepSeconds(5.0);  // Interaction
    auto& box = Box(6);
    Touch(box);
    const double t0 = Now();
    ASSERT_TRUE(Logged("Box moved out! Location: 6, sign type: "));
    EXPECT_FALSE(InputOn()) << "the hand is called at once";
    // Kept as a pointer because the toy changes its parent later on; the test goes on watching the
    // same transform on the shelf.
    auto* toy = box.toy.get();
    ASSERT_NE(toy, nullptr);
    EXPECT_NE(box.toyRenderer->sprite(), nullptr) << "the rules have answered";
    StepSeconds(t0 + 0.45 - Now());
    EXPECT_FALSE(box.isDrawnOut);
    StepSeconds(t0 + 0.55 - Now());
    EXPECT_TRUE(box.isDrawnOut) << "from the start of the slide";
    // The second touch comes while the box is already drawn out, and must not reach the rules
    // again.
    Touch(box);
    EXPECT_EQ(LinesWith("Box moved out! Location: 6,").size(), 1u) << "a box is drawn out once";
    StepSeconds(t0 + 0.95 - Now());
    EXPECT_FALSE(InputOn());
    StepSeconds(t0 + 1.05 - Now());
    EXPECT_TRUE(InputOn()) << "let go at 1.0 s";
    EXPECT_NEAR(box.transform().localPosition().z, 0.0f, 1e-5f);
    // Holders are indexed by row from 0. Box 6 has k = 5, so its row is 5 / 4 + 1 = 2 and its
    // holder is index 1.
    auto* shelf = manager->droppedObjectsHolder[1].get();  // box 6 is in row 2
    StepSeconds(t0 + 1.95 - Now());
    EXPECT_NE(toy->parent(), shelf);
    StepSeconds(t0 + 2.05 - Now());
    EXPECT_EQ(toy->parent(), shelf) << "handed to its row's shelf at 2.0 s";
    EXPECT_EQ(toy->gameObject().layer(), shelf->gameObject().layer());
    EXPECT_EQ(box.toyRenderer->sortingOrder(), -2);
    EXPECT_FLOAT_EQ(box.toyBody->gravityScale(), 10.0f);
    // The toy's drop is announced once, and the line logged by the receiver stands for the shadow
    // it makes.
    EXPECT_EQ(LinesWith("received event").size(), 1u) << "a shadow for the dropped toy";
    const float y = toy->position().y;
    StepSeconds(2.0);
    EXPECT_LT(toy->position().y, y) << "it falls";
    EXPECT_NEAR(toy->position().y, Scenes::L016::kShelfY[1] + 0.45f, 0.4f) << "onto its shelf";
}

// Covers two ways to have no holder: one destroyed after it was handed out, and a list that is
// empty, where even the index of the row is out of range. Both must end in an error line and a toy
// that stays put.
TEST_F(L016ScenarioTest, ARowWithoutAHolderKeepsItsToyInTheBoxAndSaysSo) {
    Load();
    StepSeconds(5.0);  // Interaction
    // Box 6 (row 2) loses its shelf's holder; box 1 (row 1) has no holders at all.
    engine::Destroy(manager->droppedObjectsHolder[1]->gameObject());
    Box(1).SetDropHolder({});
    StepSeconds(kFrame);
    for (int number : {6, 1}) {
        auto& box = Box(number);
        SCOPED_TRACE(box.gameObject().name());
        auto* toy = box.toy.get();
        ASSERT_NE(toy, nullptr);
        Touch(box);
        // Just past the 2.0 s at which the toy would have been handed to its shelf.
        StepSeconds(2.2);
        const std::string row = std::to_string(box.coordinate.x);
        // The message must name the box and its row counted from 1: row 2 for box 6, row 1 for box
        // 1.
        EXPECT_TRUE(std::any_of(Errors().begin(), Errors().end(), [&](const std::string& e) {
            return e.find(box.gameObject().name() + ": no holder for row " + row + "; the toy stays in its box") != std::string::npos;
        }));
        EXPECT_EQ(toy->parent(), &box.transform()) << "the toy stays in its box";
        EXPECT_FLOAT_EQ(box.toyBody->gravityScale(), 0.0f) << "and does not fall";
        StepSeconds(1.0);
    }
    EXPECT_TRUE(LinesWith("received event").empty()) << "no shadow for a toy that never dropped";
}

TEST_F(L016ScenarioTest, ASecondToyForABoxReplacesItsPictureColliderAndInteractable) {
    Load();
    auto& box = Box(4);
    auto& go = box.toy->gameObject();
    Send(Command::SetBoxToyCommand(EToyType::Bad, 4, false));
    // The event reaches more than one box, so each has to compare the index with its own. Box 4
    // must keep its Bad toy here.
    Send(Command::SetBoxToyCommand(EToyType::Normal, 5, false));  // another box's
    StepSeconds(kFrame);
    const auto badSprite = box.toyRenderer->sprite();
    EXPECT_TRUE(std::find(manager->badToys.begin(), manager->badToys.end(), badSprite) != manager->badToys.end());
    EXPECT_EQ(go.GetComponents<ToyInteractable>().size(), 1u);
    Send(Command::SetBoxToyCommand(EToyType::Bell, 4, false));
    StepSeconds(2 * kFrame);
    EXPECT_EQ(box.toyRenderer->sprite(), manager->bell);
    // Asking for ToyInteractable also returns classes derived from it, so one count covers both
    // the plain kind and the bell; the cast below then tells which of them is left.
    const auto interactables = go.GetComponents<ToyInteractable>();
    ASSERT_EQ(interactables.size(), 1u) << "the bad toy's interactable is gone";
    EXPECT_NE(dynamic_cast<BellInteractable*>(interactables[0]), nullptr);
    const auto colliders = go.GetComponents<engine::PolygonCollider2D>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0], box.toyCollider.get());
    // The collider's outline has to come from the new sprite's physics shape. A collider kept from
    // the Bad toy would still have the old outline.
    EXPECT_EQ(colliders[0]->pathCount(), manager->bell->GetPhysicsShapeCount());
    EXPECT_EQ(colliders[0]->GetPath(0), manager->bell->physicsShapes()[0]);
}

// ---------------------------------------------------------------- toys, bells and the melody

TEST_F(L016ScenarioTest, SixBellsCarrySixNotesAndMoreBellsThanNotesDoNotHang) {
    Load();
    for (int n = 1; n <= 6; ++n) Send(Command::SetBoxToyCommand(EToyType::Bell, n, false));
    StepSeconds(2 * kFrame);
    // A set drops duplicates, so its size reaches 6 only if no two bells share a note.
    std::set<ESolfegeType> notes;
    for (int n = 1; n <= 6; ++n) {
        auto* bell = Box(n).toy->gameObject().GetComponent<BellInteractable>();
        ASSERT_NE(bell, nullptr);
        notes.insert(bell->solfege);
        EXPECT_EQ(bell->gameObject().name(), std::string("Bell: ") + EngineEnumName(bell->solfege));
        EXPECT_EQ(bell->calendarManager.get(), manager);
        EXPECT_EQ(bell->bellRenderer->color(), manager->GetSolfegeColor(bell->solfege));
    }
    EXPECT_EQ(notes.size(), 6u) << "the sixth bell gets the one note left";
    EXPECT_EQ(TheModel().bellSolfeges.size(), 6u);
    // A seventh bell has no free note: it says so and starts all the same.
    Send(Command::SetBoxToyCommand(EToyType::Bell, 7, false));
    StepSeconds(2 * kFrame);
    // With all six notes taken, a search that draws until it hits a free one would never end. That
    // the test gets here at all shows the search stops.
    EXPECT_NE(Box(7).toy->gameObject().GetComponent<BellInteractable>(), nullptr);
    EXPECT_TRUE(std::any_of(Errors().begin(), Errors().end(), [](const std::string& e) { return e.find("every note is given") != std::string::npos; }));
}

TEST_F(L016ScenarioTest, ATouchedToyWobblesFromScaleOneAndABellRingsItsNote) {
    Load();
    Send(Command::SetBoxToyCommand(EToyType::Normal, 2, false));
    Send(Command::SetBoxToyCommand(EToyType::Bell, 3, false));
    StepSeconds(2 * kFrame);
    auto* toy = Box(2).toy->gameObject().GetComponent<ToyInteractable>();
    auto* bell = Box(3).toy->gameObject().GetComponent<BellInteractable>();
    ASSERT_TRUE(toy && bell);
    toy->InteractWith({}, nullptr);
    StepSeconds(0.1);
    EXPECT_NE(toy->transform().localScale().x, 1.0f) << "wobbling";
    // The second touch comes 0.1 s into the first wobble. The scale is read with no step in
    // between, so the reset to 1 has to happen inside InteractWith. Without it, repeated touches
    // would build on a distorted scale.
    toy->InteractWith({}, nullptr);
    EXPECT_EQ(toy->transform().localScale(), Vector3(1, 1, 1)) << "a new touch starts again from scale 1";
    StepSeconds(0.35);
    EXPECT_EQ(toy->transform().localScale(), Vector3(1, 1, 1));
    // "interacts with [" opens the line of the shared interaction, which the month calendar's
    // cells do log.
    EXPECT_FALSE(Logged("interacts with [")) << "a toy runs no shared interaction";
    bell->InteractWith({}, nullptr);
    EXPECT_TRUE(Logged(std::string(EngineEnumName(bell->solfege)) + " is Played"));
}

struct MelodyCase {
    const char* name;
    std::vector<ESolfegeType> notes;
    // Says whether the tune is recognised at some point, not whether the last note completes it.
    bool completes;
};
void PrintTo(const MelodyCase& c, std::ostream* os) { *os << c.name; }

class L016Melody : public ::testing::TestWithParam<MelodyCase> {};

// Needs no level: a bare engine holds the melody controller alone, and the notes arrive as
// commands through the container. They come with no step between them, so the result depends on
// their order and not on time.
TEST_P(L016Melody, TheTuneOneOneFiveIsFollowedNoteByNote) {
    engine::HeadlessEngine e;
    std::vector<std::string> lines;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& line) { lines.push_back(line.text); });
    auto& melody = engine::GameObject::Create("Melody").AddComponent<SolfegeSoundController>();
    // Set before the first step, so the tune is in place when the component starts. Its digits
    // stand for Do, Do, So.
    melody.musicNumbers = "115";
    e.step(1);
    for (ESolfegeType note : GetParam().notes) {
        Command::PlaySolfegeCommand command(note);
        WaitForHolidayContainer::Container()->SendCommand(command);
    }
    // The sink holds a reference to the local vector, so it is taken out before that vector goes.
    engine::Log::RemoveSink(sink);
    const auto played = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find(" is Played") != std::string::npos; });
    const auto twinkle = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Played twinkle star!") != std::string::npos; });
    EXPECT_EQ(played, static_cast<long>(GetParam().notes.size())) << "every note is logged";
    // Still 1 when the whole tune is played a second time: after the first success, notes are only
    // logged.
    EXPECT_EQ(twinkle, GetParam().completes ? 1 : 0);
    EXPECT_EQ(melody.isMelodyPlayed, GetParam().completes);
    // There is no level flow here to close the container, so the test empties it itself and the
    // next one starts without this controller's registrations.
    WaitForHolidayContainer::Instance()->Clear();
}

constexpr auto Do = ESolfegeType::Do, Re = ESolfegeType::Re, So = ESolfegeType::So;
// In DoDoDoSo the last three notes are the tune, yet it must not count: the third Do arrives where
// So is due, and the run starts over without keeping the two Dos before So. A wrong note costs
// only the progress made so far, so Do, Re, Do, Do, So succeeds.
INSTANTIATE_TEST_SUITE_P(Tunes, L016Melody,
                         ::testing::Values(MelodyCase{"DoDoSo", {Do, Do, So}, true}, MelodyCase{"DoDoDoSo", {Do, Do, Do, So}, false},
                                           MelodyCase{"AWrongDoStartsAgainAtOne", {Do, Re, Do, Do, So}, true},
                                           MelodyCase{"ReThenTheTune", {Re, Do, Do, So}, true},
                                           MelodyCase{"AfterTheTuneOnlyLogs", {Do, Do, So, Do, Do, So}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the hand

TEST_F(L016ScenarioTest, OnlyARealChangeOfSideBlocksTouchingForASecond) {
    Load();
    StepSeconds(5.0);
    // The hand starts on the left, so entering the left marker is no change and must not block.
    hand->OnTriggerEnter2D(Marker(false));  // the side it is on
    EXPECT_FALSE(hand->isInteractionBlocked);
    hand->OnTriggerEnter2D(Marker(true));
    EXPECT_TRUE(hand->isInteractionBlocked);
    EXPECT_TRUE(TheModel().isHandOnRight.Value());
    StepSeconds(0.5);
    hand->OnTriggerEnter2D(Marker(false));  // back within the second: the block starts again
    // Had the second change not restarted the block, it would have ended 1.0 s after the first,
    // 0.2 s before this point.
    StepSeconds(0.7);
    EXPECT_TRUE(hand->isInteractionBlocked) << "1.2 s after the first change, 0.7 s after the second";
    // A press while blocked is lost.
    hand->transform().SetPosition(Box(1).transform().position());
    StepSeconds(2 * kFrame);
    hand->PerformInteraction(true);
    EXPECT_FALSE(Logged("Box moved out!"));
    // 0.7 s, two frames and 0.35 s add up to about 1.08 s since the second change, just past the
    // block.
    StepSeconds(0.35);
    EXPECT_FALSE(hand->isInteractionBlocked);
    EXPECT_FALSE(Logged("Box moved out!")) << "not repeated when the block ends";
    hand->PerformInteraction(false);
    EXPECT_FALSE(Logged("Box moved out!")) << "a release does nothing";
    hand->PerformInteraction(true);
    EXPECT_TRUE(Logged("Box moved out! Location: 1,"));
}

TEST_F(L016ScenarioTest, TheHandGoesToTheGrabPointFollowsItUnclampedAndIsLetGoWithAShake) {
    Load();
    StepSeconds(5.0);
    auto& point = engine::GameObject::Create("GrabPoint").transform();
    point.SetPosition({-2, 1, 0});
    Send(Command::DrawOutAdventBoxCommand(&point, true));
    EXPECT_FALSE(InputOn());
    const Vector3 start = hand->transform().position();
    // Moved after the call, so the two possible goals differ: the hand must arrive at (-2, 1), the
    // place at the time of the call, and only then jump to (-3, 2) when it begins to follow.
    point.SetPosition({-3, 2, 0});  // the move goes where the point was when called
    const double called = Now();
    StepSeconds(0.09);
    EXPECT_EQ(hand->transform().position(), start) << "0.1 s before it moves";
    // followTarget is set at the end of the way, so the moment it appears gives the arrival time.
    ASSERT_TRUE(StepUntil([&] { return hand->followTarget.get() == &point; }, 1.0));
    EXPECT_NEAR(Now() - called, 0.4, kFrame + 1e-6) << "0.1 s, then 0.3 s on the way";
    EXPECT_NEAR(hand->transform().position().x, -2.0f, 1e-3f) << "where the point was when the hand was called";
    EXPECT_NEAR(hand->transform().position().y, 1.0f, 1e-3f);
    StepSeconds(kFrame);
    EXPECT_NEAR(hand->transform().position().x, -3.0f, 1e-3f) << "then it rides on the point";
    point.SetPosition({12, 9, 0});  // past the screen ranges
    // An angle the test sets itself: if the hand still worked out its tilt while held, the 33
    // degrees would be overwritten within the two frames.
    hand->transform().SetLocalEulerAngles({0, 0, 33});
    StepSeconds(2 * kFrame);
    EXPECT_NEAR(hand->transform().position().x, 12.0f, 1e-3f) << "not clamped";
    EXPECT_NEAR(hand->transform().localEulerAngles().z, 33.0f, 1e-3f) << "not tilted";
    Send(Command::DrawOutAdventBoxCommand(&point, false));
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(hand->followTarget.get(), nullptr);
    // The shake turns handPivot and not the hand itself. It is running at 0.1 s and has to be back
    // at exactly zero by 0.25 s, or the hand would keep a slant after every box.
    StepSeconds(0.1);
    EXPECT_NE(hand->handPivot->localEulerAngles().z, 0.0f) << "the shake";
    StepSeconds(0.15);
    EXPECT_EQ(hand->handPivot->localEulerAngles(), Vector3(0, 0, 0));
    StepSeconds(2 * kFrame);
    EXPECT_LE(hand->transform().localPosition().x, hand->screenXRange.Max) << "clamped again";
    // A grab point destroyed while held is no target.
    point.SetPosition({-2, 0, 0});
    Send(Command::DrawOutAdventBoxCommand(&point, true));
    // Longer than the 0.4 s that the hand needs to arrive and take the point as its target.
    StepSeconds(0.5);
    ASSERT_EQ(hand->followTarget.get(), &point);
    engine::Destroy(point.gameObject());
    StepSeconds(2 * kFrame);
    // The reference must read as null once its object is gone; the hand would otherwise go on
    // following a destroyed transform.
    EXPECT_EQ(hand->followTarget.get(), nullptr);
}

TEST(L016Hand, TheTiltIsMaxAtTheLeftEndAndMinAtTheRight) {
    const MorvLib::Types::MinMaxFloat x{-10, 10}, rotation{-12, 12};
    EXPECT_FLOAT_EQ(WaitForHolidayMainActorController::TiltZ(-10, x, rotation), 12.0f);
    EXPECT_FLOAT_EQ(WaitForHolidayMainActorController::TiltZ(10, x, rotation), -12.0f);
    EXPECT_FLOAT_EQ(WaitForHolidayMainActorController::TiltZ(0, x, rotation), 0.0f);
    // The tilt is linear from +12 at x = -10 to -12 at x = 10: x = 5 is three quarters of the way,
    // so 12 - 0.75 * 24 = -6.
    EXPECT_FLOAT_EQ(WaitForHolidayMainActorController::TiltZ(5, x, rotation), -6.0f);
}

// ---------------------------------------------------------------- the tear-off calendar

TEST(L016TearOff, DayZeroShowsThirtyOneAndSingleDigitsALeadingZero) {
    const struct {
        int day, tens, ones;
    } rows[] = {{0, 3, 1}, {1, 0, 1}, {9, 0, 9}, {10, 1, 0}, {25, 2, 5}};
    // Day 0 stands for the page before December 1, so it shows the last day of a month and not
    // "00".
    for (const auto& r : rows) EXPECT_EQ(DateCalendarController::Digits(r.day), std::make_pair(r.tens, r.ones)) << r.day;
}

TEST_F(L016ScenarioTest, EachNewDateTearsYesterdaysPageOffAndOnlyTheFirstSlidesTheCalendar) {
    Load();
    // Reads a page back as two digits by finding each renderer's sprite in numberSprites, where
    // the index is the digit. A sprite that is not in the list gives the list's size, which
    // matches none of the expected pairs.
    auto digit = [&](const DateNumberRendererPair& p) {
        auto at = [&](const std::shared_ptr<engine::Sprite>& s) {
            return static_cast<int>(std::find(date->numberSprites.begin(), date->numberSprites.end(), s) - date->numberSprites.begin());
        };
        return std::make_pair(at(p.tenPlaceRenderer->sprite()), at(p.onePlaceRenderer->sprite()));
    };
    auto* torn = date->tearedPage.get();
    EXPECT_EQ(digit(date->frontPageDate), std::make_pair(3, 1)) << "\"31\" before December 1";
    EXPECT_FALSE(torn->gameObject().activeSelf());
    const float startX = date->transform().localPosition().x;
    StepSeconds(3.5 + 2 * kFrame - Now());
    EXPECT_TRUE(torn->gameObject().activeSelf());
    EXPECT_EQ(digit(date->tearedPageDate), std::make_pair(3, 1)) << "the first page torn off is \"31\"";
    EXPECT_EQ(digit(date->frontPageDate), std::make_pair(0, 1));
    // The page falls for 1 s: halfway it must be below its rest position, and at 1.05 s it must be
    // hidden and back at rest, ready for the next date.
    StepSeconds(0.5);
    EXPECT_LT(torn->localPosition().y, date->tearedPageRestPosition.y) << "falling";
    StepSeconds(0.55);
    EXPECT_FALSE(torn->gameObject().activeSelf());
    EXPECT_EQ(torn->localPosition(), date->tearedPageRestPosition);
    StepSeconds(1.0);
    EXPECT_NEAR(date->transform().localPosition().x, date->interactionX, 1e-4f);
    EXPECT_NE(startX, date->interactionX);
    // Puts the calendar back to where it started, so that a second slide on December 2 would show
    // as a change of x.
    date->transform().SetLocalPosition({startX, date->transform().localPosition().y, 0});
    StepSeconds(10.5 + 2 * kFrame - Now());
    EXPECT_EQ(digit(date->tearedPageDate), std::make_pair(0, 1));
    EXPECT_EQ(digit(date->frontPageDate), std::make_pair(0, 2));
    StepSeconds(2.5);
    EXPECT_FLOAT_EQ(date->transform().localPosition().x, startX) << "only the change to 1 slides it";
    // December 10 comes at 3.5 + 7 * 9 = 66.5 s, the first date with a ten's digit other than 0
    // since the "31".
    StepSeconds(66.5 - Now());
    EXPECT_EQ(digit(date->frontPageDate), std::make_pair(1, 0));
}

// ---------------------------------------------------------------- the grids

TEST(L016Grid, ACalendarListsThreeRowsOfFourAndLeavesTheRestOut) {
    engine::HeadlessEngine e;
    auto& calendar = engine::GameObject::Create("Calendar");
    std::vector<AdventBoxInteractable*> made;
    for (int r = 0; r < 4; ++r) {
        auto& row = engine::GameObject::Create("Row" + std::to_string(r));
        row.transform().SetParent(&calendar.transform(), false);
        for (int c = 0; c < 5; ++c) {
            auto& box = engine::GameObject::Create("Box" + std::to_string(r) + std::to_string(c));
            box.transform().SetParent(&row.transform(), false);
            made.push_back(&box.AddComponent<AdventBoxInteractable>());
        }
    }
    auto& list = calendar.AddComponent<BoxListInitializer>();
    auto& boxes = list.GetBoxesInOrder();
    ASSERT_EQ(boxes.size(), 12u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* box = boxes[static_cast<size_t>(4 * r + c)].get();
            EXPECT_EQ(box, made[static_cast<size_t>(5 * r + c)]);
            EXPECT_EQ(box->coordinate, (BoxCoordinate{r + 1, c + 1}));
        }
    // made[4] is the fifth box of the first row, and made[15] the first box of the fourth. Both
    // keep the default coordinate, which shows they were skipped and not just cut from the end of
    // the list.
    EXPECT_EQ(made[4]->coordinate, BoxCoordinate{}) << "a fifth box in a row is not listed";
    EXPECT_EQ(made[15]->coordinate, BoxCoordinate{}) << "nor a fourth row";
    // Compares addresses: the caller gets a reference to the field and not a copy, so changes made
    // through it reach the list.
    EXPECT_EQ(&boxes, &list.boxesInOrder) << "the list itself";
    WaitForHolidayContainer::Instance()->Clear();
}

TEST(L016Grid, TheMonthCalendarIndexesEveryCellAndMarksTheFirstEleven) {
    engine::HeadlessEngine e;
    std::vector<std::string> lines, errors;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        (line.type == engine::LogType::Error ? errors : lines).push_back(line.text);
    });
    auto& month = engine::GameObject::Create("Month");
    std::vector<CalendarCellInteractable*> cells;
    // Fourteen cells, so that three remain unmarked after the first eleven, indexes 0 to 10.
    for (int d = 0; d < 14; ++d) {
        auto& cell = engine::GameObject::Create("Day" + std::to_string(d + 1));
        cell.transform().SetParent(&month.transform(), false);
        auto& mark = cell.AddComponent<engine::SpriteRenderer>();
        mark.SetEnabled(false);
        cells.push_back(&cell.AddComponent<CalendarCellInteractable>());
        // Switched off before the calendar is added, so the search for cells has to include
        // inactive objects. If it did not, every later index would be one too low.
        if (d == 3) cell.SetActive(false);
    }
    auto& item = month.AddComponent<CalendarInteractItem>();
    e.step(2);
    EXPECT_EQ(item.cells.size(), 14u);
    EXPECT_EQ(cells[3]->index, 3) << "an inactive cell is indexed too";
    for (int d = 0; d < 14; ++d) EXPECT_EQ(cells[static_cast<size_t>(d)]->isMarked, d <= 10) << d;
    EXPECT_FALSE(cells[5]->gameObject().GetComponent<engine::SpriteRenderer>()->enabled()) << "pre-marked marks stay as drawn";
    cells[5]->InteractWith({}, nullptr);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("interacts with [Day6]-  5") != std::string::npos; }));
    // The cell was marked from the start, so the touch returned before it looked for a renderer.
    // Its mark stays switched off as the scene had it.
    EXPECT_FALSE(cells[5]->markRenderer);
    // Index 11 is the first cell without a mark, so this touch does the full work: it finds the
    // renderer, shows it and marks the cell.
    cells[11]->InteractWith({}, nullptr);
    EXPECT_TRUE(cells[11]->isMarked);
    EXPECT_EQ(cells[11]->markRenderer.get(), cells[11]->gameObject().GetComponent<engine::SpriteRenderer>());
    EXPECT_TRUE(cells[11]->markRenderer->enabled());
    // Switched off by hand, so that a second touch which still ran the marking would be seen to
    // switch it on again.
    cells[11]->markRenderer->SetEnabled(false);
    cells[11]->InteractWith({}, nullptr);
    EXPECT_FALSE(cells[11]->markRenderer->enabled()) << "a marked cell only logs";
    // A calendar of fewer than eleven cells marks what it has and says so.
    auto& small = engine::GameObject::Create("SmallMonth");
    std::vector<CalendarCellInteractable*> few;
    for (int d = 0; d < 3; ++d) {
        auto& cell = engine::GameObject::Create("Cell" + std::to_string(d));
        cell.transform().SetParent(&small.transform(), false);
        few.push_back(&cell.AddComponent<CalendarCellInteractable>());
    }
    small.AddComponent<CalendarInteractItem>();
    e.step(2);
    engine::Log::RemoveSink(sink);
    for (auto* cell : few) EXPECT_TRUE(cell->isMarked);
    // Indexes 0 to 2 exist, so 3 is the first one missing and the one the error names.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& l) { return l.find("no day cell 3") != std::string::npos; }));
}

// ---------------------------------------------------------------- a second play

TEST_F(L016ScenarioTest, ASecondPlayInTheSameRunStartsFromDecemberZeroWithNoNoteGiven) {
    Load();
    // Past December 2 at 10.5 s, so both the date and the notes have something left over that the
    // new play must not take along.
    StepSeconds(12.0);
    for (int n = 1; n <= 6; ++n) Send(Command::SetBoxToyCommand(EToyType::Bell, n, false));
    StepSeconds(2 * kFrame);
    ASSERT_EQ(TheModel().bellSolfeges.size(), 6u);
    ASSERT_EQ(TheModel().currentDate.Value(), 2);
    // Finds all the objects anew; references to the first play's boxes must not be used after this
    // line.
    Load();
    EXPECT_EQ(TheModel().currentDate.Value(), 0);
    EXPECT_TRUE(TheModel().bellSolfeges.empty());
    Send(Command::SetBoxToyCommand(EToyType::Bell, 1, false));
    StepSeconds(2 * kFrame);
    EXPECT_EQ(TheModel().bellSolfeges.size(), 1u) << "the first bell of the new play finds a note";
    // The new play's clock starts at zero as well, so 5 s take it past the 4.5 s at which
    // Interaction begins.
    StepSeconds(5.0);
    EXPECT_TRUE(flow->IsInState("Interaction")) << "December 1 opens the new play too";
    EXPECT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 200.0)) << "and the close of December 25 ends it";
    EXPECT_EQ(TheModel().currentDate.Value(), 25);
}

// ---------------------------------------------------------------- the level torn down

TEST_F(L016ScenarioTest, WithTheFlowGoneNothingReachesTheOldModelOrMakesANewOne) {
    Load();
    StepSeconds(5.0);  // Interaction
    engine::Destroy(flow->gameObject());
    StepSeconds(0.1);
    ASSERT_FALSE(WaitForHolidayContainer::HasInstance());
    EXPECT_EQ(WaitForHolidayContainer::LiveModel(), nullptr);
    // A touch of a box, a change of side, a bell and whole days passing.
    Touch(Box(2));
    hand->OnTriggerEnter2D(Marker(true));
    EXPECT_FALSE(hand->isInteractionBlocked) << "no side is known to change from";
    // Called on the box directly, since there is no container left to carry a command.
    Box(3).OnSetBoxToy(Event::NotifySetBoxToyArgs(EToyType::Bell, 3));
    // Takes the level past 20 s. December 2 would have been due at 10.5 s, so its missing line
    // shows that the cycle no longer changes a date.
    StepSeconds(15.0);
    EXPECT_FALSE(Logged("One day has passed, the current date is: December 2"));
    EXPECT_FALSE(WaitForHolidayContainer::HasInstance());
}

}  // namespace
