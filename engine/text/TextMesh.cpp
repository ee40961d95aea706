/*
 * Stores the text it is given and warns once per process, at the first non-empty text.
 */
#include "engine/text/TextMesh.h"

#include "engine/core/Log.h"

namespace engine {

void TextMesh::SetText(std::string_view text) {
    text_ = text;
    static bool told = false;
    if (!told && !text_.empty()) {
        told = true;
        Log::Warning("TextMesh: texts are kept but not drawn yet (no text renderer)");
    }
}

}  // namespace engine
