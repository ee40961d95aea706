// Every loader of an outside file refuses, at once and with a message naming the file and the
// reason, what is not a regular file of a sane size: a directory (once thrown as an exception),
// /dev/zero (once read until the kernel killed the game), a pipe with no writer (once blocked in
// open for ever) and a huge sparse file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "engine/audio/Clip.h"
#include "engine/core/Log.h"
#include "engine/geometry/OutlineTracing.h"
#include "engine/graph/PortGraph.h"
#include "engine/localization/LanguageSource.h"
#include "engine/app/SdlInput.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/xml/Xml.h"

namespace fs = std::filesystem;

namespace {

struct Kind {
    const char* name;
    const char* reason;  // what the message says
    std::function<void(const fs::path&)> make;
};

const Kind kKinds[] = {
    {"a directory", "not a regular file (a directory)", [](const fs::path& p) { fs::create_directories(p); }},
    {"/dev/zero", "not a regular file (a character device)",
     [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    {"a pipe", "not a regular file (a pipe)", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"a huge file", "too large: 4294967296 bytes",
     [](const fs::path& p) {
         std::ofstream{p};
         fs::resize_file(p, 4ull << 30);  // sparse
     }},
};

struct Loader {
    const char* name;
    // The file name the loader is pointed at (in a fresh folder).
    const char* file;
    // Loads it; the error text (thrown or logged), empty when it loaded.
    std::function<std::string(const fs::path&)> load;
};

std::string LoggedErrors(const std::function<void()>& run) {
    engine::LogCapture log;
    run();
    std::string out;
    for (const auto& line : log.Lines())
        if (line.type != engine::LogType::Info) out += line.text + "\n";
    return out;
}

const Loader kLoaders[] = {
    {"xml", "SoundbanksInfo.xml",
     [](const fs::path& p) -> std::string {
         try {
             engine::xml::XmlDocument::LoadFile(p);
             return {};
         } catch (const engine::xml::XmlParseError& e) {
             return e.what();
         }
     }},
    {"graph", "Flow.graph.json",
     [](const fs::path& p) {
         return LoggedErrors([&] {
             engine::PortGraph graph;
             EXPECT_FALSE(engine::PortGraph::ReadFile(graph, p));
         });
     }},
    {"sprite shapes", "Hand.png",
     [](const fs::path& p) {
         return LoggedErrors([&] {
             auto sprite = engine::Sprite::CreatePlaceholder("Hand", {4, 4});
             EXPECT_FALSE(sprite->LoadPhysicsShapesBeside(p.string()));
         });
     }},
    {"controller mappings", "gamecontrollerdb.txt",
     [](const fs::path& p) {
         return LoggedErrors([&] { EXPECT_EQ(engine::SdlInputSource::LoadControllerMappings(p.string()), -1); });
     }},
    {"sound clip", "Step.wav",
     [](const fs::path& p) {
         std::string error;
         EXPECT_EQ(engine::audio::ClipDecoder::Decode(p, 48000, error), nullptr);
         engine::audio::ClipInfo info;
         std::string infoError;
         EXPECT_FALSE(engine::audio::ClipDecoder::ReadInfo(p, info, infoError));
         EXPECT_EQ(infoError, error);
         return error;
     }},
    {"font", "Hand.ttf",
     [](const fs::path& p) -> std::string {
         try {
             engine::FontAsset::FromFile("Special", p.string());
             return {};
         } catch (const std::runtime_error& e) {
             return e.what();
         }
     }},
    {"localisation source", "Terms.json",
     [](const fs::path& p) -> std::string {
         try {
             engine::LanguageSource::LoadFile(p);
             return {};
         } catch (const std::exception& e) {
             return e.what();
         }
     }},
};

// The path the special file goes at for a loader pointed at `file` (the sprite reads beside it).
fs::path SpecialPath(const Loader& loader, const fs::path& file) {
    if (std::string(loader.name) == "sprite shapes") return engine::geometry::PhysicsShapePathFor(file.string());
    return file;
}

TEST(SpecialFileLoaders, RefuseWhatIsNotARegularFileOfASaneSizeAtOnce) {
    const fs::path root = fs::temp_directory_path() / ("moments-special-" + std::to_string(::getpid()));
    fs::remove_all(root);
    int n = 0;
    for (const Loader& loader : kLoaders) {
        for (const Kind& kind : kKinds) {
            const fs::path dir = root / std::to_string(n++);
            fs::create_directories(dir);
            const fs::path file = dir / loader.file;
            const fs::path special = SpecialPath(loader, file);
            kind.make(special);
            // A loader that blocks (on a pipe, on a device) would hang the suite: give it a
            // bounded time and stop the whole run with a clear line if it does not return.
            auto result = std::async(std::launch::async, [&] { return loader.load(file); });
            if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
                std::fprintf(stderr, "%s blocked on %s\n", loader.name, kind.name);
                std::_Exit(1);
            }
            const std::string error = result.get();
            EXPECT_NE(error.find(special.string()), std::string::npos) << loader.name << ", " << kind.name << ": " << error;
            EXPECT_NE(error.find(kind.reason), std::string::npos) << loader.name << ", " << kind.name << ": " << error;
        }
    }
    fs::remove_all(root);
}

}  // namespace
