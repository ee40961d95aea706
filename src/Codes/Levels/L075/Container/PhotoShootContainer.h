#pragma once
// Level L075 ("L075", the photo shoot on the hike): its enums, the container, the model, the
// commands and events through which the level's parts talk, and the base of its view controllers.
//
// The model: CameraState (Shooting: the framing box moves and the interact button takes photos;
// Managing: the gallery drives the buttons) and GalleryState (which gallery screen shows while
// managing). A new subscriber of a reactive value hears it at once; a repeat of the value reaches
// nobody.
//
// The container is cleared with the level's flow, so a later visit starts from a fresh model
// (Shooting, BrowsingPhotos) rather than from the state the last visit left.
#include <string_view>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L075 {

using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

// The unlock rule of the level's achievements: the line only when the achievement was not held yet
// (asked before the unlock, so an unlock applied once the catalogue has loaded still tells it).
inline constexpr Common::Kit::UnlockRule kUnlockRule{.logFirst = true, .onlyIfNew = true};

enum class ECameraState { Shooting = 0, Managing = 1 };
enum class EGalleryState { NoMemory = 0, BrowsingPhotos = 1, ExaminingPhoto = 2, DeleteConfirmation = 3 };
enum class ECursorSelection { GalleryBack = 0, GalleryPhoto = 1, ExamineBack = 2, ExamineDelete = 3, ExaminePhoto = 4 };
enum class EPhotoTarget { None = 0, Cabin = 1, Castle = 2, Portal = 3, Otter = 4, LoneTree = 5, CrimeScene = 6 };
enum class ECrimeScene { Murder = 0, Bury = 1, Break = 2 };

constexpr std::string_view PhotoTargetName(EPhotoTarget target) {
    switch (target) {
        case EPhotoTarget::None: return "None";
        case EPhotoTarget::Cabin: return "Cabin";
        case EPhotoTarget::Castle: return "Castle";
        case EPhotoTarget::Portal: return "Portal";
        case EPhotoTarget::Otter: return "Otter";
        case EPhotoTarget::LoneTree: return "LoneTree";
        case EPhotoTarget::CrimeScene: return "CrimeScene";
    }
    return "";
}

constexpr std::string_view CrimeSceneName(ECrimeScene stage) {
    switch (stage) {
        case ECrimeScene::Murder: return "Murder";
        case ECrimeScene::Bury: return "Bury";
        case ECrimeScene::Break: return "Break";
    }
    return "";
}

namespace Container::Model {

class PhotoShootModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<ECameraState> CameraState{ECameraState::Shooting};
    engine::ReactiveProperty<EGalleryState> GalleryState{EGalleryState::BrowsingPhotos};

protected:
    void OnInit() override {
        CameraState.SetValue(ECameraState::Shooting);
        GalleryState.SetValue(EGalleryState::BrowsingPhotos);
    }
};

}  // namespace Container::Model

namespace Container {

using PhotoShootContainer = Common::Kit::LevelContainer<Model::PhotoShootModel>;
using PhotoShootContainerUser = Common::Kit::LevelContainerUser<PhotoShootContainer>;
// The base of the level's view controllers.
using PhotoShootViewController = Common::Kit::LevelViewController<PhotoShootContainer>;
// A static interactable of the level that reaches its container.
using PhotoShootInteractable = Common::Kit::LevelInteractable<PhotoShootContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyTakePhotoArgs : public SimpleEventArgs {
public:
    NotifyTakePhotoArgs() = default;
    explicit NotifyTakePhotoArgs(EPhotoTarget photoTarget) : photoTarget(photoTarget) {}
    EPhotoTarget photoTarget = EPhotoTarget::None;
};

class NotifyFinishTakePhotoArgs : public SimpleEventArgs {};

class NotifyNavigateGalleryArgs : public SimpleEventArgs {
public:
    NotifyNavigateGalleryArgs() = default;
    explicit NotifyNavigateGalleryArgs(engine::Vector2 direction) : direction(direction) {}
    engine::Vector2 direction{0, 0};
};

class NotifySelectGalleryOptionArgs : public SimpleEventArgs {};

class NotifyMoveSelectionCursorArgs : public SimpleEventArgs {
public:
    NotifyMoveSelectionCursorArgs() = default;
    NotifyMoveSelectionCursorArgs(engine::Vector2 localPosition, ECursorSelection selection, engine::Transform* cursorContainer)
        : localPosition(localPosition), selection(selection), cursorContainer(cursorContainer) {}
    engine::Vector2 localPosition{0, 0};
    ECursorSelection selection = ECursorSelection::GalleryBack;
    engine::Ref<engine::Transform> cursorContainer;
};

class NotifyDeletePhotoArgs : public SimpleEventArgs {};

class NotifyCallBearArgs : public SimpleEventArgs {};

class NotifyAdvanceCrimeSceneArgs : public SimpleEventArgs {
public:
    NotifyAdvanceCrimeSceneArgs() = default;
    explicit NotifyAdvanceCrimeSceneArgs(ECrimeScene crimeScene) : crimeScene(crimeScene) {}
    ECrimeScene crimeScene = ECrimeScene::Murder;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using TakePhotoCommand = Kit::RelayEventCommand<Event::NotifyTakePhotoArgs>;
using FinishTakePhotoCommand = Kit::RelayEventCommand<Event::NotifyFinishTakePhotoArgs>;
using SwitchCameraStateCommand = Kit::SetModelCommand<&Model::PhotoShootModel::CameraState>;
using SwitchGalleryStateCommand = Kit::SetModelCommand<&Model::PhotoShootModel::GalleryState>;
using NavigateGalleryCommand = Kit::RelayEventCommand<Event::NotifyNavigateGalleryArgs>;
using SelectGalleryOptionCommand = Kit::RelayEventCommand<Event::NotifySelectGalleryOptionArgs>;
using MoveSelectionCursorCommand = Kit::RelayEventCommand<Event::NotifyMoveSelectionCursorArgs>;
using DeletePhotoCommand = Kit::RelayEventCommand<Event::NotifyDeletePhotoArgs>;
using CallBearCommand = Kit::RelayEventCommand<Event::NotifyCallBearArgs>;
using AdvanceCrimeSceneCommand = Kit::RelayEventCommand<Event::NotifyAdvanceCrimeSceneArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L075
