#pragma once
// Opening the program's files, the platform's way.

#include <cstddef>
#include <cstdio>
#include <string>

// Opens an existing file for reading as bytes (no line-end translation),
// without denying other readers or writers. A folder is no input file:
// nullptr then, as when the file cannot be opened.
std::FILE* open_input_file(const std::string& name);

// Creates the file, or empties it, for writing as bytes: the result file
// writes its own line ends. Does not deny other readers or writers.
std::FILE* create_result_file(const std::string& name);

// Whether the name designates, by any path, the file open as the stream.
bool names_open_file(const std::string& name, std::FILE* open_file);

// Whether the stream is a regular file or a pipe: a result written there
// would mix with, or wait on, what else goes through it.
bool is_file_or_pipe(std::FILE* stream);

// Whether the stream is a regular file: reading it leaves every other
// stream as it was, even one open on the same file.
bool is_regular_file(std::FILE* stream);

// Whether the stream is a console (terminal).
bool is_console(std::FILE* stream);

// Longer names than this cannot be opened or created; an answer need not
// be read any further.
std::size_t longest_file_name();
