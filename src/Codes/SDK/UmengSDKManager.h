#pragma once
// UmengSDKManager: the game's door to the outside analytics SDK. One process-wide instance, made
// on first use (safely from any thread). The SDK is started at most once, only on Android and
// iPhone, and only with the player's consent; events are sent only while the SDK is started and
// the consent stands (a withdrawn consent stops every further event for the rest of the run).
//
// On this platform the SDK is NullAnalyticsSdk and IsSupportedPlatform is false, so every
// operation does nothing.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "Codes/SDK/IAnalyticsSdk.h"

namespace Codes::SDK {

// The analytics SDK of the platform the game was built for.
std::unique_ptr<IAnalyticsSdk> CreatePlatformAnalyticsSdk();

class UmengSDKManager {
public:
    static UmengSDKManager* Instance();

    // Starts the SDK when the platform is supported, the player agreed and it has not started yet.
    void InitAnalytics();
    // Android or iPhone.
    bool IsSupportedPlatform() const;
    // Logs the warning "UmengSDK not init" when the SDK has not started.
    bool IsStarted() const;

    void SendLevelStart(const std::string& level);
    void SendLevelFinish(const std::string& level);
    void SendBonus(double coin, int source);
    void SendPayment(double cash, int source, double coin);
    void SendEvent(const std::string& eventId);

    // Drops the instance; the next one talks to `sdk` (the platform's SDK when null).
    static void ResetForTests(std::unique_ptr<IAnalyticsSdk> sdk = nullptr);

private:
    explicit UmengSDKManager(std::unique_ptr<IAnalyticsSdk> sdk) : sdk_(std::move(sdk)) {}
    // Supported platform, started, and the consent stands.
    bool MaySend() const;

    std::unique_ptr<IAnalyticsSdk> sdk_;
    bool isStarted_ = false;

    static inline std::atomic<UmengSDKManager*> instance_{nullptr};
    static inline std::mutex lock_;
    static inline std::unique_ptr<UmengSDKManager> owned_;
    static inline std::unique_ptr<IAnalyticsSdk> nextSdk_;
};

}  // namespace Codes::SDK
