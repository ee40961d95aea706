/*
 * Drives the reveal from the text component itself: each step reads the visible-character limit,
 * raises it by one and hands the next step to a timer, so there is no separate position counter to
 * keep in step.
 */
#include "Codes/Levels/Common/TextEffect/TyperWriter.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Utf8.h"

namespace Codes::Levels::Common::TextEffect {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void TyperWriter::Start() { BindText(); }

bool TyperWriter::BindText() {
    if (!textComponent) textComponent = gameObject().GetComponent<engine::TextElement>();
    return static_cast<bool>(textComponent);
}

void TyperWriter::StartTyping(const std::string& text, float charInterval) {
    stepTimer.DisposableTimer.Dispose();
    if (!BindText()) {
        D::Err("[TyperWriter] - " + gameObject().name() + " has no text component to type into");
        return;
    }
    textComponent->SetMaxVisibleCharacters(0);
    textComponent->SetText(text);
    interval = charInterval;
    typing_ = true;
    Step();
}

void TyperWriter::ShowAll() {
    stepTimer.DisposableTimer.Dispose();
    engine::TextElement* text = textComponent.get();
    if (!text || !typing_) return;
    text->SetMaxVisibleCharacters(static_cast<int>(engine::utf8::Utf16Length(text->text())));
    Shown();
}

void TyperWriter::Shown() {
    // Cleared before the event, so a handler that starts a new typing keeps the flag it sets.
    typing_ = false;
    onTextShowed.Invoke();
}

void TyperWriter::Step() {
    engine::TextElement* text = textComponent.get();
    if (!text) return;
    const int shown = text->maxVisibleCharacters();
    const auto length = static_cast<int>(engine::utf8::Utf16Length(text->text()));
    if (shown >= length) {
        if (typing_) Shown();
        return;
    }
    text->SetMaxVisibleCharacters(shown + 1);
    // Scheduled before the event below, so a handler's StartTyping disposes this timer. For "Hi",
    // H shows at the call, i one interval later with the event, and a third step finds 2 >= 2 and
    // stops.
    stepTimer = RxTimerExtension::AttachRxTimer(*this, interval, [this] { Step(); });
    if (shown + 1 >= length && typing_) Shown();
}

}  // namespace Codes::Levels::Common::TextEffect
