/*
 * Plays the sofa scene as chains of timed clips, started by events and linked by commands. An
 * order makes Adam point at the TV and ask for Johnny's response; Johnny picks a reaction from the
 * current channel and his hypnosis, and each reaction reaches Finish, which clears isReacting and
 * sends the command that ends the order. The ring errand also drives Johnny's figure in the TV.
 * Johnny's hand runs apart from this: it waits, glides to random remote buttons, clicks them and
 * retreats.
 */
#include "Codes/Levels/L050/Container/ViewController/SofaControllers.h"

#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L050::Container::ViewController {

namespace tween = engine::tween;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using MorvLib::MVCContainer::Listen;

namespace {
void PlayOnce(engine::Ref<Spine>& spine, const char* clip) {
    if (auto* s = spine.get()) s->PlayAnimationInstantly(clip, 1.0f, false, true);
}
void PlayLoop(engine::Ref<Spine>& spine, const char* clip) {
    if (auto* s = spine.get()) s->ForcePlayAnimation(clip, 1.0f, true, false, true);
}
template <class C>
void TimerOf(C& self, float seconds, std::function<void()> step) {
    engine::AttachTimer(self.gameObject(), seconds, engine::LiveHandler<void()>::Bind(&self, std::move(step)));
}
}  // namespace

// ---- Adam

void AdamInSofaController::Start() {
    Listen<Event::NotifyAdamOrderEventArgs>(*this, [this] { PointAtTv(); });
    Listen<Event::NotifyAdamPushEventArgs>(*this, [this] { PushJohnny(); });
    Listen<Event::NotifyAdamOrderFinishEventArgs>(*this, [this] { TurnBack(); });
}
void AdamInSofaController::Once(const char* clip) { PlayOnce(spineController, clip); }
void AdamInSofaController::Loop(const char* clip) { PlayLoop(spineController, clip); }
void AdamInSofaController::At(float seconds, std::function<void()> step) { TimerOf(*this, seconds, std::move(step)); }

// The delays all count from this call. The last step loops Turn_Idle at 2.0 s; the shortest
// reaction, the head shake, takes 2.0 s from the response asked for at 0.5 s, so TurnBack comes
// later. A reaction shorter than 1.5 s would let that step overwrite the turn back.
void AdamInSofaController::PointAtTv() {
    Once("TurnPoint_Transition");
    At(0.5f, [this] {
        Loop("TurnPoint_Idle");
        Send<Command::JohnnyRespondCommand>();
    });
    At(1.5f, [this] { Once("TurnPoint_Transition_Reverse_HoldHead"); });
    At(2.0f, [this] { Loop("Turn_Idle"); });
}

void AdamInSofaController::TurnBack() {
    Once("Turn_Transition_Reverse");
    At(0.5f, [this] { Loop("WatchTV"); });
}

void AdamInSofaController::PushJohnny() {
    Once("Push");
    At(1.0f, [this] { Loop("WatchTV"); });
}

// ---- Johnny in the TV

void JohnnyInTVController::ShowJohnny() {
    tween::LocalMoveX(transform(), -4.0f, 1.0f).OnComplete(*this, [this] {
        if (auto* r = ringOnTable.get()) r->SetActive(false);
        if (auto* s = spineController.get()) s->SetFaceDirection(Direction::Right);
        tween::LocalMoveX(transform(), -19.0f, 1.0f).OnComplete(*this, [this] {
            if (auto* mask = noSignalMask.get()) mask->SetActive(true);
        });
    });
}

// ---- Johnny on the sofa

void JohnnyInSofaController::Start() {
    startLocalPosition = transform().localPosition();
    Listen<Event::NotifyJohnnyRespondEventArgs>(*this, [this] { OnJohnnyRespond(); });
}
void JohnnyInSofaController::Once(const char* clip) { PlayOnce(spineController, clip); }
void JohnnyInSofaController::Loop(const char* clip) { PlayLoop(spineController, clip); }
void JohnnyInSofaController::At(float seconds, std::function<void()> step) { TimerOf(*this, seconds, std::move(step)); }

// Without a TV manager no channel counts as showing, so hypnosis never builds up and every order
// gets the head shake.
bool JohnnyInSofaController::IsShowingChannel(int n) const {
    auto* tv = tvAppManager.get();
    return tv && tv->IsShowingChannel(n);
}

void JohnnyInSofaController::UpdateHypnosis(float deltaTime) {
    if (isHypnotized) {
        // Back on channel 2 the stay timer pauses but keeps its value: with the default of 10 s, 6
        // s on other channels, a return to channel 2 and 4 s more away end the hypnosis.
        if (IsShowingChannel(2)) return;
        // A reaction stops the count too, so the hypnosis cannot run out during the ring errand,
        // which takes about 11 s.
        if (!isReacting) hypnosisStayTimer += deltaTime;
        if (hypnosisStayTimer >= hypnosisStayTime) EndHypnosis();
        return;
    }
    if (!IsShowingChannel(2)) {
        hypnosisTimer = 0.0f;
        return;
    }
    hypnosisTimer += deltaTime;
    if (hypnosisTimer < hypnosisTriggerTime) return;
    isHypnotized = true;
    if (auto* s = spineController.get()) s->SetSkin("Johnny_Teen_Back_Hypnosis");
    hypnosisTimer = hypnosisStayTimer = 0.0f;
}

void JohnnyInSofaController::EndHypnosis() {
    isHypnotized = false;
    if (auto* s = spineController.get()) s->SetSkin("Johnny_Teen_Back");
    hypnosisTimer = hypnosisStayTimer = 0.0f;
}

// The hypnosis outlives the switch away from channel 2, which is what makes the first two branches
// reachable. Channel and hypnosis are read once, so a later channel change does not alter a
// running reaction. Once the ring is bought, channel 4 gives the head shake.
void JohnnyInSofaController::OnJohnnyRespond() {
    if (IsShowingChannel(3) && isHypnotized)
        ReactAndLeanIn();
    else if (IsShowingChannel(4) && isHypnotized && !hasBoughtRing)
        ReactAndBuyRing();
    else
        ReactAndShakeHead();
}

void JohnnyInSofaController::Finish() {
    Loop("WatchTV");
    isReacting = false;
    Send<Command::AdamOrderFinishCommand>();
}

void JohnnyInSofaController::ReactAndShakeHead() {
    isReacting = true;
    Once("Turn_Transition");
    At(0.5f, [this] { Loop("Turn_Idle"); });
    At(1.5f, [this] { Once("Turn_Transition_Reverse"); });
    At(2.0f, [this] { Finish(); });
}

void JohnnyInSofaController::ReactAndLeanIn() {
    isReacting = true;
    Once("Turn_Transition");
    At(0.5f, [this] { Loop("Turn_Idle"); });
    At(1.5f, [this] { Once("LeanIn_Transition"); });
    At(2.0f, [this] { Loop("LeanIn_Idle"); });
    At(2.5f, [this] {
        Send<Command::AdamPushCommand>();
        Once("LeanIn_Pushed");
    });
    At(3.5f, [this] {
        Finish();
        UnlockAchievement("L050_A2");
    });
}

void JohnnyInSofaController::ReactAndBuyRing() {
    isReacting = true;
    Once("StandUp");
    At(0.5f, [this] {
        // Timed against the walk: this fires 3.5 s after StandUp and the figure needs 1 s to reach
        // the table, so the ring leaves the table at 4.5 s, just when the walk out (0.5 s + 4 s)
        // ends and the carried ring is switched on. Change one duration and the others must
        // follow.
        At(3.0f, [this] {
            if (auto* figure = johnnyInTVController.get()) figure->ShowJohnny();
        });
        if (auto* s = spineController.get()) s->SetFaceDirection(Direction::Left);
        Loop("Walk");
        tween::LocalMoveX(transform(), startLocalPosition.x + 30.0f, 4.0f).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
            if (auto* r = ring.get()) r->SetActive(true);
            if (auto* s = spineController.get()) s->SetFaceDirection(Direction::Right);
            Loop("Walk_HoldRing");
            tween::LocalMoveX(transform(), startLocalPosition.x, 4.0f).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { DropRing(); });
        });
    });
}

void JohnnyInSofaController::DropRing() {
    Loop("Stand_HoldRing_Idle");
    if (auto* r = ring.get()) {
        // Reparented first, because the y read below and the tween targets are local to the
        // container. x runs evenly for 1.0 s while y rises for 0.4 s and falls for 0.6 s, which
        // bends the path into an arc.
        r->transform().SetParent(ringFallContainer.get(), true);
        engine::Transform& rt = r->transform();
        tween::LocalMoveX(rt, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
        const float y = rt.localPosition().y;
        tween::LocalMoveY(rt, y + 3.0f, 0.4f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
            if (auto* rr = ring.get())
                tween::LocalMoveY(rr->transform(), 0.0f, 0.6f).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] {
                    if (auto* r3 = ring.get()) r3->SetActive(false);
                });
        });
    }
    At(0.6f, [this] { Loop("Stand_Idle"); });
    At(1.6f, [this] {
        if (auto* r = ring.get()) r->SetActive(false);
        if (auto* s = spineController.get()) s->SetFaceDirection(Direction::Left);
        if (auto* s = spineController.get()) s->ForcePlayAnimation("SitDown", 1.0f, false, false, true);
    });
    At(2.6f, [this] {
        Finish();
        UnlockAchievement("L050_A1");
        EndHypnosis();
        hasBoughtRing = true;
    });
}

// ---- Johnny's hand

void JohnnyHandController::Start() {
    Listen<Event::NotifyJohnnyPrankEventArgs>(*this, [this](const Event::NotifyJohnnyPrankEventArgs& args) {
        if (args.canPrank)
            CanPrankNow();
        else
            ResetCanPrank();
    });
}

void JohnnyHandController::Wait(float deltaTime) {
    // The wait stands still during a prank, the way back included. prankWaitTime starts at 0, so
    // if no retreat has drawn a wait yet, a prank starts in the first frame with permission.
    if (!canPrank || isPranking) return;
    prankTimer += deltaTime;
    if (prankWaitTime <= prankTimer) StartPrank();
}

void JohnnyHandController::StartPrank() {
    isPranking = true;
    pressTarget = engine::Random::Range(prankCountRange.Min, prankCountRange.Max);
    pressCount = 0;
    if (auto* tilt = johnnySpineTiltPivot.get()) {
        tween::Kill(*tilt);
        tween::LocalRotate(*tilt, {0, 0, johnnyTiltZ}, tiltDuration).SetEase(engine::Ease::OutBack);
    }
    PressRandomButton();
}

void JohnnyHandController::PressRandomButton() {
    ++pressCount;
    if (buttonList.empty()) {
        RetreatHand();
        return;
    }
    engine::Ref<TvApp::RoommateTvRemoterClickableItem> button =
        buttonList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(buttonList.size())))];
    auto* b = button.get();
    if (!b) {
        RetreatHand();
        return;
    }
    const engine::Vector3 to = b->transform().position();
    const float duration = (to - transform().position()).magnitude() / handMoveSpeed;
    tween::Move(transform(), to, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this, button] { ClickTarget(button.get()); });
}

// The button may be gone after the glide; the finger still taps and the prank goes on. The second
// tween starts when the first ends and reports the finished tap; without a finger that report is
// made directly.
void JohnnyHandController::ClickTarget(TvApp::RoommateTvRemoterClickableItem* button) {
    if (auto* f = finger.get()) {
        tween::Kill(*f);
        tween::LocalRotate(*f, {0, 0, clickRotation}, clickDuration);
        tween::LocalRotate(*f, {0, 0, 0}, clickDuration).SetDelay(clickDuration).OnComplete(*this, [this] { OnClickFinished(); });
    }
    if (button) button->ForceClick();
    if (!finger) OnClickFinished();
}

void JohnnyHandController::OnClickFinished() {
    // pressCount was raised before the glide, so a target of 1 gives two presses: 1 > 1 is false
    // and another follows, then 2 > 1 ends the prank.
    if (pressCount > pressTarget)
        RetreatHand();
    else
        PressRandomButton();
}

void JohnnyHandController::RetreatHand() {
    if (auto* tilt = johnnySpineTiltPivot.get()) {
        tween::Kill(*tilt);
        tween::LocalRotate(*tilt, {0, 0, 0}, tiltDuration).SetEase(engine::Ease::OutBack);
    }
    // Stops a glide still on its way to a button, which would otherwise compete with the retreat
    // and click on arrival.
    tween::Kill(transform());
    const engine::Vector3 to = hidePosMark ? hidePosMark->localPosition() : transform().localPosition();
    const float duration = (to - transform().localPosition()).magnitude() / handMoveSpeed;
    tween::LocalMove(transform(), to, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { isPranking = false; });
    pressTarget = 0;
    prankTimer = 0.0f;
    prankWaitTime = engine::Random::Range(prankTimeRange.Min, prankTimeRange.Max);
}

void JohnnyHandController::ResetCanPrank() {
    prankTimer = prankWaitTime = 0.0f;
    pressCount = pressTarget = 0;
    isPranking = false;
    canPrank = false;
    // Draws a new wait over the zero set above, so a permission given later starts with 4 to 8 s
    // of waiting by default.
    RetreatHand();
}

void JohnnyHandController::Hit() {
    if (auto* inner = handAnimationContainer.get()) {
        tween::Kill(*inner);
        // A shake killed midway leaves the container off centre; without this reset, repeated hits
        // would shift the hand bit by bit.
        inner->SetLocalPosition({0, 0, 0});
        tween::ShakePosition(*inner, 0.3f, engine::Vector3(0.5f, 0.5f, 0), {.vibrato = 30, .randomness = 90.0f, .snapping = false, .fadeOut = true});
    }
    RetreatHand();
}

}  // namespace Codes::Levels::L050::Container::ViewController
