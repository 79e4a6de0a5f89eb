#pragma once
// For a forked child that must find no second thread to be had: its address
// space cut to what is mapped now and a little room, and the thread stacks
// the C library keeps for reuse taken by threads that wait.

#include <pthread.h>

#include <vector>

struct thread_starvation {
    int hold[2];  // the waiting threads end when the write end closes
    std::vector<pthread_t> holders;
    bool limited;  // the limit stopped a thread from starting
};

// False when the limit could not be set; `room` bytes stay for buffers.
bool starve_threads(thread_starvation& starvation, long room);
void end_starvation(thread_starvation& starvation);
