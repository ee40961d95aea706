#pragma once
// Something that lets go of its resources when its scene is left.
namespace Codes::Modules::Unload {

class IClearOnSceneUnloaded {
public:
    virtual ~IClearOnSceneUnloaded() = default;
    virtual void ClearOnSceneUnloaded() = 0;
};

}  // namespace Codes::Modules::Unload
