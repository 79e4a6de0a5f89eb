#include "platform/answer_line.hpp"

#include <cstdio>

#include "platform/console_text.hpp"

namespace {

std::string line_so_far;  // the bytes given since the last line end

}  // namespace

void note_answer_byte(int byte) {
    if (byte == '\n') {
        line_so_far.clear();
    } else if (byte != EOF) {
        line_so_far += static_cast<char>(byte);
    }
}

void note_unread_answer_byte(int byte) {
    if (byte != EOF && byte != '\n' && !line_so_far.empty()) line_so_far.pop_back();
}

std::string& answer_line() { return line_so_far; }

const std::string& answer_line_so_far() { return line_so_far; }
