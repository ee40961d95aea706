/*
 * Loads every skeleton into one map keyed by name, then tests the table rows and the
 * configurations against that map, and only afterwards copies files. RunCharacters calls
 * BuildCharacters, which calls CheckCharacters. Each problem is thrown as a CharacterError and
 * ends the run at the first one found, so a returned result means that all the checks passed. The
 * skeleton names in that result also drive the copy, because the name check has tied each of them
 * to its file name.
 */
#include "CharacterCheck.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/FileRead.h"
#include "engine/skeleton/SkeletonData.h"

namespace fs = std::filesystem;

namespace tables {

namespace {

std::string Read(const fs::path& file) {
    // 64u << 20 is 67,108,864 bytes, the limit handed to the reader for each JSON file of this
    // check.
    constexpr std::size_t kMaxBytes = 64u << 20;
    std::string text, why;
    if (!engine::FileRead::Whole(file, kMaxBytes, text, why)) throw CharacterError(file.string() + ": cannot read: " + why);
    return text;
}

// Only JSON exceptions are translated here. A CharacterError thrown by Read passes through
// unchanged, so an unreadable file is not reported as bad JSON.
nlohmann::json ParseArray(const fs::path& file) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(Read(file));
    } catch (const nlohmann::json::exception& e) {
        throw CharacterError(file.string() + ": not valid JSON: " + e.what());
    }
    if (!j.is_array()) throw CharacterError(file.string() + ": expected an array");
    return j;
}

// A missing member and one of another type give the same message. `where` is the caller's position
// text and comes first in it.
std::string Text(const nlohmann::json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) throw CharacterError(where + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

struct Skeleton {
    // Kept beside the data so that later messages can name the file as well as the skeleton.
    fs::path file;
    std::shared_ptr<const engine::SkeletonData> data;
};

}  // namespace

CharacterCheckResult CheckCharacters(const fs::path& tablesDir, const fs::path& configsFile, const fs::path& skeletonsDir) {
    CharacterCheckResult result;
    std::map<std::string, Skeleton> skeletons;
    std::vector<fs::path> files;
    // With an error code the iterator does not throw when the folder cannot be opened. It becomes
    // the end iterator, the loop body never runs, and the test after the loop reports the cause.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(skeletonsDir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) throw CharacterError(skeletonsDir.string() + ": cannot list: " + ec.message());
    // Directory order is unspecified. Sorting fixes the order of the result and makes the same bad
    // file the first one reported on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::shared_ptr<const engine::SkeletonData> data;
        try {
            // The skeleton reader has its own exception type, which is turned into CharacterError
            // so that callers see one kind of failure.
            data = engine::SkeletonData::FromJson(Read(file), file.string());
        } catch (const engine::SkeletonDataError& e) {
            throw CharacterError(e.what());
        }
        // This equality also makes the map keys unique, since two .json files of one folder cannot
        // share a stem, and it lets BuildCharacters rebuild each path as name + ".json".
        if (data->name != file.stem().string())
            throw CharacterError(file.string() + ": the skeleton is named \"" + data->name + "\"; its file must be " +
                                 data->name + ".json to load by that name");
        result.skeletons.push_back(data->name);
        skeletons[data->name] = {file, data};
    }

    // The spine-character table.
    fs::path tableFile = tablesDir / "spine_tbspinecharacter.json";
    nlohmann::json rows = ParseArray(tableFile);
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        std::string where = tableFile.string() + ": row " + std::to_string(i + 1);
        if (!row.is_object()) throw CharacterError(where + ": expected an object");
        // The id only makes messages easier to follow, as in "row 3 (id 12)". A missing or
        // non-integer id is not an error at this point.
        if (auto id = row.find("id"); id != row.end() && id->is_number_integer()) where += " (id " + std::to_string(id->get<long long>()) + ")";
        std::string assets = Text(row, "AssetsName", where);
        auto sk = skeletons.find(assets);
        if (sk == skeletons.end())
            throw CharacterError(where + ": AssetsName \"" + assets + "\" names no skeleton file in " + skeletonsDir.string());
        auto clips = row.find("ClipConfigList");
        if (clips == row.end() || !clips->is_array()) throw CharacterError(where + ": \"ClipConfigList\" must be an array");
        // An empty list passes, as there is no clip to look up.
        for (const auto& clip : *clips) {
            if (!clip.is_object()) throw CharacterError(where + ": ClipConfigList entries must be objects");
            std::string name = Text(clip, "name", where);
            if (!sk->second.data->FindAnimation(name))
                throw CharacterError(where + ": clip \"" + name + "\" is not in skeleton \"" + assets + "\" (" +
                                     sk->second.file.string() + ")");
        }
        ++result.rows;
    }

    // The character configurations and the skeletons that claim them.
    nlohmann::json configs = ParseArray(configsFile);
    // Serves twice: a failed insert reveals a duplicate key during the loop, and the full set
    // answers the reverse check at the end.
    std::set<std::string> keys;
    for (size_t i = 0; i < configs.size(); ++i) {
        const nlohmann::json& config = configs[i];
        std::string where = configsFile.string() + ": entry " + std::to_string(i + 1);
        if (!config.is_object()) throw CharacterError(where + ": expected an object");
        std::string key = Text(config, "configKey", where);
        where += " (\"" + key + "\")";
        if (!keys.insert(key).second) throw CharacterError(where + ": a second configuration \"" + key + "\"");
        // The pointers refer to values inside `skeletons`. They stay valid because the map is not
        // changed after loading.
        std::vector<const Skeleton*> claimers;
        for (const auto& [name, sk] : skeletons) {
            const auto& claimed = sk.data->characterConfigs;
            if (std::find(claimed.begin(), claimed.end(), key) != claimed.end()) claimers.push_back(&sk);
        }
        // Has to come before the clip loop: with no claimers its inner loop would test nothing,
        // and any clip name would pass.
        if (claimers.empty())
            throw CharacterError(where + ": no skeleton drives this configuration (list it in a skeleton's \"characterConfigs\")");
        auto clips = config.find("characterClipData");
        if (clips == config.end() || !clips->is_array()) throw CharacterError(where + ": \"characterClipData\" must be an array");
        for (const auto& clip : *clips) {
            if (!clip.is_object()) throw CharacterError(where + ": characterClipData entries must be objects");
            std::string name = Text(clip, "clipName", where);
            // One claimer without the clip is enough to fail. If two skeletons claim a
            // configuration and only the first has "run", the error names the second.
            for (const Skeleton* sk : claimers)
                if (!sk->data->FindAnimation(name))
                    throw CharacterError(where + ": clip \"" + name + "\" is not in skeleton \"" + sk->data->name + "\" (" +
                                         sk->file.string() + "), which drives this configuration");
        }
        ++result.configs;
    }
    // The opposite direction: each key claimed by a skeleton must exist. It can run only once all
    // configurations have been read, since before that a valid key might not be in the set yet.
    for (const auto& [name, sk] : skeletons)
        for (const std::string& key : sk.data->characterConfigs)
            if (!keys.contains(key))
                throw CharacterError(sk.file.string() + ": $.characterConfigs: no configuration \"" + key + "\" in " +
                                     configsFile.string());
    return result;
}

CharacterCheckResult BuildCharacters(const fs::path& tablesDir, const fs::path& configsFile, const fs::path& skeletonsDir,
                                     const fs::path& outDir) {
    // Runs before the output folder is even created, so bad input leaves the disk untouched.
    CharacterCheckResult result = CheckCharacters(tablesDir, configsFile, skeletonsDir);
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) throw CharacterError(outDir.string() + ": cannot create: " + ec.message());
    for (const std::string& name : result.skeletons) {
        // The copy goes to a .tmp file beside the target and is then renamed, so an interrupted
        // copy leaves no partial file under the final name. Being in the same folder keeps the
        // rename on one file system.
        fs::path from = skeletonsDir / (name + ".json"), to = outDir / (name + ".json"), temp = to;
        temp += ".tmp";
        fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
        // Skipped when the copy failed, which keeps the copy's error in `ec` for the message
        // below.
        if (!ec) fs::rename(temp, to, ec);
        if (ec) throw CharacterError(to.string() + ": cannot write: " + ec.message());
    }
    return result;
}

int RunCharacters(const fs::path& tablesDir, const fs::path& configsFile, const fs::path& skeletonsDir, const fs::path& outDir) {
    // Catches std::exception rather than CharacterError alone, so file system and memory errors
    // also end as a message and exit code 1.
    try {
        CharacterCheckResult r = BuildCharacters(tablesDir, configsFile, skeletonsDir, outDir);
        std::cout << "characters: " << r.skeletons.size() << " skeletons, " << r.rows << " table rows, " << r.configs
                  << " configurations\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "moments-tables: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace tables
