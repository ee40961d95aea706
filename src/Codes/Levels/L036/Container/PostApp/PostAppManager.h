#pragma once
// The phone's post app: a vertical feed of post cards scrolled one post at a time by the right
// hand's up and down (the level's scroll events) and liked in view (its like events). Around
// it sit the level's rules:
// - new posts become ready as the background moves on, and appear only at a refresh (down at
//   the top pulls the feed down, holds it for a random time, then puts the ready posts on top);
// - every refreshLimit-th refresh instead hands the controls to the left hand and opens the
//   captcha page (and shows nothing, even with posts ready); a scene without a captcha page,
//   or whose page has no captcha, is reported at load, and that refresh is then an ordinary
//   one that leaves the controls with the right hand;
// - arrivals at the two compared posts count a comparing progress (the first only starts
//   counting, at -comparingPrewarmCount); at comparingMaxCount the imagination mode starts;
//   a step to any other post ends comparing with progress 0;
// - a like that raises the player's net liked posts to totalLikeNumberForSticker or more
//   unlocks "L036_A0"; up on the last post jumps back to the top and unlocks "L036_A3";
// - at the end the feed scrolls to Adam's own post, which gets the special like (face 2).
//
// Feed geometry: card i rests at local (0, -postHeight x i) in postsContainer; the container at
// local y postHeight x k shows post k; negative heights show the space above the top post.
// Scroll and like events that come during a movement are dropped.
#include <memory>
#include <vector>

#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Levels/L036/Container/PostApp/PostPage.h"
#include "Codes/Levels/L036/Container/PostPhotoContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L036::Container::PostApp {

class CaptchaPage;

class PostAppManager : public Common::AppModule::AbstractAppManager, public PostPhotoContainerUser {
public:
    ENGINE_TYPE_NAME(PostAppManager)

    // Scene data.
    std::shared_ptr<engine::Prefab> postPagePrefab;
    std::vector<PostProfile> initialPosts;
    PostProfile adamPost;
    std::vector<PostProfile> newPosts;
    std::shared_ptr<engine::Prefab> likePeoplePrefab;
    std::vector<std::shared_ptr<engine::Sprite>> likePeoplePrefabSpriteList;
    engine::Ref<engine::Transform> postsContainer;
    std::vector<engine::Color> likePeopleColorPatternList;
    float postHeight = 9.4f;
    float postMoveDuration = 0.3f;
    float refreshZoneMaxHeight = 12.0f;
    float refreshZoneMinHeight = 1.5f;
    float refreshZoneScrollDownPercentage = 0.15f;
    float refreshScrollDownDuration = 0.15f;
    float refreshScrollUpDuration = 0.1f;
    MorvLib::Types::MinMaxFloat refreshHoldDurationRange{1.0f, 2.0f};
    int refreshLimit = 8;
    int comparingMaxCount = 4;
    int comparingPrewarmCount = 3;
    int totalLikeNumberForSticker = 15;
    int firstComparingPostIndex = 1;
    int secondComparingPostIndex = 2;
    int adamPostIndex = 0;
    // Run time.
    int readyNewPostCount = 0;
    int shownNewPostCount = 0;
    std::vector<engine::Ref<PostPage>> postPages;
    int refreshCount = 0;
    int currentPostIndex = 0;
    bool isScrolling = false;
    bool isRefreshing = false;
    bool isComparing = false;
    int comparingCount = -3;
    int likeCount = 0;
    engine::Sequence refreshSequence;

    void Start() override;
    // Bound to the flow's "Entry": the initial posts, the last one on top.
    void InitializePosts();
    // Adam's post on top (the flow, when "Introduction" ends).
    void ShowAdamPost();
    void ShowAllCachedPosts();
    void ScrollViewToTop();
    void ScrollViewToAdam();

    // The listeners and steps (public for tests).
    void OnScrollPost(int direction);
    void OnLikePost();
    void OnReadyToShowNextPost();
    void ScrollBy(int delta);
    void OnPostReached();
    void RefreshPosts();
    void CompleteRefresh();
    PostPage* AddPostOnTop(const PostProfile& profile);
    PostPage* Page(int index) const;
    int PostCount() const { return static_cast<int>(postPages.size()); }
    float ContainerY() const;

private:
    void LogComparingCount();
    // The captcha page, when it has a captcha to show; null otherwise.
    CaptchaPage* CaptchaToOpen() const;
};

// The refresh spinner: kept at the middle of the feed's top edge and the phone screen's top, in
// the gap a pull-down opens above the feed.
class LoadingIconControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(LoadingIconControl)
    engine::Ref<engine::Transform> postTopLocator;
    engine::Ref<engine::Transform> phoneTopLocator;
    void Update() override;
};

}  // namespace Codes::Levels::L036::Container::PostApp
