#pragma once
// CharacterSpriteSwitcher: shows one of the hero's flat pictures (children named "SP_Adam_" +
// a name) at a time, where a scene replaces the skeleton by a still image.
//
// The table is built on the first frame from the leading run of direct children whose names
// begin with "SP_Adam_" (the scan stops at the first other name), keyed by full name; two kept
// children of one name fail the build (std::invalid_argument) and leave the table empty. Before
// the first frame the table is empty, so the operations do nothing.
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Characters::Spine {

class CharacterSpriteSwitcher : public engine::Component {
public:
    ENGINE_TYPE_NAME(CharacterSpriteSwitcher)

    static constexpr const char* kPrefix = "SP_Adam_";

    // The child shown last by ActivateAdamSprite (null before).
    engine::Transform* CurrentSprite() const { return currentSprite_.get(); }
    const std::map<std::string, engine::Ref<engine::Transform>>& spritesByName() const { return spritesByName_; }

    // Hides the current picture and shows "SP_Adam_" + name, when the table holds it.
    void ActivateAdamSprite(const std::string& name);
    // Hides the current picture (it stays current).
    void HideAdamSprite();
    // Hides "SP_Adam_" + name when the table holds it; the current picture is unchanged.
    void HideAdamSprite(const std::string& name);

    void Start() override;

private:
    engine::Transform* Find(const std::string& name) const;

    std::map<std::string, engine::Ref<engine::Transform>> spritesByName_;
    engine::Ref<engine::Transform> currentSprite_;
};

}  // namespace Codes::Levels::Common::Characters::Spine
