/*
 * Turns the ride state into visible and physical motion. Awake resets the model, Start subscribes
 * to it, and a change to Start or Stop launches tweens for background, camera and passengers as
 * well as a timed push. Those tweens and timers then run on their own and meet the physics step
 * through shared fields: baseForce, seizeMultiply, applyForce and forceDir. The doors do not
 * follow the state; they move when OpenAllDoors or CloseAllDoors is called.
 */
#include "Codes/Levels/Common/Subway/SubwayController.h"

#include <cmath>
#include <stdexcept>

#include "Codes/Levels/Common/CinemachineExtension/NoiseGainTween.h"
#include "Codes/Levels/Common/Subway/SubwayCommands.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Subway {

using engine::Ease;
using engine::Vector3;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;
using CinemachineExtension::NoiseGain;
using CinemachineExtension::NoiseGainTween;

SubwayModel* SubwayController::subwayModel() { return ModelViewControllerExtension::GetModel<SubwayModel>(*this); }

void SubwayController::Awake() {
    // Done in Awake, ahead of the subscription in Start, so that the handler does not see the
    // state left by an earlier play.
    if (SubwayModel* model = subwayModel()) model->subwayState.SetValue(ESubwayState::Start);
}

void SubwayController::Start() {
    if (RepeatScroll* scroll = backgroundFarScroll.get()) scroll->SetScrollSpeed(backgroundFarScrollSpeed, 0.0f, 0.0f, Ease::InOutCubic);
    if (SubwayModel* model = subwayModel())
        model->subwayState.Subscribe(*this, [this](ESubwayState s) { OnStateChanged(s); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this] { PhysicsStep(); });
}

void SubwayController::OnStateChanged(ESubwayState state) {
    switch (state) {
        case ESubwayState::Start:
            SubwayRun();
            return;
        case ESubwayState::Stop:
            SubwayStop();
            return;
        case ESubwayState::Open:
            return;
    }
    // Each named state returns above, so this is reached only by a value cast from outside the
    // enum.
    throw std::out_of_range("SubwayController: subway state out of range: " + std::to_string(static_cast<int>(state)));
}

// Sets two effects with separate ends. applyForce, which gates the push event, is cleared by the
// timer here; baseForce, which acts on the swaying bodies, lasts until the caller's sequence
// clears it. With the defaults a run sends the event for 2 seconds but holds baseForce for 4. A
// sway of 0 switches the sine part off until the next push.
void SubwayController::BeginPush(float force, engine::Vector2 direction, float sway) {
    seizeMultiply = sway;
    applyForce = true;
    baseForce = force;
    pushLogged_ = false;
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, applyForceDuration, [this] { applyForce = false; });
    forceDir = direction;
}

void SubwayController::SubwayRun() {
    if (RepeatScroll* scroll = backgroundFarScroll.get())
        scroll->SetScrollSpeed(backgroundFarScrollSpeed, subwayStartDuration, 0.0f, Ease::InOutCubic);
    BeginPush(runForce, {1.0f, 0.0f}, 1.0f);

    engine::Sequence frequency = tween::NewSequence();
    frequency.SetTarget(*this);
    if (engine::VirtualCamera* cam = vCamInteraction.get()) {
        frequency.Append(NoiseGainTween(*cam, NoiseGain::Frequency, noiseFrequencyRunning, subwayStartDuration));
        // Runs beside the sequence, not in it, so it does not delay the callback that clears
        // baseForce: 0.8 seconds against 4 by default.
        NoiseGainTween(*cam, NoiseGain::Amplitude, noiseAmplitudeRunning, subwayStartDuration / 5.0f);
    } else {
        // Without a camera an equal wait takes the tween's place, so baseForce is cleared at the
        // same moment.
        frequency.AppendInterval(subwayStartDuration);
    }
    frequency.AppendCallback([this] { baseForce = 0.0f; });

    for (const auto& ref : people) {
        engine::Transform* person = ref.get();
        if (!person) continue;
        // Small random offsets keep the passengers from moving in unison: by default each leans
        // for 1.8 to 2.2 seconds and straightens for 3.8 to 4.2.
        const float r1 = engine::Random::Range(-0.2f, 0.2f);
        const float r2 = engine::Random::Range(-0.2f, 0.2f);
        tween::NewSequence()
            .Append(tween::Rotate(*person, Vector3(0.0f, 0.0f, peopleRunRotate), subwayStartDuration * 0.5f + r1)
                        .SetEase(Ease::OutCubic))
            .Append(tween::Rotate(*person, Vector3::zero(), subwayStartDuration + r2).SetEase(Ease::InOutCubic));
    }
}

void SubwayController::SubwayStop() {
    // Lasts as long as baseForce does below: 0.5 plus half the stop duration, 2.5 seconds by
    // default.
    if (RepeatScroll* scroll = backgroundFarScroll.get())
        scroll->SetScrollSpeed(0.0f, subwayStopDuration * 0.5f + 0.5f, 0.0f, Ease::InOutCubic);
    BeginPush(stopForce, {-1.0f, 0.0f}, 0.0f);

    const float half = subwayStopDuration * 0.5f;
    // Timeline with the default 4 seconds: the noise frequency goes to its stopping value by 0.5,
    // holds until 2.5, where baseForce is cleared, and settles to the stopped value by 4.5.
    engine::Sequence frequency = tween::NewSequence();
    frequency.SetTarget(*this);
    engine::VirtualCamera* cam = vCamInteraction.get();
    if (cam)
        frequency.Append(NoiseGainTween(*cam, NoiseGain::Frequency, noiseFrequencyStopping, 0.5f));
    else
        frequency.AppendInterval(0.5f);
    frequency.AppendInterval(half);
    frequency.AppendCallback([this] { baseForce = 0.0f; });
    if (cam) {
        frequency.Append(NoiseGainTween(*cam, NoiseGain::Frequency, noiseFrequencyStopped, half));
        tween::NewSequence()
            .Append(NoiseGainTween(*cam, NoiseGain::Amplitude, noiseAmplitudeStopping, 0.5f))
            .Append(NoiseGainTween(*cam, NoiseGain::Amplitude, noiseAmplitudeStopped, half));
    }

    for (const auto& ref : people) {
        engine::Transform* person = ref.get();
        if (!person) continue;
        const float r = engine::Random::Range(-0.2f, 0.2f);
        // The lean and the pause together take as long as the braking force, so passengers start
        // to swing back when it ends. Only the swing back is randomised.
        tween::NewSequence()
            .Append(tween::Rotate(*person, Vector3(0.0f, 0.0f, peopleStopRotate), half).SetEase(Ease::OutCubic))
            .AppendInterval(0.5f)
            .Append(tween::Rotate(*person, Vector3::zero(), subwayStopDuration + r).SetEase(Ease::OutElastic));
    }
}

void SubwayController::OpenAllDoors() {
    for (const auto& door : doors)
        if (SubwayDoorController* d = door.get()) d->Open(openDuration);
}

void SubwayController::CloseAllDoors() {
    for (const auto& door : doors)
        if (SubwayDoorController* d = door.get()) d->Close(closeDuration);
}

void SubwayController::PhysicsStep() {
    const float step = engine::Time::fixedDeltaTime();
    for (const auto& ref : seizeList) {
        engine::Rigidbody2D* body = ref.get();
        if (!body) continue;
        body->AddForce({baseForce + seizeRotateIntensity * seizeMultiply * std::sin(seizePhase), 0.0f});
        // The phase advances once per live body, not once per step, so neighbours in the list sway
        // out of step. It also ties the speed of the sway to the list's length: at a step of 0.02
        // and the default frequency, one body adds 0.2 radians per step and three add 0.6.
        seizePhase += seizeRotateFrequency * step;
    }
    if (applyForce) {
        // Listeners receive only forceDir, (1, 0) or (-1, 0), without the strength in baseForce.
        ModelViewControllerExtension::SendCommand(*this, AddSubwayForceCommand(forceDir, !pushLogged_));
        pushLogged_ = true;
    }
}

}  // namespace Codes::Levels::Common::Subway
