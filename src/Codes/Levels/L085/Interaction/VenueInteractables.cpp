/*
 * Runs the level's touch reactions that involve a walk or a change of clothes. A door or seat
 * sends AutoMoveCommand with itself as the callback and does the rest in OnAutoMoveComplete, so
 * nothing after the walk happens unless that call arrives. The two animated doors open while Adam
 * walks and place him only once the closing sequence has ended; if the leaf's parts are missing
 * they place him at once. The technician needs no walk and swaps sprite and uniform flag within
 * the touch itself.
 */
#include "Codes/Levels/L085/Interaction/VenueInteractables.h"

#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L085::Interaction {

namespace tween = engine::tween;
using Container::AwardCeremonyContainer;
using MorvLib::Core::Base::FluentExtension::Engine::TransformExtensions;
using Container::Command::AutoMoveCommand;
using Container::Command::ChangeAdamSittingCommand;
using Container::Command::ChangeAdamUniformCommand;
using Container::Command::MoveAdamToAreaCommand;
using Modules::InteractableSystem::Interactables::InteractableItemStatic;

namespace {

// The generic tween gets the skew as its target so that tween::Kill on the skew can find it. Both
// lambdas hold a Ref and check it on every call, because the skew may go while the tween still
// runs.
engine::Tween SkewTo(engine::deform::Skew& skew, float to, float duration) {
    engine::Ref<engine::deform::Skew> s(&skew);
    return tween::To(
               [s] { return s.get() ? s->amount() : 0.0f; },
               [s](float v) {
                   if (auto* live = s.get()) live->SetAmount(v);
               },
               to, duration)
        .SetTarget(skew);
}

}  // namespace

// ---- the common door

void BaseDoorInteractable::RequestWalkToDoor() {
    // Without moveInPoint no walk is requested, so no arrival follows and Adam stays in his area.
    if (auto* point = moveInPoint.get()) SendWhileLive(AutoMoveCommand(point->position(), static_cast<Interface::IAutoMoveCallback*>(this)));
}

void BaseDoorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    RequestWalkToDoor();
}

void BaseDoorInteractable::OnAutoMoveComplete() { SendAdamToTargetArea(); }

// Shared last step of the doors; the derived ones call it from their closing sequence instead of
// directly on arrival.
void BaseDoorInteractable::SendAdamToTargetArea() {
    if (auto* point = teleportPoint.get()) SendWhileLive(MoveAdamToAreaCommand(targetArea, point->position(), facingDirection));
}

// ---- the auditorium's door

void AuditoriumDoorInteractable::OnInitialize() {
    // The leaf is animated on two objects: the skew on its own component, the x scale on the
    // parent kept here. OpenDoor and CloseDoor need both.
    if (auto* skew = closedDoorSkew.get()) closedDoorPivot = skew->transform().parent();
    if (auto* frame = doorFrameLeftSorting.get()) frame->SetSortingOrder(-1);
}

void AuditoriumDoorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (!actor) return;
    BaseDoorInteractable::InteractWith(hit, actor);
    OpenDoor();
}

void AuditoriumDoorInteractable::OpenDoor() {
    if (auto* frame = doorFrameLeftSorting.get()) frame->SetSortingOrder(1);
    auto* skew = closedDoorSkew.get();
    auto* pivot = closedDoorPivot.get();
    if (!skew || !pivot) return;
    tween::NewSequence()
        .Append(SkewTo(*skew, closedDoorTargetSkewAmount, 0.3f).SetEase(engine::Ease::OutCubic))
        .Join(tween::ScaleX(*pivot, closedDoorTargetScaleX, 0.3f).SetEase(engine::Ease::OutCubic));
}

void AuditoriumDoorInteractable::OnAutoMoveComplete() {
    // The placing waits for the door to shut, so it is handed over as the completion callback.
    CloseDoor([this] { SendAdamToTargetArea(); });
}

void AuditoriumDoorInteractable::CloseDoor(std::function<void()> onComplete) {
    auto* skew = closedDoorSkew.get();
    auto* pivot = closedDoorPivot.get();
    // With nothing to animate the callback must still run, or Adam would stay at the door.
    if (!skew || !pivot) {
        if (onComplete) onComplete();
        return;
    }
    tween::NewSequence()
        .SetTarget(*this)
        .AppendCallback(*this,
                        [this] {
                            auto* s = closedDoorSkew.get();
                            auto* p = closedDoorPivot.get();
                            if (!s || !p) return;
                            // Adam may arrive before the 0.3 s opening has ended. Its tweens are
                            // stopped and the open pose is set outright, so that they don't work
                            // against the closing.
                            tween::Kill(*s);
                            tween::Kill(*p);
                            s->SetAmount(closedDoorTargetSkewAmount);
                            TransformExtensions::SetLocalScaleX(*p, closedDoorTargetScaleX);
                            p->gameObject().SetActive(true);
                        })
        .Append(SkewTo(*skew, 0.0f, 0.3f).SetEase(engine::Ease::OutExpo))
        .Join(tween::ScaleX(*pivot, 1.0f, 0.3f).SetEase(engine::Ease::OutExpo))
        .AppendCallback(*this, [this, onComplete] {
            // The frame drops back only after the leaf is shut, and before Adam is placed.
            // onComplete is captured by copy because CloseDoor has returned long before this runs.
            if (auto* frame = doorFrameLeftSorting.get()) frame->SetSortingOrder(-1);
            if (onComplete) onComplete();
        });
}

// ---- the hallway's door

void HallwayDoorInteractable::OnInitialize() {
    // Taken before a touch can narrow the door. A mirrored door resting at -1 therefore closes to
    // -1, not to 1.
    if (auto* pivot = doorPivot.get()) doorRestScaleX = pivot->localScale().x;
}

void HallwayDoorInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {
    RequestWalkToDoor();
    auto* pivot = doorPivot.get();
    auto* skew = doorSkew.get();
    if (!pivot || !skew) return;
    tween::NewSequence().Append(tween::ScaleX(*pivot, doorTargetScaleX, 0.2f)).Join(SkewTo(*skew, doorTargetSkew, 0.2f));
}

void HallwayDoorInteractable::OnAutoMoveComplete() {
    auto* pivot = doorPivot.get();
    auto* skew = doorSkew.get();
    if (!pivot || !skew) {
        SendAdamToTargetArea();
        return;
    }
    tween::NewSequence()
        .SetTarget(*this)
        .Append(tween::ScaleX(*pivot, doorRestScaleX, 0.2f))
        .Join(SkewTo(*skew, 0.0f, 0.2f))
        .AppendCallback(*this, [this] { SendAdamToTargetArea(); });
}

// ---- Adam's seat

void AdamSitInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {
    auto* model = AwardCeremonyContainer::LiveModel();
    // Without a model, or with Adam already seated, the touch is ignored.
    if (!model || model->IsAdamSitting.Value()) return;
    SendWhileLive(AutoMoveCommand(transform().position(), static_cast<Interface::IAutoMoveCallback*>(this)));
}

void AdamSitInteractable::OnAutoMoveComplete() { SendWhileLive(ChangeAdamSittingCommand(true)); }

// ---- the sleeping technician

void SleepingTechnicianInteractable::OnInitialize() {
    if (auto* renderer = technicianRenderer.get()) {
        // The sprite shown at set-up counts as the clothed one, so it must be read before the
        // first touch replaces it.
        clothedSprite = renderer->sprite();
        technicianPivot = renderer->transform().parent();
    }
}

void SleepingTechnicianInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (auto event = interactEvent) event->Invoke(actor);
    auto* model = AwardCeremonyContainer::LiveModel();
    // Read before the command changes it. First touch: false, so the unclothed sprite is shown and
    // true is sent; second touch: true, so the clothed sprite returns and false is sent.
    const bool inUniform = model && model->IsInUniform.Value();
    if (auto* renderer = technicianRenderer.get()) renderer->SetSprite(inUniform ? clothedSprite : unclothedSprite);
    if (model) SendWhileLive(ChangeAdamUniformCommand(!inUniform));
    if (auto* pivot = technicianPivot.get()) {
        // A new touch within the 0.2 s punch would otherwise start from a half-stretched scale.
        tween::Kill(*pivot);
        pivot->SetLocalScale({1, 1, 1});
        tween::PunchScale(*pivot, {0, 0.1f, 0}, 0.2f, 10, 1.0f).OnComplete(*this, [this] { transform().SetLocalScale({1, 1, 1}); });
    }
}

}  // namespace Codes::Levels::L085::Interaction
