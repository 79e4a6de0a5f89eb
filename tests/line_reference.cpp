#include "line_reference.hpp"

text_position reference_position(const std::string& text, std::uint64_t offset) {
    std::int64_t line = 1;
    std::uint64_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            ++line;
            line_start = i + 2;
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    // A place on the LF of a CR LF: the line already began before it.
    if (line_start > offset) line_start = offset;
    return {line, static_cast<std::int64_t>(offset - line_start) + 1};
}

std::string with_line_ends_shown(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return out;
}
