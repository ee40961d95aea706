#pragma once
// The rest of the call screen: the filter charge meter, Vickey's hand and the cat ear.
//
// ClickCountController: each filter change adds clickIncrease (0.1) to clickValue, which drains
// by autoDecrease (0.1) a second; the glow's alpha is the charge and its "_SpeedLineRemap"
// 0.33 + 0.67 x the charge. A change that brings it to 1 starts the face dance, shows the backdrop
// at once and flashes the glow; while that dance runs the meter neither charges nor drains. Every
// end of a dance ("End and hide bg light") fades the backdrop out over 0.5 s and empties the meter.
// Once the call has connected ("End") the meter charges no more, so Vickey's presses that turn the
// filter back to Normal never start a dance during the ending.
//
// VickeyHandController: on "End" with a filter other than Normal on, the hand travels to the filter
// button (moveDuration, in-out cubic) and presses it 4 - filter times, clickDuration apart (each
// press cycles the filter at its middle), goes back, and "L104_A0" is unlocked clickDuration x
// presses after it reached the button.
//
// CatEarTrigger: the player's hand held in the area for holdDuration without a break while the
// advert group's animator (layer 0) plays adsIdleStateName unlocks "L104_A1", once.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L104/Container/CeremonyInvitationContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L104::Container::ViewController {

class ClickCountController : public CeremonyInvitationViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(ClickCountController)
    static constexpr const char* kSpeedLineRemap = "_SpeedLineRemap";

    engine::Ref<engine::SpriteRenderer> light;
    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::SpriteRenderer> bgLight;
    float clickIncrease = 0.1f;
    float autoDecrease = 0.1f;
    float clickValue = 0.0f;
    bool isFaceDanceStarted = false;
    // The call has connected: filter changes charge nothing any more.
    bool isCallConnected = false;

    void Start() override;
    void Update() override;
    void OnEndEnter() override { isCallConnected = true; }
    // The steps (public for tests).
    void Drain(float deltaTime);
    void OnFilterChanged(EFilterType filter);
    void StartFaceDance();
    void OnEndFaceDance();
    void HideBackgroundLight();

private:
    void SetRemap(float value);
};

class VickeyHandController : public CeremonyInvitationViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(VickeyHandController)

    engine::Ref<engine::Transform> targetButton;
    engine::Ref<engine::Transform> finger;
    float moveDuration = 1.0f;
    float clickRotate = 4.0f;
    float clickDuration = 0.2f;
    engine::Vector3 originLocalPosition;
    int pressCount = 0;

    void Start() override;
    void OnEndEnter() override;
    // Run when the hand has reached the button (public for tests).
    void PressFilterButton();
};

class CatEarTrigger : public CeremonyInvitationViewController {
public:
    ENGINE_TYPE_NAME(CatEarTrigger)

    engine::Ref<engine::Animator> adsAnimator;
    float holdDuration = 1.0f;
    float holdTimer = 0.0f;
    bool isInTrigger = false;
    bool isUnlocked = false;
    std::string adsIdleStateName = "ANM_AdsGroup_Idle";

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Update() override;
    // The hold step (public for tests).
    void Hold(float deltaTime);

private:
    bool IsPlayerHand(engine::Collider2D& other) const;
};

}  // namespace Codes::Levels::L104::Container::ViewController
