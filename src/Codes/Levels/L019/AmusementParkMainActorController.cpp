/*
 * Adam's posture lives in the container's model, and this controller both asks for changes to it
 * and reacts to them. Input, balloon events and landing send a switch command; the AdamState
 * subscription then swaps pictures, parents, gravity and tweens. Vendor and Dad events run timed
 * bubble sequences that share one pair of input locks. In flight, FixedUpdate turns the stored
 * input and wind into forces on two bodies and watches the height for the ground layer switch and
 * the landing.
 */
#include "Codes/Levels/L019/AmusementParkMainActorController.h"

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/L019/Gameplay/HotDog.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L019 {

using Container::EAdamState;
using Container::EItem;
using Container::EParent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Spine = Common::Characters::Spine::SpineBaseController;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

namespace {
// The local position is zeroed after the parent changes because it is measured from the new
// parent. If either transform is missing, the child stays where it is.
void Reparent(engine::Transform* child, engine::Transform* parent) {
    if (!child || !parent) return;
    child->SetParent(parent, true);
    child->SetLocalPosition({0, 0, 0});
}
void SetShown(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}
}  // namespace

// This only sends the request. The visible change happens in OnAdamStateChanged once the model's
// value changes, so code after this call should not count on the new posture having been accepted.
void AmusementParkMainActorController::SwitchState(EAdamState state) {
    Send<Command::SwitchAdamStateCommand>(state);
}

// Scene values that later steps overwrite are recorded first: the stack's own parent, to which
// Walking returns it after the bench, and the shadow's scale and alpha, which FadeShadow restores
// after a flight. Reading them after a posture change or a fade would record the altered values.
void AmusementParkMainActorController::InitActor() {
    hotDogs.clear();
    if (auto* hotDogRoot = hotDogContainer.get()) hotDogContainerParent_ = hotDogRoot->parent();
    if (auto* anchor = balloonAnchor.get()) balloonAnchorTransform_ = &anchor->transform();
    if (auto* s = shadow.get()) shadowScale_ = s->localScale();
    if (auto* r = shadowRenderer.get()) shadowAlpha_ = r->color().a;
    SetShown(requestCoinIconGroup.get(), false);
    SetShown(requestHotDogIconGroup.get(), false);
    SetShown(requestBalloonIconGroup.get(), false);
    // The floating body stays out of the simulation until StartAscending, so gravity cannot move
    // it while he sits or walks.
    if (auto* body = floatingAdam.get()) body->SetSimulated(false);
    BaseAdamMainActorController::InitActor();
    if (auto* model = Container::WaitInAmusementContainer::LiveModel())
        model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyTalkToDadArgs>::Create(
                   this, [this](Sender, const Event::NotifyTalkToDadArgs& e) { OnTalkToDad(e.giveCoins); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyRequestItemArgs>::Create(
                   this, [this](Sender, const Event::NotifyRequestItemArgs& e) { OnRequestItem(e.item); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyServeHotDogArgs>::Create(
                   this, [this](Sender, const Event::NotifyServeHotDogArgs&) { OnServeHotDog(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyServeBalloonArgs>::Create(this, [this](Sender, const Event::NotifyServeBalloonArgs& e) {
            OnServeBalloon(e.balloonJoint.get(), e.balloon.get());
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPopBalloonArgs>::Create(
                   this, [this](Sender, const Event::NotifyPopBalloonArgs&) { OnBalloonPopped(); }));
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
}

// In the air the input is only stored; ApplyFloatForces uses it on each physics step until another
// call replaces it. Ascending and Descending zero the vertical part, so an input of (1, 1) becomes
// (1, 0) there but stays (1, 1) while Floating.
void AmusementParkMainActorController::PerformMove(engine::Vector2 input) {
    auto* model = Container::WaitInAmusementContainer::LiveModel();
    if (moveLockout || !model) return;
    switch (Container::CheckedEnum(model->AdamState.Value(), 5, "adamState")) {
        case EAdamState::Sitting: break;
        case EAdamState::Walking: BaseAdamMainActorController::PerformMove(input); break;
        case EAdamState::Ascending:
        case EAdamState::Descending: floatInput = {input.x, 0}; break;
        case EAdamState::Floating: floatInput = input; break;
    }
}

void AmusementParkMainActorController::PerformInteraction() {
    auto* model = Container::WaitInAmusementContainer::LiveModel();
    if (interactionLockout || !model) return;
    switch (Container::CheckedEnum(model->AdamState.Value(), 5, "adamState")) {
        case EAdamState::Walking: BaseAdamMainActorController::PerformInteraction(); break;
        case EAdamState::Sitting: SwitchState(EAdamState::Walking); break;
        case EAdamState::Ascending:
        case EAdamState::Floating:
        case EAdamState::Descending: break;
    }
}

void AmusementParkMainActorController::PlayIdle() {
    if (auto* spine = GetAdamSpineController()) spine->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
}

void AmusementParkMainActorController::Play(const char* clip, bool instantly) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1, true, instantly, true);
}

void AmusementParkMainActorController::OnAdamStateChanged(EAdamState state) {
    // The kill comes before the switch for two reasons: a running take-off tween would keep
    // overwriting the gravity that Floating or Descending sets, and a kill placed after the switch
    // would end the new tween StartAscending has just stored.
    gravityTween_.Kill();
    auto* spine = GetAdamSpineController();
    switch (Container::CheckedEnum(state, 5, "adamState")) {
        case EAdamState::Sitting:
            Reparent(balloonAnchorTransform_.get(), sittingBalloonAnchorContainer.get());
            if (spine) spine->HideSpineAnimObject();
            SetShown(sittingAdam.get(), true);
            GiveHotDogsToParents();
            Reparent(hotDogContainer.get(), sittingHotDogContainerContainer.get());
            break;
        case EAdamState::Walking:
            PlayIdle();
            Reparent(balloonAnchorTransform_.get(), defaultBalloonAnchorContainer.get());
            SetShown(sittingAdam.get(), false);
            if (spine) spine->ShowSpineAnimObject();
            windTween_.Kill();
            Reparent(hotDogContainer.get(), hotDogContainerParent_.get());
            // A direction held while he sat or floated walks him now, with no second press.
            if (auto* input = GetInputController()) input->ResumeHeldMove();
            break;
        case EAdamState::Ascending: StartAscending(); break;
        case EAdamState::Floating:
            if (auto* body = floatingAdam.get()) body->SetGravityScale(0);
            break;
        case EAdamState::Descending:
            if (auto* body = floatingAdam.get()) body->SetGravityScale(descendGrav);
            break;
    }
}

// Hot dogs leave from the top of the stack, Dad first. With three carried and none given, Dad and
// Mom get one each, one stays and the count becomes 2, so with the default maximum later sittings
// give nothing. With one carried, Dad gets it, and the next sitting with any left serves Mom.
void AmusementParkMainActorController::GiveHotDogsToParents() {
    const int n = static_cast<int>(hotDogs.size());
    const int g = numHotDogsGiven;
    if (n == 0 || g >= maxHotDogsGiven) return;
    auto giveTop = [this](EParent parent) {
        engine::Ref<Gameplay::HotDog> top = hotDogs.back();
        hotDogs.pop_back();
        Send<Command::GiveHotDogCommand>(top ? &top->transform() : nullptr, parent);
    };
    if (n >= 2 && g == 0) {
        giveTop(EParent::Dad);
        giveTop(EParent::Mom);
        numHotDogsGiven += 2;
    } else if (g == 0 || g == 1) {
        giveTop(g == 0 ? EParent::Dad : EParent::Mom);
        numHotDogsGiven += 1;
    }
}

// With the default times the bubble shows for 2 seconds. If Dad gives no coins the locks end as it
// closes; if he does, they last another 2 seconds so that Adam waits for the answer.
void AmusementParkMainActorController::OnTalkToDad(bool giveCoins) {
    auto* b = bubble.get();
    if (!b) {
        // Nothing would ever close the bubble and let him go: he is not held at all.
        MorvLib::Core::Logger::D::Err(
            "AmusementParkMainActorController: no bubble to ask Dad with; Adam is not held for the talk");
        SetLocks(false);
        return;
    }
    SetLocks(true);
    SetShown(requestCoinIconGroup.get(), true);
    b->OpenAndClose(bubbleShowTime, {}, engine::LiveHandler<void()>::Bind(this, [this, giveCoins] {
                        SetShown(requestCoinIconGroup.get(), false);
                        if (!giveCoins) {
                            SetLocks(false);
                            return;
                        }
                        RxTimerExtension::AttachRxTimer(*this, waitForResponseTime, [this] { SetLocks(false); });
                    }));
}

// Turning his back also moves the balloons' sorting group to another layer. FaceFront has to
// follow to undo the skin, the clip and the layer together.
void AmusementParkMainActorController::FaceBack() {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(kSkinBack);
    Play(kIdleBack);
    if (auto* group = standingBalloonContainerSortingGroup.get()) group->SetSortingLayerName("Front");
}

void AmusementParkMainActorController::FaceFront() {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(kSkinFront);
    PlayIdle();
    if (auto* group = standingBalloonContainerSortingGroup.get()) group->SetSortingLayerName("Background");
}

// The steps are: lock, show the picture, wait bubbleShowTime, hide the bubble, then send the
// purchase. Only a hot dog request turns him round. Without a bubble the purchase still goes out,
// straight from the timer.
void AmusementParkMainActorController::OnRequestItem(EItem item) {
    SetLocks(true);
    engine::Transform* picture = nullptr;
    if (item == EItem::Balloon) {
        picture = requestBalloonIconGroup.get();
    } else {
        picture = requestHotDogIconGroup.get();
        FaceBack();
    }
    SetShown(picture, true);
    if (auto* b = bubble.get()) b->OpenBubble(0.0f, 0.2f);
    // A new request replaces the one before: its bubble timer and its release wait are dropped.
    requestTimer_.DisposableTimer.Dispose();
    // The locks are plain flags, not a count, so the first release to run frees him whoever locked
    // him. A release timer left over from the last request would unlock him in the middle of this
    // one.
    releaseTimer_.DisposableTimer.Dispose();
    // The timer runs long after this call returns, so the picture is kept as a Ref and looked up
    // again when it is hidden.
    engine::Ref<engine::Transform> pictureRef(picture);
    requestTimer_ = RxTimerExtension::AttachRxTimer(*this, bubbleShowTime, [this, item, pictureRef] {
        auto afterHidden = [this, item, pictureRef] {
            SetShown(pictureRef.get(), false);
            auto* model = Container::WaitInAmusementContainer::LiveModel();
            // Without coins the vendor refuses; the bear also serves nothing once sold out. Either
            // way Adam is let go after his wait (a serve lets him go at once).
            const bool noCoins = !model || model->NumCoins.Value() == 0;
            // A hot dog request with coins in hand starts no release timer, so there the locks
            // wait for OnServeHotDog. A missing model counts as having no coins.
            if (noCoins || item == EItem::Balloon) {
                releaseTimer_ = RxTimerExtension::AttachRxTimer(*this, waitForResponseTime, [this] {
                    SetLocks(false);
                    FaceFront();
                });
            }
            // The purchase is sent after the release timer is stored. If the serve event arrives
            // during this call, OnServeBalloon can then dispose of the timer; in the other order
            // the timer would start after the serve and clear the locks later, perhaps during
            // another action.
            Send<Command::BuyItemCommand>(item);
        };
        if (auto* b = bubble.get())
            b->HideBubble(0.0f, true, engine::LiveHandler<void()>::Bind(this, afterHidden));
        else
            afterHidden();
    });
}

// The first hot dog sits at the container's origin and each later one is stacked on the last
// entry, so the vector's order is the stack's order from the bottom up. The locks are cleared even
// if no hot dog could be built, since a paid request has no other release.
void AmusementParkMainActorController::OnServeHotDog() {
    auto* root = hotDogContainer.get();
    Gameplay::HotDog* hotDog = (root && hotDogPrefab) ? hotDogPrefab(*root) : nullptr;
    if (hotDog) {
        Gameplay::HotDog* top = hotDogs.empty() ? nullptr : hotDogs.back().get();
        if (top)
            hotDog->StackOn(*top);
        else
            hotDog->transform().SetLocalPosition({0, 0, 0});
        hotDogs.emplace_back(hotDog);
        // The test is for equality, so the tenth hot dog asks for the unlock and the eleventh does
        // not.
        if (static_cast<int>(hotDogs.size()) == numHotDogsForAchievement) UnlockAchievement("L019_A1", kUnlockAfterLine);
    }
    SetLocks(false);
    FaceFront();
}

// The joint is tied to the anchor body and the balloon is placed under the anchor's transform, so
// the balloons follow one body whether he stands, sits or flies. The count rises even when a
// reference is missing.
void AmusementParkMainActorController::OnServeBalloon(engine::HingeJoint2D* joint, engine::Transform* balloon) {
    auto* anchor = balloonAnchor.get();
    if (joint && anchor) joint->SetConnectedBody(anchor);
    if (balloon && anchor) balloon->SetParent(&anchor->transform(), true);
    // Served: the wait for an answer that may not come is over.
    releaseTimer_.DisposableTimer.Dispose();
    SetLocks(false);
    ++numAttachedBalloons;
    // Each balloon from the lifting one on asks for the ascent; once rising, the model keeps its
    // posture and only logs the request.
    if (numAttachedBalloons >= numBalloonsToFloat) SwitchState(EAdamState::Ascending);
}

// Each pop in the air moves him one posture on, however many balloons remain. With four attached,
// the first pop while Ascending leaves three and makes him hover, the second makes him sink, and
// the third changes only the count. On the ground, too, only the count changes.
void AmusementParkMainActorController::OnBalloonPopped() {
    if (numAttachedBalloons < 1) {
        MorvLib::Core::Logger::D::Err("Balloon popped when the number attached is zero!");
        return;
    }
    --numAttachedBalloons;
    auto* model = Container::WaitInAmusementContainer::LiveModel();
    if (!model) return;
    switch (Container::CheckedEnum(model->AdamState.Value(), 5, "adamState")) {
        case EAdamState::Ascending: SwitchState(EAdamState::Floating); break;
        case EAdamState::Floating: SwitchState(EAdamState::Descending); break;
        case EAdamState::Sitting:
        case EAdamState::Walking:
        case EAdamState::Descending: break;
    }
}

void AmusementParkMainActorController::FadeShadow(bool in) {
    auto* s = shadow.get();
    auto* r = shadowRenderer.get();
    const auto ease = in ? engine::Ease::OutQuad : engine::Ease::InQuad;
    if (s) tween::Scale(*s, in ? shadowScale_ : engine::Vector3{0, 0, 0}, shadowFadeTime).SetEase(ease).SetTarget(*s);
    if (r) {
        engine::Ref<engine::SpriteRenderer> rr(r);
        // The alpha starts from its present value rather than an assumed 0 or full, so a fade that
        // begins partway does not jump.
        const float from = r->color().a, to = in ? shadowAlpha_ : 0.0f;
        tween::Float(from, to, shadowFadeTime, [rr](float a) {
            if (auto* x = rr.get()) {
                auto c = x->color();
                c.a = a;
                x->SetColor(c);
            }
        }).SetEase(ease).SetTarget(*r);
    }
}

// The floating clip runs at floatTimeScale, and that slower speed stays on the skeleton until the
// timer in Land sets it back to 1.
void AmusementParkMainActorController::StartAscending() {
    FadeShadow(false);
    if (auto* spine = GetAdamSpineController()) {
        if (auto* anim = spine->skeletonAnimation.get()) anim->timeScale = floatTimeScale;
        spine->ForcePlayAnimation(kFloatUp, 1, true, false, true);
        spine->SetFaceDirection(Spine::Direction::Left);
    }
    auto* body = floatingAdam.get();
    if (body) {
        body->SetSimulated(true);
        engine::Ref<engine::Rigidbody2D> bodyRef(body);
        // A negative gravity scale lifts him. InQuad makes the pull build slowly: from 0 to -1
        // over 2 seconds, it is only -0.25 after the first second.
        gravityTween_ = tween::Float(body->gravityScale(), ascendGrav, floatTransitTime,
                                     [bodyRef](float g) {
                                         if (auto* b = bodyRef.get()) b->SetGravityScale(g);
                                     })
                            .SetEase(engine::Ease::InQuad)
                            .SetTarget(*this)
                            .OnComplete(engine::LiveHandler<void()>::Bind(this, [this] { Play(kFloatIdle, true); }));
    }
    StartWindPulse();
}

// One gust grows from 0 to p in half of t and dies away in the other half, then the method calls
// itself with new random values. With t = 3 and p = -2 it peaks after 1.5 seconds and is gone
// after 3. Strengths are negative by default, so the push is towards negative x.
void AmusementParkMainActorController::StartWindPulse() {
    windForce = 0;
    windTween_.Kill();
    const float t = MorvLib::Types::MinMaxExtensions::RandomInRange(windForceTime);
    const float p = MorvLib::Types::MinMaxExtensions::RandomInRange(windForceStrength);
    windTween_ = tween::Float(0.0f, p, t * 0.5f, [this](float w) { windForce = w; })
                     .SetEase(engine::Ease::InOutQuad)
                     .SetTarget(*this)
                     .OnComplete(engine::LiveHandler<void()>::Bind(this, [this, t, p] {
                         // The second half is stored in the same field as the first, so the single
                         // Kill on Walking breaks the chain whichever half is running.
                         windTween_ = tween::Float(p, 0.0f, t * 0.5f, [this](float w) { windForce = w; })
                                          .SetEase(engine::Ease::InOutQuad)
                                          .SetTarget(*this)
                                          .OnComplete(engine::LiveHandler<void()>::Bind(this, [this] { StartWindPulse(); }));
                     }));
}

float AmusementParkMainActorController::FloatingHeight() const {
    auto* body = floatingAdam.get();
    return body ? body->transform().localPosition().y : 0.0f;
}

// Heights are checked first because Land may put the floating body at height 0, and the spring
// anchor set in ApplyFloatForces should already use that value in the same step.
void AmusementParkMainActorController::FixedUpdate() {
    CheckHeight();
    ApplyFloatForces();
    CarryBalloonAnchor();
}

// The target is the parent's position, not the anchor's own. OnAdamStateChanged picks that parent,
// so sitting down or standing up redirects the anchor with no further work here.
void AmusementParkMainActorController::CarryBalloonAnchor() {
    auto* anchor = balloonAnchor.get();
    auto* place = balloonAnchorTransform_ ? balloonAnchorTransform_->parent() : nullptr;
    if (!anchor || !place) return;
    const auto at = place->position();
    anchor->MovePosition({at.x, at.y});
}

void AmusementParkMainActorController::CheckHeight() {
    auto* model = Container::WaitInAmusementContainer::LiveModel();
    auto* body = floatingAdam.get();
    if (!model || !body) return;
    const float h = FloatingHeight();
    auto* ground = groundCollider.get();
    switch (Container::CheckedEnum(model->AdamState.Value(), 5, "adamState")) {
        case EAdamState::Ascending:
            // The flag limits the layer change to once per crossing. With the default 15, a height
            // of exactly 15 changes nothing, 15.1 while Ascending switches the layer, and 14.9
            // while Descending switches it back.
            if (!groundCollisionDisabled && h > toggleCollisionY) {
                groundCollisionDisabled = true;
                if (ground) ground->gameObject().SetLayer(Brinvale::Constants::LayerId::L018EdgeCollider);
            }
            break;
        case EAdamState::Descending:
            if (groundCollisionDisabled && h < toggleCollisionY) {
                groundCollisionDisabled = false;
                if (ground) ground->gameObject().SetLayer(Brinvale::Constants::LayerId::L018ItemCollider);
            }
            // Land turns simulation off, but the posture stays Descending until its timer ends.
            // Without the simulated() test, Land would run again on each step of that wait and
            // start new timers. At a height of 10 he lands if over the platform (limit 15) and
            // otherwise sinks on to below 5.5.
            if (body->simulated() && h < (overPlatform ? platformLand : floorLand)) Land();
            break;
        case EAdamState::Sitting:
        case EAdamState::Walking:
        case EAdamState::Floating: break;
    }
}

void AmusementParkMainActorController::ApplyFloatForces() {
    auto* model = Container::WaitInAmusementContainer::LiveModel();
    if (!model) return;
    const auto state = Container::CheckedEnum(model->AdamState.Value(), 5, "adamState");
    if (state != EAdamState::Ascending && state != EAdamState::Floating && state != EAdamState::Descending) return;
    // Sideways force goes to the base body and vertical force to the floating one. With the
    // defaults, full input to the right gives +5, which just balances the strongest gust of -5;
    // against a gust of -3 it leaves +2.
    if (auto* base = baseAdam.get()) base->AddForce({windForce + floatInput.x * horizontalForceMult, 0});
    if (auto* body = floatingAdam.get()) body->AddForce({0, floatInput.y * verticalForceMult});
    // The anchor follows his present height, so the spring does not hold him to a fixed one.
    if (auto* spring = floatingAdamSpring.get()) spring->SetConnectedAnchor({0, FloatingHeight()});
}

// Simulation stops before the height is set to 0, so physics cannot move him off it during the
// landing clip; x and z are kept.
void AmusementParkMainActorController::Land() {
    if (auto* body = floatingAdam.get()) {
        body->SetSimulated(false);
        auto p = body->transform().localPosition();
        body->transform().SetLocalPosition({p.x, 0, p.z});
    }
    Play(kFloatDown);
    RxTimerExtension::AttachRxTimer(*this, floatTransitTime, [this] {
        PlayIdle();
        if (auto* spine = GetAdamSpineController())
            if (auto* anim = spine->skeletonAnimation.get()) anim->timeScale = 1;
        SwitchState(EAdamState::Walking);
    });
    // With the defaults the shadow starts to return after 2 - 0.5 = 1.5 seconds and is complete at
    // 2, just as he can walk. This needs floatTransitTime to be no shorter than shadowFadeTime.
    RxTimerExtension::AttachRxTimer(*this, floatTransitTime - shadowFadeTime, [this] { FadeShadow(true); });
}

// The locks and the clip share one timer, so he returns to idle in the same callback that gives
// control back.
void AmusementParkMainActorController::PickUpCoin() {
    SetLocks(true);
    Play(kUntieShoelaces);
    RxTimerExtension::AttachRxTimer(*this, pickUpCoinTime, [this] {
        SetLocks(false);
        PlayIdle();
    });
}

}  // namespace Codes::Levels::L019
