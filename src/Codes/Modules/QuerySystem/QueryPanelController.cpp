/*
 * Shows a question with its option buttons and keeps three things in step: the model's
 * queryOptionIndex, the painted highlight and the event system's selection. A change of the index
 * reaches OnOptionIndexChanged, which repaints and selects the button; a selection made by
 * navigation comes back through OnSelect and OnOptionFocused, which set the index. Each direction
 * stops when the other side already agrees, so the two do not chase each other. Confirmation comes
 * from the countdown or from a submit, and both end in ConfirmSelection. isOpen gates all of these
 * reactions except the countdown, which Close disposes. The timer panel shares just the scale
 * tween helper.
 */
#include "Codes/Modules/QuerySystem/QueryPanelController.h"

#include <stdexcept>

#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Codes::Modules::QuerySystem {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using UISystem::UISystemContainer;
using UISystem::UISystemModel;
using UISystem::UISystemModule;

namespace {

constexpr float kScaleTime = 0.5f;
const engine::Color kHighlight(255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
const engine::Color kPlain(1.0f, 1.0f, 1.0f, 1.0f);

void PaintImage(engine::Transform& button, const engine::Color& colour) {
    if (auto* image = button.GetComponentInChildren<engine::Image>(true)) image->SetColor(colour);
}

// Replaces the tween held in running. The old one is killed first, because an opening and a
// closing tween alive together would both write the same scale.
engine::Tween ScaleTo(engine::Tween& running, engine::Transform& transform, float x) {
    if (running.IsAlive()) running.Kill();
    running = engine::tween::ScaleX(transform, x, kScaleTime);
    return running;
}

}  // namespace

MorvLib::MVCContainer::IFrameworkContainer* QueryPanelController::Container() { return UISystemContainer::Container(); }

void QueryPanelController::Awake() {
    // The handler ignores changes while the panel is closed, so one subscription made at wake
    // serves every later opening.
    ModelViewControllerExtension::GetModel<UISystemModel>(*this)->queryOptionIndex.Subscribe(
        *this, [this](int index) { OnOptionIndexChanged(index); });
}

void QueryOptionSelectable::OnSelect(engine::BaseEventData& eventData) {
    engine::Selectable::OnSelect(eventData);
    if (auto* owner = panel.get()) owner->OnOptionFocused(optionIndex);
}

void QueryOptionSelectable::OnSubmit(engine::BaseEventData& eventData) {
    if (auto* owner = panel.get()) owner->ConfirmOption(optionIndex);
    // Marks the submit as consumed even when the panel reference is empty.
    eventData.Use();
}

void QueryPanelController::Open() {
    ScaleTo(scaleTween_, transform(), 1.0f);
    // Must be set before SelectOption below, which does nothing on a closed panel.
    isOpen = true;
    RestartConfirmTimer();
    // The links cover the options that are active at this moment, and they are rebuilt at each
    // opening.
    LinkOptionNavigation();
    SelectOption(ModelViewControllerExtension::GetModel<UISystemModel>(*this)->queryOptionIndex.Value());
}

void QueryPanelController::Close() {
    ScaleTo(scaleTween_, transform(), 0.0f);
    isOpen = false;
    // A confirmation left pending would answer the next question of the same run by itself.
    confirmTimer.Dispose();
    // The selection is cleared only when it is one of this panel's buttons; a selection elsewhere
    // in the UI stays.
    if (HoldsSelection())
        if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
}

QueryOptionSelectable* QueryPanelController::OptionSelectable(int index) const {
    // Checked here because GetOptionTransform throws for such an index; callers of this method get
    // null instead, for example for -1.
    if (index < 0 || index >= kMaxOptions) return nullptr;
    engine::Transform* button = GetOptionTransform(index);
    return button ? button->gameObject().GetComponent<QueryOptionSelectable>() : nullptr;
}

bool QueryPanelController::HoldsSelection() const {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    for (int i = 0; i < kMaxOptions; ++i)
        if (QueryOptionSelectable* option = OptionSelectable(i); option && &option->gameObject() == selected) return true;
    return false;
}

// Up and down go to the nearest shown option; the first and the last lead nowhere.
void QueryPanelController::LinkOptionNavigation() {
    // Shown options are packed without gaps, so neighbours in this array are neighbours for the
    // keys. With buttons 1, 2 and 4 shown, count is 3: up from button 4 leads to button 2, and
    // down from it leads nowhere.
    QueryOptionSelectable* shown[kMaxOptions] = {};
    int count = 0;
    for (int i = 0; i < kMaxOptions; ++i)
        if (QueryOptionSelectable* option = OptionSelectable(i); option && option->gameObject().activeInHierarchy())
            shown[count++] = option;
    for (int k = 0; k < count; ++k) {
        engine::Navigation& nav = shown[k]->navigation;
        // Every direction is written, also the empty ones, so no link from an earlier set of
        // options remains.
        nav.mode = engine::Navigation::Mode::Explicit;
        nav.wrapAround = false;
        nav.selectOnUp = k > 0 ? shown[k - 1] : nullptr;
        nav.selectOnDown = k + 1 < count ? shown[k + 1] : nullptr;
        nav.selectOnLeft = nullptr;
        nav.selectOnRight = nullptr;
    }
}

void QueryPanelController::SelectOption(int index) {
    if (!isOpen) return;
    QueryOptionSelectable* option = OptionSelectable(index);
    if (!option || !option->gameObject().activeInHierarchy()) return;
    engine::EventSystem* events = engine::EventSystem::current();
    // Ends the round trip between index and selection: nothing is done when the option is already
    // selected or when a selection is under way, as when OnSelect led here.
    if (!events || events->currentSelectedGameObject() == &option->gameObject() || events->alreadySelecting()) return;
    events->SetSelectedGameObject(&option->gameObject());
}

void QueryPanelController::OnOptionFocused(int index) {
    if (!isOpen) return;
    auto* model = ModelViewControllerExtension::GetModel<UISystemModel>(*this);
    // The other end of the round trip: a selection that merely followed the index does not set it
    // again.
    if (model->queryOptionIndex.Value() == index) return;
    ModelViewControllerExtension::GetModule<UISystemModule>(*this)->SetQueryOptionIndex(index);
}

void QueryPanelController::ConfirmOption(int index) {
    if (!isOpen) return;
    QueryOptionSelectable* option = OptionSelectable(index);
    if (!option || !option->gameObject().activeInHierarchy()) return;
    // The index has to be set before confirming, since the command is sent without one.
    OnOptionFocused(index);
    // The player answered: no automatic confirmation follows.
    confirmTimer.Dispose();
    ConfirmSelection();
}

void QueryPanelController::SetQuestion(const std::string& text) {
    if (!questionText) {
        D::Err(name() + " : QueryPanelController has no questionText");
        return;
    }
    questionText->SetText(text);
}

void QueryPanelController::SetOptions(const std::vector<std::string>& labels) {
    if (labels.size() > static_cast<size_t>(kMaxOptions))
        throw std::out_of_range("index: a query shows at most " + std::to_string(kMaxOptions) + " options, not " +
                                std::to_string(labels.size()));
    // All buttons are hidden first, so that a question with fewer options does not show leftovers
    // of the one before. Two labels leave buttons 1 and 2 active, the range 0 to 1 and the index
    // at 0.
    for (int i = 0; i < kMaxOptions; ++i)
        if (engine::Transform* button = GetOptionTransform(i)) button->gameObject().SetActive(false);
    for (size_t i = 0; i < labels.size(); ++i) {
        engine::Transform* button = GetOptionTransform(static_cast<int>(i));
        if (!button) {
            D::Err(name() + " : QueryPanelController has no option" + std::to_string(i + 1) + "Button");
            // The remaining labels keep their own buttons; they do not move up into the gap.
            continue;
        }
        if (auto* label = button->GetComponentInChildren<engine::UIText>(true)) label->SetText(labels[i]);
        button->gameObject().SetActive(true);
    }
    auto* module = ModelViewControllerExtension::GetModule<UISystemModule>(*this);
    // The range comes before the index, so the index is set against the new question's limits and
    // not the previous ones.
    module->SetQueryOptionRange(0, static_cast<int>(labels.size()) - 1);
    module->SetQueryOptionIndex(0);
    highlightedOption = option1Button;
}

void QueryPanelController::ConfirmSelection() {
    UISystem::ConfirmQuerySelectionCommand command;
    ModelViewControllerExtension::SendCommand(*this, command);
}

// Maps the zero-based option index to the fields numbered from one. The result is null when that
// button's reference is empty, so callers test it.
engine::Transform* QueryPanelController::GetOptionTransform(int index) const {
    switch (index) {
        case 0: return option1Button.get();
        case 1: return option2Button.get();
        case 2: return option3Button.get();
        case 3: return option4Button.get();
        case 4: return option5Button.get();
        default: throw std::out_of_range("index: no option button " + std::to_string(index));
    }
}

void QueryPanelController::RestartConfirmTimer() {
    // Drops the running countdown first; otherwise two could be pending and the older one would
    // confirm too early.
    confirmTimer.Dispose();
    confirmTimer = TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, waitForConfirmTime, [this] {
                       ConfirmSelection();
                   }).DisposableTimer;
}

void QueryPanelController::OnOptionIndexChanged(int) {
    if (!isOpen) return;
    // Read from the model instead of the argument, so the highlight follows the value that holds
    // now.
    const int index = ModelViewControllerExtension::GetModel<UISystemModel>(*this)->queryOptionIndex.Value();
    // Tested before GetOptionTransform, which would throw out of the model's notification.
    if (index < 0 || index >= kMaxOptions) {
        D::Err(name() + " : no option button " + std::to_string(index) + " to highlight");
        return;
    }
    engine::Transform* button = GetOptionTransform(index);
    if (!button) return;
    // Plain first, highlight second: when the old and the new option are the same button, it ends
    // up highlighted.
    if (highlightedOption) PaintImage(*highlightedOption, kPlain);
    highlightedOption = button;
    PaintImage(*button, kHighlight);
    // The keys' focus follows the highlight.
    SelectOption(index);
}

void QueryTimerPanelController::Open() { ScaleTo(scaleTween_, transform(), 1.0f); }

void QueryTimerPanelController::Close() { ScaleTo(scaleTween_, transform(), 0.0f); }

void QueryTimerPanelController::SetTimer(int milliseconds) {
    if (!timerText) {
        D::Err(name() + " : QueryTimerPanelController has no timerText");
        return;
    }
    timerText->SetText(std::to_string(milliseconds / 1000) + "s");
}

void QueryTimerPanelController::SetTitle(const std::string& text) {
    // Title and question are optional here: a missing text is passed over silently, unlike
    // timerText, which is logged.
    if (titleText) titleText->SetText(text);
}

void QueryTimerPanelController::SetQuestion(const std::string& text) {
    if (questionText) questionText->SetText(text);
}

}  // namespace Codes::Modules::QuerySystem
