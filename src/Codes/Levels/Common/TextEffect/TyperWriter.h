#pragma once
// TyperWriter: reveals a text character by character through its text component's
// visible-character limit. It sits on the text's own object.
//
// StartTyping(text, interval): cancels a typing in progress, sets the limit to 0 and the text,
// then runs the first step at once. A step raises the limit by one while it is below the
// length of the text (UTF-16 units, tags included) and schedules the next step `interval`
// seconds of game time later. So the first character shows at the call and each further one
// `interval` later; the step that finds nothing left schedules nothing. The renderer's limit
// counts drawn characters only, so a text with tags shows in full before its steps end (the
// steps left change nothing visible). Each step rereads the current text: a text replaced
// during typing goes on from the limit reached. The steps die with the component.
//
// ShowAll shows the rest of the line at once and ends the typing. onTextShowed is raised once a
// typing, when its whole line shows (by the step that shows its last character, or ShowAll).
#include <string>

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/ui/UIEvent.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/text/TextElement.h"

namespace Codes::Levels::Common::TextEffect {

class TyperWriter : public engine::Component {
public:
    ENGINE_TYPE_NAME(TyperWriter)

    // Run time: the text on this object (bound at start, or at the first typing before it).
    engine::Ref<engine::TextElement> textComponent;
    // The pending step; the last one stays after typing ends.
    TesskUtil::Core::FluentExt::RxTimerInfo stepTimer;
    // Seconds between two revealed characters of the current typing.
    float interval = 0.0f;

    // Raised once a typing, when the whole line shows.
    engine::UIEvent<> onTextShowed;

    void StartTyping(const std::string& text, float charInterval = 0.2f);
    void ShowAll();
    bool IsTyping() const { return typing_; }

    void Start() override;

private:
    bool BindText();
    void Step();
    void Shown();
    bool typing_ = false;
};

}  // namespace Codes::Levels::Common::TextEffect
