#pragma once
// What a bubble that speaks lines offers to the characters that talk through it.
#include <string>

namespace Codes::Levels::Common::Bubbles::Interface {

class IDialogue {
public:
    virtual ~IDialogue() = default;
    // Whether this bubble wants its lines typed (callers pass it to TalkDialogue).
    virtual bool IsEnableTyper() = 0;
    virtual void TalkDialogue(const std::string& text, bool useTyper = false, float charInterval = 0.5f) = 0;
    virtual IDialogue& SetDialogueText(const std::string& text) = 0;
    virtual void StopTalk() = 0;
};

}  // namespace Codes::Levels::Common::Bubbles::Interface
