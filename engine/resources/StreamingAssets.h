#pragma once
// The streaming-assets folder (files shipped beside the game and read whole, such as the
// configuration tables) and fetching files from it.
//
// The folder is <exe dir>/StreamingAssets unless set (the --assets option). A fetch names a
// file by its path inside the folder; a path that is absolute or climbs out of the folder
// with ".." is refused, so outside input cannot change which folder is read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

struct FetchResult {
    bool success = false;
    // Empty on success; otherwise what went wrong, naming the file:
    // "file not found: <path>", "cannot read <path>: <reason>" (also "not a regular file (a
    // directory)" and "too large: <n> bytes, at most <max>"),
    // "refused path \"<given>\": <reason>".
    std::string error;
    std::vector<std::uint8_t> bytes;
    // The file that was read (or looked for); empty when the path was refused.
    std::filesystem::path path;

    // The bytes as text, without a leading UTF-8 byte-order mark.
    std::string text() const;
};

// The pending result of StreamingAssets::FetchAsync. Copies share one state.
class FetchRequest {
public:
    FetchRequest() : state_(std::make_shared<State>()) {}

    bool isDone() const { return state_->isDone(); }
    // Valid once done.
    const FetchResult& result() const { return state_->result; }
    void OnCompleted(std::function<void()> callback) const { state_->OnCompleted(std::move(callback)); }
    // Runs at completion with the result; the callback does not keep the request alive.
    void OnFetched(std::function<void(const FetchResult&)> callback) const {
        // The callback is stored in the state it reads, so the state outlives every call.
        State* state = state_.get();
        state_->OnCompleted([state, callback = std::move(callback)] { callback(state->result); });
    }
    // Runs at completion with the result moved out of the request, for a caller that is its only
    // reader: the bytes are handed on, never copied (result() is empty afterwards).
    void OnFetchedTaking(std::function<void(FetchResult)> callback) const {
        State* state = state_.get();
        state_->OnCompleted([state, callback = std::move(callback)] { callback(std::move(state->result)); });
    }
    // The request as a plain engine operation; its error() is the fetch's error.
    std::shared_ptr<AsyncOperation> operation() const { return state_; }

    // Used by StreamingAssets.
    void Complete(FetchResult result) const {
        state_->result = std::move(result);
        state_->Complete(state_->result.error);
    }

private:
    struct State : AsyncOperation {
        FetchResult result;
    };
    std::shared_ptr<State> state_;
};

class StreamingAssets {
public:
    static constexpr std::string_view kFolderName = "StreamingAssets";

    // The folder: the one set with SetPath, else <exe dir>/StreamingAssets.
    static std::filesystem::path Path();
    static void SetPath(const std::filesystem::path& folder);
    // Back to <exe dir>/StreamingAssets.
    static void ResetPath();

    // The largest file a fetch reads unless told otherwise.
    static constexpr std::size_t kMaxFetchBytes = 64u << 20;

    // Reads a file of the folder now. Only a regular file of at most `maxBytes` is read: anything
    // else (a directory, a device, a pipe) or a larger file gives "cannot read <path>: <reason>".
    static FetchResult Fetch(std::string_view relativePath, std::size_t maxBytes = kMaxFetchBytes);
    // Reads it at the next Resources::PumpAsync() (the frame loop's end of frame).
    static FetchRequest FetchAsync(std::string_view relativePath, std::size_t maxBytes = kMaxFetchBytes);

    // The directory of the running executable (from /proc/self/exe); empty if unknown.
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
