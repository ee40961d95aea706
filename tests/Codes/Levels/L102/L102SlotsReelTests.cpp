// The slot reel on its own: the build from its templates (each used once, a short list leaves a
// gap below), the rows after a stop before any wrap and after wraps (h + 1, h + 2, h + 3 mod n),
// the flash timing, and a reel without templates.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Codes/Levels/L102/Gameplay/SlotsColumn.h"
#include "Codes/Levels/L102/Gameplay/SlotsTile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

using Codes::Levels::L102::Gameplay::SlotsColumn;
using Codes::Levels::L102::Gameplay::SlotsTile;
using ETileType = SlotsTile::ETileType;

// The name is unique for each symbol, but the type wraps at 7, so templates 7 and 8 carry the
// types of 0 and 1. Tests that look for repeats therefore compare names. The two colours differ so
// that a lit tile can be told from an unlit one by its renderer alone.
std::shared_ptr<engine::Prefab> TileTemplate(int symbol) {
    return std::make_shared<engine::Prefab>("Tile" + std::to_string(symbol), [symbol](engine::GameObject& root) {
        auto& tile = root.AddComponent<SlotsTile>();
        tile.tileType = static_cast<ETileType>(symbol % 7);
        tile.tileRenderer = &root.AddComponent<engine::SpriteRenderer>();
        tile.defaultColor = engine::Color(1, 1, 1, 1);
        tile.flashColor = engine::Color(1, 0, 0, 1);
    });
}

class SlotsReelTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts its own engine before its
    // first object is created.
    engine::HeadlessEngine headless;

    // Callers read the built tiles as soon as this returns, so the container, stop target and
    // templates must all be set before the single step at the end. The fixed seed makes random
    // draws repeat from run to run.
    SlotsColumn& MakeReel(int templates, float stopY = 0.0f) {
        engine::Random::InitState(3);
        auto& reel = engine::GameObject::Create("Reel1");
        auto& container = engine::GameObject::Create("Tiles", &reel.transform());
        auto& stop = engine::GameObject::Create("StopTarget", &reel.transform());
        stop.transform().SetLocalPosition({0, stopY, 0});
        auto& column = reel.AddComponent<SlotsColumn>();
        column.tileContainer = &container;
        column.stopTarget = &stop;
        for (int i = 0; i < templates; ++i) column.tilePrefabs.push_back(TileTemplate(i));
        headless.step();
        return column;
    }
    // Compares addresses, not symbols. A tile outside the list gives -1, which no test expects as
    // an index, so a wrong row fails.
    static int IndexOf(const SlotsColumn& column, const SlotsTile* tile) {
        for (size_t i = 0; i < column.tiles.size(); ++i)
            if (column.tiles[i].get() == tile) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SlotsReelTest, TheBuildUsesEachTemplateOnceAndAShortListLeavesAGap) {
    struct Case {
        int templates;
        size_t built;
    };
    // With 9 templates the build stops at 7 tiles. With 4, the last tile sits at -9.9 while the
    // wrap height stays at 7 * 3.3 = 23.1 below zero, which is the gap.
    for (const Case c : {Case{7, 7}, Case{9, 7}, Case{4, 4}}) {
        auto& reel = MakeReel(c.templates);
        ASSERT_EQ(reel.tiles.size(), c.built) << c.templates << " templates";
        std::set<std::string> names;
        for (size_t i = 0; i < reel.tiles.size(); ++i) {
            names.insert(reel.tiles[i]->gameObject().name());
            EXPECT_NEAR(reel.tiles[i]->transform().localPosition().y, -3.3f * static_cast<float>(i), 1e-4);
        }
        EXPECT_EQ(names.size(), c.built) << "a template shown twice";
        // The wrap height comes from numTiles, not from the tiles built.
        EXPECT_NEAR(reel._lowerBoundY, -23.1f, 1e-4);
        EXPECT_EQ(reel.highestTile.get(), reel.tiles.front().get());
    }
}

TEST_F(SlotsReelTest, AStopBeforeAnyWrapAlignsTheFirstTileAndReadsTheNextThree) {
    auto& reel = MakeReel(7, 2.0f);
    // No frame runs between start and stop, so nothing has wrapped and tile 0 is still the
    // highest. The rows can be read at once, while the tiles need the frames below to settle on
    // the stop target.
    reel.StartSpin();
    reel.StopSpin();
    EXPECT_EQ(IndexOf(reel, reel.GetTopTile()), 1);
    EXPECT_EQ(IndexOf(reel, reel.GetCenterTile()), 2);
    EXPECT_EQ(IndexOf(reel, reel.GetBottomTile()), 3);
    headless.step(30);
    EXPECT_NEAR(reel.tiles[0]->transform().localPosition().y, 2.0f, 1e-3);
    EXPECT_NEAR(reel.tiles[1]->transform().localPosition().y, 2.0f - 3.3f, 1e-3);
}

TEST_F(SlotsReelTest, AfterWrapsTheRowsFollowTheHighestTileAroundTheList) {
    auto& reel = MakeReel(7);
    reel.StartSpin();
    std::set<const SlotsTile*> highest;
    // The set holds distinct tiles, so three entries need at least two changes of the highest tile
    // within 90 frames.
    for (int frame = 0; frame < 90; ++frame) {
        headless.step();
        highest.insert(reel.highestTile.get());
    }
    EXPECT_GE(highest.size(), 3u) << "the highest tile changes many times in a spin";
    // Force each highest index in turn and read the rows.
    for (int h = 0; h < 7; ++h) {
        reel.highestTile = reel.tiles[static_cast<size_t>(h)];
        // No frame runs inside this loop, so the forced tile stays in place, and each repeated
        // stop has to pick its rows afresh. For h = 5 they are 6, 0 and 1.
        reel.StopSpin();
        EXPECT_EQ(IndexOf(reel, reel.GetTopTile()), (h + 1) % 7) << "h " << h;
        EXPECT_EQ(IndexOf(reel, reel.GetCenterTile()), (h + 2) % 7) << "h " << h;
        EXPECT_EQ(IndexOf(reel, reel.GetBottomTile()), (h + 3) % 7) << "h " << h;
    }
    EXPECT_FALSE(reel.spinning);
    EXPECT_EQ(reel.spinSpeed, 0.0f);
}

TEST_F(SlotsReelTest, AFlashLightsThreeTimesAndASpinEndsItAtOnce) {
    auto& reel = MakeReel(7);
    auto& tile = *reel.tiles[0];
    auto& renderer = *tile.tileRenderer;
    tile.FlashTile();
    EXPECT_EQ(renderer.color(), tile.flashColor);
    // FlashTile lights the tile within the call, so the first flash is counted here and the loop
    // adds only changes from unlit to lit.
    int lit = 1;
    bool wasLit = true;
    for (int frame = 0; frame < 200; ++frame) {  // 3.3 s at 60 Hz
        headless.step();
        const bool isLit = renderer.color() == tile.flashColor;
        if (isLit && !wasLit) ++lit;
        wasLit = isLit;
    }
    EXPECT_EQ(lit, 3);
    EXPECT_FALSE(tile.flickerOn);
    EXPECT_EQ(tile.flashCount, 0);
    tile.FlashTile();
    reel.StartSpin();
    EXPECT_EQ(renderer.color(), tile.defaultColor);
    // Restoring the colour is not enough: a flash step still pending could light the tile again
    // during these frames.
    headless.step(40);
    EXPECT_EQ(renderer.color(), tile.defaultColor) << "the cancelled flash came back";
}

TEST_F(SlotsReelTest, AReelWithoutTemplatesSaysSoAndNeitherSpinsNorStops) {
    // The capture has to exist before MakeReel, because the warning is logged while the reel is
    // being built.
    engine::LogCapture log;
    auto& reel = MakeReel(0);
    EXPECT_TRUE(reel.tiles.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "SlotsColumn: the reel Reel1 has no tile templates"));
    reel.StartSpin();
    reel.StopSpin();
    EXPECT_FALSE(reel.spinning);
    EXPECT_EQ(reel.GetTopTile(), nullptr);
}

}  // namespace
