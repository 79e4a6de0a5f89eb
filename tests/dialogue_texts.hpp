#pragma once
// The dialogue's texts as the tests expect them on standard output, typed
// out here byte for byte rather than taken from the program, so that a
// changed byte in the program fails the tests.

#include <string>

// Inline, so that each is set up before any case table of a test that
// includes this header is built from it.
inline const std::string greeting =
    "\n\n frq_ratio  ver 1.2 \n October 29, 2003\n"
    " Credits: written for the engineers who measure what shakes.\n"
    "\n\n This program divides a response function by an input function. \n"
    "\n Each program must have two columns: frequency (Hz) & amplitude. \n";
// The two input prompts and the blank lines after their answers.
inline const std::string name_prompts =
    "\n\n Enter the name of the response file. \n"
    "\n Enter the name of the excitation file. \n"
    "\n\n";
inline const std::string output_prompt = "\n\n\n Enter the name of the output file. \n";
inline const std::string press_any_key = "\n Press any key to exit.\n\n";

std::string opened(const std::string& name);
std::string failed_to_open(const std::string& name);
std::string closing(const std::string& name);

// Both tables' statistics: point counts as typed, frequencies as rendered
// in 12 columns.
std::string statistics(const std::string& response_count, const std::string& response_first,
                       const std::string& response_last, const std::string& excitation_count,
                       const std::string& excitation_first, const std::string& excitation_last);

// Standard output after the name prompts of a run whose inputs opened and
// whose result was written: the open checks, the output prompt, the
// statistics given and the closing texts.
std::string opened_and_reported(const std::string& response, const std::string& excitation, const std::string& result,
                                const std::string& stats);

// The whole of standard output of such a run.
std::string successful_run(const std::string& response, const std::string& excitation, const std::string& result,
                           const std::string& stats);
