#pragma once
// Level L036 ("L036", posting a photo): its container, the model, the control-mode enumeration,
// the ten commands and eight events through which the level's parts talk, and the base of its
// view controllers. This one file owns the types the level shares.
//
// The model: PlayerControlType (which actor takes the input: RightHand scrolls and likes the
// feed, LeftHand works the captcha, VirtualAim plays the spot-the-difference game) and
// IsSpotGameFinished (true once that game is won; never false again). A new subscriber hears the
// current value at once; setting the value already held notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model: RightHand, not finished. Components look the model up each
// time (LiveModel), never keep it. Every command sends its event with itself as the sender,
// through the same container, before the send returns.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L036 {

namespace Container {

enum class EPlayerControlType { RightHand = 0, LeftHand = 1, VirtualAim = 2 };
ENGINE_ENUM_NAMES(EPlayerControlType, "RightHand", "LeftHand", "VirtualAim")

}  // namespace Container

namespace Container::Model {

class PostPhotoModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EPlayerControlType> PlayerControlType{EPlayerControlType::RightHand};
    engine::ReactiveProperty<bool> IsSpotGameFinished{false};

protected:
    void OnInit() override {
        PlayerControlType.SetValue(EPlayerControlType::RightHand);
        IsSpotGameFinished.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

using PostPhotoContainer = Common::Kit::LevelContainer<Model::PostPhotoModel>;

// The control mode now (RightHand when the container is gone).
inline EPlayerControlType CurrentControlType() {
    auto* model = PostPhotoContainer::LiveModel();
    return model ? model->PlayerControlType.Value() : EPlayerControlType::RightHand;
}

// What every component of the level shares: the level's container and its model.
using PostPhotoContainerUser = Common::Kit::LevelContainerUser<PostPhotoContainer>;
// The base of the level's comparing-camera, spot-game and background components.
using PostPhotoViewController = Common::Kit::LevelViewController<PostPhotoContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyScrollPostEventArgs : public SimpleEventArgs {
public:
    explicit NotifyScrollPostEventArgs(int direction) : Direction(direction) {}
    int Direction;
};
class NotifyLikePostEventArgs : public SimpleEventArgs {};
class NotifyReadyToShowNextPostEventArgs : public SimpleEventArgs {};
class NotifyChangeComparingCameraEventArgs : public SimpleEventArgs {
public:
    explicit NotifyChangeComparingCameraEventArgs(float progress) : ComparingProgress(progress) {}
    float ComparingProgress;
};
class NotifyChangeInBubblePhotoEventArgs : public SimpleEventArgs {
public:
    explicit NotifyChangeInBubblePhotoEventArgs(bool first) : IsFirstComparingPost(first) {}
    bool IsFirstComparingPost;
};
class NotifyTrySpotEventArgs : public SimpleEventArgs {
public:
    NotifyTrySpotEventArgs(bool isHit, const engine::Vector3& position) : IsHit(isHit), Position(position) {}
    bool IsHit;
    engine::Vector3 Position;
};
class NotifySubmitCaptchaResultEventArgs : public SimpleEventArgs {};
class NotifyToggleCaptchaSelectionButtonEventArgs : public SimpleEventArgs {
public:
    NotifyToggleCaptchaSelectionButtonEventArgs(int index, bool checked) : ButtonIndex(index), IsChecked(checked) {}
    int ButtonIndex;
    bool IsChecked;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::PostPhotoModel;

using ChangePlayerControlTypeCommand = Kit::SetModelCommand<&PostPhotoModel::PlayerControlType>;
using FinishSpotGameCommand = Kit::SetModelToCommand<&PostPhotoModel::IsSpotGameFinished, true>;
using ScrollPostCommand = Kit::RelayEventCommand<Event::NotifyScrollPostEventArgs>;
using LikePostCommand = Kit::RelayEventCommand<Event::NotifyLikePostEventArgs>;
using ReadyToShowNextPostCommand = Kit::RelayEventCommand<Event::NotifyReadyToShowNextPostEventArgs>;
using ChangeComparingCameraCommand = Kit::RelayEventCommand<Event::NotifyChangeComparingCameraEventArgs>;
using ChangeInBubblePhotoCommand = Kit::RelayEventCommand<Event::NotifyChangeInBubblePhotoEventArgs>;
using TrySpotCommand = Kit::RelayEventCommand<Event::NotifyTrySpotEventArgs>;
using SubmitCaptchaResultCommand = Kit::RelayEventCommand<Event::NotifySubmitCaptchaResultEventArgs>;
using ToggleCaptchaSelectionButtonCommand = Kit::RelayEventCommand<Event::NotifyToggleCaptchaSelectionButtonEventArgs>;

}  // namespace Container::Command

// The level logs an unlock's line first, then unlocks; the line is written whatever the unlock
// answers (a held achievement changes nothing else).
inline constexpr Common::Kit::UnlockRule kPostPhotoUnlock{.logFirst = true};
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L036
