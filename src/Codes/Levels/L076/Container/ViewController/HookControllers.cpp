/*
 * Carries a catch from the first touch to the throw, and lets the tentacle seize the hook in turn.
 * A trigger contact reaches FishHookController, which calls the item's own OnHook and lists the
 * item; the rod's event later empties that list by way of ChangeToOtherSide and a delayed
 * ThrowInToTheAir. Rubbish ties its own hinge to the hook, while a tentacle piece uses the hook's
 * tip joint and starts TentacleController's sequence, whose callback frees the hook again.
 */
#include "Codes/Levels/L076/Container/ViewController/HookControllers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L076::Container::ViewController {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// ---- BaseHookableItem

void BaseHookableItem::Awake() {
    // Both components are looked up before OnItemCreated, so an override can already use them.
    // Either may be missing, and later uses check for that.
    itemHingeJoint = gameObject().GetComponent<engine::HingeJoint2D>();
    itemRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    OnItemCreated();
}

void BaseHookableItem::ChangeToOtherSide(engine::Transform* parent) {
    D::Info("L076: " + gameObject().name() + " goes to the other side");
    transform().SetParent(parent, false);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetEulerAngles({0, 0, engine::Random::Range(0.0f, 360.0f)});
    // The hinge goes off first, since it would still tie the item to the hook's body after the
    // change of parent.
    if (auto* hinge = itemHingeJoint.get()) hinge->SetEnabled(false);
    if (auto* body = itemRigidbody.get()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        if (auto material = sprite->material()) material->SetInt(stencilRefProperty, otherSideStencilRef);
    }
    gameObject().SetLayer(kOtherSideLayer);
}

void BaseHookableItem::ThrowInToTheAir() {
    D::Info("L076: " + gameObject().name() + " is thrown");
    // The world position is kept, so the throw starts where the item hangs. Without a body the
    // item is only detached.
    transform().SetParent(nullptr, true);
    auto* body = itemRigidbody.get();
    if (!body) return;
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(10.0f);
    const float a = engine::Random::Range(0.5f, 1.0f);
    const float b = engine::Random::Range(0.5f, 1.0f);
    // Normalizing leaves the drawn speed as the full speed whatever a and b are. For example, a =
    // 1 and b = 0.5 give about 27 degrees, and a = 0.5 and b = 1 about 63.
    const engine::Vector2 direction = engine::Vector2(a, b).normalized();
    body->SetVelocity(direction * engine::Random::Range(40.0f, 60.0f));
}

// ---- HookableRubbish

void HookableRubbish::InitializeRubbishSpeed(bool moveRight) {
    // The range gives the size of the speed and moveRight its sign: a draw of 1.5 with moveRight
    // false becomes -1.5. Both draws are stored because Update applies them again each frame.
    driftSpeedX = engine::Random::Range(rubbishSpeedMinX, rubbishSpeedMaxX);
    if (!moveRight) driftSpeedX = -driftSpeedX;
    driftAngularVelocity = engine::Random::Range(rubbishAngularVelocityMinX, rubbishAngularVelocityMaxX);
    if (auto* body = itemRigidbody.get()) {
        body->SetVelocity({driftSpeedX, 0});
        body->SetAngularVelocity(driftAngularVelocity);
    }
}

void HookableRubbish::Update() {
    // Once hooked, the hinge and later the throw decide the motion. Nothing here clears isHooked
    // for rubbish, so the drift does not overwrite the speed of the throw.
    if (isHooked) return;
    auto* body = itemRigidbody.get();
    if (!body) return;
    // Only x is forced; the vertical speed stays with the physics.
    body->SetVelocity({driftSpeedX, body->velocity().y});
    body->SetAngularVelocity(driftAngularVelocity);
}

void HookableRubbish::OnHook(FishHookController& hook) {
    hookController = &hook;
    // A repeated touch refreshes the hook reference but leaves the hinge and its anchors as the
    // first touch set them.
    if (isHooked) return;
    isHooked = true;
    D::Info("L076: " + gameObject().name() + " is hooked");
    auto* hinge = itemHingeJoint.get();
    if (!hinge) return;
    hinge->SetEnabled(true);
    hinge->SetConnectedBody(hook.gameObject().GetComponent<engine::Rigidbody2D>());
    // Automatic anchoring is switched off before the anchors are set, so that the connected anchor
    // stays at the hook's origin.
    hinge->SetAutoConfigureConnectedAnchor(false);
    // The hook's position is turned into the item's own space. For an unturned, unscaled item at
    // (3, 0) and a hook at (3, 1), the anchor is (0, 1), so the item is not pulled to a new place
    // when caught.
    const engine::Vector3 local = transform().InverseTransformPoint(hook.transform().position());
    hinge->SetAnchor({local.x, local.y});
    hinge->SetConnectedAnchor({0, 0});
}

// ---- HookableTentacle

void HookableTentacle::OnItemStarted() {
    BaseHookableItem::OnItemStarted();
    if (useRandomPhase) motorInitialPhase = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    baseAngle = transform().localEulerAngles().z;
}

void HookableTentacle::FixedUpdate() {
    // The angle swings motorIntensity degrees to either side of baseAngle. With a base of 30, an
    // intensity of 10 and a frequency of 10 it runs between 20 and 40, one full sway taking about
    // 0.63 seconds.
    const float angle = baseAngle + motorIntensity * std::sin(motorInitialPhase + engine::Time::fixedTime() * motorFrequency);
    transform().SetEulerAngles({0, 0, angle});
}

void HookableTentacle::OnHook(FishHookController& hook) {
    hookController = &hook;
    if (isHooked) return;
    isHooked = true;
    D::Info("L076: the tentacle grabs the hook at " + gameObject().name());
    hook.AttachHookTipJointTo(itemRigidbody.get());
    SendWhileLive(Command::GrabHookCommand(true));
    // The grab event also leads to TentacleInAndOut. The later of the two calls kills the sequence
    // of the earlier one, so a single sequence remains.
    if (auto* controller = gameObject().GetComponentInParent<TentacleController>()) controller->TentacleInAndOut();
}

void HookableTentacle::UnHook() {
    // Clearing the flag lets this piece grab again. hookController is kept, so a piece that held
    // the hook before detaches it again on later calls, with the same result.
    isHooked = false;
    if (auto* hook = hookController.get()) hook->DetachHookTipJoint();
}

// ---- FishHookController

void FishHookController::Start() {
    hookCollider = gameObject().GetComponent<engine::Collider2D>();
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnHookTriggerEnter(other); });
    MorvLib::MVCContainer::Listen<Event::NotifyMoveItemOnHookToOtherSideEventArgs>(*this, [this] { OnMoveItemsToOtherSide(); });
}

void FishHookController::AttachHookTipJointTo(engine::Rigidbody2D* body) {
    auto* joint = hookTipHingeJoint.get();
    if (!joint) return;
    joint->SetEnabled(true);
    joint->SetConnectedBody(body);
}

void FishHookController::DetachHookTipJoint() {
    auto* joint = hookTipHingeJoint.get();
    if (!joint) return;
    // The joint is disabled before its body is cleared, so it is not left enabled with nothing
    // connected.
    joint->SetEnabled(false);
    joint->SetConnectedBody(nullptr);
}

void FishHookController::OnHookTriggerEnter(engine::Collider2D* other) {
    if (!other) return;
    // Contacts during a pull are ignored, so the catch is settled when the pull starts. Without a
    // model they are accepted.
    if (auto* model = Model(); model && model->IsPulling.Value()) return;
    auto* item = other->gameObject().GetComponentInParent<BaseHookableItem>();
    if (!item) return;
    item->OnHook(*this);
    // Tentacle pieces are listed too; their empty overrides make the move and the throw do
    // nothing.
    onHookItemList.emplace_back(item);
}

void FishHookController::OnMoveItemsToOtherSide() {
    std::erase_if(onHookItemList, [](const engine::Ref<BaseHookableItem>& item) { return !item || item->gameObject().IsDestroyRequested(); });
    for (auto& ref : onHookItemList) {
        BaseHookableItem* item = ref.get();
        item->ChangeToOtherSide(hookOnRightSide.get());
        // The timer holds its own copy of the reference because the list is cleared right after
        // the loop. The item may be destroyed during the delay, hence the check inside.
        RxTimerExtension::AttachRxTimer(*this, itemLeaveHookDelay, [ref] {
            if (auto* thrown = ref.get()) thrown->ThrowInToTheAir();
        });
    }
    onHookItemList.clear();
}

// ---- TentacleController

void TentacleController::Start() {
    // The resting place is read once, so a sequence restarted halfway still brings the root back
    // to it.
    if (auto* root = spawnPoint.get()) spawnPointStartPosition = root->position();
    MorvLib::MVCContainer::Listen<Event::NotifyGrabHookEventArgs>(*this, [this](const Event::NotifyGrabHookEventArgs& args) {
        if (args.isGrabbed) TentacleInAndOut();
    });
}

void TentacleController::TentacleInAndOut() {
    // The old sequence is killed without being completed, so its pending release does not run and
    // the new sequence does the releasing.
    if (inAndOutSequence.IsActive()) inAndOutSequence.Kill(false);
    auto* root = spawnPoint.get();
    if (!root) return;
    D::Info("L076: the tentacle pulls in");
    // Without a mark the root stays where it is, but the waiting and the release still take place.
    const engine::Vector3 hidden = hidePosMark ? hidePosMark->position() : root->position();
    auto seq = tween::NewSequence();
    seq.Append(tween::Move(*root, hidden, moveInDuration));
    seq.AppendInterval(hideDuration);
    // With the default durations the root moves in from 0 to 1 second, waits until 2, lets the
    // hook go there and is back out at 3. The release comes before the move out, so the hook is
    // not dragged along.
    seq.AppendCallback(*this, [this] { ReleaseHook(); });
    seq.Append(tween::Move(*root, spawnPointStartPosition, moveOutDuration));
    seq.OnComplete(*this, [] { D::Info("L076: the tentacle is out again"); });
    seq.SetTarget(*this);
    inAndOutSequence = seq;
}

void TentacleController::ReleaseHook() {
    D::Info("L076: the tentacle lets the hook go");
    // The whole chain is walked because any piece may be the one that holds the hook.
    for (auto& joint : tentacleHingeJointChain) {
        auto* j = joint.get();
        if (!j) continue;
        if (auto* piece = j->gameObject().GetComponent<HookableTentacle>()) piece->UnHook();
    }
}

}  // namespace Codes::Levels::L076::Container::ViewController
