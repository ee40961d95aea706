/*
 * Adds a line of text to the manga bubble, with the opening and closing left to the base class.
 * The text and its typewriter are looked up during the base's Awake, through the FindBubbleIcon
 * override, so they are ready for any talk after creation.
 */
#include "Codes/Levels/Common/Bubbles/Default/SpeakDialogueBubble.h"

#include <utility>

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Bubbles::Default {

using MorvLib::Core::Logger::D;

void SpeakDialogueBubble::FindBubbleIcon() {
    BaseMangaBubble::FindBubbleIcon();
    if (!talkText) talkText = GetComponentInChildren<engine::TextElement>(true);
    // Depends on the text found just above, since the typewriter is sought on that text's own
    // object.
    if (!typer && talkText) typer = talkText->component().gameObject().GetComponent<TextEffect::TyperWriter>();
}

void SpeakDialogueBubble::TalkDialogue(const std::string& text, bool useTyper, float charInterval) {
    OpenBubble(0.0f, 0.2f);
    // A bubble without a typewriter falls back to showing the whole line at once.
    if (!useTyper || !typer) {
        SetDialogueText(text);
        return;
    }
    typer->StartTyping(text, charInterval);
}

SpeakDialogueBubble& SpeakDialogueBubble::SetDialogueText(const std::string& text) {
    if (engine::TextElement* t = talkText.get()) {
        t->SetText(text);
    } else {
        D::Err("[Speak Bubble] - " + gameObject().name() + " has no text to show \"" + text + "\"");
    }
    return *this;
}

void SpeakDialogueBubble::StopTalk() {
    HideBubble(0.0f, true, {});
    // Listeners run as the closing tween starts, not when the bubble has finished shrinking.
    onNotTalking.Invoke();
}

void SpeakDialogueBubble::RegisterNotTalkingAction(engine::LiveHandler<void()> action) {
    // One whose target is gone already is never called: it is not kept either.
    if (!action || action.dead()) return;
    onNotTalking.AddListener(std::move(action));
}

}  // namespace Codes::Levels::Common::Bubbles::Default
