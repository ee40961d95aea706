/*
 * Turns pen positions into grid cells and unites touching cells into sets until both anchors share
 * one. Start must run first, since it makes the anchor sets and fixes the grid. StartDrawingAt
 * then chooses the set a stroke belongs to, kept in currentNode_, and DrawWaypointAt extends the
 * stroke from lastDrawPosition_. Each added cell may merge sets and so change currentNode_.
 */
#include "Codes/Modules/ConnectivityCheck/DrawingConnectivityChecker.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::ConnectivityCheck {

// A root is its own parent. Links are not shortened on the way up, and the -1 id of a child node
// is not reported because ids are read at the root.
CellSetNode* CellSetNode::FindRoot() {
    CellSetNode* n = this;
    while (n->parent != n) n = n->parent;
    return n;
}

CellSetNode* DrawingConnectivityChecker::NewNode(int id) {
    nodes_.push_back(std::make_unique<CellSetNode>(id));
    return nodes_.back().get();
}

CellSetNode* DrawingConnectivityChecker::NewChild(CellSetNode* parent) {
    nodes_.push_back(std::make_unique<CellSetNode>(parent));
    return nodes_.back().get();
}

void DrawingConnectivityChecker::Start() {
    // Merging keeps the lower id, so 0 makes the start set win over all others and 1 lets the end
    // set yield to it alone; drawn sets count from 2. Both nodes exist even when the checks below
    // refuse the setup, and IsConnected then answers false.
    startNode_ = NewNode(0);
    endNode_ = NewNode(1);
    // The negated comparison refuses NaN as well as zero and negative lengths; the second test
    // refuses infinity.
    if (!(cellLength > 0.0f) || !std::isfinite(cellLength)) {
        engine::Log::Error("DrawingConnectivityChecker on '" + gameObject().name() +
                           "': cellLength must be above 0; drawing is not checked");
        return;
    }
    if (!startingPoint || !endPoint) {
        engine::Log::Error("DrawingConnectivityChecker on '" + gameObject().name() +
                           "': the start or end anchor is not set; drawing is not checked");
        return;
    }
    const engine::Vector3 a = startingPoint->position(), b = endPoint->position();
    gridOrigin_ = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    startCell_ = GetCellOf({a.x, a.y});
    endCell_ = GetCellOf({b.x, b.y});
    // Rounded up to whole cells on each side of the anchor's cell: an area length of 5 with cell
    // length 1 gives 3, so the area is 7 cells wide.
    areaRadius_ = static_cast<int>(std::ceil(startingAndEndAreaLength * 0.5f / cellLength));
    ready_ = true;
}

DrawingConnectivityChecker::Cell DrawingConnectivityChecker::GetCellOf(const engine::Vector2& p) const {
    // A plain cast would round toward zero and make the cells at the origin double width: with
    // cell length 1, offsets -0.5 and 0.5 belong to cells -1 and 0, not both to 0.
    return {static_cast<int>(std::floor((p.x - gridOrigin_.x) / cellLength)),
            static_cast<int>(std::floor((p.y - gridOrigin_.y) / cellLength))};
}

bool DrawingConnectivityChecker::InStartArea(const Cell& c) const {
    return startCell_.x - areaRadius_ <= c.x && c.x <= startCell_.x + areaRadius_ && startCell_.y - areaRadius_ <= c.y &&
           c.y <= startCell_.y + areaRadius_;
}

bool DrawingConnectivityChecker::InEndArea(const Cell& c) const {
    return endCell_.x - areaRadius_ <= c.x && c.x <= endCell_.x + areaRadius_ && endCell_.y - areaRadius_ <= c.y &&
           c.y <= endCell_.y + areaRadius_;
}

void DrawingConnectivityChecker::Neighbours(const Cell& c, Cell out[8]) {
    static constexpr int d[8][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 8; ++i) out[i] = {c.x + d[i][0], c.y + d[i][1]};
}

void DrawingConnectivityChecker::StartDrawingAt(const engine::Vector2& p) {
    if (!ready_) return;
    lastDrawPosition_ = p;
    const Cell c = GetCellOf(p);
    // A stroke begun on a drawn cell carries on that cell's set, and nothing new is marked until
    // the pen moves.
    if (auto it = cellNodes_.find(Key(c)); it != cellNodes_.end()) {
        currentNode_ = it->second->FindRoot();
        return;
    }
    if (InStartArea(c)) {
        currentNode_ = startNode_;
        AddCell(NewChild(startNode_), c);
    } else if (InEndArea(c)) {
        currentNode_ = endNode_;
        AddCell(NewChild(endNode_), c);
    } else {
        // This node is both the cell's node and the root of a new set, which AddCell may at once
        // put under a neighbour's set.
        CellSetNode* root = NewNode(nextSetId_++);
        currentNode_ = root;
        AddCell(root, c);
    }
    MarkCellsAround(p);
}

void DrawingConnectivityChecker::AddCell(CellSetNode* node, const Cell& c) {
    cellNodes_[Key(c)] = node;
    if (InStartArea(c)) {
        MergeIntoCurrentSet(startNode_);
    } else if (InEndArea(c)) {
        MergeIntoCurrentSet(endNode_);
    }
    Cell around[8];
    Neighbours(c, around);
    for (const Cell& n : around) {
        // The root is passed, not the cell's own node: relinking a node from the middle of a tree
        // would tear it out of its set.
        auto it = cellNodes_.find(Key(n));
        if (it != cellNodes_.end()) MergeIntoCurrentSet(it->second->FindRoot());
    }
}

// Joins two sets under the lower root id. With set 4 current, meeting set 2 puts 4 under 2 and
// makes 2 current, while meeting set 6 puts 6 under 4. Equal ids mean the sets are already one,
// and linking them again could close a loop that FindRoot would never leave.
void DrawingConnectivityChecker::MergeIntoCurrentSet(CellSetNode* other) {
    if (other == currentNode_) return;
    const int a = currentNode_->GetRootId(), b = other->GetRootId();
    if (b < a) {
        currentNode_->parent = other;
        currentNode_ = other;
    } else if (a < b) {
        other->parent = currentNode_;
    }
}

void DrawingConnectivityChecker::MarkCellsAround(const engine::Vector2& p) {
    const Cell c = GetCellOf(p);
    Cell list[9];
    Neighbours(c, list);
    list[8] = c;
    // The stroke is three cells wide. Cells already drawn keep their node, and currentNode_ is
    // read anew for each cell because the previous AddCell may have changed it.
    for (const Cell& cell : list) {
        if (cellNodes_.count(Key(cell))) continue;
        AddCell(NewChild(currentNode_), cell);
    }
}

void DrawingConnectivityChecker::DrawWaypointAt(const engine::Vector2& p) {
    if (!ready_ || !currentNode_) return;
    const engine::Vector2 d = p - lastDrawPosition_;
    const float length = d.magnitude();
    const engine::Vector2 direction = length > 0.00001f ? d / length : engine::Vector2();
    float remaining = length;
    // Advances in whole cell lengths, so a fast pen leaves no gaps. A move of 2.5 with cell length
    // 1 takes three steps and leaves lastDrawPosition_ 0.5 beyond the pen, from where the next
    // move is measured.
    while (remaining > 0.0f) {
        lastDrawPosition_ += direction * cellLength;
        MarkCellsAround(lastDrawPosition_);
        remaining -= cellLength;
    }
}

// The start node has the lowest id and so stays a root, which is why climbing from the end node is
// enough.
bool DrawingConnectivityChecker::IsConnected() { return endNode_ && endNode_->FindRoot() == startNode_; }

int DrawingConnectivityChecker::CellSetId(const Cell& c) {
    auto it = cellNodes_.find(Key(c));
    return it == cellNodes_.end() ? -1 : it->second->GetRootId();
}

}  // namespace Codes::Modules::ConnectivityCheck
