#include "Codes/Modules/Localization/LocTextMeshElement.h"

#include "Codes/Modules/Localization/LocalizationService.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::Localization {

std::string LocTextMeshElement::GetTranslation() const { return Localized::GetTranslation(primaryTerm_); }

void LocTextMeshElement::SetTerm(std::string_view primaryTerm) {
    primaryTerm_ = primaryTerm;
    Localize();
}

void LocTextMeshElement::SetTerm(std::string_view primaryTerm, std::string_view secondaryTerm) {
    primaryTerm_ = primaryTerm;
    secondaryTerm_ = secondaryTerm;
    Localize();
}

void LocTextMeshElement::UpdateUI(std::string_view text) {
    if (engine::TextMesh* mesh = TextMeshPro()) mesh->SetText(text);
}

void LocTextMeshElement::Localize() {
    if (primaryTerm_.empty()) return;
    UpdateUI(GetTranslation());
}

engine::TextMesh* LocTextMeshElement::TextMeshPro() {
    if (!textMeshFetched_) {
        textMeshFetched_ = true;
        textMesh_ = gameObject().GetComponent<engine::TextMesh>();
    }
    return textMesh_.get();
}

}  // namespace Codes::Modules::Localization
