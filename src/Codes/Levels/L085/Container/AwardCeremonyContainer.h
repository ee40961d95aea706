#pragma once
// Level L085 ("L085", the award ceremony): the level's enumerations, the auto-move callback, the
// container, the model, the commands and events through which its parts talk, and the base of
// its view controllers.
//
// The ceremony's programme is the model's LevelState: Speech1, Award1, ... Speech4, Award4, in
// that order, forward only. Only ChangeLevelStateCommand writes it (the announcer at the end of a
// speech, a nominee after its award). A new subscriber of a reactive field hears its value at
// once; a repeat of the value reaches nobody.
//
// The container is cleared with the level's flow, so a later visit (from the level selection)
// starts at Speech1 with Adam seated; a restart of the running level (RestartCurrentLevel) keeps
// it, so the reloaded scene goes on from the model the run before left (see L085LevelFlow).
//
// Every area change goes through MoveAdamToAreaCommand, which logs "send event" and then sends
// the one NotifyMoveAdamToAreaArgs that the flow, Adam, the announcer, the guards and the camera
// brain react to.
#include <map>
#include <memory>
#include <string_view>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L085 {

enum class ELevelState { Speech1 = 0, Award1 = 1, Speech2 = 2, Award2 = 3, Speech3 = 4, Award3 = 5, Speech4 = 6, Award4 = 7 };
ENGINE_ENUM_NAMES(ELevelState, "Speech1", "Award1", "Speech2", "Award2", "Speech3", "Award3", "Speech4", "Award4")
enum class ETrophyType { Romance = 0, SciFi = 1, Fantasy = 2, Children = 3 };
ENGINE_ENUM_NAMES(ETrophyType, "Romance", "SciFi", "Fantasy", "Children")
enum class EAreaType { Auditorium = 0, Hallway = 1, Lounge = 2 };
ENGINE_ENUM_NAMES(EAreaType, "Auditorium", "Hallway", "Lounge")
enum class ESimonButton { Red = 0, Yellow = 1, Green = 2, Blue = 3 };
ENGINE_ENUM_NAMES(ESimonButton, "Red", "Yellow", "Green", "Blue")

// The name of a level state ("Speech1" ... "Award4"; empty for a value outside the enumeration).
constexpr std::string_view LevelStateName(ELevelState state) {
    switch (state) {
        case ELevelState::Speech1: return "Speech1";
        case ELevelState::Award1: return "Award1";
        case ELevelState::Speech2: return "Speech2";
        case ELevelState::Award2: return "Award2";
        case ELevelState::Speech3: return "Speech3";
        case ELevelState::Award3: return "Award3";
        case ELevelState::Speech4: return "Speech4";
        case ELevelState::Award4: return "Award4";
    }
    return "";
}

// Whether the state's name holds "Speech".
constexpr bool IsSpeech(ELevelState state) { return LevelStateName(state).find("Speech") != std::string_view::npos; }

namespace Interface {

// Told by the main actor when a walk an AutoMoveCommand asked for has reached its target.
class IAutoMoveCallback {
public:
    virtual ~IAutoMoveCallback() = default;
    virtual void OnAutoMoveComplete() = 0;
};

}  // namespace Interface

using Direction = Common::Characters::Spine::SpineBaseController::Direction;

namespace Container::Model {

class AwardCeremonyModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsInUniform{false};
    engine::ReactiveProperty<bool> IsInControlPanel{false};
    engine::ReactiveProperty<bool> IsHoldingHammer{false};
    engine::ReactiveProperty<bool> IsAdamSitting{true};
    engine::ReactiveProperty<bool> IsDiscoOn{false};
    engine::ReactiveProperty<ELevelState> LevelState{ELevelState::Speech1};
    // Only grows: entries are added or replaced, never removed.
    std::map<ETrophyType, std::shared_ptr<engine::Sprite>> TrophySprites;
    // Seconds: the frame's turn to and from the control panel, and Adam's wait for his input after it.
    float DefaultTweenDuration = 2.0f;

protected:
    void OnInit() override {
        IsInUniform.SetValue(false);
        IsInControlPanel.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

using AwardCeremonyContainer = Common::Kit::LevelContainer<Model::AwardCeremonyModel>;
using AwardCeremonyContainerUser = Common::Kit::LevelContainerUser<AwardCeremonyContainer>;
// The base of the level's view controllers.
using AwardCeremonyViewController = Common::Kit::LevelViewController<AwardCeremonyContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAutoMoveArgs : public SimpleEventArgs {
public:
    NotifyAutoMoveArgs() = default;
    NotifyAutoMoveArgs(const engine::Vector3& target, Interface::IAutoMoveCallback* callback) : Target(target), Callback(callback) {}
    engine::Vector3 Target{0, 0, 0};
    // Reads empty once the component behind it is gone.
    engine::Ref<Interface::IAutoMoveCallback> Callback;
};

class NotifyMoveAdamToAreaArgs : public SimpleEventArgs {
public:
    NotifyMoveAdamToAreaArgs() = default;
    NotifyMoveAdamToAreaArgs(EAreaType area, const engine::Vector3& position, Direction faceDirection)
        : Area(area), Position(position), FaceDirection(faceDirection) {}
    EAreaType Area = EAreaType::Auditorium;
    engine::Vector3 Position{0, 0, 0};
    Direction FaceDirection = Direction::Left;
};

class NotifySwitchAvRoomCameraArgs : public SimpleEventArgs {
public:
    NotifySwitchAvRoomCameraArgs() = default;
    explicit NotifySwitchAvRoomCameraArgs(bool isAvRoom) : IsAvRoom(isAvRoom) {}
    bool IsAvRoom = false;
};

class NotifyStaffBringTrophyArgs : public SimpleEventArgs {
public:
    NotifyStaffBringTrophyArgs() = default;
    explicit NotifyStaffBringTrophyArgs(ETrophyType trophyType) : TrophyType(trophyType) {}
    ETrophyType TrophyType = ETrophyType::Romance;
};

class NotifyPutTrophyOnTableArgs : public SimpleEventArgs {
public:
    NotifyPutTrophyOnTableArgs() = default;
    NotifyPutTrophyOnTableArgs(ETrophyType trophyType, bool isPlaced) : TrophyType(trophyType), IsPlaced(isPlaced) {}
    ETrophyType TrophyType = ETrophyType::Romance;
    bool IsPlaced = false;
};

class NotifySynchronizeSpotlightRotationsArgs : public SimpleEventArgs {
public:
    NotifySynchronizeSpotlightRotationsArgs() = default;
    NotifySynchronizeSpotlightRotationsArgs(float light1Angle, float light2Angle, float light3Angle, float light4Angle)
        : Light1Angle(light1Angle), Light2Angle(light2Angle), Light3Angle(light3Angle), Light4Angle(light4Angle) {}
    float Light1Angle = 0.0f;
    float Light2Angle = 0.0f;
    float Light3Angle = 0.0f;
    float Light4Angle = 0.0f;
};

class NotifyOpenDrawerArgs : public SimpleEventArgs {};
class NotifyTimeTravelArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::AwardCeremonyModel;

using ChangeAdamUniformCommand = Kit::SetModelCommand<&AwardCeremonyModel::IsInUniform>;
using ChangeControlPanelCommand = Kit::SetModelCommand<&AwardCeremonyModel::IsInControlPanel>;
using ChangeHoldHammerCommand = Kit::SetModelCommand<&AwardCeremonyModel::IsHoldingHammer>;
using ChangeAdamSittingCommand = Kit::SetModelCommand<&AwardCeremonyModel::IsAdamSitting>;
using ChangeDiscoBallCommand = Kit::SetModelCommand<&AwardCeremonyModel::IsDiscoOn>;
using ChangeLevelStateCommand = Kit::SetModelCommand<&AwardCeremonyModel::LevelState>;
using PutTrophyOnTableCommand = Kit::RelayEventCommand<Event::NotifyPutTrophyOnTableArgs>;
using StaffBringTrophyCommand = Kit::RelayEventCommand<Event::NotifyStaffBringTrophyArgs>;
using SwitchAvRoomCameraCommand = Kit::RelayEventCommand<Event::NotifySwitchAvRoomCameraArgs>;
using SynchronizeSpotlightRotationsCommand = Kit::RelayEventCommand<Event::NotifySynchronizeSpotlightRotationsArgs>;
using AutoMoveCommand = Kit::RelayEventCommand<Event::NotifyAutoMoveArgs>;
using OpenDrawerCommand = Kit::RelayEventCommand<Event::NotifyOpenDrawerArgs>;
using TimeTravelCommand = Kit::RelayEventCommand<Event::NotifyTimeTravelArgs>;

// Stores the sprite under the type in TrophySprites, adding or replacing.
class AddTrophySpriteDictionaryCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    AddTrophySpriteDictionaryCommand(ETrophyType trophyType, std::shared_ptr<engine::Sprite> sprite)
        : TrophyType(trophyType), Sprite(std::move(sprite)) {}
    ETrophyType TrophyType;
    std::shared_ptr<engine::Sprite> Sprite;

protected:
    void OnExecute() override {
        if (auto* model = Kit::ModelOf<AwardCeremonyModel>(*this)) model->TrophySprites[TrophyType] = Sprite;
    }
};

// Logs "send event", then sends the one NotifyMoveAdamToAreaArgs of the area change.
class MoveAdamToAreaCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    MoveAdamToAreaCommand(EAreaType area, const engine::Vector3& position, Direction faceDirection)
        : Area(area), Position(position), FaceDirection(faceDirection) {}
    EAreaType Area;
    engine::Vector3 Position;
    Direction FaceDirection;

protected:
    void OnExecute() override {
        MorvLib::Core::Logger::D::Info("send event");
        Kit::SendEvent(*this, Event::NotifyMoveAdamToAreaArgs(Area, Position, FaceDirection));
    }
};

}  // namespace Container::Command

// The trophy picture of a type, or null; a type without a picture is logged at Warning and the
// caller skips the picture (the ceremony goes on without it).
std::shared_ptr<engine::Sprite> TrophySpriteOf(const Container::Model::AwardCeremonyModel* model, ETrophyType type,
                                               std::string_view who);

}  // namespace Codes::Levels::L085
