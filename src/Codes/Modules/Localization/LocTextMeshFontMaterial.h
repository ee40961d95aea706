#pragma once
// LocTextMeshFontMaterial: gives its object's text the font and styled material that its style
// preset names for the current language, when it starts and again on every localise event (a
// change of language) until it is destroyed.
//
// ApplyMaterialPreset: forgets the material last applied; without presets, or without one whose
// languageName is the current language's name (Localized::GetCurrentLanguage, exact), nothing
// changes. With enableUpdateFont and a preset font, the text and every text linked after it
// (overflow chain) get that font. A preset materialIndex of 0 stops there; otherwise the
// localisation service's styled material of the text's font at that index (none past the end of
// the font's list) becomes the shared material of the text and its linked texts.
#include <memory>

#include "Codes/Modules/Localization/StylePresetConfig.h"
#include "engine/core/Ref.h"
#include "engine/localization/Localization.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/text/TextElement.h"

namespace Codes::Modules::Localization {

class LocTextMeshFontMaterial : public engine::Component {
public:
    ENGINE_TYPE_NAME(LocTextMeshFontMaterial)

    std::shared_ptr<StylePresetConfig> stylePresetConfig;
    bool enableUpdateFont = false;
    engine::Ref<engine::TextElement> tmpLabel;
    std::shared_ptr<engine::Material> updateMaterial;

    void Start() override;
    void OnDestroy() override;
    void ApplyMaterialPreset();

private:
    engine::Localization::ListenerId listener_ = 0;
    bool listening_ = false;
};

}  // namespace Codes::Modules::Localization
