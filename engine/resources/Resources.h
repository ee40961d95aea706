#pragma once
// Named resources: assets registered by code or by the project's data, and assets read
// from file roots on disk (the build copies the game's data to <build dir>/Resources/).
//
//   Resources::Register("DataTableConfig", config);
//   auto config = Resources::Load<DataTableConfig>("DataTableConfig");  // null when missing
//
// A name with nothing registered under it is looked up in each file root, in the order the
// roots were added, as <root>/<name>.json, .txt or .bytes. The file is read as a TextAsset;
// a load of another type goes through the loader added for that type (AddTypeLoader or
// AddJsonLoader). Assets read from disk are kept, so a second load returns the same object.
//
// Asynchronous loads (and streaming-asset fetches) complete at the next PumpAsync(), which
// the frame loop calls once per frame at the end of the frame. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class ResourceReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The base of every named resource and typed data asset.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

// Text or raw bytes read from a file (or made by code).
class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string content, std::filesystem::path source = {})
        : data_(std::move(content)), source_(std::move(source)) {}

    // The content as text, without a leading UTF-8 byte-order mark.
    std::string_view text() const;
    // The content exactly as stored.
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(data_.data()), data_.size()};
    }
    // The file it was read from; empty when made by code.
    const std::filesystem::path& source() const { return source_; }

private:
    std::string data_;
    std::filesystem::path source_;
};

// A parsed JSON document; a file root gives one for any text file that holds valid JSON.
class JsonAsset : public Asset {
public:
    JsonAsset() = default;
    explicit JsonAsset(nlohmann::json value) : data(std::move(value)) {}
    nlohmann::json data;
};

namespace detail {
// Runs `work` at the next Resources::PumpAsync().
void PostAsync(std::function<void()> work);
// Parses the file as JSON and hands it to `make`; null, after an error line naming the
// file, when the text is not JSON or `make` throws.
std::shared_ptr<Asset> ConvertJson(const TextAsset& file,
                                   const std::function<std::shared_ptr<Asset>(const nlohmann::json&)>& make);
}  // namespace detail

// The pending result of Resources::LoadAsync. Copies share one state.
template <class T>
class ResourceRequest {
public:
    ResourceRequest() : state_(std::make_shared<State>()) {}

    bool isDone() const { return state_->isDone(); }
    // The loaded asset; null until done, and null when missing or of another type.
    std::shared_ptr<T> asset() const { return state_->asset; }
    // Runs at completion, or at once when already complete. A callback that holds a copy of
    // its own request keeps the request alive until completion; use OnLoaded to be handed the
    // asset instead.
    void OnCompleted(std::function<void()> callback) const { state_->OnCompleted(std::move(callback)); }
    // Runs at completion with the loaded asset (null when missing or of another type). The
    // callback does not keep the request alive.
    void OnLoaded(std::function<void(const std::shared_ptr<T>&)> callback) const {
        // The callback is stored in the state it reads, so the state outlives every call.
        State* state = state_.get();
        state_->OnCompleted([state, callback = std::move(callback)] { callback(state->asset); });
    }
    // The request as a plain engine operation (for code that waits on any operation).
    std::shared_ptr<AsyncOperation> operation() const { return state_; }

    // Used by Resources.
    void Complete(std::shared_ptr<T> loaded) const {
        state_->asset = std::move(loaded);
        state_->Complete();
    }

private:
    struct State : AsyncOperation {
        std::shared_ptr<T> asset;
    };
    std::shared_ptr<State> state_;
};

class Resources {
public:
    // Makes `asset` the resource named `path`, replacing an earlier one. An asset without a
    // name takes the last part of the path. A null asset is ignored.
    static void Register(std::string_view path, std::shared_ptr<Asset> asset);
    static void Unregister(std::string_view path);
    // Forgets every resource, every kept disk asset and every file root (type loaders stay).
    static void Clear();
    // Drops the kept disk assets that nothing outside the cache holds any more (a later Load
    // reads the file again); registered resources stay. Returns how many were dropped.
    static int UnloadUnusedAssets();

    // Adds a folder to look in for names with nothing registered.
    static void AddFileRoot(const std::filesystem::path& dir);
    static const std::vector<std::filesystem::path>& FileRoots();

    // Makes a T from a file's content; null (after logging why, naming the file) when the
    // content is not a T.
    template <class T>
    static void AddTypeLoader(std::function<std::shared_ptr<T>(const TextAsset&)> loader) {
        static_assert(std::is_base_of_v<Asset, T>, "resources derive from engine::Asset");
        SetLoader(typeid(T), [loader = std::move(loader)](const TextAsset& file) -> std::shared_ptr<Asset> {
            return loader(file);
        });
    }
    // Makes a T from a file that holds JSON. Text that is not JSON, or a converter that
    // throws (a missing or mistyped member), is logged as an error naming the file.
    template <class T>
    static void AddJsonLoader(std::function<std::shared_ptr<T>(const nlohmann::json&)> convert) {
        static_assert(std::is_base_of_v<Asset, T>, "resources derive from engine::Asset");
        SetLoader(typeid(T), [convert = std::move(convert)](const TextAsset& file) -> std::shared_ptr<Asset> {
            return detail::ConvertJson(file, [&](const nlohmann::json& value) -> std::shared_ptr<Asset> {
                return convert(value);
            });
        });
    }

    // Inside a JSON converter (AddJsonLoader): the asset that the string member `member` of
    // `owner` names, loaded as a T (data assets refer to each other by resource name). A member
    // that is not a string, a name with no such asset, an asset of another type (or one that
    // failed to load) and a chain of
    // references that comes back to an asset being loaded throw ResourceReferenceError, which
    // the loader logs naming the referring file: "Resources: <file>: \"weapon\" refers to
    // \"Weapons/Sword\", which is missing".
    template <class T>
    static std::shared_ptr<T> LoadReference(const nlohmann::json& owner, std::string_view member) {
        auto it = owner.find(std::string(member));
        if (it == owner.end() || !it->is_string())
            throw ResourceReferenceError("\"" + std::string(member) + "\" must name an asset");
        const std::string id = it->template get<std::string>();
        if (BeingLoaded(id, typeid(T)))
            throw ResourceReferenceError("the references come back to \"" + id + "\", which is being loaded");
        if (auto asset = Load<T>(id)) return asset;
        throw ResourceReferenceError("\"" + std::string(member) + "\" refers to \"" + id + "\", which " +
                                     (Load<Asset>(id) ? "is not one of the type asked for (or could not be read as one)" : "is missing"));
    }

    // The resource named `path` as a T: null when there is none or it is not a T.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        static_assert(std::is_base_of_v<Asset, T>, "resources derive from engine::Asset");
        return std::dynamic_pointer_cast<T>(LoadAs(path, typeid(T), std::is_base_of_v<T, TextAsset>));
    }

    // Every registered or already loaded resource that is a T, in name order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll() {
        std::vector<std::shared_ptr<T>> out;
        for (auto& asset : AllLoaded()) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) out.push_back(std::move(typed));
        }
        return out;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> FindObjectsOfTypeAll() {
        return LoadAll<T>();
    }

    // Loads at the next PumpAsync(), not before.
    template <class T>
    static ResourceRequest<T> LoadAsync(std::string_view path) {
        ResourceRequest<T> request;
        detail::PostAsync([request, name = std::string(path)] { request.Complete(Load<T>(name)); });
        return request;
    }

    // Completes every asynchronous operation started before this call. Operations started
    // by their completion callbacks wait for the next call. Called once per frame.
    static void PumpAsync();
    // Operations waiting for the next pump.
    static size_t PendingAsyncCount();

private:
    using Loader = std::function<std::shared_ptr<Asset>(const TextAsset&)>;
    static void SetLoader(std::type_index type, Loader loader);
    static std::shared_ptr<Asset> LoadAs(std::string_view path, std::type_index type, bool textWillDo);
    static std::vector<std::shared_ptr<Asset>> AllLoaded();
    // True while the converter of a disk load of `path` as `type` runs.
    static bool BeingLoaded(std::string_view path, std::type_index type);
};

}  // namespace engine
