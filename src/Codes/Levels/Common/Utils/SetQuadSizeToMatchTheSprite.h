#pragma once
// SetQuadSizeToMatchTheSprite: gives a textured quad the aspect of its texture. SetNativeSize
// keeps the local x scale, sets y to x · height / width of the "_MainTex" of the shared material
// of the mesh renderer on the object, and z to 1. Without a renderer, material or texture it
// logs an error and changes nothing.
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Utils {

class SetQuadSizeToMatchTheSprite : public engine::Component {
public:
    ENGINE_TYPE_NAME(SetQuadSizeToMatchTheSprite)
    void SetNativeSize();
};

}  // namespace Codes::Levels::Common::Utils
