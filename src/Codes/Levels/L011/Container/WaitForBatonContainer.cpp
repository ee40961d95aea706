/*
 * Turns a cheer action into the name of its animation clip, so that those who play a pose share
 * one spelling.
 */
#include "Codes/Levels/L011/Container/WaitForBatonContainer.h"

namespace Codes::Levels::L011::Container {

const char* CheerPoseClip(ECheerleaderAction action) {
    switch (CheckedEnum(action, 4, "action")) {
        case ECheerleaderAction::Up: return "CheerleaderPose_Up";
        case ECheerleaderAction::Down: return "CheerleaderPose_Down";
        case ECheerleaderAction::Left: return "CheerleaderPose_Left";
        case ECheerleaderAction::Right: return "CheerleaderPose_Right";
    }
    // Reached only if a value matching no case gets past CheckedEnum.
    return "";
}

}  // namespace Codes::Levels::L011::Container
