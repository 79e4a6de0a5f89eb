#include "same_bytes.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

namespace {

// A line as it stands in the output, line feed included, in C's escapes.
std::string shown(std::string_view line) {
    std::string text = "\"";
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            text += '\\';
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (byte < 0x20 || byte >= 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            text += hex;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

// The line of `bytes` that starts at `start`, its line feed included.
std::string_view line_at(std::string_view bytes, std::size_t start) {
    if (start >= bytes.size()) return "(the end)";
    const std::size_t feed = bytes.find('\n', start);
    return bytes.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed + 1 - start);
}

}  // namespace

::testing::AssertionResult same_bytes(std::string_view expected, std::string_view actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    const auto at = static_cast<std::size_t>(
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first - expected.begin());
    const std::size_t line_start = expected.rfind('\n', at == 0 ? std::string_view::npos : at - 1);
    const std::size_t start = at == 0 || line_start == std::string_view::npos ? 0 : line_start + 1;
    const auto line = std::count(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(start), '\n') + 1;
    return ::testing::AssertionFailure() << "the outputs differ first on line " << line << " (byte " << at
                                         << "; expected " << expected.size() << " bytes, got " << actual.size()
                                         << ")\n  expected: " << shown(line_at(expected, start))
                                         << "\n  got:      " << shown(line_at(actual, start));
}
