#pragma once
// The people at the baggage belt.
//
// VickeyController: once Adam's bag has been signalled stolen she faces right and walks to
// walkTarget1 (every signal starts that walk again) and waits there Idle; the first belt slot
// with Adam's bag that touches her while she is Idle gives her its top bag (StealBag): she logs
// and unlocks "L034_A0" at once, lifts the bag (fade out and rise), then carries it in
// baggageContainer (whose x she mirrors), faces left and walks off to walkTarget2 with the
// suitcase. In the Vickey ending she faces right, takes the skin "Vickey_Teen_Apologize" and the
// clip "Walk_Suitcase", comes to the Middle layer with her replacement material off, logs
// "change color", walks from endingStart to endingTarget, idles, and endCutsceneLingerTime later
// moves the flow to "Exit". The collection ending leaves her where she is.
//
// BaggageClaimerController: called for the first dropped bag's tag, he shows that tag's sign,
// pushes his cart in (skin "PushCart") to claimWalkTarget, then talks (skin "Talk") and shows his
// cart slot, which takes only a complete stack of his tag; once it holds one he leaves for
// endWalkTarget (once, logging "L034: the claimer leaves with his cart") and achievementDelay
// later "L034_A1" is unlocked.
//
// ConversationalistController: the passenger the claimer talks with; its swing fades in and its
// pulse weight rises to scaleMult while he talks, and both calm down when he leaves.
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L034/Container/Model/WaitForBaggageModel.h"
#include "Codes/Levels/L034/Container/ViewController/BaggageItemController.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L034::Interaction {
class BeltSlotInteractable;
}

namespace Codes::Levels::L034::Container::ViewController {

class VickeyController : public WaitForBaggageViewController {
public:
    ENGINE_TYPE_NAME(VickeyController)
    static constexpr const char* kApologizeSkin = "Vickey_Teen_Apologize";
    static constexpr const char* kWalkSuitcase = "Walk_Suitcase";

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::Transform> baggageContainer;
    engine::Ref<engine::Transform> walkTarget1;
    engine::Ref<engine::Transform> walkTarget2;
    engine::Ref<engine::Transform> endingStart;
    engine::Ref<engine::Transform> endingTarget;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> overrideSpineMaterial;
    float walkSpeed = 4.0f;
    float pickUpFadeTime = 0.25f;
    float riseToHeight = 1.0f;
    float endCutsceneLingerTime = 2.0f;
    // Run time.
    EVickeyStatus status = EVickeyStatus::Inactive;
    float containerOffsetX = 0.0f;
    engine::Ref<BaggageItemController> adamBag;

    void Start() override;
    // The handlers (public for tests).
    void WalkTo(engine::Transform& target, bool withSuitcase);
    void OnBagStolen();
    void OnContactBegin(engine::Collider2D* other);
    void OnStartEndCutscene(EEndingType type);

private:
    void LiftBag(BaggageItemController& bag);
    void Face(bool right);
    engine::Tween walk_;
};

class BaggageClaimerController : public WaitForBaggageViewController {
public:
    ENGINE_TYPE_NAME(BaggageClaimerController)
    static constexpr const char* kPushCartSkin = "PushCart";
    static constexpr const char* kTalkSkin = "Talk";

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::Transform> claimWalkTarget;
    engine::Ref<engine::Transform> endWalkTarget;
    engine::Ref<Interaction::BeltSlotInteractable> cartSlot;
    engine::Ref<engine::SpriteRenderer> diamondTag, heartTag, rectTag, starTag, triTag;
    float walkSpeed = 3.0f;
    float achievementDelay = 1.0f;
    // Run time.
    bool leaving = false;
    bool called = false;

    void Start() override;
    void Update() override;
    // The handlers (public for tests).
    void OnCallClaimer(ETagType tag);
    void CheckCartComplete();

private:
    void WalkToClaimPoint();
    void OnArrivedAtClaimPoint();
    void LeaveWithCart();
};

class ConversationalistController : public WaitForBaggageViewController {
public:
    ENGINE_TYPE_NAME(ConversationalistController)

    // Scene data.
    engine::Ref<Common::TweenAnim::IdleSwingControl> swingControl;
    engine::Ref<Common::IdleScaleControl> scaleControl;
    float scaleMult = 3.0f;
    float scaleFadeTime = 0.1f;
    // Read when it starts.
    float restWeight = 1.0f;

    void Start() override;
    void OnTalkWithClaimer(bool talking);

private:
    engine::Tween weight_;
};

}  // namespace Codes::Levels::L034::Container::ViewController
