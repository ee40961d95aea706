#pragma once
// The game's templates are registered once, when the program starts (scenes/Templates/...): a
// test that registers a stand-in under one of their names, or unregisters one, takes the game's
// template away from every later test of the process. A test registers its templates here
// instead; when it ends (or on Restore) each name gets back what it held before the test's first
// stand-in for it, or nothing where it held none.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/Prefab.h"

namespace testsupport {

class StandInPrefabs {
public:
    StandInPrefabs() = default;
    StandInPrefabs(const StandInPrefabs&) = delete;
    StandInPrefabs& operator=(const StandInPrefabs&) = delete;
    ~StandInPrefabs() { Restore(); }

    std::shared_ptr<engine::Prefab> Register(const std::string& name, engine::Prefab::Builder builder,
                                             engine::Prefab::Root root = engine::Prefab::Root::Plain) {
        before_.try_emplace(name, engine::Prefab::Find(name));
        return engine::Prefab::Register(name, std::move(builder), root);
    }

    void Restore() {
        for (const auto& [name, before] : before_) {
            if (before)
                engine::Prefab::Register(name, before->builder(), before->root());
            else
                engine::Prefab::Unregister(name);
        }
        before_.clear();
    }

private:
    std::map<std::string, std::shared_ptr<engine::Prefab>> before_;
};

}  // namespace testsupport
