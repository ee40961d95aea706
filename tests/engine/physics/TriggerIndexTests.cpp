// The 2D world's index of triggers against a plain test of every box: what a query meets, each
// once, through moves, removals, boxes over many cells, very large and far-out ones, and the
// cell side following the boxes' size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "engine/physics/TriggerIndex2D.h"

using namespace engine;

namespace {

// Stand-ins for the colliders (the index never reads them).
Collider2D* Who(int i) { return reinterpret_cast<Collider2D*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }

b2AABB BoxAt(float x, float y, float w, float h) {
    b2AABB b;
    b.lowerBound.Set(x, y);
    b.upperBound.Set(x + w, y + h);
    return b;
}

struct IndexModel {
    TriggerIndex2D index;
    std::map<int, std::pair<uint32_t, b2AABB>> in;  // by stand-in: place, box

    void Place(int i, const b2AABB& box) {
        auto it = in.find(i);
        uint32_t at = index.Place(it == in.end() ? TriggerIndex2D::kNone : it->second.first, box, Who(i));
        in[i] = {at, box};
    }
    void Remove(int i) {
        index.Remove(in.at(i).first);
        in.erase(i);
    }
    // What the index meets, sorted, with repeats kept; and what it should meet.
    std::vector<Collider2D*> Met(const b2AABB& q) const {
        std::vector<Collider2D*> out;
        index.Query(q, [&](Collider2D* c) { out.push_back(c); });
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<Collider2D*> Expected(const b2AABB& q) const {
        std::vector<Collider2D*> out;
        for (const auto& [i, placed] : in)
            if (b2TestOverlap(placed.second, q)) out.push_back(Who(i));
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(TriggerIndexTest, MeetsWhatOverlapsEachOnce) {
    IndexModel m;
    // Ten unit boxes a row apart (cells of side 1 or 2), one over many cells, one too wide for
    // the grid, and one far out.
    for (int i = 0; i < 10; ++i) m.Place(i, BoxAt(static_cast<float>(i) * 3.0f, 0, 1, 1));
    m.Place(10, BoxAt(-0.5f, 2.0f, 5.5f, 3.0f));     // a few cells on each axis
    m.Place(11, BoxAt(-100, -100, 400, 400));        // past the grid's span: a large one
    m.Place(12, BoxAt(4.0e9f, 4.0e9f, 1, 1));         // far out
    struct Case {
        const char* name;
        b2AABB query;
    };
    const Case cases[] = {
        {"inside one", BoxAt(0.25f, 0.25f, 0.5f, 0.5f)},
        {"edge touching", BoxAt(1.0f, 0.0f, 1.0f, 1.0f)},          // 0's right edge at x = 1
        {"corner touching", BoxAt(4.0f, 1.0f, 1.0f, 1.0f)},        // 1's corner (4, 1)
        {"just apart", BoxAt(1.0001f, 0.0f, 0.9f, 1.0f)},
        {"over the wide one's cells", BoxAt(-1.0f, 1.5f, 7.0f, 4.0f)},
        {"a row of them", BoxAt(-1.0f, 0.5f, 40.0f, 0.1f)},
        {"nowhere", BoxAt(5000, 5000, 1, 1)},
        {"far out", BoxAt(4.0e9f, 4.0e9f, 2, 2)},
        {"over everything", BoxAt(-1.0e10f, -1.0e10f, 2.0e10f, 2.0e10f)},
    };
    for (const Case& c : cases) EXPECT_EQ(m.Met(c.query), m.Expected(c.query)) << c.name;
    EXPECT_EQ(m.Met(BoxAt(0.25f, 0.25f, 0.5f, 0.5f)), (std::vector<Collider2D*>{Who(0), Who(11)}));
}

// Random boxes placed, moved and taken out, against the plain test after every change; sizes
// change by a hundred times on the way, so the cells are made again at other sides.
TEST(TriggerIndexTest, AgreesWithEveryBoxThroughMovesRemovalsAndNewCellSides) {
    IndexModel m;
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    float scale = 1.0f;
    std::vector<float> sides;
    for (int round = 0; round < 3000; ++round) {
        if (round == 1000) scale = 100.0f;  // boxes a hundred times larger from here
        if (round == 2000) scale = 0.05f;
        const int i = static_cast<int>(rng() % 300);
        const int what = static_cast<int>(rng() % 10);
        if (what < 2 && m.in.count(i)) {
            m.Remove(i);
        } else {
            float w = uniform(0.0f, 2.0f) * scale, h = uniform(0.0f, 2.0f) * scale;
            if (what == 9) w *= 30.0f;  // now and then one over many cells
            m.Place(i, BoxAt(uniform(-50, 50) * scale, uniform(-50, 50) * scale, w, h));
        }
        if (sides.empty() || sides.back() != m.index.cellSide()) sides.push_back(m.index.cellSide());
        const b2AABB q = BoxAt(uniform(-55, 55) * scale, uniform(-55, 55) * scale, uniform(0, 8) * scale,
                               uniform(0, 8) * scale);
        ASSERT_EQ(m.Met(q), m.Expected(q)) << "round " << round;
        ASSERT_EQ(m.index.size(), m.in.size());
    }
    EXPECT_GE(sides.size(), 3u);  // the cell side followed the boxes
    // Everything out: nothing met, and it fills again.
    while (!m.in.empty()) m.Remove(m.in.begin()->first);
    EXPECT_TRUE(m.Met(BoxAt(-1e6f, -1e6f, 2e6f, 2e6f)).empty());
    m.Place(1, BoxAt(0, 0, 1, 1));
    EXPECT_EQ(m.Met(BoxAt(0.5f, 0.5f, 1, 1)), std::vector<Collider2D*>{Who(1)});
}

TEST(TriggerIndexTest, ABoxThatIsNotFiniteIsTriedByEveryQuery) {
    IndexModel m;
    m.Place(0, BoxAt(0, 0, 1, 1));
    const float inf = std::numeric_limits<float>::infinity();
    b2AABB endless;
    endless.lowerBound.Set(-inf, -inf);
    endless.upperBound.Set(inf, inf);
    m.Place(1, endless);
    EXPECT_EQ(m.Met(BoxAt(10, 10, 1, 1)), std::vector<Collider2D*>{Who(1)});
    EXPECT_EQ(m.Met(BoxAt(0, 0, 1, 1)), (std::vector<Collider2D*>{Who(0), Who(1)}));
    m.Remove(1);
    EXPECT_TRUE(m.Met(BoxAt(10, 10, 1, 1)).empty());
}

}  // namespace
