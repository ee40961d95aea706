/*
 * Applies the sorting order only together with a named layer and a set renderer.
 */
#include "Codes/Levels/Common/Rendering/ForceToSetSortingLayer.h"

void ForceToSetSortingLayer::ApplySortingLayer() {
    if (sortingLayerName.empty() || !MyRenderer) return;
    MyRenderer->SetSortingLayerName(sortingLayerName);
    MyRenderer->SetSortingOrder(orderInLayer);
}
