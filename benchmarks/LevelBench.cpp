// The idle playthrough of each built level, headless: the cost of one frame of the level's own
// work (its components, physics, tweens and drawing-free frame) while nobody touches the input.
#include <benchmark/benchmark.h>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "engine/testing/HeadlessEngine.h"
#include "LevelEngine.h"

namespace {

// Loads the level and gives it "Introduction", then sets up the moment (`setUp`, when given);
// every 1200 frames (20 s, about one idle run of L001) it is loaded again, outside the timing.
void LevelFrames(benchmark::State& state, const char* scene, void (*setUp)(engine::HeadlessEngine&) = nullptr) {
    // This is the plain LevelEngine and not SeededLevelEngine, so the log is not captured and no
    // resolution is set here. The library may call a benchmark function several times with growing
    // iteration counts, and each call builds its own engine and starts from its own first load.
    bench::LevelEngine level;
    engine::HeadlessEngine& e = level.e;
    // The first load and the reloads share this, so the level is brought to its starting point by
    // the same steps each time. LoadLevel already plays two frames, one before and one after the
    // introduction is triggered, and both come before anything setUp steps.
    auto load = [&] {
        bench::LoadLevel(e, scene);
        // A null setUp, as in the idle benchmarks, leaves the level just as LoadLevel left it.
        // When one is given it runs after every load and not only the first, because the moment
        // has to be built again in the newly loaded scene.
        if (setUp) setUp(e);
    };
    // The library's timer starts when the loop over `state` begins, so building the engine and
    // this load stay out of the figure. The load has to stand before the loop: the counter does
    // not ask for one until it reaches 1200, and the frames before that need a level to play.
    load();
    // Counts the passes of one call and is not set back at a reload; the modulus below finds each
    // multiple of 1200 instead. Resetting it as well would change nothing but the range it covers.
    int frames = 0;
    for (auto _ : state) {
        // The count goes up before the test, so pass 1 gives 1 and does not reload straight after
        // the load above. The first level plays 1199 timed frames, passes 1 to 1199; pass 1200
        // reloads and then steps, so each later level plays 1200, passes 1200 to 2399 and so on. A
        // call with fewer than 1200 iterations never reloads.
        if (++frames % 1200 == 0) {
            // The pause and the resume must enclose the whole load, with setUp's frames in it. A
            // load left inside the timing would be spread over up to 1200 frames and raise the
            // time of each one.
            state.PauseTiming();
            load();
            state.ResumeTiming();
        }
        // This also runs in the pass that has just reloaded, so every iteration times exactly one
        // frame. Skipping it there would count an iteration with no work in it and pull the
        // average down.
        e.step(1);
    }
    // One item is one frame, so the reported items per second read as headless frames per second.
    // The frames played inside load() are not iterations and are not counted.
    state.SetItemsProcessed(state.iterations());
}

// Passes no setUp, so the level plays from its introduction with nothing else done to it. The
// benchmarks that need a prepared moment call LevelFrames directly.
void LevelIdleFrames(benchmark::State& state, const char* scene) { LevelFrames(state, scene); }

// Each level has a small function of its own because BENCHMARK registers a function and takes the
// benchmark's name from it. The string is the scene that gets loaded and is independent of that
// name, so a new pair needs the level changed in both places.
void BM_L001IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L001"); }
// The unit only sets how the time is printed. Microseconds are used throughout this list, so the
// levels' rows can be compared directly.
BENCHMARK(BM_L001IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L004IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L004"); }
BENCHMARK(BM_L004IdleFrame)->Unit(benchmark::kMicrosecond);

// Benchmarks registered in one source file run in the order they stand in it, and the rows come
// out in that order too. The list is not sorted by number: L004 stands before L002, and L003 comes
// after L104.
void BM_L002IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L002"); }
BENCHMARK(BM_L002IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L006IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L006"); }
BENCHMARK(BM_L006IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L011IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L011"); }
BENCHMARK(BM_L011IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L012IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L012"); }
BENCHMARK(BM_L012IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L013IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L013"); }
BENCHMARK(BM_L013IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L015IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L015"); }
BENCHMARK(BM_L015IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L016IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L016"); }
BENCHMARK(BM_L016IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L017IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L017"); }
BENCHMARK(BM_L017IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L018IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L018"); }
BENCHMARK(BM_L018IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L019IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L019"); }
BENCHMARK(BM_L019IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L020IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L020"); }
BENCHMARK(BM_L020IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L021IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L021"); }
BENCHMARK(BM_L021IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L022IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L022"); }
BENCHMARK(BM_L022IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L023IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L023"); }
BENCHMARK(BM_L023IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L024IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L024"); }
BENCHMARK(BM_L024IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L025IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L025"); }
BENCHMARK(BM_L025IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L026IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L026"); }
BENCHMARK(BM_L026IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L027IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L027"); }
BENCHMARK(BM_L027IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L028IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L028"); }
BENCHMARK(BM_L028IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L029IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L029"); }
BENCHMARK(BM_L029IdleFrame)->Unit(benchmark::kMicrosecond);
// A level is timed only through a pair of lines of its own. The numbers do not run on without
// gaps, here from L029 to L031, so the list itself tells which levels are covered, not its first
// and last number.
void BM_L031IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L031"); }
BENCHMARK(BM_L031IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L032IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L032"); }
BENCHMARK(BM_L032IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L033IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L033"); }
BENCHMARK(BM_L033IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L034IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L034"); }
BENCHMARK(BM_L034IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L035IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L035"); }
BENCHMARK(BM_L035IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L036IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L036"); }
BENCHMARK(BM_L036IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L037IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L037"); }
BENCHMARK(BM_L037IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L038IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L038"); }
BENCHMARK(BM_L038IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L039IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L039"); }
BENCHMARK(BM_L039IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L040IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L040"); }
BENCHMARK(BM_L040IdleFrame)->Unit(benchmark::kMicrosecond);
// This is a scene of its own beside "L000", which is registered at the end. The benchmark filter
// is a regular expression matched anywhere in the name, so "BM_L000" selects both, while
// "BM_L000Idle" selects only the other.
void BM_L000GameStartIdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L000GameStart"); }
BENCHMARK(BM_L000GameStartIdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L041IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L041"); }
BENCHMARK(BM_L041IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L042IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L042"); }
BENCHMARK(BM_L042IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L043IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L043"); }
BENCHMARK(BM_L043IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L044IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L044"); }
BENCHMARK(BM_L044IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L045IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L045"); }
BENCHMARK(BM_L045IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L046IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L046"); }
BENCHMARK(BM_L046IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L047IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L047"); }
BENCHMARK(BM_L047IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L048IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L048"); }
BENCHMARK(BM_L048IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L049IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L049"); }
BENCHMARK(BM_L049IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L050IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L050"); }
BENCHMARK(BM_L050IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L051IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L051"); }
BENCHMARK(BM_L051IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L052IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L052"); }
BENCHMARK(BM_L052IdleFrame)->Unit(benchmark::kMicrosecond);
// Steps the level without opening the circuit board or a hotline call. Those two moments are set
// up and timed as drawn frames in L053MinigameBench.cpp, so the two sets of figures measure
// different work.
void BM_L053IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L053"); }
BENCHMARK(BM_L053IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L054IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L054"); }
BENCHMARK(BM_L054IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L055IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L055"); }
BENCHMARK(BM_L055IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L056IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L056"); }
BENCHMARK(BM_L056IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L057IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L057"); }
BENCHMARK(BM_L057IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L058IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L058"); }
BENCHMARK(BM_L058IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L059IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L059"); }
BENCHMARK(BM_L059IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L060IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L060"); }
BENCHMARK(BM_L060IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L061IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L061"); }
BENCHMARK(BM_L061IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L062IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L062"); }
BENCHMARK(BM_L062IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L064IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L064"); }
BENCHMARK(BM_L064IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L065IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L065"); }
BENCHMARK(BM_L065IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L066IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L066"); }
BENCHMARK(BM_L066IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L067IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L067"); }
BENCHMARK(BM_L067IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L068IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L068"); }
BENCHMARK(BM_L068IdleFrame)->Unit(benchmark::kMicrosecond);
// The paper game is not switched on from here, which makes this the figure to hold the two match
// benchmarks below against. The filter "BM_L069" runs all three together.
void BM_L069IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L069"); }
BENCHMARK(BM_L069IdleFrame)->Unit(benchmark::kMicrosecond);
// A headless frame of L069's territory game: both runners, the captures, the boss's steering,
// the countdown and the share; a new level and match every 1200 frames, inside the 30 s match.
void BM_L069TerritoryMatchFrame(benchmark::State& state) {
    // LevelFrames takes a plain function pointer, and a lambda converts to one only while it
    // captures nothing. Anything this setup needs must therefore be reached through the engine
    // parameter or a static call such as LiveModel().
    LevelFrames(state, "L069", [](engine::HeadlessEngine& e) {
        // With the two frames LoadLevel plays, the level has run 151 frames when the match is
        // switched on.
        e.step(149);
        // The model is looked up again at every load, since the one of the level before must not
        // be kept. If none is live, both writes are passed over and the benchmark times the level
        // without a match.
        if (auto* model = Codes::Levels::L069::Container::DailyMeetingContainer::LiveModel()) {
            // The control type is written before the game is made active, so it already reads
            // LaserPointer when the game starts. In the other order the start would be handled
            // with whatever type was set before.
            model->PlayerControlType.SetValue(Codes::Levels::L069::EPlayerControlType::LaserPointer);
            model->IsPaperGameActive.SetValue(true);
        }
        // The first 60 frames of the match are played untimed. With up to 1200 timed ones after
        // them the match reaches 1260 frames, which is 21 s at 60 frames a second and so ends
        // short of its 30 s.
        e.step(60);
    });
}
BENCHMARK(BM_L069TerritoryMatchFrame)->Unit(benchmark::kMicrosecond);
// A headless frame of the polygon form's match ("L069_polygon"): the bot's states, both runners'
// samples, the crossings, the captures with their clipping and the share.
void BM_L069PolygonMatchFrame(benchmark::State& state) {
    // Only the scene name differs from the territory benchmark; the waits and the two writes are
    // the same. A change to the timing of one should be made in the other too, or the two forms
    // are no longer measured over the same stretch of a match.
    LevelFrames(state, "L069_polygon", [](engine::HeadlessEngine& e) {
        e.step(149);
        // The polygon scene is reached through the same container class, so this needs no model
        // type of its own.
        if (auto* model = Codes::Levels::L069::Container::DailyMeetingContainer::LiveModel()) {
            model->PlayerControlType.SetValue(Codes::Levels::L069::EPlayerControlType::LaserPointer);
            model->IsPaperGameActive.SetValue(true);
        }
        e.step(60);
    });
}
BENCHMARK(BM_L069PolygonMatchFrame)->Unit(benchmark::kMicrosecond);
void BM_L070IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L070"); }
BENCHMARK(BM_L070IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L071IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L071"); }
BENCHMARK(BM_L071IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L072IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L072"); }
BENCHMARK(BM_L072IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L073IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L073"); }
BENCHMARK(BM_L073IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L074IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L074"); }
BENCHMARK(BM_L074IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L075IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L075"); }
BENCHMARK(BM_L075IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L076IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L076"); }
BENCHMARK(BM_L076IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L077IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L077"); }
BENCHMARK(BM_L077IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L078IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L078"); }
BENCHMARK(BM_L078IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L080IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L080"); }
BENCHMARK(BM_L080IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L081IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L081"); }
BENCHMARK(BM_L081IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L082IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L082"); }
BENCHMARK(BM_L082IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L083IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L083"); }
BENCHMARK(BM_L083IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L084IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L084"); }
BENCHMARK(BM_L084IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L085IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L085"); }
BENCHMARK(BM_L085IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L086IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L086"); }
BENCHMARK(BM_L086IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L087IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L087"); }
BENCHMARK(BM_L087IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L088IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L088"); }
BENCHMARK(BM_L088IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L089IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L089"); }
BENCHMARK(BM_L089IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L091IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L091"); }
BENCHMARK(BM_L091IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L093IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L093"); }
BENCHMARK(BM_L093IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L094IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L094"); }
BENCHMARK(BM_L094IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L095IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L095"); }
BENCHMARK(BM_L095IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L096IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L096"); }
BENCHMARK(BM_L096IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L097IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L097"); }
BENCHMARK(BM_L097IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L098IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L098"); }
BENCHMARK(BM_L098IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L099IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L099"); }
BENCHMARK(BM_L099IdleFrame)->Unit(benchmark::kMicrosecond);
// From here the numbers have no leading zero, and the scene string still has to match the scene's
// name exactly. The filter "BM_L10" picks out these last levels, L100 to L102 and L104.
void BM_L100IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L100"); }
BENCHMARK(BM_L100IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L101IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L101"); }
BENCHMARK(BM_L101IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L102IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L102"); }
BENCHMARK(BM_L102IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_L104IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L104"); }
BENCHMARK(BM_L104IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_L003IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L003"); }
BENCHMARK(BM_L003IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// L005: the rainy street (two rain systems, the trigger areas, Adam at the heater).
void BM_L005IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L005"); }
// Unnamed namespaces in one source file are all the same namespace, so the functions in this later
// block can still call LevelIdleFrames from the first.
BENCHMARK(BM_L005IdleFrame)->Unit(benchmark::kMicrosecond);

// L010: the dark bedroom (the eyelids' material and vision box every frame, the spooky things
// testing the box, dad's room light).
void BM_L010IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L010"); }
// An idle level is played for at most about 1202 frames after a load, LoadLevel's two included.
// Whatever it would do later than that, some 20 s in, does not enter the figure.
BENCHMARK(BM_L010IdleFrame)->Unit(benchmark::kMicrosecond);

// L014: the study evening (the two hands' tilt and zone every frame, the mosquito's flights and
// jitter, the darkness cycle's timers and flickers).
void BM_L014IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L014"); }
// The reported time is the mean over all iterations, so a frame in which a timer fires is averaged
// with the quiet ones around it. A single slow frame does not show up by itself.
BENCHMARK(BM_L014IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// L000: the tutorial (its timeline, the text fades and the key pictures polling their keys).
void BM_L000IdleFrame(benchmark::State& state) { LevelIdleFrames(state, "L000"); }
BENCHMARK(BM_L000IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
