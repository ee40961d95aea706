// The pause menu's sticker units and their controllers: the page layout (lines, depths, icons
// spread on one line), the collected unit moving to the end, the scattered top bar, its fall,
// close and reset, and what an achieved sticker shows where.
#include <gtest/gtest.h>

#include <cmath>

#include "StickerFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace sticker_test;
using engine::Vector3;

// Adds nothing of its own; the menu, the top bar and the unit accessors used below come with
// StickerFixture.
class StickerUnitsTest : public StickerFixture {};

// Tolerance for positions that are set directly. Positions and angles reached by a tween are
// compared with the wider 0.01 and 0.05.
constexpr float kEps = 1e-3f;

}  // namespace

TEST_F(StickerUnitsTest, PageUnitsStackByLinesAndSpreadTheirIconsOnOneLine) {
    // Has to be set before the load, because the page is already laid out from these counts when
    // LoadPauseMenu returns.
    lineCounts = {2, 1, 3, 1};
    LoadPauseMenu();
    ASSERT_EQ(menuController->stickerUnits.size(), 4u);
    // y: 320, then down by 55 x (lines + 1 empty line) of the units above.
    const float ys[] = {320.0f, 155.0f, 45.0f, -175.0f};
    // The counts 2, 1, 3 give steps down of 3, 2 and 4 lines: 320 - 165 = 155, 155 - 110 = 45, 45
    // - 220 = -175. The last unit's own count moves nothing, as no unit lies below it.
    for (size_t i = 0; i < 4; ++i) {
        Vector3 p = AS::AnchoredPosition3D(MenuUnit(i)->transform());
        EXPECT_NEAR(p.x, -600.0f, kEps) << i;
        EXPECT_NEAR(p.y, ys[i], kEps) << i;
        // The depths run from -10 to -13, so no two units share one.
        EXPECT_NEAR(p.z, -10.0f - static_cast<float>(i), kEps) << i;
    }
    // Icons at t = 0, 1/3, 2/3, 1 from the first icon (-550, 300) to the last (-550, -195).
    for (size_t i = 0; i < 4; ++i) {
        Vector3 icon = MenuUnit(i)->sticker->transform().position();
        EXPECT_NEAR(icon.x, -550.0f, kEps) << i;
        // The step is -495 / 3 = -165, which gives 300, 135, -30 and -195. The icons are evenly
        // spaced even though the units under them are not.
        EXPECT_NEAR(icon.y, 300.0f + (-195.0f - 300.0f) * static_cast<float>(i) / 3.0f, kEps) << i;
        EXPECT_NEAR(MenuUnit(i)->sticker->transform().localPosition().z, 0.0f, kEps);
        EXPECT_NEAR(AS::AnchoredPosition3D(MenuUnit(i)->stickerBg->transform()).z, 2.0f, kEps);
        // The outline has to follow its icon to the spread height, or it would stay behind at the
        // unit's own offset.
        EXPECT_NEAR(MenuUnit(i)->stickerBg->transform().position().y, icon.y, kEps);
    }
    // The units found again among the root's children lay out the same way.
    MenuUnit(2)->sticker->transform().SetLocalPosition({50.0f, -20.0f, 0.0f});
    // The icon was just put back at the plain offset of its unit, 45 - 20 = 25 in height. The
    // refresh has to bring it to 300 - 330 = -30 again.
    menuController->RefreshStickerPosWhenTextChanged();
    EXPECT_NEAR(MenuUnit(2)->sticker->transform().position().y, 300.0f - 495.0f * 2.0f / 3.0f, kEps);
}

TEST_F(StickerUnitsTest, ASingleUnitKeepsItsIconWhereItsLayoutPutsIt) {
    // The capture is created before the load because the message is logged while the menu loads.
    engine::LogCapture log;
    LoadPauseMenu(1);
    // The spread places icon i at i / (count - 1), which has no value for one unit, so the first
    // position is taken as it is.
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "stickerTotalCount <= 1, use firstStickerPos."));
    EXPECT_NEAR(MenuUnit(0)->sticker->transform().position().x, -550.0f, kEps);
    EXPECT_NEAR(MenuUnit(0)->sticker->transform().position().y, 300.0f, kEps);
}

TEST_F(StickerUnitsTest, ACollectedUnitMovesToTheEndWithoutMovingOnThePage) {
    LoadPauseMenu();
    // Units and positions are remembered by their original index, so that the checks after the
    // reordering can tell which unit stands where.
    AS::GeneralMenuStickerUnit* units[] = {MenuUnit(0), MenuUnit(1), MenuUnit(2), MenuUnit(3)};
    Vector3 before[4];
    for (int i = 0; i < 4; ++i) before[i] = AS::AnchoredPosition3D(units[i]->transform());

    units[1]->OnCollectedTopSticker();
    // Unit 1 goes last and the others close up without changing their relative order.
    const int order[] = {0, 2, 3, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(menuController->stickerUnits[i].get(), units[order[i]]) << i;
        Vector3 p = AS::AnchoredPosition3D(menuController->stickerUnits[i]->transform());
        // Depth belongs to the place in the list, not to the unit: unit 2 goes from -12 to -11 and
        // the collected unit from -11 to -13, while x and y stay with the unit.
        EXPECT_NEAR(p.z, -10.0f - static_cast<float>(i), kEps);
        EXPECT_NEAR(p.x, before[order[i]].x, kEps);
        EXPECT_NEAR(p.y, before[order[i]].y, kEps);
    }
    // The lookup goes by key, so it still finds the unit at its new index; an unknown key gives
    // null.
    EXPECT_EQ(menuController->GetStickerUnit("L001_A1"), units[1]);
    EXPECT_EQ(menuController->GetStickerUnit("L404_A0"), nullptr);

    // A unit that is not in the list: a warning, nothing moves.
    engine::LogCapture log;
    auto& stray = engine::GameObject::Create("Stray").AddComponent<LinesMenuStickerUnit>();
    menuController->MoveStickerToBottom(&stray);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "can not find sticker unit Stray"));
    EXPECT_EQ(menuController->stickerUnits[3].get(), units[1]);
}

TEST_F(StickerUnitsTest, TheTopBarScattersItsStickersFromTheCorner) {
    LoadPauseMenu();
    ASSERT_EQ(top->topStickerUnits.size(), 4u);
    const float xs[] = {-460.0f, -340.0f, -220.0f, -100.0f};
    const float zs[] = {2.0f, 4.0f, 2.0f, 4.0f};
    // The stickers stand 120 apart, ending 100 from the corner, and neighbours alternate between
    // two depths.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(top->homePositions[i].x, xs[i], kEps) << i;
        EXPECT_NEAR(top->homePositions[i].z, zs[i], kEps) << i;
        // The height varies within 10 units of -100, so a range is checked instead of one value.
        EXPECT_GE(top->homePositions[i].y, -110.0f - kEps);
        EXPECT_LE(top->homePositions[i].y, -90.0f + kEps);
        // Raised and nearer the camera until the debut.
        Vector3 p = AS::AnchoredPosition3D(TopUnit(i)->transform());
        EXPECT_NEAR(p.x, xs[i], kEps);
        EXPECT_NEAR(p.z, zs[i] - 300.0f, kEps);
        // The raise has a spread of its own, 90 to 110, and is measured from this sticker's home
        // height rather than from -100.
        EXPECT_GE(p.y - top->homePositions[i].y, 90.0f - kEps);
        EXPECT_LE(p.y - top->homePositions[i].y, 110.0f + kEps);
    }
    EXPECT_EQ(top->GetTopStickerHint("L001_A2"), TopUnit(2));
    EXPECT_EQ(top->GetTopStickerHint("L404_A0"), nullptr);
}

// The debut fall, the close and the reset run on the unscaled clock: the pause menu shows them
// while the game is paused.
TEST_F(StickerUnitsTest, TheTopBarFallsHomeClosesUpAndResets) {
    LoadPauseMenu();
    // At scale 0 a tween on the scaled clock would not advance, and the checks below would find
    // the stickers still raised.
    engine::Time::SetTimeScale(0.0f);
    top->OnDebuted();
    // That is 135 frames, 2.25 s, against at most 2.2 s for the slowest sticker.
    e.step(60 * 2 + 15);  // the 2 s fall after at most 0.2 s of delay
    for (size_t i = 0; i < 4; ++i) {
        Vector3 p = AS::AnchoredPosition3D(TopUnit(i)->transform());
        EXPECT_NEAR((p - top->homePositions[i]).magnitude(), 0.0f, 0.01f) << i;
        Vector3 angles = TopUnit(i)->transform().localEulerAngles();
        // Wraps the difference into -180..180, so that angles on both sides of a full turn count
        // as close: 359.98 + 540 = 899.98, modulo 360 is 179.98, minus 180 is -0.02.
        EXPECT_NEAR(std::fmod(angles.z - top->homeRotations[i].z + 540.0f, 360.0f) - 180.0f, 0.0f, 0.05f) << i;
    }
    top->Close();
    // The close lifts the stickers by 300 within one second; the 61st frame is a margin.
    e.step(61);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(AS::AnchoredPosition3D(TopUnit(i)->transform()).y, top->homePositions[i].y + 300.0f, 0.01f);

    const Vector3 home0 = top->homePositions[0];
    top->ForceResetStickerPos();
    EXPECT_EQ(top->homePositions[0], home0) << "home stays the layout of the creation";
    // The reset restores the raised pose from before the debut. Its depth offset is the fixed 300,
    // so it can be checked exactly, unlike the height.
    EXPECT_NEAR(AS::AnchoredPosition3D(TopUnit(0)->transform()).z, home0.z - 300.0f, kEps);
}

TEST_F(StickerUnitsTest, AnAchievedStickerShowsOnThePageAndNotInTheTopBar) {
    // Unlocked before the load, so both places have to pick up the state while they are being
    // built.
    ASSERT_TRUE(manager->Unlock("L001_A2"));
    LoadPauseMenu();
    for (size_t i = 0; i < 4; ++i) {
        const bool achieved = kKeys[i] == "L001_A2";
        EXPECT_EQ(TopUnit(i)->stickerMesh->enabled(), !achieved) << i;
        EXPECT_EQ(MenuUnit(i)->sticker->enabled(), achieved) << i;
        // The textures are assigned whether or not the sticker is achieved; what differs is
        // whether the renderer is enabled.
        EXPECT_EQ(MenuUnit(i)->sticker->material()->GetTexture("_MainTex"), items[i]->stickerTexture);
        EXPECT_EQ(MenuUnit(i)->stickerBg->texture(), items[i]->stickerOutlineTexture);
    }
    ASSERT_TRUE(manager->Unlock("L001_A0"));
    // No frame has passed since the unlock, so it is these refreshes, not a finished flight, that
    // bring both places up to date.
    menuController->RefreshStickers();
    top->RefreshStickers();
    EXPECT_TRUE(MenuUnit(0)->sticker->enabled());
    EXPECT_FALSE(TopUnit(0)->stickerMesh->enabled());
}

TEST_F(StickerUnitsTest, TheCurrentMilestoneIsTheLastOneReached) {
    AS::DataModel::AchievementInfoItem item;
    // An item without milestones gives null, so callers have to check the result.
    EXPECT_EQ(AS::CurrentMilestone(item, 5.0f), nullptr);
    item.milestoneStateInfos = {{2.0f, "a", "A"}, {5.0f, "b", "B"}, {9.0f, "c", "C"}};
    EXPECT_EQ(AS::CurrentMilestone(item, 0.0f)->displayName, "A") << "none reached: the first";
    // 6 is past the thresholds 2 and 5 but short of 9, so the second one is current.
    EXPECT_EQ(AS::CurrentMilestone(item, 6.0f)->displayName, "B");
    EXPECT_EQ(AS::CurrentMilestone(item, 10.0f)->displayName, "C");
}

TEST_F(StickerUnitsTest, TheSampleTopBarSlidesItsWholeRoot) {
    auto& object = engine::GameObject::Create("SampleBar");
    auto& sample = object.AddComponent<AS::SampleTopStickersController>();
    // The root has to be assigned before the debut, since it is the transform that both slides
    // move.
    sample.topStickerRoot = &engine::GameObject::Create("Root", &object.transform()).transform();
    engine::LogCapture log;
    sample.OnDebuted();
    e.step(61);
    EXPECT_NEAR(sample.topStickerRoot->localPosition().y, 16.0f, kEps);
    sample.Close();
    e.step(61);
    EXPECT_NEAR(sample.topStickerRoot->localPosition().y, 100.0f, kEps);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Sticker Slides Down"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Sticker Slides Up"));
}

TEST_F(StickerUnitsTest, AStickerInTheLevelShakesWhenInteractedWith) {
    auto& item = engine::GameObject::Create("Sticker A").AddComponent<AS::StickerInteractItem>();
    e.step();
    engine::LogCapture log;
    item.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Click on Sticker Sticker A"));
    e.step(10);
    // After 10 frames the shake is still running; after 35, a little over half a second, it has
    // ended.
    EXPECT_TRUE(engine::tween::IsTweening(item.transform()));
    e.step(25);
    EXPECT_FALSE(engine::tween::IsTweening(item.transform()));
    // Compared exactly: the shake has to end on the rest scale itself, or repeated clicks could
    // slowly change the sticker's size.
    EXPECT_EQ(item.transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));
}
