#pragma once
// The running application: frame rate, platform, quitting, and its folders.
#include <functional>
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, Android, IPhonePlayer };

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Asks the engine to stop after the current frame; quit callbacks then run and it closes cleanly.
    static void Quit(int exitCode = 0);
    static bool isQuitting();
    static bool isPlaying();
    static int AddQuitListener(std::function<void()> listener);
    static void RemoveQuitListener(int id);

    static RuntimePlatform platform();
    static bool isMobilePlatform();
    // The build configuration the game chooses between: "Android" on phones, else "Windows".
    static const char* buildConfigurationName();
    // Tests and the debug switch can make the engine act as a phone platform.
    static void SimulatePlatform(RuntimePlatform platform);
    static void ClearSimulatedPlatform();

    // The device's language: the locale of the environment (SystemLanguage.h), or the one a test
    // simulates.
    static SystemLanguage systemLanguage();
    static void SimulateSystemLanguage(SystemLanguage language);
    static void ClearSimulatedSystemLanguage();

    static const std::string& persistentDataPath();
    static std::string streamingAssetsPath();
    static std::string executableDir();
    static bool isHeadless();
};

}  // namespace engine
