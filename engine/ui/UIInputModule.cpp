/*
 * Turns three input actions into UI events for the selected object. Submit and cancel arrive
 * through callbacks added in Subscribe, while navigation is polled in Update, which also times the
 * repeats. Both routes ask Acting first and end in PointerEvents::Execute. The action pointers
 * belong to asset_, so they are replaced together with it, and the subscriptions must be removed
 * while the old pointers are still in place.
 */
#include "engine/ui/UIInputModule.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {

std::shared_ptr<InputActionAsset> UIInputModule::CreateDefaultActions() {
    // The map and action names must match the "UI/..." paths looked up in Awake and SetActions.
    auto asset = InputActionAsset::Create("UI");
    auto& map = asset->AddActionMap("UI");
    auto& navigate = map.AddAction("Navigate", InputActionType::Value, "Vector2");
    navigate.AddCompositeBinding("2DVector")
        .With("up", "<Keyboard>/upArrow")
        .With("down", "<Keyboard>/downArrow")
        .With("left", "<Keyboard>/leftArrow")
        .With("right", "<Keyboard>/rightArrow");
    navigate.AddCompositeBinding("2DVector")
        .With("up", "<Keyboard>/w")
        .With("down", "<Keyboard>/s")
        .With("left", "<Keyboard>/a")
        .With("right", "<Keyboard>/d");
    navigate.AddBinding("<Gamepad>/dpad");
    navigate.AddBinding("<Gamepad>/leftStick");
    auto& submit = map.AddAction("Submit", InputActionType::Button);
    submit.AddBinding("<Keyboard>/enter");
    submit.AddBinding("<Keyboard>/space");
    submit.AddBinding("<Gamepad>/buttonSouth");
    auto& cancel = map.AddAction("Cancel", InputActionType::Button);
    cancel.AddBinding("<Keyboard>/escape");
    cancel.AddBinding("<Gamepad>/buttonEast");
    return asset;
}

void UIInputModule::Awake() {
    // Actions given through SetActions before Awake are kept.
    if (!asset_) {
        asset_ = CreateDefaultActions();
        ownAsset_ = true;
        navigate_ = asset_->FindAction("UI/Navigate", true);
        submit_ = asset_->FindAction("UI/Submit", true);
        cancel_ = asset_->FindAction("UI/Cancel", true);
    }
}

void UIInputModule::SetActions(std::shared_ptr<InputActionAsset> asset, std::string_view navigate,
                               std::string_view submit, std::string_view cancel) {
    // A non-zero id marks an existing subscription. Before OnEnable there is none, so subscribing
    // is left to it.
    bool live = isActiveAndEnabled() && (submitId_ || cancelId_);
    // Has to come before the members change: Unsubscribe uses the old pointers, ids and ownAsset_.
    if (live) Unsubscribe();
    if (!asset) {
        asset_ = CreateDefaultActions();
        ownAsset_ = true;
        navigate_ = asset_->FindAction("UI/Navigate", true);
        submit_ = asset_->FindAction("UI/Submit", true);
        cancel_ = asset_->FindAction("UI/Cancel", true);
    } else {
        // FindAction throws on a missing name, so all three lookups precede the assignments, and
        // the pointers are not mixed from two assets.
        InputAction* n = asset->FindAction(navigate, true);
        InputAction* s = asset->FindAction(submit, true);
        InputAction* c = asset->FindAction(cancel, true);
        asset_ = std::move(asset);
        ownAsset_ = false;
        navigate_ = n, submit_ = s, cancel_ = c;
    }
    if (live) Subscribe();
}

void UIInputModule::Subscribe() {
    // The callbacks hold a Ref rather than a bare this, and do nothing once the module is gone.
    Ref<UIInputModule> self(this);
    for (InputAction* a : {navigate_, submit_, cancel_})
        if (a) a->Enable();
    if (submit_) submitId_ = submit_->performed.Add([self](InputAction::CallbackContext&) {
        if (UIInputModule* m = self.get()) m->Send(UIEventKind::Submit);
    });
    if (cancel_) cancelId_ = cancel_->performed.Add([self](InputAction::CallbackContext&) {
        if (UIInputModule* m = self.get()) m->Send(UIEventKind::Cancel);
    });
}

void UIInputModule::Unsubscribe() {
    if (submit_ && submitId_) submit_->performed.Remove(submitId_);
    if (cancel_ && cancelId_) cancel_->performed.Remove(cancelId_);
    // Zero means not subscribed, so a repeated call removes nothing.
    submitId_ = cancelId_ = 0;
    // Actions of a supplied asset are left enabled.
    if (ownAsset_)
        for (InputAction* a : {navigate_, submit_, cancel_})
            if (a) a->Disable();
}

void UIInputModule::OnEnable() {
    Subscribe();
    // A direction already held when the module is enabled counts as a new move.
    lastDir_ = MoveDirection::None;
}

void UIInputModule::OnDisable() { Unsubscribe(); }

// A true result also guarantees that the event system exists on this object, which Send and Update
// rely on when they use it unchecked.
bool UIInputModule::Acting() const {
    EventSystem* es = GetComponent<EventSystem>();
    return es && es->isActiveAndEnabled() && es == EventSystem::current() && es->sendNavigationEvents;
}

void UIInputModule::Send(UIEventKind kind) {
    if (!Acting()) return;
    EventSystem* es = GetComponent<EventSystem>();
    GameObject* selected = es->currentSelectedGameObject();
    if (!selected) return;
    BaseEventData data;
    data.selectedObject = selected;
    PointerEvents::Execute(*selected, data, kind);
}

void UIInputModule::Update() {
    if (!navigate_ || !Acting()) {
        lastDir_ = MoveDirection::None;
        return;
    }
    Vector2 v = navigate_->inProgress() ? navigate_->ReadValue<Vector2>() : Vector2::zero();
    MoveDirection dir = MoveDirection::None;
    // Compares squared lengths to avoid a root. With a dead zone of 0.6 the limit is 0.36: (0.5,
    // 0.3) gives 0.34 and is ignored, (0.5, 0.5) gives 0.5 and counts. Equal axes resolve to up or
    // down.
    if (v.sqrMagnitude() >= moveDeadZone * moveDeadZone) {
        if (std::fabs(v.x) > std::fabs(v.y)) dir = v.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
        else dir = v.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
    }
    if (dir == MoveDirection::None) {
        lastDir_ = MoveDirection::None;
        return;
    }
    double now = Time::unscaledTimeAsDouble();
    bool changed = dir != lastDir_;
    // A new direction skips the wait. The small tolerance keeps rounding from delaying a repeat
    // that is due by a frame.
    if (!changed && now + 1e-6 < nextMove_) return;
    // With the default timings, a key held from second 10 moves at about 10, 10.5 and 10.6.
    // Counting from now means a long frame is not followed by a burst of catch-up moves.
    nextMove_ = now + (changed ? moveRepeatDelay : moveRepeatRate);
    lastDir_ = dir;
    EventSystem* es = GetComponent<EventSystem>();
    GameObject* selected = es->currentSelectedGameObject();
    if (!selected) {
        // This press is used up by selecting; if still held, it moves on from there after
        // moveRepeatDelay.
        if (GameObject* first = es->firstSelectedGameObject.get()) es->SetSelectedGameObject(first);
        return;
    }
    AxisEventData data;
    data.moveVector = v;
    data.moveDir = dir;
    data.selectedObject = selected;
    PointerEvents::Execute(*selected, data, UIEventKind::Move);
}

}  // namespace engine
