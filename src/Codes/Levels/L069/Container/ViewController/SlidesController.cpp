/*
 * Drives the slide show from a hold timer that runs on the flow's interaction updates, with a
 * forced-change event as the second way in. Both ways meet in ShowNextSlides, which advances
 * sequencePosition and either scrolls two slides past each other or ends the show. The position
 * indexes slidesIndexSequence, whose entries in turn index slides, so one slide can appear several
 * times. Once ended_ is set, neither the timer nor an event changes anything more.
 */
#include "Codes/Levels/L069/Container/ViewController/SlidesController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void SlidesController::OnForceToShowNextSlides(Sender, const Event::NotifyForceToShowNextSlidesEventArgs&) { ShowNextSlides(); }

void SlidesController::Start() {
    // Signs this object up for flow events; OnInteractionUpdate is one of them, and the hold timer
    // advances nowhere else.
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyForceToShowNextSlidesEventArgs>::Create(
                   this, [this](Sender sender, const Event::NotifyForceToShowNextSlidesEventArgs& e) { OnForceToShowNextSlides(sender, e); }));
    sequencePosition = 0;
}

void SlidesController::OnInteractionUpdate() {
    auto* model = Model();
    if (!model) return;
    const EPlayerControlType control = model->PlayerControlType.Value();
    // Returns without touching holdTimer, so a slide held for 4 seconds still has those 4 seconds
    // when the office run is over. The territory game below sets it back to 0 instead.
    if (control == EPlayerControlType::OfficeRun) return;
    if (control == EPlayerControlType::LaserPointer && model->IsPaperGameActive.Value()) {
        holdTimer = 0.0f;
        return;
    }
    if (ended_) return;
    holdTimer += engine::Time::deltaTime();
    if (holdTimer >= slidesHoldDuration) ShowNextSlides();
}

// Checks both steps of the lookup, the position in the sequence and the slide index stored there.
// Either one out of range gives null, which ShowNextSlides accepts for the outgoing and the
// incoming slide alike.
engine::GameObject* SlidesController::SlideAt(int position) const {
    if (position < 0 || position >= static_cast<int>(slidesIndexSequence.size())) return nullptr;
    const int index = slidesIndexSequence[static_cast<std::size_t>(position)];
    if (index < 0 || index >= static_cast<int>(slides.size())) return nullptr;
    return slides[static_cast<std::size_t>(index)].get();
}

void SlidesController::ShowNextSlides() {
    // The show ends once: a change that comes after it would repeat the end.
    if (ended_) return;
    AudioKit::PlaySound(SoundEvent::L069_Slide_Change, EAudioPlayerType::Sound);
    sequencePosition += 1;
    holdTimer = 0.0f;
    // With a sequence of 3 entries the positions are 0, 1 and 2: the first two changes scroll, and
    // the third makes the position 3 and falls through to the end.
    if (sequencePosition < static_cast<int>(slidesIndexSequence.size())) {
        D::Log("To Next Slides");
        auto* outgoing = SlideAt(sequencePosition - 1);
        auto* incoming = SlideAt(sequencePosition);
        if (outgoing) {
            outgoing->transform().SetLocalPosition({0, 0, 0});
            outgoing->SetActive(true);
        }
        if (incoming) {
            incoming->transform().SetLocalPosition({0, -slidesHeight, 0});
            incoming->SetActive(true);
        }
        // The same slide twice in a row only scrolls in from below. Without this test it would get
        // two opposing moves, and the completion callback would switch off the slide that has just
        // arrived.
        if (outgoing && outgoing != incoming) {
            // The callback holds a Ref and looks the object up again when the move completes,
            // instead of keeping a raw pointer across the tween.
            const engine::Ref<engine::GameObject> out(outgoing);
            engine::tween::LocalMoveY(outgoing->transform(), slidesHeight, slideMoveDuration)
                .SetEase(engine::Ease::InOutCubic)
                .OnComplete(*this, [out] {
                    if (auto* go = out.get()) go->SetActive(false);
                });
        }
        if (incoming) engine::tween::LocalMoveY(incoming->transform(), 0.0f, slideMoveDuration).SetEase(engine::Ease::InOutCubic);
        // The boss is told the slide's index, not its place in the show: for the sequence 2, 0, 1
        // the first change sends 0, though the position is 1.
        Send<Command::ChangeBossActionPatternCommand>(slidesIndexSequence[static_cast<std::size_t>(sequencePosition)]);
        return;
    }
    ended_ = true;
    D::Log("To End");
    if (auto* mask = endMask.get()) {
        mask->gameObject().SetActive(true);
        engine::tween::Fade(*mask, 1.0f, turnOffScreenDuration).SetEase(engine::Ease::InOutCubic);
    }
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                  manager ? manager->GetCurrentFlow() : nullptr));
    if (auto* projection = officeRunProjection.get()) projection->SetActive(false);
}

}  // namespace Codes::Levels::L069::Container::ViewController
