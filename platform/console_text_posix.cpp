#include <cstdio>

#include "platform/console_text.hpp"

// Names are bytes here: they go out exactly as they came in.

int answer_byte() { return std::getchar(); }

void unread_answer_byte(int byte) { std::ungetc(byte, stdin); }

bool quoted_answer(std::string&, std::size_t) { return false; }

void write_typed(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void write_note_text(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }
