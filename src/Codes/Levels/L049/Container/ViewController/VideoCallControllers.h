#pragma once
// The view controllers of L049: the phone's flipping picture and the room's three hidden moments.
//
// FlipScreenController (on the phone's picture): on every IsFrontCamera value (the current one at
// its start, then each change) it squeezes to flipSize over flipDuration / 6, grows back to 1 over
// flipDuration / 6 after a delay of flipDuration * 5 / 6 (both in-out cubic), and turns to local
// angles (0, 0, 0) for the front camera, (0, 180, 0) for the back one, over flipDuration.
//
// PumpkinTrigger (on the pumpkin's area): flips made while the phone is inside the area count; a
// run of fastFlipCount flips, no two further apart than flipIntervalMax, that lands on the front
// camera starts the pumpkin moment: ShowPumpkinHeadCommand, the spooky backdrops, speed lines and
// Adam's pumpkin head shown; showDuration later the black overlay flashes (on, off, on at 0.1 s
// steps) and at 0.3 s into the flash the overlay, backdrops and speed lines go, then
// HidePumpkinHeadCommand and "L049_A1". Adam keeps the pumpkin head. During a run, every frame,
// the pumpkin and its backdrop fade over 0.2 s towards (fastFlipCount - count - 1) /
// (fastFlipCount - 1), kept within 0 and 1 (0 when a scene asks for one flip or fewer); a pause of
// flipIntervalMax ends the run and brings them back to full. The phone's screen area over the
// pumpkin stops its shaking ("IsShaking" false) and leaving it starts it again. Once the moment
// has come the trigger is done for good.
//
// JohnnyTrigger (on Johnny's area): when the flow enters "End" with the phone inside the area and
// the back camera on, Johnny waves into the call and "L049_A0" is unlocked.
//
// SantaClausController (on Santa's area, which passes the window): caught on the back camera,
// inside the phone's screen area and the window's area together for holdTime without a break,
// "L049_A2" is unlocked, once.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L049/Container/WaitForVideoCallContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L049::Container::ViewController {

class FlipScreenController : public WaitForVideoCallViewController {
public:
    ENGINE_TYPE_NAME(FlipScreenController)

    float flipSize = 0.9f;
    float flipDuration = 0.2f;

    void Start() override;
    void FlipScreen(bool isFrontCamera);
};

class PumpkinTrigger : public WaitForVideoCallViewController {
public:
    ENGINE_TYPE_NAME(PumpkinTrigger)

    static constexpr float kFadeTime = 0.2f;
    static constexpr float kFlashStep = 0.1f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> pumpkin;
    engine::Ref<engine::SpriteRenderer> pumpkinBg;
    engine::Ref<engine::SpriteRenderer> pumpkinAdamHead;
    engine::Ref<engine::SpriteRenderer> spookyBg;
    engine::Ref<engine::SpriteRenderer> bgBehindPhone;
    engine::Ref<engine::SpriteRenderer> speedLine;
    engine::Ref<engine::SpriteRenderer> blackOverlay;
    engine::Ref<engine::Animator> animator;
    int fastFlipCount = 5;
    float flipIntervalMax = 0.2f;
    float showDuration = 1.0f;
    // Run time.
    int fastFlipCounter = 0;
    float timeSinceLastFlip = 0.0f;
    bool isCountingFlips = false;
    bool isPhoneInside = false;
    bool isTriggered = false;

    void Start() override;
    void Update() override { Tick(engine::Time::deltaTime()); }

    // The steps (public for tests).
    void OnCameraFlipped(bool isFrontCamera);
    void Tick(float deltaTime);
    void OnContactBegin(engine::Collider2D* other);
    void OnContactEnd(engine::Collider2D* other);
    void ShowPumpkinHead();
    // The pumpkin's alpha after `count` flips of a run.
    float TargetAlpha(int count) const;

private:
    void FadePumpkin(float alpha);
    void StartFlash();
    void EndMoment();
};

class JohnnyTrigger : public WaitForVideoCallViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(JohnnyTrigger)

    // Scene data.
    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> johnnySpine;
    // Run time.
    bool isPhoneInside = false;

    void Start() override;
    void OnEndEnter() override;
    void OnContactBegin(engine::Collider2D* other);
    void OnContactEnd(engine::Collider2D* other);
};

class SantaClausController : public WaitForVideoCallViewController {
public:
    ENGINE_TYPE_NAME(SantaClausController)

    float holdTime = 0.5f;
    float heldTime = 0.0f;
    bool isInPhoneScreen = false;
    bool isInWindowArea = false;
    bool isUnlocked = false;

    void Start() override;
    void Update() override { Tick(engine::Time::deltaTime()); }
    void Tick(float deltaTime);
    void OnContactBegin(engine::Collider2D* other);
    void OnContactEnd(engine::Collider2D* other);
};

}  // namespace Codes::Levels::L049::Container::ViewController
