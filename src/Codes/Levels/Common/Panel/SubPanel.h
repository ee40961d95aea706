#pragma once
// SubPanel: one small screen of an in-level device or window. Open closes the panel opened last
// (SubPanel::Current, also when that is this panel, whichever manager owns it), becomes Current
// and plays its opening; Close plays the closing and leaves Current as it is. The looks are the
// PanelEffect on the panel's object when there is one, else scale 1 at local y 0 (out-back) to
// open and scale 0 at local y -4.5 (in-back) to close, over openPanelDuration /
// closePanelDuration. Nothing is killed first; the active state and input are left alone.
//
// Current is one slot for the whole program and outlives levels: it is a liveness reference, so
// a destroyed panel reads as no panel and the first Open of a new level closes nothing.
#include <optional>

#include "Codes/Levels/Common/Panel/Effects/PanelEffect.h"
#include "MorvLib/Types/EnumKey.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Panel {

class SubPanel : public engine::Component {
public:
    ENGINE_TYPE_NAME(SubPanel)

    static SubPanel* Current() { return current_.get(); }
    static void SetCurrent(SubPanel* panel) { current_ = panel; }

    // Scene data.
    float openPanelDuration = 0.2f;
    float closePanelDuration = 0.2f;

    void Awake() override;
    // Empty; nothing in the panel system calls it.
    virtual void Tick(float deltaTime) {}
    virtual void Open();
    virtual void Close();
    // The panel's key; none for a plain SubPanel.
    virtual std::optional<MorvLib::Types::EnumKey> GetSubPanelType() const { return std::nullopt; }

protected:
    // The PanelEffect on the panel's own object, found at creation.
    engine::Ref<Effects::PanelEffect> panelEffect;

private:
    static inline engine::Ref<SubPanel> current_;
};

}  // namespace Codes::Levels::Common::Panel
