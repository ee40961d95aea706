#pragma once
// LocTextMeshElement: the handle on a localised text object. The object carries the engine's
// Localize component (added on first use when the scene did not place one; a new one gets the
// font term "Font/TMPFont") and a text component (a WorldText or a UIText): setting a term sets
// the Localize's terms, which shows the translation in the current language and the font of the
// font term, and again on every language change.
#include <string>
#include <string_view>

#include "Codes/Modules/Localization/AbstractLocalizeElement.h"
#include "engine/core/Ref.h"
#include "engine/localization/Localize.h"
#include "engine/text/TextElement.h"

namespace Codes::Modules::Localization {

class LocTextMeshElement : public AbstractLocalizeElement {
public:
    ENGINE_TYPE_NAME(LocTextMeshElement)

    static constexpr const char* kDefaultSecondaryTerm = "Font/TMPFont";

    // The Localize component of the same object, fetched (or added) once and kept.
    engine::Localize* GetLocalize();
    const std::string& GetMainTerm();
    const std::string& GetSecondaryTerm();
    // The main term in the current language.
    std::string GetTranslation();

    // Sets the text term (and, with two, the font term); the text shows it at once.
    void SetTerm(std::string_view primaryTerm);
    void SetTerm(std::string_view primaryTerm, std::string_view secondaryTerm);
    // Writes a computed text into the text component, when there is one.
    void UpdateUI(std::string_view text);
    // The elements' refresh hook: the Localize component updates the text itself.
    void UpdateText() override {}

    // The text component of the same object, fetched on first use (null when there is none).
    engine::TextElement* TextMeshPro();
    void SetTextMeshPro(engine::TextElement* text);

private:
    engine::Ref<engine::Localize> localize_;
    engine::Ref<engine::TextElement> textMesh_;
    bool textMeshFetched_ = false;
};

}  // namespace Codes::Modules::Localization
