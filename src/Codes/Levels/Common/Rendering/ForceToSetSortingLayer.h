#pragma once
// ForceToSetSortingLayer: puts one renderer into a named sorting layer with an order when its
// object starts. An empty layer name changes nothing, not even the order.
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

class ForceToSetSortingLayer : public engine::Component {
public:
    ENGINE_TYPE_NAME(ForceToSetSortingLayer)

    std::string sortingLayerName;
    int orderInLayer = 0;
    engine::Ref<engine::Renderer> MyRenderer;

    void Start() override { ApplySortingLayer(); }

private:
    void ApplySortingLayer();
};
