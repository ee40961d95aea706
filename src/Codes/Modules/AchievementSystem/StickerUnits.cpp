/*
 * Creates, lays out and animates the achievement stickers of the pause menu. Both controllers
 * instantiate one unit per item and hand it its key; a general unit then looks up item and status
 * by that key on each refresh, so unit and data stay linked by key alone. In the menu, the order
 * of stickerUnits sets depth, while line positions come from a layout pass that needs the text
 * line counts. The falling top bar records home poses once after creation, moves the units to a
 * raised start and tweens them back home at the debut.
 */
#include "Codes/Modules/AchievementSystem/StickerUnits.h"

#include <algorithm>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/localization/Localization.h"
#include "engine/scene/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/scene/RectTransform.h"

namespace Codes::Modules::AchievementSystem {

using DataModel::AchievementStatus;
using DataModel::EUnlockType;
using engine::Vector2;
using engine::Vector3;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

namespace {

float RandomIn(const MorvLib::Types::MinMaxFloat& range) { return engine::Random::Range(range.Min, range.Max); }

// A move of the anchored position on the unscaled clock.
engine::Tween MoveAnchored3D(engine::Transform& t, const Vector3& to, float duration) {
    // Rect transforms are tweened in anchored space, others in local space. The target must come
    // from AnchoredPosition3D or the same space, or the unit ends up displaced.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&t)) return tween::AnchorPos3D(*rect, to, duration).SetUnscaled();
    return tween::LocalMove(t, to, duration).SetUnscaled();
}

// A missing renderer or material is skipped, while a null texture is still passed on, so a unit
// whose item is not found does not keep its former picture.
void SetMaterialTexture(engine::MeshRenderer* renderer, const std::string& property,
                        const std::shared_ptr<engine::Texture>& texture) {
    if (!renderer) return;
    if (auto material = renderer->material()) material->SetTexture(property, texture);
}

}  // namespace

Vector3 AnchoredPosition3D(const engine::Transform& t) {
    if (auto* rect = dynamic_cast<const engine::RectTransform*>(&t)) return rect->anchoredPosition3D();
    return t.localPosition();
}

// Picks the space by the same test as AnchoredPosition3D. Callers read a position, change one axis
// and write it back, which works only while both functions agree.
void SetAnchoredPosition3D(engine::Transform& t, const Vector3& p) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&t)) {
        rect->SetAnchoredPosition3D(p);
        return;
    }
    t.SetLocalPosition(p);
}

const DataModel::MilestoneStateInfo* CurrentMilestone(const DataModel::AchievementInfoItem& item, float progress) {
    const auto& list = item.milestoneStateInfos;
    if (list.empty()) return nullptr;
    const DataModel::MilestoneStateInfo* current = nullptr;
    for (const auto& milestone : list) {
        // The comparison is strict and the last match in list order wins, so the list is expected
        // in ascending miles. With miles 100, 200 and 300, a progress of 250 gives 200, a progress
        // of exactly 200 still gives 100, and 50 matches none and falls back to the first entry.
        if (milestone.miles < progress) current = &milestone;
    }
    return current ? current : &list.front();
}

namespace {
// Logs for progress achievements only. A missing status counts as progress 0.
void LogMilestone(const InfoItemPtr& item, const StatusPtr& status) {
    if (!item || item->unlockType != EUnlockType::Progress) return;
    const auto* milestone = CurrentMilestone(*item, status ? status->progress : 0.0f);
    if (!milestone) return;
    D::ToDo(engine::Format("current milestone item  : {0}, {1}, {2}", milestone->displayName, milestone->miles,
                           milestone->description));
}
}  // namespace

// ---- menu units ----

Vector2 AbstractBaseStickerUnit::GetStickerWorldPosXY() {
    Vector3 p = transform().position();
    return {p.x, p.y};
}

// The status argument is not used: RefreshSticker fetches item and status again by key, so the key
// has to be set before that call.
void GeneralMenuStickerUnit::InitializeSticker(const StatusPtr&, const InfoItemPtr& info,
                                               AbstractMenuStickerController* controller) {
    bindAchievementKey = info ? info->key : std::string();
    menuStickerController = controller;
    RefreshSticker();
}

void GeneralMenuStickerUnit::RefreshSticker() {
    auto item = AchievementManager::Instance()->GetAchievementInformation(bindAchievementKey);
    auto status = AchievementStatus::GetStatus(bindAchievementKey);
    if (auto* bg = stickerBg.get()) bg->SetTexture(item ? item->stickerOutlineTexture : nullptr);
    if (auto* mesh = sticker.get()) {
        SetMaterialTexture(mesh, texturePropertyName, item ? item->stickerTexture : nullptr);
        // The outline behind stays visible in either state; only the sticker mesh depends on the
        // achievement. A missing status counts as not achieved.
        mesh->SetEnabled(status && status->achieved);
    }
    if (auto* description = localizedDescription.get()) {
        description->SetTerm(item ? item->locTermDescription : std::string(), stickerDescriptionFontTerm);
        if (auto* localize = description->GetLocalize()) localize->SetTermPrefix(constantPrefix);
    }
    LogMilestone(item, status);
}

void GeneralMenuStickerUnit::OnCollectedTopSticker() {
    D::Log("top sticker collected. Move sticker to bottom");
    // The move changes the unit's place in the controller's list and its depth, not its line on
    // the page. The refresh afterwards reads the status again, which shows the mesh once the
    // achievement counts as achieved.
    if (auto* controller = menuStickerController.get()) controller->MoveStickerToBottom(this);
    RefreshSticker();
}

int GeneralMenuStickerUnit::GetLineCount() {
    auto* text = descriptionTextMesh.get();
    if (!text) return 1;
    // The line count is read from the built text mesh, so the mesh is rebuilt first; otherwise a
    // text that has just changed could report the lines of the former one.
    text->ForceMeshUpdate();
    return text->textInfo().lineCount;
}

// Reports the icon's position rather than the unit's, because the controller uses it as an end
// point of the line on which the icons are spread.
Vector2 GeneralMenuStickerUnit::GetStickerWorldPosXY() {
    if (auto* mesh = sticker.get()) {
        Vector3 p = mesh->transform().position();
        return {p.x, p.y};
    }
    return AbstractBaseStickerUnit::GetStickerWorldPosXY();
}

// Places the icon at its share of the way from first to last, in world space. With 5 units, index
// 2 gives t = 2 / 4 = 0.5, the midpoint; index 0 and index 4 give the end points themselves, so
// the two outer icons keep their x and y.
void GeneralMenuStickerUnit::ChangeStickerIconOffset(Vector2 first, Vector2 last, int index, int count) {
    Vector2 point = first;
    // A single unit would make count - 1 zero and the division below invalid, so it takes the
    // first point.
    if (count < 2) {
        D::Log("stickerTotalCount <= 1, use firstStickerPos.");
    } else {
        float t = std::clamp(static_cast<float>(index) / static_cast<float>(count - 1), 0.0f, 1.0f);
        point = first + (last - first) * t;
    }
    auto* mesh = sticker.get();
    auto* bg = stickerBg.get();
    const float z = mesh ? mesh->transform().position().z : transform().position().z;
    if (mesh) {
        mesh->transform().SetPosition({point.x, point.y, z});
        // World x and y are set first, then read back as anchored values so that only the depth is
        // replaced. The sticker gets depth 0 and the outline 2, which keeps the two apart whatever
        // depth their unit has.
        Vector3 a = AnchoredPosition3D(mesh->transform());
        SetAnchoredPosition3D(mesh->transform(), {a.x, a.y, 0.0f});
    }
    if (bg) {
        bg->transform().SetPosition({point.x, point.y, z});
        Vector3 a = AnchoredPosition3D(bg->transform());
        SetAnchoredPosition3D(bg->transform(), {a.x, a.y, 2.0f});
    }
}

void SampleAchievementStickerUnit::InitializeSticker(const StatusPtr& status, const InfoItemPtr&,
                                                     AbstractMenuStickerController* controller) {
    menuStickerController = controller;
    D::ToDo(engine::Format("initialize sticker with state: {0}, {1}", status && status->achieved,
                           status ? status->progress : 0.0f));
}

void SampleAchievementStickerUnit::RefreshSticker() {
    auto status = AchievementStatus::GetStatus(bindAchievementKey);
    auto item = AchievementManager::Instance()->GetAchievementInformation(bindAchievementKey);
    if (status && status->achieved) {
        D::ToDo("Unlocked Sticker - add extra visual effects");
    } else {
        D::ToDo("$achievementState.progress: {achievementState.progress}");  // the text as it stands
    }
    LogMilestone(item, status);
}

void SampleAchievementStickerUnit::OnCollectedTopSticker() {
    D::Log("top sticker collected, play animation");
    RefreshSticker();
}

// ---- top-bar units ----

MorvLib::MVCContainer::IFrameworkContainer* AbstractTopStickerUnit::Container() {
    return UISystem::UISystemContainer::Container();
}

void GeneralTopStickerUnit::InitializeSticker(const StatusPtr&, const InfoItemPtr& info) {
    SetBindAchievementKey(info ? info->key : std::string());
    RefreshSticker();
}

// Visibility is the reverse of the menu unit's: the mesh is on until the achievement is achieved,
// and a missing status leaves it on.
void GeneralTopStickerUnit::RefreshSticker() {
    auto item = AchievementManager::Instance()->GetAchievementInformation(BindAchievementKey());
    auto status = AchievementStatus::GetStatus(BindAchievementKey());
    if (auto* mesh = stickerMesh.get()) {
        SetMaterialTexture(mesh, texturePropertyName, item ? item->stickerTexture : nullptr);
        mesh->SetEnabled(!(status && status->achieved));
    }
}

// The co_return makes this a coroutine that finishes without any flight, so a caller can await it
// like the general unit's.
engine::Task<> SampleTopbarStickerUnit::FlyToMenuSticker() { co_return; }

// ---- menu controller ----

MorvLib::MVCContainer::IFrameworkContainer* AbstractMenuStickerController::Container() {
    return UISystem::UISystemContainer::Container();
}

// Works in two passes. The first stacks the units by the lines used so far: with the default
// values and a first unit of 2 lines, that unit sits at y 320 and the next at 320 - 55 * 3 = 155,
// as one empty line is added. The second spreads the icons, and can start only when all units are
// placed, since its end points are the icon positions of the first and last unit.
void AbstractMenuStickerController::Layout(const std::vector<AbstractBaseStickerUnit*>& units) {
    int lines = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        SetAnchoredPosition3D(units[i]->transform(),
                              {firstLinePoint.x, firstLinePoint.y - lineHeight * static_cast<float>(lines),
                               firstLinePoint.z - zOffset * static_cast<float>(i)});
        lines += units[i]->GetLineCount() + emptyLineCountBetweenEachItem;
    }
    if (units.empty()) return;
    const Vector2 first = units.front()->GetStickerWorldPosXY();
    const Vector2 last = units.back()->GetStickerWorldPosXY();
    const int count = static_cast<int>(units.size());
    for (int i = 0; i < count; ++i) units[static_cast<size_t>(i)]->ChangeStickerIconOffset(first, last, i, count);
}

void AbstractMenuStickerController::CreateStickerUnit(const std::vector<InfoItemPtr>& list) {
    std::vector<AbstractBaseStickerUnit*> created;
    for (const auto& item : list) {
        if (!stickerUnitPrefab || !item) continue;
        engine::GameObject& go = engine::Instantiate(*stickerUnitPrefab, stickersRoot.get(), false);
        auto* unit = go.GetComponent<AbstractBaseStickerUnit>();
        // An instance without a unit component could be neither initialized nor laid out, so it is
        // destroyed and the loop goes on with the next item.
        if (!unit) {
            D::Err(name() + " : the sticker unit template \"" + stickerUnitPrefab->name() + "\" has no sticker unit");
            engine::Destroy(go);
            continue;
        }
        // Initialization comes before Layout because it sets the description, whose line count
        // decides where the following units go.
        unit->InitializeSticker(AchievementStatus::GetStatus(item->key), item, this);
        stickerUnits.emplace_back(unit);
        created.push_back(unit);
    }
    Layout(created);
}

void AbstractMenuStickerController::RefreshStickerPosWhenTextChanged() {
    std::vector<AbstractBaseStickerUnit*> units;
    auto* root = stickersRoot.get();
    if (!root) return;
    // Units are taken in child order, not in the order of stickerUnits. MoveStickerToBottom
    // reorders only the list, so a collected sticker keeps its line when the texts change.
    const int n = std::min(static_cast<int>(stickerUnits.size()), root->childCount());
    for (int i = 0; i < n; ++i) {
        if (auto* unit = root->GetChild(i)->gameObject().GetComponent<AbstractBaseStickerUnit>()) units.push_back(unit);
    }
    Layout(units);
}

void MenuStickerTextChangeListener::Awake() {
    listener_ = engine::Localization::AddLocalizeListener(
        engine::LiveHandler<void()>::Bind(this, &MenuStickerTextChangeListener::OnDescriptionTextsChanged));
    listening_ = true;
}

void MenuStickerTextChangeListener::OnDestroy() {
    // Removal is skipped if Awake never registered the listener, and also when the engine is
    // already gone at shutdown.
    if (listening_ && engine::Engine::CurrentOrNull()) engine::Localization::RemoveLocalizeListener(listener_);
    listening_ = false;
}

void MenuStickerTextChangeListener::OnDescriptionTextsChanged() {
    if (auto* controller = menuStickerController.get()) controller->RefreshStickerPosWhenTextChanged();
}

void AbstractMenuStickerController::RefreshStickers() {
    RefreshStickerDepth();
    for (auto& unit : stickerUnits) {
        if (auto* u = unit.get()) u->RefreshSticker();
    }
}

// Rewrites only z, from the position in the list: with the defaults, index 0 lies at -10 and index
// 2 at -12. Empty refs are skipped but still use up their index.
void AbstractMenuStickerController::RefreshStickerDepth() {
    for (size_t i = 0; i < stickerUnits.size(); ++i) {
        auto* unit = stickerUnits[i].get();
        if (!unit) continue;
        Vector3 p = AnchoredPosition3D(unit->transform());
        SetAnchoredPosition3D(unit->transform(), {p.x, p.y, firstLinePoint.z - zOffset * static_cast<float>(i)});
    }
}

// Returns the first live unit with this key, or null if there is none; callers have to check.
AbstractBaseStickerUnit* AbstractMenuStickerController::GetStickerUnit(const std::string& achievementId) {
    for (const auto& unit : stickerUnits) {
        if (auto* u = unit.get(); u && u->bindAchievementKey == achievementId) return u;
    }
    return nullptr;
}

void AbstractMenuStickerController::MoveStickerToBottom(AbstractBaseStickerUnit* unit) {
    auto it = std::find_if(stickerUnits.begin(), stickerUnits.end(),
                           [unit](const engine::Ref<AbstractBaseStickerUnit>& u) { return unit && u.get() == unit; });
    if (it == stickerUnits.end()) {
        D::Warning(engine::Format("can not find sticker unit {0}", unit ? unit->name() : std::string("null")));
        return;
    }
    // The ref is copied before the erase, which invalidates the iterator. Every later unit moves
    // up one index, so the depths are recomputed for the whole list.
    engine::Ref<AbstractBaseStickerUnit> moved = *it;
    stickerUnits.erase(it);
    stickerUnits.push_back(moved);
    RefreshStickerDepth();
}

// ---- top controller ----

MorvLib::MVCContainer::IFrameworkContainer* AbstractTopStickerController::Container() {
    return UISystem::UISystemContainer::Container();
}

void AbstractTopStickerController::CreateStickers(const std::vector<InfoItemPtr>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        const auto& item = list[static_cast<size_t>(i)];
        if (!topStickerPrefab || !item) continue;
        engine::GameObject& go = engine::Instantiate(*topStickerPrefab, topStickerRoot.get(), false);
        auto* unit = go.GetComponent<AbstractTopStickerUnit>();
        if (!unit) {
            D::Err(name() + " : the top sticker template \"" + topStickerPrefab->name() + "\" has no top sticker unit");
            engine::Destroy(go);
            continue;
        }
        unit->InitializeSticker(AchievementStatus::GetStatus(item->key), item);
        topStickerUnits.emplace_back(unit);
        // Counts back from the end, so the last item sits nearest the corner. With three items and
        // the defaults, x is -340, -220 and -100. Since n and i include skipped items, a null
        // entry leaves a gap.
        const float x = lastStickerToCornerX + stickerOffsetX * static_cast<float>(n - 1 - i);
        const float y = lastStickerToCornerY + RandomIn(stickerOffsetYRange);
        // Neighbours alternate between two depths, 2 and 4 by default, so that adjacent stickers
        // which overlap do not share a plane.
        const float z = stickerOffsetZ * (i % 2 == 0 ? 1.0f : 2.0f);
        SetAnchoredPosition3D(unit->transform(), {x, y, z});
        const float angle = RandomIn(rotateRange);
        // The random tilt is multiplied onto the rotation the instance already has, so the
        // template's own orientation is kept.
        unit->transform().SetLocalRotation(unit->transform().localRotation() *
                                           engine::Quaternion::AngleAxis(angle, Vector3(0.0f, 0.0f, -1.0f)));
    }
}

AbstractTopStickerUnit* AbstractTopStickerController::GetTopStickerHint(const std::string& achievementId) {
    for (const auto& unit : topStickerUnits) {
        if (auto* u = unit.get(); u && u->BindAchievementKey() == achievementId) return u;
    }
    return nullptr;
}

void AbstractTopStickerController::RefreshStickers() {
    for (auto& unit : topStickerUnits) {
        if (auto* u = unit.get()) u->RefreshSticker();
    }
}

// ---- falling top bar ----

void GeneralTopStickersController::CreateStickers(const std::vector<InfoItemPtr>& list) {
    // Emptying the home lists makes their size differ from the unit list, which is what tells
    // PrepareFall to record the new layout. This must happen before any unit is moved to its
    // raised start.
    homePositions.clear();
    homeRotations.clear();
    AbstractTopStickerController::CreateStickers(list);
    PrepareFall();
}

// Puts the units at the start of the fall. It also serves ForceResetStickerPos, where the sizes
// already match and the recorded homes are kept; recording again then could take a pose in
// mid-fall as home.
void GeneralTopStickersController::PrepareFall() {
    // The home poses are those of the layout at creation.
    if (homePositions.size() != topStickerUnits.size()) {
        homePositions.clear();
        homeRotations.clear();
        for (auto& unit : topStickerUnits) {
            auto* u = unit.get();
            // An empty ref still gets an entry, so that unit and home share one index.
            homePositions.push_back(u ? AnchoredPosition3D(u->transform()) : Vector3());
            homeRotations.push_back(u ? u->transform().localEulerAngles() : Vector3());
        }
    }
    for (size_t i = 0; i < topStickerUnits.size(); ++i) {
        auto* u = topStickerUnits[i].get();
        if (!u) continue;
        // A tween still running would go on writing to the transform and override the start pose
        // set below.
        tween::Kill(u->transform());
        // With the defaults, a home at y -100 and z 2 starts at a y between -10 and 10 and at z
        // -298.
        SetAnchoredPosition3D(u->transform(), homePositions[i] + Vector3(0.0f, RandomIn(stickerFallFromYRange), -fallHeight));
        u->transform().SetLocalEulerAngles({0.0f, 0.0f, RandomIn(stickerRandomRotationRange)});
    }
}

// Tweens the units home from wherever they are, so PrepareFall must have set the start pose. With
// the defaults, the last sticker arrives at most 0.2 + 2 = 2.2 seconds after the call.
void GeneralTopStickersController::OnDebuted() {
    for (size_t i = 0; i < topStickerUnits.size() && i < homePositions.size(); ++i) {
        auto* u = topStickerUnits[i].get();
        if (!u) continue;
        // One delay is drawn per sticker and shared by move and rotation, so both begin and end
        // together.
        const float delay = RandomIn(stickerFallDelay);
        MoveAnchored3D(u->transform(), homePositions[i], stickerFallDuration).SetEase(engine::Ease::OutCubic).SetDelay(delay);
        tween::LocalRotate(u->transform(), homeRotations[i], stickerFallDuration)
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(delay)
            .SetUnscaled();
    }
    RefreshStickers();
}

// Sets its own start pose, 300 right of home and 150 above it at the same depth, and so does not
// depend on PrepareFall's start, only on the recorded homes. The flight takes 6 seconds instead of
// stickerFallDuration.
void GeneralTopStickersController::OnDebutedInTutorial() {
    for (size_t i = 0; i < topStickerUnits.size() && i < homePositions.size(); ++i) {
        auto* u = topStickerUnits[i].get();
        if (!u) continue;
        tween::Kill(u->transform());
        SetAnchoredPosition3D(u->transform(), homePositions[i] + Vector3(300.0f, 150.0f, 0.0f));
        u->transform().SetLocalEulerAngles({0.0f, 0.0f, RandomIn(stickerRandomRotationRange)});
        const float delay = RandomIn(stickerFallDelay);
        MoveAnchored3D(u->transform(), homePositions[i], 6.0f).SetEase(engine::Ease::OutCubic).SetDelay(delay);
        tween::LocalRotate(u->transform(), homeRotations[i], 6.0f).SetEase(engine::Ease::OutCubic).SetDelay(delay).SetUnscaled();
    }
    RefreshStickers();
}

void GeneralTopStickersController::Close() {
    for (size_t i = 0; i < topStickerUnits.size() && i < homePositions.size(); ++i) {
        auto* u = topStickerUnits[i].get();
        if (!u) continue;
        // The target is measured from home, not from the current position, so closing in mid-fall
        // or twice leads to the same height: a home at y -100 leaves for 200 by default.
        const float y = homePositions[i].y + exitYHeight;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&u->transform())) {
            tween::AnchorPosY(*rect, y, exitDuration).SetEase(engine::Ease::InOutCubic).SetUnscaled();
        } else {
            tween::LocalMoveY(u->transform(), y, exitDuration).SetEase(engine::Ease::InOutCubic).SetUnscaled();
        }
    }
}

// Slides the shared root instead of the single stickers, so it needs no home poses.
void SampleTopStickersController::OnDebuted() {
    if (auto* root = topStickerRoot.get()) tween::LocalMoveY(*root, 16.0f, 1.0f).SetUnscaled();
    D::ToDo("Sticker Slides Down");
}

void SampleTopStickersController::Close() {
    if (auto* root = topStickerRoot.get()) tween::LocalMoveY(*root, 100.0f, 1.0f).SetUnscaled();
    D::ToDo("Sticker Slides Up");
}

// ---- interactable sticker ----

void StickerInteractItem::InteractWith(const engine::RaycastHit2D& hit, InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    D::ToDo("Click on Sticker " + gameObject().name());
    engine::tween::ShakeOptions options;
    options.vibrato = 10;
    options.randomness = 90.0f;
    options.fadeOut = false;
    // Only the scale shakes, for half a second; position and rotation are left alone.
    tween::ShakeScale(transform(), 0.5f, 0.5f, options);
}

}  // namespace Codes::Modules::AchievementSystem
