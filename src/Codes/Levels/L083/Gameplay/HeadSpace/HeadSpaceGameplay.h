#pragma once
// The pieces of the head space inside Adam's head: the word paths (rays from the blabbering
// head's mouth that bounce off the figures' mirrors), the nodes the figures stand on with their
// hover rings, the blabbering head, the right ear and the item a figure holds; and the behaviour
// of the head-space background's animator states.
#include <memory>
#include <vector>

#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "engine/animator/Animator.h"
#include "engine/animator/StateMachineBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common::TweenAnim {
class IdleRotateControl;
class IdleSwingControl;
}  // namespace Codes::Levels::Common::TweenAnim

namespace Codes::Levels::L083::Container::ViewController::HeadSpace {
class LittleAdamController;
class BouncingWordController;
}  // namespace Codes::Levels::L083::Container::ViewController::HeadSpace

namespace Codes::Levels::L083::Gameplay {

// On the head-space background's intro state (disrupt false) and its disruption state (true):
// leaving the state reports the end of the intro or the disruption of the head.
class HeadSpaceBackgroundAnimatorStateBehavior : public engine::StateMachineBehaviour, public Container::WaitForScoldingContainerUser {
public:
    const char* TypeName() const override { return "HeadSpaceBackgroundAnimatorStateBehavior"; }
    bool disrupt = false;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Codes::Levels::L083::Gameplay

namespace Codes::Levels::L083::Gameplay::HeadSpace {

using Container::ViewController::HeadSpace::BouncingWordController;
using Container::ViewController::HeadSpace::LittleAdamController;

// One route of the words: a ray from the source at sourceAngle (degrees, counter-clockwise from
// +x) that reflects off mirrors and ends on the skull, the brain, the right ear or a trident.
// Every calculation builds a new point list: a word keeps the list it was given.
class WordPath : public engine::Component {
public:
    ENGINE_TYPE_NAME(WordPath)
    using Points = std::shared_ptr<const std::vector<engine::Vector3>>;

    int bounceLimit = 10;
    float reflectionOffset = 0.05f;
    int raycastMask = 0;

    engine::Vector2 sourcePoint;
    float sourceAngle = 0.0f;
    int bounces = 0;

    void SetSource(engine::Vector2 point, float angle);
    void UpdateSource(engine::Vector2 point);
    void CalculatePath();
    const Points& GetPathPoints() const { return pathPoints; }
    static engine::Vector2 AngleToDirection(float degrees);
    void TraceSegment(engine::Vector2 origin, engine::Vector2 direction);

private:
    Points pathPoints = std::make_shared<const std::vector<engine::Vector3>>();
    std::vector<engine::Vector3>* building_ = nullptr;
};

// The ring about a node: shown while the cursor is over the node, its inner part small while the
// node is empty.
class HoverRing : public engine::Component {
public:
    ENGINE_TYPE_NAME(HoverRing)

    engine::Ref<engine::Transform> extraScalePoint;
    engine::Ref<engine::Transform> ringRoot;
    engine::Ref<engine::SpriteRenderer> ringRenderer;
    engine::Ref<Common::TweenAnim::IdleRotateControl> rotateControl;
    float emptyScaleMult = 0.3f;
    float extraScaleTime = 0.4f;
    float activateTime = 0.3f;
    float expandScale = 1.2f;
    float activeAlpha = 0.4f;

    void Start() override;
    void Activate();
    void Deactivate();
    void StopRotation();
    void ToggleExtraScale(bool empty);
};

// A place in the head where one figure can stand.
class HeadSpaceNode : public engine::Component {
public:
    ENGINE_TYPE_NAME(HeadSpaceNode)

    engine::Ref<engine::Collider2D> selectionTrigger;
    engine::Ref<engine::Transform> littleAdamContainer;
    engine::Ref<HoverRing> hoverRing;
    engine::Ref<engine::SpriteRenderer> iconRenderer;
    float destroyTime = 1.0f;

    bool occupied = false;
    bool prepareSwap = false;
    bool disableSelection = false;
    engine::Ref<LittleAdamController> occupyingLittleAdam;
    engine::Ref<LittleAdamController> saveAdam;

    bool IsOccupied() const { return occupied; }
    bool SelectNode();
    void CancelSelection();
    void OnCursorHover();
    void OnCursorLeave();
    void PrepareSwap();
    void BecomeOccupied(LittleAdamController& littleAdam, bool initialPlacement, bool selectDuringFlight);
    void MoveLittleAdam(HeadSpaceNode& targetNode);
    void DestroyNode();
    void EnableSelection() { disableSelection = false; }
};

// The scolding mouth at the word source: blabbers and swings harder while words are emitted.
class BlabberHead : public engine::Component {
public:
    ENGINE_TYPE_NAME(BlabberHead)
    static const int BlabberHash;

    engine::Ref<engine::Animator> blabberAnimator;
    engine::Ref<Common::TweenAnim::IdleSwingControl> idleSwing;
    float blabberMult = 2.0f;
    float swingTweenTime = 1.0f;
    engine::Tween swingTween;

    void SetBlabber(bool on);
};

// In at one ear and out at the other: every word that enters poofs; the requiredWords-th unlocks
// "L083_A2", once per scene.
class RightEar : public engine::Component {
public:
    ENGINE_TYPE_NAME(RightEar)

    engine::Ref<engine::Collider2D> earTrigger;
    int requiredWords = 15;
    int numWordsEntered = 0;
    bool achievementUnlocked = false;

    void Start() override;
    void OnWordEntered(engine::Collider2D& word);
};

// The mirror or trident in a figure's hand, with the collider the word paths meet.
class LittleAdamHeldItem : public engine::Component {
public:
    ENGINE_TYPE_NAME(LittleAdamHeldItem)

    engine::Ref<engine::Transform> mirrorGroup;
    engine::Ref<engine::Transform> tridentGroup;
    engine::Ref<engine::Collider2D> mirrorCollider;
    engine::Ref<engine::Collider2D> tridentCollider;
    ELittleAdamHeldItemType itemType = ELittleAdamHeldItemType::Mirror;
    engine::Ref<engine::Collider2D> activeCollider;

    // A value outside the enum throws std::out_of_range naming "itemType" (the field holds it
    // already; the groups and the active collider keep their state).
    void SetType(ELittleAdamHeldItemType type);
    // Without an item set yet (no active collider) it logs a warning and does nothing.
    void ToggleCollider(bool on);
};

}  // namespace Codes::Levels::L083::Gameplay::HeadSpace
