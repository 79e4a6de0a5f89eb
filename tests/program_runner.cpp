#include "program_runner.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::string make_temp_folder() {
    char pattern[] = "/tmp/frq_ratio_test_XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string make_trace_folder() {
    const std::string folder = make_temp_folder();
    write_file(folder + "/resp.txt", "10 1\n20 3\n30 5\n");
    write_file(folder + "/exc.txt", "15 1\n25 2\n");
    return folder;
}

void remove_folder(const std::string& folder) { std::filesystem::remove_all(folder); }

void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

namespace {

[[noreturn]] void exec_program() {
    if (const char* windows_exe = std::getenv("FRQ_RATIO_WINDOWS_EXE")) {
        execlp("wine", "wine", windows_exe, static_cast<char*>(nullptr));
    } else {
        execl(FRQ_RATIO_PATH, "frq_ratio", static_cast<char*>(nullptr));
    }
    _exit(127);
}

int exit_status_of(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Standard output and error are text on Windows: each line feed arrives as
// a carriage return and a line feed.
std::string without_carriage_returns(const std::string& written) {
    std::string text;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!(written[i] == '\r' && i + 1 < written.size() && written[i + 1] == '\n')) text += written[i];
    }
    return text;
}

}  // namespace

bool testing_windows_program() { return std::getenv("FRQ_RATIO_WINDOWS_EXE") != nullptr; }

int run_redirected(const std::string& folder, const std::string& input_path, const std::string& output_path) {
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        if (chdir(folder.c_str()) != 0) _exit(126);
        const int in = open(input_path.c_str(), O_RDONLY);
        const int out = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(125);
        close(in);
        close(out);
        exec_program();
    }
    return exit_status_of(pid);
}

program_run run_program(const std::string& folder, const std::string& answers) {
    std::signal(SIGPIPE, SIG_IGN);  // the program may stop reading early
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) throw std::runtime_error("pipe failed");
    // A file, not a pipe: read once the program has ended, it cannot fill up.
    std::FILE* const errors = std::tmpfile();
    if (errors == nullptr) throw std::runtime_error("tmpfile failed");
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();  // no controlling terminal: the key wait must not block
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        dup2(fileno(errors), 2);
        close(to_child[0]);
        close(to_child[1]);
        close(from_child[0]);
        close(from_child[1]);
        if (chdir(folder.c_str()) != 0) _exit(126);
        exec_program();
    }
    close(to_child[0]);
    close(from_child[1]);
    std::size_t sent = 0;
    while (sent < answers.size()) {
        const ssize_t n = write(to_child[1], answers.data() + sent, answers.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    close(to_child[1]);
    program_run run{"", -1, ""};
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(from_child[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(from_child[0]);
    run.exit_status = exit_status_of(pid);
    std::rewind(errors);
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, errors)) > 0;) run.errors.append(buffer, n);
    std::fclose(errors);
    if (testing_windows_program()) {
        run.output = without_carriage_returns(run.output);
        run.errors = without_carriage_returns(run.errors);
    }
    return run;
}
