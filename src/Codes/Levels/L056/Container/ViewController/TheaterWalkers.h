#pragma once
// The level's scripted walkers and the street photo shoot.
//
// VickeyController: her walk into the theatre (enterDuration, 2 s) and on to the projection room
// (leaveDuration, 5 s): Walk, the facing locked right, a linear move of her world position, Idle
// on arrival, then the callback once.
//
// PhotographerController and PerformerController: the photographer and the street performer. Each
// comes in along its enter path (the path object's own world position, its waypoints, then
// standing spot 0), moves straight between the three standing spots and leaves along its leave
// path, destroyed at its end. The photographer wears "Bypasser_Female_Normal1" while she walks and
// "Bypasser_Female_Normal1_Back" while she stands; her arrivals call back once each.
//
// PhotographyController: 30 s after its first frame (whatever the level's state) the two come in;
// 2 s after the photographer stands at an area, Adam on that area's sign moves both on to the
// next area (mod 3, 2 s a step: 4 s back from area 2 to 0); elsewhere, both leave for good.
#include <functional>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L056/Container/WaitInTheaterContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenPath.h"

namespace Codes::Levels::L056::Container::ViewController {

using SpineController = Common::Characters::Spine::UnitDefaultSpineController;

class VickeyController : public WaitInTheaterDatingController {
public:
    ENGINE_TYPE_NAME(VickeyController)
    engine::Ref<SpineController> spineController;
    engine::Ref<engine::Transform> enterThearterPosition;
    engine::Ref<engine::Transform> projectionRoomPosition;
    float enterDuration = 2.0f;
    float leaveDuration = 5.0f;

    void MoveToThearter(std::function<void()> onComplete);
    void MoveToProjectionRoom(std::function<void()> onComplete);

private:
    void WalkTo(engine::Transform* target, float duration, std::function<void()> onComplete);
};

// The points of a walk along `path`: its own world position, then its waypoints; `end` last when
// given.
std::vector<engine::Vector3> WalkPoints(const engine::TweenPath* path, const engine::Transform* end);

class PhotographerController : public WaitInTheaterDatingController {
public:
    ENGINE_TYPE_NAME(PhotographerController)
    static constexpr const char* kWalkSkin = "Bypasser_Female_Normal1";
    static constexpr const char* kBackSkin = "Bypasser_Female_Normal1_Back";
    engine::Ref<SpineController> spineController;
    engine::Ref<engine::TweenPath> enterPath;
    engine::Ref<engine::TweenPath> leavePath;
    std::vector<engine::Ref<engine::Transform>> standingTransforms;

    void Enter(float duration, std::function<void()> onComplete);
    void GotoArea(int index, float duration, std::function<void()> onComplete);
    void Leave(float duration);

private:
    void Arrive(const std::function<void()>& onComplete);
};

class PerformerController : public WaitInTheaterDatingController {
public:
    ENGINE_TYPE_NAME(PerformerController)
    engine::Ref<SpineController> spineController;
    engine::Ref<engine::TweenPath> enterPath;
    engine::Ref<engine::TweenPath> leavePath;
    std::vector<engine::Ref<engine::Transform>> standingTransforms;

    void Enter(float duration);
    void GotoArea(int index, float duration);
    void Leave(float duration);
};

class PhotographyController : public WaitInTheaterDatingController {
public:
    ENGINE_TYPE_NAME(PhotographyController)
    engine::Ref<PhotographerController> photographer;
    engine::Ref<PerformerController> performer;
    std::vector<engine::Ref<engine::Transform>> standingSignTriggers;
    float incomeTime = 30.0f;
    float enterDuration = 2.0f;
    float leaveDuration = 2.0f;
    float toNextDuration = 2.0f;
    float shootDelayTime = 2.0f;
    // Run time.
    float arrivalTimer = 0.0f;
    bool isArrivalPending = true;
    int adamSignIndex = -1;
    int currentArea = 0;

    void Start() override;
    void UpdateArrivalTimer(float deltaTime);
    void OnSignEnter(int index) { adamSignIndex = index; }
    void OnSignExit(int index) {
        if (adamSignIndex == index) adamSignIndex = -1;
    }
    void ShootAsync();
    void GotoNextArea();

private:
    void CheckSign();
};

}  // namespace Codes::Levels::L056::Container::ViewController
