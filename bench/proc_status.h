#pragma once
// The process's own figures from /proc/self/status, for the benches that watch memory.
#include <fstream>
#include <string>

namespace bench {

// A line of /proc/self/status (VmRSS, RssAnon, RssFile), in MB; -1 when it is missing.
inline double status_mb(const std::string& which = "VmRSS:") {
    std::ifstream f("/proc/self/status");
    std::string key;
    while (f >> key) {
        if (key == which) {
            double kb = 0;
            f >> kb;
            return kb / 1024;
        }
        std::getline(f, key);
    }
    return -1;
}

}  // namespace bench
