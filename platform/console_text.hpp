#pragma once
// The dialogue's own text traffic, the platform's way: the answers read
// from standard input, and what the user typed written back.

#include <string>

// The next byte of the answers on standard input; EOF once input ends.
int answer_byte();

// Hands back the byte answer_byte just gave: the next call returns it.
void unread_answer_byte(int byte);

// Writes text the user typed (a name) to standard output, so that it reads
// there as it was typed.
void write_typed(const std::string& text);

// Writes a note to standard error, so that it reads there as typed (the
// names in it).
void write_note_text(const std::string& text);
