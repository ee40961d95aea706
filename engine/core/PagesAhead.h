#pragma once
// Memory given to a range before its first writes, on a thread of its own.
//
// Writing a page of fresh memory (from `calloc` or `mmap`) for the first time costs a fault and
// the kernel's clearing of the page: a few thousand pages are milliseconds. A caller that knows a
// range will be written soon (a kept picture's room, noted a frame before it is filled) asks for
// its pages here, and the writes then find them present. The pages are taken without touching
// what they hold, so the caller may write the range while this runs.
#include <cstddef>

namespace engine::pages {

// Asks for [begin, begin + bytes) to be given memory ahead of its writes, and returns at once.
// The range must stay mapped until it is taken (or for the process's life); a full queue, or a
// kernel that cannot take pages without writing them, leaves the writes to take them as before.
// Never allocates after the first call.
void TakeAhead(void* begin, std::size_t bytes);

// Waits until every range asked for so far has been taken (or given up).
void WaitTaken();

// Ranges taken (or given up) since the process began.
std::size_t RangesTaken();

// Ranges asked for (and queued) since the process began: RangesTaken() has caught up with it when
// every one is taken. A range the full queue turned away is not counted.
std::size_t RangesAsked();

}  // namespace engine::pages
