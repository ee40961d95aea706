/*
 * Writes saved maps as compact JSON, sets unreadable texts aside, joins two texts of one map and
 * checks the members of stored rows. The checks under Read throw std::runtime_error; when a
 * converter run by Load lets one through, Load catches it, passes its text to KeepUnreadable as
 * the reason and returns an empty map. One bad member therefore makes the whole map count as
 * unreadable, not just its row.
 */
#include "Codes/Modules/LinkingSystem/SavedMapStore.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Modules::LinkingSystem::SavedMapStore {

using MorvLib::Core::Base::Utils::PlayerPrefsUtility;
using MorvLib::Core::Logger::D;

std::string UnreadableKey(std::string_view key) { return std::string(key) + std::string(kUnreadableSuffix); }

void KeepUnreadable(std::string_view key, const std::string& text, const std::string& reason) {
    const std::string backupKey = UnreadableKey(key);
    auto& store = engine::SettingsStore::Current();
    std::string kept;
    if (!store.HasKey(backupKey)) {
        PlayerPrefsUtility::SetString(backupKey, text);
        kept = "its text is kept under \"" + backupKey + "\"";
    } else if (store.GetString(backupKey) == text) {
        // Loading the same bad text again ends here: the copy is not rewritten, and the log does
        // not repeat the text.
        kept = "its text is already kept under \"" + backupKey + "\"";
    } else {
        // The first unreadable text stays where it is; this one goes to the log instead.
        kept = "\"" + backupKey + "\" already keeps an earlier unreadable text, so this text is not copied: " + text;
    }
    D::Err("Saved map \"" + std::string(key) + "\" cannot be read (" + reason + "); " + kept +
           "; the game goes on from an empty map");
}

void Store(std::string_view key, const engine::Json& value) {
    PlayerPrefsUtility::SetString(key, engine::DumpCompact(value));
}

// Starts from the run's rows and adds what only the stored text has. With stored rows "1" and "2"
// and run rows "2" and "3", the result holds "2", "3" and then "1", where "2" is the run's row
// after `join` has worked on it.
std::optional<std::string> JoinMapTexts(const std::string& stored, const std::string& run,
                                        const std::function<void(const engine::Json& stored, engine::Json& run)>& join) {
    engine::Json old;
    engine::Json joined;
    std::string error;
    // The text null is no map (a fresh store's "GameLinkStatusMap"): it joins as an empty one.
    if (!engine::TryParseJson(stored, old, error) || !(old.is_object() || old.is_null())) return std::nullopt;
    if (!engine::TryParseJson(run, joined, error) || !(joined.is_object() || joined.is_null())) return std::nullopt;
    // With one side null the other text is returned unchanged, not written anew; when both are
    // null the result is the text null.
    if (old.is_null()) return run;
    if (joined.is_null()) return stored;
    for (const auto& [name, row] : old.items()) {
        if (!joined.contains(name)) {
            joined[name] = row;
        } else {
            // `join` changes the run's row in place, inside the object that is written out below.
            join(row, joined[name]);
        }
    }
    return engine::DumpCompact(joined);
}

namespace Read {

namespace {
// Returns the exception instead of throwing it, so that the throw stands at the caller. A text
// reads like "10001".isCleared must be true or false.
std::runtime_error Wrong(const std::string& rowName, const char* member, const char* expected) {
    return std::runtime_error("\"" + rowName + "\"." + member + " must be " + expected);
}
}  // namespace

void RequireObject(const engine::Json& json, std::string_view what) {
    if (!json.is_object()) throw std::runtime_error("the text must be a JSON object of " + std::string(what));
}

// std::from_chars skips no blanks and takes no plus sign, and the whole name must be used up:
// "12a" stops at the a and is refused, "2147483648" is out of range, "-3" gives -3.
int IntKey(const std::string& name) {
    int value = 0;
    const char* first = name.data();
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (name.empty() || ec != std::errc() || end != last) {
        throw std::runtime_error("the member name \"" + name + "\" is not a 32-bit integer");
    }
    return value;
}

// Only an absent member keeps the default; a member that is present but null throws. The field is
// written after the range check, so it never receives a truncated number.
void Int(const engine::Json& row, const std::string& rowName, const char* member, int& field) {
    auto it = row.find(member);
    if (it == row.end()) return;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            auto v = it->get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(INT32_MAX)) {
                field = static_cast<int>(v);
                return;
            }
        } else {
            auto v = it->get<std::int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) {
                field = static_cast<int>(v);
                return;
            }
        }
    }
    throw Wrong(rowName, member, "a 32-bit integer");
}

void Bool(const engine::Json& row, const std::string& rowName, const char* member, bool& field) {
    auto it = row.find(member);
    if (it == row.end()) return;
    if (!it->is_boolean()) throw Wrong(rowName, member, "true or false");
    field = it->get<bool>();
}

// Parses into a local value, so a text that fails to parse leaves the field untouched.
void Date(const engine::Json& row, const std::string& rowName, const char* member, engine::DateTime& field) {
    auto it = row.find(member);
    if (it == row.end()) return;
    engine::DateTime value;
    if (!it->is_string() || !engine::DateTime::TryParseIso(it->get_ref<const std::string&>(), value)) {
        throw Wrong(rowName, member, "a date text such as \"2026-12-30T07:05:09+01:00\"");
    }
    field = value;
}

}  // namespace Read

}  // namespace Codes::Modules::LinkingSystem::SavedMapStore
