#pragma once
// Room for references to come. The first Ref to an object takes a liveness token, from the tokens
// let go before (up to 4096 are kept) or else from the heap; a scene's load tops the kept tokens up
// to kRefTokensReservedAtLoad, so the first references to the objects a level makes or meets as it
// plays (a slot, an icon, a card) take no heap memory.
#include <cstddef>

namespace engine {

inline constexpr std::size_t kRefTokensReservedAtLoad = 1024;

// Tops the kept tokens up to `count` (at most what is kept).
void ReserveRefTokens(std::size_t count);

}  // namespace engine
