#pragma once
// SoundEventTableDefine: the sound-table ids (rows of the sound-event table) that code plays, by
// their rows' DefineKey, one constant per row; SoundEventParameterDefine: the game parameters'
// short ids by name. Both are generated at build time from assets/tables/audio_tbsoundeventhub.json
// and assets/audio/project.json (moments-banks defines). A level's ids are level x 100000 + n; the
// UI's are 1000000nn.
//
// GameParameterData: a game parameter's short id with its name, as authored data.
#include <cstdint>
#include <string>

#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"

namespace Codes::Modules::AudioSystem {

struct GameParameterData {
    std::uint32_t gameParameterId = 0;
    std::string gameParameterName;
};

}  // namespace Codes::Modules::AudioSystem
