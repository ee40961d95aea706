// Fuzz target: the JSON resources the game reads at start-up, through the resource loader as
// the game reads them (a file under a resource root): "DataTableConfig", "ProjectConfig",
// "LinkConnectBox", the build-version and manga-transition configurations, a plain JSON asset,
// and "SpineCharacterConfigs". Each load either gives its asset or fails cleanly: the resource
// loader logs and gives null, the character configurations fail with an exception of the
// standard kind. Nothing may escape otherwise, crash or trip a sanitizer.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <string>

#include "Codes/Modules/BuildVersion/Configs/BuildVersionConfig.h"
#include "Codes/Modules/LinkingSystem/LinkConnectionBox.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableConfig.h"
#include "Codes/Modules/Loader/ProjectGlobalConfig.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// A folder in memory when the system has one (the files are rewritten for every input).
fs::path Folder() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("moments-fuzz-resources-" + std::to_string(::getpid()));
}

const fs::path& Root() {
    static const fs::path root = [] {
        fs::create_directories(Folder());
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        });
        return Folder();
    }();
    return root;
}

void Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    // A new file rather than a truncated one, which some file systems flush to disk.
    const fs::path file = Root() / (name + ".json");
    std::error_code ec;
    fs::remove(file, ec);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Codes::Modules;
    static const bool registered = [] {
        Loader::DataTableConfig::RegisterResourceLoader();
        Loader::ProjectGlobalConfig::RegisterResourceLoader();
        LinkingSystem::LinkConnectionBox::RegisterResourceLoader();
        BuildVersion::Configs::BuildVersionConfig::RegisterResourceLoader();
        Codes::Scriptables::MangaTransitionData::RegisterResourceLoader();
        return true;
    }();
    (void)registered;

    for (const char* name : {"Fuzz", "SpineCharacterConfigs"}) Write(name, data, size);
    engine::Resources::Clear();
    engine::Resources::AddFileRoot(Root());
    (void)engine::Resources::Load<Loader::DataTableConfig>("Fuzz");
    (void)engine::Resources::Load<Loader::ProjectGlobalConfig>("Fuzz");
    if (auto box = engine::Resources::Load<LinkingSystem::LinkConnectionBox>("Fuzz")) {
        try {
            box->BuildConnections();
        } catch (const std::runtime_error&) {
            // two connections with one start id: the manager reports it and makes no links
        }
    }
    (void)engine::Resources::Load<BuildVersion::Configs::BuildVersionConfig>("Fuzz");
    (void)engine::Resources::Load<Codes::Scriptables::MangaTransitionData>("Fuzz");
    (void)engine::Resources::Load<engine::JsonAsset>("Fuzz");

    Loader::AssetsLoader::ResetForTests();
    try {
        Loader::AssetsLoader::LoadSpineCharacterConfigs();
        (void)Loader::AssetsLoader::GetDefaultSpineCharacterConfig();
    } catch (const std::exception&) {
        // a malformed list fails the start-up step with its reason
    }
    return 0;
}
