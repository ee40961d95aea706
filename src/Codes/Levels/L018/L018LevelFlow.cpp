/*
 * On entry the flow starts the carousel music and subscribes to the ride's stop event, whose
 * handler triggers the state that ends the level.
 */
#include "Codes/Levels/L018/L018LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"

namespace Codes::Levels::L018 {

using FlowMachine::StateMachineDefaultDefines;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace Event = Container::Event;

void L018LevelFlow::InitializeOnEntry() {
    AudioKit::PlaySound(SoundEvent::L018_Music_Carousel, EAudioPlayerType::Music);
    // The subscription is tied to this object's destruction because the lambda captures this, and
    // a stop event arriving later would otherwise call into a destroyed flow.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCarouselHasStoppedArgs>::Create(
                   this, [this](Sender, const Event::NotifyCarouselHasStoppedArgs&) { OnCarouselHasStopped(); }));
}

void L018LevelFlow::OnCarouselHasStopped() { TriggerState(StateMachineDefaultDefines::End); }

}  // namespace Codes::Levels::L018
