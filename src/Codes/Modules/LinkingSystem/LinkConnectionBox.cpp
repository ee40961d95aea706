/*
 * Reads a level-link box from JSON and, as a separate step, indexes it by start level. The
 * registered loader checks the shape of each entry and fills only the list; `connections` stays
 * empty until BuildConnections is called on the box. A wrong shape throws std::runtime_error with
 * the path of the bad value, while an unknown member only logs a warning.
 */
#include "Codes/Modules/LinkingSystem/LinkConnectionBox.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Codes::Modules::LinkingSystem {

namespace {

// The JSON library keeps parsed non-negative integers as unsigned and negative ones as signed, so
// each kind is compared in its own 64-bit type before the cast. 4294967297 is therefore refused
// instead of wrapping to 1, and 10001.0 is refused because it is a floating-point number.
int LevelId(const nlohmann::json& value, const std::string& where) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(INT32_MAX)) return static_cast<int>(v);
        } else {
            auto v = value.get<std::int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
        }
    }
    throw std::runtime_error(where + " must be a 32-bit integer");
}

}  // namespace

// Works on a local map that is moved in at the end, so a duplicate found halfway leaves the old
// map whole. Calling it again replaces the map with one built from the current list.
void LinkConnectionBox::BuildConnections() {
    std::map<int, LinkConnection> built;
    for (const LinkConnection& connection : linkConnections_) {
        if (!built.emplace(connection.startIndex, connection).second) {
            throw std::runtime_error("LinkConnectionBox \"" + name + "\": two connections have the startIndex " +
                                     std::to_string(connection.startIndex));
        }
    }
    connections = std::move(built);
}

namespace {
// A member this reader does not know (a typo, a field of another version) is ignored with a
// warning naming it, as the other loaders do.
void WarnUnknownMembers(const nlohmann::json& object, std::initializer_list<const char*> known, const std::string& where) {
    for (const auto& [name, value] : object.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || name == k;
        if (!ok) engine::Log::Warning("LinkConnectionBox: " + where + " has the unknown member \"" + name + "\"; it is ignored");
    }
}
}  // namespace

void LinkConnectionBox::RegisterResourceLoader() {
    engine::Resources::AddJsonLoader<LinkConnectionBox>([](const nlohmann::json& j) {
        if (!j.is_object()) throw std::runtime_error("a LinkConnectionBox must be a JSON object");
        auto box = std::make_shared<LinkConnectionBox>();
        WarnUnknownMembers(j, {"linkConnections"}, "the box");
        auto list = j.find("linkConnections");
        // A null list counts as a missing one and gives a box without connections.
        if (list == j.end() || list->is_null()) return box;
        if (!list->is_array()) throw std::runtime_error("\"linkConnections\" must be an array");
        std::vector<LinkConnection> connections;
        for (size_t i = 0; i < list->size(); ++i) {
            const auto& entry = (*list)[i];
            // The path that starts the error texts, for example "linkConnections[2].endIndex[0]
            // must be a 32-bit integer".
            const std::string where = "linkConnections[" + std::to_string(i) + "]";
            if (!entry.is_object()) throw std::runtime_error(where + " must be an object");
            WarnUnknownMembers(entry, {"startIndex", "endIndex"}, where);
            LinkConnection connection;
            auto start = entry.find("startIndex");
            if (start == entry.end()) throw std::runtime_error(where + ": \"startIndex\" is missing");
            connection.startIndex = LevelId(*start, where + ".startIndex");
            // A connection without ends is still kept, with an empty list. A null is accepted here
            // but not for startIndex, where LevelId refuses it.
            if (auto ends = entry.find("endIndex"); ends != entry.end() && !ends->is_null()) {
                if (!ends->is_array()) throw std::runtime_error(where + ".endIndex must be an array");
                for (size_t k = 0; k < ends->size(); ++k) {
                    connection.endIndex.push_back(
                        LevelId((*ends)[k], where + ".endIndex[" + std::to_string(k) + "]"));
                }
            }
            connections.push_back(std::move(connection));
        }
        // Reached only when all entries passed. Repeated start levels are not looked for here;
        // BuildConnections finds them.
        box->SetLinkConnections(std::move(connections));
        return box;
    });
}

}  // namespace Codes::Modules::LinkingSystem
