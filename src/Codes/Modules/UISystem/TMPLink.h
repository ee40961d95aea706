#pragma once
// TMPLink: makes the links of a rich text clickable (the pause menu's pages). The text marks a
// span with a link id (<link=id>...</link>); `links` maps each id to an address set in the scene.
// A click on a link opens its address with the system's handler of web addresses.
//
// Only http and https addresses are opened: the addresses are scene data, but anything else
// (a file, a program, a scheme some handler runs) is refused with an error naming the link. The
// handler is started with an argument vector, never through a shell (engine::Process::OpenURL).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/text/TextElement.h"

namespace Codes::Modules::UISystem {

struct LinkInfo {
    std::string linkId;
    std::string linkUrl;
};

class TMPLink : public engine::Component, public engine::IPointerClickHandler {
public:
    ENGINE_TYPE_NAME(TMPLink)

    // Scene data: the known links (the first entry of an id wins).
    std::vector<LinkInfo> links;

    // Takes the text of its object and builds the link table.
    void Awake() override;
    // The link under the input system's current pointer position, seen through the event's
    // press camera: logs "Click linkId：" + id, then opens its address, or logs
    // "linkId: " + id + " not found!" when no entry has the id.
    void OnPointerClick(engine::PointerEvent& eventData) override;

    // Whether an address is one a link may open: http:// or https:// (any case) followed by
    // something, without control characters or blanks.
    static bool IsOpenableAddress(const std::string& url);

private:
    engine::Ref<engine::TextElement> text_;
    std::unordered_map<std::string, LinkInfo> linkTable_;
};

}  // namespace Codes::Modules::UISystem
