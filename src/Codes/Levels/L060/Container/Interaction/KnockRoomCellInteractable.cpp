/*
 * Lets Adam knock on a cell door a limited number of times and animates the door. A touch counts
 * in InteractWith and asks for a walk; the arrival comes back through InvokePolyNavCallback and
 * plays the knock. The knock that finds knockCount at targetKnockingNumber is answered: the door
 * opens, stays open for a while, closes, and an achievement is unlocked. Apart from the knocks,
 * OnManFinishPooping opens the door and OnEndEnter closes it after a delay. Both ways share the
 * sequences built by OpenDoor and CloseDoor.
 */
#include "Codes/Levels/L060/Container/Interaction/KnockRoomCellInteractable.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L060::Container::Interaction {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
constexpr float kKnockSoundDelay = 0.25f;
// Counted from the end of the opening to the start of the closing.
constexpr float kHeldOpenSeconds = 2.0f;
// The two z angles of greenIndicator: OpenDoor turns it to 0 and CloseDoor back to -90.
constexpr float kIndicatorVacant = 0.0f;
constexpr float kIndicatorTaken = -90.0f;
void L060CellShow(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

void KnockRoomCellInteractable::OnInitialize() {
    WaitForPoopInteractable::OnInitialize();
    // Fetched before the subscription below, because OnAdamStateChanged switches this collider.
    interactCollider = gameObject().GetComponent<engine::Collider2D>();
    L060CellShow(openDoor.get(), false);
    WaitForPoopContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyManFinishPoopingArgs>(*this, [this] { OnManFinishPooping(); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void KnockRoomCellInteractable::SetColliderOn(bool on) {
    if (auto* c = interactCollider.get()) c->SetEnabled(on);
}

void KnockRoomCellInteractable::OnAdamStateChanged(EAdamState state) {
    // Once the last touch is counted, state changes leave the collider alone, so the switch-off in
    // Knock lasts. With a target of 3, it can come on again after knocks 1 and 2 but not after the
    // third.
    if (knockCount < targetKnockingNumber) SetColliderOn(state != EAdamState::InPuzzle);
}

void KnockRoomCellInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (knockCount >= targetKnockingNumber) return;
    WaitForPoopInteractable::InteractWith(hit, actor);
    // Counted before the walk is asked for: a walk that is already there arrives inside the send.
    ++knockCount;
    auto* target = moveTarget.get();
    // Without a moveTarget he is sent to the cell's own position.
    const engine::Vector3 at = target ? target->position() : transform().position();
    Send<Command::MoveToInteractableCommand>(at, static_cast<Interface::IPolyNavCallback*>(this));
}

void KnockRoomCellInteractable::InvokePolyNavCallback() { Knock(); }

void KnockRoomCellInteractable::Knock() {
    SetColliderOn(false);
    D::Info("L060: Adam knocks on the cell door");
    Send<Command::ChangeAdamStateCommand>(EAdamState::Knocking);
    // Runs beside the sequence below and does not lengthen it.
    RxTimerExtension::AttachRxTimer(*this, kKnockSoundDelay, [] { AudioKit::PlaySound(SoundEvent::L060_Door_Knock, EAudioPlayerType::Sound); });
    auto* model = Model();
    const float knockDuration = model ? model->knockDuration : 1.5f;
    auto seq = tween::NewSequence();
    seq.AppendInterval(knockDuration);
    seq.AppendCallback(*this, [this] {
        // Knocks below the target end here without an answer.
        if (knockCount != targetKnockingNumber) return;
        auto answer = tween::NewSequence();
        // Opening takes 1.3 s, the hold 2 s and closing 1.3 s, so the achievement comes 4.6 s
        // after the answer begins.
        answer.Append(OpenDoor());
        answer.AppendInterval(kHeldOpenSeconds);
        answer.Append(CloseDoor());
        answer.AppendCallback(*this, [] { Common::Kit::UnlockAchievement("L060_A1", {.logFirst = true}); });
        answer.SetTarget(*this);
    });
    seq.SetTarget(*this);
}

engine::Tween KnockRoomCellInteractable::SkewTo(float amount, float duration) {
    // The getter and setter hold a Ref rather than a raw pointer: with no skew component the tween
    // reads 0 and writes nothing, but still fills its time.
    engine::Ref<engine::deform::Skew> ref(closedDoorMegaSkew.get());
    return tween::To([ref] { return ref ? ref->amount() : 0.0f; },
                     [ref](float v) {
                         if (auto* s = ref.get()) s->SetAmount(v);
                     },
                     amount, duration);
}

// Builds 0.3 s of indicator, a 0.5 s pause, 0.25 s of the closed door narrowing and 0.25 s of the
// open one widening. For a missing indicator or door an interval of the same length is added, so
// sounds and callbacks keep their times.
engine::Sequence KnockRoomCellInteractable::OpenDoor() {
    auto seq = tween::NewSequence();
    seq.AppendCallback(*this, [this] {
        doorOpen = true;
        D::Info("L060: the cell door opens");
    });
    if (auto* indicator = greenIndicator.get())
        seq.Append(tween::LocalRotate(*indicator, {0, 0, kIndicatorVacant}, 0.3f).SetEase(engine::Ease::InOutCubic));
    else
        seq.AppendInterval(0.3f);
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [] { AudioKit::PlaySound(SoundEvent::L060_Door_Open, EAudioPlayerType::Sound); });
    if (auto* closed = closedDoor.get()) {
        seq.Append(tween::ScaleX(*closed, 0.0f, 0.25f).SetEase(engine::Ease::InQuad));
        seq.Join(SkewTo(closedDoorSkewAmount, 0.25f).SetEase(engine::Ease::InQuad));
    } else {
        seq.AppendInterval(0.25f);
    }
    // The pictures are swapped at 1.05 s, when the closed door has shrunk to width 0, so that the
    // change is not seen.
    seq.AppendCallback(*this, [this] {
        L060CellShow(closedDoor.get(), false);
        L060CellShow(openDoor.get(), true);
    });
    if (auto* open = openDoor.get())
        seq.Append(tween::ScaleX(*open, 1.0f, 0.25f).SetEase(engine::Ease::OutQuad));
    else
        seq.AppendInterval(0.25f);
    // Sent from a callback, so the map is refreshed when the door stands open and not when the
    // sequence is built.
    seq.AppendCallback(*this, [this] { Send<Command::RefreshPolyNavMapCommand>(); });
    seq.SetTarget(*this);
    return seq;
}

// Mirrors OpenDoor: pictures first, then the sound, a 0.5 s pause and the indicator, again 1.3 s
// in all.
engine::Sequence KnockRoomCellInteractable::CloseDoor() {
    auto seq = tween::NewSequence();
    if (auto* open = openDoor.get())
        seq.Append(tween::ScaleX(*open, 0.0f, 0.25f).SetEase(engine::Ease::InQuad));
    else
        seq.AppendInterval(0.25f);
    seq.AppendCallback(*this, [this] {
        L060CellShow(closedDoor.get(), true);
        L060CellShow(openDoor.get(), false);
        // Follows both switches, so the refresh finds the closed door shown and the open one
        // hidden.
        Send<Command::RefreshPolyNavMapCommand>();
    });
    if (auto* closed = closedDoor.get()) {
        seq.Append(tween::ScaleX(*closed, 1.0f, 0.25f).SetEase(engine::Ease::OutQuad));
        seq.Join(SkewTo(0.0f, 0.25f).SetEase(engine::Ease::OutQuad));
    } else {
        seq.AppendInterval(0.25f);
    }
    seq.AppendCallback(*this, [] { AudioKit::PlaySound(SoundEvent::L060_Door_Close, EAudioPlayerType::Sound); });
    seq.AppendInterval(0.5f);
    if (auto* indicator = greenIndicator.get())
        seq.Append(tween::LocalRotate(*indicator, {0, 0, kIndicatorTaken}, 0.3f).SetEase(engine::Ease::InOutCubic));
    else
        seq.AppendInterval(0.3f);
    // doorOpen falls only after the indicator has turned, not when the door looks shut at 0.5 s.
    seq.AppendCallback(*this, [this] {
        doorOpen = false;
        D::Info("L060: the cell door is shut");
    });
    seq.SetTarget(*this);
    return seq;
}

void KnockRoomCellInteractable::OnManFinishPooping() {
    auto* model = Model();
    // Without a model the animated opening is played too.
    if (!model || model->CurrentArea.Value() == EArea::Restroom) {
        OpenDoor();
        return;
    }
    // Adam is in the closet and does not see it: the open picture at once, nothing else.
    L060CellShow(closedDoor.get(), false);
    L060CellShow(openDoor.get(), true);
    if (auto* open = openDoor.get()) {
        auto s = open->localScale();
        // The x scale is set by hand because no tween widens the door on this path; y and z keep
        // their values.
        open->SetLocalScale({1.0f, s.y, s.z});
    }
}

void KnockRoomCellInteractable::OnEndEnter() {
    auto* model = Model();
    float d = model ? model->enterCellDuration : 1.5f;
    // On OnEdge the wait doubles, for example from 1.5 s to 3 s; without a model it stays at 1.5
    // s.
    if (model && model->SpamState.Value() == ESpamState::OnEdge) d *= 2.0f;
    RxTimerExtension::AttachRxTimer(*this, d, [this] { CloseDoor(); });
}

}  // namespace Codes::Levels::L060::Container::Interaction
