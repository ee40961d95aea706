#pragma once
// Where the player's data (the settings store) lives on this machine.
#include <filesystem>
#include <string_view>

namespace engine {

class DataDir {
public:
    // The data directory: `overrideDir` when given (the --data-dir option), else
    // $XDG_DATA_HOME/moments (only when that variable holds an absolute path), else
    // $HOME/.local/share/moments (the account's home directory when HOME is unset).
    // Empty when none of these can be found; the settings store then lives in memory.
    static std::filesystem::path Resolve(std::string_view overrideDir = {});

    static constexpr std::string_view kAppFolder = "moments";
};

}  // namespace engine
