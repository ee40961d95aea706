#pragma once
// Engine operations as tasks: scene loads and unloads, resource loads, streaming-asset fetches.
//
//   co_await LoadSceneTask("_Persistent", LoadSceneMode::Additive);
//   auto config = co_await LoadResourceTask<TextAsset>("DataTableConfig");   // null when missing
//   FetchResult file = co_await FetchStreamingAssetTask("Datatable/GenerateDatas/bytes/x.bytes");
//
// A task resumes when the engine completes the operation: scene loads and unloads at the end
// of the frame they were asked in (after that frame's destruction, in request order), resource
// loads and fetches in the AfterFrame phase. A scene operation that fails (unknown scene,
// nothing to unload) fails its task with std::runtime_error carrying the engine's error text.
// A missing resource is not a failure: the task gives null. A fetch always succeeds as a task;
// its FetchResult tells success, the error text and the bytes.
#include <memory>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/AsyncOperation.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/Scene.h"

namespace engine {

// Ends when `operation` completes; fails with its error text when it has one.
Task<> ToTask(std::shared_ptr<AsyncOperation> operation);

Task<> LoadSceneTask(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
Task<> UnloadSceneTask(std::string_view name);
Task<> UnloadSceneTask(Scene scene);

template <class T>
Task<std::shared_ptr<T>> ToTask(const ResourceRequest<T>& request) {
    TaskCompletionSource<std::shared_ptr<T>> source;
    request.OnLoaded([source](const std::shared_ptr<T>& asset) { source.TrySetResult(asset); });
    return source.task();
}

template <class T>
Task<std::shared_ptr<T>> LoadResourceTask(std::string_view name) {
    return ToTask(Resources::LoadAsync<T>(name));
}

Task<FetchResult> ToTask(const FetchRequest& request);
Task<FetchResult> FetchStreamingAssetTask(std::string_view relativePath,
                                          std::size_t maxBytes = StreamingAssets::kMaxFetchBytes);

}  // namespace engine
