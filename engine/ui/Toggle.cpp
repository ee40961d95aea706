/*
 * Keeps on/off states and, through a group's list of registered toggles, lets one toggle switch
 * the others off. Clicks and submits go through Flip to Set, which consults the group before it
 * plays the fade and notifies. Toggles join the list when enabled and leave it when disabled, so
 * the group deals with active ones. Inside the group, changes are written straight to the other
 * toggles instead of going through their Set.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

// ---------------------------------------------------------------- Toggle

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving first also applies when the same group is set again, which moves the toggle to the
    // end of the list.
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = group;
    // An inactive toggle only remembers its group; OnEnable registers it later.
    if (group && IsActive()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // Must be stored before the group is asked, since AnyTogglesOn would otherwise still count
    // this toggle and the refusal below would not happen.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        if (isOn_) {
            // The others are switched off and their listeners run before this toggle's own fade
            // and listeners.
            g->NotifyToggleOn(*this, notify);
        } else if (!g->allowSwitchOff && !g->AnyTogglesOn()) {
            isOn_ = true;  // the group keeps one on
            return;
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic.get();
    if (!g) return;
    g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::Flip() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Flip();
}

void Toggle::OnSubmit(BaseEventData&) { Flip(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(*this);
        // Among several toggles that are already on, the one enabled last stays on.
        if (isOn_) g->NotifyToggleOn(*this);
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    // Harmless after OnDisable, as removing an absent toggle does nothing.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

// ---------------------------------------------------------------- ToggleGroup

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (auto& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also sweeps out references to toggles that no longer exist.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Listeners called below may register or unregister toggles, which would invalidate iteration
    // over the list itself.
    auto copy = toggles_;
    for (auto& ref : copy) {
        Toggle* t = ref.get();
        if (!t || t == &toggle || !t->isOn_) continue;
        // Turning the others off never leaves the group empty: `toggle` is on.
        t->isOn_ = false;
        t->PlayEffect(t->toggleTransition == Toggle::ToggleTransition::None);
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Without this, Set would refuse to switch off the last toggle that is on. The group may
    // therefore end up with none on, whatever its setting.
    allowSwitchOff = true;
    auto copy = toggles_;
    for (auto& t : copy)
        if (Toggle* toggle = t.get()) toggle->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    // Dead references go first, so that front() below is a live toggle.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (allowSwitchOff || AnyTogglesOn() || toggles_.empty()) return;
    toggles_.front()->SetIsOn(true);
}

}  // namespace engine
