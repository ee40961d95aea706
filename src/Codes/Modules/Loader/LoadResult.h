#pragma once
// The outcome of a loader's start-up step when it runs without awaiting (InitSync): empty
// error text on success, otherwise what went wrong, naming the resource, file or table.
#include <stdexcept>
#include <string>
#include <utility>

namespace Codes::Modules::Loader {

struct LoadResult {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static LoadResult Fail(std::string text) { return LoadResult{std::move(text)}; }
};

// A failure of a loader's start-up step (the awaited form fails its task with it).
class LoaderException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Codes::Modules::Loader
