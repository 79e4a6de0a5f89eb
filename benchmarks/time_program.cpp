// Runs a program with the given text on standard input and no terminal,
// once to warm up and then several times; prints the best wall time with that run's user and system
// time and page faults (on a virtual machine a fault costs microseconds),
// and the largest peak memory.
// Usage: time_program RUNS FOLDER ANSWERS PROGRAM
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: time_program RUNS FOLDER ANSWERS PROGRAM\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string answers = argv[3];
    double best = 1e300;
    rusage best_usage{};
    long peak_kb = 0;
    // The first run creates the result file; every later one, as a user's
    // second run, finds it there and empties it.
    for (int run = -1; run < runs; ++run) {
        int to_child[2];
        if (pipe(to_child) != 0) return 1;
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            setsid();
            dup2(to_child[0], 0);
            close(to_child[0]);
            close(to_child[1]);
            // Standard error too: the notes on the benchmark's own files are
            // no figures.
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            if (chdir(argv[2]) != 0) _exit(126);
            execl(argv[4], argv[4], static_cast<char*>(nullptr));
            _exit(127);
        }
        close(to_child[0]);
        if (write(to_child[1], answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) return 1;
        close(to_child[1]);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "run failed with status %d\n", status);
            return 1;
        }
        if (run < 0) continue;
        if (seconds < best) {
            best = seconds;
            best_usage = usage;
        }
        if (usage.ru_maxrss > peak_kb) peak_kb = usage.ru_maxrss;
    }
    const auto time_of = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    std::printf("%.3f s  user %.3f s  sys %.3f s  %6ld faults  %.1f MB\n", best, time_of(best_usage.ru_utime),
                time_of(best_usage.ru_stime), best_usage.ru_minflt + best_usage.ru_majflt,
                static_cast<double>(peak_kb) / 1024);
    return 0;
}
