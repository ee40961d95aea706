#pragma once
// An engine that steps 50 frames a second, one physics step (0.02 s) a frame, so the body
// tests reach their positions on whole frames.
#include <engine/scene/Engine.h>

namespace testsupport {

inline engine::EngineConfig FiftyHertz() {
    engine::EngineConfig config;
    config.targetFrameRate = 50;
    return config;
}

}  // namespace testsupport
