#pragma once
// The bus-driving game on the game page: a bus on an endless desert road that drifts to one side.
//
// BusSteeringGameController follows CarGameRunning (its first delivery included: at load the game
// is not running, so the game-over presentation runs once then). A start puts the road in the
// middle, scrolls it at 200 at once, resets the countdowns (the insect at 240 s, the finish at
// 480 s), the windshield and the odometer, plays `SoundEvent::L052_BusGame_Start` and the bus game's music `SoundEvent::L052_Music_BusGame`, and
// logs "Start Game!". Each running frame, in order: steering pulls the road by -steerSpeed x dt
// (the wheel turning to -30 degrees), else it drifts by +autoTiltSpeed x dt (the wheel back to 0);
// a road x strictly above offRoadLeft (26) or below offRoadRight (-26) ends the game; the insect
// countdown; the finish countdown (isFinished, then the end). An end stops the road and the
// odometer, pops its panel (game over or finish), plays `SoundEvent::L052_BusGame_End` and the end music `SoundEvent::L052_Music_BusGameEnd` and
// logs "Game Over!" or "Game Finish!"; a finish then unlocks "L052_A2".
//
// BusGameRepeatScroll: the road's segments scroll along x at scrollSpeed and wrap by the strip's
// whole width once wholly past the boundary they move towards, their sorting order shifted by the
// segment count (restored after that many wraps). BusSteeringGameMileageController: the odometer,
// "<mspace=0.7em>" + the whole miles ("0000"), from 7028 after a reset; its last digit rolls on two
// plates (plate 0 the even digits, plate 1 the odd), one step every spacing / rotateSpeed seconds.
#include <array>
#include <string>
#include <vector>

#include "Codes/Levels/L052/Container/WaitForDownloadContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L052::Container::ViewController {

class BusGameRepeatScroll : public engine::Component {
public:
    ENGINE_TYPE_NAME(BusGameRepeatScroll)
    std::vector<engine::Ref<engine::Transform>> mapSegList;
    std::vector<float> mapWidthList;
    bool firstInTheListIsForemost = true;
    float leftBoundary = -100.0f;
    float rightBoundary = 100.0f;
    float scrollSpeed = 5.0f;
    float totalWidth = 0.0f;
    int segmentCount = 0;
    std::vector<engine::Ref<engine::SortingGroup>> sortingGroups;
    std::vector<int> initialSortingOrders;
    int wrapCount = 0;

    void Start() override;
    void Update() override;
    void Step(float deltaTime);
    // The ease is not applied: the road's speed changes linearly.
    void SetScrollSpeed(float speed, float duration, float delay, engine::Ease ease);

private:
    engine::Tween speedTween_;
};

class BusSteeringGameMileageController : public WaitForDownloadViewController {
public:
    ENGINE_TYPE_NAME(BusSteeringGameMileageController)
    engine::Ref<engine::WorldText> mileageText;
    std::array<engine::Ref<engine::WorldText>, 2> digits;
    float rotateSpeed = 1.0f;
    int startMileage = 7028;
    std::array<engine::Vector3, 2> initialRollerPositions{};
    float currentMileage = 0.0f;
    std::array<engine::Ref<engine::Transform>, 2> digitRollers;
    std::array<int, 2> digitValues{0, 1};
    float rollerSpacing = 0.0f;
    float wrapHeight = 0.0f;
    bool isStopped = true;
    std::string mileagePrefix = "<mspace=0.7em>";

    void Start() override;
    void Update() override;
    void Step(float deltaTime);
    void Reset();
    void StartCount() { isStopped = false; }
    void StopCount() { isStopped = true; }

private:
    void WriteMileage();
    void ShowDigit(int plate);
    bool started_ = false;
    std::string mileageBuffer_;
};

class BusSteeringGameController : public WaitForDownloadViewController {
public:
    ENGINE_TYPE_NAME(BusSteeringGameController)
    // Scene data.
    engine::Ref<engine::Transform> mapLocator;
    engine::Ref<engine::Transform> busWheel;
    engine::Ref<BusGameRepeatScroll> repeatScroll;
    engine::Ref<engine::Transform> gameOverPanel;
    engine::Ref<engine::Transform> gameFinishPanel;
    engine::Ref<engine::Animator> bugAnimator;
    engine::Ref<BusSteeringGameMileageController> busSteeringGameMileageController;
    // Run time.
    float offRoadLeft = 26.0f;
    float offRoadRight = -26.0f;
    float steerSpeed = 50.0f;
    float autoTiltSpeed = 10.0f;
    float bugHitCountdown = 240.0f;
    float finishCountdown = 480.0f;
    float panelPopScale = 1.4f;
    std::string hitParameterName = "IsHit";
    bool isFinished = false;

    void Start() override;
    void OnRunningChanged(bool running);
    void StartGame();
    void StepGame(float deltaTime);
    void GameOver();
    void FinishGame();

private:
    void EndPresentation(engine::Transform* panel);
};

}  // namespace Codes::Levels::L052::Container::ViewController
