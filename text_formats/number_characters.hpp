#pragma once
// The characters of a spectrum file's grammar, and the shapes a failed
// attempt at a number takes: the one place the scan, the reader, the count
// of the first lines' numbers and the notes ask, so that a change to the
// grammar is one edit. The character tests are inline: the scan runs on
// them. The notes put the shapes into words; here they only have names.

#include <string_view>

#include "platform/white_space.hpp"

// The digit's value, and 10 or more for a byte that is no digit: one
// compare tells both.
constexpr unsigned digit_value(int c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'}; }

constexpr bool is_digit(int c) { return digit_value(c) < 10; }

// The signs of a number and of its exponent.
constexpr bool is_sign(int c) { return c == '+' || c == '-'; }

constexpr char decimal_point = '.';

// An exponent letter counts only after a digit of the mantissa.
constexpr bool is_exponent_letter(int c) { return c == 'e' || c == 'E'; }

// Any character a number's text may hold, in whatever order: a field of
// them that holds a digit looks like a number to the eye.
constexpr bool is_number_character(int c) {
    return is_digit(c) || is_sign(c) || c == decimal_point || is_exponent_letter(c);
}

// The first letter of a word: an ASCII letter.
constexpr bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where a failed attempt that stopped at `stopped` began, the bytes before
// it from `begin` on: a lone sign or point it took, standing after white
// space or at `begin`, is part of what stands there; otherwise the attempt
// is taken to begin where it stopped.
const char* failed_attempt_start(const char* begin, const char* stopped);

// What stands where an attempt at a number failed, as what usually puts
// it there.
enum class failed_attempt_shape {
    utf8_byte_order_mark,           // at the file's start
    utf16_text,                     // a UTF-16 byte-order mark at the file's start, or a NUL byte
    comment,                        // '#', '%' or '!', or ';' or '*' at a line's start
    decimal_commas_and_semicolons,  // a comma on a line that holds a semicolon too: "10,5;1,2"
    decimal_comma,                  // "10,5 1": a comma between digits, another number after a blank
    comma_after_number,             // "10,1"
    semicolon_after_number,         // "10;1"
    inf_or_nan,                     // in any case of letters
    words,                          // a header or other words, or a quoted one: "Frequency (Hz)","SPL"
    lone_sign_or_point,             // a sign or decimal point with no digit behind it
    other,                          // anything else that is no number
};

// The shape of the bytes from where an attempt failed on (as far as they
// are at hand, line ends and all): `at_file_start` when they are the
// file's first, `at_line_start` when a line starts with them.
failed_attempt_shape shape_of_failed_attempt(std::string_view bytes, bool at_file_start, bool at_line_start);

// Whether a complex value stands where an attempt failed, as Python and
// numpy write one: "(1.5+2.3j)", "(1.5e+00+-2.3e+00j)" (numpy's savetxt),
// "(1.5-2.3i)"; or the "j" that ends "1.5+2.3j" or "2.3j", the reader having
// taken the number before it (`before`, the byte just before the place).
bool is_complex_value(std::string_view bytes, unsigned char before);
