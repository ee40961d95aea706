/*
 * Runs Adam's side of the turn-based fight: mana that charges each frame, health, the shield,
 * bonuses and the inventory. Entering the Rpg state resets the values and starts the charging.
 * MakeActionSelection then turns a choice into an attack, a defence, a flight or the open bag, and
 * LaunchInventoryItem completes the bag's turn. Each spent turn sets mana back to 0, while hits
 * come in through TakeDamage and end in SetHealth, which can lose the fight.
 */
#include "Codes/Levels/L028/Container/ViewController/AdamTurnBaseController.h"

#include <algorithm>

#include "Codes/Levels/L028/Container/ViewController/MomTurnBaseController.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028::Container::ViewController {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);
const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

void SetShown(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}
}  // namespace

void AdamTurnBaseController::Start() {
    // Written as a negated comparison so that NaN is caught as well as zero and negative values;
    // TakeDamage divides by this amount.
    if (!(defendAmount > 0.0f)) {
        engine::Log::Error(name() + " : defendAmount must be above 0 (it is " + engine::ToText(defendAmount) +
                           "); a hit behind the shield is not reduced");
        defendAmount = 1.0f;
    }
    // Saved after the correction above, since each new fight starts again from these values.
    baseAttackAmount = attackAmount;
    baseDefendAmount = defendAmount;
    if (auto* bag = inventory.get()) {
        tween::Scale(*bag, 0.0f, 0.0f);
        bag->SetLocalScale({0, 0, 0});
        SetShown(bag, false);
    }
    if (auto* shield = defenceShieldRenderer.get()) {
        engine::Color c = shield->color();
        c.a = 0.0f;
        shield->SetColor(c);
    }
    // The scale must be read before ResetBonusSigns sets every sign to zero, or the signs would
    // later grow to nothing. The first attack sign gives the size for both rows.
    if (auto* signs = attackBonusSigns.get(); signs && signs->childCount() > 0) bonusSignScale = signs->GetChild(0)->localScale();
    ResetBonusSigns();
    momTurnBase = GetComponent<MomTurnBaseController>();
    currentHealth = healthMax;
    // Subscribed last, so the handler finds the base amounts and the sign scale already stored.
    WaitForParentsLectureContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
}

void AdamTurnBaseController::Update() {
    if (isFighting) ChargeMana(engine::Time::deltaTime());
}

void AdamTurnBaseController::AddActionButtonsToList(engine::Transform* attack, engine::Transform* defend, engine::Transform* heal,
                                                    engine::Transform* flee) {
    for (engine::Transform* button : {attack, defend, heal, flee}) {
        // A missing button still takes its place in the list as an empty reference, which
        // TintActionButtons skips.
        actionButtonRenderers.emplace_back(button ? button->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr);
    }
}

void AdamTurnBaseController::OnGameStateChanged(EGameState state) {
    // Any state other than Rpg only stops the charging; the values stay as they were until the
    // next fight resets them.
    isFighting = state == EGameState::Rpg;
    if (!isFighting) return;
    currentMana = 0.0f;
    ChargeMana(engine::Time::deltaTime());
    SetHealth(healthMax);
    attackBonusCount = 0;
    defendBonusCount = 0;
    attackAmount = baseAttackAmount;
    defendAmount = baseDefendAmount;
    ResetBonusSigns();
}

void AdamTurnBaseController::ChargeMana(float deltaTime) {
    engine::Color color = kWhite;
    // The test comes before the addition, so the frame that fills the mana still tints the buttons
    // grey and the next one turns them white.
    if (currentMana < manaMax) {
        currentMana += deltaTime * kManaPerSecond;
        SetBarWidth(manaBar.get(), currentMana, manaMax);
        color = kGrey;
    }
    TintActionButtons(color);
}

void AdamTurnBaseController::TintActionButtons(const engine::Color& color) {
    for (auto& ref : actionButtonRenderers) {
        auto* r = ref.get();
        if (!r) continue;
        // The tint is asked for on every frame of a fight, so the earlier colour tween is stopped
        // first and they do not pile up on a renderer.
        tween::Kill(*r);
        tween::ToColor(*r, color, 0.3f);
    }
}

float AdamTurnBaseController::BarWidth(float value, float maximum) const {
    // A maximum of 0 or less counts as an empty bar instead of being divided by. With a full width
    // of 4 and a minimum of 0.2, 25 of 100 gives 1, while 1 of 100 gives 0.04 and is raised to
    // 0.2.
    const float fraction = maximum > 0.0f ? value / maximum : 0.0f;
    return std::max(minBarWidth, fraction * fullBarWidth);
}

void AdamTurnBaseController::SetBarWidth(engine::SpriteRenderer* bar, float value, float maximum) const {
    if (!bar) return;
    bar->SetSize({BarWidth(value, maximum), bar->size().y});
}

void AdamTurnBaseController::SetHealth(float value) {
    // Healing is capped here: 90 plus 30 with a maximum of 100 stays at 100. The loss test below
    // looks at the value passed in, and only one below 0 loses.
    currentHealth = std::min(value, healthMax);
    if (value < 0.0f) {
        currentHealth = 0.0f;
        LoseFight();
    }
    SetBarWidth(healthBar.get(), currentHealth, healthMax);
}

void AdamTurnBaseController::LoseFight() {
    if (auto* bar = healthBar.get()) bar->gameObject().SetActive(false);
    FinishAction();
    SendWhileLive(Command::ChangeGameStateCommand(EGameState::Default));
    SendWhileLive(Command::LoseFightCommand());
}

// Ends a turn taken from the bag and also closes the bag on a loss. The bag is hidden only when
// its shrinking is done, so the tween can be seen.
void AdamTurnBaseController::FinishAction() {
    if (auto* bag = inventory.get()) {
        engine::Ref<engine::Transform> ref(bag);
        tween::Scale(*bag, 0.0f, 0.2f).SetEase(engine::Ease::InSine).OnComplete(*this, [ref] { SetShown(ref.get(), false); });
    }
    SpendTurn();
}

void AdamTurnBaseController::SpendTurn() {
    // Zero mana makes Update charge again. The delayed grey tint needs no running fight, so the
    // buttons turn grey even when the turn ended it.
    currentMana = 0.0f;
    RxTimerExtension::AttachRxTimer(*this, 0.3f, [this] { TintActionButtons(kGrey); });
}

void AdamTurnBaseController::OpenInventory() {
    auto* bag = inventory.get();
    if (!bag) return;
    SetShown(bag, true);
    tween::Scale(*bag, 1.0f, 0.2f).SetEase(engine::Ease::OutBounce);
}

// The two values encode the choice by being zero or not: (0, 0) attacks, (1, 0) defends, (1, 1)
// flees and (0, 1) opens the bag. Opening the bag spends nothing yet; the turn is paid in
// LaunchInventoryItem.
void AdamTurnBaseController::MakeActionSelection(float x, float y) {
    if (x == 0.0f && y != 0.0f) {
        OpenInventory();
        return;
    }
    const EActionType action = x != 0.0f ? (y != 0.0f ? EActionType::Flee : EActionType::Defend) : EActionType::Attack;
    PerformAction(action);
    SpendTurn();
}

void AdamTurnBaseController::PerformAction(EActionType action) {
    switch (action) {
        case EActionType::Attack: Attack(); break;
        case EActionType::Defend: Defend(); break;
        case EActionType::Flee: Flee(); break;
        // Nothing to do, as MakeActionSelection opens the bag itself before it gets here.
        case EActionType::Inventory: break;
    }
}

void AdamTurnBaseController::Attack() {
    if (auto* text = bubbleText.get()) text->SetText(GenerateScoldingText());
    if (auto* bubble = talkingBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
    // Uses the current amount, so attack bonuses gathered in this fight are included.
    if (auto* mom = momTurnBase.get()) mom->TakeDamage(attackAmount);
    RxTimerExtension::AttachRxTimer(*this, 1.5f, [this] {
        if (auto* bubble = talkingBubble.get()) bubble->HideBubble(0.0f, true);
    });
}

void AdamTurnBaseController::Defend() {
    auto* icon = shieldIcon.get();
    // A second shield does not stack: the icon only shakes, yet the turn is spent, because
    // MakeActionSelection calls SpendTurn after every action.
    if (isShieldUp) {
        if (icon) {
            tween::ShakePosition(*icon, 0.5f, 0.3f, {.vibrato = 10, .randomness = 180.0f, .snapping = false, .fadeOut = true});
        }
        return;
    }
    if (icon) {
        SetShown(icon, true);
        icon->SetLocalScale({0, 0, 0});
        tween::Scale(*icon, 1.0f, 0.5f).SetEase(engine::Ease::OutBounce);
    }
    isShieldUp = true;
    if (auto* shield = defenceShieldRenderer.get()) {
        tween::Fade(*shield, 1.0f, 1.0f);
        engine::Transform& t = shield->transform();
        t.SetLocalScale({1, 1, 1});
        engine::Ref<engine::Transform> ref(&t);
        tween::Scale(t, 1.1f, 0.5f).SetEase(engine::Ease::InCubic).OnComplete(*this, [ref] {
            if (auto* s = ref.get()) tween::Scale(*s, 1.0f, 0.5f).SetEase(engine::Ease::OutCubic);
        });
    }
}

void AdamTurnBaseController::Flee() {
    auto* mom = momTurnBase.get();
    // After her first phase is lost the state stays as it is, though the turn is still spent.
    // Without a mom object fleeing is allowed.
    if (mom && mom->HasLostFirstPhase()) return;
    SendWhileLive(Command::ChangeGameStateCommand(EGameState::Phone));
}

void AdamTurnBaseController::LaunchInventoryItem(int index) {
    switch (index) {
        case 0: UseHealItem(); break;
        case 1: UseAttackBonusItem(); break;
        case 2: UseDefendBonusItem(); break;
        // An unknown index has no effect of its own but still closes the bag and costs the turn.
        default: break;
    }
    FinishAction();
}

void AdamTurnBaseController::PlayItemEffect(const char* state) {
    if (auto* animator = itemEffectsAnimator.get()) animator->Play(state);
}

void AdamTurnBaseController::UseHealItem() {
    if (auto* heart = heartIcon.get()) {
        SetShown(heart, true);
        heart->SetLocalScale({0, 0, 0});
        engine::Ref<engine::Transform> ref(heart);
        // The heart grows for 0.5 s, stays for 0.5 s and shrinks for 0.1 s, so it is hidden after
        // 1.1 s. The reference is looked up again at each step because the icon may be gone by
        // then.
        tween::Scale(*heart, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete(*this, [this, ref] {
            auto* h = ref.get();
            if (!h) return;
            tween::Scale(*h, 0.0f, 0.1f).SetDelay(0.5f).OnComplete(*this, [ref] { SetShown(ref.get(), false); });
        });
    }
    SetHealth(currentHealth + healAmount);
    PlayItemEffect(healthBonusState);
}

void AdamTurnBaseController::UseAttackBonusItem() {
    PlayItemEffect(attackBonusState);
    if (attackBonusCount < kMaxBonusCount) {
        attackAmount *= kBonusFactor;
        // The count before the increment is the index of the next sign: the first bonus shows sign
        // 0. Past the limit the effect still plays, but the amount no longer grows.
        ShowBonusSign(attackBonusSigns.get(), attackBonusCount);
        ++attackBonusCount;
    }
}

void AdamTurnBaseController::UseDefendBonusItem() {
    PlayItemEffect(defendBonusState);
    if (defendBonusCount < kMaxBonusCount) {
        defendAmount *= kBonusFactor;
        ShowBonusSign(defendBonusSigns.get(), defendBonusCount);
        ++defendBonusCount;
    }
}

void AdamTurnBaseController::ShowBonusSign(engine::Transform* signs, int index) {
    // A row may hold fewer signs than the bonus limit; the bonus then counts without a sign.
    if (!signs || index < 0 || index >= signs->childCount()) return;
    engine::Transform* sign = signs->GetChild(index);
    SetShown(sign, true);
    tween::Scale(*sign, bonusSignScale, 0.2f).SetEase(engine::Ease::OutBounce);
}

void AdamTurnBaseController::ResetBonusSigns() {
    for (engine::Transform* signs : {attackBonusSigns.get(), defendBonusSigns.get()}) {
        if (!signs) continue;
        for (int i = 0; i < signs->childCount(); ++i) {
            engine::Transform* sign = signs->GetChild(i);
            // Stopped before the scale is set, or a sign still growing would overwrite the zero.
            tween::Kill(*sign);
            sign->SetLocalScale({0, 0, 0});
            SetShown(sign, false);
        }
    }
    attackBonusCount = 0;
    defendBonusCount = 0;
}

void AdamTurnBaseController::TakeDamage(float damage, bool isSecondPhaseHit) {
    if (auto* splash = attackSplashAnimator.get()) splash->Play(attackSplashState);
    if (isShieldUp) {
        // A second-phase hit ignores the shield's reduction but still uses the shield up. With
        // damage 10 and defendAmount 2, a shielded first-phase hit costs 5 and a second-phase hit
        // costs 30, shield or not.
        if (!isSecondPhaseHit) {
            if (defendAmount > 0.0f) {
                damage /= defendAmount;
            } else {
                engine::Log::Error(name() + " : defendAmount is " + engine::ToText(defendAmount) + "; the hit is not reduced");
            }
        }
        isShieldUp = false;
        if (auto* icon = shieldIcon.get()) {
            // The icon may still be growing from Defend, and that tween would work against the
            // shrinking.
            tween::Kill(*icon);
            engine::Ref<engine::Transform> ref(icon);
            tween::Scale(*icon, 0.0f, 0.5f).SetEase(engine::Ease::OutBounce).OnComplete(*this, [ref] { SetShown(ref.get(), false); });
        }
        if (auto* shield = defenceShieldRenderer.get()) {
            // The fade runs on the renderer and the scaling on its transform, so each is stopped
            // on its own target.
            tween::Kill(*shield);
            tween::Fade(*shield, 0.0f, 0.5f);
            engine::Transform& t = shield->transform();
            tween::Kill(t);
            engine::Ref<engine::Transform> ref(&t);
            tween::Scale(t, 1.1f, 0.5f).OnComplete(*this, [ref] {
                if (auto* s = ref.get()) s->SetLocalScale({1, 1, 1});
            });
        }
    }
    SendWhileLive(Command::HurtEffectCommand(true));
    // Comes last because it may end the fight; by then the shield is down and the hurt effect has
    // been sent.
    SetHealth(currentHealth - (isSecondPhaseHit ? damage * 3.0f : damage));
}

}  // namespace Codes::Levels::L028::Container::ViewController
