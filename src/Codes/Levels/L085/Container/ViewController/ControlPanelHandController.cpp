/*
 * Runs the close-up hand as a set of modes chosen by two pieces of state: the model's
 * IsHoldingHammer and currentSlider. Start hooks the hand to the input and to the model, and from
 * then on model changes switch the input and the visible parts. Each frame the base moves the
 * hand, then the tilt and the leave test read the resulting local position. A press goes to the
 * finger or to the hammer, and a release drops a held slider and restores the parent. While
 * currentSlider is set, move input goes to the slider and the per-frame work is skipped.
 */
#include "Codes/Levels/L085/Container/ViewController/ControlPanelHandController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L085::Container::ViewController {

namespace tween = engine::tween;
using Command::ChangeControlPanelCommand;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Base = Common::Characters::Base::AbstractHandMainActorController;

namespace {

void ShowHandPart(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}

// The getter and setter hold a Ref and test it on each call, so a bend that is gone in mid-tween
// reads as 0 and is not written.
engine::Tween BendTo(engine::deform::Bend& bend, float to, float duration) {
    engine::Ref<engine::deform::Bend> b(&bend);
    return tween::To([b] { return b.get() ? b->angle() : 0.0f; },
                     [b](float v) {
                         if (auto* live = b.get()) live->SetAngle(v);
                     },
                     to, duration)
        .SetTarget(bend);
}

// A turn of `t` to local z `angle`, joined by its bend going to `bendTo` (when it has one).
void AppendTurn(engine::Sequence& s, engine::Transform* t, engine::deform::Bend* bend, float angle, float bendTo, float duration, engine::Ease ease) {
    // Tells whether this step still needs an Append: the first tween present is appended, and a
    // second one joins it so both run over the same time.
    bool first = true;
    if (t) {
        s.Append(tween::LocalRotateZ(*t, angle, duration).SetEase(ease));
        first = false;
    }
    if (bend) {
        if (first) s.Append(BendTo(*bend, bendTo, duration).SetEase(ease));
        else s.Join(BendTo(*bend, bendTo, duration).SetEase(ease));
        first = false;
    }
    // With neither a transform nor a bend the step still takes its full duration, so the later
    // callbacks of the sequence keep their times.
    if (first) s.AppendInterval(duration);
}

}  // namespace

void ControlPanelHandController::Start() {
    ShowHandPart(hammerHand2.get(), false);
    ShowHandPart(hammerHand1.get(), true);
    // The cast goes through IInputMoveActor first, so the pointer registered is the
    // IGameInputActor base reached by that path.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchHandInput(false);
    // Taken before anything can move or re-parent the hand: PerformInteraction goes back to this
    // parent on release, and CheckLeaveControlPanel to this position after leaving.
    startParent = transform().parent();
    startLocalPosition = transform().localPosition();
    auto* model = AwardCeremonyContainer::StartingModel();
    model->IsInControlPanel.Subscribe(*this, [this](bool on) { OnControlPanelChanged(on); });
    model->IsHoldingHammer.Subscribe(*this, [this](bool holding) { OnHoldingHammerChanged(holding); });
    MorvLib::MVCContainer::Listen<Event::NotifyTimeTravelArgs>(*this, [this](const Event::NotifyTimeTravelArgs&) { SwitchHandInput(false); });
}

void ControlPanelHandController::SwitchHandInput(bool on) {
    SwitchInputEnabled(on);
    D::Info(on ? "L085: the hand's input is on" : "L085: the hand's input is off");
}

void ControlPanelHandController::OnControlPanelChanged(bool isInControlPanel) {
    if (!isInControlPanel) {
        SwitchHandInput(false);
        return;
    }
    auto* model = Model();
    // Without a model the wait falls back to 2 seconds.
    RxTimerExtension::AttachRxTimer(*this, model ? model->DefaultTweenDuration : 2.0f, [this] { SwitchHandInput(true); });
}

void ControlPanelHandController::OnHoldingHammerChanged(bool holding) {
    // heldHammer_ still has the previous value here, so a false that follows no hold logs nothing
    // about the drawer.
    if (holding) D::Info("L085: the hand holds the hammer");
    else if (heldHammer_) D::Info("L085: the hammer is back in the drawer");
    heldHammer_ = holding;
    ShowHandPart(handHammer.get(), holding);
    ShowHandPart(handFinger.get(), !holding);
    ShowHandPart(handPalm.get(), !holding);
}

void ControlPanelHandController::Update() {
    // Riding on a slider's knob, the hand's local place is in the knob's space.
    if (currentSlider.get()) return;
    // The base update comes first because the tilt and the leave test both read the local
    // position.
    Base::Update();
    UpdateHandRotation();
    CheckLeaveControlPanel();
}

float ControlPanelHandController::TiltAt(float x) const {
    const float span = screenXRange.Max - screenXRange.Min;
    // The mapping is inverted: x at screenXRange.Min gives handRotationRange.Max and x at Max
    // gives Min. With x from -5 to 5 and a rotation from -10 to 10, x = -5 gives 10, x = 0 gives 0
    // and x = 5 gives -10. Nothing is clamped, and the x range must have a width, since span
    // divides.
    return handRotationRange.Max - (x - screenXRange.Min) / span * (handRotationRange.Max - handRotationRange.Min);
}

void ControlPanelHandController::UpdateHandRotation() {
    if (currentSlider.get()) return;
    transform().SetLocalEulerAngles({0, 0, TiltAt(transform().localPosition().x)});
}

void ControlPanelHandController::CheckLeaveControlPanel() {
    auto* model = Model();
    if (!model || !model->IsInControlPanel.Value() || currentSlider.get()) return;
    // With screenYRange.Min at -4 the limit is -2: a hand at -2 stays, one at -2.1 leaves.
    if (transform().localPosition().y >= screenYRange.Min + 2.0f) return;
    Send<ChangeControlPanelCommand>(false);
    // The hand goes back to its start place only after the tween time, not at the moment of
    // leaving.
    RxTimerExtension::AttachRxTimer(*this, model->DefaultTweenDuration, [this] { transform().SetLocalPosition(startLocalPosition); });
}

void ControlPanelHandController::PerformMove(engine::Vector2 input) {
    if (auto* slider = currentSlider.get()) {
        slider->SetMoveDirection(input.y);
        return;
    }
    Base::PerformMove(input);
}

void ControlPanelHandController::SetSlider(Interaction::SliderInteractable* slider) {
    // The mover stops before the slider takes the input: a hand moving when it took hold would
    // otherwise drift on the knob with its last velocity.
    Base::PerformMove({0, 0});
    currentSlider = slider;
    // With currentSlider now set, this call goes to the slider and starts it with direction 0.
    PerformMove({0, 0});
    D::Info("L085: the hand holds a slider");
}

void ControlPanelHandController::PerformInteraction(bool pressed) {
    auto* model = Model();
    if (pressed) {
        if (model && model->IsHoldingHammer.Value()) {
            auto* head = hammerInteraction.get();
            // Off the drawer, or with no hammer head set, a press swings. The finger is not
            // reached while the hammer is held.
            if (head && head->IsTouchingDrawer()) head->HandleActorInteractions();
            else SwingHammer();
            return;
        }
        PressFinger();
        if (auto* finger = fingerInteraction.get()) finger->HandleActorInteractions();
        return;
    }
    if (auto* slider = currentSlider.get()) {
        // The slider's direction is zeroed before the reference is dropped, since no later move
        // input would reach it.
        slider->SetMoveDirection(0.0f);
        currentSlider = nullptr;
        D::Info("L085: the hand lets the slider go");
        if (auto* finger = handFinger.get()) {
            tween::Kill(*finger);
            tween::LocalRotateZ(*finger, 0.0f, 0.2f);
        }
    }
    // Runs on every release, whether or not a slider was held.
    transform().SetParent(startParent.get(), true);
}

void ControlPanelHandController::PressFinger() {
    auto* finger = handFinger.get();
    if (!finger) return;
    // Ends a turn still running, so two tweens don't set the same angle.
    tween::Kill(*finger);
    tween::LocalRotateZ(*finger, 7.5f, 0.1f).OnComplete(*this, [this] {
        auto* f = handFinger.get();
        // A finger holding a slider by now stays bent at 7.5; the release in PerformInteraction
        // turns it back.
        if (f && !currentSlider.get()) tween::LocalRotateZ(*f, 0.0f, 0.1f);
    });
}

void ControlPanelHandController::SwingHammer() {
    D::Info("L085: the hand swings the hammer");
    auto* hand1 = hammerHand1.get();
    auto* hand2 = hammerHand2.get();
    auto* bend1 = hammerHand1Bend.get();
    auto* bend2 = hammerHand2Bend.get();
    // Sets the rest pose: first hand shown at angle 0 with bend 0.01. The last turn ends on the
    // same two values, so the next swing starts without a jump.
    ShowHandPart(hand1, true);
    if (hand1) hand1->SetLocalEulerAngles({0, 0, 0});
    if (bend1) bend1->SetAngle(0.01f);
    ShowHandPart(hand2, false);
    auto swing = tween::NewSequence();
    swing.SetTarget(*this);
    AppendTurn(swing, hand1, bend1, hammerHand1RotationRange.Min, hammerHand1BendRange.Max, 0.05f, engine::Ease::InCubic);
    swing.AppendInterval(0.05f);
    AppendTurn(swing, hand1, bend1, hammerHand1RotationRange.Max, hammerHand1BendRange.Min, 0.1f, engine::Ease::InCubic);
    // At 0.2 s the second hand replaces the first, posed at the start of its own turn: lowest
    // rotation, highest bend. The Refs are read again because the objects may be gone by now.
    swing.AppendCallback(*this, [this] {
        ShowHandPart(hammerHand1.get(), false);
        if (auto* h2 = hammerHand2.get()) {
            h2->gameObject().SetActive(true);
            h2->SetLocalEulerAngles({0, 0, hammerHand2RotationRange.Min});
        }
        if (auto* b2 = hammerHand2Bend.get()) b2->SetAngle(hammerHand2BendRange.Max);
        if (auto* arm = hammerArmPivot.get()) tween::PunchRotation(*arm, {0, 0, 3.5f}, 0.2f, 10, 1.0f);
    });
    AppendTurn(swing, hand2, bend2, hammerHand2RotationRange.Max, hammerHand2BendRange.Min, 0.07f, engine::Ease::OutCubic);
    // Reached after 0.05 + 0.05 + 0.1 + 0.07 s. The drawer contact and the item count are read now
    // and not at the press, so the blow is judged by where the hammer lands.
    swing.AppendCallback(*this, [this] {
        auto* head = hammerInteraction.get();
        if (!head || head->IsTouchingDrawer() || head->InteractableItemsCount() <= 0) return;
        D::Info("L085: the hammer lands");
        head->HandleActorInteractions();
        if (auto* star = hammerStarParticle.get()) star->Play();
    });
    swing.AppendInterval(0.02f);
    // Back to the angle it was shown at.
    AppendTurn(swing, hand2, bend2, hammerHand2RotationRange.Min, hammerHand2BendRange.Max, 0.1f, engine::Ease::InCubic);
    // At 0.39 s the first hand comes back, still at the angle and bend it had when hidden, and the
    // last turn brings it to rest.
    swing.AppendCallback(*this, [this] {
        ShowHandPart(hammerHand1.get(), true);
        ShowHandPart(hammerHand2.get(), false);
    });
    AppendTurn(swing, hand1, bend1, 0.0f, 0.01f, 0.1f, engine::Ease::OutCubic);
}

}  // namespace Codes::Levels::L085::Container::ViewController
