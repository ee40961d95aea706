#pragma once
// TextMesh: a text component placed in the world (a page number, a level title). It holds the
// text it shows. Drawing it comes with the text renderer; until then the first text set says
// once, at Warning level, that texts are kept but not drawn.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class TextMesh : public Component {
public:
    ENGINE_TYPE_NAME(TextMesh)

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

private:
    std::string text_;
};

}  // namespace engine
