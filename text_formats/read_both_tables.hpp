#pragma once
// Both input tables read at once where the machine has a second core: the
// excitation file on a thread of its own while the response file is read.

#include <cstdio>

#include "text_formats/spectrum_table.hpp"

// The same tables as read_spectrum_table(response_input, response), then
// read_spectrum_table(excitation_input, excitation): each stream and table
// is touched by one reading only. Where no second thread can be started,
// there is only one core, or either stream is no regular file (a pipe named
// twice), the two are read one after the other.
void read_both_tables(std::FILE* response_input, spectrum_table& response, std::FILE* excitation_input,
                      spectrum_table& excitation);
