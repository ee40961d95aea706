/*
 * Ties two props to the flow events they subscribe to in Start. The whispering pair runs as a
 * loop: WhisperNow starts the current bubble, the finish event reaches SwitchWhisperer, and that
 * arms a timer which calls WhisperNow again. ended_ breaks the loop at the point where the next
 * timer would be armed.
 */
#include "Codes/Levels/L088/Container/ViewController/TheatreControllers.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L088::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void OperatingTheaterLightController::Start() {
    DadInHospitalContainer::StartingModel();
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void OperatingTheaterLightController::OnEndEnter() {
    if (auto* r = lightRenderer.get()) r->SetColor(completeColor);
    D::Info("L088: the theatre light shows the surgery is over");
}

void VickeyAndJuliaController::Start() {
    DadInHospitalContainer::StartingModel();
    currentBubble = juliaBubble;
    Listen<Event::NotifyFinishWhisperArgs>(*this, [this] { SwitchWhisperer(); });
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void VickeyAndJuliaController::OnIntroductionEnter() { WhisperNow(); }

void VickeyAndJuliaController::WhisperNow() {
    auto* bubble = currentBubble.get();
    if (!bubble) return;
    D::Info(std::string("L088: ") + (bubble == juliaBubble.get() ? "Julia" : "Vickey") + " whispers");
    bubble->Whisper();
}

void VickeyAndJuliaController::SwitchWhisperer() {
    // The doctor's whisper after "End" reports the same event: the pair stays quiet.
    if (ended_) return;
    currentBubble = currentBubble.get() == juliaBubble.get() ? vickeyBubble : juliaBubble;
    const float pause = MinMaxExtensions::RandomInRange(betweenWhisperTime);
    D::Info(engine::Format("L088: the next whisper in {0:0.00} s", pause));
    whisperTimer = RxTimerExtension::AttachRxTimer(*this, pause, [this] {
        // The handle is cleared before the whisper starts, so a timer armed by that whisper's
        // finish could not be wiped by this line.
        whisperTimer = {};
        WhisperNow();
    });
}

void VickeyAndJuliaController::OnEndEnter() {
    // Set before the bubble is closed, so a finish event raised during the closing could not arm a
    // new pause. Disposing the timer covers the other case, where "End" falls between two
    // whispers.
    ended_ = true;
    whisperTimer.DisposableTimer.Dispose();
    whisperTimer = {};
    if (auto* bubble = currentBubble.get()) bubble->ForceEndWhisper();
}

}  // namespace Codes::Levels::L088::Container::ViewController
