/*
 * Wires the buttons and the touch area once in Start, then translates each trigger event into a
 * call on the executor. A press needs both a canvas camera and a local point in the touch area,
 * and is dropped when either is lacking. Drags and releases skip those checks, because the
 * executor itself drops the ones that follow no accepted press.
 */
#include "Codes/Modules/MobileInteraction/MobileInteractionSystem.h"

#include "Codes/Modules/MobileInteraction/Configs/ScreenVirtualJoystickConfig.h"
#include "Codes/Modules/MobileInteraction/Joystick/ScreenVirtualJoystick.h"
#include "Codes/Modules/MobileInteraction/JoystickEventExecutor.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/scene/RectTransform.h"

namespace Codes::Modules::MobileInteraction {

void MobileInteractionSystem::Start() {
    // Looked up before BindJoystickArea runs, which adds no entries while the trigger is null.
    if (clickJoystickRectButton) joystickAreaTrigger = clickJoystickRectButton->gameObject().GetComponent<engine::EventTrigger>();
    if (uiPanel) uiPanel->SetActive(engine::Application::isMobilePlatform());
    BindShowEffectButtons();
    BindJoystickArea();
}

// Does nothing off mobile platforms, so the panel stays hidden as Start left it.
void MobileInteractionSystem::Open() {
    if (!engine::Application::isMobilePlatform()) return;
    if (uiPanel) uiPanel->SetActive(true);
}

void MobileInteractionSystem::Close() {
    if (!engine::Application::isMobilePlatform()) return;
    // A finger still down when the panel goes would leave the stick deflected (the actor walking
    // on) with no release ever reaching it.
    if (joystickEventExecutor) joystickEventExecutor->CancelTouch();
    if (uiPanel) uiPanel->SetActive(false);
}

void MobileInteractionSystem::BindShowEffectButtons() {
    for (auto& ref : showEffectButtons) {
        if (!ref) continue;
        engine::Button* button = ref.get();
        // Clearing first means that a button listed twice, or bound again, still ends up with one
        // listener.
        button->onClick.RemoveAllListeners();
        // The lambda holds the button pointer by value, so it does not depend on the loop variable
        // or on the vector keeping its storage.
        button->onClick.AddListener(*this, [this, button] { OnShowEffectButtonClicked(*button); });
    }
}

void MobileInteractionSystem::BindJoystickArea() {
    if (joystickAreaTrigger) {
        // Drops whatever entries the trigger already held, so each event reaches its handler here
        // once.
        joystickAreaTrigger->triggers.clear();
        joystickAreaTrigger->AddEntry(engine::EventTriggerType::PointerDown, *this,
                                      [this](engine::BaseEventData& e) { OnJoystickAreaPointerDown(e); });
        joystickAreaTrigger->AddEntry(engine::EventTriggerType::Drag, *this,
                                      [this](engine::BaseEventData& e) { OnJoystickAreaDrag(e); });
        joystickAreaTrigger->AddEntry(engine::EventTriggerType::PointerUp, *this,
                                      [this](engine::BaseEventData& e) { OnJoystickAreaPointerUp(e); });
    }
    if (joystickConfig && joystickEventExecutor) {
        // The copy rebuilds the stick's direction table, whichever of the two starts first.
        if (auto* stick = joystickEventExecutor->gameObject().GetComponentInChildren<Joystick::ScreenVirtualJoystick>())
            stick->ApplyConfig(*joystickConfig);
    }
}

engine::Camera* MobileInteractionSystem::GetCanvasSpaceCamera() const {
    if (!clickJoystickRectButton) return nullptr;
    auto* canvas = clickJoystickRectButton->gameObject().GetComponentInParent<engine::Canvas>();
    // A canvas in another render mode gives null just as a missing canvas does, and so does a null
    // worldCamera; callers cannot tell these cases apart.
    if (!canvas || canvas->renderMode() != engine::RenderMode::ScreenSpaceCamera) return nullptr;
    return canvas->worldCamera();
}

void MobileInteractionSystem::OnJoystickAreaPointerDown(engine::BaseEventData& eventData) {
    auto* pointer = dynamic_cast<engine::PointerEvent*>(&eventData);
    if (!pointer || !joystickEventExecutor || !clickJoystickRectButton) return;
    engine::Camera* camera = GetCanvasSpaceCamera();
    if (!camera) return;
    engine::Vector2 local;
    // The result is in the touch area's own space, which is the space the executor's base is
    // positioned in, so it can be passed on unchanged.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickJoystickRectButton, pointer->position,
                                                                          camera, local))
        return;
    joystickEventExecutor->ExecutePointerDown(*pointer, local.x, local.y);
}

void MobileInteractionSystem::OnJoystickAreaDrag(engine::BaseEventData& eventData) {
    auto* pointer = dynamic_cast<engine::PointerEvent*>(&eventData);
    if (!pointer || !joystickEventExecutor) return;
    joystickEventExecutor->ExecuteDragging(*pointer);
}

// Asks for no camera or touch area, so a release still ends the touch if either has gone since the
// press.
void MobileInteractionSystem::OnJoystickAreaPointerUp(engine::BaseEventData& eventData) {
    auto* pointer = dynamic_cast<engine::PointerEvent*>(&eventData);
    if (!pointer || !joystickEventExecutor) return;
    joystickEventExecutor->ExecutePointerUp(*pointer);
}

}  // namespace Codes::Modules::MobileInteraction
