#pragma once
// The scratch-off module's two settings: which way the brush moves the mask, and how fine the
// mask is.
#include "engine/core/Format.h"

namespace Codes::Modules::ScratchPaint::Core {

// Erase raises the mask (the surface goes), Restore lowers it (the surface comes back).
enum class ScratchMode { Erase = 0, Restore = 1 };

// A divisor: the mask is the surface image's size divided by it, and a stroke places one brush
// stamp per that many image pixels.
enum class ScratchQuality { Low = 4, Medium = 2, High = 1 };

}  // namespace Codes::Modules::ScratchPaint::Core
