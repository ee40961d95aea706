/*
 * Turns the model's mattress level and doctor state into framing: both handlers pick a clip for
 * the split frame and an x for the outside view. SplitFrameTo and MoveCutscene2To apply them, each
 * killing the tweens on its target first so that a newer request replaces a running one.
 */
#include "Codes/Levels/L099/L099LevelFlow.h"

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L099 {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
float TransitionTime() {
    auto* model = Container::HospitalizedContainer::LiveModel();
    return model ? model->CutsceneTransitionTime : 1.0f;
}
}  // namespace

void L099LevelFlow::InitializeOnEntry() {
    auto* model = Container::HospitalizedContainer::StartingModel();
    model->MattressLevel.Subscribe(*this, [this](EMattressLevel level) { OnMattressLevelChanged(level); });
    model->DoctorState.Subscribe(*this, [this](EDoctorState state) { OnDoctorStateChanged(state); });
}

void L099LevelFlow::OnMattressLevelChanged(EMattressLevel level) {
    // lastMattressLevel starts at Level4, so a first delivered value of Level4 stops here and
    // moves nothing.
    if (level == lastMattressLevel) return;
    if (level == EMattressLevel::Level4 && lastMattressLevel == EMattressLevel::Level1) {
        // The level is stored even though no view moves, so the next change is compared with
        // Level4 and not with the stale Level1.
        lastMattressLevel = level;
        return;
    }
    SplitFrameTo(moveMattressClip);
    MoveCutscene2To(cutscene2MoveMattressX);
    auto* model = Container::HospitalizedContainer::LiveModel();
    // The wait covers the view transition plus the mattress movement; 3 s stands in when the model
    // is gone.
    const float restoreAfter = model ? model->CutsceneTransitionTime + model->MattressMoveTime : 3.0f;
    RxTimerExtension::AttachRxTimer(*this, restoreAfter, [this] { RestoreDefaultView(); });
    lastMattressLevel = level;
}

void L099LevelFlow::OnDoctorStateChanged(EDoctorState state) {
    for (const auto& entry : doctorStateClipValues) {
        if (entry.targetDoctorState != state) continue;
        SplitFrameTo(entry.targetClipValue);
        MoveCutscene2To(entry.cutscene2TargetX);
        return;
    }
}

void L099LevelFlow::SplitFrameTo(float clip) {
    auto* frame = frameOutlineControl.get();
    if (!frame) return;
    tween::Kill(*frame);
    frame->SplitFrame(clip, TransitionTime(), 0.0f);
}

void L099LevelFlow::MoveCutscene2To(float x) {
    auto* view = cutsceneControl.cutscene2.get();
    if (!view) return;
    tween::Kill(*view);
    tween::LocalMoveX(*view, x, TransitionTime()).SetEase(engine::Ease::InOutCubic);
}

void L099LevelFlow::RestoreDefaultView() {
    SplitFrameTo(defaultClip);
    MoveCutscene2To(cutscene2DefaultX);
}

}  // namespace Codes::Levels::L099
