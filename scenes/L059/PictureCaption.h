#pragma once
// The name under a stand-in picture that the game swaps: the answer carousel's slots, what Adam
// says and Vickey's question. No art exists and the stand-ins are told apart by colour alone, so
// each carries the words of what it shows; when the renderer's picture changes, the caption
// follows it (a picture it has no words for, or none, leaves it blank).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/text/WorldText.h"

namespace Scenes::L059 {

class PictureCaption : public engine::Component {
public:
    ENGINE_TYPE_NAME(PictureCaption)
    engine::Ref<engine::SpriteRenderer> picture;
    engine::Ref<engine::WorldText> caption;
    // Each picture with its words.
    std::vector<std::pair<const engine::Sprite*, std::string>> words;

    void LateUpdate() override {
        auto* r = picture.get();
        auto* text = caption.get();
        if (!r || !text) return;
        const engine::Sprite* now = r->sprite().get();
        if (now == shown_ && known_) return;
        shown_ = now;
        known_ = true;
        for (const auto& [sprite, name] : words)
            if (sprite == now) {
                text->SetText(name);
                return;
            }
        text->SetText("");
    }

private:
    const engine::Sprite* shown_ = nullptr;
    bool known_ = false;
};

}  // namespace Scenes::L059
