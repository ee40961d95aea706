#pragma once
// BasePanelClickableItem<TP, TM, TE>: a button of an in-level panel of type TP. At creation it
// takes the ClickableButtonEffect of its own object and searches, once, for its panel on its
// object and then its ancestors (nearest first). When it starts, and on every touch, a button
// without a panel logs its object's name followed by " : the attached PadPanel is Null. Abort!".
// A touch runs the base interaction (freeze, sound, interact event) and then, with a panel,
// OnPanelButtonClicked, the level button's hook; it does not change the status.
//
// The status (starts Normal) is only changed by level code; each set replays the effect
// (Normal and Pressed looks, nothing for Hover), even when the value is the same.
#include <stdexcept>
#include <string>

#include "Codes/Levels/Common/Interactbles/ClickableUIItem.h"
#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Panel {

template <class TP, class TM, class TE>
class BasePanelClickableItem : public Interactbles::ClickableUIItem {
public:
    enum class EButtonStatus { Normal = 0, Hover = 1, Pressed = 2 };

    void OnInitialize() override {
        if (!attachedPanel) LogNoPanel();
    }
    void Awake() override {
        ClickableUIItem::Awake();
        buttonEffect_ = gameObject().template GetComponent<Effects::ClickableButtonEffect>();
        SearchPanelOnce();
    }
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override {
        InteractableItemStatic::InteractWith(hit, actor);
        SearchPanelOnce();
        if (!attachedPanel) {
            LogNoPanel();
            return;
        }
        OnPanelButtonClicked(hit, actor);
    }

    EButtonStatus ButtonStatus() const { return status_; }
    void SetButtonStatus(EButtonStatus status) {
        status_ = status;
        ApplyButtonEffect(status);
    }
    void Pressed() { SetButtonStatus(EButtonStatus::Pressed); }
    void Normal() { SetButtonStatus(EButtonStatus::Normal); }
    bool IsPressed() const { return status_ == EButtonStatus::Pressed; }
    // The effect's shake for a refused touch; the status stays.
    void Rejected() {
        if (auto* effect = buttonEffect_.get()) effect->Rejected();
    }

protected:
    // Out-of-range values throw std::out_of_range naming eButtonStatus (the status is stored).
    virtual void ApplyButtonEffect(EButtonStatus eButtonStatus) {
        Effects::ClickableButtonEffect* effect = buttonEffect_.get();
        if (!effect) return;
        switch (eButtonStatus) {
            case EButtonStatus::Normal: effect->Normal(); return;
            case EButtonStatus::Hover: return;
            case EButtonStatus::Pressed: effect->Pressed(); return;
        }
        throw std::out_of_range("eButtonStatus: " + std::to_string(static_cast<int>(eButtonStatus)));
    }
    // The level button's action; attachedPanel is set when it runs.
    virtual void OnPanelButtonClicked(const engine::RaycastHit2D& hit,
                                      Modules::InteractableSystem::Actors::InteractableActor* actor) {}

    engine::Ref<TP> attachedPanel;
    bool panelSearched = false;

private:
    void SearchPanelOnce() {
        if (panelSearched || attachedPanel) return;
        panelSearched = true;
        attachedPanel = gameObject().template GetComponentInParent<TP>();
    }
    void LogNoPanel() { MorvLib::Core::Logger::D::Err(gameObject().name() + " : the attached PadPanel is Null. Abort!"); }

    engine::Ref<Effects::ClickableButtonEffect> buttonEffect_;
    EButtonStatus status_ = EButtonStatus::Normal;
};

}  // namespace Codes::Levels::Common::Panel
