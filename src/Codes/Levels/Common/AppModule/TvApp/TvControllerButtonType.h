#pragma once
#include "engine/core/Format.h"

namespace Codes::Levels::Common::AppModule::TvApp {

// The buttons of the TV remote.
enum class TvControllerButtonType { Up = 0, Right = 1, Down = 2, Left = 3, Power = 4, Game = 5 };
ENGINE_ENUM_NAMES(TvControllerButtonType, "Up", "Right", "Down", "Left", "Power", "Game")

}  // namespace Codes::Levels::Common::AppModule::TvApp
