/*
 * Passes scene and animation events on to AudioKit, adding the component's player type and
 * checking the type of the asset it is given.
 */
#include "Codes/Modules/AudioSystem/AuEventKit.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::AudioSystem {

void AuEventKit::AuEvPlayAudio(int soundTableId) { AudioKit::PlaySound(soundTableId, playerType); }

void AuEventKit::AuEvSetRTPC(const std::shared_ptr<engine::Asset>& parameter) {
    // The cast gives null both for an empty pointer and for an asset of another type, so one check
    // covers both; the message then names the asset or says nothing was given.
    auto rtpc = std::dynamic_pointer_cast<RTPCParameter>(parameter);
    if (!rtpc) {
        MorvLib::Core::Logger::D::Err("AuEventKit on \"" + gameObject().name() + "\": AuEvSetRTPC needs an RTPCParameter, got " +
                                      (parameter ? "\"" + parameter->name + "\"" : std::string("nothing")));
        return;
    }
    AudioKit::SetRtpcValue(rtpc->GameParameterId, rtpc->InValue, playerType);
}

}  // namespace Codes::Modules::AudioSystem
