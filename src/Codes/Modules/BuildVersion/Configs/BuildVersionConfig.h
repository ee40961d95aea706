#pragma once
// BuildVersionConfig: the per-platform settings asset of a build, read from the JSON resource
// "BuildVersionConfigs/<platform>BuildVersionConfig" ({"hideSteam": bool,
// "hideGamePauseEffect": bool}; absent fields are false).
#include "engine/resources/Resources.h"

namespace Codes::Modules::BuildVersion::Configs {

class BuildVersionConfig : public engine::Asset {
public:
    bool hideSteam = false;  // declared; nothing reads it
    // When true the pause look (pause camera and pencil-drawing effect) is not used.
    bool hideGamePauseEffect = false;

    // Safe to call more than once; a field that is not true/false is an error naming the file.
    static void RegisterResourceLoader();
};

}  // namespace Codes::Modules::BuildVersion::Configs
