#pragma once
// SDKUtility: a short on-screen message. The text is logged at the Information level and shown
// by the live ToastView (the persistent scene's) for its time; without one it is only logged.
// The two-text form logs one text and shows the other (a fixed log line with the player's
// language on screen).
#include <string_view>

namespace Codes::SDK {

class SDKUtility {
public:
    static void ShowToast(std::string_view message);
    static void ShowToast(std::string_view logged, std::string_view shown);
};

}  // namespace Codes::SDK
