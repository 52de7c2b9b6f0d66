// Runs iconv over one line at a time, each line starting and ending in the initial shift state.
#include "dict/codeset.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "dict/report.h"
#include "dict/text_fold.h"

namespace {

constexpr size_t conversion_slack_bytes = 64;

// One iconv call from in into out after its first used bytes; an empty in asks for the
// bytes that return to the initial shift state. Returns errno of a failed call, else 0.
int convert_step(Conversion &conversion, std::string_view &in, std::string &out, size_t &used) {
    if (out.size() - used < in.size() + conversion_slack_bytes) {
        out.resize(used + 2 * in.size() + conversion_slack_bytes);
    }
    char *in_bytes = const_cast<char *>(in.data());
    size_t in_left = in.size();
    char *out_bytes = out.data() + used;
    size_t out_left = out.size() - used;
    const size_t result = iconv(conversion.descriptor, in_left > 0 ? &in_bytes : nullptr, &in_left,
                                &out_bytes, &out_left);
    const int error = result == static_cast<size_t>(-1) ? errno : 0;
    used = out.size() - out_left;
    in.remove_prefix(in.size() - in_left);
    if (error == E2BIG) out.resize(2 * out.size());
    return error;
}

bool is_bad_input(int error) {
    return error == EILSEQ || error == EINVAL;
}

}  // namespace

bool open_conversion(Conversion &conversion, const char *to, const char *from) {
    conversion.descriptor = iconv_open(to, from);
    conversion.to = to;
    // iconv_open fails with (iconv_t)-1.
    if (reinterpret_cast<intptr_t>(conversion.descriptor) != -1) return true;
    report_error("cannot convert from %s to %s: %s", from, to, std::strerror(errno));
    return false;
}

void close_conversion(Conversion &conversion) {
    iconv_close(conversion.descriptor);
}

std::string convert_utf8(Conversion &conversion, std::string_view utf8, int64_t &skipped) {
    std::string out;
    size_t used = 0;
    while (!utf8.empty()) {
        if (!is_bad_input(convert_step(conversion, utf8, out, used))) continue;
        const int length = utf8_character_length(utf8, 0);
        utf8.remove_prefix(length > 0 ? length : 1);
        ++skipped;
    }
    convert_step(conversion, utf8, out, used);
    out.resize(used);
    return out;
}

int64_t first_invalid_byte(Conversion &conversion, std::string_view bytes) {
    const size_t size = bytes.size();
    std::string out;
    size_t used = 0;
    while (!bytes.empty()) {
        if (!is_bad_input(convert_step(conversion, bytes, out, used))) continue;
        iconv(conversion.descriptor, nullptr, nullptr, nullptr, nullptr);
        return static_cast<int64_t>(size - bytes.size());
    }
    convert_step(conversion, bytes, out, used);
    return -1;
}
