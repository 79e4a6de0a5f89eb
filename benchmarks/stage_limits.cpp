// What this machine allows each stage of a whole run, without any number
// work: reading the two input files' bytes, the kernel's first touch of the
// tables' 32 MB (small pages, then large ones), writing a 32 MB result, and
// emptying such a result as the next run does.
// The conversions and the rendering have benchmarks of their own. Each
// figure is the best of five, with that try's user and system time and page
// faults, measured in the process itself.
// Usage: stage_limits RESPONSE EXCITATION FOLDER_FOR_A_SCRATCH_FILE
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t table_bytes = 32u << 20;
constexpr std::size_t block = 1u << 20;

struct figures {
    double wall = 1e300;
    double user = 0;
    double system = 0;
    long faults = 0;
};

double seconds_of(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

template <typename Stage>
figures best_of_five(Stage stage) {
    figures best;
    for (int attempt = 0; attempt < 5; ++attempt) {
        rusage before{};
        rusage after{};
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        if (!stage()) {
            std::perror("stage_limits");
            std::exit(1);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        getrusage(RUSAGE_SELF, &after);
        if (wall < best.wall) {
            best = {wall, seconds_of(after.ru_utime) - seconds_of(before.ru_utime),
                    seconds_of(after.ru_stime) - seconds_of(before.ru_stime),
                    (after.ru_minflt + after.ru_majflt) - (before.ru_minflt + before.ru_majflt)};
        }
    }
    return best;
}

void print(const char* stage, const figures& f) {
    std::printf("%-44s %.4f s  user %.4f s  sys %.4f s  %6ld faults\n", stage, f.wall, f.user, f.system, f.faults);
}

// The bytes as the reader gets them: read() in large blocks, from the page
// cache.
bool read_bytes(const char* name, std::vector<char>& buffer) {
    const int fd = open(name, O_RDONLY);
    if (fd < 0) return false;
    ssize_t got = 0;
    while ((got = read(fd, buffer.data(), buffer.size())) > 0) {
    }
    close(fd);
    return got == 0;
}

// Fresh memory, each page written once, as reading the tables does.
bool touch_fresh_memory(bool large_pages) {
    void* const memory =
        mmap(nullptr, table_bytes + (2u << 20), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    // Aligned to 2 MB, so that every page can be a large one.
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    char* const start = reinterpret_cast<char*>((address + (2u << 20) - 1) & ~std::uintptr_t{(2u << 20) - 1});
    if (large_pages) madvise(start, table_bytes, MADV_HUGEPAGE);
    for (std::size_t i = 0; i < table_bytes; i += 4096) start[i] = 1;
    return munmap(memory, table_bytes + (2u << 20)) == 0;
}

bool write_result(const std::string& name, const std::vector<char>& text) {
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    for (std::size_t written = 0; written < table_bytes; written += block) {
        if (write(fd, text.data(), block) != static_cast<ssize_t>(block)) return false;
    }
    return close(fd) == 0;
}

// The earlier result emptied as a run does when one follows another: the
// file just written (its pages still dirty or being written back) cut to
// nothing. Only the cut is timed.
bool empty_written_result(const std::string& name, const std::vector<char>& text, double& seconds) {
    if (!write_result(name, text)) return false;
    const int fd = open(name.c_str(), O_WRONLY);
    if (fd < 0) return false;
    const auto start = std::chrono::steady_clock::now();
    const bool emptied = ftruncate(fd, 0) == 0;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return close(fd) == 0 && emptied;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: stage_limits RESPONSE EXCITATION FOLDER_FOR_A_SCRATCH_FILE\n");
        return 2;
    }
    std::vector<char> buffer(block);
    std::memset(buffer.data(), '1', buffer.size());
    print("reading both files' bytes (read, 1 MB blocks)",
          best_of_five([&] { return read_bytes(argv[1], buffer) && read_bytes(argv[2], buffer); }));
    print("first touch of 32 MB, small pages", best_of_five([] { return touch_fresh_memory(false); }));
    print("first touch of 32 MB, large pages asked", best_of_five([] { return touch_fresh_memory(true); }));
    const std::string scratch = std::string(argv[3]) + "/stage_limits_result.txt";
    print("writing 32 MB to a new file (1 MB writes)", best_of_five([&] { return write_result(scratch, buffer); }));
    double best = 1e300;
    for (int attempt = 0; attempt < 5; ++attempt) {
        double seconds = 0;
        if (!empty_written_result(scratch, buffer, seconds)) {
            std::perror("stage_limits");
            return 1;
        }
        if (seconds < best) best = seconds;
    }
    std::printf("%-44s %.4f s\n", "emptying a 32 MB result just written", best);
    std::remove(scratch.c_str());
    return 0;
}
