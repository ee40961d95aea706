#pragma once
// EAudioPlayerType: which emitter an audio operation uses. Music plays on the music emitter;
// Sound, Voice and any other value on the sound emitter, so voices share the sound effects'
// emitter and volume route.
#include "engine/core/Format.h"

namespace Codes::Modules::AudioSystem {

enum class EAudioPlayerType { Sound = 0, Music = 1, Voice = 2 };
ENGINE_ENUM_NAMES(EAudioPlayerType, "Sound", "Music", "Voice")

}  // namespace Codes::Modules::AudioSystem
