#pragma once
// AudioSystemUtility: the sound-bank information file and the sound-event table rows.
//
// "SoundbanksInfo.xml" lies in the streaming-assets folder under
// "Audio/GeneratedSoundBanks/" + "Android" (the one platform folder, on every platform). The
// event-to-bank map takes, for every <SoundBank> in document order, the text of its first
// <ShortName> child as the bank's name ("" without one) and, from its first <Events> child, the
// decimal unsigned 32-bit `Id` of every <Event>: map[id] = bank name, a later bank replacing an
// earlier one. An <Event> without `Id` is skipped; a bank without <Events> adds nothing.
//
// Reading fails as a whole with SoundBankInfoError, whose message names the file, when the file
// cannot be read, is not XML (naming the line and column too), or holds an `Id` that is not a
// decimal unsigned 32-bit number; `damaged()` tells the last two (a file that is there but
// broken) from the first.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/async/Task.h"
#include "engine/xml/Xml.h"

namespace cfg {
class SoundEventHub;
}

namespace Codes::Modules::AudioSystem {

using SoundEventBankMap = std::unordered_map<std::uint32_t, std::string>;

class SoundBankInfoError : public std::runtime_error {
public:
    SoundBankInfoError(const std::string& what, bool damaged) : std::runtime_error(what), damaged_(damaged) {}
    bool damaged() const { return damaged_; }

private:
    bool damaged_;
};

class AudioSystemUtility {
public:
    static constexpr const char* kSoundBankFolder = "Audio/GeneratedSoundBanks/";
    static constexpr const char* kPlatformFolder = "Android";
    static constexpr const char* kSoundBanksInfoFile = "SoundbanksInfo.xml";

    // The file's path inside the streaming-assets folder.
    static std::string SoundBankFilePath(const std::string& fileName);

    // Reads and parses the file of the sound-bank folder. A failed read logs
    // "AudioSystemUtility GetXDocumentByFile: " + the reason and gives nothing; for text that is
    // not XML the XmlParseError (naming the file, line and column) reaches the caller, who
    // reports it.
    static engine::Task<std::optional<engine::xml::XmlDocument>> GetXDocumentByFile(std::string fileName);

    // The map of "SoundbanksInfo.xml" (see above); throws SoundBankInfoError.
    static engine::Task<SoundEventBankMap> GetSoundEventBankMap();
    // The map of a parsed document; `source` names it in errors.
    static SoundEventBankMap ReadSoundEventBankMap(const engine::xml::XmlDocument& document, const std::string& source);

    // The sound-event table's row of that id in the loaded tables, or null; never fails.
    static std::shared_ptr<const cfg::SoundEventHub> GetSoundEventHub(int soundTableId);
};

}  // namespace Codes::Modules::AudioSystem
