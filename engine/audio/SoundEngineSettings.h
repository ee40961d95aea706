#pragma once
// How the sound engine starts: a resource asset ("SoundEngineSettings.json" under a resource
// root, loaded as Resources::Load<SoundEngineSettings>("SoundEngineSettings") once
// RegisterResourceLoader has run), or made in code.
//
//   {"output": "auto", "sampleRate": 48000, "blockFrames": 512, "maxVoices": 256,
//    "bankFolder": "Audio/GeneratedSoundBanks/Android"}
//
// Every member is optional. output: "auto" (the SDL device in a window run, SDL's dummy driver
// headless), "sdl", "dummy", "record" (RecordingAudioOutput) or "none". bankFolder is a folder
// inside the streaming-assets folder; an absolute or escaping path is refused.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/Resources.h"

namespace engine::audio {

class SoundEngineSettings : public Asset {
public:
    static constexpr const char* kResourceName = "SoundEngineSettings";
    static constexpr const char* kDefaultBankFolder = "Audio/GeneratedSoundBanks/Android";

    std::string output = "auto";
    int sampleRate = 48000;
    int blockFrames = 512;
    int maxVoices = 256;
    std::string bankFolder = kDefaultBankFolder;

    // Throws std::runtime_error naming the member that is wrong.
    static std::shared_ptr<SoundEngineSettings> FromJson(const nlohmann::json& j);
    // Empty when the settings can be used, else what is wrong.
    std::string Check() const;
    static void RegisterResourceLoader();
};

}  // namespace engine::audio
