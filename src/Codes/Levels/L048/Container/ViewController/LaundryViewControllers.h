#pragma once
// The laundromat's machines and their table, the hamper slots, the slap target, the close-up
// camera and the two achievement checks.
//
// MachineDataAccess is the machine table: filled (a fresh table) when its object is created,
// a later row of the same id replacing an earlier one, a row whose time is negative or not a
// number, or whose type or owner is out of range, is logged as an error and left out. The
// lookups are try-gets: TryGetRow answers false for a missing id (or no table); the plain
// accessors log "Machine data dict not initialized!" or "Machine data dict does not contain id
// <id>" at error level and answer from a row of zeros.
//
// WashingMachine is one drawing of a machine (the main view or a close-up): the drum spins on
// the hinge's motor while the machine is on, the timer text shows "{mm}:{ss}" rounded up to
// whole seconds, "--:--" without a time, or a given text; the text flickers every
// textFlickerInterval once the countdown has run out. IdleScaleControlWithPhaseOffset wobbles a
// body: scale = base + intensity * sin(phase) * multiplier, the phase advancing after.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L048/Container/WaitForLaundryContainer.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L048 {
class WaitForLaundryMainActorController;
}

namespace Codes::Levels::L048::Container::ViewController {

enum class EMachineType { AdamMachine = 0, SpecialMachine = 1, BrokenMachine = 2, NormalMachine = 3 };
enum class ELaundryOwner { Adam = 0, Stripe = 1, Music = 2, Miku = 3, Fish = 4, Black = 5, Generic0 = 6, Generic1 = 7, Generic2 = 8, Shark = 9 };
inline constexpr int kLaundryOwnerCount = 10;

struct MachineData {
    int machineId = 0;
    float initialTimeRemaining = 0.0f;
    EMachineType machineType = EMachineType::AdamMachine;
    ELaundryOwner laundryOwner = ELaundryOwner::Adam;
    bool hasCoinToLeft = false;
    float idleScaleInitialPhase = 0.0f;
};

class MachineDataAccess : public engine::Component {
public:
    ENGINE_TYPE_NAME(MachineDataAccess)
    std::vector<MachineData> machineDataList;

    void Awake() override { Fill(machineDataList); }
    // Replaces the shared table with the rows of `rows` (see the file comment).
    static void Fill(const std::vector<MachineData>& rows);
    // Drops the shared table (the state before any table object was made).
    static void Forget();
    static bool TryGetRow(int id, MachineData& row);
    static float GetInitialTimeRemaining(int id) { return Row(id).initialTimeRemaining; }
    static EMachineType GetMachineType(int id) { return Row(id).machineType; }
    static ELaundryOwner GetLaundryOwner(int id) { return Row(id).laundryOwner; }
    static bool HasInitialCoinToLeft(int id) { return Row(id).hasCoinToLeft; }
    static float GetIdleScaleInitialPhase(int id) { return Row(id).idleScaleInitialPhase; }

private:
    static MachineData Row(int id);
};

class HamperItem : public engine::Component {
public:
    ENGINE_TYPE_NAME(HamperItem)
    ELaundryOwner owner = ELaundryOwner::Adam;
    ELaundryOwner GetOwner() const { return owner; }
};

class IdleScaleControlWithPhaseOffset : public engine::Component {
public:
    ENGINE_TYPE_NAME(IdleScaleControlWithPhaseOffset)
    engine::Vector3 scaleIntensity{0.02f, 0.03f, 0};
    float scaleFrequency = 20.0f;
    engine::Vector3 baseScale{1, 1, 1};
    float phase = 0.0f;
    float multiplier = 1.0f;
    bool wobbling = true;  // the component's enabled state (its step runs either way)

    void Start() override;
    void Update() override;
    void FadeIn(float duration);
    void FadeOut(float duration);
    void TweenMultiply(float target, float duration);
    void ApplyPhaseOffset(float offset) { phase += offset; }

private:
    void TweenTo(float target, float duration, bool disableAtEnd);
    engine::Tween multiplierTween_;
};

// The clothes in a machine's drum: one look per laundry owner (in owner order), one shown.
class Laundry : public engine::Component {
public:
    ENGINE_TYPE_NAME(Laundry)
    std::vector<engine::Ref<engine::Transform>> laundryLooks;
    int lookIndex = -1;
    // Shows the look at `index` and hides every other one; an index outside the list hides all.
    void SetLook(int index);
};

class WashingMachine : public engine::Component {
public:
    ENGINE_TYPE_NAME(WashingMachine)
    engine::Ref<engine::WorldText> timerText;
    engine::Ref<IdleScaleControlWithPhaseOffset> scaleControl;
    engine::Ref<engine::HingeJoint2D> laundryHingeJoint;
    engine::Ref<Laundry> laundry;  // may be empty
    float windDownTime = 5.0f;
    float windUpTime = 2.0f;
    float textFlickerInterval = 0.5f;
    bool on = true;
    bool textOn = true;
    float runningMotorSpeed = 0.0f;

    void Start() override;
    void SetInitiallyOn(bool isOn);
    void ToggleMachine();
    void UpdateTimer();
    void UpdateTimer(float seconds);
    void UpdateTimer(const std::string& text);
    void FlickerText(bool flicker);
    void ChangeLaundryLook(int index);
    const std::string& shownText() const { return shown_; }
    // The timer text for a time in seconds ("--:--" for none).
    static std::string TimerText(float seconds);

private:
    void WindUp();
    void WindDown(bool immediately);
    void Show(const std::string& text);
    void StepFlicker();
    std::string shown_;
    bool hasShown_ = false;
    bool started_ = false;
    engine::Tween motorTween_;
    TesskUtil::Core::FluentExt::RxTimerInfo flickerTimer_;
    bool hasFlickerTimer_ = false;
};

class HamperSlotController;
class LaundryMachineInteractable;

// The base of every crouch zone: its machine's countdown, the walk there, activation on
// arrival and deactivation once the close-up has closed.
class CrouchZoneController : public WaitForLaundryViewController {
public:
    ENGINE_TYPE_NAME(CrouchZoneController)
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> moveTarget;
    engine::Ref<engine::Transform> camTargetTransform;
    engine::Ref<WashingMachine> machine;
    int machineId = 0;
    bool running = false;
    bool activeZone = false;
    bool lockout = false;
    bool finished = false;
    // Set when the machine table had no row for machineId: the zone refuses to start.
    bool refused = false;
    float timeRemaining = 0.0f;

    virtual void FinishTimer();
    virtual void CrouchInteract() {}
    virtual void StartStep();
    virtual void RefreshTimerDisplay();
    virtual void DeactivateZone() { activeZone = false; }
    virtual void ActivateZone();

    void Start() override { StartStep(); }
    void Update() override;
    void WalkToCrouchZone(WaitForLaundryMainActorController& mainActor);
    void OnReachCrouchZone();
    void TickTimer(float deltaTime);

protected:
    void OnFinishCutsceneSplit(const Event::NotifyFinishCutsceneSplitArgs& args);
    void OnCrouchInteract(const Event::NotifyCrouchInteractArgs& args);
};

class MachineCrouchZoneController : public CrouchZoneController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(MachineCrouchZoneController)
    static const int PushHash;
    engine::Ref<WashingMachine> mainMachine;
    engine::Ref<engine::Transform> mainMachineTransform;
    engine::Ref<LaundryMachineInteractable> machineInteractable;
    engine::Ref<HamperSlotController> hamperSlot;
    engine::Ref<engine::Animator> pushButtonAnimator;
    engine::Ref<engine::SpriteRenderer> coinGlimmer;
    std::vector<engine::Ref<IdleScaleControlWithPhaseOffset>> idleScales;
    float squishDelay = 0.3f;
    float squishTime = 0.2f;
    float squishScale = 0.9f;
    float pushButtonToggleDelay = 1.25f;
    float pushButtonLockoutTime = 2.5f;
    float coinGlimmerFadeTime = 0.4f;
    MorvLib::Types::MinMaxFloat coinGlimmerInterval{2.0f, 4.0f};
    bool hasCoinToLeft = false;
    float initialScaleY = 1.0f;

    bool IsPaused() const { return !running && !finished; }
    void OnIntroductionEnter() override;
    void Update() override;
    virtual void ToggleMachineViews();
    void FinishTimer() override;
    void CrouchInteract() override;
    void StartStep() override;
    void RefreshTimerDisplay() override;
    void ActivateZone() override;

protected:
    void OnToggleMachine(const Event::NotifyToggleMachineArgs& args);
    void OnSlap(const Event::NotifySlapArgs& args);
    void OnPickUpCoin(const Event::NotifyPickUpCoinArgs& args);
    void ScheduleCoinGlimmer();
    void FadeInCoinGlimmer();
    void FadeOutCoinGlimmer();
    void StepCoinGlimmer(float deltaTime);
    void SetGlimmerAlpha(float alpha);
    void SquishMachine();
    void UnsquishMachine();
    void EndPushLockout();
    void SendToggleMachine();
    // The glint cycle, stepped each frame: waiting, fading in, fading out (none: no cycle).
    enum class GlimmerPhase { None, Waiting, FadingIn, FadingOut };
    GlimmerPhase glimmerPhase_ = GlimmerPhase::None;
    float glimmerClock_ = 0.0f;
    float glimmerWait_ = 0.0f;
};

class AdamMachineCrouchZoneController : public MachineCrouchZoneController {
public:
    ENGINE_TYPE_NAME(AdamMachineCrouchZoneController)
    void FinishTimer() override;
};

class SpecialMachineCrouchZoneController : public MachineCrouchZoneController {
public:
    ENGINE_TYPE_NAME(SpecialMachineCrouchZoneController)
    static const int InsertNoneHash, InsertFirstHash, InsertSecondHash, InsertThirdHash, InsertFourthHash;
    engine::Ref<engine::WorldText> mainPriceText;
    engine::Ref<engine::WorldText> closeUpPriceText;
    engine::Ref<engine::Animator> insertCoinAnimator;
    engine::Ref<engine::Transform> insertCoinCamTarget;
    engine::Ref<engine::Transform> toggleMachineCamTarget;
    std::array<std::string, 5> displayText{"$1.00", "$0.75", "$0.50", "$0.25", "$0.00"};
    int requiredNumCoins = 4;
    float noCoinAnimTime = 2.35f;
    float insertCoinAnimTime = 3.85f;
    float spendCoinDelay = 3.2f;
    float camTweenTime = 1.0f;
    float achievementDelay = 2.0f;
    float timeRemainingAfterCoins = 5400.0f;
    int numCoinsSpent = 0;
    bool startedOnce = false;

    void FinishTimer() override;
    void CrouchInteract() override;
    void StartStep() override;
    void RefreshTimerDisplay() override;
    void DeactivateZone() override;
    void ActivateZone() override;

private:
    void UpdatePriceText();
    void SpendCoin();
    void OnInsertCoinFinished();
    void EndLockout();
    void ScheduleSpendCoin();
    void OnNoCoinFinished();
    void OnCamTweenFinished();
};

class BrokenMachineCrouchZoneController : public MachineCrouchZoneController {
public:
    ENGINE_TYPE_NAME(BrokenMachineCrouchZoneController)
    std::shared_ptr<engine::Prefab> explosionParticles;  // made under the zone when it explodes
    engine::Ref<engine::Transform> mainClosedDoor, mainOpenDoor, closeUpClosedDoor, closeUpOpenDoor;
    engine::Ref<engine::Transform> mainClotheGroup, closeUpClotheGroup;
    std::vector<float> scaleMultipliers{1, 1, 1, 1, 1.1f, 1.15f, 1.2f, 1.4f};
    float shakeAmp = 20.0f;
    float rampTime = 0.05f;
    float fadeTime = 1.5f;
    float explosionDelay = 0.2f;
    float switchDelay = 0.3f;
    float lockoutTime = 2.5f;
    float doorSwingTime = 0.3f;
    float scaleMultiplyTweenTime = 0.1f;
    float achievementDelay = 2.0f;
    int numSlaps = 0;
    int numSlapsToBreak = 0;
    bool broken = false;

    void StartStep() override;
    void ToggleMachineViews() override {}

private:
    void OnSlap(const Event::NotifySlapArgs& args);
    void ResetMainDoor();
    void SwingMainDoorOpen();
    void ShowMainOpenDoor();
    void EmptyMachine();
    void EndBreakLockout();
    void Explode();
};

class GapCrouchZoneController : public CrouchZoneController {
public:
    ENGINE_TYPE_NAME(GapCrouchZoneController)
    static const int HasCoinHash, PickUpFirstHash, PickUpSecondHash, PickUpThirdHash, PickUpFourthHash;
    engine::Ref<WashingMachine> leftMachine;
    int leftMachineId = 0;
    engine::Ref<engine::Animator> pickUpCoinAnimator;
    engine::Ref<IdleScaleControlWithPhaseOffset> leftMachineIdleScale;
    engine::Ref<IdleScaleControlWithPhaseOffset> mainMachineIdleScale;
    float pickUpCoinTime = 2.2f;
    bool hasCoin = false;

    void CrouchInteract() override;
    void StartStep() override;
    void RefreshTimerDisplay() override {}
    void ActivateZone() override;

protected:
    void OnToggleMachine(const Event::NotifyToggleMachineArgs& args);
    void FinishPickUpCoin();
};

class BrokenMachineGapCrouchZoneController : public GapCrouchZoneController {
public:
    ENGINE_TYPE_NAME(BrokenMachineGapCrouchZoneController)
    engine::Ref<engine::Transform> clothes, closedDoor, openedDoor;
    void StartStep() override;
};

class HamperSlotController : public WaitForLaundryViewController {
public:
    ENGINE_TYPE_NAME(HamperSlotController)
    engine::Ref<engine::Transform> hamperContainer;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> moveTarget;
    engine::Ref<HamperItem> initialHamper;
    ELaundryOwner targetOwner = ELaundryOwner::Adam;
    bool hasHamper = false;
    engine::Ref<HamperItem> hamper;

    void Awake() override;
    void SetTargetOwner(ELaundryOwner owner) { targetOwner = owner; }
    bool IsValid() const;
    void WalkToHamperSlot(WaitForLaundryMainActorController& mainActor);
    void TakeHamper(WaitForLaundryMainActorController& mainActor);
    void PlaceHamper(WaitForLaundryMainActorController& mainActor);
};

class LaundryMachineInteractable : public WaitForLaundryInteractable {
public:
    ENGINE_TYPE_NAME(LaundryMachineInteractable)
    int ownerMachineId = 0;
    void SetOwnerMachineId(int id) { ownerMachineId = id; }
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class HamperCheckController : public WaitForLaundryViewController {
public:
    ENGINE_TYPE_NAME(HamperCheckController)
    std::vector<engine::Ref<HamperSlotController>> targetHamperSlots;
    void Start() override;
    void OnCheckHampers();
};

class MachineCheckController : public WaitForLaundryViewController {
public:
    ENGINE_TYPE_NAME(MachineCheckController)
    std::vector<engine::Ref<MachineCrouchZoneController>> machines;
    float checkDelay = 1.0f;
    void Start() override;
    void CheckMachines();
};

class RenderTextureCamController : public WaitForLaundryViewController {
public:
    ENGINE_TYPE_NAME(RenderTextureCamController)
    void Start() override;
    void OnMoveRenderTextureCam(const Event::NotifyMoveRenderTextureCamArgs& args);
};

}  // namespace Codes::Levels::L048::Container::ViewController
