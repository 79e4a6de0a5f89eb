#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/key_sequence.hpp"
#include "platform/key_wait.hpp"

namespace {

// How long the rest of an escape sequence may take to arrive; a lone
// Escape key sends nothing more.
constexpr int sequence_gap_ms = 50;

// What a signal handler needs to put the terminal back, and to switch it
// again after a stop.
volatile std::sig_atomic_t switched_terminal = -1;
termios saved_mode;
termios waiting_mode;

// Puts the switched terminal in the given mode, if one is switched.
void set_terminal_mode(const termios& mode) {
    if (switched_terminal >= 0) tcsetattr(switched_terminal, TCSANOW, &mode);
}

extern "C" void restore_terminal_and_end(int signal_number) {
    set_terminal_mode(saved_mode);
    // The handler was installed to reset itself: once it returns, the
    // signal, still pending, ends the process as it would have.
    raise(signal_number);
}

extern "C" void restore_terminal_and_stop(int signal_number) {
    const int saved_errno = errno;
    set_terminal_mode(saved_mode);
    struct sigaction ours {};
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(signal_number, &stop, &ours);
    raise(signal_number);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);  // stops here until continued
    sigaction(signal_number, &ours, nullptr);
    set_terminal_mode(waiting_mode);
    errno = saved_errno;
}

// Signals whose default action does not end the process: they need not
// put the terminal back (SIGKILL and SIGSTOP cannot be caught at all).
bool leaves_process_running(int signal_number) {
    switch (signal_number) {
        case SIGKILL:
        case SIGSTOP:
        case SIGCHLD:
        case SIGCONT:
        case SIGURG:
        case SIGWINCH:
        case SIGTTIN:
        case SIGTTOU:
            return true;
        default:
            return false;
    }
}

// Each signal's handling before the wait replaced it.
struct signal_handling {
    bool replaced[NSIG];
    struct sigaction previous[NSIG];
};

// For every signal that ends the process (SIGPIPE among them: a reader of
// standard output that quits ends the program during the prompt's flush),
// and for SIGTSTP, a handler that puts the terminal back first. What the
// program was started to ignore stays ignored: under nohup a hang-up must
// not end the wait.
void install_handlers(signal_handling& handled) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (int s = 1; s < NSIG; ++s) {
        handled.replaced[s] = false;
        if (leaves_process_running(s)) continue;
        if (sigaction(s, nullptr, &handled.previous[s]) != 0 || handled.previous[s].sa_handler == SIG_IGN) continue;
        const bool stop = s == SIGTSTP;
        action.sa_handler = stop ? restore_terminal_and_stop : restore_terminal_and_end;
        action.sa_flags = stop ? 0 : SA_RESETHAND;
        // Fails for the signals the C library keeps for itself.
        handled.replaced[s] = sigaction(s, &action, nullptr) == 0;
    }
}

void restore_handlers(const signal_handling& handled) {
    for (int s = 1; s < NSIG; ++s) {
        if (handled.replaced[s]) sigaction(s, &handled.previous[s], nullptr);
    }
}

bool read_byte(int fd, unsigned char& byte) {
    for (;;) {
        const ssize_t got = read(fd, &byte, 1);
        if (got == 1) return true;
        if (got < 0 && errno == EINTR) continue;
        return false;
    }
}

bool byte_arrives_soon(int fd) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int ready = poll(&p, 1, sequence_gap_ms);
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0 && (p.revents & POLLIN) != 0;
    }
}

// Reads one key, the whole of its byte sequence.
void read_one_key(int fd) {
    unsigned char bytes[max_key_bytes];
    int count = 0;
    if (!read_byte(fd, bytes[count])) return;
    ++count;
    while (scan_key_bytes(bytes, count) == key_bytes::incomplete && byte_arrives_soon(fd)) {
        if (!read_byte(fd, bytes[count])) return;
        ++count;
    }
}

}  // namespace

void wait_for_key() {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode;
    if (fd < 0 || tcgetattr(fd, &mode) != 0) {
        if (fd >= 0) close(fd);
        std::fflush(stdout);
        return;
    }
    saved_mode = mode;
    static signal_handling handled;
    install_handlers(handled);

    // No line input, no echo, no signal keys (Ctrl+C is a key here), no
    // flow control. TCSANOW keeps what was typed ahead.
    waiting_mode = mode;
    waiting_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    waiting_mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
    waiting_mode.c_cc[VMIN] = 1;
    waiting_mode.c_cc[VTIME] = 0;
    switched_terminal = fd;
    const bool switched = tcsetattr(fd, TCSANOW, &waiting_mode) == 0;
    // Only now may the prompt show: a key pressed as soon as it appears
    // (Ctrl+C too) must find the terminal switched.
    std::fflush(stdout);
    if (switched) read_one_key(fd);

    tcsetattr(fd, TCSANOW, &saved_mode);
    switched_terminal = -1;
    restore_handlers(handled);
    close(fd);
}

bool key_console_available() {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    termios mode;
    const bool terminal = tcgetattr(fd, &mode) == 0;
    close(fd);
    return terminal;
}
