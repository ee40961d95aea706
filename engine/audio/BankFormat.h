#pragma once
// The built sound data: the project file ("Init.bnk": buses, game parameters, switch and state
// groups) and one bank file per bank ("<name>.bnk": its events), as written by BankBuilder from
// the readable sources and read by the sound engine.
//
// File layout, little-endian: the magic "MSND", a kind byte (1 project, 2 bank), a version
// (u16, 1), the body's size (u32), the body, then the FNV-1 hash of the body (u32). Strings are a
// u32 byte count and the bytes; lists are a u32 count and the items. Reading checks every count
// against the bytes left, every enum value and the hash, so a truncated or damaged file is
// refused with the file's name, the byte offset and what is wrong.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"

namespace engine::audio {

struct BusInfo {
    BusId id = 0;
    std::string name;
    BusId parent = 0;  // 0: the master bus (the one bus without a parent)
    float volume = 1;
};

struct ParameterInfo {
    ParameterId id = 0;
    std::string name;
    float min = 0;
    float max = 1;
    float defaultValue = 0;
};

// A switch group or a state group: its values and the one in force until one is set.
struct GroupInfo {
    std::uint32_t id = 0;
    std::string name;
    struct Value {
        std::uint32_t id = 0;
        std::string name;
    };
    std::vector<Value> values;
    std::uint32_t defaultValue = 0;
};

struct ProjectData {
    std::vector<BusInfo> buses;
    std::vector<ParameterInfo> parameters;
    std::vector<GroupInfo> switchGroups;
    std::vector<GroupInfo> stateGroups;
};

enum class ActionType : std::uint8_t { Play = 0, Stop = 1, SetParameter = 2 };
// How a play action picks its case: the only case, the emitter's switch or the global state.
enum class SelectBy : std::uint8_t { None = 0, Switch = 1, State = 2 };

struct PlayCase {
    std::uint32_t id = 0;  // the switch or state value; 0 for the only case
    std::string clip;      // path inside the bank folder ("Media/..."); empty: silence
    float volume = 1;
};

struct ActionInfo {
    ActionType type = ActionType::Play;
    // Play
    SelectBy selectBy = SelectBy::None;
    std::uint32_t group = 0;        // switch or state group
    std::uint32_t defaultCase = 0;  // played when the group's value has no case
    std::vector<PlayCase> cases;
    // Stop: the target event's instances; SetParameter: the parameter's value
    EventId target = 0;
    ParameterId parameter = 0;
    float value = 0;
    std::int32_t timeMs = 0;  // fade (stop) or interpolation (set parameter)
    FadeCurve curve = FadeCurve::Linear;
    bool global = false;      // stop on every emitter / set the global value
};

struct CurvePoint {
    float x = 0;
    float y = 0;
};

struct MarkerInfo {
    std::string label;
    double time = 0;  // seconds into the event
};

struct EventInfo {
    EventId id = 0;
    std::string name;
    BusId bus = 0;
    float volume = 1;
    double duration = 0;  // seconds; one cycle when looping
    bool loop = false;    // repeats until stopped
    // Distance attenuation: full volume at the listener, silent at maxDistance (0: none).
    float maxDistance = 0;
    FadeCurve attenuationCurve = FadeCurve::Linear;
    // Volume driven by a game parameter: piecewise linear over the points (none when 0).
    ParameterId volumeParameter = 0;
    std::vector<CurvePoint> volumeCurve;
    std::vector<MarkerInfo> markers;  // by time
    std::vector<ActionInfo> actions;  // in the order they run
};

struct BankData {
    BankId id = 0;
    std::string name;
    std::vector<EventInfo> events;
};

class BankFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BankFormat {
public:
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::uint8_t kProjectKind = 1;
    static constexpr std::uint8_t kBankKind = 2;

    static std::vector<std::uint8_t> WriteProject(const ProjectData& project);
    static std::vector<std::uint8_t> WriteBank(const BankData& bank);
    // Throw BankFileError "<file>: <what is wrong> at byte <offset>".
    static ProjectData ReadProject(std::span<const std::uint8_t> bytes, const std::string& file);
    static BankData ReadBank(std::span<const std::uint8_t> bytes, const std::string& file);
};

}  // namespace engine::audio
