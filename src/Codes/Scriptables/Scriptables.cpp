/*
 * Turns parsed JSON into asset objects, checking JSON types and numeric ranges on the way. Two of
 * the readers are registered with Resources as callbacks, while FromJson builds a character
 * configuration from a value handed to it. FloatRange and IntRange only report whether a number
 * fits, so Number and Integer can throw a plain runtime_error where FromJson throws
 * ConfigValueOutOfRange. Bad input throws before the object is returned, so a caller never
 * receives a half-filled one.
 */
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>

#include "Codes/Scriptables/InteractableHintData.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "Codes/Scriptables/SpineCharacterConfigData.h"
#include "engine/core/Log.h"

namespace Codes::Scriptables {

namespace {
// The number as a double when it is one a float holds (finite, within the float range).
bool FloatRange(const nlohmann::json& value, double& out) {
    out = value.get<double>();
    // Checked while still a double: 1e39 is a finite double but beyond the largest float, about
    // 3.4e38, and must not reach the narrowing cast.
    return std::isfinite(out) && std::fabs(out) <= std::numeric_limits<float>::max();
}
// The integer when it is a 32-bit one.
bool IntRange(const nlohmann::json& value, std::int64_t& out) {
    // Unsigned values are compared before any conversion to signed. Read straight as int64,
    // 18446744073709551615 would turn into -1 and pass the range check below; here it is refused,
    // as is 3000000000. On refusal in this branch, out is left unwritten.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    out = value.get<std::int64_t>();
    return out >= std::numeric_limits<std::int32_t>::min() && out <= std::numeric_limits<std::int32_t>::max();
}

float Number(const nlohmann::json& value, const char* name) {
    if (!value.is_number()) throw std::runtime_error(std::string("\"") + name + "\" must be a number");
    double v = 0;
    if (!FloatRange(value, v)) throw std::runtime_error(std::string("\"") + name + "\" is out of the float range");
    return static_cast<float>(v);
}
int Integer(const nlohmann::json& value, const char* name) {
    // The test is on the JSON type, not the value: 24 is accepted, while 24.0 is a floating-point
    // number and is refused.
    if (!value.is_number_integer()) throw std::runtime_error(std::string("\"") + name + "\" must be an integer");
    std::int64_t v = 0;
    if (!IntRange(value, v)) throw std::runtime_error(std::string("\"") + name + "\" is out of the 32-bit range");
    return static_cast<int>(v);
}
}  // namespace

void MangaTransitionData::RegisterResourceLoader() {
    engine::Resources::AddJsonLoader<MangaTransitionData>([](const nlohmann::json& j) {
        if (!j.is_object()) throw std::runtime_error("a MangaTransitionData must be a JSON object");
        auto data = std::make_shared<MangaTransitionData>();
        // Runs apply only for a member that is present and passes its name on for the error text.
        // A JSON null counts as present, so {"textureDepth": null} is an error and does not mean
        // the default of 24.
        auto with = [&j](const char* name, auto apply) {
            if (auto it = j.find(name); it != j.end()) apply(*it, name);
        };
        with("transitionType", [&](const auto& v, const char* n) { data->transitionType = static_cast<TransitionType>(Integer(v, n)); });
        with("offsetInRoots", [&](const auto& v, const char* n) {
            if (!v.is_object()) throw std::runtime_error(std::string("\"") + n + "\" must be {\"x\",\"y\",\"z\"}");
            // A missing component counts as 0, so {"y": 2} gives (0, 2, 0). The dotted names let
            // an error point at the exact component.
            data->offsetInRoots = engine::Vector3(Number(v.value("x", nlohmann::json(0)), "offsetInRoots.x"),
                                                  Number(v.value("y", nlohmann::json(0)), "offsetInRoots.y"),
                                                  Number(v.value("z", nlohmann::json(0)), "offsetInRoots.z"));
        });
        with("transitionAnimationDuration", [&](const auto& v, const char* n) { data->transitionAnimationDuration = Number(v, n); });
        with("xyPlaneMoveEase", [&](const auto& v, const char* n) { data->xyPlaneMoveEase = static_cast<engine::Ease>(Integer(v, n)); });
        with("verticallyUpEase", [&](const auto& v, const char* n) { data->verticallyUpEase = static_cast<engine::Ease>(Integer(v, n)); });
        with("verticallyDownEase", [&](const auto& v, const char* n) { data->verticallyDownEase = static_cast<engine::Ease>(Integer(v, n)); });
        with("upNormalizedDuration", [&](const auto& v, const char* n) { data->upNormalizedDuration = Number(v, n); });
        with("peakOffsetHeight", [&](const auto& v, const char* n) { data->peakOffsetHeight = Number(v, n); });
        with("textureDepth", [&](const auto& v, const char* n) { data->textureDepth = Integer(v, n); });
        with("ignorePostprocessing", [&](const auto& v, const char* n) {
            if (!v.is_boolean()) throw std::runtime_error(std::string("\"") + n + "\" must be true or false");
            // The word template is required because v is a generic lambda parameter, which makes
            // get a dependent name.
            data->ignorePostprocessing = v.template get<bool>();
        });
        return data;
    });
}

namespace {
// A member this reader does not know (a typo, a field of another version) is ignored with a
// warning naming it, as the other loaders do.
void WarnUnknownMembers(const nlohmann::json& object, std::initializer_list<const char*> known, const std::string& where) {
    // Compares each member with the whole known list; a new field read by FromJson must also be
    // added to the list at its call, or it will be reported as unknown.
    for (const auto& [name, value] : object.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || name == k;
        if (!ok) engine::Log::Warning("SpineCharacterConfigs: " + where + " has the unknown member \"" + name + "\"; it is ignored");
    }
}
}  // namespace

std::shared_ptr<SpineCharacterConfigData> SpineCharacterConfigData::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) throw std::runtime_error("a character configuration must be a JSON object");
    auto key = value.find("configKey");
    // The key is mandatory and checked first because later messages use it to say which
    // configuration is at fault. A null key counts as missing.
    if (key == value.end() || key->is_null()) throw std::runtime_error("a character configuration has no \"configKey\"");
    if (!key->is_string()) throw std::runtime_error("\"configKey\" must be a string");
    auto data = std::make_shared<SpineCharacterConfigData>();
    data->configKey = key->get<std::string>();
    data->name = data->configKey;
    WarnUnknownMembers(value, {"configKey", "characterClipData"}, "\"" + data->configKey + "\"");
    auto clips = value.find("characterClipData");
    // Absent or null clip data is allowed and leaves the list as the new object has it.
    if (clips != value.end() && !clips->is_null()) {
        if (!clips->is_array()) throw std::runtime_error("\"characterClipData\" of \"" + data->configKey + "\" must be an array");
        for (size_t i = 0; i < clips->size(); ++i) {
            const nlohmann::json& clip = (*clips)[i];
            if (!clip.is_object()) throw std::runtime_error("a clip of \"" + data->configKey + "\" must be a JSON object");
            // Prefix for this clip's messages; the third clip gives "characterClipData"[2]. with a
            // trailing dot ready for a member name. The warning below names the clip itself and so
            // cuts the dot off.
            const std::string field = "\"characterClipData\"[" + std::to_string(i) + "].";
            WarnUnknownMembers(clip, {"actionType", "clipName", "baseSpeed"},
                               "\"" + data->configKey + "\" " + field.substr(0, field.size() - 1));
            // Members the clip leaves out keep the defaults of CharacterClipData.
            CharacterClipData entry;
            if (auto it = clip.find("actionType"); it != clip.end()) {
                if (!it->is_number_integer()) throw std::runtime_error(field + "actionType must be an integer");
                std::int64_t v = 0;
                // Run is taken as the last action type, so an enumerator added after it is refused
                // until this line changes.
                constexpr int kLast = static_cast<int>(EActionType::Run);
                // IntRange must come first: v is meaningful only once it has succeeded.
                if (!IntRange(*it, v) || v < 0 || v > kLast) {
                    throw ConfigValueOutOfRange(field + "actionType " + it->dump() + " is not an action type (0 to " +
                                                std::to_string(kLast) + ")");
                }
                entry.actionType = static_cast<EActionType>(v);
            }
            // A null clipName is treated as absent, whereas a null actionType or baseSpeed fails
            // its type check and throws.
            if (auto it = clip.find("clipName"); it != clip.end() && !it->is_null()) {
                if (!it->is_string()) throw std::runtime_error("\"clipName\" of \"" + data->configKey + "\" must be a string");
                entry.clipName = it->get<std::string>();
            }
            if (auto it = clip.find("baseSpeed"); it != clip.end()) {
                if (!it->is_number()) throw std::runtime_error(field + "baseSpeed must be a number");
                double v = 0;
                if (!FloatRange(*it, v)) throw ConfigValueOutOfRange(field + "baseSpeed " + it->dump() + " is out of the float range");
                entry.baseSpeed = static_cast<float>(v);
            }
            // Reached only after the clip's checks have passed; the list keeps the order of the
            // JSON array.
            data->characterClipData.push_back(std::move(entry));
        }
    }
    return data;
}

void InteractableHintData::RegisterResourceLoader() {
    engine::Resources::AddJsonLoader<InteractableHintData>([](const nlohmann::json& j) {
        if (!j.is_object()) throw std::runtime_error("an InteractableHintData must be a JSON object");
        auto data = std::make_shared<InteractableHintData>();
        if (auto it = j.find("hintPrefab"); it != j.end() && !it->is_null()) {
            if (!it->is_string()) throw std::runtime_error("\"hintPrefab\" must be a template name");
            // The name is resolved while the asset loads, so the template must be registered
            // before then. Leaving hintPrefab out, or null, skips the lookup and is no error.
            data->hintPrefab = engine::Prefab::Find(it->get<std::string>());
            if (!data->hintPrefab) throw std::runtime_error("no template is named \"" + it->get<std::string>() + "\"");
        }
        return data;
    });
}

}  // namespace Codes::Scriptables
