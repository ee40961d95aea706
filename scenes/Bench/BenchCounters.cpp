/*
 * Hands every caller the same mutable tally.
 */
#include "scenes/Bench/BenchCounters.h"

namespace bench {

ContactCounts& Counts() {
    // Zeroed on the first call; later calls keep adding.
    static ContactCounts counts;
    return counts;
}

}  // namespace bench
