/*
 * Teaches the resource system to build a config from JSON, then loads the one named after the
 * running build configuration into config_. When the load gives null, the error is logged and the
 * manager carries on without a config.
 */
#include "Codes/Modules/BuildVersion/BuildVersionManager.h"

#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/Application.h"

namespace Codes::Modules::BuildVersion {

using MorvLib::Core::Logger::D;

void Configs::BuildVersionConfig::RegisterResourceLoader() {
    engine::Resources::AddJsonLoader<BuildVersionConfig>([](const nlohmann::json& j) {
        if (!j.is_object()) throw std::runtime_error("a BuildVersionConfig must be a JSON object");
        auto config = std::make_shared<BuildVersionConfig>();
        // An absent key keeps the member's default, so {} leaves both flags false. A present value
        // of another type, such as 1 for hideSteam, throws instead of being converted.
        auto flag = [&j](const char* name, bool& field) {
            auto it = j.find(name);
            if (it == j.end()) return;
            if (!it->is_boolean()) throw std::runtime_error(std::string("\"") + name + "\" must be true or false");
            field = it->get<bool>();
        };
        flag("hideSteam", config->hideSteam);
        flag("hideGamePauseEffect", config->hideGamePauseEffect);
        return config;
    });
}

std::string BuildVersionManager::ConfigPath() {
    return std::string("BuildVersionConfigs/") + engine::Application::buildConfigurationName() + "BuildVersionConfig";
}

void BuildVersionManager::Awake() {
    // Comes before Load, which needs the loader to turn the resource into this type.
    Configs::BuildVersionConfig::RegisterResourceLoader();
    config_ = engine::Resources::Load<Configs::BuildVersionConfig>(ConfigPath());
    if (!config_) D::Err("BuildVersionManager LoadCurrentConfig Error: BuildVersionConfig is null");
}

}  // namespace Codes::Modules::BuildVersion
