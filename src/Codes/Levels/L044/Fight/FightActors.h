#pragma once
// The fighters of L044's fight game: the hero the player steers once the fight is on, and the
// enemies the stages spawn. A fighter is a walking skeletal character with its fight data (its
// FightCharacterConfig, copied into an ActorProperty), its identity (entity id = its object's
// name), its boxes (two attack boxes on the hands, hit boxes on the body, one interaction box)
// and an ActorStateMachine with the fight states (FightStates.h).
//
// Set-up (ReInitialize, also at every fight start for the hero): identity, boxes (collected
// once; attack boxes off, hit boxes on), states registered anew (the states copy the config and
// the property when registered, so InitializeCharacterData comes first), the machine started in
// Idle, flags cleared, attack frames listened to (once at a time), the object shown.
//
// Damage: a frame from the fighter itself shows "attack landed" and nothing else; a frame aimed
// at it (not invincible) by a heavy attack costs hp and knocks it down from any state; by a
// light attack or the light finisher costs hp and stuns it unless it is in the heavy attack or
// knocked down; other frames change nothing. At hp 0 or below, hp is 0, the fighter is dead (it
// stops listening, the model's enemyCounter drops by one) and, when it stands in a state that
// is no attack and no hit reaction, it switches to Die at once; attack and hit states end in Die.
//
// The hero: a tap of the attack button punches, a hold past the config's interval (+0.05 s,
// real time) in Idle or Move charges the heavy attack (with a weapon: the weapon heavy state),
// its release fires it; a press in Idle next to an item picks the item up instead. Moves go to
// Move (from Idle) and to the charge; all other states drop them.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Fight/ActionBox/ActionBox.h"
#include "Codes/Levels/Common/Fight/Actor/ActorIdentity.h"
#include "Codes/Levels/Common/Fight/Actor/ActorProperty.h"
#include "Codes/Levels/Common/Fight/Event/NotifyAttackFrameArgs.h"
#include "Codes/Levels/Common/Fight/Input/PlayerInputInfo.h"
#include "Codes/Levels/Common/Fight/State/ActorStateMachine.h"
#include "Codes/Levels/L044/Fight/FightGameContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Prefab;
class SkeletonAnimation;
class Rigidbody2D;
}  // namespace engine

namespace Codes::Levels::L044::Fight {

namespace FightBox = Common::Fight::ActionBox;
using Common::Fight::Actor::ActorIdentity;
using Common::Fight::Actor::ActorProperty;
using Common::Fight::Input::PlayerInputInfo;
using Common::Fight::State::ActorStateMachine;
using Common::Fight::State::StateArgs;

enum class EActorState {
    None = 0,
    Idle = 1,
    Move = 2,
    ItemInteraction = 3,
    BoxLightAttack = 4,
    BoxLightAttackFinisher = 5,
    BoxHeavyAttack = 6,
    BoxHeavyAttackCharge = 7,
    WeaponLightAttack = 8,
    WeaponHeavyAttack = 9,
    HitStun = 10,
    HitHardKnockdown = 11,
    Die = 12
};
ENGINE_ENUM_NAMES(EActorState, "None", "Idle", "Move", "ItemInteraction", "BoxLightAttack", "BoxLightAttackFinisher",
                  "BoxHeavyAttack", "BoxHeavyAttackCharge", "WeaponLightAttack", "WeaponHeavyAttack", "HitStun",
                  "HitHardKnockdown", "Die")

// The skeletal controller's facing values.
enum class EFightDirection { Left = 0, Right = 1 };

struct FightStateJudgeUtility {
    static bool IsIdleOrMove(EActorState s) { return s == EActorState::Idle || s == EActorState::Move; }
    static bool CanPressAttack(EActorState s) {
        return s == EActorState::Idle || s == EActorState::Move || s == EActorState::BoxLightAttack ||
               s == EActorState::WeaponLightAttack;
    }
    static bool CanReleaseAttack(EActorState s) {
        return s == EActorState::Idle || s == EActorState::Move || s == EActorState::BoxLightAttack ||
               s == EActorState::BoxHeavyAttackCharge || s == EActorState::WeaponLightAttack ||
               s == EActorState::WeaponHeavyAttack;
    }
};

struct FightUtility {
    // 1 when `to` lies left of `from`, else -1 (only x counts).
    static int GetSideSign(const engine::Vector3& from, const engine::Vector3& to) { return to.x < from.x ? 1 : -1; }
    static float GetSideValue(const engine::Vector3& from, const engine::Vector3& to, float value) {
        return to.x < from.x ? value : -value;
    }
};

// ---------------------------------------------------------------- boxes

// An attack box of a fighter's hand. A light punch (and, like it, the light finisher) reaches a
// body whose identity lies within 0.8 in y, a heavy blow within 1.65; a box armed by no attack
// reaches nothing. Its frames go to the fight container.
class FightAttackBox : public FightBox::AttackBox, public FightGameContainerUser {
public:
    ENGINE_TYPE_NAME(FightAttackBox)
    static bool IsInAttackRange(int stateType, const engine::Vector3& attacker, const engine::Vector3& target);

protected:
    bool CanHit(const engine::Vector3& attackerPosition, const engine::Vector3& targetPosition) override {
        return IsInAttackRange(currentStateType, attackerPosition, targetPosition);
    }
    void OnAttackHit(const FightBox::AttackFrame& frame) override;
};

class FightInteractableBox : public FightBox::InteractableBox, public FightGameContainerUser {
public:
    ENGINE_TYPE_NAME(FightInteractableBox)

protected:
    void OnWeaponItemEnter(FightBox::ActionBox& box) override;
    void OnFoodItemEnter(FightBox::ActionBox& box) override;
};

class WeaponItemBox : public FightBox::ActionBox, public FightGameContainerUser {
public:
    ENGINE_TYPE_NAME(WeaponItemBox)
    std::shared_ptr<FightWeaponItemConfig> itemConfig;
    void SetItemConfig(std::shared_ptr<FightWeaponItemConfig> config) { itemConfig = std::move(config); }

protected:
    void AssignBoxType() override { actionBoxType = FightBox::EActionBoxType::WeaponItem; }
};

class FoodItemBox : public FightBox::ActionBox, public FightGameContainerUser {
public:
    ENGINE_TYPE_NAME(FoodItemBox)
    std::shared_ptr<FightFoodItemConfig> itemConfig;
    void SetItemConfig(std::shared_ptr<FightFoodItemConfig> config) { itemConfig = std::move(config); }

protected:
    void AssignBoxType() override { actionBoxType = FightBox::EActionBoxType::FoodItem; }
};

// ---------------------------------------------------------------- mover

class FightSpineFreeMoverController : public Common::Characters::Mover::DefaultSpineFreeMoverController {
public:
    ENGINE_TYPE_NAME(FightSpineFreeMoverController)
    void SetSpeed(float speed) { SetMoveSpeed(speed); }
};

// ---------------------------------------------------------------- fighters

class FightActorController : public Common::Characters::Base::BaseAdamMainActorController, public FightGameContainerUser {
public:
    ENGINE_TYPE_NAME(FightActorController)

    // Scene data.
    engine::Ref<FightBox::AttackBox> mainAttackBox;
    engine::Ref<FightBox::AttackBox> otherHandAttackBox;
    bool isEnemy = false;
    bool isCarryingWeapon = false;
    const engine::Prefab* stateTextPrefab = nullptr;

    // Set up.
    engine::Ref<FightBox::InteractableBox> interactableBox;
    std::vector<engine::Ref<FightBox::HitBox>> hitBoxes;
    engine::Ref<ActorIdentity> identity;
    std::shared_ptr<FightCharacterConfig> config;
    std::shared_ptr<ActorProperty> property;
    PlayerInputInfo inputInfo;
    bool hasCharacterData = false;
    bool isInvincibility = false;
    bool isDead = false;
    ActorStateMachine stateMachine;

    void InitializeCharacterData(std::shared_ptr<FightCharacterConfig> characterConfig);
    void ReInitialize();
    void SwitchState(EActorState id, const StateArgs& args = {});
    EActorState GetCurrentStateType() const { return static_cast<EActorState>(stateMachine.GetCurrentStateId()); }
    void OnStateInputMove(const engine::Vector2& move) { stateMachine.OnInputMove(move); }
    void OnStateInputInteractionUp(const PlayerInputInfo& info) { stateMachine.OnInputInteractionUp(info); }
    void StopStateMachine() { stateMachine.Stop(); }
    // The clip's length in seconds at speed 1 (0, playing nothing, without a skeleton).
    float PlayDefaultAnimation(const std::string& name, float timeScale, bool loop, bool instantly);
    float PlayAttackAnimation(const std::string& name, float timeScale) { return PlayDefaultAnimation(name, timeScale, false, false); }
    void ExecuteMove(const engine::Vector2& move, float speed);
    engine::Rigidbody2D* ExecuteGetRigidBody() const;
    engine::Vector2 ExecuteGetRigidBody2DVelocity() const;
    engine::SkeletonAnimation* ExecuteGetSkeletonAnimation() const;
    EFightDirection ExecuteGetDirection() const;
    void SetSpineFaceDirection(EFightDirection direction);
    void SetSkinAction(const std::string& suffix);
    void ExecuteHide() { gameObject().SetActive(false); }
    void SetAttackBoxes(bool active, EActorState stateType, int damage, bool otherHand);
    void SetAllAttackBox(bool active);
    void SetAllHitBox(bool active);
    void SetAllInteractableBox(bool active);
    void SetScaleAttackBoxes(float width, float height, bool otherHand);
    void SetScaleHitBoxes(float width, float height);
    void SetColorHitBoxes(float r, float g, float b, float a);
    void SetAlphaAttackBoxes(float alpha, bool otherHand);
    ActorProperty* GetActorProperty() const { return property.get(); }
    FightGameModel* FightModel() { return FightGameContainer::LiveModel(); }

    // Damage and death (public for the fight's tests).
    void OnAttackFrame(const FightBox::AttackFrame& frame);
    bool ApplyDamage(const FightBox::AttackFrame& frame);
    void MarkDead();
    bool IsListeningAttackFrames() const { return listening_; }

    void Update() override;
    void FixedUpdate() override;
    void PerformInteraction() override {}

protected:
    void InitActor() override;
    virtual void RegisterStates() = 0;
    // Keeps the hand boxes on the side the figure faces.
    void PlaceHandBoxes();

private:
    void SetUpActionBoxes();
    void SetUpStateMachine();
    void ListenAttackFrames();
    void StopListeningAttackFrames();

    MorvLib::Module::SimpleEvent::SimpleEvent<Common::Fight::Event::NotifyAttackFrameArgs> attackFrameListener_;
    bool listening_ = false;
    bool boxesCollected_ = false;
    float mainHandX_ = 0, otherHandX_ = 0;
};

class FightHeroActorController : public FightActorController {
public:
    ENGINE_TYPE_NAME(FightHeroActorController)
    int interactableLayerMask = 0;
    engine::Vector2 pickUpBoxSize{3.23f, 0.57f};
    engine::Vector2 lastMoveInput;

    void PerformMove(engine::Vector2 direction) override { HandleMoveInput(direction); }
    void OnStartPerformInteraction(bool isPressed) override { HandleAttackButton(isPressed); }

    void HandleMoveInput(const engine::Vector2& move);
    void HandleAttackButton(bool pressed);
    bool TryPickUpItem();
    void PickUpItem(FightBox::ActionBox& box);
    void EquipWeapon(WeaponItemBox& box);
    void ConsumeFood(FoodItemBox& box);
    bool IsHolding() const { return holdRemaining_ >= 0.0f; }
    void Update() override;

protected:
    void InitActor() override;
    void RegisterStates() override;

private:
    void ProcessAttackButton(bool pressed);
    void OnHoldElapsed();
    // The hold routine: real seconds left until its one check; below 0 when none runs.
    float holdRemaining_ = -1.0f;
};

class EnemyStrategyAI;

class FightEnemyActorController : public FightActorController {
public:
    ENGINE_TYPE_NAME(FightEnemyActorController)
    int interactableLayerMask = 0;
    engine::Vector2 pickUpBoxSize{3.23f, 0.57f};
    const engine::Prefab* aiTextPrefab = nullptr;

    FightEnemyActorController();
    ~FightEnemyActorController() override;
    void Awake() override;
    void PerformMove(engine::Vector2) override {}
    void OnStartPerformInteraction(bool) override {}
    bool RunAiStrategy(const std::string& name, int stateId, const std::vector<std::any>& args);
    EnemyStrategyAI* StrategyAi() const { return strategyAi_.get(); }
    void Update() override;

protected:
    void InitActor() override;
    void RegisterStates() override;

private:
    std::unique_ptr<EnemyStrategyAI> strategyAi_;
};

}  // namespace Codes::Levels::L044::Fight
