/*
 * Runs the timed and physical side of the cup-noodle level: cooking, the countdown watch, the lid
 * with its sealing puzzle, and the bowl's tilt. The lid reports its state by command, and the
 * cooking timer reads it from the model each frame, so the two never call each other. Seal and
 * shake requests arrive as events that the lid and the bowl subscribe to in Start. The watch ends
 * the level by command when its time runs out.
 */
#include "Codes/Levels/L043/Container/ViewController/CupNoodleControllers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Codes/Levels/L043/Container/Interaction/CupNoodleInteractables.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L043::Container::ViewController {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- the cooking timer

void CupNoodleTimeController::Step(float dt, bool closed) {
    // Two measures of the lid run side by side. lidClosedTime counts one unbroken closed stretch
    // and falls to zero as soon as the lid opens; lidOpenBalance is open time minus closed time,
    // so 5 s open and then 2 s closed add 3 to it.
    if (closed) {
        lidClosedTime += dt;
        isLidClosedLongEnough = lidClosedTime >= lidOnTimeThreshold;
    } else {
        isLidClosedLongEnough = false;
        lidClosedTime = 0.0f;
    }
    lidOpenBalance += closed ? -dt : dt;
    currentCookRate = lidOpenBalance >= lidOffTimeThreshold ? lidOffDeltaCookValue : lidOnDeltaCookValue;
    // Progress freezes once the noodles are cooked, while the lid measures and the current rate go
    // on being updated.
    if (!isCooked) {
        cookProgress += dt * currentCookRate;
        if (cookProgress >= noodleCookValue) isCooked = true;
    }
}

void CupNoodleTimeController::Update() {
    // Without a live model the lid counts as closed.
    auto* model = Container::WaitForCupNoodleContainer::LiveModel();
    Step(engine::Time::deltaTime(), model ? model->LidIsFullyClosed.Value() : true);
}

// ---- the watch

void WatchController::Start() {
    if (auto* text = timeText.get()) normalTextColor = text->color();
}

void WatchController::Update() {
    if (isCountdownFinished) return;
    currentCountdownTime -= engine::Time::deltaTime();
    RefreshTimeText();
    if (currentCountdownTime > 0.0f) return;
    // Set before the command goes out; the early return above then keeps the end from being sent
    // again on later frames.
    isCountdownFinished = true;
    currentCountdownTime = 0.0f;
    // The second refresh matters: a slightly negative time has a floor of -1 and a fraction near
    // 1, which would leave a blank separator, while exactly 0 shows 00:00.
    RefreshTimeText();
    Send<Command::EnterEndCommand>();
    BlinkTimeText();
    tween::Kill(transform());
    tween::ShakePosition(transform(), 0.5f, engine::Vector3{0.1f, 0.1f, 0.0f}, {.vibrato = 30, .randomness = 90.0f, .snapping = false, .fadeOut = true})
        .SetLoops(-1)
        .SetTarget(transform());
}

void WatchController::FormatTime(float seconds, char (&out)[16]) {
    const float whole = std::floor(seconds);
    // The separator blinks once a second: 65.2 gives 01:05 and 65.7 gives 01 05.
    const char separator = seconds - whole > 0.5f ? ' ' : ':';
    // The watch shows at most 99:59, which the countdown never reaches.
    const int total = std::clamp(static_cast<int>(seconds), 0, 99 * 60 + 59);
    std::snprintf(out, sizeof out, "%02d%c%02d", total / 60, separator, total % 60);
}

void WatchController::RefreshTimeText() {
    char text[16];
    FormatTime(currentCountdownTime, text);
    // Minutes are clamped to two digits, so the separator is always at index 2.
    timeSeparator.assign(1, text[2]);
    if (auto* t = timeText.get()) t->SetText(text);
}

void WatchController::BlinkTimeText() {
    if (auto* t = timeText.get()) t->gameObject().SetActive(true);
    RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] {
        if (auto* t = timeText.get()) t->gameObject().SetActive(false);
    });
    // Calls itself again every 0.2 s, so the text is shown for 0.1 s and hidden for 0.1 s until
    // the timers end with this component.
    RxTimerExtension::AttachRxTimer(*this, 0.2f, [this] { BlinkTimeText(); });
}

void WatchController::SetTextColor(const engine::Color& c) {
    if (auto* t = timeText.get()) t->SetColor(c);
}

void WatchController::ShowAddTimeText(bool on) {
    if (auto* t = addTimeText.get()) t->gameObject().SetActive(on);
}

void WatchController::AddTime() {
    // After the end Update no longer counts down, so added time would stay on the display.
    if (isCountdownFinished) return;
    // Cancels the last step of an earlier blink, which could otherwise hide the label during this
    // one.
    addTimeBlinkTimer.DisposableTimer.Dispose();
    ShowAddTimeText(true);
    RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] { ShowAddTimeText(false); });
    RxTimerExtension::AttachRxTimer(*this, 0.2f, [this] { ShowAddTimeText(true); });
    addTimeBlinkTimer = RxTimerExtension::AttachRxTimer(*this, 0.3f, [this] { ShowAddTimeText(false); });
    currentCountdownTime += static_cast<float>(addTimeStep);
    // Landing exactly on the cap counts as reaching it. With a cap of 600 and a step of 60, a
    // press at 570 gives 630, is cut to 600 and starts the flash.
    if (currentCountdownTime >= static_cast<float>(maxTime)) {
        currentCountdownTime = static_cast<float>(maxTime);
        limitFlashTimer.DisposableTimer.Dispose();
        SetTextColor(reachLimitFlashColor);
        RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] { SetTextColor(normalTextColor); });
        RxTimerExtension::AttachRxTimer(*this, 0.2f, [this] { SetTextColor(reachLimitFlashColor); });
        limitFlashTimer = RxTimerExtension::AttachRxTimer(*this, 0.3f, [this] { SetTextColor(normalTextColor); });
        RxTimerExtension::AttachRxTimer(*this, 0.5f, [] { UnlockAchievement("L043_A0"); });
    }
    RefreshTimeText();
}

// ---- the lid and the seal game

void SealLidController::ValidateSealData(int initialLeakIndex, const std::vector<int>& pairs) {
    if (pairs.size() < 2 || pairs.size() % 2 != 0)
        throw std::invalid_argument(engine::Format("leakIndexPairList holds {0} entries: it needs an even number, at least two", pairs.size()));
    // Pressing segment 0 hands over control and asks for the end but never sends a seal command,
    // so a leak there could not be closed.
    if (initialLeakIndex == 0) throw std::invalid_argument("initialLeakIndex names the tab (segment 0)");
    for (int index : pairs)
        if (index == 0) throw std::invalid_argument("leakIndexPairList names the tab (segment 0)");
}

void SealLidController::Start() {
    // The order in which the children are found becomes their index, so the tab must come first.
    // Indices are set before the first leak, since Leak looks segments up by position in this
    // list.
    sealUnits = gameObject().GetComponentsInChildren<Interaction::InteractableLidSealUnit>();
    for (size_t i = 0; i < sealUnits.size(); ++i) {
        sealUnits[i]->SetIndex(static_cast<int>(i));
        sealUnits[i]->InitializeRotation(static_cast<int>(i), lidSegRotationIncrease);
    }
    Leak(initialLeakIndex, true);
    MorvLib::MVCContainer::Listen<Event::NotifySealLidEventArgs>(*this, [this](const Event::NotifySealLidEventArgs& e) { OnSealLid(e.unitIndex); });
    UpdateLidShape();
}

void SealLidController::Leak(int index, bool leaking) {
    if (index >= 0 && index < static_cast<int>(sealUnits.size())) sealUnits[static_cast<size_t>(index)]->SetIsLeaking(leaking);
}

void SealLidController::UpdateLidShape() {
    // The lid folds over a straight line that crosses the circle from -r to r as p goes from 0 to
    // 1. The back and the tab are mirror images across that line of the lid's centre and of the
    // tab's closed place at -r. With r = 2 and p = 0.25 the fold is at -1, the back at -2 and the
    // tab at 0.
    const float p = lidIsOpenProgress, r = lidRadius;
    for (auto* unit : sealUnits) unit->SetSliderFillProperty(1.0f - p);
    if (auto* back = lidBack.get()) {
        if (auto m = back->material()) m->SetFloat(fillPropertyName, p);
        back->transform().SetLocalPosition({4.0f * r * p - 2.0f * r, 0, 0});
    }
    if (auto* line = lidLine.get()) {
        line->transform().SetLocalPosition({(p - 0.5f) * 2.0f * r, 0, 0});
        const float offset = 2.0f * r * (p - 0.5f);
        // The fold is as long as the circle's chord at that offset: 2 * sqrt(4 - 1), about 3.46,
        // for r = 2 and offset -1. The max keeps rounding at the rim from giving the root a
        // negative number.
        line->SetSize({2.0f * std::sqrt(std::max(0.0f, r * r - offset * offset)), lineWidth});
    }
    if (auto* tab = tabLocator.get()) tab->SetLocalPosition({4.0f * r * p - r, 0, 0});
}

void SealLidController::OpenLid(std::function<void()> callback) {
    // Sent before the lid moves, whereas CloseLid reports closed only when its tween completes, so
    // a moving lid counts as open for cooking.
    Send<Command::ToggleLidIsFullyClosedCommand>(false);
    if (auto* cloud = vaporCloud.get()) {
        cloud->Clear();
        cloud->Play();
    }
    for (auto* unit : sealUnits) unit->SetVapor(false, false);
    tween::To([this] { return lidIsOpenProgress; }, [this](float v) { lidIsOpenProgress = v; }, lidIsOpenProgressMax, openDuration)
        .SetEase(engine::Ease::InOutCubic)
        .SetTarget(*this)
        .OnComplete(*this, [callback] {
            if (callback) callback();
        });
}

void SealLidController::CloseLid(std::function<void()> callback) {
    tween::To([this] { return lidIsOpenProgress; }, [this](float v) { lidIsOpenProgress = v; }, 0.0f, openDuration)
        .SetDelay(openDelay)
        .SetEase(engine::Ease::InOutCubic)
        .SetTarget(*this)
        .OnComplete(*this, [this, callback] {
            // Unforced, so steam comes back only on segments that still leak.
            for (auto* unit : sealUnits) unit->SetVapor(true, false);
            Send<Command::ToggleLidIsFullyClosedCommand>(true);
            if (callback) callback();
        });
}

void SealLidController::OnSealLid(int index) {
    engine::Log::Info(engine::Format("{0}", index));
    const int count = static_cast<int>(leakIndexPairList.size());
    // Gives -1 outside the list, which Leak ignores, so a short list does no harm here.
    auto entry = [this, count](int at) { return at >= 0 && at < count ? leakIndexPairList[static_cast<size_t>(at)] : -1; };
    if (sealStep == -1) {
        if (index != initialLeakIndex) return;
        Leak(index, false);
        Leak(entry(0), true);
        Leak(entry(1), true);
        sealStep = 0;
        return;
    }
    Leak(index, false);
    // An even step awaits the first seal of a pair and accepts either one; the order is judged at
    // the second. With the list 3, 5, 2, 7, sealing 3 and then 5 opens 2 and 7, while 5 and then 3
    // starts the puzzle over.
    if (sealStep % 2 == 0) {
        sealStep += 1;
        return;
    }
    // The second seal must be the pair's second entry. On a miss both are already sealed, so only
    // the initial leak has to be reopened.
    if (entry(sealStep) != index) {
        sealStep = -1;
        Leak(initialLeakIndex, true);
        engine::Log::Info("Reset Seal Game");
        return;
    }
    if (sealStep + 1 == count) {
        engine::Log::Info("End Seal Game");
        UnlockAchievement("L043_A2");
        return;
    }
    engine::Log::Info("Leak next pair");
    // sealStep is odd here, so the next two entries form the following pair, and adding one makes
    // it even again.
    Leak(entry(sealStep + 1), true);
    Leak(entry(sealStep + 2), true);
    sealStep += 1;
}

// ---- the bowl

void BowlController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyShakeBowlEventArgs>(*this, [this](const Event::NotifyShakeBowlEventArgs& e) { OnShakeBowl(e.position); });
}

engine::Vector3 BowlController::PunchVector(const engine::Vector3& bowl, const engine::Vector3& position, float strength) {
    const float dx = position.x - bowl.x, dy = position.y - bowl.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A hand right over the bowl's centre gives no direction; returning zero avoids dividing by
    // zero.
    if (length <= 0.00001f) return {0, 0, 0};
    const float nx = dx / length, ny = dy / length;
    // The direction to the hand turned by a quarter, so the bowl tilts about an axis across the
    // line to the hand. For an offset of (3, 4) and strength 10 the result is (8, -6, 0).
    return {strength * ny, -strength * nx, 0};
}

void BowlController::OnShakeBowl(const engine::Vector3& position) {
    const engine::Vector3 punch = PunchVector(transform().position(), position, punchStrength);
    auto kick = [&](engine::Transform& t) {
        // Each kick starts from no rotation, so tilts cut short by a new press do not add up. The
        // shadow gets the same punch, worked out from the bowl's position rather than its own.
        tween::Kill(t);
        t.SetRotation(engine::Quaternion::identity());
        tween::PunchRotation(t, punch, punchDuration, punchVibrato, 1.0f).SetTarget(t);
    };
    kick(transform());
    if (auto* s = shadow.get()) kick(*s);
}

}  // namespace Codes::Levels::L043::Container::ViewController
