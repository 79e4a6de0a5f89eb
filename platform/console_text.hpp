#pragma once
// The dialogue's own text traffic, the platform's way: the answers read
// from standard input, and what the user typed written back.

#include <cstddef>
#include <string>

// The next byte of the answers on standard input; EOF once input ends.
int answer_byte();

// Hands back the byte answer_byte just gave: the next call returns it.
void unread_answer_byte(int byte);

// Called once an answer has opened with a double quote. On Windows, where
// no file name holds one, Explorer's drag-and-drop and "Copy as path" put
// names in double quotes: there the answer runs to the next double quote on
// the same line, blanks included, and that is the name, quotes left out.
// Returns false, with nothing read, when no such quote comes within
// `longest` bytes on that line, and always on POSIX, where a double quote
// is part of a name like any other character.
bool quoted_answer(std::string& name, std::size_t longest);

// Writes text the user typed (a name) to standard output, so that it reads
// there as it was typed.
void write_typed(const std::string& text);

// Writes a note to standard error, so that it reads there as typed (the
// names in it).
void write_note_text(const std::string& text);
