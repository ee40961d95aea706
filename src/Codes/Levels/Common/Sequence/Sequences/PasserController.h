#pragma once
// PasserController: one anonymous person of a passer queue. Init gives it the route, its facing,
// speed and arrival listener and a random look; Play walks it from where it stands through the
// route's waypoints (linear, speed-based); at the end it stands idle and tells the listener.
// Pause holds the walk on the spot (the walk clip keeps playing) and Resume goes on from there.
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class TweenPath;
}

namespace Codes::Levels::Common::Sequence::Sequences {

class PasserController : public engine::Component {
public:
    ENGINE_TYPE_NAME(PasserController)
    using Direction = Characters::Spine::SpineBaseController::Direction;

    // Scene data.
    engine::Ref<Characters::Spine::UnitDefaultSpineController> spineController;
    int femaleCount = 0;
    int maleCount = 0;

    // Given at set-up.
    std::vector<engine::Vector3> waypoints;
    Direction walkDirection = Direction::Left;
    float moveSpeed = 0.0f;
    engine::PathMode pathMode = engine::PathMode::Sidescroller2D;
    std::function<void(PasserController&)> onArrived;
    bool isBackView = false;

    void Init(const engine::TweenPath& path, Direction direction, float speed, engine::PathMode mode,
              std::function<void(PasserController&)> arrived, bool backView);
    void Play();
    // Kills the walk and hides the passer.
    void Stop();
    void Pause();
    void Resume();
    void OnPathCompleted();

    // The look chosen at Init ("Bypasser_Female_Normal0", ...).
    const std::string& SkinName() const { return skin_; }

private:
    void RandomizeSkin();
    void PlayClip(const std::string& clip);

    std::string skin_;
};

}  // namespace Codes::Levels::Common::Sequence::Sequences
