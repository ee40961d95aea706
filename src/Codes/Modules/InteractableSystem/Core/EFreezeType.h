#pragma once
// What an interaction or a walk freezes of the main actor.
#include "engine/core/Format.h"

namespace Codes::Modules::InteractableSystem::Core {

enum class EFreezeType { None = 0, RigidOnly = 1, InputOnly = 2, RigidWithInput = 3 };
ENGINE_ENUM_NAMES(EFreezeType, "None", "RigidOnly", "InputOnly", "RigidWithInput")

// Which of the detected items one interact press touches.
enum class InteractionDetectionFilter { Multiple = 0, MostClosedZ = 1, MostClosedXY = 2 };
ENGINE_ENUM_NAMES(InteractionDetectionFilter, "Multiple", "MostClosedZ", "MostClosedXY")

}  // namespace Codes::Modules::InteractableSystem::Core
