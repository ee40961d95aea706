#pragma once
// Level L096 ("L096", down the stairs on a stair-lift chair): the container, its model and the
// two commands.
//
// JetPackModel holds IsJetPackOn (Adam's jet-pack daydream runs; the chair waits meanwhile) and
// IsStopped (the chair makes its one stop on the way down), both false when made. A repeat of
// the held value reaches nobody, so a second planet hit after the flight ended changes nothing.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L096 {

namespace Container::Model {

class JetPackModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsJetPackOn{false};
    engine::ReactiveProperty<bool> IsStopped{false};

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

namespace Kit = Common::Kit;

using DownStairsContainer = Kit::LevelContainer<Model::JetPackModel>;
// The flow, the main actor and the chair reach the container through this.
using DownStairsContainerUser = Kit::LevelContainerUser<DownStairsContainer>;
// The level's view-controller base.
using DownStairsViewController = Kit::LevelViewController<DownStairsContainer>;

// The level's model as a component keeps it: the container is made at the component's start
// when none exists yet; afterwards Get() is the model while that container lives, else null.
class JetPackModelRef {
public:
    void Fetch() { (void)DownStairsContainer::StartingModel(); }
    Model::JetPackModel* Get() const { return DownStairsContainer::LiveModel(); }
    bool IsJetPackOn() const {
        auto* m = Get();
        return m && m->IsJetPackOn.Value();
    }
    bool IsStopped() const {
        auto* m = Get();
        return m && m->IsStopped.Value();
    }
};

}  // namespace Container

namespace Container::Command {

using ChangeJetPackCommand = Kit::SetModelCommand<&Model::JetPackModel::IsJetPackOn>;
using ChangeStoppedCommand = Kit::SetModelCommand<&Model::JetPackModel::IsStopped>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L096
