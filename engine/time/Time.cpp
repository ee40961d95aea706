/*
 * Serves frame-time values from whichever TimeState is bound at the moment. Every getter goes
 * through BoundState, so a state must be bound before any read. The setters write to that same
 * state, and readings are kept as double and narrowed to float only on return.
 */
#include "engine/time/Time.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Not owned: nothing here deletes it, so whoever binds a state must keep it alive until another
// one, or null, is bound.
TimeState* g_timeState = nullptr;

TimeState& BoundState() {
    if (!g_timeState) throw std::logic_error("no engine is running");
    return *g_timeState;
}
}  // namespace

// Returning the previous state lets a caller put it back afterwards.
TimeState* Time::Bind(TimeState* state) {
    TimeState* before = g_timeState;
    g_timeState = state;
    return before;
}

float Time::deltaTime() {
    auto& t = BoundState();
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() {
    auto& t = BoundState();
    // The fixed step replaces the unscaled delta too, so both deltas agree inside a fixed step.
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.unscaledDeltaTime);
}
float Time::time() {
    auto& t = BoundState();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
// Unlike time(), this does not switch to another clock inside a fixed step.
float Time::unscaledTime() { return static_cast<float>(BoundState().unscaledTime); }
// Beyond 262144 seconds, neighbouring floats are 1/32 s apart, coarser than the default 0.02 step;
// this form keeps the precision.
double Time::timeAsDouble() {
    auto& t = BoundState();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTimeAsDouble() { return BoundState().unscaledTime; }
float Time::timeScale() { return static_cast<float>(BoundState().timeScale); }
void Time::SetTimeScale(float scale) {
    if (scale < 0) {
        Log::Error("Time.timeScale is out of range. Needs to be between 0 and 100.");
        return;
    }
    BoundState().timeScale = scale;
}
float Time::fixedDeltaTime() { return static_cast<float>(BoundState().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float step) {
    // Zero is refused here, though SetTimeScale accepts it. The old step stays in force.
    if (step <= 0) {
        Log::Error("Time.fixedDeltaTime must be positive");
        return;
    }
    BoundState().fixedDeltaTime = step;
}
float Time::fixedTime() { return static_cast<float>(BoundState().fixedTime); }
float Time::fixedUnscaledDeltaTime() { return static_cast<float>(BoundState().fixedDeltaTime); }
int Time::frameCount() { return BoundState().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(BoundState().realtime); }
double Time::realtimeSinceStartupAsDouble() { return BoundState().realtime; }
float Time::maximumDeltaTime() { return static_cast<float>(BoundState().maximumDeltaTime); }
void Time::SetMaximumDeltaTime(float value) { BoundState().maximumDeltaTime = value; }
bool Time::inFixedTimeStep() { return BoundState().inFixedStep; }

}  // namespace engine
