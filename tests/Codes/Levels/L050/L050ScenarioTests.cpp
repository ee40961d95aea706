// Level "L050" played headless and seeded: the block game's board, shape, driver and ranking,
// the single-block game, Johnny's reactions and hypnosis, his pranks, and how the TV ends the
// level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L050/Container/Game/SingleTetris.h"
#include "Codes/Levels/L050/Container/RoommateTvContainer.h"
#include "Codes/Levels/L050/Container/TetrisGame/TetrisGame.h"
#include "Codes/Levels/L050/Container/TvApp/RoommateTvApp.h"
#include "Codes/Levels/L050/Container/ViewController/SofaControllers.h"
#include "Codes/Levels/L050/L050LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/WorldText.h"

namespace {

using namespace Codes::Levels::L050;
using namespace Codes::Levels::L050::Container;
using namespace Codes::Levels::L050::Container::TetrisGame;
using Codes::Levels::L050::Container::Game::SingleTetris;
using Codes::Levels::L050::Container::TvApp::RoommateAnimTvPage;
using Codes::Levels::L050::Container::TvApp::RoommateTvAppManager;
using Codes::Levels::L050::Container::ViewController::JohnnyHandController;
using Codes::Levels::L050::Container::ViewController::JohnnyInSofaController;
using engine::Vector3;
using Mode = RoommateTvAppManager::EControlMode;
using Power = RoommateTvAppManager::ERunningStatus;

class L050ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L050");
        flow = &Find<L050LevelFlow>();
        tv = &Find<RoommateTvAppManager>();
        anim = &Find<RoommateAnimTvPage>();
        model = &Find<TetrisGameModel>();
        game = dynamic_cast<TetrisGameManager*>(tv->tvGame.get());
        ranking = Find<TetrisGameController>().tetrisRanking.get();
        johnny = &Find<JohnnyInSofaController>();
        hand = &Find<JohnnyHandController>();
    }
    bool InState(const char* state) const { return flow->IsInState(state); }
    // A shape of single blocks at board cells (tagged as the board's), under the board's root.
    engine::GameObject& Shape(const std::vector<std::pair<float, float>>& cells, Vector3 pivot = {0, 0, 0}) {
        auto& go = engine::GameObject::Create("TestShape", model->mapRoot.get());
        for (auto [x, y] : cells) {
            auto& b = engine::GameObject::Create("Block", &go.transform());
            b.SetTag(kBlockTag);
            b.transform().SetLocalPosition({x, y, 0});
        }
        auto& p = engine::GameObject::Create("Pivot", &go.transform());
        p.transform().SetLocalPosition(pivot);
        return go;
    }
    void Place(const std::vector<std::pair<float, float>>& cells) { model->PlaceShape(Shape(cells)); }
    std::string JohnnyClip() const {
        auto* spine = johnny->spineController.get();
        auto* skeleton = spine ? spine->skeletonAnimation.get() : nullptr;
        auto entry = skeleton ? skeleton->state().GetCurrent(0) : nullptr;
        return entry ? entry->animation().name : "";
    }
    void Tv(int channel, Mode mode, Power power) {
        tv->channelIndex = channel;
        tv->controlMode = mode;
        tv->runningStatus = power;
    }

    L050LevelFlow* flow = nullptr;
    RoommateTvAppManager* tv = nullptr;
    RoommateAnimTvPage* anim = nullptr;
    TetrisGameModel* model = nullptr;
    TetrisGameManager* game = nullptr;
    JohnnyInSofaController* johnny = nullptr;
    JohnnyHandController* hand = nullptr;
    TetrisRanking* ranking = nullptr;
};

// ---- the board

struct CellCase {
    const char* name;
    float x, y;
    bool valid;
};
class L050BoardValidity : public L050ScenarioTest, public testing::WithParamInterface<CellCase> {};

// A block is valid on columns 0 to 9 and rows 0 to 21 of an empty cell; cells round half to even.
TEST_P(L050BoardValidity, ABlockIsValidOnlyInsideTheBoard) {
    Load();
    EXPECT_EQ(model->IsShapePositionValid(Shape({{GetParam().x, GetParam().y}})), GetParam().valid);
}
INSTANTIATE_TEST_SUITE_P(Cells, L050BoardValidity,
                         testing::Values(CellCase{"ColumnMinus1", -1, 3, false}, CellCase{"Column0", 0, 3, true}, CellCase{"Column9", 9, 3, true},
                                         CellCase{"Column10", 10, 3, false}, CellCase{"Row21", 4, 21, true}, CellCase{"Row22", 4, 22, false},
                                         CellCase{"RowMinus1", 4, -1, false}, CellCase{"EightAndAHalfRoundsToEight", 8.5f, 3, true},
                                         CellCase{"NineAndAHalfRoundsToTen", 9.5f, 3, false}, CellCase{"MinusSixTenthsRoundsToMinusOne", -0.6f, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(L050ScenarioTest, CellsRoundHalvesToEvenAndAnOccupiedCellIsInvalid) {
    for (auto [v, x, y] : {std::tuple{Vector3(2.5f, 3.5f, 7), 2.0f, 4.0f}, {Vector3(-2.5f, -0.4f, 0), -2.0f, 0.0f}, {Vector3(3.5f, 2.5f, 0), 4.0f, 2.0f}}) {
        const auto r = Vector3Extension::RoundToVector2(v);
        EXPECT_EQ(r.x, x);
        EXPECT_EQ(r.y, y);
    }
    Load();
    Place({{3.5f, 2.5f}});
    EXPECT_NE(model->BlockAt(4, 2), nullptr);
    EXPECT_FALSE(model->IsShapePositionValid(Shape({{4, 2}})));
    EXPECT_TRUE(Shape({}).transform().childCount() == 1 && model->IsShapePositionValid(Shape({})));
}

// Two full rows with a partly filled row between them: both go (20 points, two cleared lines),
// the row between drops one, the row above drops two; the score label changes at once.
TEST_F(L050ScenarioTest, FullRowsScoreAndTheRowsAboveDrop) {
    Load();
    std::vector<std::pair<float, float>> row0, row2;
    for (int x = 0; x < 10; ++x) {
        row0.push_back({static_cast<float>(x), 0});
        row2.push_back({static_cast<float>(x), 2});
    }
    Place({{3, 1}, {5, 3}});
    row0.insert(row0.end(), row2.begin(), row2.end());
    Place(row0);
    EXPECT_EQ(model->Score(), 20);
    EXPECT_EQ(model->ClearedLines, 2);
    EXPECT_TRUE(model->IsRemoving());
    StepSeconds(0.7);
    EXPECT_FALSE(model->IsRemoving());
    EXPECT_NE(model->BlockAt(3, 0), nullptr);
    EXPECT_NE(model->BlockAt(5, 1), nullptr);
    EXPECT_EQ(model->BlockAt(3, 1), nullptr);
    EXPECT_EQ(model->BlockAt(0, 0), nullptr);
    EXPECT_NEAR(model->BlockAt(5, 1)->transform().localPosition().y, 1.0f, 1e-4f);
}

// The speed: 0.8 s divided by 1.5 at each of the first five upgrades; the sixth and later count
// but change nothing. The preview keeps pace with the falling shape.
TEST_F(L050ScenarioTest, TheSpeedTableStopsAfterFiveUpgrades) {
    Load();
    tv->OnGameButtonClicked();
    StepSeconds(0.05);
    ASSERT_NE(game->currentTetrisShape.get(), nullptr);
    ASSERT_NE(game->nextTetrisShape.get(), nullptr);
    float expected = 0.8f;
    for (int i = 1; i <= 7; ++i) {
        game->UpgradeLevel();
        if (i <= 5) expected /= 1.5f;
        EXPECT_NEAR(game->currentSpeed, expected, 1e-5f) << i;
        EXPECT_NEAR(game->nextTetrisShape->normalStepTime, expected, 1e-5f) << i;
    }
    EXPECT_EQ(game->speedLevel, 7);
    EXPECT_EQ(LinesWith("speed upgrade to").size(), 5u);
    EXPECT_NEAR(expected, 0.105f, 1e-3f);
}

// The turn with its kick: a bar turned against the left wall is pushed right by the farthest
// block right of the pivot, against the right wall left by the farthest block left of it; a
// kicked place that is taken too undoes the turn.
struct KickCase {
    const char* name;
    float firstBlock;  // the bar's authored blocks run from here, four long; its pivot is at 0
    float pivotX;
    bool blockKick;
    float expectFirstX;  // the board x of the bar's authored first block after the turn
};
class L050RotationKick : public L050ScenarioTest, public testing::WithParamInterface<KickCase> {};
TEST_P(L050RotationKick, ATurnThatCollidesKicksTowardsTheMiddleOrIsUndone) {
    Load();
    const KickCase& c = GetParam();
    if (c.blockKick) Place({{c.pivotX < 5 ? 3.0f : 6.0f, 5}});
    // A bar of four, already turned a quarter (upright); the turn brings it back flat.
    auto& go = Shape({{c.firstBlock, 0}, {c.firstBlock + 1, 0}, {c.firstBlock + 2, 0}, {c.firstBlock + 3, 0}});
    go.transform().SetLocalPosition({c.pivotX, 5, 0});
    go.transform().Rotate({0, 0, 90}, false);
    auto& shape = go.AddComponent<TetrisShape>();
    shape.Pause();
    shape.RotateShape();
    const auto first = model->mapRoot->InverseTransformPoint(go.transform().GetChild(0)->position());
    EXPECT_NEAR(first.x, c.expectFirstX, 1e-3f);
    EXPECT_EQ(Logged("RotateShape fail"), c.expectFirstX == c.pivotX);
}
INSTANTIATE_TEST_SUITE_P(Walls, L050RotationKick,
                         testing::Values(KickCase{"LeftWallKicksRightByTheBlocksRightOfThePivot", -1, 0, false, 1},
                                         KickCase{"RightWallKicksLeftByTheBlocksLeftOfThePivot", -2, 9, false, 5},
                                         KickCase{"RightWallKickTooShortUndoes", -1, 9, false, 9},
                                         KickCase{"KickedPlaceTakenUndoes", -1, 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A landing that completes a row but leaves a block in row 20 ends the game at once (before the
// row vanishes); the shape that ended it is not resumed or placed again when the removal ends.
TEST_F(L050ScenarioTest, GameOverComesBeforeTheRowsVanishAndTheLastShapeIsNotPlacedTwice) {
    Load();
    tv->OnGameButtonClicked();
    StepSeconds(0.05);
    auto* shape = game->currentTetrisShape.get();
    ASSERT_NE(shape, nullptr);
    shape->Pause();
    std::vector<std::pair<float, float>> tower, row19;
    for (int y = 0; y < 19; ++y) tower.push_back({4, static_cast<float>(y)}), tower.push_back({5, static_cast<float>(y)});
    for (int x : {0, 1, 2, 3, 6, 7, 8, 9}) row19.push_back({static_cast<float>(x), 19});
    Place(tower);
    Place(row19);
    shape->Resume();
    ASSERT_TRUE(StepUntil([&] { return shape->isStopped; }, 3));
    EXPECT_TRUE(game->isGameOver);
    EXPECT_TRUE(ranking->gameObject().activeSelf());
    EXPECT_EQ(model->Score(), 10);
    EXPECT_TRUE(model->IsRemoving());
    StepSeconds(1.0);
    EXPECT_TRUE(shape->isStopped);
    EXPECT_EQ(game->currentTetrisShape.get(), shape);
    EXPECT_EQ(model->Score(), 10);
    EXPECT_EQ(model->ClearedLines, 1);
}

// The ranking: Johnny stays first on a tie; a best of 80 against 70 puts Adam first and unlocks
// "L050_A3"; both end Johnny's pranks.
TEST_F(L050ScenarioTest, TheRankingTieKeepsJohnnyFirst) {
    Load();
    auto& board = *ranking;
    hand->canPrank = true;
    board.ShowRanking(70, 70);
    EXPECT_EQ(board.firstScoreText->text(), "70");
    EXPECT_EQ(board.firstSpriteRenderer->sprite(), board.johnnyIcon);
    EXPECT_FALSE(hand->canPrank);
    StepSeconds(0.1);
    EXPECT_FALSE(Unlocked("L050_A3"));
    hand->canPrank = true;
    board.ShowRanking(70, 80);
    EXPECT_EQ(board.firstScoreText->text(), "80");
    EXPECT_EQ(board.secondScoreText->text(), "70");
    EXPECT_EQ(board.firstSpriteRenderer->sprite(), board.adamIcon);
    EXPECT_FALSE(hand->canPrank);
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L050_A3"));
}

// ---- Johnny

struct DecisionCase {
    const char* name;
    int channel;
    bool hypnotised, boughtRing, off, inGame;
    const char* clipAt1s6;  // what he plays 1.6 s into his reaction
};
class L050JohnnyDecision : public L050ScenarioTest, public testing::WithParamInterface<DecisionCase> {};
TEST_P(L050JohnnyDecision, JohnnyReactsByTheChannelAndHisSpell) {
    Load();
    const DecisionCase& c = GetParam();
    Tv(c.channel, c.inGame ? Mode::InGame : Mode::TVShow, c.off ? Power::Off : Power::On);
    johnny->isHypnotized = c.hypnotised;
    johnny->hasBoughtRing = c.boughtRing;
    johnny->OnJohnnyRespond();
    EXPECT_TRUE(johnny->isReacting);
    StepSeconds(1.6);
    EXPECT_EQ(JohnnyClip(), c.clipAt1s6);
}
INSTANTIATE_TEST_SUITE_P(
    Orders, L050JohnnyDecision,
    testing::Values(DecisionCase{"DramaHypnotisedLeansIn", 3, true, false, false, false, "LeanIn_Transition"},
                    DecisionCase{"DramaNotHypnotisedShakes", 3, false, false, false, false, "Turn_Transition_Reverse"},
                    DecisionCase{"DramaInGameShakes", 3, true, false, false, true, "Turn_Transition_Reverse"},
                    DecisionCase{"DramaTvOffShakes", 3, true, false, true, false, "Turn_Transition_Reverse"},
                    DecisionCase{"ShoppingHypnotisedFetchesTheRing", 4, true, false, false, false, "Walk"},
                    DecisionCase{"ShoppingRingBoughtShakes", 4, true, true, false, false, "Turn_Transition_Reverse"},
                    DecisionCase{"ShoppingNotHypnotisedShakes", 4, false, false, false, false, "Turn_Transition_Reverse"},
                    DecisionCase{"HypnosisChannelShakes", 2, true, false, false, false, "Turn_Transition_Reverse"},
                    DecisionCase{"AnimeShakes", 0, true, false, false, false, "Turn_Transition_Reverse"}),
    [](const auto& info) { return std::string(info.param.name); });

// The spell: 5 s in a row on channel 2 (a moment away starts it again); then 10 s away in total,
// paused on channel 2 and while he reacts.
TEST_F(L050ScenarioTest, TheHypnosisTimersCountWatchingAndTimeAway) {
    Load();
    johnny->SetEnabled(false);
    Tv(2, Mode::TVShow, Power::On);
    johnny->UpdateHypnosis(4.9f);
    Tv(1, Mode::TVShow, Power::On);
    johnny->UpdateHypnosis(0.01f);
    Tv(2, Mode::TVShow, Power::On);
    johnny->UpdateHypnosis(4.9f);
    EXPECT_FALSE(johnny->isHypnotized);
    johnny->UpdateHypnosis(0.1f);
    EXPECT_TRUE(johnny->isHypnotized);
    Tv(3, Mode::TVShow, Power::On);
    johnny->UpdateHypnosis(6.0f);
    Tv(2, Mode::TVShow, Power::On);
    johnny->UpdateHypnosis(20.0f);
    Tv(2, Mode::InGame, Power::On);
    johnny->UpdateHypnosis(3.0f);
    johnny->isReacting = true;
    johnny->UpdateHypnosis(5.0f);
    johnny->isReacting = false;
    EXPECT_TRUE(johnny->isHypnotized);
    EXPECT_NEAR(johnny->hypnosisStayTimer, 9.0f, 1e-4f);
    johnny->UpdateHypnosis(1.0f);
    EXPECT_FALSE(johnny->isHypnotized);
    EXPECT_EQ(johnny->hypnosisStayTimer, 0.0f);
}

// The prank: a drawn count of 1 presses two buttons, of 2 three; then the hand withdraws.
struct PrankCase {
    const char* name;
    int drawn;
    size_t presses;
};
class L050PrankPresses : public L050ScenarioTest, public testing::WithParamInterface<PrankCase> {};
TEST_P(L050PrankPresses, OnePrankPressesOneButtonMoreThanItsDraw) {
    Load();
    hand->prankCountRange = {GetParam().drawn, GetParam().drawn};
    Command::JohnnyPrankCommand allow(true);
    RoommateTvContainer::Container()->SendCommand(allow);
    StepSeconds(0.05);
    EXPECT_TRUE(hand->isPranking);
    ASSERT_TRUE(StepUntil([this] { return !hand->isPranking; }, 10));
    EXPECT_EQ(LinesWith("[ RoommateTvAppManager ]: Clicked").size(), GetParam().presses);
}
INSTANTIATE_TEST_SUITE_P(Counts, L050PrankPresses, testing::Values(PrankCase{"DrawnOne", 1, 2}, PrankCase{"DrawnTwo", 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the TV's end

struct EndCase {
    const char* name;
    int channel;
    bool inGame, off;
    bool credits;     // the credits show when the episode ends
    bool endsAtOnce;  // "End" on the episode's last frame
};
class L050TvEnd : public L050ScenarioTest, public testing::WithParamInterface<EndCase> {};
TEST_P(L050TvEnd, TheLevelEndsWhenTheAnimeChannelIsWatchedAfterTheEpisode) {
    Load();
    ASSERT_TRUE(StepUntil([this] { return InState("Interaction"); }, 5));
    const EndCase& c = GetParam();
    if (c.channel != 0) tv->ShowChannel(c.channel);
    Tv(c.channel, c.inGame ? Mode::InGame : Mode::TVShow, c.off ? Power::Off : Power::On);
    anim->durations = {3.0f, 0.2f, 0.2f};
    ASSERT_TRUE(StepUntil([this] { return anim->IsInAnimLastShow(); }, 2));
    EXPECT_EQ(anim->isShowingCredits, c.credits);
    StepSeconds(0.05);
    EXPECT_EQ(InState("End"), c.endsAtOnce);
    if (!c.endsAtOnce) {
        StepSeconds(2.0);
        EXPECT_FALSE(InState("End"));
        tv->controlMode = Mode::TVShow;
        tv->ShowChannel(0);
        tv->channelIndex = 0;
        StepSeconds(0.05);
        EXPECT_TRUE(InState("End"));
    }
    StepSeconds(0.1);
    EXPECT_EQ(Unlocked("L050_A0"), c.credits);
    EXPECT_EQ(LinesWith(" [State Machine Log] - enter End ").size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(Moments, L050TvEnd,
                         testing::Values(EndCase{"WatchingAnime", 0, false, false, false, true}, EndCase{"OnAnotherChannel", 3, false, false, true, false},
                                         EndCase{"InTheGame", 0, true, false, true, false}, EndCase{"TvOffOnTheAnime", 0, false, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the single-block game, attached to the TV in place of the block-stacking one

class L050SingleTetrisTest : public L050ScenarioTest {
protected:
    void Build(int width, int height) {
        Load();
        static auto prefab = engine::Prefab::Register("L050Test/SingleBlock", [](engine::GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>();
            root.AddComponent<TetrisBlock>();
        });
        auto& go = engine::GameObject::Create("SingleTetris");
        auto& rootObject = engine::GameObject::Create("SingleTetrisBlocks", &go.transform());
        auto& rankingObject = engine::GameObject::Create("SingleTetrisRanking", &go.transform());
        singleRanking = &rankingObject.AddComponent<TetrisRanking>();
        rankingObject.SetActive(false);
        single = &go.AddComponent<SingleTetris>();
        single->blockTemplate = prefab;
        single->blockColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
        single->containerRoot = &rootObject.transform();
        single->ranking = singleRanking;
        single->width = width;
        single->height = height;
        tv->tvGame = single;
        StepSeconds(0.05);
    }
    // Steers the falling block to `column` and lets it fall until the next block spawns.
    void Drop(int column) {
        auto* block = single->fallingBlock.get();
        ASSERT_NE(block, nullptr);
        for (int i = 0; i < single->width; ++i) single->HandleInput({-1, 0});
        for (int i = 0; i < column; ++i) single->HandleInput({1, 0});
        for (int i = 0; i < single->height + 1 && single->fallingBlock.get() == block; ++i) single->Tick(1.0f);
    }
    SingleTetris* single = nullptr;
    TetrisRanking* singleRanking = nullptr;
};

// A landing that completes its row clears it, scores one, and the blocks above move down a row.
TEST_F(L050SingleTetrisTest, AFullRowVanishesScoresOneAndTheBlocksAboveDrop) {
    Build(5, 9);
    single->EnterGame();
    Drop(0);
    Drop(0);
    for (int c = 1; c < 5; ++c) Drop(c);
    EXPECT_EQ(single->score.Value(), 1);
    ASSERT_NE(single->BlockAt(0, 8), nullptr);
    EXPECT_EQ(single->BlockAt(0, 7), nullptr);
    for (int c = 1; c < 5; ++c) EXPECT_EQ(single->BlockAt(c, 8), nullptr) << c;
    EXPECT_TRUE(Logged(" block hit block at 4, 8"));
    EXPECT_FALSE(singleRanking->gameObject().activeSelf());
    single->HandleInput({0, 1});  // up does nothing
    EXPECT_EQ(single->fallingBlock->rowIndex, 0);
}

// The game ends only when the new block's column is full: then the singleRanking shows, nothing more
// spawns, and the last landed block can no longer be steered.
TEST_F(L050SingleTetrisTest, AGameOverComesOnAFullColumnAndFreezesTheBoard) {
    Build(2, 3);
    single->EnterGame();
    for (int i = 0; i < 20 && !single->isGameOver; ++i) Drop(0);
    ASSERT_TRUE(single->isGameOver);
    EXPECT_EQ(LinesWith("The column is already full. End game.").size(), 1u);
    EXPECT_TRUE(singleRanking->gameObject().activeSelf());
    EXPECT_EQ(single->fallingBlock.get(), nullptr);
    auto* bottom = single->BlockAt(0, 2);
    ASSERT_NE(bottom, nullptr);
    single->HandleInput({1, 0});
    single->Tick(5.0f);
    EXPECT_EQ(single->BlockAt(0, 2), bottom);
    const int score = single->score.Value();
    single->ExitGame();
    EXPECT_FALSE(singleRanking->gameObject().activeSelf());
    single->EnterGame();
    EXPECT_FALSE(single->isGameOver);
    EXPECT_EQ(single->score.Value(), score);
}

}  // namespace

namespace {

// The anime's clock starts with "Introduction": its first part ends 3 s in and gives
// "Interaction", so the level never misses that move while it is still in "Entry".
TEST_F(L050ScenarioTest, TheAnimeClockStartsAtIntroductionAndItsFirstPartGivesInteraction) {
    Load();
    EXPECT_TRUE(anim->isClockRunning);
    ASSERT_TRUE(StepUntil([this] { return InState("Interaction"); }, 5));
    EXPECT_NEAR(Now(), 3.0, 2.5 / 60.0);
    EXPECT_EQ(anim->showIndex, 1);
}

// Only the hand itself entering the order zone switches its collider off (and gives the order):
// Johnny's hand crossing the zone leaves Adam's hand able to touch and order.
TEST_F(L050ScenarioTest, SomethingElseInTheOrderZoneLeavesTheHandsColliderOn) {
    Load();
    auto& actor = Find<RoommateTVMainActorController>();
    ASSERT_TRUE(StepUntil([this] { return InState("Interaction"); }, 5));
    hand->transform().SetPosition(actor.rightTrigger->transform().position());
    StepSeconds(0.2);
    EXPECT_TRUE(actor.selfCollider->enabled());
    EXPECT_FALSE(actor.isLeaving);
    actor.transform().SetPosition(actor.rightTrigger->transform().position());
    StepSeconds(0.2);
    EXPECT_FALSE(actor.selfCollider->enabled());
    EXPECT_TRUE(actor.isLeaving);
}

// The single-block game with fewer than four colours draws from those it has (said once at
// Warning); with none its blocks stay white.
TEST_F(L050SingleTetrisTest, FewerThanFourColoursAreDrawnFromWhatThereIs) {
    Build(5, 9);
    single->blockColors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    engine::LogCapture capture;
    single->EnterGame();
    for (int i = 0; i < 6; ++i) {
        auto* block = single->fallingBlock.get();
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->tintColor == engine::Color(1, 0, 0, 1) || block->tintColor == engine::Color(0, 0, 1, 1));
        Drop(i % 5);
    }
    int warnings = 0;
    for (const auto& text : capture.Texts(engine::LogType::Warning)) warnings += text.find("fewer than four") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    single->ExitGame();
    single->blockColors.clear();
    single->EnterGame();
    ASSERT_NE(single->fallingBlock.get(), nullptr);
    EXPECT_TRUE(single->fallingBlock->tintColor == engine::Color(1, 1, 1, 1));
}

// The driver's instance and its shapes are liveness references: once the game's objects are
// gone they read empty instead of dangling.
TEST_F(L050ScenarioTest, TheDriverAndItsShapesReadEmptyOnceDestroyed) {
    Load();
    tv->OnGameButtonClicked();
    StepSeconds(0.05);
    ASSERT_EQ(TetrisGameManager::Instance(), game);
    engine::Ref<TetrisShape> falling = game->currentTetrisShape;
    ASSERT_NE(falling.get(), nullptr);
    engine::Destroy(falling->gameObject());
    StepSeconds(0.02);
    EXPECT_EQ(falling.get(), nullptr);
    // The driver's reference read empty, so the preview fell in its place.
    EXPECT_NE(game->currentTetrisShape.get(), nullptr);
    engine::Destroy(game->gameObject());
    StepSeconds(0.02);
    EXPECT_EQ(TetrisGameManager::Instance(), nullptr);
}

}  // namespace

namespace {

// A slap shakes the hand's inner part about its own origin and sends the hand home: the finger
// keeps its place on the hand, and a finger's click under way still ends the prank's press.
TEST_F(L050ScenarioTest, ASlapShakesTheHandButLeavesItsFingerInPlace) {
    Load();
    auto* finger = hand->finger.get();
    ASSERT_NE(finger, nullptr);
    const Vector3 before = hand->transform().InverseTransformPoint(finger->position());
    hand->Hit();
    StepSeconds(0.5);
    const Vector3 after = hand->transform().InverseTransformPoint(finger->position());
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NE(hand->handAnimationContainer.get(), finger);
}

}  // namespace
