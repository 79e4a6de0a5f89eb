#pragma once
// UTF-8 and UTF-16, for names on Windows: the console hands typed text over
// as UTF-16, the program holds names as bytes, and piped answers are
// mostly UTF-8.

#include <string>
#include <string_view>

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
