/*
 * Drives how far the eyes are open and derives the eyelid material and the model's vision box from
 * it. eyeOpenValue changes with drift, light and scares, while blinks animate the separate
 * blinkEyeModifier, so an automatic blink leaves the openness beneath it untouched. Update
 * publishes the current values first and then advances them. When drift brings the openness to
 * zero, the flow is sent to its End state and updates stop.
 */
#include "Codes/Levels/L010/Container/ViewController/SpookyEyelidController.h"

#include <algorithm>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L010::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void SpookyEyelidController::Start() {
    if (auto* model = Model()) {
        // Openness above 1 is a reserve: the vision box treats it as 1. At a drift of -0.1 a
        // second, 3.0 would take 20 s to fall back to 1.
        model->IsLightOn.Subscribe(*this, [this](bool on) { TweenOpenness(on ? 3.0f : 1.0f); });
        model->PlayerControlType.Subscribe(*this, [this](EPlayerControlType type) {
            if (type == EPlayerControlType::HandControl) {
                isHandControl = true;
                // The eyes are brought to 1 and stay clear of the drift, which Update skips under
                // hand control.
                TweenOpenness(1.0f);
            } else {
                isHandControl = false;
            }
        });
    }
    // A renderer set in the scene is kept; only an empty reference is filled from this object.
    if (!eyelidRenderer) eyelidRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    ResetAutoBlinkTimer();
}

void SpookyEyelidController::TweenOpenness(float to) {
    // Stops the earlier tween, as two of them would both write eyeOpenValue.
    opennessTween_.Kill();
    opennessTween_ = tween::To([this] { return eyeOpenValue; }, [this](float v) { eyeOpenValue = v; }, to, 0.5f)
                         .SetEase(engine::Ease::OutCubic)
                         .SetTarget(*this);
}

// When drifting is tied to the interaction, a missing manager or flow counts as being outside that
// state.
bool SpookyEyelidController::MayDrift() {
    if (!driftOnlyInInteraction) return true;
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    return flow && flow->IsInState(FlowMachine::StateMachineDefaultDefines::Interaction);
}

void SpookyEyelidController::Update() {
    if (isAsleep) return;
    UpdateEyelidMaterial();
    UpdateVisionBox();
    if (!isStunned && !isHandControl) {
        // Leaving here also holds back the automatic blinks; the material and vision box have
        // already been updated.
        if (!MayDrift()) return;
        // The speed is added, so it must be negative for the eyes to close by themselves.
        eyeOpenValue += sleepyValueAutoChangeSpeed * engine::Time::deltaTime();
        TickAutoBlink();
        if (eyeOpenValue <= 0 && !isAsleep) {
            // Set before the command goes out, so the next Update returns early and the End state
            // is requested once.
            isAsleep = true;
            D::Log("To End");
            auto* manager = Modules::GameManager::InstanceOrNull();
            ModelViewControllerExtension::SendCommand(
                *this, Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                       manager ? manager->GetCurrentFlow() : nullptr));
        }
    }
    // Under hand control the eyes still blink, though they no longer drift shut.
    if (isHandControl) TickAutoBlink();
}

void SpookyEyelidController::UpdateEyelidMaterial() {
    auto* renderer = eyelidRenderer.get();
    if (!renderer) return;
    if (auto material = renderer->material()) material->SetFloat(eyeOpenPropertyName, MaterialValue());
}

void SpookyEyelidController::UpdateVisionBox() {
    // While stunned the model gets an empty box, the same value it starts with, and the collider
    // keeps its last size.
    if (isStunned) {
        ModelViewControllerExtension::SendCommand(*this, Command::ChangeVisionBoxSizeCommand(engine::Vector4(0, 0, 0, 0)));
        return;
    }
    // Blends between the two heights. With heights 1 and 5, an openness of 0.5 gives 3, anything
    // from 1 up gives 5 and a negative one gives 1.
    const float c = std::clamp(eyeOpenValue, 0.0f, 1.0f);
    const engine::Vector2 size(boxWidth, asleepBoxHeight + c * (awakeBoxHeight - asleepBoxHeight));
    if (auto* box = visionCollider.get()) box->SetSize(size);
    auto* a = leftDownMark.get();
    auto* b = rightTopMark.get();
    auto* camera = engine::Camera::main();
    // Without the marks or a main camera the model keeps its last box, although the collider has
    // been resized.
    if (!a || !b || !camera) return;
    // The marks go to opposite corners around their parent's origin: a size of (4, 2) puts them at
    // (-2, -1) and (2, 1). They must be placed before their world positions are read below.
    a->SetLocalPosition({-size.x / 2, -size.y / 2, 0});
    b->SetLocalPosition({size.x / 2, size.y / 2, 0});
    const engine::Vector3 A = camera->WorldToScreenPoint(a->position());
    const engine::Vector3 B = camera->WorldToScreenPoint(b->position());
    ModelViewControllerExtension::SendCommand(*this, Command::ChangeVisionBoxSizeCommand(engine::Vector4(A.x, B.x, A.y, B.y)));
}

void SpookyEyelidController::TickAutoBlink() {
    autoBlinkTimer += engine::Time::deltaTime();
    if (!(autoBlinkTimer > autoBlinkInterval)) return;
    blinkSequence.Kill();
    auto modifier = [this] { return blinkEyeModifier; };
    auto setModifier = [this](float v) { blinkEyeModifier = v; };
    // One blink takes 0.1 + 0.05 + 0.1 = 0.25 s, so a count of 2 lasts 0.5 s.
    blinkSequence = tween::NewSequence();
    blinkSequence.Append(tween::To(modifier, setModifier, 0.0f, 0.1f))
        .AppendInterval(0.05f)
        .Append(tween::To(modifier, setModifier, 1.0f, 0.1f))
        .SetLoops(static_cast<int>(autoBlinkCount))
        .SetTarget(*this);
    // Restarts the timer as the blink begins, so the next interval includes the time spent
    // blinking.
    ResetAutoBlinkTimer();
}

// Draws the interval and the number of blinks in advance. TickAutoBlink relies on both, which is
// why Start calls this before the first Update.
void SpookyEyelidController::ResetAutoBlinkTimer() {
    autoBlinkTimer = 0;
    autoBlinkInterval = engine::Random::Range(autoBlinkIntervalRange.Min, autoBlinkIntervalRange.Max);
    autoBlinkCount = static_cast<float>(engine::Random::Range(autoBlinkConsecutiveCountRange.Min, autoBlinkConsecutiveCountRange.Max));
}

void SpookyEyelidController::ForceOpenEyeWhenScared(float holdDuration) {
    // Scares and automatic blinks share this sequence, so a blink under way has to stop before the
    // scare takes over.
    blinkSequence.Kill();
    isStunned = true;
    auto openness = [this] { return eyeOpenValue; };
    auto setOpenness = [this](float v) { eyeOpenValue = v; };
    auto modifier = [this] { return blinkEyeModifier; };
    auto setModifier = [this](float v) { blinkEyeModifier = v; };
    // Opens wide, holds, then blinks twice, taking holdDuration + 0.6 s: a hold of 1 s lasts 1.6
    // s. The openness drops from 1.2 to 1 during the first blink's closed moment, which hides the
    // step.
    blinkSequence = tween::NewSequence();
    blinkSequence.Append(tween::To(openness, setOpenness, 1.2f, 0.1f))
        .AppendInterval(holdDuration)
        .Append(tween::To(modifier, setModifier, 0.0f, 0.1f))
        .AppendInterval(0.05f)
        .AppendCallback(*this, [this] { eyeOpenValue = 1.0f; })
        .Append(tween::To(modifier, setModifier, 1.0f, 0.1f))
        .Append(tween::To(modifier, setModifier, 0.0f, 0.1f))
        .AppendInterval(0.05f)
        .Append(tween::To(modifier, setModifier, 1.0f, 0.1f))
        .SetTarget(*this);
    // The stun has a timer of its own, so its length depends on stunDuration and not on the
    // animation above.
    RxTimerExtension::AttachRxTimer(*this, stunDuration, [this] { EndStun(); });
}

// Lets drift and the vision box resume with the next Update. The fresh blink interval keeps time
// counted before the scare from setting off a blink straight away.
void SpookyEyelidController::EndStun() {
    isStunned = false;
    ResetAutoBlinkTimer();
}

}  // namespace Codes::Levels::L010::Container::ViewController
