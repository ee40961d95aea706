/*
 * Counts down to the start button's activation and keeps its label up to date. Update lowers the
 * time and sends the activating command; the model's flag then changes, and the subscription made
 * in Start swaps the label to its final term.
 */
#include "Codes/Levels/L000Title/StartWaitingViewController.h"

#include <cmath>

#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L000Title {

using MorvLib::Core::Logger::D;

void StartWaitingViewController::Start() {
    if (GameTitleModel* model = Model())
        model->IsStartButtonActive().Subscribe(*this, [this](bool active) { OnStartButtonActiveChanged(active); });
}

void StartWaitingViewController::OnStartButtonActiveChanged(bool active) {
    if (!active) return;
    if (auto* text = startButtonText.get()) text->SetTerm(kStartTerm);
    D::ToDo(engine::Format(kActivatedLog, active));
}

void StartWaitingViewController::Update() {
    GameTitleModel* model = Model();
    // Once the button is active the countdown must stop here, or it would write over the START
    // label.
    if (!model || model->IsStartButtonActive().Value()) return;
    waitTime -= engine::Time::deltaTime();
    if (auto* text = startButtonText.get()) text->UpdateUI(CountdownText(text->GetTranslation(), waitTime));
    if (waitTime <= 0.0f && !model->IsStartButtonActive().Value())
        Send<ActivateStartButtonCommand>();
}

// For example, 9.98 gives "9" and -0.01 gives "0". The range test comes before the cast because
// converting a float outside int's range is undefined.
std::string StartWaitingViewController::CountdownText(std::string_view translation, float secondsLeft) {
    // Whole seconds toward zero; a time beyond the int range keeps its own (whole) value.
    const std::string seconds = std::fabs(secondsLeft) < 2.0e9f ? std::to_string(static_cast<int>(secondsLeft))
                                                                : engine::ToText(std::trunc(secondsLeft));
    std::string out(translation);
    const std::string_view placeholder = kPlaceholder;
    // The search resumes after the inserted number, so replaced text is not scanned again.
    for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + seconds.size()))
        out.replace(at, placeholder.size(), seconds);
    return out;
}

}  // namespace Codes::Levels::L000Title
