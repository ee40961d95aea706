/*
 * Formats progress to two decimals for the bulb's text, so 0.456 shows as "0.46"; without a text
 * nothing is shown.
 */
#include "Codes/Modules/Fidget/Core/LightingBulbController.h"

#include <cstdio>

#include "engine/ui/UIText.h"

namespace Codes::Modules::Fidget::Core {

void LightingBulbController::SetProgress(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    if (fillText) fillText->SetText(text);
}

}  // namespace Codes::Modules::Fidget::Core
