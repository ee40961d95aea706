/*
 * Builds sound banks from a folder of JSON sources and audio clips. Compile reads the project
 * first, because events refer to its buses, parameters and groups, then each bank file, and
 * collects the clips they use in a shared context. AddStandInCues may then fill silent play
 * actions with generated sound, and Write stores the banks, media and an XML listing and parses
 * the banks back. The first error in the sources ends the build with an exception that names the
 * file and the item.
 */
#include "engine/audio/BankBuilder.h"

#include "engine/audio/StandInCue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "engine/audio/Clip.h"
#include "engine/audio/ShortId.h"
#include "engine/platform/FileRead.h"

namespace engine::audio {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Never returns, so code after a failed check can rely on the condition it tested.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw BankSourceError(where + ": " + what); }

// 64 MiB, or 67,108,864 bytes, passed to the reader as the limit for one source file.
constexpr std::size_t kMaxSourceBytes = 64u << 20;

json ReadJson(const fs::path& file) {
    std::string text, why;
    if (!FileRead::Whole(file, kMaxSourceBytes, text, why)) {
        std::error_code ec;
        // `exists` follows links and `is_symlink` does not, so a link to a missing target is
        // reported as unreadable rather than not found.
        Fail(file.string(), fs::exists(file, ec) || fs::is_symlink(file, ec) ? "cannot be read: " + why : "file not found");
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {  // parse errors, numbers out of range
        Fail(file.string(), std::string("not valid JSON: ") + e.what());
    }
}

// A JSON object with a context for its messages ("file: event \"X\"").
class Obj {
public:
    // Refuses members that are not in the list, so a misspelt "volum" stops the build instead of
    // quietly leaving the default volume in force. Since this also proves that the value is an
    // object, the getters can look members up without checking again.
    Obj(const json& j, std::string where, std::initializer_list<const char*> allowed) : j_(j), where_(std::move(where)) {
        if (!j.is_object()) Fail(where_, "must be an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) {
                std::string list;
                for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + "\"" + a + "\"";
                Fail(where_, "unknown member \"" + it.key() + "\" (expected " + list + ")");
            }
        }
    }
    const std::string& where() const { return where_; }
    bool Has(const char* key) const { return j_.contains(key); }
    const json& Get(const char* key) const { return j_.at(key); }

    std::string String(const char* key) const {
        if (!Has(key)) Fail(where_, std::string("missing \"") + key + "\"");
        const json& v = j_.at(key);
        if (!v.is_string()) Fail(where_, std::string("\"") + key + "\" must be a string");
        return v.get<std::string>();
    }
    // The fallback covers an absent member only; one of the wrong type still fails. The other
    // getters with a fallback follow the same rule.
    std::string String(const char* key, const std::string& fallback) const { return Has(key) ? String(key) : fallback; }
    double Number(const char* key) const {
        if (!Has(key)) Fail(where_, std::string("missing \"") + key + "\"");
        const json& v = j_.at(key);
        if (!v.is_number()) Fail(where_, std::string("\"") + key + "\" must be a number");
        double d = v.get<double>();
        if (!std::isfinite(d)) Fail(where_, std::string("\"") + key + "\" must be finite");
        return d;
    }
    double Number(const char* key, double fallback) const { return Has(key) ? Number(key) : fallback; }
    double NonNegative(const char* key, double fallback) const {
        double d = Number(key, fallback);
        if (d < 0) Fail(where_, std::string("\"") + key + "\" must not be negative");
        return d;
    }
    // Absent means 0. A value written as 250.0 is refused, because the parser keeps it as a
    // floating-point number. The upper limit is one hour, tested before the value is narrowed to
    // int.
    int Milliseconds(const char* key) const {
        if (!Has(key)) return 0;
        const json& v = j_.at(key);
        if (!v.is_number_integer()) Fail(where_, std::string("\"") + key + "\" must be a whole number of milliseconds");
        long long ms = v.get<long long>();
        if (ms < 0 || ms > 3600000) Fail(where_, std::string("\"") + key + "\" must be between 0 and 3600000");
        return static_cast<int>(ms);
    }
    bool Bool(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_boolean()) Fail(where_, std::string("\"") + key + "\" must be true or false");
        return v.get<bool>();
    }
    FadeCurve Curve(const char* key) const {
        FadeCurve curve = FadeCurve::Linear;
        if (!Has(key)) return curve;
        std::string name = String(key);
        if (!ParseFadeCurve(name, curve))
            Fail(where_, "unknown curve \"" + name + "\" (Linear, Sine, SineEaseIn, Log, Exp or SCurve)");
        return curve;
    }
    const json& Array(const char* key, bool required = false) const {
        // Static, so the reference returned for an absent member stays valid after the call.
        static const json kEmpty = json::array();
        if (!Has(key)) {
            if (required) Fail(where_, std::string("missing \"") + key + "\"");
            return kEmpty;
        }
        const json& v = j_.at(key);
        if (!v.is_array()) Fail(where_, std::string("\"") + key + "\" must be an array");
        return v;
    }

private:
    // Not owned: the JSON value must outlive this object, and so must a reference obtained from
    // Get or Array.
    const json& j_;
    std::string where_;
};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Names become file names, ids and XML text: letters, digits, '_', '-', ' ' and '.' only.
void CheckName(const std::string& name, const std::string& where, const char* what) {
    if (name.empty()) Fail(where, std::string(what) + " name is empty");
    // The bytes are taken as unsigned because isalnum is undefined for negative values, which the
    // bytes of non-ASCII text can be in a plain char.
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == ' ' || c == '.'))
            Fail(where, std::string(what) + " name " + Quote(name) + " may hold only letters, digits, '_', '-', ' ' and '.'");
    }
}

// Names of one kind must give distinct short ids.
class IdTable {
public:
    explicit IdTable(const char* kind) : kind_(kind) {}
    // Returns the name's id, or fails when the id is taken. The entry already there tells the two
    // causes apart: "Hit" after "hit" is the same name defined twice, while two different names
    // with one id are a collision that only renaming resolves.
    std::uint32_t Add(const std::string& name, const std::string& where) {
        std::uint32_t id = ShortId::Compute(name);
        auto [it, inserted] = byId_.emplace(id, name);
        if (!inserted) {
            if (ShortId::LowerCase(it->second) == ShortId::LowerCase(name))
                Fail(where, std::string(kind_) + " " + Quote(name) + " is defined twice (names ignore case)");
            Fail(where, std::string(kind_) + " " + Quote(name) + " has the same short id (" + std::to_string(id) +
                            ") as " + Quote(it->second) + "; rename one of them");
        }
        return id;
    }
    // Compares ids, not spelling, so it agrees with the ids that Add stored.
    bool Has(const std::string& name) const { return byId_.count(ShortId::Compute(name)) > 0; }

private:
    const char* kind_;
    std::map<std::uint32_t, std::string> byId_;
};

struct Groups {
    // group name (lower-cased) -> group
    std::map<std::string, const GroupInfo*> byName;
};

// Serves switch groups and state groups alike; they differ in the member that lists the values and
// in the wording of errors. The group's id goes into the caller's table, which catches repeated
// groups.
GroupInfo ReadGroup(const json& j, const std::string& where, const char* valuesKey, const char* kind, IdTable& ids) {
    Obj o(j, where, {"name", valuesKey, "default"});
    GroupInfo g;
    g.name = o.String("name");
    CheckName(g.name, where, kind);
    const std::string here = where + " " + Quote(g.name);
    g.id = ids.Add(g.name, where);
    const json& values = o.Array(valuesKey, true);
    if (values.empty()) Fail(here, std::string("\"") + valuesKey + "\" is empty");
    // A new table for each group, so two groups may both have a value called "On" while one group
    // may not have it twice.
    IdTable valueIds("value");
    for (const json& v : values) {
        if (!v.is_string()) Fail(here, std::string("\"") + valuesKey + "\" must hold strings");
        std::string name = v.get<std::string>();
        CheckName(name, here, "value");
        g.values.push_back({valueIds.Add(name, here), name});
    }
    // Without a "default" the first value listed is used. The list is known not to be empty here,
    // so `front` is valid.
    std::string def = o.String("default", g.values.front().name);
    auto found = std::find_if(g.values.begin(), g.values.end(),
                              [&](const GroupInfo::Value& v) { return ShortId::LowerCase(v.name) == ShortId::LowerCase(def); });
    if (found == g.values.end()) Fail(here, "default " + Quote(def) + " is not one of its values");
    g.defaultValue = found->id;
    return g;
}

// Reads the project's buses, parameters and groups in that order. Only "buses" is required; the
// other lists may be left out and then stay empty.
ProjectData ReadProject(const fs::path& file) {
    const json j = ReadJson(file);
    const std::string where = file.string();
    Obj root(j, where, {"buses", "parameters", "switchGroups", "stateGroups"});
    ProjectData p;

    IdTable busIds("bus");
    // The buses read so far, by id; a bus joins only after its own parent has been checked.
    std::map<std::uint32_t, std::string> declared;
    for (const json& b : root.Array("buses", true)) {
        Obj o(b, where + ": bus", {"name", "parent", "volume"});
        BusInfo bus;
        bus.name = o.String("name");
        CheckName(bus.name, where, "bus");
        const std::string here = where + ": bus " + Quote(bus.name);
        bus.id = busIds.Add(bus.name, where);
        bus.volume = static_cast<float>(o.NonNegative("volume", 1.0));
        if (o.Has("parent")) {
            std::string parent = o.String("parent");
            bus.parent = ShortId::Compute(parent);
            // A parent has to come earlier in the list, so a bus cannot be its own parent and the
            // hierarchy can hold no cycle. It also means that the first bus cannot name a parent,
            // which makes it the master bus.
            if (!declared.count(bus.parent)) Fail(here, "parent " + Quote(parent) + " is not a bus declared before it");
        } else if (!p.buses.empty()) {
            Fail(here, "has no parent; only the first bus (the master bus) has none");
        }
        declared.emplace(bus.id, bus.name);
        p.buses.push_back(std::move(bus));
    }
    if (p.buses.empty()) Fail(where, "\"buses\" is empty: it needs at least the master bus");

    IdTable parameterIds("parameter");
    for (const json& q : root.Array("parameters")) {
        Obj o(q, where + ": parameter", {"name", "min", "max", "default"});
        ParameterInfo info;
        info.name = o.String("name");
        CheckName(info.name, where, "parameter");
        const std::string here = where + ": parameter " + Quote(info.name);
        info.id = parameterIds.Add(info.name, where);
        // The range defaults to 0..1 and the default value to "min". Giving only "min": 2
        // therefore fails, as "max" stays 1; equal limits are accepted.
        info.min = static_cast<float>(o.Number("min", 0.0));
        info.max = static_cast<float>(o.Number("max", 1.0));
        if (info.min > info.max) Fail(here, "\"min\" is above \"max\"");
        info.defaultValue = static_cast<float>(o.Number("default", info.min));
        if (info.defaultValue < info.min || info.defaultValue > info.max) Fail(here, "\"default\" is outside min..max");
        p.parameters.push_back(std::move(info));
    }
    // Switch groups and state groups have separate tables, so one of each may share a name.
    IdTable switchIds("switch group");
    for (const json& g : root.Array("switchGroups"))
        p.switchGroups.push_back(ReadGroup(g, where + ": switch group", "switches", "switch group", switchIds));
    IdTable stateIds("state group");
    for (const json& g : root.Array("stateGroups"))
        p.stateGroups.push_back(ReadGroup(g, where + ": state group", "states", "state group", stateIds));
    return p;
}

// Finds an item by the short id of its name, the same identity that IdTable keeps unique. Returns
// null when there is none; the pointer refers into the vector and holds only while the vector is
// unchanged.
template <class T>
const T* FindByName(const std::vector<T>& items, const std::string& name) {
    const std::uint32_t id = ShortId::Compute(name);
    for (const auto& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

// What the bank readers share. The project is held by reference and must be complete before the
// first event is read. Media entries are keyed by output path, so a clip used by several events is
// listed once.
struct Context {
    const ProjectData& project;
    fs::path clipsDir;
    std::map<std::string, BuiltSoundData::Media>* media;  // by output path
    // Stop actions to check once every bank is read: (where, target name).
    std::vector<std::pair<std::string, std::string>> stopTargets;
};

// Checks the clip's path, reads its length in seconds and registers it for copying. `outPath`
// receives the path that goes into the bank: the media folder followed by the relative path, so
// "steps/wood.wav" keeps its "steps" folder.
double ClipSeconds(Context& ctx, const std::string& clip, const std::string& where, std::string& outPath) {
    if (clip.empty()) Fail(where, "\"clip\" is empty (leave it out for silence)");
    fs::path relative(clip);
    // The test for ".." looks at the plain text, so a name such as "a..b.wav" is refused too. A
    // backslash separates folders on Windows but is an ordinary character on Linux, so a path with
    // one would not mean the same file on both.
    if (relative.is_absolute() || clip.find("..") != std::string::npos || clip.find('\\') != std::string::npos)
        Fail(where, "clip " + Quote(clip) + " must be a path inside the clips folder");
    const fs::path file = ctx.clipsDir / relative;
    ClipInfo info;
    std::string error;
    if (!ClipDecoder::ReadInfo(file, info, error)) Fail(where, error);
    // `generic_string` writes forward slashes on every platform, which keeps the stored path and
    // the media key the same.
    outPath = std::string(BankBuilder::kMediaFolder) + "/" + relative.generic_string();
    (*ctx.media)[outPath] = BuiltSoundData::Media{file, outPath, {}};
    return info.seconds();
}

// Reads a play action in one of two forms: a single clip, or one case for each value of a switch
// or state group. `longestClip` is only ever raised, so it gathers the maximum over all of an
// event's play actions.
ActionInfo ReadPlay(Context& ctx, const json& j, const std::string& where, double& longestClip) {
    ActionInfo a;
    a.type = ActionType::Play;
    Obj o(j, where, {"type", "clip", "volume", "switchGroup", "stateGroup", "cases", "default"});
    const bool bySwitch = o.Has("switchGroup"), byState = o.Has("stateGroup");
    // A case without a "clip" is valid: it keeps an empty path and plays silence, and it leaves
    // `longestClip` alone.
    auto readCase = [&](const Obj& c, std::uint32_t id) {
        PlayCase pc;
        pc.id = id;
        pc.volume = static_cast<float>(c.NonNegative("volume", 1.0));
        if (c.Has("clip")) longestClip = std::max(longestClip, ClipSeconds(ctx, c.String("clip"), c.where(), pc.clip));
        return pc;
    };
    if (!bySwitch && !byState) {
        if (o.Has("cases") || o.Has("default")) Fail(where, "\"cases\" and \"default\" need a \"switchGroup\" or a \"stateGroup\"");
        // The plain form becomes one case with id 0, so ReadEvent and AddStandInCues can walk the
        // cases without asking which form was used.
        a.cases.push_back(readCase(o, 0));
        return a;
    }
    if (bySwitch && byState) Fail(where, "has both a \"switchGroup\" and a \"stateGroup\"");
    // Refused rather than ignored, since a volume written beside the cases would otherwise have no
    // effect.
    if (o.Has("clip") || o.Has("volume")) Fail(where, "a play action with cases gives \"clip\" and \"volume\" in each case");
    const std::string groupName = o.String(bySwitch ? "switchGroup" : "stateGroup");
    const GroupInfo* group = FindByName(bySwitch ? ctx.project.switchGroups : ctx.project.stateGroups, groupName);
    if (!group) Fail(where, std::string(bySwitch ? "switch group " : "state group ") + Quote(groupName) + " is not in the project");
    a.selectBy = bySwitch ? SelectBy::Switch : SelectBy::State;
    a.group = group->id;
    if (!o.Has("cases") || !o.Get("cases").is_object() || o.Get("cases").empty())
        Fail(where, "\"cases\" must be an object of value name to {\"clip\", \"volume\"}");
    // The JSON library keeps object members sorted by key, so cases are stored in that order and
    // not as written: "Wood" before "Grass" in the file is stored as Grass, Wood. AddStandInCues
    // numbers its cues by this order.
    for (auto it = o.Get("cases").begin(); it != o.Get("cases").end(); ++it) {
        const GroupInfo::Value* value = nullptr;
        for (const auto& v : group->values)
            if (ShortId::LowerCase(v.name) == ShortId::LowerCase(it.key())) value = &v;
        if (!value) Fail(where, "case " + Quote(it.key()) + " is not a value of " + Quote(group->name));
        Obj c(it.value(), where + " case " + Quote(it.key()), {"clip", "volume"});
        a.cases.push_back(readCase(c, value->id));
    }
    // Left out, the default is the first value listed in the group, so an action with no case for
    // that value has to name its own default.
    const std::string def = o.String("default", group->values.front().name);
    const std::uint32_t defId = ShortId::Compute(def);
    if (std::none_of(a.cases.begin(), a.cases.end(), [&](const PlayCase& c) { return c.id == defId; }))
        Fail(where, "default " + Quote(def) + " has no case");
    a.defaultCase = defId;
    return a;
}

// Reads one event and resolves each name it uses to an id of the project. The actions come before
// the duration, which may depend on their clips, and the duration before the markers, which must
// lie within it.
EventInfo ReadEvent(Context& ctx, const json& j, const std::string& fileWhere) {
    // Looked up ahead of the checks in Obj, so that even a complaint about an unknown member can
    // name the event when it has a usable name.
    const bool named = j.is_object() && j.contains("name") && j["name"].is_string();
    Obj o(j, fileWhere + ": event" + (named ? " " + Quote(j["name"].get<std::string>()) : std::string()),
          {"name", "bus", "volume", "duration", "loop", "attenuation", "volumeParameter", "markers", "actions"});
    EventInfo e;
    e.name = o.String("name");
    CheckName(e.name, fileWhere, "event");
    const std::string where = fileWhere + ": event " + Quote(e.name);
    e.id = ShortId::Compute(e.name);
    // Without a "bus" the event goes to the master bus; ReadProject has made sure that there is
    // one.
    const std::string busName = o.String("bus", ctx.project.buses.front().name);
    const BusInfo* bus = FindByName(ctx.project.buses, busName);
    if (!bus) Fail(where, "bus " + Quote(busName) + " is not in the project");
    e.bus = bus->id;
    e.volume = static_cast<float>(o.NonNegative("volume", 1.0));
    e.loop = o.Bool("loop", false);

    if (o.Has("attenuation")) {
        Obj a(o.Get("attenuation"), where + " attenuation", {"maxDistance", "curve"});
        e.maxDistance = static_cast<float>(a.Number("maxDistance"));
        if (e.maxDistance <= 0) Fail(a.where(), "\"maxDistance\" must be above 0");
        e.attenuationCurve = a.Curve("curve");
    }
    if (o.Has("volumeParameter")) {
        Obj v(o.Get("volumeParameter"), where + " volumeParameter", {"parameter", "points"});
        const std::string name = v.String("parameter");
        const ParameterInfo* param = FindByName(ctx.project.parameters, name);
        if (!param) Fail(v.where(), "parameter " + Quote(name) + " is not in the project");
        e.volumeParameter = param->id;
        for (const json& pt : v.Array("points", true)) {
            if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number())
                Fail(v.where(), "each point must be [parameter value, volume]");
            CurvePoint cp{pt[0].get<float>(), pt[1].get<float>()};
            if (cp.y < 0) Fail(v.where(), "a point's volume must not be negative");
            // Parameter values must rise strictly: [0, 0] followed by [0, 1] is refused, so no
            // parameter value is given two volumes.
            if (!e.volumeCurve.empty() && cp.x <= e.volumeCurve.back().x)
                Fail(v.where(), "points must go up in parameter value");
            e.volumeCurve.push_back(cp);
        }
        if (e.volumeCurve.empty()) Fail(v.where(), "\"points\" is empty");
    }

    // Starts below any real length and is raised by ReadPlay; `anyClip` tells whether it holds a
    // clip's length at all.
    double longestClip = -1;
    bool anyClip = false;
    for (const json& a : o.Array("actions")) {
        // Counts from 1 by the actions already read, so the first one is reported as "action 1".
        const std::string here = where + " action " + std::to_string(e.actions.size() + 1);
        if (!a.is_object() || !a.contains("type") || !a["type"].is_string())
            Fail(here, "needs a \"type\": \"play\", \"stop\" or \"setParameter\"");
        const std::string type = a["type"].get<std::string>();
        if (type == "play") {
            e.actions.push_back(ReadPlay(ctx, a, here, longestClip));
            for (const auto& c : e.actions.back().cases) anyClip = anyClip || !c.clip.empty();
        } else if (type == "stop") {
            Obj s(a, here, {"type", "event", "fadeMs", "curve", "global"});
            ActionInfo act;
            act.type = ActionType::Stop;
            const std::string target = s.String("event");
            act.target = ShortId::Compute(target);
            act.timeMs = s.Milliseconds("fadeMs");
            act.curve = s.Curve("curve");
            act.global = s.Bool("global", false);
            ctx.stopTargets.emplace_back(here, target);
            e.actions.push_back(act);
        } else if (type == "setParameter") {
            Obj s(a, here, {"type", "parameter", "value", "interpolationMs", "curve", "global"});
            ActionInfo act;
            act.type = ActionType::SetParameter;
            const std::string name = s.String("parameter");
            const ParameterInfo* param = FindByName(ctx.project.parameters, name);
            if (!param) Fail(here, "parameter " + Quote(name) + " is not in the project");
            act.parameter = param->id;
            // Narrowed to float before the range check, as the limits were, so a value written
            // exactly like a limit, such as 0.1, compares equal to it.
            act.value = static_cast<float>(s.Number("value"));
            if (act.value < param->min || act.value > param->max)
                Fail(here, "value is outside the range of " + Quote(param->name));
            act.timeMs = s.Milliseconds("interpolationMs");
            act.curve = s.Curve("curve");
            act.global = s.Bool("global", false);
            e.actions.push_back(act);
        } else {
            Fail(here, "unknown action type " + Quote(type) + " (play, stop or setParameter)");
        }
    }
    // A written duration wins even when there are clips. Otherwise the longest clip decides: clips
    // of 1.2 s and 0.8 s give 1.2. An event with only stop or setParameter actions, or with silent
    // cases alone, has to state its duration, even if that is 0.
    if (o.Has("duration")) {
        e.duration = o.NonNegative("duration", 0.0);
    } else if (anyClip) {
        e.duration = std::max(0.0, longestClip);
    } else {
        Fail(where, "needs a \"duration\" in seconds: it plays no clip");
    }
    for (const json& m : o.Array("markers")) {
        Obj mk(m, where + " marker", {"label", "time"});
        MarkerInfo info;
        info.label = mk.String("label");
        info.time = mk.NonNegative("time", 0.0);
        // The small margin absorbs rounding, so a marker placed exactly at the end of a clip is
        // accepted.
        if (info.time > e.duration + 1e-9)
            Fail(where, "marker " + Quote(info.label) + " at " + std::to_string(info.time) + " s is past the event's duration");
        e.markers.push_back(std::move(info));
    }
    // Markers may be written in any order; those with equal times keep the order of the source.
    std::stable_sort(e.markers.begin(), e.markers.end(), [](const MarkerInfo& a, const MarkerInfo& b) { return a.time < b.time; });
    return e;
}

}  // namespace

// Turns the source folder into project data, banks, a media list and the XML listing, all in
// memory; nothing is written to disk here. Clip samples are not loaded either: the media list
// holds the source paths that Write copies from.
BuiltSoundData BankBuilder::Compile(const fs::path& sourceDir) {
    BuiltSoundData out;
    out.project = ReadProject(sourceDir / "project.json");
    std::map<std::string, BuiltSoundData::Media> media;
    // Refers to `out.project` and `media` in place, so both must outlive the reading of the banks.
    Context ctx{out.project, sourceDir / "clips", &media, {}};

    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path banksDir = sourceDir / "banks";
    // A missing "banks" folder gives a build with no banks, not an error.
    if (fs::is_directory(banksDir, ec)) {
        for (const auto& entry : fs::directory_iterator(banksDir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting makes the order of the banks, and which of two
    // clashing names is reported, the same from run to run.
    std::sort(files.begin(), files.end());

    IdTable bankIds("bank");
    // Reserves the project's own bank name: a source file with that name would otherwise produce a
    // bank written to the same path as the project.
    bankIds.Add(kProjectBankName, (sourceDir / "project.json").string());
    // One table for all the banks, so an event name may occur only once in the whole project, not
    // just once per bank.
    IdTable eventIds("event");
    for (const fs::path& file : files) {
        BankData bank;
        bank.name = file.stem().string();
        CheckName(bank.name, file.string(), "bank");
        bank.id = bankIds.Add(bank.name, file.string());
        const json j = ReadJson(file);
        Obj root(j, file.string(), {"events"});
        for (const json& e : root.Array("events", true)) {
            EventInfo event = ReadEvent(ctx, e, file.string());
            eventIds.Add(event.name, file.string());
            bank.events.push_back(std::move(event));
        }
        out.banks.push_back(std::move(bank));
    }
    // An event may stop one from a bank that sorts later, or itself, so targets can be looked up
    // only when `eventIds` is complete.
    for (const auto& [where, target] : ctx.stopTargets)
        if (!eventIds.Has(target)) Fail(where, "stops event " + Quote(target) + ", which no bank holds");
    // The map yields each output path once and in sorted order, which keeps the media list stable
    // too.
    for (auto& [path, m] : media) out.media.push_back(m);
    // Uses only ids, names, durations and loop flags. AddStandInCues changes none of these, so the
    // text still holds after it has run.
    out.infoXml = InfoXml(out.banks);
    return out;
}

// Gives generated sound to play actions in which no case has a clip: it stores the new path in the
// case and adds the WAV bytes to the media list. Returns the number of cues made. A second call
// makes none, because the cases then have clips.
int BankBuilder::AddStandInCues(BuiltSoundData& data, const std::set<std::string>& musicalEvents) {
    auto busName = [&data](BusId id) -> std::string {
        for (const BusInfo& b : data.project.buses)
            if (b.id == id) return b.name;
        return {};
    };
    int made = 0;
    for (BankData& bank : data.banks) {
        for (EventInfo& e : bank.events) {
            const std::string bus = busName(e.bus);
            StandInCue::Kind kind = StandInCue::Kind::Cue;
            // The first match wins, so a looping event on the "Voice" bus gets a music loop and
            // not a voice cue. Bus and event names are compared exactly here, including case.
            if (musicalEvents.count(e.name) || bus == "Music" || e.loop) kind = StandInCue::Kind::MusicLoop;
            else if (bus == "Voice") kind = StandInCue::Kind::VoiceCue;
            else if (bus == "UI") kind = StandInCue::Kind::UiCue;
            for (ActionInfo& a : e.actions) {
                if (a.type != ActionType::Play) continue;
                // An action with any recorded case keeps its silent cases silent (meant so).
                bool recorded = false;
                // Judged for each action on its own: a clip in one play action does not keep
                // another action of the same event silent.
                for (const PlayCase& c : a.cases) recorded = recorded || !c.clip.empty();
                if (recorded) continue;
                for (std::size_t i = 0; i < a.cases.size(); ++i) {
                    PlayCase& c = a.cases[i];
                    if (!c.clip.empty()) continue;
                    // The number appears only when there are several cases: an event "Step" with
                    // one case gives "Step", and with two it gives "Step_1" and "Step_2".
                    const std::string cueName = a.cases.size() > 1 ? e.name + "_" + std::to_string(i + 1) : e.name;
                    c.clip = std::string(kStandInFolder) + "/" + cueName + ".wav";
                    BuiltSoundData::Media m;
                    m.path = c.clip;
                    // The cue is made from the event's duration, which ReadEvent has settled by
                    // now.
                    m.bytes = StandInCue::Wav(cueName, kind, e.duration);
                    data.media.push_back(std::move(m));
                    ++made;
                }
            }
        }
    }
    return made;
}

// Lists the project's bank first, without an "Events" element, then each bank with its events.
// Building it through the XML library means names need no escaping by hand.
std::string BankBuilder::InfoXml(const std::vector<BankData>& banks) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child("SoundBanksInfo");
    root.append_attribute("Platform") = "Android";
    root.append_attribute("SchemaVersion") = "1";
    auto list = root.append_child("SoundBanks");
    auto addBank = [&](BankId id, const std::string& name) {
        auto b = list.append_child("SoundBank");
        // pugixml copies the text it is given, so the temporary string may vanish at the end of
        // the statement.
        b.append_attribute("Id") = std::to_string(id).c_str();
        b.append_child("ShortName").text() = name.c_str();
        b.append_child("Path").text() = (name + kBankExtension).c_str();
        return b;
    };
    addBank(ShortId::Compute(kProjectBankName), kProjectBankName);
    for (const BankData& bank : banks) {
        auto b = addBank(bank.id, bank.name);
        auto events = b.append_child("Events");
        for (const EventInfo& e : bank.events) {
            auto ev = events.append_child("Event");
            ev.append_attribute("Id") = std::to_string(e.id).c_str();
            ev.append_attribute("Name") = e.name.c_str();
            // A stream prints up to six significant digits by default, so 12.3456789 is listed as
            // 12.3457; the bank data itself is not affected.
            std::ostringstream duration;
            duration << e.duration;
            ev.append_attribute("Duration") = duration.str().c_str();
            ev.append_attribute("Loop") = e.loop ? "true" : "false";
        }
    }
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

// Writes the project, the banks, the media and the listing, then reads the project and banks back.
// Any failure throws at once, and files finished before it stay in the folder.
void BankBuilder::Write(const BuiltSoundData& data, const fs::path& outDir) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) Fail(outDir.string(), "cannot create the folder: " + ec.message());
    // Written beside the target and renamed, so a failed build never leaves half a file.
    auto writeFile = [](const fs::path& file, const void* bytes, std::size_t size) {
        fs::path temp = file;
        // The suffix is added to the full name, "hit.wav" becoming "hit.wav.tmp". Staying in the
        // same folder keeps the rename within one file system.
        temp += ".tmp";
        {
            // The inner block closes the stream before the rename, which Windows would refuse
            // while the file is open.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
            // One test covers opening, writing and flushing, since a failure in any of them leaves
            // the stream in a failed state.
            if (!out.flush()) Fail(temp.string(), "cannot be written");
        }
        std::error_code renameError;
        fs::rename(temp, file, renameError);
        if (renameError) Fail(file.string(), "cannot be written: " + renameError.message());
    };
    auto project = BankFormat::WriteProject(data.project);
    const fs::path projectFile = outDir / (std::string(kProjectBankName) + kBankExtension);
    writeFile(projectFile, project.data(), project.size());
    for (const BankData& bank : data.banks) {
        auto bytes = BankFormat::WriteBank(bank);
        writeFile(outDir / (bank.name + kBankExtension), bytes.data(), bytes.size());
    }
    for (const auto& m : data.media) {
        const fs::path target = outDir / m.path;
        fs::create_directories(target.parent_path(), ec);
        // An empty source path marks generated media, whose bytes are held in memory; recorded
        // clips carry a path and no bytes.
        if (m.source.empty()) {
            writeFile(target, m.bytes.data(), m.bytes.size());
            continue;
        }
        // Overwriting allows a build into a folder that already holds an earlier result.
        fs::copy_file(m.source, target, fs::copy_options::overwrite_existing, ec);
        if (ec) Fail(target.string(), "cannot copy " + m.source.string() + ": " + ec.message());
    }
    writeFile(outDir / kInfoFileName, data.infoXml.data(), data.infoXml.size());

    // Read back what was written with the engine's own reader.
    auto readBack = [](const fs::path& file) {
        std::vector<std::uint8_t> bytes;
        std::string why;
        // The limit is 2 GiB, or 2,147,483,648 bytes; shifting a size_t avoids overflowing a
        // 32-bit int.
        if (!FileRead::Whole(file, std::size_t{1} << 31, bytes, why)) Fail(file.string(), "cannot be read back: " + why);
        return bytes;
    };
    // The parsed data is dropped, as what counts is whether the reader throws. Its error is passed
    // on through Fail, so a bank that does not read back ends in the same exception type as a bad
    // source.
    try {
        BankFormat::ReadProject(readBack(projectFile), projectFile.string());
        for (const BankData& bank : data.banks) {
            const fs::path file = outDir / (bank.name + kBankExtension);
            BankFormat::ReadBank(readBack(file), file.string());
        }
    } catch (const BankFileError& e) {
        Fail("read-back", e.what());
    }
}

}  // namespace engine::audio
