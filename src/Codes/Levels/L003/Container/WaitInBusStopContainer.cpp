/*
 * Lets the three known holding states pass and throws for any other number cast to the type,
 * naming the caller's parameter.
 */
#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"

#include <stdexcept>
#include <string>

namespace Codes::Levels::L003::Container {

void CheckHoldingState(EHoldingState state, const char* parameter) {
    switch (state) {
        case EHoldingState::Flyer:
        case EHoldingState::MoneyBag:
        case EHoldingState::Nothing: return;
    }
    // A cast 3 ends up here, since no case matches it.
    throw std::out_of_range(std::string(parameter) + ": the holding state " + std::to_string(static_cast<int>(state)) +
                            " is none of Flyer, MoneyBag, Nothing");
}

}  // namespace Codes::Levels::L003::Container
