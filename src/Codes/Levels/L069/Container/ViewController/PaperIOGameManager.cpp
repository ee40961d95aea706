/*
 * Runs one match from the start signal to the next slide as a chain of timed steps. StartGame arms
 * the countdown and shows the field; Update then polls both sides' areas on every frame and calls
 * StopGame once the time is spent. StopGame settles the result at once and leaves two timers to
 * clear the field and move the meeting on. isRunning gates Update, so neither countdown nor share
 * is refreshed before StartGame or after StopGame.
 */
#include "Codes/Levels/L069/Container/ViewController/PaperIOGameManager.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"

namespace Codes::Levels::L069::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Base::FluentExtension::Engine::ComponentExtensions;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void PaperIOGameManager::Start() {
    playerController = gameObject().GetComponentInChildren<PaperIO::PaperIOPlayerController>();
    botController = gameObject().GetComponentInChildren<PaperIO::PaperIOBotController>();
    if (auto* model = GetMeetingModel()) model->IsPaperGameActive.Subscribe(*this, [this](bool value) { OnPaperGameToggled(value); });
}

void PaperIOGameManager::OnPaperGameToggled(bool value) {
    // A match ends by its time-out only.
    if (value) StartGame();
}

void PaperIOGameManager::StartGame() {
    timeLeft = worldSettings.levelTimeLimit;
    if (auto* edge = paperGameEdge.get()) ComponentExtensions::Show(*edge);
    isRunning = true;
    // A duration of 0 brings the mask to full alpha at once, while HideGameField takes half a
    // second to fade it out.
    if (auto* mask = maskSprite.get()) engine::tween::Fade(*mask, 1.0f, 0.0f);
    if (auto* ui = paperGameUIController.get()) ui->ShowUI();
    AudioKit::PlaySound(SoundEvent::L069_Territory_Start, EAudioPlayerType::Sound);
}

void PaperIOGameManager::Update() {
    if (!isRunning) return;
    timeLeft -= engine::Time::deltaTime();
    auto* ui = paperGameUIController.get();
    if (ui) ui->UpdateCountDownText(timeLeft);
    const float share = GetTerritoryShare();
    if (ui) ui->UpdateTerritoryPercentage(share);
    if (timeLeft < 0.0f) {
        timeLeft = 0.0f;
        StopGame();
    }
}

float PaperIOGameManager::GetTerritoryShare() {
    auto* player = playerController.get();
    auto* bot = botController.get();
    const float a = player ? player->GetPlayerArea() : 0.0f;
    const float b = bot ? bot->GetBotArea() : 0.0f;
    // Areas of 30 and 10 give 30 / 40 = 0.75. An area of 0, which also stands for a missing player
    // controller, skips the division, so 0 / 0 cannot occur and the previous share is returned.
    if (a > 0.0f) lastTerritoryShare = a / (a + b);
    return lastTerritoryShare;
}

void PaperIOGameManager::StopGame() {
    // Cleared first so that no later Update settles the same match again. OnPaperGameToggled
    // ignores false, so the command below does not lead back here.
    isRunning = false;
    if (auto* mark = startTrigger.get()) ComponentExtensions::Hide(*mark);
    Send<Command::TogglePaperGameCommand>(false);
    const float share = GetTerritoryShare();
    auto* ui = paperGameUIController.get();
    if (share >= 0.5f) {
        D::Log("Adam wins");
        if (ui) ui->ShowGameOverPanel(true);
        UnlockAchievement("L069_A3");
    } else {
        D::Log("Boss wins");
        if (ui) ui->ShowGameOverPanel(false);
    }
    // Both timers start now, hence the sum in the second: durations of 3 and 2 seconds clear the
    // field at 3 and finish at 5.
    RxTimerExtension::AttachRxTimer(*this, worldSettings.resultShowDuration, [this] { HideGameField(); });
    RxTimerExtension::AttachRxTimer(*this, worldSettings.resultShowDuration + worldSettings.fadeBackDuration, [this] { FinishGameOver(); });
}

void PaperIOGameManager::HideGameField() {
    if (auto* edge = paperGameEdge.get()) ComponentExtensions::Hide(*edge);
    if (auto* mask = maskSprite.get()) engine::tween::Fade(*mask, 0.0f, 0.5f);
    if (auto* ui = paperGameUIController.get()) ui->HideUI(false);
}

void PaperIOGameManager::FinishGameOver() {
    Send<Command::ForceToShowNextSlidesCommand>();
    D::Log("Game Over Animation Ends");
    if (auto* mark = startTrigger.get()) ComponentExtensions::Show(*mark);
}

}  // namespace Codes::Levels::L069::Container::ViewController
