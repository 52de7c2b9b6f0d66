// Reads through zlib, which takes a file that is not gzip as plain bytes and a cut one as
// ending early: both are errors where the name promises gzip.
#include "dict/sources/data_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dict/common/report.h"

namespace {

bool names_gzip(const std::string &path) {
    return path.ends_with(".dz") || path.ends_with(".gz");
}

// The offset counts bytes after decompression, since position grows by what read_data hands out.
// Z_ERRNO means the cause is in errno, so nothing that may change errno should run before this.
int report_read_error(DataStream &stream, int code, const char *message) {
    const auto at = static_cast<unsigned long long>(stream.position);
    if (code == Z_ERRNO) {
        report("%s: offset %llu: %s", stream.path.c_str(), at, std::strerror(errno));
    } else if (code == Z_MEM_ERROR) {
        report("%s: %s", stream.path.c_str(), out_of_memory_text);
    } else {
        report("%s: the gzip data is damaged or truncated after %llu bytes (%s)",
               stream.path.c_str(), at, message);
    }
    return -1;
}

}  // namespace

bool open_data(DataStream &stream, const std::string &path) {
    stream.path = path;
    stream.compressed = names_gzip(path);
    stream.position = 0;
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (descriptor >= 0 && fstat(descriptor, &status) == 0) {
        // For a gzip file this is the compressed size, so claims_fit compares articles with it
        // only when the file is plain.
        stream.regular = S_ISREG(status.st_mode);
        stream.file_bytes = stream.regular ? static_cast<uint64_t>(status.st_size) : 0;
        // Cleared so that a null from gzdopen with errno still 0 can be reported as out of memory.
        errno = 0;
        stream.file = gzdopen(descriptor, "rb");
    }
    if (stream.file != nullptr) return true;
    const int error = errno;
    // gzdopen takes over the descriptor only on success; errno is saved first because close may
    // change it.
    if (descriptor >= 0) close(descriptor);
    report("%s: %s", path.c_str(), error != 0 ? std::strerror(error) : out_of_memory_text);
    return false;
}

int read_data(DataStream &stream, char *buffer, unsigned size) {
    const int got = gzread(stream.file, buffer, size);
    int code = Z_OK;
    const char *message = gzerror(stream.file, &code);
    // A truncated gzip stream can also give 0 bytes, so 0 is the end only with Z_OK.
    if (got < 0 || (got == 0 && code != Z_OK)) return report_read_error(stream, code, message);
    // Asked after the first gzread, once zlib has seen the header, and before position moves on.
    if (stream.position == 0 && stream.compressed && gzdirect(stream.file) == 1) {
        report("%s: not gzip data, though its name ends in %s", stream.path.c_str(),
               stream.path.substr(stream.path.rfind('.')).c_str());
        return -1;
    }
    stream.position += got;
    return got;
}

void close_data(DataStream &stream) {
    // gzclose also closes the descriptor given to gzdopen.
    if (stream.file != nullptr) gzclose(stream.file);
    stream.file = nullptr;
}
