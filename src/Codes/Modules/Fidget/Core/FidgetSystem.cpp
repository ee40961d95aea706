/*
 * Runs a panel of toys: it keeps a saved record per toy, shows one toy at a time and passes it
 * taps, presses and frame time. Awake loads the records, and FindNextPlayableToy uses them to
 * choose a toy and start an asynchronous spawn that ends by setting currentToy_. Until then, and
 * until the toy has its data, input and updates pass it by. Open, Close and ToggleFidget move the
 * panel and switch input without choosing a toy.
 */
#include "Codes/Modules/Fidget/Core/FidgetSystem.h"

#include <algorithm>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/Fidget/Core/LightingBulbController.h"
#include "Codes/Modules/Fidget/FidgetUnit/AbstractFidgetToyUnitController.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/LinkingSystem/SavedMapStore.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "MorvLib/Core/Base/Utils/PlayerPrefsUtility.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/UiTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/scene/RectTransform.h"

namespace Codes::Modules::Fidget::Core {

using MorvLib::Core::Base::Utils::PlayerPrefsUtility;
using MorvLib::Core::Logger::D;

namespace {
std::string StoreKey(std::string_view key) { return std::string(FidgetSystem::ToyStateKeyPrefix) + std::string(key); }

void PlayPanelSound() {
    AudioSystem::AudioKit::PlaySound(FidgetSystem::kPanelSoundId, AudioSystem::EAudioPlayerType::Sound);
}
}  // namespace

FidgetSystem::~FidgetSystem() = default;

void FidgetSystem::Awake() {
    LoadToyStates();
    if (inputController) inputController->RegisterCommand(this);
}

// Follows the open flag only when no UI system manager sits above; with both listening, one change
// would run Open or Close twice.
void FidgetSystem::Start() {
    // Under the persistent UI the UI system manager opens and closes the panel on the flag.
    if (gameObject().GetComponentInParent<UISystem::UISystemManager>()) return;
    UISystem::UISystemContainer::Instance()
        ->GetModel<UISystem::UISystemModel>()
        ->isFidgetPanelOpen.Subscribe(*this, [this](bool open) {
            if (open) Open();
            else Close();
        });
}

void FidgetSystem::LoadToyStates() {
    toyStates_.clear();
    stateOrder_.clear();
    // The sorted order decides which toy is offered first and which entry of a repeated key is
    // kept. Null entries count as index 0 here and are skipped below. std::sort does not preserve
    // the order of equal indexes, so only distinct ones give a fixed sequence.
    std::sort(toyInfos.begin(), toyInfos.end(), [](const auto& a, const auto& b) {
        int ia = a ? a->index : 0, ib = b ? b->index : 0;
        return ia < ib;
    });
    std::unordered_map<std::string, std::shared_ptr<FidgetToyDataItem>> byKey;
    for (const auto& item : toyInfos) {
        if (!item) continue;
        if (byKey.count(item->key)) {
            D::Err("FidgetSystem: toy key \"" + item->key + "\" is given to more than one toy; only the first is kept");
            continue;
        }
        byKey.emplace(item->key, item);
        AddState(item->key, LoadToyState(*item));
    }
    toyInfoByKey_ = std::move(byKey);
}

void FidgetSystem::AddState(const std::string& key, std::shared_ptr<FidgetToyState> state) {
    // Checked before the insertion below, so a key is listed once however often its state is
    // replaced. The list gives saving a fixed order that the map does not promise.
    if (!toyStates_.count(key)) stateOrder_.push_back(key);
    toyStates_[key] = std::move(state);
}

// Gives a usable record in every case: the stored one if it parses and names this toy, else the
// default. Bad syntax, a member that FromJson rejects and a foreign key all end in the same
// fallback, with the reason in error.
std::shared_ptr<FidgetToyState> FidgetSystem::LoadToyState(const FidgetToyDataItem& item) {
    const std::string storeKey = StoreKey(item.key);
    FidgetToyState fallback(item.key, -1);
    // A missing entry gets the default record stored (and flushed), as every read does.
    std::string text = PlayerPrefsUtility::GetString(storeKey, fallback.ToJson().dump());
    engine::Json json;
    std::string error;
    if (engine::TryParseJson(text, json, error)) {
        try {
            FidgetToyState state = FidgetToyState::FromJson(json);
            // A record naming another toy is refused even if well formed, so one toy cannot take
            // over another's count.
            if (state.playerPrefsKey == item.key) return std::make_shared<FidgetToyState>(std::move(state));
            error = "member \"playerPrefsKey\" is \"" + state.playerPrefsKey + "\", not the toy's key \"" + item.key + "\"";
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    // Keeps the text aside under <key>_unreadable and names the key in the error line.
    LinkingSystem::SavedMapStore::KeepUnreadable(storeKey, text, error + "; the toy starts from its default record");
    // Follows the step that keeps the old text, which this overwrites, so that the next load finds
    // a valid record.
    PlayerPrefsUtility::SetString(storeKey, fallback.ToJson().dump());
    return std::make_shared<FidgetToyState>(std::move(fallback));
}

std::shared_ptr<FidgetToyState> FidgetSystem::GetToyState(std::string_view toyKey) const {
    auto it = toyStates_.find(std::string(toyKey));
    return it == toyStates_.end() ? nullptr : it->second;
}

std::shared_ptr<FidgetToyDataItem> FidgetSystem::GetToyInfo(std::string_view toyKey) const {
    auto it = toyInfoByKey_.find(std::string(toyKey));
    return it == toyInfoByKey_.end() ? nullptr : it->second;
}

void FidgetSystem::SaveToyStates() {
    for (const std::string& key : stateOrder_) {
        // The lookup with at() relies on AddState having put each listed key into the map too.
        PlayerPrefsUtility::SetString(StoreKey(key), toyStates_.at(key)->ToJson().dump());
    }
}

FidgetUnit::AbstractFidgetToyUnitController* FidgetSystem::GetCurToyUnitController() const { return currentToy_.get(); }

void FidgetSystem::ResetStates() {
    toyStates_.clear();
    stateOrder_.clear();
    for (const auto& item : toyInfos) {
        // Skipping a key that already has a state treats duplicates as loading does: the first
        // entry in the list wins.
        if (!item || toyStates_.count(item->key)) continue;
        engine::SettingsStore::Current().DeleteKey(StoreKey(item->key));
        AddState(item->key, std::make_shared<FidgetToyState>(item->key, item->index));
    }
    // Stores the new records at once, so the keys deleted above do not stay missing.
    SaveToyStates();
    // The toy on show would otherwise go on counting into the record just replaced.
    if (currentToy_ && currentToy_->HasToyData()) currentToy_->RefreshToy();
}

// With a limit of 10, a count of 9 is still playable and 10 is not. A toy without a loaded state
// is not playable.
bool FidgetSystem::IsToyPlayable(const FidgetToyDataItem& item) const {
    auto state = GetToyState(item.key);
    return state && state->playedCount < static_cast<float>(item.maxHitCount);
}

void FidgetSystem::FindNextPlayableToy() {
    ++spawnId_;  // a spawn still loading is stale from now on
    if (currentToy_) {
        engine::Destroy(currentToy_->gameObject());
        currentToy_ = nullptr;
    }
    // Covers a call made before the tables were filled; otherwise no entry could pass the test
    // below.
    if (toyInfoByKey_.empty()) LoadToyStates();
    for (const auto& item : toyInfos) {
        // Comparing pointers lets through only the entry kept for a key. A duplicate would share
        // the key's count but could bring its own limit and template.
        if (item && GetToyInfo(item->key) == item && IsToyPlayable(*item)) {
            SpawnToy(item, spawnId_).Forget();
            return;
        }
    }
    D::Log("no more toy to play");
}

// Item and id are taken by value because the caller returns without waiting, and a reference could
// dangle once the load resumes.
engine::Task<void> FidgetSystem::SpawnToy(std::shared_ptr<FidgetToyDataItem> item, int spawnId) {
    // Shows after the wait whether this object still exists; members must not be touched before
    // that test.
    engine::Ref<FidgetSystem> self(this);
    auto prefab = co_await Loader::AssetsLoader::LoadAssetAsync<engine::Prefab>(
        std::string(FidgetToyDataItem::PrefabPath) + item->toyPrefabName, false);
    if (!self || !prefab) co_return;
    engine::Transform* parent = toyPanelRoot ? &static_cast<engine::Transform&>(*toyPanelRoot) : &transform();
    // The toy keeps its template's place on the panel.
    engine::GameObject& instance = engine::Instantiate(*prefab, parent, false);
    // Two quick calls may hand out ids 4 and 5. When the load for 4 ends, spawnId_ is already 5,
    // so its instance is destroyed.
    if (spawnId != spawnId_) {
        // Another reload started while this one loaded: only the latest toy is shown.
        engine::Destroy(instance);
        co_return;
    }
    auto* unit = instance.GetComponent<FidgetUnit::AbstractFidgetToyUnitController>();
    if (!unit) {
        D::Err("FidgetSystem: the toy template \"" + item->toyPrefabName + "\" has no fidget toy unit");
        engine::Destroy(instance);
        co_return;
    }
    // Set last, so taps and updates cannot reach an instance that is stale or lacks a unit.
    currentToy_ = unit;
}

void FidgetSystem::Update() {
    // A toy still without data sets the bulb to 0, whereas with no toy at all the bulb keeps its
    // last value.
    if (!currentToy_ || !currentToy_->HasToyData()) {
        if (currentToy_ && lightingBulbController) lightingBulbController->SetProgress(0.0f);
        return;
    }
    // Handled before the bulb is set, so the progress shown takes in this frame's press.
    if (inputController && inputController->IsPressingToyTap()) currentToy_->WhilePressingToy(engine::Time::deltaTime());
    if (lightingBulbController) lightingBulbController->SetProgress(currentToy_->GetNormalizedProgress());
}

void FidgetSystem::OnPerformTap(bool pressed) {
    if (currentToy_ && currentToy_->HasToyData()) currentToy_->OnTapToy(pressed);
}

void FidgetSystem::Open() {
    if (isDisabled_) return;
    if (toyPanelRoot) {
        // Ends a slide still running from Close, which would otherwise pull the same position the
        // other way. The new one runs on unscaled time, so a stopped game clock does not hold it
        // up.
        engine::tween::Kill(*toyPanelRoot, false);
        engine::tween::AnchorPos3D(*toyPanelRoot, toyPanelShowPosition, toyPanelTransitInDuration)
            .SetEase(engine::Ease::OutCubic)
            .SetUnscaled();
    }
    if (inputController) inputController->SwitchInputEnabled(true);
    PlayPanelSound();
}

void FidgetSystem::Close() {
    // The toy is told before the panel starts to leave and before input is switched off.
    if (currentToy_) currentToy_->OnDisappearing();
    if (toyPanelRoot) {
        engine::tween::Kill(*toyPanelRoot, false);
        engine::tween::AnchorPos3D(*toyPanelRoot, toyPanelHidePosition, toyPanelTransitOutDuration)
            .SetEase(engine::Ease::InCubic)
            .SetUnscaled();
    }
    PlayPanelSound();
    if (inputController) inputController->SwitchInputEnabled(false);
}

// Disabling hides the panel at once, with no slide or sound, and makes Open do nothing. Enabling
// lifts that block but does not show the panel; Open must be called again.
void FidgetSystem::ToggleFidget(bool enabled) {
    isDisabled_ = !enabled;
    if (enabled) return;
    if (currentToy_) currentToy_->OnDisappearing();
    if (toyPanelRoot) {
        // Without this a running slide would move the panel away from the hidden position set
        // next.
        engine::tween::Kill(*toyPanelRoot, false);
        toyPanelRoot->SetAnchoredPosition3D(toyPanelHidePosition);
    }
    if (inputController) inputController->SwitchInputEnabled(false);
}

}  // namespace Codes::Modules::Fidget::Core
