// Whether a window run tries the system's sound device or mixes to SDL's dummy output: only a
// named driver, a sound server or a playback device under /dev/snd counts as a device, so a
// machine without a sound card never makes SDL probe ALSA (and print its errors).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioOutput.h"

namespace {

namespace fs = std::filesystem;

// Sets (or unsets) an environment variable for the scope and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool PlaybackDeviceInDevSnd() {
    std::error_code ec;
    if (!fs::is_directory("/dev/snd", ec)) return false;
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

TEST(SdlAudioOutputDevice, OnlyANamedDriverASoundServerOrAPlaybackDeviceCounts) {
    const fs::path runtime = fs::temp_directory_path() / ("moments_runtime_" + std::to_string(::getpid()));
    fs::remove_all(runtime);
    fs::create_directories(runtime / "pulse");
    struct Case {
        const char* what;
        std::optional<std::string> driver, pulseServer;
        const char* socket;  // made in the runtime folder, or null
        bool likely;
    };
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt, nullptr, false},
        {"an empty driver name", std::string(), std::string(), nullptr, false},
        {"a named driver", std::string("pulseaudio"), std::nullopt, nullptr, true},
        {"a pulse server", std::nullopt, std::string("unix:/run/pulse"), nullptr, true},
        {"a pulse socket", std::nullopt, std::nullopt, "pulse/native", true},
        {"a pipewire socket", std::nullopt, std::nullopt, "pipewire-0", true},
    };
    const bool card = PlaybackDeviceInDevSnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(runtime / "pulse" / "native");
        fs::remove(runtime / "pipewire-0");
        if (c.socket) std::ofstream(runtime / c.socket).put('\0');
        EnvVar driver("SDL_AUDIODRIVER", c.driver);
        EnvVar server("PULSE_SERVER", c.pulseServer);
        EnvVar dir("XDG_RUNTIME_DIR", runtime.string());
        EXPECT_EQ(engine::audio::SdlAudioOutput::SystemDeviceLikely(), c.likely || card);
    }
    fs::remove_all(runtime);
}

}  // namespace
