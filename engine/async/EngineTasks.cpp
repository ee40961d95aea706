#include "engine/async/EngineTasks.h"

#include <stdexcept>

namespace engine {

Task<> ToTask(std::shared_ptr<AsyncOperation> operation) {
    if (!operation) return CompletedTask();
    TaskCompletionSource<> source;
    // The callback lives in the operation, so it holds the operation by address only.
    AsyncOperation* op = operation.get();
    op->OnCompleted([source, op] {
        if (op->failed()) {
            source.TrySetException(std::make_exception_ptr(std::runtime_error(op->error())));
        } else {
            source.TrySetResult();
        }
    });
    return source.task();
}

Task<> LoadSceneTask(std::string_view name, LoadSceneMode mode) {
    return ToTask(SceneManager::LoadSceneAsync(name, mode));
}

Task<> UnloadSceneTask(std::string_view name) { return ToTask(SceneManager::UnloadSceneAsync(name)); }

Task<> UnloadSceneTask(Scene scene) { return ToTask(SceneManager::UnloadSceneAsync(scene)); }

Task<FetchResult> ToTask(const FetchRequest& request) {
    TaskCompletionSource<FetchResult> source;
    // A callback holding the request would keep it alive from inside its own state (a cycle
    // that leaks every request still pending when the engine stops).
    request.OnFetched([source](const FetchResult& result) { source.TrySetResult(result); });
    return source.task();
}

Task<FetchResult> FetchStreamingAssetTask(std::string_view relativePath, std::size_t maxBytes) {
    // The request is this task's alone: its result moves into the task.
    TaskCompletionSource<FetchResult> source;
    StreamingAssets::FetchAsync(relativePath, maxBytes).OnFetchedTaking([source](FetchResult result) {
        source.TrySetResult(std::move(result));
    });
    return source.task();
}

}  // namespace engine
