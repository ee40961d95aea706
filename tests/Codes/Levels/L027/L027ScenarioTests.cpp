// Level "L027": the sky graph's judgement on a plain graph (no scene), the stars' notes and
// edge keys, and, on the level played headless: the stroke's phases, the bubbles' gate and
// drawing, the lights-out grids and their row, the locator and the end of the night.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/L027/Container/StarGazeContainer.h"
#include "Codes/Levels/L027/Container/ViewController/StarGazeControllers.h"
#include "Codes/Levels/L027/L027LevelFlow.h"
#include "Codes/Levels/L027/SkyGraph.h"
#include "Codes/Levels/L027/StarGazeBubbles.h"
#include "Codes/Levels/L027/StarGazeMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/animator/StateMachineBehaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "scenes/L027/L027Scene.h"

namespace {

using namespace Codes::Levels::L027;
using namespace Codes::Levels::L027::Container;
using namespace Codes::Levels::L027::Container::ViewController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

// ---------------------------------------------------------------- the judgement, no scene

std::vector<std::pair<int, int>> Chain(const std::vector<int>& path) {
    // A path of n stars gives n - 1 links, each star joined to the next: {0, 1, 2} becomes (0,1)
    // and (1,2). The bound is written as i + 1 < size because size() is unsigned: with size() - 1
    // an empty path would wrap round to a huge count. An empty or one-star path gives no links.
    std::vector<std::pair<int, int>> links;
    for (size_t i = 0; i + 1 < path.size(); ++i) links.emplace_back(path[i], path[i + 1]);
    return links;
}

// Counts up from the first index, so Range(12, 14) is 12 to 25, which ends on the last star of a
// 26-star sky.
std::vector<int> Range(int from, int count) {
    std::vector<int> r;
    for (int i = 0; i < count; ++i) r.push_back(from + i);
    return r;
}

// One row of the table below: the links and the notes put into a fresh graph, and the single shape
// it must be judged as. The name is printed when the row fails, since the loop gives no other hint
// of which row it was.
struct ShapeCase {
    const char* name;
    std::vector<std::pair<int, int>> links;
    std::vector<ENote> notes;
    EShape expected;
};

// Variants of the song for the rows that must or must not match. Extra works as a flag: any
// non-zero value appends exactly one Do. Swapped exchanges the second and third notes, which makes
// a wrong song only because those two differ; if the song changes, that has to stay true.
std::vector<ENote> SongWith(int extra, bool swapped) {
    std::vector<ENote> notes = SkyGraph::SongNotes();
    if (extra) notes.push_back(ENote::Do);
    if (swapped) std::swap(notes[1], notes[2]);
    return notes;
}

// The graphs here have no stars behind them, so the judgement can rest only on links and notes.
// The rows come in near pairs that pin each rule's edge: a figure and the same figure with a line
// more or less, 19 stars against 20, the song against one note too many or out of place.
TEST(SkyGraphShapes, EachFigureIsJudgedByTheFirstRuleThatHolds) {
    auto bowl = Chain({3, 0, 1, 2, 3, 4, 5, 6});
    auto heartMinusOne = Chain(SkyGraph::HeartShape());
    // Dropping the last link leaves the heart open, which must no longer count as a heart or fall
    // through to another figure.
    heartMinusOne.pop_back();
    auto chainPlusOne = Chain(SkyGraph::GreatDipper(0));
    // Link 6-7 lengthens the dipper's chain by one star, so a figure that merely contains the
    // dipper is not accepted as one.
    chainPlusOne.emplace_back(6, 7);
    // The dipper drawn in another order has the same links as the open chain but shuffled, so the
    // judgement must compare sets of links and not the order of drawing. Range(0, 19) makes 18
    // links and gives no shape, Range(0, 20) makes 19 and is OverLink. The last row has two notes
    // but also just two stars, so it is judged by its single line.
    const std::vector<ShapeCase> cases = {
        {"the open dipper chain", Chain(SkyGraph::GreatDipper(0)), {}, EShape::GreatDipper},
        {"the closed bowl from 3, one way", Chain(SkyGraph::GreatDipper(1)), {}, EShape::GreatDipper},
        {"the closed bowl from 3, the other way", Chain(SkyGraph::GreatDipper(2)), {}, EShape::GreatDipper},
        {"the dipper drawn in another order", {{5, 6}, {3, 4}, {0, 1}, {2, 3}, {1, 2}, {4, 5}}, {}, EShape::GreatDipper},
        {"the chain and one extra line", chainPlusOne, {}, EShape::None},
        {"the heart", Chain(SkyGraph::HeartShape()), {}, EShape::Heart},
        {"the heart less a line", heartMinusOne, {}, EShape::None},
        {"a triangle", {{0, 1}, {1, 2}, {2, 0}}, {}, EShape::Triangle},
        {"a chain of three", {{0, 1}, {1, 2}}, {}, EShape::None},
        {"two stars", {{4, 9}}, {}, EShape::TwoPointLine},
        {"19 stars", Chain(Range(0, 19)), {}, EShape::None},
        {"20 stars", Chain(Range(0, 20)), {}, EShape::OverLink},
        {"the song", Chain(Range(12, 14)), SongWith(0, false), EShape::Song},
        {"the song and one note more", Chain(Range(12, 14)), SongWith(1, false), EShape::None},
        {"the song with a note out of place", Chain(Range(12, 14)), SongWith(0, true), EShape::None},
        {"two notes of the song on two stars", {{12, 13}}, {ENote::Do, ENote::Do}, EShape::TwoPointLine},
    };
    (void)bowl;
    for (const ShapeCase& c : cases) {
        // A new graph for each row keeps links and notes of one row out of the next. The size of
        // 26 covers the highest index used, 25 in the song's rows; a smaller sky would drop those
        // links silently.
        SkyGraph graph(26, nullptr, nullptr);
        for (auto [a, b] : c.links) graph.Link(a, b);
        for (ENote n : c.notes) graph.AddNote(n);
        EXPECT_EQ(graph.DetectShape(), c.expected) << c.name;
    }
}

// Pins the graph's rules on which links it takes: pairs have no direction, a star cannot be joined
// to itself, and indices outside the sky are refused without an error.
TEST(SkyGraphShapes, LinksAreOnePerPairAndOutOfTheSkyNever) {
    SkyGraph graph(12, nullptr, nullptr);
    // The smaller number comes first, compared as numbers: as text "11" would sort before "2" and
    // give another key.
    EXPECT_EQ(SkyGraph::GetEdgeKey(11, 2), "2_11");
    EXPECT_EQ(SkyGraph::GetEdgeKey(3, 4), SkyGraph::GetEdgeKey(4, 3));
    graph.Link(3, 4);
    graph.Link(4, 3);
    graph.Link(5, 5);
    EXPECT_EQ(graph.GetLinkCount(), 1) << "the same pair either way round is one line; a star with itself none";
    // The sky has 12 stars, so the valid indices are 0 to 11 and 12 is the first one outside.
    // Answering "linked" makes a caller that asks before linking leave such a pair alone.
    EXPECT_TRUE(graph.IsLinked(-1, 0));
    EXPECT_TRUE(graph.IsLinked(0, 12)) << "an index outside the sky counts as linked";
    // The count stays at the 1 left by the pair 3-4.
    graph.Link(0, 12);
    EXPECT_EQ(graph.GetLinkCount(), 1);
    graph.AddNote(ENote::La);
    graph.ClearLinks();
    EXPECT_EQ(graph.GetLinkCount(), 0);
    EXPECT_FALSE(graph.IsLinked(3, 4));
    EXPECT_EQ(graph.Notes().size(), 1u) << "clearing the links leaves the notes";
}

// Only the character at index 4 matters. "abcd6" gives La, so the prefix is not checked, and
// "Star5_big" gives Sol, so what follows is ignored. Digits 1 and 7 both give Do, and so do 0, a
// name too short to have a fifth character and the empty name.
TEST(LinkableStarNotes, TheFifthCharacterOfTheSpriteNameGivesTheNote) {
    const std::pair<const char*, ENote> cases[] = {{"Star1", ENote::Do}, {"Star2", ENote::Re}, {"Star6", ENote::La}, {"Star7", ENote::Do},
                                                   {"Star0", ENote::Do}, {"Sta", ENote::Do},   {"abcd6", ENote::La}, {"", ENote::Do},
                                                   {"Star5_big", ENote::Sol}};
    for (auto [name, note] : cases) EXPECT_EQ(LinkableStar::NoteFromSpriteName(name), note) << name;
}

// Praise stands for two shapes, None and Triangle, so a response cannot be turned back into the
// shape that caused it.
TEST(JessiResponses, EachShapeHasItsAnswer) {
    const std::pair<EShape, EResponse> table[] = {{EShape::None, EResponse::Praise},        {EShape::GreatDipper, EResponse::Admire},
                                                  {EShape::Triangle, EResponse::Praise},    {EShape::Heart, EResponse::Shy},
                                                  {EShape::TwoPointLine, EResponse::Bored}, {EShape::OverLink, EResponse::Confused},
                                                  {EShape::Song, EResponse::Exited}};
    for (auto [shape, response] : table) EXPECT_EQ(JessiBaseMangaBubble::ResponseFor(shape), response) << EngineEnumName(shape);
}

// Fit carries a value from the figure's range to the box's range in proportion: 2.5 in 0..10 is a
// quarter of the way, and a quarter of -1..1 is -1 + 0.25 * 2 = -0.5. A range of no extent would
// divide zero by zero, hence the separate cases for it.
TEST(AdamBubbleFit, AFigureIsStretchedPerAxisAndAFlatOneSitsMidBox) {
    EXPECT_FLOAT_EQ(AdamBaseMangaBubble::Fit(0.0f, 0.0f, 10.0f, -1.5f, 1.5f), -1.5f);
    EXPECT_FLOAT_EQ(AdamBaseMangaBubble::Fit(10.0f, 0.0f, 10.0f, -1.5f, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(AdamBaseMangaBubble::Fit(2.5f, 0.0f, 10.0f, -1.0f, 1.0f), -0.5f);
    // A level or upright line has no extent across: it is placed in the middle, never NaN.
    EXPECT_FLOAT_EQ(AdamBaseMangaBubble::Fit(-3.2f, -3.2f, -3.2f, -1.1f, 1.1f), 0.0f);
    // The box 0..2 is not centred on zero, so this shows that the flat case gives the middle of
    // the box, (0 + 2) / 2 = 1, and not simply 0.
    EXPECT_FLOAT_EQ(AdamBaseMangaBubble::Fit(4.0f, 4.0f, 4.0f, 0.0f, 2.0f), 1.0f);
}

// ---------------------------------------------------------------- the level

class L027ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Must run before any other helper or field is used, and again after a reload, since the
    // pointers belong to the scene that was loaded. An ASSERT in here ends only this helper; the
    // test body goes on after it.
    void Load() {
        LoadLevel("L027");
        flow = &Find<L027LevelFlow>();
        finger = &Find<StarGazeMainActorController>();
        adamBubble = &Find<AdamBaseMangaBubble>();
        jessiBubble = &Find<JessiBaseMangaBubble>();
        locator = &Find<SceneLocatorController>();
        row = &Find<LightsOutLevelController>();
        figure = &Find<AdamJessiSpineController>();
        ASSERT_TRUE(finger->Graph());
    }
    // Runs the level forward until the flow enters "Interaction", the state in which the bubbles
    // may open. Tests that need the earlier "Introduction" leave this call out.
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 8)); }
    template <class C>
    void Send(C&& command) {
        // The tests read the outcome straight after this call without stepping a frame, so they
        // rely on the command being carried out before it returns. What a timer or a tween does
        // afterwards still needs StepSeconds.
        StarGazeContainer::Container()->SendCommand(command);
    }
    template <class T>
    std::shared_ptr<int> Count() {
        // The handler holds its own share of the counter, so the number stays valid for as long as
        // the container keeps the handler, even after the test lets go of its copy. Only events
        // sent after this call are counted, so call it before the action under test.
        auto n = std::make_shared<int>(0);
        StarGazeContainer::Container()->RegisterEvent(SimpleEvent<T>::Create([n](Sender, const T&) { ++*n; }));
        return n;
    }
    LightsOutGridController* Grid(int index) {
        // Null when no object of that name is found or it lacks the component. The number is the
        // puzzle's place in the row, from 0.
        auto* go = engine::GameObject::Find("Puzzle" + std::to_string(index));
        return go ? go->GetComponent<LightsOutGridController>() : nullptr;
    }
    // Puzzle, column and row make up the name: Window(1, 0, 0) looks for "Light1_0_0". Null if
    // there is no such window, which the callers mostly dereference without asking.
    LightsOutUnit* Window(int puzzle, int x, int y) {
        auto* go = engine::GameObject::Find("Light" + std::to_string(puzzle) + "_" + std::to_string(x) + "_" + std::to_string(y));
        return go ? go->GetComponent<LightsOutUnit>() : nullptr;
    }
    // The clip now playing on track 0, which must not be empty. It shows whose turn it is: Adam's
    // talk, Jessi's talk, idle or the ending.
    std::string FigureClip() const { return figure->spine->skeletonAnimation->state().GetCurrent(0)->animationName(); }

    // Borrowed pointers into the loaded scene, null until Load fills them; the scene owns the
    // objects.
    L027LevelFlow* flow = nullptr;
    StarGazeMainActorController* finger = nullptr;
    AdamBaseMangaBubble* adamBubble = nullptr;
    JessiBaseMangaBubble* jessiBubble = nullptr;
    SceneLocatorController* locator = nullptr;
    LightsOutLevelController* row = nullptr;
    AdamJessiSpineController* figure = nullptr;
};

TEST_F(L027ScenarioTest, TheSkyHoldsEveryStarInIndexOrder) {
    Load();
    auto* graph = finger->Graph();
    // The count is checked fatally before the loop, so the loop never asks for an index the graph
    // lacks.
    ASSERT_EQ(graph->StarCount(), Scenes::L027::kStarCount);
    for (int i = 0; i < Scenes::L027::kStarCount; ++i) {
        auto* star = graph->GetStar(i);
        ASSERT_TRUE(star) << i;
        EXPECT_EQ(star->gameObject().name(), "star_" + std::to_string(i));
        // The authored digits start at 1 and the note enum at 0, so digit 1 must come out as note
        // value 0.
        EXPECT_EQ(static_cast<int>(star->GetNote()), Scenes::L027::kStarNoteDigits[static_cast<size_t>(i)] - 1) << i;
    }
    EXPECT_TRUE(Errors().empty());
}

// Two links give four points, a start and an end for each. The links keep the order in which they
// were made, while inside a link the smaller index comes first: Link(11, 2) gives star 2, then
// star 11.
TEST_F(L027ScenarioTest, ALineFollowsTheDrawingOrderFromTheSmallerStar) {
    Load();
    auto* graph = finger->Graph();
    graph->Link(11, 2);
    graph->Link(4, 3);
    const auto points = graph->GetLinkedLinePoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], graph->GetStar(2)->transform().position());
    EXPECT_EQ(points[1], graph->GetStar(11)->transform().position());
    EXPECT_EQ(points[2], graph->GetStar(3)->transform().position());
    // A line is looked up by its edge key, and its object is named after the same key.
    auto* line = graph->Line("2_11");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->gameObject().name(), "starLine-2_11");
    graph->ClearLinks();
}

// A press and release with no star touched. The release ends the stroke and raises the watching
// flag, but nothing is sent and the input stays free.
TEST_F(L027ScenarioTest, AReleaseWithoutALineClearsOnTheNextFrameAndSendsNothing) {
    Load();
    ToInteraction();
    auto finished = Count<Event::NotifyFinishStarLinkingEventArgs>();
    finger->PerformInteraction(true);
    EXPECT_TRUE(finger->IsLinkingStars());
    finger->PerformInteraction(false);
    EXPECT_FALSE(finger->IsLinkingStars());
    EXPECT_TRUE(finger->IsWatchingLinked());
    EXPECT_FALSE(finger->IsInputLocked());
    // Even a timer of 0 s needs a frame to fire, so the flag above is still up until this step.
    StepSeconds(1.0 / 30);
    EXPECT_FALSE(finger->IsWatchingLinked()) << "cleared by a 0 s timer";
    EXPECT_EQ(*finished, 0);
}

// The checks bracket the watch: 1.0 s after the release the line is still there, at 1.0 + 2.7 =
// 3.7 s it is gone and the input is free again. The event count is read at both ends, so neither
// the ignored press nor the end of the watch may send a second one.
TEST_F(L027ScenarioTest, AStrokeWithALineIsWatchedFor35SecondsAndSentOnce) {
    Load();
    ToInteraction();
    auto finished = Count<Event::NotifyFinishStarLinkingEventArgs>();
    // Taken before the stroke, because the finger sinks to about -15 during the watch and must
    // come back to this very height.
    const float y = finger->transform().localPosition().y;
    finger->PerformInteraction(true);
    // Links through the graph directly, without touching stars, so that the release finds one line
    // and counts as a finished stroke.
    finger->Graph()->Link(0, 1);
    finger->PerformInteraction(false);
    EXPECT_EQ(*finished, 1);
    EXPECT_TRUE(finger->IsInputLocked());
    // With the hand's collider off, the finger cannot touch anything while the sky is being
    // watched.
    EXPECT_FALSE(finger->handCollider2D->enabled());
    finger->PerformInteraction(true);
    EXPECT_FALSE(finger->IsLinkingStars()) << "a press while watching does nothing";
    StepSeconds(1.0);
    EXPECT_NEAR(finger->transform().localPosition().y, -15.0f, 0.05f) << "the finger dips away";
    EXPECT_EQ(finger->Graph()->GetLinkCount(), 1) << "the lines stay while watched";
    StepSeconds(2.7);
    EXPECT_FALSE(finger->IsInputLocked());
    EXPECT_TRUE(finger->handCollider2D->enabled());
    EXPECT_NEAR(finger->transform().localPosition().y, y, 0.05f);
    EXPECT_EQ(finger->Graph()->GetLinkCount(), 0);
    EXPECT_FALSE(finger->IsWatchingLinked());
    EXPECT_EQ(*finished, 1);
}

// "End" comes half a second into the watch, and the link count is read before any frame runs: the
// sky has to be cleared by the state change itself, not by the watch's own timer.
TEST_F(L027ScenarioTest, EndDuringTheWatchClearsTheSkyAtOnce) {
    Load();
    ToInteraction();
    finger->PerformInteraction(true);
    finger->Graph()->Link(5, 6);
    finger->PerformInteraction(false);
    StepSeconds(0.5);
    flow->TriggerState("End");
    EXPECT_EQ(finger->Graph()->GetLinkCount(), 0);
    // Goes on to 0.5 + 3.5 = 4.0 s after the release, past the moment the watch would have ended
    // by itself, to see that the sky is still empty then.
    StepSeconds(3.5);
    EXPECT_EQ(finger->Graph()->GetLinkCount(), 0);
}

TEST_F(L027ScenarioTest, ASwitchToTheBuildingMidStrokeFinishesIt) {
    Load();
    ToInteraction();
    finger->PerformInteraction(true);
    ASSERT_TRUE(finger->IsLinkingStars());
    // Both checks follow without a step, so the change of game itself must close the stroke and
    // switch off the object that blocks the finger's way down.
    Send(Command::ChangeMiniGameCommand(EMiniGameType::LightsOut));
    EXPECT_FALSE(finger->IsLinkingStars()) << "no stroke stays open over the lights";
    EXPECT_FALSE(finger->blockMovingDownCollier->gameObject().activeSelf());
}

// The gate holds back the bubble and Jessi's turn, not the rest: the dipper is still judged, its
// achievement unlocked, and the figure takes up Adam's talk clip.
TEST_F(L027ScenarioTest, BubblesOutsideInteractionStayClosedButTheAchievementIsAsked) {
    Load();
    ASSERT_TRUE(flow->IsInState("Introduction"));
    auto jessi = Count<Event::NotifyShowJessiResponseEventArgs>();
    auto graph = std::make_shared<SkyGraph>(26, nullptr, nullptr);
    for (auto [a, b] : Chain(SkyGraph::GreatDipper(0))) graph->Link(a, b);
    Send(Command::FinishStarLinkingCommand(graph));
    // Longer than the 3.2 s after which Jessi is asked in a talk that does open, so a count of 0
    // here is not just an early look.
    StepSeconds(4.0);
    EXPECT_EQ(adamBubble->pivot->localScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(*jessi, 0) << "Jessi is not asked";
    EXPECT_TRUE(Unlocked("L027_A0"));
    EXPECT_FALSE(adamBubble->adamIdleScale->enabled()) << "nobody is left pulsing";
    EXPECT_EQ(FigureClip(), AdamJessiSpineController::kTalkAdam);
}

TEST_F(L027ScenarioTest, ATalkRunsAdamThenJessiThenIdle) {
    Load();
    ToInteraction();
    auto jessi = Count<Event::NotifyShowJessiResponseEventArgs>();
    auto ended = Count<Event::NotifyTalkingEndEventArgs>();
    auto graph = std::make_shared<SkyGraph>(26, nullptr, nullptr);
    // A single line between two stars is a TwoPointLine, which Jessi answers with Bored; the icon
    // check further down depends on this.
    graph->Link(7, 8);
    Send(Command::FinishStarLinkingCommand(graph));
    EXPECT_EQ(FigureClip(), AdamJessiSpineController::kTalkAdam);
    // At 3.1 s Adam's bubble is still on its way out; the next step reaches 3.3 s, just past the
    // 3.2 s that opening time and closing take together.
    StepSeconds(3.1);
    EXPECT_EQ(*jessi, 0);
    StepSeconds(0.2);
    EXPECT_EQ(*jessi, 1) << "3 s open and d = 0.2 s closing";
    EXPECT_TRUE(adamBubble->DrawnLines().empty()) << "the drawn lines went with the closing";
    EXPECT_EQ(FigureClip(), AdamJessiSpineController::kTalkJessi);
    // The icon list is indexed by the response's number, so the order of the icons in the scene
    // must follow the order of the enum.
    EXPECT_EQ(jessiBubble->currentIcon.get(), jessiBubble->iconList[static_cast<size_t>(EResponse::Bored)].get());
    // 5.4 s after the command Jessi's turn is over too, the end of the talk has been announced
    // once and the figure is back to idle.
    StepSeconds(2.1);
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(FigureClip(), AdamJessiSpineController::kIdle);
}

// Each axis is stretched by itself, so a figure must reach all four sides of the box whatever its
// proportions. The exception is a figure with no height, which has nothing to stretch upwards and
// goes to the middle.
TEST_F(L027ScenarioTest, AdamDrawsAFigureStretchedToTheBox) {
    Load();
    ToInteraction();
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> links;
    } cases[] = {{"wide (the song's upper row)", {{12, 13}, {13, 14}, {14, 15}, {15, 19}}},
                 {"tall (stars 2 and 11 and 7)", {{2, 11}, {11, 7}}},
                 {"level (two stars of one row)", {{12, 13}}}};
    const auto lo = adamBubble->lineLeftDownPivot, hi = adamBubble->lineRightTopPivot;
    for (const Case& c : cases) {
        // Unlike the graphs without a scene, this one is given the real stars, because the drawing
        // is worked out from their positions. It is separate from the finger's graph, so nothing
        // is linked in the sky itself.
        SkyGraph graph(26, nullptr, nullptr);
        for (int i = 0; i < 26; ++i) graph.RegisterStar(i, finger->Graph()->GetStar(i));
        for (auto [a, b] : c.links) graph.Link(a, b);
        adamBubble->ChangeBubbleContent(graph);
        const auto& lines = adamBubble->DrawnLines();
        ASSERT_EQ(lines.size(), c.links.size()) << c.name;
        // Starts inside out, with the minimum huge and the maximum hugely negative, so the first
        // point replaces both. After the loop the four values are the bounding box of the points
        // drawn.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& ref : lines) {
            auto* line = ref.get();
            ASSERT_TRUE(line);
            EXPECT_EQ(line->gameObject().name(), AdamBaseMangaBubble::kLineName);
            EXPECT_EQ(line->transform().parent(), adamBubble->pivot.get());
            EXPECT_EQ(line->sortingOrder(), 100);
            for (int p = 0; p < 2; ++p) {
                const auto v = line->GetPosition(p);
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
        }
        EXPECT_FLOAT_EQ(minX, lo.x) << c.name;
        EXPECT_FLOAT_EQ(maxX, hi.x) << c.name;
        // rfind with position 0 can only match at the very start, so this asks whether the row's
        // name begins with "level".
        if (std::string(c.name).rfind("level", 0) == 0) {
            EXPECT_FLOAT_EQ(minY, (lo.y + hi.y) * 0.5f) << "a level figure sits mid-box";
            EXPECT_FLOAT_EQ(maxY, minY);
        } else {
            EXPECT_FLOAT_EQ(minY, lo.y) << c.name;
            EXPECT_FLOAT_EQ(maxY, hi.y) << c.name;
        }
        adamBubble->ClearDrawnLines();
    }
}

// Puzzle 0 starts with its plus lit and its corners dark, so one touch on the middle turns off all
// five lit windows and solves it. Puzzle 1 is touched first to show that only the current puzzle
// listens.
TEST_F(L027ScenarioTest, ATouchFlipsTheWindowAndItsOrthogonalNeighboursOfTheCurrentPuzzleOnly) {
    Load();
    ToInteraction();
    auto* model = StarGazeContainer::LiveModel();
    // A window of the second puzzle while the first is current flips nothing anywhere.
    Send(Command::SwitchLightCommand(Window(1, 0, 0)));
    // Window (0,0) of puzzle 1 and the middle of puzzle 0 are both still lit, so the touch neither
    // worked where it landed nor went over to the current puzzle.
    EXPECT_TRUE(Window(1, 0, 0)->isOn);
    EXPECT_TRUE(Window(0, 1, 1)->isOn);
    // The first puzzle's middle: the plus goes dark, the corners (diagonals) stay as they were.
    Send(Command::SwitchLightCommand(Window(0, 1, 1)));
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_FALSE(Window(0, x, y)->isOn) << x << "," << y;
    EXPECT_TRUE(Grid(0)->IsCleared());
    EXPECT_EQ(model->LightsOutLevelIndex.Value(), 0) << "the row moves on by a 0 s timer";
    // The index is still 0 here, so it is the cleared state and not the change of puzzle that
    // refuses this touch. Were it taken, the corner would light up again.
    Send(Command::SwitchLightCommand(Window(0, 0, 0)));
    EXPECT_FALSE(Window(0, 0, 0)->isOn) << "a cleared puzzle takes no touch";
    StepSeconds(1.0 / 30);
    EXPECT_EQ(model->LightsOutLevelIndex.Value(), 1);
    StepSeconds(1.1);
    // The row slides 15 units to the left for each puzzle, so at index 1 it stands at its start
    // minus 15.
    EXPECT_NEAR(row->transform().localPosition().x, row->StartLocalX() - 15.0f, 1e-3f);
}

// Uses a grid of its own, with units laid out so that each tests one rule. Wide covers (0,0) and
// (1,0); Right and Below touch one of its cells by an edge, AboveBoth touches both, Diagonal meets
// it only at a corner and Far lies well apart at (4,0).
TEST_F(L027ScenarioTest, NeighboursOfAUnitOfSeveralCellsFlipOnce) {
    Load();
    auto& gridObject = engine::GameObject::Create("TestGrid");
    auto& grid = gridObject.AddComponent<LightsOutGridController>();
    // Makes a lit unit as a child of the grid. Each one starts lit, so a unit that is dark later
    // was flipped an odd number of times.
    auto unit = [&](const char* name, std::vector<engine::Vector2> cells) {
        auto& go = engine::GameObject::Create(name, &gridObject.transform());
        auto& u = go.AddComponent<LightsOutUnit>();
        u.coordinateList = std::move(cells);
        u.isOn = true;
        return &u;
    };
    auto* wide = unit("Wide", {{0, 0}, {1, 0}});
    auto* aboveBoth = unit("AboveBoth", {{0, 1}, {1, 1}});
    auto* right = unit("Right", {{2, 0}});
    auto* diagonal = unit("Diagonal", {{2, 1}});
    auto* single = unit("Single", {{8, 8}});
    auto* sharing = unit("Sharing", {{8, 8}});
    auto* below = unit("Below", {{0, -1}});
    auto* far = unit("Far", {{4, 0}});
    // The units are created after the grid, and the count below is read only once a frame has run,
    // when the grid is expected to have gathered them all.
    StepSeconds(1.0 / 30);
    ASSERT_EQ(grid.allUnits.size(), 8u);
    // Flips the neighbours and nothing else. AboveBoth is the telling one: flipped once for each
    // cell it touches, it would be flipped twice and look untouched.
    grid.ToggleAdjacentUnits(*wide);
    EXPECT_TRUE(wide->isOn) << "the touched unit is not its own neighbour";
    EXPECT_FALSE(aboveBoth->isOn) << "next to two of its cells, flipped once";
    EXPECT_FALSE(right->isOn);
    EXPECT_FALSE(below->isOn);
    EXPECT_TRUE(diagonal->isOn) << "no diagonals";
    EXPECT_TRUE(far->isOn);
    EXPECT_TRUE(sharing->isOn);
    // Single and Sharing lie on the same cell (8,8), at distance 0, and being a neighbour takes a
    // distance of one cell along one axis.
    grid.ToggleAdjacentUnits(*single);
    EXPECT_TRUE(sharing->isOn) << "sharing a cell is not being next to it";
    EXPECT_TRUE(single->isOn);
    // Cells are stored as floats, so they are compared with a small tolerance: a difference of
    // about 0.000001 is the same cell, 0.001 is not.
    EXPECT_TRUE(LightsOutGridController::SameCell({1, 1}, {1.000001f, 1}));
    EXPECT_FALSE(LightsOutGridController::SameCell({1, 1}, {1.001f, 1}));
}

TEST_F(L027ScenarioTest, ForceClearMovesOnEachTimeAndThePastTheLastEndsThePhase) {
    Load();
    ToInteraction();
    auto* model = StarGazeContainer::LiveModel();
    auto finishedAll = Count<Event::NotifyFinishAllLightsOutLevelsEventArgs>();
    Send(Command::ChangeMiniGameCommand(EMiniGameType::LightsOut));
    StepSeconds(1.2);
    // The finger down at the building, in the view (the range of its place in the sky holds it).
    finger->transform().SetLocalPosition({-6.0f, -20.0f, 0});
    // The same puzzle is forced twice on purpose. It is already cleared the second time, yet the
    // row still moves on, so the index goes from 0 to 2.
    Grid(0)->ForceClear();
    Grid(0)->ForceClear();
    StepSeconds(1.0 / 30);
    EXPECT_EQ(model->LightsOutLevelIndex.Value(), 2) << "every force-clear moves the row on";
    // The world position is kept because the finger is about to change parents, after which its
    // local position is measured from somewhere else.
    const engine::Vector3 fingerAt = finger->transform().position();
    // Puzzle 2 is the last, so moving past it ends the game instead of choosing another puzzle.
    Grid(2)->ForceClear();
    StepSeconds(1.0 / 30);
    EXPECT_EQ(*finishedAll, 1);
    EXPECT_TRUE(Logged("End LightsOut Game"));
    EXPECT_TRUE(engine::GameObject::Find("l027_hidden_star_gold"));
    EXPECT_EQ(finger->transform().parent(), locator->transform().parent()) << "the finger leaves the locator";
    EXPECT_LT((finger->transform().position() - fingerAt).magnitude(), 0.05f) << "keeping its place in the world";
    // The floor of the sky is back and the trigger for the building can no longer be found, so the
    // finger is kept in the sky once the puzzles are done.
    EXPECT_TRUE(engine::GameObject::Find("SkyFloor"));
    EXPECT_FALSE(engine::GameObject::Find("LightsOutTrigger"));
    EXPECT_EQ(model->CurrentMiniGame.Value(), EMiniGameType::LinkingStars);
    StepSeconds(1.2);
    EXPECT_NEAR(locator->transform().localPosition().y, locator->skyY, 1e-3f);
    EXPECT_TRUE(Unlocked("L027_A1"));
}

// The finger on the roof when the scene slides to the building: it keeps its place on the screen
// through the slide and, in lights-out, cannot leave the building's view.
TEST_F(L027ScenarioTest, TheFingerStaysInTheViewWhileTheSceneSlidesToTheBuilding) {
    Load();
    ToInteraction();
    auto* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    // The camera is orthographic: its size is half the height of the view, and that times the
    // aspect is half the width. The comparison is strict, so a point exactly on the border counts
    // as outside.
    auto inView = [&](const engine::Vector3& p) {
        const engine::Vector3 c = camera->transform().position();
        const float h = camera->orthographicSize(), w = h * camera->aspect();
        return p.x > c.x - w && p.x < c.x + w && p.y > c.y - h && p.y < c.y + h;
    };
    // Sets the finger down on the roof and lets one frame pass, so that any limit on its position
    // is applied before the place is noted.
    finger->transform().SetLocalPosition({8.75f, -7.6f, 0});
    StepSeconds(1.0 / 30);
    const engine::Vector3 onScreen = finger->transform().position();
    Send(Command::ChangeMiniGameCommand(EMiniGameType::LightsOut));
    // 40 frames of 1/30 s are about 1.33 s, longer than the slide. Looking at every frame catches
    // a finger that leaves the view for a moment and is back by the end.
    for (int frame = 0; frame < 40; ++frame) {
        StepSeconds(1.0 / 30);
        ASSERT_TRUE(inView(finger->transform().position())) << "frame " << frame << " at y " << finger->transform().position().y;
    }
    EXPECT_NEAR(locator->transform().localPosition().y, locator->buildingY, 1e-3f);
    EXPECT_LT((finger->transform().position() - onScreen).magnitude(), 0.3f) << "the finger stood still on the screen";
    // Pushed up as far as it goes, it stays below the top of the building's view.
    finger->transform().SetLocalPosition({0, -2.0f, 0});
    StepSeconds(1.0 / 30);
    EXPECT_TRUE(inView(finger->transform().position())) << finger->transform().position().y;
    // In lights-out the finger's upper limit on the screen must be the one meant for that game,
    // not the one for the sky.
    EXPECT_FLOAT_EQ(finger->screenYRange.Max, finger->lightsOutScreenYRange.Max);
}

// A stroke in the sky held where the building's windows lie (below the sky) touches none of them:
// the finger is held above them, and a window touched while star linking switches nothing.
TEST_F(L027ScenarioTest, AStrokeInTheSkySwitchesNoWindow) {
    Load();
    ToInteraction();
    auto switched = Count<Event::NotifySwitchLightEventArgs>();
    finger->PerformInteraction(true);
    // The finger is pushed down to -20 again before each of the 15 frames, and one frame must be
    // enough to lift it back to its lowest allowed height.
    for (int frame = 0; frame < 15; ++frame) {
        finger->transform().SetLocalPosition({0, -20.0f, 0});
        StepSeconds(1.0 / 30);
        EXPECT_GE(finger->transform().localPosition().y, Scenes::L027::kFingerMinY - 1e-3f);
    }
    auto* middle = Window(0, 1, 1);
    ASSERT_TRUE(middle && finger->interactableActor);
    // Touches the window directly, since the finger cannot get down to it. This checks the second
    // guard: even a real touch does nothing while the game is star linking.
    middle->InteractWith({}, finger->interactableActor.get());
    finger->PerformInteraction(false);
    StepSeconds(0.5);
    // The middle window is the one whose touch solves puzzle 0, so if it did get through, the
    // event count, the window, the cleared state and the index would all give it away.
    EXPECT_EQ(*switched, 0);
    EXPECT_TRUE(middle->isOn);
    EXPECT_FALSE(Grid(0)->IsCleared());
    EXPECT_EQ(StarGazeContainer::LiveModel()->LightsOutLevelIndex.Value(), 0);
}

// The frame splits to 0.4 on entering "Interaction" and closes to one panel on "End", each over 2 s.
TEST_F(L027ScenarioTest, TheFrameSplitsOnInteractionAndClosesOnEnd) {
    Load();
    auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->ClipValue(), 1.0f);
    ToInteraction();
    StepSeconds(1.0);
    // Halfway through the 2 s the value must not have arrived at 0.4 yet; a jump straight to the
    // end would fail here.
    EXPECT_GT(frame->ClipValue(), 0.45f) << "still moving";
    StepSeconds(1.2);
    EXPECT_NEAR(frame->ClipValue(), 0.4f, 1e-3f);
    flow->TriggerState("End");
    StepSeconds(2.2);
    EXPECT_NEAR(frame->ClipValue(), 1.0f, 1e-3f);
}

// A second play of the level starts on the first puzzle with every window as authored.
TEST_F(L027ScenarioTest, AReplayStartsOnTheFirstPuzzle) {
    Load();
    ToInteraction();
    Send(Command::ChangeMiniGameCommand(EMiniGameType::LightsOut));
    StepSeconds(1.2);
    // Touching the middle solves puzzle 0, so the first play leaves behind both a changed index
    // and dark windows for the second one to get rid of.
    Send(Command::SwitchLightCommand(Window(0, 1, 1)));
    StepSeconds(0.1);
    ASSERT_EQ(StarGazeContainer::LiveModel()->LightsOutLevelIndex.Value(), 1);
    // Loads the level a second time and refreshes the cached pointers. The model is fetched anew
    // below for the same reason, as one kept from the first play would tell nothing about the
    // second.
    Load();
    StepSeconds(0.1);
    EXPECT_EQ(StarGazeContainer::LiveModel()->LightsOutLevelIndex.Value(), 0);
    EXPECT_EQ(StarGazeContainer::LiveModel()->CurrentMiniGame.Value(), EMiniGameType::LinkingStars);
    EXPECT_FALSE(Grid(0)->IsCleared());
    EXPECT_TRUE(Window(0, 1, 1)->isOn);
}

TEST_F(L027ScenarioTest, TheLocatorSlidesOncePerChange) {
    Load();
    ToInteraction();
    EXPECT_NEAR(locator->transform().localPosition().y, locator->skyY, 1e-4f);
    Send(Command::ChangeMiniGameCommand(EMiniGameType::LightsOut));
    StepSeconds(1.1);
    EXPECT_NEAR(locator->transform().localPosition().y, locator->buildingY, 1e-3f);
    // Asked directly after the command, with no frame in between: a slide that had been started,
    // even to the place where the locator already stands, would show up as a running tween.
    Send(Command::ChangeMiniGameCommand(EMiniGameType::LightsOut));
    EXPECT_FALSE(engine::tween::IsTweening(locator->transform())) << "the same game again slides nothing";
}

TEST_F(L027ScenarioTest, EndShowsTheSkyEffectsAndTheEndingTwoSecondsLater) {
    Load();
    ToInteraction();
    // The parents are found by name and stay active; it is the child "Streak" that is switched on,
    // so the tests look at that one.
    auto* meteors = engine::GameObject::Find("MeteorShower");
    auto* shooting = engine::GameObject::Find("ShootingStars");
    ASSERT_TRUE(meteors && shooting);
    StepSeconds(0.5);
    EXPECT_FALSE(meteors->transform().Find("Streak")->gameObject().activeSelf()) << "nothing before \"End\"";
    EXPECT_FALSE(shooting->transform().Find("Streak")->gameObject().activeSelf());
    flow->TriggerState("End");
    StepSeconds(0.3);
    EXPECT_TRUE(meteors->transform().Find("Streak")->gameObject().activeSelf());
    EXPECT_TRUE(shooting->transform().Find("Streak")->gameObject().activeSelf()) << "the shooting stars joined the flow";
    EXPECT_EQ(FigureClip(), AdamJessiSpineController::kIdle);
    // 0.3 + 1.6 = 1.9 s after "End" the figure is still idle, and 0.3 s later, at 2.2 s, the
    // ending plays: the delay of 2 s lies between the two looks.
    StepSeconds(1.6);
    EXPECT_EQ(FigureClip(), AdamJessiSpineController::kIdle);
    StepSeconds(0.3);
    EXPECT_EQ(FigureClip(), AdamJessiSpineController::kEnding);
}

// Anything under the star root besides the stars shifts the stars' indices past the sky: that is
// reported once, and every star whose index still lies in the sky links as before.
TEST_F(L027ScenarioTest, AStrangerUnderTheStarRootIsReportedOnceAndTheOtherStarsStillLink) {
    // Calls LoadLevel itself because only that takes a step to run on the scene while it loads. Of
    // the cached pointers just the finger is set here; the others stay null in this test.
    LoadLevel("L027", [] {
        auto* root = engine::GameObject::Find("SkyStars");
        ASSERT_TRUE(root);
        auto& stranger = engine::GameObject::Create("NotAStar", &root->transform());
        // As the first child, the stranger pushes each star up by one place: the first star takes
        // index 1 and the last one takes kStarCount, one past the end of the sky.
        stranger.transform().SetSiblingIndex(0);
    });
    finger = engine::FindObjectOfType<StarGazeMainActorController>();
    ASSERT_TRUE(finger && finger->Graph());
    auto* graph = finger->Graph();
    ASSERT_EQ(graph->StarCount(), Scenes::L027::kStarCount) << "the graph counts the stars only";
    // Exactly one error, and it names the star that fell outside. The text after << guards against
    // an empty list, because the message is built from the first error.
    ASSERT_EQ(Errors().size(), 1u) << (Errors().empty() ? "" : Errors().front());
    EXPECT_NE(Errors().front().find("star_" + std::to_string(Scenes::L027::kStarCount)), std::string::npos) << Errors().front();
    EXPECT_FALSE(graph->GetStar(0)) << "no star stands at the stranger's place";
    for (int i = 1; i < Scenes::L027::kStarCount; ++i) {
        auto* star = graph->GetStar(i);
        ASSERT_TRUE(star) << i;
        EXPECT_EQ(star->StarIndex(), i);
    }
    graph->Link(1, 2);
    // The second index equals the star count and so lies outside the sky; this link is dropped and
    // only 1-2 remains.
    graph->Link(Scenes::L027::kStarCount - 1, Scenes::L027::kStarCount);
    EXPECT_EQ(graph->GetLinkCount(), 1) << "the shifted last star never links; the others do";
    graph->ClearLinks();
}

// A talk asked while the bubble cannot open (outside "Interaction") leaves nobody pulsing; in
// "Interaction" the pulse fades in with the bubble and goes with its closing.
TEST_F(L027ScenarioTest, APulseShowsOnlyWhileItsBubbleIsOpen) {
    Load();
    auto graph = std::make_shared<SkyGraph>(26, nullptr, nullptr);
    graph->Link(4, 9);
    // The same check for both speakers: each row holds the pulse to look at and the command that
    // asks its speaker to talk.
    struct Case {
        const char* name;
        Codes::Levels::Common::IdleScaleControl* pulse;
        std::function<void()> ask;
    } cases[] = {
        {"Adam", adamBubble->adamIdleScale.get(), [&] { Send(Command::FinishStarLinkingCommand(graph)); }},
        {"Jessi", jessiBubble->jessiIdleScale.get(), [&] { Send(Command::ShowJessiResponseCommand(graph)); }},
    };
    ASSERT_TRUE(flow->IsInState("Introduction"));
    for (const Case& c : cases) {
        ASSERT_TRUE(c.pulse) << c.name;
        ASSERT_FALSE(c.pulse->enabled()) << c.name;
        c.ask();
        // Long enough for a bubble to have opened and started its pulse, if the gate had let it.
        StepSeconds(0.3);
        EXPECT_FALSE(c.pulse->enabled()) << c.name << " asked outside \"Interaction\"";
    }
    EXPECT_EQ(jessiBubble->currentIcon.get(), jessiBubble->iconList[static_cast<size_t>(EResponse::Bored)].get())
        << "the answer is chosen before the gate";
    ToInteraction();
    // Jessi alone: her pulse runs while her bubble is open and stops once it has closed.
    Send(Command::ShowJessiResponseCommand(graph));
    StepSeconds(0.3);
    EXPECT_TRUE(jessiBubble->jessiIdleScale->enabled());
    EXPECT_FALSE(adamBubble->adamIdleScale->enabled());
    // 2.8 s after the question Jessi's bubble has opened and closed again, and the pulse must have
    // stopped with it.
    StepSeconds(2.5);
    EXPECT_FALSE(jessiBubble->jessiIdleScale->enabled()) << "the pulse went with the closing";
    // Adam's talk: his pulse while his bubble is open.
    Send(Command::FinishStarLinkingCommand(graph));
    StepSeconds(0.3);
    EXPECT_TRUE(adamBubble->adamIdleScale->enabled());
}

// The stroke's touches, star by star, with the finger's hold on the stroke and no frame run in
// between (so the finger's own contacts add nothing).
TEST_F(L027ScenarioTest, AStarAddsToTheStrokeOnceAndAStepBackAddsNothing) {
    Load();
    ToInteraction();
    auto* graph = finger->Graph();
    auto* actor = finger->interactableActor.get();
    ASSERT_TRUE(actor);
    auto* first = graph->GetStar(0);
    auto* second = graph->GetStar(1);
    auto* third = graph->GetStar(2);
    finger->PerformInteraction(true);
    ASSERT_TRUE(finger->IsLinkingStars());
    // -1 means that the stroke has no star yet, so the first touch has nothing to link from.
    ASSERT_EQ(finger->lastPointStar, -1);
    // Notes are counted from here on, so the checks do not depend on what the graph already held.
    const size_t notesBefore = graph->Notes().size();
    const engine::Vector3 scale = first->transform().localScale();

    first->InteractWith({}, actor);
    EXPECT_TRUE(engine::tween::IsTweening(first->transform())) << "the first star pulses";
    EXPECT_EQ(graph->GetLinkCount(), 0) << "the first star has nothing to link to";
    ASSERT_EQ(graph->Notes().size(), notesBefore + 1);
    EXPECT_EQ(graph->Notes().back(), first->GetNote());
    EXPECT_EQ(finger->lastPointStar, 0);

    // Links and notes are totals since the stroke began, not what the single touch added, and last
    // is the star the next link will start from. The step back to star 0 leaves last at 1, because
    // 0-1 is linked already; that is why the third star links to 1 and not to 0.
    struct Touch {
        const char* name;
        LinkableStar* star;
        int links, notes, last;
        bool pulses;
    } touches[] = {
        {"the same star again", first, 0, 1, 0, false},
        {"the next star", second, 1, 2, 1, true},
        {"the next star again", second, 1, 2, 1, false},
        {"a step back to the star before", first, 1, 2, 1, false},
        {"on from the last star", third, 2, 3, 2, true},
    };
    for (const Touch& t : touches) {
        // Stops pulses left over from earlier touches, so a tween found after the touch can only
        // come from that touch.
        for (int i = 0; i < 3; ++i) engine::tween::Kill(graph->GetStar(i)->transform());
        t.star->InteractWith({}, actor);
        EXPECT_EQ(graph->GetLinkCount(), t.links) << t.name;
        EXPECT_EQ(graph->Notes().size(), notesBefore + static_cast<size_t>(t.notes)) << t.name;
        EXPECT_EQ(finger->lastPointStar, t.last) << t.name;
        EXPECT_EQ(engine::tween::IsTweening(t.star->transform()), t.pulses) << t.name;
    }
    EXPECT_TRUE(graph->IsLinked(0, 1));
    EXPECT_TRUE(graph->IsLinked(1, 2));
    EXPECT_FALSE(graph->IsLinked(0, 2));
    // The pulse: 1.8 times the star's scale at 0.1 s, back to it by 0.2 s.
    for (int i = 0; i < 3; ++i) engine::tween::Kill(graph->GetStar(i)->transform());
    // A pulse that is killed halfway leaves the star at whatever size it had, so the size is put
    // back before the pulse is measured.
    first->transform().SetLocalScale(scale);
    // This stroke has lines, so the release starts a watch that ignores presses; the 4 s wait it
    // out before the new stroke.
    finger->PerformInteraction(false);
    StepSeconds(4.0);
    finger->PerformInteraction(true);
    first->InteractWith({}, actor);
    StepSeconds(0.1);
    // Allows 0.12 of the star's scale either way, 1.68 to 1.92 times, because the peak falls
    // between frames and is seldom hit exactly.
    EXPECT_NEAR(first->transform().localScale().x, scale.x * 1.8f, scale.x * 0.12f);
    // Brings the time since the touch to 0.25 s, past the end of the pulse at 0.2 s.
    StepSeconds(0.15);
    EXPECT_NEAR(first->transform().localScale().x, scale.x, 1e-3f);
    finger->PerformInteraction(false);
}

// Counts the entries of the state it is added to.
class EntryCounter : public engine::StateMachineBehaviour {
public:
    // Shares the counter with the test, so it can be read whatever becomes of the controller and
    // its states.
    explicit EntryCounter(std::shared_ptr<int> n) : n_(std::move(n)) {}
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++*n_; }

private:
    std::shared_ptr<int> n_;
};

// Each sky animator is given "Show" once at "End": with a stand-in controller whose "Show" leads
// on to a second state on a second trigger, that second state is never reached.
TEST_F(L027ScenarioTest, EndGivesEachSkyAnimatorShowOnce) {
    Load();
    ToInteraction();
    // The counters are made by the member initialisers, so each of the two entries gets its own
    // pair although only the name is given.
    struct Counted {
        const char* name;
        std::shared_ptr<int> shown = std::make_shared<int>(0);
        std::shared_ptr<int> again = std::make_shared<int>(0);
    } counted[2] = {{"MeteorShower"}, {"ShootingStars"}};
    for (Counted& c : counted) {
        auto* go = engine::GameObject::Find(c.name);
        ASSERT_TRUE(go) << c.name;
        auto* animator = go->GetComponent<engine::Animator>();
        ASSERT_TRUE(animator) << c.name;
        auto controller = std::make_shared<engine::AnimatorController>(std::string("Counting") + c.name);
        controller->AddParameter(MeteorShowerController::kShowTrigger, engine::AnimatorControllerParameterType::Trigger);
        auto& layer = controller->AddLayer("Base Layer");
        auto& idle = layer.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
        auto& shown = layer.AddState("Shown", std::make_shared<engine::AnimationClip>("Shown", 1.0f, true));
        auto& again = layer.AddState("ShownAgain", std::make_shared<engine::AnimationClip>("ShownAgain", 1.0f, true));
        // A transition uses up the trigger that fires it. One "Show" therefore leads from Idle to
        // Shown and stops there; reaching ShownAgain takes a second one.
        idle.AddTransition("Shown").If(MeteorShowerController::kShowTrigger);
        shown.AddTransition("ShownAgain").If(MeteorShowerController::kShowTrigger);
        shown.AddBehaviour<EntryCounter>(c.shown);
        again.AddBehaviour<EntryCounter>(c.again);
        animator->SetController(controller);
    }
    // Lets the new controllers settle in Idle before "End", so that the trigger finds them in the
    // state it leads out of.
    StepSeconds(0.2);
    flow->TriggerState("End");
    // Well beyond the 2 s at which the ending starts, so a second "Show" given along with it would
    // be noticed too.
    StepSeconds(3.0);
    for (const Counted& c : counted) {
        EXPECT_EQ(*c.shown, 1) << c.name;
        EXPECT_EQ(*c.again, 0) << c.name << " was given \"Show\" more than once";
    }
}

// Once "Interaction" has split the frame, Adam and Jessi (every part of their figure) sit wholly
// inside the left panel: the gutter's lines pass right of them, through neither.
TEST_F(L027ScenarioTest, TheSplitsGutterPassesBesideAdamAndJessi) {
    Load();
    ToInteraction();
    StepSeconds(2.5);  // the split's 2 s
    auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    ASSERT_NE(frame, nullptr);
    ASSERT_NEAR(frame->clipValue, 0.4f, 1e-3f);
    const auto g = frame->geometry();
    auto* pair = engine::GameObject::Find("AdamAndJessi");
    ASSERT_NE(pair, nullptr);
    int parts = 0;
    for (auto* r : pair->GetComponentsInChildren<engine::Renderer>()) {
        if (!r->enabled()) continue;
        const auto b = r->bounds();
        // The four corners of a part's box are enough: the gutter's edge is a straight line, and
        // if all the corners lie left of it, so does the whole box.
        for (float x : {b.min().x, b.max().x})
            for (float y : {b.min().y, b.max().y}) {
                const engine::Vector3 p = frame->transform().InverseTransformPoint({x, y, 0});
                // The gutter leans, so the corner is first slid along the lean to height 0 and
                // then compared with the left edge there. With a tilt of 0.1, a corner at (-2, 5)
                // counts as -2 - 0.5 = -2.5.
                EXPECT_LT(p.x - frame->tilt * p.y, g.leftOffset) << r->gameObject().name() << " reaches the gutter";
            }
        ++parts;
    }
    // Without this the test would pass on a figure with no enabled renderer, having checked
    // nothing.
    EXPECT_GT(parts, 0);
}

}  // namespace
