/*
 * Lays out and scrolls the song, judges its notes and drives the conductor's states. The grid belt
 * is the clock: each line that wraps from the left end to the right marks one beat, and those
 * beats lead from PrepClickIn through ClickIn to the first run. From then on timers end each run
 * and start the next. The notes hang under one group that moves as a whole, and each keeps its own
 * state, which the player's marker and the play line change. OnStart must come before the
 * scrolling, because it builds the belt and works out the song's length.
 */
#include "Codes/Levels/L071/Gameplay/LearnInstrument/LearningInstrumentSong.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/LiveHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L071::Gameplay::LearnInstrument {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

// ---- pitches

float LearningInstrumentNoteData::GetPitchHeight(int pitch) {
    // Dividing by 17, not 18, puts the last pitch exactly on the upper edge: pitch 0 gives -4,
    // pitch 17 gives 4 and pitch 9 about 0.24.
    return MorvLib::Types::MinMaxExtensions::Lerp(pitchHeightRange, static_cast<float>(pitch) / static_cast<float>(numPitches - 1));
}

int LearningInstrumentNoteData::GetPitchAtHeight(float height) {
    // (height + 4) x 2.25: the factor is exact in binary, so heights such as -2 and 2 are true halves.
    const float index = (height - pitchHeightRange.Min) * (static_cast<float>(numPitches) / (pitchHeightRange.Max - pitchHeightRange.Min));
    float rounded = std::round(index);
    // std::round takes halves away from zero, so they are redone here: height -2 gives 4.5, and 2
    // x round(2.25) = 4 where round alone gives 5. Height 2 gives 13.5 and becomes 14 either way.
    if (std::fabs(index - std::trunc(index)) == 0.5f) rounded = 2.0f * std::round(index / 2.0f);  // halves to the even one
    // The top height of 4 gives 18, one past the last pitch, and is brought back to 17.
    return std::clamp(static_cast<int>(rounded), 0, numPitches - 1);
}

int LearningInstrumentNoteData::GetSlidePosition(int notePitch) {
    // One entry per pitch in the order of ENotePitch, so the table, the enum and numPitches must
    // change together.
    static constexpr int kSlide[numPitches] = {1, 3, 2, 1, 7, 6, 5, 4, 3, 2, 1, 5, 4, 3, 2, 1, 4, 3};
    if (notePitch < 0 || notePitch >= numPitches) throw std::out_of_range("notePitch");
    return kSlide[notePitch];
}

// ---- grid lines

void LearningInstrumentNoteGridLine::InitGridLine(bool isWholeNote) {
    isWholeNoteLine = isWholeNote;
    // The other lines keep the alpha of their template.
    if (!isWholeNote) return;
    if (auto* r = gridLineRenderer.get()) {
        auto c = r->color();
        c.a = wholeNoteAlpha;
        r->SetColor(c);
    }
}

// ---- notes

void LearningInstrumentNote::InitNote(float gridSpacing) {
    // With noteLength 2, a multiplier of 0.9 and a spacing of 2, the scale is 1.8 and the end
    // trigger sits at 3.6. The note's slot is 4 units long, so 0.4 stays free before the next
    // note.
    const float scaled = noteLength * noteScaleMult;
    if (auto* p = notePivot.get()) {
        auto s = p->localScale();
        s.x = scaled;
        p->SetLocalScale(s);
    }
    if (auto* e = endNoteTriggerTransform.get()) {
        auto at = e->localPosition();
        at.x = scaled * gridSpacing;
        e->SetLocalPosition(at);
    }
    // ResetNote paints this colour back, so it must be read before a hit or a miss recolours the
    // note.
    if (auto* r = noteRenderer.get()) defaultColor = r->color();
    // A rest is only hidden; LayOutNotes still counts its length, which leaves the gap in the
    // song.
    if (isRest) gameObject().SetActive(false);
    if (auto* trigger = holdNoteTrigger.get(); trigger && listenerId_ < 0) {
        listened_ = trigger;
        listenerId_ = trigger->AddContactListener([this](engine::ContactEvent2D event, engine::Collider2D& other, const engine::Collision2D*) {
            // The player's marker touches this trigger too; only the play line's contacts matter
            // here.
            if (!other.gameObject().GetComponent<LearningInstrumentPlayLine>()) return;
            if (event == engine::ContactEvent2D::TriggerEnter) StartPlayingNote();
            else if (event == engine::ContactEvent2D::TriggerExit) StopPlayingNote();
        });
    }
}

void LearningInstrumentNote::OnDestroy() {
    if (auto* trigger = listened_.get(); trigger && listenerId_ >= 0) trigger->RemoveContactListener(listenerId_);
    listenerId_ = -1;
}

void LearningInstrumentNote::SetColor(const engine::Color& c) {
    if (auto* r = noteRenderer.get()) r->SetColor(c);
}

void LearningInstrumentNote::ResetNote() {
    noteState = ENoteState::Active;
    SetColor(defaultColor);
}

void LearningInstrumentNote::StartHold() { noteState = ENoteState::BeingHeld; }

void LearningInstrumentNote::EndHold(bool success) {
    // Only a held note can be judged, so a late failure after a hit doesn't turn it into a miss.
    if (noteState != ENoteState::BeingHeld) return;
    if (success) {
        noteState = ENoteState::Hit;
        SetColor(hitColor);
    } else {
        MarkMissed();
    }
}

void LearningInstrumentNote::MarkMissed() {
    noteState = ENoteState::Miss;
    SetColor(missedColor);
}

void LearningInstrumentNote::StartPlayingNote() { D::ToDo("Start playing note " + gameObject().name()); }

void LearningInstrumentNote::StopPlayingNote() {
    D::ToDo("Stop playing note " + gameObject().name());
    // A held note is left for the marker to judge, and one already hit or missed keeps its result.
    if (noteState == ENoteState::Active) MarkMissed();
}

// ---- the conductor

void LearningInstrumentSongManager::OnStart() {
    CreateGridLines();
    LayOutNotes();
    started_ = true;
}

void LearningInstrumentSongManager::CreateGridLines() {
    auto* container = noteGridLineContainer.get();
    if (!noteGridLineTemplate || !container) return;
    for (int i = 0; i < numNoteGridLines; ++i) {
        auto& copy = engine::Instantiate(*noteGridLineTemplate, container, false);
        copy.transform().SetLocalPosition({static_cast<float>(i) * noteGridLineSpacing, 0, 0});
        if (auto* line = copy.GetComponent<LearningInstrumentNoteGridLine>()) {
            line->InitGridLine(i % 4 == 0);
            noteGridLines.emplace_back(line);
        }
    }
}

void LearningInstrumentSongManager::LayOutNotes() {
    // Counts quarter notes, not units or seconds. Lengths 1, 2, 1 with a spacing of 2 put the
    // notes at x = 0, 2 and 6.
    float elapsed = 0.0f;
    for (auto& ref : notes) {
        auto* note = ref.get();
        if (!note) continue;
        note->InitNote(noteGridLineSpacing);
        note->transform().SetLocalPosition(
            {elapsed * noteGridLineSpacing, LearningInstrumentNoteData::GetPitchHeight(static_cast<int>(note->pitch)), 0});
        elapsed += note->noteLength;
    }
    // In seconds at finalTempo: 4 quarter notes and a buffer of 8 make 12 x 60 / 100 = 7.2 s. The
    // length is worked out once, so it holds only while runs are played at that tempo.
    songLength = (elapsed + static_cast<float>(quarterNotesSongLengthBuffer)) * 60.0f / finalTempo;
}

void LearningInstrumentSongManager::Update() {
    if (started_) TickSong(engine::Time::deltaTime());
}

void LearningInstrumentSongManager::TickSong(float dt) {
    // The belt goes first because a wrap may start the run; the notes then take this frame's step
    // too and stay within one step of the line that wrapped.
    ScrollGridLines(dt);
    ScrollNotes(dt);
}

// At tempo 100 and a spacing of 2 this is 3.33 units a second. At tempo 0 it is 0, so the belt
// stands still until Play speeds it up.
float LearningInstrumentSongManager::ScrollStep(float dt) const { return noteGridLineSpacing * (currentTempo / 60.0f) * dt; }

void LearningInstrumentSongManager::ScrollGridLines(float dt) {
    const float step = ScrollStep(dt);
    for (auto& ref : noteGridLines) {
        auto* line = ref.get();
        if (!line) continue;
        auto at = line->transform().localPosition();
        at.x -= step;
        line->transform().SetLocalPosition(at);
        WrapGridLine(*line);
    }
}

void LearningInstrumentSongManager::ScrollNotes(float dt) {
    if (songState != ESongState::Playing) return;
    if (auto* group = noteGroup.get()) {
        auto at = group->localPosition();
        at.x -= ScrollStep(dt);
        group->SetLocalPosition(at);
    }
}

void LearningInstrumentSongManager::WrapGridLine(LearningInstrumentNoteGridLine& line) {
    auto at = line.transform().localPosition();
    if (at.x >= 0.0f) return;
    at.x += noteGridLineSpacing * static_cast<float>(numNoteGridLines);
    line.transform().SetLocalPosition(at);
    switch (songState) {
        case ESongState::PrepClickIn:
            if (line.IsWholeNoteLine()) {
                songState = ESongState::ClickIn;
                // The bar line that starts the count is not itself counted. With 4 clicks the next
                // four wraps count 3, 2, 1, 0, so the run starts on the following bar line.
                clicksLeft = numClicks;
            }
            break;
        case ESongState::ClickIn:
            if (--clicksLeft <= 0) StartSong();
            break;
        case ESongState::GridOff:
        case ESongState::Playing:
        case ESongState::SongOver: break;
        default: throw std::out_of_range("songState");
    }
}

void LearningInstrumentSongManager::Play() {
    switch (songState) {
        case ESongState::GridOff:
            // The state stays GridOff during the acceleration, so another Play comes here again
            // and restarts the tween from the tempo reached.
            AccelerateTempo();
            break;
        case ESongState::ClickIn:
        case ESongState::Playing: break;
        case ESongState::SongOver:
            // The pause is in beats: 4 x 60 / 100 = 2.4 s. The next run starts from this timer,
            // without a new count-in.
            engine::AttachTimer(*this, static_cast<float>(quarterNotesBeforeReset) * 60.0f / finalTempo,
                                engine::LiveHandler<void()>::Bind(this, [this] { StartSong(); }));
            break;
        case ESongState::PrepClickIn:
        default: throw std::out_of_range("songState");
    }
}

void LearningInstrumentSongManager::AccelerateTempo() {
    tempoTween_.Kill();
    tempoTween_ = tween::To([this] { return GetCurrentTempo(); }, [this](float t) { SetCurrentTempo(t); }, finalTempo, tempoAccelerationTime)
                      .SetTarget(*this)
                      .OnComplete(*this, [this] { OnTempoReached(); });
}

// Moves on only at the final tempo, so the clicks are evenly spaced.
void LearningInstrumentSongManager::OnTempoReached() { songState = ESongState::PrepClickIn; }

void LearningInstrumentSongManager::StartSong() {
    songState = ESongState::Playing;
    if (auto* group = noteGroup.get()) {
        auto at = group->localPosition();
        // The group goes back to the right edge of the grid, 2 x 12 = 24 units out, and the notes
        // keep their places within it.
        at.x = noteGridLineSpacing * static_cast<float>(numNoteGridLines);
        group->SetLocalPosition(at);
    }
    for (auto& n : notes)
        if (auto* note = n.get()) note->ResetNote();
    // Time, not the notes' position, ends the run.
    engine::AttachTimer(*this, songLength, engine::LiveHandler<void()>::Bind(this, [this] { EndSong(); }));
}

void LearningInstrumentSongManager::EndSong() {
    // Must be set before Play, which chooses its branch by it; while still Playing it would do
    // nothing and no further run would follow.
    songState = ESongState::SongOver;
    CheckSongPassed();
    Play();
}

void LearningInstrumentSongManager::CheckSongPassed() {
    // Empty references are skipped, and a single note not hit is enough to fail the run.
    for (auto& n : notes)
        if (auto* note = n.get(); note && !note->IsHit()) return;
    // Nothing here clears the flag, so a later failed run doesn't take the pass back.
    songPassedOnce = true;
}

}  // namespace Codes::Levels::L071::Gameplay::LearnInstrument
