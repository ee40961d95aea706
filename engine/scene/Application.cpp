/*
 * Static access to application-wide state, mostly forwarded to the current Engine. Queries such as
 * isQuitting and isHeadless give a fixed answer when there is no engine, while the frame rate
 * calls and AddQuitListener go through Engine::Current(). Platform and language can be overridden
 * by process-wide simulated values, which hold until cleared.
 */
#include "engine/scene/Application.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "engine/scene/Engine.h"
#include "engine/resources/StreamingAssets.h"

namespace engine {

namespace {
// Empty means not simulated, so the real platform or language is reported.
std::optional<RuntimePlatform> g_simulated;
std::optional<SystemLanguage> g_simulatedLanguage;
// persistentDataPath returns a reference, so its no-engine case needs a string that outlives the
// call.
const std::string kNoPath;
}  // namespace

int Application::targetFrameRate() { return Engine::Current().targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }

void Application::Quit(int exitCode) {
    if (Engine* e = Engine::CurrentOrNull()) e->RequestQuit(exitCode);
}
bool Application::isQuitting() {
    Engine* e = Engine::CurrentOrNull();
    // No engine counts as quitting, so late callers during teardown see true.
    return !e || e->quitRequested();
}
bool Application::isPlaying() {
    Engine* e = Engine::CurrentOrNull();
    // A requested quit does not end playing; only shutdown does, so isPlaying and isQuitting can
    // both be true.
    return e && !e->isShutDown();
}
int Application::AddQuitListener(std::function<void()> listener) {
    return Engine::Current().AddQuitListener(std::move(listener));
}
void Application::RemoveQuitListener(int id) {
    if (Engine* e = Engine::CurrentOrNull()) e->RemoveQuitListener(id);
}

RuntimePlatform Application::platform() { return g_simulated.value_or(RuntimePlatform::LinuxPlayer); }
bool Application::isMobilePlatform() {
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
const char* Application::buildConfigurationName() { return isMobilePlatform() ? "Android" : "Windows"; }
void Application::SimulatePlatform(RuntimePlatform platform) { g_simulated = platform; }
void Application::ClearSimulatedPlatform() { g_simulated.reset(); }

SystemLanguage Application::systemLanguage() {
    if (g_simulatedLanguage) return *g_simulatedLanguage;
    return SystemLanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}
void Application::SimulateSystemLanguage(SystemLanguage language) { g_simulatedLanguage = language; }
void Application::ClearSimulatedSystemLanguage() { g_simulatedLanguage.reset(); }

const std::string& Application::persistentDataPath() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->config().dataDir : kNoPath;
}

std::string Application::executableDir() {
    char buf[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    // "/opt/game/bin/player" has its last slash at index 13 and yields "/opt/game/bin"; a failed
    // read yields ".".
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string Application::streamingAssetsPath() { return StreamingAssets::Path().string(); }

bool Application::isHeadless() {
    Engine* e = Engine::CurrentOrNull();
    return !e || e->config().headless;
}

}  // namespace engine
