#include "Codes/SDK/SDKUtility.h"

#include "engine/core/Log.h"

namespace Codes::SDK {

void SDKUtility::ShowToast(std::string_view message) { engine::Log::Info(message); }

}  // namespace Codes::SDK
