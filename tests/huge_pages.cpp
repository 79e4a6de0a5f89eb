#include "huge_pages.hpp"

#include <cstdint>
#include <fstream>
#include <sstream>

bool huge_pages_offered(std::string& modes) {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::getline(mode, modes);
    return modes.find("[madvise]") != std::string::npos || modes.find("[always]") != std::string::npos;
}

long huge_kb_at(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto target = reinterpret_cast<std::uintptr_t>(address);
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= target && target < to;
        } else if (inside && line.rfind("AnonHugePages:", 0) == 0) {
            return std::stol(line.substr(14));
        }
    }
    return -1;
}

long free_huge_blocks() {
    // Each line: "Node N, zone NAME" and the free blocks of order 0, 1, ...;
    // a 2 MB page is a block of order 9 on 4 kB pages.
    std::ifstream buddies("/proc/buddyinfo");
    std::string line;
    long blocks = -1;
    while (std::getline(buddies, line)) {
        std::istringstream words(line);
        std::string node, number, zone, name;
        if (!(words >> node >> number >> zone >> name)) continue;
        long count = 0;
        for (int order = 0; words >> count; ++order) {
            if (order >= 9) blocks = (blocks < 0 ? 0 : blocks) + count;
        }
    }
    return blocks;
}
