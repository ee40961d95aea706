/*
 * Turns the level's scroll, like and post-ready events into tweens of one container that holds a
 * stack of cards, index 0 on top. OnScrollPost picks a refresh, a jump to the top or a ScrollBy
 * step, and a finished step lands in OnPostReached, which drives the comparing count. A refresh is
 * one tween sequence whose callback, CompleteRefresh, adds the ready posts or opens the captcha.
 * Because cards go in at the front, code that adds one after the initial set must also shift the
 * stored indices. The isScrolling and isRefreshing flags hold back input until tween callbacks
 * clear them.
 */
#include "Codes/Levels/L036/Container/PostApp/PostAppManager.h"

#include <string>

#include "Codes/Levels/L036/Container/PostApp/CaptchaPage.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L036::Container::PostApp {

namespace tween = engine::tween;
using engine::Vector3;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// The three subscriptions capture this, so they are tied to the component and cleared when it is
// destroyed; a listener added here needs the same registration.
void PostAppManager::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyScrollPostEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyScrollPostEventArgs& e) { OnScrollPost(e.Direction); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyLikePostEventArgs>::Create(this, [this](Sender, const Event::NotifyLikePostEventArgs&) { OnLikePost(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyReadyToShowNextPostEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyReadyToShowNextPostEventArgs&) { OnReadyToShowNextPost(); }));
    // Taken from the scene data, because the field's default of -3 matches only the default
    // prewarm of 3.
    comparingCount = -comparingPrewarmCount;
    // The captcha page is checked now, not when the 8th refresh needs it (the page reports its
    // own captchas when it starts).
    if (!dynamic_cast<CaptchaPage*>(PageOfOrNull(EPageType::Captcha)))
        engine::Log::Error("PostAppManager '" + gameObject().name() +
                           "': no captcha page among the attached pages; the refresh that reaches refreshLimit shows the ready posts instead");
}

// Covers two cases with one null: no captcha page attached (the cast of a null or other page gives
// null) and a page that has no captcha. CompleteRefresh asks again each time, so the answer is the
// one at that moment.
CaptchaPage* PostAppManager::CaptchaToOpen() const {
    auto* page = dynamic_cast<CaptchaPage*>(PageOfOrNull(EPageType::Captcha));
    return page && page->HasCaptcha() ? page : nullptr;
}

float PostAppManager::ContainerY() const {
    auto* c = postsContainer.get();
    return c ? c->localPosition().y : 0.0f;
}

// Null for an index outside the feed, and also for a card whose reference is empty, so callers
// test the result and not the index.
PostPage* PostAppManager::Page(int index) const {
    if (index < 0 || index >= PostCount()) return nullptr;
    return postPages[static_cast<size_t>(index)].get();
}

// Puts a new card at index 0 and slides the whole stack into place. Every card already present
// moves down one index, but adamPostIndex and the compared indices are left to the caller. Returns
// null, with the feed unchanged, when the prefab, the container or the template's PostPage is
// missing.
PostPage* PostAppManager::AddPostOnTop(const PostProfile& profile) {
    auto* container = postsContainer.get();
    if (!postPagePrefab || !container) return nullptr;
    auto& card = engine::Instantiate(*postPagePrefab, container, false);
    auto* page = card.GetComponent<PostPage>();
    if (!page) {
        engine::Log::Error("PostAppManager: the post template has no PostPage");
        // The instance already hangs under the container, so it has to be removed or it would stay
        // in the feed without an entry in postPages.
        engine::Destroy(card);
        return nullptr;
    }
    page->ChangeProfile(profile);
    // One slot above the top place, so the new card slides in from above while the others make
    // room.
    card.transform().SetLocalPosition(Vector3(0, postHeight, 0));
    postPages.insert(postPages.begin(), page);
    // Every card is sent to the slot of its new index, not just the new one: with postHeight 9.4,
    // the card now at index 2 goes to y -18.8.
    for (size_t i = 0; i < postPages.size(); ++i) {
        if (auto* p = postPages[i].get())
            tween::LocalMove(p->transform(), Vector3(0, -postHeight * static_cast<float>(i), 0), 0.4f).SetTarget(p->transform());
    }
    return page;
}

// Does not shift the compared indices, so their scene values count within the finished initial
// feed.
void PostAppManager::InitializePosts() {
    for (const auto& profile : initialPosts) AddPostOnTop(profile);
}

// Adam's index is set to 0, not raised, since his card has just become the top one. The compared
// posts move down with the rest: 1 and 2 become 2 and 3.
void PostAppManager::ShowAdamPost() {
    AddPostOnTop(adamPost);
    adamPostIndex = 0;
    ++firstComparingPostIndex;
    ++secondComparingPostIndex;
}

// Only raises a counter; the card is made at a refresh. The cap at newPosts.size() keeps the index
// used in ShowAllCachedPosts within the list, so surplus notices have no effect.
void PostAppManager::OnReadyToShowNextPost() {
    if (readyNewPostCount < static_cast<int>(newPosts.size())) ++readyNewPostCount;
}

// Adds the posts between the shown and ready counters in list order, so the latest ends on top.
// With 1 shown and 3 ready, newPosts[1] and then newPosts[2] are added, and an Adam index of 0
// becomes 2. The three indices must rise once per card to keep pointing at the same posts.
void PostAppManager::ShowAllCachedPosts() {
    while (shownNewPostCount < readyNewPostCount) {
        AddPostOnTop(newPosts[static_cast<size_t>(shownNewPostCount)]);
        ++shownNewPostCount;
        ++adamPostIndex;
        ++firstComparingPostIndex;
        ++secondComparingPostIndex;
    }
}

// Negative direction goes towards the top. The two ends of the feed are tested before
// isRefreshing, so another pull at the top during a refresh restarts it, while an ordinary step is
// dropped because it would move the same container as the refresh sequence.
void PostAppManager::OnScrollPost(int direction) {
    if (isScrolling) return;
    if (direction < 0 && currentPostIndex == 0) {
        RefreshPosts();
    } else if (direction > 0 && currentPostIndex + 1 == PostCount()) {
        ScrollViewToTop();
        UnlockAchievement("L036_A3", kPostPhotoUnlock);
    } else if (!isRefreshing) {
        ScrollBy(direction);
    }
}

void PostAppManager::ScrollBy(int delta) {
    const int target = currentPostIndex + delta;
    // Set before the movement ends, so OnPostReached already compares the index of the
    // destination.
    currentPostIndex = target;
    auto* container = postsContainer.get();
    if (target >= 0 && target <= PostCount() - 1 && container) {
        isScrolling = true;
        // The container rises by as much as the card rests below it: target 3 at height 9.4 gives
        // y 28.2.
        tween::LocalMoveY(*container, postHeight * static_cast<float>(target), postMoveDuration)
            .SetEase(engine::Ease::InOutCubic)
            .SetTarget(*container)
            .OnComplete(*this, [this] { OnPostReached(); });
    } else if (target < 0) {
        currentPostIndex = 0;
    } else if (target > PostCount() - 1) {
        currentPostIndex = PostCount() - 1;
    }
}

void PostAppManager::LogComparingCount() { D::Log(std::string("Start Comparing...Count: ") + std::to_string(comparingCount)); }

// Runs once per finished ScrollBy step. The first arrival at a compared post only starts the count
// at -3; with the defaults, seven more arrivals at either post bring it to 4 and start the aiming
// mode. Once the spot game is finished, or without a live model, a running comparison neither
// advances nor ends.
void PostAppManager::OnPostReached() {
    const bool onPair = currentPostIndex == secondComparingPostIndex || currentPostIndex == firstComparingPostIndex;
    if (!isComparing) {
        if (onPair) {
            comparingCount = -comparingPrewarmCount;
            isComparing = true;
            LogComparingCount();
        }
    } else {
        auto* model = PostPhotoContainer::LiveModel();
        if (model && !model->IsSpotGameFinished.Value()) {
            if (onPair) {
                ++comparingCount;
                // The progress can be negative during the prewarm: the first counted arrival sends
                // -2 / 4 = -0.5, and the last sends 1.
                SendWhileLive(Command::ChangeComparingCameraCommand(static_cast<float>(comparingCount) / static_cast<float>(comparingMaxCount)));
                LogComparingCount();
                if (comparingCount >= comparingMaxCount) {
                    D::Log(std::string("Enter Imagination Mode"));
                    SendWhileLive(Command::ChangePlayerControlTypeCommand(EPlayerControlType::VirtualAim));
                    // True when the player stands on the first compared post, false on the second.
                    SendWhileLive(Command::ChangeInBubblePhotoCommand(currentPostIndex != secondComparingPostIndex));
                    isComparing = false;
                    comparingCount = -comparingPrewarmCount;
                }
            } else {
                isComparing = false;
                comparingCount = -comparingPrewarmCount;
                D::Log(std::string("End Comparing."));
                SendWhileLive(Command::ChangeComparingCameraCommand(0.0f));
            }
        }
    }
    // Cleared last, so a scroll or like raised while the commands above are being handled is still
    // dropped.
    isScrolling = false;
}

void PostAppManager::RefreshPosts() {
    isRefreshing = true;
    // Killed without completing, so the old sequence's callbacks cannot count a second refresh or
    // clear isRefreshing early.
    if (refreshSequence) refreshSequence.Kill(false);
    auto* container = postsContainer.get();
    if (!container) return;
    const float y = container->localPosition().y;
    // Moves a fraction of the way to -refreshZoneMaxHeight: from y 0 that is -(12 * 0.15) = -1.8.
    // The feed then settles at -1.5 for the hold.
    const float down = y - (y + refreshZoneMaxHeight) * refreshZoneScrollDownPercentage;
    const float hold = MorvLib::Types::MinMaxExtensions::RandomInRange(refreshHoldDurationRange);
    refreshSequence = tween::NewSequence();
    refreshSequence.Append(tween::LocalMoveY(*container, down, refreshScrollDownDuration).SetEase(engine::Ease::OutCubic))
        .Append(tween::LocalMoveY(*container, -refreshZoneMinHeight, refreshScrollUpDuration).SetEase(engine::Ease::InOutCubic))
        .AppendInterval(hold)
        .AppendCallback(*this, [this] { CompleteRefresh(); })
        .Append(tween::LocalMoveY(*container, 0.0f, 0.2f).SetEase(engine::Ease::InOutCubic))
        .AppendCallback(*this, [this] { isRefreshing = false; });
    refreshSequence.SetTarget(*this);
}

// With a limit of 8, seven refreshes show posts and the eighth tries the captcha. Posts left
// unshown by a captcha stay counted as ready and appear at a later refresh.
void PostAppManager::CompleteRefresh() {
    ++refreshCount;
    if (refreshCount < refreshLimit) {
        ShowAllCachedPosts();
        D::Log(std::string("Refresh!"));
    } else {
        // Reset before the page is looked up, so a refresh without a captcha also begins a new
        // full round.
        refreshCount = 0;
        // Without a captcha to show (reported at load) the right hand keeps the controls and
        // this is a refresh like the others.
        auto* page = CaptchaToOpen();
        if (!page) {
            engine::Log::Warning("PostAppManager '" + gameObject().name() + "': no captcha to open; the refresh shows the ready posts");
            ShowAllCachedPosts();
            D::Log(std::string("Refresh!"));
            return;
        }
        SendWhileLive(Command::ChangePlayerControlTypeCommand(EPlayerControlType::LeftHand));
        D::Log(std::string("Captcha!"));
        page->OpenPage(false);
    }
}

void PostAppManager::ScrollViewToTop() {
    auto* container = postsContainer.get();
    if (!container) return;
    isScrolling = true;
    // Overshoots the current post by one unit before the return; from index 4 it goes to 9.4 * 4 +
    // 1 = 38.6.
    tween::LocalMoveY(*container, postHeight * static_cast<float>(currentPostIndex) + 1.0f, postMoveDuration)
        .SetEase(engine::Ease::InOutCubic)
        .SetTarget(*container);
    tween::LocalMoveY(*container, 0.0f, 1.0f)
        .SetDelay(postMoveDuration)
        .SetEase(engine::Ease::InOutCubic)
        .SetTarget(*container)
        .OnComplete(*this, [this] {
            isScrolling = false;
            currentPostIndex = 0;
        });
}

void PostAppManager::OnLikePost() {
    if (isScrolling) return;
    auto* page = Page(currentPostIndex);
    if (!page) return;
    if (page->ToggleLike()) {
        ++likeCount;
        // Counts net likes over all cards. The test is "at least", so going from 15 back to 14 and
        // up again asks for the unlock once more.
        if (likeCount >= totalLikeNumberForSticker) UnlockAchievement("L036_A0", kPostPhotoUnlock);
    } else {
        --likeCount;
    }
}

void PostAppManager::ScrollViewToAdam() {
    auto* container = postsContainer.get();
    if (!container) return;
    tween::LocalMoveY(*container, postHeight * static_cast<float>(adamPostIndex), 1.0f)
        .SetEase(engine::Ease::InOutCubic)
        .SetTarget(*container)
        .OnComplete(*this, [this] {
            // The index is read on arrival, not at the start, so cards added by a refresh during
            // the move do not turn the like to another post.
            if (auto* adam = Page(adamPostIndex)) adam->LikePost(2);
        });
}

// Recomputed each frame because the feed's edge moves: when it drops by 1.8, the icon drops by
// 0.9. The icon keeps its last position if either locator is missing.
void LoadingIconControl::Update() {
    auto* a = postTopLocator.get();
    auto* b = phoneTopLocator.get();
    if (!a || !b) return;
    transform().SetPosition((a->position() + b->position()) * 0.5f);
}

}  // namespace Codes::Levels::L036::Container::PostApp
