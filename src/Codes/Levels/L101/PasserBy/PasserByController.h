#pragma once
// The passers-by of the credit roll. One that touches a walk trigger walks left for good; while
// it walks inside the zone in view it answers each of Adam's waves with its own, and its first
// wave back is counted in the model. The group unlocks "L101_A0" once every passer-by under it
// has waved back. A group without passers-by has nothing to earn: its start logs an error and it
// never unlocks.
#include <memory>

#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L101/Container/CreditRollContainer.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L101::PasserBy {

// The marker of the trigger that sets passers-by walking.
class PasserByWalkTriggerDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PasserByWalkTriggerDetector)
};

class PasserByController : public Container::CreditRollViewController {
public:
    ENGINE_TYPE_NAME(PasserByController)

    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> spineController;
    float walkSpeed = 40.0f;
    float fadeInWaveDuration = 0.3f;
    float fadeOutWaveDuration = 0.5f;
    float waveDuration = 1.0f;
    std::shared_ptr<engine::TrackEntry> waveTrack;
    engine::Tween waveFadeInTween;
    engine::Tween waveFadeOutTween;
    bool isWalking = false;
    bool isVisible = false;
    bool hasWavedBack = false;

    void OnAdamWave();
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

class PasserByGroupController : public Container::CreditRollViewController {
public:
    ENGINE_TYPE_NAME(PasserByGroupController)

    int passerByCount = 0;

    void OnWavedCharacterCount(int count);
    void Start() override;
};

}  // namespace Codes::Levels::L101::PasserBy
