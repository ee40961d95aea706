#pragma once
// The layout of "L027" (world units; the view is 32 x 18 around the origin, the frame 31 x 17),
// shared by the scene builder and the level's tests. Positions of the sky are local to the scene
// locator, which stands at y 0 while the sky is shown (its skyY) and at y 20 while the building
// is (buildingY): the building lies 20 below the sky.
//
// The sky: stars 0-6 the great dipper (the bowl 0-1-2-3, the handle 3-4-5-6), stars 2, 3, 4 and
// 7-11 the heart (7, 8, 9, 10, 4, 3, 2, 11); stars 12-25 two rows of the song in its order (the
// upper row left to right, the lower right to left): Do Do Sol Sol La La Sol, Fa Fa Mi Mi Re Re
// Do. The heart's left side (stars 2 and 11) keeps right of the split's gutter, which slants
// across the sky from the hill's right up towards the middle. Adam and Jessi sit on a hill at the bottom left, their bubbles above them; the roof of the
// building (the lights-out trigger) shows along the bottom right, under a bar that holds the
// finger up during a stroke.
//
// The building: three puzzles of 3 x 3 windows side by side, 15 apart, each solved in one or two
// touches (puzzle 0: the middle; puzzle 1: the bottom-left corner; puzzle 2: the left, then the
// right middle window).
#include <array>

#include "engine/math/Vector3.h"

namespace Scenes::L027 {

// The graph's timers: "Introduction" to "Interaction", "Interaction" to "End", "End" to "Exit".
inline constexpr float kIntroductionSeconds = 1.0f;
inline constexpr float kInteractionSeconds = 60.0f;
inline constexpr float kEndToExit = 5.0f;

inline constexpr int kStarCount = 26;
inline constexpr std::array<engine::Vector3, kStarCount> kStars{{
    {-2.2f, -4.2f, 0}, {-5.4f, -1.6f, 0}, {-1.7f, 1.2f, 0}, {0.0f, -1.6f, 0}, {1.6f, 0.0f, 0}, {5.5f, -0.5f, 0}, {8.5f, 1.0f, 0},
    {0.0f, 4.2f, 0},   {1.7f, 6.0f, 0},   {4.2f, 3.2f, 0},  {3.3f, 1.8f, 0},  {-1.2f, 5.6f, 0},
    // the song: the upper row left to right, then the lower row right to left
    {2.0f, -3.2f, 0},  {4.0f, -3.2f, 0},  {6.0f, -3.2f, 0}, {8.0f, -3.2f, 0}, {10.0f, -3.2f, 0}, {12.0f, -3.2f, 0}, {14.0f, -3.2f, 0},
    {14.0f, -5.4f, 0}, {12.0f, -5.4f, 0}, {10.0f, -5.4f, 0}, {8.0f, -5.4f, 0}, {6.0f, -5.4f, 0}, {4.0f, -5.4f, 0}, {2.0f, -5.4f, 0},
}};
// The digit of each star's sprite name: its note (1 Do ... 6 La).
inline constexpr std::array<int, kStarCount> kStarNoteDigits{{3, 2, 4, 6, 5, 2, 3, 4, 6, 2, 5, 3,
                                                               1, 1, 5, 5, 6, 6, 5, 4, 4, 3, 3, 2, 2, 1}};
inline constexpr float kStarRadius = 0.4f;

inline constexpr engine::Vector3 kFingerStart{-6.0f, 3.0f, 0};
inline constexpr float kFingerTipRadius = 0.3f;
// The finger's local range in the sky: the sky's view and the dip of the watch phase (which stays
// above the building's windows); in lights-out: the building's view (the locator 20 up).
inline constexpr float kFingerMinY = -15.0f;
inline constexpr float kFingerMaxY = 7.8f;
inline constexpr float kFingerBuildingMinY = -28.0f;
inline constexpr float kFingerBuildingMaxY = -11.5f;
inline constexpr float kFingerMaxX = 15.0f;

// The roof of the building: the lights-out trigger, and the bar above it while a stroke lasts.
inline constexpr engine::Vector3 kRoofTrigger{8.75f, -7.9f, 0};
inline constexpr float kRoofWidth = 13.5f;
inline constexpr float kStrokeBarY = -6.65f;
// Outside the locator: the bar that keeps the finger in the sky once the puzzle is over.
inline constexpr float kSkyFloorY = -7.0f;

inline constexpr engine::Vector3 kFigure{-11.0f, -7.6f, 0};
inline constexpr float kFigureScale = 2.4f;
inline constexpr engine::Vector3 kAdamBubble{-12.6f, 0.2f, 0};
inline constexpr engine::Vector3 kJessiBubble{-8.2f, -0.6f, 0};

// The building, local to the locator; the puzzles local to the row.
inline constexpr engine::Vector3 kBuildingRow{0.0f, -20.0f, 0};
inline constexpr float kPuzzleSpacing = 15.0f;
// Each puzzle stands this far right of its place in the row, so that where the row brings it to
// the view its wall and windows keep right of the split's slanted gutter.
inline constexpr float kPuzzleOffsetX = 2.6f;
inline constexpr float kWindowSpacing = 2.4f;
inline constexpr float kWindowSize = 1.6f;  // the gaps are wider than the finger's tip
// Clear of the pause menu's sticker bar, which hangs into the top right of the frame.
inline constexpr engine::Vector3 kHiddenStar{-7.5f, 4.8f, 0};

}  // namespace Scenes::L027
