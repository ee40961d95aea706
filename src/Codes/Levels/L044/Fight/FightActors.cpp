/*
 * Builds and drives the hero and the enemies of a fight, each around its own state machine.
 * ReInitialize gives a fighter its identity, boxes and states and then listens for attack frames,
 * which are matched by entity id to show a landed hit or to take damage. The hero turns presses,
 * releases and hold time into state changes, while an enemy takes its orders from a strategy AI.
 * The states act back on the figure through the shared operations for animation, movement and
 * boxes.
 */
#include "Codes/Levels/L044/Fight/FightActors.h"

#include <cmath>

#include "Codes/Levels/Common/Fight/Actor/ActorStateDisplay.h"
#include "Codes/Levels/Common/Fight/Command/AttackFrameCommand.h"
#include "Codes/Levels/L044/Fight/EnemyStrategyAI.h"
#include "Codes/Levels/L044/Fight/FightStates.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "Brinvale/Constants/LayerConstants.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L044::Fight {

namespace Mvc = MorvLib::MVCContainer;
using Common::Fight::Event::NotifyAttackFrameArgs;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

// ---------------------------------------------------------------- boxes

bool FightAttackBox::IsInAttackRange(int stateType, const engine::Vector3& attacker, const engine::Vector3& target) {
    // Only the height gap counts here, not x or z. With y at 1.0 and 2.2 the gap is 1.2, which a
    // heavy attack reaches and a light one doesn't.
    const float dy = std::fabs(attacker.y - target.y);
    switch (static_cast<EActorState>(stateType)) {
        case EActorState::BoxLightAttack:
        case EActorState::BoxLightAttackFinisher: return dy <= 0.8f;
        case EActorState::BoxHeavyAttack: return dy <= 1.65f;
        default: return false;
    }
}

void FightAttackBox::OnAttackHit(const FightBox::AttackFrame& frame) {
    // Without a live model the hit is dropped and no command is sent.
    if (!FightGameContainer::LiveModel()) return;
    Send<Common::Fight::Command::AttackFrameCommand>(frame);
}

void FightInteractableBox::OnWeaponItemEnter(FightBox::ActionBox& box) {
    // Another kind of box leaves both boxes as they are; a weapon switches both off.
    if (!dynamic_cast<WeaponItemBox*>(&box)) return;
    SetBoxActive(false);
    box.SetBoxActive(false);
}

void FightInteractableBox::OnFoodItemEnter(FightBox::ActionBox& box) {
    if (!dynamic_cast<FoodItemBox*>(&box)) return;
    SetBoxActive(false);
    box.SetBoxActive(false);
}

// ---------------------------------------------------------------- set-up

void FightActorController::InitializeCharacterData(std::shared_ptr<FightCharacterConfig> characterConfig) {
    config = std::move(characterConfig);
    // A fresh property is made even for a null config; it then keeps its default values.
    property = std::make_shared<ActorProperty>();
    if (config) {
        property->hp.SetValue(config->hp);
        property->attackPower.SetValue(config->attackPower);
        property->moveSpeed.SetValue(config->moveSpeed);
        property->chargeMoveSpeed.SetValue(config->chargeMoveSpeed);
    }
    // HandleMoveInput and HandleAttackButton do nothing while this is false. ProcessAttackButton
    // reads config directly and relies on that check.
    hasCharacterData = config != nullptr;
}

void FightActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    ReInitialize();
}

// Can run again on the same fighter: boxes are collected once, states are rebuilt, and a fighter
// that stopped listening at its death listens again. The identity comes first because the boxes
// are given it. Hp isn't touched here; InitializeCharacterData sets it.
void FightActorController::ReInitialize() {
    identity = gameObject().GetComponent<ActorIdentity>();
    if (!identity) identity = &gameObject().AddComponent<ActorIdentity>();
    identity->SetIdentity(gameObject().name(), isEnemy);
    SetUpActionBoxes();
    SetUpStateMachine();
    isInvincibility = false;
    isDead = false;
    ListenAttackFrames();
    gameObject().SetActive(true);
}

void FightActorController::SetUpActionBoxes() {
    if (!boxesCollected_) {
        boxesCollected_ = true;
        // Only the first interactable box found is kept.
        for (auto* box : gameObject().GetComponentsInChildren<FightBox::InteractableBox>(true)) {
            interactableBox = box;
            break;
        }
        for (auto* box : gameObject().GetComponentsInChildren<FightBox::HitBox>(false)) hitBoxes.emplace_back(box);
        std::vector<FightBox::ActionBox*> all;
        if (interactableBox) all.push_back(interactableBox.get());
        for (auto& hit : hitBoxes) all.push_back(hit.get());
        if (mainAttackBox) all.push_back(mainAttackBox.get());
        if (otherHandAttackBox) all.push_back(otherHandAttackBox.get());
        for (auto* box : all) {
            box->SetIdentity(*identity);
            box->SetDebugMode(true);
        }
        // Stays off without harm to picking up, since TryPickUpItem uses only the box's position
        // for its own overlap query.
        if (interactableBox) interactableBox->SetBoxActive(false);
        // Kept without sign, so that PlaceHandBoxes can mirror the box to either side.
        if (mainAttackBox) mainHandX_ = std::fabs(mainAttackBox->transform().localPosition().x);
        if (otherHandAttackBox) otherHandX_ = std::fabs(otherHandAttackBox->transform().localPosition().x);
    } else {
        // The id may have changed with the object's name.
        for (auto& hit : hitBoxes)
            if (hit) hit->SetIdentity(*identity);
        if (mainAttackBox) mainAttackBox->SetIdentity(*identity);
        if (otherHandAttackBox) otherHandAttackBox->SetIdentity(*identity);
    }
    // Runs on every set-up, so a restarted fighter has no attack box left on and can be hit again.
    SetAllAttackBox(false);
    SetAllHitBox(true);
}

void FightActorController::SetUpStateMachine() {
    // The old states are stopped and cleared first, so a second set-up doesn't add to them. Idle
    // must be registered before the machine starts in it.
    stateMachine.Stop();
    stateMachine.ClearStates();
    RegisterStates();
    stateMachine.StartMachine<EActorState>(static_cast<int>(EActorState::Idle), {});
    stateMachine.Resume();
    auto* display = gameObject().GetComponentInChildren<Common::Fight::Actor::ActorStateDisplay>(true);
    // A display found among the children is used again, so repeated set-ups don't pile up debug
    // objects.
    if (!display) display = &engine::GameObject::Create("_[StateDebugObject]", &transform()).AddComponent<Common::Fight::Actor::ActorStateDisplay>();
    display->SetDebugMode(true);
    // The property is passed as a getter, not as an object, because InitializeCharacterData
    // replaces the object.
    display->BindDisplay(stateTextPrefab, &stateMachine, [this] { return GetActorProperty(); }, isEnemy);
}

void FightActorController::ListenAttackFrames() {
    // Guards against a second registration, which would handle each attack frame twice.
    if (listening_) return;
    auto* container = Container();
    // listening_ stays false here, so a later call can still register.
    if (!container) return;
    attackFrameListener_ = SimpleEvent<NotifyAttackFrameArgs>::Create(
        this, [this](Sender, const NotifyAttackFrameArgs& args) { OnAttackFrame(args.attackFrame); });
    Mvc::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(*this, attackFrameListener_);
    listening_ = true;
}

void FightActorController::StopListeningAttackFrames() {
    if (!listening_) return;
    listening_ = false;
    // With no live model the unregistering is skipped, but the flag is already cleared, so
    // ListenAttackFrames can register again.
    if (FightGameContainer::LiveModel()) Mvc::ModelViewControllerExtension::UnRegisterEvent(*this, attackFrameListener_);
}

// ---------------------------------------------------------------- operations

void FightActorController::SwitchState(EActorState id, const StateArgs& args) { stateMachine.ChangeState(static_cast<int>(id), args); }

float FightActorController::PlayDefaultAnimation(const std::string& name, float timeScale, bool loop, bool instantly) {
    auto* mover = moverController.get();
    auto* spine = mover ? mover->spineController.get() : nullptr;
    // Without a skeleton nothing plays and the caller gets 0.
    if (!spine || !spine->skeletonAnimation) return 0.0f;
    return spine->ForcePlayAnimationByTrack(name, 0, timeScale, loop, instantly, true);
}

void FightActorController::ExecuteMove(const engine::Vector2& move, float speed) {
    auto* mover = dynamic_cast<FightSpineFreeMoverController*>(moverController.get());
    // A mover of another type is left alone, and neither speed nor move is applied.
    if (!mover) return;
    mover->SetSpeed(speed);
    mover->Move(move);
}

engine::Rigidbody2D* FightActorController::ExecuteGetRigidBody() const {
    auto* mover = moverController.get();
    return mover ? mover->GetRigidBody2D() : nullptr;
}

engine::Vector2 FightActorController::ExecuteGetRigidBody2DVelocity() const {
    auto* body = ExecuteGetRigidBody();
    return body ? body->velocity() : engine::Vector2::zero();
}

engine::SkeletonAnimation* FightActorController::ExecuteGetSkeletonAnimation() const {
    auto* mover = moverController.get();
    auto* spine = mover ? mover->spineController.get() : nullptr;
    return spine ? spine->skeletonAnimation.get() : nullptr;
}

EFightDirection FightActorController::ExecuteGetDirection() const {
    auto* mover = moverController.get();
    auto* spine = mover ? mover->spineController.get() : nullptr;
    // Without a spine the answer is Left, the way the art faces.
    if (!spine) return EFightDirection::Left;
    return spine->FacingDirection() == Common::Characters::Spine::SpineBaseController::Direction::Right ? EFightDirection::Right
                                                                                                      : EFightDirection::Left;
}

void FightActorController::SetSpineFaceDirection(EFightDirection direction) {
    auto* mover = moverController.get();
    if (auto* spine = mover ? mover->spineController.get() : nullptr)
        spine->SetFaceDirection(direction == EFightDirection::Right ? Common::Characters::Spine::SpineBaseController::Direction::Right
                                                                    : Common::Characters::Spine::SpineBaseController::Direction::Left);
    // Mirrors the hand boxes at once, so an attack begun before the next Update already reaches to
    // the new side.
    PlaceHandBoxes();
}

void FightActorController::SetSkinAction(const std::string& suffix) {
    auto* mover = moverController.get();
    if (auto* spine = mover ? mover->spineController.get() : nullptr) spine->SetSkinAction(suffix);
}

void FightActorController::SetAttackBoxes(bool active, EActorState stateType, int damage, bool otherHand) {
    FightBox::AttackBox* box = otherHand ? otherHandAttackBox.get() : mainAttackBox.get();
    if (!box) return;
    // State type and damage are set before the box goes on, so a hit reported on activation
    // carries the new values. Switching off zeroes the damage but still records the state type.
    box->SetCurrentStateType(static_cast<int>(stateType));
    box->SetCurrentDamageValue(active ? damage : 0);
    box->SetBoxActive(active);
}

void FightActorController::SetAllAttackBox(bool active) {
    for (auto* box : {mainAttackBox.get(), otherHandAttackBox.get()}) {
        if (!box) continue;
        // Type and damage are cleared even when active is true, so boxes switched on this way
        // carry no damage; SetAttackBoxes is what arms one.
        box->SetCurrentStateType(0);
        box->SetCurrentDamageValue(0);
        box->SetBoxActive(active);
    }
}

void FightActorController::SetAllHitBox(bool active) {
    for (auto& box : hitBoxes)
        if (box) box->SetBoxActive(active);
}

void FightActorController::SetAllInteractableBox(bool active) {
    if (auto* box = interactableBox.get()) box->SetBoxActive(active);
}

void FightActorController::SetScaleAttackBoxes(float width, float height, bool otherHand) {
    if (FightBox::AttackBox* box = otherHand ? otherHandAttackBox.get() : mainAttackBox.get()) box->SetBoxScale(width, height);
}

void FightActorController::SetScaleHitBoxes(float width, float height) {
    for (auto& box : hitBoxes)
        if (box) box->SetBoxScale(width, height);
}

void FightActorController::SetColorHitBoxes(float r, float g, float b, float a) {
    for (auto& box : hitBoxes)
        if (box) box->SetBoxColor(engine::Color(r, g, b, a));
}

void FightActorController::SetAlphaAttackBoxes(float alpha, bool otherHand) {
    if (FightBox::AttackBox* box = otherHand ? otherHandAttackBox.get() : mainAttackBox.get()) box->SetBoxAlpha(alpha);
}

void FightActorController::PlaceHandBoxes() {
    // The art faces left: the hands reach to -x, mirrored when the figure faces right.
    const float sign = ExecuteGetDirection() == EFightDirection::Right ? 1.0f : -1.0f;
    for (auto [box, x] : {std::pair{mainAttackBox.get(), mainHandX_}, std::pair{otherHandAttackBox.get(), otherHandX_}}) {
        if (!box) continue;
        engine::Vector3 p = box->transform().localPosition();
        // With a stored x of 1.2 the box sits at -1.2 facing left and at 1.2 facing right. Height
        // and depth are kept, and the transform is written only when the side changes.
        if (p.x != sign * x) box->transform().SetLocalPosition({sign * x, p.y, p.z});
    }
}

// ---------------------------------------------------------------- damage

void FightActorController::OnAttackFrame(const FightBox::AttackFrame& frame) {
    if (!identity) return;
    // The attacker's own feedback: its hit boxes turn cyan and its main attack box goes to 0.75
    // alpha. Returning here also means that a fighter takes no damage from its own frame.
    if (frame.sourceEntityID == identity->entityID) {
        SetColorHitBoxes(0, 1, 1, 1);
        SetAlphaAttackBoxes(0.75f, false);
        return;
    }
    // Invincibility blocks the colour change, the damage and the hit state alike.
    if (frame.targetEntityID != identity->entityID || isInvincibility) return;
    switch (static_cast<EActorState>(frame.stateType)) {
        case EActorState::BoxHeavyAttack:
            SetColorHitBoxes(1, 0, 0, 1);
            // ApplyDamage returns true for a dead fighter, so only a survivor is knocked down. The
            // frame goes along as the state's argument.
            if (!ApplyDamage(frame)) SwitchState(EActorState::HitHardKnockdown, {frame});
            return;
        case EActorState::BoxLightAttack:
        case EActorState::BoxLightAttackFinisher: {
            // The finisher lands as a punch does.
            SetColorHitBoxes(1, 0, 0, 1);
            if (ApplyDamage(frame)) return;
            const EActorState now = GetCurrentStateType();
            // A light hit doesn't break off a heavy attack or a knockdown, though its damage has
            // already been taken.
            if (now != EActorState::BoxHeavyAttack && now != EActorState::HitHardKnockdown) SwitchState(EActorState::HitStun, {frame});
            return;
        }
        default: return;
    }
}

bool FightActorController::ApplyDamage(const FightBox::AttackFrame& frame) {
    // A fighter already dead counts as killed, so the caller starts no hit state and MarkDead
    // doesn't run a second time.
    if (isDead) return true;
    // Without a property there is no hp to lose, but false still lets the hit state play.
    if (!property) return false;
    property->hp.SetValue(property->hp.Value() - frame.damageValue);
    // With 10 hp, a damage of 9 leaves 1 and returns false; a damage of 12 gives -2, which is set
    // to 0 before the fighter is marked dead.
    if (property->hp.Value() > 0) return false;
    property->hp.SetValue(0);
    MarkDead();
    return true;
}

void FightActorController::MarkDead() {
    isDead = true;
    // A dead fighter hears no more attack frames until ReInitialize registers it again.
    StopListeningAttackFrames();
    if (auto* model = FightModel()) model->enemyCounter.SetValue(model->enemyCounter.Value() - 1);
    // A fighter killed while it stands, walks, picks up or holds a weapon dies at once; the
    // attack and hit states end into Die by themselves.
    switch (GetCurrentStateType()) {
        case EActorState::Idle:
        case EActorState::Move:
        case EActorState::ItemInteraction:
        case EActorState::WeaponLightAttack:
        case EActorState::WeaponHeavyAttack: SwitchState(EActorState::Die); break;
        default: break;
    }
}

// ---------------------------------------------------------------- frames

void FightActorController::Update() {
    PlaceHandBoxes();
    // Unscaled time keeps the states running at full pace when the time scale changes; FixedUpdate
    // passes the physics step instead.
    stateMachine.Tick(engine::Time::unscaledDeltaTime());
}

void FightActorController::FixedUpdate() { stateMachine.FixedTick(engine::Time::fixedDeltaTime()); }

// ---------------------------------------------------------------- hero

void FightHeroActorController::InitActor() {
    interactableLayerMask = Brinvale::Constants::LayerMaskValue::Interactables;
    // The character data is loaded before the base set-up, which starts the Idle state and binds
    // the display.
    if (auto* model = FightGameContainer::StartingModel()) {
        auto game = model->GetGameConfig();
        if (game && game->heroConfig) InitializeCharacterData(game->heroConfig);
    }
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
        SwitchInputEnabled(true);
    }
    FightActorController::InitActor();
}

void FightHeroActorController::RegisterStates() {
    // The cast makes the argument a pointer to the shared base, so hero and enemies hand the same
    // state classes the same type.
    const StateArgs self{static_cast<FightActorController*>(this)};
    stateMachine.RegisterState(std::make_shared<IdleState>(), self);
    stateMachine.RegisterState(std::make_shared<MoveState>(), self);
    stateMachine.RegisterState(std::make_shared<ItemInteractionState>(), self);
    stateMachine.RegisterState(std::make_shared<BoxLightAttackState>(), self);
    stateMachine.RegisterState(std::make_shared<BoxLightAttackFinisherState>(), self);
    stateMachine.RegisterState(std::make_shared<BoxHeavyAttackState>(), self);
    stateMachine.RegisterState(std::make_shared<BoxHeavyAttackChargeState>(), self);
    stateMachine.RegisterState(std::make_shared<WeaponLightAttackState>(), self);
    stateMachine.RegisterState(std::make_shared<WeaponHeavyAttackState>(), self);
    stateMachine.RegisterState(std::make_shared<HitStunState>(), self);
    stateMachine.RegisterState(std::make_shared<HitHardKnockdownState>(), self);
    stateMachine.RegisterState(std::make_shared<DieState>(), self);
}

void FightHeroActorController::HandleMoveInput(const engine::Vector2& move) {
    if (!hasCharacterData) return;
    EActorState s = GetCurrentStateType();
    if (s == EActorState::None || s == EActorState::Die) return;
    if (s == EActorState::Idle) {
        SwitchState(EActorState::Move);
        // Read again after the switch, so the input that ended Idle is also delivered as the first
        // move.
        s = GetCurrentStateType();
    }
    if (s == EActorState::Move || s == EActorState::BoxHeavyAttackCharge) {
        OnStateInputMove(move);
        // Remembered only when a state took the move; OnHoldElapsed passes it to the charge
        // attack.
        lastMoveInput = move;
    }
}

void FightHeroActorController::HandleAttackButton(bool pressed) {
    if (!hasCharacterData) return;
    const EActorState s = GetCurrentStateType();
    if (s == EActorState::None || s == EActorState::Die) return;
    if (pressed) {
        // Emptied on each press, so if the press is spent on an item or refused by CanPressAttack,
        // its release finds no press time and is ignored.
        inputInfo = PlayerInputInfo{};
        if (s == EActorState::Idle && TryPickUpItem()) return;
    }
    ProcessAttackButton(pressed);
}

void FightHeroActorController::ProcessAttackButton(bool pressed) {
    if (pressed) {
        if (!FightStateJudgeUtility::CanPressAttack(GetCurrentStateType())) return;
        inputInfo.pressedDownTime = engine::Time::unscaledTime();
        const float interval = isCarryingWeapon ? config->weaponLightAttackTimeInterval : config->lightAttackTimeInterval;
        // With an interval of 0.3 s, for example, the hold elapses in the first Update after more
        // than 0.35 s.
        holdRemaining_ = interval + 0.05f;
        return;
    }
    if (inputInfo.pressedDownTime == 0.0f) return;
    // A negative value means that no hold is running, so a release before the time is up cancels
    // the heavy attack.
    holdRemaining_ = -1.0f;
    inputInfo.pressedUpTime = engine::Time::unscaledTime();
    inputInfo.pressedDuration = inputInfo.pressedUpTime - inputInfo.pressedDownTime;
    const EActorState s = GetCurrentStateType();
    if (!FightStateJudgeUtility::CanReleaseAttack(s)) return;
    // During a heavy attack or its charge the release goes to that state. From another state that
    // allows it, the light attack is entered first and then receives the release.
    if (s != EActorState::BoxHeavyAttack && s != EActorState::BoxHeavyAttackCharge) SwitchState(EActorState::BoxLightAttack);
    OnStateInputInteractionUp(inputInfo);
}

void FightHeroActorController::OnHoldElapsed() {
    holdRemaining_ = -1.0f;
    // A hold that runs out after the fighter has left Idle and Move, for example through a hit,
    // starts nothing.
    if (!FightStateJudgeUtility::IsIdleOrMove(GetCurrentStateType())) return;
    if (isCarryingWeapon)
        SwitchState(EActorState::WeaponHeavyAttack);
    else
        SwitchState(EActorState::BoxHeavyAttackCharge, {lastMoveInput});
}

void FightHeroActorController::Update() {
    // Counted before the base Update, so a state entered by the hold is ticked in the same frame.
    if (holdRemaining_ >= 0.0f) {
        holdRemaining_ -= engine::Time::unscaledDeltaTime();
        if (holdRemaining_ < 0.0f) OnHoldElapsed();
    }
    FightActorController::Update();
}

bool FightHeroActorController::TryPickUpItem() {
    auto* box = interactableBox.get();
    if (!box) return false;
    const engine::Vector3 at = box->transform().position();
    // The query returns a single collider, so at most one item is taken per press. If it isn't a
    // weapon or food, the press goes on as an attack.
    engine::Collider2D* hit = engine::Physics2D::OverlapBox({at.x, at.y}, pickUpBoxSize, 0.0f, interactableLayerMask);
    if (!hit) return false;
    auto* item = hit->gameObject().GetComponent<FightBox::ActionBox>();
    if (!item) return false;
    if (item->actionBoxType != FightBox::EActionBoxType::WeaponItem && item->actionBoxType != FightBox::EActionBoxType::FoodItem) return false;
    PickUpItem(*item);
    return true;
}

void FightHeroActorController::PickUpItem(FightBox::ActionBox& box) {
    if (auto* weapon = dynamic_cast<WeaponItemBox*>(&box)) {
        EquipWeapon(*weapon);
    } else if (auto* food = dynamic_cast<FoodItemBox*>(&box)) {
        ConsumeFood(*food);
    }
}

void FightHeroActorController::EquipWeapon(WeaponItemBox& box) {
    box.CloseColliderFadeOut(0.5f);
    box.ShowLocalMoveUpAnim(3.0f, 0.5f);
    const auto& item = box.itemConfig;
    // Added to the current power: 10 with a power-up of 5 gives 15.
    if (item && property) property->attackPower.SetValue(property->attackPower.Value() + item->powerUp);
    // Set before the switch, so the ItemInteraction state already finds the fighter armed when it
    // is entered.
    isCarryingWeapon = true;
    SwitchState(EActorState::ItemInteraction, {true, item ? item->weaponName : std::string()});
}

// Unlike a weapon, food starts no ItemInteraction state; the hero stays in its current one.
void FightHeroActorController::ConsumeFood(FoodItemBox& box) {
    box.CloseColliderFadeOut(0.5f);
    box.ShowLocalMoveUpAnim(3.0f, 0.5f);
    // Requiring hp above 0 keeps food from reviving a dead hero.
    if (property && box.itemConfig && property->hp.Value() > 0) property->hp.SetValue(property->hp.Value() + box.itemConfig->hpRecovery);
}

// ---------------------------------------------------------------- enemy

FightEnemyActorController::FightEnemyActorController() { isSetMainActor = false; }
// Defined here, where EnemyStrategyAI is a complete type, because a std::unique_ptr to it needs
// that to delete it.
FightEnemyActorController::~FightEnemyActorController() = default;

void FightEnemyActorController::Awake() {
    // Set once more before the base Awake, so a value written since the constructor doesn't reach
    // it.
    isSetMainActor = false;
    FightActorController::Awake();
}

void FightEnemyActorController::InitActor() {
    interactableLayerMask = Brinvale::Constants::LayerMaskValue::Interactables;
    FightActorController::InitActor();
    // Created after the base set-up, because the strategies switch states on a machine that must
    // already be running. Starting Patrol also takes the first hp reading and looks up the hero.
    strategyAi_ = std::make_unique<EnemyStrategyAI>(this);
    strategyAi_->StartStrategy("Patrol");
}

void FightEnemyActorController::RegisterStates() {
    // The set is smaller than the hero's: no light-attack finisher and no heavy-attack charge.
    const StateArgs self{static_cast<FightActorController*>(this)};
    stateMachine.RegisterState(std::make_shared<IdleState>(), self);
    stateMachine.RegisterState(std::make_shared<MoveState>(), self);
    stateMachine.RegisterState(std::make_shared<ItemInteractionState>(), self);
    stateMachine.RegisterState(std::make_shared<BoxLightAttackState>(), self);
    stateMachine.RegisterState(std::make_shared<BoxHeavyAttackState>(), self);
    stateMachine.RegisterState(std::make_shared<WeaponLightAttackState>(), self);
    stateMachine.RegisterState(std::make_shared<WeaponHeavyAttackState>(), self);
    stateMachine.RegisterState(std::make_shared<HitStunState>(), self);
    stateMachine.RegisterState(std::make_shared<HitHardKnockdownState>(), self);
    stateMachine.RegisterState(std::make_shared<DieState>(), self);
}

bool FightEnemyActorController::RunAiStrategy(const std::string& name, int stateId, const std::vector<std::any>& args) {
    // Also false while the AI hasn't been created yet.
    return strategyAi_ && strategyAi_->RunStrategy(name, stateId, args);
}

void FightEnemyActorController::Update() {
    // The state machine ticks first, so the strategy judges the state as it stands after this
    // frame's tick.
    FightActorController::Update();
    if (strategyAi_) strategyAi_->Tick(engine::Time::unscaledDeltaTime());
}

}  // namespace Codes::Levels::L044::Fight
