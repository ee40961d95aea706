/*
 * Drives Mom's fighter from a mana charge that releases a strike each time it overflows. Update
 * feeds ChargeMana, which calls Attack, which in turn hits Adam and poses Mom through the parents'
 * controller. Adam's hits come in through TakeDamage and SetHealth, where the first defeat starts
 * a timed chain of LoseFirstPhase, StartSecondPhase and EnterSecondPhase. The phase field gates
 * charging, damage and that chain.
 */
#include "Codes/Levels/L028/Container/ViewController/MomTurnBaseController.h"

#include <algorithm>

#include "Codes/Levels/L028/Container/ViewController/AdamTurnBaseController.h"
#include "Codes/Levels/L028/Container/ViewController/MomDadController.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028::Container::ViewController {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void MomTurnBaseController::Start() {
    currentHealth = healthMax;
    currentMana = 0.0f;
    adamTurnBase = GetComponent<AdamTurnBaseController>();
    WaitForParentsLectureContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
}

void MomTurnBaseController::Update() { ChargeMana(engine::Time::deltaTime()); }

void MomTurnBaseController::OnGameStateChanged(EGameState state) {
    isFighting = state == EGameState::Rpg;
    if (!isFighting) return;
    SetHealth(healthMax);
    currentMana = 0.0f;
    // Redraws the mana bar at once; isFighting must already be set, or ChargeMana would return
    // early.
    ChargeMana(engine::Time::deltaTime());
}

float MomTurnBaseController::BarWidth(float value, float maximum) const {
    // With fullBarWidth 15.37, health 4 of 8 gives 7.685, while 0.1 of 8 gives about 0.19 and is
    // raised to 0.5. A maximum of 0 or less gives the narrowest bar instead of a division by 0.
    const float fraction = maximum > 0.0f ? value / maximum : 0.0f;
    return std::max(minBarWidth, fraction * fullBarWidth);
}

void MomTurnBaseController::SetHealthBarWidth(float width) {
    if (auto* bar = healthBar.get()) bar->SetSize({width, bar->size().y});
}

void MomTurnBaseController::ChargeMana(float deltaTime) {
    if (!isFighting || phase == EMomPhase::LostFirst) return;
    currentMana += deltaTime * kManaPerSecond;
    // At 1.5 a second a manaMax of 3 is passed just after 2 s; the surplus is dropped, not carried
    // over.
    if (currentMana > manaMax) {
        Attack();
        currentMana = 0.0f;
    }
    if (auto* bar = manaBar.get()) bar->SetSize({BarWidth(currentMana, manaMax), bar->size().y});
}

void MomTurnBaseController::Attack() {
    auto* parents = momDadController.get();
    if (parents) parents->GenerateRandomText();
    if (auto* bubble = talkingBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
    if (auto* adam = adamTurnBase.get()) adam->TakeDamage(attackAmount, phase == EMomPhase::SecondPhase);
    isAttacking = true;
    // Comes after Adam's hit: if the scolding has started by then, this call leaves the pose
    // alone.
    if (auto* p = momDadController.get()) p->MomSpineLaunchAttack(true);
    RxTimerExtension::AttachRxTimer(*this, kAttackTime, [this] { EndAttack(); });
}

void MomTurnBaseController::EndAttack() {
    if (auto* bubble = talkingBubble.get()) bubble->HideBubble(0.0f, true);
    isAttacking = false;
    if (auto* parents = momDadController.get()) parents->MomSpineLaunchAttack(false);
}

void MomTurnBaseController::TakeDamage(float damage) {
    SendWhileLive(Command::HurtEffectCommand(false));
    if (!isAttacking) {
        if (auto* figures = momDad.get()) {
            const float x = figures->localPosition().x;
            engine::Ref<engine::Transform> ref(figures);
            tween::LocalMoveX(*figures, x + 1.0f, 0.3f).SetEase(engine::Ease::InSine).OnComplete(*this, [ref, x] {
                if (auto* f = ref.get()) tween::LocalMoveX(*f, x, 0.3f).SetDelay(0.1f).SetEase(engine::Ease::InSine);
            });
        }
    }
    // With health 8 and hits of 4, the second hit leaves exactly 0 and only the third, at -4, ends
    // the first phase.
    SetHealth(currentHealth - (phase == EMomPhase::SecondPhase ? kSecondPhaseDamage : damage));
}

void MomTurnBaseController::SetHealth(float value) {
    currentHealth = value;
    SetHealthBarWidth(BarWidth(currentHealth, healthMax));
    // The phase test lets the defeat happen once; later drops below 0 change only the number and
    // the bar.
    if (currentHealth < 0.0f && phase == EMomPhase::FirstPhase) {
        currentHealth = 0.0f;
        if (auto* bar = healthBar.get()) bar->gameObject().SetActive(false);
        LoseFirstPhase();
    }
}

void MomTurnBaseController::LoseFirstPhase() {
    currentMana = 0.0f;
    // Must run before the phase changes, because ChargeMana returns in LostFirst and the emptied
    // mana bar would not be redrawn.
    ChargeMana(engine::Time::deltaTime());
    phase = EMomPhase::LostFirst;
    RxTimerExtension::AttachRxTimer(*this, kPauseBetweenPhases, [this] { StartSecondPhase(); });
}

void MomTurnBaseController::StartSecondPhase() {
    if (auto* bar = healthBar.get()) {
        bar->gameObject().SetActive(true);
        bar->SetColor(secondPhaseHealthBarColor);
    }
    // Animates the bar's width only; health and phase change in EnterSecondPhase, so charging
    // stays stopped for the 5 s pause plus the 1 s refill.
    tween::Float(minBarWidth, fullBarWidth, kRefillTime, [ref = engine::Ref<MomTurnBaseController>(this)](float width) {
        if (auto* self = ref.get()) self->SetHealthBarWidth(width);
    })
        .SetTarget(*this)
        .OnComplete(*this, [this] { EnterSecondPhase(); });
}

void MomTurnBaseController::EnterSecondPhase() {
    SetHealth(healthMax);
    phase = EMomPhase::SecondPhase;
    UnlockAchievement("L028_A3");
}

}  // namespace Codes::Levels::L028::Container::ViewController
