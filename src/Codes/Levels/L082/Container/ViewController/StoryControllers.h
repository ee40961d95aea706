#pragma once
// The people and places of the match-girl story: Adam (bitten by the cat he takes the skin
// "Cat", squashes and springs back, "L082_A1"), grandma (moves to her target's x, and all the way
// to it while the grandma limit is reached; her shield breaks when a flying firework meets it),
// grandpa (the maze game's follower with his countdown), the cat (its tail swaps sides when burnt,
// the annoyCountToBite-th burn makes it bite Adam) and the background city (its "Explode" when a
// missile ruins it).
#include <limits>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L082/Container/InStoryContainer.h"
#include "Codes/Levels/L082/Gameplay/StoryDetectors.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L082::Container::ViewController {

namespace FlammableItems {
class FlammableCatTailController;
}

class AdamMatchGirlController : public InStoryViewController {
public:
    ENGINE_TYPE_NAME(AdamMatchGirlController)

    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> adamSpine;

    void Start() override;
    void OnCatBite();
};

class GrandmaController : public InStoryViewController {
public:
    ENGINE_TYPE_NAME(GrandmaController)

    // Scene data.
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> explosionParticle;
    engine::Ref<Gameplay::ShieldDetector> shield;
    // Run time.
    bool isFollowing = false;

    void OnReachGrandmaLimit(const Event::NotifyReachGrandmaLimitArgs& e);
    void BreakShield(engine::Collider2D* firework);

    void Start() override;
    void Update() override;
};

class GrandpaController : public InStoryViewController {
public:
    ENGINE_TYPE_NAME(GrandpaController)

    // Scene data.
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::SpriteRenderer> arrowSprite;
    engine::Ref<engine::WorldText> countDownText;
    engine::Ref<engine::SpriteRenderer> winSprite;
    float followSpeed = 3;
    // Run time.
    bool isFollowing = false;

    void StartFollowing();
    void StopFollowing();
    void StopMoving();
    // The countdown shows the whole seconds, cut toward zero ("9" for 9.99, "0" for -0.5).
    void UpdateTime(float seconds);
    bool IsStopped() const { return isStopped; }

    void Update() override;

private:
    bool isStopped = false;
    // The whole seconds last written to the text (none yet).
    int shownSeconds_ = std::numeric_limits<int>::min();
};

class CatController : public InStoryViewController {
public:
    ENGINE_TYPE_NAME(CatController)

    // Scene data.
    int annoyCountToBite = 4;
    engine::Ref<FlammableItems::FlammableCatTailController> flammableTailLeft;
    engine::Ref<FlammableItems::FlammableCatTailController> flammableTailRight;
    engine::Ref<engine::Transform> whooshToLeft;
    engine::Ref<engine::Transform> whooshToRight;
    engine::Ref<engine::Transform> whooshToHead;

    void OnAnnoyCat();
    int AnnoyCount() const { return annoyCount; }
    bool IsTailOnLeft() const { return isTailOnLeft; }

    void Start() override;

private:
    int annoyCount = 0;
    bool isTailOnLeft = true;
};

class BackgroundGroupController : public InStoryViewController {
public:
    ENGINE_TYPE_NAME(BackgroundGroupController)

    engine::Ref<engine::Animator> animator;

    void OnRuinCity();
    void Start() override;
};

}  // namespace Codes::Levels::L082::Container::ViewController
