#include "Codes/Levels/L066/Container/ViewController/VcamGroupController.h"

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L066::Container::ViewController {

using Event::NotifyShakeCameraArgs;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void VcamGroupController::Start() {
    startLocalPosition = transform().localPosition();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyShakeCameraArgs>::Create(
                   this, [this](Sender, const NotifyShakeCameraArgs& e) { OnShakeCamera(e.duration, e.strength, e.direction); }));
}

void VcamGroupController::OnShakeCamera(float duration, float strength, const engine::Vector3& direction) {
    // The vector in the engine's default text form, "(x, y, z)" with two decimals.
    // Formatted into the logger's kept text: a shake on the ride makes no text of its own.
    D::Log("shake duration: {0}, direction: ({1:F2}, {2:F2}, {3:F2}), strength: {4}", MorvLib::Core::Logger::LogType::Information,
           engine::Color(0, 0, 0, 0), duration, direction.x, direction.y, direction.z, strength);
    engine::tween::Kill(transform());
    engine::tween::ShakePosition(transform(), duration, direction * strength, {.vibrato = 10, .randomness = 90.0f, .snapping = false, .fadeOut = true})
        .OnComplete(*this, [this] { transform().SetLocalPosition(startLocalPosition); });
}

}  // namespace Codes::Levels::L066::Container::ViewController
