/*
 * Runs a SoundEngine through simulated frames, 60 to a second, and checks its results, log
 * messages, callbacks and recorded calls. The usual path is to write a JSON bank, start the
 * engine, load the bank, post events on an emitter and Step a known number of frames, so that a
 * time such as 0.5 s falls on an exact frame, 30. A bank has to be described before the banks are
 * built. GetPlayingInfo shows an instance as it is now, callbacks show what was delivered and
 * when, and the recorder rec_ holds what the engine did, refused loads included.
 */
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::audio;
using audio_test::SoundTest;
namespace fs = std::filesystem;

namespace {

// Silent events of the tests' "Sounds" bank.
constexpr const char* kSounds = R"({"events": [
    {"name": "Play_One", "bus": "Steps", "duration": 1.0},
    {"name": "Play_Two", "bus": "Steps", "duration": 1.0},
    {"name": "Play_Zero", "duration": 0},
    {"name": "Play_Half", "duration": 0.5},
    {"name": "Play_Three", "duration": 3.0},
    {"name": "Play_Long", "bus": "Steps", "duration": 5.0},
    {"name": "Play_Theme", "bus": "Music", "duration": 2.0, "loop": true},
    {"name": "Play_Marked", "duration": 1.0,
     "markers": [{"label": "Start", "time": 0}, {"label": "Quarter", "time": 0.25}, {"label": "Half", "time": 0.5}]},
    {"name": "Play_LoopMarked", "duration": 0.5, "loop": true, "markers": [{"label": "Beat", "time": 0.25}]},
    {"name": "Play_Loud", "duration": 5.0,
     "volumeParameter": {"parameter": "Loudness", "points": [[0, 0], [100, 1]]}},
    {"name": "Play_Far", "duration": 5.0, "attenuation": {"maxDistance": 10}},
    {"name": "Stop_Long", "duration": 0, "actions": [{"type": "stop", "event": "Play_Long", "fadeMs": 100}]},
    {"name": "Set_Quiet", "duration": 0,
     "actions": [{"type": "setParameter", "parameter": "Loudness", "value": 25, "interpolationMs": 500}]}
]})";

// The base of the plain tests and of both parameterised fixtures below. It adds to SoundTest a
// common start with the silent bank loaded, and a text form of recorded calls.
class SoundEngineTest : public SoundTest {
protected:
    // The bank is described before StartSound so that its file is there to load. The load is
    // checked with EXPECT because gtest's ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    SoundEngine& Start() {
        Bank("Sounds", kSounds);
        SoundEngine& sound = StartSound();
        EXPECT_EQ(sound.LoadBank("Sounds"), Result::Success);
        return sound;
    }
    // Gives each call its one-line form with its result, such as "LoadBank(Sounds) -> Success", so
    // that one comparison covers the calls, their results and their order.
    static std::vector<std::string> Texts(const std::vector<AudioCall>& calls) {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.ToString());
        return out;
    }
};

// Uses StartSound rather than Start(), since the result and the count of the first load are
// themselves checked here.
TEST_F(SoundEngineTest, ABankLoadsOnceForTwoEventsAndAgainAfterAnUnload) {
    Bank("Sounds", kSounds);
    SoundEngine& sound = StartSound();
    GameObject& em = Emitter();
    EXPECT_EQ(sound.LoadBank("Sounds"), Result::Success);
    const PlayingId one = sound.PostEvent(Id("Play_One"), &em);
    // The refused second load must leave the bank as it was: the post after it still plays and the
    // load count stays at 1.
    EXPECT_EQ(sound.LoadBank("Sounds"), Result::BankAlreadyLoaded);
    const PlayingId two = sound.PostEvent(Id("Play_Two"), &em);
    EXPECT_NE(one, kInvalidPlayingId);
    EXPECT_NE(two, kInvalidPlayingId);
    EXPECT_NE(one, two);
    EXPECT_EQ(sound.bankLoadCount(), 1);

    // Unloading ends what plays from the bank; its events cannot play until it is loaded again.
    EXPECT_EQ(sound.UnloadBank("Sounds"), Result::Success);
    // No frame runs between the unload and this check, so the instances have to be gone when
    // UnloadBank returns.
    EXPECT_TRUE(sound.PlayingIds().empty());
    LogCapture log;
    EXPECT_EQ(sound.PostEvent(Id("Play_One"), &em), kInvalidPlayingId);
    // The warning has just the number: the post gave an id, and with the bank unloaded nothing
    // supplies the event's name.
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Sound event " + std::to_string(Id("Play_One")) + " cannot play: no loaded bank holds it"));
    EXPECT_EQ(sound.LoadBank("Sounds"), Result::Success);
    // Three loads were asked for by now and one was refused, so the count is 2.
    EXPECT_EQ(sound.bankLoadCount(), 2);
    EXPECT_NE(sound.PostEvent(Id("Play_One"), &em), kInvalidPlayingId);

    EXPECT_EQ(sound.UnloadBank("Never"), Result::BankNotLoaded);
    EXPECT_EQ(sound.UnloadBank(""), Result::BankNotLoaded);
    // Unlike bankLoadCount, the recorder keeps the refused load as well, hence three entries for
    // two loads.
    EXPECT_EQ(Texts(rec_->Calls("LoadBank")),
              (std::vector<std::string>{"LoadBank(Sounds) -> Success", "LoadBank(Sounds) -> BankAlreadyLoaded",
                                        "LoadBank(Sounds) -> Success"}));
    // The instance posted after the reload still plays and is not counted. Ends are recorded
    // although these posts asked for no callback.
    EXPECT_EQ(rec_->Calls("EndOfEvent").size(), 2u);  // the two ended by the unload
}

// An event with the frame its end is due in: its duration times 60, and 1 for a duration of 0,
// whose end comes with the first frame after the post.
struct EndCase {
    const char* event;
    int frame;  // posted before frame 1, at 60 frames a second
};

class EndOfEvent : public SoundEngineTest, public ::testing::WithParamInterface<EndCase> {};

// Posts before the first frame, notes the frame and the details of the end callback, then runs on
// to show that it comes once.
TEST_P(EndOfEvent, ComesInTheFrameItsDurationRunsOut) {
    SoundEngine& sound = Start();
    GameObject& em = Emitter();
    int frame = -1, calls = 0;
    CallbackInfo got;
    // The callback writes into locals of the test by reference, so they have to outlive every
    // delivery. The info is copied to be checked after the callback has returned.
    const PlayingId id = sound.PostEvent(Id(GetParam().event), &em, CallbackFlags::EndOfEvent, [&](const CallbackInfo& info) {
        frame = Time::frameCount();
        got = info;
        ++calls;
    });
    ASSERT_NE(id, kInvalidPlayingId);
    // Stops at the first callback. The limit of 400 frames makes a lost callback fail the checks
    // instead of looping on; the longest case needs 180.
    headless_->stepUntil([&] { return calls > 0; }, 400);
    EXPECT_EQ(frame, GetParam().frame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.type, CallbackType::EndOfEvent);
    EXPECT_EQ(got.playingId, id);
    EXPECT_EQ(got.eventId, Id(GetParam().event));
    EXPECT_EQ(got.emitter.get(), &em);
    // Once its end has been delivered, an id no longer gives any info.
    EXPECT_FALSE(sound.GetPlayingInfo(id).has_value());
    // A second delivery would show up in these extra frames.
    Step(5);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(rec_->Calls("EndOfEvent").size(), 1u);
    // The recorder has to name the same frame as the callback did.
    EXPECT_EQ(rec_->Calls("EndOfEvent")[0].frame, GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Durations, EndOfEvent,
                         ::testing::Values(EndCase{"Play_Zero", 1}, EndCase{"Play_Half", 30}, EndCase{"Play_One", 60},
                                           EndCase{"Play_Three", 180}),
                         [](const auto& info) { return std::string(info.param.event); });

TEST_F(SoundEngineTest, MarkersComeInOrderBeforeTheEndAndRepeatWhileLooping) {
    SoundEngine& sound = Start();
    GameObject& em = Emitter();
    std::vector<std::string> seen;
    // Writes "frame label" for a marker and "frame end" for another type, so that one vector
    // checks kind, time and order together.
    auto note = [&](const CallbackInfo& info) {
        seen.push_back(std::to_string(Time::frameCount()) + " " +
                       (info.type == CallbackType::Marker ? info.markerLabel : std::string("end")));
    };
    sound.PostEvent(Id("Play_Marked"), &em, CallbackFlags::All, note);
    // This instance runs in step with the first, so each marker is seen twice, while "60 end" is
    // seen once because the flags leave the end out.
    sound.PostEvent(Id("Play_Marked"), &em, CallbackFlags::Marker, note);  // markers only
    Step(70);
    // A marker at time 0 comes with the first frame, not inside PostEvent. The others follow from
    // their times: 0.25 × 60 = 15 and 0.5 × 60 = 30.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 Start", "1 Start", "15 Quarter", "15 Quarter", "30 Half", "30 Half",
                                              "60 end"}));

    seen.clear();
    // Posted after frame 70, so the first Beat is due at 70 + 15 = 85 and the next ones a loop of
    // 30 frames apart, at 115 and 145. The 80 frames end at 150, before the one due at 175, and a
    // loop that starts over reports no end.
    const PlayingId loop = sound.PostEvent(Id("Play_LoopMarked"), &em, CallbackFlags::All, note);
    Step(80);
    EXPECT_EQ(seen, (std::vector<std::string>{"85 Beat", "115 Beat", "145 Beat"}));
    EXPECT_TRUE(sound.GetPlayingInfo(loop).has_value());
    // A looping instance reports an infinite duration, not the 0.5 s of one pass, so anything that
    // works out a remaining time from it has to expect infinity.
    EXPECT_TRUE(std::isinf(sound.GetPlayingInfo(loop)->duration));
}

// A component that end and marker callbacks act for. The callbacks write into it, so a call
// after its destruction is a use after free that AddressSanitizer reports.
struct Hearer : Component {
    // The tests check no value here: the write through a raw pointer is itself the probe.
    int heard = 0;
};

// One way for a callback's owner to go away while its event plays. The name becomes part of the
// test's name, and the flags decide whether ends, markers or both are delivered.
struct OwnerGoneCase {
    const char* name;
    const char* event;
    CallbackFlags flags;
    bool onEmitter;      // the owner is a component of the emitter itself
    bool wholeObject;    // its object is destroyed (else the component alone)
    bool heardBefore;    // the callback is called at least once before the destruction
};

class CallbackOwnerGone : public SoundEngineTest, public ::testing::WithParamInterface<OwnerGoneCase> {};

// Two instances of one event play, one with a callback whose owner is destroyed midway and one
// whose owner stays. The second shows that the first falls silent because its owner is gone, not
// because deliveries have stopped altogether.
TEST_P(CallbackOwnerGone, IsNeverCalledAgainAndNothingIsTouched) {
    const OwnerGoneCase& c = GetParam();
    SoundEngine& sound = Start();
    GameObject& em = Emitter();
    // With an owner on another object the instance plays on after the destruction. With the owner
    // on the emitter, destroying the whole object ends the instance too, so its end is delivered
    // just when the owner goes.
    GameObject& ownerObject = c.onEmitter ? em : GameObject::Create("Owner");
    Hearer* hearer = &ownerObject.AddComponent<Hearer>();
    int calls = 0, callsAfter = 0, control = 0;
    bool gone = false;
    // Bind ties the callback to the component's life. The lambda holds a plain pointer and could
    // not tell by itself that the component is gone.
    const PlayingId id = sound.PostEvent(Id(c.event), &em, c.flags,
                                         EventCallback::Bind(hearer, [hearer, &calls, &callsAfter, &gone](const CallbackInfo&) {
                                             // Comes before the counters, so that a late call
                                             // touches the destroyed component at once. callsAfter
                                             // catches such a call in builds without the sanitizer
                                             // too.
                                             ++hearer->heard;
                                             ++calls;
                                             if (gone) ++callsAfter;
                                         }));
    ASSERT_NE(id, kInvalidPlayingId);
    // Another instance of the same event, its callback bound to a component that stays: the
    // deliveries go on for it.
    GameObject& keeper = GameObject::Create("Keeper");
    Hearer* kept = &keeper.AddComponent<Hearer>();
    sound.PostEvent(Id(c.event), &keeper, c.flags, EventCallback::Bind(kept, [kept, &control](const CallbackInfo&) {
                        ++kept->heard;
                        ++control;
                    }));
    // Frame 20 lies after the first Beat, at 15, and before the end of Play_Half, at 30, and of
    // Play_Long, at 300. That is what heardBefore states for each case.
    Step(20);
    EXPECT_EQ(calls > 0, c.heardBefore);
    const int controlBefore = control;

    // Made before the destruction, because ownerObject is a plain reference that must not be used
    // afterwards, while a Ref can still be asked whether its object exists.
    Ref<GameObject> object(&ownerObject);
    if (c.wholeObject) Destroy(ownerObject);
    else Destroy(*hearer);
    // Set before the next frame runs, so that an end queued by the destruction and delivered in
    // that frame already counts as a call after it.
    gone = true;
    Step(1);
    // Destroying the component alone has to leave its object in place.
    EXPECT_EQ(static_cast<bool>(object), !c.wholeObject);
    Step(60);
    // At frame 81 Play_Long, which lasts 300 frames, still plays as well, so its end also comes
    // from here unless its emitter was destroyed.
    sound.StopAll();  // ends the looping ones: their end callbacks are delivered now
    Step(2);

    EXPECT_EQ(callsAfter, 0);
    EXPECT_GT(control, controlBefore) << "the other instance's callbacks are still delivered";
    // An instance ends and is recorded whether or not its callback still has an owner to be
    // delivered to.
    EXPECT_EQ(rec_->Calls("EndOfEvent").size(), 2u) << "both instances ended";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CallbackOwnerGone,
    ::testing::Values(
        OwnerGoneCase{"EndComponentAlone", "Play_Long", CallbackFlags::EndOfEvent, false, false, false},
        OwnerGoneCase{"EndObject", "Play_Long", CallbackFlags::EndOfEvent, false, true, false},
        // The emitter's own destruction ends the instance: its end is queued while the component
        // still exists and delivered after it is gone.
        OwnerGoneCase{"EndOwnerIsTheDestroyedEmitter", "Play_Long", CallbackFlags::EndOfEvent, true, true, false},
        OwnerGoneCase{"EndComponentAloneOnTheEmitter", "Play_Half", CallbackFlags::EndOfEvent, true, false, false},
        OwnerGoneCase{"MarkerComponentAlone", "Play_LoopMarked", CallbackFlags::All, false, false, true},
        OwnerGoneCase{"MarkerObject", "Play_LoopMarked", CallbackFlags::All, false, true, true},
        OwnerGoneCase{"MarkerOwnerIsTheDestroyedEmitter", "Play_LoopMarked", CallbackFlags::All, true, true, true},
        OwnerGoneCase{"MarkerComponentAloneOnTheEmitter", "Play_LoopMarked", CallbackFlags::Marker, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A fade of 300 ms takes 18 frames, and with the linear curve the gain after n of them is 1 - n /
// 18.
TEST_F(SoundEngineTest, AStopFadesOutOverItsTimeThenEnds) {
    SoundEngine& sound = Start();
    GameObject& em = Emitter();
    int endFrame = -1;
    const PlayingId id =
        sound.PostEvent(Id("Play_Long"), &em, CallbackFlags::EndOfEvent, [&](const CallbackInfo&) { endFrame = Time::frameCount(); });
    Step(10);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(id)->gain, 1.0f);
    // Asked for after frame 10, so the instance should end in frame 10 + 18 = 28. Until then it
    // stays listed, marked as stopping.
    EXPECT_EQ(sound.StopPlayingId(id, 300, FadeCurve::Linear), Result::Success);
    EXPECT_TRUE(sound.GetPlayingInfo(id)->stopping);
    Step(9);  // 0.15 s of 0.3 s
    EXPECT_NEAR(sound.GetPlayingInfo(id)->gain, 0.5f, 1e-3f);
    Step(8);
    // 17 of the 18 frames are done: the instance is still there, with 1/18 of its gain, and no end
    // has been delivered.
    EXPECT_NEAR(sound.GetPlayingInfo(id)->gain, 1.0f / 18.0f, 1e-3f);
    EXPECT_EQ(endFrame, -1);
    Step(1);
    EXPECT_EQ(endFrame, 28);
    // The ended id is refused, so a caller that stops something twice gets IdNotFound.
    EXPECT_EQ(sound.StopPlayingId(id, 300), Result::IdNotFound);

    // Fades below zero are none: the instance ends at once, and its callback comes in the next update.
    const PlayingId now = sound.PostEvent(Id("Play_Long"), &em, CallbackFlags::EndOfEvent,
                                          [&](const CallbackInfo&) { endFrame = Time::frameCount(); });
    Step(2);
    EXPECT_EQ(sound.StopEvent(Id("Play_Long"), &em, -5), Result::Success);
    // Checked without a Step: the instance is gone when StopEvent returns, although its callback
    // waits for the next frame.
    EXPECT_FALSE(sound.GetPlayingInfo(now).has_value());
    Step(1);
    EXPECT_EQ(endFrame, Time::frameCount());
    // With no instance of the event left on the emitter, stopping by event gives the same
    // IdNotFound as stopping by id.
    EXPECT_EQ(sound.StopEvent(Id("Play_Long"), &em, 0), Result::IdNotFound);
}

TEST_F(SoundEngineTest, PauseFreezesThePositionAndResumeGoesOn) {
    SoundEngine& sound = Start();
    GameObject& em = Emitter();
    int endFrame = -1;
    const PlayingId id =
        sound.PostEvent(Id("Play_One"), &em, CallbackFlags::EndOfEvent, [&](const CallbackInfo&) { endFrame = Time::frameCount(); });
    Step(30);
    EXPECT_EQ(sound.PausePlayingId(id, 100, FadeCurve::Sine), Result::Success);
    // The 100 ms fade takes 6 frames, so this is its middle. The value on the sine curve is left
    // open and has to lie strictly between 0 and 1.
    Step(3);
    const float halfway = sound.GetPlayingInfo(id)->fade;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    Step(3);
    ASSERT_TRUE(sound.GetPlayingInfo(id)->paused);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(id)->gain, 0.0f);
    const double frozen = sound.GetPlayingInfo(id)->position;
    // Two seconds, twice the length of the event: a position that still moved would have reached
    // the end and delivered the callback.
    Step(120);
    EXPECT_EQ(sound.GetPlayingInfo(id)->position, frozen);
    EXPECT_EQ(endFrame, -1);

    // Resumes by event and emitter what was paused by id. With a fade of 0 the full gain is back
    // before any frame runs.
    EXPECT_EQ(sound.ResumeEvent(Id("Play_One"), &em, 0), Result::Success);
    EXPECT_FALSE(sound.GetPlayingInfo(id)->paused);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(id)->gain, 1.0f);
    const int resumedAt = Time::frameCount();
    // Enough frames for whatever is left of a one-second event. A position frozen at 0.6 s, for
    // example, would leave 0.4 s and put the end 24 frames after the resume.
    Step(60);
    // The rest of its second plays after the pause.
    EXPECT_NEAR(endFrame - resumedAt, static_cast<int>(std::lround((1.0 - frozen) * 60)), 1);
}

// Play_Loud takes its volume from Loudness on a straight line from 0 at 0 to 1 at 100, so its gain
// is the value divided by 100. The gains therefore show which value each instance really uses.
TEST_F(SoundEngineTest, ParametersInterpolateAndAnEmitterValueTakesPrecedence) {
    SoundEngine& sound = Start();
    GameObject& a = Emitter("A");
    GameObject& b = Emitter("B");
    const ParameterId loudness = Id("Loudness");
    EXPECT_EQ(sound.GetRtpcValue(loudness), 100.0f);  // the project's default
    const PlayingId onA = sound.PostEvent(Id("Play_Loud"), &a);
    const PlayingId onB = sound.PostEvent(Id("Play_Loud"), &b);
    Step(1);

    // A null emitter means the global value, which now goes from 100 to 0 over 60 frames.
    EXPECT_EQ(sound.SetRtpcValue(loudness, 0, nullptr, 1000), Result::Success);
    EXPECT_EQ(sound.SetRtpcValue(loudness, 20, &a), Result::Success);  // at once, on A only
    EXPECT_FLOAT_EQ(sound.GetRtpcValue(loudness, &a), 20.0f);
    // No frame has run since the value was set, so the gain has to follow the parameter at once.
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(onA)->gain, 0.2f);
    Step(30);
    EXPECT_NEAR(sound.GetRtpcValue(loudness), 50.0f, 1e-3f);
    // B has no value of its own yet and follows the global one, 50 after half of the 60 frames,
    // while A keeps its 20 throughout.
    EXPECT_NEAR(sound.GetRtpcValue(loudness, &b), 50.0f, 1e-3f);
    EXPECT_NEAR(sound.GetPlayingInfo(onB)->gain, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(sound.GetRtpcValue(loudness, &a), 20.0f);
    Step(30);
    EXPECT_FLOAT_EQ(sound.GetRtpcValue(loudness), 0.0f);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(onB)->gain, 0.0f);

    // Out of range values are clamped; ids of 0 and destroyed emitters are refused.
    sound.SetRtpcValue(loudness, 500, &b);
    // 500 is brought down to 100, the upper limit. This is now B's own value and the start of the
    // interpolation below.
    EXPECT_FLOAT_EQ(sound.GetRtpcValue(loudness, &b), 100.0f);
    EXPECT_EQ(sound.SetRtpcValue(0, 1), Result::InvalidParameter);
    // An event's set-parameter action interpolates on its emitter.
    sound.PostEvent(Id("Set_Quiet"), &b);
    // Set_Quiet takes B from 100 to 25 in 500 ms, or 30 frames. Halfway that is 100 - 75 / 2 =
    // 62.5, and the global value has to stay at 0.
    Step(15);
    EXPECT_NEAR(sound.GetRtpcValue(loudness, &b), 62.5f, 1e-3f);
    EXPECT_NEAR(sound.GetRtpcValue(loudness), 0.0f, 1e-6f);
}

// The volumes multiply into an instance's gain. No frame runs between a change and its check, so
// each one has to count immediately.
TEST_F(SoundEngineTest, VolumeChangesApplyAtOnce) {
    SoundEngine& sound = Start();
    GameObject& em = Emitter();
    const PlayingId step = sound.PostEvent(Id("Play_Long"), &em);  // on "Steps", below "SFX"
    const PlayingId music = sound.PostEvent(Id("Play_Theme"), &em);
    Step(1);
    EXPECT_EQ(sound.SetBusVolume(Id("SFX"), 0.25f), Result::Success);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(step)->gain, 0.25f);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(music)->gain, 1.0f);
    EXPECT_EQ(sound.SetBusVolume(Id("Steps"), 0.5f), Result::Success);
    // A bus is scaled by those above it: 0.25 for "SFX" times 0.5 for "Steps".
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(step)->gain, 0.125f);

    // The object is passed both as emitter and as listener, and the volume scales what the one
    // hears of the other, on every bus.
    EXPECT_EQ(sound.SetOutputBusVolume(&em, &em, 0.5f), Result::Success);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(music)->gain, 0.5f);
    EXPECT_EQ(sound.SetEmitterVolume(&em, 0.5f), Result::Success);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(music)->gain, 0.25f);
    // All four factors meet here: 0.25 × 0.5 × 0.5 × 0.5 = 0.03125. The music is not below "SFX"
    // and gets just the last two, 0.25.
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(step)->gain, 0.03125f);

    // The refusals differ: an unknown bus is IdNotFound, while a negative volume or a null emitter
    // is InvalidParameter.
    EXPECT_EQ(sound.SetBusVolume(Id("NoSuchBus"), 1), Result::IdNotFound);
    EXPECT_EQ(sound.SetBusVolume(Id("SFX"), -1), Result::InvalidParameter);
    EXPECT_EQ(sound.SetEmitterVolume(nullptr, 1), Result::InvalidParameter);
    EXPECT_EQ(rec_->Calls("SetBusVolume")[0].ToString(), "SetBusVolume(" + std::to_string(Id("SFX")) + ", 0.25) -> Success");
}

// Play_Far falls off in a straight line up to its maxDistance of 10, so at distance d the gain is
// 1 - d / 10, and 0 beyond that. A listener has to exist for anything to be heard.
TEST_F(SoundEngineTest, ListenersAndDistanceDecideWhatIsHeard) {
    SoundEngine& sound = Start();
    GameObject& em = GameObject::Create("Speaker");  // no listener of its own
    const PlayingId far = sound.PostEvent(Id("Play_Far"), &em);
    Step(1);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(far)->gain, 0.0f);  // nobody listens

    GameObject& ear = GameObject::Create("Ear");
    ear.AddComponent<AudioListener>();  // a default listener
    // Distance 5 of 10 gives 0.5.
    ear.transform().SetPosition({5, 0, 0});
    Step(1);
    EXPECT_NEAR(sound.GetPlayingInfo(far)->gain, 0.5f, 1e-5f);
    // Distance 12 is past the maximum, and the gain has to stop at 0 rather than go negative.
    ear.transform().SetPosition({0, 12, 0});
    Step(1);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(far)->gain, 0.0f);
    // Moving the emitter counts as much as moving the listener: they are now 2 apart, which gives
    // 0.8.
    em.transform().SetPosition({0, 10, 0});
    Step(1);
    EXPECT_NEAR(sound.GetPlayingInfo(far)->gain, 0.8f, 1e-5f);

    // A listener on the emitter's own object is the only one it is heard by.
    auto& own = em.AddComponent<AudioListener>();
    // Without the default flag this listener can count just through sitting on the emitter's
    // object. Its distance is 0, hence the full gain, even though "Ear" is still there.
    own.isDefaultListener = false;
    Step(1);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(far)->gain, 1.0f);
    own.SetEnabled(false);
    // With its own listener disabled the emitter is heard by the default one again, at 0.8, and
    // that without a frame in between.
    EXPECT_NEAR(sound.GetPlayingInfo(far)->gain, 0.8f, 1e-5f);
}

TEST_F(SoundEngineTest, EventsThatCannotPlayGiveZeroAndAWarningNamingThem) {
    Bank("Sounds", kSounds);
    BuildBanks();
    StartEngine();
    SoundEngine& sound = SoundEngine::Current();
    GameObject& em = Emitter();
    LogCapture log;
    // Posted by name, so the warning can quote it although the engine is not running and no bank
    // is loaded.
    EXPECT_EQ(sound.PostEvent("Play_One", &em), kInvalidPlayingId);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Sound event \"Play_One\" (" + std::to_string(Id("Play_One")) +
                                                   ") cannot play: the sound engine is not running"));
    sound.Initialize(SoundEngineSettings{}, std::make_unique<RecordingAudioOutput>());
    sound.LoadBank("Sounds");
    GameObject& doomed = Emitter("Doomed");
    // No frame may run before the posts below: the object is then still there to be referred to,
    // but marked as being destroyed, which is the state the third case needs.
    Destroy(doomed);
    // The posts are made while the array is filled, in the order written, and each id is kept
    // beside the warning it should have caused.
    struct Case {
        PlayingId id;
        std::string warning;
    } cases[] = {
        {sound.PostEvent("Play_Nothing", &em), "Sound event \"Play_Nothing\" (" + std::to_string(Id("Play_Nothing")) +
                                                   ") cannot play: no loaded bank holds it"},
        {sound.PostEvent(Id("Play_One"), nullptr),
         "Sound event \"Play_One\" (" + std::to_string(Id("Play_One")) + ") cannot play: no emitter was given"},
        {sound.PostEvent(Id("Play_One"), &doomed), "Sound event \"Play_One\" (" + std::to_string(Id("Play_One")) +
                                                       ") cannot play: its emitter \"Doomed\" is being destroyed"},
        {sound.PostEvent(EventId{0}, &em), "Sound event 0 cannot play: its id is 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.id, kInvalidPlayingId) << c.warning;
        EXPECT_TRUE(log.Contains(LogType::Warning, c.warning)) << c.warning;
    }
}

TEST_F(SoundEngineTest, MissingOrMalformedFilesAreErrorsNamingTheFileAndTheGameGoesOn) {
    Bank("Sounds", kSounds);
    // Comes before the changes below, which copy and remove the finished bank files.
    BuildBanks();
    audio_test::WriteText(out_ / "Broken.bnk", "MSND\x02\x01\x00garbage");
    audio_test::WriteText(out_ / "Named.bnk", "");
    // A bank file holds its bank's name, so a copy under another file name is refused instead of
    // loading "Sounds" a second time.
    fs::copy_file(out_ / "Sounds.bnk", out_ / "Renamed.bnk");
    fs::remove(out_ / "Init.bnk");
    // Only regular files under the cap are read: a directory once threw, /dev/zero grew without
    // end and a pipe blocked the load for ever.
    fs::create_directory(out_ / "Folder.bnk");
    fs::create_symlink("/dev/zero", out_ / "Zero.bnk");
    // A plain open of a pipe for reading waits for a writer, and none comes here, so a load that
    // tried it would hang the test.
    ASSERT_EQ(::mkfifo((out_ / "Pipe.bnk").c_str(), 0600), 0);
    audio_test::WriteText(out_ / "Huge.bnk", "");
    // 1 << 30 is 1073741824, the size quoted in the expected error.
    fs::resize_file(out_ / "Huge.bnk", 1ull << 30);  // sparse
    StartEngine();
    SoundEngine& sound = SoundEngine::Current();
    LogCapture log;
    // The result tells that the project file is missing, but the engine runs all the same. A
    // result other than Success from Initialize therefore does not mean that it is unusable.
    EXPECT_EQ(sound.Initialize(SoundEngineSettings{}, std::make_unique<RecordingAudioOutput>()), Result::BankNotFound);
    EXPECT_TRUE(sound.IsInitialized());
    EXPECT_TRUE(log.Contains(LogType::Error, "Sound project file " + (out_ / "Init.bnk").string() + " not found"));

    // Each case has the bank asked for, the result and a text the error has to contain.
    // "../Sounds" is refused for its name, as InvalidParameter, not looked up as a path.
    struct Case {
        const char* bank;
        Result result;
        std::string error;
    } cases[] = {
        {"Nope", Result::BankNotFound, "Sound bank \"Nope\": file " + (out_ / "Nope.bnk").string() + " not found"},
        {"Broken", Result::InvalidFile, "Sound bank \"Broken\": " + (out_ / "Broken.bnk").string() + ": truncated header"},
        {"Named", Result::InvalidFile, "Sound bank \"Named\": " + (out_ / "Named.bnk").string() + ": truncated header"},
        {"Renamed", Result::InvalidFile, "holds the bank \"Sounds\""},
        {"../Sounds", Result::InvalidParameter, "Sound bank name \"../Sounds\" is not a plain bank name"},
        {"Folder", Result::BankNotFound, (out_ / "Folder.bnk").string() + " cannot be read: not a regular file (a directory)"},
        {"Zero", Result::BankNotFound,
         (out_ / "Zero.bnk").string() + " cannot be read: not a regular file (a character device)"},
        {"Pipe", Result::BankNotFound, (out_ / "Pipe.bnk").string() + " cannot be read: not a regular file (a pipe)"},
        {"Huge", Result::BankNotFound, (out_ / "Huge.bnk").string() + " cannot be read: too large: 1073741824 bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sound.LoadBank(c.bank), c.result) << c.bank;
        EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << c.error;
        // A failed load must leave nothing behind that passes for a loaded bank.
        EXPECT_FALSE(sound.IsBankLoaded(c.bank));
    }
    // Without the project every bus plays at full volume; the good bank plays.
    GameObject& em = Emitter();
    // The good bank loads in the same engine after all the failures, so none of them may leave it
    // in a bad state.
    EXPECT_EQ(sound.LoadBank("Sounds"), Result::Success);
    const PlayingId id = sound.PostEvent(Id("Play_Long"), &em);
    Step(2);
    EXPECT_FLOAT_EQ(sound.GetPlayingInfo(id)->gain, 1.0f);
}

TEST_F(SoundEngineTest, ADestroyedEmitterEndsItsInstancesInThatFrame) {
    SoundEngine& sound = Start();
    GameObject& em = Emitter();
    GameObject& other = Emitter("Other");
    int endFrame = -1;
    bool emitterGone = false;
    sound.PostEvent(Id("Play_Theme"), &em, CallbackFlags::EndOfEvent, [&](const CallbackInfo& info) {
        endFrame = Time::frameCount();
        // By the time this end is delivered the object is gone and the info's emitter is empty, so
        // a callback has to test it before use. At an ordinary end it still gives the emitter.
        emitterGone = !info.emitter;
    });
    const PlayingId stays = sound.PostEvent(Id("Play_Theme"), &other);
    Step(5);
    Destroy(em);
    Step(1);
    // Five frames ran before the destruction, so its own frame is the sixth. Play_Theme loops and
    // would not have ended by itself.
    EXPECT_EQ(endFrame, 6);
    EXPECT_TRUE(emitterGone);
    // The same event on the other emitter plays on.
    EXPECT_EQ(sound.PlayingIds(), std::vector<PlayingId>{stays});
}

TEST_F(SoundEngineTest, StopActionsStopTheirTargetOnTheSameEmitter) {
    SoundEngine& sound = Start();
    GameObject& a = Emitter("A");
    GameObject& b = Emitter("B");
    const PlayingId onA = sound.PostEvent(Id("Play_Long"), &a);
    const PlayingId onB = sound.PostEvent(Id("Play_Long"), &b);
    Step(1);
    // An event that does nothing but stop another still gets a valid id. Its action has run when
    // PostEvent returns, as the next check, made without a frame, shows.
    EXPECT_NE(sound.PostEvent(Id("Stop_Long"), &a), kInvalidPlayingId);
    EXPECT_TRUE(sound.GetPlayingInfo(onA)->stopping);
    // The action's fade of 100 ms takes 6 frames. B's instance of the same event has to survive
    // it.
    Step(6);
    EXPECT_FALSE(sound.GetPlayingInfo(onA).has_value());
    EXPECT_TRUE(sound.GetPlayingInfo(onB).has_value());
}

// A bank prepared ahead has its clips decoded on a thread and stays unloaded, with nothing
// recorded; its load then takes the decoded clips (it plays with its file gone), and a clip the
// preparation could not decode is decoded and told by the load as without it.
TEST_F(SoundEngineTest, APreparedBankLoadsWithTheClipsDecodedAhead) {
    // Both clips hold 0.5 throughout, for 4800 samples or 0.1 s, so the peak of the rendered sound
    // tells directly whether a clip plays.
    Clip("a.wav", 48000, 1, audio_test::Constant(4800, 1, 0.5f));
    Clip("b.wav", 48000, 1, audio_test::Constant(4800, 1, 0.5f));
    Bank("Clips", R"({"events": [{"name": "Play_A", "actions": [{"type": "play", "clip": "a.wav"}]}]})");
    Bank("Broken", R"({"events": [{"name": "Play_B", "actions": [{"type": "play", "clip": "b.wav"}]}]})");
    SoundEngine& sound = StartSound(48000);
    // Decoding runs on its own thread in real time, so this sleeps rather than steps frames, for
    // at most 1000 × 10 ms = 10 s. It gives false if that runs out or if the bank is not prepared.
    auto waitDecoded = [&](const char* bank) {
        bool decoded = false;
        for (int i = 0; i < 1000 && sound.IsBankPrepared(bank, &decoded) && !decoded; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return decoded;
    };
    EXPECT_FALSE(sound.PrepareBank("Nope")) << "no such bank";
    EXPECT_FALSE(sound.PrepareBank("../Clips"));
    ASSERT_TRUE(sound.PrepareBank("Clips"));
    EXPECT_FALSE(sound.PrepareBank("Clips")) << "once";
    ASSERT_TRUE(waitDecoded("Clips"));
    // A finished preparation is still not a load: the bank is not listed as loaded and the
    // recorder has seen nothing.
    EXPECT_FALSE(sound.IsBankLoaded("Clips"));
    EXPECT_TRUE(rec_->Calls("LoadBank").empty());

    // With the clip's file gone, sound from this bank can come from nothing but what was decoded
    // ahead.
    ASSERT_TRUE(fs::remove(out_ / BankBuilder::kMediaFolder / "a.wav"));
    LogCapture log;
    ASSERT_EQ(sound.LoadBank("Clips"), Result::Success);
    // The load takes the preparation over, so the bank is no longer listed as prepared.
    EXPECT_FALSE(sound.IsBankPrepared("Clips"));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_FALSE(sound.PrepareBank("Clips")) << "loaded";
    GameObject& em = Emitter();
    ASSERT_NE(sound.PostEvent(Id("Play_A"), &em), kInvalidPlayingId);
    EXPECT_NEAR(Peak(rec_->Render(4800)), 0.5f, 0.01f);

    // Not a sound file by the time the thread reads it: the load decodes it again and tells it.
    audio_test::WriteText(out_ / BankBuilder::kMediaFolder / "b.wav", "not a sound");
    ASSERT_TRUE(sound.PrepareBank("Broken"));
    ASSERT_TRUE(waitDecoded("Broken"));
    // A clip that cannot be decoded does not fail its bank: the load succeeds, and the error names
    // the bank and the event concerned.
    EXPECT_EQ(sound.LoadBank("Broken"), Result::Success);
    EXPECT_TRUE(log.Contains(LogType::Error, "Sound bank \"Broken\", event \"Play_B\""));
    EXPECT_EQ(Texts(rec_->Calls("LoadBank")),
              (std::vector<std::string>{"LoadBank(Clips) -> Success", "LoadBank(Broken) -> Success"}));

    // A preparation still running when the engine ends is waited for.
    Clip("c.wav", 48000, 1, audio_test::Constant(48000, 1, 0.5f));
    Bank("Late", R"({"events": [{"name": "Play_C", "actions": [{"type": "play", "clip": "c.wav"}]}]})");
    // "Late" was described after the engine had started, so the banks have to be built again
    // before it can be found.
    BuildBanks();
    // Deliberately not waited for. The clip is a whole second long, ten times the others, and
    // Terminate follows at once.
    EXPECT_TRUE(sound.PrepareBank("Late"));
    sound.Terminate();
    EXPECT_FALSE(sound.IsBankPrepared("Late"));
}

TEST_F(SoundEngineTest, AsynchronousLoadsCompleteAtTheEndOfTheFrame) {
    Bank("Sounds", kSounds);
    SoundEngine& sound = StartSound();
    BankLoadRequest request = sound.LoadBankAsync("Sounds");
    // The request only queues the load: nothing is loaded until a frame runs.
    EXPECT_FALSE(request.isDone());
    EXPECT_FALSE(sound.IsBankLoaded("Sounds"));
    Result fromTask = Result::Fail;
    bool taskDone = false;
    // Kept in a variable because the coroutine reaches its captures through the lambda object. A
    // temporary lambda would be gone when the task goes on after the co_await.
    auto task = [&]() -> Task<> {
        fromTask = co_await sound.LoadBankTask("Nope");
        taskDone = true;
    };
    LogCapture log;
    task().Forget();
    Step(1);
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), Result::Success);
    EXPECT_TRUE(sound.IsBankLoaded("Sounds"));
    // The awaiting task is given a second frame to go on with its result, while the request is
    // complete after the first. A failed load comes back as the value of co_await.
    Step(1);
    EXPECT_TRUE(taskDone);
    EXPECT_EQ(fromTask, Result::BankNotFound);
}

TEST_F(SoundEngineTest, StopAllAndSuspend) {
    SoundEngine& sound = Start();
    GameObject& a = Emitter("A");
    GameObject& b = Emitter("B");
    int ends = 0;
    auto count = [&](const CallbackInfo&) { ++ends; };
    sound.PostEvent(Id("Play_Theme"), &a, CallbackFlags::EndOfEvent, count);
    const PlayingId onB = sound.PostEvent(Id("Play_Long"), &b, CallbackFlags::EndOfEvent, count);
    sound.PostEvent(Id("Play_Theme"), &b, CallbackFlags::EndOfEvent, count);
    Step(1);
    // Ends what plays on A alone, so the two instances on B remain.
    sound.StopAll(&a);
    EXPECT_EQ(sound.PlayingIds().size(), 2u);

    sound.Suspend();
    // Read after Suspend, since the position has to be exactly the same 30 frames later.
    const double before = sound.GetPlayingInfo(onB)->position;
    Step(30);
    EXPECT_EQ(sound.GetPlayingInfo(onB)->position, before);
    sound.WakeupFromSuspend();
    Step(30);
    // 30 frames are 0.5 s, and the bound of 0.4 leaves some room for how the first frame after the
    // wakeup is counted.
    EXPECT_GT(sound.GetPlayingInfo(onB)->position, before + 0.4);

    sound.StopAll();
    Step(1);
    // One end from StopAll(&a) and two from here: each of the three instances reports its end
    // once.
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(sound.PlayingIds().empty());
}

TEST_F(SoundEngineTest, TerminateStopsEverythingAndRefusesLaterCalls) {
    SoundEngine& sound = Start();
    GameObject& em = Emitter();
    int ends = 0;
    sound.PostEvent(Id("Play_Theme"), &em, CallbackFlags::EndOfEvent, [&](const CallbackInfo&) { ++ends; });
    sound.Terminate();
    EXPECT_FALSE(sound.IsInitialized());
    EXPECT_EQ(sound.output(), nullptr);
    Step(2);
    // Terminate drops the instance without its end callback, and the two frames would show one
    // delivered late. Code that frees something in an end callback cannot count on it here.
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(sound.LoadBank("Sounds"), Result::NotInitialized);
    EXPECT_EQ(sound.SetRtpcValue(Id("Loudness"), 1), Result::NotInitialized);
    // The emitter outlives the engine's shutdown, and destroying it with no sound engine running
    // has to work too.
    Destroy(em);
    Step(1);
}

}  // namespace

namespace {

// The engine plays at most its fixed number of instances at once: a post beyond is refused with a
// warning naming the event (and 0), and once instances end their room takes new posts again,
// under new ids.
TEST_F(SoundEngineTest, PostsBeyondTheInstanceCapacityAreRefusedUntilSomeEnd) {
    SoundEngine& sound = Start();
    GameObject& em = Emitter();
    std::vector<PlayingId> ids;
    // Fills every instance with a half-second event, all posted before a frame runs, so that none
    // ends while the rest are posted.
    for (std::size_t i = 0; i < SoundEngine::kMaxInstances; ++i) ids.push_back(sound.PostEvent(Id("Play_Half"), &em));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kInvalidPlayingId), 0);
    LogCapture log;
    // Full capacity refuses the new post; it does not end an older instance to make room.
    EXPECT_EQ(sound.PostEvent(Id("Play_Long"), &em), kInvalidPlayingId);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Sound event \"Play_Long\" (" + std::to_string(Id("Play_Long")) +
                                                   ") cannot play: all " + std::to_string(SoundEngine::kMaxInstances) +
                                                   " sound instances are in use"));
    // Twice the 30 frames the events need.
    Step(60);  // the half-second events end
    EXPECT_TRUE(sound.PlayingIds().empty());
    const PlayingId again = sound.PostEvent(Id("Play_Long"), &em);
    // Ids grow with every post and are not used again along with the instance. An id kept from an
    // ended sound can therefore not be taken for the new one.
    EXPECT_GT(again, ids.back()) << "a new id for a used instance";
    ASSERT_TRUE(sound.GetPlayingInfo(again));
    EXPECT_EQ(sound.GetPlayingInfo(again)->eventId, Id("Play_Long"));
    // Exactly one instance is listed, so nothing of the earlier ones is left in the reused room.
    EXPECT_EQ(sound.PlayingIds(), (std::vector<PlayingId>{again}));
}

}  // namespace
