/*
 * Takes the cooking level from its entry through play to its ending view. InitializeOnEntry has to
 * run first, as it registers the handler that later leads to the end; OnEnterInteraction then
 * shows the trigger objects.
 */
#include "Codes/Levels/L089/L089LevelFlow.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L089 {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;
using MorvLib::Core::Logger::D;

namespace {
// An unset reference is skipped, so an empty entry in camTriggers does not keep the others from
// being shown.
void ShowPart(engine::Transform* t, bool show) {
    if (t) t->gameObject().SetActive(show);
}
}  // namespace

void L089LevelFlow::InitializeOnEntry() {
    MorvLib::MVCContainer::Listen<Container::Event::NotifyEndStateArgs>(
        *this, [this](const Container::Event::NotifyEndStateArgs& e) { OnEnterEndStateNotification(e); });
    AudioKit::PlaySound(SoundEvent::L089_Music_Cooking, EAudioPlayerType::Music);
}

void L089LevelFlow::OnEnterInteraction() {
    // Forget lets the split run on by itself, so the triggers below appear at once and not after
    // its 2 s.
    cutsceneControl.PlayCutsceneSplit(kSplitValue, true, kSplitDuration).Forget();
    for (auto& t : camTriggers) ShowPart(t.get(), true);
    D::Info("L089LevelFlow: OnEnterInteraction");
}

void L089LevelFlow::OnEnterEndStateNotification(const Container::Event::NotifyEndStateArgs&) {
    cutsceneControl.PlayCutsceneSplit(kJoinValue, true, kSplitDuration).Forget();
    TriggerState("End");
    D::Info("InteractionToEnd");
    ShowPart(openingCutscene.get(), false);
    ShowPart(endingCutscene.get(), true);
    // Sent as a command, as the trigger zones do, so that VcamMasterController makes the switch
    // from the model.
    SendWhileLive(Container::Command::SwitchVcamCommand(EVcamState::Middle));
    D::Info("L089LevelFlow: OnEnterEndStateNotification");
}

}  // namespace Codes::Levels::L089
