#pragma once
// A level's idle run played frame by frame, as the game plays it: the loop behind
// BM_PlayedFrames and BM_PlayedFramesWindowed (PlayedFrameBench.cpp), and the windowed run's test.
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct PlayedRunOptions {
    std::string scene;
    int width = 1280, height = 720;
    int workers = -1;   // at most this many worker threads; negative: the machine's own
    int frames = 600;
    // Each frame also shown in a window of the run's size (needs a display), as the game's
    // windowed loop does: events taken, the window brought to the screen's state, drawn, presented.
    bool windowed = false;
    // Played through the level's exit: after `frames` idle frames the flow is given "End" (and
    // "Exit" when its graph has not moved on within 20 s), the page turn is played to its end,
    // then `framesAfterExit` frames of the next level.
    bool throughExit = false;
    int framesAfterExit = 60;
    // When set, an input script played from the level's load (its steps seen by the routes' own
    // world), in place of the idle run: the run goes on until the frame whose step logged a line
    // holding `mark` (the marked frames' first) and `markFrames` frames from it, at most `frames`
    // frames before it. Not played with `throughExit`.
    std::string inputScript;
    std::string mark;
    int markFrames = 240;
    // When set, every counted frame's pixels hash (FNV-1a of the screen buffer's words) is added.
    std::vector<std::uint64_t>* frameHashes = nullptr;
};

// What the run's frames cost, in ms. `draws` are the whole frames' draws as the player waits for
// them: windowed, through the present.
struct PlayedRun {
    std::string error;  // not empty when the run could not be made (no display, no window)
    std::vector<double> draws, steps;
    std::vector<double> renders;   // windowed: each draw without its present
    std::vector<double> presents;  // windowed: each present alone
    double firstDraw = 0.0;        // the worst first draw of new content after the first frame
    int firstDrawAt = -1, firstDrawsOver = 0, heldUp = 0;
    int workers = 0;
    bool sharedMemory = false;  // windowed: presented through shared memory with the X server
    std::uint64_t lastFrameHash = 0;
    // throughExit: the indices in `draws` where "Exit" was entered (the hand-over's first frame)
    // and where the next level's first frame after the page turn is; -1 when never reached.
    int exitAt = -1, nextFirstAt = -1;
    std::string nextScene;  // the scene active after the hand-over
    // inputScript: the index in `draws` of the marked frames' first; -1 when never reached.
    int markAt = -1;
    std::string markLine;     // inputScript: the log line that held the mark
    bool scriptDone = false;  // inputScript: every event and step of it played by the run's end
};

PlayedRun PlayLevelFrames(const PlayedRunOptions& options);

// The budget of a frame `height` lines high: 8 ms up to 720 lines, 12 ms above.
inline double PlayedBudgetMs(int height) { return height <= 720 ? 8.0 : 12.0; }

// FNV-1a of the screen buffer's words as last drawn.
std::uint64_t ScreenHash();

// The steady clock, in ms.
double NowMs();

}  // namespace bench
