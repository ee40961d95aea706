/*
 * Fills the level grid's cells and the level description, and turns clicks, hovers, drags and
 * holds into calls on the panel controller. A row hands each of its cells one level from the
 * panel's list, or null to blank it; the cell then draws title, lock and achievement markers from
 * that shared data. Cells and description get achievements and sprites from LevelAchievementHelper
 * and reuse the marker children already under their root. Clicking an unlocked cell reports its
 * index to the panel, while the description checks the level again before starting the transition.
 * The reset button counts real time while held and calls DoResetLevelData when the time is full.
 */
#include "Codes/Modules/UISystem/LevelSelection/LevelChooseViewItems.h"

#include "Codes/Modules/ILevelFlow.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Modules/UISystem/SelectionCircle.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Codes::Modules::UISystem {

using MorvLib::Core::Logger::D;
namespace MVC = MorvLib::MVCContainer;

namespace {

void RemoveAll(std::string& text, const std::string& part) {
    // Searches again from the place of the erasure, so a match formed by the joined ends is
    // removed too. The part must not be empty: an empty one matches without shortening the text
    // and the loop would not end.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

std::string SpriteMissing(const std::string& key) { return "[LevelChooseViewItem]: The " + key + "'s sprite is null"; }

// A new marker like the first one under `root` (its rectangle, scale and image).
engine::GameObject& CopyOfFirstChild(engine::Transform& root) {
    // Needs at least one child under the root, which both callers check through n before coming
    // here. Components other than the rectangle and the image are not carried over.
    engine::Transform* first = root.GetChild(0);
    auto& copy = engine::GameObject::CreateWith<engine::RectTransform>(first->gameObject().name(), &root);
    auto* from = dynamic_cast<engine::RectTransform*>(first);
    auto* to = dynamic_cast<engine::RectTransform*>(&copy.transform());
    if (from && to) {
        to->SetAnchorMin(from->anchorMin());
        to->SetAnchorMax(from->anchorMax());
        to->SetPivot(from->pivot());
        to->SetSizeDelta(from->sizeDelta());
    }
    copy.transform().SetLocalPosition(first->localPosition());
    copy.transform().SetLocalScale(first->localScale());
    auto& image = copy.AddComponent<engine::Image>();
    if (auto* model = first->gameObject().GetComponent<engine::Image>()) {
        image.SetSprite(model->sprite());
        image.SetColor(model->color());
        image.SetMaterial(model->material());
    }
    return copy;
}

engine::Image* ImageOf(engine::Transform* child) { return child ? child->gameObject().GetComponent<engine::Image>() : nullptr; }

}  // namespace

// ---- rows and cells ----------------------------------------------------------------------

void LevelChooseHorizontalViewItem::SetData(const LevelChooseItemList& items, int start) {
    for (size_t i = 0; i < rowCellViews.size(); ++i) {
        auto* cell = rowCellViews[i].get();
        if (!cell) continue;
        // With 7 levels and 3 cells, start 6 gives the first cell items[6], while positions 7 and
        // 8 are past the end and get null, which blanks those cells. The test on start matters
        // because a negative one wraps in size_t: -1 with i = 1 comes back to 0 and would pass the
        // size test alone.
        const size_t at = static_cast<size_t>(start) + i;
        cell->SetData(start >= 0 && at < items.size() ? items[at] : nullptr);
    }
}

// Redraws the cells from the data they already hold, for when selection or saved status changed
// but the row still shows the same levels.
void LevelChooseHorizontalViewItem::RefreshCellView() {
    for (auto& cell : rowCellViews)
        if (auto* c = cell.get()) c->RefreshCellView();
}

// Tints for the small markers in a grid cell. The description uses white and a darkened grey
// instead, on the sticker sprites themselves.
const engine::Color LevelChooseViewItem::kAchievedColor(113.0f / 255.0f, 151.0f / 255.0f, 171.0f / 255.0f, 1.0f);
const engine::Color LevelChooseViewItem::kNotAchievedColor(123.0f / 255.0f, 123.0f / 255.0f, 123.0f / 255.0f, 76.0f / 255.0f);

std::string LevelChooseViewItem::CellTitle(std::string sceneId) {
    // The longest prefix goes first so that leading zeros disappear with the letter: "L001"
    // becomes "1", "L012" becomes "12" and "L123" becomes "123". Removing "L" first would leave
    // "001".
    RemoveAll(sceneId, "L00");
    RemoveAll(sceneId, "L0");
    RemoveAll(sceneId, "L");
    return sceneId;
}

void LevelChooseViewItem::Awake() {
    if (auto* circle = selectedCircle.get()) {
        selectedCircleImage = circle->gameObject().GetComponent<engine::Image>();
        selectedCircleScale = circle->localScale();
    }
    panel = gameObject().GetComponentInParent<LevelChoosePanelController>(true);
    // Read once, before any refresh: RefreshCellView overwrites the image's sprite with the locked
    // one, so the unlocked face could not be recovered from the image later.
    if (auto* image = containerImage.get()) unlockedSprite = image->sprite();
}

void LevelChooseViewItem::SetData(std::shared_ptr<LevelChooseItemData> item) {
    data = std::move(item);
    // A blank cell hides its content but keeps its own object, so a recycled row can fill it again
    // with a later SetData.
    if (auto* content = container.get()) content->SetActive(data != nullptr);
    if (data) RefreshCellView();
}

void LevelChooseViewItem::RefreshCellView() {
    if (!data) return;
    if (auto* text = title.get()) text->SetText(CellTitle(data->sceneId));
    // The term is set only when it differs, so repeated refreshes of the same level leave the text
    // element alone.
    if (auto* name = levelTitle.get(); name && name->GetMainTerm() != data->titleTerm) name->SetTerm(data->titleTerm);
    SelectionCircle::Show(selectedCircle.get(), selectedCircleImage.get(), data->isSelected, selectedCircleScale);
    RefreshMarkers();
    // Kept for SelectThisLevel, so a click obeys the state last drawn. A status change reaches the
    // cell with its next refresh.
    isLocked = !data->IsPlayable();
    if (auto* image = containerImage.get()) {
        image->SetSprite(isLocked ? lockedLevelSprite : unlockedSprite);
        image->SetColor(isLocked ? lockedFaceColor : faceColor);
    }
    if (auto* note = lockNote.get()) {
        note->gameObject().SetActive(isLocked);
        // A missing scene takes precedence over the saved status: a level that was started but is
        // not built still shows the not-built note.
        const char* term = data->isBuilt ? kLockedTerm : kNotBuiltTerm;
        if (isLocked && note->GetMainTerm() != term) note->SetTerm(term);
    }
}

void LevelChooseViewItem::RefreshMarkers() {
    auto* root = stickerRoot.get();
    if (!root) return;
    const auto* infos = LevelAchievementHelper::GetLevelAchievementInfos(data->sceneId);
    // Counted before copies are made. With 3 children and 5 achievements, the first 3 are reused
    // and up to 2 copies are added; those stay, so the next refresh counts them as children. If
    // the cell then takes a level with 2 achievements, the rest are hidden, not destroyed.
    const int n = root->childCount();
    if (!infos || infos->empty()) {
        for (int i = 0; i < n; ++i) root->GetChild(i)->gameObject().SetActive(false);
        return;
    }
    const int count = static_cast<int>(infos->size());
    for (int i = 0; i < count; ++i) {
        const std::string& key = (*infos)[i]->key;
        const bool achieved = LevelAchievementHelper::IsAchieved(key);
        // In a cell the sprite just decides whether the marker is shown. The marker keeps its own
        // image, and the tint tells achieved from not achieved.
        auto sprite = LevelAchievementHelper::GetStickerSprite(key, achieved);
        if (i < n) {
            engine::Transform* child = root->GetChild(i);
            if (auto* image = ImageOf(child)) image->SetColor(achieved ? kAchievedColor : kNotAchievedColor);
            if (sprite) {
                child->gameObject().SetActive(true);
            } else {
                D::Info(SpriteMissing(key));
                child->gameObject().SetActive(false);
            }
        } else if (sprite && n > 0) {
            CopyOfFirstChild(*root).SetActive(true);
        }
    }
    for (int i = count; i < n; ++i) root->GetChild(i)->gameObject().SetActive(false);
}

void LevelChooseViewItem::SelectThisLevel() {
    if (isLocked) return;
    // Looks the panel up again if Awake found none, then keeps it.
    if (!panel) panel = gameObject().GetComponentInParent<LevelChoosePanelController>(true);
    if (auto* p = panel.get(); p && data) p->ChangeLevelSelectionOnClick(data->index);
}

// ---- description -------------------------------------------------------------------------

MVC::IFrameworkContainer* LevelDescriptionItem::Container() { return UISystemContainer::Container(); }

void LevelDescriptionItem::Awake() {
    if (auto* circle = selectedCircle.get()) {
        selectedCircleImage = circle->gameObject().GetComponent<engine::Image>();
        selectedCircleScale = circle->localScale();
    }
    if (auto* text = title.get()) titleLocElement = text->gameObject().GetComponent<Localization::LocTextMeshElement>();
}

void LevelDescriptionItem::ShowLevelDescription(std::shared_ptr<LevelChooseItemData> item) {
    // Null leaves the level and the display as they were.
    if (!item) return;
    data = std::move(item);
    if (auto* loc = titleLocElement.get()) loc->SetTerm(data->titleTerm.empty() ? kTitleTermPrefix + data->sceneId : data->titleTerm);
    const bool playable = data->IsPlayable();
    // Exactly one of the enter button and the lock note is active, so an unplayable level can be
    // read about but offers no button.
    if (auto* enter = enterButton.get()) enter->gameObject().SetActive(playable);
    if (auto* note = lockNote.get()) {
        note->gameObject().SetActive(!playable);
        if (!playable) note->SetTerm(data->isBuilt ? kLockedNoteTerm : kNotBuiltNoteTerm);
    }
    RefreshStickers();
    FadeIn();
}

void LevelDescriptionItem::RefreshStickers() {
    auto* root = stickerRoot.get();
    if (!root) return;
    const auto* infos = LevelAchievementHelper::GetLevelAchievementInfos(data->sceneId);
    const int n = root->childCount();
    // No list counts as zero achievements, so the last loop hides all the markers.
    const int count = infos ? static_cast<int>(infos->size()) : 0;
    for (int i = 0; i < count; ++i) {
        const std::string& key = (*infos)[i]->key;
        const bool achieved = LevelAchievementHelper::IsAchieved(key);
        auto sprite = LevelAchievementHelper::GetStickerSprite(key, achieved);
        engine::GameObject* shown = nullptr;
        if (i < n) {
            engine::Transform* child = root->GetChild(i);
            // The sprite here is the picture itself, sticker or outline, so a reused marker
            // without one is hidden rather than left with the previous level's image.
            if (!sprite) {
                D::Info(SpriteMissing(key));
                child->gameObject().SetActive(false);
                continue;
            }
            shown = &child->gameObject();
        } else {
            // Without a first child there is no model to copy, so the achievement is skipped.
            if (!sprite || n == 0) continue;
            shown = &CopyOfFirstChild(*root);
        }
        shown->SetActive(true);
        if (auto* image = shown->GetComponent<engine::Image>()) {
            image->SetSprite(sprite);
            image->SetColor(achieved ? engine::Color(1, 1, 1, 1) : engine::Color(kDarkened, kDarkened, kDarkened, 1));
        }
    }
    for (int i = count; i < n; ++i) root->GetChild(i)->gameObject().SetActive(false);
}

void LevelDescriptionItem::FadeIn() {
    auto* group = canvasGroup.get();
    // The description appears unselected; OnSelected shows the circle when the selection reaches
    // it.
    if (auto* circle = selectedCircle.get()) circle->gameObject().SetActive(false);
    if (!group) return;
    // Stops a fade still running on this group, otherwise two tweens would write the same alpha.
    engine::tween::Kill(*group, false);
    group->alpha = 0.0f;
    engine::tween::Fade(*group, 1.0f, fadeInDuration).SetEase(engine::Ease::OutCubic).SetUnscaled();
}

void LevelDescriptionItem::FadeOut() {
    auto* group = canvasGroup.get();
    if (!group) return;
    engine::tween::Kill(*group, false);
    group->alpha = 1.0f;
    engine::tween::Fade(*group, 0.0f, fadeOutDuration).SetEase(engine::Ease::InCubic).SetUnscaled();
}

// Changes alpha alone: the object stays active and data keeps the last level. The instant path
// also kills the running fade, which would otherwise overwrite the zero on its next step.
void LevelDescriptionItem::HideLevelDescription(bool instant) {
    if (!instant) {
        FadeOut();
        return;
    }
    if (auto* group = canvasGroup.get()) {
        engine::tween::Kill(*group, false);
        group->alpha = 0.0f;
    }
}

void LevelDescriptionItem::OnSelected(bool selected) {
    SelectionCircle::Show(selectedCircle.get(), selectedCircleImage.get(), selected, selectedCircleScale);
}

void LevelDescriptionItem::DoEnterLevelClick() {
    if (!data) return;
    // The two halves of IsPlayable are tested apart so that a missing scene leaves a warning,
    // while a level not yet started is ignored silently.
    if (!data->isBuilt) {
        D::Warning("The level " + data->sceneId + " is not built: it is not entered");
        return;
    }
    if (!data->IsStarted()) return;
    D::Info("Enter the level: " + data->sceneId);
    // A pointer click can arrive while another element is selected, so the panel's state is
    // brought in line before entering.
    if (auto* panel = ownerPanel.get()) panel->ChangeSelectionStates(ESelectedStates::LevelDescription);
    EnterLevel();
    if (auto* manager = UISystemManager::Instance()) manager->CloseLevelChoosePanel();
    if (auto* isbn = engine::FindObjectOfType<IStartMenuIsbnText>()) isbn->FadeIsbnText(true);
}

// Makes no checks of its own: data must be set and playable, as DoEnterLevelClick ensures. The
// transition task is not awaited, so the caller goes on to close the panel while it runs.
void LevelDescriptionItem::EnterLevel() {
    if (auto* flow = engine::FindObjectOfType<ILevelFlow>()) flow->TriggerState("End");
    Transition::LevelTransitionManager::Instance()->TransitLevel(kStartMenuScene, data->sceneId, mangaTransitionData).Forget();
}

// ---- buttons -----------------------------------------------------------------------------

void LevelChooseClickableItem::Awake() {
    if (auto* circle = selectedCircle.get()) {
        selectedCircleImage = circle->gameObject().GetComponent<engine::Image>();
        selectedCircleScale = circle->localScale();
    }
    panel = gameObject().GetComponentInParent<LevelChoosePanelController>(true);
}

LevelChoosePanelController* LevelChooseClickableItem::Panel() {
    if (!panel) panel = gameObject().GetComponentInParent<LevelChoosePanelController>(true);
    return panel.get();
}

void LevelChooseClickableItem::OnSelected(bool selected) {
    SelectionCircle::Show(selectedCircle.get(), selectedCircleImage.get(), selected, selectedCircleScale);
}

// Hovering selects the element through the same panel state that the keys change.
void LevelChooseClickableItem::OnPointerEnter(engine::PointerEvent&) {
    if (auto* p = Panel()) p->ChangeSelectionStates(type);
}

void LevelChooseResetLevelItem::Start() {
    if (auto* bar = pressProcessBar.get()) pressBarRect = bar->rectTransform();
}

void LevelChooseResetLevelItem::BeginHold() {
    // The timer is not cleared here. It starts from zero because each path that ends a hold goes
    // through ResetHoldProgress.
    isHolding = true;
    if (auto* circle = selectedCircle.get()) {
        engine::tween::Kill(*circle, false);
        // Scaled from the resting size, not the current one, so quick repeated presses do not add
        // up.
        circle->SetLocalScale(selectedCircleScale * kPressedScale);
    }
}

void LevelChooseResetLevelItem::Update() {
    if (!isHolding) return;
    holdTimer += engine::Time::unscaledDeltaTime();
    if (auto* bar = pressBarRect.get()) {
        // The right edge moves from rightMax to 0 as the hold fills: with rightMax -200 and a
        // limit of 2 seconds, 0.5 seconds gives progress 0.25 and an offset of -150. A limit of
        // zero or less avoids the division and completes on the first update.
        const float progress = maxTimeToReset > 0.0f ? holdTimer / maxTimeToReset : 1.0f;
        bar->SetOffsetMax(engine::Vector2(rightMax * (1.0f - progress), bar->offsetMax().y));
    }
    if (holdTimer >= maxTimeToReset) CompleteHold();
}

void LevelChooseResetLevelItem::CompleteHold() {
    // Cleared before the reset runs, so keeping the button down does not trigger it again; a new
    // press is needed.
    isHolding = false;
    if (auto* p = Panel()) p->DoResetLevelData();
    ResetHoldProgress();
}

void LevelChooseResetLevelItem::ResetHoldProgress() {
    // The count drops to zero at once, while the bar and circle take a moment to return.
    holdTimer = 0.0f;
    if (auto* bar = pressBarRect.get()) {
        // The tween can outlive the bar, so its callbacks hold this reference and test it rather
        // than keep the raw pointer.
        engine::Ref<engine::RectTransform> rect(bar);
        engine::tween::Kill(*bar, false);
        engine::tween::To<engine::Vector2>([rect] { return rect ? rect->offsetMax() : engine::Vector2(); },
                                           [rect](engine::Vector2 v) {
                                               if (auto* r = rect.get()) r->SetOffsetMax(v);
                                           },
                                           engine::Vector2(rightMax, 0.0f), kReturnDuration)
            .SetTarget(*bar);
    }
    if (auto* circle = selectedCircle.get()) {
        engine::tween::Kill(*circle, false);
        engine::tween::Scale(*circle, selectedCircleScale, 0.1f).SetUnscaled();
    }
}

void LevelChooseResetLevelItem::OnStartPerformInteraction(bool isPressed) {
    if (isPressed) {
        BeginHold();
        return;
    }
    isHolding = false;
    ResetHoldProgress();
}

void LevelChooseResetLevelItem::OnPointerDown(engine::PointerEvent&) {
    // Selects the reset button even if no pointer-enter event did so before the press.
    if (auto* p = Panel()) p->ChangeSelectionStates(type);
    BeginHold();
}

void LevelChooseResetLevelItem::OnPointerUp(engine::PointerEvent&) {
    // Releasing early cancels the hold. After a completed one this merely replays the return of
    // the bar and circle.
    isHolding = false;
    ResetHoldProgress();
}

void LevelChooseScrollerItem::Awake() { panel = gameObject().GetComponentInParent<LevelChoosePanelController>(true); }

void LevelChooseScrollerItem::OnBeginDrag(engine::PointerEvent&) {
    if (!panel) panel = gameObject().GetComponentInParent<LevelChoosePanelController>(true);
    // Raises the panel's dragging flag for the length of the drag; OnEndDrag lowers it, using the
    // panel found here or in Awake.
    if (auto* p = panel.get()) p->ChangeScrollerState(true);
}

void LevelChooseScrollerItem::OnEndDrag(engine::PointerEvent&) {
    if (auto* p = panel.get()) p->ChangeScrollerState(false);
}

}  // namespace Codes::Modules::UISystem
