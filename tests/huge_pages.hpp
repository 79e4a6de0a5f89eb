#pragma once
// What the system says of transparent huge pages, for the tests of what
// lies on large pages.

#include <string>

// Whether the system gives huge pages where they are asked for; if not,
// `modes` takes what it offers.
bool huge_pages_offered(std::string& modes);

// The AnonHugePages of the mapping that holds the address, in kB; -1 when
// the system tells nothing.
long huge_kb_at(const void* address);

// The blocks of 2 MB or more that the kernel has free now; -1 when it
// tells nothing. A busy kernel may have none: no huge page can be given then.
long free_huge_blocks();
