#include "Codes/SDK/SDKUtility.h"

#include "Codes/SDK/ToastView.h"
#include "engine/core/Log.h"

namespace Codes::SDK {

void SDKUtility::ShowToast(std::string_view message) {
    engine::Log::Info(message);
    if (ToastView* view = ToastView::Current()) view->Show(message);
}

}  // namespace Codes::SDK
