// How much more memory this process can take: the least of what the system has free and what
// the limits set on the process allow.
#pragma once

#include <QtGlobal>
#include <optional>

// Bytes: the least of the system's available memory (MemAvailable, without swapping), the room
// left under the address-space and data limits (RLIMIT_AS, RLIMIT_DATA) and under the memory
// limits of the control groups the process belongs to. Nothing when none of them can be told.
std::optional<qint64> AvailableMemory();
