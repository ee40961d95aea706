/*
 * Three pieces hand over to one another through timers, tween callbacks and commands. A whisper is
 * a chain of one-shot timers in which each step arms the next through pendingTimer. The door's
 * ending is one tween sequence whose callbacks swap the leaves, start the walk and at last make
 * the doctor speak, which also asks for the fade. The fade's completion arms the timer that sends
 * the flow to its exit. In the door's sequence a missing leaf or doctor drops its own step and the
 * rest still runs.
 */
#include "Codes/Levels/L088/Container/ViewController/EndingControllers.h"

#include "Codes/Levels/Common/Bubbles/LetterLine.h"

#include <cstring>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L088::Container::ViewController {

namespace tween = engine::tween;
namespace Spine = Common::Characters::Spine;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// ---------------------------------------------------------------- whispers

void WhisperBubbleController::Whisper() {
    // The length is drawn once per whisper and stored, because each later TypeWhisperLetter call
    // compares against the same target.
    targetMessageLength = Common::Bubbles::LetterLine::Begin(bubble.get(), bubbleText.get(), typed_, messageLengthRange, openBubbleTime);
    pendingTimer = RxTimerExtension::AttachRxTimer(*this, startDelay, [this] { TypeWhisperLetter(); });
}

void WhisperBubbleController::TypeWhisperLetter() {
    // A true result means more letters are due. With the default delays and a target of 5, letters
    // land at about 0.3, 0.4, 0.5, 0.6 and 0.7 seconds and FinishWhisper runs at about 1.0.
    if (Common::Bubbles::LetterLine::TypeLetter(bubbleText.get(), typed_, targetMessageLength, WhisperLetters))
        pendingTimer = RxTimerExtension::AttachRxTimer(*this, betweenCharDelay, [this] { TypeWhisperLetter(); });
    else
        pendingTimer = RxTimerExtension::AttachRxTimer(*this, closeDelay, [this] { FinishWhisper(); });
}

void WhisperBubbleController::FinishWhisper() {
    // The timer that led here has already fired, so its handle is dropped without a Dispose.
    pendingTimer = {};
    SendWhileLive(Command::FinishWhisperCommand());
    CloseBubble();
}

void WhisperBubbleController::ForceEndWhisper() {
    // A step arms its successor only when it runs, so disposing the one pending timer ends the
    // whole chain.
    pendingTimer.DisposableTimer.Dispose();
    pendingTimer = {};
    CloseBubble();
}

void WhisperBubbleController::CloseBubble() { Common::Bubbles::LetterLine::Close(bubble.get()); }

// ---------------------------------------------------------------- the door and the doctor

void EndingDoorController::Start() {
    if (auto* opened = leftOpenedDoor.get()) {
        // Scaled up while still hidden, so that the leaf appears at 1.1 after the swap and
        // SettleDoorScale has something to shrink to 1.
        opened->SetLocalScale({punchAmount, punchAmount, punchAmount});
        opened->gameObject().SetActive(false);
    }
    if (auto* b = doctorBubble.get()) b->gameObject().SetActive(false);
    model_ = DadInHospitalContainer::StartingModel();
    MorvLib::MVCContainer::ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void EndingDoorController::OnEndEnter() {
    // If Start left no model, the live one is looked up now. With none at all the ending plays at
    // once, as there is no look to wait for.
    if (!model_) model_ = DadInHospitalContainer::LiveModel();
    if (!model_ || model_->AdamState.Value() != EAdamState::Looking) {
        PlayEndingSequence();
        return;
    }
    endingWaitingForSplit = true;
    // The listener outlives the wait, so it is added only once; a repeated end event merely sets
    // the flag again.
    if (splitListened_) return;
    splitListened_ = true;
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { OnCutsceneSplitFinished(); });
}

void EndingDoorController::OnCutsceneSplitFinished() {
    // Splits that finish while no ending waits are ignored. Clearing the flag before playing lets
    // one split start one ending.
    if (!endingWaitingForSplit) return;
    endingWaitingForSplit = false;
    PlayEndingSequence();
}

void EndingDoorController::PlayEndingSequence() {
    SendWhileLive(Command::DoAdamEndWalkCommand());
    // The steps are only queued here and run later in the order appended. With the defaults the
    // doctor speaks after about 3 + 0.2 + 0.2 + 5 + 5 = 13.4 seconds.
    auto sequence = tween::NewSequence();
    sequence.AppendInterval(endSequenceDelay);
    // A missing leaf gives an empty Tween, which tests false and is left out of the sequence.
    if (auto stretch = StretchDoorX(); stretch) sequence.Append(stretch);
    sequence.AppendCallback(*this, [this] { SwapToOpenedDoor(); });
    if (auto settle = SettleDoorScale(); settle) sequence.Append(settle);
    sequence.AppendCallback(*this, [this] { StartDoctorWalk(); });
    auto* doctor = doctorSpine.get();
    // Both targets are needed for either leg; without them DoctorSpeaks follows directly on
    // StartDoctorWalk.
    if (doctor && doctorWalkTarget1.get() && doctorWalkTarget2.get()) {
        auto& body = doctor->transform();
        sequence.Append(tween::Move(body, doctorWalkTarget1->position(), doctorMoveTime1).SetEase(engine::Ease::Linear));
        sequence.Append(tween::Move(body, doctorWalkTarget2->position(), doctorMoveTime2).SetEase(engine::Ease::Linear));
    }
    sequence.AppendCallback(*this, [this] { DoctorSpeaks(); });
}

engine::Tween EndingDoorController::StretchDoorX() {
    auto* closed = leftClosedDoor.get();
    return closed ? tween::ScaleX(*closed, 1.0f + scaleAmount, scaleTime).SetEase(engine::Ease::InQuad) : engine::Tween();
}

void EndingDoorController::SwapToOpenedDoor() {
    if (auto* closed = leftClosedDoor.get()) closed->gameObject().SetActive(false);
    if (auto* opened = leftOpenedDoor.get()) opened->gameObject().SetActive(true);
}

engine::Tween EndingDoorController::SettleDoorScale() {
    auto* opened = leftOpenedDoor.get();
    return opened ? tween::Scale(*opened, engine::Vector3(1, 1, 1), punchTime).SetEase(engine::Ease::OutQuad) : engine::Tween();
}

void EndingDoorController::StartDoctorWalk() {
    // The bubble's object is switched on before the walk, so it is already active when
    // DoctorSpeaks calls Whisper.
    if (auto* b = doctorBubble.get()) b->gameObject().SetActive(true);
    if (auto* doctor = doctorSpine.get()) {
        doctor->Act(Spine::TableAnimSpineController::EActionType::Walk);
        doctor->SetFaceDirection(Spine::SpineBaseController::Direction::Right);
    }
}

void EndingDoorController::DoctorSpeaks() {
    if (auto* doctor = doctorSpine.get()) doctor->ForcePlayAnimation(TalkingAnimation, 1.0f, true, false, true);
    if (auto* b = doctorBubble.get()) b->Whisper();
    // Sent as the whisper begins, so the screen darkens while the doctor is still talking.
    SendWhileLive(Command::FadeToBlackCommand());
}

// ---------------------------------------------------------------- the fade to black

void FadeToBlackController::Start() {
    if (auto* r = filterRenderer.get()) {
        // Only alpha is cleared; the filter keeps the colour set in the scene.
        auto c = r->color();
        c.a = 0.0f;
        r->SetColor(c);
    }
    DadInHospitalContainer::StartingModel();
    Listen<Event::NotifyFadeToBlackArgs>(*this, [this] { OnFadeToBlack(); });
}

void FadeToBlackController::OnFadeToBlack() {
    auto* r = filterRenderer.get();
    if (!r) return;
    tween::Fade(*r, 1.0f, fadeTime).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] {
        UnlockL088Achievement("L088_A0");
        // Counted from full black: with the defaults the exit comes 2 + 3 = 5 seconds after the
        // fade was requested.
        RxTimerExtension::AttachRxTimer(*this, exitDelay, [this] {
            auto* manager = Modules::GameManager::InstanceOrNull();
            SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Exit,
                                                                          manager ? manager->GetCurrentFlow() : nullptr));
        });
    });
}

}  // namespace Codes::Levels::L088::Container::ViewController
