/*
 * Turns hits from the hand's actor into panel actions, most of them gated by whether the hammer is
 * held. The hammer is the shared state: the drawer toggles it in the model through a command,
 * buttons and sliders refuse it, and the glass box and screen need it. Breaking the box enables
 * the time-travel button's collider, and pressing that button sends the time-travel command once
 * its tween ends. The colour-memory buttons take their turn from the group controller above them,
 * and a slider hands itself to the hand that grabbed it.
 */
#include "Codes/Levels/L085/Interaction/ControlPanelInteractables.h"

#include "Codes/Levels/L085/Container/ViewController/ControlPanelHandController.h"
#include "Codes/Levels/L085/Container/ViewController/ControlRoomControllers.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L085::Interaction {

namespace tween = engine::tween;
using Container::AwardCeremonyContainer;
using Container::Command::ChangeControlPanelCommand;
using Container::Command::ChangeHoldHammerCommand;
using Container::Command::TimeTravelCommand;
using Container::ViewController::ControlPanelHandController;
using Container::ViewController::SimonGroupController;
using Modules::InteractableSystem::Interactables::InteractableItemStatic;
using MorvLib::Core::Base::FluentExtension::Engine::TransformExtensions;

// Reads the live model on each call and answers false when there is none, so without a model the
// hammer-only actions stay shut.
bool IsHoldingHammer() {
    auto* model = AwardCeremonyContainer::LiveModel();
    return model && model->IsHoldingHammer.Value();
}

namespace {

void ShowPanelPart(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}

}  // namespace

// ---- the hand's actor

void AdamHandIntractableActor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<HammerDrawerInteractable>()) isTouchingDrawer = true;
}

void AdamHandIntractableActor::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<HammerDrawerInteractable>()) isTouchingDrawer = false;
}

// ---- the panel in the room

void ThirdPersonControlPanelInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* model = AwardCeremonyContainer::LiveModel();
    // Tested before the base interaction, so a hit while the close-up is already open has no
    // effect at all.
    if (model && model->IsInControlPanel.Value()) return;
    InteractableItemStatic::InteractWith(hit, actor);
    SendWhileLive(ChangeControlPanelCommand(true));
}

// ---- the colour-memory buttons

void SimonButtonInteractable::Awake() {
    InteractableItemStatic::Awake();
    Tint(defaultColor);
    // The resting height is read here, before a press can move the button, and each press returns
    // to it.
    if (auto* upper = upperButtonRenderer.get()) upperButtonY = upper->transform().localPosition().y;
    simonGroup = GetComponentInParent<SimonGroupController>();
}

void SimonButtonInteractable::Tint(const engine::Color& color) {
    if (auto* r = upperButtonRenderer.get()) r->SetColor(color);
    if (auto* r = lowerButtonRenderer.get()) r->SetColor(color);
}

void SimonButtonInteractable::TurnWhite() { Tint({1, 1, 1, 1}); }

void SimonButtonInteractable::TurnColor(bool isHighlighted) { Tint(isHighlighted ? clickColor : defaultColor); }

void SimonButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* group = simonGroup.get();
    // A press counts only while the group awaits input and isn't flashing its lights. isPressing
    // also shuts out a second hit during the animation, so one press enters one colour.
    if (isPressing || !group || !group->IsInputState() || IsHoldingHammer() || group->IsFlashingLights()) return;
    isPressing = true;
    InteractableItemStatic::InteractWith(hit, actor);
    Tint(clickColor);
    auto* upper = upperButtonRenderer.get();
    auto* lower = lowerButtonRenderer.get();
    // Without both renderers there is nothing to animate, so the press is entered at once;
    // otherwise isPressing would stay set and block the button.
    if (!upper || !lower) {
        OnPressComplete();
        return;
    }
    auto press = tween::NewSequence();
    // Goes down to the lower part's height in 0.1 s and back up in 0.1 s, so the group receives
    // the input about 0.2 s after the hit. Both heights are local, so the two parts need matching
    // parent frames.
    press.Append(tween::LocalMoveY(upper->transform(), lower->transform().localPosition().y, 0.1f));
    press.Append(tween::LocalMoveY(upper->transform(), upperButtonY, 0.1f));
    press.AppendCallback(*this, [this] { OnPressComplete(); });
    press.SetTarget(upper->transform());
}

void SimonButtonInteractable::OnPressComplete() {
    // The group is told before the tint is reset, so the default colour wins over a colour the
    // group gives this button during the call.
    if (auto* group = simonGroup.get()) group->InputButton(simonButton);
    isPressing = false;
    Tint(defaultColor);
}

void SimonMiddleButtonInteractable::Awake() {
    InteractableItemStatic::Awake();
    if (auto* b = button.get()) buttonOriginY = b->localPosition().y;
    simonGroup = GetComponentInParent<SimonGroupController>();
}

void SimonMiddleButtonInteractable::ReleaseButton(bool canPressAgain) {
    auto* b = button.get();
    if (!b) {
        canPress = canPressAgain;
        return;
    }
    // canPress takes its new value only when the button has risen, so it can't be pressed again
    // during these 0.5 s.
    tween::LocalMoveY(*b, buttonOriginY, 0.5f).SetEase(engine::Ease::OutBack).OnComplete(*this, [this, canPressAgain] { canPress = canPressAgain; });
}

void SimonMiddleButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (!canPress || IsHoldingHammer()) return;
    InteractableItemStatic::InteractWith(hit, actor);
    auto* group = simonGroup.get();
    // The base interaction has already run here, but a new game starts and the button sinks only
    // when the group is idle.
    if (!group || !group->IsIdle()) return;
    group->StartGame();
    if (auto* b = button.get()) tween::LocalMoveY(*b, buttonTargetY, 0.5f).SetEase(engine::Ease::OutBack);
}

// ---- the sliders

void SliderInteractable::Start() {
    PanelInteractable::Start();
    if (auto* t = topPoint.get()) topLocalPosition = t->localPosition();
    if (auto* b = bottomPoint.get()) bottomLocalPosition = b->localPosition();
    const engine::Vector3& top = topLocalPosition;
    const engine::Vector3& bottom = bottomLocalPosition;
    // Places the handle on the line between the end points: with y from -1 to 1, an initial ratio
    // of 0.25 puts it at -0.5.
    transform().SetLocalPosition(
        {bottom.x + initialRatio * (top.x - bottom.x), bottom.y + initialRatio * (top.y - bottom.y), 0});
    currentRatio = initialRatio;
}

void SliderInteractable::Update() { Step(engine::Time::deltaTime()); }

void SliderInteractable::Step(float dt) {
    // Only the sign of moveDirection matters below; the speed is a fixed 2 units a second along y.
    if (moveDirection == 0.0f) return;
    const engine::Vector3& top = topLocalPosition;
    const engine::Vector3& bottom = bottomLocalPosition;
    float y = transform().localPosition().y + (moveDirection > 0.0f ? 2.0f : -2.0f) * dt;
    if (y < bottom.y) y = bottom.y;
    if (y > top.y) y = top.y;
    // The ratio comes from the clamped y, so it stays within 0 to 1, provided the top point is
    // higher than the bottom one. With y from -1 to 1, moving up from 0 for 0.1 s gives y 0.2 and
    // ratio 0.6; x then follows from the ratio.
    currentRatio = (y - bottom.y) / (top.y - bottom.y);
    transform().SetLocalPosition({bottom.x + (top.x - bottom.x) * currentRatio, y, 0});
}

void SliderInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (IsHoldingHammer() || !actor) return;
    auto* parent = actor->transform().parent();
    // The hand controller is expected on the actor's direct parent; without it the slider can't be
    // grabbed.
    auto* hand = parent ? parent->gameObject().GetComponent<ControlPanelHandController>() : nullptr;
    if (!hand) return;
    InteractableItemStatic::InteractWith(hit, actor);
    hand->SetSlider(this);
    // As a child of the slider, the hand travels along when Step moves it.
    hand->transform().SetParent(&transform(), true);
}

// ---- the time-travel button and its box

void TimeTravelButtonInteractable::OnInitialize() {
    ownCollider = gameObject().GetComponent<engine::Collider2D>();
    // Can't be hit until the box over it is broken, which is when the box enables this collider.
    SetColliderEnabled(false);
}

void TimeTravelButtonInteractable::SetColliderEnabled(bool enabled) {
    if (auto* c = ownCollider.get()) c->SetEnabled(enabled);
}

void TimeTravelButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (IsHoldingHammer()) return;
    InteractableItemStatic::InteractWith(hit, actor);
    // Switched off before the tween starts, so further hits during the 0.3 s can't send the
    // command twice.
    SetColliderEnabled(false);
    tween::LocalMoveY(transform(), moveDownY, 0.3f).SetEase(engine::Ease::OutBack).OnComplete(*this, [this] {
        SendWhileLive(TimeTravelCommand());
    });
}

void TimeTravelButtonBoxInteractable::OnInitialize() {
    ownCollider = gameObject().GetComponent<engine::Collider2D>();
    for (auto& shard : boxDebris) ShowPanelPart(shard.get(), false);
}

void TimeTravelButtonBoxInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    // The base interaction runs for a bare hand too, but only the hammer breaks the box, and only
    // once.
    if (!IsHoldingHammer() || isBroken) return;
    isBroken = true;
    BreakBox();
    if (auto* c = ownCollider.get()) c->SetEnabled(false);
    if (auto* button = timeTravelButton.get()) button->SetColliderEnabled(true);
}

void TimeTravelButtonBoxInteractable::BreakBox() {
    if (auto* box = boxRenderer.get()) {
        box->SetSprite(boxBrokenSprite);
        tween::PunchScale(box->transform(), {0.2f, 0.2f, 0.2f}, 0.5f, 10, 1.0f);
    }
    const engine::Vector3 start = debrisStartPoint.get() ? debrisStartPoint->localPosition() : engine::Vector3{0, 0, 0};
    for (auto& ref : boxDebris) {
        auto* shard = ref.get();
        if (!shard) continue;
        // The shards' scene positions are where they end up. Each is read before the shard jumps
        // to the start point, or the flight would have no target.
        const engine::Vector3 rest = shard->localPosition();
        shard->gameObject().SetActive(true);
        shard->SetLocalPosition(start);
        tween::LocalMove(*shard, rest, 0.3f);
        // The upper bound is exclusive, giving 1 to 3 full turns. Two turns from z 15 end at 735,
        // the same pose as 15; Beyond360 keeps the tween from shortening that to no turn.
        const int turns = engine::Random::Range(1, 4);
        const engine::Vector3 e = shard->localEulerAngles();
        tween::LocalRotate(*shard, {e.x, e.y, e.z + 360.0f * static_cast<float>(turns)}, 0.3f, engine::RotateMode::Beyond360);
    }
}

// ---- the drawer and the screen

void HammerDrawerInteractable::OnInitialize() {
    ownCollider = gameObject().GetComponent<engine::Collider2D>();
    if (auto* c = ownCollider.get()) c->SetEnabled(false);
    MorvLib::MVCContainer::Listen<Container::Event::NotifyOpenDrawerArgs>(*this, [this](const Container::Event::NotifyOpenDrawerArgs&) { OnOpenDrawer(); });
    // The hammer lying in the drawer is shown exactly when the model says it isn't held, so taking
    // it and putting it back need no further code here.
    AwardCeremonyContainer::StartingModel()->IsHoldingHammer.Subscribe(*this, [this](bool holding) { ShowPanelPart(hammer.get(), !holding); });
}

void HammerDrawerInteractable::OnOpenDrawer() {
    tween::LocalMoveX(transform(), openX, 1.0f).SetEase(engine::Ease::OutBack).OnComplete(*this, [this] {
        // Enabled only after the 1 s slide, so the hammer can't be taken from a closed or moving
        // drawer.
        if (auto* c = ownCollider.get()) c->SetEnabled(true);
        MorvLib::Core::Logger::D::Info("L085: the drawer is open");
    });
}

void HammerDrawerInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    // One interaction serves both ways: it takes the hammer when the hand is free and puts it back
    // when held.
    SendWhileLive(ChangeHoldHammerCommand(!IsHoldingHammer()));
}

void CrackScreenInteractable::OnInitialize() {
    ownCollider = gameObject().GetComponent<engine::Collider2D>();
    for (auto& crack : screenCracks) ShowPanelPart(crack.get(), false);
}

void CrackScreenInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (!IsHoldingHammer()) return;
    InteractableItemStatic::InteractWith(hit, actor);
    for (auto& crack : screenCracks) ShowPanelPart(crack.get(), true);
    // The cracks stay shown and the screen takes no more hits, so it breaks only once.
    if (auto* c = ownCollider.get()) c->SetEnabled(false);
}

}  // namespace Codes::Levels::L085::Interaction
