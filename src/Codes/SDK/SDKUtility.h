#pragma once
// SDKUtility: a short on-screen message. This platform has no toasts: the text is logged at the
// Information level and nothing is shown.
#include <string_view>

namespace Codes::SDK {

class SDKUtility {
public:
    static void ShowToast(std::string_view message);
};

}  // namespace Codes::SDK
