#pragma once
// The cafeteria's kitchen side: the two cooks, the orange crates and their oranges.
//
// ServerController: the cook of one counter. A student (or Adam) arriving at his counter starts
// a serve; its delay is serveAdamDelay for Adam, the middle of the range in use for the next
// constantServeDelayCount other students, then a random one within it. At the start the right
// cook's range is the fast one and the left cook's the medium one; each change of the side Adam
// queues on (not its first value) makes the cook of that side slow and the other medium. When a
// serve ends he serves the food (the member leaves) and calls the next student callStudentDelay
// later. A start while a serve is still pending replaces it (one serve runs at a time).
//
// MovingServerController: the right-hand cook, who storms off when the crates topple: angry for
// angryTime, then he walks to exitTarget, stays away for timeBeforeReturnToCooking (counted at
// adamInGameTickMult while Adam serves burgers) and walks back; Adam still serving when the walk
// back begins is sent away kickOutDelay later. What he owed when he left (a serve or a call) he
// does once back, with an ordinary delay.
//
// OrangeCrateController / FallingOrange: the crates on Adam's way. His bumping into them (once,
// until the cook's countdown has ended) wobbles them, spins the pusher for pusherSpinTime,
// knocks the oranges out and sends ToppleCratesCommand; "L041_A1" unlocks achievementDelay later.
// The cook at his exit point sets them back ("TossBack": the oranges hidden at rest).
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L041/Container/WaitInCafeteriaContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L041::Interaction {
class CounterInteractable;
}

namespace Codes::Levels::L041::Container::ViewController {

class ServerController : public WaitInCafeteriaViewController {
public:
    ENGINE_TYPE_NAME(ServerController)
    enum class EServerState { ServingFood = 0, CallingStudent = 1 };
    static constexpr const char* WorkingAnimation = "Working";

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::ParticleSystem> cookingParticles;
    engine::Ref<Common::TweenAnim::IdleSwingControl> swingControl;
    EQueueSide side = EQueueSide::Left;
    MorvLib::Types::MinMaxFloat slowServeDelayRange{15.0f, 25.0f};
    MorvLib::Types::MinMaxFloat mediumServeDelayRange{10.0f, 15.0f};
    MorvLib::Types::MinMaxFloat fastServeDelayRange{5.0f, 10.0f};
    float serveAdamDelay = 3.0f;
    float callStudentDelay = 1.5f;
    int constantServeDelayCount = 4;
    float swingFadeTime = 1.0f;
    // Run time.
    MorvLib::Types::MinMaxFloat serveDelayRange;
    int constantServesLeft = 0;
    EServerState state = EServerState::ServingFood;
    TesskUtil::Core::FluentExt::RxTimerInfo serveTimer;
    bool serveTimerPending = false;

    void Start() override;
    virtual void StartServing(bool forAdam);
    // The delay of a serve now (for Adam, or the next of another student), counting it.
    float NextServeDelay(bool forAdam);

protected:
    virtual void OnServerStart() {}
    virtual void OnFoodServed() {}
    void FinishServing();
    void StartCallingStudent();
    void CancelServeTimer();
    void FadeSwing(float to, engine::Ease ease);
    void PlayWorking();

private:
    // The serve's Info line, written into kept room.
    std::string serveLine_;
};

class MovingServerController : public ServerController {
public:
    ENGINE_TYPE_NAME(MovingServerController)
    static constexpr const char* AngryAnimation = "Angry";

    // Scene data.
    engine::Ref<engine::Transform> serverFigure;
    engine::Ref<engine::Transform> exitTarget;
    engine::Ref<engine::SpringJoint2D> springJoint;
    engine::Ref<Interaction::CounterInteractable> counterInteractable;
    float angryTime = 2.0f;
    float walkSpeed = 3.0f;
    float timeBeforeReturnToCooking = 24.0f;
    float adamInGameTickMult = 0.2f;
    float kickOutDelay = 2.0f;
    // Run time.
    float timeLeftBeforeReturn = 0.0f;
    bool tickTimer = false;
    float tickMult = 1.0f;
    bool inStation = true;
    engine::Vector3 stationPosition;
    TesskUtil::Core::FluentExt::RxTimerInfo kickOutTimer;
    bool kickOutPending = false;

    void StartServing(bool forAdam) override;
    // The handlers (public for tests).
    void OnAdamStateChanged(EAdamState adamState);
    void OnCratesToppled();
    void TickReturnTimer(float seconds);

protected:
    void OnServerStart() override;
    void OnFoodServed() override;

private:
    void WalkToExit();
    void OnReachedExit();
    void WalkBackToStation();
    void OnArrivedAtStation();
    void CancelKickOut();
    void ShowCounter(bool shown);
};

class FallingOrange : public engine::Component {
public:
    ENGINE_TYPE_NAME(FallingOrange)
    engine::Ref<engine::Rigidbody2D> orangeRigidbody;
    engine::Vector3 startLocalPosition;

    void Start() override { startLocalPosition = transform().localPosition(); }
    void Activate();
    void Deactivate();
};

class OrangeCrateController : public WaitInCafeteriaViewController {
public:
    ENGINE_TYPE_NAME(OrangeCrateController)
    // Scene data.
    engine::Ref<engine::Collider2D> crateCollider;
    engine::Ref<engine::Rigidbody2D> orangePusher;
    engine::Ref<engine::Animator> crateAnimator;
    std::vector<engine::Ref<FallingOrange>> fallingOranges;
    float pusherAngularVelocity = -50.0f;
    float pusherSpinTime = 3.0f;
    float achievementDelay = 3.0f;
    // Run time.
    bool toppled = false;
    engine::Quaternion pusherStartRotation;

    void Start() override;
    void Topple();
    void OnStartTossBack();

private:
    void StopPusher();
};

}  // namespace Codes::Levels::L041::Container::ViewController
