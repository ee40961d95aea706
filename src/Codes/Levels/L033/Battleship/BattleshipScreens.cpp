/*
 * Turns game state changes into what is seen around the boards: background triggers, fading and
 * burning ship pictures, and the result animation. Each controller subscribes to the state in
 * Start and reacts by itself; the sink display also listens for sunk ships and passes the work to
 * its ship pictures. Delayed steps run on timers, and the background and the sink display keep the
 * handle of theirs so that a new round of matchmaking can stop a step still waiting.
 */
#include "Codes/Levels/L033/Battleship/BattleshipScreens.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L033::Battleship {

using namespace Container;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- the background

void BattleshipBackgroundController::Start() {
    WaitInPlaneContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
}

void BattleshipBackgroundController::Trigger(int id) {
    if (auto* a = backgroundAnimator.get()) a->SetTrigger(id);
}

void BattleshipBackgroundController::SetLoading(bool on) {
    if (auto* a = loadingAnimator.get()) a->SetBool(kEnabled, on);
}

void BattleshipBackgroundController::OnGameStateChanged(EGameState s) {
    switch (s) {
        // While no game runs, the loading animation is on for the opponent's screen and off for
        // Adam's.
        case EGameState::Inactive: SetLoading(player == EPlayer::Opponent); break;
        case EGameState::Matchmaking:
            // Stops a start sequence still under way, which could otherwise trigger the start or a
            // turn colour after the reset. The flag guards the handle until a first timer has been
            // stored in it.
            if (hasTimer_) pendingTimer_.DisposableTimer.Dispose();
            Trigger(kReset);
            SetLoading(true);
            if (player == EPlayer::Adam) ignoreOnce = true;
            break;
        case EGameState::Setup:
            SetLoading(false);
            PlayStartAnimDelayed();
            break;
        case EGameState::AdamTurnPlayer:
            // On Adam's screen SetTurnColour already triggers blue, so his first turn must not
            // trigger it again. The opponent's screen does not set the flag: its start ends in red
            // and this turn changes it to blue.
            if (ignoreOnce) {
                ignoreOnce = false;
                break;
            }
            Trigger(kToBlue);
            break;
        case EGameState::AdamNotTurnPlayer: Trigger(kToRed); break;
        case EGameState::AdamWin:
        case EGameState::AdamLose: Trigger(kEndGame); break;
    }
}

void BattleshipBackgroundController::PlayStartAnimDelayed() {
    pendingTimer_ = RxTimerExtension::AttachRxTimer(*this, startAnimDelay, [this] { PlayStartAnim(); });
    hasTimer_ = true;
}

void BattleshipBackgroundController::PlayStartAnim() {
    Trigger(kStart);
    // The same handle now holds the second delay, so one Dispose stops the sequence at either
    // stage. By default the colour comes 0.3 + 1.0 = 1.3 after the set-up begins.
    pendingTimer_ = RxTimerExtension::AttachRxTimer(*this, idleTime, [this] { SetTurnColour(); });
}

void BattleshipBackgroundController::SetTurnColour() { Trigger(player == EPlayer::Adam ? kToBlue : kToRed); }

// ---- a ship picture of the sink display

void BattleshipSinkDisplayShip::Awake() {
    // Has to be read before the first Reset, which overwrites the picture's colour with clear
    // white and the fires' scale with zero.
    if (auto* r = shipRenderer.get()) sunkColor = r->color();
    // The fires burn at the size they were authored at.
    if (!fireTransforms.empty()) {
        if (auto* first = fireTransforms.front().get()) fireScale = first->localScale();
    }
}

void BattleshipSinkDisplayShip::Reset() {
    if (auto* r = shipRenderer.get()) {
        // A tween still running would go on writing the colour after the reset, so it is ended
        // first; ResetFire does the same for the scale.
        tween::Kill(*r);
        r->SetColor(engine::Color(1, 1, 1, 1));
        // Ends as white with alpha 0: unseen, and in its unsunk colour once FadeIn raises the
        // alpha.
        auto c = r->color();
        c.a = 0;
        r->SetColor(c);
    }
    for (auto& ref : fireTransforms)
        if (auto* fire = ref.get()) ResetFire(*fire);
}

void BattleshipSinkDisplayShip::ResetFire(engine::Transform& fire) {
    tween::Kill(fire);
    fire.SetLocalScale({0, 0, 0});
}

void BattleshipSinkDisplayShip::FadeIn() {
    if (auto* r = shipRenderer.get()) tween::Fade(*r, 1.0f, tweenTime);
}

void BattleshipSinkDisplayShip::SinkShip() {
    // Goes from the white of a ship afloat to the authored colour, while the fires grow over the
    // same time.
    if (auto* r = shipRenderer.get()) tween::ToColor(*r, sunkColor, tweenTime).SetEase(engine::Ease::Linear);
    for (auto& ref : fireTransforms)
        if (auto* fire = ref.get()) GrowFire(*fire);
    if (auto* p = sinkParticles.get()) p->Play();
}

// OutBack overshoots fireScale a little before settling on it, so the fires flare up.
void BattleshipSinkDisplayShip::GrowFire(engine::Transform& fire) { tween::Scale(fire, fireScale, tweenTime).SetEase(engine::Ease::OutBack); }

// Shrinks the fires together, then fades the picture: 0.2 + 0.2 = 0.4 with the default tweenTime.
// A ship still afloat takes the same path; its fires are already at size zero, and their shrink
// then serves as the wait before the fade.
void BattleshipSinkDisplayShip::FadeOut() {
    bool first = true;
    for (auto& ref : fireTransforms) {
        auto* fire = ref.get();
        if (!fire) {
            first = false;
            continue;
        }
        ShrinkFire(*fire, first);
        first = false;
    }
}

void BattleshipSinkDisplayShip::ShrinkFire(engine::Transform& fire, bool first) {
    auto shrink = tween::Scale(fire, engine::Vector3(0, 0, 0), tweenTime).SetEase(engine::Ease::OutQuad);
    // Only the shrink of the list's first entry carries the follow-on step, so the picture's fade
    // is not started once per fire.
    if (first) shrink.OnComplete(*this, [this] { FadeOutSprite(); });
}

void BattleshipSinkDisplayShip::FadeOutSprite() {
    if (auto* r = shipRenderer.get()) tween::Fade(*r, 0.0f, tweenTime).SetEase(engine::Ease::OutQuad);
}

// ---- the sink display

void BattleshipSinkDisplayController::Start() {
    WaitInPlaneContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
    Listen<Event::NotifySinkShipArgs>(*this, [this](const Event::NotifySinkShipArgs& e) { OnSinkShip(e.ShipType, e.Owner); });
}

void BattleshipSinkDisplayController::FadeInShips() {
    EachShip([](BattleshipSinkDisplayShip& s) { s.FadeIn(); });
}

void BattleshipSinkDisplayController::OnGameStateChanged(EGameState s) {
    switch (s) {
        case EGameState::Inactive:
        case EGameState::Matchmaking:
            EachShip([](BattleshipSinkDisplayShip& ship) { ship.Reset(); });
            // A fade-in still waiting from a set-up would bring the pictures back after this
            // reset.
            if (hasSetupTimer_) setupTimer.DisposableTimer.Dispose();
            break;
        case EGameState::Setup:
            setupTimer = RxTimerExtension::AttachRxTimer(*this, setupDelay, [this] { FadeInShips(); });
            hasSetupTimer_ = true;
            break;
        case EGameState::AdamWin:
        case EGameState::AdamLose: EachShip([](BattleshipSinkDisplayShip& ship) { ship.FadeOut(); }); break;
        default: break;
    }
}

void BattleshipSinkDisplayController::OnSinkShip(EShipType type, EPlayer shipOwner) {
    // The panel shows the other side's ships: with owner Adam, a sinking of one of Adam's own
    // ships is passed over.
    if (shipOwner == owner) return;
    BattleshipSinkDisplayShip* ship = nullptr;
    switch (type) {
        case EShipType::Patrol: ship = patrolShip.get(); break;
        case EShipType::Cruiser: ship = cruiserShip.get(); break;
        case EShipType::Battleship: ship = battleshipShip.get(); break;
    }
    // Stays null for a type outside the three or a picture that is not set, and then nothing
    // burns.
    if (ship) ship->SinkShip();
}

// ---- the result screen

void BattleshipEndingScreen::Start() {
    WaitInPlaneContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
}

void BattleshipEndingScreen::OnGameStateChanged(EGameState gameState) {
    switch (gameState) {
        case EGameState::Inactive:
        // Hides the screen's own object. The state subscription has to go on working while it is
        // hidden, because the next result is shown by a timer started from here.
        case EGameState::Matchmaking: gameObject().SetActive(false); return;
        case EGameState::Setup:
        case EGameState::AdamTurnPlayer:
        case EGameState::AdamNotTurnPlayer: return;
        case EGameState::AdamWin: RxTimerExtension::AttachRxTimer(*this, showEndingDelay, [this] { ShowEndingOnWin(); }); return;
        case EGameState::AdamLose: RxTimerExtension::AttachRxTimer(*this, showEndingDelay, [this] { ShowEndingOnLose(); }); return;
    }
    // Every state named above returns, so only a value outside them gets here.
    throw std::out_of_range("gameState");
}

void BattleshipEndingScreen::ShowEndingOnWin() {
    gameObject().SetActive(true);
    // Win and lose in the state names are Adam's; the owner turns them into this screen's view. On
    // AdamWin a screen owned by the opponent plays the lost ending, and ShowEndingOnLose mirrors
    // this.
    if (owner == EPlayer::Adam) PlayWin();
    else PlayLose();
}

void BattleshipEndingScreen::ShowEndingOnLose() {
    gameObject().SetActive(true);
    if (owner == EPlayer::Adam) PlayLose();
    else PlayWin();
}

void BattleshipEndingScreen::PlayWin() {
    if (auto* a = endingScreenAnimator.get()) a->SetTrigger(kWin);
    if (auto* p = confettiParticles.get()) p->Play();
}

void BattleshipEndingScreen::PlayLose() {
    if (auto* a = endingScreenAnimator.get()) a->SetTrigger(kLose);
}

}  // namespace Codes::Levels::L033::Battleship
