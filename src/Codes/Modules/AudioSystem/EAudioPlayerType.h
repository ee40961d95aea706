#pragma once
// The emitters a sound can be played on: Music on the music emitter, every other value on the
// sound emitter.
#include "engine/text/Format.h"

namespace Codes::Modules::AudioSystem {

enum class EAudioPlayerType { Sound = 0, Music = 1, Voice = 2 };
ENGINE_ENUM_NAMES(EAudioPlayerType, "Sound", "Music", "Voice")

}  // namespace Codes::Modules::AudioSystem
