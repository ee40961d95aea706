/*
 * Looks pictures up by name in a table filled by Start, and remembers the one activated last so
 * that the next activation can hide it. Hiding does not clear that memory.
 */
#include "Codes/Levels/Common/Characters/Spine/CharacterSpriteSwitcher.h"

#include <stdexcept>

#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Characters::Spine {

using MorvLib::Core::Base::FluentExtension::Engine::ComponentExtensions;
using MorvLib::Core::Base::FluentExtension::Engine::TransformExtensions;

void CharacterSpriteSwitcher::Start() {
    // Filled aside and moved in only when complete, so a throw on a duplicate name leaves no
    // half-built table behind.
    std::map<std::string, engine::Ref<engine::Transform>> table;
    for (engine::Transform* child : TransformExtensions::GetChildren(transform())) {
        const std::string& name = child->gameObject().name();
        if (!name.starts_with(kPrefix)) break;
        if (!table.emplace(name, engine::Ref<engine::Transform>(child)).second)
            throw std::invalid_argument(gameObject().name() + " : two pictures named \"" + name + "\"");
    }
    spritesByName_ = std::move(table);
}

engine::Transform* CharacterSpriteSwitcher::Find(const std::string& name) const {
    auto it = spritesByName_.find(kPrefix + name);
    return it == spritesByName_.end() ? nullptr : it->second.get();
}

void CharacterSpriteSwitcher::ActivateAdamSprite(const std::string& name) {
    engine::Transform* sprite = Find(name);
    // An unknown name returns before anything is hidden, so the current picture keeps showing.
    if (!sprite) return;
    // Hiding goes before showing: when the same picture is activated again, the other order would
    // leave it hidden.
    if (auto* current = currentSprite_.get()) ComponentExtensions::Hide(*current);
    currentSprite_ = sprite;
    ComponentExtensions::Show(*sprite);
}

void CharacterSpriteSwitcher::HideAdamSprite() {
    if (auto* current = currentSprite_.get()) ComponentExtensions::Hide(*current);
}

void CharacterSpriteSwitcher::HideAdamSprite(const std::string& name) {
    if (engine::Transform* sprite = Find(name)) ComponentExtensions::Hide(*sprite);
}

}  // namespace Codes::Levels::Common::Characters::Spine
