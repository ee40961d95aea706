/*
 * Lets the base flow handle an entered state first, then picks a camera change by the state's
 * name; other names, or an unset camera, change nothing here.
 */
#include "Codes/Levels/L101/L101LevelFlow.h"

#include "engine/scene/GameObject.h"

namespace Codes::Levels::L101 {

void L101LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    const std::string name = state.name();
    if (name == "Interaction") {
        if (auto* cam = vcamIntro.get()) cam->gameObject().SetActive(false);
    } else if (name == "End") {
        if (auto* cam = vcamEnd.get()) cam->gameObject().SetActive(true);
    }
}

}  // namespace Codes::Levels::L101
