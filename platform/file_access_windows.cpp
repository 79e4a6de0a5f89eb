#include <io.h>
#include <share.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_access.hpp"
#include "platform/typed_name_windows.hpp"

namespace {

bool identity_of(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) {
    return h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info) != 0;
}

bool is_folder(std::FILE* f) {
    BY_HANDLE_FILE_INFORMATION info;
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    return identity_of(h, info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// Names are opened by their characters, with the wide functions: the
// narrow ones would take the bytes in the ANSI code page, where a name in
// UTF-8, or one holding characters outside that code page, names another
// file or none.

std::FILE* open_input_file(const std::string& name) {
    std::FILE* f = _wfsopen(typed_name_characters(name).c_str(), L"rb", _SH_DENYNO);
    if (f != nullptr && is_folder(f)) {
        std::fclose(f);
        errno = EISDIR;  // the reason told to the user
        _doserrno = 0;
        return nullptr;
    }
    return f;
}

// Binary: the result file writes carriage return and line feed itself, and
// text mode would double the carriage return.
std::FILE* create_result_file(const std::string& name) {
    return _wfsopen(typed_name_characters(name).c_str(), L"wb", _SH_DENYNO);
}

bool names_open_file(const std::string& name, std::FILE* open_file) {
    const HANDLE named =
        CreateFileW(typed_name_characters(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION a;
    BY_HANDLE_FILE_INFORMATION b;
    const auto opened = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(open_file)));
    const bool same = identity_of(named, a) && identity_of(opened, b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                      a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}

bool is_file_or_pipe(std::FILE* stream) {
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    const DWORD type = h == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : GetFileType(h);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

bool is_console(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

// The longest path the wide file functions accept.
std::size_t longest_file_name() { return 32767; }
