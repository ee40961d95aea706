#pragma once
// ActorStateDisplay: an optional debug text beside an actor, naming its state. Bound once by the
// host; nothing refreshes the texts afterwards.
#include <functional>

#include "Codes/Levels/Common/Fight/Actor/ActorProperty.h"
#include "Codes/Levels/Common/Fight/State/ActorStateMachine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Prefab;
class TextElement;
}  // namespace engine

namespace Codes::Levels::Common::Fight::Actor {

class ActorStateDisplay : public engine::Component {
public:
    ENGINE_TYPE_NAME(ActorStateDisplay)
    using PropertyGetter = std::function<ActorProperty*()>;

    bool isDebugMode = false;
    // The host's machine (a plain object that outlives the display).
    State::ActorStateMachine* stateMachine = nullptr;
    PropertyGetter propertyGetter;
    ActorProperty* cachedProperty = nullptr;
    // The components carrying the two texts (a text element each).
    engine::Ref<engine::Component> stateText;
    engine::Ref<engine::Component> dataText;

    void SetDebugMode(bool on) { isDebugMode = on; }
    // Without debug mode the display disables itself and does nothing else. With a template it
    // makes the texts on first use (a copy of the template under this object, its children
    // "CurrentStateText" and "DataText"), then shows "None" and "0-0-0". An enemy's state text
    // is shown at 0.75 of its size.
    void BindDisplay(const engine::Prefab* textTemplate, State::ActorStateMachine* machine, PropertyGetter getter,
                     bool isEnemy);

    engine::TextElement* StateTextElement() const;
    engine::TextElement* DataTextElement() const;
};

}  // namespace Codes::Levels::Common::Fight::Actor
