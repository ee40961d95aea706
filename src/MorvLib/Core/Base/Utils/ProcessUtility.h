#pragma once
// Starting programs and opening documents for tools. Run starts the program itself with an
// argument vector (no shell reads the path or the arguments); Open hands only http, https and
// file URLs to the system's handler.
#include <string>
#include <vector>

#include "engine/platform/Process.h"

namespace MorvLib::Core::Base::Utils {

class ProcessUtility {
public:
    // False, with an error logged, when the program cannot be started.
    static bool Run(const std::string& batchFilePath, const std::vector<std::string>& arguments = {}) {
        return engine::Process::Start(batchFilePath, arguments);
    }
    // False, with an error logged, for another kind of URL or when no handler could be started.
    static bool Open(const std::string& batchFilePath) { return engine::Process::OpenURL(batchFilePath); }
};

}  // namespace MorvLib::Core::Base::Utils
