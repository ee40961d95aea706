// Level "L093" played headless: the wall's choice of each dealt tile (the last tile, the regret
// tile, the random draw's two refusals, the draw that finds nothing, an empty pool), the dealing
// order and timing, the tiles' flips and faces, Peter's and Jessi's thinking, Adam's turn timer,
// the discard row, Adam's revealed tiles, his hand's choice of slot, and the level played idle to
// the end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/L093/AdamMahjongMainActorController.h"
#include "Codes/Levels/L093/Container/ViewController/MahjongTableControllers.h"
#include "Codes/Levels/L093/Container/WaitForMahjongContainer.h"
#include "Codes/Levels/L093/Gameplay/MahjongTile.h"
#include "Codes/Levels/L093/L093LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace {

using namespace Codes::Levels::L093;
using namespace Codes::Levels::L093::Container;
using namespace Codes::Levels::L093::Container::ViewController;
using namespace Codes::Levels::L093::Gameplay;
namespace Command = Codes::Levels::L093::Container::Command;
using Entry = MahjongWallController::TilePoolEntry;

// One frame at 60 per second. Tests also step once by it after adding a component, so that its
// Start has run before they go on.
constexpr double kFrame = 1.0 / 60.0;

// Counts what the level's components send, with the game time of each.
class L093EventSpy : public WaitForMahjongViewController {
public:
    ENGINE_TYPE_NAME(L093EventSpy)
    std::vector<std::pair<EPlayer, double>> deals;
    // Raw pointers, used to tell by identity which place was named.
    std::vector<engine::Transform*> discardSlots;
    std::vector<double> doneThinking;
    // Game time in seconds since the spy's first Update, not since the level was loaded. Tests use
    // differences between two readings of it.
    double now = 0;
    // The listeners are registered here, so events sent before the spy's Start are not recorded.
    // Load steps one frame for this reason.
    void Start() override {
        using MorvLib::MVCContainer::Listen;
        Listen<Event::NotifyDrawTileArgs>(*this, [this](const Event::NotifyDrawTileArgs& e) { deals.emplace_back(e.Player, now); });
        Listen<Event::NotifyDiscardTileArgs>(*this, [this](const Event::NotifyDiscardTileArgs& e) { discardSlots.push_back(e.DiscardSlot.get()); });
        Listen<Event::NotifyDoneThinkingArgs>(*this, [this] { doneThinking.push_back(now); });
    }
    // Advances once a frame, so an event may carry the time of the frame before, depending on
    // which component updates first. The timing checks allow 0.05 s, three frames, for this.
    void Update() override { now += engine::Time::deltaTime(); }
};

// Loads the level up to "Introduction", puts a spy into the scene and gives the tests helpers for
// pool entries and log lines. Tests then either let the level play, or call a component's methods
// directly and read what the spy recorded.
class L093ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Into "Introduction", before the first deal, with the spy listening.
    void Load() {
        LoadLevel("L093");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Introduction"); }, 2.0));
        // Created after the level is loaded, so that the spy lives in the level's scene and can
        // reach its container.
        auto& go = engine::GameObject::Create("L093EventSpy");
        spy = &go.AddComponent<L093EventSpy>();
        StepSeconds(kFrame);
    }
    // Read the model through this on each use: a second LoadLevel brings a fresh model.
    static Model::WaitForMahjongModel& M() { return *WaitForMahjongContainer::LiveModel(); }
    MahjongWallController& Wall() { return Find<MahjongWallController>(); }
    AdamMahjongMainActorController& Adam() { return Find<AdamMahjongMainActorController>(); }
    WaitForMahjongContainerUser& User() { return Adam(); }
    // Counts the logged lines that contain the text anywhere, so the start of a message is enough.
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : Lines())
            if (l.text.find(line) != std::string::npos) ++n;
        return n;
    }
    // Counts over all the errors gathered so far. A test that expects one new error compares the
    // count before and after.
    size_t ErrorCount(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : Errors())
            if (l.find(line) != std::string::npos) ++n;
        return n;
    }
    // The table without its wall: nothing is dealt, so nobody plays, and the level never ends.
    void SilenceTable() {
        // Fetch anything needed from the wall before this, such as its tile prefab: Wall() has
        // none to find afterwards.
        engine::Destroy(&Wall().gameObject());
        StepSeconds(kFrame);
    }
    static Entry Circle(int v, int count) { return {.suit = ETileSuit::Circle, .suitValue = v, .count = count}; }
    // For an honour suit GetValue reads the enumerator, not suitValue, so both are set. The
    // enumerators count from 0 and the values from 1: value 3 becomes enumerator 2, White.
    static Entry Dragon(int v, int count) {
        return {.suit = ETileSuit::Dragon, .suitValue = v, .dragon = static_cast<ETileDragon>(v - 1), .count = count};
    }
    // Set by Load and null before it. The spy belongs to its game object, so the pointer is of no
    // use after another level load.
    L093EventSpy* spy = nullptr;
};

// ---------------------------------------------------------------- the wall's choice

struct ChooseCase {
    // One row of the wall's rules: the pool and flags before the choice, the tile and pool index
    // expected from it, and the pool that is left after the take.
    const char* name;
    std::vector<Entry> pool;
    bool last;
    bool regret;
    bool previous;  // the previous waiting tile is (Circle, 5)
    EPlayer next;
    TileValues tile;
    // The entry the tile is taken from, or -1 when the tile dealt does not come out of the pool.
    int index;
    const char* error;  // an error line the choice logs, or null
    // The counts of the entries that remain, in order. An emptied entry is removed, so the list
    // gets shorter instead of holding a 0.
    std::vector<int> countsAfterTake;
};

TEST_F(L093ScenarioTest, ChooseTileValuesByItsRules) {
    Load();
    auto& wall = Wall();
    // The rows are written for this waiting tile; the assertion below stops the test if the level
    // is set up with another one.
    const TileValues waiting{ETileSuit::Dragon, 3};
    ASSERT_EQ(M().AdamWaitingTile.Value(), waiting);
    // Two refusals meet in the row of a thousand draws: Dragon 3 is the waiting tile, and Circle 4
    // has one copy left while Adam is next. Nothing can be drawn, so the fallback is dealt with
    // index -1 and the counts stay {4, 1}.
    const ChooseCase cases[] = {
        {"the last tile is the waiting tile, whoever gets it", {Circle(1, 4)}, true, false, false, EPlayer::Peter, waiting, -1, nullptr, {4}},
        {"the last tile is the waiting tile also with no copy of it left", {}, true, false, false, EPlayer::Adam, waiting, -1, nullptr, {}},
        {"the last tile ignores a pending regret", {Circle(5, 2)}, true, true, true, EPlayer::Peter, waiting, -1, nullptr, {2}},
        {"the regret tile is the previous waiting tile, at its first entry",
         {Circle(2, 3), Circle(5, 2), Circle(5, 1)}, false, true, true, EPlayer::Peter, {ETileSuit::Circle, 5}, 1, nullptr, {3, 1, 1}},
        {"a regret tile the pool no longer holds is dealt anyway, the pool unchanged",
         {Circle(2, 3)}, false, true, true, EPlayer::Adam, {ETileSuit::Circle, 5}, -1, nullptr, {3}},
        {"a random draw never gives the waiting tile", {Dragon(3, 4), Circle(7, 4)}, false, false, false, EPlayer::Peter,
         {ETileSuit::Circle, 7}, 1, nullptr, {4, 3}},
        {"for Adam a tile with one copy left is never drawn", {Circle(8, 1), Circle(9, 2)}, false, false, false, EPlayer::Adam,
         {ETileSuit::Circle, 9}, 1, nullptr, {1, 1}},
        {"for Peter one copy left is enough; the emptied entry goes", {Circle(8, 1)}, false, false, false, EPlayer::Peter,
         {ETileSuit::Circle, 8}, 0, nullptr, {}},
        {"a thousand refusals deal (Circle, 1) and take no copy", {Dragon(3, 4), Circle(4, 1)}, false, false, false, EPlayer::Adam,
         {ETileSuit::Circle, 1}, -1, "Failed to find a valid tile suit and value within the iteration limit.", {4, 1}},
        {"an empty pool deals the waiting tile", {}, false, false, false, EPlayer::Peter, waiting, -1,
         "The tile pool is empty: the wall deals the waiting tile.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A random draw could hit the right entry by luck, so each row is repeated. With two
        // equally likely entries, a missing refusal would pass 20 rounds about once in a million.
        for (int round = 0; round < 20; ++round) {
            // The whole state is set anew in each round, because the choice uses up the regret and
            // the take changes the pool.
            wall.tilePool = c.pool;
            wall.regretActive = c.regret;
            wall.previousAdamWaitingTile.reset();
            // The regret deals the previous waiting tile, so the rows with a pending regret set
            // this too. The count of 1 plays no part in the match: the row with Circle 5 twice
            // finds the entry with 2 copies.
            if (c.previous) wall.previousAdamWaitingTile = Circle(5, 1);
            wall.nextPlayer = c.next;
            const size_t errorsBefore = c.error ? ErrorCount(c.error) : 0;
            const auto deal = wall.ChooseTileValues(c.last);
            EXPECT_EQ(deal.values, c.tile);
            EXPECT_EQ(deal.poolIndex, c.index);
            if (c.error) {
                EXPECT_EQ(ErrorCount(c.error), errorsBefore + 1);
            }
            // The last tile is decided before the regret is looked at, so the row with both set is
            // left out here.
            if (c.regret && !c.last) {
                EXPECT_FALSE(wall.regretActive) << "a regret is used once";
                // The index is logged also when the pool no longer holds the tile; the line then
                // names -1.
                EXPECT_TRUE(Logged("Throwing regret tile with index " + std::to_string(c.index) + "."));
            }
            // Choosing and taking are separate steps: the choice leaves the counts alone. Index -1
            // passes through the take without changing anything.
            wall.TakeFromPool(deal.poolIndex);
            std::vector<int> counts;
            for (const auto& e : wall.tilePool) counts.push_back(e.count);
            EXPECT_EQ(counts, c.countsAfterTake);
        }
    }
}

TEST_F(L093ScenarioTest, TakeFromPoolRemovesAnEmptiedEntryAndShiftsTheRest) {
    Load();
    auto& wall = Wall();
    wall.tilePool = {Circle(1, 1), Circle(2, 3), Dragon(1, 2)};
    wall.TakeFromPool(1);
    ASSERT_EQ(wall.tilePool.size(), 3u);
    EXPECT_EQ(wall.tilePool[1].count, 2) << "three copies dealt once leave two";
    // The single copy of Circle 1 goes, and its entry with it. Circle 2 moves from index 1 to 0
    // and Dragon 1 from 2 to 1, so an index is out of date after a take that empties an entry.
    wall.TakeFromPool(0);
    ASSERT_EQ(wall.tilePool.size(), 2u);
    EXPECT_EQ(wall.tilePool[0].suitValue, 2);
    EXPECT_EQ(wall.tilePool[1].GetValue(), 1);
    // Below the range, one past the end of the two entries, and far outside.
    for (int bad : {-1, 2, 7}) wall.TakeFromPool(bad);
    EXPECT_EQ(wall.tilePool.size(), 2u) << "an index outside the pool changes nothing";
}

TEST_F(L093ScenarioTest, PoolEntryValuesFollowTheHonours) {
    // suitValue is left unset here: the 4 comes from the North enumerator alone.
    Entry wind{.suit = ETileSuit::Wind, .wind = ETileWind::North};
    EXPECT_EQ(wind.GetValue(), 4);
    Entry fromPair{.suit = ETileSuit::Bonus, .suitValue = 7, .count = 1};
    // The other direction: a suit and a number fill in the matching enumerator. Without it
    // GetValue would not answer 7 for this entry, since an honour's value is read from the
    // enumerator.
    fromPair.SetHonourFromValue();
    EXPECT_EQ(fromPair.bonus, ETileBonus::Chrysanthemum);
    EXPECT_EQ(fromPair.GetValue(), 7);
    // A numbered suit has no enumerator to fill in, so the call leaves its value at 6.
    Entry numbered{.suit = ETileSuit::Bamboo, .suitValue = 6};
    numbered.SetHonourFromValue();
    EXPECT_EQ(numbered.GetValue(), 6);
    // A suit outside the enumeration is refused by both functions with an exception instead of
    // yielding some value.
    Entry bad{.suit = static_cast<ETileSuit>(9)};
    EXPECT_THROW(bad.GetValue(), std::out_of_range);
    EXPECT_THROW(bad.SetHonourFromValue(), std::out_of_range);
}

TEST_F(L093ScenarioTest, ChangesOfTheWaitingTileRollForARegretOnlyAfterTheFirstDeal) {
    Load();
    auto& wall = Wall();
    // A change is noted in a flag first; the deal that follows records the tile as the previous
    // one and clears the flag. Before that deal there is no previous tile, so nothing can be
    // regretted.
    EXPECT_TRUE(wall.waitingTileChanged) << "the first delivery, at start";
    EXPECT_FALSE(wall.previousAdamWaitingTile.has_value());
    EXPECT_FALSE(wall.regretActive);
    ASSERT_TRUE(StepUntil([&] { return !spy->deals.empty(); }, 3.0));
    ASSERT_TRUE(wall.previousAdamWaitingTile.has_value()) << "recorded at the first deal after the change";
    // The recorded entry carries the enumerator as well as the value: Dragon 3 is White.
    EXPECT_EQ(wall.previousAdamWaitingTile->GetValue(), 3);
    EXPECT_EQ(wall.previousAdamWaitingTile->dragon, ETileDragon::White);
    EXPECT_FALSE(wall.waitingTileChanged);
    // With the chance 1 every change arms the regret; keeping the same tile changes nothing.
    wall.regretTileChance = 1.0f;
    // Sends the tile Adam is already waiting for. Even with the chance at 1 this is no change, so
    // there is no roll.
    User().Send<Command::SwitchAdamWaitingTileCommand>(TileValues{ETileSuit::Dragon, 3});
    EXPECT_FALSE(wall.regretActive);
    User().Send<Command::SwitchAdamWaitingTileCommand>(TileValues{ETileSuit::Circle, 6});
    EXPECT_TRUE(wall.regretActive) << "a draw equal to the chance is a hit";
    EXPECT_TRUE(Logged("Waiting tile changed to Circle 6."));
    // Cleared by hand, because the flag stays up until a deal uses it and would hide the result of
    // the roll with chance 0.
    wall.regretActive = false;
    wall.regretTileChance = 0.0f;
    User().Send<Command::SwitchAdamWaitingTileCommand>(TileValues{ETileSuit::Circle, 7});
    EXPECT_FALSE(wall.regretActive);
}

// ---------------------------------------------------------------- dealing

TEST_F(L093ScenarioTest, DealsFromTheEndOfTheWallInTurnFromInteraction) {
    Load();
    auto& wall = Wall();
    ASSERT_EQ(wall.tiles.size(), 12u) << "the wall is laid at start";
    EXPECT_TRUE(spy->deals.empty()) << "nothing is dealt before Interaction";
    // Both ends are read before the first deal. The last tile has to lie in the last slot, so that
    // taking tiles from the end of the list empties the wall from its end.
    auto* lastSlot = wall.tileSlots.back().get();
    auto* firstDealt = wall.tiles.back().get();
    ASSERT_EQ(&firstDealt->transform().parent()->gameObject(), &lastSlot->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !spy->deals.empty(); }, 3.0));
    EXPECT_TRUE(Flow()->IsInState("Interaction"));
    EXPECT_EQ(spy->deals.front().first, EPlayer::Adam);
    EXPECT_EQ(wall.tiles.size(), 11u);
    // Each deal comes 2 s after the discard before it: Adam, Peter, Jessi, Adam...
    ASSERT_TRUE(StepUntil([&] { return spy->deals.size() >= 5; }, 40.0));
    // Jessi is followed by Adam again, so five deals cover one full round and the start of the
    // next.
    const EPlayer order[] = {EPlayer::Adam, EPlayer::Peter, EPlayer::Jessi, EPlayer::Adam, EPlayer::Peter};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(spy->deals[i].first, order[i]) << i;
}

TEST_F(L093ScenarioTest, TheTurnRunsFromInitialNextPlayerAndEachDiscardSchedulesItsOwnDeal) {
    Load();
    auto& wall = Wall();
    wall.nextPlayer = EPlayer::Peter;
    // Drawing directly skips the wait after a discard: the four deals happen with no frame between
    // them. Starting from Peter, the turn passes Jessi and wraps round to Adam.
    for (int i = 0; i < 4; ++i) wall.DrawNextTile();
    ASSERT_EQ(spy->deals.size(), 4u);
    EXPECT_EQ(spy->deals[0].first, EPlayer::Peter);
    EXPECT_EQ(spy->deals[1].first, EPlayer::Jessi);
    EXPECT_EQ(spy->deals[2].first, EPlayer::Adam);
    EXPECT_EQ(spy->deals[3].first, EPlayer::Peter);
}

TEST_F(L093ScenarioTest, TwoDiscardsInQuickSuccessionDealTwiceEachTwoSecondsAfterItsOwn) {
    Load();
    // Taken now because SilenceTable destroys the wall that holds it; the test's own wall needs
    // the same prefab.
    auto prefab = Wall().mahjongTilePrefab;
    // With the scene's own wall gone, the deals timed below come from the test's wall.
    SilenceTable();
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 3.0));
    auto& go = engine::GameObject::Create("TimedWall");
    auto& wall = go.AddComponent<MahjongWallController>();
    wall.mahjongTilePrefab = prefab;
    wall.tilePool = {Circle(1, 9)};
    // Three slots give three tiles, one more than the two deals under test, so the wall is not
    // emptied.
    for (int i = 0; i < 3; ++i) wall.tileSlots.emplace_back(&engine::GameObject::Create("TimedSlot" + std::to_string(i), &go.transform()).transform());
    // The new wall lays its tiles in this frame; discarding before it would find an empty wall.
    StepSeconds(kFrame);
    ASSERT_EQ(wall.tiles.size(), 3u);
    const double start = spy->now;
    wall.OnTileDiscarded();
    StepSeconds(0.5);
    wall.OnTileDiscarded();
    // The second discard neither replaces nor restarts the first one's wait: both are counted as
    // pending.
    EXPECT_EQ(wall.PendingDeals(), 2);
    std::vector<double> dealtAt;
    size_t left = wall.tiles.size();
    // The condition doubles as a probe: it runs as the time is stepped and notes the moment the
    // wall gets shorter. The assertion below catches a timeout.
    StepUntil([&] {
        if (wall.tiles.size() < left) {
            left = wall.tiles.size();
            dealtAt.push_back(spy->now - start);
        }
        return dealtAt.size() >= 2;
    }, 3.0);
    ASSERT_EQ(dealtAt.size(), 2u);
    EXPECT_NEAR(dealtAt[0], 2.0, 0.05);
    // The second discard came 0.5 s after the first, so its deal is due at 0.5 + 2 = 2.5 s. A
    // shared timer would give another time for one of the two.
    EXPECT_NEAR(dealtAt[1], 2.5, 0.05);
    EXPECT_EQ(wall.PendingDeals(), 0);
}

TEST_F(L093ScenarioTest, IdlePlayDiscardsEveryNewTileEndsWithTheWaitingTileAndThenEnds) {
    Load();
    auto& wall = Wall();
    // A generous limit: twelve turns, each with its dealing pause and thinking time, have to fit
    // into it.
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 120.0));
    EXPECT_TRUE(wall.tiles.empty());
    ASSERT_TRUE(wall.LastDealtTile().has_value());
    EXPECT_EQ(*wall.LastDealtTile(), (TileValues{ETileSuit::Dragon, 3})) << "the wall's last tile";
    // One deal and one discard for each of the wall's twelve tiles.
    EXPECT_EQ(spy->deals.size(), 12u);
    EXPECT_EQ(spy->discardSlots.size(), 12u);
    EXPECT_EQ(M().AdamWaitingTile.Value(), (TileValues{ETileSuit::Dragon, 3})) << "Adam never changed his mind";
    EXPECT_EQ(Count("Waiting tile changed to"), 0u) << "the one line came at start, before Introduction";
    // Without input the tile just dealt is discarded in each of Adam's turns, so the tile he began
    // with is still in the left slot.
    EXPECT_EQ(Adam().leftTile.get(), Adam().initialTile.get());
}

// ---------------------------------------------------------------- tiles

TEST_F(L093ScenarioTest, TilesFlipTakeTheirFacesAndReportTheirValues) {
    Load();
    auto& tile = *Adam().initialTile;
    EXPECT_EQ(tile.GetTileValues(), (TileValues{ETileSuit::Dragon, 3})) << "as authored, with no SetTileValues";
    EXPECT_EQ(tile.tileState, ETileState::Standing) << "stood up in the left slot at start";

    auto& go = engine::GameObject::Create("FlipTile");
    auto& loose = go.AddComponent<MahjongTile>();
    loose.tileState = ETileState::LayingFaceDown;
    // From face down the tile stands up, then falls face up, then stands again. Flipping on does
    // not lead back to face down.
    const ETileState flips[] = {ETileState::Standing, ETileState::LayingFaceUp, ETileState::Standing};
    for (auto expected : flips) {
        loose.FlipTile();
        EXPECT_EQ(loose.tileState, expected);
    }
    // A state outside the enumeration. The exception has to come before any change, so the tile
    // still reports 5 afterwards.
    loose.tileState = static_cast<ETileState>(5);
    EXPECT_THROW(loose.FlipTile(), std::out_of_range);
    EXPECT_EQ(static_cast<int>(loose.tileState), 5) << "refused before anything changes";

    // Before the face table: the error, the identity kept, the pictures as they were.
    auto& faceObject = engine::GameObject::Create("FaceTile");
    auto& faced = faceObject.AddComponent<MahjongTile>();
    // One renderer plays both parts, so a picture set on either of them shows up in the same
    // place.
    auto& standRenderer = faceObject.AddComponent<engine::SpriteRenderer>();
    faced.standTileRenderer = &standRenderer;
    faced.layFaceUpTileRenderer = &standRenderer;
    faced.SetTileValues(ETileSuit::Wind, 1);
    // The object's name is part of the message, so the count cannot pick up an error from another
    // tile.
    EXPECT_EQ(ErrorCount("Failed to set sprites for tile FaceTile. Did you forget to call SetTileFaceSprites?"), 1u);
    EXPECT_EQ(faced.GetTileValues(), (TileValues{ETileSuit::Wind, 1}));
    EXPECT_EQ(standRenderer.sprite(), nullptr);
    auto& faces = Find<TileFaceSprites>();
    faced.SetTileFaceSprites(&faces);
    // The values have to be set again: handing over the face table comes after the failed attempt,
    // and this call puts the picture on.
    faced.SetTileValues(ETileSuit::Wind, 1);
    // Values count from 1 and the list from 0. The shared renderer ends up with the laying picture
    // of the pair.
    EXPECT_EQ(standRenderer.sprite(), faces.windTileSprites[0].layingSprite) << "value 1 of Wind is the first pair (East)";
    // The last argument picks the standing picture when true. A suit outside the enumeration
    // throws, as it does for a pool entry.
    EXPECT_THROW(faces.GetTileFaceSprite(static_cast<ETileSuit>(6), 1, true), std::out_of_range);
    EXPECT_EQ(faces.GetTileFaceSprite(ETileSuit::Dragon, 3, true), faces.dragonTileSprites[2].standingSprite);
    EXPECT_EQ(faces.dragonTileSprites.size(), 3u);
    EXPECT_EQ(faces.bonusTileSprites.size(), 8u);
}

// ---------------------------------------------------------------- Peter and Jessi

TEST_F(L093ScenarioTest, PlayersThinkInTurnAndIgnoreASlotNamedOutOfTurn) {
    Load();
    for (auto* p : engine::FindObjectsOfType<MahjongPlayerController>()) {
        // The times set in the level. The thinker below gets 2 and 5 instead, so that its turns
        // are easier to tell apart.
        EXPECT_EQ(p->thinkingTimes, (std::vector<float>{2.0f, 3.0f}));
    }
    SilenceTable();
    // A player of its own, without a hand, whom no deal reaches.
    auto& go = engine::GameObject::Create("Thinker");
    auto& thinker = go.AddComponent<MahjongPlayerController>();
    // A number that belongs to none of the three players, so no deal addresses this one and the
    // test alone drives it.
    thinker.player = static_cast<EPlayer>(7);
    thinker.thinkingTimes = {2.0f, 5.0f};
    StepSeconds(kFrame);
    std::vector<double> thoughts;
    for (int turn = 0; turn < 4; ++turn) {
        // Put back by hand before each turn: without a hand the thinker stays in Discarding, and
        // it starts to think when the hand returns while it is Drawing.
        thinker.playerState = MahjongPlayerController::EPlayerState::Drawing;
        const size_t before = spy->doneThinking.size();
        const double start = spy->now;
        thinker.OnHandReturned();
        EXPECT_EQ(thinker.playerState, MahjongPlayerController::EPlayerState::Thinking);
        ASSERT_TRUE(StepUntil([&] { return spy->doneThinking.size() > before; }, 6.0));
        // Measured from the hand's return to the event, which makes it the thinking time alone.
        thoughts.push_back(spy->doneThinking.back() - start);
        // The end of the thinking makes the row name a place within the same event, so the player
        // is already past Thinking when the step returns.
        EXPECT_EQ(thinker.playerState, MahjongPlayerController::EPlayerState::Discarding) << "the row named the slot at once";
    }
    // The list is used in turn and starts over after its last entry.
    const std::vector<double> expected = {2.0, 5.0, 2.0, 5.0};
    ASSERT_EQ(thoughts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(thoughts[i], expected[i], 0.05) << i;

    auto& slotObject = engine::GameObject::Create("SomeSlot");
    // A named slot is meant for the player who is Thinking. In the other states neither the state
    // nor the remembered slot may change, or a player would discard in another's turn.
    for (auto state : {MahjongPlayerController::EPlayerState::Drawing, MahjongPlayerController::EPlayerState::Discarding,
                       MahjongPlayerController::EPlayerState::NotActive}) {
        thinker.playerState = state;
        thinker.discardSlotTransform = nullptr;
        thinker.OnDiscardTile(Event::NotifyDiscardTileArgs(&slotObject.transform()));
        EXPECT_EQ(thinker.playerState, state);
        EXPECT_EQ(thinker.discardSlotTransform.get(), nullptr);
    }
}

TEST_F(L093ScenarioTest, ATileStandsInAPlayersHandAndLiesFaceUpInItsPlace) {
    Load();
    MahjongPlayerController* peter = nullptr;
    for (auto* p : engine::FindObjectsOfType<MahjongPlayerController>())
        if (p->player == EPlayer::Peter) peter = p;
    ASSERT_NE(peter, nullptr);
    ASSERT_TRUE(StepUntil([&] { return peter->playerState == MahjongPlayerController::EPlayerState::Thinking; }, 30.0));
    // Remembered here because the same tile is checked again after the player has put it down.
    auto* held = peter->heldTile.get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->tileState, ETileState::Standing);
    EXPECT_EQ(held->transform().parent(), peter->tileContainer.get());
    ASSERT_TRUE(StepUntil([&] { return peter->playerState == MahjongPlayerController::EPlayerState::NotActive; }, 10.0));
    EXPECT_EQ(held->tileState, ETileState::LayingFaceUp);
    // The player still knows the slot after its turn, so it can be compared with the tile's new
    // parent.
    EXPECT_EQ(held->transform().parent(), peter->discardSlotTransform.get());
}

TEST_F(L093ScenarioTest, APlayerWithoutThinkingTimesIsRefusedWhenItStarts) {
    Load();
    auto& go = engine::GameObject::Create("NoThoughts");
    auto& player = go.AddComponent<MahjongPlayerController>();
    player.player = EPlayer::Jessi;
    // The check of the list runs at the start, so the error is there after one frame. The deal
    // below must then leave this player NotActive.
    StepSeconds(kFrame);
    EXPECT_EQ(ErrorCount("MahjongPlayerController on NoThoughts has no thinkingTimes: that player does not play."), 1u);
    // A deal to Jessi reaches it without a thought to start.
    Find<MahjongWallController>().nextPlayer = EPlayer::Jessi;
    Find<MahjongWallController>().DrawNextTile();
    // Long enough for a deal to have set the player going if it still took part.
    StepSeconds(3.0);
    EXPECT_EQ(player.playerState, MahjongPlayerController::EPlayerState::NotActive);
}

// ---------------------------------------------------------------- Adam's turn timer

TEST_F(L093ScenarioTest, TheTurnTimerEmptiesOverThreeSecondsAndARestartSendsOnce) {
    Load();
    auto& timer = Find<MahjongAdamTurnTimerController>();
    EXPECT_FLOAT_EQ(timer.Fill(), 0.0f) << "empty until Adam's first turn";
    // Without the wall no turn of the scene's players ends during the measurement, so the events
    // counted come from the timer.
    SilenceTable();
    const size_t before = spy->doneThinking.size();
    const double start = spy->now;
    timer.OnStartAdamTurn();
    StepSeconds(1.5);
    // Half of the three seconds are gone, so half of the bar is left. The tolerance of 0.02 is
    // about 0.06 s.
    EXPECT_NEAR(timer.Fill(), 0.5f, 0.02f);
    StepSeconds(0.5);
    // Restarted two seconds into the first turn: the bar is full again and the first turn's ending
    // must not come, though it was due one second from now.
    timer.OnStartAdamTurn();
    const double second = spy->now;
    EXPECT_FLOAT_EQ(timer.Fill(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return spy->doneThinking.size() > before; }, 4.0));
    // Timed from the restart. If the first turn were still running, its event would arrive after
    // about 1 s and fail this.
    EXPECT_NEAR(spy->doneThinking.back() - second, 3.0, 0.05);
    // Steps on past the end, so that a second event would be seen as well.
    StepSeconds(2.0);
    EXPECT_EQ(spy->doneThinking.size(), before + 1) << "the killed turn never ends";
    EXPECT_GT(second - start, 1.9);
}

// ---------------------------------------------------------------- the discard row

TEST_F(L093ScenarioTest, DiscardPlacesFillInOrderHoldTheLastAndStepBackForADomino) {
    Load();
    auto& go = engine::GameObject::Create("FivePlaces");
    auto& row = go.AddComponent<MahjongDiscardController>();
    std::vector<engine::Transform*> places;
    for (int i = 0; i < 5; ++i) {
        auto& p = engine::GameObject::Create("Place" + std::to_string(i), &go.transform());
        places.push_back(&p.transform());
        row.discardSlots.emplace_back(&p.transform());
    }
    // Ends n thoughts on the row and returns the index of the place named for each, or -1 if none
    // of the five was. Places are matched by pointer, so an answer from the scene's own row does
    // not count.
    auto named = [&](int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            const size_t before = spy->discardSlots.size();
            row.OnDoneThinking();
            // The scene's own row answers too; ours is the last one registered.
            int index = -1;
            for (size_t s = before; s < spy->discardSlots.size(); ++s)
                for (int k = 0; k < 5; ++k)
                    if (spy->discardSlots[s] == places[static_cast<size_t>(k)]) index = k;
            out.push_back(index);
        }
        return out;
    };
    // The sixth thought finds no further place and names the last one again.
    EXPECT_EQ(named(6), (std::vector<int>{0, 1, 2, 3, 4, 4}));
    row.OnSpecialTakeDomino();
    // The index rests on 4 after the last place. The domino takes it back to 3, so place 3 is
    // named next and then 4.
    EXPECT_EQ(named(2), (std::vector<int>{3, 4})) << "from the last place, one back, then the last again";
    // Index 3 means place 3 would be next; after the step back it is place 2.
    row.discardSlotIndex = 3;
    row.OnSpecialTakeDomino();
    EXPECT_EQ(named(1), (std::vector<int>{2}));
    row.discardSlotIndex = 0;
    row.OnSpecialTakeDomino();
    EXPECT_EQ(row.discardSlotIndex, 0) << "never before the first place";
    EXPECT_EQ(named(1), (std::vector<int>{0}));
}

TEST_F(L093ScenarioTest, ARowOfOnePlaceIsRefusedWhenItStarts) {
    Load();
    auto& go = engine::GameObject::Create("OnePlace");
    auto& row = go.AddComponent<MahjongDiscardController>();
    // The object's own transform is its single place, which makes it easy to recognise below.
    row.discardSlots.emplace_back(&go.transform());
    StepSeconds(kFrame);
    EXPECT_EQ(ErrorCount("MahjongDiscardController on OnePlace needs at least two discardSlots; it names 1."), 1u);
    const size_t before = spy->discardSlots.size();
    // Both commands go through the container, as in play, rather than to the row directly. A
    // refused row must not answer either of them.
    User().Send<Command::SpecialTakeDominoCommand>();
    User().Send<Command::DoneThinkingCommand>();
    // The scene's own row may still name places; the loop looks at the new ones alone and checks
    // that this row's place is not among them.
    for (size_t s = before; s < spy->discardSlots.size(); ++s) EXPECT_NE(spy->discardSlots[s], &go.transform());
}

// ---------------------------------------------------------------- Adam's revealed tiles

TEST_F(L093ScenarioTest, EachDominoHidesARevealedTileFromTheLastAndMovesTheRow) {
    Load();
    auto& hand = Find<MahjongAdamRevealedHandController>();
    ASSERT_EQ(hand.revealedTiles.size(), 4u);
    EXPECT_EQ(hand.currentTileIndex, 3);
    // The starting position: each domino moves the row by tileSpacing, so the expected shift is
    // measured from here.
    const float x = hand.tileContainer->localPosition().x;
    for (int i = 3; i >= 0; --i) {
        User().Send<Command::TakeDominoCommand>();
        EXPECT_FALSE(hand.revealedTiles[static_cast<size_t>(i)]->gameObject().activeSelf()) << i;
        // The next tile to the left is still shown, so one domino hides one tile. Tile 0 has no
        // such neighbour.
        if (i > 0) {
            EXPECT_TRUE(hand.revealedTiles[static_cast<size_t>(i - 1)]->gameObject().activeSelf());
        }
    }
    EXPECT_NEAR(hand.tileContainer->localPosition().x, x + 4 * hand.tileSpacing, 1e-4f);
    // With no tile left the index is -1. Another domino must neither move the row nor count
    // further down.
    User().Send<Command::TakeDominoCommand>();
    EXPECT_NEAR(hand.tileContainer->localPosition().x, x + 4 * hand.tileSpacing, 1e-4f) << "a fifth changes nothing";
    EXPECT_EQ(hand.currentTileIndex, -1);
}

// ---------------------------------------------------------------- Adam's hand

TEST_F(L093ScenarioTest, AdamsHandChoosesASlotAndOnlyExactlyRightHoldsRight) {
    Load();
    auto& adam = Adam();
    EXPECT_EQ(adam.freeSlot, AdamMahjongMainActorController::ETileSlot::Right);
    // Adam can choose once the dealt tile stands in his right slot and the hand points at it.
    ASSERT_TRUE(StepUntil([&] { return adam.playerState == AdamMahjongMainActorController::EMahjongPlayerState::Thinking; }, 8.0));
    EXPECT_EQ(adam.hoveredSlot, AdamMahjongMainActorController::ETileSlot::Right) << "pointing at the tile just laid";
    EXPECT_NE(adam.rightTile.get(), nullptr);
    EXPECT_EQ(adam.rightTile->tileState, ETileState::Standing);
    // Close to the right is not enough: x = 0.9 with a little y does not count as holding, while
    // exactly (1, 0) does. Letting go, (0, 0), ends it.
    adam.PerformMove({0.9f, 0.1f});
    EXPECT_FALSE(adam.thinkingHoldingRight);
    adam.PerformMove({1.0f, 0.0f});
    EXPECT_TRUE(adam.thinkingHoldingRight);
    adam.PerformMove({0.0f, 0.0f});
    EXPECT_FALSE(adam.thinkingHoldingRight);
    // To the left slot; a discard named during the travel is carried out once, on arrival.
    adam.PerformMove({-0.9f, 0.1f});
    // On the way between the slots the hand points at neither of them, so a discard cannot tell
    // yet which tile is meant.
    EXPECT_EQ(adam.hoveredSlot, AdamMahjongMainActorController::ETileSlot::None);
    auto& slot = engine::GameObject::Create("TravelSlot");
    slot.transform().SetPosition({0, 0.6f, 0});
    adam.OnDiscardTile(Event::NotifyDiscardTileArgs(&slot.transform()));
    EXPECT_TRUE(adam.bufferDiscardTile);
    // The discard is noted but not begun: Adam stays in Thinking until the hand has reached the
    // left slot.
    EXPECT_EQ(adam.playerState, AdamMahjongMainActorController::EMahjongPlayerState::Thinking);
    ASSERT_TRUE(StepUntil([&] { return adam.playerState != AdamMahjongMainActorController::EMahjongPlayerState::Thinking; }, 2.0));
    EXPECT_FALSE(adam.bufferDiscardTile);
    // The tile under the hand leaves, so the left slot is the free one for the next deal.
    EXPECT_EQ(adam.freeSlot, AdamMahjongMainActorController::ETileSlot::Left);
    EXPECT_EQ(M().AdamWaitingTile.Value(), adam.rightTile->GetTileValues()) << "the kept right tile is the one he waits for";
    ASSERT_TRUE(StepUntil([&] { return adam.playerState == AdamMahjongMainActorController::EMahjongPlayerState::FreeMove; }, 5.0));
    // The tile that started in the left slot is the one put down, face up, in the place that was
    // named.
    EXPECT_EQ(adam.initialTile->transform().parent(), &slot.transform());
    EXPECT_EQ(adam.initialTile->tileState, ETileState::LayingFaceUp);
}

// ---------------------------------------------------------------- a second visit

TEST_F(L093ScenarioTest, ASecondVisitStartsFromAFreshModel) {
    Load();
    // Both model values are moved away from their starting values, so that anything carried over
    // into the second visit would show.
    User().Send<Command::SwitchAdamWaitingTileCommand>(TileValues{ETileSuit::Circle, 4});
    User().Send<Command::SwitchAdamStateCommand>(EAdamState::PlayingDominoes);
    // Loads the level directly instead of through Load, since this test needs no second spy.
    LoadLevel("L093");
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Introduction"); }, 2.0));
    EXPECT_EQ(M().AdamState.Value(), EAdamState::PlayingMahjong);
    EXPECT_EQ(M().AdamWaitingTile.Value(), (TileValues{ETileSuit::Dragon, 3})) << "the tile the hand holds again";
    // The bubble shows its own tile, so it is checked separately from the model's value.
    EXPECT_EQ(Find<MahjongAdamThinkingBubbleController>().bubbleWaitingTile->GetTileValues(), (TileValues{ETileSuit::Dragon, 3}));
}

}  // namespace
