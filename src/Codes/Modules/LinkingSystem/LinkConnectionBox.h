#pragma once
// LinkConnection and LinkConnectionBox: the authored list of which levels lead on to which.
// The game's box is the resource "LinkConnectBox" (assets/resources/LinkConnectBox.json):
//
//   {"linkConnections": [{"startIndex": 10001, "endIndex": [10003, 10005]}, ...]}
//
// A missing "linkConnections" or "endIndex" is an empty list.
#include <map>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace Codes::Modules::LinkingSystem {

struct LinkConnection {
    // The level id the connection starts from.
    int startIndex = 0;
    // The level ids it leads to.
    std::vector<int> endIndex;
};

class LinkConnectionBox : public engine::Asset {
public:
    // Built by BuildConnections: the connections keyed by startIndex.
    std::map<int, LinkConnection> connections;

    const std::vector<LinkConnection>& linkConnections() const { return linkConnections_; }
    void SetLinkConnections(std::vector<LinkConnection> list) { linkConnections_ = std::move(list); }

    // Fills `connections` from the list. Two connections with the same startIndex throw
    // std::runtime_error naming the box and the index; `connections` is then left as it was.
    void BuildConnections();

    // Lets Resources read a box from its JSON file.
    static void RegisterResourceLoader();

private:
    std::vector<LinkConnection> linkConnections_;
};

}  // namespace Codes::Modules::LinkingSystem
