#pragma once
// The maze game: the match's maze collider entering the start area starts a game (grandpa
// follows with a countdown of timeLimit); touching a wall during a game loses it (and shakes the
// main camera), as does running out of time; the won game (the goal's fuse end lit, whether a
// game runs or not) stops grandpa with his win sign and takes the start area away for good.
#include "Codes/Levels/L082/Container/InStoryContainer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L082::Container::ViewController {

class GrandpaController;

class MazeGameController : public InStoryViewController {
public:
    ENGINE_TYPE_NAME(MazeGameController)

    // Scene data.
    engine::Ref<engine::Collider2D> startTrigger;
    engine::Ref<engine::Collider2D> matchTriggerForMazeGame;
    engine::Ref<GrandpaController> grandpaController;
    engine::Ref<engine::VirtualCamera> mainCam;
    float timeLimit = 30;
    // Run time.
    float elapsedTime = 0;
    bool isPlaying = false;

    void StartMazeGame();
    void OnMatchTouchWall(engine::Collider2D* wall);
    void LoseByWall();
    void LoseByTimeOut();
    void StopMazeGame();
    void WinMazeGame();
    void OnMazeGameWin();

    void Start() override;
    void Update() override;
};

}  // namespace Codes::Levels::L082::Container::ViewController
