#pragma once
// The kitchen's three physical sounds, all on the sound player: the boiling soup (started once
// by the soup, its parameter following the temperature every frame), food dropping into the soup
// and food knocking on the table or on other food. Each parameter is set before its sound is
// posted, so a new sound starts at its new loudness.
//
// Remap: v at or above the input range's top gives the output's top; below, the straight line
// through both ranges (no clamp at the bottom).
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L089::Gameplay {

class L089SoundControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(L089SoundControl)
    using Unit = Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;
    static constexpr MorvLib::Types::MinMaxFloat kBoilRange{0.0f, 1.0f};
    static constexpr MorvLib::Types::MinMaxFloat kLoudnessRange{0.0f, 100.0f};

    // Scene data.
    engine::Ref<Unit> waterDropSound;
    engine::Ref<Unit> waterBoilSound;
    engine::Ref<Unit> foodTouchSound;

    static float Remap(float value, MorvLib::Types::MinMaxFloat from, MorvLib::Types::MinMaxFloat to);

    void PlayWaterBoilSound();
    void SetWaterBoilRtpc(float value, MorvLib::Types::MinMaxFloat inputRange);
    void PlayWaterDropSound(float speed, MorvLib::Types::MinMaxFloat inputRange);
    void PlayFoodTouchSound(float speed, MorvLib::Types::MinMaxFloat inputRange);
};

}  // namespace Codes::Levels::L089::Gameplay
