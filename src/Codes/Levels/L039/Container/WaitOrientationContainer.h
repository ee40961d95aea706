#pragma once
// Level L039 ("L039", the university orientation on a sunny lawn): its container, the model, the
// enumerations, the commands and events through which the level's parts talk, and the base of
// its view controllers. This one file owns the types the level shares.
//
// The model: ShadingState (sun or shade), CurrentCamera (which half of the lawn the view shows),
// IceCreamState (Adam's ice cream), IsSweating, TalkingStudentPairNumbers (one count per bench
// row, (1, 1, 1) at the start), and the constants SlotSpacing (1.5), SqueezeDuration (0.3 s) and
// NoShadingColor (255, 218, 218, 255). A new subscriber hears the current value at once; setting
// the value a property already holds notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model. Components look the model up each time (LiveModel), never keep
// it. A command that sends an event sends it with itself as the sender; the listeners have run
// when the send returns.
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Color.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L039 {

namespace Container {

enum class EShadingState { InShading = 0, NoShading = 1 };
ENGINE_ENUM_NAMES(EShadingState, "InShading", "NoShading")
enum class EVirtualCamera { LeftCamera = 0, RightCamera = 1 };
ENGINE_ENUM_NAMES(EVirtualCamera, "LeftCamera", "RightCamera")
enum class EIceCreamState { Good = 0, Melting = 1, Melted = 2, None = 3 };
ENGINE_ENUM_NAMES(EIceCreamState, "Good", "Melting", "Melted", "None")
enum class ESitResult { CanSit = 0, CannotSit = 1, PushLeft = 2, PushRight = 3 };
ENGINE_ENUM_NAMES(ESitResult, "CanSit", "CannotSit", "PushLeft", "PushRight")
enum class EStudentType { Blue = 0, Green = 1, Red = 2, Yellow = 3, Empty = 4, Johnny = 5, Vickey = 6 };
ENGINE_ENUM_NAMES(EStudentType, "Blue", "Green", "Red", "Yellow", "Empty", "Johnny", "Vickey")
enum class ETalkingState { NotTalking = 0, TalkingToLeft = 1, TalkingToRight = 2 };
ENGINE_ENUM_NAMES(ETalkingState, "NotTalking", "TalkingToLeft", "TalkingToRight")

// A place on the benches: x the row number (1 to 3), y the slot index in the row.
struct BenchCoordinate {
    int x = 0;
    int y = 0;
    bool operator==(const BenchCoordinate&) const = default;
};

// The talking pairs of the three rows: x row 1, y row 2, z row 3.
struct TalkingPairNumbers {
    int x = 1, y = 1, z = 1;
    bool operator==(const TalkingPairNumbers&) const = default;
};

}  // namespace Container

namespace Container::Model {

class WaitOrientationModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EShadingState> ShadingState{EShadingState::NoShading};
    engine::ReactiveProperty<EVirtualCamera> CurrentCamera{EVirtualCamera::LeftCamera};
    engine::ReactiveProperty<EIceCreamState> IceCreamState{EIceCreamState::None};
    engine::ReactiveProperty<bool> IsSweating{false};
    engine::ReactiveProperty<TalkingPairNumbers> TalkingStudentPairNumbers{TalkingPairNumbers{}};
    const float SlotSpacing = 1.5f;
    const float SqueezeDuration = 0.3f;
    const engine::Color NoShadingColor{255.0f / 255.0f, 218.0f / 255.0f, 218.0f / 255.0f, 1.0f};

protected:
    void OnInit() override {
        ShadingState.SetValue(EShadingState::NoShading);
        CurrentCamera.SetValue(EVirtualCamera::LeftCamera);
        IceCreamState.SetValue(EIceCreamState::None);
        IsSweating.SetValue(false);
        TalkingStudentPairNumbers.SetValue(TalkingPairNumbers{});
    }
};

}  // namespace Container::Model

namespace Container {

using WaitOrientationContainer = Common::Kit::LevelContainer<Model::WaitOrientationModel>;

// The model's constants, also once the container is gone.
float SlotSpacing();
float SqueezeDuration();
engine::Color NoShadingColor();

// What every component of the level shares: the level's container and its model.
using WaitOrientationContainerUser = Common::Kit::LevelContainerUser<WaitOrientationContainer>;
// The base of the level's view controllers (bench rows, students, shade).
using WaitOrientationViewController = Common::Kit::LevelViewController<WaitOrientationContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyTrySitArgs : public SimpleEventArgs {
public:
    explicit NotifyTrySitArgs(BenchCoordinate c) : Coordinate(c) {}
    BenchCoordinate Coordinate;
};
class NotifySitResultArgs : public SimpleEventArgs {
public:
    NotifySitResultArgs(BenchCoordinate c, ESitResult r) : Coordinate(c), SitResult(r) {}
    BenchCoordinate Coordinate;
    ESitResult SitResult;
};
class NotifyStandUpArgs : public SimpleEventArgs {};
class NotifyLevelEndArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;
namespace Kit = Common::Kit;

class ChangeShadingStateCommand : public AbstractCommand {
public:
    explicit ChangeShadingStateCommand(EShadingState s) : shadingState(s) {}
    const EShadingState shadingState;

protected:
    void OnExecute() override;
};
class ChangeCurrentCameraCommand : public AbstractCommand {
public:
    explicit ChangeCurrentCameraCommand(EVirtualCamera c) : camera(c) {}
    const EVirtualCamera camera;

protected:
    void OnExecute() override;
};
class ChangeIceCreamStateCommand : public AbstractCommand {
public:
    explicit ChangeIceCreamStateCommand(EIceCreamState s) : iceCreamState(s) {}
    const EIceCreamState iceCreamState;

protected:
    void OnExecute() override;
};
class ChangeSweatingCommand : public AbstractCommand {
public:
    explicit ChangeSweatingCommand(bool s) : isSweating(s) {}
    const bool isSweating;

protected:
    void OnExecute() override;
};
// Row 1, 2 or 3; any other row number changes nothing.
class ChangeTalkingStudentPairNumberCommand : public AbstractCommand {
public:
    ChangeTalkingStudentPairNumberCommand(int row, int n) : rowNumber(row), pairNumber(n) {}
    const int rowNumber;
    const int pairNumber;

protected:
    void OnExecute() override;
};
using TrySitCommand = Kit::RelayEventCommand<Event::NotifyTrySitArgs>;
class GetSitResultCommand : public AbstractCommand {
public:
    GetSitResultCommand(BenchCoordinate c, ESitResult r) : coordinate(c), sitResult(r) {}
    const BenchCoordinate coordinate;
    const ESitResult sitResult;

protected:
    void OnExecute() override;
};
class StandUpCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class EndLevelCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L039
