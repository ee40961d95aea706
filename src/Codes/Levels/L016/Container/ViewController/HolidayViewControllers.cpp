/*
 * Runs the wait for the holidays around one shared value, the model's currentDate. The day cycle
 * raises it in the middle of each day, the tear-off calendar redraws when it changes, and the
 * advent rules compare it with the number of the box being drawn. The rules answer a box through
 * commands, while toy shadows and bell notes arrive as events that their controllers register for
 * at start. The model is looked up again at each use and may be absent, and scene references are
 * tested before use, so a missing part drops its own effect and the rest goes on.
 */
#include "Codes/Levels/L016/Container/ViewController/HolidayViewControllers.h"

#include <algorithm>
#include <string>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L016/Container/Interaction/AdventInteractables.h"
#include "Codes/Levels/L016/Gameplay/CalendarGrid.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L016::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

namespace {

// Keeps the renderer's present red, green and blue, so showing the sun or moon at once leaves its
// tint alone.
void SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    engine::Color c = renderer.color();
    c.a = alpha;
    renderer.SetColor(c);
}

// With no game manager the command is still sent, carrying a null flow.
void SendToCurrentFlow(WaitForHolidayContainerUser& sender, const char* state) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    Common::FrameworkContainer::TriggerStateCommand command(state, manager ? manager->GetCurrentFlow() : nullptr);
    sender.SendWhileLive(command);
}

}  // namespace

// ---- the day cycle

void SunMoonController::Start() {
    sunRenderers.clear();
    if (auto* sun = sunRenderer.get())
        for (auto* r : sun->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false)) sunRenderers.emplace_back(r);
    otherSpriteRenderers.clear();
    if (auto* holder = otherSpritesHolder.get())
        for (auto* r : holder->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) otherSpriteRenderers.emplace_back(r);
    // Comes last so that both renderer lists are filled before a flow event can start the first
    // day.
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void SunMoonController::TintOtherSprites(const engine::Color& colour, float duration) {
    for (auto& ref : otherSpriteRenderers)
        if (auto* r = ref.get()) tween::ToColor(*r, colour, duration);
}

void SunMoonController::OnDuskStart() { TintOtherSprites(otherSpritesDuskColor, duskDuration); }

void SunMoonController::OnNightStart() {
    // The tint takes the whole night but the sun is gone sooner: with a dayLength of 50 the tint
    // lasts 20 s and the sun's fade 10 s.
    TintOtherSprites(otherSpritesNightColor, nightDuration);
    if (auto* moon = moonRenderer.get()) SetAlpha(*moon, 1.0f);
    if (auto* sun = sunRenderer.get()) tween::Fade(*sun, 0.0f, duskDuration);
    for (auto& ref : sunRenderers)
        if (auto* r = ref.get()) tween::Fade(*r, 0.0f, duskDuration);
}

void SunMoonController::OnDayStart() {
    TintOtherSprites(otherSpritesDayColor, dayDuration);
    if (auto* sun = sunRenderer.get()) SetAlpha(*sun, 1.0f);
    for (auto& ref : sunRenderers)
        if (auto* r = ref.get()) SetAlpha(*r, 1.0f);
    // Delay and fade are each half the day phase, so the moon vanishes just as the phase ends: for
    // a phase of 20 s it waits 10 s, then fades for 10 s.
    if (auto* moon = moonRenderer.get()) tween::Fade(*moon, 0.0f, dayDuration * 0.5f).SetDelay(dayDuration * 0.5f);
}

// Builds one day as three sequences of equal length L: sky and home view add up L/5 + 2L/5 + 2L/5,
// the pivot L/2 + L/2. Just the pivot's sequence moves the date and leads to the next day; the
// other two are visual.
void SunMoonController::StartDayCycle() {
    auto* model = WaitForHolidayContainer::LiveModel();
    if (!model) return;
    const float length = model->dayLength;
    // For a length of 50, dusk runs from 0 to 10, night from 10 to 30 and day from 30 to 50. The
    // date changes at 25, so it always falls within the night.
    const float a = length / 5.0f;
    // The durations are stored in members because the phase callbacks read them later, when their
    // tween starts.
    duskDuration = a;
    nightDuration = 2.0f * a;
    dayDuration = 2.0f * a;

    skySequence = tween::NewSequence();
    if (auto* s = sky.get()) {
        // The phase callbacks hang on the sky's tweens. Without a sky renderer the other sprites,
        // the sun and the moon are left as they are, though the date still advances.
        skySequence.Append(tween::ToColor(*s, duskColor, duskDuration).OnStart(*this, [this] { OnDuskStart(); }));
        skySequence.Append(tween::ToColor(*s, nightColor, nightDuration).OnStart(*this, [this] { OnNightStart(); }));
        skySequence.Append(tween::ToColor(*s, dayColor, dayDuration).OnStart(*this, [this] { OnDayStart(); }));
    }
    homeViewSequence = tween::NewSequence();
    if (auto* home = homeView.get()) {
        homeViewSequence.Append(tween::ToColor(*home, duskColor, duskDuration));
        homeViewSequence.Append(tween::ToColor(*home, nightColor, nightDuration));
        homeViewSequence.Append(tween::ToColor(*home, engine::Color::white(), dayDuration));
    }
    sunMoonSequence = tween::NewSequence();
    const float half = length * 0.5f;
    if (auto* pivot = sunAndMoonPivot.get()) {
        // The turn is relative, so the two halves add up to 360 degrees and the next day begins
        // from the same angle.
        sunMoonSequence.Append(tween::LocalRotate(*pivot, {0, 0, 180}, half, engine::RotateMode::Beyond360)
                                   .SetRelative()
                                   .SetEase(engine::Ease::InOutSine));
        sunMoonSequence.AppendCallback(*this, [this] { PassOneDay(); });
        sunMoonSequence.Append(tween::LocalRotate(*pivot, {0, 0, 180}, half, engine::RotateMode::Beyond360)
                                   .SetRelative()
                                   .SetEase(engine::Ease::InOutSine));
    } else {
        // Without a pivot, plain waits of the same length keep the date and the end of the day on
        // time.
        sunMoonSequence.AppendInterval(half);
        sunMoonSequence.AppendCallback(*this, [this] { PassOneDay(); });
        sunMoonSequence.AppendInterval(half);
    }
    sunMoonSequence.AppendCallback(*this, [this] { FinishDay(); });
}

void SunMoonController::PassOneDay() {
    auto* model = WaitForHolidayContainer::LiveModel();
    if (!model) return;
    // This change is what makes DateCalendarController turn its page.
    model->currentDate.SetValue(model->currentDate.Value() + 1);
    // The line is written into kept room (a day's line is no new text).
    dayLine_.assign("One day has passed, the current date is: December ");
    dayLine_ += std::to_string(model->currentDate.Value());
    D::Log(dayLine_);
}

// Called at the close of a day, when PassOneDay has already raised the date. Counting from 0, the
// first close sees 1 and the 25th sees 25. The test is for exactly 25, so the date has to rise in
// single steps to reach the end.
void SunMoonController::FinishDay() {
    auto* model = WaitForHolidayContainer::LiveModel();
    if (!model) return;
    if (model->currentDate.Value() != 25) StartDayCycle();
    else SendToCurrentFlow(*this, "End");
}

// ---- the tear-off calendar

std::pair<int, int> DateCalendarController::Digits(int day) {
    // 0 becomes 31 and gives {3, 1}; 7 gives {0, 7}, so a one-digit day shows a leading zero; 24
    // gives {2, 4}.
    const int d = day == 0 ? 31 : day;
    return {d / 10, d % 10};
}

void DateCalendarController::Start() {
    if (auto* page = tearedPage.get()) {
        // Must be stored before the first ShowDate, which computes its flight from it.
        tearedPageRestPosition = page->localPosition();
        page->gameObject().SetActive(false);
    }
    ShowDate(frontPageDate, 0);
    // Skip(1) passes over the first value delivered, so the date held at the start does not count
    // as a change.
    if (auto* model = WaitForHolidayContainer::LiveModel())
        model->currentDate.AsObservable().Skip(1).Subscribe(*this, [this](int date) { OnDateChanged(date); });
}

void DateCalendarController::OnDateChanged(int date) {
    if (date == 1) tween::LocalMoveX(transform(), interactionX, 2.0f).SetEase(engine::Ease::InOutCubic);
    if (auto* page = tearedPage.get()) page->gameObject().SetActive(true);
    // On December 1 this passes 0, so the page that falls away reads 31.
    ShowDate(tearedPageDate, date - 1);
    ShowDate(frontPageDate, date);
}

// The pair decides which digits change, but the flight below moves the torn page whichever pair is
// given.
void DateCalendarController::ShowDate(DateNumberRendererPair& pair, int day) {
    const auto [tens, ones] = Digits(day);
    auto sprite = [this](int digit) -> std::shared_ptr<engine::Sprite> {
        // A digit with no picture in numberSprites yields null instead of an index past the end.
        return digit >= 0 && digit < static_cast<int>(numberSprites.size()) ? numberSprites[static_cast<size_t>(digit)] : nullptr;
    };
    if (auto* r = pair.onePlaceRenderer.get()) r->SetSprite(sprite(ones));
    if (auto* r = pair.tenPlaceRenderer.get()) r->SetSprite(sprite(tens));
    // The target is built from the stored rest position, not from where the page is now, so
    // overlapping flights do not carry it further each time.
    if (auto* page = tearedPage.get())
        tween::LocalMove(*page, tearedPageRestPosition + engine::Vector3(-4.5f, -10.0f, 0.0f), 1.0f)
            .SetEase(engine::Ease::InCubic)
            .OnComplete(*this, [this] { ResetTearedPage(); });
}

// Runs once per flight, so twice for a date change; the second run sets the same position and
// state again.
void DateCalendarController::ResetTearedPage() {
    if (auto* page = tearedPage.get()) {
        page->SetLocalPosition(tearedPageRestPosition);
        page->gameObject().SetActive(false);
    }
}

// ---- the advent-calendar rules

void AdventCalendarManager::Start() {
    boxes.clear();
    auto add = [this](Gameplay::BoxListInitializer* calendar) {
        if (!calendar) return;
        for (auto& ref : calendar->GetBoxesInOrder()) {
            auto* box = ref.get();
            if (!box) continue;
            // A box listed twice, even once in each calendar, is added once and keeps its first
            // place, so the numbers have no gaps.
            const bool known = std::any_of(boxes.begin(), boxes.end(), [box](auto& b) { return b.get() == box; });
            if (!known) boxes.emplace_back(box);
        }
    };
    add(leftCalendar.get());
    add(rightCalendar.get());
    // Numbers start at 1 because CheckDateOrder compares them directly with the day of December.
    int n = 1;
    for (auto& ref : boxes) {
        auto* box = ref.get();
        box->SetIndex(n++, this);
        box->SetToySprites(goodToys, normalToys, badToys, bell);
        box->SetToyRigidBody(toyPhysicsMaterial);
        box->SetDropHolder(droppedObjectsHolder);
    }
    // Every sign needs an entry from the start. AllSignsComplete looks at the entries present, so
    // without these zeros the first sign to reach 4 could pass for all of them.
    for (int s = 0; s < kSignTypeCount; ++s) {
        signCounts[static_cast<ESignType>(s)] = 0;
        isSignBroken[static_cast<ESignType>(s)] = false;
    }
}

// A suppressed toy is still sent; the flag travels with the command.
void AdventCalendarManager::SendToy(EToyType toy, int boxIndex, bool suppressed) {
    SendWhileLive(Command::SetBoxToyCommand(toy, boxIndex, suppressed));
}

void AdventCalendarManager::OnBoxMoveOut(int boxIndex, ESignType sign) {
    D::Log("Box moved out! Location: " + std::to_string(boxIndex) + ", sign type: " + EngineEnumName(CheckedEnum(sign, kSignTypeCount, "sign")));
    // The order matters: the flag is cleared for this box, the date rule may set it, and the sign
    // rule then reads it to decide whether its toy is suppressed.
    isToySetByDate = false;
    CheckDateOrder(boxIndex);
    CheckSignOrder(boxIndex, sign);
}

void AdventCalendarManager::CheckDateOrder(int boxIndex) {
    if (isDateOrderBroken || isDateOrderAchieved) return;
    auto* model = WaitForHolidayContainer::LiveModel();
    // Without a model the date counts as 0, which matches no box.
    const int date = model ? model->currentDate.Value() : 0;
    D::Log("Yours: " + std::to_string(boxIndex) + ", Correct: " + std::to_string(date));
    EToyType toy;
    if (boxIndex == date) {
        isToySetByDate = true;
        if (boxIndex == 24) {
            isDateOrderAchieved = true;
            toy = EToyType::Good;
            D::Log("Achieved date order!");
        } else {
            toy = EToyType::Normal;
            D::Log("You've made today's date order!");
        }
    } else {
        // isToySetByDate stays false here, so the sign rule's toy follows unsuppressed and the box
        // is told twice.
        isDateOrderBroken = true;
        toy = EToyType::Bad;
        D::Log("Wrong order! You missed the date order achievement");
    }
    SendToy(toy, boxIndex, false);
}

bool AdventCalendarManager::AllSignsComplete() const {
    return std::all_of(signCounts.begin(), signCounts.end(), [](const auto& kv) { return kv.second == 4; });
}

// Three cases: the sign continues the current run, returns after another sign, or is drawn for the
// first time. A return does not raise the count. Take Sock, Sock, Tree, Sock, Sock: the Sock count
// goes 1, 2, stays 2 on the return, then 3. Four Socks were drawn but the count never reached 4,
// so finishing a sign with four boxes takes one unbroken run.
void AdventCalendarManager::CheckSignOrder(int boxIndex, ESignType sign) {
    if (isSignOrderAchieved) return;
    const int c = signCounts[sign];
    // The count is tested too because lastSign starts as Sock: a Sock drawn first has count 0 and
    // must be treated as new, not as a streak.
    if (c > 0 && sign == lastSign) {
        signCounts[sign] = c + 1;
        D::Log(std::string("Sign streak! Sign type: ") + EngineEnumName(sign) + ", streak number: " + std::to_string(c + 1));
        EToyType toy = EToyType::Normal;
        // Tested before the single-sign bell, so the box that completes everything gives one bell,
        // even when its own sign is marked.
        if (AllSignsComplete()) {
            isSignOrderAchieved = true;
            D::Log("Achieved sign order!");
            toy = EToyType::Bell;
        } else if (signCounts[sign] == 4 && !isSignBroken[sign]) {
            D::Log("4 same sign streak! Get a bell");
            toy = EToyType::Bell;
        }
        SendToy(toy, boxIndex, isToySetByDate);
    } else if (c > 0) {
        D::Log(c >= 3 ? "Broke a 2-streak, spawn bad toy" : "Broke a 1-streak, spawn bad toy");
        SendToy(c >= 3 ? EToyType::Bad : EToyType::Normal, boxIndex, isToySetByDate);
        isSignBroken[sign] = true;
    } else {
        // A previous run of 1 or a finished run of 4 costs nothing. On the very first draw this
        // reads Sock's 0, which also gives a normal toy.
        const int p = signCounts[lastSign];
        if (p == 2 || p == 3) {
            SendToy(EToyType::Bad, boxIndex, isToySetByDate);
            D::Log("Broke streak! You missed the sign order achievement");
            isSignBroken[sign] = true;
        } else {
            SendToy(EToyType::Normal, boxIndex, isToySetByDate);
        }
        signCounts[sign] = 1;
    }
    // Set after a return as well, so the next box of that sign continues its count.
    lastSign = sign;
}

engine::Color AdventCalendarManager::GetSolfegeColor(ESolfegeType note) const {
    // When a note is listed twice, the first pair wins.
    for (const auto& pair : solfegeColorPairs)
        if (pair.solfegeType == note) return pair.bellColor;
    return engine::Color::white();
}

// ---- the toys' shadows

void ToyShadowController::Start() {
    if (auto* t = shadowTemplate.get()) t->SetActive(false);
    // The callback captures this, so the registration has to end when the controller is destroyed.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCreateToyShadowArgs>::Create(
                   this, [this](Sender, const Event::NotifyCreateToyShadowArgs& a) { OnCreateToyShadow(a); }));
}

void ToyShadowController::OnCreateToyShadow(const Event::NotifyCreateToyShadowArgs& args) {
    engine::Log::Info("received event");
    auto* source = shadowTemplate.get();
    // With no template an object without a picture is still made, which keeps the two lists below
    // in step.
    auto& copy = engine::GameObject::Create(source ? source->name() + "(Clone)" : std::string("ToyShadow(Clone)"));
    copy.transform().SetPosition({0, 0, 0});
    auto& renderer = copy.AddComponent<engine::SpriteRenderer>();
    if (source) {
        copy.transform().SetLocalScale(source->transform().localScale());
        if (auto* r = source->GetComponent<engine::SpriteRenderer>()) {
            renderer.SetSprite(r->sprite());
            renderer.SetSortingLayerName(r->sortingLayerName());
            renderer.SetSortingOrder(r->sortingOrder());
        }
    }
    copy.transform().SetParent(&transform(), true);
    copy.SetActive(true);
    // The two lists are paired by index, so an entry must be added to both or to neither.
    shadows.emplace_back(&copy.transform());
    shadowedToys.emplace_back(args.toy.get());
    // Clear before the fade begins, otherwise the shadow would first appear at full strength.
    renderer.SetColor(engine::Color(0, 0, 0, 0));
    tween::Fade(renderer, 0.2f, 1.0f);
}

float ToyShadowController::GetLayerY(int layer) const {
    for (const auto& pair : layerYPairs)
        if (auto* go = pair.layerReference.get(); go && go->layer() == layer) return pair.yPosition;
    return 0.0f;
}

void ToyShadowController::UpdateShadows() {
    for (size_t i = 0; i < shadows.size() && i < shadowedToys.size(); ++i) {
        auto* shadow = shadows[i].get();
        auto* toy = shadowedToys[i].get();
        // The pair of a vanished toy or shadow keeps its slot, so later indices still match; a
        // shadow whose toy is gone is no longer moved.
        if (!shadow || !toy) continue;
        engine::Vector3 local = shadow->localPosition();
        local.y = GetLayerY(toy->gameObject().layer());
        shadow->SetLocalPosition(local);
        // The world position is read after the local y was written. Read earlier, it would hold
        // the old height, and SetPosition would put that back.
        engine::Vector3 world = shadow->position();
        world.x = toy->position().x;
        shadow->SetPosition(world);
    }
}

// ---- the bells' melody check

void SolfegeSoundController::Start() {
    // Parsed before registering, so the first note heard already has a tune to be compared with.
    ParseMelody();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPlaySolfegeArgs>::Create(
                   this, [this](Sender, const Event::NotifyPlaySolfegeArgs& a) { OnSolfegePlayed(a.solfege); }));
}

void SolfegeSoundController::ParseMelody() {
    melody.clear();
    // '1' becomes value 0 and '6' value 5. Each character counts as a note, so the text must be
    // digits with no separators.
    for (char ch : musicNumbers) melody.push_back(static_cast<ESolfegeType>((ch - '0') - 1));
}

void SolfegeSoundController::OnSolfegePlayed(ESolfegeType note) {
    D::Log(std::string(EngineEnumName(CheckedEnum(note, kSolfegeTypeCount, "solfege"))) + " is Played");
    // The empty test also guards melody.front() below, which needs at least one note.
    if (isMelodyPlayed || melody.empty()) return;
    if (musicSolfegeIndex >= 0 && musicSolfegeIndex < static_cast<int>(melody.size()) &&
        note == melody[static_cast<size_t>(musicSolfegeIndex)]) {
        ++musicSolfegeIndex;
        if (musicSolfegeIndex == static_cast<int>(melody.size())) {
            isMelodyPlayed = true;
            D::Log("Played twinkle star!");
        }
        return;
    }
    // The restart looks at the newest note alone. With the tune 1155, hearing 1, 1, 1 puts the
    // position back to 1, while 1, 1, 3 puts it to 0.
    musicSolfegeIndex = note == melody.front() ? 1 : 0;
}

}  // namespace Codes::Levels::L016::Container::ViewController
