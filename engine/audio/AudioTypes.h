#pragma once
// The sound engine's shared vocabulary: ids, result codes, fade curves and event callbacks.
//
// Events, banks, buses, game parameters, switches and states are addressed by 32-bit short ids
// made from their names (ShortId::Compute). A playing id names one playing instance of an event;
// 0 means that nothing was started.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::audio {

using EventId = std::uint32_t;
using PlayingId = std::uint32_t;
using BankId = std::uint32_t;
using BusId = std::uint32_t;
using ParameterId = std::uint32_t;
using SwitchGroupId = std::uint32_t;
using SwitchId = std::uint32_t;
using StateGroupId = std::uint32_t;
using StateId = std::uint32_t;

constexpr PlayingId kInvalidPlayingId = 0;

// What a sound-engine call did. Callers pass these on; none of them throws.
enum class Result {
    Success,
    Fail,
    NotInitialized,     // the sound engine has not been started (or was terminated)
    InvalidParameter,   // a null or destroyed emitter, an id of 0, a value out of range
    IdNotFound,         // no playing instance, bus or loaded event has that id
    BankNotFound,       // no bank file of that name
    InvalidFile,        // the bank file is not a bank (truncated, wrong kind, bad values)
    BankAlreadyLoaded,  // nothing done: the bank was loaded already
    BankNotLoaded,      // nothing done: the bank was not loaded
};
const char* ResultName(Result result);

// The shape of a fade or of a parameter's interpolation, from 0 (start) to 1 (end).
enum class FadeCurve {
    Linear,
    Sine,       // fast start, gentle end: sin(t * pi/2)
    SineEaseIn, // gentle start: 1 - cos(t * pi/2)
    Log,        // fast start: 1 - (1 - t)^3
    Exp,        // slow start: t^3
    SCurve,     // smooth both ends: (1 - cos(t * pi)) / 2
};
const char* FadeCurveName(FadeCurve curve);
// False when the name is not one of the curves above.
bool ParseFadeCurve(const std::string& name, FadeCurve& out);
// The share of the way covered at t (clamped to 0..1).
float FadeCurveValue(FadeCurve curve, float t);

// What an event callback is told about.
enum class CallbackType : std::uint32_t {
    EndOfEvent = 1,  // the instance ended: its duration ran out, or it was stopped
    Marker = 2,      // the instance's position passed one of the event's markers
};
enum class CallbackFlags : std::uint32_t { None = 0, EndOfEvent = 1, Marker = 2, All = 3 };
constexpr CallbackFlags operator|(CallbackFlags a, CallbackFlags b) {
    return static_cast<CallbackFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(CallbackFlags flags, CallbackType type) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(type)) != 0;
}

struct CallbackInfo {
    CallbackType type = CallbackType::EndOfEvent;
    PlayingId playingId = kInvalidPlayingId;
    EventId eventId = 0;
    Ref<GameObject> emitter;  // empty when the emitter is gone
    std::string markerLabel;  // markers only
    double position = 0;      // seconds into the instance (a marker's time, or where it ended)
};
// An end or marker callback. One bound to a component or object (EventCallback::Bind(this, ...))
// is called only while that target lives; the sound engine forgets it once the target is gone.
using EventCallback = LiveHandler<void(const CallbackInfo&)>;

}  // namespace engine::audio
