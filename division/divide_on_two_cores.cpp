#include "division/divide_on_two_cores.hpp"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "division/divide_spectra.hpp"
#include "platform/debug_assert.hpp"
#include "platform/second_thread.hpp"

namespace {

// Excitation points divided before their lines are rendered. The second
// thread renders a little more than half of the points each run gives, as
// this one also divides the next run meanwhile. Its text buffer is sized
// for the longest lines, but only the pages written are ever touched.
constexpr std::int32_t run_points = 16384;
constexpr std::int32_t second_share_most = run_points / 16 * 9;

std::int32_t second_share(std::int32_t found) { return found / 16 * 9; }

// The hand-over of one share, guarded by `lock` (rendered_bytes is 0
// whenever no rendered text waits):
//
//   pending started  state                          next step, by whom
//   false   false    idle (or rendered text waits)  hand_over: pending        (this thread)
//   true    false    handed over, not begun         render_shares: started    (second thread)
//                                                   take_rendered: idle, the
//                                                   lines rendered here       (this thread)
//   true    true     being rendered                 render_shares: idle, with
//                                                   rendered_bytes            (second thread)
//
// take_rendered waits only in the third state, so this thread never waits
// for a thread that has not begun. `finished` ends the second thread once
// nothing is pending; it is set after the last take_rendered.
struct render_share {
    std::mutex lock;
    std::condition_variable changed;
    const result_point* points = nullptr;
    std::int32_t count = 0;
    std::size_t rendered_bytes = 0;
    bool pending = false;          // a share is handed over and not yet rendered
    bool started = false;          // the second thread is rendering it
    bool finished = false;         // no more shares will come
    std::unique_ptr<char[]> text;  // second_share_most lines at the most
};

void render_shares(render_share& share) {
    std::unique_lock<std::mutex> hold(share.lock);
    for (;;) {
        share.changed.wait(hold, [&] { return (share.pending && !share.started) || share.finished; });
        if (!share.pending) return;
        share.started = true;
        const result_point* const points = share.points;
        const std::int32_t count = share.count;
        hold.unlock();
        // The buffer holds second_share_most lines of longest_result_line
        // bytes: the share fits while both hold.
        FRQ_DEBUG_ASSERT(count >= 0 && count <= second_share_most);
        std::size_t used = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::size_t length = render_result_line(points[i], share.text.get() + used);
            FRQ_DEBUG_ASSERT(length <= longest_result_line);
            used += length;
        }
        hold.lock();
        share.rendered_bytes = used;
        share.pending = false;
        share.started = false;
        share.changed.notify_all();
    }
}

// Writes the lines of the share handed over last: rendered by the second
// thread, or here when that thread has not begun on them (its core busy
// with other work), so that this thread never waits for a thread that
// does not run.
void take_rendered(render_share& share, result_writer& out) {
    std::unique_lock<std::mutex> hold(share.lock);
    if (share.pending && !share.started) {
        share.pending = false;
        const result_point* const points = share.points;
        const std::int32_t count = share.count;
        hold.unlock();
        for (std::int32_t i = 0; i < count; ++i) write_result_point(out, points[i]);
        return;
    }
    share.changed.wait(hold, [&] { return !share.pending; });
    write_result_bytes(out, share.text.get(), share.rendered_bytes);
    share.rendered_bytes = 0;
}

void hand_over(render_share& share, const result_point* points, std::int32_t count) {
    {
        const std::lock_guard<std::mutex> hold(share.lock);
        share.points = points;
        share.count = count;
        share.pending = true;
    }
    share.changed.notify_all();
}

}  // namespace

void divide_on_two_cores(const spectrum_table& response, const spectrum_table& excitation, result_writer& out,
                         unmatched_points& unmatched) {
    render_share share;
    std::thread second;
    // Two runs of points: the second thread renders from one while the
    // next run is divided into the other. Without the memory, or the
    // thread, every line is rendered here.
    std::unique_ptr<result_point[]> points;
    if (std::thread::hardware_concurrency() >= 2 && excitation.last_index >= run_points) {
        share.text.reset(new (std::nothrow) char[second_share_most * longest_result_line]);
        points.reset(new (std::nothrow) result_point[2 * std::size_t{run_points}]);
    }
    if (share.text && points) second = second_thread_if_given(render_shares, std::ref(share));
    if (!second.joinable()) {
        divide_spectra(response, excitation, out, unmatched);
        return;
    }
    division_state state = start_division(response);
    int run = 0;
    for (std::int32_t first = 0; first <= excitation.last_index; first += run_points, run ^= 1) {
        const std::int32_t end =
            excitation.last_index - first < run_points ? excitation.last_index + 1 : first + run_points;
        result_point* const found_points = points.get() + static_cast<std::ptrdiff_t>(run) * run_points;
        std::int32_t found = 0;
        for (std::int32_t j = first; j < end; ++j) {
            const double f = excitation.frequency[j];
            double ratio;
            if (divide_point(response, state, f, excitation.amplitude[j], ratio)) {
                found_points[found++] = {f, ratio};
            } else {
                count_unmatched(response, f, excitation.amplitude[j], unmatched);
            }
        }
        // The lines of the run before are complete once the second thread's
        // share of it is written; then this run's first part here, its
        // second part there.
        take_rendered(share, out);
        const std::int32_t here = found - second_share(found);
        hand_over(share, found_points + here, found - here);
        for (std::int32_t i = 0; i < here; ++i) write_result_point(out, found_points[i]);
    }
    take_rendered(share, out);
    {
        const std::lock_guard<std::mutex> hold(share.lock);
        share.finished = true;
    }
    share.changed.notify_all();
    second.join();
}

void divide_on_two_cores(const spectrum_table& response, const spectrum_table& excitation, result_writer& out) {
    unmatched_points ignored;
    divide_on_two_cores(response, excitation, out, ignored);
}
