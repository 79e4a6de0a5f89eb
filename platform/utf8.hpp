#pragma once
// UTF-8 and UTF-16, for names on Windows: the console hands typed text over
// as UTF-16, the program holds names as bytes, and piped answers are
// mostly UTF-8. The lead-byte rules serve the key wait too.

#include <string>
#include <string_view>

// Bytes a UTF-8 character takes, from its first byte: 1 to 4, or 0 for a
// byte no well-formed character starts with (a continuation byte, 0xc0 and
// 0xc1, which only start overlong forms, and 0xf5 to 0xff, beyond U+10FFFF).
int utf8_length(unsigned char first);

// Whether the byte continues a character rather than starting one.
bool is_utf8_continuation(unsigned char b);

// The UTF-16 units of well-formed UTF-8; false (and units unspecified)
// when the bytes are not. A surrogate written on its own as three bytes
// counts as well-formed: that is how utf16_to_utf8 keeps a lone one.
bool utf8_to_utf16(std::string_view bytes, std::u16string& units);

// The first unit of a surrogate pair.
bool is_high_surrogate(char32_t unit);

// UTF-8 of UTF-16 units. A pair of surrogates gives four bytes; a lone
// surrogate, which a console can deliver, gives three instead of being
// lost.
std::string utf16_to_utf8(std::u16string_view units);
