/*
 * Hides the cameras, starts the splits and slides the view as the flow enters its states; the
 * cameras and the third view are looked up when used, so an empty reference skips just that step.
 */
#include "Codes/Levels/L023/L023LevelFlow.h"

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L023 {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void L023LevelFlow::OnEnterIntroduction() {
    if (auto* cam = introCamera.get()) cam->gameObject().SetActive(false);
    // The close camera is resolved when the timer fires, not when it is set.
    RxTimerExtension::AttachRxTimer(*this, introCameraZoomDuration, [this] {
        if (auto* cam = introCloseCamera.get()) cam->gameObject().SetActive(false);
    });
}

void L023LevelFlow::OnEnterInteraction() { cutsceneControl.PlayCutsceneSplit(0.7f, true, 1.0f).Forget(); }

void L023LevelFlow::OnEnterEnd() {
    cutsceneControl.PlayCutsceneSplit(0.0f, false, 1.0f).Forget();
    if (auto* view = cutscene3.get()) tween::LocalMoveX(*view, finalCutscene3MoveX, 1.0f).SetEase(engine::Ease::InOutCubic);
}

}  // namespace Codes::Levels::L023
