/*
 * Runs a territory match on a grid of cells and mirrors it in a pixel buffer that is uploaded to a
 * texture. InitializeCanvas must succeed before GameStart can begin a match. During play the
 * runners paint trails through DrawBrush and close them through the scanline methods, which flood
 * the grid to find enclosed ground, while Update counts down and reports the share. GameOver
 * settles the result, then two timers hide the field and move the slides on. gridData holds the
 * rules' state and canvasColors the picture, so code that changes ownership has to update both.
 */
#include "Codes/Levels/L069/Container/ViewController/PaperIOController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Base::FluentExtension::Engine::ComponentExtensions;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void PaperIOController::Start() {
    // The canvas is built before the subscription, so a start signal finds ready_ already decided.
    InitializeCanvas();
    auto* model = Model();
    if (model) model->IsPaperGameActive.Subscribe(*this, [this](bool active) { OnPaperGameToggled(active); });
}

// Does its work once; later calls return the first outcome, so a failed set-up stays failed.
bool PaperIOController::InitializeCanvas() {
    if (initialized_) return ready_;
    initialized_ = true;
    const int unit = gridDataUnitLength;
    // Whole cells are required so that dividing a pixel coordinate by the unit lands on a cell
    // that exists, up to the last row and column.
    if (textureWidth <= 0 || textureHeight <= 0 || unit <= 0 || textureWidth % unit != 0 || textureHeight % unit != 0) {
        engine::Log::Error(engine::Format("PaperIOController on \"{0}\": a field of {1}x{2} pixels is not a whole number of {3}-pixel cells; "
                                          "the territory game is off",
                                          gameObject().name(), textureWidth, textureHeight, unit));
        return false;
    }
    // canvasSize is used as two corners: x and y are the low one, width and height the high one.
    // With x = -5, width = 5 and 100 pixels, a pixel is 0.1 units wide.
    unitWidth_ = (canvasSize.width - canvasSize.x) / static_cast<float>(textureWidth);
    unitHeight_ = (canvasSize.height - canvasSize.y) / static_cast<float>(textureHeight);
    cellColumns_ = textureWidth / unit;
    cellRows_ = textureHeight / unit;
    // The grid is indexed by column and then row, while canvasColors runs row by row. CellAt and
    // GetSourceIndex are the places that translate.
    gridData.assign(static_cast<std::size_t>(cellColumns_), std::vector<GridData>(static_cast<std::size_t>(cellRows_)));
    for (int i = 0; i < cellColumns_; ++i)
        for (int j = 0; j < cellRows_; ++j) {
            auto& cell = gridData[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            cell.point = {i, j};
            cell.index = i * cellColumns_ + j;
        }
    const std::size_t pixels = static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight);
    canvasColors.assign(pixels, backgroundColor);
    fillVisited.assign(pixels, false);
    fillCandidates.assign(pixels, false);
    // One slot per pixel is enough, because VisitFillPixel does not enqueue a pixel that is
    // already waiting.
    fillQueue = WaitQueue(static_cast<int>(pixels));
    canvasTexture = std::make_shared<engine::Texture2D>(textureWidth, textureHeight, engine::TextureFormat::RGBA32, false);
    canvasTexture->name = gameObject().name() + "Canvas";
    canvasTexture->filterMode = engine::FilterMode::Point;
    UploadColors();
    if (auto* renderer = spriteRenderer.get())
        renderer->SetSprite(engine::Sprite::Create(canvasTexture, {0, 0, static_cast<float>(textureWidth), static_cast<float>(textureHeight)},
                                                   {0.5f, 0.5f}));
    ready_ = true;
    return true;
}

void PaperIOController::UploadColors() {
    if (!canvasTexture) return;
    canvasTexture->SetPixels(canvasColors);
    canvasTexture->Apply(false);
}

void PaperIOController::Update() {
    if (isRunning && isCanvasDirty) UploadColors();
    if (!isRunning) return;
    timeLeft -= engine::Time::deltaTime();
    auto* ui = paperGameUIController.get();
    if (ui) ui->UpdateCountDownText(timeLeft);
    const float share = GetTerritoryShare();
    if (ui) ui->UpdateTerritoryPercentage(share);
    // The time is set back to zero before the match ends, so no negative rest is left in timeLeft.
    if (timeLeft < 0.0f) {
        timeLeft = 0.0f;
        GameOver();
    }
}

void PaperIOController::OnPaperGameToggled(bool active) {
    // The false signal is ignored because this class sends it itself when a match ends or cannot
    // start.
    if (active) GameStart();
}

void PaperIOController::GameStart() {
    if (!ready_) {
        // A field that could not be built cannot play: the match ends at once, so the meeting
        // goes on (the error of set-up names the cause).
        engine::Log::Warning("PaperIOController: the territory game cannot start; its field was not built");
        Send<Command::TogglePaperGameCommand>(false);
        return;
    }
    timeLeft = levelTimeLimit;
    // The field is rebuilt before isRunning is set, so the first running frame already sees the
    // default territories.
    Reset();
    if (auto* edge = paperGameEdge.get()) ComponentExtensions::Show(*edge);
    isRunning = true;
    if (auto* renderer = spriteRenderer.get()) {
        // The fade started by HideGameField may still be running; unless it is stopped it would
        // pull the alpha set below back to zero.
        engine::tween::Kill(*renderer);
        auto c = renderer->color();
        c.a = 1.0f;
        renderer->SetColor(c);
    }
}

void PaperIOController::FillRectangle(const engine::Rect& area, GridBelong owner, const engine::Color& color) {
    // The rectangle is again two corners, with the high one excluded: 0 to 20 covers pixels 0 to
    // 19. Ownership is set by whole cell and color by pixel, so keep its edges on cell borders.
    const int x0 = std::max(0, static_cast<int>(area.x)), x1 = std::min(textureWidth, static_cast<int>(area.width));
    const int y0 = std::max(0, static_cast<int>(area.y)), y1 = std::min(textureHeight, static_cast<int>(area.height));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int p = y * textureWidth + x;
            canvasColors[static_cast<std::size_t>(p)] = color;
            if (auto* cell = GetGridDataByColorIndex(p)) {
                cell->territoryBelong = owner;
                // Only the owner's own trail mark is removed; a trail of the other side on this
                // ground stays and can still be hit.
                if (cell->pathBelong == owner) cell->pathBelong = GridBelong::None;
            }
        }
}

void PaperIOController::Reset() {
    // The order matters: clearing comes first, and where the two default territories overlap the
    // boss, filled last, gets the cells.
    ClearCanvas();
    FillRectangle(adamDefaultTerritory, GridBelong::Adam, adamBrushColor);
    FillRectangle(bossDefaultTerritory, GridBelong::Boss, bossBrushColor);
    UploadColors();
    // None addresses both runners as a match start, unlike ResetTerritory, which names one side.
    Send<Command::PaperIOResetCommand>(GridBelong::None);
}

// Changes the buffer and the grid but not the texture; a caller that wants the empty field shown
// must upload it. pathStep may stay stale, since the runner's age check reads it only where
// pathBelong matches.
void PaperIOController::ClearCanvas() {
    std::fill(canvasColors.begin(), canvasColors.end(), backgroundColor);
    for (auto& column : gridData)
        for (auto& cell : column) {
            cell.territoryBelong = GridBelong::None;
            cell.pathBelong = GridBelong::None;
        }
}

// Scales a local position to a pixel. On a field from -5 to 5 with 100 pixels, x = 0 gives 50, and
// x = 5 gives 100, which the clamp brings back to 99. A field without extent gives 0 instead of a
// division by zero.
PaperIOController::CanvasPoint PaperIOController::ConvertToCanvasPoint(const engine::Vector3& p) const {
    const float w = canvasSize.width - canvasSize.x, h = canvasSize.height - canvasSize.y;
    int x = w != 0.0f ? static_cast<int>((p.x - canvasSize.x) / w * static_cast<float>(textureWidth)) : 0;
    int y = h != 0.0f ? static_cast<int>((p.y - canvasSize.y) / h * static_cast<float>(textureHeight)) : 0;
    x = std::clamp(x, 0, std::max(0, textureWidth - 1));
    y = std::clamp(y, 0, std::max(0, textureHeight - 1));
    return {x, y};
}

// Returns the low corner of the pixel, not its center. A column equal to textureWidth is valid and
// gives the far edge, which GetAttackPoint relies on.
engine::Vector3 PaperIOController::ConvertToLocalPosition(int column, int row) const {
    return {canvasSize.x + static_cast<float>(column) / static_cast<float>(textureWidth) * (canvasSize.width - canvasSize.x),
            canvasSize.y + static_cast<float>(row) / static_cast<float>(textureHeight) * (canvasSize.height - canvasSize.y), 0.0f};
}

engine::Vector3 PaperIOController::ClampLocalPosition(const engine::Vector3& p) const {
    return {std::clamp(p.x, canvasSize.x, canvasSize.width), std::clamp(p.y, canvasSize.y, canvasSize.height), 0.0f};
}

int PaperIOController::GetSourceIndex(int column, int row) const {
    if (column < 0 || column >= textureWidth || row < 0 || row >= textureHeight) {
        engine::Log::Error(engine::Format("PaperIOController: pixel ({0}, {1}) lies outside the {2}x{3} field", column, row, textureWidth,
                                          textureHeight));
        // The -1 may be passed on to GetGridDataByColorIndex, which answers it with a null cell.
        return -1;
    }
    return row * textureWidth + column;
}

// Needs no range check, because ConvertToCanvasPoint has already clamped the pixel into the field.
int PaperIOController::GetSourceIndex(const engine::Vector3& local) const {
    const auto p = ConvertToCanvasPoint(local);
    return p.y * textureWidth + p.x;
}

PaperIOController::GridData* PaperIOController::CellAt(int column, int row) {
    const int i = column / gridDataUnitLength, j = row / gridDataUnitLength;
    // The sign has to be tested on the pixel and not on the cell: integer division rounds toward
    // zero, so with a unit of 10 column -3 would give cell 0.
    if (column < 0 || row < 0 || i >= cellColumns_ || j >= cellRows_) return nullptr;
    return &gridData[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

PaperIOController::GridData* PaperIOController::GetGridDataByColorIndex(int pixelIndex) {
    if (textureWidth <= 0 || pixelIndex < 0 || pixelIndex >= textureWidth * textureHeight || !ready_) {
        engine::Log::Warning(engine::Format("color index:{0}\n", pixelIndex));
        return nullptr;
    }
    return CellAt(pixelIndex % textureWidth, pixelIndex / textureWidth);
}

PaperIOController::CanvasPoint PaperIOController::GetPoint(int pixelIndex) {
    auto* cell = GetGridDataByColorIndex(pixelIndex);
    return cell ? cell->point : CanvasPoint{};
}

bool PaperIOController::CheckOver(int column, int row, GridBelong owner) {
    // Tests the same brush area that DrawBrush paints, so a runner touches a trail with its full
    // width and not just its center.
    return AnyBrushCell(column, row, [owner](int, int, GridData& cell) { return cell.pathBelong == owner; });
}

// Looks for the given side's trail within r pixels. The square loop limits the work, the distance
// test cuts it to a disc, and the max and min keep it on the field.
bool PaperIOController::HasEnemyPath(const engine::Vector3& local, int r, GridBelong owner) {
    const auto c = ConvertToCanvasPoint(local);
    for (int x = std::max(c.x - r, 0); x < std::min(textureWidth, c.x + r); ++x)
        for (int y = std::max(c.y - r, 0); y < std::min(textureHeight, c.y + r); ++y) {
            if (c.DistanceTo(x, y) > static_cast<float>(r)) continue;
            auto* cell = CellAt(x, y);
            if (cell && cell->pathBelong == owner) return true;
        }
    return false;
}

// Picks a point d pixels from the runner toward a trail of the given side, or returns the position
// unchanged when none is in range. The trail pixel is the first in scan order, lowest x and then
// lowest y, not the nearest one.
engine::Vector3 PaperIOController::GetAttackPoint(int r, GridBelong owner, int d, const engine::Vector3& local) {
    const auto c = ConvertToCanvasPoint(local);
    for (int x = std::max(c.x - r, 0); x < std::min(textureWidth, c.x + r); ++x)
        for (int y = std::max(c.y - r, 0); y < std::min(textureHeight, c.y + r); ++y) {
            if (c.DistanceTo(x, y) > static_cast<float>(r)) continue;
            auto* cell = CellAt(x, y);
            if (!cell || cell->pathBelong != owner) continue;
            // Each axis contributes only its sign. From (50, 50) with d = 10, a trail at (47, 52)
            // gives (40, 60), and one at (47, 50) gives (40, 50).
            int tx = x > c.x ? c.x + d : x < c.x ? c.x - d : c.x;
            int ty = y > c.y ? c.y + d : y < c.y ? c.y - d : c.y;
            // One past the last pixel is allowed: the far edge of the field.
            tx = std::clamp(tx, 0, textureWidth);
            ty = std::clamp(ty, 0, textureHeight);
            return ConvertToLocalPosition(tx, ty);
        }
    return local;
}

// The four searches share one contract: start one pixel beyond the given one, walk toward the
// field's edge and return the coordinate of the first pixel whose cell fails Owns. -1 means there
// is none, which is also the answer when the start lies on that edge.
int PaperIOController::SearchLeftXWithOutBelong(GridBelong owner, int column, int row) {
    for (int x = column - 1; x >= 0; --x) {
        auto* cell = CellAt(x, row);
        if (cell && !Owns(*cell, owner)) return x;
    }
    return -1;
}

int PaperIOController::SearchRightXWithOutBelong(GridBelong owner, int column, int row) {
    for (int x = column + 1; x < textureWidth; ++x) {
        auto* cell = CellAt(x, row);
        if (cell && !Owns(*cell, owner)) return x;
    }
    return -1;
}

// Up means a growing row, matching the way ConvertToLocalPosition maps rows to y.
int PaperIOController::SearchUpYWithOutBelong(GridBelong owner, int column, int row) {
    for (int y = row + 1; y < textureHeight; ++y) {
        auto* cell = CellAt(column, y);
        if (cell && !Owns(*cell, owner)) return y;
    }
    return -1;
}

int PaperIOController::SearchDownYWithOutBelong(GridBelong owner, int column, int row) {
    for (int y = row - 1; y >= 0; --y) {
        auto* cell = CellAt(column, y);
        if (cell && !Owns(*cell, owner)) return y;
    }
    return -1;
}

const engine::Color& PaperIOController::ColorOf(GridBelong belong) const {
    return belong == GridBelong::Adam ? adamBrushColor : belong == GridBelong::Boss ? bossBrushColor : backgroundColor;
}

void PaperIOController::DrawBrush(int column, int row, GridBelong owner, const engine::Color& color, int step) {
    AnyBrushCell(column, row, [&](int x, int y, GridData& cell) {
        // A cell that already passes Owns keeps its color and its earlier pathStep. The callback
        // returns false throughout so that the whole brush is covered.
        if (Owns(cell, owner)) return false;
        const engine::Color& base = ColorOf(cell.territoryBelong);
        cell.pathBelong = owner;
        cell.pathStep = step;
        // The blend starts from the ground's color and not from the pixel's present one, so
        // painting over another trail does not build up. A channel of 0.2 under a brush of 1.0
        // becomes 0.6.
        canvasColors[static_cast<std::size_t>(y * textureWidth + x)] = base + (color - base) * 0.5f;
        return false;
    });
    isCanvasDirty = true;
}

void PaperIOController::AdamScanline() {
    FillEnclosedArea(GridBelong::Adam, adamBrushColor);
    UploadColors();
    // The upload has just brought the texture up to date, earlier brush strokes included, so
    // nothing is pending.
    isCanvasDirty = false;
    AudioKit::PlaySound(SoundEvent::L069_Territory_Capture_Adam, EAudioPlayerType::Sound);
}

void PaperIOController::BossScanline() {
    FillEnclosedArea(GridBelong::Boss, bossBrushColor);
    UploadColors();
    isCanvasDirty = false;
    AudioKit::PlaySound(SoundEvent::L069_Territory_Capture_Boss, EAudioPlayerType::Sound);
}

// Handles one pixel of the flood. Owned cells act as walls: they are neither marked nor spread
// from. Neighbors are the four direct ones, so a wall whose cells touch only at corners still
// holds.
void PaperIOController::VisitFillPixel(int q, GridBelong owner) {
    auto* cell = GetGridDataByColorIndex(q);
    if (!cell || Owns(*cell, owner)) return;
    fillVisited[static_cast<std::size_t>(q)] = true;
    const auto& pt = cell->point;
    // The box fits tightly round the owned cells, so a region that reaches its border is open to
    // the outside.
    if (pt.x == boxMinX_ || pt.x == boxMaxX_ || pt.y == boxMinY_ || pt.y == boxMaxY_) reachedEdge_ = true;
    const auto push = [this](int n) {
        // Both tests are needed: fillVisited covers pixels already handled, Contains those still
        // waiting.
        if (!fillVisited[static_cast<std::size_t>(n)] && !fillQueue.Contains(n)) fillQueue.Enqueue(n);
    };
    // The limits are in cells while q is a pixel. Standing right of the lowest column guarantees
    // that q - 1 is still in the same row and inside the box.
    if (pt.x > boxMinX_) push(q - 1);
    if (pt.x < boxMaxX_) push(q + 1);
    if (pt.y > boxMinY_) push(q - textureWidth);
    if (pt.y < boxMaxY_) push(q + textureWidth);
}

// Turns the side's trail into territory and adds the regions it encloses. It finds the box round
// the owned cells, marks the pixels inside as candidates, then floods from each unowned candidate.
// A side that owns nothing leaves the box inverted, so there are no candidates and nothing
// changes. The field's own border does not close a region: an unowned cell on the box border
// counts as open even there.
void PaperIOController::FillEnclosedArea(GridBelong owner, const engine::Color& color) {
    boxMinX_ = INT_MAX, boxMinY_ = INT_MAX, boxMaxX_ = INT_MIN, boxMaxY_ = INT_MIN;
    for (const auto& column : gridData)
        for (const auto& cell : column)
            if (Owns(cell, owner)) {
                boxMinX_ = std::min(boxMinX_, cell.point.x);
                boxMaxX_ = std::max(boxMaxX_, cell.point.x);
                boxMinY_ = std::min(boxMinY_, cell.point.y);
                boxMaxY_ = std::max(boxMaxY_, cell.point.y);
            }
    const int pixels = textureWidth * textureHeight;
    for (int p = 0; p < pixels; ++p) {
        auto* cell = CellAt(p % textureWidth, p / textureWidth);
        fillCandidates[static_cast<std::size_t>(p)] = cell && cell->point.x >= boxMinX_ && cell->point.x <= boxMaxX_ &&
                                                      cell->point.y >= boxMinY_ && cell->point.y <= boxMaxY_;
    }
    for (int p = 0; p < pixels; ++p) {
        if (!fillCandidates[static_cast<std::size_t>(p)]) continue;
        auto* cell = CellAt(p % textureWidth, p / textureWidth);
        // The cell needs no null test here, because a pixel became a candidate only if it had one.
        if (Owns(*cell, owner)) {
            fillCandidates[static_cast<std::size_t>(p)] = false;
            cell->territoryBelong = owner;
            cell->pathBelong = GridBelong::None;
            canvasColors[static_cast<std::size_t>(p)] = color;
            continue;
        }
        reachedEdge_ = false;
        fillQueue.Clear();
        VisitFillPixel(p, owner);
        while (fillQueue.HasItems()) VisitFillPixel(fillQueue.Dequeue(), owner);
        // Runs after each flood to clear its visited marks for the next one and to strike the
        // region from the candidates, so that it is not flooded again.
        for (int v = 0; v < pixels; ++v) {
            if (!fillVisited[static_cast<std::size_t>(v)]) continue;
            fillVisited[static_cast<std::size_t>(v)] = false;
            fillCandidates[static_cast<std::size_t>(v)] = false;
            // An open region is left as it was. With a box over columns 2 to 6, a hole confined to
            // columns 3 to 5 is captured, while one that opens onto column 6 is not.
            if (reachedEdge_) continue;
            auto* visited = CellAt(v % textureWidth, v / textureWidth);
            visited->territoryBelong = owner;
            // Enclosed ground changes hands whatever it was before, so the opponent's territory
            // and trail inside the loop are lost too.
            visited->pathBelong = GridBelong::None;
            canvasColors[static_cast<std::size_t>(v)] = color;
        }
    }
}

// The share is Adam's part of the claimed cells, not of the field: 30 cells for Adam and 20 for
// the boss give 0.6 however much is unclaimed. With nothing claimed it is 0, which GameOver counts
// as a boss win.
float PaperIOController::GetTerritoryShare() {
    int adam = 0, total = 0;
    for (const auto& column : gridData)
        for (const auto& cell : column) {
            if (cell.territoryBelong == GridBelong::Adam) ++adam;
            if (cell.territoryBelong != GridBelong::None) ++total;
        }
    if (total == 0) {
        D::Log("ERROR: Total grid number is 0.");
        return 0.0f;
    }
    return static_cast<float>(adam) / static_cast<float>(total);
}

void PaperIOController::ResetTerritory(GridBelong owner) {
    const int pixels = textureWidth * textureHeight;
    for (int p = 0; p < pixels; ++p) {
        auto* cell = CellAt(p % textureWidth, p / textureWidth);
        if (!cell) continue;
        if (cell->territoryBelong == owner) {
            cell->territoryBelong = GridBelong::None;
            // A trail on the lost ground was blended with that ground's color, so it is blended
            // anew with the background.
            const engine::Color& trail = ColorOf(cell->pathBelong);
            canvasColors[static_cast<std::size_t>(p)] =
                cell->pathBelong == GridBelong::None ? backgroundColor : backgroundColor + (trail - backgroundColor) * 0.5f;
        } else if (cell->pathBelong == owner) {
            cell->pathBelong = GridBelong::None;
            // With the trail gone, the color of the territory beneath it comes back.
            canvasColors[static_cast<std::size_t>(p)] = ColorOf(cell->territoryBelong);
        }
    }
    // The default territory is put back after the sweep, which would otherwise erase it again.
    if (owner == GridBelong::Adam) FillRectangle(adamDefaultTerritory, GridBelong::Adam, adamBrushColor);
    if (owner == GridBelong::Boss) FillRectangle(bossDefaultTerritory, GridBelong::Boss, bossBrushColor);
    Send<Command::PaperIOResetCommand>(owner);
}

void PaperIOController::GameOver() {
    // Once a match: a second call would show the result again and force a second slide.
    if (!isRunning) return;
    D::Log("Game Over");
    isRunning = false;
    if (auto* mark = startTrigger.get()) ComponentExtensions::Hide(*mark);
    Send<Command::TogglePaperGameCommand>(false);
    auto* ui = paperGameUIController.get();
    // An exact half goes to Adam. The share must be read now, because HideGameField later empties
    // the grid.
    if (GetTerritoryShare() >= 0.5f) {
        D::Log("Adam wins");
        if (ui) ui->ShowGameOverPanel(true);
        UnlockAchievement("L069_A3");
    } else {
        D::Log("Boss wins");
        if (ui) ui->ShowGameOverPanel(false);
    }
    const int pixels = textureWidth * textureHeight;
    for (int p = 0; p < pixels; ++p) {
        auto* cell = CellAt(p % textureWidth, p / textureWidth);
        // Cleans the final picture of trails on unclaimed ground. Only the colors change; the
        // marks in the grid stay until ClearCanvas.
        if (cell && cell->territoryBelong == GridBelong::None) canvasColors[static_cast<std::size_t>(p)] = backgroundColor;
    }
    UploadColors();
    RxTimerExtension::AttachRxTimer(*this, resultShowDuration, [this] { HideGameField(); });
    // Both timers count from now, so the second adds the two durations: 3 and 1 hide the field
    // after 3 seconds and finish after 4.
    RxTimerExtension::AttachRxTimer(*this, resultShowDuration + fadeBackDuration, [this] { FinishGameOver(); });
}

void PaperIOController::HideGameField() {
    // Nothing is uploaded here, so the final picture stays visible in the texture while the
    // renderer fades.
    ClearCanvas();
    if (auto* edge = paperGameEdge.get()) ComponentExtensions::Hide(*edge);
    // The fade lasts 0.5 seconds, so a fadeBackDuration below that forces the next slide while the
    // field is still fading.
    if (auto* renderer = spriteRenderer.get()) engine::tween::Fade(*renderer, 0.0f, 0.5f);
    if (auto* ui = paperGameUIController.get()) ui->HideUI(false);
}

void PaperIOController::FinishGameOver() {
    Send<Command::ForceToShowNextSlidesCommand>();
    D::Log("Game Over Animation Ends");
    // Undoes the hiding done in GameOver, so the start trigger stays hidden until the result
    // sequence is over.
    if (auto* mark = startTrigger.get()) ComponentExtensions::Show(*mark);
}

}  // namespace Codes::Levels::L069::Container::ViewController
