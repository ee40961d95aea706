/*
 * Builds the list of levels by following the exits in the level table, shows it as rows of a
 * recycling scroll list, and moves the focus between levels, description, return and reset.
 * selectedState holds the focused part and currentIndex the chosen level; a change of
 * selectedState reaches OnSelectedStateChanged, which updates the views. Open needs its data built
 * before it selects the last played level, and closing clears isOpened first so that input stops
 * during the fade. The helper groups achievements by scene id and caches sticker sprites, and the
 * loader creates the panel but leaves opening it to the caller.
 */
#include "Codes/Modules/UISystem/LevelSelection/LevelChoosePanelController.h"

#include <exception>
#include <utility>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChooseViewItems.h"
#include "Codes/Modules/UISystem/Navigation/MenuKeys.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"
#include "cfg/Tables.h"
#include "engine/async/Async.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"

namespace Codes::Modules::UISystem {

using MorvLib::Core::Logger::D;
namespace MVC = MorvLib::MVCContainer;
using LinkingSystem::LevelStatus;

namespace {

// The loaded achievement manager; none is made for the asking.
AchievementSystem::AchievementManager* AchievementManagerOrNull() {
    using AchievementSystem::AchievementManager;
    if (AchievementManager::Exists()) return AchievementManager::Instance();
    return engine::FindObjectOfType<AchievementManager>();
}

}  // namespace

bool LevelChooseItemData::IsStarted() const { return LevelStatus::IsLevelStarted(levelId); }

// ---- creation ----------------------------------------------------------------------------

MVC::IFrameworkContainer* LevelChoosePanelController::Container() { return UISystemContainer::Container(); }

void LevelChoosePanelController::Awake() {
    levelDescriptionItem = levelDescriptionItemMobile;
    if (auto* description = levelDescriptionItem.get()) description->gameObject().SetActive(true);
    // The list asks this object for its rows through GetNumberOfCells and GetCellView.
    if (auto* list = scroller.get()) list->SetDataSource(this);
    if (auto* input = inputController.get()) {
        input->RegisterCommand(this);
        if (auto* actions = input->PlayerInputActions()) AddMenuKeys(*actions, EMenuBackButton::AlsoGamepadEast);
        input->SwitchInputEnabled(true);
        input->SetInputInternalState(true);
    }
    selectedState.Subscribe(*this, [this](ESelectedStates state) { OnSelectedStateChanged(state); });
}

// ---- the list ----------------------------------------------------------------------------

int LevelChoosePanelController::GetLevelIdFromSceneId(std::string_view sceneId) {
    // Characters 1 to 3 are read as a decimal number and added to the start menu's level id:
    // "L012" gives that id plus 12. A shorter id, or one with a non-digit there, counts as 0 and
    // yields the start menu's id itself; characters after the fourth are ignored.
    int number = 0;
    if (sceneId.size() >= 4) {
        bool digits = true;
        int n = 0;
        for (char c : sceneId.substr(1, 3)) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (digits) number = n;
    }
    return LevelStatus::kStartMenuLevelId + number;
}

void LevelChoosePanelController::BuildLevelItems() {
    if (!levelItems) levelItems.emplace();
    levelItems->clear();
    const auto tables = Loader::AssetsLoader::ConfigTables;
    // Without tables the list stays empty, and the reload at the end still runs so that old rows
    // do not remain on screen.
    if (tables) {
        const auto& table = tables->TbLevelConfig();
        // Stays 0 when no row has the scene id "L000"; row 0 is then tried as the start.
        int startId = 0;
        for (const auto& row : table.DataList())
            if (row && row->SceneId == "L000") startId = row->id;

        // Level id to scene id, in the order the exits lead.
        std::vector<std::pair<int, std::string>> chain;
        std::shared_ptr<const cfg::LevelConfig> current = table.GetOrDefault(startId);
        if (!current) D::Err(engine::Format("LevelChoosePanelController: the level table has no row {0} to start the list from", startId));
        // The start row itself is not listed. Exits L000 to L001 to L002 to a GameStart scene give
        // L001 at index 0 and L002 at index 1. The step limit bounds the walk whatever the table
        // holds.
        for (int step = 0; current && step < kMaxChainSteps; ++step) {
            const std::string& exit = current->ExitToId;
            const int levelId = GetLevelIdFromSceneId(exit);
            bool collected = false;
            for (const auto& [id, scene] : chain) collected = collected || id == levelId;
            // A level already collected means the exits run in a circle; stopping here keeps
            // levels from being listed twice. An exit back to the start ends the list normally,
            // without an error.
            if (collected || exit.find("GameStart") != std::string::npos || exit == "L000") break;
            std::shared_ptr<const cfg::LevelConfig> next = table.GetOrDefault(levelId);
            if (!next) {
                // A gap in the table ends the list here.
                D::Err(engine::Format("LevelChoosePanelController: the exit {0} of level {1} has no row {2} in the level table; the list stops before it",
                                      exit, current->id, levelId));
                break;
            }
            chain.emplace_back(levelId, exit);
            current = next;
        }
        for (size_t i = 0; i < chain.size(); ++i) {
            auto item = std::make_shared<LevelChooseItemData>();
            item->index = static_cast<int>(i);
            item->levelId = chain[i].first;
            item->sceneId = chain[i].second;
            const auto row = table.GetOrDefault(item->levelId);
            // A row without a title falls back to the term built from the prefix and the scene id.
            item->titleTerm = row && !row->title.empty() ? row->title : LevelDescriptionItem::kTitleTermPrefix + item->sceneId;
            item->isBuilt = engine::SceneRegistry::Has(item->sceneId);
            // Ends as the index of the last started level: with 0, 1 and 3 started it is 3. It
            // keeps its earlier value when none is started, which is why a reset sets it to -1
            // before rebuilding.
            if (item->IsStarted()) maxSelectableIndex = item->index;
            levelItems->push_back(std::move(item));
        }
    }
    if (auto* list = scroller.get()) list->ReloadData(0.0f);
}

void LevelChoosePanelController::RebuildLevelData() {
    // The achievement groups come first because BuildLevelItems ends by reloading the list, and
    // rows drawn then can look them up.
    LevelAchievementHelper::BuildLevelAchievementInfos();
    BuildLevelItems();
}

int LevelChoosePanelController::GetNumberOfCells(engine::RecyclingScrollList&) {
    if (!levelItems || levelItems->empty() || numberOfCellsPerRow <= 0) return 0;
    const int n = static_cast<int>(levelItems->size());
    // Rounds up so that a partly filled last row counts: 7 levels at 3 per row give (7 + 2) / 3 =
    // 3 rows.
    return (n + numberOfCellsPerRow - 1) / numberOfCellsPerRow;
}

engine::ScrollListCellView* LevelChoosePanelController::GetCellView(engine::RecyclingScrollList& list, int dataIndex) {
    if (!levelChooseHorizontalViewItemPrefab) return nullptr;
    auto* view = list.GetCellView(*levelChooseHorizontalViewItemPrefab);
    auto* row = dynamic_cast<LevelChooseHorizontalViewItem*>(view);
    if (!row) return nullptr;
    // dataIndex counts rows, not levels: row 2 at 3 per row starts at level 6. The row gets the
    // whole list and this start, and on the last row the end index in the name may lie past the
    // list.
    const int first = dataIndex * numberOfCellsPerRow;
    const int last = first + numberOfCellsPerRow - 1;
    row->gameObject().SetName("Cell " + std::to_string(first) + " to " + std::to_string(last));
    row->SetData(levelItems ? *levelItems : LevelChooseItemList{}, first);
    return row;
}

// ---- selection ---------------------------------------------------------------------------

void LevelChoosePanelController::SetSelectedStateAndReact(ESelectedStates state) {
    const bool same = selectedState.Value() == state;
    selectedState.SetValue(state);
    // A changed state reaches the reaction through the subscription. An unchanged one is passed on
    // by hand, because a panel reopened with the same part focused still has to refresh its views.
    if (same) OnSelectedStateChanged(state);
}

void LevelChoosePanelController::SelectLastPlayedLevel() {
    auto config = LevelStatus::GetLastPlayedLevelConfig();
    if (!config) {
        SetSelectedStateAndReact(ESelectedStates::Return);
        if (auto* description = levelDescriptionItem.get()) description->HideLevelDescription(true);
        // With -1 the down key cannot move the focus from Return into the list.
        maxSelectableIndex = -1;
        return;
    }
    D::Info("Most recently completed level is: " + std::to_string(config->id));
    if (levelItems) {
        for (const auto& item : *levelItems) {
            if (item->levelId != config->id) continue;
            // Set before the state, because the reaction to LevelItems reads currentIndex to mark
            // the level and show its description.
            currentIndex = item->index;
            SetSelectedStateAndReact(ESelectedStates::LevelItems);
            return;
        }
    }
    D::Err(engine::Format("Could not find last cleared level id {0} in data.", config->id));
    // The last played level is not in the list, so no level is chosen and the focus goes to
    // Return. maxSelectableIndex stays, so the list can still be entered with the down key.
    currentIndex = -1;
    SetSelectedStateAndReact(ESelectedStates::Return);
}

void LevelChoosePanelController::ChangeLevelSelectionOnClick(int index) {
    if (!levelItems || index < 0 || index >= static_cast<int>(levelItems->size())) return;
    currentIndex = index;
    // With the list already focused the state would not change, so the refresh is called directly;
    // otherwise the state change brings it about. The index is set before either.
    if (selectedState.Value() == ESelectedStates::LevelItems) RefreshLevelSelection();
    else selectedState.SetValue(ESelectedStates::LevelItems);
}

void LevelChoosePanelController::MoveSelection(int rowDelta, int columnDelta) {
    if (selectedState.Value() != ESelectedStates::LevelItems || isScrollerDragging) return;
    // With no level chosen yet, the first move lands on level 0 whatever its direction.
    if (currentIndex < 0) {
        currentIndex = 0;
    } else {
        // With 3 per row, down from 4 gives 7, cut to 5 if that is the last selectable level; up
        // from 1 gives -2, raised to 0. A move past an edge thus lands on the nearest end instead
        // of being refused.
        int next = currentIndex + columnDelta + rowDelta * numberOfCellsPerRow;
        if (next < 0) next = 0;
        if (next > maxSelectableIndex) next = maxSelectableIndex;
        currentIndex = next;
    }
    RefreshLevelSelection();
}

void LevelChoosePanelController::MoveSelectionInDirection(EPressDirection direction) {
    switch (direction) {
        case EPressDirection::Up: MoveSelection(-1, 0); break;
        case EPressDirection::Down: MoveSelection(1, 0); break;
        case EPressDirection::Left: MoveSelection(0, -1); break;
        case EPressDirection::Right: MoveSelection(0, 1); break;
        case EPressDirection::None: break;
    }
}

void LevelChoosePanelController::RefreshVisibleRows() {
    if (auto* list = scroller.get()) list->RefreshActiveCellViews();
}

void LevelChoosePanelController::RefreshLevelSelection() {
    if (!levelItems) return;
    std::shared_ptr<LevelChooseItemData> selected;
    for (const auto& item : *levelItems) {
        item->isSelected = item->index == currentIndex;
        if (item->isSelected) selected = item;
    }
    // When currentIndex matches no item, the description keeps what it shows.
    if (selected)
        if (auto* description = levelDescriptionItem.get()) description->ShowLevelDescription(selected);
    RefreshVisibleRows();
    auto* list = scroller.get();
    if (!list || numberOfCellsPerRow <= 0) return;
    // Level 7 at 3 per row is row 2. The list jumps when the row is at or beyond either end of its
    // active range, the end rows included since they may be partly cut off; a row strictly between
    // leaves the scroll position alone.
    const int row = currentIndex / numberOfCellsPerRow;
    if (row >= list->endDataIndex()) list->JumpToDataIndex(row, 1.0f, 1.0f, true);
    else if (row <= list->startDataIndex()) list->JumpToDataIndex(row, 0.0f, 0.0f, true);
}

void LevelChoosePanelController::ClearItemSelection() {
    // Clears the marks but not currentIndex, so returning from the description to the list marks
    // the same level again.
    if (levelItems)
        for (const auto& item : *levelItems) item->isSelected = false;
    RefreshVisibleRows();
}

void LevelChoosePanelController::OnSelectedStateChanged(ESelectedStates state) {
    // State changes before Open or during the closing fade touch no view.
    if (!isOpened) return;
    if (auto* description = levelDescriptionItem.get()) description->OnSelected(state == ESelectedStates::LevelDescription);
    if (auto* back = clickableItem.get()) back->OnSelected(state == ESelectedStates::Return);
    if (auto* reset = resetLevelItem.get()) reset->OnSelected(state == ESelectedStates::ResetLevelData);
    if (state == ESelectedStates::LevelItems) RefreshLevelSelection();
    else ClearItemSelection();
}

// ---- open, close, reset ------------------------------------------------------------------

void LevelChoosePanelController::Open() {
    if (auto* input = inputController.get()) {
        input->SwitchInputEnabled(true);
        input->SetInputInternalState(true);
    }
    MVC::ModelViewControllerExtension::SendCommand(*this, LevelChoosePanelShowCommand(true));
    // Has to be true before SelectLastPlayedLevel below, or OnSelectedStateChanged would return
    // early and nothing would be highlighted.
    isOpened = true;
    currentIndex = -1;
    ReleaseHeld();
    if (auto* description = levelDescriptionItem.get()) description->HideLevelDescription(true);

    // The items must exist before the selection, which searches them for the last played level's
    // id.
    RebuildLevelData();
    SelectLastPlayedLevel();
    engine::Transform& root = transform();
    // Old tweens are stopped before new ones start. A closing fade left running would end in
    // OnCloseFinished and hide the panel just opened.
    engine::tween::Kill(root, false);
    if (auto* group = canvasGroup.get()) engine::tween::Kill(*group, false);
    if (auto* context = contextCanvasGroup.get()) {
        engine::tween::Kill(*context, false);
        // A reset fade cut short may have left the content partly transparent. Its pending rebuild
        // can be dropped with the sequence below, as the list was rebuilt above.
        context->alpha = 1.0f;
    }
    resetSequence_.Kill();
    root.SetLocalScale(engine::Vector3(hideSize, hideSize, hideSize));
    engine::tween::Scale(root, 1.0f, fadeInDuration).SetEase(engine::Ease::OutCubic).SetUnscaled();
    if (auto* group = canvasGroup.get()) {
        group->alpha = 0.0f;
        engine::tween::Fade(*group, 1.0f, fadeInDuration).SetEase(engine::Ease::OutCubic).SetUnscaled();
    }
}

void LevelChoosePanelController::PlayCloseTween() {
    // Cleared first, so key presses, held repeats and a second close are ignored while the panel
    // fades.
    isOpened = false;
    engine::Transform& root = transform();
    engine::tween::Kill(root, false);
    // Closing starts from full size and, below, full opacity, even when the opening tween had not
    // finished.
    root.SetLocalScale(engine::Vector3(1, 1, 1));
    engine::tween::Scale(root, hideSize, fadeOutDuration).SetEase(engine::Ease::InCubic).SetUnscaled();
    auto* group = canvasGroup.get();
    // Without a canvas group there is no fade whose end could finish the close, so it finishes at
    // once.
    if (!group) {
        OnCloseFinished();
        return;
    }
    engine::tween::Kill(*group, false);
    group->alpha = 1.0f;
    engine::tween::Fade(*group, 0.0f, fadeOutDuration)
        .SetEase(engine::Ease::InCubic)
        .SetUnscaled()
        .OnComplete([self = engine::Ref<LevelChoosePanelController>(this)] {
            // The reference is checked because the panel may be destroyed before the fade ends.
            if (auto* panel = self.get()) panel->OnCloseFinished();
        });
}

void LevelChoosePanelController::OnCloseFinished() {
    // Sent after the fade rather than at its start, so the panel counts as shown for as long as it
    // is visible. It precedes the deactivation.
    MVC::ModelViewControllerExtension::SendCommand(*this, LevelChoosePanelShowCommand(false));
    gameObject().SetActive(false);
}

void LevelChoosePanelController::DoResetLevelData() {
    // Runs only while the reset entry has the focus; a call in another state changes nothing.
    if (selectedState.Value() != ESelectedStates::ResetLevelData) return;
    D::Info("[LevelChoosePanelController] On Reset Level Data Pressed");
    LevelAchievementHelper::ResetLevelStatus();
    LevelAchievementHelper::ResetAchievements();
    if (auto* description = levelDescriptionItem.get()) description->HideLevelDescription(true);
    // BuildLevelItems raises this index but does not lower it, so the old progress has to be
    // cleared here. It also keeps the down key out of the list while the content fades.
    maxSelectableIndex = -1;
    auto* context = contextCanvasGroup.get();
    if (!context) {
        BuildLevelItems();
        return;
    }
    engine::tween::Kill(*context, false);
    // A second reset during the fade drops the first sequence, perhaps before its rebuild; the new
    // sequence brings its own.
    resetSequence_.Kill();
    engine::Ref<LevelChoosePanelController> self(this);
    resetSequence_ = engine::tween::NewSequence();
    // The saved state is already wiped at this point; the list alone waits until the content has
    // faded out, so that the rows change unseen before it fades back in.
    resetSequence_.Append(engine::tween::Fade(*context, 0.0f, resetDateFadeDuration).SetEase(engine::Ease::OutCubic))
        .AppendCallback([self] {
            if (auto* panel = self.get()) panel->BuildLevelItems();
        })
        .Append(engine::tween::Fade(*context, 1.0f, resetDateFadeDuration).SetEase(engine::Ease::OutCubic))
        .SetUnscaled();
}

// ---- input -------------------------------------------------------------------------------

void LevelChoosePanelController::ReleaseHeld() {
    heldDirection = EPressDirection::None;
    // Starting from 0 makes the next held direction wait a whole interval before it repeats.
    holdTimer = 0.0f;
}

void LevelChoosePanelController::Update() {
    if (!isOpened || heldDirection == EPressDirection::None || selectedState.Value() != ESelectedStates::LevelItems) return;
    holdTimer += engine::Time::unscaledDeltaTime();
    // The press itself has already moved once; this adds the repeats. With an interval of 0.25 s
    // and a timer at 0.26, one step is made and 0.01 carries over. At most one step happens per
    // frame.
    if (holdTimer > pressInterval) {
        holdTimer -= pressInterval;
        MoveSelectionInDirection(heldDirection);
    }
}

void LevelChoosePanelController::OnStartPerformUp(bool isPressed) {
    if (!isOpened) return;
    if (!isPressed) {
        ReleaseHeld();
        return;
    }
    heldDirection = EPressDirection::Up;
    // From the top row the focus leaves the list for Return: with 3 per row that is index 0 to 2,
    // and also -1, while 4 moves up to 1. In the other states MoveSelection does nothing.
    if (selectedState.Value() == ESelectedStates::LevelItems && currentIndex < numberOfCellsPerRow)
        selectedState.SetValue(ESelectedStates::Return);
    else
        MoveSelection(-1, 0);
}

void LevelChoosePanelController::OnStartPerformDown(bool isPressed) {
    if (!isOpened) return;
    if (!isPressed) {
        ReleaseHeld();
        return;
    }
    heldDirection = EPressDirection::Down;
    const ESelectedStates state = selectedState.Value();
    if (state == ESelectedStates::Return || state == ESelectedStates::ResetLevelData) {
        // Entering the list takes this press without moving, so the level chosen earlier is marked
        // again. With no selectable level the focus stays where it is.
        if (maxSelectableIndex >= 0) selectedState.SetValue(ESelectedStates::LevelItems);
    } else {
        MoveSelection(1, 0);
    }
}

void LevelChoosePanelController::OnStartPerformLeft(bool isPressed) {
    if (!isOpened) return;
    if (!isPressed) {
        ReleaseHeld();
        return;
    }
    // MoveSelection acts in the list alone and the state check below on the reset entry alone, so
    // one press does one of the two. Left and right thus swap the focus between Return and reset.
    MoveSelection(0, -1);
    heldDirection = EPressDirection::Left;
    if (selectedState.Value() == ESelectedStates::ResetLevelData) selectedState.SetValue(ESelectedStates::Return);
}

void LevelChoosePanelController::OnStartPerformRight(bool isPressed) {
    if (!isOpened) return;
    if (!isPressed) {
        ReleaseHeld();
        return;
    }
    MoveSelection(0, 1);
    heldDirection = EPressDirection::Right;
    if (selectedState.Value() == ESelectedStates::Return) selectedState.SetValue(ESelectedStates::ResetLevelData);
}

void LevelChoosePanelController::OnStartPerformInteraction(bool isPressed) {
    if (!isOpened) return;
    if (!isPressed) {
        // The reset entry gets both the press and the release of the key, so that it can follow a
        // hold; the other parts act on the press.
        if (selectedState.Value() == ESelectedStates::ResetLevelData)
            if (auto* reset = resetLevelItem.get()) reset->OnStartPerformInteraction(false);
        return;
    }
    ReleaseHeld();
    switch (selectedState.Value()) {
        case ESelectedStates::Return: PlayCloseTween(); break;
        case ESelectedStates::LevelItems:
            // The bounds check also covers the index -1. The first press on a playable level moves
            // the focus to its description, and a second one there enters the level.
            if (levelItems && currentIndex >= 0 && currentIndex < static_cast<int>(levelItems->size()) &&
                (*levelItems)[currentIndex]->IsPlayable())
                selectedState.SetValue(ESelectedStates::LevelDescription);
            break;
        case ESelectedStates::LevelDescription:
            if (auto* description = levelDescriptionItem.get()) description->DoEnterLevelClick();
            break;
        case ESelectedStates::ResetLevelData:
            if (auto* reset = resetLevelItem.get()) reset->OnStartPerformInteraction(true);
            break;
    }
}

void LevelChoosePanelController::OnPerformMenu(bool isPressed) {
    if (!isOpened || !isPressed) return;
    D::Info("[LevelChoosePanelController] On Esc Pressed");
    ReleaseHeld();
    // Each menu press goes back one stage: from the description to the list, then to Return, then
    // the panel closes, so three presses leave it from the description.
    switch (selectedState.Value()) {
        case ESelectedStates::Return: PlayCloseTween(); break;
        case ESelectedStates::LevelItems:
        case ESelectedStates::ResetLevelData: selectedState.SetValue(ESelectedStates::Return); break;
        case ESelectedStates::LevelDescription: selectedState.SetValue(ESelectedStates::LevelItems); break;
    }
}

// ---- LevelAchievementHelper --------------------------------------------------------------

void LevelAchievementHelper::BuildLevelAchievementInfos() {
    // An engaged map counts as built. ResetAchievements disengages it before calling here, which
    // forces the grouping to run again.
    if (levelAchievementInfos) return;
    levelAchievementInfos.emplace();
    auto* manager = AchievementManagerOrNull();
    if (!manager) return;
    for (const auto& [key, item] : manager->achievementInfoDictionary) {
        if (!item) continue;
        // The part before the first underscore is the group: "L003_Secret" goes under "L003",
        // matching the scene id used for the lookup. A key without an underscore forms a group
        // under its whole name.
        const size_t cut = item->key.find('_');
        (*levelAchievementInfos)[cut == std::string::npos ? item->key : item->key.substr(0, cut)].push_back(item);
    }
}

const LevelAchievementHelper::InfoList* LevelAchievementHelper::GetLevelAchievementInfos(const std::string& sceneId) {
    if (!levelAchievementInfos) return nullptr;
    auto it = levelAchievementInfos->find(sceneId);
    // Points into the map, so callers must not keep it across ResetAchievements, which empties the
    // map. A scene without achievements gives null.
    return it == levelAchievementInfos->end() ? nullptr : &it->second;
}

bool LevelAchievementHelper::IsAchieved(const std::string& key) {
    std::shared_ptr<AchievementSystem::DataModel::AchievementStatus> status;
    // A missing status, an empty one and one not yet achieved all answer false.
    return AchievementSystem::DataModel::AchievementStatus::TryGetStatus(key, status) && status && status->achieved;
}

std::shared_ptr<engine::Sprite> LevelAchievementHelper::GetStickerSprite(const std::string& key, bool achieved) {
    // The same key can have a filled and an outline sprite, hence two caches.
    auto& cache = achieved ? stickerSprites : stickerOutlineSprites;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto* manager = AchievementManagerOrNull();
    if (!manager) return nullptr;
    auto info = manager->GetAchievementInformation(key);
    if (!info || !info->stickerTexture) return nullptr;
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(achieved ? info->stickerTexture : info->stickerOutlineTexture);
    if (!texture) return nullptr;
    // The sprite covers the whole texture, with its pivot in the middle.
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                                         engine::Vector2(0.5f, 0.5f));
    if (!sprite) return nullptr;
    // Successes alone are stored, so a sticker that could not be made is tried again at the next
    // request.
    cache.emplace(key, sprite);
    return sprite;
}

void LevelAchievementHelper::ResetLevelStatus() { LevelStatus::ResetAll(); }

void LevelAchievementHelper::ResetAchievements() {
    if (levelAchievementInfos) {
        for (auto& [scene, list] : *levelAchievementInfos) list.clear();
        levelAchievementInfos->clear();
        levelAchievementInfos.reset();
    }
    // The order matters: the statuses are wiped, the manager reloads its state from them, and the
    // groups are then built from what it holds. The sprite caches stay, since the pictures do not
    // depend on progress.
    AchievementSystem::DataModel::AchievementStatus::ResetAll();
    if (auto* manager = AchievementManagerOrNull()) manager->LoadAchievementState();
    BuildLevelAchievementInfos();
}

void LevelAchievementHelper::ResetForTests() {
    levelAchievementInfos.reset();
    stickerSprites.clear();
    stickerOutlineSprites.clear();
}

// ---- loading -----------------------------------------------------------------------------

engine::Task<engine::Ref<LevelChoosePanelController>> LevelChoosePanelLoad::LoadAsync(engine::Transform* root) {
    // Held as a reference because the parent may be destroyed while the load is awaited; a raw
    // pointer would then dangle.
    engine::Ref<engine::Transform> parent(root);
    std::shared_ptr<engine::Prefab> prefab;
    try {
        prefab = co_await Loader::AssetsLoader::LoadAssetAsync<engine::Prefab>(LevelChoosePanelAssetAddress, false);
    } catch (const std::exception&) {
        // A load that throws is treated like one that finds nothing, so both end in the same error
        // and an empty result instead of an exception for the caller.
        prefab = nullptr;
    }
    co_await engine::Yield();
    if (!prefab) {
        D::Err(std::string(kNotFound) + " (" + LevelChoosePanelAssetAddress + ")");
        co_return engine::Ref<LevelChoosePanelController>();
    }
    engine::GameObject& instance = engine::Instantiate(*prefab, parent.get(), false);
    auto* controller = instance.GetComponent<LevelChoosePanelController>();
    if (!controller) {
        D::Err(std::string(LevelChoosePanelAssetAddress) + " has no level-selection controller");
        // An instance without the controller is of no use to the caller, who gets no reference to
        // it, so it is removed here rather than left under the parent.
        engine::Destroy(instance);
        co_return engine::Ref<LevelChoosePanelController>();
    }
    co_return engine::Ref<LevelChoosePanelController>(controller);
}

}  // namespace Codes::Modules::UISystem
