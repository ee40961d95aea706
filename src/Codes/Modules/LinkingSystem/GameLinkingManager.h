#pragma once
// GameLinkingManager: the game-wide service of the linking system. It holds, for the whole run,
// the link connection box (which levels lead on to which, the resource "LinkConnectBox") and the
// link flags: a saved map from a link name ("L003") to a bool that levels query to decide
// whether a cross-level consequence is unlocked.
//
// Link flags are stored under "GameUnlockLinkFlagStatus" as one JSON object of names to
// true/false, in the order names were first added; a fresh store gets the text null. A stored
// text that cannot be read is kept under "GameUnlockLinkFlagStatus_unreadable" and play goes on
// with no flags (see SavedMapStore.h).
//
// A missing "LinkConnectBox", or one with two connections from the same level, is logged as an
// error and the game goes on with no links (every path then reads as cleared).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Codes/Modules/LinkingSystem/LinkConnectionBox.h"
#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/json/Json.h"

namespace Codes::Modules::LinkingSystem {

class GameLinkingManager : public MorvLib::Core::Singleton::Singleton<GameLinkingManager>,
                           public MorvLib::Core::Singleton::Interface::ISingletonAwake {
public:
    MORV_SINGLETON_NAME(GameLinkingManager)

    using LinkFlags = nlohmann::ordered_map<std::string, bool>;

    static constexpr std::string_view kLinkConnectBoxName = "LinkConnectBox";

    // Loads "LinkConnectBox" and builds its connections.
    void Awake() override;

    // As they are: null before Awake or when the resource is missing; no flags until first used.
    const std::shared_ptr<LinkConnectionBox>& linkConnectionBox() const { return linkConnectionBox_; }
    const std::optional<LinkFlags>& linkFlags() const { return linkFlags_; }

    // Reads the flags from the store (a missing key stores the text null); no stored map gives
    // an empty one (not stored).
    void LoadLinkFlags();
    // Stores the flags (null when they were never loaded) and flushes.
    void SaveLinkFlags();
    // Adds the name as true unless it is there already (true or false); stores the flags in
    // both cases.
    void UnlockLinkFlag(std::string_view linkName);
    int GetLinkFlagCount();
    // True when every name has a true flag; false for no names or no flags at all.
    bool AreLinksUnlocked(const std::vector<std::string>& linkNames);
    // True unless the box leads from `fromLevelId` to `toLevelId`; then true only when both
    // levels are cleared.
    bool IsLinkPathCleared(int fromLevelId, int toLevelId);

    // ExecuteEffectEntries of any one active game-link graph owner of the loaded scenes.
    static void RunSceneEffectEntries();

    static engine::Json ToJson(const LinkFlags& flags);
    // Reads the stored JSON; throws std::runtime_error naming what is wrong.
    static LinkFlags FromJson(const engine::Json& json);

private:
    LinkFlags& EnsureFlags();
    // Sets the store's late-read rule of the flags (once).
    static void JoinWhenReadLate();

    std::shared_ptr<LinkConnectionBox> linkConnectionBox_;
    std::optional<LinkFlags> linkFlags_;
};

}  // namespace Codes::Modules::LinkingSystem
