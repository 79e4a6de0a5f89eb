#include "dialogue_texts.hpp"

std::string opened(const std::string& name) { return " File: " + name + " opened. \n"; }

std::string failed_to_open(const std::string& name) {
    return "\n Failed to open file: " + name + " \n" + press_any_key;
}

std::string closing(const std::string& name) {
    return "\n\n The output text file is: \n\n  " + name + "  \n" + press_any_key;
}

std::string statistics(const std::string& response_count, const std::string& response_first,
                       const std::string& response_last, const std::string& excitation_count,
                       const std::string& excitation_first, const std::string& excitation_last) {
    return "\n\n Response Function Statistics \n"
           "\n number of points   = " +
           response_count +
           " "
           "\n starting frequency = " +
           response_first + "\n ending frequency   = " + response_last +
           " \n"
           "\n\n Excitation Function Statistics \n"
           "\n number of points   = " +
           excitation_count +
           " "
           "\n starting frequency = " +
           excitation_first + "\n ending frequency   = " + excitation_last + " \n\n";
}

std::string opened_and_reported(const std::string& response, const std::string& excitation, const std::string& result,
                                const std::string& stats) {
    return opened(response) + opened(excitation) + output_prompt + stats + closing(result);
}

std::string successful_run(const std::string& response, const std::string& excitation, const std::string& result,
                           const std::string& stats) {
    return greeting + name_prompts + opened_and_reported(response, excitation, result, stats);
}
