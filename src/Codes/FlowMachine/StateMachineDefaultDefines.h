#pragma once
// The names of the five level-flow states and of the transitions between them.
#include <string>

namespace Codes::FlowMachine {

struct StateMachineDefaultDefines {
    static inline const std::string Entry = "Entry";
    static inline const std::string Introduction = "Introduction";
    static inline const std::string Interaction = "Interaction";
    static inline const std::string End = "End";
    static inline const std::string Exit = "Exit";

    static inline const std::string EntryToIntroduction = "EntryToIntroduction";
    static inline const std::string IntroductionToInteraction = "IntroductionToInteraction";
    static inline const std::string InteractionToEnd = "InteractionToEnd";
    static inline const std::string EndToExit = "EndToExit";
};

}  // namespace Codes::FlowMachine
