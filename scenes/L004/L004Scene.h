#pragma once
// Parts of the "L004" builder and the numbers its layout and the tests share.
//
// World layout (units): three places, one virtual camera each (orthographic, half-height 10):
// the desk top around (0, 0) (the middle view, the default), the classroom's front with the
// teacher and the blackboard around (0, 30) (the top view), the inside of the desk around
// (0, -30) (the down view). The introduction camera looks at the classroom's front too, so the
// introduction's blend moves the view from the teacher down to the desk top.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L004 {

inline constexpr engine::Vector3 kDeskTopCentre{0, 0, 0};
inline constexpr engine::Vector3 kClassFrontCentre{0, 30, 0};
inline constexpr engine::Vector3 kDeskInsideCentre{0, -30, 0};

// The wall clock starts at 11:50:00 and runs 5 clock seconds a second, so it shows 12 two
// minutes after the scene starts, well inside "Interaction".
inline constexpr int kClockStartHour = 11;
inline constexpr int kClockStartMinute = 50;
inline constexpr float kClockSpeed = 5.0f;

// One question of the teacher: the board's text, the options (a text, or a picture when it
// starts with "sprite:"), and the index of the right one.
struct Question {
    std::string board;
    std::vector<std::string> options;
    int correct = 0;
};
const std::vector<Question>& Questions();

// The classroom's front: the blackboard with the questions, the teacher, her words, the clock,
// and the answer chooser beside Adam's raised hand.
struct ClassFront {
    engine::GameObject* root = nullptr;
    engine::GameObject* teacher = nullptr;
    engine::GameObject* chooser = nullptr;
};
ClassFront BuildClassFront(Templates::LevelCameraRig& rig);

// The desk top (books, eraser, the hand's area triggers) and the inside of the desk (the
// puzzle's place and the books' picture); returns the desk's root.
engine::GameObject& BuildDesk();

}  // namespace Scenes::L004
