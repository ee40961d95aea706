#pragma once
// A headless engine for tests: frames are stepped by hand at a fixed rate.
#include <functional>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"

namespace engine {

class HeadlessEngine {
public:
    explicit HeadlessEngine(EngineConfig config = {}) : engine_(std::move(config)) {}

    Engine& engine() { return engine_; }

    // Runs n frames of the fixed step (or of `delta` seconds each).
    void step(int n = 1, double delta = -1.0) {
        for (int i = 0; i < n; ++i) engine_.Frame(delta);
    }
    // Steps until the predicate holds, at most `limit` frames; returns whether it held.
    bool stepUntil(const std::function<bool()>& predicate, int limit = 10000) {
        for (int i = 0; i < limit; ++i) {
            if (predicate()) return true;
            engine_.Frame();
        }
        return predicate();
    }
    // Frames stepped until the predicate held, or -1.
    int framesUntil(const std::function<bool()>& predicate, int limit = 10000) {
        for (int i = 0; i <= limit; ++i) {
            if (predicate()) return i;
            engine_.Frame();
        }
        return -1;
    }

private:
    Engine engine_;
};

}  // namespace engine
