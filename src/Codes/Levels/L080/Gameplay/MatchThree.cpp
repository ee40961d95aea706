/*
 * Drives the match-three advert's hit feedback and puts a released cell back under its first
 * parent. Start stores the colours that the flashes return to, so it has to run before the first
 * hit. A hit changes the life number at once, then two shakes and a flash sequence run side by
 * side, and each shake's completion brings back its own idle swing.
 */
#include "Codes/Levels/L080/Gameplay/MatchThree.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L080::Gameplay {

namespace tween = engine::tween;

void MatchThreeCell::Start() { defaultCellContainer = transform().parent(); }

void MatchThreeCell::RestoreCellContainer() { transform().SetParent(defaultCellContainer.get(), true); }

void MatchThreeTopBar::Start() {
    if (auto* text = lifeText.get()) defaultLifeTextColor = text->color();
    if (auto* head = hurtFigureHead.get()) {
        defaultHurtHeadColor = head->color();
        head->gameObject().SetActive(false);
    }
}

void MatchThreeTopBar::SetLife(int lifeCount) {
    life = lifeCount;
    if (auto* text = lifeText.get()) text->SetText(std::to_string(life));
}

void MatchThreeTopBar::TakeDamage() {
    SetLife(life - 1);
    const tween::ShakeOptions shake{.vibrato = shakeVibrato, .randomness = 90.0f, .snapping = false, .fadeOut = true,
                                    .mode = engine::ShakeRandomness::Harmonic};
    if (auto* swing = lifeTextSwing.get()) swing->FadeOut(0.2f, 0.0f);
    if (auto* text = lifeText.get())
        tween::ShakePosition(text->transform(), shakeTime, shakeStrength, shake).OnComplete(*this, [this] { RestoreLifeTextSwing(); });
    if (auto* head = defaultFigureHead.get()) head->gameObject().SetActive(false);
    if (auto* hurt = hurtFigureHead.get()) hurt->gameObject().SetActive(true);
    if (auto* swing = figureHeadSwing.get()) swing->FadeOut(0.2f, 0.0f);
    // The hurt head is already showing when it shakes, and the normal head returns only when this
    // shake completes.
    if (auto* hurt = hurtFigureHead.get())
        tween::ShakePosition(hurt->transform(), shakeTime, shakeStrength, shake).OnComplete(*this, [this] { RestoreFigureHead(); });
    FlashDamage();
}

void MatchThreeTopBar::RestoreLifeTextSwing() {
    if (auto* swing = lifeTextSwing.get()) swing->FadeIn(0.2f, 0.0f);
}

void MatchThreeTopBar::RestoreFigureHead() {
    if (auto* hurt = hurtFigureHead.get()) hurt->gameObject().SetActive(false);
    if (auto* head = defaultFigureHead.get()) head->gameObject().SetActive(true);
    if (auto* swing = figureHeadSwing.get()) swing->FadeIn(0.2f, 0.0f);
}

void MatchThreeTopBar::FlashDamage() {
    auto* text = lifeText.get();
    auto* hurt = hurtFigureHead.get();
    // The flash needs both targets: with either one missing neither changes colour, though the
    // shakes still run.
    if (!text || !hurt) return;
    auto flash = tween::NewSequence();
    flash.SetTarget(*this);
    // One flash is a half towards flashColor and a half back. With the defaults 0.3 and 3, each
    // half takes 0.15 s and the whole sequence 0.9 s, just inside the 1 s shake that keeps the
    // hurt head visible.
    const float half = flashTime * 0.5f;
    for (int i = 0; i < numFlashes; ++i) {
        flash.Append(tween::ToColor(*text, flashColor, half));
        // Join plays the head's tween alongside the text's; a second Append would run them in turn
        // and double the length.
        flash.Join(tween::ToColor(*hurt, flashColor, half));
        flash.Append(tween::ToColor(*text, defaultLifeTextColor, half));
        flash.Join(tween::ToColor(*hurt, defaultHurtHeadColor, half));
    }
}

}  // namespace Codes::Levels::L080::Gameplay
