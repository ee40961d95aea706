/*
 * Runs one round of the maze as a small state machine held in isPlaying and elapsedTime. Trigger
 * contacts start or lose a round, Update counts the time, and an event reports the win. Both ways
 * of losing end in StopMazeGame, which leaves the start area in place for another try, while
 * WinMazeGame closes the game for good.
 */
#include "Codes/Levels/L082/Container/ViewController/MazeGameController.h"

#include "Codes/Levels/L082/Container/ViewController/StoryControllers.h"
#include "Codes/Levels/L082/Gameplay/StoryDetectors.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L082::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

void MazeGameController::Start() {
    if (auto* start = startTrigger.get())
        engine::OnTriggerEnter2DAsObservable(start->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Other colliders may cross the start area too, so the contact has to come from the
            // match's own maze collider.
            if (other && other == matchTriggerForMazeGame.get()) StartMazeGame();
        });
    if (auto* match = matchTriggerForMazeGame.get())
        engine::OnTriggerEnter2DAsObservable(match->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::MazeWallDetector>()) OnMatchTouchWall(other);
        });
    MorvLib::MVCContainer::Listen<Event::NotifyMazeGameWinEventArgs>(*this, [this] { OnMazeGameWin(); });
}

// The clock is not reset here: it starts at 0 and StopMazeGame zeroes it again, so entering the
// start area during a round does not win back time.
void MazeGameController::StartMazeGame() {
    D::Info("Maze Game Start!");
    isPlaying = true;
    if (auto* grandpa = grandpaController.get()) grandpa->StartFollowing();
}

void MazeGameController::Update() {
    if (!isPlaying) return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime >= timeLimit) LoseByTimeOut();
    // After a time-out StopMazeGame has already zeroed elapsedTime, so this writes the full limit
    // into the countdown it has just hidden.
    if (auto* grandpa = grandpaController.get()) grandpa->UpdateTime(timeLimit - elapsedTime);
}

void MazeGameController::OnMatchTouchWall(engine::Collider2D*) {
    // The walls can be touched between rounds as well; without this test such a touch would count
    // as a loss and shake the camera.
    if (!isPlaying) return;
    LoseByWall();
    if (auto* cam = mainCam.get())
        tween::ShakePosition(cam->transform(), 0.5f, engine::Vector3(1, 1, 1),
                             {.vibrato = 30, .randomness = 90, .snapping = false, .fadeOut = true, .mode = engine::ShakeRandomness::Full});
}

void MazeGameController::LoseByWall() {
    D::Info("You lose!");
    StopMazeGame();
}

void MazeGameController::LoseByTimeOut() {
    D::Info("You lose!(Time out)");
    StopMazeGame();
}

void MazeGameController::StopMazeGame() {
    elapsedTime = 0;
    isPlaying = false;
    if (auto* grandpa = grandpaController.get()) grandpa->StopFollowing();
}

void MazeGameController::OnMazeGameWin() { WinMazeGame(); }

void MazeGameController::WinMazeGame() {
    D::Info("You win!");
    isPlaying = false;
    if (auto* grandpa = grandpaController.get()) grandpa->StopMoving();
    if (auto* start = startTrigger.get()) start->gameObject().SetActive(false);
    SendWhileLive(Command::HellBombExplodeCommand());
}

}  // namespace Codes::Levels::L082::Container::ViewController
