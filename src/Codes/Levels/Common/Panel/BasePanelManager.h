#pragma once
// BasePanelManager<TE>: registers its owned panels by key when it is created (nothing is opened
// or closed then) and brings them to the front by key.
//
// ChangePanel(k, closeCurrent): with closeCurrent, the panel in front (SubPanel::Current) closes;
// then OnChangePanel(k); then k's panel opens, which closes the panel in front again. ClosePanel(k):
// OnClosePanel(k), then k's panel closes; Current is unchanged.
//
// An owned entry that is empty, not a panel of key type TE, or whose key another entry has, is
// logged naming the manager and left out (the first panel of a key is kept). A key that is not
// registered is logged after the hook (and the close in front) have run, and nothing opens or
// closes.
#include <map>
#include <string>

#include "Codes/Levels/Common/Panel/IPanelAction.h"
#include "Codes/Levels/Common/Panel/PanelManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::Panel {

template <class TE>
class BasePanelManager : public PanelManager {
    static_assert(std::is_enum_v<TE>, "panel keys are enumerations");

public:
    // The creation hook; a level's manager that overrides it calls the base first.
    void Awake() override {
        registeredPanels_.clear();
        for (size_t i = 0; i < ownedPanels.size(); ++i) {
            SubPanel* panel = ownedPanels[i].get();
            auto* action = dynamic_cast<IPanelAction<TE>*>(panel);
            if (!action) {
                Error("ownedPanels[" + std::to_string(i) + "] is " + (panel ? "not a panel of this key type" : "empty"));
                continue;
            }
            const TE key = action->GetPanelType();
            if (!registeredPanels_.emplace(key, engine::Ref<IPanelAction<TE>>(action)).second) {
                Error("two panels have the key " + engine::ToText(key) + ": " + panel->gameObject().name() +
                      " is left out");
            }
        }
    }
    // Empty; the manager never calls it.
    virtual void OnPanelInitialize() {}

    void ChangePanel(TE panelType, bool closeCurrent) {
        if (closeCurrent) {
            if (SubPanel* current = CurrentPanel()) current->Close();
        }
        OnChangePanel(panelType);
        if (IPanelAction<TE>* panel = Find(panelType)) panel->Open();
    }
    void ClosePanel(TE panelType) {
        OnClosePanel(panelType);
        if (IPanelAction<TE>* panel = Find(panelType)) panel->Close();
    }
    // The panel registered under the key, or null.
    IPanelAction<TE>* RegisteredPanel(TE panelType) const {
        auto it = registeredPanels_.find(panelType);
        return it == registeredPanels_.end() ? nullptr : it->second.get();
    }

protected:
    virtual void OnClosePanel(TE panelType) {}
    virtual void OnChangePanel(TE panelType) {}

private:
    IPanelAction<TE>* Find(TE panelType) {
        IPanelAction<TE>* panel = RegisteredPanel(panelType);
        if (!panel) Error("no panel is registered under " + engine::ToText(panelType));
        return panel;
    }
    void Error(const std::string& what) const {
        MorvLib::Core::Logger::D::Err("[" + gameObject().name() + "] " + what);
    }
    std::map<TE, engine::Ref<IPanelAction<TE>>> registeredPanels_;
};

}  // namespace Codes::Levels::Common::Panel
