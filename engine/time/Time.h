#pragma once
// Frame time of the running engine: scaled and unscaled delta and time, the time scale,
// the fixed step and the frame count. Inside a fixed step, deltaTime() is the fixed step.
namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float fixedTime();
    static float fixedUnscaledDeltaTime();
    static int frameCount();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float value);
    static bool inFixedTimeStep();
    // Time comparisons (delays, timers) allow this much, so 180 frames of 1/60 s make 3 s.
    static constexpr double kTolerance = 1e-6;
};

}  // namespace engine
