/*
 * Turns the grab and release of the speech bubble into feedback and, for a release in range, into
 * the switch to the visual novel. The trigger callbacks only send the range as a command; the
 * decision falls in OnGrabBubble at the release, which reads it from the model. ShowWindow is a
 * separate animation.
 */
#include "Codes/Levels/L070/Container/ViewController/DialogueWindowController.h"

#include "Codes/Levels/L070/Container/ViewController/VicarController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L070::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {
bool IsSpeechBubble(engine::Collider2D& other) { return other.gameObject().GetComponent<TalkingBubbleColliderDetector>() != nullptr; }
}  // namespace

void DialogueWindowController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyGrabBubbleEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyGrabBubbleEventArgs& e) { OnGrabBubble(e.isGrabbing); }));
}

void DialogueWindowController::OnBubbleEnterWindow(engine::Collider2D& other) {
    if (IsSpeechBubble(other)) Send<Command::ChangeBubbleSnapRangeCommand>(true);
}

void DialogueWindowController::OnBubbleExitWindow(engine::Collider2D& other) {
    if (IsSpeechBubble(other)) Send<Command::ChangeBubbleSnapRangeCommand>(false);
}

void DialogueWindowController::OnGrabBubble(bool isGrabbing) {
    auto* shadow = dialogueWindowShadow.get();
    if (isGrabbing) {
        if (shadow) shadow->SetActive(true);
        return;
    }
    // Without a model the release counts as out of range: the shadow still hides and nothing
    // opens.
    auto* model = Model();
    const bool inRange = model && model->IsBubbleInSnapRange.Value();
    if (shadow) shadow->SetActive(false);
    if (!inRange) return;
    if (auto* window = dialogueWindow.get()) window->gameObject().SetActive(true);
    D::Log("Change to visual novel view");
    Send<Command::ChangePlayerControlTypeCommand>(EPlayerControlType::VisualNovel);
}

void DialogueWindowController::ShowWindow() {
    auto* window = dialogueWindow.get();
    if (!window) return;
    engine::tween::LocalMove(window->transform(), windowCenterLocalPos, windowTransitionDuration).SetEase(engine::Ease::InOutCubic);
    const engine::Ref<engine::SpriteRenderer> w(window);
    // The starting size is read once, at the call, and blended by the eased t: a width going from
    // 2 to 6 is 4 at t = 0.5. The move above has the same duration and ease, so place and size
    // change in step.
    engine::tween::Float(0.0f, 1.0f, windowTransitionDuration, [w, from = window->size(), to = windowCenterSize](float t) {
        if (auto* r = w.get()) r->SetSize(from + (to - from) * t);
    })
        .SetEase(engine::Ease::InOutCubic)
        .SetTarget(*window);
}

}  // namespace Codes::Levels::L070::Container::ViewController
