#pragma once
// Visibility events. Components that derive from VisibilityReceiver hear when a renderer on
// their object becomes visible (its world bounds inside the view of some enabled camera whose
// culling mask takes the object's layer) and when it becomes invisible (inside none), once per
// change. The test runs every frame in the AfterLateUpdate phase, after the camera rig has
// moved the cameras (order 50; the brains write at 0), for renderers whose object has a
// receiver. A renderer that is hidden (disabled, or its object inactive) is not tested and
// keeps its last state: hiding alone reports nothing, and a renderer shown again reports only
// if its state differs from the last one reported. A renderer's first test reports "became
// visible" when it is in view and nothing when it is not.
//
// Receivers are called in the order of their renderers' creation, each renderer's receivers
// in component order, enabled ones only.
namespace engine {

class VisibilityReceiver {
public:
    virtual ~VisibilityReceiver() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

class Renderer;

namespace visibility_detail {
// Called by every renderer as it is made and destroyed.
void Track(Renderer& renderer);
void Untrack(Renderer& renderer);
}  // namespace visibility_detail

}  // namespace engine
