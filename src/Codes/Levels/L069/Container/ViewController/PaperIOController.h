#pragma once
// The texture form of the meeting's territory game: the slide's field is one texture of
// textureWidth x textureHeight pixels (a multiple of gridDataUnitLength each way, checked at
// set-up), in square cells of gridDataUnitLength pixels. Every cell records whose territory it is,
// whose open trail crosses it and the trail step at which that trail reached it. Two runners
// (PaperIOActorController), Adam's and the boss's, paint their trail outside their own territory
// and, back inside, turn it into territory with every area it closed off. A match lasts
// levelTimeLimit seconds; the side holding the larger share of the owned cells wins (Adam at a
// share of 0.5 or more), and Adam's win unlocks "L069_A3".
//
// A match starts when the model's IsPaperGameActive turns true; the controller ends it itself
// (GameOver, once: a call after the match has ended does nothing), shows the result, fades the
// field out after resultShowDuration, then, fadeBackDuration later, forces the next slide and
// shows the start mark again.
//
// canvasSize is read as (min x, min y, max x, max y); the starting territories as (first column,
// first row, end column, end row), the ends excluded. Pixel rows grow upward from min y.
#include <vector>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/PaperGameUIController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIO/Helper/TerritoryCells.h"
#include "Codes/Levels/L069/LaserPointerSubActorController.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace Codes::Levels::L069::Container::ViewController {

class PaperIOController : public DailyMeetingViewController {
public:
    ENGINE_TYPE_NAME(PaperIOController)
    using CanvasPoint = PaperIO::Helper::CanvasPoint;
    using GridData = PaperIO::Helper::GridData;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<PaperGameUIController> paperGameUIController;
    engine::Ref<PaperGameStartTriggerDetector> startTrigger;
    engine::Ref<engine::EdgeCollider2D> paperGameEdge;
    engine::Rect canvasSize;
    engine::Rect adamDefaultTerritory;
    engine::Rect bossDefaultTerritory;
    int textureWidth = 0;
    int textureHeight = 0;
    int brushRadius = 8;
    int gridDataUnitLength = 4;
    float resultShowDuration = 3.0f;
    float fadeBackDuration = 2.0f;
    float levelTimeLimit = 30.0f;
    engine::Color adamBrushColor{1, 0, 0, 1};
    engine::Color bossBrushColor{0, 1, 0, 1};
    engine::Color backgroundColor{0.5f, 0.5f, 0.5f, 1};
    // Built at set-up.
    std::shared_ptr<engine::Texture2D> canvasTexture;
    std::vector<engine::Color> canvasColors;
    // [cell column][cell row].
    std::vector<std::vector<GridData>> gridData;
    bool isRunning = false;
    bool isCanvasDirty = false;
    float timeLeft = 0.0f;
    std::vector<bool> fillVisited;
    WaitQueue fillQueue{0};
    std::vector<bool> fillCandidates;

    int TextureWidth() const { return textureWidth; }
    int TextureHeight() const { return textureHeight; }
    float UnitWidth() const { return unitWidth_; }
    float UnitHeight() const { return unitHeight_; }
    const std::vector<std::vector<GridData>>& SourceData() const { return gridData; }
    bool Running() const { return isRunning; }
    // Whether set-up built the field (false when the scene's sizes were refused).
    bool IsReady() const { return ready_; }

    void Start() override;
    void Update() override;

    // The set-up; Start runs it once. A field whose size is not a whole number of cells each way,
    // or is empty, is refused with an error naming the sizes.
    bool InitializeCanvas();
    void OnPaperGameToggled(bool active);
    void GameStart();
    void Reset();
    void ClearCanvas();

    CanvasPoint ConvertToCanvasPoint(const engine::Vector3& local) const;
    engine::Vector3 ConvertToLocalPosition(int column, int row) const;
    engine::Vector3 ClampLocalPosition(const engine::Vector3& local) const;
    // -1 outside the field.
    int GetSourceIndex(int column, int row) const;
    int GetSourceIndex(const engine::Vector3& local) const;
    // The cell holding the pixel; null (with a warning) for an index outside the field.
    GridData* GetGridDataByColorIndex(int pixelIndex);
    CanvasPoint GetPoint(int pixelIndex);
    GridData* CellAt(int column, int row);

    bool CheckOver(int column, int row, GridBelong owner);
    bool HasEnemyPath(const engine::Vector3& local, int radius, GridBelong owner);
    engine::Vector3 GetAttackPoint(int radius, GridBelong owner, int approach, const engine::Vector3& local);
    int SearchLeftXWithOutBelong(GridBelong owner, int column, int row);
    int SearchRightXWithOutBelong(GridBelong owner, int column, int row);
    int SearchUpYWithOutBelong(GridBelong owner, int column, int row);
    int SearchDownYWithOutBelong(GridBelong owner, int column, int row);

    void DrawAdamBrush(int column, int row, int step) { DrawBrush(column, row, GridBelong::Adam, adamBrushColor, step); }
    void DrawBossBrush(int column, int row, int step) { DrawBrush(column, row, GridBelong::Boss, bossBrushColor, step); }
    void DrawBrush(int column, int row, GridBelong owner, const engine::Color& color, int step);
    void AdamScanline();
    void BossScanline();
    void FillEnclosedArea(GridBelong owner, const engine::Color& color);
    float GetTerritoryShare();
    void ResetTerritory(GridBelong owner);
    void GameOver();
    void HideGameField();
    void FinishGameOver();
    void UploadColors();

private:
    bool Owns(const GridData& cell, GridBelong owner) const { return cell.territoryBelong == owner || cell.pathBelong == owner; }
    void FillRectangle(const engine::Rect& area, GridBelong owner, const engine::Color& color);
    const engine::Color& ColorOf(GridBelong belong) const;
    // Calls `visit(x, y, cell)` for each cell of the brush's square around (column, row) inside
    // the field, column by column, until it returns true; true when it did.
    template <class Visit>
    bool AnyBrushCell(int column, int row, Visit&& visit) {
        const int h = brushRadius / 2;
        for (int dx = -h; dx < h; ++dx) {
            const int x = column + dx;
            if (x < 0) continue;
            if (x >= textureWidth) break;
            for (int dy = -h; dy < h; ++dy) {
                const int y = row + dy;
                if (y < 0) continue;
                if (y >= textureHeight) break;
                auto* cell = CellAt(x, y);
                if (cell && visit(x, y, *cell)) return true;
            }
        }
        return false;
    }
    void VisitFillPixel(int pixel, GridBelong owner);
    float unitWidth_ = 0.0f;
    float unitHeight_ = 0.0f;
    int cellColumns_ = 0;
    int cellRows_ = 0;
    bool ready_ = false;
    bool initialized_ = false;
    // The fill's box in cells and whether the running flood reached its border.
    int boxMinX_ = 0, boxMaxX_ = 0, boxMinY_ = 0, boxMaxY_ = 0;
    bool reachedEdge_ = false;
};

}  // namespace Codes::Levels::L069::Container::ViewController
