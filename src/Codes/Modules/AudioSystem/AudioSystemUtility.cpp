/*
 * Reads the sound-bank information file into a map from event id to bank name, and looks up rows
 * of the sound-event table. The file is fetched, parsed and then walked bank by bank. A failed
 * fetch travels as an empty optional and broken content as an exception, and GetSoundEventBankMap
 * turns both into SoundBankInfoError with the matching damaged flag.
 */
#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"

#include <filesystem>

#include "Codes/Modules/Loader/AssetsLoader.h"
#include "MorvLib/Core/Logger/D.h"
#include "cfg/SoundEventHub.h"
#include "engine/async/EngineTasks.h"

namespace Codes::Modules::AudioSystem {

using MorvLib::Core::Logger::D;

namespace {

// A decimal unsigned 32-bit number, blanks around it allowed; false for anything else.
bool ParseEventId(const std::string& text, std::uint32_t& out) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    // Blank or empty text ends here; otherwise both positions are valid and the loop can include
    // end.
    if (begin == std::string::npos) return false;
    std::uint64_t value = 0;
    for (size_t i = begin; i <= end; ++i) {
        const char c = text[i];
        // Signs, hexadecimal and inner blanks fail here, as in "+5", "0x1F" or "1 2".
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Testing after each digit keeps the 64-bit value from overflowing on long input. For
        // "4294967296" the first nine digits give 429496729, and the last makes 4294967296, one
        // too many.
        if (value > 0xFFFFFFFFull) return false;
    }
    // Written on success only; a refused text leaves the caller's variable unchanged.
    out = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace

std::string AudioSystemUtility::SoundBankFilePath(const std::string& fileName) {
    // The folder constant already ends in a slash and the path join adds no second one.
    // generic_string keeps forward slashes on Windows too, giving
    // "Audio/GeneratedSoundBanks/Android/SoundbanksInfo.xml" for the information file.
    return (std::filesystem::path(kSoundBankFolder) / kPlatformFolder / fileName).generic_string();
}

engine::Task<std::optional<engine::xml::XmlDocument>> AudioSystemUtility::GetXDocumentByFile(std::string fileName) {
    const std::string path = SoundBankFilePath(fileName);
    engine::FetchResult fetched = co_await engine::FetchStreamingAssetTask(path);
    if (!fetched.success) {
        D::Err("AudioSystemUtility GetXDocumentByFile: " + fetched.error);
        co_return std::nullopt;
    }
    co_return engine::xml::XmlDocument::Parse(fetched.text(), fetched.path.string());
}

engine::Task<SoundEventBankMap> AudioSystemUtility::GetSoundEventBankMap() {
    const std::string path = SoundBankFilePath(kSoundBanksInfoFile);
    std::optional<engine::xml::XmlDocument> document;
    try {
        document = co_await GetXDocumentByFile(kSoundBanksInfoFile);
    } catch (const engine::xml::XmlParseError& e) {
        // Converted so that callers have one exception type to catch for both kinds of failure.
        throw SoundBankInfoError(std::string("the sound-bank information is not XML: ") + e.what(), true);
    }
    // The reason for the failed read was logged by GetXDocumentByFile, so this message carries
    // only the path.
    if (!document) throw SoundBankInfoError("the sound-bank information \"" + path + "\" could not be read", false);
    co_return ReadSoundEventBankMap(*document, path);
}

SoundEventBankMap AudioSystemUtility::ReadSoundEventBankMap(const engine::xml::XmlDocument& document,
                                                            const std::string& source) {
    SoundEventBankMap map;
    for (const engine::xml::XmlElement& bank : document.Descendants("SoundBank")) {
        const engine::xml::XmlElement shortName = bank.Child("ShortName");
        const std::string bankName = shortName ? shortName.Text() : std::string();
        const engine::xml::XmlElement events = bank.Child("Events");
        if (!events) continue;
        for (const engine::xml::XmlElement& event : events.Children("Event")) {
            const std::optional<std::string> id = event.Attribute("Id");
            if (!id) continue;
            std::uint32_t eventId = 0;
            if (!ParseEventId(*id, eventId)) {
                // One bad id abandons the whole map; the banks read so far are not returned.
                throw SoundBankInfoError(source + ": the event Id \"" + *id + "\" of the bank \"" + bankName +
                                         "\" is not a decimal unsigned 32-bit number",
                                         true);
            }
            map[eventId] = bankName;
        }
    }
    return map;
}

std::shared_ptr<const cfg::SoundEventHub> AudioSystemUtility::GetSoundEventHub(int soundTableId) {
    const auto& tables = Loader::AssetsLoader::ConfigTables;
    // Before the tables are loaded the answer is the same null as for an unknown id, so PlaySound
    // reports both alike.
    if (!tables) return nullptr;
    return tables->TbSoundEventHub().GetOrDefault(soundTableId);
}

}  // namespace Codes::Modules::AudioSystem
