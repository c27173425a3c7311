#pragma once
// Counts every operator new of the benchmark process, so a benchmark can report its heap
// allocations per iteration next to its time.
#include <cstdint>

namespace alloccount {

// Allocations made by this process so far.
uint64_t Count();

}  // namespace alloccount
