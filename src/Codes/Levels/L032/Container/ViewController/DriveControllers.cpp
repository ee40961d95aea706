/*
 * Runs the drive from the opening animation to the airport: the scrolling street, the car window
 * and its dirt, the mother's questions and the suitcase. The controllers do not call one another;
 * they meet in the model's SplitScreen value and in the level's events. The street's timer sets
 * the end going, and the window and the parents each note the tunnel event in a flag of their own.
 * Most steps are timers and tweens that start together and rely on fixed delays, so a changed
 * duration has to be checked against the steps beside it.
 */
#include "Codes/Levels/L032/Container/ViewController/DriveControllers.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L032/Container/Interaction/DriveInteractables.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L032::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::Listen;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Falls back to the model's own default of 2 s when the container is gone.
float SplitDuration() {
    auto* m = DriveToAirportContainer::LiveModel();
    return m ? m->SplitScreenDuration : 2.0f;
}
}  // namespace

// ---- the opening

void OpeningAnimationController::Start() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    // Held still until the introduction begins; otherwise the animation could play before the flow
    // gets there.
    if (auto* a = animator.get()) a->SetEnabled(false);
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void OpeningAnimationController::OnIntroductionEnter() {
    if (auto* a = animator.get()) a->SetEnabled(true);
    // The timer, not the end of the animation, starts the interaction state, so introDuration has
    // to match the length of the clip.
    RxTimerExtension::AttachRxTimer(*this, introDuration, [this] {
        // The flow is looked up when the timer fires, so it is the one current at that moment, or
        // null without a game manager.
        auto* manager = Modules::GameManager::InstanceOrNull();
        SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Interaction,
                                                                     manager ? manager->GetCurrentFlow() : nullptr));
    });
}

// ---- the street

engine::GameObject& StreetViewController::NewSection() {
    // The origin is a placeholder: both callers set the local position straight away.
    auto& section = engine::Instantiate(*streetGroupTemplate, {0, 0, 0}, engine::Quaternion::identity(), &transform());
    return section;
}

void StreetViewController::Start() {
    if (streetGroupTemplate) {
        auto& first = NewSection();
        // The first section starts on the expire position itself, not at the spawn point, so its
        // first step to the left already calls for a follower.
        first.transform().SetLocalPosition({streetExpirePositionX, streetSpawnPosition.y, streetSpawnPosition.z});
        currentStreet = &first;
    }
    // Worked out once: changing streetSpeed after the start does not change the scrolling.
    streetVelocity_ = {-streetSpeed, 0, 0};
    RxTimerExtension::AttachRxTimer(*this, timeToAirport, [this] { ReachTunnel(); });
}

void StreetViewController::Update() { ScrollStreets(engine::Time::deltaTime()); }

void StreetViewController::ScrollStreets(float dt) {
    float x = 0;
    if (auto* s = currentStreet.get()) {
        s->transform().Translate(streetVelocity_ * dt);
        x = s->transform().localPosition().x;
    }
    if (auto* s = nextStreet.get()) s->transform().Translate(streetVelocity_ * dt);
    // Past the tunnel the sections still move but are no longer replaced; ReachTunnel's timer
    // removes them 4 s later.
    if (hasReachedTunnel) return;
    // The section that has left is destroyed and its follower takes over as the current one, which
    // frees the place for the next follower.
    if (x < streetDestroyPositionX) {
        if (auto* s = currentStreet.get()) engine::Destroy(*s);
        currentStreet = nextStreet;
        nextStreet = nullptr;
    }
    // The current section stays beyond the expire position for many frames; the test on nextStreet
    // keeps it from spawning a follower in each of them.
    if (x < streetExpirePositionX && !nextStreet && streetGroupTemplate) {
        auto& follower = NewSection();
        follower.transform().SetLocalPosition(streetSpawnPosition);
        nextStreet = &follower;
    }
}

// All delays count from this call. The street goes at 4 s, the plane sets off at 5.2 s, and at 8 s
// the airport arrives and the level's end is sent. The plane's 5 s move would last until 10.2 s,
// so it is still flying when the end is announced.
void StreetViewController::ReachTunnel() {
    hasReachedTunnel = true;
    engine::Log::Info("L032: the car reaches the tunnel");
    RxTimerExtension::AttachRxTimer(*this, 4.0f, [this] {
        if (auto* s = currentStreet.get()) engine::Destroy(*s);
        if (auto* s = nextStreet.get()) engine::Destroy(*s);
        currentStreet = nullptr;
        nextStreet = nullptr;
    });
    RxTimerExtension::AttachRxTimer(*this, 5.2f, [this] {
        if (auto* p = plane1.get()) tween::LocalMove(p->transform(), plane1TargetPosition, 5.0f).SetTarget(p->transform());
    });
    if (auto* a = airportGroup.get()) {
        auto& t = a->transform();
        const auto p = t.localPosition();
        // The airport jumps to its starting x whatever the scene holds, and keeps its y and z.
        t.SetLocalPosition({airportInitialPositionX, p.y, p.z});
        tween::LocalMoveX(t, airportTargetPositionX, 8.0f).SetTarget(t).OnComplete(*this, [this] {
            SendWhileLive(Command::EndLevelCommand());
        });
    } else {
        // Without an airport group the end is still sent after the same 8 s.
        RxTimerExtension::AttachRxTimer(*this, 8.0f, [this] { SendWhileLive(Command::EndLevelCommand()); });
    }
    // The tunnel event goes out before the layout change, so the listeners' flags come first. If
    // the layout is ToLeft already, the second command notifies nobody.
    SendWhileLive(Command::HasReachedTunnelCommand());
    SendWhileLive(Command::ChangeSplitScreenCommand(ESplitScreen::ToLeft));
}

// ---- the car window

void CarWindowController::Start() {
    // Six steps, consumed from the front: the first swaps the dropping for the smudge, the other
    // five fade the smudge from 0.8 to 0. The queue itself is the record of progress, and the 6 in
    // WipeStep's log line must match its length.
    wipeSteps_.push([this] {
        if (auto* p = birdPoop.get()) p->SetActive(false);
        if (auto* s = birdPoopSmudged.get()) s->gameObject().SetActive(true);
    });
    for (float alpha : {0.8f, 0.6f, 0.4f, 0.2f, 0.0f}) {
        wipeSteps_.push([this, alpha] {
            if (auto* s = birdPoopSmudged.get()) {
                auto c = s->color();
                c.a = alpha;
                s->SetColor(c);
            }
        });
    }
    if (auto* p = birdPoop.get()) p->SetActive(false);
    if (auto* s = birdPoopSmudged.get()) s->gameObject().SetActive(false);
    Listen<Event::NotifyReachedTunnelArgs>(*this, [this] { hasReachedTunnel = true; });
}

void CarWindowController::Update() { MoveWindow(engine::Time::deltaTime()); }

void CarWindowController::MoveWindow(float dt) {
    auto* up = upButton.get();
    auto* down = downButton.get();
    const bool upHeld = up && up->IsPressed();
    const bool downHeld = down && down->IsPressed();
    // With no button held nothing below runs, so the dropping and the wipes can happen only while
    // a button is down.
    if (!upHeld && !downHeld) return;
    auto& t = transform();
    // Taken before the move and used by all the tests below, so the window may pass a limit by one
    // step. With a top of 1 and a step of 0.02, y 0.99 goes on to 1.01, and the dropping falls in
    // the next frame with a button held.
    const float y = t.localPosition().y;
    const engine::Vector3 step{0, speed * dt, 0};
    if (upHeld && y < topPositionY) t.SetLocalPosition(t.localPosition() + step);
    // The position is read afresh here, so with both buttons held between the limits the two steps
    // cancel out.
    if (downHeld && y > bottomPositionY) t.SetLocalPosition(t.localPosition() - step);
    if (y >= topPositionY) DropBirdPoop();
    // A wipe needs a rise above the upper mark and then a fall below the lower one. With marks at
    // 0.5 and 0.1, the path 0.6, 0.05, 0.2, 0.05 counts once, so trembling around one mark wipes
    // nothing more.
    if (y > birdPoopSmudgeTopY) {
        hasPassedSmudgeTop = true;
    } else if (y < birdPoopSmudgeBottomY && hasPassedSmudgeTop) {
        hasPassedSmudgeTop = false;
        WipeStep();
    }
}

void CarWindowController::DropBirdPoop() {
    if (hasBirdPooped || hasReachedTunnel) return;
    // Set before the picture is looked up, so wipes count even when the scene has no dropping
    // object.
    hasBirdPooped = true;
    engine::Log::Info("L032: a bird's dropping falls on the window");
    auto* poop = birdPoop.get();
    if (!poop) return;
    poop->SetActive(true);
    // The callback runs 0.7 s later, when the object may be gone; the reference then reads as null
    // and the splash is skipped.
    engine::Ref<engine::GameObject> dropping(poop);
    tween::LocalMove(poop->transform(), birdPoopTargetPosition, 0.7f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(poop->transform())
        .OnComplete(*this, [dropping] {
            if (auto* p = dropping.get()) {
                if (auto* animator = p->GetComponent<engine::Animator>()) animator->SetTrigger("Splash");
            }
        });
}

void CarWindowController::WipeStep() {
    if (!hasBirdPooped || wipeSteps_.empty()) return;
    // The step is moved out before pop, which destroys the queue's front element.
    auto step = std::move(wipeSteps_.front());
    wipeSteps_.pop();
    step();
    engine::Log::Info(engine::Format("L032: wipe {0} of 6", 6 - static_cast<int>(wipeSteps_.size())));
    // The sixth wipe empties the queue. Later strokes return at the guard above, so the unlock is
    // asked for once.
    if (wipeSteps_.empty()) UnlockAchievement("L032_A0");
}

// ---- the parents

void ParentsController::Start() {
    if (auto* thumb = thumbInBubble.get()) thumb->SetActive(false);
    if (auto* mom = momSpriteRenderer.get()) momDefaultSprite_ = mom->sprite();
    // The scale must be saved before the next call, which starts shrinking the effect to 0;
    // showing it later grows it back to this value.
    if (auto* effect = correctItemEffect.get()) correctItemEffectScale_ = effect->transform().localScale();
    SetCorrectItemEffect(false);
    Listen<Event::NotifyFoundCorrectItemArgs>(*this, [this] { OnFoundCorrectItem(); });
    Listen<Event::NotifyReachedTunnelArgs>(*this, [this] { hasReachedTunnel = true; });
    // Comes last because it calls back at once with the current layout and so uses the state set
    // up above.
    DriveToAirportContainer::StartingModel()->SplitScreen.Subscribe(*this, [this](ESplitScreen v) { OnSplitScreenChanged(v); });
}

void ParentsController::OpenBubble() {
    bubbleOpen_ = true;
    if (auto* b = talkingBubble.get()) b->OpenBubble(0.0f, 0.2f);
}

void ParentsController::CloseBubble() {
    bubbleOpen_ = false;
    if (auto* b = talkingBubble.get()) b->HideBubble(0.0f, true);
}

void ParentsController::OnSplitScreenChanged(ESplitScreen value) {
    const bool toMiddle = value == ESplitScreen::ToMiddle;
    const float d = SplitDuration();
    if (!toMiddle) CloseBubble();
    // At the default 2 s the face and the question come after 1.5 s, while the slide is still in
    // its last quarter.
    RxTimerExtension::AttachRxTimer(*this, 0.75f * d, [this, toMiddle] { AfterSplitSlide(toMiddle); });
    // Stops a slide still under way, so that two tweens do not pull x in different directions.
    tween::Kill(transform());
    tween::LocalMoveX(transform(), toMiddle ? splitScreenX : fullScreenX, d).SetTarget(transform());
}

void ParentsController::AfterSplitSlide(bool toMiddle) {
    // Once all questions are answered, a return to the suitcase shows the resting face and asks
    // nothing.
    if (toMiddle && !hasAnsweredAll) {
        SetMomFace(momQuestionSprite);
        AskQuestion();
    } else {
        SetMomFace(momDefaultSprite_);
    }
}

// Reached after a slide to the suitcase and after an answer, so coming back to the suitcase
// repeats the open question. questionIndex runs through the pictures and the item types in
// parallel; an index outside a list skips just that part.
void ParentsController::AskQuestion() {
    if (hasReachedTunnel) return;
    if (auto* item = itemSpriteRenderer.get()) {
        if (questionIndex >= 0 && questionIndex < static_cast<int>(itemSpriteList.size())) item->SetSprite(itemSpriteList[questionIndex]);
    }
    if (auto* mark = questionMarkInBubble.get()) mark->SetActive(true);
    if (questionIndex >= 0 && questionIndex < static_cast<int>(questionList.size()))
        engine::Log::Info(engine::Format("L032: Mom asks for the {0}", questionList[questionIndex]));
    OpenBubble();
}

void ParentsController::SetMomFace(const std::shared_ptr<engine::Sprite>& picture) {
    auto* mom = momSpriteRenderer.get();
    // Setting the face she already wears ends here, without a punch.
    if (!mom || mom->sprite() == picture) return;
    mom->SetSprite(picture);
    auto* idle = mom->gameObject().GetComponent<Common::IdleScaleControl>();
    // The idle animation and the punch both work on her scale, so the idle one rests until the
    // punch is over and starts again from scale 1.
    if (idle) idle->SetEnabled(false);
    auto& t = mom->transform();
    tween::PunchScale(t, {0.02f, 0.04f, 0}, 0.2f, 10, 1.0f).SetTarget(t).OnComplete(*this, [this] {
        auto* m = momSpriteRenderer.get();
        if (!m) return;
        m->transform().SetLocalScale({1, 1, 1});
        if (auto* i = m->gameObject().GetComponent<Common::IdleScaleControl>()) i->SetEnabled(true);
    });
}

void ParentsController::SetCorrectItemEffect(bool show) {
    auto* effect = correctItemEffect.get();
    if (!effect) return;
    auto* model = DriveToAirportContainer::LiveModel();
    const float d = model ? model->CorrectItemEffectDuration : 0.2f;
    auto& t = effect->transform();
    if (show) {
        // Growing needs the object active first; hiding, below, switches it off only when the
        // shrinking is done, or the shrinking would not be seen.
        effect->SetActive(true);
        t.SetLocalScale({0, 0, 0});
        tween::Scale(t, correctItemEffectScale_, d).SetEase(engine::Ease::OutSine).SetTarget(t);
        return;
    }
    engine::Ref<engine::GameObject> ref(effect);
    tween::Scale(t, engine::Vector3{0, 0, 0}, d).SetEase(engine::Ease::InSine).SetTarget(t).OnComplete(*this, [ref] {
        if (auto* e = ref.get()) e->SetActive(false);
    });
}

// The bubble stays open with the item but without its question mark for the hold time, 1.5 s by
// default, before NextQuestion closes it.
void ParentsController::OnFoundCorrectItem() {
    if (auto* mark = questionMarkInBubble.get()) mark->SetActive(false);
    auto* model = DriveToAirportContainer::LiveModel();
    const float hold = model ? model->CorrectItemShowTime : 1.5f;
    SetCorrectItemEffect(true);
    RxTimerExtension::AttachRxTimer(*this, hold, [this] { NextQuestion(); });
}

void ParentsController::NextQuestion() {
    CloseBubble();
    SetCorrectItemEffect(false);
    // Advanced before the test: with three questions the third answer makes it 3, and the closing
    // scene follows instead of a question.
    ++questionIndex;
    if (questionIndex < static_cast<int>(questionList.size())) {
        // The model names the new item 1.5 s before the bubble shows it, so a matching item
        // already counts by the model during the pause.
        SendWhileLive(Command::ChangeQuestionedItemCommand(questionList[questionIndex]));
        RxTimerExtension::AttachRxTimer(*this, 1.5f, [this] { AskQuestion(); });
    } else {
        RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { AllAnswered(); });
    }
}

void ParentsController::AllAnswered() {
    // Set first, so that a slide ending from now on no longer asks a question.
    hasAnsweredAll = true;
    SetMomFace(momSmileSprite);
    if (auto* item = itemSpriteRenderer.get()) item->gameObject().SetActive(false);
    if (auto* mark = questionMarkInBubble.get()) mark->SetActive(false);
    if (auto* thumb = thumbInBubble.get()) thumb->SetActive(true);
    SendWhileLive(Command::ChangeQuestionedItemCommand(EItemType::None));
    OpenBubble();
    RxTimerExtension::AttachRxTimer(*this, 3.0f, [this] { FinishQuestions(); });
}

void ParentsController::FinishQuestions() {
    SetMomFace(momDefaultSprite_);
    if (auto* thumb = thumbInBubble.get()) thumb->SetActive(false);
    CloseBubble();
    // With the default hold this comes 5.5 s after the last correct item: 1.5 s of effect, 1 s of
    // pause and 3 s of thumb.
    UnlockAchievement("L032_A1");
}

// ---- the suitcase

void InCarSuitcaseController::Start() {
    if (auto* b = bubbleEffect1.get()) b->gameObject().SetActive(false);
    if (auto* b = bubbleEffect2.get()) b->gameObject().SetActive(false);
    // The stretch components sit on children; the parent objects are what gets switched on and
    // off.
    if (auto* s = closedSuitcaseStretch.get()) closedSuitcase_ = s->transform().parent();
    if (auto* s = openSuitcaseStretch.get()) openSuitcase_ = s->transform().parent();
    if (auto* c = closedSuitcase_.get()) c->gameObject().SetActive(true);
    if (auto* o = openSuitcase_.get()) o->gameObject().SetActive(false);
    // One value drives both looks, so the swap in mid-movement goes from one suitcase to the other
    // at the same stretch.
    stretch_.Subscribe(*this, [this](float amount) {
        if (auto* s = closedSuitcaseStretch.get()) s->SetAmount(amount);
        if (auto* s = openSuitcaseStretch.get()) s->SetAmount(amount);
    });
    DriveToAirportContainer::StartingModel()->SplitScreen.Subscribe(*this, [this](ESplitScreen v) { OnSplitScreenChanged(v); });
}

void InCarSuitcaseController::OnSplitScreenChanged(ESplitScreen value) {
    if (value == ESplitScreen::ToMiddle) {
        OpenSuitcase();
        return;
    }
    // The opening layout also arrives here at the start; the suitcase is closed then, so
    // CloseSuitcase returns without doing anything.
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { CloseSuitcase(); });
}

bool InCarSuitcaseController::IsSequenceRunning() const { return sequence_.IsActive(); }

namespace {
// The tween keeps a reference to amount, so the property has to outlive it; the callers pass a
// member of the controller that is also the sequence's target.
engine::Tween StretchTo(engine::ReactiveProperty<float>& amount, float to, float duration, engine::Ease ease) {
    return tween::To([&amount] { return amount.Value(); }, [&amount](float v) { amount.SetValue(v); }, to, duration).SetEase(ease);
}
}  // namespace

// Squash until 0.35 s, pause until 0.45 s, stretch until 0.65 s, settle until 0.8 s. The callback
// at 0.45 s adds a delay of 0.15 s, so the looks swap at 0.6 s, near the height of the stretch.
// isSuitcaseOpen turns true at the very end.
void InCarSuitcaseController::OpenSuitcase() {
    if (isSuitcaseOpen) return;
    sequence_ = tween::NewSequence();
    sequence_.Append(StretchTo(stretch_, -0.2f, 0.35f, engine::Ease::InOutCirc))
        .AppendInterval(0.1f)
        .AppendCallback(*this, [this] { SwitchSuitcaseLook(0.15f, true); })
        .Append(StretchTo(stretch_, 0.3f, 0.2f, engine::Ease::InSine))
        .Append(StretchTo(stretch_, 0.0f, 0.15f, engine::Ease::OutSine))
        .AppendCallback(*this, [this] { isSuitcaseOpen = true; })
        .SetTarget(*this);
}

// Stretch until 0.15 s, squash until 0.45 s, pause until 0.55 s, settle until 0.7 s. The swap
// comes 0.25 s after the callback, at 0.4 s, shortly before the squash is deepest.
void InCarSuitcaseController::CloseSuitcase() {
    if (!isSuitcaseOpen) return;
    sequence_ = tween::NewSequence();
    sequence_.Append(StretchTo(stretch_, 0.3f, 0.15f, engine::Ease::Linear))
        .AppendCallback(*this, [this] { SwitchSuitcaseLook(0.25f, false); })
        .Append(StretchTo(stretch_, -0.2f, 0.3f, engine::Ease::InSine))
        .AppendInterval(0.1f)
        .Append(StretchTo(stretch_, 0.0f, 0.15f, engine::Ease::OutSine))
        .AppendCallback(*this, [this] { isSuitcaseOpen = false; })
        .SetTarget(*this);
}

void InCarSuitcaseController::SwitchSuitcaseLook(float delay, bool isOpen) {
    RxTimerExtension::AttachRxTimer(*this, delay, [this, isOpen] {
        // Both looks are set from the same flag, so one is shown exactly when the other is hidden.
        if (auto* o = openSuitcase_.get()) o->gameObject().SetActive(isOpen);
        if (auto* c = closedSuitcase_.get()) c->gameObject().SetActive(!isOpen);
        PopBubble(bubbleEffect1.get());
        PopBubble(bubbleEffect2.get());
    });
}

// Opens in width from 0 to 1.5 in 0.05 s, holds for 0.3 s, closes in 0.05 s and is switched off,
// 0.4 s in all. Height and depth keep their scale. Each callback looks the bubble up again, since
// it may be gone by then.
void InCarSuitcaseController::PopBubble(engine::Transform* bubble) {
    if (!bubble) return;
    bubble->gameObject().SetActive(true);
    const auto s = bubble->localScale();
    bubble->SetLocalScale({0, s.y, s.z});
    engine::Ref<engine::Transform> ref(bubble);
    tween::ScaleX(*bubble, 1.5f, 0.05f).SetEase(engine::Ease::OutQuad).SetTarget(*bubble).OnComplete(*this, [this, ref] {
        auto* b = ref.get();
        if (!b) return;
        tween::ScaleX(*b, 0.0f, 0.05f).SetDelay(0.3f).SetEase(engine::Ease::InQuad).SetTarget(*b).OnComplete(*this, [ref] {
            if (auto* bb = ref.get()) bb->gameObject().SetActive(false);
        });
    });
}

}  // namespace Codes::Levels::L032::Container::ViewController
