/*
 * Turns the theft and collection notifications into the move to the level's end, with bagStolen
 * and returnTimer as the shared state. The handlers registered at entry only set these two or
 * trigger End; the per-frame update acts on them, and entering the end reads bagStolen to pick the
 * cutscene. Nothing here sets bagStolen back to false, so a collection that follows a theft still
 * gets Vickey's ending.
 */
#include "Codes/Levels/L034/L034LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L034 {

using Sound = Modules::AudioSystem::SoundEventTableDefine;
using Container::EAdamStatus;
using Container::EEndingType;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void L034LevelFlow::InitializeOnEntry() {
    Modules::AudioSystem::AudioKit::PlaySound(Sound::L034_Music_BaggageBelt, Modules::AudioSystem::EAudioPlayerType::Music);
    Container::WaitForBaggageContainer::StartingModel();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyStealBaggageArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyStealBaggageArgs&) { OnBagStolen(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyCollectBaggageArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyCollectBaggageArgs&) { OnBaggageCollected(); }));
    if (auto* t = autoStandTrigger.get()) t->gameObject().SetActive(false);
}

void L034LevelFlow::OnBagStolen() {
    engine::Log::Info("L034: Adam's bag is stolen");
    bagStolen = true;
    returnTimer = adamBagReturnTime;
}

void L034LevelFlow::OnBaggageCollected() { TriggerState(StateMachineDefaultDefines::End); }

void L034LevelFlow::OnUpdateInteraction() { UpdateInteraction(engine::Time::deltaTime()); }

void L034LevelFlow::UpdateInteraction(float dt) {
    if (!bagStolen) return;
    returnTimer -= dt;
    if (returnTimer > 0.0f) return;
    auto* model = Container::WaitForBaggageContainer::LiveModel();
    // Past zero this check runs again on every update, so an Adam who is seated when the time runs
    // out still gets End on the first update that finds him on the ground.
    if (model && model->AdamStatus.Value() == EAdamStatus::OnGround) {
        TriggerState(StateMachineDefaultDefines::End);
        return;
    }
    if (auto* t = autoStandTrigger.get()) t->gameObject().SetActive(true);
}

void L034LevelFlow::OnEnterEnd() {
    if (bagStolen) {
        auto* target = vickeyEndingTarget.get();
        auto* start = vickeyEndingStart.get();
        auto* adam = GetMainController();
        if (target && start && adam) {
            engine::Vector3 p = target->position();
            // Only x is replaced; the target keeps its y and z. With Adam at -20 and the start at
            // -50, x becomes -35, which is below -30, so the camera is shown; at exactly -30 it is
            // not.
            p.x = (adam->transform().position().x + start->position().x) * 0.5f;
            target->SetPosition(p);
            if (p.x < panCamTriggerX) {
                if (auto* cam = endingCam.get()) cam->SetActive(true);
            }
        }
    }
    SendWhileLive(Container::Command::StartEndCutsceneCommand(bagStolen ? EEndingType::Vickey : EEndingType::Collection));
}

}  // namespace Codes::Levels::L034
