/*
 * Turns a click on rich text into an opened web address. Awake caches the text and builds the id
 * table; a click then resolves pointer to link index, index to id and id to address, and the
 * address check decides last. The table holds copies, so entries added to the list after Awake are
 * not found.
 */
#include "Codes/Modules/UISystem/TMPLink.h"

#include <cctype>

#include "MorvLib/Core/Logger/D.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/Process.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::UISystem {

using MorvLib::Core::Logger::D;

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

void TMPLink::Awake() {
    text_ = GetComponent<engine::TextElement>();
    linkTable_.clear();
    for (const LinkInfo& info : links) linkTable_.try_emplace(info.linkId, info);
}

bool TMPLink::IsOpenableAddress(const std::string& url) {
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, so bytes from 0x80 up, as in UTF-8 text, pass instead of counting
        // as negative.
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    for (const std::string scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

void TMPLink::OnPointerClick(engine::PointerEvent& eventData) {
    auto* text = text_.get();
    if (!text) return;
    const engine::Vector2 pointer = engine::Mouse::current().position().ReadVector2();
    const int index = engine::TextElement::FindIntersectingLink(*text, pointer, eventData.pressEventCameraAs<engine::Camera>());
    if (index < 0) return;
    const engine::TextInfo& info = text->textInfo();
    if (info.linkInfo.empty() || index >= static_cast<int>(info.linkInfo.size())) return;
    const std::string linkId = info.linkInfo[static_cast<size_t>(index)].GetLinkID();
    D::Info("Click linkId\xEF\xBC\x9A" + linkId);
    auto it = linkTable_.find(linkId);
    if (it == linkTable_.end()) {
        D::Err("linkId: " + linkId + " not found!");
        return;
    }
    const std::string& url = it->second.linkUrl;
    if (!IsOpenableAddress(url)) {
        D::Err("linkId: " + linkId + " : the address \"" + url + "\" is not an http or https address; it is not opened");
        return;
    }
    engine::Process::OpenURL(url);
}

}  // namespace Codes::Modules::UISystem
