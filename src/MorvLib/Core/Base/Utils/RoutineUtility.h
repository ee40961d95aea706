#pragma once
// One shared end-of-frame wait for routines: co_await RoutineUtility::EndOfFrame;
#include "engine/routine/Routine.h"

namespace MorvLib::Core::Base::Utils {

class RoutineUtility {
public:
    static inline const engine::WaitForEndOfFrame EndOfFrame{};
};

}  // namespace MorvLib::Core::Base::Utils
