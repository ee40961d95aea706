/*
 * Implements a state that tries to leave during its own entry.
 */
#include "MorvLib/FStateMachine/EmptyState.h"

#include <cctype>

namespace MorvLib::FStateMachine {

std::string EmptyState::name() const {
    std::string upper = Node::name();
    // toupper is undefined for negative values, hence the cast to unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

void EmptyState::OnEnter() {
    // Must come first: a transition without a condition passes only when the status is not
    // Running.
    Finish(true);
    CheckTransitions();
}

}  // namespace MorvLib::FStateMachine
