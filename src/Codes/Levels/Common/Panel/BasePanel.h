#pragma once
// BasePanel<TM, TE>: a panel of a manager of type TM, known by the key panelType of the
// enumeration TE. When it starts it finds its manager on its own object or, failing that, its
// ancestors (nearest first); none when there is none (the panel still opens and closes).
#include <type_traits>

#include "Codes/Levels/Common/Panel/BasePanelManager.h"
#include "Codes/Levels/Common/Panel/IPanelAction.h"
#include "Codes/Levels/Common/Panel/SubPanel.h"

namespace Codes::Levels::Common::Panel {

template <class TM, class TE>
class BasePanel : public SubPanel, public IPanelAction<TE> {
    static_assert(std::is_enum_v<TE>, "panel keys are enumerations");

public:
    // Scene data: the key under which the manager registers this panel.
    TE panelType{};

    TM* Manager() const { return manager_.get(); }

    std::optional<MorvLib::Types::EnumKey> GetSubPanelType() const override { return MorvLib::Types::EnumKey(panelType); }
    TE GetPanelType() const override { return panelType; }
    void Open() override { SubPanel::Open(); }
    void Close() override { SubPanel::Close(); }

protected:
    void Start() override { manager_ = gameObject().template GetComponentInParent<TM>(); }
    SubPanel* AsSubPanel() override { return this; }

private:
    engine::Ref<TM> manager_;
};

}  // namespace Codes::Levels::Common::Panel
