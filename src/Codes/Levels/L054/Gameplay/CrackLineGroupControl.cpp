/*
 * Reveals child objects step by step: Start hides them and fixes lineCount, which caps ShowLine,
 * while ShownLineCount looks at the children as they are now.
 */
#include "Codes/Levels/L054/Gameplay/CrackLineGroupControl.h"

#include <algorithm>

#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L054::Gameplay {

using MorvLib::Core::Base::FluentExtension::Engine::ComponentExtensions;

void CrackLineGroupControl::Start() {
    lineCount = transform().childCount();
    for (int i = 0; i < lineCount; ++i)
        if (auto* line = transform().GetChild(i)) ComponentExtensions::Hide(*line);
}

void CrackLineGroupControl::ShowLine(int count) {
    // With 8 children a count of 5 gives 5 and a count of 12 gives 8; zero or less shows nothing.
    const int shown = std::min(lineCount, count);
    for (int i = 0; i < shown; ++i)
        if (auto* line = transform().GetChild(i)) ComponentExtensions::Show(*line);
}

int CrackLineGroupControl::ShownLineCount() const {
    int shown = 0;
    const int children = transform().childCount();
    // Reads activeSelf, so an inactive parent does not lower the count.
    for (int i = 0; i < children; ++i)
        if (auto* line = transform().GetChild(i); line && line->gameObject().activeSelf()) ++shown;
    return shown;
}

}  // namespace Codes::Levels::L054::Gameplay
