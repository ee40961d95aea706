#pragma once
// The obstacles on the office run's course pieces: office doors that swing open into a lane and
// passers-by who step into it. Each stands with a pop-up trigger a little ahead of it: the
// runner's touch of the trigger pops the obstacle up with the trigger's probability, the touch of
// the obstacle itself makes it react (`OnHit`, at most once: its collider goes off) and the runner
// stumbles or collapses by `isFatal`.
#include <string>

#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L069::Gameplay::OfficeRun {

class BaseObstacleDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(BaseObstacleDetector)

    bool isFatal = true;

    void Start() override;
    virtual void OnPopUp() {}
    // The obstacle is hit at most once: its own collider goes off.
    virtual void OnHit();

protected:
    engine::Ref<engine::Collider> obstacleCollider;
};

// A door that swings open into the lane (`SoundEvent::L069_Obstacle_Door_Open`) and is knocked
// shut when hit.
class DoorObstacleDetector : public BaseObstacleDetector {
public:
    ENGINE_TYPE_NAME(DoorObstacleDetector)

    void OnPopUp() override;
    void OnHit() override;
};

// A passer-by with one of `skinCount` skins per gender, drawn when the person is made; popped up,
// the person walks to the resting spot in the lane and stands there.
class SpinePersonObstacleDetector : public BaseObstacleDetector {
public:
    ENGINE_TYPE_NAME(SpinePersonObstacleDetector)

    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> spineController;
    float walkSpeed = 100.0f;
    bool isBack = true;
    int skinCount = 3;
    bool useOutCubic = false;

    void Awake() override;
    void OnPopUp() override;

    // The skin name for a gender draw r and a variant k.
    static std::string SkinName(float r, int k, bool isBack);
    const std::string& appliedSkin() const { return appliedSkin_; }

private:
    void ApplyRandomSkin();
    void PlayIdle();
    std::string appliedSkin_;
};

// The trigger ahead of an obstacle.
class BasePopUpObstacleTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(BasePopUpObstacleTrigger)

    engine::Ref<BaseObstacleDetector> mainObstacle;
    float probability = 1.0f;

    // Draws again on every touch: below `probability` the obstacle pops up.
    void PopupWithChance();
    virtual void PopUp() {}
};

}  // namespace Codes::Levels::L069::Gameplay::OfficeRun
