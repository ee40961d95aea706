#pragma once
// AbstractLocalizeElement: the base of the game's localised text elements; the localisation
// service refreshes them all (UpdateText) when it sets a language.
#include "engine/scene/Component.h"

namespace Codes::Modules::Localization {

class AbstractLocalizeElement : public engine::Component {
public:
    virtual void UpdateText() = 0;
};

}  // namespace Codes::Modules::Localization
