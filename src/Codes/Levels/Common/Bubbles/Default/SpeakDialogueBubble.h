#pragma once
// SpeakDialogueBubble: a manga bubble that shows a line of text, at once or typed by the
// TyperWriter on the text's object.
//
// At creation it finds, after the base's icon, its text (the first rich text among its own
// object and children, inactive ones included, when the scene set none) and the typewriter on
// that text's object. TalkDialogue opens the bubble over 0.2 s and shows the line, typed only
// when asked and a typewriter is there (the default interval 0.5 s per character). StopTalk
// closes it and runs the not-talking listeners at once, in the order they were added; a line
// still typing goes on into the closing bubble. IsEnableTyper is read by callers only.
#include <string>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Bubbles/Interface/IDialogue.h"
#include "Codes/Levels/Common/TextEffect/TyperWriter.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/text/TextElement.h"
#include "engine/ui/UIEvent.h"

namespace Codes::Levels::Common::Bubbles::Default {

class SpeakDialogueBubble : public BaseMangaBubble, public Interface::IDialogue {
public:
    ENGINE_TYPE_NAME(SpeakDialogueBubble)

    // Scene data (the text is found at creation when unset).
    engine::Ref<engine::TextElement> talkText;
    bool isUseTyperEffect = true;
    // Run time.
    engine::UIEvent<> onNotTalking;
    engine::Ref<TextEffect::TyperWriter> typer;

    using BaseMangaBubble::OpenBubble;

    void FindBubbleIcon() override;

    bool IsEnableTyper() override { return isUseTyperEffect; }
    void TalkDialogue(const std::string& text, bool useTyper = false, float charInterval = 0.5f) override;
    // Replaces the text at once; neither opens the bubble nor touches the typewriter.
    SpeakDialogueBubble& SetDialogueText(const std::string& text) override;
    void StopTalk() override;

    // One more listener of onNotTalking (each call adds one). A listener bound to an object
    // (LiveHandler::Bind) is called only while that object lives.
    void RegisterNotTalkingAction(engine::LiveHandler<void()> action);
};

}  // namespace Codes::Levels::Common::Bubbles::Default
