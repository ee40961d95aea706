#pragma once
// The gallery's own views.
//
// GalleryController: the four galleries of old Adam's life overlap on one spot; only the one the
// model names is shown (each change hides the gallery before it in the mirror's cycle).
//
// ReflectionController: Adam's image in the mirror, at the age of the gallery he stands in. It
// stands where the main actor tells it (plus showOffset) and walks the way he walks, and swaps its
// skeleton with each gallery change, facing right.
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Codes::Levels::L100::Container::ViewController {

class GalleryController : public LookBackLifeViewController {
public:
    ENGINE_TYPE_NAME(GalleryController)

    engine::Ref<engine::GameObject> middleAgeGallery;
    engine::Ref<engine::GameObject> adultGallery;
    engine::Ref<engine::GameObject> teenGallery;
    engine::Ref<engine::GameObject> youngGallery;

    void Start() override;
    void OnGalleryChanged(EGallery gallery);
};

class ReflectionController : public LookBackLifeViewController {
public:
    ENGINE_TYPE_NAME(ReflectionController)

    engine::Ref<Common::Characters::Mover::DefaultSpineFreeMoverController> spineMover;
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Ref<engine::SkeletonAnimation> middleAgeSpine;
    engine::Ref<engine::SkeletonAnimation> adultSpine;
    engine::Ref<engine::SkeletonAnimation> teenSpine;
    engine::Ref<engine::SkeletonAnimation> youngSpine;
    engine::Vector3 showOffset{0, 0, 0};

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
    void OnGalleryChanged(EGallery gallery);
    void OnSyncReflection(const Event::NotifySyncReflectionArgs& e);
};

}  // namespace Codes::Levels::L100::Container::ViewController
