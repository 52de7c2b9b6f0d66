// A data or index file read forward once: gzip (dictzip) when its name says so, else plain.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>

struct DataStream {
    gzFile file = nullptr;
    std::string path;
    bool compressed = false;  // the name ends in .dz or .gz
    uint64_t position = 0;    // bytes handed out so far
    bool regular = false;     // a regular file, not a pipe or a device
    uint64_t file_bytes = 0;  // its size, when regular
};

// Each reports a failure, naming the file, and returns false or -1.
bool open_data(DataStream &stream, const std::string &path);
// Bytes read into the buffer; 0 at the end of the data.
int read_data(DataStream &stream, char *buffer, unsigned size);
void close_data(DataStream &stream);
