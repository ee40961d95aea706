#pragma once
// Scripted input for headless runs and tests: a plain text script, one event a line.
//
//   <frame> key <name> down|up               a keyboard key ("w", "space", "escape", "upArrow", "1")
//   <frame> stick left|right <x> <y>         a stick of the script's gamepad, x and y from -1 to 1
//   <frame> button <name> down|up            a gamepad button ("buttonSouth", "start", "select",
//                                            "rightStickPress", "dpad/up", ...)
//   <frame> pointer <id> down|up|move <x> <y> a finger (touch id 0 or more) or "mouse", at screen pixels
//   <frame> vstick <x> <y>                   the on-screen stick's control ("<Gamepad>/leftStick" of the
//                                            virtual gamepad), x and y from -1 to 1
//   # a comment (also after an event); blank lines are ignored
//
// Steps close the loop: they wait for the game or steer it, acting only through input (the
// script's gamepad), and each ends the run as failed (an error line naming the line of the
// script, exit code 1) when it has not ended within its frame limit (`within <frames>`, 1800 by
// default). Texts and names with blanks are written in double quotes (\" and \\ inside).
//   wait-log "<text>" [within N]    until a log line holds the text (lines logged since the step
//                                    before ended count, and after a wait-log the lines logged
//                                    after its line, even in the same frame)
//   wait-state <name> [within N]     until the live level's state machine is in that state, or
//                                    has entered it since the step started; a machine whose
//                                    level is being left (a restart, the next level) does not
//                                    count (InputScriptWorld decides which machine is live)
//   In a wait-log's text "*" matches any text (within one line of a log line that holds line
//   breaks), and "{name}" a word (letters and digits) of the line, as LogTextPattern matches
//   them (in time linear in the line, however many "*" there are); the later steps' texts and
//   names then hold the word in the name's place: a route follows what
//   the game logs (wait-log "L034: L034Bag_suitcase_{tag}(Clone) * on Slot", walk-to
//   "L034Bag_backpack_{tag}(Clone)"). A name no earlier wait-log captures is refused.
//   wait-log "<text>" at F±n         timed: as above, and the step fails unless it ends between
//   wait-state <name> at F±n         F - n and F + n frames after the step before ended (the
//                                    frame its events count from; the start of the run for the
//                                    first step): early as soon as it comes, late once F + n have
//                                    passed ("+-" for "±"; "at F" alone is exact)
//   wait-actor <object> [within N]   until the game's main actor is an active object of that name
//                                    (another object that took over as main actor, or none, keeps it waiting)
//   wait-move [within N]             until the main actor, while the player steers it (the game
//                                    says when: its input on), stands or faces otherwise than it
//                                    did when that began (the step's start, or the frame its input
//                                    came on since): a held direction is heard
//   wait-move <object> [within N]    the same for the active object of that name, watched while
//                                    the main actor is steered: what the direction steers where
//                                    it is not the actor's own object (a hand, eyes, a camera)
//   wait-move <object> by <steerer> [within N]
//                                    the same, watched while the active object named <steerer>
//                                    takes the direction by an input of its own (a hand or a
//                                    seated figure the player steers while the main actor's
//                                    input is off)
//   quit                             ends the run there, as its frames or seconds running out
//                                    would (exit status 0): a route that has shown its point
//   walk-to <object> [within N]      steers the left stick towards the active object of that
//                                    name until a trigger collider of the main actor (its object
//                                    or below) touches a collider of the object (or below)
//   walk-onto <object> [within N]    as walk-to, but on until a trigger collider of the main actor
//                                    covers the object's middle (the centre of its first enabled
//                                    2D collider, or of one below it), steering from the
//                                    trigger's centre: a person's aim at the middle of a thing, so
//                                    that a press a moment later still finds a thing that drifts
//   walk-onto <object> with <mover> [within N]  as walk-onto, for something else the stick moves
//                                    (a reticle, a cursor): steers from the place of the active
//                                    object named <mover> (its name as written) towards the
//                                    object's middle, until that place lies on one of the
//                                    object's enabled 2D colliders (or below); no main actor
//                                    needed. An object with no enabled 2D collider is stood on by
//                                    its enabled 3D ones as the view sees them along z (a
//                                    sphere's disc, another shape's bounds), its middle the centre
//                                    of the first
//   walk-onto <object> with <mover> away-from <other> by <distance> [within N]
//                                    steers the mover to the place <distance> past the object's
//                                    middle on the line from <other>'s middle (of its first
//                                    collider, else its place) through it, until within 0.1 of
//                                    it (the stick still within 0.05): lined up to drive the
//                                    object at <other> by a walk-onto <other> with <object>
//   keep-clear "<pattern>" by <distance> [with <mover>] [follow <object>] [late <frames>]
//                                    from here on, while the later steps and events play, keeps
//                                    the main actor (or the active object named <mover>) sideways
//                                    at least <distance> away from every active object whose
//                                    whole name the pattern matches ("*" any text): as soon as
//                                    one lies nearer (its x within <distance> of the mover's), it
//                                    takes the stick (x alone) towards the nearer free place
//                                    beside them (keeping its way unless the other is nearer by
//                                    more than the distance; the other way once a push leaves the
//                                    mover where it stood three frames running: a wall, the end
//                                    of its range), and hands the stick back to the running step
//                                    once none does. With follow, while no step steers and none
//                                    lies nearer than the distance to the way there, it steers
//                                    the mover sideways towards the place of the active object of
//                                    that name, from more than a quarter of the distance away,
//                                    until within an eighth or past it. With late, it sees the
//                                    objects as they stood that many frames before (0 to 600; a
//                                    person's reaction time): one that came since is not seen
//                                    yet. The step itself ends at once.
//   keep-clear off                   ends it (so does the script's end)
//   keep-upright <object> by <degrees> [late <frames>]
//                                    from here on holds the stick's x against the tilt of the
//                                    active object of that name (its world z angle in -180..180;
//                                    a counter-clockwise tilt is leant against to the right):
//                                    the tilt over <degrees>, clamped to -1..1. With late it sees
//                                    the tilt as it was that many frames before (0 to 600). While
//                                    the object is not there (or not seen yet) it lets the stick
//                                    go; while keep-clear dodges, that rule has the stick. The
//                                    step itself ends at once
//   keep-upright off                 ends it (so does the script's end)
//   aim-at <object> [within N]       steers the left stick until the centre of the aiming camera's
//                                    view lies on a collider of the object (or below): for an
//                                    orthographic camera a 2D collider under the view's centre,
//                                    for a perspective one a 3D collider on the camera's forward
//                                    ray (any layer, nearer colliders not hiding it); the stick
//                                    points to the object as the camera sees it (the x and y of
//                                    its first 3D collider's centre, else of its position, in the
//                                    camera's own space)
//   aim-at <object> across [within N] turns the view only sideways (the stick's x alone), until
//                                    the view's upright centre line passes through the object's
//                                    first collider: a perspective camera's plane of its forward
//                                    and up axes cuts the 3D collider (a box as it is turned, any
//                                    other by its bounds) in front of it, an
//                                    orthographic one's centre lies between the 2D collider's left
//                                    and right edges; the view keeps the height it has (a look
//                                    turned round over the heads of what stands between)
//   repeat N                         a block of events and steps, closed by an until line, played
//   ...                              again and again until a log line holds the until's text: the
//   until "<text>"                   block ends as soon as such a line comes (the rest of that
//                                    pass, its step and events, is left); a pass that ends without
//                                    it plays the block again; after N passes without it the run
//                                    fails, naming the repeat's line. A "{name}" captured inside
//                                    the block is captured anew on each pass. Blocks do not nest;
//                                    the until's text takes "*" and names captured before it.
// Within one block (the events between two steps, or before the first) the frames never go
// back: a frame smaller than the line before is refused like any malformed line.
// A step starts once the events before it have all applied; the frames of the events after it
// count from the frame it ended (0: that frame itself), the events before the first step count
// from the start of the run. walk-to, walk-onto and aim-at let the stick go (0, 0) when they end.
// The game's side of wait-state, wait-actor, wait-move, the walks and aim-at (the state and the main actor) comes from an
// InputScriptWorld set on the player; without one those steps fail at once, saying so.
//
// Frames count like Time::frameCount(): the first frame of the run is 1. An event is applied in the
// input update of its frame (an event for a frame already past is applied in the next update);
// events of one frame apply in the order of their lines. The script's gamepad and touch screen are
// devices of its own, added when it starts playing; the "vstick" events write the same virtual
// control an on-screen stick writes, claimed for as long as the script plays.
//
// A leading UTF-8 byte-order mark is skipped. Numbers are read whole ("0.5", "-1", "+0.25",
// "1e-3"; no hex, no "inf"). A malformed line is refused when the script is read, before
// anything plays: InputScriptError names the source, the line number and what is wrong
// ("input.txt:3: unknown key 'qq'"), showing control bytes and invisible marks escaped
// ("\x00", "\u{FEFF}").
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/LogTextPattern.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class GameObject;

class InputScriptError : public std::runtime_error {
public:
    InputScriptError(std::string source, int line, const std::string& reason);
    const std::string& source() const { return source_; }
    int line() const { return line_; }  // 0 when the file itself could not be read

private:
    std::string source_;
    int line_;
};

struct InputScriptEvent {
    enum class Kind { Key, Stick, Button, Pointer, VirtualStick };
    int frame = 0;
    int line = 0;
    Kind kind = Kind::Key;
    bool down = false;                  // key, button
    Key key = Key::None;                // key
    GamepadButton button = GamepadButton::South;  // button
    bool leftStick = true;              // stick
    Vector2 value;                      // stick, vstick
    bool mouse = false;                 // pointer: the mouse, else a finger
    int pointerId = 0;                  // pointer: the finger's touch id
    InputEvent::PointerAction action = InputEvent::PointerAction::Move;  // pointer
    Vector2 position;                   // pointer
    int block = 0;                      // the number of steps before it
};

struct InputScriptStep {
    enum class Kind { WaitLog, WaitState, WalkTo, AimAt, Repeat, Until, WalkOnto, WaitActor, WaitMove, Quit, KeepClear, KeepUpright };
    static constexpr int kDefaultLimit = 1800;
    static constexpr int kMaxPasses = 10000;
    Kind kind = Kind::WaitLog;
    std::string argument;  // the text, state or object name; an until's text
    int limit = kDefaultLimit;  // with `at`: at + tolerance; a repeat's most passes
    int partner = -1;           // a repeat: its until's step index; an until: its repeat's
    int at = -1;                // timed: the frame, after the step before ended, it ends at
    int tolerance = 0;          // timed: how many frames early or late it may end
    int line = 0;
    bool across = false;        // aim-at: sideways only
    std::string follow;         // keep-clear ... follow: the object it keeps the mover by while nothing is near
    int late = 0;               // keep-clear, keep-upright ... late: how many frames late it sees the objects
    float distance = 0;         // keep-clear: how far sideways it keeps, 0: keep-clear off; walk-onto ... away-from: how far past;
                                // keep-upright: the tilt it leans fully against, 0: keep-upright off
    std::string mover;          // walk-onto, keep-clear ... with: the object the stick moves, not the main actor
    std::string awayFrom;       // walk-onto ... away-from: the object it lines up with (distance: how far past)
    std::string steerer;        // wait-move ... by: the object whose own input steers it, not the main actor
    bool timed() const { return at >= 0; }
    // walk-to, walk-onto and aim-at: the step steers the left stick (and lets it go at its end).
    bool steers() const;
};

// What the script steps ask the game: set by the game on the player.
class InputScriptWorld {
public:
    virtual ~InputScriptWorld() = default;
    // True when the live level's state machine is in `state`: the machine of a level being
    // left (restarted, or followed by the next one) is no longer the live one.
    virtual bool IsInState(std::string_view state) = 0;
    // Counts the entries into `state` from now on (a wait-state step starting), so that a
    // state passed through within one frame is seen too; entries by a machine that is no
    // longer live do not count.
    virtual void WatchState(std::string_view state) = 0;
    // Entries into the watched state since WatchState.
    virtual int WatchedStateEntries() = 0;
    // The object of the player's character, or null.
    virtual GameObject* MainActor() = 0;
    // Whether the player steers the main actor now (the game has its input on).
    virtual bool MainActorSteered() = 0;
    // Whether the object takes the player's direction now by an input of its own (another
    // actor than the main one). A world that cannot tell answers no: the step waiting on it
    // fails, saying the object never had its input on.
    virtual bool ObjectSteered(GameObject& object);
    // The camera aim-at steps aim with: by default the main camera.
    virtual Camera* AimCamera();
};

class InputScript {
public:
    // Throws InputScriptError on the first malformed line.
    static InputScript Parse(std::string_view text, std::string_view source = "<input script>");
    // Reads a regular file of at most kMaxFileBytes; anything else (a directory, a device, a
    // pipe, a larger file) is refused with InputScriptError (line 0) naming the file and why.
    static InputScript LoadFile(const std::filesystem::path& path);
    static constexpr size_t kMaxFileBytes = 64u << 20;

    const std::string& source() const { return source_; }
    // In the order they apply (by frame, then by line).
    const std::vector<InputScriptEvent>& events() const { return events_; }
    int lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    // The steps in script order; step i comes after the events of block i.
    const std::vector<InputScriptStep>& steps() const { return steps_; }
    bool UsesSteering() const;
    bool Uses(InputScriptEvent::Kind kind) const;
    bool UsesTouch() const;

private:
    std::string source_;
    std::vector<InputScriptEvent> events_;
    std::vector<InputScriptStep> steps_;
};

// Plays a script into an input system (PlayScript makes one).
class InputScriptPlayer : public InputDeviceSource {
public:
    InputScriptPlayer(InputSystem& system, InputScript script);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;
    void Poll(InputSystem& system) override;

    // The game's side of the steps (kept only as long as the caller keeps it).
    void SetWorld(std::shared_ptr<InputScriptWorld> world) { world_ = std::move(world); }

    const InputScript& script() const { return script_; }
    bool finished() const { return next_ >= script_.events().size() && step_ >= script_.steps().size(); }
    // A step ran out of frames (or could not run): the run was told to quit with exit code 1.
    bool failed() const { return failed_; }
    // At the run's end: a step still waiting (the run's frames or seconds ran out first) fails
    // the script as a step that ran out of frames does, with an error naming its line. True when
    // it did.
    bool FailUnfinishedStep();
    // Steps ended so far.
    size_t stepsDone() const { return step_; }
    size_t applied() const { return next_; }
    // The script's own devices (null when it needs none, or they were removed).
    Gamepad* gamepad() const;
    Touchscreen* touchscreen() const;

private:
    void PlaySteps(InputSystem& system);
    // keep-clear: takes the stick while something the pattern matches lies too near the mover.
    void KeepClear(InputSystem& system);
    // keep-upright: holds the stick's x against the named object's tilt.
    void KeepUpright(InputSystem& system);
    // What the stick holds from here on in this frame; sent once the frame's steps and rules are
    // through, or before an event of the script (SendStick).
    void SetStick(const Vector2& direction);
    void SendStick(InputSystem& system);
    void Apply(InputSystem& system, const InputScriptEvent& event);
    bool StepDone(const InputScriptStep& step, std::string& why);
    // Whether the watched object moved or turned since this step first saw it steered (false the
    // first time: that is where it is measured from).
    bool MovedSinceSeen(GameObject& watched);
    void Steer(InputSystem& system, const Vector2& direction);
    void Fail(const InputScriptStep& step, const std::string& why);
    void WatchNextLog();
    void Watch(const std::string& text, int frame);
    void WatchUntil(const InputScriptStep& until);
    size_t FirstEventOfBlock(size_t block) const;
    void ReleaseLeft(InputSystem& system, size_t passStart, size_t played, size_t end);

    std::weak_ptr<InputSystem> system_;
    InputScript script_;
    std::shared_ptr<InputScriptWorld> world_;
    size_t next_ = 0;
    size_t step_ = 0;
    int base_ = 0;           // the frame the events of the present block count from
    int stepStart_ = -1;     // the frame the present step started, -1 before
    bool failed_ = false;
    std::string argument_;   // the present step's text or name, captured names put in
    std::map<std::string, std::string> bound_;     // "{name}"s captured by steps that ended
    std::map<std::string, std::string> captured_;  // by the present wait-log's line
    LogTextPattern watchPattern_;                  // a wait-log with captures or wildcards
    bool watchPatterned_ = false;
    std::vector<std::string> watchNames_;          // its captures, in order
    std::vector<std::string> watchWords_;          // what they took of the line
    std::string watchText_;  // the text of the next wait-log step
    bool logSeen_ = false;
    // wait-move: where the main actor stood and how it faced when the player began to steer it.
    GameObject* moveActor_ = nullptr;  // null: not steered yet (or no longer) in this step
    Vector3 movePosition_;
    Quaternion moveRotation_;
    std::string untilText_;  // the running repeat's until text ("" outside one)
    LogTextPattern untilPattern_;
    bool untilPatterned_ = false;
    bool untilSeen_ = false;
    int passes_ = 0;         // passes of the running repeat begun so far
    std::map<std::string, size_t> bodyNames_;  // the names the running repeat captures: at which step
    int logFrame_ = 0;       // the frame its line was logged in
    // The lines logged after that line while its step had not ended yet (in the same frame):
    // the next wait-log's line may be among them.
    std::vector<std::pair<std::string, int>> pending_;
    static constexpr size_t kMaxPendingLines = 4096;
    int sink_ = 0;
    Vector2 steering_;       // what the stick holds
    Vector2 sent_;           // what was last sent to the game
    Vector2 wanted_;         // what the running step steers (the stick's, unless keep-clear took it)
    // keep-clear: its pattern ("" when off), distance and mover; whether it holds the stick, to
    // which side (-1 left, +1 right), the sides a push did not move the mover to, and where the
    // mover stood the frame before and for how many frames in a row a push left it there.
    std::string clearPattern_;
    float clearDistance_ = 0;
    std::string clearMover_;
    std::string clearFollow_;
    bool dodging_ = false;
    int dodgeSide_ = 0;
    int blockedSides_ = 0;  // bit 1: left, bit 2: right
    float dodgeLastX_ = 0;
    int dodgeStill_ = 0;
    int clearLate_ = 0;        // how many frames late it sees them
    int clearSince_ = 0;       // the frame the rule began
    // The matching objects' x, one slot a frame for the last clearLate_ + 1 frames, and the frame
    // each slot holds (kept, not freed, from frame to frame).
    std::vector<std::vector<float>> clearSeen_;
    std::vector<int> clearSeenFrame_;
    // keep-upright: the object ("" when off), the tilt it leans fully against, how many frames
    // late it sees it and since when, whether it holds the stick, and the tilts seen, one slot a
    // frame for the last uprightLate_ + 1 frames with the frame each holds (-1: not there).
    std::string uprightObject_;
    float uprightBy_ = 0;
    int uprightLate_ = 0;
    int uprightSince_ = 0;
    bool upright_ = false;
    std::vector<float> uprightSeen_;
    std::vector<int> uprightSeenFrame_;
    int gamepadId_ = 0;
    int touchscreenId_ = 0;
    VirtualControl stick_;
};

// Plays a script into `system` from its next input update on; adds the devices the script needs.
std::shared_ptr<InputScriptPlayer> PlayScript(InputSystem& system, InputScript script);

}  // namespace engine
