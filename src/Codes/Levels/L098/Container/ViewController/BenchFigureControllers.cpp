/*
 * Plays the figures on the bench: their talks, with a bubble and memory pictures, and the
 * collapse. A talk runs from an event to Talk, then by timer to EndTalk, which hands over to the
 * figure's own OnTalkFinished to send the next command. Adam's location talk asks for a reply,
 * which Vickey's figure gives on its own event, while his person talk and her reply finish the
 * talking. The collapse event cuts a running talk short and swaps the watching picture for the
 * collapsed one.
 */
#include "Codes/Levels/L098/Container/ViewController/BenchFigureControllers.h"

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L098::Container::ViewController {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
void SetShown(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}
void ShowEntry(std::vector<engine::Ref<engine::Transform>>& list, int index, bool shown) {
    // The index comes from an enum value, so one that has no entry in the scene's list, or is
    // negative, is passed over instead of reading outside the vector.
    if (index >= 0 && index < static_cast<int>(list.size())) SetShown(list[static_cast<size_t>(index)].get(), shown);
}
void SetScaleY(engine::Transform& t, float y) {
    auto s = t.localScale();
    s.y = y;
    t.SetLocalScale(s);
}
}  // namespace

void BenchFigureController::Start() {
    SetShown(collapseRenderer.get(), false);
    Listen<Event::NotifyCollapseAdamArgs>(*this, [this] { OnCollapseAdam(); });
    // Runs last, letting each figure hide its own pictures and add its own listeners on top of the
    // shared collapse.
    InitFigure();
}

void BenchFigureController::PunchWatchingFigure() {
    auto* w = watchingRenderer.get();
    if (!w) return;
    // Two halves of punchTime / 2 each take the height to punchScale and back to 1. The sequence
    // is tied to the picture's transform as its target.
    tween::NewSequence()
        .Append(tween::ScaleY(*w, punchScale, punchTime / 2).SetEase(engine::Ease::OutQuad))
        .Append(tween::ScaleY(*w, 1.0f, punchTime / 2).SetEase(engine::Ease::InQuad))
        .SetTarget(*w);
}

void BenchFigureController::Talk() {
    PunchWatchingFigure();
    if (auto* bubble = talkingBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
    talkPending_ = true;
    D::Info(engine::Format("{0}: talks", gameObject().name()));
    // The handle is kept so that a collapse can cancel the end of the talk.
    talkTimer = RxTimerExtension::AttachRxTimer(*this, bubbleShowTime, [this] { EndTalk(); });
}

void BenchFigureController::EndTalk() {
    // Cleared first, so a collapse set off by the commands in OnTalkFinished does not dispose a
    // timer that has already fired.
    talkPending_ = false;
    D::Info(engine::Format("{0}: ends the talk", gameObject().name()));
    if (auto* bubble = talkingBubble.get()) bubble->HideBubble(0.0f, true);
    OnTalkFinished();
}

void BenchFigureController::OnCollapseAdam() {
    // A talk cut off here does not reach OnTalkFinished, so neither the reply nor the end of
    // talking is sent for it.
    if (talkPending_) {
        talkTimer.DisposableTimer.Dispose();
        talkPending_ = false;
    }
    if (auto* bubble = talkingBubble.get()) bubble->HideBubble(0.0f, true);
    // The fall waits collapseDelay, while the bubble is told to hide at once.
    RxTimerExtension::AttachRxTimer(*this, collapseDelay, [this] { PlayCollapse(); });
}

// The two pictures act as one movement: the watching one goes to punchScale, the callback swaps
// them, and the collapsed one goes on to 1. A missing picture drops only its own half; the swap
// still takes place.
void BenchFigureController::PlayCollapse() {
    auto* w = watchingRenderer.get();
    auto* c = collapseRenderer.get();
    auto seq = tween::NewSequence();
    if (w) seq.Append(tween::ScaleY(*w, punchScale, punchTime / 2).SetEase(engine::Ease::OutQuad));
    seq.AppendCallback(*this, [this] { ShowCollapsedFigure(); });
    if (c) seq.Append(tween::ScaleY(*c, 1.0f, punchTime / 2).SetEase(engine::Ease::InQuad));
    // The target is the controller and not a picture, because the sequence spans both of them.
    seq.SetTarget(*this);
}

void BenchFigureController::ShowCollapsedFigure() {
    if (auto* c = collapseRenderer.get()) {
        // The height is set before the picture is shown, so it appears at the height where the
        // watching one stopped and not at full size for a moment.
        SetScaleY(*c, punchScale);
        SetShown(c, true);
    }
    SetShown(watchingRenderer.get(), false);
    D::Info(engine::Format("{0}: collapsed", gameObject().name()));
}

// ---------------------------------------------------------------- Adam

void AdamBenchFigureController::InitFigure() {
    for (auto& g : locationMemoryGroups) SetShown(g.get(), false);
    for (auto& g : personMemoryGroups) SetShown(g.get(), false);
    Listen<Event::NotifyPointOutLocationArgs>(*this, [this](const Event::NotifyPointOutLocationArgs& a) { OnPointOutLocation(a); });
    Listen<Event::NotifyPointOutPersonArgs>(*this, [this](const Event::NotifyPointOutPersonArgs& a) { OnPointOutPerson(a); });
}

void AdamBenchFigureController::OnPointOutLocation(const Event::NotifyPointOutLocationArgs& args) {
    // Kept beyond this call: the hiding and the reply both need it after the talk has ended.
    locationMemoryIndex = static_cast<int>(args.LocationMemory);
    ShowEntry(locationMemoryGroups, locationMemoryIndex, true);
    // Has to be set before the talk ends, because OnTalkFinished chooses by it between asking for
    // a reply and finishing.
    isLocationMemory = true;
    Talk();
}

void AdamBenchFigureController::OnPointOutPerson(const Event::NotifyPointOutPersonArgs& args) {
    personMemoryIndex = static_cast<int>(args.PersonMemory);
    ShowEntry(personMemoryGroups, personMemoryIndex, true);
    isLocationMemory = false;
    Talk();
}

// The index is read when the hide timer fires, not when it is started, so until then it must still
// name the group on show.
void AdamBenchFigureController::HideLocationMemory() { ShowEntry(locationMemoryGroups, locationMemoryIndex, false); }
void AdamBenchFigureController::HidePersonMemory() { ShowEntry(personMemoryGroups, personMemoryIndex, false); }

void AdamBenchFigureController::OnTalkFinished() {
    if (isLocationMemory) {
        // The memory picture outlasts the bubble by hideDelay; the command below goes out at once
        // and does not wait for it.
        RxTimerExtension::AttachRxTimer(*this, hideDelay, [this] { HideLocationMemory(); });
        // The stored index is turned back into the enum value it came from, so the reply concerns
        // the same location.
        Send<Command::ReplyToAdamCommand>(static_cast<ELocationMemory>(locationMemoryIndex));
    } else {
        RxTimerExtension::AttachRxTimer(*this, hideDelay, [this] { HidePersonMemory(); });
        Send<Command::FinishTalkingCommand>();
    }
}

// ---------------------------------------------------------------- Vickey

void VickeyBenchFigureController::InitFigure() {
    for (auto& g : locationMemoryGroups) SetShown(g.get(), false);
    Listen<Event::NotifyReplyToAdamArgs>(*this, [this](const Event::NotifyReplyToAdamArgs& a) { OnReplyToAdam(a); });
}

void VickeyBenchFigureController::OnReplyToAdam(const Event::NotifyReplyToAdamArgs& args) {
    locationMemoryIndex = static_cast<int>(args.LocationMemory);
    ShowEntry(locationMemoryGroups, locationMemoryIndex, true);
    // The picture is shown before the talk starts, as with Adam, so bubble and memory appear
    // together.
    Talk();
}

void VickeyBenchFigureController::HideLocationMemory() { ShowEntry(locationMemoryGroups, locationMemoryIndex, false); }

void VickeyBenchFigureController::OnTalkFinished() {
    RxTimerExtension::AttachRxTimer(*this, hideDelay, [this] { HideLocationMemory(); });
    // The reply is the last part of a location talk, so it finishes the talking instead of asking
    // for another answer.
    Send<Command::FinishTalkingCommand>();
}

}  // namespace Codes::Levels::L098::Container::ViewController
