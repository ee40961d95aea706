#pragma once
// SDKUtility: a short on-screen message. The text is logged at the Information level and shown
// by the live ToastView (the persistent scene's) for its time; without one it is only logged.
#include <string_view>

namespace Codes::SDK {

class SDKUtility {
public:
    static void ShowToast(std::string_view message);
};

}  // namespace Codes::SDK
