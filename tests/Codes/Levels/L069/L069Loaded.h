#pragma once
// Level "L069" (or a variant of it) loaded at 1280x720 with the build's resources, given "Introduction" and played 200
// frames: its meeting's live model, the engine the caller made ready to step on.
#include <gtest/gtest.h>

#include <filesystem>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/TestPaths.h"

namespace testing_support {

// Null (with a failure) when the scene has no level flow or no live model.
inline Codes::Levels::L069::Container::Model::DailyMeetingModel* LoadL069(engine::HeadlessEngine& e, const char* scene = "L069") {
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    engine::Screen::SetResolution(1280, 720, false);
    engine::SceneManager::LoadSceneNow(scene);
    e.step(1);
    auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    if (!flow) {
        ADD_FAILURE() << "L069 has no level flow";
        return nullptr;
    }
    Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
    e.step(200);
    auto* model = Codes::Levels::L069::Container::DailyMeetingContainer::LiveModel();
    if (!model) ADD_FAILURE() << "L069 has no live model";
    return model;
}

}  // namespace testing_support
