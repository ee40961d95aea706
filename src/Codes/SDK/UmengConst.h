#pragma once
// UmengConst: what the analytics SDK is started with. The application key is a deployment
// setting read from the settings store (empty unless the deployment writes it); it is never built
// into the code and never logged.
#include <string>

namespace Codes::SDK {

class UmengConst {
public:
    // The settings-store key the deployment writes the application key under.
    static constexpr const char* kAppKeySetting = "umeng_app_key";

    // The application key, or empty when none is deployed.
    static std::string AppKey();
    // The name of the platform the game runs on, as the engine names it ("Android").
    static std::string ChannelId();
};

}  // namespace Codes::SDK
