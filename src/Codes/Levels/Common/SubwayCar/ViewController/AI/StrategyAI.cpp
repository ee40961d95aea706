/*
 * Builds, switches, ticks and retires the strategies of one runner. A switch asks the factory for
 * the new strategy first and touches the current one only if that succeeds. The outgoing strategy
 * moves to a retired list, which the next tick empties before it runs anything.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/StrategyAI.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::AI {

std::unique_ptr<IStrategy> StrategyAiFactory::TakePooledStrategy(const std::string& key) {
    std::unique_ptr<IStrategy> strategy = CreateStrategy(key);
    if (strategy) strategy->SetName(key);
    return strategy;
}

bool StrategyAI::RunStrategy(const std::string& key, int stateValue, const StrategyArgs& args) {
    if (key.empty() || key == GetCurrentStrategyName()) return false;
    std::unique_ptr<IStrategy> next = factory_->TakePooledStrategy(key);
    if (!next) return false;  // an unknown key: the current strategy stays
    SwitchStrategy(std::move(next), stateValue, args);
    return true;
}

void StrategyAI::SwitchStrategy(std::unique_ptr<IStrategy> next, int stateValue, const StrategyArgs& args) {
    std::unique_ptr<IStrategy> old = std::move(currentStrategy_);
    // The raw pointer stays valid because the list takes over the same object. While Exit runs
    // there is no current strategy, so GetCurrentStrategyName answers an empty string.
    IStrategy* oldRaw = old.get();
    if (old) retired_.push_back(std::move(old));
    if (oldRaw) oldRaw->Exit();
    currentStrategy_ = std::move(next);
    if (!currentStrategy_) return;
    IStrategy* current = currentStrategy_.get();
    current->SetElapsedTime(0.0f);
    current->Enter(stateValue, args);
}

void StrategyAI::ClearStrategy() {
    // Retired instead of destroyed here, since the strategy's own Tick may be the caller.
    if (currentStrategy_) retired_.push_back(std::move(currentStrategy_));
}

void StrategyAI::TickStrategy(float deltaTime) {
    // Nothing of a retired strategy is on the stack between two ticks.
    retired_.clear();
    if (!currentStrategy_) return;
    currentStrategy_->Tick(deltaTime);
    // Tick may have cleared or switched the strategy, hence the second check; one switched in
    // during Tick starts counting with this deltaTime.
    if (currentStrategy_) currentStrategy_->SetElapsedTime(currentStrategy_->ElapsedTime() + deltaTime);
}

std::string StrategyAI::GetCurrentStrategyName() const {
    return currentStrategy_ ? currentStrategy_->Name() : std::string();
}

float StrategyAI::GetCurrentElapsedTime() const {
    return currentStrategy_ ? currentStrategy_->ElapsedTime() : 0.0f;
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::AI
