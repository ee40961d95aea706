/*
 * Fills a feed card from a profile and keeps its row of like icons, its number and its button in
 * step. Awake takes the icon template and face list from the owning app, and LikePost needs both,
 * so a card must be created under the app before ChangeProfile is called. Profile likes and the
 * player's own like both go through LikePost; ToggleLike adds or removes only the latter. Adding
 * or removing an icon ends in LayoutLikePeople, which derives positions, visibility and the number
 * from the icon list.
 */
#include "Codes/Levels/L036/Container/PostApp/PostPage.h"

#include <string>

#include "Codes/Levels/L036/Container/PostApp/PostAppManager.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L036::Container::PostApp {

namespace tween = engine::tween;
using engine::Vector3;

void PostPage::Awake() {
    AppPage::Awake();
    app = gameObject().GetComponentInParent<PostAppManager>();
    if (auto* owner = app.get()) {
        likePeopleIconTemplate = owner->likePeoplePrefab;
        likePeopleSprites = &owner->likePeoplePrefabSpriteList;
    }
}

// likePeopleSprites points into the app, so it is handed out only while the app reference holds;
// otherwise the pointer could outlive its list.
const std::vector<std::shared_ptr<engine::Sprite>>* PostPage::Faces() const { return app ? likePeopleSprites : nullptr; }

void PostPage::ChangeProfile(const PostProfile& profile) {
    if (auto* r = post.get()) r->SetSprite(profile.postContent);
    if (auto* r = head.get()) r->SetSprite(profile.userIcon);
    if (auto* r = bg.get()) r->SetColor(profile.bgColor);
    // Set before the likes are added, because each one rewrites the number from this base: a base
    // of 120 and three valid faces end at 123.
    likeNumberBase = profile.initialLikePeopleNumberBase;
    for (int index : profile.initialLikePeopleIndexList) LikePost(index);
}

// Adds one icon per call, so a repeated index gives repeated icons. Index 1 also marks the card as
// liked by the player.
void PostPage::LikePost(int likePeopleIndex) {
    const auto* faces = Faces();
    if (!faces || likePeopleIndex < 0 || likePeopleIndex >= static_cast<int>(faces->size())) return;
    if (!likePeopleIconTemplate) return;
    auto& icon = engine::Instantiate(*likePeopleIconTemplate, likePeopleContainer.get(), false);
    if (auto* r = icon.GetComponent<engine::SpriteRenderer>()) {
        r->SetSprite((*faces)[static_cast<size_t>(likePeopleIndex)]);
        if (likePeopleIndex == 0) {
            if (auto* owner = app.get())
                r->SetColor(MorvLib::Core::Base::FluentExtension::Standard::ListExtensions::GetRandomItem(owner->likePeopleColorPatternList));
        }
    }
    icon.transform().SetLocalScale(Vector3(0, 0, 0));
    tween::Scale(icon.transform(), 1.0f, 0.2f).SetTarget(icon.transform());
    likePeopleIcons.push_front(&icon.transform());
    if (likePeopleIndex == 1) {
        if (auto* button = likeButton.get()) {
            tween::Scale(*button, 0.9f, 0.1f).SetTarget(*button);
            tween::Scale(*button, 1.0f, 0.1f).SetEase(engine::Ease::OutBack).SetTarget(*button);
        }
        isLikedByAdam = true;
        PlayLikeButtonEffect(true);
        // Kept so that RemoveAdamLike can find this icon among the others, wherever newer likes
        // have pushed it.
        adamLikeIcon = &icon;
    }
    LayoutLikePeople();
}

bool PostPage::ToggleLike() {
    if (isLikedByAdam) {
        RemoveAdamLike();
        return false;
    }
    LikePost(1);
    // Emitted here and not in LikePost, so likes that come with a profile release no heart.
    if (auto* hearts = heartParticle.get()) hearts->Emit(1);
    return true;
}

void PostPage::RemoveAdamLike() {
    auto* icon = adamLikeIcon.get();
    if (!icon) return;
    // Taken out of the list before the object is destroyed, so the layout below neither moves nor
    // counts it. Empty references are dropped in the same pass.
    likePeopleIcons.remove_if([icon](const engine::Ref<engine::Transform>& t) { return !t || &t->gameObject() == icon; });
    engine::Destroy(icon);
    adamLikeIcon = nullptr;
    PlayLikeButtonEffect(false);
    LayoutLikePeople();
    isLikedByAdam = false;
}

// Shrinks number and button to 0.8 in 0.1 s, then grows them back. The button changes colour when
// its shrink completes, at its smallest.
void PostPage::PlayLikeButtonEffect(bool isTurningOn) {
    auto* number = likeNumber.get();
    auto* button = likeButton.get();
    if (number) tween::Scale(number->transform(), 0.8f, 0.1f).SetTarget(number->transform());
    if (button) {
        // The callback holds a Ref instead of the raw pointer, so it can tell when the button has
        // gone before the tween ends.
        engine::Ref<engine::Transform> ref(button);
        tween::Scale(*button, 0.8f, 0.1f).SetTarget(*button).OnComplete(*this, [ref, isTurningOn] {
            if (!ref) return;
            if (auto* r = ref->gameObject().GetComponent<engine::SpriteRenderer>())
                r->SetColor(isTurningOn ? kLikedButtonColor : engine::Color(1, 1, 1, 1));
        });
    }
    if (number) tween::Scale(number->transform(), 1.0f, 0.2f).SetDelay(0.1f).SetEase(engine::Ease::OutBack).SetTarget(number->transform());
    if (button) tween::Scale(*button, 1.0f, 0.2f).SetDelay(0.1f).SetEase(engine::Ease::OutBack).SetTarget(*button);
}

// Places icon i at x -i, newest at 0. With maxPeople 3 and five icons, the first three have scale
// 1, the other two shrink to 0 and the "more" marker appears. Hidden icons stay in the list, so
// they still count and come back when a newer like is removed.
void PostPage::LayoutLikePeople() {
    int i = 0;
    for (auto& ref : likePeopleIcons) {
        if (auto* t = ref.get()) {
            tween::LocalMoveX(*t, static_cast<float>(-i), 0.2f).SetTarget(*t);
            tween::Scale(*t, i < maxPeople ? 1.0f : 0.0f, 0.2f).SetTarget(*t);
        }
        ++i;
    }
    if (auto* more = likePeopleMore.get())
        tween::Scale(more->transform(), static_cast<int>(likePeopleIcons.size()) > maxPeople ? 1.0f : 0.0f, 0.2f).SetTarget(more->transform());
    if (auto* number = likeNumber.get()) number->SetText(std::to_string(LikeCount()));
}

}  // namespace Codes::Levels::L036::Container::PostApp
