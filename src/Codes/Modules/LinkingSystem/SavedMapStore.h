#pragma once
// SavedMapStore: how the linking system keeps its saved maps in the settings store. Each map is
// one compact JSON text under its key, rewritten whole (and flushed) after every change.
//
// A stored text that cannot be read as the map it should hold (not JSON, or JSON of another
// shape) does not stop the game. The text is first copied unchanged to <key>_unreadable, unless
// an earlier failure already left a copy there (a kept copy is never overwritten); then one
// error line names the key and the reason, and the caller goes on from an empty map.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "MorvLib/Core/Base/Utils/PlayerPrefsUtility.h"
#include "engine/json/Json.h"
#include "engine/time/DateTime.h"

namespace Codes::Modules::LinkingSystem::SavedMapStore {

inline constexpr std::string_view kUnreadableSuffix = "_unreadable";

// The key under which an unreadable text of `key` is kept.
std::string UnreadableKey(std::string_view key);

// Keeps `text` aside (see above) and logs the error naming `key` and `reason`.
void KeepUnreadable(std::string_view key, const std::string& text, const std::string& reason);

// Writes the compact text of `value` under `key` and flushes the store.
void Store(std::string_view key, const engine::Json& value);

// Reads the map under `key`. A missing key first gets `missingText` stored (and flushed), as
// every read of the settings utility does. The JSON null gives no map; any other JSON goes to
// `convert`, which throws std::exception with a readable reason when the shape is wrong. Text
// that is not JSON, or that `convert` refuses, is kept aside and gives an empty map.
template <class Map>
std::optional<Map> Load(std::string_view key, std::string_view missingText,
                        const std::function<Map(const engine::Json&)>& convert) {
    std::string text = MorvLib::Core::Base::Utils::PlayerPrefsUtility::GetString(key, missingText);
    engine::Json json;
    std::string error;
    if (engine::TryParseJson(text, json, error)) {
        if (json.is_null()) return std::nullopt;
        try {
            return convert(json);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    KeepUnreadable(key, text, error);
    return Map{};
}

// Joins two texts of one saved map row by row, for a store read late (the run filled in and added
// to the map before another program's lock let it read the stored one: see
// SettingsStore::SetLateReadMerge). Rows only one text holds are kept, the run's first; where both
// hold a row, `join(stored, run)` makes `run` the row to keep. The text null joins as an empty
// map; nothing when either text is neither a JSON object nor null. Only computes (it runs on the
// store's writer thread too).
std::optional<std::string> JoinMapTexts(const std::string& stored, const std::string& run,
                                        const std::function<void(const engine::Json& stored, engine::Json& run)>& join);

// The joined text of a late read as the map a caller keeps in memory (`fromJson` of its type), for
// that map to take up its rows: none when the text is not JSON, is null, or holds rows of another
// shape (the map in memory then stays as it is).
template <class Map, class FromJson>
std::optional<Map> ParseJoined(const std::string& merged, FromJson&& fromJson) {
    engine::Json json;
    std::string error;
    if (!engine::TryParseJson(merged, json, error) || json.is_null()) return std::nullopt;
    try {
        return fromJson(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The map in memory takes up the rows of `stored` (ParseJoined's): a row it lacks is added, one
// it holds is joined in by `join(mine, stored)`, so the rows others hold stay the same objects.
template <class Map, class Join>
void TakeUpRows(Map& map, Map& stored, Join&& join) {
    for (auto& [key, row] : stored) {
        auto it = map.find(key);
        if (it == map.end())
            map.emplace(key, std::move(row));
        else if (!it->second)
            it->second = std::move(row);
        else
            join(*it->second, *row);
    }
}

// Shape checks for the converters; each throws std::runtime_error naming the member.
namespace Read {
// The JSON object of the whole map.
void RequireObject(const engine::Json& json, std::string_view what);
// A member name that must be a 32-bit int in decimal ("10001", "-3").
int IntKey(const std::string& name);
// Optional members: a missing one leaves `field` as it is.
void Int(const engine::Json& row, const std::string& rowName, const char* member, int& field);
void Bool(const engine::Json& row, const std::string& rowName, const char* member, bool& field);
void Date(const engine::Json& row, const std::string& rowName, const char* member, engine::DateTime& field);
}  // namespace Read

}  // namespace Codes::Modules::LinkingSystem::SavedMapStore
