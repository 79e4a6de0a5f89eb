#include "thread_starvation.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace {

void* wait_on_pipe(void* fd) {
    char c;
    (void)read(*static_cast<int*>(fd), &c, 1);
    return nullptr;
}

long mapped_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

}  // namespace

bool starve_threads(thread_starvation& starvation, long room) {
    const auto most = static_cast<rlim_t>(mapped_bytes() + room);
    const rlimit limit{most, most};
    if (setrlimit(RLIMIT_AS, &limit) != 0 || pipe(starvation.hold) != 0) return false;
    // Stacks of threads that have ended (earlier tests) are kept for new
    // threads: waiting threads take them all first.
    for (pthread_t t;
         starvation.holders.size() < 64 && pthread_create(&t, nullptr, wait_on_pipe, &starvation.hold[0]) == 0;) {
        starvation.holders.push_back(t);
    }
    starvation.limited = starvation.holders.size() < 64;
    return true;
}

void end_starvation(thread_starvation& starvation) {
    close(starvation.hold[1]);
    for (pthread_t t : starvation.holders) pthread_join(t, nullptr);
}
