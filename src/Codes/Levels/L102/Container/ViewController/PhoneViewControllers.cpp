/*
 * Shows transactions as rows in a list, and changes the phone's look and the scene's background in
 * response to events and model values. A transaction becomes a new first row, and ArrangeLogs then
 * moves the rows to the slots matching their index. PhoneController only notes a crack or a
 * replacement when it is reported, and applies it when the next minigame starts.
 * BackgroundController swaps its groups in the middle of a filter fade, and a reported replacement
 * alters the next switch to Home.
 */
#include "Codes/Levels/L102/Container/ViewController/PhoneViewControllers.h"

#include <cmath>

#include "Codes/Levels/L102/Container/ViewController/MiniGameFrameControllers.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Container::ViewController {

namespace tween = engine::tween;

// Two decimals, with neither currency sign nor grouping. A minus would end up behind the dollar
// sign, so SetAmount passes the absolute value and writes the sign itself.
std::string MoneyDigits(float value) { return engine::Format("{0:F2}", value); }

// ---- TransactionLog

void TransactionLog::SetAmount(float value) {
    // The amount is kept even when there is no label to show it. Zero counts as a gain: -12 reads
    // "-$12.00" in the losing colour, 0 reads "$0.00" in the gaining one.
    amount = value;
    const bool lose = value < 0.0f;
    const std::string visible = std::string(lose ? "-" : "") + "$" + MoneyDigits(std::fabs(value));
    auto* label = textRenderer.get();
    if (!label) return;
    engine::Color colour = lose ? loseMoneyColor : gainMoneyColor;
    // Only the hue changes; the label's present alpha is kept, so setting an amount does not
    // reveal or hide it.
    colour.a = label->color().a;
    label->SetColor(colour);
    float spacing = 0.0f;
    // The first entry that is not longer than the text wins, so the list has to run from the
    // longest length to the shortest. With entries for 8 and 6, "-$250.00" (8 characters) takes
    // the first and "-$12.00" (7) the second; in the opposite order both would take the 6. If none
    // fits, the font size stays and the spacing is 0.
    for (const auto& threshold : fontSizeThresholds) {
        if (threshold.textLength > static_cast<int>(visible.size())) continue;
        label->SetFontSize(threshold.fontSize);
        spacing = threshold.textSpacing;
        break;
    }
    // The tag gives the characters a fixed width. It is added after the length was measured, so it
    // does not count towards the thresholds.
    label->SetText(engine::Format("<mspace={0}em>", spacing) + visible);
}

void TransactionLog::SetIcon(SpritePtr icon) {
    if (auto* r = iconRenderer.get()) r->SetSprite(std::move(icon));
}

void TransactionLog::FadeIn(float duration) {
    // A generic lambda, because sprites and text are different types that share the same colour
    // calls. Each part starts from alpha 0, and a part that is not set is skipped.
    const auto fade = [duration](auto* target) {
        if (!target) return;
        engine::Color c = target->color();
        c.a = 0.0f;
        target->SetColor(c);
        tween::Fade(*target, 1.0f, duration).SetEase(engine::Ease::OutQuad);
    };
    fade(bodyRenderer.get());
    fade(iconRenderer.get());
    fade(textRenderer.get());
}

// ---- FinanceAppController

void FinanceAppController::Start() {
    // The subtraction in the message is unsigned and is reached only when there are more
    // transactions than slots: five for three slots reports the last 2.
    if (initialTransactions.size() > logSlots.size())
        engine::Log::Warning(engine::Format("FinanceAppController: {0} initial transactions for {1} slots; the last {2} are not shown",
                                            initialTransactions.size(), logSlots.size(), initialTransactions.size() - logSlots.size()));
    for (size_t i = 0; i < initialTransactions.size() && i < logSlots.size(); ++i) {
        const auto* slot = logSlots[i].get();
        SpawnLog(initialTransactions[i].price, initialTransactions[i].icon, slot ? slot->localPosition() : engine::Vector3{});
    }
    MorvLib::MVCContainer::Listen<Event::NotifyMakeTransactionArgs>(*this, [this](const Event::NotifyMakeTransactionArgs& a) { OnMakeTransaction(a); });
}

void FinanceAppController::OnMakeTransaction(const Event::NotifyMakeTransactionArgs& args) { AddTransactionLog(args.amount, args.icon); }

// Gives null without a prefab, or when the created object carries no TransactionLog; both callers
// then add nothing to the list.
TransactionLog* FinanceAppController::MakeRow(const engine::Vector3& localPosition) {
    if (!logPrefab) return nullptr;
    auto& row = engine::Instantiate(*logPrefab, logContainer.get(), false);
    row.transform().SetLocalPosition(localPosition);
    return row.GetComponent<TransactionLog>();
}

void FinanceAppController::SpawnLog(float amount, SpritePtr icon, const engine::Vector3& localPosition) {
    auto* row = MakeRow(localPosition);
    if (!row) return;
    // Appended, so the first initial transaction stays at index 0 and keeps the first slot when
    // ArrangeLogs runs later.
    logTransforms.push_back(&row->transform());
    row->SetAmount(amount);
    row->SetIcon(std::move(icon));
    row->FadeIn(0.0f);
}

void FinanceAppController::AddTransactionLog(float amount, SpritePtr icon) {
    auto* row = MakeRow(spawnLogPos ? spawnLogPos->localPosition() : engine::Vector3{});
    if (!row) return;
    // The newest row goes to the front, which shifts each older row one slot further at the next
    // arrangement.
    logTransforms.insert(logTransforms.begin(), &row->transform());
    row->SetAmount(amount);
    // Read after SetAmount, which is what writes the label's text.
    if (auto* label = row->textRenderer.get()) engine::Log::Info("L102: the finance app shows " + label->text());
    row->SetIcon(std::move(icon));
    row->FadeIn(moveLogTime);
    ArrangeLogs();
}

// Index i advances only past rows that stay, since erasing one brings the next row to the same
// index. With three slots full, a new row makes four: indexes 0 to 2 move to their slots and the
// oldest, at index 3, is removed.
void FinanceAppController::ArrangeLogs() {
    size_t i = 0;
    while (i < logTransforms.size()) {
        auto* row = logTransforms[i].get();
        // A row whose object no longer exists leaves the list without using up a slot.
        if (!row) {
            logTransforms.erase(logTransforms.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (i < logSlots.size()) {
            // Two transactions in quick succession would otherwise leave a row with two moves
            // towards different slots.
            tween::Kill(*row);
            if (const auto* slot = logSlots[i].get())
                tween::LocalMove(*row, slot->localPosition(), moveLogTime).SetEase(engine::Ease::InOutQuad);
            ++i;
            continue;
        }
        // Gone from the list and the screen at once (the object itself at the end of the frame).
        tween::Kill(*row);
        row->gameObject().SetActive(false);
        engine::Destroy(row->gameObject());
        logTransforms.erase(logTransforms.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- PhoneController

const int PhoneController::DropTriggerId = engine::Animator::StringToHash(kDropTrigger);
const int PhoneController::ResetTriggerId = engine::Animator::StringToHash(kResetTrigger);

void PhoneController::Start() {
    if (auto* pivot = phonePivot.get()) tween::LocalRotate(*pivot, {0, 0, 0}, rotateTime).SetEase(engine::Ease::OutBack);
    if (auto* cracks = crackGroup.get()) cracks->gameObject().SetActive(false);
    if (auto* model = Model()) model->Focus.Subscribe(*this, [this](EFocus f) { OnFocusChanged(f); });
    MorvLib::MVCContainer::Listen<Event::NotifyCrackPhoneArgs>(*this, [this] { OnCrackPhone(); });
    MorvLib::MVCContainer::Listen<Event::NotifyReplacePhoneArgs>(*this, [this](const Event::NotifyReplacePhoneArgs& a) { OnReplacePhone(a); });
    MorvLib::MVCContainer::Listen<Event::NotifyStartMiniGameArgs>(*this, [this] { OnStartMiniGame(); });
}

void PhoneController::OnFocusChanged(EFocus focus) {
    // Only a change to Both moves the phone; other focus values leave it where it is.
    if (focus != EFocus::Both) return;
    if (auto* target = moveTarget.get()) MovePhone(target->localPosition());
}

void PhoneController::MovePhone(const engine::Vector3& localPosition) {
    if (auto* root = phoneRoot.get()) tween::LocalMove(*root, localPosition, moveTime).SetEase(engine::Ease::InOutQuad);
}

void PhoneController::OnCrackPhone() {
    if (auto* a = phoneAnimator.get()) a->SetTrigger(DropTriggerId);
    // The drop plays now, but the cracks appear only when the next minigame starts.
    prepCrack = true;
}

void PhoneController::OnReplacePhone(const Event::NotifyReplacePhoneArgs& args) {
    // The new look is held back until the next minigame starts, which the fadeout triggers while
    // its filter covers the screen. A second replacement before then overwrites the first.
    prepReplaceSprite = args.phoneSprite;
    prepReplaceColor = args.phoneColor;
    prepReplace = true;
}

void PhoneController::OnStartMiniGame() {
    // The crack is handled before the replacement, so with both pending the cracks are shown and
    // then hidden again. In the opposite order the new phone would end up cracked.
    if (prepCrack) {
        prepCrack = false;
        if (auto* a = phoneAnimator.get()) a->SetTrigger(ResetTriggerId);
        if (auto* cracks = crackGroup.get()) cracks->gameObject().SetActive(true);
    }
    if (prepReplace) {
        prepReplace = false;
        if (auto* r = phoneRenderer.get()) {
            r->SetSprite(prepReplaceSprite);
            r->SetColor(prepReplaceColor);
        }
        if (auto* cracks = crackGroup.get()) cracks->gameObject().SetActive(false);
    }
}

// ---- BackgroundController

void BackgroundController::Start() {
    SetAlpha(filterRenderer.get(), 0.0f);
    for (auto* g : {homeGroup.get(), streetGroup.get(), storeGroup.get()})
        if (g) g->gameObject().SetActive(false);
    if (auto* model = Model()) model->Background.Subscribe(*this, [this](EBackground b) { OnBackgroundChanged(b); });
    MorvLib::MVCContainer::Listen<Event::NotifyReplacePhoneArgs>(*this, [this] { OnReplacePhone(); });
}

void BackgroundController::OnBackgroundChanged(EBackground background) {
    switch (background) {
        case EBackground::Home: {
            // Read and cleared together, so a replacement affects a single switch to Home. A
            // switch to Street or Store in between leaves the flag set for the next Home.
            const bool overlay = prepFilterOverlay;
            prepFilterOverlay = false;
            SwitchBackground(homeGroup.get(), overlay);
            return;
        }
        case EBackground::Street: SwitchBackground(streetGroup.get(), false); return;
        case EBackground::Store: SwitchBackground(storeGroup.get(), true); return;
    }
}

void BackgroundController::SwitchBackground(engine::Transform* group, bool overlayPhone) {
    auto* filter = filterRenderer.get();
    // Raised before the fade begins, so the filter has its overlay order from the first frame of
    // the transition.
    if (filter && overlayPhone) filter->SetSortingOrder(overlayFilterOrder);
    // Held as a Ref because the callback runs later and has to check again whether the group still
    // exists.
    engine::Ref<engine::Transform> target = group;
    auto sequence = tween::NewSequence();
    if (filter) {
        sequence.Append(tween::Fade(*filter, 1.0f, fadeTime).SetEase(engine::Ease::OutQuad));
        sequence.AppendInterval(holdTime);
        sequence.Append(tween::Fade(*filter, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad));
    } else {
        sequence.AppendInterval(fadeTime * 2.0f + holdTime);
    }
    // The swap falls in the middle of the hold, when the filter is opaque. With a fadeTime of 0.5
    // and a holdTime of 1, it comes at 1 s of a 2 s sequence. Hiding all three groups first leaves
    // at most one shown, whichever was active before.
    sequence.InsertCallback(*this, fadeTime + holdTime * 0.5f, [this, target] {
        for (auto* g : {homeGroup.get(), storeGroup.get(), streetGroup.get()})
            if (g) g->gameObject().SetActive(false);
        if (auto* t = target.get()) t->gameObject().SetActive(true);
    });
    // The base order returns only after the filter has faded out completely; restoring it at the
    // swap would lower the filter while it is still visible.
    if (overlayPhone)
        sequence.OnComplete(*this, [this] {
            if (auto* f = filterRenderer.get()) f->SetSortingOrder(baseFilterOrder);
        });
    sequence.SetTarget(*this);
}

void BackgroundController::OnReplacePhone() { prepFilterOverlay = true; }

// Reports the group active now, so during a transition it gives the old one until the swap. Before
// the first swap it gives null, because Start hides all three.
engine::Transform* BackgroundController::ShownGroup() const {
    for (auto* g : {homeGroup.get(), streetGroup.get(), storeGroup.get()})
        if (g && g->gameObject().activeSelf()) return g;
    return nullptr;
}

}  // namespace Codes::Levels::L102::Container::ViewController
