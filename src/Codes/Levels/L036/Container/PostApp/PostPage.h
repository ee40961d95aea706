#pragma once
// One post card of the feed: the photo, the poster's avatar on a tinted card, the like button,
// the like number and a row of the faces of the people who liked it (newest first; the newest
// maxPeople shown side by side to the left of the newest, the "more" marker shown past that).
// The number shown is the icons plus likeNumberBase, written each time the faces are laid out.
//
// Face 0 takes a random tint of the app's colour list; face 1 is the player's own like (the
// button turns light orange, one heart comes out); the card is made from the app's template
// under the app, whose icon template and face list it reads (the app's own list, not a copy).
#include <list>
#include <memory>
#include <vector>

#include "Codes/Modules/AppModule/AppPage.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L036::Container::PostApp {

class PostAppManager;

// Everything one post card shows.
struct PostProfile {
    std::shared_ptr<engine::Sprite> userIcon;
    std::shared_ptr<engine::Sprite> postContent;
    engine::Color bgColor{1, 1, 1, 1};
    int initialLikePeopleNumberBase = 0;
    std::vector<int> initialLikePeopleIndexList;
};

// The app's page keys.
enum class EPageType { Post = 0, Captcha = 1 };
ENGINE_ENUM_NAMES(EPageType, "Post", "Captcha")

class PostPage : public Common::AppModule::AppPage {
public:
    ENGINE_TYPE_NAME(PostPage)

    // The player's like colour of the button (white when not liked).
    static constexpr engine::Color kLikedButtonColor{1.0f, 203.0f / 255.0f, 160.0f / 255.0f, 1.0f};

    // Template data.
    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::SpriteRenderer> head;
    engine::Ref<engine::SpriteRenderer> post;
    engine::Ref<engine::Transform> likeButton;
    engine::Ref<engine::WorldText> likeNumber;
    engine::Ref<engine::Transform> likePeopleContainer;
    engine::Ref<engine::WorldText> likePeopleMore;
    engine::Ref<engine::ParticleSystem> heartParticle;
    int maxPeople = 3;
    int likeNumberBase = 0;
    // Run time: taken from the owning app at creation. likePeopleSprites is the app's own face
    // list (not a copy), read only while the app lives.
    std::shared_ptr<engine::Prefab> likePeopleIconTemplate;
    const std::vector<std::shared_ptr<engine::Sprite>>* likePeopleSprites = nullptr;
    engine::Ref<PostAppManager> app;
    std::list<engine::Ref<engine::Transform>> likePeopleIcons;
    bool isLikedByAdam = false;
    engine::Ref<engine::GameObject> adamLikeIcon;

    void Awake() override;
    Common::AppModule::PageKey GetSubPanelType() const override { return EPageType::Post; }
    void Tick(float) override {}

    void ChangeProfile(const PostProfile& profile);
    // A like by the person of that face; an index outside the face list adds nothing.
    void LikePost(int likePeopleIndex);
    // The player's like on or off; true when the card is now liked by the player.
    bool ToggleLike();
    // The number the card shows (icons + likeNumberBase).
    int LikeCount() const { return static_cast<int>(likePeopleIcons.size()) + likeNumberBase; }

private:
    const std::vector<std::shared_ptr<engine::Sprite>>* Faces() const;
    void RemoveAdamLike();
    void PlayLikeButtonEffect(bool isTurningOn);
    void LayoutLikePeople();
};

}  // namespace Codes::Levels::L036::Container::PostApp
