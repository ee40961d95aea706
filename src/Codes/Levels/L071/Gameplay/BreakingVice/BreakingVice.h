#pragma once
// The vices and the prohibition signs of the breaking-a-vice resolution. A vice wanders its
// field on a navigation agent: a pause of 1 to 3 s, a move of 3 to 5 units in a random
// direction, a pause again, the next pause counted from the end of each move (the agent always
// reports it, reached or not). A sign dropped on the field warns for warningTime (a vice coming
// into its warning area, or standing in it, runs 5 to 8 units off at evade speed), then opens its
// capture area for captureTime (a vice inside is caught for good) and stays as an obstacle the
// vices walk around.
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L071::Gameplay::BreakingVice {

class EvasiveVice : public engine::Component {
public:
    ENGINE_TYPE_NAME(EvasiveVice)
    engine::Ref<engine::NavAgent2D> navAgent;
    engine::Ref<engine::SpriteRenderer> defaultIcon;
    engine::Ref<engine::SpriteRenderer> capturedIcon;
    float idleMoveSpeed = 5.0f;
    float evadeMoveSpeed = 16.0f;
    MorvLib::Types::MinMaxFloat idleMoveDist{3.0f, 5.0f};
    MorvLib::Types::MinMaxFloat evadeMoveDist{5.0f, 8.0f};
    MorvLib::Types::MinMaxFloat idleTimeRange{1.0f, 3.0f};
    bool captured = false;
    engine::Disposable idleMoveTimer;

    void StartMoving();
    void StopMoving();
    void EvadeMove();
    void GetCaptured();
    bool IsCaptured() const { return captured; }

private:
    void ScheduleIdleMove();
    void IdleMove();
    void MoveBy(float speed, const MorvLib::Types::MinMaxFloat& distance);
    void OnMoveEnded(bool reached);
};

class InterdictionSymbol : public engine::Component {
public:
    ENGINE_TYPE_NAME(InterdictionSymbol)
    engine::Ref<engine::Transform> navObstacleGroup;
    engine::Ref<engine::Transform> navIconTransform;
    engine::Ref<engine::SpriteRenderer> navIconRenderer;
    engine::Ref<engine::Collider2D> warningTrigger;
    engine::Ref<engine::Collider2D> captureTrigger;
    float warningTime = 1.0f;
    float captureTime = 0.3f;

    void Start() override;
    void OnDestroy() override;

private:
    void OnWarningTriggerEnter(EvasiveVice& vice);
    void OnCaptureTriggerEnter(EvasiveVice& vice);
    void PlayWarning();
    void OnWarningEnded();
    void OpenCaptureWindow();
    void CloseCaptureWindow();
    int Listen(engine::Collider2D* trigger, bool capture);
    engine::Ref<engine::Collider2D> warningListened_, captureListened_;
    int warningId_ = -1, captureId_ = -1;
};

}  // namespace Codes::Levels::L071::Gameplay::BreakingVice
