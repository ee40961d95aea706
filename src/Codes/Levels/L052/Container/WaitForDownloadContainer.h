#pragma once
// Level L052 ("L052", the download): an afternoon at the computer. Its container, the model, the
// enumerations, the commands and events through which the level's parts talk, and the sound ids.
//
// The model's reactive properties (a new subscriber hears the current value at once, then only
// changes): CurrentSelectedTask (the download whose details are shown, BrinvelGame at first),
// VideoSpeed (1), VideoIsPause (false), CarGameRunning (false), GameSteering (false).
// NextVideoSpeed steps the video's speed through VideoSpeedSteps (1, 2, 5, 10): from the last
// step back to the first, else to the first step above the current speed (3 gives 5; a speed
// above every step, which the level never sets, goes back to the first).
//
// The container is cleared with the level's flow, so a later play starts from a fresh model.
#include <array>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L052 {

namespace Kit = Common::Kit;
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

// The keys of the computer's app pages.
enum class EWebPanelType { Game = 0, Video = 1, Download = 2, TaskHub = 3, Wifi = 4 };
ENGINE_ENUM_NAMES(EWebPanelType, "Game", "Video", "Download", "TaskHub", "Wifi")
// What a download delivers: the game itself, the bus-driving game, the cat video.
enum class ETaskContent { BrinvelGame = 0, GobiBus = 1, CatVideo = 2 };
ENGINE_ENUM_NAMES(ETaskContent, "BrinvelGame", "GobiBus", "CatVideo")
enum class ETaskStatus { Downloading = 0, Paused = 1, Finished = 2, Stuck = 3 };
ENGINE_ENUM_NAMES(ETaskStatus, "Downloading", "Paused", "Finished", "Stuck")
// The taskbar's buttons, by button index.
enum class ETaskButton { Download = 0, CarGame = 1, Video = 2 };
ENGINE_ENUM_NAMES(ETaskButton, "Download", "CarGame", "Video")
enum class EDownloadMultipleControlOperation { StartAll = 0, PauseAll = 1, RestartAll = 2 };
ENGINE_ENUM_NAMES(EDownloadMultipleControlOperation, "StartAll", "PauseAll", "RestartAll")
enum class EVideoPanelButton { Video = 0, Play = 1, Pause = 2, Speed = 3, Close = 4 };
ENGINE_ENUM_NAMES(EVideoPanelButton, "Video", "Play", "Pause", "Speed", "Close")
enum class EGamePanelButton { Close = 0, Restart = 1, Steer = 2 };
ENGINE_ENUM_NAMES(EGamePanelButton, "Close", "Restart", "Steer")
enum class EDownloadPanelButton { Close = 0 };
ENGINE_ENUM_NAMES(EDownloadPanelButton, "Close")
enum class EWifiPanelButton { Connect = 0 };
ENGINE_ENUM_NAMES(EWifiPanelButton, "Connect")

namespace Container::Model {

class WebAppModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<ETaskContent> CurrentSelectedTask{ETaskContent::BrinvelGame};
    engine::ReactiveProperty<int> VideoSpeed{1};
    engine::ReactiveProperty<bool> VideoIsPause{false};
    engine::ReactiveProperty<bool> CarGameRunning{false};
    engine::ReactiveProperty<bool> GameSteering{false};
    const std::array<int, 4> VideoSpeedSteps{1, 2, 5, 10};

    void NextVideoSpeed();

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

using WaitForDownloadContainer = Kit::LevelContainer<Model::WebAppModel>;
using WaitForDownloadContainerUser = Kit::LevelContainerUser<WaitForDownloadContainer>;
// The base of the level's view controllers.
using WaitForDownloadViewController = Kit::LevelViewController<WaitForDownloadContainer>;

}  // namespace Container

namespace Container::ViewController {
class DownloadItemController;
}

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyControlMultipleTaskEventArgs : public SimpleEventArgs {
public:
    NotifyControlMultipleTaskEventArgs() = default;
    explicit NotifyControlMultipleTaskEventArgs(EDownloadMultipleControlOperation operation) : operation(operation) {}
    EDownloadMultipleControlOperation operation = EDownloadMultipleControlOperation::StartAll;
};
class NotifyLostNetworkEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

// What opens a finished download as an app (the app manager).
class IOpenApplication {
public:
    virtual ~IOpenApplication() = default;
    virtual void OpenApplication(Container::ViewController::DownloadItemController& task) = 0;
};

namespace Container::Command {

using ChangeCurrentSelectedTaskCommand = Kit::SetModelCommand<&Model::WebAppModel::CurrentSelectedTask>;
using ChangeGameSteeringCommand = Kit::SetModelCommand<&Model::WebAppModel::GameSteering>;
using ChangeVideoIsPauseCommand = Kit::SetModelCommand<&Model::WebAppModel::VideoIsPause>;
using RunCarGameCommand = Kit::SetModelCommand<&Model::WebAppModel::CarGameRunning>;
using ControlMultipleTaskCommand = Kit::RelayEventCommand<Event::NotifyControlMultipleTaskEventArgs>;
using LostNetworkCommand = Kit::RelayEventCommand<Event::NotifyLostNetworkEventArgs>;

// -1: the next speed step; any other value is the speed.
class ChangeVideoSpeedCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ChangeVideoSpeedCommand(int speed) : speed(speed) {}
    int speed;

protected:
    void OnExecute() override;
};

class ToggleVideoIsPauseCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

// Opens the finished download in the application, when there is one.
class OpenApplicationCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    OpenApplicationCommand(IOpenApplication* application, ViewController::DownloadItemController* downloadItem)
        : application(application), downloadItem(downloadItem) {}
    IOpenApplication* application;
    ViewController::DownloadItemController* downloadItem;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

using Kit::UnlockAchievement;  // the plain rule

}  // namespace Codes::Levels::L052
