#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graph/Multicast.h"

using namespace engine;

// A call walks the listeners present as it began, in the order they were added; what listeners
// do to the list meanwhile (remove themselves or others, add, clear) changes only later calls.
TEST(Multicast, ACallSeesTheListenersPresentAsItBeganLessThoseRemovedMeanwhile) {
    struct Case {
        const char* name;
        // What listener `who` does when called with the multicast and the ids of listeners 0..3.
        void (*act)(Multicast<int>&, std::vector<Multicast<int>::Id>&, int who, std::vector<std::string>& log);
        std::vector<std::string> first, second;  // the calls of the first and the second Invoke
    };
    const Case cases[] = {
        {"nothing", [](auto&, auto&, int, auto&) {}, {"0", "1", "2", "3"}, {"0", "1", "2", "3"}},
        {"1 removes itself",
         [](Multicast<int>& m, auto& ids, int who, auto&) {
             if (who == 1) m.Remove(ids[1]);
         },
         {"0", "1", "2", "3"},
         {"0", "2", "3"}},
        {"1 removes 2 and 0",
         [](Multicast<int>& m, auto& ids, int who, auto&) {
             if (who == 1) {
                 m.Remove(ids[2]);
                 m.Remove(ids[0]);
             }
         },
         {"0", "1", "3"},
         {"1", "3"}},
        {"0 adds a listener",
         [](Multicast<int>& m, auto&, int who, auto& log) {
             if (who == 0) m.Add([&log](int) { log.push_back("new"); });
         },
         {"0", "1", "2", "3"},
         {"0", "1", "2", "3", "new"}},
        {"2 clears and adds",
         [](Multicast<int>& m, auto&, int who, auto& log) {
             if (who == 2) {
                 m.Clear();
                 m.Add([&log](int) { log.push_back("after"); });
             }
         },
         {"0", "1", "2"},
         {"after"}},
    };
    for (const Case& c : cases) {
        Multicast<int> m;
        std::vector<std::string> log;
        std::vector<Multicast<int>::Id> ids(4);
        bool acting = true;
        for (int who = 0; who < 4; ++who)
            ids[static_cast<size_t>(who)] = m.Add([&, who](int) {
                log.push_back(std::to_string(who));
                if (acting) c.act(m, ids, who, log);
            });
        m.Invoke(7);
        EXPECT_EQ(log, c.first) << c.name << ": the first call";
        log.clear();
        acting = false;
        m.Invoke(7);
        EXPECT_EQ(log, c.second) << c.name << ": the next call";
    }
}

TEST(Multicast, AListenerThatRemovesItselfRunsToItsEndAndANestedCallWalksTheListOnce) {
    Multicast<int> m;
    std::vector<int> seen;
    Multicast<int>::Id self = 0;
    self = m.Add([&, text = std::string(64, 'x')](int) {
        m.Remove(self);
        seen.push_back(static_cast<int>(text.size()));  // its captures are still alive here
    });
    m.Add([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) m.Invoke(1);
    });
    m.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{64, 0, 1}));
    EXPECT_EQ(m.Count(), 1u);
}
