/*
 * Keeps a panel button's colour and its `pressed` flag in step. Start subscribes to the model's
 * floor and to the game reset; Light and Reset are the two places where colour and flag change, so
 * the other methods go through them. A floor is matched by casting the button type to int, which
 * makes the enum's values floor numbers.
 */
#include "Codes/Levels/L066/Container/ViewController/ElevatorButton.h"

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

namespace Codes::Levels::L066 {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void ElevatorButton::Start() {
    if (auto* model = Model()) model->CurrentFloor.Subscribe(*this, [this](int floor) { OnFloorChanged(floor); });
    // This must give the same starting look as OnElevatorGameReset, so change the two together.
    if (buttonType == ElevatorButtonType::F12) Light();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<ElevatorGameResetEventArgs>::Create(this, [this](Sender, const ElevatorGameResetEventArgs&) { OnElevatorGameReset(); }));
}

void ElevatorButton::Light() {
    if (auto* r = spriteRenderer.get()) r->SetColor(pressedColor);
    pressed = true;
}

void ElevatorButton::Press() {
    if (!pressed) Light();
}

void ElevatorButton::PressAndDelayReset(float delay) {
    if (pressed) return;
    Light();
    RxTimerExtension::AttachRxTimer(*this, delay, [this] { Reset(); });
}

void ElevatorButton::Reset() {
    if (auto* r = spriteRenderer.get()) r->SetColor(normalColor);
    pressed = false;
}

void ElevatorButton::OnFloorChanged(int floor) {
    if (floor == static_cast<int>(buttonType) && pressed) Reset();
}

void ElevatorButton::OnElevatorGameReset() {
    if (buttonType == ElevatorButtonType::F12)
        Light();
    else
        Reset();
}

}  // namespace Codes::Levels::L066
