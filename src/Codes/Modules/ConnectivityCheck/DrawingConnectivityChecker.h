#pragma once
// DrawingConnectivityChecker: tells when a freehand drawing joins a start anchor to an end
// anchor. It quantises the pen's world positions (x and y) into square cells around the
// anchors' midpoint and keeps the drawn cells in a disjoint-set forest; a stroke's set absorbs
// every set it touches (eight neighbours) and the anchor set of any anchor area it enters. The
// answer is true once the end anchor's set is the start anchor's.
//
// Cells are whole cell lengths from the grid origin, rounded down (so every column and row is
// one cell length wide, on both sides of the origin). A cell length that is not positive is
// refused at start (an error names the object) and the checker then ignores drawing.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::ConnectivityCheck {

class CellSetNode {
public:
    explicit CellSetNode(int id) : parent(this), setId(id) {}
    explicit CellSetNode(CellSetNode* parentNode) : parent(parentNode), setId(-1) {}
    CellSetNode* FindRoot();
    int GetRootId() { return FindRoot()->setId; }

    CellSetNode* parent;
    int setId;
};

class DrawingConnectivityChecker : public engine::Component {
public:
    ENGINE_TYPE_NAME(DrawingConnectivityChecker)
    struct Cell {
        int x = 0, y = 0;
        bool operator==(const Cell&) const = default;
    };

    engine::Ref<engine::Transform> startingPoint;
    engine::Ref<engine::Transform> endPoint;
    float startingAndEndAreaLength = 0.0f;
    float cellLength = 0.0f;

    void Start() override;
    void StartDrawingAt(const engine::Vector2& position);
    void DrawWaypointAt(const engine::Vector2& position);
    bool IsConnected();

    Cell GetCellOf(const engine::Vector2& position) const;
    bool HasCell(const Cell& c) const { return cellNodes_.count(Key(c)) != 0; }
    int CellSetId(const Cell& c);  // the root id of a drawn cell's set, -1 when not drawn
    const engine::Vector2& lastDrawPosition() const { return lastDrawPosition_; }
    int areaRadius() const { return areaRadius_; }
    int nextSetId() const { return nextSetId_; }
    const Cell& startCell() const { return startCell_; }
    const Cell& endCell() const { return endCell_; }

private:
    static int64_t Key(const Cell& c) { return (static_cast<int64_t>(c.x) << 32) ^ static_cast<uint32_t>(c.y); }
    CellSetNode* NewNode(int id);
    CellSetNode* NewChild(CellSetNode* parent);
    bool InStartArea(const Cell& c) const;
    bool InEndArea(const Cell& c) const;
    void AddCell(CellSetNode* node, const Cell& c);
    void MergeIntoCurrentSet(CellSetNode* other);
    void MarkCellsAround(const engine::Vector2& position);
    static void Neighbours(const Cell& c, Cell out[8]);

    std::unordered_map<int64_t, CellSetNode*> cellNodes_;
    std::vector<std::unique_ptr<CellSetNode>> nodes_;  // owns every node
    engine::Vector2 gridOrigin_;
    Cell startCell_, endCell_;
    int areaRadius_ = 0;
    CellSetNode* startNode_ = nullptr;
    CellSetNode* endNode_ = nullptr;
    CellSetNode* currentNode_ = nullptr;
    int nextSetId_ = 2;
    engine::Vector2 lastDrawPosition_;
    bool ready_ = false;
};

}  // namespace Codes::Modules::ConnectivityCheck
