/*
 * Turns button presses into a song index and a volume, and turns those into tweens on the cover,
 * the knob and the volume bar. Start records the cover's resting place and collects renderers,
 * then subscribes handlers that need them. Volume and bar visibility are reactive properties:
 * SetVolume and Update only write values, and the subscribed handlers do the moving and fading.
 * Song changes go through SwitchSong, which also decides whether the countdown in
 * OnInteractionUpdate may run.
 */
#include "Codes/Levels/L028/Container/ViewController/MusicPlayerController.h"

#include <algorithm>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

void MusicPlayerController::Start() {
    for (auto& button : buttons) {
        if (auto* b = button.get()) b->LinkPlayer(this);
    }
    // Must come before the subscriptions below: each reports its current value at once, and
    // ShowVolumeBar(false) already sends the cover to albumCoverStartPosition.y.
    if (auto* cover = albumCoverTransform.get()) {
        albumCoverStartPosition = cover->localPosition();
        albumCoverRenderer = cover->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    volumeBarRenderers.clear();
    if (auto* holder = volumeBarHolder.get()) {
        for (auto* r : holder->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) volumeBarRenderers.emplace_back(r);
    }
    WaitForParentsLectureContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyEndLevelSequenceArgs>::Create(
                   this, [this](Sender, const Event::NotifyEndLevelSequenceArgs&) { OnEndLevelSequence(); }));
    volume.Subscribe(*this, [this](int v) { MoveVolumeDot(v); });
    isVolumeBarShown.Subscribe(*this, [this](bool shown) { ShowVolumeBar(shown); });
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void MusicPlayerController::OnGameStateChanged(EGameState state) {
    // Stepping back by the index itself always lands on 0. With song 0 already selected the step
    // is 0, yet the slide still plays and the countdown is still cleared.
    if (state == EGameState::Phone) SwitchSong(-currentSongIndex);
}

void MusicPlayerController::SwitchSong(int step) {
    const int count = static_cast<int>(albumCoverSprites.size());
    currentSongIndex += step;
    // With five covers, -1 from song 0 gives -1 and wraps to 4, which the check below then treats
    // as the battle song.
    if (currentSongIndex < 0) currentSongIndex = count - 1;
    if (currentSongIndex >= count) {
        currentSongIndex = 0;
    } else if (currentSongIndex == kBattleSongIndex) {
        isRpgSongSelected = true;
        AnimateCoverChange();
        return;
    }
    isRpgSongSelected = false;
    rpgTimer = 0.0f;
    AnimateCoverChange();
}

void MusicPlayerController::AnimateCoverChange() {
    auto* cover = albumCoverTransform.get();
    auto* renderer = albumCoverRenderer.get();
    if (!cover || !renderer) return;
    // Offsets are taken from the stored start, not from the current position, so repeated switches
    // cannot make the cover drift.
    const float x0 = albumCoverStartPosition.x;
    tween::LocalMoveX(*cover, x0 - 0.5f, 0.2f).SetEase(engine::Ease::InCubic);
    tween::Fade(*renderer, 0.0f, 0.2f).OnComplete(*this, [this, x0] {
        // The references are looked up again because this runs 0.2 s later, when the objects may
        // be gone.
        auto* c = albumCoverTransform.get();
        auto* r = albumCoverRenderer.get();
        if (!c || !r) return;
        tween::LocalMoveX(*c, x0 + 0.5f, 0.0f);
        // The index is read here, not captured, so the cover shown is that of the latest switch.
        // The range check matters with no covers, where the index can be 0 or -1.
        const int index = currentSongIndex;
        if (index >= 0 && index < static_cast<int>(albumCoverSprites.size())) r->SetSprite(albumCoverSprites[static_cast<size_t>(index)]);
        tween::LocalMoveX(*c, x0, 0.2f).SetDelay(0.1f).SetEase(engine::Ease::InCubic);
        tween::Fade(*r, 1.0f, 0.2f).SetDelay(0.1f);
    });
}

void MusicPlayerController::SetVolume(int step) {
    // At 20 a further +1 is clamped to 20: the knob's handler is not notified, but the bar's 5 s
    // still start again.
    const int v = std::clamp(volume.Value() + step, volumeRange.Min, volumeRange.Max);
    if (v == volumeRange.Max) UnlockAchievement("L028_A1");
    volume.SetValue(v);
    changeVolumeTimer = 5.0f;
}

float MusicPlayerController::VolumeDotX(int v) const {
    // Both parts are cast before dividing, as integer division would give 0 for volumes below the
    // maximum. Volume 5 of 0 to 20 gives 0.25, a quarter of the way along volumeDotRangeX.
    const float fraction = static_cast<float>(v - volumeRange.Min) / static_cast<float>(volumeRange.Max - volumeRange.Min);
    return volumeDotRangeX.Min + (volumeDotRangeX.Max - volumeDotRangeX.Min) * fraction;
}

void MusicPlayerController::MoveVolumeDot(int v) {
    auto* dot = volumeDot.get();
    if (!dot) return;
    tween::Kill(*dot);
    tween::LocalMoveX(*dot, VolumeDotX(v), 5.0f).SetSpeedBased(true).SetEase(engine::Ease::InOutCubic);
}

void MusicPlayerController::Update() {
    if (changeVolumeTimer > 0.0f) changeVolumeTimer -= engine::Time::deltaTime();
    // Written each frame, but ShowVolumeBar runs only when the value flips, so its tweens are not
    // restarted while the bar stays open.
    isVolumeBarShown.SetValue(changeVolumeTimer > 0.0f);
}

void MusicPlayerController::ShowVolumeBar(bool shown) {
    for (auto& ref : volumeBarRenderers) {
        auto* r = ref.get();
        if (!r) continue;
        tween::Kill(*r);
        tween::Fade(*r, shown ? 1.0f : 0.0f, 0.2f);
    }
    // The cover's running tweens are not stopped here, since that would also stop the sideways
    // slide of AnimateCoverChange on the same transform.
    if (auto* cover = albumCoverTransform.get()) {
        tween::LocalMoveY(*cover, shown ? albumCoverLowerY : albumCoverStartPosition.y, 0.2f);
        tween::Scale(*cover, shown ? 0.9f : 1.0f, 0.2f);
    }
}

void MusicPlayerController::OnInteractionUpdate() {
    if (!isRpgSongSelected || CurrentGameState() != EGameState::Phone) return;
    rpgTimer += engine::Time::deltaTime();
    // The comparison is strict: with a maximum of 2 and frames of 0.5 s, the fourth frame reaches
    // 2.0 and waits, and the fifth sends the command.
    if (rpgTimer > rpgTimerMax) SendWhileLive(Command::ChangeGameStateCommand(EGameState::Rpg));
}

void MusicPlayerController::OnEndLevelSequence() {
    isRpgSongSelected = false;
    rpgTimer = 0.0f;
}

}  // namespace Codes::Levels::L028::Container::ViewController
