/*
 * Moves the fork hand in and out and turns presses into stabs. Trigger contacts set two flags,
 * FixedUpdate resolves them into handArea, and that area sets the stab's resting height and
 * decides what a press does. The shared model's PlayerControlType starts the arrival or departure,
 * with isBusy holding back moves and presses until the hand has arrived. Stab motions share one
 * transform, so running tweens are killed before a new stab begins.
 */
#include "Codes/Levels/L043/RightHandSubController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L043 {

using Container::EPlayerControlType;
using Container::ERightHandArea;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void RightHandSubController::InitActor() {
    AbstractHandMainActorController::InitActor();
    handArea.SetValue(ERightHandArea::NoodleArea);
    if (auto* stab = stabColliderTransform.get()) stabCollider = stab->gameObject().GetComponent<engine::Collider>();
    // The rest position that each blocked stab returns the picture to before shaking it.
    if (auto* picture = handWithFork.get()) handWithForkStartLocalPosition = picture->localPosition();
    handArea.Subscribe(*this, [this](ERightHandArea a) { OnHandAreaChanged(a); });
    // The cast goes through IInputMoveActor to name which IGameInputActor base is handed over.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    Container::WaitForCupNoodleContainer::StartingModel()->PlayerControlType.Subscribe(
        *this, [this](EPlayerControlType t) { OnPlayerControlTypeChanged(t); });
    Listen(showForkColliderArea.get(), engine::ContactEvent2D::TriggerEnter, &RightHandSubController::OnForkAreaEnter);
    Listen(showForkColliderArea.get(), engine::ContactEvent2D::TriggerExit, &RightHandSubController::OnForkAreaExit);
    Listen(cupCollider.get(), engine::ContactEvent2D::TriggerStay, &RightHandSubController::OnCupStay);
    Listen(cupCollider.get(), engine::ContactEvent2D::TriggerExit, &RightHandSubController::OnCupExit);
    Listen(hideForkTrigger.get(), engine::ContactEvent2D::TriggerEnter, &RightHandSubController::OnHideForkTriggerEnter);
}

// Binds a handler to one kind of contact on one trigger, filtered to this hand's own collider. A
// trigger not set in the scene is skipped. The id is stored because the lambda captures this hand
// and OnDestroy has to remove it.
void RightHandSubController::Listen(engine::Collider2D* trigger, engine::ContactEvent2D kind, void (RightHandSubController::*handler)()) {
    if (!trigger) return;
    const auto id = trigger->AddContactListener([this, kind, handler](engine::ContactEvent2D event, engine::Collider2D& other, const engine::Collision2D*) {
        if (event == kind && IsOwn(other)) (this->*handler)();
    });
    listening_.push_back({engine::Ref<engine::Collider2D>(trigger), id});
}

void RightHandSubController::OnDestroy() {
    for (auto& l : listening_)
        if (auto* c = l.collider.get()) c->RemoveContactListener(l.id);
    listening_.clear();
    AbstractHandMainActorController::OnDestroy();
}

// Compares object identity, so a collider on a child object does not count as the hand.
bool RightHandSubController::IsOwn(const engine::Collider2D& other) const { return &other.gameObject() == &gameObject(); }

void RightHandSubController::SetInput(bool on) {
    inputOn_ = on;
    SwitchInputEnabled(on);
}

void RightHandSubController::FixedUpdate() {
    // The flags can both be true; the rim then wins, so isInCup with isInForkArea gives CupArea.
    const ERightHandArea area = isInCup ? ERightHandArea::CupArea : isInForkArea ? ERightHandArea::NoodleArea : ERightHandArea::TableArea;
    handArea.SetValue(area);
}

// Runs on the fixed-step clock to keep the stab collider in time with physics. It does not kill
// earlier tweens itself, which lets callers queue a way down and a delayed way back; callers must
// clear old motion first.
void RightHandSubController::StabTo(float z, float duration, float delay) {
    auto* stab = stabColliderTransform.get();
    if (!stab) return;
    auto t = tween::LocalMoveZ(*stab, z, duration).SetUpdate(engine::UpdateClock::FixedStep).SetTarget(*stab);
    if (delay > 0.0f) t.SetDelay(delay);
}

void RightHandSubController::OnHandAreaChanged(ERightHandArea area) {
    // Entering the noodles keeps the current height and material, so only the rim and the table
    // set them.
    if (area == ERightHandArea::NoodleArea) return;
    if (auto* stab = stabColliderTransform.get()) tween::Kill(*stab);
    const bool cup = area == ERightHandArea::CupArea;
    // The stab rests at -3 over the cup and at -1 over the table, reached in 0.3 s.
    StabTo(cup ? stabColliderReleaseZ : stabColliderOnTableReleaseZ, heightChangeDuration);
    const auto& mat = cup ? inBowlMat : onTableMat;
    for (auto& r : forkSpriteRenderers)
        if (auto* renderer = r.get(); renderer && mat) renderer->SetSharedMaterial(mat);
}

void RightHandSubController::PerformMove(engine::Vector2 direction) {
    // Moves made while the hand arrives are dropped, not queued; OnHandShown asks for a held
    // direction again.
    if (isBusy) return;
    AbstractHandMainActorController::PerformMove(direction);
}

void RightHandSubController::PerformInteraction(bool isPressed) {
    if (isBusy) return;
    auto* stab = stabColliderTransform.get();
    const ERightHandArea area = handArea.Value();
    if (!isPressed) {
        // Rim and table stabs come back by their own delayed tween, so a release matters only in
        // the noodles.
        if (area != ERightHandArea::NoodleArea) return;
        if (stab) tween::Kill(*stab);
        StabTo(stabColliderReleaseZ, stabTransitionTime);
        if (auto* cup = cupCollider.get()) cup->SetIsTrigger(true);
        return;
    }
    if (stab) tween::Kill(*stab);
    switch (area) {
        case ERightHandArea::NoodleArea:
            StabTo(stabColliderPressZ, stabTransitionTime);
            if (auto* cup = cupCollider.get()) cup->SetIsTrigger(false);
            return;
        case ERightHandArea::CupArea: {
            // With 0.4 s in total, the stab goes to -2 during the first 0.2 s and back to -3
            // during the next 0.2 s.
            const float half = stabBlockTransitionTime * 0.5f;
            StabTo(stabColliderBlockZ, half);
            StabTo(stabColliderReleaseZ, half, half);
            if (auto* picture = handWithFork.get()) {
                tween::Kill(*picture);
                // Killing a shake midway can leave the picture off its place, and repeated presses
                // would then add up to a drift.
                picture->SetLocalPosition(handWithForkStartLocalPosition);
                // Delayed by the first half, so the shake begins when the fork reaches the blocked
                // height.
                tween::ShakePosition(*picture, half, engine::Vector3{0.2f, 0.2f, 0.2f}, {.vibrato = 30, .randomness = 90.0f, .snapping = false, .fadeOut = true})
                    .SetDelay(half)
                    .SetTarget(*picture);
            }
            Send<Container::Command::ShakeBowlCommand>(transform().position());
            return;
        }
        case ERightHandArea::TableArea:
            StabTo(stabColliderOnTablePressZ, stabTransitionTimeOnTable);
            // The delay equals the time down: the stab reaches 0.35 at 0.2 s and is back at -1 at
            // 0.4 s.
            StabTo(stabColliderOnTableReleaseZ, stabTransitionTimeOnTable, stabTransitionTimeOnTable);
            if (auto* cup = cupCollider.get()) cup->SetIsTrigger(false);
            RxTimerExtension::AttachRxTimer(*this, stabTransitionTimeOnTable, [this] { RestoreCupTrigger(); });
            // The base hand's press is used for the table alone, and its release is not passed on
            // from here.
            AbstractHandMainActorController::PerformInteraction(true);
            return;
    }
}

void RightHandSubController::RestoreCupTrigger() {
    if (auto* cup = cupCollider.get()) cup->SetIsTrigger(true);
}

void RightHandSubController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    if (type == EPlayerControlType::RightHand) {
        SetInput(true);
        // Covers both the delay and the glide. Input is already on, but moves and presses are
        // ignored until OnHandShown.
        isBusy = true;
        RxTimerExtension::AttachRxTimer(*this, showDelay, [this] { ShowHand([this] { OnHandShown(); }); });
        return;
    }
    PerformMove({0, 0});
    SetInput(false);
    HideHand(nullptr);
    // Kept off while the hand is away; OnHandShown turns it on after the glide, so passing through
    // it on the way in cannot hand control back.
    if (auto* hide = hideForkTrigger.get()) hide->gameObject().SetActive(false);
}

// Raises the stab at once, then glides to the mark. Without a mark the callback still runs
// immediately, because it is what clears isBusy.
void RightHandSubController::ShowHand(std::function<void()> callback) {
    if (auto* stab = stabColliderTransform.get()) {
        tween::Kill(*stab);
        stab->SetLocalPosition({0, 0, stabColliderReleaseZ});
    }
    auto* mark = showPositionMark.get();
    if (!mark) {
        if (callback) callback();
        return;
    }
    // Stops a departure glide still running, which would fight over the same transform.
    tween::Kill(transform());
    tween::Move(transform(), mark->position(), showDuration).SetEase(engine::Ease::OutCubic).SetTarget(transform()).OnComplete(*this, [callback] {
        if (callback) callback();
    });
}

void RightHandSubController::OnHandShown() {
    isBusy = false;
    if (auto* hide = hideForkTrigger.get()) hide->gameObject().SetActive(true);
    // A direction held while the fork came in moves it now.
    if (auto* input = GetInputController()) input->ResumeHeldMove();
}

void RightHandSubController::HideHand(std::function<void()> callback) {
    SetInput(false);
    auto* mark = hidePositionMark.get();
    if (!mark) {
        if (callback) callback();
        return;
    }
    tween::Kill(transform());
    tween::Move(transform(), mark->position(), hideDuration).SetEase(engine::Ease::InCubic).SetTarget(transform()).OnComplete(*this, [callback] {
        if (callback) callback();
    });
}

// The stab's 3D collider is enabled in the fork area and disabled on leaving it, so jabs elsewhere
// move the stab without contacts.
void RightHandSubController::OnForkAreaEnter() {
    if (auto* c = stabCollider.get()) c->SetEnabled(true);
    engine::Log::Info("Enable Stab Collider");
    isInForkArea = true;
}

void RightHandSubController::OnForkAreaExit() {
    if (auto* c = stabCollider.get()) c->SetEnabled(false);
    engine::Log::Info("Disable Stab Collider");
    isInForkArea = false;
}

void RightHandSubController::OnCupStay() { isInCup = true; }
void RightHandSubController::OnCupExit() { isInCup = false; }

// Requests the change only while the right hand has control. The hand's departure is not started
// here but follows from the PlayerControlType subscription.
void RightHandSubController::OnHideForkTriggerEnter() {
    auto* model = Model();
    if (model && model->PlayerControlType.Value() == EPlayerControlType::RightHand)
        Send<Container::Command::ChangePlayerControlTypeCommand>(EPlayerControlType::LeftHand);
}

}  // namespace Codes::Levels::L043
