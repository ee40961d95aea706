/*
 * Runs the page as a chain of timers and tween callbacks. A choice starts the film after a delay,
 * and the film's start begins a loop of wait, show, hide and wait again, which ends when
 * popupIndex passes the chosen list or the page is found closed. Showing an announcement pauses
 * the film and locks Home, and ResumeMovie undoes both, so every path that hides one has to end
 * there. moviePlaying is set at the choice and movieStarted at the real start; the achievement
 * needs both.
 */
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenAppMoviePage.h"

#include <stdexcept>
#include <string>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L033::PlaneScreen {

using Container::EHomeButtonState;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void PlaneScreenAppMoviePage::Start() {
    // HidePopup(true) writes alpha 0 into this same colour, so the authored value must be read
    // first or later fades would have nothing to fade to.
    if (auto* filter = popupFilter.get()) popupFilterAlpha = filter->color().a;
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void PlaneScreenAppMoviePage::Trigger(engine::Animator* animator, int id) {
    if (animator) animator->SetTrigger(id);
}

void PlaneScreenAppMoviePage::OpenPage(bool closeCurrent) {
    PlaneScreenAppPage::OpenPage(closeCurrent);
    Trigger(movieAnimator.get(), kReset);
    Trigger(libraryAnimator.get(), kReset);
    moviePlaying = false;
    movieStarted = false;
    RxTimerExtension::AttachRxTimer(*this, libraryStartupDelay, [this] { StartLibrary(); });
    // Also puts the film animator's speed back to 1, in case an announcement had left it at 0.
    HidePopup(true);
}

void PlaneScreenAppMoviePage::ClosePage() {
    PlaneScreenAppPage::ClosePage();
    // Cancels the wait alone. The hide timer of an announcement already showing keeps running, so
    // it still reaches ResumeMovie and unlocks Home; ScheduleNextPopup then stops the chain
    // because the page is closed.
    popupDelayTimer.DisposableTimer.Dispose();
}

void PlaneScreenAppMoviePage::StartLibrary() { Trigger(libraryAnimator.get(), kStartup); }

void PlaneScreenAppMoviePage::OnClickPageClickableItem(int buttonIndex, PlaneScreenAppClickableItem&) {
    // One choice per opening: the flag stays set until OpenPage clears it.
    if (moviePlaying) return;
    int film = 0;
    switch (buttonIndex) {
        case static_cast<int>(EMovieChoice::Movie1):
            film = kPlayStarWars;
            Trigger(libraryAnimator.get(), kSelectMovieLeft);
            activePopupSequence = popupSequenceIntervalsStarWars;
            break;
        case static_cast<int>(EMovieChoice::Movie2):
            film = kPlayTitanic;
            Trigger(libraryAnimator.get(), kSelectMovieCenter);
            activePopupSequence = popupSequenceIntervalsTitanic;
            break;
        case static_cast<int>(EMovieChoice::Movie3):
            film = kPlayDunmoreGump;
            Trigger(libraryAnimator.get(), kSelectMovieRight);
            activePopupSequence = popupSequenceIntervalsDunmoreGump;
            break;
        default: throw std::out_of_range("buttonIndex " + std::to_string(buttonIndex) + " is not a film of the movie page");
    }
    // The trigger is captured by value because the local is gone when the timer fires. Both this
    // timer and moviePlaying come after the switch, so an unknown index throws with the page still
    // free for another choice.
    RxTimerExtension::AttachRxTimer(*this, movieStartupDelay, [this, film] { StartChosenMovie(film); });
    moviePlaying = true;
}

void PlaneScreenAppMoviePage::StartChosenMovie(int movieTrigger) {
    Trigger(movieAnimator.get(), kStartMovie);
    Trigger(movieAnimator.get(), movieTrigger);
    popupIndex = 0;
    ScheduleNextPopup();
    watchingStartTime = engine::Time::time();
    movieStarted = true;
}

// Each entry's delay counts from the start of the previous hide. With a first entry of delay 10
// and duration 4, then a second of delay 6, the popups appear 10 s and 20 s after the film's
// start: 10 + 4 + 6.
void PlaneScreenAppMoviePage::ScheduleNextPopup() {
    if (!IsOpen()) return;
    if (popupIndex < 0 || popupIndex >= static_cast<int>(activePopupSequence.size())) return;
    popupDelayTimer = RxTimerExtension::AttachRxTimer(*this, activePopupSequence[popupIndex].RelativeDelay,
                                                      [this] { ShowPopupThenScheduleHide(); });
}

void PlaneScreenAppMoviePage::ShowPopupThenScheduleHide() {
    ShowPopup();
    // The duration includes the time of the opening tween: 4 s with a tween of 0.3 s leaves about
    // 3.7 s at full size.
    const float duration = popupIndex < static_cast<int>(activePopupSequence.size()) ? activePopupSequence[popupIndex].Duration : 0.0f;
    RxTimerExtension::AttachRxTimer(*this, duration, [this] { HidePopupThenScheduleNext(); });
}

void PlaneScreenAppMoviePage::ShowPopup() {
    SendWhileLive(Container::Command::SwitchHomeButtonStateCommand(EHomeButtonState::Locked));
    auto* filter = popupFilter.get();
    auto* popup = popupTransform.get();
    // A hide may still be running if the next delay is shorter than popupTweenTime; stopping it
    // keeps two tweens from driving the same alpha and scale.
    if (filter) tween::Kill(*filter);
    if (popup) tween::Kill(*popup);
    if (auto* a = movieAnimator.get()) a->SetSpeed(0);
    if (filter) tween::Fade(*filter, popupFilterAlpha, popupTweenTime).SetEase(engine::Ease::Linear);
    if (popup) tween::Scale(*popup, 1.0f, popupTweenTime).SetEase(engine::Ease::OutBack).SetTarget(*popup);
}

void PlaneScreenAppMoviePage::HidePopupThenScheduleNext() {
    HidePopup(false);
    // Raised before scheduling, since ScheduleNextPopup reads the entry at popupIndex.
    ++popupIndex;
    ScheduleNextPopup();
}

void PlaneScreenAppMoviePage::HidePopup(bool instantly) {
    auto* filter = popupFilter.get();
    auto* popup = popupTransform.get();
    if (filter) tween::Kill(*filter);
    if (popup) tween::Kill(*popup);
    if (instantly) {
        if (filter) {
            auto c = filter->color();
            c.a = 0;
            filter->SetColor(c);
        }
        if (popup) popup->SetLocalScale({0, 0, 0});
        ResumeMovie();
        return;
    }
    if (filter) tween::Fade(*filter, 0.0f, popupTweenTime).SetEase(engine::Ease::Linear);
    if (popup) {
        // The film resumes when the popup has shrunk away, not when the hide begins. With no popup
        // there is no tween to wait for, so the other branch resumes at once.
        tween::Scale(*popup, 0.0f, popupTweenTime).SetEase(engine::Ease::InBack).SetTarget(*popup).OnComplete(*this, [this] { ResumeMovie(); });
    } else {
        ResumeMovie();
    }
}

void PlaneScreenAppMoviePage::ResumeMovie() {
    if (auto* a = movieAnimator.get()) a->SetSpeed(1);
    SendWhileLive(Container::Command::SwitchHomeButtonStateCommand(EHomeButtonState::Unlocked));
}

void PlaneScreenAppMoviePage::OnEndEnter() {
    // Between the choice and the start, watchingStartTime still holds an older value or 0, which
    // could pass for a long viewing; movieStarted rules that out. With a start at 30 s and a
    // threshold of 80, "End" at 109 s gives nothing and at 110 s unlocks.
    if (!moviePlaying || !movieStarted) return;
    if (engine::Time::time() - watchingStartTime < timeWatchingForAchievement) return;
    UnlockAchievement(kAchievement);
}

}  // namespace Codes::Levels::L033::PlaneScreen
