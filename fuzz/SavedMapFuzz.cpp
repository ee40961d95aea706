// Fuzz target: the saved maps ("LevelStatusMap", "GameLinkStatusMap"). The first byte picks the
// map, the rest is the stored text. Loading never throws: a text that cannot be read is kept
// aside and play goes on from an empty map. A map that was read writes back to a text that
// reads as the same map.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Codes/Modules/LinkingSystem/GameLinkStatus.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "engine/json/Json.h"
#include "engine/storage/SettingsStore.h"

namespace {

using Codes::Modules::LinkingSystem::GameLinkStatus;
using Codes::Modules::LinkingSystem::LevelStatus;

template <class Status>
void RoundTrip(const typename Status::Map& map) {
    const std::string text = engine::DumpCompact(Status::ToJson(map));
    engine::Json json;
    std::string error;
    if (!engine::TryParseJson(text, json, error)) std::abort();
    auto again = Status::FromJson(json);
    if (again.size() != map.size()) std::abort();
    if (engine::DumpCompact(Status::ToJson(again)) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool level = data[0] % 2 == 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto& store = engine::SettingsStore::Current();  // in memory only
    store.DeleteAll();
    LevelStatus::ResetForTests();
    GameLinkStatus::ResetForTests();
    if (level) {
        store.SetString("LevelStatusMap", text);
        (void)LevelStatus::IsLevelStarted(10001);
        (void)LevelStatus::GetHighestClearedLevelId();
        (void)LevelStatus::GetLastPlayedLevelId();
        LevelStatus::MarkLevelStarted(10002);
        RoundTrip<LevelStatus>(*LevelStatus::LevelStatusMap);
    } else {
        store.SetString("GameLinkStatusMap", text);
        (void)GameLinkStatus::GetProgress(3);
        GameLinkStatus::MarkPrerequisiteMet(4);
        GameLinkStatus::MarkEffected(5);
        RoundTrip<GameLinkStatus>(*GameLinkStatus::GameLinkStatusMap);
    }
    return 0;
}
