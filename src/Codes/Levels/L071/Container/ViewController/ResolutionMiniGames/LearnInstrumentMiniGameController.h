#pragma once
// The learning-an-instrument resolution: a small rhythm game. 2 s after the open the song's
// machinery starts (the belt speeds up, counts in and plays the song again and again); moves
// steer the marker up and down, presses and releases take and let go of the notes. Kept when
// at least one whole run ended with every note hit before the time was up. Input keeps working
// after the resolution until the minigame is hidden.
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGameController.h"
#include "Codes/Levels/L071/Gameplay/LearnInstrument/LearningInstrumentPlayer.h"
#include "Codes/Levels/L071/Gameplay/LearnInstrument/LearningInstrumentSong.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

class LearnInstrumentMiniGameController : public ResolutionMiniGameController {
public:
    ENGINE_TYPE_NAME(LearnInstrumentMiniGameController)

    engine::Ref<Gameplay::LearnInstrument::LearningInstrumentPlayer> player;
    engine::Ref<Gameplay::LearnInstrument::LearningInstrumentSongManager> songManager;
    float initialStartSongDelay = 2.0f;

    void InitMiniGame() override;
    void OnOpenMiniGame() override;
    void OnResolveMiniGame() override;
    void OnMove(engine::Vector2 direction) override;
    void OnInteract(bool pressed) override;

private:
    void PlaySong();
};

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames
