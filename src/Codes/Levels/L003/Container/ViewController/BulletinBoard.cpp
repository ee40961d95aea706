/*
 * Runs the bulletin board from the touch on the street to the flyer left hanging there. The touch
 * walks Adam over and switches the view, which makes BulletinBoardController set up its hands.
 * With a flyer, handState then goes from holding through placing and affixing to withdrawing,
 * carried on by tween callbacks, while the per-frame updates move, shake and swing the parts that
 * the state allows. A placed flyer is announced with its position in board coordinates, and
 * BusStopController maps that to the street and adds a copy. Printed flyers report being covered,
 * and the controller counts them.
 */
#include "Codes/Levels/L003/Container/ViewController/BulletinBoard.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L003/BusStopMainActorController.h"
#include "Codes/Levels/L003/Container/ViewController/StreetControllers.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L003::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::Types::MinMaxExtensions;
using Modules::InteractableSystem::Actors::InteractableActor;
namespace tween = engine::tween;

namespace {
constexpr float kTwoPi = 6.28318530717959f;
}

// ---- touching the board on the street

void InteractableBulletinBoard::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* model = Model();
    if (!model || model->ViewState.Value() != EViewState::BusStop || !actor) return;
    auto* target = TargetMover();
    if (target) target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnArrivedAtBoard(); }));
    // A bag is put down before the walk, but a flyer stays in hand because the board game needs
    // it.
    if (model->HoldingState.Value() == EHoldingState::MoneyBag)
        Send<Command::SwitchHoldingStateCommand>(EHoldingState::Nothing);
    auto* adam = actor->GetMainController<BusStopMainActorController>();
    if (adam && target) adam->MoveToTarget(target, true, actor);
    // Marks the press as answered. Without this Adam's PerformInteraction would switch his holding
    // state to Nothing and the flyer would be gone before he arrives.
    if (adam) adam->InteractionOccurred();
    // The ending is held back during the walk and let go again in OnArrivedAtBoard.
    Send<Command::BlockEndingCommand>(true);
    // With nowhere to walk he counts as arrived. This comes after the block above, so that the
    // release in OnArrivedAtBoard is the last word.
    if (!target) OnArrivedAtBoard();
}

void InteractableBulletinBoard::OnArrivedAtBoard() {
    Send<Command::SwitchViewStateCommand>(EViewState::BulletinBoard);
    Send<Command::PanCameraCommand>(ECameraState::CloseUp);
    Send<Command::BlockEndingCommand>(false);
}

// ---- the corner map

void BulletinBoardPositionConverter::Start() {
    // A corner that is not set counts as zero.
    auto local = [](const engine::Ref<engine::Transform>& t) { return t ? t->localPosition() : engine::Vector3::zero(); };
    outBottomLeft_ = local(zoomedOutBottomLeft);
    outTopRight_ = local(zoomedOutTopRight);
    inBottomLeft_ = local(zoomedInBottomLeft);
    inTopRight_ = local(zoomedInTopRight);
    // Solves out = in * scale + offset for one axis from its two corners. With close-up corners at
    // -4 and 4 and street corners at 1 and 3, scale is 2 / 8 = 0.25 and offset is 3 - 4 * 0.25 =
    // 2, so -4 maps to 1 and 0 maps to 2.
    auto axis = [this](float outLow, float outHigh, float inLow, float inHigh, float& scale, float& offset, const char* name) {
        const float span = inHigh - inLow;
        // Avoids a division by zero. Two unset close-up corners end up here as well, since both
        // read zero.
        if (std::fabs(span) < 1e-6f) {
            D::Err(std::string("BulletinBoardPositionConverter on ") + gameObject().name() + ": the close-up corners share their " + name +
                   ", so that axis cannot be mapped; it is left unchanged");
            scale = 1.0f;
            offset = 0.0f;
            return;
        }
        scale = (outHigh - outLow) / span;
        offset = outHigh - inHigh * scale;
    };
    axis(outBottomLeft_.x, outTopRight_.x, inBottomLeft_.x, inTopRight_.x, xScaler, xOffset, "x");
    axis(outBottomLeft_.y, outTopRight_.y, inBottomLeft_.y, inTopRight_.y, yScaler, yOffset, "y");
}

engine::Vector2 BulletinBoardPositionConverter::ConvertToZoomedOutPos(const engine::Vector2& p) const {
    D::Log("board flyer position converted");
    // Points beyond the corners are carried on along the same line, not clamped.
    return {p.x * xScaler + xOffset, p.y * yScaler + yOffset};
}

// ---- the street copies

void BusStopController::Start() {
    if (flyerSource) {
        // This hidden instance is never shown. It is kept for its renderer, whose sorting order
        // serves as the running counter for the street copies.
        engine::GameObject& source = engine::Instantiate(*flyerSource, &transform(), false);
        source.SetActive(false);
        flyerSourceRenderer = source.GetComponentInChildren<engine::SpriteRenderer>(true);
        if (!flyerSourceRenderer) D::Err(name() + " : the street flyer template \"" + flyerSource->name() + "\" has no sprite renderer");
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPlaceFlyerArgs>::Create(this, &BusStopController::OnPlaceFlyer));
}

void BusStopController::OnPlaceFlyer(Sender, const Event::NotifyPlaceFlyerArgs& args) {
    const engine::Vector2 at = converter ? converter->ConvertToZoomedOutPos({args.flyerLocalPosition.x, args.flyerLocalPosition.y})
                                         : engine::Vector2(args.flyerLocalPosition.x, args.flyerLocalPosition.y);
    auto* source = flyerSourceRenderer.get();
    // Raises the counter so that a later flyer lies over the earlier ones: starting from 5, the
    // first copy gets 6 and the second 7.
    if (source) source->SetSortingOrder(source->sortingOrder() + 1);
    if (!flyerSource) return;
    engine::GameObject& copy = engine::Instantiate(*flyerSource, &transform(), false);
    copy.transform().SetLocalRotation(engine::Quaternion::identity());
    copy.transform().SetLocalPosition({at.x, at.y, 0});
    if (auto* r = copy.GetComponentInChildren<engine::SpriteRenderer>(true); r && source) r->SetSortingOrder(source->sortingOrder());
    // A flyer that is not on the board hangs on the pug. It is placed in this object's space first
    // and then moved under the pug with its world position kept, so it stays where it was mapped
    // and follows the pug from there.
    if (!args.isOnBoard)
        if (auto* p = pug.get()) copy.transform().SetParent(p, true);
    copies_.emplace_back(&copy);
}

// ---- the board's printed flyers

void InitialFlyerController::Start() {
    auto* center = centerCollider.get();
    if (!center) return;
    engine::OnTriggerEnter2DAsObservable(center->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        // Other colliders that enter are ignored; the locator marks the part of a flyer that
        // covers.
        if (other && other->gameObject().GetComponent<Gameplay::FlyerCoverLocator>()) Cover();
    });
}

void InitialFlyerController::Cover() {
    // Several flyers over the same printed one count once.
    if (covered) return;
    covered = true;
    Send<Command::CoverFlyerCommand>();
}

// ---- the close-up game

void BulletinBoardController::Start() {
    // The scene's positions are taken once, before any tween moves the hands, and Reset goes back
    // to them at each opening.
    if (auto* t = handGroup.get()) handGroupStartPosition = t->localPosition();
    if (auto* t = mainHand.get()) mainHandStartPosition = t->localPosition();
    if (auto* t = otherHand.get()) otherHandStartPosition = t->localPosition();
    swingTimer = 0.0f;
    curLayer = 0;
    if (auto* model = Model()) model->ViewState.Subscribe(*this, [this](EViewState s) { OnViewStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyInteractOnBulletinArgs>::Create(this, &BulletinBoardController::OnInteractOnBulletin));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCoverFlyerArgs>::Create(this, &BulletinBoardController::OnCoverFlyer));
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { OnFrameUpdate(engine::Time::deltaTime()); });
    // The board's own input: registered, and its game switch on (the level flow works its state
    // switch like every input's), so the hand follows the move input whenever the view is open.
    if (auto* input = gameInput.get()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        input->SwitchInputEnabled(true);
    }
}

bool BulletinBoardController::IsBoardView() {
    auto* model = Model();
    return model && model->ViewState.Value() == EViewState::BulletinBoard;
}

// Gives the held flyer's resting place as a local position under the hand group. With a spawn
// point of (10, 5, 0) and this object at (10, 2, 0) it is (0, 3, 0).
engine::Vector3 BulletinBoardController::FlyerRestPosition() const { return flyerSpawnPos - transform().localPosition(); }

void BulletinBoardController::OnViewStateChanged(EViewState state) {
    if (state != EViewState::BulletinBoard) return;
    // Has to run before the branch below: it switches the hand group on, which the empty-handed
    // case then switches off again.
    Reset();
    auto* model = Model();
    if (!model || model->HoldingState.Value() != EHoldingState::Flyer) {
        handState = EBulletinHandState::EmptyHanded;
        if (auto* t = handGroup.get()) t->gameObject().SetActive(false);
        if (auto* lock = camLock.get()) lock->lockX = false;
        return;
    }
    handState = EBulletinHandState::HoldingFlyer;
    // Goes up by one for each opening with a flyer, as curLayer does for each flyer placed, so the
    // distance between these renderers and the flyers left behind does not shrink.
    RaiseRendererOrders();
    if (flyerSource) {
        engine::GameObject& flyer = engine::Instantiate(*flyerSource, flyerSpawnPos, engine::Quaternion::identity(), handGroup.get());
        heldFlyer = &flyer;
        heldFlyerRenderer = flyer.GetComponentInChildren<engine::SpriteRenderer>(true);
        heldFlyerController = flyer.GetComponentInChildren<AdamFlyerController>(true);
    }
    if (auto* lock = camLock.get()) lock->lockX = true;
}

void BulletinBoardController::Reset() {
    if (auto* t = handGroup.get()) {
        t->gameObject().SetActive(true);
        t->SetLocalPosition(handGroupStartPosition);
    }
    if (auto* t = mainHand.get()) t->SetLocalPosition(mainHandStartPosition);
    if (auto* t = otherHand.get()) t->SetLocalPosition(otherHandStartPosition);
}

void BulletinBoardController::RaiseRendererOrders() {
    for (auto& r : renderers)
        if (auto* renderer = r.get()) renderer->SetSortingOrder(renderer->sortingOrder() + 1);
}

// Presses during placing, affixing and withdrawing fall through, so the sequence cannot be started
// twice.
void BulletinBoardController::OnInteractOnBulletin(Sender, const Event::NotifyInteractOnBulletinArgs&) {
    if (handState == EBulletinHandState::HoldingFlyer)
        TryPlaceFlyer();
    else if (handState == EBulletinHandState::EmptyHanded)
        CloseBulletinBoard();
}

void BulletinBoardController::TryPlaceFlyer() {
    if (shakesLeft > 0) return;
    auto* flyer = heldFlyerController.get();
    if (!flyer || !flyer->IsValidPlacement()) {
        // The shake begins with a full wait, so the first jolt comes one interval after the press.
        // The state stays HoldingFlyer, and the player can move on and try again once the shakes
        // have run out.
        shakeTimer = timeBetweenShakes;
        shakesLeft = shakeCount;
        return;
    }
    // Leaving HoldingFlyer also stops UpdateHandMovement from moving the group, so the flyer stays
    // at the spot that was just checked.
    handState = EBulletinHandState::PlacingFlyer;
    auto* other = otherHand.get();
    if (!other) return OnOtherHandPlaced();
    // Kept in world space because the way back is a world-space Move, unlike the local moves
    // before it.
    otherHandReturnPosition = other->position();
    tween::LocalMove(*other, otherHandPlacePos, placeTime).SetTarget(*this).OnComplete([this] { OnOtherHandPlaced(); });
}

void BulletinBoardController::OnOtherHandPlaced() {
    handState = EBulletinHandState::AffixingFlyer;
    swingTimer = flyerSwingTime;
    if (auto* other = otherHand.get())
        tween::LocalMove(*other, affixPos, affixTime).SetEase(engine::Ease::OutExpo).SetTarget(*this).OnComplete([this] {
            OnFlyerAffixed();
        });
    else
        engine::tween::DelayedCall(affixTime, [this] { OnFlyerAffixed(); }).SetTarget(*this);
    Modules::AudioSystem::AudioKit::PlaySound(Sounds::L003_Flyer_Affix, Modules::AudioSystem::EAudioPlayerType::Sound);
}

void BulletinBoardController::OnFlyerAffixed() {
    if (handState == EBulletinHandState::AffixingFlyer) {
        // Restarts the swing from the beginning as the hand lets go of the flyer.
        swingTimer = flyerSwingTime;
        engine::GameObject* flyer = heldFlyer.get();
        engine::Transform* spot = heldFlyerController ? heldFlyerController->GetOtherTransform() : nullptr;
        if (flyer) {
            // The flyer goes under the board first, with its world position kept, so that the
            // local position read next is in board coordinates. Read after the move to its final
            // spot, it would be relative to that spot.
            if (auto* board = bulletinBoard.get()) flyer->transform().SetParent(board, true);
            const engine::Vector3 local = flyer->transform().localPosition();
            // The flag in the command tells the pug (false) from the board (true). On the board
            // the flyer also gets its cover collider, which is what lets it cover printed flyers.
            if (spot && spot->gameObject().GetComponent<PugLocator>()) {
                Send<Command::PlaceFlyerCommand>(local, false);
                UnlockAchievement("L003_A1");
            } else {
                if (auto* c = heldFlyerController.get()) c->ActivateCoverCollider();
                Send<Command::PlaceFlyerCommand>(local, true);
            }
            if (spot) flyer->transform().SetParent(spot, true);
        }
        if (auto* other = otherHand.get()) tween::Move(*other, otherHandReturnPosition, withdrawTime).SetTarget(*this);
    }
    handState = EBulletinHandState::WithdrawingHand;
    if (auto* main = mainHand.get())
        tween::LocalMove(*main, withdrawPos, withdrawTime).SetTarget(*this).OnComplete([this] { OnHandWithdrawn(); });
    else
        engine::tween::DelayedCall(withdrawTime, [this] { OnHandWithdrawn(); }).SetTarget(*this);
}

// The sorting order changes after the hand has left, so the flyer keeps its held order while the
// hand is still moving away.
void BulletinBoardController::OnHandWithdrawn() {
    ApplyFlyerLayer();
    CloseBulletinBoard();
}

void BulletinBoardController::ApplyFlyerLayer() {
    // The first placed flyer gets 0, the next 1 and so on, which puts later ones on top.
    if (auto* r = heldFlyerRenderer.get()) r->SetSortingOrder(curLayer);
    ++curLayer;
}

// Ends both an empty-handed visit and a finished placement. handState is left as it is; the next
// opening sets it anew.
void BulletinBoardController::CloseBulletinBoard() {
    Send<Command::SwitchViewStateCommand>(EViewState::BusStop);
    Send<Command::PanCameraCommand>(ECameraState::Right);
    if (auto* t = handGroup.get()) t->gameObject().SetActive(false);
}

void BulletinBoardController::OnCoverFlyer(Sender, const Event::NotifyCoverFlyerArgs&) {
    // Nothing resets this count, so it adds up over several visits to the board.
    ++numFlyersCovered;
    if (numFlyersCovered >= numFlyersToCover) UnlockAchievement("L003_A0");
}

// The order matters for the last two: UpdateFlyerSwing writes swingProgress_, and
// UpdateOtherHandSwing reads it in the same frame.
void BulletinBoardController::OnFrameUpdate(float deltaTime) {
    UpdateHandMovement(deltaTime);
    UpdateShake(deltaTime);
    UpdateFlyerSwing(deltaTime);
    UpdateOtherHandSwing();
}

void BulletinBoardController::UpdateHandMovement(float deltaTime) {
    auto* group = handGroup.get();
    if (!group || !IsBoardView()) return;
    if (handState == EBulletinHandState::EmptyHanded) {
        const engine::Vector3 base = emptyHandedBasePos ? emptyHandedBasePos->localPosition() : engine::Vector3::zero();
        // The stick sets the position itself, so the group returns to its base when the stick is
        // let go. With emptyHandMoveMag 2, a stick at (1, 0) puts it 2 units to the right.
        group->SetLocalPosition(base + engine::Vector3(moveVec.x, moveVec.y, 0) * emptyHandMoveMag);
    } else if (handState == EBulletinHandState::HoldingFlyer) {
        // Here the stick sets a speed, and the group stays where it was left: at panSpeed 3 a full
        // push moves it 0.06 in a frame of 0.02 s. The clamp then keeps it inside the bounds.
        engine::Vector3 p = group->localPosition() + engine::Vector3(moveVec.x, moveVec.y, 0) * (panSpeed * deltaTime);
        p.x = MinMaxExtensions::Clamp(xBounds, p.x);
        p.y = MinMaxExtensions::Clamp(yBounds, p.y);
        p.z = 0;
        group->SetLocalPosition(p);
    }
}

void BulletinBoardController::UpdateShake(float deltaTime) {
    if (!IsBoardView() || handState != EBulletinHandState::HoldingFlyer) return;
    auto* main = mainHand.get();
    auto* flyer = heldFlyer.get();
    if (shakesLeft < 1) {
        shakeTimer = 0.0f;
        // Written in each frame without a shake, which also undoes the last jolt. With shakeCount
        // 3 the jolts take the count to 2, 1 and 0, and the following frame puts hand and flyer
        // back.
        if (main) main->SetLocalPosition(mainHandStartPosition);
        if (flyer) flyer->transform().SetLocalPosition(FlyerRestPosition());
    } else if (shakeTimer <= 0.0f) {
        --shakesLeft;
        // Adding instead of assigning carries the overshoot on: a timer at -0.01 with an interval
        // of 0.1 restarts at 0.09.
        shakeTimer += timeBetweenShakes;
        // One random offset serves both, so the flyer does not slip in the hand.
        const engine::Vector3 r = engine::Random::insideUnitSphere();
        if (main) main->SetLocalPosition(mainHandStartPosition + r * shakeIntensity);
        if (flyer) flyer->transform().SetLocalPosition(FlyerRestPosition() + r * shakeIntensity);
    } else {
        shakeTimer -= deltaTime;
    }
}

void BulletinBoardController::UpdateFlyerSwing(float deltaTime) {
    if (swingTimer <= 0.0f) {
        swingProgress_ = 1.0f;
        return;
    }
    swingTimer -= deltaTime;
    if (swingTimer <= 0.0f) {
        swingTimer = 0.0f;
        swingProgress_ = 1.0f;
        return;
    }
    // Progress from 0 to 1: with a swing time of 1 s and 0.75 s left it is 0.25.
    const float p = 1.0f - swingTimer / flyerSwingTime;
    swingProgress_ = p;
    if (auto* flyer = heldFlyer.get()) {
        engine::Vector3 euler = flyer->transform().eulerAngles();
        // A sine whose reach shrinks with progress. With intensity 10, decay 8 and 2 swings, p =
        // 0.125 gives (10 - 1) * sin(pi / 2) = 9.
        euler.z = (flyerSwingIntensity - p * flyerSwingIntensityDecay) * std::sin(p * static_cast<float>(numSwings) * kTwoPi);
        flyer->transform().SetEulerAngles(euler);
    }
}

void BulletinBoardController::UpdateOtherHandSwing() {
    auto* other = otherHand.get();
    if (!other) return;
    engine::Vector3 euler = other->eulerAngles();
    // The hand swings along for the first otherHandSwingTime of the flyer's swing. With 1 s and
    // 0.25 s that is while more than 0.75 s are left; after that its z angle is held at zero.
    if (swingTimer > flyerSwingTime - otherHandSwingTime) {
        const float p = swingProgress_;
        euler.z = (otherHandSwingIntensity - p) * std::sin(p * static_cast<float>(numSwings) * kTwoPi);
    } else {
        euler.z = 0.0f;
    }
    other->SetEulerAngles(euler);
}

}  // namespace Codes::Levels::L003::Container::ViewController
