/*
 * Turns the level's states, model changes and events into what the player sees: cameras, black
 * mask, frame split and walkable map. InitializeOnEntry sets the opening picture and subscribes
 * the handlers; after that OnStateEntered handles the flow's own steps and the handlers react to
 * the model. Cameras are swapped by switching their objects on and off, with the blend chosen
 * beforehand. lastArea filters out repeated areas, and isEndCameraPending carries the man's finish
 * over until Adam is back in the restroom.
 */
#include "Codes/Levels/L060/L060LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L060 {

using Container::EAdamState;
using Container::EArea;
using FlowMachine::StateMachineDefaultDefines;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void L060LevelFlow::ShowCamera(engine::VirtualCamera* camera, bool on) {
    if (camera) camera->gameObject().SetActive(on);
}

void L060LevelFlow::InitializeOnEntry() {
    auto* model = Container::WaitForPoopContainer::StartingModel();
    // Each Subscribe calls its handler at once with the current value. On a first run these are
    // Restroom, Idle and Normal, which the handlers' early returns let pass without a fade or a
    // camera change.
    model->CurrentArea.Subscribe(*this, [this](EArea a) { OnAreaChanged(a); });
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->SpamState.Subscribe(*this, [this](Container::ESpamState s) { OnSpamStateChanged(s); });
    if (auto* view = cutsceneControl.cutscene2.get()) {
        const auto p = view->localPosition();
        view->SetLocalPosition({cutscene2Positions.onIntroduction, p.y, p.z});
    }
    lastArea = EArea::Restroom;
    FadeMask(0.0f, 0.0f);
    Listen<Container::Event::NotifyRefreshPolyNavMapArgs>(*this, [this] { RebuildNavMap(); });
    Listen<Container::Event::NotifyManFinishPoopingArgs>(*this, [this] { OnManFinishPooping(); });
    ShowCamera(introCamera.get(), true);
    ShowCamera(leftCamera.get(), false);
    SetDefaultBlend(engine::CameraBlendStyle::EaseInOut, 2.0f);
    AudioKit::PlaySound(SoundEvent::L060_Music_Restroom, EAudioPlayerType::Music);
}

void L060LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (auto* volume = globalVolumeControl.get()) volume->FollowLevelState(*this);
    if (IsInState(StateMachineDefaultDefines::Interaction)) {
        ShowCamera(introCamera.get(), false);
        ShowCamera(leftCamera.get(), true);
        // The 3 s outlast the 2 s blend started by the camera swap above, so the change to cuts
        // does not fall within that move.
        RxTimerExtension::AttachRxTimer(*this, 3.0f, [this] { SetDefaultBlend(engine::CameraBlendStyle::Cut, 0.0f); });
        SlideCutscene(cutscene2Positions.onRestroomArea, 0.3f);
    }
    if (IsInState(StateMachineDefaultDefines::End)) SlideCutscene(cutscene2Positions.onIntroduction, 0.0f);
}

void L060LevelFlow::SetDefaultBlend(engine::CameraBlendStyle style, float seconds) {
    if (auto* brain = cinemachineBrain.get()) brain->SetDefaultBlend(engine::CameraBlendDefinition(style, seconds));
}

void L060LevelFlow::SlideCutscene(float x, float split) {
    // The rebuild hangs on the panel's tween, so the map is refreshed once the panel has come to
    // rest, not while it is still moving.
    if (auto* view = cutsceneControl.cutscene2.get()) tween::LocalMoveX(*view, x, 2.0f).OnComplete(*this, [this] { RebuildNavMap(); });
    if (auto* frame = frameOutlineControl.get()) frame->SplitFrame(split, 2.0f, 0.0f);
}

void L060LevelFlow::RebuildNavMap() {
    if (auto* map = restroomPolyNavMap.get()) map->Refresh();
}

// A duration of 0 or less writes the alpha at once and keeps the mask's colour. Fades already
// running are not stopped here; OnSpamStateChanged kills them before it calls this.
void L060LevelFlow::FadeMask(float alpha, float duration) {
    auto* mask = blackTransitionMask.get();
    if (!mask) return;
    if (duration <= 0.0f) {
        auto c = mask->color();
        c.a = alpha;
        mask->SetColor(c);
        return;
    }
    tween::Fade(*mask, alpha, duration);
}

void L060LevelFlow::OnAreaChanged(EArea area) {
    // Stops the previous area's sequence first. If Adam turns back after 0.8 s, its camera step,
    // due at 1.0 s, must not run, or it would show the area he has just left.
    if (auto* mask = blackTransitionMask.get()) tween::Kill(*mask);
    if (area == lastArea) return;
    lastArea = area;
    auto* mask = blackTransitionMask.get();
    // Without a mask there is nothing to hide behind, so the cameras change immediately.
    if (!mask) {
        ShowCamera(rightCamera.get(), area == EArea::JanitorCloset);
        ShowCamera(leftCamera.get(), area == EArea::Restroom);
        return;
    }
    auto seq = tween::NewSequence();
    seq.Append(tween::Fade(*mask, 1.0f, 0.5f));
    seq.AppendInterval(0.5f);
    // Runs at 0.5 + 0.5 = 1.0 s, at the end of the black hold, just before the view fades back in.
    seq.AppendCallback(*this, [this, area] {
        ShowCamera(rightCamera.get(), area == EArea::JanitorCloset);
        ShowCamera(leftCamera.get(), area == EArea::Restroom);
    });
    seq.Append(tween::Fade(*mask, 0.0f, 0.5f));
    // The mask is made the target of the whole sequence so that the Kill at the top of this method
    // also reaches the camera step, not just a fade.
    seq.SetTarget(*mask);
}

void L060LevelFlow::OnSpamStateChanged(Container::ESpamState state) {
    auto* model = Model();
    if (state != Container::ESpamState::Dropped || !model || model->CurrentArea.Value() != EArea::Restroom) return;
    auto* mask = blackTransitionMask.get();
    if (!mask) return;
    // A fade still running would write the same alpha as the dimming below.
    tween::Kill(*mask);
    FadeMask(0.5f, 0.5f);
    // The 18 s count from the start of the dimming, so the mask stays at half for about 17.5 s
    // after its 0.5 s fade.
    RxTimerExtension::AttachRxTimer(*this, model->poopDuration, [this] { FadeMask(0.0f, 0.5f); });
}

void L060LevelFlow::OnManFinishPooping() {
    auto* model = Model();
    if (model && model->CurrentArea.Value() != EArea::Restroom) {
        // Only noted here; OnAdamStateChanged shows the freed cell's camera later, and the man's
        // own camera is skipped on this path.
        isEndCameraPending = true;
        return;
    }
    SetDefaultBlend(engine::CameraBlendStyle::EaseInOut, 1.0f);
    ShowCamera(poopManCamera.get(), true);
    ShowCamera(leftCamera.get(), false);
    // The first second goes to the blend, leaving about 2 s of still view on the man. The second
    // swap sets no blend and relies on the one chosen above.
    RxTimerExtension::AttachRxTimer(*this, 3.0f, [this] {
        ShowCamera(poopManCamera.get(), false);
        ShowCamera(endCamera.get(), true);
    });
}

void L060LevelFlow::OnAdamStateChanged(EAdamState state) {
    auto* model = Model();
    // Adam's first idle moment back in the restroom starts the final walk, which sets Moving inside
    // the Idle notification; a listener after the freed cell hears only that Moving. Both mean
    // he is idle or walking in the restroom with the cell free.
    const bool idleOrWalking = state == EAdamState::Idle || state == EAdamState::Moving;
    // The area is read only when Adam's state changes, so CurrentArea must already be Restroom
    // when Idle or Moving arrives; otherwise the camera waits for the next such change.
    if (!isEndCameraPending || !idleOrWalking || !model || model->CurrentArea.Value() != EArea::Restroom) return;
    // The flag stays: a later idle moment in the restroom shows the same camera again.
    SetDefaultBlend(engine::CameraBlendStyle::EaseInOut, 1.0f);
    ShowCamera(leftCamera.get(), false);
    ShowCamera(endCamera.get(), true);
}

}  // namespace Codes::Levels::L060
