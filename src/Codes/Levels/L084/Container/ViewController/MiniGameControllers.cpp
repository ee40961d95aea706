/*
 * Starts the minigames in turn and shows their effect through bubbles, Adam's face and floating
 * notes. A start message becomes a switch command; the changed state in the shared model then
 * reaches the controllers through their subscriptions, so they do not call one another. The face
 * is a small state machine whose picture is swapped by a scale tween, a moment after the state
 * itself has changed. The notes come from a pool that is filled at the start and grows when it has
 * no free copy.
 */
#include "Codes/Levels/L084/Container/ViewController/MiniGameControllers.h"

#include <algorithm>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L084::Container::ViewController {

namespace tween = engine::tween;
using Command::SwitchMiniGameStateCommand;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void MiniGameManagerController::Start() {
    auto* model = MidlifeCrisisContainer::StartingModel();
    model->sheepGameState.Subscribe(*this, [this](EMiniGameState s) { ToggleBubble(s, sheepBubble.get()); });
    model->tightropeGameState.Subscribe(*this, [this](EMiniGameState s) { ToggleBubble(s, tightropeBubble.get()); });
    model->snailGameState.Subscribe(*this, [this](EMiniGameState s) { ToggleBubble(s, snailBubble.get()); });
    model->babyGameState.Subscribe(*this, [this](EMiniGameState s) { ToggleBubble(s, babyBubble.get()); });
    MorvLib::MVCContainer::Listen<Event::NotifyStartMiniGameArgs>(*this, [this](const Event::NotifyStartMiniGameArgs&) { OnStartMiniGame(); });
}

void MiniGameManagerController::ToggleBubble(EMiniGameState state, Gameplay::MiniGameBubble* bubble) {
    if (!bubble) return;
    if (state == EMiniGameState::On)
        bubble->OpenBubbles();
    else
        bubble->CloseBubbles();
}

// Starts at most one game per message, trying them in a fixed order from the beginning each time.
// If tightrope has gone Off again while snail runs and baby has yet to start, tightrope is
// switched on again before baby gets its turn. The early returns keep one message from starting
// several games.
void MiniGameManagerController::OnStartMiniGame() {
    auto* model = MidlifeCrisisContainer::LiveModel();
    if (!model) return;
    if (model->tightropeGameState.Value() == EMiniGameState::Off) {
        SendWhileLive(SwitchMiniGameStateCommand(EMiniGame::Tightrope, EMiniGameState::On));
        UnlockL084Achievement("L084_A0");
        return;
    }
    if (model->snailGameState.Value() == EMiniGameState::Off) {
        SendWhileLive(SwitchMiniGameStateCommand(EMiniGame::Snail, EMiniGameState::On));
        return;
    }
    if (model->babyGameState.Value() == EMiniGameState::Off) SendWhileLive(SwitchMiniGameStateCommand(EMiniGame::Baby, EMiniGameState::On));
}

void AdamHeadController::Start() {
    // The two waking faces are hidden directly instead of through PunchHead, so the level opens
    // without a punch.
    for (auto* ref : {&awakeHead, &stressedHead})
        if (auto* t = ref->get()) t->gameObject().SetActive(false);
    headState = EHeadState::Asleep;
    auto* model = MidlifeCrisisContainer::StartingModel();
    model->sheepGameState.Skip(1).Subscribe(*this, [this](EMiniGameState s) { OnSheepStateChanged(s); });
    model->tightropeGameState.Skip(1).Subscribe(*this, [this](EMiniGameState s) { OnTightropeStateChanged(s); });
    model->snailGameState.Skip(1).Subscribe(*this, [this](EMiniGameState s) { OnSnailStateChanged(s); });
    model->babyGameState.Skip(1).Subscribe(*this, [this](EMiniGameState s) { OnBabyStateChanged(s); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void AdamHeadController::OnSheepStateChanged(EMiniGameState state) {
    // initialWake lets this happen once. A later sheep On therefore neither wakes the face after
    // the ending nor turns a Stressed face back to Awake.
    if (state != EMiniGameState::On || initialWake) return;
    initialWake = true;
    // Set directly because UpdateHeadState does nothing while the face is Asleep.
    headState = EHeadState::Awake;
    PunchHead();
}

void AdamHeadController::OnTightropeStateChanged(EMiniGameState state) {
    // The flag is kept up to date even while the face is Asleep, when the call below changes
    // nothing.
    tightropeGameActive = state == EMiniGameState::On;
    UpdateHeadState();
}

void AdamHeadController::OnSnailStateChanged(EMiniGameState state) {
    snailGameActive = state == EMiniGameState::On;
    UpdateHeadState();
}

void AdamHeadController::OnBabyStateChanged(EMiniGameState state) {
    babyGameActive = state == EMiniGameState::On;
    UpdateHeadState();
}

void AdamHeadController::OnEndEnter() {
    headState = EHeadState::Asleep;
    PunchHead();
}

// Moves the face between Awake and Stressed after one of the three flags has changed. It punches
// just on a real change: with tightrope and snail running, baby On gives Stressed; when snail then
// stops the face is Awake, and tightrope stopping after that changes nothing and does not restart
// the achievement timer.
void AdamHeadController::UpdateHeadState() {
    switch (headState) {
        case EHeadState::Asleep: return;
        case EHeadState::Awake:
            if (tightropeGameActive && snailGameActive && babyGameActive) {
                headState = EHeadState::Stressed;
                PunchHead();
                // Drops the unlock left pending by an earlier calm. With 5 s to wait, a face that
                // calms and is Stressed again 3 s later unlocks nothing, and the next calm waits
                // the full 5 s.
                achievementTimer.DisposableTimer.Dispose();
            }
            return;
        case EHeadState::Stressed:
            if (!tightropeGameActive || !snailGameActive || !babyGameActive) {
                headState = EHeadState::Awake;
                PunchHead();
                achievementTimer = RxTimerExtension::AttachRxTimer(*this, timeUntilAchievement, [] { UnlockL084Achievement("L084_A1"); });
            }
            return;
    }
}

// Grows the head for half of punchTime, swaps the picture, then lets ApplyHeadVisual shrink it
// over the other half: 0.1 s up to 1.1 and 0.1 s back by default. With no punch point the picture
// is swapped at once.
void AdamHeadController::PunchHead() {
    auto* point = punchPoint.get();
    if (!point) {
        ApplyHeadVisual();
        return;
    }
    tween::Scale(*point, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { ApplyHeadVisual(); });
}

void AdamHeadController::ApplyHeadVisual() {
    auto show = [](engine::Ref<engine::Transform>& t, bool on) {
        if (auto* p = t.get()) p->gameObject().SetActive(on);
    };
    // headState is read now, at the peak, not when the punch began, so a state that changed again
    // in between shows its latest value.
    show(awakeHead, headState == EHeadState::Awake);
    show(stressedHead, headState == EHeadState::Stressed);
    show(asleepHead, headState == EHeadState::Asleep);
    if (auto* point = punchPoint.get()) tween::Scale(*point, 1.0f, punchTime * 0.5f).SetEase(engine::Ease::InQuad);
}

void NoteSpawnerController::Start() {
    noteSpawnTimer = noteSpawnDelay;
    // A burst's worth of copies of each template made now, switched off until sent out.
    madeNotes_.reserve(notes.size() * static_cast<std::size_t>(std::max(noteBurst.Max, 0)));
    for (const auto& note : notes)
        for (int i = 0; note && i < noteBurst.Max; ++i) {
            // One burst may draw the same template for each of its notes, which is why every
            // template gets noteBurst.Max copies. Empty template slots are passed over.
            auto& copy = engine::Instantiate(*note, transform().position(), engine::Quaternion::identity());
            copy.SetActive(false);
            madeNotes_.push_back({note.get(), &copy});
        }
    // Comes last because the current state is delivered during this call and may switch this
    // object off; the timer and the pool are ready by then.
    MidlifeCrisisContainer::StartingModel()->babyGameState.Subscribe(*this, [this](EMiniGameState s) { OnBabyStateChanged(s); });
}

void NoteSpawnerController::OnBabyStateChanged(EMiniGameState state) { gameObject().SetActive(state == EMiniGameState::On); }

void NoteSpawnerController::TickNoteSpawn() {
    // The frame that takes the timer to 0 or below still returns here; the burst goes out on the
    // following frame.
    if (noteSpawnTimer > 0.0f) {
        noteSpawnTimer -= engine::Time::deltaTime();
        return;
    }
    SpawnNoteBurst();
    noteSpawnTimer = noteSpawnDelay;
}

void NoteSpawnerController::SpawnNoteBurst() {
    if (notes.empty()) {
        MorvLib::Core::Logger::D::Warning("NoteSpawnerController: " + gameObject().name() + " has no note templates: no notes are sent");
        return;
    }
    // The upper bound of the integer Range is exclusive, hence the + 1: {3, 3} draws from 3 up to
    // but not including 4 and gives 3. With a count of 0 the loop does not run, so nothing is
    // divided by it.
    const int count = engine::Random::Range(noteBurst.Min, noteBurst.Max + 1);
    const float base = engine::Random::Range(0.0f, 360.0f);
    const engine::Vector3 at = transform().position();
    for (int i = 0; i < count; ++i) {
        const auto& note = notes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(notes.size())))];
        // An empty slot leaves a gap in the ring; the other notes keep their angles.
        if (!note) continue;
        // With base 30 and count 3 the notes are turned by 30, 150 and 270 degrees.
        const float angle = base + static_cast<float>(i) / static_cast<float>(count) * 360.0f;
        SendNote(*note, at, engine::Quaternion::Euler(0, 0, angle));
    }
}

// Reuses the first switched-off copy of the same template, compared by address, and makes a new
// one when all are still out. The pool keeps the bare template pointer, so a template must stay
// held by `notes` while its copies are in use. Entries whose object is gone are skipped.
engine::GameObject& NoteSpawnerController::SendNote(const engine::Prefab& from, const engine::Vector3& at, const engine::Quaternion& turn) {
    for (auto& made : madeNotes_) {
        auto* copy = made.copy.get();
        if (made.from != &from || !copy || copy->activeSelf()) continue;
        // Placed before it is switched on, so the note does not appear for a moment where its last
        // flight ended.
        copy->transform().SetPositionAndRotation(at, turn);
        copy->SetActive(true);
        return *copy;
    }
    auto& copy = engine::Instantiate(from, at, turn);
    madeNotes_.push_back({&from, &copy});
    return copy;
}

}  // namespace Codes::Levels::L084::Container::ViewController
