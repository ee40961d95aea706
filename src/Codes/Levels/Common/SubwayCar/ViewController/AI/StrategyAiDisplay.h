#pragma once
// An optional debug text beside an actor, for its strategy runner. Bound once by the host;
// nothing writes a strategy's name into the text afterwards.
#include "Codes/Levels/Common/SubwayCar/ViewController/AI/StrategyAI.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Prefab;
class TextElement;
}  // namespace engine

namespace Codes::Levels::Common::SubwayCar::ViewController::AI {

class StrategyAiDisplay : public engine::Component {
public:
    ENGINE_TYPE_NAME(StrategyAiDisplay)
    bool isDebugMode = false;
    // The host's runner (a plain object that outlives the display).
    StrategyAI* strategyAI = nullptr;
    // The component carrying the text (a text element).
    engine::Ref<engine::Component> infoText;

    void SetDebugMode(bool on) { isDebugMode = on; }
    // Without debug mode the display disables itself and does nothing else. With a template it
    // makes the text on first use (a copy of the template under this object, its child
    // "CurrentInfoText"), keeps the runner and clears the text. Without a template nothing happens.
    void BindDisplay(const engine::Prefab* textTemplate, StrategyAI* ai);
    engine::TextElement* InfoTextElement() const;
};

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::AI
