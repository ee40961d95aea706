#pragma once
// A small character for the character tests: a skeleton "Kid" with the clips the controllers
// name, two skins (with and without raised hands) and a mix of 0.2 s between clips; helpers
// that put a skeleton and a controller on one object, and build character configurations.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Scriptables/SpineCharacterConfigData.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace character_test {

// Clips (seconds): Idle 1, Walk 0.8, Jump 0.5, Wave 2, Idle_Back 1, Walk_Back 0.8.
inline const char* kKid = R"json({
  "format": "moments-skeleton",
  "version": 1,
  "name": "Kid",
  "defaultSkin": "Kid",
  "defaultClip": "Idle",
  "mix": {"default": 0.2},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "position": [0, 1]}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
  "attachments": [{"slot": "body", "name": "body", "size": [1, 2]}],
  "skins": [
    {"name": "Kid"},
    {"name": "Kid_HandsUp", "attachments": [{"slot": "body", "name": "body", "size": [1, 3]}]},
    {"name": "Kid_Back"}
  ],
  "clips": [
    {"name": "Idle", "duration": 1, "bones": [{"bone": "body", "angle": [{"t": 0, "v": 0}, {"t": 1, "v": 5}]}]},
    {"name": "Walk", "duration": 0.8, "bones": [{"bone": "body", "angle": [{"t": 0, "v": 10}]}]},
    {"name": "Jump", "duration": 0.5, "bones": [{"bone": "body", "position": [{"t": 0, "v": [0, 1]}]}]},
    {"name": "Wave", "duration": 2, "bones": [{"bone": "body", "angle": [{"t": 0, "v": 20}]}]},
    {"name": "Idle_Back", "duration": 1, "bones": [{"bone": "body", "angle": [{"t": 0, "v": 1}]}]},
    {"name": "Walk_Back", "duration": 0.8, "bones": [{"bone": "body", "angle": [{"t": 0, "v": 2}]}]}
  ]
})json";

inline std::shared_ptr<const engine::SkeletonData> Kid() {
    static auto data = engine::SkeletonData::FromJson(kKid, "Kid.json");
    return data;
}

// An object "name" with a SkeletonAnimation of the kid and a T wired to it. The object is built
// inactive and activated last, as a scene build wakes its objects once their fields are set;
// `configure` runs before that.
template <class T, class F>
T& MakeCharacter(const std::string& name, F&& configure) {
    auto& go = engine::GameObject::Create(name);
    go.SetActive(false);
    auto& skeleton = go.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetSkeletonData(Kid());
    auto& controller = go.AddComponent<T>();
    controller.skeletonAnimation = &skeleton;
    configure(controller);
    go.SetActive(true);
    return controller;
}
template <class T>
T& MakeCharacter(const std::string& name = "Kid") {
    return MakeCharacter<T>(name, [](T&) {});
}

using Clips = std::vector<Codes::Scriptables::CharacterClipData>;

inline std::shared_ptr<Codes::Scriptables::SpineCharacterConfigData> Config(std::string key, Clips clips) {
    auto config = std::make_shared<Codes::Scriptables::SpineCharacterConfigData>();
    config->configKey = std::move(key);
    config->characterClipData = std::move(clips);
    return config;
}

// Walk 1.5, Idle 0.5 (speeds that tell the entries apart).
inline std::shared_ptr<Codes::Scriptables::SpineCharacterConfigData> WalkIdle() {
    using Codes::Scriptables::EActionType;
    return Config("Kid", {{EActionType::Walk, "Walk", 1.5f}, {EActionType::Idle, "Idle", 0.5f}});
}

}  // namespace character_test
