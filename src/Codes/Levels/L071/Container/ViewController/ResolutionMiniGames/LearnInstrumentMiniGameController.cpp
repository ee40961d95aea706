/*
 * Passes the minigame's stages and input on to the instrument's player and song manager, which do
 * the actual work. Both are initialised once, before the first open; the song then starts after a
 * delay, and the resolution reads its result from the song manager.
 */
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/LearnInstrumentMiniGameController.h"

#include <exception>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/LiveHandler.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

void LearnInstrumentMiniGameController::InitMiniGame() {
    if (auto* p = player.get()) p->OnStart();
    if (auto* s = songManager.get()) s->OnStart();
}

void LearnInstrumentMiniGameController::OnOpenMiniGame() {
    // The delay comes out of the playing time: with the base's default duration of 20 s, 2 s of
    // waiting leave about 18 s.
    engine::AttachTimer(*this, initialStartSongDelay, engine::LiveHandler<void()>::Bind(this, [this] { PlaySong(); }));
}

void LearnInstrumentMiniGameController::PlaySong() {
    auto* s = songManager.get();
    if (!s) return;
    try {
        s->Play();
    } catch (const std::exception& e) {
        // Only a song already counting towards its first run refuses (never at the open).
        MorvLib::Core::Logger::D::Err(gameObject().name() + " : the song cannot start now (" + e.what() + ")");
    }
}

void LearnInstrumentMiniGameController::OnResolveMiniGame() {
    auto* s = songManager.get();
    // Without a song manager the outcome is a failure, but it is still sent.
    Finish(s && s->IsSongPassedOnce());
}

void LearnInstrumentMiniGameController::OnMove(engine::Vector2 direction) {
    if (auto* p = player.get()) p->MovePlayer(direction);
}

void LearnInstrumentMiniGameController::OnInteract(bool pressed) {
    auto* p = player.get();
    if (!p) return;
    if (pressed)
        p->StartPlay();
    else
        p->StopPlay();
}

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames
