#pragma once
// The sound-event table: sound-table ids and the sound engine's events and banks they name.
#include <cstdint>
#include <memory>
#include <string>

#include "cfg/RowBase.h"
#include "cfg/Table.h"
#include "engine/core/Format.h"

namespace cfg {

enum class EAudioType { SOUND = 0, VOICE = 1, MUSIC = 2 };
ENGINE_ENUM_NAMES(EAudioType, "SOUND", "VOICE", "MUSIC")

// Declared with the audio types; no row uses it.
enum class EAnimationType { WALK = 0, IDLE = 1 };
ENGINE_ENUM_NAMES(EAnimationType, "WALK", "IDLE")

class SoundEventHub final : public RowBase {
public:
    static constexpr std::int32_t kTypeId = -1379972598;

    explicit SoundEventHub(ByteBuf& buf);
    static std::shared_ptr<SoundEventHub> Deserialize(ByteBuf& buf) { return std::make_shared<SoundEventHub>(buf); }

    const std::int32_t id;
    const std::string DefineKey;
    const std::int64_t SoundEventId;
    const std::string SoundEventName;
    const std::string SoundBankName;
    const EAudioType AudioType;

    std::string ToString() const override;
    std::int32_t GetTypeId() const override { return kTypeId; }
    void ResolveRef(const Tables&) const {}
};

class TbSoundEventHub final : public Table<SoundEventHub, std::int32_t> {
public:
    explicit TbSoundEventHub(ByteBuf& buf) : Table(buf, "TbSoundEventHub") {}
};

}  // namespace cfg
