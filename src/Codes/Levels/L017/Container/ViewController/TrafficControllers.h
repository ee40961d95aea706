#pragma once
// The free-flowing traffic on the upper lanes of the street, and the same traffic seen through
// the car window.
//
// UpSideCarsGenerator: each frame, unless the street camera is on the family car (Car, when the
// countdown pauses too), spawnCarTimer counts down; when it runs out the next interval is drawn
// (the overshoot dropped), then a batch size (Max excluded), the window view gets that many cars,
// and each upper-lane car takes a start point of its own (redrawn while used in the batch), a
// template (repeats allowed) and a speed, and is launched. A batch larger than there are start
// points or window lanes is cut to fit, so the redraw of a used one always ends.
//
// UpSideCarMovement: a launched car drives at its speed to its recorded start x - 80 (the first
// launch comes before its set-up has recorded the start, so it aims at x -80 of the generator's
// space); 5 s after the run it is destroyed, after setting down Adam if it still carries him.
// The Car camera stops it where it is; leaving Car relaunches it (at 25 when its speed is 0)
// unless it has arrived.
//
// WindowViewCarsGenerator: from "Introduction" on, three lanes below the window view's right end,
// carLaneDistance apart; each car of a batch takes a lane of its own, sorted by lane, and crosses
// the view (viewWidth / speed s, in-out cubic), then is destroyed.
//
// WindowViewCarWheelRotation: its two wheels turn rotateSpeed degrees a second.
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L017::Container::ViewController {

class WindowViewCarsGenerator : public engine::Component,
                                public Container::WaitForTrafficContainerUser,
                                public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(WindowViewCarsGenerator)
    static constexpr int kLanes = 3;

    engine::Ref<engine::Transform> leftMost;
    engine::Ref<engine::Transform> rightMost;
    engine::Ref<engine::Transform> streetView;
    // The templates (each root carries a sorting group).
    std::vector<std::shared_ptr<engine::Prefab>> carTemplates;
    MorvLib::Types::MinMaxFloat carSpeedRange{4.0f, 6.0f};
    float carLaneDistance = 0.8f;
    std::vector<engine::Vector2> lanePositions;
    float viewWidth = 0.0f;
    bool isReady = false;

    void Start() override;
    void OnIntroductionEnter() override;
    // Starts `count` cars across the view (at most one a lane); nothing before "Introduction".
    void SpawnCars(int count);
};

class UpSideCarsGenerator : public engine::Component, public Container::WaitForTrafficContainerUser {
public:
    ENGINE_TYPE_NAME(UpSideCarsGenerator)

    std::vector<std::shared_ptr<engine::Prefab>> carTemplates;
    engine::Ref<engine::Transform> startPointsParent;
    engine::Ref<WindowViewCarsGenerator> windowViewCarsGenerator;
    MorvLib::Types::MinMaxFloat spawnCarTimerRange{3.0f, 5.0f};
    MorvLib::Types::MinMaxFloat carSpeedRange{8.0f, 12.0f};
    MorvLib::Types::MinMaxInt carNumberRangeEverySpawn{1, 3};
    float spawnCarTimer = 2.0f;
    std::vector<engine::Ref<engine::Transform>> startPoints;

    void Start() override;
    void Update() override { Step(engine::Time::deltaTime()); }
    // One frame of the generator.
    void Step(float dt);
    // The start points taken by the last batch, in launch order (for tests).
    const std::vector<int>& LastBatchStartPoints() const { return lastBatch_; }

private:
    std::vector<int> lastBatch_;
};

class UpSideCarMovement : public WaitForTrafficViewController {
public:
    ENGINE_TYPE_NAME(UpSideCarMovement)
    bool hasArrived = false;
    float startLocalX = 0.0f;
    float speed = 0.0f;
    ECameraPosition lastCameraPosition = ECameraPosition::Up;

    void Start() override;
    void Launch(float launchSpeed);
    void OnCameraPositionChanged(ECameraPosition position);
};

class WindowViewCarWheelRotation : public engine::Component {
public:
    ENGINE_TYPE_NAME(WindowViewCarWheelRotation)
    engine::Ref<engine::Transform> wheel1;
    engine::Ref<engine::Transform> wheel2;
    float rotateSpeed = 200.0f;
    void Update() override;
};

}  // namespace Codes::Levels::L017::Container::ViewController
