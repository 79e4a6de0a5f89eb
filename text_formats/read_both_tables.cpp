#include "text_formats/read_both_tables.hpp"

#include <system_error>
#include <thread>

#include "platform/file_access.hpp"

void read_both_tables(std::FILE* response_input, spectrum_table& response, std::FILE* excitation_input,
                      spectrum_table& excitation) {
    // Two readings of one pipe (the same name given twice) at once would
    // share its bytes between them; files are read at once only when each
    // is a regular file, which no other reading moves on.
    if (std::thread::hardware_concurrency() >= 2 && is_regular_file(response_input) &&
        is_regular_file(excitation_input)) {
        std::thread second;
        // The thread library tells a refused thread only by an exception;
        // it is taken here and the tables are read one after the other.
        try {
            second =
                std::thread([excitation_input, &excitation] { read_spectrum_table(excitation_input, excitation); });
        } catch (const std::system_error&) {
        }
        if (second.joinable()) {
            read_spectrum_table(response_input, response);
            second.join();
            return;
        }
    }
    read_spectrum_table(response_input, response);
    read_spectrum_table(excitation_input, excitation);
}
