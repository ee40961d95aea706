#pragma once
// BaseMegaObjectAnimController: the base of the components that animate a deformed object by
// setting modifier values. At start it clears the modify-object component's no-update switch,
// runs InitDeform, then calls UpdateDeform every frame while the object is active (also while
// this component is disabled) until the component or its object is destroyed.
#include "engine/core/Ref.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::TweenAnim {

class BaseMegaObjectAnimController : public engine::Component {
public:
    // The deformed object and its modify-object component (both set in the scene).
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::deform::ModifyObject> modObj;

    virtual void UpdateDeform() = 0;
    virtual void InitDeform() = 0;

    void Start() override;
};

}  // namespace Codes::Levels::Common::TweenAnim
