/*
 * Indexes the authored anchors by their type, refusing the whole list when a type occurs twice.
 */
#include "Codes/Modules/InteractableSystem/Hints/InteractableActorHint.h"

#include <stdexcept>
#include <string>

#include "engine/core/Format.h"

namespace Codes::Modules::InteractableSystem::Hints {

void InteractableActorHint::BuildAnchorTable() {
    std::map<PositionType, HintAnchor> table;
    for (const HintAnchor& anchor : anchors) {
        if (!table.emplace(anchor.type, anchor).second) {
            throw std::invalid_argument("An anchor with the same type has already been added: " +
                                        std::to_string(static_cast<int>(anchor.type)));
        }
    }
    // Replaced only after every anchor went in, so a duplicate leaves the earlier table and flag
    // untouched.
    anchorTable = std::move(table);
    anchorTableBuilt = true;
}

}  // namespace Codes::Modules::InteractableSystem::Hints
