// Preloaded into the program by the tests: a file whose reads fail after a
// number of bytes, as on a flaky share or USB stick. The file is the one
// whose path ends in "/" and FRQ_TEST_FAILING_FILE; the reads fail with EIO
// once FRQ_TEST_FAILING_AFTER bytes of it were read. And a file that cannot
// be emptied, as one only appended to: ftruncate of the file named so by
// FRQ_TEST_UNTRUNCATABLE fails with EPERM. And a disk that fails one way,
// then another: the first fwrite to the file named by FRQ_TEST_FAILING_WRITES
// fails with EIO, every later fwrite or fflush of it with ENOSPC.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int tracked_files = 1024;
unsigned long long bytes_read[tracked_files];

bool names_file(int fd, const char* name) {
    if (name == nullptr || fd < 0 || fd >= tracked_files) return false;
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    const std::size_t length = std::strlen(name);
    return static_cast<std::size_t>(n) > length && std::strcmp(path + n - length, name) == 0 &&
           path[n - length - 1] == '/';
}

bool is_failing_file(int fd) { return names_file(fd, std::getenv("FRQ_TEST_FAILING_FILE")); }

// Bytes the file may still give; once none are left the descriptor is
// replaced by one whose every read fails with EIO (memory at address 0).
unsigned long long allowance(int fd) {
    const unsigned long long after = std::strtoull(std::getenv("FRQ_TEST_FAILING_AFTER"), nullptr, 10);
    if (bytes_read[fd] < after) return after - bytes_read[fd];
    const int failing = open("/proc/self/mem", O_RDONLY);
    if (failing >= 0) {
        dup2(failing, fd);
        close(failing);
    }
    return 0;
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    if (!is_failing_file(fd)) return real(fd, buffer, count);
    const unsigned long long left = allowance(fd);
    const ssize_t got = real(fd, buffer, left != 0 && left < count ? left : count);
    if (got > 0) bytes_read[fd] += static_cast<unsigned long long>(got);
    return got;
}

extern "C" size_t fread(void* buffer, size_t size, size_t count, FILE* stream) {
    static const auto real = next<size_t (*)(void*, size_t, size_t, FILE*)>("fread");
    const int fd = fileno(stream);
    if (size != 1 || !is_failing_file(fd)) return real(buffer, size, count, stream);
    // Up to the allowance first, then the rest from the failing descriptor.
    const unsigned long long left = allowance(fd);
    const size_t first = left < count ? static_cast<size_t>(left) : count;
    size_t got = real(buffer, 1, first, stream);
    bytes_read[fd] += got;
    if (got == first && got < count) {
        allowance(fd);
        got += real(static_cast<char*>(buffer) + got, 1, count - got, stream);
    }
    return got;
}

namespace {

int failed_writes = 0;

bool fails_writes(FILE* stream) { return names_file(fileno(stream), std::getenv("FRQ_TEST_FAILING_WRITES")); }

}  // namespace

extern "C" size_t fwrite(const void* buffer, size_t size, size_t count, FILE* stream) {
    static const auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (!fails_writes(stream)) return real(buffer, size, count, stream);
    errno = failed_writes++ == 0 ? EIO : ENOSPC;
    return 0;
}

extern "C" int fflush(FILE* stream) {
    static const auto real = next<int (*)(FILE*)>("fflush");
    if (stream == nullptr || !fails_writes(stream)) return real(stream);
    errno = ENOSPC;
    ++failed_writes;
    return EOF;
}

extern "C" int ftruncate(int fd, off_t length) {
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    if (!names_file(fd, std::getenv("FRQ_TEST_UNTRUNCATABLE"))) return real(fd, length);
    errno = EPERM;
    return -1;
}
