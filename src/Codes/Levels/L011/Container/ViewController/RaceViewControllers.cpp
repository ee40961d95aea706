/*
 * Runs the referee, the cheerleaders, the cheer judging and the rescue of the beaten figure as
 * separate controllers that talk through commands, events and the shared model. The referee and
 * the cheerleader manager subscribe to the level's flow in Start and begin their cycles in
 * OnIntroductionEnter. From there timers drive them: each callback changes the state or starts the
 * next step, which sets the next timer. The rescue is a chain of events: a move event shows the
 * figure, a medical call brings the squad, and the squad's pickup hides the figure again.
 */
#include "Codes/Levels/L011/Container/ViewController/RaceViewControllers.h"

#include <string>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L011/WaitForBatonMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L011::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using EActionType = Spine::EActionType;
namespace tween = engine::tween;

namespace {
void PlayOn(Spine* spine, const std::string& clip) {
    if (spine) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}
// The referee's clips, named once (a clip named at each switch would be a new text each time).
const std::string kBlowWhistleTransition = "BlowWhistle_Transition";
const std::string kBlowWhistleIdle = "BlowWhistle_Idle";
const std::string kDistractedTransition = "Distracted_Transition";
const std::string kDistractedIdle = "Distracted_Idle";
const std::string kRefereeIdle = "Idle";
// Speed based means the number given to the tween is units per second and not a duration, so a run
// of 60 units at speed 4 takes 15 s.
engine::Tween RunX(engine::Tween t) { return t.SetSpeedBased().SetEase(engine::Ease::Linear); }
}  // namespace

// ---- RefereeController

void RefereeController::Start() {
    if (auto* trigger = falseStartTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Other colliders enter this area too; only an object carrying Adam's controller
            // raises the alert.
            if (other && other->gameObject().GetComponent<WaitForBatonMainActorController>())
                ModelViewControllerExtension::SendCommand(*this, Command::SwitchRefereeStateCommand(ERefereeState::Alerted));
        });
    }
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void RefereeController::Play(const std::string& clip) { PlayOn(spineController.get(), clip); }

void RefereeController::OnIntroductionEnter() {
    if (auto* model = Model()) model->RefereeState.Subscribe(*this, [this](ERefereeState s) { OnRefereeStateChanged(s); });
}

void RefereeController::OnRefereeStateChanged(ERefereeState refereeState) {
    CheckedEnum(refereeState, 3, "refereeState");
    // A transition timer left from the previous state would play that state's idle clip over the
    // new state's animation. The flag says whether the stored timer is still pending, and each
    // callback clears it on firing.
    if (hasTransitionTimer_) {
        transitionTimer.DisposableTimer.Dispose();
        hasTransitionTimer_ = false;
    }
    // Stops a watch that was cut short. If an alert comes 9 s into a 10 s watch, the old timer
    // would otherwise make the referee Distracted 1 s into the alert.
    auto cancelWatching = [this] {
        if (!hasWatchingTimer_) return;
        watchingTimer.DisposableTimer.Dispose();
        hasWatchingTimer_ = false;
    };
    switch (refereeState) {
        case ERefereeState::Alerted:
            Play(kBlowWhistleTransition);
            hasTransitionTimer_ = true;
            transitionTimer = RxTimerExtension::AttachRxTimer(*this, alertTransitionTime, [this] {
                hasTransitionTimer_ = false;
                Play(kBlowWhistleIdle);
            });
            cancelWatching();
            RxTimerExtension::AttachRxTimer(*this, returnToWatchingDelay, [this] {
                ModelViewControllerExtension::SendCommand(*this, Command::SwitchRefereeStateCommand(ERefereeState::Watching));
            });
            break;
        case ERefereeState::Distracted:
            Play(kDistractedTransition);
            hasTransitionTimer_ = true;
            transitionTimer = RxTimerExtension::AttachRxTimer(*this, distractedTransitionTime, [this] {
                hasTransitionTimer_ = false;
                Play(kDistractedIdle);
            });
            cancelWatching();
            break;
        case ERefereeState::Watching: {
            Play(kRefereeIdle);
            // Drawn on each entry to Watching, so the player cannot learn a fixed rhythm from one
            // watch to the next.
            const float watch = MinMaxExtensions::RandomInRange(watchingTime);
            hasWatchingTimer_ = true;
            watchingTimer = RxTimerExtension::AttachRxTimer(*this, watch, [this] {
                // Cleared before the command goes out, because the Distracted case it leads to
                // calls cancelWatching, which would otherwise dispose the timer whose callback is
                // still running.
                hasWatchingTimer_ = false;
                ModelViewControllerExtension::SendCommand(*this, Command::SwitchRefereeStateCommand(ERefereeState::Distracted));
            });
            break;
        }
    }
}

// ---- Cheerleaders

void CheerleaderSpineController::Pose(ECheerleaderAction action, bool returnToIdle) {
    // With the default times a pose is held for 1 s while the next cheerleader starts after 0.5 s,
    // so neighbouring poses overlap and the row reads as a wave.
    ForcePlayAnimation(CheerPoseClip(action), 1.0f, true, false, true);
    if (!returnToIdle) return;
    RxTimerExtension::AttachRxTimer(*this, poseTime, [this] { Act(EActionType::Idle); });
}

void CheerleaderManagerController::Start() {
    currentRoutine.clear();
    const std::size_t count = cheerleaders.size();
    playable_.clear();
    for (std::size_t i = 0; i < cheerSequences.size(); ++i) {
        // PlayCurrentSequence reads one action for each cheerleader without a bounds check, so a
        // shorter list must not get through. The separate test for empty matters when the row
        // itself is empty, since the last action is read even then.
        if (!cheerSequences[i].actionList.empty() && cheerSequences[i].actionList.size() >= count) {
            playable_.push_back(static_cast<int>(i));
        } else {
            D::Err(name() + " : cheer sequence " + std::to_string(i) + " has " +
                   std::to_string(cheerSequences[i].actionList.size()) + " actions for " + std::to_string(count) +
                   " cheerleaders; it is left out");
        }
    }
    if (playable_.empty()) D::Err(name() + " : no playable cheer sequence; the cheerleaders do not cheer");
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void CheerleaderManagerController::OnIntroductionEnter() {
    RxTimerExtension::AttachRxTimer(*this, introRoutineDelay, [this] { StartNewRoutine(); });
}

void CheerleaderManagerController::StartNewRoutine() {
    // Returning here ends the cycle, because no further timer is set.
    if (playable_.empty()) return;
    D::Log("Cheerleaders selected a new routine!");
    currentRoutine.clear();
    routineIndex = 0;
    for (int i = 0; i < sequencesPerRoutine; ++i) {
        // The draw picks a position in playable_, which holds indices into cheerSequences: with
        // playable_ {0, 2}, a pick of 1 gives sequence 2. Draws are independent, so a routine can
        // repeat a sequence.
        const int pick = engine::Random::Range(0, static_cast<int>(playable_.size()));
        currentRoutine.push_back(cheerSequences[playable_[pick]]);
    }
    PlayCurrentSequence();
}

void CheerleaderManagerController::PlayCurrentSequence() {
    if (routineIndex < 0 || routineIndex >= static_cast<int>(currentRoutine.size())) return;
    D::Log("Cheerleaders executing sequence " + std::to_string(routineIndex) + " in routine.");
    const CheerSequence& sequence = currentRoutine[routineIndex];
    const int count = static_cast<int>(cheerleaders.size());
    for (int i = 0; i < count; ++i) {
        const ECheerleaderAction action = sequence.actionList[i];
        engine::Ref<CheerleaderSpineController> cheerleader = cheerleaders[i];
        // The delays grow with the index: four cheerleaders strike at 0, 0.5, 1 and 1.5 s, and the
        // expected pose is announced at 2 s. The callback holds its own copies, as the loop's
        // variables are gone by then, and looks the cheerleader up again when it fires.
        RxTimerExtension::AttachRxTimer(*this, betweenActionTime * i, [cheerleader, action, i] {
            auto* c = cheerleader.get();
            if (!c) return;
            // What the player sees, said in the log too: the last one's pose is the one expected.
            D::Log("Cheerleader " + std::to_string(i) + " strikes " + EngineEnumName(action));
            c->Pose(action, true);
        });
    }
    const ECheerleaderAction expected = sequence.actionList.back();
    RxTimerExtension::AttachRxTimer(*this, betweenActionTime * count, [this, expected] {
        ModelViewControllerExtension::SendCommand(*this, Command::SeekCheerCommand(expected));
        OnSequenceFinished();
    });
}

// Advances the routine and keeps the cycle going. With four sequences, indices 1 to 3 each start
// after betweenSequenceTime; when the index reaches 4, a longer random pause leads to a new
// routine.
void CheerleaderManagerController::OnSequenceFinished() {
    ++routineIndex;
    if (routineIndex < sequencesPerRoutine) {
        RxTimerExtension::AttachRxTimer(*this, betweenSequenceTime, [this] { PlayCurrentSequence(); });
    } else {
        RxTimerExtension::AttachRxTimer(*this, MinMaxExtensions::RandomInRange(betweenRoutineTimeRange), [this] { StartNewRoutine(); });
    }
}

void CheerGameCheckController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySeekCheerArgs>::Create(this, [this](Sender, const Event::NotifySeekCheerArgs& a) { OnSeekCheer(a.action); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyAdamCheerArgs>::Create(this, [this](Sender, const Event::NotifyAdamCheerArgs& a) { OnAdamCheer(a.action); }));
}

void CheerGameCheckController::OnSeekCheer(ECheerleaderAction action) {
    seekCheerTime = engine::Time::time();
    seekCheerAction = action;
    CheckCheer();
}

void CheerGameCheckController::OnAdamCheer(ECheerleaderAction action) {
    adamCheerTime = engine::Time::time();
    adamCheerAction = action;
    CheckCheer();
}

// Called after either side's pose is recorded, so Adam may be a little early or a little late. An
// expected pose at 10.0 s and the same pose from Adam at 10.1 s differ by 0.1 s, within the
// default 0.125 s, and count.
void CheerGameCheckController::CheckCheer() {
    const float error = seekCheerTime > adamCheerTime ? seekCheerTime - adamCheerTime : adamCheerTime - seekCheerTime;
    // The comparison allows the clock's tolerance, so a pose exactly maxCheerError away counts.
    if (adamCheerAction != seekCheerAction || error > maxCheerError + static_cast<float>(engine::Time::kTolerance)) return;
    ++numCorrectCheers;
    D::Log("Correct cheer " + std::to_string(numCorrectCheers) + "!");
    if (auto* particles = correctCheerParticles.get()) particles->Play();
    // Tested for equality so that the unlock is requested as the count reaches the target and not
    // again for later correct cheers.
    if (numCorrectCheers == targetNumCorrectCheers) UnlockAchievement("L011_A0");
}

// ---- the beaten figure and the medical squad

void AdamBeatUpController::Awake() {
    // The listeners are registered before the object is hidden, and OnMoveAdam has to be reached
    // while it is inactive, since that is what shows it again.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMoveAdamArgs>::Create(
                   this, [this](Sender, const Event::NotifyMoveAdamArgs& a) { OnMoveAdam(a.position, a.adamType); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPickupAdamArgs>::Create(this, [this](Sender, const Event::NotifyPickupAdamArgs&) { OnPickupAdam(); }));
    gameObject().SetActive(false);
}

void AdamBeatUpController::OnMoveAdam(const engine::Vector3& position, EAdamType adamType) {
    // The same event also puts the playable Adam back with type Main, which must not bring this
    // figure up.
    if (adamType != EAdamType::BeatUp) return;
    gameObject().SetActive(true);
    // Placed first, because the toss test below reads the local x that results from this position.
    transform().SetPosition(position);
    if (transform().localPosition().x > tossThreshold) {
        if (auto* animator = tossAnimator.get()) animator->SetTrigger(kToss);
        const engine::Vector3 p = transform().position();
        // The squad is sent to where the toss ends, not to where it began: from x 25 the call goes
        // to 25 - 14.832 = 10.168, after 1.25 + 3 = 4.25 s.
        callPosition = {p.x - throwDistance, p.y, p.z};
        RxTimerExtension::AttachRxTimer(*this, tossTime + callMedicalDelay, [this] {
            ModelViewControllerExtension::SendCommand(*this, Command::CallMedicalCommand(callPosition));
        });
    } else {
        RxTimerExtension::AttachRxTimer(*this, callMedicalDelay, [this] {
            ModelViewControllerExtension::SendCommand(*this, Command::CallMedicalCommand(transform().position()));
        });
    }
}

void AdamBeatUpController::OnPickupAdam() { gameObject().SetActive(false); }

void MedicalSquadController::Awake() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCallMedicalArgs>::Create(
                   this, [this](Sender, const Event::NotifyCallMedicalArgs& a) { OnCallMedical(a.position); }));
    gameObject().SetActive(false);
}

void MedicalSquadController::OnCallMedical(const engine::Vector3& position) {
    gameObject().SetActive(true);
    if (auto* spine = spineController.get()) spine->SetSkin("MedicalSquad");
    engine::Vector3 local = transform().localPosition();
    local.x = startX;
    local.y = position.y + pathYOffset;
    transform().SetLocalPosition(local);
    // Each later step starts in the completion of the one before, so the squad cannot carry the
    // figure off before reaching it.
    RunX(tween::MoveX(transform(), position.x, runSpeed)).OnComplete(*this, [this] {
        if (auto* spine = spineController.get()) spine->SetSkin("MedicalSquad_BeatUpAdam");
        // Dispatch is synchronous, so the lying figure is hidden in the same step in which the
        // squad's skin changes to the one with Adam.
        ModelViewControllerExtension::SendCommand(*this, Command::PickUpAdamCommand());
        RunX(tween::LocalMoveX(transform(), endX, runSpeed)).OnComplete(*this, [this] {
            RxTimerExtension::AttachRxTimer(*this, recoveryTime, [this] {
                // With no recovery point set, Adam returns where the squad's run ended.
                const engine::Vector3 back = recoveryPoint ? recoveryPoint->position() : transform().position();
                ModelViewControllerExtension::SendCommand(*this, Command::MoveAdamCommand(back, EAdamType::Main));
                gameObject().SetActive(false);
            });
        });
    });
}

}  // namespace Codes::Levels::L011::Container::ViewController
