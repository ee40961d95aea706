/*
 * Runs the gear gacha from a result list drawn once at Start, so each pull only reads the next
 * slice of it. A pull event hides the slots and the confirm button and restarts the intro; a timer
 * then deals the slice to the slots with growing delays, and the last slot's tween brings the
 * button back. Gear numbers below normalGearTypeCount_ are normal, and the next block of equal
 * size is special. The gear popups react to a separate event and share no state with the pulls.
 */
#include "Codes/Levels/L006/Container/ViewController/GachaController.h"

#include "Codes/Levels/L006/Container/ViewController/MobileGameSoundController.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L006::Gameplay {

namespace tween = engine::tween;

void GearSlotController::Start() { slotRenderer_ = gameObject().GetComponent<engine::SpriteRenderer>(); }

void GearSlotController::SetGear(std::shared_ptr<engine::Sprite> gear, bool special) {
    if (auto* r = gearSpriteRenderer.get()) r->SetSprite(std::move(gear));
    if (auto* halo = haloEffect.get()) halo->gameObject().SetActive(special);
    // SetGear may run before Start has cached the renderer, so it is looked up here on demand.
    if (!slotRenderer_) slotRenderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* r = slotRenderer_.get()) r->SetColor(special ? specialColor : defaultColor);
}

void GearSlotController::PopUp(std::shared_ptr<engine::Sprite> gear, bool special, float delay, std::function<void()> onComplete) {
    transform().SetLocalScale({0, 0, 0});
    SetGear(std::move(gear), special);
    if (special) tween::LocalRotate(transform(), engine::Vector3(0, 0, 360), 1.0f, engine::RotateMode::Beyond360).SetRelative();
    engine::Tween up = special ? tween::Scale(transform(), engine::Vector3(1, 1, 1), 1.0f).SetEase(engine::Ease::OutElastic)
                               : tween::Scale(transform(), engine::Vector3(1, 1, 1), 0.5f).SetEase(engine::Ease::OutBack);
    // The delay holds back the scaling, and with it onComplete, so the slot stays at zero size
    // until its turn.
    up.SetDelay(delay);
    if (onComplete) up.OnComplete(std::move(onComplete));
}

void GearSlotController::ForceHide() { transform().SetLocalScale({0, 0, 0}); }

}  // namespace Codes::Levels::L006::Gameplay

namespace Codes::Levels::L006::Container::ViewController {

using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

void GachaController::Start() {
    soundController_ = engine::FindObjectOfType<MobileGameSoundController>();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCreateNewPullEventArgs>::Create(this, [this](auto, const auto&) { OnCreateNewPull(); }));
    BuildPullResults();
}

// Fixes every pull in advance so that each special gear appears exactly once and one of them is
// kept for the final pull. With n = 3, p = 5, t = 4: 13 normals plus 2 specials fill the first 15
// places, and the last 5 hold the remaining special and 4 normals, 20 in all. This needs p * (t -
// 1) to be at least n - 1; otherwise the specials overrun the earlier pulls and shift the last
// one.
void GachaController::BuildPullResults() {
    const int n = normalGearTypeCount_, p = gearsPerPull_, t = totalPullCount;
    // Holds the intro still until a pull sets the speed back to 1.
    if (auto* a = gachaPullIntroAnimator.get()) a->SetSpeed(0);
    pullResults_.clear();
    const int lastSpecial = engine::Random::Range(n, 2 * n);
    const int normals = p * (t - 1) - n + 1;
    for (int i = 0; i < normals; ++i) pullResults_.push_back(static_cast<EGearType>(engine::Random::Range(0, n)));
    for (int s = n; s < 2 * n; ++s)
        if (s != lastSpecial) pullResults_.push_back(static_cast<EGearType>(s));
    // Shuffled before the final pull is appended; shuffling the whole list would let the reserved
    // special turn up early.
    ListExtensions::Shuffle(pullResults_);
    std::vector<EGearType> last{static_cast<EGearType>(lastSpecial)};
    for (int i = 1; i < p; ++i) last.push_back(static_cast<EGearType>(engine::Random::Range(0, n)));
    ListExtensions::Shuffle(last);
    pullResults_.insert(pullResults_.end(), last.begin(), last.end());
}

void GachaController::OnCreateNewPull() {
    for (auto& slot : gearSlotList)
        if (auto* s = slot.get()) s->ForceHide();
    if (auto* c = confirmButtonContainer.get()) {
        tween::Kill(*c);
        c->SetLocalScale({0, 0, 0});
    }
    if (auto* a = gachaPullIntroAnimator.get()) {
        // Rebind and Evaluate(0) put the intro back on its first frame, so a repeated pull does
        // not start from the end pose of the previous one.
        a->Rebind();
        a->Evaluate(0);
        a->SetSpeed(1);
    }
    engine::AttachTimer(*this, introAnimationTime, [this] { GetNewPullResult(); });
}

void GachaController::GetNewPullResult() {
    if (auto* s = soundController_.get()) s->PlayGachaResultSound();
    if (pullIndex_ >= totalPullCount) return;
    if (auto* c = confirmButtonContainer.get()) c->SetLocalScale({0, 0, 0});
    // The cursor moves first, so the slice below starts at pullIndex_ - 1: with 5 gears per pull,
    // the second pull reads entries 5 to 9.
    ++pullIndex_;
    const int n = normalGearTypeCount_;
    float delay = 0;
    lastDelays_.clear();
    for (int i = 0; i < gearsPerPull_; ++i) {
        const auto index = static_cast<size_t>((pullIndex_ - 1) * gearsPerPull_ + i);
        if (index >= pullResults_.size()) break;
        const EGearType type = pullResults_[index];
        const int k = static_cast<int>(type);
        const bool special = k >= n;
        const float step = special ? specialPullAnimationTime : defaultPullAnimationTime;
        if (special) {
            // The gear objects are indexed from the first special, the sprites by the full gear
            // number: with n = 3, gear 4 changes adamGears[1] to adamGearsSprite[4].
            const auto slot = static_cast<size_t>(k - n);
            if (slot < adamGears.size() && static_cast<size_t>(k) < adamGearsSprite.size())
                if (auto* r = adamGears[slot].get()) r->SetSprite(adamGearsSprite[static_cast<size_t>(k)]);
            D::Log("Change Adam's Gear!");
        }
        lastDelays_.push_back(delay);
        if (static_cast<size_t>(i) < gearSlotList.size()) {
            if (auto* s = gearSlotList[static_cast<size_t>(i)].get()) {
                std::shared_ptr<engine::Sprite> sprite = static_cast<size_t>(k) < gears.size() ? gears[static_cast<size_t>(k)] : nullptr;
                std::function<void()> done;
                // Only the last slot reports back, so the button waits for the end of the reveal.
                // The callback holds a Ref and tests it, because the tween may finish after the
                // controller is gone.
                if (i == gearsPerPull_ - 1) done = [ref = engine::Ref<GachaController>(this)] {
                    if (ref) ref->ShowConfirmButton();
                };
                s->PopUp(sprite, special, delay, std::move(done));
            }
        }
        // Each gear's own step delays the ones after it: for normal, special, normal the delays
        // are 0, the default time, then the default plus the special time.
        delay += step;
    }
    // Reached once, as the cursor passes this value a single time; the reserved special guarantees
    // the set is complete only now. It runs when the last reveal is scheduled, not when its tweens
    // end.
    if (pullIndex_ == totalPullCount) {
        D::Log("Got all special gears!");
        UnlockAchievement("L006_A1", kUnlockRule);
    }
}

void GachaController::ShowConfirmButton() {
    auto* c = confirmButtonContainer.get();
    if (!c) return;
    tween::Kill(*c);
    tween::Scale(*c, engine::Vector3(1, 1, 1), 0.5f).SetEase(engine::Ease::OutBack);
}

void GearPopup::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyToggleGearPopupArgs>::Create(this, [this](auto, const Event::NotifyToggleGearPopupArgs& a) { OnToggleGearPopup(a.buttonIndex); }));
}

// Buttons 0 and 1 close every popup, and button gearId + 2 toggles its own, so gearId 0 answers to
// button 2. Other indices leave the popup as it is.
void GearPopup::OnToggleGearPopup(int buttonIndex) {
    const unsigned index = static_cast<unsigned>(buttonIndex);
    if (index == 0 || index == 1)
        SetOpen(false);
    else if (index == static_cast<unsigned>(gearId + 2))
        SetOpen(!open);
}

void GearPopup::SetOpen(bool b) {
    open = b;
    auto* t = scalePoint.get();
    if (!t) return;
    // Stops a half-finished opening or closing, so quick toggles continue from the current scale
    // instead of competing.
    tween::Kill(*t);
    if (b)
        tween::Scale(*t, 1.0f, scaleTime).SetEase(engine::Ease::OutBack);
    else
        tween::Scale(*t, 0.0f, scaleTime).SetEase(engine::Ease::InQuad);
}

}  // namespace Codes::Levels::L006::Container::ViewController
