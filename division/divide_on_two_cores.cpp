#include "division/divide_on_two_cores.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <thread>

#include "division/divide_spectra.hpp"
#include "platform/debug_assert.hpp"
#include "platform/large_pages.hpp"
#include "platform/second_thread.hpp"

namespace {

// Excitation points divided before their lines are rendered. Each run's
// lines are rendered in two parts, the first by this thread and the second
// by a second one, each into a text buffer of its own, two of each so that
// one run's text is written while the next is rendered. The second thread
// also hands the run before to the result, as this one divides the next run
// meanwhile, and then helps divide that next run (run_claims). The buffers
// are sized for the longest lines, but only the pages written are ever
// touched. Halves: the division here and the writing there weigh about the
// same (measured against shares of 6 to 11 sixteenths for the second
// thread, halves and less were the fastest).
constexpr std::int32_t run_points = 16384;
constexpr std::int32_t second_share_most = run_points / 2;
// Rounding the second share down leaves this thread one point more.
constexpr std::int32_t first_share_most = run_points - second_share_most + 1;

std::int32_t second_share(std::int32_t found) { return found / 2; }

// The run of excitation points from `first` on.
std::int32_t run_end(std::int32_t first, std::int32_t last) {
    return last - first < run_points ? last + 1 : first + run_points;
}

// A run's excitation points are divided from both ends, a chunk at a time:
// from the front by this thread, as the pass on one core divides them, and
// from the back by the second thread, ahead (take_ahead), once the rest of
// its step is done. So where the division is slow (a response that
// descends) each thread takes about half, and where the second thread is
// busy writing and rendering it takes little or nothing: neither waits for
// the other. Only the time depends on who takes what, never the bytes.
constexpr std::int32_t chunk_points = 512;

// The points of the next run not yet taken, guarded by `lock`: this thread
// takes from `front` on up to `front_end`, the second one from `back` down
// to `back_end`, until the two meet. Each may take the whole run, or, where
// a caller fixes the split, only its own part.
struct run_claims {
    std::mutex lock;
    std::int32_t front = 0;
    std::int32_t front_end = 0;
    std::int32_t back = 0;
    std::int32_t back_end = 0;
};

// The next chunk from the front: false when none is left.
bool take_front(run_claims& claims, std::int32_t& first, std::int32_t& end) {
    const std::lock_guard<std::mutex> hold(claims.lock);
    const std::int32_t limit = std::min(claims.front_end, claims.back);
    if (claims.front >= limit) return false;
    first = claims.front;
    end = std::min(limit, first + chunk_points);
    claims.front = end;
    return true;
}

// The next chunk from the back: false when none is left.
bool take_back(run_claims& claims, std::int32_t& first, std::int32_t& end) {
    const std::lock_guard<std::mutex> hold(claims.lock);
    const std::int32_t limit = std::max(claims.back_end, claims.front);
    if (claims.back <= limit) return false;
    end = claims.back;
    first = std::max(limit, end - chunk_points);
    claims.back = first;
    return true;
}

// What every step divides with, read only.
struct pass_input {
    const spectrum_table* response;
    const spectrum_table* excitation;
    const division_plan* plan;
};

// An excitation point divided ahead: the response point that gave it a
// value (-1: none) and the ratio.
struct ahead_point {
    double ratio;
    std::int32_t k;
};

// The next run, to divide from the back: its points from run_first on, from
// where the search stood as it began, which lies at or before the true
// search start of every point of the run.
struct ahead_work {
    run_claims* claims = nullptr;  // none: no run to divide
    std::int32_t run_first = 0;
    std::int32_t search_start = 0;
    ahead_point* points = nullptr;  // one per point of the run
};

void divide_ahead(const pass_input& in, const ahead_work& work) {
    if (work.claims == nullptr) return;
    for (std::int32_t first = 0, end = 0; take_back(*work.claims, first, end);) {
        FRQ_DEBUG_ASSERT(first >= work.run_first && end - work.run_first <= run_points);
        std::int32_t search_start = work.search_start;
        for (std::int32_t j = first; j < end; ++j) {
            ahead_point& p = work.points[j - work.run_first];
            const bool found = divide_point(*in.response, *in.plan, search_start, in.excitation->frequency[j],
                                            in.excitation->amplitude[j], p.ratio);
            p.k = found ? search_start : -1;
        }
    }
}

// Excitation points first to end divided here, their values appended to
// `points`, those that give no line counted.
void divide_here(const pass_input& in, std::int32_t first, std::int32_t end, std::int32_t& search_start,
                 result_point* points, std::int32_t& found, unmatched_points& unmatched) {
    const spectrum_table& excitation = *in.excitation;
    for (std::int32_t j = first; j < end; ++j) {
        const double f = excitation.frequency[j];
        double ratio;
        if (divide_point(*in.response, *in.plan, search_start, f, excitation.amplitude[j], ratio)) {
            points[found++] = {f, ratio};
        } else {
            count_unmatched(*in.response, f, excitation.amplitude[j], unmatched);
        }
    }
}

// Points first to end divided ahead, taken as the pass divides them here.
// Each chunk's search ahead began at or before the true search start, and
// stays so: a search start never moves back. So a point that found no value
// ahead finds none here either; one whose value came from a response point
// at or past the true search start has the same value here (no point in
// between passed a test), and both searches then stand at that point; one
// whose value came from before it is divided again.
void take_ahead(const pass_input& in, const ahead_work& work, std::int32_t first, std::int32_t end,
                std::int32_t& search_start, result_point* points, std::int32_t& found, unmatched_points& unmatched) {
    FRQ_DEBUG_ASSERT(work.search_start <= search_start);
    const spectrum_table& excitation = *in.excitation;
    for (std::int32_t j = first; j < end; ++j) {
        const ahead_point& p = work.points[j - work.run_first];
        if (p.k >= search_start) {
            points[found++] = {excitation.frequency[j], p.ratio};
            search_start = p.k;
        } else if (p.k < 0) {
            count_unmatched(*in.response, excitation.frequency[j], excitation.amplitude[j], unmatched);
        } else {
            divide_here(in, j, j + 1, search_start, points, found, unmatched);
        }
    }
}

// Rendered lines waiting to be written: a part of a run.
struct rendered_part {
    const char* text = nullptr;
    std::size_t bytes = 0;
};

// One step of the second thread's work: the run before handed to the
// result, both parts in order, then the second part of this run rendered,
// then the next run divided from the back until the two threads meet.
// Whichever thread takes it does the same, so the bytes never depend on it.
struct share_work {
    rendered_part first_before;
    rendered_part second_before;
    const result_point* points = nullptr;
    std::int32_t count = 0;
    char* text = nullptr;  // second_share_most lines at the most
    std::size_t rendered_bytes = 0;
    ahead_work ahead;
};

std::size_t render_lines(const result_point* points, std::int32_t count, char* text) {
    std::size_t used = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t length = render_result_line(points[i], text + used);
        FRQ_DEBUG_ASSERT(length <= longest_result_line);
        used += length;
    }
    return used;
}

// Only one thread at a time does a step, and the other touches neither
// `out` nor the step's buffers meanwhile.
void do_share_work(share_work& work, result_writer& out, const pass_input& in) {
    write_result_text(out, work.first_before.text, work.first_before.bytes);
    write_result_text(out, work.second_before.text, work.second_before.bytes);
    // The buffer holds second_share_most lines of longest_result_line
    // bytes: the share fits while both hold.
    FRQ_DEBUG_ASSERT(work.count >= 0 && work.count <= second_share_most);
    work.rendered_bytes = render_lines(work.points, work.count, work.text);
    divide_ahead(in, work.ahead);
}

// The hand-over of one step, guarded by `lock`:
//
//   pending started  state                          next step, by whom
//   false   false    idle (the last step done)      hand_over: pending        (this thread)
//   true    false    handed over, not begun         second_thread_work:
//                                                   started                   (second thread)
//                                                   take_done: idle, the step
//                                                   done here                 (this thread)
//   true    true     being done                     second_thread_work: idle  (second thread)
//
// take_done waits only in the third state, so this thread never waits for
// a thread that has not begun. `finished` ends the second thread once
// nothing is pending; it is set after the last take_done. `work` and `out`
// belong to the thread that has set `started`, or took the step back, until
// the state is idle again.
struct share_hand_over {
    std::mutex lock;
    std::condition_variable changed;
    share_work work;
    result_writer* out = nullptr;
    const pass_input* in = nullptr;
    bool pending = false;   // a step is handed over and not yet done
    bool started = false;   // the second thread is doing it
    bool finished = false;  // no more steps will come
};

void second_thread_work(share_hand_over& share) {
    std::unique_lock<std::mutex> hold(share.lock);
    for (;;) {
        share.changed.wait(hold, [&] { return (share.pending && !share.started) || share.finished; });
        if (!share.pending) return;
        share.started = true;
        hold.unlock();
        do_share_work(share.work, *share.out, *share.in);
        hold.lock();
        share.pending = false;
        share.started = false;
        share.changed.notify_all();
    }
}

// Returns once the step handed over last is done: by the second thread, or
// here when that thread has not begun on it (its core busy with other
// work), so that this thread never waits for a thread that does not run.
void take_done(share_hand_over& share) {
    std::unique_lock<std::mutex> hold(share.lock);
    if (share.pending && !share.started) {
        share.pending = false;
        hold.unlock();
        do_share_work(share.work, *share.out, *share.in);
        return;
    }
    share.changed.wait(hold, [&] { return !share.pending; });
}

void hand_over(share_hand_over& share, const share_work& work) {
    {
        const std::lock_guard<std::mutex> hold(share.lock);
        share.work = work;
        share.pending = true;
    }
    share.changed.notify_all();
}

// The pass's buffers in one block on large pages: the two runs of points
// and the four text buffers, each thread's part of two runs. On small pages
// each page written would cost a fault (hundreds in a pass); only the large
// pages touched are ever given, as the lines seldom near their longest.
struct alignas(large_page_alignment) division_buffers {
    result_point points[2][run_points];
    char first[2][first_share_most * longest_result_line];
    char second[2][second_share_most * longest_result_line];
    ahead_point ahead[run_points];
};

// Reserved only when `wanted`; nullptr without the memory. Given back
// when the pass ends.
struct division_block {
    division_buffers* buffers = nullptr;
    explicit division_block(bool wanted) {
        void* const block = wanted ? reserve_zeroed_block(sizeof(division_buffers)) : nullptr;
        if (block != nullptr) buffers = new (block) division_buffers;
    }
    ~division_block() {
        if (buffers != nullptr) release_block(buffers, sizeof(division_buffers));
    }
    division_block(const division_block&) = delete;
    division_block& operator=(const division_block&) = delete;
};

}  // namespace

void divide_on_two_cores(const spectrum_table& response, const spectrum_table& excitation, result_writer& out,
                         unmatched_points& unmatched, std::int32_t fixed_ahead) {
    share_hand_over share;
    share.out = &out;
    std::thread second;
    // Two runs of points: the second thread renders from one while the
    // next run is divided into the other. Without the memory, or the
    // thread, every line is rendered here.
    const division_block block(std::thread::hardware_concurrency() >= 2 && excitation.last_index >= run_points);
    if (block.buffers != nullptr) second = second_thread_if_given(second_thread_work, std::ref(share));
    if (!second.joinable()) {
        divide_spectra(response, excitation, out, unmatched);
        return;
    }
    const division_plan plan = plan_division(response);
    const pass_input in{&response, &excitation, &plan};
    share.in = &in;
    std::int32_t search_start = 0;
    int run = 0;
    // The run before's two parts, rendered and not yet written.
    rendered_part first_before;
    rendered_part second_before;
    const std::int32_t last = excitation.last_index;
    // This run's points that the second thread divides from the back.
    run_claims claims;
    ahead_work ahead;
    for (std::int32_t first = 0; first <= last; first += run_points, run ^= 1) {
        const std::int32_t end = run_end(first, last);
        division_buffers& buffers = *block.buffers;
        result_point* const found_points = buffers.points[run];
        std::int32_t found = 0;
        // The first run is divided here whole; each later one from the
        // front until the threads meet.
        if (first == 0) {
            divide_here(in, first, end, search_start, found_points, found, unmatched);
        } else {
            for (std::int32_t a = 0, b = 0; take_front(claims, a, b);) {
                divide_here(in, a, b, search_start, found_points, found, unmatched);
            }
        }
        // The step before has written the run before last, rendered the
        // run before's second part and divided from the back; the buffers
        // this run uses are free, and every point of it is taken.
        take_done(share);
        if (first != 0) take_ahead(in, ahead, claims.back, end, search_start, found_points, found, unmatched);
        second_before = {share.work.text, share.work.rendered_bytes};
        const std::int32_t here = found - second_share(found);
        FRQ_DEBUG_ASSERT(here >= 0 && here <= first_share_most);
        // The next run, open to both threads from where the search stands
        // now (the second thread is between steps: no lock needed).
        ahead = {};
        if (end <= last) {
            const std::int32_t next_end = run_end(end, last);
            claims.front = end;
            claims.back = next_end;
            if (fixed_ahead < 0) {
                claims.front_end = next_end;
                claims.back_end = end;
            } else {
                const std::int32_t split = next_end - std::min(fixed_ahead, next_end - end);
                claims.front_end = split;
                claims.back_end = split;
            }
            ahead = {&claims, end, search_start, buffers.ahead};
        }
        hand_over(share,
                  {first_before, second_before, found_points + here, found - here, buffers.second[run], 0, ahead});
        first_before = {buffers.first[run], render_lines(found_points, here, buffers.first[run])};
    }
    take_done(share);
    write_result_text(out, first_before.text, first_before.bytes);
    write_result_text(out, share.work.text, share.work.rendered_bytes);
    {
        const std::lock_guard<std::mutex> hold(share.lock);
        share.finished = true;
    }
    share.changed.notify_all();
    second.join();
}

void divide_on_two_cores(const spectrum_table& response, const spectrum_table& excitation, result_writer& out,
                         unmatched_points& unmatched) {
    divide_on_two_cores(response, excitation, out, unmatched, -1);
}

void divide_on_two_cores(const spectrum_table& response, const spectrum_table& excitation, result_writer& out) {
    unmatched_points ignored;
    divide_on_two_cores(response, excitation, out, ignored);
}
