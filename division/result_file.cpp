#include "division/result_file.hpp"

#include <cstring>

#include "platform/debug_assert.hpp"
#include "text_formats/number_rendering.hpp"

namespace {

constexpr std::size_t buffer_size = result_buffer_size;
static_assert(longest_result_line <= buffer_size);

void drain(result_writer& out) {
    if (out.used != 0 && std::fwrite(out.buffer, 1, out.used, out.stream) != out.used) out.failed = true;
    out.used = 0;
}

}  // namespace

result_writer start_result(std::FILE* stream, char* buffer) { return result_writer{stream, buffer, 0, false}; }

std::size_t render_result_line(result_point point, char* line) {
    char* p = line;
    p += render_e(point.frequency, 14, 5, p);
    *p++ = ' ';
    p += render_e(point.ratio, 14, 4, p);
    *p++ = ' ';
    *p++ = '\r';  // text lines end the same on every platform
    *p++ = '\n';
    FRQ_DEBUG_ASSERT(static_cast<std::size_t>(p - line) <= longest_result_line);
    return static_cast<std::size_t>(p - line);
}

void write_result_point(result_writer& out, result_point point) {
    if (buffer_size - out.used < longest_result_line) drain(out);
    out.used += render_result_line(point, out.buffer + out.used);
    FRQ_DEBUG_ASSERT(out.used <= buffer_size);
}

void write_result_bytes(result_writer& out, const char* bytes, std::size_t count) {
    if (buffer_size - out.used < count) drain(out);
    if (count >= buffer_size) {
        if (std::fwrite(bytes, 1, count, out.stream) != count) out.failed = true;
        return;
    }
    std::memcpy(out.buffer + out.used, bytes, count);
    out.used += count;
}

bool finish_result(result_writer& out) {
    drain(out);
    if (std::fflush(out.stream) != 0) out.failed = true;
    return !out.failed;
}
