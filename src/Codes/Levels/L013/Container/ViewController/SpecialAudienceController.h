#pragma once
// A special member of the audience, one the steered spotlight can find. So far it holds only
// whether it has been spotted, which the spotlight reads before it starts a hover; its shock, its
// walk-out and FoundSpecialAudienceCommand come with the audience.
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"

namespace Codes::Levels::L013::Container::ViewController {

class SpecialAudienceController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(SpecialAudienceController)
    // Run-time state.
    bool spotted = false;
    bool IsSpotted() const { return spotted; }
};

}  // namespace Codes::Levels::L013::Container::ViewController
