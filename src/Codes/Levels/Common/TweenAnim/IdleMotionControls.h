#pragma once
// The idle motions of level art: a random shake of the position (IdleShakeControl), a sine swing
// of the rotation (IdleSwingControl), a steady spin (IdleRotateControl), a sine float of the
// position (IdleFloatControl) and a float switched on and off by events (ToggleIdleFloatControl).
// Each moves its object in its own per-frame step while enabled, on scaled frame time (the float
// can ignore the pause), scaled by a weight from 0 to 1.
//
// The weight fades (the same pattern in all four fading components): FadeIn(duration, delay)
// kills the held fade without completing it, sets the weight to 0, enables the component and
// tweens the weight to 1 after `delay`; FadeOut(duration, delay) kills the held fade and tweens
// the weight from where it is to 0, disabling the component when it ends (the shake also goes
// back to its rest position then). FadeOut does not enable a component. A zero-length fade
// applies at the next tween update, not inside the call. ToggleIdleFloatControl's
// StartFloat/EndFloat do the same over `fadeTime`, StartFloat taking the rest position anew.
//
// Rest poses: the shake and the float take their rest position once, when they start; the swing
// rests at `originalRotation` (taken from the world rotation at start with `useEditorRotation`).
// The swing's and the float's phase clocks grow without bound; the toggle float keeps its own in
// [0, 2 pi). Every fade tween targets its component, so it ends with it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common::TweenAnim {

class IdleShakeControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(IdleShakeControl)

    float shakeIntensity = 0.5f;
    // New offsets per second: a new one is drawn once the clock exceeds 1 / shakeFrequency, so
    // 0 never draws one.
    float shakeFrequency = 10.0f;
    float multiply = 1.0f;

    void FadeIn(float duration, float delay);
    void FadeOut(float duration, float delay);

    const engine::Vector3& basePosition() const { return basePosition_; }

    void Start() override;
    void Update() override;

private:
    engine::Vector3 basePosition_;
    float timer_ = 0.0f;
    engine::Tween fadeTween_;
};

class IdleSwingControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(IdleSwingControl)

    bool useLocalRotation = false;
    bool useEditorRotation = false;
    // Euler angles (degrees) of the rest pose.
    engine::Vector3 originalRotation;
    bool randomPhase = false;
    float rotateStartPhase = 10.0f;
    // Amplitude per Euler axis, degrees.
    engine::Vector3 rotateIntensity{0.0f, 0.02f, 0.0f};
    float rotateFrequency = 10.0f;
    float multiply = 1.0f;

    void FadeIn(float duration, float delay);
    void FadeOut(float duration, float delay);

    float timer() const { return timer_; }

    void Start() override;
    void Update() override;

private:
    float timer_ = 0.0f;
    engine::Tween fadeTween_;
};

class IdleRotateControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(IdleRotateControl)

    // Spin per Euler axis, degrees per second, in the object's own space.
    engine::Vector3 rotationSpeed{0.0f, 0.0f, 10.0f};
    float multiply = 1.0f;

    void FadeIn(float duration, float delay);
    void FadeOut(float duration, float delay);

    void Update() override;

private:
    engine::Tween fadeTween_;
};

class IdleFloatControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(IdleFloatControl)

    bool randomPhase = false;
    float floatStartPhase = 10.0f;
    engine::Vector3 floatIntensity{0.0f, 0.02f, 0.0f};
    float floatFrequency = 10.0f;
    // Advance the phase clock by unscaled frame time, so it floats on while the game is paused.
    bool ignorePause = false;

    void FadeIn(float duration, float delay);
    void FadeOut(float duration, float delay);

    float multiply() const { return multiply_; }
    float timer() const { return timer_; }
    const engine::Vector3& basePosition() const { return basePosition_; }

    void Start() override;
    void Update() override;

private:
    float multiply_ = 1.0f;
    engine::Vector3 basePosition_;
    float timer_ = 0.0f;
    engine::Tween fadeTween_;
};

class ToggleIdleFloatControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(ToggleIdleFloatControl)

    // Draw floatStartPhase at random at every StartFloat.
    bool randomStartPhase = false;
    float floatStartPhase = 0.0f;
    engine::Vector3 floatIntensity{0.0f, 0.02f, 0.0f};
    float floatFrequency = 10.0f;
    float fadeTime = 0.2f;
    float fadeMultiply = 0.0f;
    float timer = 0.0f;
    // The rest position; StartFloat takes the present local position.
    engine::Vector3 rootPos;

    void StartFloat();
    void EndFloat();

    void Update() override;

private:
    engine::Tween fadeTween_;
};

}  // namespace Codes::Levels::Common::TweenAnim
