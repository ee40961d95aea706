#pragma once
// The song of the instrument resolution. A song is a row of notes, each only a pitch, a length
// in quarter notes and a rest flag; each begins where the one before ends. A quarter note is
// noteGridLineSpacing units long, and at T quarter notes a minute everything scrolls
// noteGridLineSpacing x T / 60 units a second.
//
// The conductor (LearningInstrumentSongManager) makes an endless belt of numNoteGridLines grid
// lines (every fourth a bar line), lays the notes out once at start, and on its first Play
// speeds the belt up to finalTempo over tempoAccelerationTime; then it waits for the next bar
// line to wrap, counts numClicks beats in and starts a run: the notes scroll in from the right
// edge of the grid, and after (song length + quarterNotesSongLengthBuffer) quarter notes the run
// ends; it is passed when every note was hit, and the next run starts quarterNotesBeforeReset
// beats later. The belt scrolls every frame its object is active; the notes only during a run.
//
// A note is hit when it is taken by a press over its start, kept under the marker and let go
// over its end; a note that leaves the play line untouched is missed.
#include <memory>
#include <vector>

#include "MorvLib/Types/MinMax.h"
#include "engine/math/Color.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L071::Gameplay::LearnInstrument {

enum class ENotePitch { G2 = 0, Ab2, A2, Bb2, B2, C3, Db3, D3, Eb3, E3, F3, Gb3, G3, Ab3, A3, Bb3, B3, C4 };

struct LearningInstrumentNoteData {
    static constexpr int numPitches = 18;
    static constexpr MorvLib::Types::MinMaxFloat pitchHeightRange{-4.0f, 4.0f};
    // The local height of a pitch: G2 at -4, C4 at 4, in 17 equal steps.
    static float GetPitchHeight(int pitch);
    // The pitch read at a height: (height + 4) / (8 / 18), rounded half to even, within 0..17.
    // (It divides by all 18 pitches, so from E3 to B3 a note's own height reads a semitone high.)
    static int GetPitchAtHeight(float height);
    // The slide position, 1 to 7, of a pitch; std::out_of_range naming "notePitch" outside 0..17.
    static int GetSlidePosition(int notePitch);
};

class LearningInstrumentNoteGridLine : public engine::Component {
public:
    ENGINE_TYPE_NAME(LearningInstrumentNoteGridLine)
    engine::Ref<engine::SpriteRenderer> gridLineRenderer;
    float wholeNoteAlpha = 1.0f;
    bool isWholeNoteLine = false;

    void InitGridLine(bool isWholeNote);
    bool IsWholeNoteLine() const { return isWholeNoteLine; }
};

// Marks the play line's collider, where notes are played.
class LearningInstrumentPlayLine : public engine::Component {
public:
    ENGINE_TYPE_NAME(LearningInstrumentPlayLine)
};

class LearningInstrumentNote;

class LearningInstrumentStartNoteTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(LearningInstrumentStartNoteTrigger)
    engine::Ref<LearningInstrumentNote> ownerNote;
};
class LearningInstrumentHoldNoteTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(LearningInstrumentHoldNoteTrigger)
    engine::Ref<LearningInstrumentNote> ownerNote;
};
class LearningInstrumentEndNoteTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(LearningInstrumentEndNoteTrigger)
    engine::Ref<LearningInstrumentNote> ownerNote;
};

class LearningInstrumentNote : public engine::Component {
public:
    ENGINE_TYPE_NAME(LearningInstrumentNote)
    enum class ENoteState { Active = 0, BeingHeld = 1, Hit = 2, Miss = 3 };

    // Scene data.
    engine::Ref<engine::Collider2D> holdNoteTrigger;
    engine::Ref<engine::SpriteRenderer> noteRenderer;
    engine::Ref<engine::Transform> notePivot;
    engine::Ref<engine::Transform> endNoteTriggerTransform;
    ENotePitch pitch = ENotePitch::G2;
    float noteLength = 1.0f;
    bool isRest = false;
    float noteScaleMult = 0.9f;
    engine::Color hitColor;
    engine::Color missedColor;
    // Run time.
    ENoteState noteState = ENoteState::Active;
    engine::Color defaultColor;

    void InitNote(float gridSpacing);
    void ResetNote();
    void StartHold();
    void EndHold(bool success);
    bool IsHit() const { return noteState == ENoteState::Hit; }
    ENotePitch GetNotePitch() const { return pitch; }
    float GetLength() const { return noteLength; }
    engine::Collider2D* GetHoldNoteTrigger() const { return holdNoteTrigger.get(); }
    void OnDestroy() override;

private:
    void StartPlayingNote();
    void StopPlayingNote();
    void MarkMissed();
    void SetColor(const engine::Color& c);
    engine::Ref<engine::Collider2D> listened_;
    int listenerId_ = -1;
};

class LearningInstrumentSongManager : public engine::Component {
public:
    ENGINE_TYPE_NAME(LearningInstrumentSongManager)
    enum class ESongState { GridOff = 0, PrepClickIn = 1, ClickIn = 2, Playing = 3, SongOver = 4 };

    // Scene data.
    std::shared_ptr<engine::Prefab> noteGridLineTemplate;
    engine::Ref<engine::Transform> noteGridLineContainer;
    std::vector<engine::Ref<LearningInstrumentNote>> notes;
    engine::Ref<engine::Transform> noteGroup;
    float noteGridLineSpacing = 2.0f;
    int numNoteGridLines = 12;
    float finalTempo = 100.0f;
    float tempoAccelerationTime = 4.0f;
    int numClicks = 4;
    int quarterNotesSongLengthBuffer = 8;
    int quarterNotesBeforeReset = 4;
    // Run time.
    ESongState songState = ESongState::GridOff;
    std::vector<engine::Ref<LearningInstrumentNoteGridLine>> noteGridLines;
    float currentTempo = 0.0f;
    int clicksLeft = 0;
    float songLength = 0.0f;
    bool songPassedOnce = false;

    void OnStart();
    // Moves the machinery on; std::out_of_range in PrepClickIn (nothing calls it then).
    void Play();
    bool IsSongPassedOnce() const { return songPassedOnce; }
    float GetCurrentTempo() const { return currentTempo; }
    void SetCurrentTempo(float tempo) { currentTempo = tempo; }
    void Update() override;
    // One frame of scrolling by dt seconds.
    void TickSong(float dt);
    void WrapGridLine(LearningInstrumentNoteGridLine& line);

private:
    void CreateGridLines();
    void LayOutNotes();
    void ScrollGridLines(float dt);
    void ScrollNotes(float dt);
    float ScrollStep(float dt) const;
    // Speeds the belt from the current tempo up to finalTempo; then OnTempoReached.
    void AccelerateTempo();
    void OnTempoReached();
    void StartSong();
    void EndSong();
    void CheckSongPassed();
    bool started_ = false;
    engine::Tween tempoTween_;
};

}  // namespace Codes::Levels::L071::Gameplay::LearnInstrument
