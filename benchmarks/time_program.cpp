// Runs a program with the given text on standard input and no terminal,
// once to warm up and then several times; prints the best wall time with
// that run's user and system time and page faults (on a virtual machine a
// fault costs microseconds), and the largest peak memory.
// Given a peer, runs the two in turn (peer, program, peer, ...) and prints
// the peer's figures and the median of the pairs' ratios too: on a shared
// machine whose speed drifts, only runs side by side compare.
// Usage: time_program RUNS FOLDER ANSWERS PROGRAM [PEER]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct one_run {
    double seconds;
    rusage usage;
};

// False when the program could not run or failed.
bool run_once(const char* program, const char* folder, const std::string& answers, one_run& out) {
    int to_child[2];
    if (pipe(to_child) != 0) return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(to_child[0], 0);
        close(to_child[0]);
        close(to_child[1]);
        // Standard error too: the notes on the benchmark's own files are no
        // figures.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (chdir(folder) != 0) _exit(126);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    const bool given = write(to_child[1], answers.data(), answers.size()) == static_cast<ssize_t>(answers.size());
    close(to_child[1]);
    int status = 0;
    out.usage = rusage{};
    wait4(pid, &status, 0, &out.usage);
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!given || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: run failed with status %d\n", program, status);
        return false;
    }
    return true;
}

struct figures {
    one_run best{1e300, {}};
    long peak_kb = 0;
    std::vector<double> seconds;
};

void count(const one_run& run, figures& f) {
    if (run.seconds < f.best.seconds) f.best = run;
    f.peak_kb = std::max(f.peak_kb, run.usage.ru_maxrss);
    f.seconds.push_back(run.seconds);
}

void print(const figures& f) {
    const auto time_of = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    const rusage& u = f.best.usage;
    std::printf("%.3f s  user %.3f s  sys %.3f s  %6ld faults  %.1f MB\n", f.best.seconds, time_of(u.ru_utime),
                time_of(u.ru_stime), u.ru_minflt + u.ru_majflt, static_cast<double>(f.peak_kb) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: time_program RUNS FOLDER ANSWERS PROGRAM [PEER]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char* const folder = argv[2];
    const std::string answers = argv[3];
    const char* const program = argv[4];
    const char* const peer = argc == 6 ? argv[5] : nullptr;
    figures own;
    figures other;
    // The first round creates the result file; every later one, as a user's
    // second run, finds it there and empties it.
    for (int round = -1; round < runs; ++round) {
        one_run run{};
        if (peer != nullptr) {
            if (!run_once(peer, folder, answers, run)) return 1;
            if (round >= 0) count(run, other);
        }
        if (!run_once(program, folder, answers, run)) return 1;
        if (round >= 0) count(run, own);
    }
    print(own);
    if (peer == nullptr) return 0;
    print(other);
    std::vector<double> ratios;
    for (std::size_t i = 0; i < own.seconds.size(); ++i) ratios.push_back(other.seconds[i] / own.seconds[i]);
    std::sort(ratios.begin(), ratios.end());
    std::printf("%.2f\n", ratios[ratios.size() / 2]);
    return 0;
}
