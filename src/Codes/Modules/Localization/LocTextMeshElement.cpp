/*
 * Gives game code one handle for a localised text: terms go to the Localize component on the same
 * object, computed text goes straight to the text component. Both components are looked up on
 * first use and then kept. Localize is created when missing, whereas a missing text component is
 * accepted and makes UpdateUI do nothing.
 */
#include "Codes/Modules/Localization/LocTextMeshElement.h"

#include "Codes/Modules/Localization/LocalizationService.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::Localization {

engine::Localize* LocTextMeshElement::GetLocalize() {
    if (!localize_) {
        engine::Localize* found = gameObject().GetComponent<engine::Localize>();
        if (!found) {
            found = &gameObject().AddComponent<engine::Localize>();
            // Only a newly added component gets the default font term, so one placed in the scene
            // keeps its own.
            found->SetSecondaryTerm(kDefaultSecondaryTerm);
        }
        localize_ = found;
    }
    return localize_.get();
}

const std::string& LocTextMeshElement::GetMainTerm() { return GetLocalize()->term(); }

const std::string& LocTextMeshElement::GetSecondaryTerm() { return GetLocalize()->secondaryTerm(); }

std::string LocTextMeshElement::GetTranslation() { return Localized::GetTranslation(GetMainTerm()); }

void LocTextMeshElement::SetTerm(std::string_view primaryTerm) { GetLocalize()->SetTerm(primaryTerm); }

void LocTextMeshElement::SetTerm(std::string_view primaryTerm, std::string_view secondaryTerm) {
    GetLocalize()->SetTerm(primaryTerm, secondaryTerm);
}

void LocTextMeshElement::UpdateUI(std::string_view text) {
    if (engine::TextElement* mesh = TextMeshPro()) mesh->SetText(text);
}

engine::TextElement* LocTextMeshElement::TextMeshPro() {
    if (!textMeshFetched_) {
        // The flag is set before the lookup and so also records a failed one. A text component
        // added to the object later is not found by itself; it has to be handed in through
        // SetTextMeshPro.
        textMeshFetched_ = true;
        textMesh_ = gameObject().GetComponent<engine::TextElement>();
    }
    return textMesh_.get();
}

void LocTextMeshElement::SetTextMeshPro(engine::TextElement* text) {
    // Marking it as fetched keeps TextMeshPro from replacing the given component with its own
    // lookup, even when text is null.
    textMeshFetched_ = true;
    textMesh_ = text;
}

}  // namespace Codes::Modules::Localization
