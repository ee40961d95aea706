#pragma once
// Adam himself, seen from behind: seated with his clipboard, standing up when a number is called
// for him, and at the end walking away to adamFinalMoveTarget (2.5 units a second) to stand
// there. It follows the model's AdamStandUpState from its start (the first value, SitDown, seats
// him). Each SitDown logs "SitDown Spine Animation Played!" and plays the sit-down sound; one after
// a stand-up also brings the waiting music back on the music emitter (the flow started it on
// "Entry"), since the stand-up for the fake number played the standing music there. The stand-up
// for the real number plays the sit-down sound, as the level always has.
#include <string>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L072/Container/WaitInDMVContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L072::Audio {
class L072SoundControl;
}

namespace Codes::Levels::L072::Container::ViewController {

class AdamBodySpriteController : public WaitInDMVViewController {
public:
    ENGINE_TYPE_NAME(AdamBodySpriteController)
    static constexpr float kWalkSpeed = 2.5f;

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> adamSitSpineController;
    engine::Ref<engine::Transform> adamFinalMoveTarget;
    std::string idleBackAnimation = "Idle_Back";
    std::string walkBackAnimation = "Walk_Back";
    std::string sitIdleBackAnimation = "Sit_Idle_Back";
    std::string sitToStandBackAnimation = "Sit_ToStand_Back";
    std::string boardBackSkin = "Adam_Adult_DMVBoard_Back";

    void Start() override;
    // The handler (public for tests).
    void OnAdamStandUpStateChanged(EAdamStandUpState state);

private:
    void WalkToFinalTarget();
    engine::Ref<Audio::L072SoundControl> soundControl;
    bool hasStoodUp = false;
};

}  // namespace Codes::Levels::L072::Container::ViewController
