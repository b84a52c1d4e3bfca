#pragma once
// The resident set of the running process, read from /proc/self/status, and
// a reset of its peak (VmHWM) so that a measurement starts from the idle
// size. Linux only; plain C++, so the floor program can use it without Qt.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// A "VmRSS" or "VmHWM" line of /proc/self/status in kB; -1 when unreadable.
inline long statusKb(const char *key)
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long value = -1;
    const std::size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            value = std::strtol(line + keyLength + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return value;
}

inline long residentKb()
{
    return statusKb("VmRSS");
}
inline long peakKb()
{
    return statusKb("VmHWM");
}

// Sets the peak resident set to the current one ("5" to clear_refs, Linux
// 4.0 and later), so that the peak read later is the peak of what follows.
inline bool resetPeak()
{
    std::FILE *f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool written = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && written;
}

} // namespace bench
