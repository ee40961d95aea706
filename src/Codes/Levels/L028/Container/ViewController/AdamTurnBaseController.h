#pragma once
// Adam's side of the battle against Mom: his health and mana and their bars, the action buttons'
// tint, the four actions the battle menu picks (attack, defend, the item bag, flee), the three
// items and Mom's hits on him. It lives on the object of the battle menu and of Mom's fighter.
//
// Mana charges 1.5 a second while GameState is Rpg and is not clamped (the last step can pass
// manaMax by one frame's gain); it is ready at manaMax or more. While it charges the action
// buttons are tinted grey, once full white (the tint tween restarts every frame). Each battle
// (GameState Rpg) starts with full health, empty mana, the base attack and defence and no bonus
// signs; the shield stays as it was.
//
// Actions: the bag cell (x 0, y not 0) opens the item bag and spends nothing; any other cell
// spends the mana (the buttons turn grey 0.3 s later): (0, 0) attacks (Adam's bubble of random
// symbols for 1.5 s, attackAmount on Mom), (1, 0) defends (raises the shield; with the shield up
// it only shakes the shield icon), (1, -1) flees (back to Phone while Mom is in her first phase;
// later nothing). An item (0 heal, 1 attack bonus, 2 defend bonus, any other index none) always
// ends the turn (FinishAction: the bag closes, the mana empties). A bonus multiplies its amount
// by 1.5 and shows its next sign, at most three times a battle (up to 3.375 x the base); a fourth
// only plays its effect.
//
// A hit (TakeDamage) plays the splash; with the shield up it breaks the shield and, unless the
// hit is one of Mom's second phase, is divided by defendAmount. A second-phase hit counts three
// times. Health is clamped to healthMax; below 0 (exactly 0 is not) the battle is lost: the bar
// hides, the turn ends, GameState Default, then NotifyLoseFightArgs.
//
// defendAmount must be above 0: a scene value of 0 or less is logged at start and replaced by 1
// (the shield then breaks without reducing the hit), so no hit is ever divided by 0.
#include <string>
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L028::Container::ViewController {

class MomTurnBaseController;

class AdamTurnBaseController : public WaitForParentsLectureViewController {
public:
    ENGINE_TYPE_NAME(AdamTurnBaseController)

    static constexpr float kManaPerSecond = 1.5f;
    static constexpr float kBonusFactor = 1.5f;
    static constexpr int kMaxBonusCount = 3;
    static constexpr const char* healthBonusState = "ANM_ItemEffects_HealthBonus";
    static constexpr const char* attackBonusState = "ANM_ItemEffects_AttackBonus";
    static constexpr const char* defendBonusState = "ANM_ItemEffects_DefendBonus";

    // Scene data.
    engine::Ref<engine::SpriteRenderer> healthBar;
    engine::Ref<engine::SpriteRenderer> manaBar;
    engine::Ref<engine::SpriteRenderer> defenceShieldRenderer;
    engine::Ref<Common::Bubbles::BaseMangaBubble> talkingBubble;
    engine::Ref<engine::WorldText> bubbleText;
    engine::Ref<engine::Transform> shieldIcon;
    engine::Ref<engine::Transform> heartIcon;
    engine::Ref<engine::Transform> inventory;
    engine::Ref<engine::Transform> attackBonusSigns;
    engine::Ref<engine::Transform> defendBonusSigns;
    engine::Ref<engine::Animator> itemEffectsAnimator;
    engine::Ref<engine::Animator> attackSplashAnimator;
    float healthMax = 10.0f;
    float manaMax = 1.5f;
    float attackAmount = 4.0f;
    float healAmount = 3.0f;
    float defendAmount = 2.0f;
    float currentHealth = 0.0f;
    float currentMana = 0.0f;
    // Internal.
    bool isFighting = false;
    bool isShieldUp = false;
    int attackBonusCount = 0;
    int defendBonusCount = 0;
    float baseAttackAmount = 0.0f;
    float baseDefendAmount = 0.0f;
    const float minBarWidth = 0.6f;
    const float fullBarWidth = 9.3f;
    const std::string attackSplashState = "ANM_AttackSplash";
    engine::Vector3 bonusSignScale{1, 1, 1};
    engine::Ref<MomTurnBaseController> momTurnBase;
    std::vector<engine::Ref<engine::SpriteRenderer>> actionButtonRenderers;

    void Start() override;
    void Update() override;

    void AddActionButtonsToList(engine::Transform* attack, engine::Transform* defend, engine::Transform* heal, engine::Transform* flee);
    bool IsAdamManaReady() const { return currentMana >= manaMax; }
    void MakeActionSelection(float x, float y);
    void LaunchInventoryItem(int index);
    void TakeDamage(float damage, bool isSecondPhaseHit);

    // The steps (public for tests).
    void OnGameStateChanged(EGameState state);
    void ChargeMana(float deltaTime);
    void TintActionButtons(const engine::Color& color);
    void SetHealth(float value);
    void LoseFight();
    void FinishAction();
    void PerformAction(EActionType action);
    void Attack();
    void Defend();
    void Flee();
    void UseHealItem();
    void UseAttackBonusItem();
    void UseDefendBonusItem();
    void ResetBonusSigns();
    // A bar's width for a value: max(minBarWidth, value / maximum x fullBarWidth).
    float BarWidth(float value, float maximum) const;

private:
    void OpenInventory();
    void SpendTurn();
    void ShowBonusSign(engine::Transform* signs, int index);
    void SetBarWidth(engine::SpriteRenderer* bar, float value, float maximum) const;
    void PlayItemEffect(const char* state);
};

}  // namespace Codes::Levels::L028::Container::ViewController
