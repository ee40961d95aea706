#pragma once
// LevelChoosePanelController: the start menu's level selection. The UI manager creates it once,
// hidden, under the UI canvas (LevelChoosePanelLoad) and shows its object before Open.
//
// The list: the level table's exits followed from the last row whose SceneId is "L000" (the
// tutorial), at most 1000 steps, stopping at a level already listed, at an exit containing
// "GameStart" or equal to "L000", or at an exit whose level has no row in the table (named in an
// error line). Each listed level is a LevelChooseItemData (its title term, and whether its scene
// is built: a level without a scene shows locked with its note and is never entered, even when
// the saved status says it was started); maxSelectableIndex is the position of
// the last started one (and is not lowered by a build: opening and a reset set it to -1 first).
// The grid shows numberOfCellsPerRow levels a row in a recycling list.
//
// Selection (selectedState): the return button, the grid (currentIndex), the description's
// enter button, the reset button. Opening selects the level played last (its row scrolled into
// view) or, without one, the return button. In the grid, the direction keys move linearly,
// clamped to 0..maxSelectableIndex (so a locked level below it can be selected, and does nothing);
// a held key moves once at once and then every pressInterval of real time. Up on the top row goes
// to the return button, Right from it to the reset button, Down from either back into the grid
// (only with a started level). Interaction: Return closes, a playable level opens its description,
// the description enters the level, the reset button starts its hold. Menu: Return closes, the
// grid and the reset button go to Return, the description back to the grid. Input is taken only
// while open (its own UIInput, both switches on at creation). Besides the game's key map (W A S D,
// Space, Escape, the d-pad and the gamepad's buttons) that input takes the arrows and Enter, bound
// on its own action set alone.
//
// A completed reset hold (the reset button selected) deletes every level status and every
// achievement status ("LevelStatusMap" and "AchievementStatusMap" become "{}"), reloads the
// catalogue, hides the description and fades the grid out and in again with every level locked.
// The game-link statuses and the settings stay.
//
// Open and close scale and fade the panel (out-cubic in, in-cubic out) on real time; the close
// hides the object and clears the UI model's isLevelChooseOpen at its end.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RecyclingScrollList.h"

namespace engine {
class CanvasGroup;
class Prefab;
class Sprite;
class Transform;
}  // namespace engine
namespace Codes::Modules::InputSystem {
class UIInput;
}

namespace Codes::Modules::UISystem {

class LevelChooseClickableItem;
class LevelChooseResetLevelItem;
class LevelDescriptionItem;

struct LevelChooseItemData {
    int index = 0;
    int levelId = 0;
    std::string sceneId;
    // The level's title term: the level table's title, or "Label/LevelTitle_" + the scene id
    // when the row has none.
    std::string titleTerm;
    // The game has a scene of that name (the level table lists levels still to be made).
    bool isBuilt = true;
    bool isSelected = false;
    // The level's saved status says it was started.
    bool IsStarted() const;
    // Started and built: the one kind of level the selection enters.
    bool IsPlayable() const { return isBuilt && IsStarted(); }
};
using LevelChooseItemList = std::vector<std::shared_ptr<LevelChooseItemData>>;

enum class ESelectedStates { Return = 0, LevelItems = 1, LevelDescription = 2, ResetLevelData = 3 };
ENGINE_ENUM_NAMES(ESelectedStates, "Return", "LevelItems", "LevelDescription", "ResetLevelData")

enum class EPressDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
ENGINE_ENUM_NAMES(EPressDirection, "None", "Up", "Down", "Left", "Right")

class LevelChoosePanelController : public engine::Component,
                                   public IUISystemPanel,
                                   public MorvLib::MVCContainer::IViewController,
                                   public InputSystem::Actor::Base::IInputInteractionActor,
                                   public InputSystem::Actor::Base::IInputPressUpActor,
                                   public InputSystem::Actor::Base::IInputPressDownActor,
                                   public InputSystem::Actor::Base::IInputPressLeftActor,
                                   public InputSystem::Actor::Base::IInputPressRightActor,
                                   public InputSystem::Actor::Base::IInputMenuActor,
                                   public engine::IScrollListDataSource {
public:
    ENGINE_TYPE_NAME(LevelChoosePanelController)

    static constexpr int kMaxChainSteps = 1000;

    // Scene data.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::CanvasGroup> contextCanvasGroup;
    engine::Ref<engine::RecyclingScrollList> scroller;
    std::shared_ptr<engine::Prefab> levelChooseHorizontalViewItemPrefab;
    engine::Ref<InputSystem::UIInput> inputController;
    engine::Ref<LevelDescriptionItem> levelDescriptionItemMobile;
    engine::Ref<LevelChooseClickableItem> clickableItem;
    engine::Ref<LevelChooseResetLevelItem> resetLevelItem;
    int numberOfCellsPerRow = 3;
    float levelItemViewSize = 100.0f;
    float fadeInDuration = 0.2f;
    float fadeOutDuration = 0.2f;
    float resetDateFadeDuration = 0.8f;
    float hideSize = 0.8f;
    float pressInterval = 0.5f;

    // Run time.
    std::optional<LevelChooseItemList> levelItems;
    int currentIndex = 0;
    int maxSelectableIndex = 0;
    engine::ReactiveProperty<ESelectedStates> selectedState{ESelectedStates::Return};
    bool isOpened = false;
    EPressDirection heldDirection = EPressDirection::None;
    float holdTimer = 0.0f;
    bool isScrollerDragging = false;
    engine::Ref<LevelDescriptionItem> levelDescriptionItem;

    void Awake() override;
    void Update() override;
    MorvLib::MVCContainer::IFrameworkContainer* Container() override;

    void Open() override;
    void Close() override { PlayCloseTween(); }
    void ChangeSelectionStates(ESelectedStates state) { selectedState.SetValue(state); }
    void ChangeLevelSelectionOnClick(int index);
    void DoResetLevelData();
    void ChangeScrollerState(bool dragging) { isScrollerDragging = dragging; }
    void ButtonTest() { Open(); }

    void BuildLevelItems();
    void RebuildLevelData();
    void SelectLastPlayedLevel();
    void MoveSelection(int rowDelta, int columnDelta);
    void MoveSelectionInDirection(EPressDirection direction);
    void RefreshLevelSelection();
    void PlayCloseTween();

    // 10000 + the number the three characters after the first give ("L012" 10012), 0 when they
    // are not a number: "L000GameStart" gives 10000.
    static int GetLevelIdFromSceneId(std::string_view sceneId);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override { return levelItemViewSize; }
    engine::ScrollListCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex) override;

    void OnStartPerformInteraction(bool isPressed) override;
    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;
    void OnPerformMenu(bool isPressed) override;

private:
    void OnSelectedStateChanged(ESelectedStates state);
    void ClearItemSelection();
    void RefreshVisibleRows();
    void ReleaseHeld();
    void OnCloseFinished();
    // Sets the state; runs its reaction also when the state does not change.
    void SetSelectedStateAndReact(ESelectedStates state);

    engine::Sequence resetSequence_;
};

// The achievements of each level for the cells and the description, their sticker sprites, and
// the progress reset.
struct LevelAchievementHelper {
    using InfoList = std::vector<std::shared_ptr<const AchievementSystem::DataModel::AchievementInfoItem>>;

    // By scene id ("L001"), each list in catalogue order; none until built and after a reset.
    static inline std::optional<std::map<std::string, InfoList>> levelAchievementInfos;
    // By achievement key; never emptied.
    static inline std::map<std::string, std::shared_ptr<engine::Sprite>> stickerSprites;
    static inline std::map<std::string, std::shared_ptr<engine::Sprite>> stickerOutlineSprites;

    // From the achievement manager's catalogue, keyed by the part of each key before its first
    // "_" (the whole key without one); nothing when it exists.
    static void BuildLevelAchievementInfos();
    // The level's achievements, or null.
    static const InfoList* GetLevelAchievementInfos(const std::string& sceneId);
    static bool IsAchieved(const std::string& key);
    // The sticker (achieved) or its outline over the whole texture, pivot at the centre, cached;
    // null without a catalogue item, a sticker texture, or a two-dimensional texture.
    static std::shared_ptr<engine::Sprite> GetStickerSprite(const std::string& key, bool achieved);
    static void ResetLevelStatus();
    static void ResetAchievements();
    static void ResetForTests();
};

// Creates the level-selection panel from its template.
struct LevelChoosePanelLoad {
    static constexpr const char* LevelChoosePanelAssetAddress =
        "Assets/_BuildSource/UIPrefabs/LevelSelection/Prefabs/LevelChoosePanel.prefab";
    static constexpr const char* kNotFound = " the config setting panel asset is not found!";

    // Loads the template (not cached) and instantiates it under `root`; empty after an error
    // when there is none, or when the instance has no controller (then destroyed).
    static engine::Task<engine::Ref<LevelChoosePanelController>> LoadAsync(engine::Transform* root);
};

}  // namespace Codes::Modules::UISystem
