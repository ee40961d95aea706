#pragma once
// Builds the sound data the engine reads from the readable sources.
//
// Sources (a folder, assets/audio in the game):
//   project.json        buses, game parameters, switch groups and state groups
//   banks/<Bank>.json   one bank: its events
//   clips/...           sound files the events play (WAV, Ogg Vorbis, FLAC)
// Output (a folder, <StreamingAssets>/Audio/GeneratedSoundBanks/Android in the game):
//   Init.bnk, <Bank>.bnk, Media/... (the clips, copied), SoundbanksInfo.xml
// The formats are described in assets/README.md. Every source is checked before any file is
// written; a fault is a BankSourceError naming the file, the item and what is wrong.
#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/BankFormat.h"

namespace engine::audio {

class BankSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BuiltSoundData {
    ProjectData project;
    std::vector<BankData> banks;  // by bank name
    struct Media {
        std::filesystem::path source;     // the clip in the sources (empty for a generated one)
        std::string path;                 // its path in the output folder ("Media/...")
        std::vector<std::uint8_t> bytes;  // a generated clip's file, written as it is
    };
    std::vector<Media> media;
    std::string infoXml;  // SoundbanksInfo.xml
};

class BankBuilder {
public:
    static constexpr const char* kProjectBankName = "Init";
    static constexpr const char* kInfoFileName = "SoundbanksInfo.xml";
    static constexpr const char* kBankExtension = ".bnk";
    static constexpr const char* kMediaFolder = "Media";
    static constexpr const char* kStandInFolder = "Media/StandIn";

    // Gives every play action without any clip a generated stand-in per case (StandInCue.h), written as
    // "Media/StandIn/<event>.wav" ("<event>_<case>.wav" for the cases of a switch or state):
    // a quiet loop for the events named in `musicalEvents`, on the "Music" bus or looping, a cue
    // for the others (the "Voice" and "UI" buses have their own). Returns how many it made.
    static int AddStandInCues(BuiltSoundData& data, const std::set<std::string>& musicalEvents = {});

    // Reads and checks every source.
    static BuiltSoundData Compile(const std::filesystem::path& sourceDir);
    // Writes the files (creating the folder), then reads each bank file back with the engine's reader.
    static void Write(const BuiltSoundData& data, const std::filesystem::path& outDir);
    static BuiltSoundData Build(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir) {
        BuiltSoundData data = Compile(sourceDir);
        Write(data, outDir);
        return data;
    }

    // The information file of the built banks: every bank (the project's "Init" first, without
    // events) as a SoundBank element with its ShortName, its file and its Events.
    static std::string InfoXml(const std::vector<BankData>& banks);
};

}  // namespace engine::audio
