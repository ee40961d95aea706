#pragma once
// Mom's side of the battle: her health and mana and their bars, her strikes and her two phases.
// It lives on the object of the battle menu and of Adam's fighter.
//
// Her mana charges 1.5 a second while GameState is Rpg (not between her phases); each time it
// passes manaMax she strikes and it starts from 0 again: a random text in the parents' bubble,
// attackAmount on Adam (flagged as a second-phase hit in her second phase), her attacking pose
// for 2 s. Each battle refills her health and empties her mana; her phase is never reset.
//
// A hit from Adam raises the hit feedback, makes Mom and Dad recoil (1 unit right over 0.3 s,
// back 0.1 s later; not while she strikes) and lowers her health by the hit's damage, by 0.01 in
// her second phase. Her health is not clamped above. The first time it falls below 0 (exactly 0
// keeps her first phase) the bar hides and she pauses (LostFirst: no charge, no strikes) for
// 5 s; then her bar shows in secondPhaseHealthBarColor and grows from its narrowest to full over
// 1 s, her health is full again, her second phase begins and "L028_A3" is unlocked. From then on
// Adam can no longer flee and only his defeat ends the battle.
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L028::Container::ViewController {

class AdamTurnBaseController;
class MomDadController;

class MomTurnBaseController : public WaitForParentsLectureViewController {
public:
    ENGINE_TYPE_NAME(MomTurnBaseController)

    enum class EMomPhase { FirstPhase = 0, LostFirst = 1, SecondPhase = 2 };

    static constexpr float kManaPerSecond = 1.5f;
    static constexpr float kSecondPhaseDamage = 0.01f;
    static constexpr float kPauseBetweenPhases = 5.0f;
    static constexpr float kRefillTime = 1.0f;
    static constexpr float kAttackTime = 2.0f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> healthBar;
    engine::Ref<engine::SpriteRenderer> manaBar;
    engine::Ref<Common::Bubbles::BaseMangaBubble> talkingBubble;
    engine::Ref<MomDadController> momDadController;
    engine::Ref<engine::Transform> momDad;
    float healthMax = 8.0f;
    float manaMax = 3.0f;
    float attackAmount = 2.0f;
    engine::Color secondPhaseHealthBarColor{0.6f, 0.2f, 0.8f, 1.0f};
    float currentHealth = 0.0f;
    float currentMana = 0.0f;
    // Internal.
    const float minBarWidth = 0.5f;
    const float fullBarWidth = 15.37f;
    bool isFighting = false;
    bool isAttacking = false;
    EMomPhase phase = EMomPhase::FirstPhase;
    engine::Ref<AdamTurnBaseController> adamTurnBase;

    void Start() override;
    void Update() override;

    void TakeDamage(float damage);
    bool HasLostFirstPhase() const { return phase != EMomPhase::FirstPhase; }

    // The steps (public for tests).
    void OnGameStateChanged(EGameState state);
    void ChargeMana(float deltaTime);
    void Attack();
    void EndAttack();
    void SetHealth(float value);
    void LoseFirstPhase();
    void StartSecondPhase();
    void EnterSecondPhase();
    void SetHealthBarWidth(float width);
    // A bar's width for a value: max(minBarWidth, value / maximum x fullBarWidth).
    float BarWidth(float value, float maximum) const;
};

}  // namespace Codes::Levels::L028::Container::ViewController
