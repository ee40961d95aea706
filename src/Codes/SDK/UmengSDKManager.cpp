/*
 * Creates the single analytics manager on demand and puts a gate in front of the SDK it owns.
 * InitAnalytics must succeed once before anything is sent; after that each Send method asks
 * MaySend afresh, so a change of consent takes effect on the next call.
 */
#include "Codes/SDK/UmengSDKManager.h"

#include "Codes/SDK/UmengConst.h"
#include "Codes/SDK/UserAgreementStatus.h"
#include "engine/scene/Application.h"
#include "engine/core/Log.h"

namespace Codes::SDK {

std::unique_ptr<IAnalyticsSdk> CreatePlatformAnalyticsSdk() { return std::make_unique<NullAnalyticsSdk>(); }

UmengSDKManager* UmengSDKManager::Instance() {
    // Double-checked creation: the acquire load pairs with the release store below, so a caller
    // that sees the pointer also sees the finished object.
    UmengSDKManager* current = instance_.load(std::memory_order_acquire);
    if (current) return current;
    std::lock_guard<std::mutex> guard(lock_);
    // Another thread may have created the instance while this one waited; the lock already gives
    // the ordering, so relaxed is enough.
    current = instance_.load(std::memory_order_relaxed);
    if (!current) {
        // The move empties nextSdk_, so an SDK handed to ResetForTests serves one instance only.
        std::unique_ptr<IAnalyticsSdk> sdk = nextSdk_ ? std::move(nextSdk_) : CreatePlatformAnalyticsSdk();
        owned_.reset(new UmengSDKManager(std::move(sdk)));
        current = owned_.get();
        instance_.store(current, std::memory_order_release);
    }
    return current;
}

bool UmengSDKManager::IsSupportedPlatform() const {
    // This engine has no editor mode to rule out; the phone platforms alone carry the SDK.
    const auto platform = engine::Application::platform();
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

bool UmengSDKManager::IsStarted() const {
    if (isStarted_) return true;
    engine::Log::Warning("UmengSDK not init");
    return false;
}

void UmengSDKManager::InitAnalytics() {
    // Reads the flag directly because IsStarted would log its warning on a normal first start.
    if (!IsSupportedPlatform() || isStarted_) return;
    // No data goes to the vendor before the player agreed.
    if (!UserAgreementStatus::IsAgreed()) return;
    sdk_->Start(UmengConst::AppKey(), UmengConst::ChannelId());
#ifdef NDEBUG
    sdk_->SetLogEnabled(false);
#else
    sdk_->SetLogEnabled(true);
#endif
    isStarted_ = true;
}

bool UmengSDKManager::MaySend() const {
    // The platform comes first so that desktop builds do not log the "not init" warning with every
    // event.
    return IsSupportedPlatform() && IsStarted() && UserAgreementStatus::IsAgreed();
}

void UmengSDKManager::SendLevelStart(const std::string& level) {
    if (MaySend()) sdk_->LevelStart(level);
}
void UmengSDKManager::SendLevelFinish(const std::string& level) {
    if (MaySend()) sdk_->LevelFinish(level);
}
void UmengSDKManager::SendBonus(double coin, int source) {
    if (MaySend()) sdk_->Bonus(coin, source);
}
void UmengSDKManager::SendPayment(double cash, int source, double coin) {
    if (MaySend()) sdk_->Payment(cash, source, coin);
}
void UmengSDKManager::SendEvent(const std::string& eventId) {
    if (MaySend()) sdk_->Event(eventId);
}

void UmengSDKManager::ResetForTests(std::unique_ptr<IAnalyticsSdk> sdk) {
    std::lock_guard<std::mutex> guard(lock_);
    // Pointers obtained from Instance() before this call are invalid once owned_ is reset.
    instance_.store(nullptr, std::memory_order_release);
    owned_.reset();
    nextSdk_ = std::move(sdk);
}

}  // namespace Codes::SDK
