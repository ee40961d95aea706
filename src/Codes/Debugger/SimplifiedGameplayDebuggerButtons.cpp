/*
 * Carries out what the debug bar's buttons ask for and builds the bar itself. CreateBar binds its
 * buttons to one component, so a click runs a member of that component directly. The two level
 * buttons share one path: the active scene's name is looked up in the level table, LoadLevel
 * checks and loads the result, and StartLoadedLevel then wakes the scene and starts its
 * introduction after a short delay. The table is fetched on demand and shared by the scene lookups
 * and the unlock operation.
 */
#include "Codes/Debugger/SimplifiedGameplayDebuggerButtons.h"

#include <utility>
#include <vector>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/GameInit.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/EngineTasks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Codes::Debugger {

using MorvLib::Core::Base::FluentExtension::Engine::ComponentExtensions;
using MorvLib::Core::Logger::D;

void SimplifiedGameplayDebuggerButtons::Awake() { ComponentExtensions::Hide(*this); }

const cfg::TbLevelConfig* SimplifiedGameplayDebuggerButtons::GetLevelTable() {
    if (!levelTable) {
        // The stored pointer aims at the table inside the configuration object but shares
        // ownership of that whole object, so the table stays alive as long as the bar holds it.
        // With no tables loaded nothing is stored, and the next call tries again.
        if (const auto& tables = Modules::Loader::AssetsLoader::ConfigTables)
            levelTable = std::shared_ptr<const cfg::TbLevelConfig>(tables, &tables->TbLevelConfig());
    }
    return levelTable.get();
}

std::string SimplifiedGameplayDebuggerButtons::FindNextSceneId(const std::string& sceneName) {
    std::string result = sceneName;
    if (const auto* table = GetLevelTable()) {
        // There is no early exit, so a later match overwrites an earlier one: with rows A to B and
        // then A to C, asking for A gives C. An empty ExitToId is returned as it stands and is
        // turned down in LoadLevel.
        for (const auto& row : table->DataList())
            if (row->SceneId == sceneName) result = row->ExitToId;
    }
    return result;
}

// Follows the same links backwards, which undoes a step forward only where a scene has a single
// way in. With rows A to C and then B to C, going on from A and back again ends at B.
std::string SimplifiedGameplayDebuggerButtons::FindPreviousSceneId(const std::string& sceneName) {
    std::string result = sceneName;
    if (const auto* table = GetLevelTable()) {
        for (const auto& row : table->DataList())
            if (row->ExitToId == sceneName) result = row->SceneId;
    }
    return result;
}

void SimplifiedGameplayDebuggerButtons::UnlockAllLevels() {
    const auto* table = GetLevelTable();
    if (!table) {
        D::Warning("UnlockAllLevels: the level table is not loaded; no level is marked");
        return;
    }
    // Levels are marked by the row's id, not by the SceneId that the scene lookups compare.
    for (const auto& row : table->DataList()) Modules::LinkingSystem::LevelStatus::MarkLevelStarted(row->id);
}

void SimplifiedGameplayDebuggerButtons::LoadPreviousLevel() {
    // The target is worked out before the load starts, while the old scene is still the active
    // one. The click does not wait for the task to finish.
    LoadLevel(engine::Ref<SimplifiedGameplayDebuggerButtons>(*this),
              FindPreviousSceneId(engine::SceneManager::GetActiveScene().name()))
        .Forget();
}

void SimplifiedGameplayDebuggerButtons::LoadNextLevel() {
    LoadLevel(engine::Ref<SimplifiedGameplayDebuggerButtons>(*this),
              FindNextSceneId(engine::SceneManager::GetActiveScene().name()))
        .Forget();
}

// The scale is set, not multiplied: pressing x2 twice still gives 2, and going from x5 to x2 gives
// 2.
void SimplifiedGameplayDebuggerButtons::DoubleTimeScale() { engine::Time::SetTimeScale(2.0f); }
void SimplifiedGameplayDebuggerButtons::QuintupleTimeScale() { engine::Time::SetTimeScale(5.0f); }
void SimplifiedGameplayDebuggerButtons::ResetTimeScale() { engine::Time::SetTimeScale(1.0f); }
void SimplifiedGameplayDebuggerButtons::CloseMenu() { ComponentExtensions::Hide(*this); }

// Static, with both parameters taken by value, because the coroutine outlives the call that
// started it. It keeps its own copy of the name, and it reaches the bar only through a handle that
// can be tested after the load.
engine::Task<> SimplifiedGameplayDebuggerButtons::LoadLevel(engine::Ref<SimplifiedGameplayDebuggerButtons> self,
                                                            std::string target) {
    if (GameInit::IsStartingUp()) {
        D::Log("Debug button bar: the start-up is still running; \"" + target + "\" is not loaded");
        co_return;
    }
    // Tested before the load, so a row that leads nowhere leaves the current scene running.
    if (target.empty() || !engine::SceneRegistry::Has(target)) {
        D::Warning("Debug button bar: the build holds no scene named \"" + target + "\"; nothing is loaded");
        co_return;
    }
    co_await engine::LoadSceneTask(target, engine::LoadSceneMode::Single);
    engine::Scene loaded = engine::SceneManager::GetSceneByName(target);
    // Must come before the step below, which works on whatever scene is active.
    if (loaded.IsValid()) engine::SceneManager::SetActiveScene(loaded);
    // A Single load can destroy the bar along with its scene, so the handle is tested again after
    // the wait.
    if (self) self->OnLevelSceneLoaded();
}

void SimplifiedGameplayDebuggerButtons::OnLevelSceneLoaded() { StartLoadedLevel(); }

void SimplifiedGameplayDebuggerButtons::StartLoadedLevel() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) root->SetActive(true);
    // The flow is looked up when the timer fires, not now, so the callback holds no pointer into
    // the scene. Without a flow it does nothing. As the delay counts game time, at time scale 5 it
    // lasts 0.004 s of real time.
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, kIntroductionDelay, [] {
        // Through the shared rule: whatever the level still has queued is wired first.
        if (auto* flow = engine::FindObjectOfType<FlowMachine::BaseStateMainFlow>())
            FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
    });
}

// ---- the bar as authored ----------------------------------------------------------------

namespace {

constexpr float kButtonWidth = 100.0f;
constexpr float kButtonHeight = 40.0f;
constexpr float kSpacing = 8.0f;
constexpr float kPadding = 8.0f;

// The cast is unchecked: pass only objects created with a RectTransform, as CreateBar's are.
engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

}  // namespace

SimplifiedGameplayDebuggerButtons& SimplifiedGameplayDebuggerButtons::CreateBar(engine::Transform& parent) {
    auto& bar = engine::GameObject::CreateWith<engine::RectTransform>("SimplifiedGameplayDebuggerButtons", &parent);
    auto& canvas = bar.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(30000);  // over every game canvas
    // Clicks reach the buttons through the bar's own event system, live while the bar is shown.
    bar.AddComponent<engine::EventSystem>();
    // Added before the buttons, because their listeners are bound to this component.
    auto& component = bar.AddComponent<SimplifiedGameplayDebuggerButtons>();

    using Op = void (SimplifiedGameplayDebuggerButtons::*)();
    // The order here is the order on screen, from left to right. The panel's width follows from
    // the number of entries, so a new button needs only a new line.
    const std::vector<std::pair<const char*, Op>> buttons = {
        {"Prev Level", &SimplifiedGameplayDebuggerButtons::LoadPreviousLevel},
        {"Next Level", &SimplifiedGameplayDebuggerButtons::LoadNextLevel},
        {"Unlock All", &SimplifiedGameplayDebuggerButtons::UnlockAllLevels},
        {"Time x1", &SimplifiedGameplayDebuggerButtons::ResetTimeScale},
        {"Time x2", &SimplifiedGameplayDebuggerButtons::DoubleTimeScale},
        {"Time x5", &SimplifiedGameplayDebuggerButtons::QuintupleTimeScale},
        {"Close", &SimplifiedGameplayDebuggerButtons::CloseMenu},
    };
    const float count = static_cast<float>(buttons.size());
    auto& panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel", &bar.transform());
    Rect(panel).SetAnchorMin({0.5f, 1.0f});
    Rect(panel).SetAnchorMax({0.5f, 1.0f});
    Rect(panel).SetPivot({0.5f, 1.0f});
    // For seven buttons the width is 7 * 100 + 6 * 8 + 2 * 8 = 764 and the height 40 + 2 * 8 = 56.
    Rect(panel).SetSizeDelta({count * kButtonWidth + (count - 1) * kSpacing + 2 * kPadding, kButtonHeight + 2 * kPadding});
    Rect(panel).SetAnchoredPosition({0.0f, -kPadding});
    panel.AddComponent<engine::Image>().SetColor(engine::Color(0.08f, 0.08f, 0.12f, 0.85f));

    // Left edge of the next button, measured from the panel's left side. It runs 8, 116, 224 and
    // so on to 656, where the last button ends at 756 and leaves the same padding of 8 on the
    // right.
    float x = kPadding;
    for (const auto& [label, op] : buttons) {
        auto& go = engine::GameObject::CreateWith<engine::RectTransform>(label, &panel.transform());
        Rect(go).SetAnchorMin({0.0f, 0.5f});
        Rect(go).SetAnchorMax({0.0f, 0.5f});
        Rect(go).SetPivot({0.0f, 0.5f});
        Rect(go).SetSizeDelta({kButtonWidth, kButtonHeight});
        Rect(go).SetAnchoredPosition({x, 0.0f});
        auto& image = go.AddComponent<engine::Image>();
        image.SetColor(engine::Color(0.25f, 0.45f, 0.75f, 1.0f));
        auto& button = go.AddComponent<engine::Button>();
        button.targetGraphic = &image;
        // The listener outlives this loop: op is copied into it, while component refers to the
        // object itself and not to a local variable.
        button.onClick.AddPersistentListener(component, [&component, op] { (component.*op)(); });

        auto& textObject = engine::GameObject::CreateWith<engine::RectTransform>("Text", &go.transform());
        // Anchors at opposite corners with a zero size delta stretch the label over the whole
        // button, whatever the button's size.
        Rect(textObject).SetAnchorMin({0.0f, 0.0f});
        Rect(textObject).SetAnchorMax({1.0f, 1.0f});
        Rect(textObject).SetSizeDelta({0.0f, 0.0f});
        Rect(textObject).SetAnchoredPosition({0.0f, 0.0f});
        auto& text = textObject.AddComponent<engine::UIText>();
        // The label covers the button, so it takes no raycasts and leaves them to the image
        // beneath.
        text.SetRaycastTarget(false);
        text.SetFontSize(15.0f);
        text.SetColor(engine::Color::white());
        text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
        text.SetText(label);
        x += kButtonWidth + kSpacing;
    }
    return component;
}

}  // namespace Codes::Debugger
