/*
 * Fetches the listed table files into one in-memory reader per name, ready for the table build to
 * pick up. Both start-up forms run the same sequence: clear the state, register the JSON loader,
 * take the list, add a reader per name, then settle IsInitialized. They differ only in waiting and
 * in how a repeated name surfaces: InitSync returns it as a failed LoadResult, while the awaited
 * form lets the exception fail its task. The state is static, so a new run discards the readers of
 * the one before.
 */
#include "Codes/Modules/Loader/DataTableLoader.h"

#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"
#include "engine/async/EngineTasks.h"

namespace Codes::Modules::Loader {

using MorvLib::Core::Logger::D;

void DataTableConfig::RegisterResourceLoader() {
    engine::Resources::AddJsonLoader<DataTableConfig>([](const nlohmann::json& j) {
        // A root that is not an object is mapped to j.end(), so it fails the same check as an
        // absent member.
        auto names = j.is_object() ? j.find("dataTableNames") : j.end();
        if (names == j.end() || !names->is_array()) {
            throw std::runtime_error("a DataTableConfig needs \"dataTableNames\": an array of table names");
        }
        auto config = std::make_shared<DataTableConfig>();
        for (const auto& name : *names) {
            if (!name.is_string()) throw std::runtime_error("\"dataTableNames\" must hold only strings");
            config->dataTableNames.push_back(name.get<std::string>());
        }
        return config;
    });
}

std::string DataTableLoader::TablePath(std::string_view dataTableName) {
    return std::string(kTableDirectory) + std::string(dataTableName) + std::string(kFileSuffix);
}

// The list in config_ is kept here; UseConfig replaces it later, with null if the load failed.
void DataTableLoader::Clear() {
    readers_.clear();
    IsInitialized = false;
    fetchFailed_ = false;
}

bool DataTableLoader::UseConfig(std::shared_ptr<DataTableConfig> config) {
    config_ = std::move(config);
    if (config_) return true;
    D::Err("DataTableLoader: the resource \"" + std::string(kDataTableConfigName) +
           "\" is missing or is not a table list; no table file is fetched");
    return false;
}

// Never returns null: a failed or zero-byte fetch gives an empty reader, which Add recognises by
// Empty(). A fetch that succeeds with no bytes carries no error text, so the message is built from
// the path.
std::shared_ptr<cfg::ByteBuf> DataTableLoader::ReaderFrom(engine::FetchResult&& result) {
    if (result.success && result.error.empty() && !result.bytes.empty()) {
        // The fetched bytes become the reader's own: a table is never held twice.
        return std::make_shared<cfg::ByteBuf>(std::move(result.bytes));
    }
    std::string why = result.error;
    if (why.empty()) why = "empty file: " + result.path.string();
    D::Err("DataTableLoader GetFileByteBuf Error: " + why);
    return std::make_shared<cfg::ByteBuf>();
}

void DataTableLoader::Add(const std::string& name, std::shared_ptr<cfg::ByteBuf> reader) {
    // An empty reader is still stored, so the failure has to be remembered separately from the
    // map's size.
    if (reader->Empty()) fetchFailed_ = true;
    if (!readers_.emplace(name, std::move(reader)).second) {
        throw LoaderException("DataTableLoader: the table \"" + name + "\" is listed twice in \"" +
                              std::string(kDataTableConfigName) + "\"");
    }
}

void DataTableLoader::Finish() {
    // The size alone is not enough: with three names and one empty file the map still holds 3 of 3
    // readers, and only fetchFailed_ keeps this false. A list with no names counts as initialized.
    IsInitialized = readers_.size() == config_->dataTableNames.size() && !fetchFailed_;
}

std::shared_ptr<cfg::ByteBuf> DataTableLoader::GetFileByteBufSync(std::string_view dataTableName) {
    return ReaderFrom(engine::StreamingAssets::Fetch(TablePath(dataTableName), cfg::ByteBuf::kMaxFileBytes));
}

engine::Task<std::shared_ptr<cfg::ByteBuf>> DataTableLoader::GetFileByteBuf(std::string dataTableName) {
    // The fetched bytes move from the request into the reader: a table is read once and never
    // copied (awaiting a task of the bytes would copy them out of it).
    engine::TaskCompletionSource<std::shared_ptr<cfg::ByteBuf>> source;
    engine::StreamingAssets::FetchAsync(TablePath(dataTableName), cfg::ByteBuf::kMaxFileBytes)
        .OnFetchedTaking([source](engine::FetchResult result) { source.TrySetResult(ReaderFrom(std::move(result))); });
    return source.task();
}

LoadResult DataTableLoader::InitSync() {
    Clear();
    DataTableConfig::RegisterResourceLoader();
    // A missing list is still reported as success; callers see it only through IsInitialized
    // staying false.
    if (!UseConfig(engine::Resources::Load<DataTableConfig>(kDataTableConfigName))) return {};
    try {
        for (const auto& name : config_->dataTableNames) Add(name, GetFileByteBufSync(name));
    } catch (const std::exception& e) {
        // Finish is skipped here, so IsInitialized keeps the false that Clear gave it.
        return LoadResult::Fail(e.what());
    }
    Finish();
    return {};
}

engine::Task<> DataTableLoader::InitializeAsync() {
    Clear();
    DataTableConfig::RegisterResourceLoader();
    auto config = co_await engine::LoadResourceTask<DataTableConfig>(kDataTableConfigName);
    if (!UseConfig(std::move(config))) co_return;
    // A copy: the list stays as it was even if the resource is replaced while we wait.
    const std::vector<std::string> names = config_->dataTableNames;
    for (const auto& name : names) {
        auto reader = co_await GetFileByteBuf(name);
        Add(name, std::move(reader));
    }
    Finish();
}

std::shared_ptr<cfg::ByteBuf> DataTableLoader::GetTableReader(const std::string& name) {
    auto it = readers_.find(name);
    // The empty reader for an unknown name is not stored, so a lookup never changes the count that
    // Finish compares.
    return it == readers_.end() ? std::make_shared<cfg::ByteBuf>() : it->second;
}

}  // namespace Codes::Modules::Loader
