#pragma once
// Lines as an editor shows them, plainly: the reference for where the
// program counts a place to stand.

#include <cstdint>
#include <string>

struct text_position {
    std::int64_t line;    // from 1
    std::int64_t column;  // from 1
};

// The line and column of `offset` in `text`, splitting the text into lines
// left to right at CR LF, CR and LF, CR LF taken first.
text_position reference_position(const std::string& text, std::uint64_t offset);

// The text with CR and LF written as \r and \n, for failure messages.
std::string with_line_ends_shown(const std::string& text);
