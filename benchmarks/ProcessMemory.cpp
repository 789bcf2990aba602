/*
 * Reports this process's memory from the Linux /proc files and glibc's allocator statistics. For a
 * peak, call ResetPeak before the work and PeakResident after it; calling ReleaseFreeHeap before
 * Resident keeps freed but retained pages out of the count.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace ProcessMemory {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::size_t StatusBytes(const std::string &name)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    std::size_t kilobytes = 0;
    while (status >> key) {
        if (key == name + ":" && status >> kilobytes)
            return kilobytes * 1024;
        // Skips the rest of a line whose key does not match, and returns 0 if no line carries the
        // name.
        status.ignore(4096, '\n');
    }
    return 0;
}

} // namespace

std::size_t Resident()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t residentPages = 0;
    statm >> pages >> residentPages;
    return residentPages * std::size_t(sysconf(_SC_PAGESIZE));
}

std::size_t PeakResident()
{
    return StatusBytes("VmHWM");
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Adds the bytes in use from the allocator's arenas to those held in separately mapped large
    // blocks.
    return info.uordblks + info.hblkhd;
}

void ReleaseFreeHeap()
{
    malloc_trim(0);
}

} // namespace ProcessMemory
