#pragma once
// Frame time of the running engine: scaled and unscaled delta and time, the time scale,
// the fixed step and the frame count. Inside a fixed step, deltaTime() is the fixed step.
// The running engine owns the state and binds it here (Time::Bind) while it is the current one;
// a read while no state is bound throws std::logic_error, as when no engine is running.
namespace engine {

// The time state the engine's frame loop advances.
struct TimeState {
    double deltaTime = 0, unscaledDeltaTime = 0;
    double time = 0, unscaledTime = 0, realtime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02, fixedTime = 0, fixedAccumulator = 0;
    double maximumDeltaTime = 1.0 / 3.0;
    int frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // The state read from now on (null: none); returns the one bound before.
    static TimeState* Bind(TimeState* state);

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
