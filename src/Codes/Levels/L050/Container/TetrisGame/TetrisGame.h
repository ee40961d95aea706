#pragma once
// The block-stacking game on the roommates' TV: shapes of square blocks fall into a board ten
// cells wide (22 rows, the top two above the visible field), full rows vanish and score, the fall
// speeds up with the score, and the game ends when a block lies in row 20. Adam's best against
// Johnny's record of 70 decides the ranking and Johnny's pranks on the remote.
//
// The pieces: the board (TetrisGameModel: grid, position test, placing, line check, row removal,
// score, level, best score, game-over test), its singleton face (TetrisGameController: the score
// labels, Johnny's record, the ranking), the falling shape (TetrisShape), the driver on the TV
// (TetrisGameManager: spawn, preview, pause, speed) and the ranking board (TetrisRanking).
// TetrisBlock is the single block of the smaller TV game (Game/SingleTetris).
//
// Cells: a block's world position in mapRoot's local space, each coordinate rounded half to even
// and truncated; one cell is one world unit. Only direct children tagged "L050Block" count.
//
// Every reference to a scene object is a liveness reference: the grid's cells, the shapes, the
// singletons' slots read empty once their object is gone (a block destroyed by a row removal, the
// level's scene unloaded). A shape that ended the game stays the driver's current shape but is
// never resumed, so it is not placed a second time when a row removal ends.
#include <array>
#include <memory>
#include <vector>

#include "Codes/Levels/Common/AppModule/TvApp/AbstractTvAppGame.h"
#include "Codes/Levels/L050/Container/RoommateTvContainer.h"
#include "MorvLib/Core/Singleton/MonoSingleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L050::Container::TetrisGame {

inline constexpr const char* kBlockTag = "L050Block";

namespace Vector3Extension {
// x and y each rounded to the nearest whole number, halves to the even one; z dropped.
engine::Vector2 RoundToVector2(const engine::Vector3& v);
}  // namespace Vector3Extension

enum class EPressDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
ENGINE_ENUM_NAMES(EPressDirection, "None", "Up", "Down", "Left", "Right")

class TetrisGameModel : public RoommateTvViewController {
public:
    ENGINE_TYPE_NAME(TetrisGameModel)
    // Scene data.
    int scorePerLine = 10;
    int scoreStep = 40;
    float blockRemoveDuration = 0.5f;
    int prankScore = 70;
    engine::Ref<engine::Transform> mapRoot;
    engine::Ref<engine::Transform> blockContainer;
    int maxRows = 22;
    int maxColumns = 10;
    int normalRows = 20;
    // Run time.
    int ClearedLines = 0;
    int Level = 0;

    void Awake() override { NewGrid(); }
    bool IsShapePositionValid(engine::GameObject& shape) const;
    void PlaceShape(engine::GameObject& shape);
    void CheckMap();
    bool IsGameOver() const;
    bool GetShapeDirectionInMap(const engine::Transform& point) const;
    void RefreshGame();
    void ClearData() { ClearedLines = Level = score_ = highScore_ = 0; }
    std::array<int, 4> GetScoreInfo() const { return {highScore_, score_, ClearedLines, Level}; }
    int Score() const { return score_; }
    int HighScore() const { return highScore_; }
    // The block in a cell (null when empty, outside the board or destroyed).
    engine::GameObject* BlockAt(int x, int y) const;
    bool IsRemoving() const { return removeSequence.IsActive(); }

private:
    engine::Vector2 CellOf(const engine::Transform& block) const;
    void NewGrid();
    engine::Ref<engine::GameObject>& Cell(int x, int y) { return grid_[static_cast<size_t>(x * maxRows + y)]; }
    void RemoveRows(const std::vector<int>& rows);
    void DropRows(const std::vector<int>& rows);
    void AddScore(int lines);
    void UpdateLevel();

    std::vector<engine::Ref<engine::GameObject>> grid_;
    engine::Sequence removeSequence;
    int score_ = 0;
    int highScore_ = 0;
};

class TetrisRanking;

class TetrisGameController : public MorvLib::Core::Singleton::MonoSingleton<TetrisGameController> {
public:
    ENGINE_TYPE_NAME(TetrisGameController)
    // Scene data.
    engine::Ref<engine::GameObject> tetrisGameModelRoot;
    engine::Ref<TetrisRanking> tetrisRanking;
    engine::Ref<engine::WorldText> scoreViewText;
    engine::Ref<engine::WorldText> hightscoreViewText;
    engine::Ref<engine::SpriteRenderer> winnerIconRenderer;
    std::shared_ptr<engine::Sprite> adamIcon;
    int johnnyScore = 70;
    engine::Ref<TetrisGameModel> model;

    void Awake() override;
    bool CheckShapePositionValid(engine::GameObject& shape);
    bool CheckIsGameOver();
    bool GetShapeDirectionInMap(const engine::Transform& point);
    void PlaceShape(engine::GameObject& shape);
    void RefreshGame();
    void ShowRankMean();
    void CloseRankMean();
    void UpdateScoreView(int score);
    void UpdateHighScoreView(int highScore);
};

class TetrisShape : public RoommateTvViewController {
public:
    ENGINE_TYPE_NAME(TetrisShape)
    float normalStepTime = 0.8f;
    float upgradeFactor = 1.5f;
    engine::Ref<engine::Transform> pivot;
    bool isStopped = false;
    float stepTimer = 0.0f;
    bool isFastFalling = false;

    void Awake() override;
    void Update() override;
    void Init(const engine::Color& color, float stepTime);
    void InputControl(EPressDirection direction);
    void Pause() { isStopped = true; }
    void Resume() { isStopped = false; }
    float Upgrade() { return normalStepTime /= upgradeFactor; }
    void SetSpeed(float stepTime) { normalStepTime = stepTime; }
    bool MoveLeft(int steps) { return MoveBy(-steps); }
    bool MoveRight(int steps) { return MoveBy(steps); }
    void MoveDown(int steps);
    void RotateShape();
    void Step(float deltaTime);

private:
    bool MoveBy(int dx);
    bool IsValid();
    void RotateBy(float degrees);
};

class TetrisGameManager : public Common::AppModule::TvApp::AbstractTvAppGame, public RoommateTvContainerUser {
public:
    ENGINE_TYPE_NAME(TetrisGameManager)
    // Scene data.
    engine::Ref<engine::Transform> blockContainer;
    engine::Ref<engine::Transform> nextShapeRoot;
    std::vector<std::shared_ptr<engine::Prefab>> shapes;
    std::vector<engine::Color> colors;
    int maxSpeedLevel = 5;
    float initSpeed = 0.8f;
    // Run time.
    engine::Ref<TetrisShape> currentTetrisShape;
    engine::Ref<TetrisShape> nextTetrisShape;
    bool isPaused = true;
    // The current shape ended the game: it stays current and is never resumed.
    bool isGameOver = false;
    float currentSpeed = 0.8f;
    int speedLevel = 0;

    static TetrisGameManager* Instance() { return instance_.get(); }
    void Awake() override;
    void Tick(float deltaTime) override;
    void EnterGame() override;
    void ExitGame() override;
    void HandleInput(engine::Vector2 direction) override;
    void StartGame();
    void PauseGame();
    void RestartGame();
    void UpgradeLevel();
    void ShapeFallDown();

private:
    TetrisShape* NewShape(engine::Transform* parent);
    void SpawnShape();
    void ResetSpeed();
    static inline engine::Ref<TetrisGameManager> instance_;
};

class TetrisRanking : public RoommateTvViewController {
public:
    ENGINE_TYPE_NAME(TetrisRanking)
    engine::Ref<engine::SpriteRenderer> firstSpriteRenderer;
    engine::Ref<engine::WorldText> firstScoreText;
    engine::Ref<engine::SpriteRenderer> secondSpriteRenderer;
    engine::Ref<engine::WorldText> secondScoreText;
    std::shared_ptr<engine::Sprite> adamIcon;
    std::shared_ptr<engine::Sprite> johnnyIcon;

    void ShowRanking(int johnnyScore, int adamScore);
    void Close() { gameObject().SetActive(false); }
};

// The single block of the smaller TV game.
class TetrisBlock : public engine::Component {
public:
    ENGINE_TYPE_NAME(TetrisBlock)
    engine::Color tintColor{1, 1, 1, 1};
    int rowIndex = 0;
    int columnIndex = 0;
    bool isForcedFalling = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Awake() override { spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>(); }
    void Init(const engine::Color& color, int row, int column);
};

}  // namespace Codes::Levels::L050::Container::TetrisGame
