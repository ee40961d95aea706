/*
 * Walks a passer along a route with a path tween on its own transform. Init stores the route,
 * pace, skin and arrival callback, and Play reads them, so Init has to come first. Pause, Resume
 * and Stop act on the transform's tweens, and reaching the end returns the passer to its idle clip
 * and then reports the arrival.
 */
#include "Codes/Levels/Common/Sequence/Sequences/PasserController.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Sequence::Sequences {

namespace tween = engine::tween;

void PasserController::Init(const engine::TweenPath& path, Direction direction, float speed, engine::PathMode mode,
                            std::function<void(PasserController&)> arrived, bool backView) {
    waypoints = path.waypoints;
    onArrived = std::move(arrived);
    walkDirection = direction;
    moveSpeed = speed;
    pathMode = mode;
    if (auto* spine = spineController.get()) spine->LockFacingDir(direction);
    PlayClip("Idle");
    // Must be set before the skin is picked, because RandomizeSkin reads it for the name's suffix.
    isBackView = backView;
    RandomizeSkin();
}

void PasserController::PlayClip(const std::string& clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void PasserController::Play() {
    engine::Transform& self = transform();
    // Ends an earlier walk first, so that two tweens never pull on the same transform.
    tween::Kill(self);
    if (auto* spine = spineController.get()) spine->LockFacingDir(walkDirection);
    PlayClip("Walk");
    // The completion checks this reference, so it does nothing if the passer is gone by then.
    engine::Ref<PasserController> me(this);
    tween::Path(self, waypoints, moveSpeed, tween::PathOptions{engine::PathType::Linear, pathMode, 10, false})
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([me] {
            if (me) me->OnPathCompleted();
        });
}

void PasserController::Stop() {
    tween::Kill(transform());
    // No method here activates the object again, so a stopped passer must be reactivated by its
    // user.
    gameObject().SetActive(false);
}

// Only the movement is held; the walk clip is not changed.
void PasserController::Pause() { tween::Pause(transform()); }

// Goes on from where the walk was held (a restart would put the passer back at the start of
// the route).
void PasserController::Resume() { tween::Play(transform()); }

void PasserController::OnPathCompleted() {
    PlayClip("Idle");
    if (onArrived) onArrived(*this);
}

void PasserController::RandomizeSkin() {
    const int sex = engine::Random::Range(0, 2);
    const bool female = sex == 0;
    const int count = female ? femaleCount : maleCount;
    // With no skins counted for the chosen sex, the index falls back to 0. A male passer with
    // index 2 in back view gets "Bypasser_Male_Normal2_Back".
    const int index = count > 0 ? engine::Random::Range(0, count) : 0;
    skin_ = std::string("Bypasser_") + (female ? "Female" : "Male") + "_Normal" + std::to_string(index) +
            (isBackView ? "_Back" : "");
    if (auto* spine = spineController.get()) spine->SetSkin(skin_);
}

}  // namespace Codes::Levels::Common::Sequence::Sequences
