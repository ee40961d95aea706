#pragma once
// The UI system's query face: what the query executor, its actions and the query commands call
// to show a query and to hand over the chosen option. The persistent UI's manager
// (UISystemManager) registers itself here (SetCurrent) when it wakes, holds the chosen option and
// forwards the rest to the QueryService on its object. Without a manager the QueryService stands
// in (it registers itself when it wakes and no other is registered), holding the chosen option
// itself.
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"

namespace Codes::Modules::QuerySystem::Tree {
class BranchQueryElement;
}
namespace Codes::Modules::QuerySystem::Gameplay::Data {
class SequenceQueryContent;
}

namespace Codes::Modules::QuerySystem::Gameplay {

class IQueryUISystem {
public:
    virtual ~IQueryUISystem() = default;

    virtual void CreateQuery(const Data::SequenceQueryContent& content) = 0;
    virtual void CreateOptions(const Tree::BranchQueryElement& branch) = 0;
    virtual void OpenQueryPanel() = 0;
    virtual void CloseQueryPanel() = 0;
    virtual void OpenTimerPanel(int milliseconds) = 0;
    virtual void CloseTimerPanel() = 0;
    // The confirmed option; -1 while none is.
    virtual int SelectedOptionIndex() const = 0;
    virtual void SetSelectedQueryOption(int index) = 0;

    // The registered one while its component lives; else null. Implementers are components.
    static IQueryUISystem* Current() { return current_.get(); }
    static void SetCurrent(IQueryUISystem* ui) { current_ = ui; }

private:
    static inline engine::Ref<IQueryUISystem> current_;
};

}  // namespace Codes::Modules::QuerySystem::Gameplay
