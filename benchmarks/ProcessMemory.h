// This process's memory as the kernel and the allocator see it, for the benchmarks' memory
// counters (Linux: /proc/self and glibc's allocator statistics).
#pragma once

#include <cstddef>

namespace ProcessMemory {

std::size_t Resident();      // resident set now, in bytes
std::size_t PeakResident();  // the highest resident set since the last ResetPeak, in bytes
void ResetPeak();            // starts PeakResident afresh from the resident set now
std::size_t HeapInUse();     // bytes the allocator has handed out and not yet taken back
void ReleaseFreeHeap();      // gives the allocator's free pages back, so Resident counts use

} // namespace ProcessMemory
