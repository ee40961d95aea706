/*
 * Logs a toast before looking for a live view, so the message is recorded even when there is none
 * to show it.
 */
#include "Codes/SDK/SDKUtility.h"

#include "Codes/SDK/ToastView.h"
#include "engine/core/Log.h"

namespace Codes::SDK {

void SDKUtility::ShowToast(std::string_view message) { ShowToast(message, message); }

void SDKUtility::ShowToast(std::string_view logged, std::string_view shown) {
    engine::Log::Info(logged);
    if (ToastView* view = ToastView::Current()) view->Show(shown);
}

}  // namespace Codes::SDK
