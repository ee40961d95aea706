#pragma once
// The box on the meeting-room floor that hides a cat. Holding the laser dot over the box for
// holdTime brings the cat out ("Show cat!", `SoundEvent::L069_Cat_Show`): its paw swipes after the
// dot whenever it is attackDistance or more away, and the box shakes with each move
// (`SoundEvent::L069_Box_Shake`). achievementDelay after a showing "L069_A2" unlocks (even if the
// cat has hidden by then). The dot leaving, or the control leaving the pointer, hides the cat
// ("Hide cat!"); taking the pointer up again with the dot still over the box starts the hold anew.
// Only a dot that is still over the box can bring the cat out again, so a restore without it never
// shows the cat frame after frame.
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L069::Gameplay::Triggers {

class CatBoxTrigger : public Container::DailyMeetingViewController {
public:
    ENGINE_TYPE_NAME(CatBoxTrigger)

    // Scene data.
    engine::Ref<engine::Transform> boxPivot;
    engine::Ref<engine::Transform> pawLocator;
    float pawAttackDuration = 0.05f;
    float holdTime = 1.0f;
    float attackDistance = 0.2f;
    float achievementDelay = 2.0f;
    // Run time.
    engine::Vector3 pawRestPosition{0, 0, 0};
    float dotHoldTimer = 0.0f;
    bool isDotInside = false;
    bool isCatOut = false;
    engine::Ref<engine::Transform> laserDot;
    bool wasDotInsideBeforeSwitch = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void OnPlayerControlTypeChanged(EPlayerControlType type);
    void ShowCat();
    void HideCat();

private:
    void AttackDot();
    void ShakeBox();
};

}  // namespace Codes::Levels::L069::Gameplay::Triggers
