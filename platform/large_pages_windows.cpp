#include "platform/large_pages.hpp"

// Windows gives large pages only to programs holding the right to lock
// memory, and commits them at once, all of them: the tables stay on
// ordinary demand-zero pages there.
void prefer_large_pages(void* start, std::size_t bytes) {
    (void)start;
    (void)bytes;
}
