#pragma once
// For a forked child that must find no second thread to be had: its address
// space cut to what is mapped now and a little room, and the thread stacks
// the C library keeps for reuse taken by threads that wait; and the child
// itself, run for its exit status.

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

struct thread_starvation {
    int hold[2];  // the waiting threads end when the write end closes
    std::vector<pthread_t> holders;
    bool limited;  // the limit stopped a thread from starting
};

// False when the limit could not be set; `room` bytes stay for buffers.
bool starve_threads(thread_starvation& starvation, long room);
void end_starvation(thread_starvation& starvation);

// Runs `body` in a forked child, which ends with the status the body
// returns. Gives that status, minus the signal that ended the child, or
// -1000 when no child could be had.
template <typename Body>
int status_of_child(Body body) {
    const pid_t child = fork();
    if (child < 0) return -1000;
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}
