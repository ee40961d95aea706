/*
 * Builds sound engine settings from JSON and validates them. FromJson lays the given members over
 * the defaults of a new object, then runs Check on the result, and reports any failure by
 * throwing. RegisterResourceLoader hands the same path to the resource system, so settings loaded
 * as an asset pass the same checks.
 */
#include "engine/audio/SoundEngineSettings.h"

#include <filesystem>
#include <stdexcept>

#include "engine/resources/RelativePath.h"

namespace engine::audio {

namespace {
const char* const kOutputs[] = {"auto", "sdl", "dummy", "record", "none"};
}

// Reports only the first problem found, in the order tested, and changes nothing.
std::string SoundEngineSettings::Check() const {
    bool known = false;
    for (const char* o : kOutputs) known = known || output == o;
    if (!known) return "\"output\" is \"" + output + "\", not auto, sdl, dummy, record or none";
    if (sampleRate < 8000 || sampleRate > 192000) return "\"sampleRate\" must be between 8000 and 192000";
    if (blockFrames < 64 || blockFrames > 8192) return "\"blockFrames\" must be between 64 and 8192";
    if (maxVoices < 1 || maxVoices > 4096) return "\"maxVoices\" must be between 1 and 4096";
    std::string why;
    // An empty result means the path was refused, and the reason left in why completes the
    // message.
    if (detail::ContainedRelativePath(bankFolder, why).empty()) return "\"bankFolder\" \"" + bankFolder + "\": " + why;
    return {};
}

// An empty object yields the defaults, while an unknown key throws, so a misspelt member is not
// silently ignored.
std::shared_ptr<SoundEngineSettings> SoundEngineSettings::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("sound engine settings must be a JSON object");
    auto s = std::make_shared<SoundEngineSettings>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        // Strict about type: 48000 is accepted, but 48000.0 and "48000" throw.
        auto integer = [&]() {
            if (!v.is_number_integer()) throw std::runtime_error("\"" + key + "\" must be a whole number");
            return v.get<int>();
        };
        auto text = [&]() {
            if (!v.is_string()) throw std::runtime_error("\"" + key + "\" must be a string");
            return v.get<std::string>();
        };
        if (key == "output") s->output = text();
        else if (key == "sampleRate") s->sampleRate = integer();
        else if (key == "blockFrames") s->blockFrames = integer();
        else if (key == "maxVoices") s->maxVoices = integer();
        else if (key == "bankFolder") s->bankFolder = text();
        else throw std::runtime_error("unknown member \"" + key + "\"");
    }
    // Ranges are tested once all members are read, so their order in the JSON does not matter. A
    // sampleRate of 4000 gets past the type test and is thrown out here.
    std::string why = s->Check();
    if (!why.empty()) throw std::runtime_error(why);
    return s;
}

void SoundEngineSettings::RegisterResourceLoader() {
    Resources::AddJsonLoader<SoundEngineSettings>([](const nlohmann::json& j) { return FromJson(j); });
}

}  // namespace engine::audio
