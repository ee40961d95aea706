#pragma once
// The strategy runner of non-player actors. A strategy holds one behaviour (waiting for the
// subway, patrolling); the AI holds the one current strategy, switches by a string key through
// its factory and counts how long the current strategy has run.
//
// Switching: an empty key or the current strategy's key changes nothing. Otherwise the factory
// builds a fresh strategy for the key (strategies keep per-run flags and rely on starting
// fresh, so none is ever reused), the old strategy's Exit runs, the new one's ElapsedTime is set
// to 0 and its Enter runs. A switched-away strategy is kept alive until the AI's next tick, so a
// switch asked from inside its own call (its Tick or an event handler) can return safely; none
// is kept beyond that, so switching never grows memory.
// A key the factory cannot build answers false and changes nothing; the current strategy stays.
#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Codes::Levels::Common::SubwayCar::ViewController::AI {

// The loose arguments of Enter (the actor first).
using StrategyArgs = std::vector<std::any>;

class IStrategy {
public:
    virtual ~IStrategy() = default;
    virtual void Exit() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual float ElapsedTime() const = 0;
    virtual const std::string& Name() const = 0;
    virtual void Enter(int stateValue, const StrategyArgs& args) = 0;
    virtual void SetElapsedTime(float value) = 0;
    // Stamps the creation key; called once by the factory.
    virtual void SetName(const std::string& name) = 0;
};

class StrategyAiFactory {
public:
    virtual ~StrategyAiFactory() = default;
    // A new strategy for the key with its name stamped, or none for a key outside the table.
    std::unique_ptr<IStrategy> TakePooledStrategy(const std::string& key);

protected:
    virtual std::unique_ptr<IStrategy> CreateStrategy(const std::string& key) = 0;
};

class StrategyAI {
public:
    explicit StrategyAI(std::unique_ptr<StrategyAiFactory> factory) : factory_(std::move(factory)) {}
    virtual ~StrategyAI() = default;
    StrategyAI(const StrategyAI&) = delete;
    StrategyAI& operator=(const StrategyAI&) = delete;

    virtual bool RunStrategy(const std::string& key, int stateValue, const StrategyArgs& args);

    // The current strategy's name; empty when there is none.
    std::string GetCurrentStrategyName() const;
    // The current strategy's elapsed seconds; 0 when there is none.
    float GetCurrentElapsedTime() const;
    IStrategy* CurrentStrategy() const { return currentStrategy_.get(); }

protected:
    void SwitchStrategy(std::unique_ptr<IStrategy> next, int stateValue, const StrategyArgs& args);
    // Forgets the current strategy without calling its Exit.
    void ClearStrategy();
    void TickStrategy(float deltaTime);

private:
    std::unique_ptr<StrategyAiFactory> factory_;
    std::unique_ptr<IStrategy> currentStrategy_;
    // Strategies switched away while one of their calls may still be on the stack.
    std::vector<std::unique_ptr<IStrategy>> retired_;
};

// Base of concrete strategies: keeps the name and the elapsed time.
class StrategyBase : public IStrategy {
public:
    float ElapsedTime() const final { return elapsedTime_; }
    void SetElapsedTime(float value) final { elapsedTime_ = value; }
    const std::string& Name() const final { return name_; }
    void SetName(const std::string& name) override { name_ = name; }

private:
    std::string name_;
    float elapsedTime_ = 0.0f;
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::AI
