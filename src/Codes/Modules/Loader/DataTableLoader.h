#pragma once
// DataTableLoader: fetches every configuration-table file once, at start-up, and keeps one
// reader per table name until the tables are built (AssetsLoader builds them).
//
// The list of names comes from the resource "DataTableConfig"; each file is
// <streaming assets>/Datatable/GenerateDatas/bytes/<name>.bytes, fetched one after another in
// list order. A missing list, or a file that cannot be fetched (also one that is not a regular
// file, or is larger than a table reader holds) or is empty, is logged as an
// error naming it and leaves IsInitialized false; its table then reaches the table build as an
// empty reader, and that build fails naming the table and the byte offset. A name listed twice
// fails the step.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Codes/Modules/Loader/DataTableConfig.h"
#include "Codes/Modules/Loader/LoadResult.h"
#include "cfg/ByteBuf.h"
#include "engine/async/Task.h"
#include "engine/resources/StreamingAssets.h"

namespace Codes::Modules::Loader {

class DataTableLoader {
public:
    static constexpr std::string_view kDataTableConfigName = "DataTableConfig";
    static constexpr std::string_view kTableDirectory = "Datatable/GenerateDatas/bytes/";
    static constexpr std::string_view kFileSuffix = ".bytes";

    // True once every listed file was fetched.
    static inline bool IsInitialized = false;

    // The start-up step: loads the list and fetches each file, awaiting each in turn. Fails with
    // LoaderException when a name is listed twice.
    static engine::Task<> InitializeAsync();
    // The same work without waiting (resources and files are read at once).
    static LoadResult InitSync();

    // A reader over the table file, or an empty reader (after the error line) when it could not
    // be fetched or is empty.
    static engine::Task<std::shared_ptr<cfg::ByteBuf>> GetFileByteBuf(std::string dataTableName);
    static std::shared_ptr<cfg::ByteBuf> GetFileByteBufSync(std::string_view dataTableName);

    // The stored reader for the name (never rewound), or a new empty reader. This is the loader
    // function the table build uses.
    static std::shared_ptr<cfg::ByteBuf> GetTableReader(const std::string& name);

    // Empties the reader map and sets IsInitialized to false.
    static void Clear();

    // The list last loaded; null until loaded or when it was missing.
    static std::shared_ptr<DataTableConfig> Config() { return config_; }

    // The streaming-assets path of a table file.
    static std::string TablePath(std::string_view dataTableName);

private:
    // Keeps the list; false (after the error line) when it is missing or of another type.
    static bool UseConfig(std::shared_ptr<DataTableConfig> config);
    static std::shared_ptr<cfg::ByteBuf> ReaderFrom(engine::FetchResult&& result);
    // Stores a fetched reader; throws LoaderException for a name already stored.
    static void Add(const std::string& name, std::shared_ptr<cfg::ByteBuf> reader);
    static void Finish();

    static inline std::map<std::string, std::shared_ptr<cfg::ByteBuf>, std::less<>> readers_;
    static inline std::shared_ptr<DataTableConfig> config_;
    static inline bool fetchFailed_ = false;
};

}  // namespace Codes::Modules::Loader
