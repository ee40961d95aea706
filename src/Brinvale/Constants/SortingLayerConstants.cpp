/*
 * Hands the sorting-layer names to the engine and gives back the engine's ids through one accessor
 * per layer. ConfigureEngine has to run before the first accessor, because the ids are kept from
 * then on and a later change of the engine's table would not reach them.
 */
#include "Brinvale/Constants/SortingLayerConstants.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace Brinvale::Constants {

void SortingLayerName::ConfigureEngine() {
    engine::SortingLayer::SetLayers(std::vector<std::string>(std::begin(All), std::end(All)));
}

namespace {
struct Ids {
    // The position is the only link between a row in Table and its accessor, so keep both in the
    // order of SortingLayerName::All. A missing row would compile and leave the last value 0.
    int values[7];
};
// Every id is read from the engine the first time any of them is asked for (after the game set
// the engine's table).
const Ids& Table() {
    static const Ids ids{{
        engine::SortingLayer::NameToID(SortingLayerName::Default),
        engine::SortingLayer::NameToID(SortingLayerName::Background),
        engine::SortingLayer::NameToID(SortingLayerName::Middle),
        engine::SortingLayer::NameToID(SortingLayerName::Front),
        engine::SortingLayer::NameToID(SortingLayerName::Overlay),
        engine::SortingLayer::NameToID(SortingLayerName::Foremost),
        engine::SortingLayer::NameToID(SortingLayerName::Foremost2),
    }};
    return ids;
}
}  // namespace

int SortingLayerId::Default() { return Table().values[0]; }
int SortingLayerId::Background() { return Table().values[1]; }
int SortingLayerId::Middle() { return Table().values[2]; }
int SortingLayerId::Front() { return Table().values[3]; }
int SortingLayerId::Overlay() { return Table().values[4]; }
int SortingLayerId::Foremost() { return Table().values[5]; }
int SortingLayerId::Foremost2() { return Table().values[6]; }

}  // namespace Brinvale::Constants
