/*
 * Keeps one process-wide table set behind S() that maps resource names to shared assets. A load
 * tries registered assets first, then assets already read from disk, and last the file roots,
 * where the file's text passes through the converter for the requested type before it is kept.
 * Converters can load further assets while they run, so the names in progress are tracked to
 * detect cycles. Asynchronous work is only queued here and runs when PumpAsync is called. Nothing
 * is locked, so all calls must stay on one thread.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <set>
#include <cstring>
#include <exception>
#include <system_error>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"
#include "engine/resources/RelativePath.h"

namespace engine {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Tried in this order within one root, so "x.json" wins over "x.txt" beside it.
constexpr const char* kExtensions[] = {".json", ".txt", ".bytes"};
// Resource files are small data files; a larger one is refused rather than read.
constexpr std::size_t kMaxFileBytes = 64u << 20;

struct State {
    // std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> registered;
    // Assets read from disk, by name and by the type they were loaded as.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> fromDisk;
    std::vector<std::filesystem::path> roots;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<Asset>(const TextAsset&)>> loaders;
    std::vector<std::function<void()>> pending;
    // Disk loads whose converter runs: a reference back to one of them is a cycle.
    std::set<std::pair<std::string, std::type_index>> resolving;
};

State& S() {
    // Built on first use, with the JsonAsset converter already in place, so JSON files load
    // without any AddJsonLoader call.
    static State state = [] {
        State s;
        s.loaders.emplace(typeid(JsonAsset), [](const TextAsset& file) -> std::shared_ptr<Asset> {
            return detail::ConvertJson(file, [](const nlohmann::json& value) -> std::shared_ptr<Asset> {
                return std::make_shared<JsonAsset>(value);
            });
        });
        return s;
    }();
    return state;
}

// "Weapons/Sword" gives "Sword"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// The view points into data_, so it must not outlive the asset. On content shorter than the mark,
// substr clamps and the comparison simply fails.
std::string_view TextAsset::text() const {
    std::string_view all = data_;
    if (all.substr(0, kBom.size()) == kBom) all.remove_prefix(kBom.size());
    return all;
}

namespace detail {
void PostAsync(std::function<void()> work) { S().pending.push_back(std::move(work)); }

std::shared_ptr<Asset> ConvertJson(const TextAsset& file,
                                   const std::function<std::shared_ptr<Asset>(const nlohmann::json&)>& make) {
    // With exceptions turned off, a syntax error comes back as a discarded value instead of a
    // throw.
    nlohmann::json value = nlohmann::json::parse(file.text(), nullptr, false);
    if (value.is_discarded()) {
        Log::Error("Resources: " + file.source().string() + " is not valid JSON");
        return nullptr;
    }
    try {
        return make(value);
    } catch (const std::exception& e) {
        // A ResourceReferenceError thrown by LoadReference inside `make` ends up here, which is
        // how the referring file gets into the log line.
        Log::Error("Resources: " + file.source().string() + ": " + e.what());
        return nullptr;
    }
}
}  // namespace detail

void Resources::Register(std::string_view path, std::shared_ptr<Asset> asset) {
    if (!asset) return;
    // The name is written into the shared asset itself, so one asset registered under two paths
    // keeps the name from the first.
    if (asset->name.empty()) asset->name = LastPart(path);
    S().registered.insert_or_assign(std::string(path), std::move(asset));
}

void Resources::Unregister(std::string_view path) {
    auto& state = S();
    auto it = state.registered.find(path);
    if (it != state.registered.end()) state.registered.erase(it);
    for (auto d = state.fromDisk.begin(); d != state.fromDisk.end();) {
        // One name can be kept under several types, so the whole map is walked and each match
        // dropped; the next load reads the file again.
        d = d->first.first == path ? state.fromDisk.erase(d) : std::next(d);
    }
}

// Queued asynchronous work also survives; a load still waiting then looks its name up in the
// emptied tables.
void Resources::Clear() {
    auto& state = S();
    state.registered.clear();
    state.fromDisk.clear();
    state.roots.clear();
}

int Resources::UnloadUnusedAssets() {
    int dropped = 0;
    auto& kept = S().fromDisk;
    for (auto it = kept.begin(); it != kept.end();) {
        // A count of 1 is the map's own reference.
        if (it->second.use_count() == 1) {
            it = kept.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void Resources::AddFileRoot(const std::filesystem::path& dir) {
    auto& roots = S().roots;
    // Paths compare as written, so "data" and "./data" count as two roots.
    if (std::find(roots.begin(), roots.end(), dir) == roots.end()) roots.push_back(dir);
}

const std::vector<std::filesystem::path>& Resources::FileRoots() { return S().roots; }

void Resources::SetLoader(std::type_index type, Loader loader) {
    // Assets already converted by an earlier loader stay cached as they are.
    S().loaders.insert_or_assign(type, std::move(loader));
}

std::shared_ptr<Asset> Resources::LoadAs(std::string_view path, std::type_index type, bool textWillDo) {
    auto& state = S();
    // A registered asset is returned whatever its type; Load's cast then gives null, and the disk
    // is not tried.
    if (auto it = state.registered.find(path); it != state.registered.end()) return it->second;
    if (state.roots.empty()) return nullptr;

    std::string why;
    std::filesystem::path relative = detail::ContainedRelativePath(path, why);
    if (relative.empty()) {
        Log::Error("Resources: refused the resource name \"" + std::string(path) + "\": " + why);
        return nullptr;
    }
    // Load<Asset> and Load<TextAsset> both accept plain text, so they share one cache entry.
    std::type_index cacheType = textWillDo ? std::type_index(typeid(TextAsset)) : type;
    auto key = std::make_pair(std::string(path), cacheType);
    if (auto it = state.fromDisk.find(key); it != state.fromDisk.end()) return it->second;

    std::function<std::shared_ptr<Asset>(const TextAsset&)> loader;
    if (!textWillDo) {
        auto found = state.loaders.find(type);
        if (found == state.loaders.end()) return nullptr;  // no way to make that type from a file
        // Copied, so a converter that replaces the loader for its own type does not destroy the
        // function being run.
        loader = found->second;
    }

    // Roots are the outer loop: "x.bytes" in the first root wins over "x.json" in the second. The
    // first file that exists decides the result, and a read or conversion failure returns null
    // without trying further candidates.
    for (const auto& root : state.roots) {
        for (const char* extension : kExtensions) {
            std::filesystem::path file = root / relative;
            // Appends to the name rather than replacing a suffix: "level.1" becomes
            // "level.1.json".
            file += extension;
            std::error_code ec;
            if (!std::filesystem::exists(file, ec)) continue;
            std::string content;
            if (!FileRead::Whole(file, kMaxFileBytes, content, why)) {
                Log::Error("Resources: cannot read " + file.string() + ": " + why);
                return nullptr;
            }
            auto text = std::make_shared<TextAsset>(std::move(content), file);
            text->name = LastPart(path);
            std::shared_ptr<Asset> asset = text;
            if (loader) {
                // Removes the mark on every way out of the block, including an exception that the
                // catch below does not take. If A refers to B and B back to A, B's converter finds
                // A marked and throws, so the recursion ends.
                struct Resolving {
                    std::set<std::pair<std::string, std::type_index>>& set;
                    std::pair<std::string, std::type_index> key;
                    ~Resolving() { set.erase(key); }
                } resolving{state.resolving, key};
                state.resolving.insert(key);
                try {
                    asset = loader(*text);
                } catch (const std::exception& e) {
                    Log::Error("Resources: " + file.string() + ": " + e.what());
                    asset = nullptr;
                }
                // Failures are not cached, so a later load tries the file again.
                if (!asset) return nullptr;
                if (asset->name.empty()) asset->name = text->name;
            }
            state.fromDisk.emplace(std::move(key), asset);
            return asset;
        }
    }
    return nullptr;
}

bool Resources::BeingLoaded(std::string_view path, std::type_index type) {
    return S().resolving.count({std::string(path), type}) > 0;
}

std::vector<std::shared_ptr<Asset>> Resources::AllLoaded() {
    auto& state = S();
    std::vector<std::pair<std::string_view, std::shared_ptr<Asset>>> named;
    for (auto& [name, asset] : state.registered) named.emplace_back(name, asset);
    for (auto& [key, asset] : state.fromDisk) {
        // A registration made after a disk load hides the file's asset.
        if (state.registered.find(key.first) == state.registered.end()) named.emplace_back(key.first, asset);
    }
    // The views point at the maps' keys, which stay put because neither map changes here. One name
    // loaded as two types appears twice, in the cache's order.
    std::stable_sort(named.begin(), named.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<Asset>> out;
    for (auto& entry : named) out.push_back(std::move(entry.second));
    return out;
}

void Resources::PumpAsync() {
    // The queue is taken out first, so work posted by a callback lands in the new queue and the
    // loop never sees its vector grow. The clear makes the moved-from vector definitely empty.
    auto batch = std::move(S().pending);
    S().pending.clear();
    for (auto& work : batch) {
        // Caught per item, so one failing callback does not stop the rest of the batch.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Resources.PumpAsync: ") + e.what());
        } catch (...) {
            Log::Exception("Resources.PumpAsync: unknown exception");
        }
    }
}

size_t Resources::PendingAsyncCount() { return S().pending.size(); }

}  // namespace engine
