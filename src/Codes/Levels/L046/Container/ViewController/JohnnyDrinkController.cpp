/*
 * Runs Johnny as a state machine: he pours for Adam while Adam is in reach, fills his own cup,
 * drinks, and then starts over or walks away. OnJohnnyStateChanged does the work of entering a
 * state, and a single state timer carries him on from the timed ones. UpdatePouring moves him
 * between following and waiting, frame by frame, from adamInReach, which the trigger callbacks
 * set, and from the shared model's wine and drinking values. DecideAfterDrink closes the round.
 * Hand, bottle tip and cup are moved by tweens, which are killed where another movement takes
 * over.
 */
#include "Codes/Levels/L046/Container/ViewController/JohnnyDrinkController.h"

#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L046/PartyDrinkMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L046::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
using S = JohnnyDrinkController::EJohnnyState;

namespace {
void ShowJohnnyPart(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
// Adam's controller may sit on the collider's own object or on the object of the rigidbody it is
// attached to, so both are looked at.
bool CarriesAdam(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<PartyDrinkMainActorController>()) return true;
    auto* body = other.attachedRigidbody();
    return body && body->gameObject().GetComponent<PartyDrinkMainActorController>();
}
}  // namespace

// Without a live model Adam counts as not drinking, and AdamWinePercent gives an empty cup.
bool JohnnyDrinkController::AdamDrinking() const {
    auto* model = PartyDrinkContainer::LiveModel();
    return model && model->IsAdamDrinking.Value();
}

float JohnnyDrinkController::AdamWinePercent() const {
    auto* model = PartyDrinkContainer::LiveModel();
    return model ? model->WinePercent : 0.0f;
}

void JohnnyDrinkController::ShowStream(bool on) {
    if (auto* p = wineParticle.get()) p->gameObject().SetActive(on);
}

void JohnnyDrinkController::Start() {
    // Both rest positions are read before the subscription below, whose handler already places the
    // particles at particleRestPosition.
    if (auto* h = hand.get()) handRestPosition = {h->localPosition().x, h->localPosition().y};
    if (auto* p = wineParticle.get()) particleRestPosition = p->transform().localPosition();
    ShowStream(false);
    PartyDrinkContainer::StartingModel();
    johnnyState.Subscribe(*this, [this](S s) { OnJohnnyStateChanged(s); });
    johnnyState.SetValue(S::Intro);
    previousJohnnyState = S::Intro;
    if (auto* f = floatControl.get()) f->SetEnabled(false);
    if (auto* w = wineInCup.get()) {
        auto s = w->localScale();
        // The y scale is the level of the wine in Johnny's cup: 0 is empty, and PourSelf grows it
        // to 1.
        w->SetLocalScale({s.x, 0.0f, s.z});
    }
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void JohnnyDrinkController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (CarriesAdam(other)) adamInReach = true;
}

void JohnnyDrinkController::OnTriggerExit2D(engine::Collider2D& other) {
    if (CarriesAdam(other)) adamInReach = false;
}

void JohnnyDrinkController::OnInteractionEnter() {
    // Until this is set Update does nothing, so the hand does not follow Adam's cup before the
    // interaction.
    pouringStarted_ = true;
    SetState(S::PourAdamFollow);
}

void JohnnyDrinkController::After(float seconds, S next) {
    stateTimer = RxTimerExtension::AttachRxTimer(*this, seconds, [this, next] {
        // Cleared before SetState, so that the handler does not dispose of the very timer whose
        // callback is running.
        hasStateTimer = false;
        SetState(next);
    });
    hasStateTimer = true;
}

void JohnnyDrinkController::OnJohnnyStateChanged(S s) {
    // A timer belongs to the state that started it. If Adam comes back into reach 2 s into
    // PourAdamWait, its 3 s timer is dropped here; otherwise it would pull Johnny into PourSelf in
    // the middle of pouring for Adam.
    if (hasStateTimer) {
        stateTimer.DisposableTimer.Dispose();
        hasStateTimer = false;
    }
    const std::string& skin = s == S::Drink ? drinkSkin : wineBottleSkin;
    // True just on going into Drink or coming out of it, the two moments at which the skin changes
    // between cup and bottle.
    if ((s == S::Drink) != (previousJohnnyState == S::Drink)) PunchSpine();
    // One particle system serves both cups, so it is moved for PourSelf and put back for the other
    // states.
    if (auto* p = wineParticle.get()) p->transform().SetLocalPosition(s == S::PourSelf ? particlePourSelfPosition : particleRestPosition);
    if (skin != currentSkin) {
        auto* spine = spineController.get();
        if (spine && spine->skeletonAnimation.get()) spine->SetSkin(skin);
        currentSkin = skin;
    }
    if (s != S::Intro) D::Info(engine::Format("L046: Johnny {0}", s));
    switch (s) {
        case S::Intro: break;
        case S::PourAdamFollow:
            PlayFace(faceSmile);
            ShowJohnnyPart(cup.get(), true);
            break;
        case S::PourAdamStop:
            PlayFace(faceNormal);
            if (auto* h = hand.get()) tween::LocalMoveY(*h, handPourAdamY + 0.5f, 0.5f).SetTarget(*h);
            if (auto* tip = bottleTip.get()) tween::LocalMoveY(*tip, bottleTipIdleY, 0.5f).SetTarget(*tip);
            ShowStream(false);
            if (auto* m = spineMesh.get()) m->SetEnabled(true);
            ShowJohnnyPart(cup.get(), true);
            // The hand and the bottle tip take 0.5 s to lift, so both are done before PourSelf
            // moves them again.
            After(1.0f, S::PourSelf);
            break;
        case S::PourAdamWait:
            PlayFace(faceNormal);
            if (auto* m = spineMesh.get()) m->SetEnabled(true);
            ShowJohnnyPart(cup.get(), true);
            After(3.0f, S::PourSelf);
            break;
        case S::PourSelf: {
            PlayFace(faceSideGlance);
            ShowStream(false);
            ShowJohnnyPart(cup.get(), true);
            float d = 0.0f;
            if (auto* h = hand.get()) {
                const engine::Vector3 target{handPourSelfX, handPourAdamY, 0.0f};
                const float dx = target.x - h->localPosition().x, dy = target.y - h->localPosition().y;
                // The time comes from the distance, at 12 units per second: a hand 6 units away
                // takes 0.5 s. The bottle tip gets the same time, so the two arrive together, and
                // the stream starts on the hand's arrival.
                d = std::sqrt(dx * dx + dy * dy) / 12.0f;
                // A movement left over from pouring for Adam would otherwise pull the hand against
                // this one.
                tween::Kill(*h);
                tween::LocalMove(*h, target, d).SetEase(engine::Ease::InOutQuad).SetTarget(*h).OnComplete(*this, [this] { StartWineStream(); });
            }
            if (auto* tip = bottleTip.get()) {
                tween::Kill(*tip);
                tween::LocalMoveY(*tip, bottleTipPourSelfY, d).SetTarget(*tip);
            }
            // The filling starts on entry and takes 5 s, so the cup is full before the 8 s timer
            // brings Drink.
            if (auto* w = wineInCup.get()) tween::ScaleY(*w, 1.0f, 5.0f).SetEase(engine::Ease::Linear).SetTarget(*w);
            After(8.0f, S::Drink);
            break;
        }
        case S::Drink:
            // Counted on entry, so DecideAfterDrink already includes the drink that is ending.
            ++currentDrinkingNumber;
            ShowStream(false);
            ShowJohnnyPart(cup.get(), false);
            if (auto* w = wineInCup.get()) {
                // Stops any filling still under way, which would raise the wine again after it is
                // set to 0.
                tween::Kill(*w);
                auto sc = w->localScale();
                w->SetLocalScale({sc.x, 0.0f, sc.z});
            }
            // After() needs its next state now, but here it depends on the model when the 5 s are
            // over. The timer is kept in stateTimer all the same, so a change of state cancels it.
            stateTimer = RxTimerExtension::AttachRxTimer(*this, 5.0f, [this] {
                hasStateTimer = false;
                DecideAfterDrink();
            });
            hasStateTimer = true;
            break;
        case S::WalkAway: WalkAway(); break;
    }
    // Written last, because the punch test above compares with the state being left.
    previousJohnnyState = s;
}

void JohnnyDrinkController::Update() {
    if (pouringStarted_) UpdatePouring();
}

// Handles just the two states that depend on where Adam is; the others are left to their timers.
// While following, being out of reach is tested first, so Johnny waits rather than stops if Adam
// leaves with a full cup.
void JohnnyDrinkController::UpdatePouring() {
    const S s = johnnyState.Value();
    if (s == S::PourAdamWait) {
        FollowAdamCup(false);
        if (adamInReach && AdamWinePercent() < 1.0f) SetState(S::PourAdamFollow);
    } else if (s == S::PourAdamFollow) {
        FollowAdamCup(true);
        if (!adamInReach) {
            SetState(S::PourAdamWait);
        } else if (AdamWinePercent() >= 1.0f || AdamDrinking()) {
            SetState(S::PourAdamStop);
        }
    }
}

// Moves the hand at up to 5 units per second on each axis towards a point 4 units to the right of
// Adam's cup. The last step lands exactly on the goal instead of swinging around it: at 0.02 s a
// step is 0.1, so a remaining 0.06 is simply closed. The height is handPourAdamY when lowered and
// 0.5 above it when not.
void JohnnyDrinkController::FollowAdamCup(bool lowered) {
    auto* h = hand.get();
    auto* target = adamCup.get();
    if (!h || !target) return;
    const float step = 5.0f * engine::Time::deltaTime();
    const float targetX = target->position().x + 4.0f;
    engine::Vector3 p = h->position();
    const float dx = targetX - p.x;
    p.x = std::fabs(dx) <= step ? targetX : p.x + (dx > 0 ? step : -step);
    p.z = 0.0f;
    h->SetPosition(p);
    // Read after the world position is set, so that the new x is kept when the height is written
    // in local space.
    engine::Vector3 local = h->localPosition();
    const float wantY = lowered ? handPourAdamY : handPourAdamY + 0.5f;
    const float dy = wantY - local.y;
    local.y = std::fabs(dy) <= step ? wantY : local.y + (dy > 0 ? step : -step);
    local.z = 0.0f;
    h->SetLocalPosition(local);
    const float gap = std::fabs(targetX - h->position().x);
    auto* tip = bottleTip.get();
    // isPouringAdam makes each branch run once per change and not every frame, which would restart
    // the tip's tween over and over. Pouring needs the hand within 1 unit of its goal and Adam in
    // reach; losing either ends it.
    if (isPouringAdam && (gap >= 1.0f || !adamInReach)) {
        StopWineStream();
        if (tip) {
            tween::Kill(*tip);
            tween::LocalMoveY(*tip, bottleTipIdleY, 0.5f).SetTarget(*tip);
        }
        isPouringAdam = false;
    } else if (!isPouringAdam && gap < 1.0f && adamInReach) {
        if (tip) {
            tween::Kill(*tip);
            // The wine flows only once the bottle is tipped, half a second after the hand has come
            // close enough.
            tween::LocalMoveY(*tip, bottleTipPourAdamY, 0.5f).SetTarget(*tip).OnComplete(*this, [this] { StartWineStream(); });
        }
        isPouringAdam = true;
    }
}

void JohnnyDrinkController::StartWineStream() {
    auto* p = wineParticle.get();
    if (!p) return;
    // ShowStream(false) may have switched the object off, so it is switched on before playing. A
    // stream already playing is left alone.
    p->gameObject().SetActive(true);
    if (!p->isPlaying()) p->Play();
}

// Ends the emission and lets the drops already out live on, while ShowStream(false) takes the
// whole object away at once.
void JohnnyDrinkController::StopWineStream() {
    if (auto* p = wineParticle.get()) p->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void JohnnyDrinkController::DecideAfterDrink() {
    // Tested for equality, so the change comes with exactly that drink; feelsNotGood is not
    // cleared afterwards and fixes the face for the following states.
    if (currentDrinkingNumber == notGoodDrinkingNumber) {
        PlayFace(faceNotGood);
        feelsNotGood = true;
    }
    const bool drinking = AdamDrinking();
    // At least, not equal: if Adam is drinking when the last glass is emptied, Johnny fills his
    // cup again and the count goes past the maximum before he can leave.
    if (currentDrinkingNumber >= maxDrinkingNumber && !drinking) {
        SetState(S::WalkAway);
    } else if (AdamWinePercent() < 1.0f && !drinking) {
        if (auto* h = hand.get()) h->SetLocalPosition({handRestPosition.x, handRestPosition.y, 0.0f});
        if (auto* tip = bottleTip.get()) {
            auto lp = tip->localPosition();
            tip->SetLocalPosition({lp.x, bottleTipIdleY, lp.z});
        }
        // Resumes from a timer of zero seconds, not within this call; whether Adam is in reach is
        // read when it fires.
        stateTimer = RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] {
            hasStateTimer = false;
            ResumePouring();
        });
        hasStateTimer = true;
    } else {
        // Adam's cup is full or he is drinking, so there is nothing to pour for him and Johnny
        // goes on with his own cup.
        SetState(S::PourSelf);
    }
}

void JohnnyDrinkController::ResumePouring() { SetState(adamInReach ? S::PourAdamFollow : S::PourAdamWait); }

void JohnnyDrinkController::PlayFace(const std::string& face) {
    // Once he feels unwell, this face replaces whichever one a state asks for.
    const std::string& played = feelsNotGood ? faceNotGood : face;
    lastFace_ = played;
    auto* spine = spineController.get();
    if (spine && spine->skeletonAnimation.get()) spine->ForcePlayAnimation(played, 1.0f, true, false, true);
}

void JohnnyDrinkController::PunchSpine() {
    ++punches_;
    auto* m = spineMesh.get();
    if (!m) return;
    auto& t = m->transform();
    // Starts from scale one, so a punch that comes while another is running does not build on its
    // stretched scale; the end sets it to one again.
    t.SetLocalScale({1, 1, 1});
    tween::PunchScale(t, {0.01f, 0.02f, 0.0f}, 0.25f, 10, 1.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(t)
        .OnComplete(*this, [this] {
            if (auto* mesh = spineMesh.get()) mesh->transform().SetLocalScale({1, 1, 1});
        });
}

void JohnnyDrinkController::WalkAway() {
    // The 6 s are the length of the sequence below, 1.2 + 3.6 + 1.2, and are what the listeners
    // are told. Changing one of these times means changing this number too.
    Send<Command::JohnnyWalkAwayCommand>(6.0f);
    if (auto* h = hand.get()) {
        tween::Kill(*h);
        // The hand and the bottle are put down at once, with their tweens killed first so that
        // neither is carried off again.
        h->SetLocalPosition(handPutDownPosition);
    }
    if (auto* tip = bottleTip.get()) {
        tween::Kill(*tip);
        tip->SetLocalPosition(bottleTipPutDownPosition);
    }
    StopWineStream();
    auto seq = tween::NewSequence();
    seq.AppendInterval(1.2f);
    seq.AppendCallback(*this, [this] {
        // The float motion is on just for the 3.6 s of walking, between the two rests.
        if (auto* f = floatControl.get()) f->SetEnabled(true);
    });
    seq.Append(tween::LocalMoveX(transform(), walkAwayX, 3.6f).SetEase(engine::Ease::Linear));
    seq.AppendCallback(*this, [this] {
        if (auto* f = floatControl.get()) f->SetEnabled(false);
    });
    seq.AppendInterval(1.2f);
    seq.AppendCallback(*this, [this] {
        if (auto* m = spineMesh.get()) m->gameObject().SetActive(false);
        D::Info("L046: Johnny is gone");
    });
    seq.SetTarget(*this);
}

}  // namespace Codes::Levels::L046::Container::ViewController
