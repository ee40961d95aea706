#pragma once
// OverrideSpineMaterial: swaps the material a skeletal character is drawn with by one pair
// (originalMaterial → replacementMaterial) in the override map of the skeleton renderer on the
// same object. At start the pair goes in when autoOverrideInStart is set; ToggleMaterial puts
// it in (keeping an entry already there) or takes it out.
//
// The skeleton is fetched on first use, so a level may toggle from its actor's creation hook
// before this component has started; the start-up add also keeps an entry another component
// registered for the same key material (it never fails on it).
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Codes::Levels::Common::Utils::SpineUtils {

class OverrideSpineMaterial : public engine::Component {
public:
    ENGINE_TYPE_NAME(OverrideSpineMaterial)
    bool autoOverrideInStart = true;
    std::shared_ptr<engine::Material> originalMaterial;
    std::shared_ptr<engine::Material> replacementMaterial;
    engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;

    void Start() override;
    void ToggleMaterial(bool on);

private:
    engine::SkeletonAnimation* Skeleton();
};

}  // namespace Codes::Levels::Common::Utils::SpineUtils
