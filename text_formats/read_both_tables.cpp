#include "text_formats/read_both_tables.hpp"

#include <thread>

#include "platform/file_access.hpp"
#include "platform/second_thread.hpp"

namespace {

void read_one(table_reading& reading) {
    read_spectrum_table(reading.input, *reading.table, reading.buffer, reading.record);
}

}  // namespace

void read_both_tables(table_reading& response, table_reading& excitation) {
    // Two readings of one pipe (the same name given twice) at once would
    // share its bytes between them; files are read at once only when each
    // is a regular file, which no other reading moves on.
    if (std::thread::hardware_concurrency() >= 2 && is_regular_file(response.input) &&
        is_regular_file(excitation.input)) {
        // Without a second thread the tables are read one after the other.
        std::thread second = second_thread_if_given([&excitation] { read_one(excitation); });
        if (second.joinable()) {
            read_one(response);
            second.join();
            return;
        }
    }
    read_one(response);
    read_one(excitation);
}
