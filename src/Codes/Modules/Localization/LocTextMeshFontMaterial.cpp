/*
 * Keeps a text's font and styled material in step with the current language. Start finds the
 * label, applies the preset once and then subscribes the same method to the localise event;
 * OnDestroy ends the subscription. Each run starts again from the preset list and the saved
 * language name.
 */
#include "Codes/Modules/Localization/LocTextMeshFontMaterial.h"

#include "Codes/Modules/Localization/LocalizationService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::Localization {

void LocTextMeshFontMaterial::Start() {
    tmpLabel = gameObject().GetComponent<engine::TextElement>();
    ApplyMaterialPreset();
    // The listener only hears later changes, so the call above is what styles the text for the
    // language already in use.
    listener_ = engine::Localization::AddLocalizeListener(
        engine::LiveHandler<void()>::Bind(this, &LocTextMeshFontMaterial::ApplyMaterialPreset));
    listening_ = true;
}

void LocTextMeshFontMaterial::OnDestroy() {
    // The engine may already be gone when the object is destroyed, and then there is no listener
    // list to remove from.
    if (listening_ && engine::Engine::CurrentOrNull()) engine::Localization::RemoveLocalizeListener(listener_);
    listening_ = false;
}

void LocTextMeshFontMaterial::ApplyMaterialPreset() {
    updateMaterial.reset();
    if (!stylePresetConfig || stylePresetConfig->stylePresetList.empty()) return;
    LocalizationService* service = LocalizationService::Instance();
    const std::string language = Localized::GetCurrentLanguage();
    const StylePreset* preset = nullptr;
    // The first preset with the language's name wins; a later duplicate is never reached.
    for (const StylePreset& p : stylePresetConfig->stylePresetList) {
        if (p.languageName == language) {
            preset = &p;
            break;
        }
    }
    if (!preset) return;
    engine::TextElement* label = tmpLabel.get();
    if (!label) return;

    if (enableUpdateFont && preset->fontAsset) {
        for (engine::TextElement* text = label; text; text = text->linkedTextComponent())
            if (text->font() != preset->fontAsset) text->SetFont(preset->fontAsset);
    }
    if (preset->materialIndex == 0) return;
    // The font is read from the label after the switch above, so the index counts in the new
    // font's list. With three materials index 2 picks the last one, while index 3 gives null and
    // the text keeps the material it has.
    updateMaterial = service->GetStylishMaterial(label->font(), preset->materialIndex);
    if (!updateMaterial) return;
    for (engine::TextElement* text = label; text; text = text->linkedTextComponent())
        if (text->fontSharedMaterial() != updateMaterial) text->SetFontSharedMaterial(updateMaterial);
}

}  // namespace Codes::Modules::Localization
