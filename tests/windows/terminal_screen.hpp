#pragma once
// What a terminal shows after a program wrote to it: the text rebuilt from
// the bytes, with the cursor movements and erasures a console makes.

#include <string>

// The lines as they read on the terminal, in UTF-8, each without trailing
// blanks (a console cannot show them), joined by line feeds, without
// trailing empty lines. An escape sequence this model does not know makes
// the result start with "unknown escape sequence", so that no comparison
// passes on a screen it could not rebuild.
std::string terminal_screen(const std::string& written);
