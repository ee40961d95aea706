#pragma once
// AudioManager: the game's sound service, registered second at start-up. InitSoundEngine starts
// the sound engine once (a call while it runs or after it finished returns that same task);
// UnloadSoundBank drops a loaded bank. This build has no sound output: the start completes on the
// next frame with an empty bank set.
#include <set>
#include <string>

#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/async/Async.h"
#include "engine/async/Task.h"

namespace Codes::Modules::Audio {

class AudioManager : public MorvLib::Core::Singleton::Singleton<AudioManager>,
                     public MorvLib::Core::Singleton::Interface::ISingletonAwake,
                     public MorvLib::Core::Singleton::Interface::ISingletonUpdate {
public:
    MORV_SINGLETON_NAME(AudioManager)

    void Awake() override {}
    void Update() override {}

    engine::Task<> InitSoundEngine() { return initOnce_(); }
    bool IsSoundEngineReady() const { return ready_; }

    // Unloads the bank when it is loaded; otherwise nothing.
    void UnloadSoundBank(const std::string& bankName) { loadedBanks.erase(bankName); }

    std::set<std::string> loadedBanks;

private:
    engine::Task<> StartSoundEngine() {
        co_await engine::Yield();
        ready_ = true;
    }

    bool ready_ = false;
    engine::RunOnce<> initOnce_{[this] { return StartSoundEngine(); }};
};

}  // namespace Codes::Modules::Audio
