/*
 * Creates the debug text from a template and ties it to a strategy runner. The debug flag is off
 * by default and is read at bind time, so SetDebugMode(true) has to come before BindDisplay.
 */
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/StrategyAiDisplay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextElement.h"

namespace Codes::Levels::Common::SubwayCar::ViewController::AI {

void StrategyAiDisplay::BindDisplay(const engine::Prefab* textTemplate, StrategyAI* ai) {
    if (!isDebugMode) {
        SetEnabled(false);
        return;
    }
    if (!textTemplate) return;
    if (!infoText) {
        engine::GameObject& copy = engine::Instantiate(*textTemplate, &transform(), false);
        if (engine::Transform* child = copy.transform().Find("CurrentInfoText")) {
            for (engine::TextElement* text : child->gameObject().GetComponentsInChildren<engine::TextElement>(true)) {
                // The reference holds a component, so the first text element that is also a
                // component is kept; InfoTextElement casts it back.
                if (auto* component = dynamic_cast<engine::Component*>(text)) {
                    infoText = component;
                    break;
                }
            }
        }
    }
    // A later bind replaces the runner but reuses a text already found.
    strategyAI = ai;
    if (engine::TextElement* text = InfoTextElement()) text->SetText("");
}

engine::TextElement* StrategyAiDisplay::InfoTextElement() const {
    return infoText ? dynamic_cast<engine::TextElement*>(infoText.get()) : nullptr;
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::AI
