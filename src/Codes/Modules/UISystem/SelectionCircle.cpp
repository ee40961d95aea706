/*
 * Shows or hides a circle object and drives its material's fill; Show hands the selected case to
 * PlayFill, which starts again from empty each time.
 */
#include "Codes/Modules/UISystem/SelectionCircle.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace Codes::Modules::UISystem::SelectionCircle {

void PlayFill(engine::Image* image) {
    if (!image) return;
    // The old tween has to stop first, or two would write the same property when an entry is
    // reselected within 0.2 seconds.
    engine::tween::Kill(*image, false);
    const auto& material = image->material();
    if (!material) return;
    material->SetFloat(kFillProperty, 0.0f);
    engine::tween::MaterialFloat(material, kFillProperty, 1.0f, kFillDuration).SetUnscaled().SetTarget(*image);
}

void Show(engine::Transform* circle, engine::Image* image, bool selected, const engine::Vector3& restingScale) {
    if (!circle) return;
    if (selected) {
        circle->gameObject().SetActive(true);
        PlayFill(image);
    } else {
        circle->gameObject().SetActive(false);
        circle->SetLocalScale(restingScale);
    }
}

}  // namespace Codes::Modules::UISystem::SelectionCircle
