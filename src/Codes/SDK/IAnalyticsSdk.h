#pragma once
// IAnalyticsSdk: the operations of the outside analytics SDK the game relies on. The phone builds
// plug in the vendor's SDK; desktop builds use NullAnalyticsSdk, which sends nothing.
#include <string>

namespace Codes::SDK {

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void Start(const std::string& appKey, const std::string& channelId) = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void LevelStart(const std::string& level) = 0;
    virtual void LevelFinish(const std::string& level) = 0;
    virtual void Bonus(double coin, int source) = 0;
    virtual void Payment(double cash, int source, double coin) = 0;
    virtual void Event(const std::string& eventId) = 0;
};

// The desktop stand-in: does nothing at all.
class NullAnalyticsSdk final : public IAnalyticsSdk {
public:
    void Start(const std::string&, const std::string&) override {}
    void SetLogEnabled(bool) override {}
    void LevelStart(const std::string&) override {}
    void LevelFinish(const std::string&) override {}
    void Bonus(double, int) override {}
    void Payment(double, int, double) override {}
    void Event(const std::string&) override {}
};

}  // namespace Codes::SDK
