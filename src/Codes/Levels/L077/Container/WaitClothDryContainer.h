#pragma once
// Level L077 ("L077", drying the laundry over a fire): the container, the rope's model, the two
// commands and the one event through which Adam, the rope stands and the rope talk, and the base
// of the level's view controllers.
//
// RopeModel holds the knots' local heights (seeded by the rope from its pivots) and the stand at
// which Adam holds the rope (None: he walks freely). The container is cleared with the level's
// flow, so a later visit starts with StandLocation None even when the last one ended with Adam at
// a stand.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L077 {

enum class EStandLocation { Left = 0, Right = 1, None = 2 };

namespace Container::Model {

class RopeModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<float> LeftKnotY{0.0f};
    engine::ReactiveProperty<float> RightKnotY{0.0f};
    engine::ReactiveProperty<EStandLocation> StandLocation{EStandLocation::None};

    bool IsInRopeControl() const { return StandLocation.Value() != EStandLocation::None; }
    void SetKnotPositions(float leftY, float rightY) {
        LeftKnotY.SetValue(leftY);
        RightKnotY.SetValue(rightY);
    }

protected:
    void OnInit() override { StandLocation.SetValue(EStandLocation::None); }
};

}  // namespace Container::Model

namespace Container {

using WaitClothDryContainer = Common::Kit::LevelContainer<Model::RopeModel>;
using WaitClothDryContainerUser = Common::Kit::LevelContainerUser<WaitClothDryContainer>;
// The base of the cloth group and the rope's knots.
using WaitClothDryViewController = Common::Kit::LevelViewController<WaitClothDryContainer>;

}  // namespace Container

namespace Container::Event {

class MoveRopeKnotEventArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    MoveRopeKnotEventArgs() = default;
    explicit MoveRopeKnotEventArgs(float deltaY) : deltaY(deltaY) {}
    float deltaY = 0.0f;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using MoveRopeKnotCommand = Kit::RelayEventCommand<Event::MoveRopeKnotEventArgs>;
using SwitchRopeInControlCommand = Kit::SetModelCommand<&Model::RopeModel::StandLocation>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L077
