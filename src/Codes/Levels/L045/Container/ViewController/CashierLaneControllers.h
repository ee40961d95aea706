#pragma once
// The staffed lane of the supermarket checkout: the seated cashier who scans the old man's pile of
// toilet-paper packs one at a time (CashierController), the old man who catches each scanned pack
// into his cart and walks off when he may leave (OldManController), the shopper at the
// self-checkout who leaves once fewer than three quarters of the packs are left
// (SelfCounterNpcController), and Johnny, who follows Adam's state (JohnnyShoppingController).
#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L045/Container/ShoppingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonBoneLink.h"

namespace Codes::Levels::L045::Container::ViewController {

using Common::Characters::Spine::SpineBaseController;

// The cashier's loop: Idle until "Introduction", then Grab, Scan and PutAway 0.5 s each (one pack
// every 1.5 s). Scan takes the bottom pack off the pile (the rest drop one pack height); PutAway
// throws it to the old man 0.2 s in. At the PutAway that finds the pile empty she rests in Idle,
// sends Adam to CashierLaneOver when he is in the cashier lane then, and lets the old man leave 1 s
// later. Once fewer than three quarters of the packs are left she lets the self-checkout shopper
// go (once). A NeedHelp of the self-checkout is served at the next Grab, or at once from Idle or
// Empty: Help sends the standing cashier over; when the help is over she goes back to Grab, or
// rests in Empty once the old man has left.
class CashierController : public ShoppingViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(CashierController)
    enum class ECashierState { Grab = 0, Scan = 1, PutAway = 2, Idle = 3, Help = 4, Empty = 5 };

    // Scene data.
    engine::Ref<SpineBaseController> spineBaseController;
    engine::Ref<engine::Transform> toiletPaperHolder;
    std::shared_ptr<engine::Prefab> toiletPaperPrefab;  // one roll (a sprite)
    float toiletPaperHeight = 0.6f;
    int toiletPaperNumber = 8;
    // Own.
    std::string grabName = "Cashier_Grab";
    std::string scanName = "Cashier_Scan";
    std::string putAwayName = "Cashier_PutAway";
    std::string defaultSkinName = "default";
    std::string idleName = "Idle";
    std::vector<engine::Ref<engine::GameObject>> toiletPapers;
    engine::ReactiveProperty<ECashierState> cashierState{ECashierState::Idle};

    void Start() override;
    void OnIntroductionEnter() override;

private:
    void OnCashierStateChanged(ECashierState state);
    void OnSelfCheckoutStateChanged(ESelfCheckoutState state);
    void OnCashierComeHelp(const Event::NotifyCashierComeHelpArgs& e);
    void TakeBottomPaper();
    void Look(const std::string& skin, const std::string* clip);
};

// The old man at the staffed lane: idles, catches each thrown pack into the next of his cart's
// slots (slot thrownCount mod the slot count, stacked one pack height over what the slot holds at
// the throw), and on IsOldManLeave walks 30 units to the right at 3 units a second and is hidden.
class OldManController : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(OldManController)
    // Scene data.
    std::shared_ptr<engine::Prefab> toiletPaperTemplate;  // a stacked pack
    engine::Ref<engine::GameObject> thrownToiletPaper;
    engine::Ref<engine::GameObject> thrownPaperStartPoint;
    std::vector<engine::Ref<engine::GameObject>> toiletPaperSlots;
    engine::Ref<SpineBaseController> spineBaseController;
    float toiletPaperHeight = 0.6f;
    engine::AnimationCurve thrownCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    int thrownCount = 0;
    std::string idleAnim = "Idle";
    std::string walkAnim = "Walk";

    void Start() override;
    void Update() override;
    // Where the next throw lands, and in which slot.
    int NextSlotIndex() const;

private:
    void ClearToiletPaperSlots();
    void SpinThrownToiletPaper();
    void OnThrowToiletPaper();
    void Land();
    void OnOldManLeaveChanged(bool leave);
    engine::Ref<engine::GameObject> flightSlot_;
    engine::Vector3 flightTarget_;
    int flightOrder_ = 0;
};

// The old man's own loop with his figure: he bends over ("BendOver"), takes the item nearest his
// hand from his stock, holds it for "PutOnCounter" and, more than 1 s into that clip, lets it hop
// onto the counter; then he bends over again. When his stock is empty the loop stops there (he
// rests in "Idle") instead of reaching for an item that is not there.
class OldManSpine : public engine::Component {
public:
    ENGINE_TYPE_NAME(OldManSpine)
    engine::Ref<engine::Transform> itemOnOldManHandSlot;
    engine::Ref<engine::Transform> itemContainer;
    engine::Ref<engine::Transform> counterContainer;
    engine::Ref<SpineBaseController> spineBaseController;
    bool isHoldingItem = false;
    bool IsChecking() const { return checking_; }

    void Start() override;
    void Update() override;
    void StartChecking();
    void PickItem();
    void DropItem();

private:
    void OnAnimationComplete(engine::TrackEntry& entry);
    void PlayPutOnCounter();
    void Play(const char* clip);
    bool checking_ = false;
    std::string line_;
};

// The shopper at the self-checkout: with her back to the camera 0.1 s after the start, and on
// IsSelfCounterNpcLeave she walks 30 units to the right at 5 units a second and is hidden.
class SelfCounterNpcController : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(SelfCounterNpcController)
    engine::Ref<SpineBaseController> spineBaseController;
    std::string npcSkin = "Bypasser_Female_Normal7";
    std::string walkAnim = "Walk";
    std::string idleBackAnim = "Idle_Back";

    void Start() override;

private:
    void FaceCounter();
    void OnSelfCounterNpcLeaveChanged(bool leave);
};

// Johnny beside Adam: he follows each change of Adam's state (out of one lane and into the other,
// to the self-checkout terminal, off to the right after it, home for the cashier ending) and holds
// a startled pose from Johnny's shock until Adam comes back from the shelf to the cashier lane.
class JohnnyShoppingController : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(JohnnyShoppingController)
    // Scene data.
    engine::Ref<SpineBaseController> spineBaseController;
    engine::Ref<engine::SkeletonBoneLink> leftHandOverride;
    engine::Ref<engine::SkeletonBoneLink> bodyOverride;
    engine::Vector3 selfLaneTargetPosition;
    engine::Vector3 leftHandShockPosition;
    engine::Vector3 bodyShockRotation;
    engine::Vector3 selfCheckOutPos;
    float moveOutX = 0;
    // Own.
    engine::Vector3 homePosition;
    engine::Vector3 leftHandHomePosition;
    engine::Vector3 bodyHomeRotation;
    EAdamState lastAdamState = EAdamState::CashierLane;
    float walkSpeed = 5;
    std::string walkName = "Walk";
    std::string idleName = "Idle";
    // Whether the startled pose holds (the two bones follow their objects).
    bool IsShocked() const { return shocked_; }

    void Start() override;

private:
    void OnAdamStateChanged(EAdamState a);
    void OnJohnnyShock();
    void WalkToX(float x, std::function<void()> then);
    void WalkToY(float y, std::function<void()> then);
    void Face(bool right);
    void Play(const std::string& clip);
    void ApplyBoneOverrides(bool on);
    bool shocked_ = false;
};

}  // namespace Codes::Levels::L045::Container::ViewController
