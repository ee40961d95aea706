#pragma once
// The numbers of the "L000" builder that its tests share: the tutorial's timeline (when each
// lesson runs, in seconds from "Introduction"), the sound-table rows of its sounds and the
// places of the hand.
//
// The picture: a manga panel (the level's frame, zooming out at the start) on the page, the
// lesson's text line in its upper half and the lesson's guide picture (the keys) below it; the
// hand waits at the lower right and moves once the basic-keys lesson allows it.
#include <utility>
#include <vector>

#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Scenes::L000 {

// The lessons in the order the timeline calls them, with their times.
inline const std::vector<std::pair<const char*, float>>& Timeline() {
    static const std::vector<std::pair<const char*, float>> lessons = {
        {"ZoomOut", 0.2f},
        {"ShowStartText", 1.0f},
        {"HideStartText", 5.5f},
        {"ShowFidgetToyGuide", 6.5f},
        {"HideFidgetToyGuide", 15.0f},
        {"ShowNotebookGuide", 16.0f},
        {"HideNotebookGuide", 24.5f},
        {"ShowBasicKeysGuide", 25.5f},
        {"HideBasicKeysGuide", 37.0f},
        {"ShowEndText", 38.0f},
        {"HideEndText", 42.0f},
        {"ToEnd", 43.0f},
    };
    return lessons;
}
// Seconds in "Introduction" before "Interaction" (after the zoom-out), and in "End" before "Exit"
// (the goal title is ticked 1.5 s in and the level-finish melody follows at 2.8 s: the page
// turns after it).
inline constexpr float kIntroductionToInteraction = 2.0f;
inline constexpr float kEndToExit = 3.0f;

// Sound-table rows (bank "L000").
inline constexpr int kTextShowSound = Codes::Modules::AudioSystem::SoundEventTableDefine::L000_Text_Show;
inline constexpr int kTextHideSound = Codes::Modules::AudioSystem::SoundEventTableDefine::L000_Text_Hide;
inline constexpr int kShowImageSound = Codes::Modules::AudioSystem::SoundEventTableDefine::L000_Image_Show;
inline constexpr int kKeyClickSound = Codes::Modules::AudioSystem::SoundEventTableDefine::L000_Key_Click;

// The hand: where it waits, and the ranges it is kept in (world units, the frame's inside).
inline constexpr engine::Vector3 kHandPosition{11.0f, -5.5f, 0.0f};
inline constexpr engine::Vector2 kHandXRange{-14.5f, 14.5f};
inline constexpr engine::Vector2 kHandYRange{-7.5f, 7.0f};

// The frame (world units at its end scale 1) and the camera's half-height.
inline constexpr float kFrameWidth = 32.0f;
inline constexpr float kFrameHeight = 17.6f;
inline constexpr float kCameraSize = 10.0f;

}  // namespace Scenes::L000
