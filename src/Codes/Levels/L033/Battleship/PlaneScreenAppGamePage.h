#pragma once
// The Game page of the seat-back screen: the battleship game against the passenger in the next
// seat. Opening the page starts the search for a match (Matchmaking); matchmakingTime later the
// game is set up (Setup), and gridInitDelay after that Adam's board is built, which hands Adam
// the first turn. When a side has lost all its ships the boards are cleared destroyGridDelay
// after the end and a new match is sought returnToMatchmakingDelay after it. Closing the page
// sets the game back to Inactive: everything the page still had pending for that game (the
// matchmaking wait, the board build, the clearing, the return to matchmaking) is cancelled and
// Adam's board shrinks away, so a closed page never starts or revives a game.
//
// The page counts Adam's sunk ships (the opponent counts its own) and declares AdamLose; the
// first win unlocks "L033_A1", and its line is logged when that unlock takes: at once, or, for
// an unlock the achievement manager keeps until its catalogue load ends, when the kept unlock
// lands (never for an unlock refused because the achievement was had already). Its peek area
// (cheatZoomTrigger) makes the camera look at the opponent's screen while the hand is over it;
// it is shown from a game's set-up until the page closes.
#include "Codes/Levels/L033/Battleship/BattleshipAccess.h"
#include "Codes/Levels/L033/Battleship/BattleshipBoard.h"
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenApp.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Modules::AchievementSystem {
class AchievementManager;
}

namespace Codes::Levels::L033::Battleship {

class PlaneScreenAppGamePage : public PlaneScreen::PlaneScreenAppPage {
public:
    ENGINE_TYPE_NAME(PlaneScreenAppGamePage)

    static constexpr const char* kAchievement = "L033_A1";

    PlaneScreenAppGamePage() { planeScreenPageType = Container::EPlaneScreenPageType::Game; }

    // Scene data.
    engine::Ref<BattleshipGridController> gridController;
    engine::Ref<engine::BoxCollider2D> cheatZoomTrigger;
    float matchmakingTime = 5.0f;
    float gridInitDelay = 2.0f;
    float destroyGridDelay = 2.0f;
    float returnToMatchmakingDelay = 3.0f;
    int numShips = 3;

    // Run time.
    int shipsLeft = 0;
    TesskUtil::Core::FluentExt::RxTimerInfo matchmakingTimer;

    void Start() override;
    void OpenPage(bool closeCurrent = true) override;
    void ClosePage() override;

    void OnCheatZoomEnter();
    void OnCheatZoomExit();
    bool IsCheatZoomAreaShown() const;

private:
    void OnGameStateChanged(Container::EGameState s);
    void OnSinkShip(Container::EPlayer owner);
    void BeginSetup();
    void HideCheatZoomTrigger();
    void CancelGameTimers();
    void UnlockOnFirstWin();
    void AwaitKeptUnlock(Modules::AchievementSystem::AchievementManager& manager);
    void LogUnlocked();
    bool unlockLogged_ = false;
    bool awaitingKeptUnlock_ = false;

    TesskUtil::Core::FluentExt::RxTimerInfo gridInitTimer_;
    TesskUtil::Core::FluentExt::RxTimerInfo destroyGridTimer_;
    TesskUtil::Core::FluentExt::RxTimerInfo returnTimer_;
};

}  // namespace Codes::Levels::L033::Battleship
