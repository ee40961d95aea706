#pragma once
// IPanelAction<TE>: what a panel manager asks of its panels, keyed by the enumeration TE.
// GetCurrentPanel<TP>() is the panel seen as a TP, or null (a template, so it is answered
// through the virtual AsSubPanel()).
#include <type_traits>

namespace Codes::Levels::Common::Panel {

class SubPanel;

template <class TE>
class IPanelAction {
    static_assert(std::is_enum_v<TE>, "panel keys are enumerations");

public:
    virtual ~IPanelAction() = default;
    template <class TP>
    TP* GetCurrentPanel() {
        return dynamic_cast<TP*>(AsSubPanel());
    }
    virtual TE GetPanelType() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;

protected:
    virtual SubPanel* AsSubPanel() = 0;
};

}  // namespace Codes::Levels::Common::Panel
