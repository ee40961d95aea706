#pragma once
// Level L037 ("L037", a sleepless night in a shared room): its container, the model, the
// enumerations, the eight commands and four events through which the level's parts talk, and the
// base of its view controllers. This one file owns the types the level shares.
//
// The model: OnBedStatus (where Adam is: Intro until the first lying down, then OnBed and
// OnGround in turn), IsJohnnySnoring and IsMorning (each only ever set to true), and the plain
// values IsWindowOpen (true: the level starts with the window open), PerfectCombo (the rhythm
// game's streak) and TransitionDuration (2 s). A new subscriber hears the current value at once;
// setting the value a property already holds notifies nobody; the plain values tell nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model. Components look the model up each time (LiveModel), never keep
// it.
//
// The three changes of the model's reactive values are logged when they change the value
// ("L037: Adam is OnGround", "L037: Johnny snores", "L037: morning comes"): the level's
// playthroughs read them. A command that sends an event sends it with itself as the sender; the
// listeners have run when the send returns.
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L037 {

namespace Container {

enum class EStatus { OnBed = 0, OnGround = 1, Intro = 2 };
ENGINE_ENUM_NAMES(EStatus, "OnBed", "OnGround", "Intro")
inline constexpr int kStatusCount = 3;

// How a music note would be judged if it were hit now.
enum class ENoteHitCondition { Perfect = 0, Good = 1, None = 2 };
ENGINE_ENUM_NAMES(ENoteHitCondition, "Perfect", "Good", "None")
inline constexpr int kNoteHitConditionCount = 3;

// A music note's picture and lane.
enum class EMusicNoteType { TrebleClef = 0, BassClef = 1, OneNote = 2, TwoNotes = 3 };
ENGINE_ENUM_NAMES(EMusicNoteType, "TrebleClef", "BassClef", "OneNote", "TwoNotes")
inline constexpr int kMusicNoteTypeCount = 4;

using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class InsomniaGameModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EStatus> OnBedStatus{EStatus::Intro};
    engine::ReactiveProperty<bool> IsJohnnySnoring{false};
    engine::ReactiveProperty<bool> IsMorning{false};
    bool IsWindowOpen = true;
    int PerfectCombo = 0;
    float TransitionDuration = 2.0f;

protected:
    void OnInit() override {
        OnBedStatus.SetValue(EStatus::Intro);
        IsJohnnySnoring.SetValue(false);
        IsMorning.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitInsomniaContainer = Common::Kit::LevelContainer<Model::InsomniaGameModel>;
// What every component of the level shares: the level's container and its model.
using WaitInsomniaContainerUser = Common::Kit::LevelContainerUser<WaitInsomniaContainer>;
// The base of the level's view controllers (the music notes and their generator, the camera
// feedback, Johnny's slap reaction, the night scenery).
using WaitInsomniaViewController = Common::Kit::LevelViewController<WaitInsomniaContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAutoMoveArgs : public SimpleEventArgs {
public:
    explicit NotifyAutoMoveArgs(bool autoMoving) : IsAutoMoving(autoMoving) {}
    bool IsAutoMoving;
};
class NotifyBubblePunchArgs : public SimpleEventArgs {
public:
    explicit NotifyBubblePunchArgs(bool show) : ShowBubble(show) {}
    bool ShowBubble;
};
class NotifySlapJohnnyArgs : public SimpleEventArgs {};
class NotifyMusicNoteHitFeedbackArgs : public SimpleEventArgs {
public:
    explicit NotifyMusicNoteHitFeedbackArgs(ENoteHitCondition c) : HitCondition(c) {}
    ENoteHitCondition HitCondition;
};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;
namespace Kit = Common::Kit;

class ChangeOnBedStatusCommand : public AbstractCommand {
public:
    explicit ChangeOnBedStatusCommand(EStatus s) : status(s) {}
    const EStatus status;

protected:
    void OnExecute() override;
};
class ChangeJohnySnoringCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ChangeMorningCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ChangeToggleWindowCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
using AutoMoveCommand = Kit::RelayEventCommand<Event::NotifyAutoMoveArgs>;
using BubblePunchCommand = Kit::RelayEventCommand<Event::NotifyBubblePunchArgs>;
using SlapJohnnyCommand = Kit::RelayEventCommand<Event::NotifySlapJohnnyArgs>;
using MusicNoteHitFeedbackCommand = Kit::RelayEventCommand<Event::NotifyMusicNoteHitFeedbackArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L037
