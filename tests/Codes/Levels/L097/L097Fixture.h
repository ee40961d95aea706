#pragma once
// The fixture the level L097 scenario tests share: the level loaded and in "Interaction", its
// live model, and a scene object's component by the object's name.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/GameObject.h"

namespace Tests::Levels::L097 {

class L097Fixture : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L097");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 3.0));
    }
    Codes::Levels::L097::Container::Model::WaitJuliaVisitModel& Model() {
        return *Codes::Levels::L097::Container::WaitJuliaVisitContainer::LiveModel();
    }
    template <class T>
    T& Named(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        if (!go) throw std::runtime_error("no object " + name);
        auto* c = go->GetComponent<T>();
        if (!c) throw std::runtime_error(name + " lacks the component");
        return *c;
    }
};

}  // namespace Tests::Levels::L097
