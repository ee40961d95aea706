/*
 * Reads one sound-event row, whose event id is a compact 64-bit integer, and builds its text form.
 */
#include "cfg/SoundEventHub.h"

namespace cfg {

SoundEventHub::SoundEventHub(ByteBuf& buf)
    : id(buf.ReadInt()),
      DefineKey(buf.ReadString()),
      SoundEventId(buf.ReadLong()),
      SoundEventName(buf.ReadString()),
      SoundBankName(buf.ReadString()),
      AudioType(static_cast<EAudioType>(buf.ReadInt())) {}

std::string SoundEventHub::ToString() const {
    // The cast from the file's integer does not restrict it to the named values, so a null name is
    // replaced by the number itself.
    const char* audioType = EngineEnumName(AudioType);
    return "{ id:" + std::to_string(id) + ",DefineKey:" + DefineKey + ",SoundEventId:" + std::to_string(SoundEventId) +
           ",SoundEventName:" + SoundEventName + ",SoundBankName:" + SoundBankName +
           ",AudioType:" + (audioType ? std::string(audioType) : std::to_string(static_cast<int>(AudioType))) + ",}";
}

}  // namespace cfg
