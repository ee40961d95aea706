#pragma once
// The claw machine game. W/S steer the carriage into the depth of the machine (drawn as an
// oblique shift up and right), A/D sideways, 0.1 of the range a frame; the interaction press
// drops the claw: the fingers open, the claw wraps around the row at its depth and goes down that
// row's length over 2 s; at the bottom, or when a doll touches its tip, it closes, waits 1 s,
// rises over 2 s, fixes the doll it holds to its body, returns to its rest while the depth eases
// back to 0, opens over the chute, and 0.5 s later hands the screen back to Adam
// (Normal, ClawGame). Dolls reaching the chute's bottom are collected (destroyed).
//
// Only the rows that contain the claw's depth take part in the physics: the others' bodies are
// kinematic and their colliders off (a disabled body would have no contacts at all). A body of
// the claw that a collision meets becomes dynamic.
//
// Mended: a depth that no row contains lowers the claw by nothing, so the grab still runs and the
// game can be left; a grab runs once a drop, so a doll touching the tip before the lowering
// starts makes one grab, one return and one hand-back; a doll fixed to the claw is taken out of its
// row, so a back-row doll is not switched off in mid-air when the depth eases back to 0.
#include <vector>

#include "Codes/Levels/L056/Container/WaitInTheaterContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L056::Container::ViewController {

enum class ClawState { Fixed = 0, Down = 1, Up = 2 };
ENGINE_ENUM_NAMES(ClawState, "Fixed", "Down", "Up")

struct ClawGameLayerData {
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    std::vector<engine::Ref<engine::Rigidbody2D>> rb2ds;
    float clawDownLength = 0.0f;
    int clawSortLayer = 0;
    float minOffset = 0.0f;
    float maxOffset = 0.0f;

    // max >= v and (v > min, or min = 0 and v = 0).
    bool Contains(float v) const { return maxOffset >= v && (v > minOffset || (minOffset == 0.0f && v == 0.0f)); }
};

class ClawGameController : public WaitInTheaterDatingController,
                           public virtual Modules::InputSystem::Actor::Base::IInputPressControlActor,
                           public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(ClawGameController)
    engine::Ref<Modules::InputSystem::GameInput> gameInput;
    engine::Ref<engine::Transform> claw;
    engine::Ref<engine::Transform> clawHit;
    engine::Ref<engine::Transform> clawHoldCol;
    std::vector<engine::Ref<engine::HingeJoint2D>> clawHinges;
    std::vector<engine::Ref<engine::Rigidbody2D>> clawrb2ds;
    std::vector<ClawGameLayerData> layerDatas;
    engine::Ref<engine::Transform> holdonTrigger;
    engine::Ref<engine::Transform> incomeTrigger;
    std::vector<engine::Ref<engine::SpriteRenderer>> clawFrontRenders;
    std::vector<engine::Ref<engine::SpriteRenderer>> clawBackRenders;
    engine::Ref<engine::Rigidbody2D> dollConnectedBody;
    float maxVerticalOffset = 0.0f;
    float maxHorizontalOffset = 0.0f;
    float verticalMoveSpeed = 0.1f;
    float horizontalMoveSpeed = 0.1f;
    float clawOpenMotor = 300.0f;
    float clawCloseMotor = 300.0f;
    // Run time.
    float verticalValue = 0.0f;
    float horizontalValue = 0.0f;
    float verticalInput = 0.0f;
    float horizontalInput = 0.0f;
    engine::Vector3 originLocalPosition;
    ClawState clawState = ClawState::Fixed;
    engine::JointMotor2D closeMotorA, closeMotorB, openMotorA, openMotorB;
    engine::Ref<engine::GameObject> heldDoll;
    int grabsStarted = 0;

    void Start() override;
    void OnEnable() override { UpdateActiveLayer(); }
    void OnStartPerformUp(bool pressed) override { Steer(verticalInput, 1.0f, pressed); }
    void OnStartPerformDown(bool pressed) override { Steer(verticalInput, -1.0f, pressed); }
    void OnStartPerformRight(bool pressed) override { Steer(horizontalInput, 1.0f, pressed); }
    void OnStartPerformLeft(bool pressed) override { Steer(horizontalInput, -1.0f, pressed); }
    void OnStartPerformInteraction(bool pressed) override;

    // The steps (public for tests).
    void UpdateClaw();
    void UpdateActiveLayer();
    void OnClawHit();
    void OnGameStateChanged(GameState state);
    // The first row that contains `v`, or null.
    const ClawGameLayerData* RowAt(float v) const;
    static bool IsDoll(const engine::Collider2D* collider);
    // Takes a doll out of its row's bodies and colliders (once it is fixed to the claw).
    void LeaveRow(engine::GameObject& doll);

private:
    static void Steer(float& axis, float value, bool pressed) {
        if (pressed) axis = value;
        else if (axis == value) axis = 0.0f;
    }
    void DropClaw();
    void LowerClaw();
    void StartGrab();
    engine::Task<> GrabAsync();
    engine::Tween MoveClawY(engine::Transform& head, float to, float duration);
    void SetMotors(const engine::JointMotor2D& a, const engine::JointMotor2D& b);
    void PlaceCarriage();
};

}  // namespace Codes::Levels::L056::Container::ViewController
