#pragma once
// AuEventKit: lets scene and animation events reach the audio facade with the component's
// player type. AuEvPlayAudio plays a sound-table id (the playing id is dropped); AuEvSetRTPC
// takes an RTPCParameter asset and sets its game parameter to its value (the result is dropped).
// Anything but an RTPCParameter is refused with an error naming the component's object.
//
// RTPCParameter: a data asset pairing a game parameter's id with the value to set.
#include <cstdint>
#include <memory>

#include "Codes/Modules/AudioSystem/EAudioPlayerType.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::AudioSystem {

class RTPCParameter : public engine::Asset {
public:
    std::uint32_t GameParameterId = 0;
    float InValue = 0;
};

class IAudioKitEventProvider {
public:
    virtual ~IAudioKitEventProvider() = default;
    virtual void AuEvPlayAudio(int soundTableId) = 0;
    virtual void AuEvSetRTPC(const std::shared_ptr<engine::Asset>& parameter) = 0;
};

class AuEventKit : public engine::Component, public IAudioKitEventProvider {
public:
    ENGINE_TYPE_NAME(AuEventKit)

    EAudioPlayerType playerType = EAudioPlayerType::Sound;

    void AuEvPlayAudio(int soundTableId) override;
    void AuEvSetRTPC(const std::shared_ptr<engine::Asset>& parameter) override;
};

}  // namespace Codes::Modules::AudioSystem
