// A trigger pair is found from either side: when the collider that is no trigger moves it looks
// in the world's index of triggers, when the trigger moves it looks in Box2D's broad phase. The
// same relative path, walked once by the mover and once (the other way) by the trigger, gives
// the same calls in the same order, and the ones each case expects.
#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

using Lines = std::vector<std::string>;

// A log that also acts on the zone at its owner's n-th stay: switches the zone's collider off,
// or destroys the zone.
class ZoneBreaker : public ContactLog {
public:
    ENGINE_TYPE_NAME(ZoneBreaker)
    enum Act { None, SwitchOff, DestroyZone };
    Act act = None;
    int atStay = 0, stays = 0;
    Collider2D* zone = nullptr;
    void OnTriggerStay2D(Collider2D& other) override {
        ContactLog::OnTriggerStay2D(other);
        if (++stays != atStay || !zone) return;
        if (act == SwitchOff) zone->SetEnabled(false);
        if (act == DestroyZone) Destroy(zone->gameObject());
    }
};

struct PathCase {
    const char* name;
    Vector2 zoneSize;
    std::vector<float> path;  // the mover's x less the zone's, a frame each
    bool neighbours = false;  // small triggers about, so that the index's cells are small (half a unit) beside the zone
    ZoneBreaker::Act act = ZoneBreaker::None;
    int atStay = 0;
    Lines expected;
};

struct TriggerPairSourceTest : PhysicsTest {
    // One of the two worlds of a case, at `at`: a zone and a mover, one of them walking the path.
    struct Side {
        Vector2 at;
        bool zoneWalks = false;
        Ref<GameObject> zone;
        GameObject* mover = nullptr;
        ZoneBreaker* breaker = nullptr;
        Lines log;
    };

    // The zone where the path puts it at frame k.
    Vector2 ZoneAt(const Side& s, const PathCase& c, size_t k) const {
        return s.zoneWalks ? Vector2(s.at.x - c.path[k], s.at.y) : s.at;
    }
    Vector2 MoverAt(const Side& s, const PathCase& c, size_t k) const {
        return s.zoneWalks ? s.at : Vector2(s.at.x + c.path[k], s.at.y);
    }

    void MakeZone(Side& s, const PathCase& c, size_t k) {
        GameObject& zone = Make("Zone", ZoneAt(s, c, k));
        BoxCollider2D& box = Box(zone, c.zoneSize, true);
        if (s.zoneWalks) Body(zone, RigidbodyType2D::Kinematic);
        auto& l = zone.AddComponent<ContactLog>();
        l.log = &s.log;
        l.id = "zone";
        s.zone = Ref<GameObject>(&zone);
        s.breaker->zone = &box;
    }

    void Build(Side& s, const PathCase& c) {
        if (c.neighbours)
            for (int i = 0; i < 24; ++i)
                Box(Make("Pebble", {s.at.x + 400.0f + 2.0f * static_cast<float>(i), s.at.y + 400.0f}), {0.25f, 0.25f}, true);
        s.mover = &Make("Mover", MoverAt(s, c, 0));
        Box(*s.mover, {1, 1});
        Body(*s.mover, RigidbodyType2D::Kinematic);
        s.breaker = &s.mover->AddComponent<ZoneBreaker>();
        s.breaker->log = &s.log;
        s.breaker->id = "mover";
        s.breaker->act = c.act;
        s.breaker->atStay = c.atStay;
        MakeZone(s, c, 0);
    }

    // Frame k puts the walker where the path says (a transform write: exact); a destroyed zone
    // is made again where the path puts it.
    void Walk(Side& s, const PathCase& c, size_t k) {
        if (!s.zone) {
            s.breaker->act = ZoneBreaker::None;
            MakeZone(s, c, k);
        }
        Vector2 z = ZoneAt(s, c, k), m = MoverAt(s, c, k);
        s.zone->transform().SetPosition({z.x, z.y, 0});
        s.mover->transform().SetPosition({m.x, m.y, 0});
    }
};

TEST_F(TriggerPairSourceTest, EitherSideFindsThePairAlike) {
    // (The mover was made first: its side is told first.)
    const Lines enter = {"mover TriggerEnter Zone", "zone TriggerEnter Mover"};
    const Lines stay = {"mover TriggerStay Zone", "zone TriggerStay Mover"};
    const Lines exit = {"mover TriggerExit Zone", "zone TriggerExit Mover"};
    auto lines = [](std::initializer_list<Lines> parts) {
        Lines out;
        for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const std::vector<PathCase> cases = {
        // The box of 1 x 1 against the zone's 2 x 2: edges meet at 1.5 apart.
        {"edges touching", {2, 2}, {-3.0f, -1.5f, -1.25f, 1.5f, 1.625f}, false, ZoneBreaker::None, 0,
         lines({enter, stay, stay, exit})},
        {"a long zone over many small cells", {2.5f, 0.5f}, {-2.0f, -1.5f, -0.75f, 0.0f, 0.75f, 1.5f, 2.0f}, true,
         ZoneBreaker::None, 0, lines({enter, stay, stay, stay, stay, exit})},
        {"a very large zone", {300, 300}, {-200.0f, -150.5f, 0.0f, 160.0f}, true, ZoneBreaker::None, 0,
         lines({enter, stay, exit})},
        {"a mover leaving to nowhere and back", {2, 2}, {0.0f, 0.5f, 5000.0f, 5000.0f, 0.0f}, false,
         ZoneBreaker::None, 0, lines({enter, stay, exit, enter})},
        {"the zone switched off by a stay", {2, 2}, {0.0f, 0.25f, 0.5f, 0.25f, 0.0f}, false, ZoneBreaker::SwitchOff, 2,
         lines({enter, stay, stay, exit})},
        {"the zone destroyed by a stay, a new one in its place", {2, 2}, {0.0f, 0.25f, 0.5f, 0.25f, 0.0f}, false,
         ZoneBreaker::DestroyZone, 1, lines({enter, stay, {"mover TriggerExit Zone"}, enter, stay, stay})},
    };
    float y = 0.0f;
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The two worlds of a case far apart (exact coordinates), each case far from the last.
        Side walker, standing;
        walker.at = {0.0f, y};
        standing.at = {1024.0f, y};
        standing.zoneWalks = true;
        y += 2048.0f;
        Build(walker, c);
        Build(standing, c);
        Steps(1);
        for (size_t k = 1; k < c.path.size(); ++k) {
            Walk(walker, c, k);
            Walk(standing, c, k);
            Steps(1);
        }
        EXPECT_EQ(walker.log, c.expected);
        EXPECT_EQ(standing.log, walker.log);
        for (Side* s : {&walker, &standing}) {
            if (s->zone) Destroy(*s->zone);
            Destroy(*s->mover);
        }
        Steps(1);
    }
}

// Zones in a row, each with a mover inside, and some movers that leave their zone and come back
// at other frames and in another order than they were made: the pairs that meet again are kept
// after the others, out of key order, and still every frame's calls come as exits, enters, then
// stays, each in the order the pairs' colliders were made. In one row every mover shifts a little
// every frame (every pair is tested again each frame); in the other only every other one does,
// so the pairs that stand as they were are merged with both parts of the pairs tested again.
TEST_F(TriggerPairSourceTest, PairsThatPartAndMeetAgainAreToldInTheOrderTheyWereMade) {
    constexpr int kZones = 12;
    struct Away {
        int mover, leave, back;  // away from frame `leave` to frame `back` (not inside then)
    };
    const std::vector<Away> aways = {{10, 2, 4}, {1, 2, 5}, {7, 3, 6}, {4, 3, 7}, {7, 9, 10}, {0, 9, 11}};
    auto inside = [&](int i, int frame) {
        for (const Away& a : aways)
            if (a.mover == i && frame >= a.leave && frame < a.back) return false;
        return true;
    };
    struct Row {
        const char* name;
        int shiftEvery;  // the movers i with i % shiftEvery == 0 shift every frame
    };
    const std::vector<Row> rows = {{"a", 1}, {"b", 2}};
    std::vector<std::vector<GameObject*>> movers(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const float y = 100.0f * static_cast<float>(r);
        for (int i = 0; i < kZones; ++i) {
            const std::string n = rows[r].name + std::to_string(i);
            Box(Make("Z" + n, {10.0f * static_cast<float>(i), y}), {2, 2}, true);
            GameObject& mover = Make("M" + n, {10.0f * static_cast<float>(i), y});
            Box(mover, {0.5f, 0.5f});
            Body(mover, RigidbodyType2D::Kinematic);
            Listen(mover, "m" + n);
            movers[r].push_back(&mover);
        }
    }
    for (int frame = 0; frame < 14; ++frame) {
        Lines expected;
        auto expect = [&](const char* what, bool was, bool is) {
            for (const Row& row : rows)
                for (int i = 0; i < kZones; ++i)
                    if ((frame == 0 ? false : inside(i, frame - 1)) == was && inside(i, frame) == is) {
                        const std::string n = row.name + std::to_string(i);
                        expected.push_back("m" + n + " " + what + " Z" + n);
                    }
        };
        expect("TriggerExit", true, false);
        expect("TriggerEnter", false, true);
        expect("TriggerStay", true, true);
        for (size_t r = 0; r < rows.size(); ++r)
            for (int i = 0; i < kZones; ++i) {
                const bool shifts = i % rows[r].shiftEvery == 0;
                if (!shifts && frame > 0 && inside(i, frame) == inside(i, frame - 1)) continue;  // left as it is
                const int shift = shifts ? frame % 3 : 0;
                const float x = 10.0f * static_cast<float>(i) + 0.05f * static_cast<float>(shift);
                const float y = 100.0f * static_cast<float>(r) + (inside(i, frame) ? 0.0f : 50.0f);
                movers[r][static_cast<size_t>(i)]->transform().SetPosition({x, y, 0});
            }
        log.clear();
        Steps(1);
        EXPECT_EQ(log, expected) << "frame " << frame;
    }
}

}  // namespace
