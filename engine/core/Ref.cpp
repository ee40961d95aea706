#include "engine/core/Ref.h"
#include "engine/core/RefReserve.h"

#include <cstddef>

namespace engine {

namespace {
// The tokens let go, for the next ones made (at most kKeptTokens; more go back to the heap).
// Plain data: at exit the kept tokens stay reachable from here.
constexpr std::size_t kKeptTokens = 4096;
LifeToken* g_freeTokens = nullptr;
std::size_t g_freeTokenCount = 0;
}  // namespace

LifeToken* LifeToken::Make(RefTarget* target) {
    LifeToken* t = g_freeTokens;
    if (!t) return new LifeToken{target, 1, nullptr};
    g_freeTokens = t->nextFree;
    --g_freeTokenCount;
    *t = LifeToken{target, 1, nullptr};
    return t;
}

void ReserveRefTokens(std::size_t count) {
    while (g_freeTokenCount < count && g_freeTokenCount < kKeptTokens) {
        auto* t = new LifeToken{nullptr, 0, g_freeTokens};
        g_freeTokens = t;
        ++g_freeTokenCount;
    }
}

void LifeToken::Free(LifeToken* t) {
    if (g_freeTokenCount >= kKeptTokens) {
        delete t;
        return;
    }
    *t = LifeToken{nullptr, 0, g_freeTokens};
    g_freeTokens = t;
    ++g_freeTokenCount;
}

}  // namespace engine
