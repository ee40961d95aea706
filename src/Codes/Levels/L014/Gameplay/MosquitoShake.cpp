/*
 * Moves an object around a fixed origin by a sum of sine waves, all scaled by one shared weight.
 * Awake sizes four parallel vectors that the later loops index together, so their lengths must
 * stay equal. The fades change only the weight, through a single tween handle, and ApplyShake
 * reads it on each update.
 */
#include "Codes/Levels/L014/Gameplay/MosquitoShake.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L014::Gameplay {

namespace tween = engine::tween;

void MosquitoShake::Awake() {
    // Each frame starts again from this stored value, so offsets do not add up over time.
    originLocalPosition = transform().localPosition();
    // A negative listSize would become a huge size_t in the cast, so it counts as 0: no waves, and
    // the object stays at its origin.
    const size_t n = listSize > 0 ? static_cast<size_t>(listSize) : 0;
    phases.assign(n, 0.0f);
    amplitudes.assign(n, engine::Vector3());
    frequencies.assign(n, 0.0f);
    times.assign(n, 0.0f);
}

void MosquitoShake::RandomizeWaves() {
    for (size_t i = 0; i < phases.size(); ++i) {
        phases[i] = engine::Random::Range(0.0f, kTwoPi);
        frequencies[i] = engine::Random::Range(minFrequency, maxFrequency);
        const float r = engine::Random::Range(minIntensity, maxIntensity);
        if (i == 0) {
            amplitudes[i] = engine::Vector3(r, 0, 0);
        } else if (i == 1) {
            amplitudes[i] = engine::Vector3(0, r, 0);
        } else {
            const float s = engine::Random::Range(1.0f, 4.0f);
            amplitudes[i] = engine::Vector3(r, s, 0);
        }
    }
}

void MosquitoShake::FadeIn(float duration, float delay) {
    RandomizeWaves();
    // An earlier FadeOut left running would pull the weight back to 0 and then disable the
    // component.
    fadeTween.Kill();
    shakeWeight = 0.0f;
    SetEnabled(true);
    fadeTween = tween::To([this] { return shakeWeight; }, [this](float w) { shakeWeight = w; }, 1.0f, duration)
                    .SetDelay(delay)
                    .SetTarget(*this);
}

void MosquitoShake::FadeOut(float duration, float delay) {
    fadeTween.Kill();
    fadeTween = tween::To([this] { return shakeWeight; }, [this](float w) { shakeWeight = w; }, 0.0f, duration)
                    .SetDelay(delay)
                    .SetTarget(*this)
                    .OnComplete(*this, [this] { SetEnabled(false); });
}

void MosquitoShake::ApplyShake(float deltaTime) {
    engine::Vector3 p = originLocalPosition;
    for (size_t i = 0; i < times.size(); ++i) {
        // With weight 0.5, amplitude (4, 0, 0) and a sine of 1, this wave adds 2 to x.
        p = p + amplitudes[i] * (shakeWeight * std::sin(times[i] + phases[i]));
        times[i] += frequencies[i] * deltaTime;
    }
    transform().SetLocalPosition(p);
}

void MosquitoShake::ApplyShake() { ApplyShake(engine::Time::deltaTime()); }

}  // namespace Codes::Levels::L014::Gameplay
