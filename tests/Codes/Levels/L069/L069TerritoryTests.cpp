// Level "L069"'s territory game in its texture form: the capture on small fields drawn as maps,
// the brush, the share and the result, a reset under the other side's trail, the countdown and
// its jolts, the runners (a crash into their own trail, the boss's one turn) and the boss's
// steering, played in the level's own scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/BossAIController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperGameUIController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIOActorController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIOController.h"
#include "Codes/Levels/L069/Container/ViewController/SlidesController.h"
#include "Codes/Levels/L069/LaserPointerSubActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Codes::Levels::L069;
using namespace Codes::Levels::L069::Container::ViewController;
using Container::DailyMeetingContainer;
using SoundEvent = Codes::Modules::AudioSystem::SoundEventTableDefine;

// Each test gets a freshly loaded level and works on one of two things: a small Field of its own,
// driven by direct calls without a match, or the level's own game, reached through Game() and
// started with StartMatch(). Draw and Map turn a field of one-pixel cells into text and back.
class L069TextureTerritoryTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The base set-up runs first because LoadLevel and StepUntil work on what it prepares. The
    // wait of up to 5 seconds for "Interaction" is an ASSERT, and a fatal failure in SetUp keeps
    // gtest from running the test body on a level that isn't ready.
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L069");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }

    // A field of its own, `size` pixels a side in cells of `unit` pixels, not started.
    PaperIOController& Field(int size, int unit, int brushRadius = 8) {
        auto& object = engine::GameObject::Create("TestField");
        auto& field = object.AddComponent<PaperIOController>();
        // The sizes go in before InitializeCanvas, which checks them and refuses a field whose
        // sides are not whole numbers of cells. Field(16, 4), for example, gives 4 x 4 cells.
        field.textureWidth = field.textureHeight = size;
        field.gridDataUnitLength = unit;
        field.brushRadius = brushRadius;
        field.canvasSize = {0, 0, static_cast<float>(size), static_cast<float>(size)};
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference can't do.
        EXPECT_TRUE(field.InitializeCanvas());
        return field;
    }

    // Draws a map on a field of one-pixel cells: rows from the top, '.' free, 'A'/'B' ground,
    // 'a'/'b' trail.
    static void Draw(PaperIOController& field, const std::vector<std::string>& rows) {
        // Texture rows count from the bottom, so the first string lands on the highest y: with 16
        // rows, row 0 goes to y = 15 and row 15 to y = 0. The result of CellAt is used unchecked,
        // so a map must not be larger than its field.
        const int h = static_cast<int>(rows.size());
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
                auto* cell = field.CellAt(x, h - 1 - r);
                const char c = rows[r][x];
                // Both owners of the cell are overwritten by each character: 'a' leaves no ground
                // under the trail and 'A' no trail over the ground. A trail laid over ground can't
                // be drawn this way; tests that need one set the cell themselves.
                cell->territoryBelong = c == 'A' ? GridBelong::Adam : c == 'B' ? GridBelong::Boss : GridBelong::None;
                cell->pathBelong = c == 'a' ? GridBelong::Adam : c == 'b' ? GridBelong::Boss : GridBelong::None;
            }
    }
    // Reads the field back from the top row down. The trail is looked at first and hides the
    // ground under it, so a captured cell whose trail was not cleared shows as 'a' and fails
    // against an expected 'A'.
    static std::vector<std::string> Map(PaperIOController& field) {
        std::vector<std::string> rows;
        for (int y = field.textureHeight - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < field.textureWidth; ++x) {
                const auto* cell = field.CellAt(x, y);
                row += cell->pathBelong == GridBelong::Adam   ? 'a'
                       : cell->pathBelong == GridBelong::Boss ? 'b'
                       : cell->territoryBelong == GridBelong::Adam ? 'A'
                       : cell->territoryBelong == GridBelong::Boss ? 'B'
                                                                   : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // One string with a line per row, so that a failed comparison prints the maps as pictures.
    static std::string Joined(const std::vector<std::string>& rows) {
        std::string s;
        for (const auto& r : rows) s += r + "\n";
        return s;
    }

    PaperIOController& Game() { return Find<PaperIOController>(); }
    // Searches the runners by side. It throws when there is none, since a reference can't stand
    // for "not found"; gtest reports the exception as a failure of the test.
    PaperIOActorController& Runner(GridBelong side) {
        for (auto* r : engine::FindObjectsOfType<PaperIOActorController>())
            if (r->actorIdentity == side) return *r;
        throw std::runtime_error("no runner");
    }
    // Raising the active flag is what starts the match; the control type is set first so that it
    // is already in place by then. The runners begin frozen, so tests that need them moving step
    // on until isFrozen drops.
    void StartMatch() {
        DailyMeetingContainer::LiveModel()->PlayerControlType.SetValue(EPlayerControlType::LaserPointer);
        DailyMeetingContainer::LiveModel()->IsPaperGameActive.SetValue(true);
    }
};

// ---------------------------------------------------------------- the capture

TEST_F(L069TextureTerritoryTest, TheCaptureTurnsTheTrailAndEveryEnclosedPocketButOneOnTheBoxBorder) {
    struct Case {
        const char* name;
        std::vector<std::string> before, after;
    };
    // In the second case the trail shuts in 2 rows of 5 cells, 4 of them the boss's, and all 10
    // turn. In the third, columns 0 to 2 of the middle row have Adam's ground above and below and
    // his trail on the right, but column 0 lies open at the field's edge, so only the 5 trail
    // cells turn.
    const Case cases[] = {
        {"a trail out and back enclosing nothing: only the trail turns",
         {"AAAA............", "AAAAaaaa........", "AAAAaaaa........", "AAAA............"},
         {"AAAA............", "AAAAAAAA........", "AAAAAAAA........", "AAAA............"}},
        {"a pocket with the boss's ground inside becomes Adam's, that ground too",
         {"AAAAAAAA........", "Aaaaaaaa........", "Aa..BB.a........", "Aa..BB.a........", "Aaaaaaaa........", "AAAA............"},
         {"AAAAAAAA........", "AAAAAAAA........", "AAAAAAAA........", "AAAAAAAA........", "AAAAAAAA........", "AAAA............"}},
        {"a pocket that reaches a cell on the box's border stays free, though the owner holds its other sides",
         {"AAAAAAAA........", "...aaaaa........", "AAAAAAAA........"},
         {"AAAAAAAA........", "...AAAAA........", "AAAAAAAA........"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& field = Field(16, 1);
        // The maps hold 3 to 6 rows and are filled up with free ones to 16: a map of 4 gets 12
        // below it. The comparison then covers the whole field, so a capture spilling outside the
        // drawn part shows up too.
        std::vector<std::string> before(16 - c.before.size(), std::string(16, '.'));
        before.insert(before.begin(), c.before.begin(), c.before.end());
        std::vector<std::string> after(16 - c.after.size(), std::string(16, '.'));
        after.insert(after.begin(), c.after.begin(), c.after.end());
        Draw(field, before);
        field.AdamScanline();
        EXPECT_EQ(Joined(Map(field)), Joined(after));
        // The next case makes another field in the same scene; this one is switched off first.
        field.gameObject().SetActive(false);
    }
}

// ---------------------------------------------------------------- the brush

TEST_F(L069TextureTerritoryTest, TheBrushIsASquareOfTwiceHalfItsRadiusAndStopsAtTheEdges) {
    // Counts pixels, which equals counting cells only because the fields here have one-pixel
    // cells. With cells of 4 pixels each claimed cell would count 16 times.
    const auto claimed = [](PaperIOController& f) {
        int n = 0;
        for (int x = 0; x < f.textureWidth; ++x)
            for (int y = 0; y < f.textureHeight; ++y) n += f.CellAt(x, y)->pathBelong == GridBelong::Adam ? 1 : 0;
        return n;
    };
    struct Case {
        int radius, x, y, cells;
        const char* what;
    };
    // Half the radius in whole numbers is 4 for both 8 and 9, and the brush runs from centre - 4
    // up to, but not including, centre + 4. Centre 8 covers 4 to 11, 8 pixels. Centre 14 covers 10
    // to 17, of which 10 to 15 exist, 6 pixels. Centre 1 covers -3 to 4, of which 0 to 4 exist, 5
    // pixels.
    const Case cases[] = {
        {8, 8, 8, 64, "8 x 8 in the middle"},
        {9, 8, 8, 64, "radius 9 is still 8 x 8"},
        {8, 14, 8, 6 * 8, "near the right edge the whole brush stops at the first column past it"},
        {8, 8, 14, 8 * 6, "near the top each column stops at the edge"},
        {8, 1, 1, 5 * 5, "negative columns and rows are skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& field = Field(16, 1, c.radius);
        field.DrawAdamBrush(c.x, c.y, 3);
        EXPECT_EQ(claimed(field), c.cells);
        // The last argument of the stroke is stored in the cells it claims as their step, the
        // number a runner's crash check later reads as the trail's age.
        EXPECT_EQ(field.CellAt(c.x, c.y)->pathStep, 3);
        EXPECT_TRUE(field.isCanvasDirty);
        field.gameObject().SetActive(false);
    }
}

TEST_F(L069TextureTerritoryTest, OnlyTheFirstPixelOfAClaimedCellIsTintedHalfwayOverItsGround) {
    // Sixteen pixels in cells of 4: the stroke at (4, 4) covers pixels 0 to 7 both ways, which is
    // four whole cells.
    auto& field = Field(16, 4);
    // Only the cell's owner changes here, its pixels stay in the background colour. The tint
    // expected below is mixed from the boss's colour all the same, so the base comes from the
    // cell's owner and not from the pixel already on the canvas.
    field.CellAt(0, 0)->territoryBelong = GridBelong::Boss;
    field.DrawAdamBrush(4, 4, 0);
    const auto& bg = field.backgroundColor;
    const auto half = [](const engine::Color& base, const engine::Color& c) { return base + (c - base) * 0.5f; };
    // Cell (0, 0) lies under boss ground: its first pixel is tinted over the boss's colour; the
    // rest of the cell keeps its colour.
    EXPECT_EQ(field.canvasColors[0], half(field.bossBrushColor, field.adamBrushColor));
    EXPECT_EQ(field.canvasColors[1], bg);
    // Colours lie row by row, y * 16 + x, so this is pixel (4, 4), the first of cell (1, 1). That
    // cell has no owner, hence the background as base.
    EXPECT_EQ(field.canvasColors[16 * 4 + 4], half(bg, field.adamBrushColor));
    EXPECT_EQ(field.canvasColors[16 * 4 + 5], bg);
    // A second stroke over claimed cells changes nothing.
    const auto before = field.canvasColors;
    // The second stroke brings step 9, yet the cell keeps step 0 from its first claim. Stamping it
    // again would make an old trail look young to the crash check.
    field.DrawAdamBrush(4, 4, 9);
    EXPECT_EQ(field.canvasColors, before);
    EXPECT_EQ(field.CellAt(4, 4)->pathStep, 0);
}

TEST_F(L069TextureTerritoryTest, AFieldThatIsNotAWholeNumberOfCellsIsRefusedWithItsSizes) {
    auto& object = engine::GameObject::Create("OddField");
    auto& field = object.AddComponent<PaperIOController>();
    // The cell length keeps its default, and 30 is the side that doesn't divide into whole cells.
    field.textureWidth = 30;
    field.textureHeight = 32;
    EXPECT_FALSE(field.InitializeCanvas());
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("30x32"), std::string::npos) << Errors().back();
    // A refused field has no grid, and a lookup by colour index has to answer null instead of
    // reaching into it.
    EXPECT_EQ(field.GetGridDataByColorIndex(0), nullptr);
    // A match asked of it ends at once, so the meeting's slides go on.
    DailyMeetingContainer::LiveModel()->IsPaperGameActive.SetValue(true);
    // The flag belongs to the live model that the rest of the level shares. GameStart therefore
    // has to lower it again and not merely return, or the level would go on waiting for a match
    // that isn't running.
    field.GameStart();
    EXPECT_FALSE(DailyMeetingContainer::LiveModel()->IsPaperGameActive.Value());
    EXPECT_FALSE(field.Running());
}

// ---------------------------------------------------------------- the share and the result

TEST_F(L069TextureTerritoryTest, AShareOfOneHalfIsAdamsWinAndNoOwnedCellTheBosss) {
    auto& field = Field(16, 1);
    // No cell is owned yet, so the total to divide by is zero: the share comes out as 0 with an
    // error logged, not as a NaN.
    EXPECT_FLOAT_EQ(field.GetTerritoryShare(), 0.0f);
    EXPECT_TRUE(Logged("ERROR: Total grid number is 0."));
    field.CellAt(0, 0)->territoryBelong = GridBelong::Adam;
    field.CellAt(1, 0)->territoryBelong = GridBelong::Boss;
    // One cell of Adam's against one of the boss's gives 1 / 2. The 254 free cells don't count;
    // over the whole field the share would be 1 / 256.
    EXPECT_FLOAT_EQ(field.GetTerritoryShare(), 0.5f);
    field.gameObject().SetActive(false);

    auto& game = Game();
    StartMatch();
    // The match needs a few frames to get going, and its start lays the starting grounds. Handing
    // out the cells earlier would let the start overwrite them.
    StepSeconds(0.1);
    ASSERT_TRUE(game.Running());
    // Half the owned cells each: Adam wins.
    for (auto& column : game.gridData)
        for (auto& cell : column) cell.territoryBelong = cell.point.x < game.textureWidth / game.gridDataUnitLength / 2 ? GridBelong::Adam : GridBelong::Boss;
    // Called with no frame in between, so no runner can change the split. The share is exactly one
    // half, which shows that equality counts for Adam.
    game.GameOver();
    EXPECT_TRUE(Logged("Adam wins"));
    // The unlock is kept for the end of the catalogue load of the manager it made, and its line
    // follows it.
    StepUntil([&] { return Logged("Achievement: L069_A3 is unlocked!"); }, 1.0);
    EXPECT_TRUE(Logged("Achievement: L069_A3 is unlocked!"));
    EXPECT_FALSE(DailyMeetingContainer::LiveModel()->IsPaperGameActive.Value());
}

TEST_F(L069TextureTerritoryTest, AMatchEndingWithNoOwnedCellIsTheBosssAndASecondGameOverDoesNothing) {
    auto& game = Game();
    auto& slides = Find<SlidesController>();
    StartMatch();
    StepSeconds(0.1);
    // Emptied after the start, which gives both sides their ground, and directly before the end,
    // so nothing is painted again. The share is then 0.
    game.ClearCanvas();
    game.GameOver();
    game.GameOver();
    // Counted before any frame runs, because the line logged when the closing animation ends
    // contains the words "Game Over" as well.
    EXPECT_EQ(LinesWith("Game Over").size(), 1u);
    EXPECT_TRUE(Logged("Boss wins"));
    EXPECT_FALSE(Logged("Adam wins"));
    // Read after both calls, so the one step forward expected below happens during the 5.2 seconds
    // that follow. A second ending let through by the repeated call would show as a second slide
    // or a second animation line.
    const int position = slides.sequencePosition;
    StepSeconds(5.2);
    EXPECT_EQ(LinesWith("Game Over Animation Ends").size(), 1u);
    EXPECT_EQ(slides.sequencePosition, position + 1) << "one forced slide";
    EXPECT_TRUE(game.startTrigger->gameObject().activeSelf());
}

TEST_F(L069TextureTerritoryTest, AResetCellUnderTheOtherTrailKeepsItAndTakesItsHalfTint) {
    auto& field = Field(16, 4);
    // The starting ground is put in the far corner, away from the two cells under test, so that
    // restoring it doesn't cover what the reset did to them.
    field.adamDefaultTerritory = {12, 12, 16, 16};
    // Fills two cells side by side, pixel by pixel. The colours are written by hand because
    // setting a cell's owner doesn't repaint it.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 4; ++y) {
            field.CellAt(x, y)->territoryBelong = GridBelong::Adam;
            field.canvasColors[static_cast<std::size_t>(y * 16 + x)] = field.adamBrushColor;
        }
    // Two kinds of overlap on Adam's ground: the first cell carries the boss's trail, which a
    // reset of Adam must leave, and the second carries Adam's own, which has to go with the
    // ground.
    field.CellAt(0, 0)->pathBelong = GridBelong::Boss;
    field.CellAt(4, 0)->pathBelong = GridBelong::Adam;
    field.ResetTerritory(GridBelong::Adam);
    const auto& bg = field.backgroundColor;
    EXPECT_EQ(field.CellAt(0, 0)->territoryBelong, GridBelong::None);
    EXPECT_EQ(field.CellAt(0, 0)->pathBelong, GridBelong::Boss);
    EXPECT_EQ(field.canvasColors[0], bg + (field.bossBrushColor - bg) * 0.5f);
    // The first pixel already took the ground from the cell, and its trail is the boss's, so at
    // pixel 1 nothing of Adam's is left to clear and the colour stays.
    EXPECT_EQ(field.canvasColors[1], field.adamBrushColor) << "the cell's later pixels keep their colour";
    // A cell of both loses its ground at its first pixel and its trail at its second.
    EXPECT_EQ(field.CellAt(4, 0)->pathBelong, GridBelong::None);
    // Pixel 4 is reached while the trail is still there and gets Adam's tint over the background.
    // Pixel 5 is where the trail goes, so it gets the plain background.
    EXPECT_EQ(field.canvasColors[4], bg + (field.adamBrushColor - bg) * 0.5f);
    EXPECT_EQ(field.canvasColors[5], bg);
    EXPECT_EQ(field.CellAt(12, 12)->territoryBelong, GridBelong::Adam) << "the starting ground comes back";
    EXPECT_TRUE(Logged("Adam_reset during the game running state"));
}

// ---------------------------------------------------------------- the countdown

TEST_F(L069TextureTerritoryTest, TheCountdownTurnsToTheWarningColourAtFiveAndAHalfSeconds) {
    struct Case {
        float t;
        const char* text;
    };
    // Seconds are rounded, not cut off: 29.5 shows 30 and 5.6 shows 6. The warning starts half a
    // second above the limit of 5, so 5.5 still reads 6 but is coloured. A last frame slightly
    // below zero reads 00:00, without a minus sign.
    const Case cases[] = {{30.0f, "00:30"}, {29.5f, "00:30"}, {5.6f, "00:06"},  {5.5f, "<color=#B97971>00:06"},
                          {4.4f, "<color=#B97971>00:04"},     {-0.01f, "<color=#B97971>00:00"}};
    for (const auto& c : cases) EXPECT_EQ(PaperGameUIController::CountDownText(c.t, 5.0f), c.text) << c.t;
}

TEST_F(L069TextureTerritoryTest, TheCountdownJoltsAsItsRoundedSecondsDropInTheLastSixAndANoneResetShakesNothing) {
    auto& ui = Find<PaperGameUIController>();
    auto& text = ui.countDownText->transform();
    std::vector<float> jolts;
    // Counts whole hundredths and divides, so no error adds up over the 806 calls and the halves,
    // such as 5.5 and 4.5, are hit exactly. The expected times depend on that.
    for (int i = 800; i >= -5; --i) {
        const float t = static_cast<float>(i) / 100.0f;
        ui.UpdateCountDownText(t);
        // Complete ends the tweens on the text and returns how many there were. A count above zero
        // therefore means that this very call started a jolt, and nothing is left over for the
        // next one.
        if (engine::tween::Complete(text, false) > 0) jolts.push_back(t);
    }
    // The uneven times come from rounding halves to the even number. 5.5 is still 6, so the drop
    // to 5 comes at 5.49; 4.5 already gives 4; 3.5 is still 4, so 3 comes at 3.49. The drops to 7
    // and 6, earlier in the loop, cause no jolt.
    const std::vector<float> expected = {5.49f, 4.5f, 3.49f, 2.5f, 1.49f, 0.5f};
    ASSERT_EQ(jolts.size(), expected.size());
    // The tolerance allows one step of a hundredth plus the error of a float.
    for (std::size_t i = 0; i < jolts.size(); ++i) EXPECT_NEAR(jolts[i], expected[i], 0.011f);
    ui.OnPaperIOReset(GridBelong::None);
    auto& camera = *Find<LaserPointerSubActorController>().paperGameCamera->GetComponent<PaperGameCameraController>();
    camera.OnPaperIOReset(GridBelong::None);
    EXPECT_EQ(engine::tween::Complete(camera.transform(), false), 0);
    EXPECT_EQ(engine::tween::Complete(ui.adamHead->transform(), false), 0);
    EXPECT_EQ(engine::tween::Complete(ui.bossHead->transform(), false), 0);
    // The same handler with a side does start a tween, so the zeros above come from None and not
    // from a handler that does nothing.
    ui.OnPaperIOReset(GridBelong::Boss);
    EXPECT_EQ(engine::tween::Complete(ui.bossHead->transform(), false), 1);
    camera.OnPaperIOReset(GridBelong::Adam);
    EXPECT_EQ(engine::tween::Complete(camera.transform(), false), 1);
    // Four resets were reported, two of None and two with a side, and the sound came once.
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Territory_Reset).size(), 1u);
}

// ---------------------------------------------------------------- the runners

TEST_F(L069TextureTerritoryTest, AMatchStartSendsBothRunnersToTheirMarksAndTheyPaintOutside) {
    auto& game = Game();
    StartMatch();
    // Three frames at 60 a second: long enough for both resets to be logged, short enough that
    // Adam is still held at his mark.
    StepSeconds(0.05);
    EXPECT_TRUE(Logged("Adam_reset when enter the game"));
    EXPECT_TRUE(Logged("Boss_reset when enter the game"));
    EXPECT_TRUE(Runner(GridBelong::Adam).isFrozen);
    ASSERT_TRUE(StepUntil([&] { return !Runner(GridBelong::Boss).isFrozen; }, 1.5));
    // The boss leaves his ground and lays a trail.
    ASSERT_TRUE(StepUntil([&] { return Runner(GridBelong::Boss).stepCount > 0; }, 5.0));
    // Any one cell will do: where the boss leaves his ground depends on the way out he picks.
    bool trail = false;
    for (auto& column : game.gridData)
        for (auto& cell : column) trail = trail || cell.pathBelong == GridBelong::Boss;
    EXPECT_TRUE(trail);
    EXPECT_FALSE(Runner(GridBelong::Boss).isInsideTerritory);
}

TEST_F(L069TextureTerritoryTest, ARunnerIntoItsOwnOldTrailEndsTheMatchAndLeavesTheOtherSidesGround) {
    auto& game = Game();
    StartMatch();
    auto& boss = Runner(GridBelong::Boss);
    ASSERT_TRUE(StepUntil([&] { return !boss.isFrozen; }, 1.5));
    // Adam's ground is counted before the crash, to be compared at the end: a crash ends the match
    // and must not cost the other side anything.
    int adamCells = 0;
    for (auto& column : game.gridData)
        for (auto& cell : column) adamCells += cell.territoryBelong == GridBelong::Adam ? 1 : 0;
    // An old trail of the boss's under him, in a cell without ground.
    const auto p = game.ConvertToCanvasPoint(boss.transform().localPosition());
    // Nine points, 4 pixels apart, around the boss. CellAt returns null outside the field, hence
    // the check before the cell is touched. The ground is cleared as well, so the final count only
    // holds as long as none of these cells is Adam's.
    for (int dx = -4; dx <= 4; dx += 4)
        for (int dy = -4; dy <= 4; dy += 4)
            if (auto* cell = game.CellAt(p.x + dx, p.y + dy)) {
                cell->territoryBelong = GridBelong::None;
                cell->pathBelong = GridBelong::Boss;
                cell->pathStep = 0;
            }
    // The trail carries step 0, so its age is simply stepCount. At the limit there is no crash,
    // one step more and there is.
    boss.stepCount = boss.checkSelfCollisionStep;
    EXPECT_FALSE(boss.CheckCollision(boss.transform().localPosition())) << "a trail exactly the limit old is safe";
    boss.stepCount = boss.checkSelfCollisionStep + 1;
    // Being frozen doesn't keep a direct call from reporting the crash. The flag is taken back
    // before Tick below.
    boss.isFrozen = true;
    EXPECT_TRUE(boss.CheckCollision(boss.transform().localPosition()));
    EXPECT_TRUE(Logged("Game Over"));
    EXPECT_FALSE(game.Running());
    // Through the runner's own frame: no reset of Adam follows.
    game.isRunning = true;
    boss.isFrozen = false;
    boss.Tick();
    EXPECT_FALSE(Logged("Adam_reset during the game running state"));
    int after = 0;
    for (auto& column : game.gridData)
        for (auto& c : column) after += c.territoryBelong == GridBelong::Adam ? 1 : 0;
    EXPECT_EQ(after, adamCells);
}

TEST_F(L069TextureTerritoryTest, TheBossRunnerKeepsOneTurnAtATime) {
    StartMatch();
    auto& boss = Runner(GridBelong::Boss);
    ASSERT_TRUE(StepUntil([&] { return !boss.isFrozen; }, 1.5));
    // At a degree a second each turn lasts minutes: turns left running would pile up.
    boss.rotateSpeed = 1.0f;
    StepSeconds(1.0);
    // The count covers the tweens of the whole scene, not just the boss's, so only its growth over
    // the next 3 seconds says anything about his turns.
    const int early = engine::tween::ActiveCount();
    StepSeconds(3.0);
    // 180 frames: a turn each frame that nobody ended would add as many.
    EXPECT_LT(engine::tween::ActiveCount() - early, 20);
}

// A plain TEST without the level: the heading is a static function of three vectors and needs no
// scene.
TEST(L069TerritoryHeading, TheHeadingTurnsUpOntoTheDirectionCounterClockwise) {
    const engine::Vector3 up{0, 1, 0}, right{1, 0, 0};
    struct Case {
        engine::Vector3 direction;
        float angle;
    };
    // Angles run from 0 to 360 counter-clockwise from up, so right is 270 and not -90. The angle
    // from up alone is 90 for both left and right; the right vector tells them apart.
    const Case cases[] = {{{0, 1, 0}, 0}, {{-1, 0, 0}, 90}, {{0, -1, 0}, 180}, {{1, 0, 0}, 270}};
    for (const auto& c : cases) EXPECT_NEAR(PaperIOActorController::GetHeadingAngle(up, right, c.direction), c.angle, 1e-3f);
}

// ---------------------------------------------------------------- the boss's steering

TEST_F(L069TextureTerritoryTest, TheSteeringGoesOutUpOrLeftTurnsAndComesHome) {
    StartMatch();
    auto& steering = Find<BossAIController>();
    auto& game = Game();
    EXPECT_EQ(steering._state, AIState::Inside);
    // Set while the boss is still Inside, before the point to go out to is worked out, and large
    // enough to put that point beyond the top edge.
    steering.verticalOutDistance = 100;
    ASSERT_TRUE(StepUntil([&] { return steering._state == AIState::GoOut; }, 2.0));
    const auto target = game.ConvertToCanvasPoint(steering.bossPointerProjector->localPosition());
    const auto boss = game.ConvertToCanvasPoint(steering.bossActor->localPosition());
    // The boss picks his way out himself, so either branch may run. One coordinate stays in line
    // with him, to within a pixel, and the other is the clamped one.
    if (steering._outDirection == AIDirection::Up) {
        EXPECT_NEAR(target.x, boss.x, 1);
        EXPECT_EQ(target.y, game.textureHeight - 1) << "100 pixels past the edge is clamped to the last row";
    } else {
        EXPECT_NEAR(target.y, boss.y, 1);
        EXPECT_EQ(target.x, 0) << "80 pixels past the edge is clamped to column 0";
    }
    // The waits follow the order of the states, so a state that is left out or never ends fails at
    // its own line.
    ASSERT_TRUE(StepUntil([&] { return steering._state == AIState::Turn; }, 8.0));
    ASSERT_TRUE(StepUntil([&] { return steering._state == AIState::GoBack; }, 4.0));
    ASSERT_TRUE(StepUntil([&] { return steering._state == AIState::GoOut; }, 8.0)) << "home again, out again";
}

TEST_F(L069TextureTerritoryTest, TheSteeringFleesBeforeItAttacksAndEndsTheMatchWithNoWayOut) {
    StartMatch();
    auto& steering = Find<BossAIController>();
    auto& game = Game();
    ASSERT_TRUE(StepUntil([&] { return !Runner(GridBelong::Boss).isFrozen; }, 1.5));
    // Lays a trail of the given side in the cell under an actor and leaves the cell's ground as it
    // is.
    const auto around = [&](engine::Transform& t, GridBelong side) {
        const auto p = game.ConvertToCanvasPoint(t.localPosition());
        game.CellAt(p.x, p.y)->pathBelong = side;
    };
    // Adam beside the boss's trail, and Adam's trail under the boss: Danger wins.
    steering._state = AIState::GoOut;
    around(*steering.adamActor, GridBelong::Boss);
    around(*steering.bossActor, GridBelong::Adam);
    // Both conditions are asserted first. With only one of them true, GoBack would say nothing
    // about which is tested first.
    ASSERT_TRUE(steering.Danger());
    ASSERT_TRUE(steering.DiscoveryTarget());
    steering.UpdateAI();
    EXPECT_EQ(steering._state, AIState::GoBack);
    // Without danger, the trail near the boss is attacked.
    steering._state = AIState::Turn;
    for (auto& column : game.gridData)
        for (auto& cell : column)
            if (cell.pathBelong == GridBelong::Boss) cell.pathBelong = GridBelong::None;
    // Removing the boss's trails ends the danger, while Adam's trail under the boss is still there
    // as a target, so the same call now chooses to attack.
    steering.UpdateAI();
    EXPECT_EQ(steering._state, AIState::Attack);
    // The whole field his: no free pixel to the left or above ends the match.
    for (auto& column : game.gridData)
        for (auto& cell : column) cell.territoryBelong = GridBelong::Boss, cell.pathBelong = GridBelong::None;
    // Called directly, since UpdateAI would pick by state. With no cell of Adam's left his share
    // is 0, which makes the result the boss's.
    steering.GoOut();
    EXPECT_TRUE(Logged("Game Over"));
    EXPECT_TRUE(Logged("Boss wins"));
}

TEST_F(L069TextureTerritoryTest, TheBackTimerSendsTheBossHomeOnceAfterTwoSecondsOut) {
    StartMatch();
    auto& steering = Find<BossAIController>();
    auto& game = Game();
    ASSERT_TRUE(StepUntil([&] { return !Runner(GridBelong::Boss).isFrozen; }, 1.5));
    // He circles his target meanwhile: no crash into his own trail ends the match.
    Runner(GridBelong::Boss).checkSelfCollisionStep = 1000000;
    // Nothing of his ground left to come back to.
    for (auto& column : game.gridData)
        for (auto& cell : column)
            if (cell.territoryBelong == GridBelong::Boss) cell.territoryBelong = GridBelong::None;
    steering._state = AIState::GoBack;
    steering.backTimer = 0;
    // A return point beside home, so that the switch to home can be told from staying put.
    steering.returnTarget = steering.homePosition + engine::Vector3{-1, 1, 0};
    const auto set = steering.returnTarget;
    steering.SetMoveTarget(set);
    // 1.9 and then 2.1 seconds lie on either side of the timer's 2: the target must still be
    // untouched at the first and be home at the second.
    StepSeconds(1.9);
    EXPECT_EQ(steering.bossPointerProjector->localPosition(), set);
    StepSeconds(0.2);
    EXPECT_EQ(steering.returnTarget, steering.homePosition);
    EXPECT_EQ(steering.bossPointerProjector->localPosition(), steering.homePosition);
}

}  // namespace

namespace {

TEST_F(L069TextureTerritoryTest, TheWayHomeFromAnExcursionIsOffsetInPixelsAndTheAttackPointMayReachTheFarEdge) {
    StartMatch();
    auto& steering = Find<BossAIController>();
    auto& game = Game();
    ASSERT_TRUE(StepUntil([&] { return !Runner(GridBelong::Boss).isFrozen; }, 1.5));
    // A leftward excursion broken off on the exit's row: home plus turnDistance pixels up.
    steering._state = AIState::GoOut;
    steering._outDirection = AIDirection::Left;
    // The exit point is set to the boss's present target, which puts both on the same row, the
    // condition for the offset upwards.
    steering.exitPoint = steering.bossPointerProjector->localPosition();
    steering.GoBackHome();
    EXPECT_TRUE(Logged("111111111111"));
    // turnDistance is in pixels and positions are in local units, so it is multiplied by the
    // height of one pixel. Adding the bare number would send him far off the mark.
    EXPECT_NEAR(steering.returnTarget.y - steering.homePosition.y, game.UnitHeight() * static_cast<float>(steering.turnDistance), 1e-5f);
    EXPECT_EQ(steering._state, AIState::GoBack);
    // An upward one off the exit's column: home plus turnDistance pixels right.
    steering._state = AIState::GoOut;
    steering._outDirection = AIDirection::Up;
    // Moved one unit sideways, the exit no longer shares the target's column, which is what
    // selects the offset to the right.
    steering.exitPoint = steering.bossPointerProjector->localPosition() + engine::Vector3{1, 0, 0};
    steering.GoBackHome();
    EXPECT_NEAR(steering.returnTarget.x - steering.homePosition.x, game.UnitWidth() * static_cast<float>(steering.turnDistance), 1e-5f);
    // Adam's trail in the last cell, right of a point 6 pixels from the edge: the attack point
    // lies 10 pixels on, clamped one past the last column: on the field's far edge.
    game.CellAt(game.textureWidth - 1, 30)->pathBelong = GridBelong::Adam;
    // On the same row as the trail. With width W the attack point is W - 6 + 10 = W + 4, cut back
    // to W, and W pixels make exactly the canvas width. A clamp to the last column, W - 1, would
    // end one pixel short.
    const auto from = game.ConvertToLocalPosition(game.textureWidth - 6, 30);
    const auto attack = game.GetAttackPoint(4, GridBelong::Adam, 10, from);
    EXPECT_NEAR(attack.x, game.canvasSize.width, 1e-4f);
}

}  // namespace
