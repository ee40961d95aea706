#pragma once
// The two panels of the persistent UI that show a running query (driven through QueryService).
//
// QueryPanelController: the question and up to five option buttons. Each button holds, on itself
// or among its children, a text for its label and an image whose colour marks the highlight
// (yellow; white otherwise). The highlight follows the UI model's queryOptionIndex while the
// panel is open; the panel confirms the highlighted option by itself waitForConfirmTime seconds
// after it opens (ConfirmQuerySelectionCommand). Open and close tween the horizontal scale.
//
// Keys and gamepads: each option button carries a QueryOptionSelectable (vertical navigation
// to the shown options above and below it, no wrapping). While the panel is open the UI
// selection is the highlighted option, so the focus frame shows it: the opening selects it, a
// change of queryOptionIndex (the UI system's up and down) moves the selection, and a navigation
// move to another option sets queryOptionIndex. Submit (Enter, Space, gamepad south) on an option
// confirms it at once (the automatic confirmation is dropped). Closing gives the selection up
// when it is in the panel. A query has no way back: cancel does nothing.
//
// QueryTimerPanelController: a title, a question and a time in whole seconds (fixed while open).
#include <string>
#include <vector>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIText.h"

namespace Codes::Modules::QuerySystem {

class QueryPanelController;

// The selectable of one option button (index 0 to 4 of its panel).
class QueryOptionSelectable : public engine::Selectable, public engine::ISubmitHandler {
public:
    ENGINE_TYPE_NAME(QueryOptionSelectable)
    engine::Ref<QueryPanelController> panel;
    int optionIndex = 0;

    void OnSelect(engine::BaseEventData& eventData) override;
    void OnSubmit(engine::BaseEventData& eventData) override;
};

class QueryPanelController : public engine::Component, public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(QueryPanelController)
    static constexpr int kMaxOptions = 5;

    MorvLib::MVCContainer::IFrameworkContainer* Container() override;

    engine::Ref<engine::UIText> questionText;
    engine::Ref<engine::Transform> option1Button;
    engine::Ref<engine::Transform> option2Button;
    engine::Ref<engine::Transform> option3Button;
    engine::Ref<engine::Transform> option4Button;
    engine::Ref<engine::Transform> option5Button;
    bool isOpen = false;
    engine::Ref<engine::Transform> highlightedOption;
    float waitForConfirmTime = 5.0f;
    engine::Disposable confirmTimer;

    void Awake() override;

    // Shows the panel and starts a fresh confirmation countdown (dropping a pending one).
    void Open();
    // Hides the panel; a pending confirmation is dropped with it.
    void Close();
    void SetQuestion(const std::string& text);
    // More than five labels throw std::out_of_range before anything changes.
    void SetOptions(const std::vector<std::string>& labels);
    // Counts from the next Open.
    void SetWaitForConfirmTime(float seconds) { waitForConfirmTime = seconds; }
    void ConfirmSelection();
    // 0 to 4: option1Button to option5Button; another index throws std::out_of_range ("index").
    engine::Transform* GetOptionTransform(int index) const;
    void RestartConfirmTimer();
    void OnOptionIndexChanged(int index);

    // The player's choice by keys or gamepad: the option becomes the highlighted one and is
    // confirmed now. Ignored while the panel is closed or for an option it does not show.
    void ConfirmOption(int index);
    // A navigation move reached the option: it becomes the highlighted one.
    void OnOptionFocused(int index);
    // The selectable of the option at the index (null when the button has none or is absent).
    QueryOptionSelectable* OptionSelectable(int index) const;
    // Whether the UI selection is one of this panel's options.
    bool HoldsSelection() const;

private:
    void SelectOption(int index);
    void LinkOptionNavigation();
    engine::Tween scaleTween_;
};

class QueryTimerPanelController : public engine::Component {
public:
    ENGINE_TYPE_NAME(QueryTimerPanelController)

    engine::Ref<engine::UIText> titleText;
    engine::Ref<engine::UIText> timerText;
    engine::Ref<engine::UIText> questionText;

    void Open();
    void Close();
    // Whole seconds, truncated toward zero, then "s": 61999 -> "61s", -1500 -> "-1s".
    void SetTimer(int milliseconds);
    void SetTitle(const std::string& text);
    void SetQuestion(const std::string& text);

private:
    engine::Tween scaleTween_;
};

}  // namespace Codes::Modules::QuerySystem
