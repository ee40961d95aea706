#pragma once
// The view controllers of L099: the doctor, the IV drip (the level's clock and its end), the bed
// seen from outside, the first-person background with the TV and the collapse roll, and the
// burger cart.
//
// DoctorController follows DoctorState from "Interaction" on: None idles at the start place;
// Coming walks to the rating place (speed-based) and sends RatePain; RatePain holds up the board;
// a refill walks the IV path, raises the arms, replaces the bag 1 s after arrival and sends
// Leaving 2 s after it; Leaving walks out (along the leave path after a refill, else straight
// back) and sends None; BringBurger walks three legs of the same time d to the start, to the cart
// (5 left of the rating place) and back, places a burger between them and unlocks "L099_A2".
// While walking, its sorting group is "Background" above doctorChangeSortingPoint and "Overlay"
// below it.
//
// IvGroupController drains the hanging bag by frame time / 60 while no doctor is in and no
// mattress pause (4 s after each change) runs, and triggers "End" once when it is empty; a
// medium or big refill shows that bag full, punches it and unlocks "L099_A1".
//
// BedGroupController shows the mattress drawing and Adam's skin of each level 1 s after the
// change; Up at Level1 wobbles the lowest mattress; the collapse (Level1 to Level4) unlocks
// "L099_A0" and 0.3 s later punches the mattress and Adam.
//
// FirstPersonBackgroundController moves the room to each level's height (1 s later, over 2 s),
// switches the TV picture (its first value skipped), shows the doctor from RatePain to None, and
// decides the collapse: from the sixth try beyond Level1 on, a draw below 0.2 collapses.
//
// BurgerCartController piles one more burger per NotifyPlaceBurgerArgs.
#include <functional>
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L099/Container/HospitalizedContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L099::Container::ViewController {

using Common::Characters::Spine::SpineBaseController;

class DoctorController : public HospitalizedViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(DoctorController)
    static constexpr const char* kSkinFront = "Doctor";
    static constexpr const char* kSkinBack = "Doctor_Back";
    static constexpr const char* kSkinBoard = "Doctor_Back_HoldBoard";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kIdleBack = "Idle_Back";
    static constexpr const char* kIdleBoard = "Idle_Back_HoldBoard";
    static constexpr const char* kRaiseArms = "Idle_Back_RaiseArms";
    static constexpr const char* kRefill = "Refill";
    static constexpr float kBurgerOffset = 5.0f;

    // Scene data.
    engine::Ref<SpineBaseController> spineController;
    engine::Ref<engine::Transform> doctorChangeSortingPoint;
    engine::Ref<engine::Transform> ratePainPoint;
    std::vector<engine::Ref<engine::Transform>> ratePainToIvDripPoints;
    std::vector<engine::Ref<engine::Transform>> ivDripToLeavePoints;
    float moveSpeed = 4.0f;
    // Taken at "Interaction".
    engine::Vector3 startPosition{};
    std::vector<engine::Vector3> ivDripPath;
    std::vector<engine::Vector3> leavePath;
    engine::Ref<engine::SortingGroup> sortingGroup;
    EDoctorState previousState = EDoctorState::None;

    void Start() override;
    void OnInteractionEnter() override;
    void OnDoctorStateChanged(EDoctorState state);
    void FollowPath(const std::vector<engine::Vector3>& points, std::function<void()> onPathComplete);
    void UpdateSortingLayer();

private:
    void Play(const char* clip);
    void Face(bool right);
    void Skin(const char* skin);
    void ArriveAtIvStand(EDoctorState state);
    void BringBurger();
};

class IvGroupController : public HospitalizedViewController {
public:
    ENGINE_TYPE_NAME(IvGroupController)
    static constexpr float kSecondsPerUnit = 60.0f;

    // Scene data.
    engine::Ref<engine::Transform> smallBagGroup;
    engine::Ref<engine::Transform> mediumBagGroup;
    engine::Ref<engine::Transform> bigBagGroup;
    engine::Ref<engine::SpriteRenderer> smallFill;
    engine::Ref<engine::SpriteRenderer> mediumFill;
    engine::Ref<engine::SpriteRenderer> bigFill;
    // Run time.
    float smallFullHeight = 0.0f;
    float mediumFullHeight = 0.0f;
    float bigFullHeight = 0.0f;
    engine::Ref<engine::SpriteRenderer> currentFill;
    bool isDrainPaused = false;
    TesskUtil::Core::FluentExt::RxTimerInfo resumeTimer;
    bool hasResumeTimer = false;

    void Start() override;
    void DrainIvBag(float deltaTime);
    void OnReplaceBag(const Event::NotifyReplaceBagArgs& args);
    void OnMattressLevelChanged(EMattressLevel level);
    static void SetFillHeight(engine::SpriteRenderer& fill, float height);
};

class BedGroupController : public HospitalizedViewController {
public:
    ENGINE_TYPE_NAME(BedGroupController)

    // Scene data.
    engine::Ref<SpineBaseController> spineController;
    engine::Ref<engine::Transform> level1Mattress;
    engine::Ref<engine::Transform> level2Mattress;
    engine::Ref<engine::Transform> level3Mattress;
    engine::Ref<engine::Transform> level4Mattress;
    // Run time.
    std::vector<engine::Ref<engine::Transform>> mattresses;
    float level1MattressX = 0.0f;
    engine::Sequence wobbleSequence;
    bool hasWobble = false;
    EMattressLevel previousMattressLevel = EMattressLevel::Level4;

    static const char* SkinOf(EMattressLevel level);

    void Start() override;
    void ShowMattressLevel(EMattressLevel level);
    void ShowOnlyMattress(const engine::Transform* mattress);
    void OnMattressLevelChanged(EMattressLevel level);
    void OnTryBeyondMattressLevel();
    void PlayCollapse();
};

class FirstPersonBackgroundController : public HospitalizedViewController {
public:
    ENGINE_TYPE_NAME(FirstPersonBackgroundController)
    static constexpr float kCollapseChance = 0.2f;
    static constexpr int kSafeAttempts = 5;
    static constexpr float kBumpDepth = 0.4f;

    // Scene data.
    engine::Ref<engine::Transform> doctor;
    engine::Ref<engine::Transform> tvContentPivot;
    std::vector<engine::Ref<engine::Transform>> tvContents;
    float mattressLevel1Y = 0.0f;
    float mattressLevel2Y = 0.0f;
    float mattressLevel3Y = 0.0f;
    float mattressLevel4Y = 0.0f;
    // Run time.
    int beyondAttempts = 0;
    EMattressLevel previousMattressLevel = EMattressLevel::Level4;
    // The draw of a try beyond Level1, in [0, 1] both ends included (the game's seeded random).
    std::function<float()> drawChance;

    FirstPersonBackgroundController();
    void Start() override;
    void MoveToMattressLevel(EMattressLevel level);
    void ShowTvContent(ETvChannel channel);
    void OnMattressLevelChanged(EMattressLevel level);
    void OnTvChannelChanged(ETvChannel channel);
    void OnDoctorStateChanged(EDoctorState state);
    void OnTryBeyondMattressLevel();
    float LevelY(EMattressLevel level) const;
};

class BurgerCartController : public HospitalizedViewController {
public:
    ENGINE_TYPE_NAME(BurgerCartController)

    // Scene data: the template's place on the cart (hidden at start) and what each copy is made of.
    engine::Ref<engine::GameObject> burgerPrefab;
    std::shared_ptr<engine::Prefab> burgerTemplate;
    float burgerHeight = 0.0f;
    // Run time.
    int burgerCount = 0;
    engine::Vector3 nextBurgerPosition{};
    std::vector<engine::Ref<engine::GameObject>> burgers;

    void Start() override;
    void OnPlaceBurger();
};

}  // namespace Codes::Levels::L099::Container::ViewController
