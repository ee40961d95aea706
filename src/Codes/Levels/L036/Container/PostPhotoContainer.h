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
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L036 {

// Writes "Achievement: <key> is unlocked!" and then unlocks `key` (this level logs first); the
// line is written whatever the unlock answers, and the unlock is saved with the others.
void UnlockAchievement(const char* key);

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

class PostPhotoContainer : public MorvLib::MVCContainer::AbstractGameContainer<PostPhotoContainer> {
public:
    void Init() override;
};

// The level's model while its container lives, else null (looked up each time, never kept).
Model::PostPhotoModel* LiveModel();
// The model at a component's start: makes the container when none exists yet, so the order in
// which the level's components start does not matter.
Model::PostPhotoModel* StartingModel();
// The control mode now (RightHand when the container is gone).
EPlayerControlType CurrentControlType();

// What every component of the level shares: the level's container and its model.
class PostPhotoContainerUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return PostPhotoContainer::Container(); }
    // Sends through the level's container while it lives; once it has been cleared (the level is
    // being torn down) the command is dropped.
    void SendWhileLive(MorvLib::MVCContainer::ICommand& command);
    template <class TCommand>
    void SendWhileLive(TCommand&& command) {
        SendWhileLive(static_cast<MorvLib::MVCContainer::ICommand&>(command));
    }
};

// The base of the level's comparing-camera, spot-game and background components.
class PostPhotoViewController : public engine::Component, public PostPhotoContainerUser {
public:
    ENGINE_TYPE_NAME(PostPhotoViewController)

protected:
    PostPhotoViewController() = default;
};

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

using MorvLib::MVCContainer::AbstractCommand;

class ChangePlayerControlTypeCommand : public AbstractCommand {
public:
    explicit ChangePlayerControlTypeCommand(EPlayerControlType type) : controlType(type) {}
    const EPlayerControlType controlType;

protected:
    void OnExecute() override;
};
class FinishSpotGameCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ScrollPostCommand : public AbstractCommand {
public:
    explicit ScrollPostCommand(int d) : direction(d) {}
    const int direction;

protected:
    void OnExecute() override;
};
class LikePostCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ReadyToShowNextPostCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ChangeComparingCameraCommand : public AbstractCommand {
public:
    explicit ChangeComparingCameraCommand(float progress) : comparingProgress(progress) {}
    const float comparingProgress;

protected:
    void OnExecute() override;
};
class ChangeInBubblePhotoCommand : public AbstractCommand {
public:
    explicit ChangeInBubblePhotoCommand(bool first) : isFirstComparingPost(first) {}
    const bool isFirstComparingPost;

protected:
    void OnExecute() override;
};
class TrySpotCommand : public AbstractCommand {
public:
    TrySpotCommand(bool hit, const engine::Vector3& at) : isHit(hit), position(at) {}
    const bool isHit;
    const engine::Vector3 position;

protected:
    void OnExecute() override;
};
class SubmitCaptchaResultCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ToggleCaptchaSelectionButtonCommand : public AbstractCommand {
public:
    ToggleCaptchaSelectionButtonCommand(int index, bool checked) : buttonIndex(index), isChecked(checked) {}
    const int buttonIndex;
    const bool isChecked;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L036
