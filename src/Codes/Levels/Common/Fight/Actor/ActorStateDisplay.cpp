/*
 * Makes the two debug texts from a template and fills in their starting values. SetDebugMode has
 * to come before BindDisplay, which reads the flag when called and disables the component if it is
 * off. The texts are held as plain components and cast back to text elements on each access, so a
 * missing one comes out as null.
 */
#include "Codes/Levels/Common/Fight/Actor/ActorStateDisplay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/text/TextElement.h"

namespace Codes::Levels::Common::Fight::Actor {

namespace {
engine::Component* TextUnder(engine::GameObject& root, std::string_view childName) {
    engine::Transform* child = root.transform().Find(childName);
    if (!child) return nullptr;
    // Takes the first text element that is also a component, since the Ref fields can hold nothing
    // else.
    for (engine::TextElement* text : child->gameObject().GetComponentsInChildren<engine::TextElement>(true))
        if (auto* component = dynamic_cast<engine::Component*>(text)) return component;
    return nullptr;
}
engine::TextElement* AsText(const engine::Ref<engine::Component>& ref) {
    return ref ? dynamic_cast<engine::TextElement*>(ref.get()) : nullptr;
}
}  // namespace

void ActorStateDisplay::BindDisplay(const engine::Prefab* textTemplate, State::ActorStateMachine* machine,
                                    PropertyGetter getter, bool isEnemy) {
    if (!isDebugMode) {
        SetEnabled(false);
        return;
    }
    // Without a template nothing is bound: machine, getter and texts stay as they were.
    if (!textTemplate) return;
    // One text found is enough to skip the copy, so a later bind reuses what the first one made.
    if (!stateText && !dataText) {
        engine::GameObject& copy = engine::Instantiate(*textTemplate, &transform(), false);
        stateText = TextUnder(copy, "CurrentStateText");
        dataText = TextUnder(copy, "DataText");
    }
    stateMachine = machine;
    propertyGetter = std::move(getter);
    cachedProperty = nullptr;
    if (engine::TextElement* text = AsText(stateText)) text->SetText("None");
    if (engine::TextElement* text = AsText(dataText)) text->SetText("0-0-0");
    if (isEnemy && stateText) {
        // The parent is scaled, so whatever else hangs under it shrinks along with the text; a
        // parent scale of 2 becomes 1.5.
        if (engine::Transform* parent = stateText->transform().parent())
            parent->SetLocalScale(parent->localScale() * 0.75f);
    }
}

engine::TextElement* ActorStateDisplay::StateTextElement() const { return AsText(stateText); }
engine::TextElement* ActorStateDisplay::DataTextElement() const { return AsText(dataText); }

}  // namespace Codes::Levels::Common::Fight::Actor
