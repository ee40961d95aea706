#pragma once
// A skeletal figure of a level: a child "Look" of its owner with the skeleton, its skin and first
// clip looping, and the level's spine controller on it. When the skeleton cannot be read the
// figure is a stand-in picture named after the level and the skin, an error line says why, and
// no controller is made (null).
#include <cctype>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::Templates {

struct FigureSettings {
    const char* level;  // "L019": the error line's and the stand-in picture's prefix
    const char* skeleton;
    const char* skin;
    int sortingOrder = 0;
    float scale = 1.0f;
    engine::Vector3 at{0, 0, 0};
    const char* clip = "Idle";
    const char* configKey = "Default";  // null, or a controller without one: none is set
    const char* sortingLayer = nullptr;  // null: the skeleton's own
};

template <class TController>
TController* SkeletonFigure(engine::GameObject& owner, const FigureSettings& s) {
    auto& look = Place("Look", &owner.transform(), s.at);
    look.transform().SetLocalScale({s.scale, s.scale, 1});
    try {
        auto& animation = look.AddComponent<engine::SkeletonAnimation>();
        animation.SetSkeletonData(engine::SkeletonData::Load(s.skeleton));
        animation.SetInitialSkin(s.skin);
        animation.SetInitialAnimation(s.clip, true);
        if (s.sortingLayer) animation.SetSortingLayerName(s.sortingLayer);
        animation.SetSortingOrder(s.sortingOrder);
        auto& controller = look.AddComponent<TController>();
        controller.skeletonAnimation = &animation;
        if constexpr (requires { controller.spineCharacterConfigDataKey; }) {
            if (s.configKey) controller.spineCharacterConfigDataKey = s.configKey;
        }
        return &controller;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(s.level) + ": a figure is drawn as a stand-in: " + e.what());
        std::string prefix = s.level;
        for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        AddProp(prefix + "_" + s.skin, &look.transform(), {0, 1.0f, 0}, {0.9f, 2.0f}, s.sortingOrder);
        return nullptr;
    }
}

}  // namespace Scenes::Templates
