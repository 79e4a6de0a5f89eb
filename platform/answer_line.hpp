#pragma once
// The line the answers are typed on, as far as the answers took it, kept
// alike on every platform: a note shows it when a name ended at a blank.
// answer_line_so_far (console_text.hpp) reads it.

#include <string>

// Adds a byte answer_byte gave; a line feed starts a new line.
void note_answer_byte(int byte);

// Takes back a byte handed back for the next answer.
void note_unread_answer_byte(int byte);

// The line so far, for a platform's own edits (bytes read ahead by a quoted
// answer, or handed back).
std::string& answer_line();
