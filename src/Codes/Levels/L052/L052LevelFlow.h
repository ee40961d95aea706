#pragma once
// The flow of the download. Its set-up on "Entry" starts the level's music (`SoundEvent::L052_Music_Desktop`). The scene
// binds OnEnterEndState to the entry of "End": 1 s later the no-internet overlay grows to full
// size (0.4 s, out-back) and sound `SoundEvent::L052_NoInternet_Popup` plays as it starts.
//
// "Introduction" -> "Interaction" and "End" -> "Exit" are the graph's own moves; the app manager
// triggers "End" once the game's own download has stalled with the download manager in front.
// No achievement is given for doing nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L052/Container/WaitForDownloadContainer.h"
#include "Codes/Levels/L052/WaitForDownloadMainActorController.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L052 {

class L052LevelFlow : public FlowMachine::LevelFlow<WaitForDownloadMainActorController>, public Container::WaitForDownloadContainerUser {
public:
    ENGINE_TYPE_NAME(L052LevelFlow)
    static constexpr int kLevelId = 10052;
    static constexpr const char* kSoundBankName = "L052";
    static constexpr float kOverlayDelay = 1.0f;
    static constexpr float kOverlayDuration = 0.4f;

    // Scene data.
    engine::Ref<engine::Transform> noInternetGroup;

    L052LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

    void OnEnterEndState();

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

// Beeps called by name from the events of the scene's animation clips (the wi-fi panel's
// "connecting" dots): BeepHigh plays `SoundEvent::L052_Beep_High`, BeepLow `SoundEvent::L052_Beep_Low`.
class L052AnimationSounds : public engine::Component {
public:
    ENGINE_TYPE_NAME(L052AnimationSounds)
    void BeepHigh();
    void BeepLow();
};

}  // namespace Codes::Levels::L052
