#pragma once
// The characters of a name as the user typed it, for the wide Windows
// functions.

#include <string>

// Answers typed at the console are held as UTF-8. Piped answers are bytes:
// UTF-8 where they are well-formed UTF-8, otherwise text in the console's
// input code page (the ANSI code page when there is no console).
std::wstring typed_name_characters(const std::string& name);
