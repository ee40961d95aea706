/*
 * Turns the stored terms, affixes and parameters into the font and text of a text component. The
 * setters change one or two members and then run OnLocalize, which works everything out afresh
 * from the members, so a series of setter calls applies once per call. Term lookup and parameter
 * filling are left to Localization; this code decides what to do with the result.
 */
#include "engine/localization/Localize.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextElement.h"

namespace engine {

void Localize::SetTerm(std::string_view primary) {
    term_ = primary;
    OnLocalize();
}

void Localize::SetTerm(std::string_view primary, std::string_view secondary) {
    term_ = primary;
    secondaryTerm_ = secondary;
    OnLocalize();
}

void Localize::SetSecondaryTerm(std::string_view secondary) {
    secondaryTerm_ = secondary;
    OnLocalize();
}

void Localize::SetTermPrefix(std::string_view prefix) {
    termPrefix_ = prefix;
    OnLocalize();
}

void Localize::SetTermSuffix(std::string_view suffix) {
    termSuffix_ = suffix;
    OnLocalize();
}

void Localize::SetParameter(std::string_view name, std::string_view value) {
    bool found = false;
    for (auto& p : parameters_)
        if (p.name == name) {
            p.value = value;
            found = true;
        }
    if (!found) parameters_.push_back({std::string(name), std::string(value)});
    OnLocalize();
}

void Localize::RemoveParameter(std::string_view name) {
    std::erase_if(parameters_, [&](const auto& p) { return p.name == name; });
    OnLocalize();
}

void Localize::ClearParameters() {
    parameters_.clear();
    OnLocalize();
}

void Localize::SetLocalizeParameters(bool on) {
    localizeParameters_ = on;
    OnLocalize();
}

TextElement* Localize::target() {
    // The found component is kept in a Ref and looked up again only while that Ref reads as empty,
    // so an object without one is searched on each call.
    if (!target_) target_ = gameObject().GetComponent<TextElement>();
    return target_.get();
}

void Localize::OnLocalize() {
    // With both terms empty nothing is touched, so the text and translation_ of an earlier term
    // stay as they were.
    if (term_.empty() && secondaryTerm_.empty()) return;
    TextElement* text = target();
    if (!text && !toldNoTarget_) {
        toldNoTarget_ = true;
        Log::Warning("Localize on \"" + gameObject().name() + "\": no text component to show \"" + term_ + "\" on");
    }

    // The font first: a new font brings its own material, and the text is laid out with it.
    if (!secondaryTerm_.empty()) {
        const TermData* data = Localization::GetTermData(secondaryTerm_);
        std::string value;
        // The type is tested before any translation, so a text term never reaches the font setters
        // below.
        if (data && data->type == TermType::Text) {
            Localization::WarnOnce(secondaryTerm_, "Localization: \"" + secondaryTerm_ +
                                                       "\" is a text term; a secondary term names a font or a font material");
        } else if (!data || !Localization::TryGetTranslation(secondaryTerm_, value)) {
            Localization::WarnMissingTerm(secondaryTerm_);
        } else if (text && data->type == TermType::Font) {
            text->SetFontByName(value);
        } else if (text && data->type == TermType::FontMaterial) {
            // A material already in use under this name is not set again.
            if (text->fontSharedMaterial()->name != value) text->SetFontMaterialByName(value);
        }
    }

    if (!term_.empty()) {
        TranslateOptions options;
        options.parameters = &parameters_;
        options.localizeParameters = localizeParameters_;
        std::string translated;
        if (!Localization::TryGetTranslation(term_, translated, options)) {
            Localization::WarnMissingTerm(term_);
            translated = term_;
        }
        // Stored even when there is no text component. A missing term "Score" with prefix "[" and
        // suffix "]" gives "[Score]".
        translation_ = termPrefix_ + translated + termSuffix_;
        if (text) text->SetText(translation_);
    }
}

}  // namespace engine
