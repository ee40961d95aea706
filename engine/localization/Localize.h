#pragma once
// Localize: puts the current language's text of a term, and the font its secondary term names,
// on the text component of its object (a UIText or a WorldText: the object's TextElement).
//
// Applied when the component is enabled, whenever the language changes (every live Localize,
// inactive ones too; see Localization.h), and at once when its terms, prefix, suffix or
// parameters are set.
//
// - The primary term's translation, with the parameters filled ("{[NAME]}", the component's
//   own first, then the global ones), between termPrefix and termSuffix, becomes the text. A term
//   without a text shows the term itself, after one warning per term.
// - The secondary term (type Font or FontMaterial) gives the text's font (an installed family or
//   a registered FontAsset, FontAsset::Load) or a material of its font, by name. A secondary
//   term that is missing or of type Text is warned about once and changes nothing.
// - Empty terms change nothing. An object without a text component keeps the translation
//   (translation()) and warns once.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/localization/Localization.h"
#include "engine/scene/Component.h"

namespace engine {

class TextElement;

class Localize : public Component {
public:
    ENGINE_TYPE_NAME(Localize)

    const std::string& term() const { return term_; }
    const std::string& secondaryTerm() const { return secondaryTerm_; }
    void SetTerm(std::string_view primary);
    void SetTerm(std::string_view primary, std::string_view secondary);
    void SetSecondaryTerm(std::string_view secondary);

    // Text put before and after every translation of the primary term.
    const std::string& termPrefix() const { return termPrefix_; }
    const std::string& termSuffix() const { return termSuffix_; }
    void SetTermPrefix(std::string_view prefix);
    void SetTermSuffix(std::string_view suffix);

    // Parameters of this text: "{[name]}" in the translation becomes `value`.
    const std::vector<LocalizationParameter>& parameters() const { return parameters_; }
    void SetParameter(std::string_view name, std::string_view value);
    void RemoveParameter(std::string_view name);
    void ClearParameters();
    // Parameter values that are terms are translated too (on by default).
    bool localizeParameters() const { return localizeParameters_; }
    void SetLocalizeParameters(bool on);

    // The text shown by the last application (prefix, translation and suffix).
    const std::string& translation() const { return translation_; }

    // Applies the terms now.
    void OnLocalize();

    // The text component it writes to: the object's TextElement (looked up again once gone).
    TextElement* target();

    void OnEnable() override { OnLocalize(); }

private:
    std::string term_;
    std::string secondaryTerm_;
    std::string termPrefix_;
    std::string termSuffix_;
    std::vector<LocalizationParameter> parameters_;
    bool localizeParameters_ = true;
    std::string translation_;
    Ref<TextElement> target_;
    bool toldNoTarget_ = false;
};

}  // namespace engine
