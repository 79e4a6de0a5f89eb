#include "frq_ratio_notes.hpp"

#include <cstdio>
#include <cstring>

#include "platform/console_text.hpp"

namespace {

const std::string prefix = "frq_ratio: ";

void add_hex(std::string& out, unsigned char byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    out += hex;
}

// Control bytes would move the cursor or ring the bell: shown as \xNN.
std::string escaped_name(const std::string& name) {
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            add_hex(out, byte);
        } else {
            out += c;
        }
    }
    return out;
}

// A few bytes of the file as they stand, up to the line's end: all but
// printable ASCII as \xNN, so that a byte-order mark or a NUL shows.
std::string excerpt(const file_place& place) {
    constexpr std::size_t shown = 24;
    std::string out;
    std::size_t i = 0;
    for (; i < place.length && i < shown; ++i) {
        const unsigned char byte = place.bytes[i];
        if (byte == '\n' || byte == '\r') break;
        if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            add_hex(out, byte);
        }
    }
    const bool line_goes_on = i < place.length ? place.bytes[i] != '\n' && place.bytes[i] != '\r' : place.more_follow;
    return "\"" + out + (line_goes_on ? "...\"" : "\"");
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// "1 point" or "3 points": the noun as the count wants it.
std::string counted(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string where(const file_place& place) {
    if (place.line == 0) return "at byte " + std::to_string(place.offset + 1);
    return "at line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_blank(unsigned char c) { return c == ' ' || c == '\t'; }

bool starts_with(const file_place& place, const char* bytes) {
    const std::size_t n = std::strlen(bytes);
    return place.length >= n && std::memcmp(place.bytes, bytes, n) == 0;
}

bool starts_without_case(const file_place& place, const char* letters) {
    const std::size_t n = std::strlen(letters);
    if (place.length < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if ((place.bytes[i] | 0x20) != static_cast<unsigned char>(letters[i])) return false;
    }
    return true;
}

// The rest of the line from the place, as far as it is at hand.
std::size_t line_length(const file_place& place) {
    std::size_t n = 0;
    while (n < place.length && place.bytes[n] != '\n' && place.bytes[n] != '\r') ++n;
    return n;
}

// A comma that stands between digits, with another number after a blank
// on the same line: "10,5 1", a decimal comma rather than a separator.
bool decimal_comma(const file_place& place) {
    const std::size_t n = line_length(place);
    std::size_t i = 1;
    if (i >= n || !is_digit(place.bytes[i])) return false;
    while (i < n && !is_blank(place.bytes[i])) ++i;
    while (i < n && is_blank(place.bytes[i])) ++i;
    return i < n && (is_digit(place.bytes[i]) || place.bytes[i] == '-' || place.bytes[i] == '+');
}

bool line_holds(const file_place& place, unsigned char c) {
    const std::size_t n = line_length(place);
    return std::memchr(place.bytes, c, n) != nullptr;
}

// What stands at the place, in the words of what usually puts it there,
// and what to do about it.
std::string cause(const file_place& place) {
    if (place.offset == 0 && starts_with(place, "\xef\xbb\xbf")) {
        return "a UTF-8 byte-order mark, invisible in most editors (save the file as UTF-8 without BOM, or as ASCII)";
    }
    const unsigned char c = place.length > 0 ? place.bytes[0] : 0;
    if ((place.offset == 0 && (starts_with(place, "\xff\xfe") || starts_with(place, "\xfe\xff"))) || c == 0) {
        return "UTF-16 text, as Windows PowerShell writes it (save the file as UTF-8 or ASCII)";
    }
    if (c == '#' || c == '%' || c == '!' || (c == ';' && place.before == 0)) {
        return "a comment (only lines of numbers can be read: delete it)";
    }
    if (c == ',') {
        if (line_holds(place, ';')) {
            return "decimal commas, with semicolons between the numbers (write decimal points, and blanks between "
                   "the numbers)";
        }
        if (decimal_comma(place)) return "a decimal comma (write decimal points)";
        return "a comma after a number (separate the numbers by blanks, not commas)";
    }
    if (c == ';') return "a semicolon after a number (separate the numbers by blanks)";
    if (starts_without_case(place, "inf") || starts_without_case(place, "nan")) {
        return "inf or nan, which are not read as numbers";
    }
    if (is_letter(c)) return "a header or other words (only numbers can be read)";
    if ((c == '+' || c == '-' || c == '.') && !(place.length > 1 && is_digit(place.bytes[1]))) {
        return "a sign or decimal point without digits";
    }
    return "text that is not a number";
}

std::string stop_note(const std::string& name, const reading_record& record, std::int32_t points) {
    return prefix + name + ": reading stopped " + where(record.stop) + ", at " + excerpt(record.stop) + ": " +
           cause(record.stop) + "; " + counted(points, "point was", "points were") +
           " read, the rest of the file is ignored.";
}

std::string amplitude_note(const std::string& name, const reading_record& record, const spectrum_table& table) {
    const std::int32_t p = record.first_failed_point;
    std::string note = prefix + name + ": point " + std::to_string(p + 1) + " (frequency " +
                       number(table.frequency[p]) + ") has no amplitude: ";
    const file_place& place = record.failed_amplitude;
    if (record.failed_at_end) {
        note += "the file ends after its frequency";
    } else if (record.end == reading_end::not_a_number && place.offset == record.stop.offset) {
        note += "reading stopped behind its frequency";
    } else {
        note += where(place) + " stands " + excerpt(place) + ", " + cause(place);
    }
    note += "; it counts with amplitude 0.";
    const std::int32_t more = record.failed_amplitudes - 1;
    if (more > 0) note += " " + counted(more, "more point has", "more points have") + " none either.";
    return note;
}

// Three or more numbers on each of the first lines: a third column that
// the reader takes as the next point's frequency.
std::string columns_note(const std::string& name, const reading_record& record) {
    if (record.lines_counted < 2) return "";
    const int numbers = record.numbers_on_line[0];
    if (numbers < 3) return "";
    for (int i = 1; i < record.lines_counted; ++i) {
        if (record.numbers_on_line[i] != numbers) return "";
    }
    return prefix + name + ": the first lines hold " + std::to_string(numbers) +
           " numbers each, but numbers are taken two at a time whatever the lines: the third on a line is read as "
           "the next point's frequency (keep only the frequency and amplitude columns).";
}

std::string limit_note(const std::string& name, const reading_record& record) {
    std::string note = prefix + name + ": only the first " + std::to_string(max_points) +
                       " points are read; the file goes on " + where(record.stop);
    if (record.next_is_number) note += " with frequency " + number(record.next_frequency);
    return note + ", and the rest is ignored (split the file).";
}

std::string fall_note(const std::string& name, spectrum_role role, const spectrum_table& table) {
    const std::int32_t k = first_descent(table);
    if (k < 0) return "";
    const std::string what_follows =
        role == spectrum_role::excitation
            ? "the search through the response never moves back, so points below a frequency already passed give no "
              "line"
            : "the response is searched in file order, so excitation points may find no value, or one between "
              "points that are not the nearest";
    return prefix + name + ": frequencies do not ascend: point " + std::to_string(k + 1) + " (" +
           number(table.frequency[k]) + " Hz) comes after point " + std::to_string(k) + " (" +
           number(table.frequency[k - 1]) + " Hz); " + what_follows + " (sort the file by frequency).";
}

std::vector<std::string> present(std::initializer_list<std::string> notes) {
    std::vector<std::string> out;
    for (const std::string& n : notes) {
        if (!n.empty()) out.push_back(n);
    }
    return out;
}

std::string with_reason(const std::string& reason) { return reason.empty() ? "." : ": " + reason + "."; }

}  // namespace

const char* const nul_in_name = "the name holds a NUL byte";
const char* const device_not_file = "it is a device, not a file";

void tell(const std::vector<std::string>& notes) {
    if (notes.empty()) return;
    std::fflush(stdout);  // the dialogue so far comes first
    for (const std::string& note : notes) write_note_text(note + "\n");
}

std::vector<std::string> reading_notes(const std::string& name, spectrum_role role, const reading_record& record,
                                       const spectrum_table& table, const second_reading& again) {
    const std::string shown = escaped_name(name);
    reading_record located = record;
    // Off the reader's path: only a file that needs a note is read again.
    if (located.end != reading_end::end_of_file) locate_place(again, located.stop);
    if (located.failed_amplitudes > 0 && !located.failed_at_end) locate_place(again, located.failed_amplitude);
    const std::int32_t points = point_count(table);
    // The third column first: it explains the notes after it.
    return present({
        columns_note(shown, located),
        located.end == reading_end::not_a_number ? stop_note(shown, located, points) : "",
        located.end == reading_end::point_limit ? limit_note(shown, located) : "",
        located.failed_amplitudes > 0 ? amplitude_note(shown, located, table) : "",
        fall_note(shown, role, table),
    });
}

std::vector<std::string> division_notes(const std::string& excitation_name, const unmatched_points& unmatched,
                                        std::int32_t excitation_points) {
    const std::int32_t none = total(unmatched);
    if (none == 0) return {};
    std::string causes;
    const auto add = [&causes](std::int32_t n, const std::string& why) {
        if (n == 0) return;
        causes += (causes.empty() ? "" : ", ") + std::to_string(n) + " " + why;
    };
    add(unmatched.outside_range, unmatched.range_known ? "outside the response's range (" + number(unmatched.lowest) +
                                                             " to " + number(unmatched.highest) + " Hz)"
                                                       : "outside the response's range (it holds no point)");
    add(unmatched.passed_over, unmatched.response_ascends
                                   ? "below a frequency the search had already passed (it never moves back)"
                                   : "inside the response's range, found by no pair of its points in file order "
                                     "(its frequencies do not ascend)");
    add(unmatched.amplitude_floor, "with an amplitude at or below 1e-50");
    return {prefix + escaped_name(excitation_name) + ": " + std::to_string(none) + " of " +
            counted(excitation_points, "point", "points") + " gave no line: " + causes + "."};
}

std::vector<std::string> open_failure_notes(const std::string& name, const std::string& reason) {
    return {prefix + escaped_name(name) + ": cannot open the file" + with_reason(reason)};
}

std::vector<std::string> create_failure_notes(const std::string& name, const std::string& reason) {
    return {prefix + escaped_name(name) + ": cannot create the result file" + with_reason(reason)};
}

std::vector<std::string> write_failure_notes(const std::string& name, const std::string& reason) {
    return {prefix + escaped_name(name) + ": cannot write the result file in full" + with_reason(reason)};
}

std::vector<std::string> key_wait_notes() {
#ifdef _WIN32
    return {prefix +
            "waiting for a key in the console window: standard output is not the console, so the prompt does not "
            "show there. Press a key to end; a run with no console at all ends without waiting."};
#else
    return {prefix +
            "waiting for a key at the terminal: standard output is not the terminal, so the prompt does not show "
            "there. Press a key to end; to run without waiting, start it with no terminal: setsid -w frq_ratio."};
#endif
}
