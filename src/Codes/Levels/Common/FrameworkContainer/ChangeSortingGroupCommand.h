#pragma once
// ChangeSortingGroupCommand: gives a view its sorting-group order.
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::FrameworkContainer {

class ChangeSortingGroupCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    ChangeSortingGroupCommand(int order, Interface::ISortGroupChanger* sortGroupChanger)
        : _order(order), _sortGroupChanger(sortGroupChanger) {}

protected:
    // Calls SetSortingGroupOrder(order); without a changer it logs an error and does nothing.
    void OnExecute() override;

private:
    int _order;
    Interface::ISortGroupChanger* _sortGroupChanger;
};

}  // namespace Codes::Levels::Common::FrameworkContainer
