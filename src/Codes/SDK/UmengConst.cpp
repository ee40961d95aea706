#include "Codes/SDK/UmengConst.h"

#include "engine/scene/Application.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::SDK {

std::string UmengConst::AppKey() {
    // Read only: a missing key must not be written into the player's store.
    return engine::SettingsStore::Current().GetString(kAppKeySetting, "");
}

std::string UmengConst::ChannelId() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case engine::RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case engine::RuntimePlatform::Android: return "Android";
        case engine::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    return {};
}

}  // namespace Codes::SDK
