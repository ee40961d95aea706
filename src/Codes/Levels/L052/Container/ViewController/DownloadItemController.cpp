/*
 * Simulates one download as a small state machine whose status decides which calls take effect.
 * Tick adds to the size once a second, at a rate scaled by a connection fader that tweens drive
 * and by a network factor that drops to 0 when the network is lost. Page-wide operations and the
 * loss of the network arrive as events and go through the same status changes as direct calls.
 * Status changes update the icon at once, while the texts and the bar wait for RefreshDisplay, so
 * a change of state or size is followed by that call.
 */
#include "Codes/Levels/L052/Container/ViewController/DownloadItemController.h"

#include <algorithm>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L052::Container::ViewController {

namespace tween = engine::tween;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;

void DownloadItemController::Start() {
    for (auto* buffer : {&progressBuffer_, &speedBuffer_, &sizeBuffer_, &partBuffer_}) buffer->reserve(48);
    MorvLib::MVCContainer::Listen<Event::NotifyControlMultipleTaskEventArgs>(
        *this, [this](const Event::NotifyControlMultipleTaskEventArgs& args) { OnControlMultipleTask(args.operation); });
    MorvLib::MVCContainer::Listen<Event::NotifyLostNetworkEventArgs>(*this, [this] { OnLostNetwork(); });
    // A material given by the scene is kept; otherwise the fill's own renderer supplies it. With
    // neither, LateUpdate writes no clip box.
    if (!fillMaterial)
        if (auto* fill = progressFill.get())
            if (auto* r = fill->gameObject().GetComponent<engine::SpriteRenderer>()) fillMaterial = r->sharedMaterial();
}

void DownloadItemController::LateUpdate() {
    auto* mark = leftClipMark.get();
    if (!mark || !fillMaterial) return;
    const engine::Vector3 p = mark->position();
    // The order is left, right, bottom, top. A mark at (3, 1) with the extent 999 gives (3, 1002,
    // -998, 1000), so the mark itself is the left edge.
    const engine::Vector4 box(p.x, p.x + clipRangeExtent, p.y - clipRangeExtent, p.y + clipRangeExtent);
    // An unmoved mark costs no material write. clipWritten_ forces the first one, since a box
    // could happen to equal the initial lastClip_.
    if (clipWritten_ && box.x == lastClip_.x && box.y == lastClip_.y && box.z == lastClip_.z && box.w == lastClip_.w) return;
    fillMaterial->SetVector(clipRangeProperty, box);
    lastClip_ = box;
    clipWritten_ = true;
}

// Setting Finished or Stuck also plays that status's sound, even if the task was already in it.
void DownloadItemController::SetStatus(ETaskStatus value) {
    status = value;
    ApplyStatusIcon(value);
}

// Starts the task in the status the scene gave it. Pause and Resume refuse a task already in their
// target status, so the opposite is set first: a Paused task becomes Downloading and is then
// paused, a Downloading one is resumed and so goes through the connection phase. Finished and
// Stuck tasks are only redrawn.
void DownloadItemController::SetUp() {
    if (status == ETaskStatus::Paused) {
        SetStatus(ETaskStatus::Downloading);
        Pause();
    } else if (status == ETaskStatus::Downloading) {
        SetStatus(ETaskStatus::Paused);
        Resume();
    }
    RefreshDisplay();
}

void DownloadItemController::ConnectAndRamp(bool fromZero) {
    tickTimer = 0.0f;
    currentSpeedFader = 0.0f;
    if (fromZero) currentFileSize = 0.0f;
    holdTween.Kill();
    rampTween.Kill();
    const float hold = engine::Random::Range(connectDelayMin, connectDelayMax);
    const float ramp = engine::Random::Range(speedUpDurationMin, speedUpDurationMax);
    auto get = [this] { return currentSpeedFader; };
    auto set = [this](float v) { currentSpeedFader = v; };
    // This tween runs from 0 to 0 just to pin the fader during the hold, and the delay starts the
    // ramp as it ends. A hold of 2 s and a ramp of 16 s give full speed 18 s after the start.
    holdTween = tween::To(get, set, 0.0f, hold).SetTarget(*this);
    rampTween = tween::To(get, set, 1.0f, ramp).SetDelay(hold).SetTarget(*this);
}

void DownloadItemController::Pause() {
    if (status != ETaskStatus::Downloading) return;
    SetStatus(ETaskStatus::Paused);
    // The tweens must die before the fader is cleared, or they would raise it again during the
    // pause.
    holdTween.Kill();
    rampTween.Kill();
    currentSpeedFader = 0.0f;
    RefreshDisplay();
}

void DownloadItemController::Resume() {
    if (status != ETaskStatus::Paused) return;
    SetStatus(ETaskStatus::Downloading);
    // The size reached so far is kept, and so is the network factor.
    ConnectAndRamp(false);
    RefreshDisplay();
}

void DownloadItemController::Restart() {
    SetStatus(ETaskStatus::Downloading);
    ConnectAndRamp(true);
    // Undoes the 0 left by OnLostNetwork; Resume does not, and it refuses a Stuck task, so a lost
    // download comes back through here.
    networkMultiply = 1.0f;
    RefreshDisplay();
}

// The argument is ignored and the frame time is read directly, so a call adds one frame's time
// whatever is passed.
void DownloadItemController::Tick(float) {
    if (status != ETaskStatus::Downloading) return;
    tickTimer += engine::Time::deltaTime();
    if (tickTimer < 1.0f) return;
    const float m = engine::Random::Range(minSpeedMultiply, maxSpeedMultiply);
    // Kept so that RefreshDisplay shows the same rate that was just added. At 1300 kb/s, a factor
    // of 1.0 and a fader of 0.5, the step adds 650 kb.
    lastSpeedMultiply = m;
    tickTimer = 0.0f;
    currentFileSize += m * currentSpeed * currentSpeedFader * networkMultiply;
    if (isLimitPercentage) {
        // With the defaults the limit is 0.996 x 2,000,000 = 1,992,000 kb, so such a task stops
        // short of Finished.
        const float limit = maxFileSize * limitPercentage;
        if (currentFileSize >= limit) {
            currentFileSize = limit;
            Send<Command::LostNetworkCommand>();
        }
    } else if (currentFileSize >= maxFileSize) {
        currentFileSize = maxFileSize;
        SetStatus(ETaskStatus::Finished);
        currentSpeedFader = 0.0f;
    }
    RefreshDisplay();
}

// The status checks of the called methods filter the tasks: starting all affects only Paused ones,
// pausing all only Downloading ones, while restarting also revives Finished and Stuck ones.
void DownloadItemController::OnControlMultipleTask(EDownloadMultipleControlOperation operation) {
    switch (operation) {
        case EDownloadMultipleControlOperation::StartAll: Resume(); break;
        case EDownloadMultipleControlOperation::PauseAll: Pause(); break;
        case EDownloadMultipleControlOperation::RestartAll: Restart(); break;
    }
}

void DownloadItemController::OnLostNetwork() {
    if (status != ETaskStatus::Downloading) return;
    SetStatus(ETaskStatus::Stuck);
    currentSpeedFader = 0.0f;
    // The zero factor alone keeps the computed speed at 0, whatever value the fader takes later.
    networkMultiply = 0.0f;
    RefreshDisplay();
}

// The button pictures what a press would do, not the state: pause while Downloading, play while
// Paused. A missing renderer skips the picture but not the sound.
void DownloadItemController::ApplyStatusIcon(ETaskStatus value) {
    auto* r = pauseButtonRenderer.get();
    switch (value) {
        case ETaskStatus::Downloading:
            if (r) r->SetSprite(pauseSprite);
            break;
        case ETaskStatus::Paused:
            if (r) r->SetSprite(playSprite);
            break;
        case ETaskStatus::Finished:
            if (r) r->SetSprite(finishSprite);
            AudioKit::PlaySound(SoundEvent::L052_Download_Finish, EAudioPlayerType::Sound);
            break;
        case ETaskStatus::Stuck:
            if (r) r->SetSprite(failSprite);
            AudioKit::PlaySound(SoundEvent::L052_Download_Stuck, EAudioPlayerType::Sound);
            break;
    }
}

// The rows write their sizes once a second into the texts' own room: no memory taken.
void DownloadItemController::FormatSizeTo(std::string& out, float kb) {
    // Units step by 1000, not 1024, and are chosen before rounding: 1300 gives "1.3mb", while
    // 999.6 still gives "1,000kb".
    if (kb < 1000.0f)
        engine::FormatTo(out, "{0:N0}kb", kb);
    else if (kb < 1000000.0f)
        engine::FormatTo(out, "{0:N1}mb", kb / 1000.0f);
    else
        engine::FormatTo(out, "{0:N1}gb", kb / 1000000.0f);
}

std::string DownloadItemController::FormatSize(float kb) {
    std::string out;
    FormatSizeTo(out, kb);
    return out;
}

// Uses the same pattern as the progress text in RefreshDisplay, so a change of format has to be
// made in both.
std::string DownloadItemController::FormatProgress(float fraction) { return engine::Format("{0:0.0}%.", fraction * 100.0f); }

void DownloadItemController::RefreshDisplay() {
    const float speed = currentSpeed * lastSpeedMultiply * currentSpeedFader * networkMultiply;
    // A task without a size shows 0 instead of dividing by zero.
    const float fraction = maxFileSize > 0.0f ? currentFileSize / maxFileSize : 0.0f;
    // The texts are written into the row's own strings, so a steady download takes no memory.
    auto show = [](engine::Ref<engine::WorldText>& t, std::string_view s) {
        if (auto* text = t.get()) text->SetText(s);
    };
    auto progress = [&](float f) {
        engine::FormatTo(progressBuffer_, "{0:0.0}%.", f * 100.0f);
        show(progressText, progressBuffer_);
        // Only the bar is clamped, not the text. With the default ends, 0.5 puts the fill at -6.76
        // + 0.5 x 13.38 = -0.07.
        if (auto* fill = progressFill.get())
            tween::LocalMoveX(*fill, fillEmptyX + std::clamp(f, 0.0f, 1.0f) * (fillFullX - fillEmptyX), 0.1f);
    };
    FormatSizeTo(sizeBuffer_, maxFileSize);
    if (status == ETaskStatus::Downloading || status == ETaskStatus::Paused) {
        FormatSizeTo(partBuffer_, currentFileSize);
        partBuffer_ += '/';
        partBuffer_ += sizeBuffer_;
        // The total, formatted first, becomes the tail of the joined text, for example
        // "1.3mb/2.0gb". The swap then puts the result where the last line reads it, without a
        // copy.
        sizeBuffer_.swap(partBuffer_);
    }
    switch (status) {
        case ETaskStatus::Downloading:
            // Covers the connection hold, when the fader is still 0.
            if (speed <= 0.0f) {
                show(speedText, "...");
            } else {
                FormatSizeTo(speedBuffer_, speed);
                speedBuffer_ += "/s";
                show(speedText, speedBuffer_);
            }
            progress(fraction);
            break;
        case ETaskStatus::Paused:
            show(speedText, "");
            progress(fraction);
            break;
        case ETaskStatus::Finished:
            show(speedText, "");
            // The full bar is passed directly, so it does not depend on the stored sizes.
            progress(1.0f);
            break;
        case ETaskStatus::Stuck:
            show(speedText, "---");
            progress(fraction);
            break;
    }
    show(sizeText, sizeBuffer_);
}

}  // namespace Codes::Levels::L052::Container::ViewController
