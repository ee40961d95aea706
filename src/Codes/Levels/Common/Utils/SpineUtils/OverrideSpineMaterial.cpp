/*
 * Puts one material pair into the override map of the object's skeleton renderer and takes it out
 * again. The map itself, not a flag kept here, tells whether an entry is present, so repeated
 * calls with the same argument change nothing more.
 */
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Utils::SpineUtils {

// A failed lookup is not remembered: while the reference is empty, each call searches again.
engine::SkeletonAnimation* OverrideSpineMaterial::Skeleton() {
    if (!_skeletonAnimation) _skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    return _skeletonAnimation.get();
}

void OverrideSpineMaterial::Start() {
    _skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    if (autoOverrideInStart) ToggleMaterial(true);
}

void OverrideSpineMaterial::ToggleMaterial(bool on) {
    engine::SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton) {
        engine::Log::Error("OverrideSpineMaterial on '" + gameObject().name() + "': no SkeletonAnimation on the object");
        return;
    }
    if (on) {
        if (!skeleton->HasMaterialOverride(originalMaterial)) skeleton->SetMaterialOverride(originalMaterial, replacementMaterial);
    } else if (skeleton->HasMaterialOverride(originalMaterial)) {
        // Removal goes by the key material alone, whichever component registered the entry.
        skeleton->RemoveMaterialOverride(originalMaterial);
    }
}

}  // namespace Codes::Levels::Common::Utils::SpineUtils
