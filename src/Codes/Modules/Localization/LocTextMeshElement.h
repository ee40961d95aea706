#pragma once
// LocTextMeshElement: the handle on a localised text object. It keeps the text term (primary)
// and the font term (secondary, "Font/TMPFont" by default) and shows the primary term's
// translation in the current language on the TextMesh of its object; setting a term, or a new
// language, shows it again. Until the localisation sources exist a term translates to itself
// (see Localized::GetTranslation).
#include <string>
#include <string_view>

#include "Codes/Modules/Localization/AbstractLocalizeElement.h"
#include "engine/core/Ref.h"
#include "engine/text/TextMesh.h"

namespace Codes::Modules::Localization {

class LocTextMeshElement : public AbstractLocalizeElement {
public:
    ENGINE_TYPE_NAME(LocTextMeshElement)

    static constexpr const char* kDefaultSecondaryTerm = "Font/TMPFont";

    const std::string& GetMainTerm() const { return primaryTerm_; }
    const std::string& GetSecondaryTerm() const { return secondaryTerm_; }
    // The main term in the current language.
    std::string GetTranslation() const;

    // Sets the text term (and, with two, the font term) and shows the new text.
    void SetTerm(std::string_view primaryTerm);
    void SetTerm(std::string_view primaryTerm, std::string_view secondaryTerm);
    // Writes a computed text into the text component, when there is one.
    void UpdateUI(std::string_view text);
    // Shows the main term's translation again (a language was applied).
    void Localize();
    // The elements' refresh hook: the translation is shown by Localize.
    void UpdateText() override {}

    // The text component of the same object, fetched on first use (null when there is none).
    engine::TextMesh* TextMeshPro();

private:
    std::string primaryTerm_;
    std::string secondaryTerm_ = kDefaultSecondaryTerm;
    engine::Ref<engine::TextMesh> textMesh_;
    bool textMeshFetched_ = false;
};

}  // namespace Codes::Modules::Localization
