#pragma once
// Level L051 ("L051", the film set): the container, the model, the camera enumeration, the
// commands and events through which the level's parts talk, and the base of its view
// controllers. This one file owns the types the level shares.
//
// The model holds two reactive flags, HasCaughtHeart (Adam holds the heart) and HasLostElectric
// (the set has no power), both false. A new subscriber hears the current value at once; setting
// the value a flag already holds notifies nobody. The container is cleared with the level's
// flow, so a later play of the level starts from a fresh model.
//
// Every command runs at once; an event command sends its event with itself as the sender, and
// every listener has run when the send returns.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L051 {

namespace Container {

// The set's six views. Intro and Left (the values below 2) are the recording cameras.
enum class EVirtualCamera { Intro = 0, Left = 1, Right = 2, TopRight = 3, TopLeft = 4, Follow = 5 };
ENGINE_ENUM_NAMES(EVirtualCamera, "Intro", "Left", "Right", "TopRight", "TopLeft", "Follow")
inline bool IsRecordingCamera(EVirtualCamera camera) { return camera == EVirtualCamera::Intro || camera == EVirtualCamera::Left; }

}  // namespace Container

namespace Container::Model {

class WaitFilmingModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> HasCaughtHeart{false};
    engine::ReactiveProperty<bool> HasLostElectric{false};

protected:
    void OnInit() override {
        HasCaughtHeart.SetValue(false);
        HasLostElectric.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitFilmingContainer = Common::Kit::LevelContainer<Model::WaitFilmingModel>;
using WaitFilmingContainerUser = Common::Kit::LevelContainerUser<WaitFilmingContainer>;
using WaitFilmingViewController = Common::Kit::LevelViewController<WaitFilmingContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyChangeVirtualCameraArgs : public SimpleEventArgs {
public:
    NotifyChangeVirtualCameraArgs() = default;
    explicit NotifyChangeVirtualCameraArgs(EVirtualCamera camera) : virtualCamera(camera) {}
    EVirtualCamera virtualCamera = EVirtualCamera::Intro;
};
class NotifyDirectorBeginLectureArgs : public SimpleEventArgs {
public:
    NotifyDirectorBeginLectureArgs() = default;
    explicit NotifyDirectorBeginLectureArgs(bool onLeft) : isMainActorOnLeft(onLeft) {}
    bool isMainActorOnLeft = false;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using M = Model::WaitFilmingModel;

using ChangeCaughtHeartCommand = Kit::SetModelCommand<&M::HasCaughtHeart>;
using ChangeLostElectricCommand = Kit::SetModelCommand<&M::HasLostElectric>;
using ChangeVirtualCameraCommand = Kit::RelayEventCommand<Event::NotifyChangeVirtualCameraArgs>;
using DirectorBeginLectureCommand = Kit::RelayEventCommand<Event::NotifyDirectorBeginLectureArgs>;

}  // namespace Container::Command

// The level's unlocks: the line only when the call unlocks it (a second catch, a second cut,
// changes nothing).
inline constexpr Common::Kit::UnlockRule kL051Unlock{.onlyIfNew = true};
inline void UnlockL051(const char* key) { Common::Kit::UnlockAchievement(key, kL051Unlock); }

}  // namespace Codes::Levels::L051
