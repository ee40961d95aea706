#pragma once
// The Movie page of the seat-back screen: a library of three films (buttons 0, 1 and 2, left to
// right), one film per opening of the page, paused from time to time by an announcement.
//
// Opening the page resets both animators ("Reset"), forgets the film, starts the library
// libraryStartupDelay later ("Startup") and hides the announcement at once (which resumes the
// film and unlocks Home). A choice sets the library's selection at once and starts the film
// movieStartupDelay later ("StartMovie", then the film's trigger), from when its watching time
// counts and its announcements follow their list: each waits its RelativeDelay (from the film's
// start for the first, from the start of the previous one's hide for the others), shows (Home
// locked, the film paused, the filter fading to its authored alpha, the popup scaling to 1
// out-back over popupTweenTime), stays its Duration and hides (filter to 0, popup to 0 in-back);
// at the end of the hide's scale the film goes on and Home is unlocked. Closing the page
// cancels the wait for the next announcement.
//
// Announcements are scheduled only while the page is open: a film started on a page closed
// meanwhile (chosen less than movieStartupDelay before leaving) runs without them, so no
// announcement locks Home on another page. On "End", a film that has really started since the
// page last opened and has been watched (pauses and other pages included) for at least
// timeWatchingForAchievement unlocks "L033_A0".
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenApp.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L033::PlaneScreen {

class PlaneScreenAppMoviePage : public PlaneScreenAppPage, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(PlaneScreenAppMoviePage)
    enum class EMovieChoice : int { Movie1 = 0, Movie2 = 1, Movie3 = 2 };
    static constexpr const char* kAchievement = "L033_A0";
    static constexpr int kPlayStarWars = engine::Animator::StringToHash("PlayStarWars");
    static constexpr int kPlayTitanic = engine::Animator::StringToHash("PlayTitanic");
    static constexpr int kPlayDunmoreGump = engine::Animator::StringToHash("PlayDunmoreGump");
    static constexpr int kStartMovie = engine::Animator::StringToHash("StartMovie");
    static constexpr int kStartup = engine::Animator::StringToHash("Startup");
    static constexpr int kSelectMovieLeft = engine::Animator::StringToHash("SelectMovieLeft");
    static constexpr int kSelectMovieCenter = engine::Animator::StringToHash("SelectMovieCenter");
    static constexpr int kSelectMovieRight = engine::Animator::StringToHash("SelectMovieRight");
    static constexpr int kReset = engine::Animator::StringToHash("Reset");

    // Scene data.
    engine::Ref<engine::Animator> movieAnimator;
    engine::Ref<engine::Animator> libraryAnimator;
    engine::Ref<engine::Transform> popupTransform;
    engine::Ref<engine::SpriteRenderer> popupFilter;
    float libraryStartupDelay = 0.5f;
    float movieStartupDelay = 0.5f;
    float popupTweenTime = 0.3f;
    std::vector<Gameplay::AnnouncementInterval> popupSequenceIntervalsStarWars;
    std::vector<Gameplay::AnnouncementInterval> popupSequenceIntervalsTitanic;
    std::vector<Gameplay::AnnouncementInterval> popupSequenceIntervalsDunmoreGump;
    float timeWatchingForAchievement = 80.0f;
    // Run time.
    bool moviePlaying = false;
    // The chosen film has started (StartChosenMovie ran) since the page last opened.
    bool movieStarted = false;
    std::vector<Gameplay::AnnouncementInterval> activePopupSequence;
    int popupIndex = 0;
    float watchingStartTime = 0.0f;
    float popupFilterAlpha = 0.0f;
    TesskUtil::Core::FluentExt::RxTimerInfo popupDelayTimer;

    PlaneScreenAppMoviePage() { planeScreenPageType = Container::EPlaneScreenPageType::Movie; }
    void Start() override;
    void OpenPage(bool closeCurrent = true) override;
    void ClosePage() override;
    void OnClickPageClickableItem(int buttonIndex, PlaneScreenAppClickableItem& item) override;
    void OnEndEnter() override;

    void StartLibrary();
    void StartChosenMovie(int movieTrigger);
    void ScheduleNextPopup();
    void ShowPopupThenScheduleHide();
    void ShowPopup();
    void HidePopupThenScheduleNext();
    void HidePopup(bool instantly);
    void ResumeMovie();

private:
    void Trigger(engine::Animator* animator, int id);
};

}  // namespace Codes::Levels::L033::PlaneScreen
