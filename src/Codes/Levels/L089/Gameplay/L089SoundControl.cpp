/*
 * Maps a temperature or an impact speed onto the range of a sound's parameter and plays the
 * matching unit, passing over units that are not set.
 */
#include "Codes/Levels/L089/Gameplay/L089SoundControl.h"

namespace Codes::Levels::L089::Gameplay {

using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Types::MinMaxFloat;

namespace {
void SetParameter(L089SoundControl::Unit* unit, float value) {
    if (unit) unit->SetRtpcValue(value, EAudioPlayerType::Sound);
}
void Play(L089SoundControl::Unit* unit) {
    if (unit) unit->PlayAudio(EAudioPlayerType::Sound);
}
}  // namespace

float L089SoundControl::Remap(float value, MinMaxFloat from, MinMaxFloat to) {
    if (value >= from.Max) return to.Max;
    // From 0..10 to 0..100, a speed of 4 gives 0 + 4 / 10 * 100 = 40, while 12 has already
    // returned 100 above. A speed of -1 gives -10, below the output range.
    return to.Min + (value - from.Min) / (from.Max - from.Min) * (to.Max - to.Min);
}

void L089SoundControl::PlayWaterBoilSound() { Play(waterBoilSound.get()); }

void L089SoundControl::SetWaterBoilRtpc(float value, MinMaxFloat inputRange) {
    SetParameter(waterBoilSound.get(), Remap(value, inputRange, kBoilRange));
}

void L089SoundControl::PlayWaterDropSound(float speed, MinMaxFloat inputRange) {
    SetParameter(waterDropSound.get(), Remap(speed, inputRange, kLoudnessRange));
    Play(waterDropSound.get());
}

void L089SoundControl::PlayFoodTouchSound(float speed, MinMaxFloat inputRange) {
    SetParameter(foodTouchSound.get(), Remap(speed, inputRange, kLoudnessRange));
    Play(foodTouchSound.get());
}

}  // namespace Codes::Levels::L089::Gameplay
