#pragma once
// A small skeleton for the skeleton tests: a hip on the root, an arm of two bones with an IK
// target, a head; two skins over shared attachments; a few clips with known keys.
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace skeleton_test {

// The frame the puppet tests step by: 60 a second.
constexpr float kFrame = 1.0f / 60.0f;

// Bones (setup): root; hip at (0, 1); arm_upper on the hip at (0, 0.5), length 1; arm_lower
// at (1, 0) on arm_upper, length 1; hand_target on the root at (2, 1.5); head on the hip at
// (0, 1).
// Clips:
//   Idle  1 s, loops: hip angle 0 -> 10 (0.5 s) -> 0; event "Step" at 0.5 s
//   Walk  0.5 s: hip angle 90 all along; hip position +(1, 0)
//   Wave  1 s: arm_upper angle 0 -> 90 (1 s)
//   Blink 1 s: head shows "head_closed" from 0.5 s
//   Ping  1 s: event "Ping" at 0.5 s with int 7, float 0.25, string "hello"
//   Tint  1 s: body colour white -> black
inline const char* kPuppet = R"json({
  "format": "moments-skeleton",
  "version": 1,
  "name": "Puppet",
  "defaultSkin": "Plain",
  "defaultClip": "Idle",
  "mix": {"default": 0.2, "pairs": [{"from": "Idle", "to": "Ping", "duration": 0}]},
  "characterConfigs": ["Default"],
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "position": [0, 1]},
    {"name": "arm_upper", "parent": "hip", "position": [0, 0.5], "length": 1},
    {"name": "arm_lower", "parent": "arm_upper", "position": [1, 0], "length": 1},
    {"name": "hand_target", "parent": "root", "position": [2, 1.5]},
    {"name": "head", "parent": "hip", "position": [0, 1]}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "body"},
    {"name": "arm", "bone": "arm_upper", "attachment": "arm", "color": "#ff000080"},
    {"name": "head", "bone": "head", "attachment": "head"}
  ],
  "attachments": [
    {"slot": "body", "name": "body", "size": [1, 2], "position": [0, 0.5]},
    {"slot": "arm", "name": "arm", "size": [1, 0.2], "position": [0.5, 0]},
    {"slot": "head", "name": "head", "size": [0.8, 0.8], "position": [0, 0.4]},
    {"slot": "head", "name": "head_closed", "size": [0.8, 0.4], "position": [0, 0.4]}
  ],
  "skins": [
    {"name": "Plain"},
    {"name": "Striped", "attachments": [
      {"slot": "body", "name": "body", "region": "body_striped", "image": "Characters/striped.png", "size": [1.2, 2], "position": [0, 0.5], "color": "#00ff00"}
    ]}
  ],
  "ik": [{"name": "arm_ik", "bones": ["arm_upper", "arm_lower"], "target": "hand_target", "mix": 0}],
  "events": [{"name": "Step"}, {"name": "Ping", "int": 1, "string": "default"}],
  "clips": [
    {"name": "Idle", "duration": 1, "bones": [{"bone": "hip", "angle": [{"t": 0, "v": 0}, {"t": 0.5, "v": 10}, {"t": 1, "v": 0}]}],
     "events": [{"t": 0.5, "name": "Step"}]},
    {"name": "Walk", "duration": 0.5, "bones": [{"bone": "hip", "angle": [{"t": 0, "v": 90}], "position": [{"t": 0, "v": [1, 0]}]}]},
    {"name": "Wave", "duration": 1, "bones": [{"bone": "arm_upper", "angle": [{"t": 0, "v": 0}, {"t": 1, "v": 90}]}]},
    {"name": "Blink", "duration": 1, "slots": [{"slot": "head", "attachment": [{"t": 0.5, "v": "head_closed"}]}]},
    {"name": "Ping", "duration": 1, "events": [{"t": 0.5, "name": "Ping", "int": 7, "float": 0.25, "string": "hello"}]},
    {"name": "Tint", "duration": 1, "slots": [{"slot": "body", "color": [{"t": 0, "v": "#ffffff"}, {"t": 1, "v": "#000000"}]}]}
  ]
})json";

inline std::shared_ptr<const engine::SkeletonData> Puppet() {
    static auto data = engine::SkeletonData::FromJson(kPuppet, "Puppet.json");
    return data;
}

}  // namespace skeleton_test
