#pragma once
// MangaTransitionData: how the manga-page transition between two levels moves. The transition
// reads the offset, the duration and the xy-plane ease; the other fields are authored values
// kept in the asset.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/resources/Resources.h"
#include "engine/core/Format.h"
#include "engine/tween/Ease.h"

namespace Codes::Scriptables {

enum class TransitionType { TweenJump = 0, Animation = 1 };
ENGINE_ENUM_NAMES(TransitionType, "TweenJump", "Animation")

class MangaTransitionData : public engine::Asset {
public:
    TransitionType transitionType = TransitionType::TweenJump;
    engine::Vector3 offsetInRoots{0, 0, 0};
    float transitionAnimationDuration = 0;
    engine::Ease xyPlaneMoveEase = engine::Ease::Unset;
    engine::Ease verticallyUpEase = engine::Ease::Unset;
    engine::Ease verticallyDownEase = engine::Ease::Unset;
    float upNormalizedDuration = 0;
    float peakOffsetHeight = 0;
    int textureDepth = 24;
    bool ignorePostprocessing = true;

    // Lets Resources read the asset from a JSON file: an object with any of the fields above
    // (enums and eases as numbers, offsetInRoots as {"x","y","z"}); absent fields keep their
    // defaults. Safe to call more than once.
    static void RegisterResourceLoader();
};

}  // namespace Codes::Scriptables
