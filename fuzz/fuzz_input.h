// Reading a fuzz input as fields, and the check that turns a broken invariant into a finding.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void invariant_broken(const char *condition, const char *file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::abort();
}

// Aborts, so that libFuzzer keeps the input, whatever the build type.
#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : invariant_broken(#condition, __FILE__, __LINE__))

// Fields taken from the front of the input; a field past its end reads as zero bytes.
class FuzzInput {
  public:
    FuzzInput(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    size_t left() const { return size_ - taken_; }

    uint8_t byte() { return left() > 0 ? data_[taken_++] : 0; }

    uint64_t number(int bytes) {
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | byte();
        return value;
    }

    std::string bytes(size_t count) {
        if (count > left()) count = left();
        std::string taken(reinterpret_cast<const char *>(data_ + taken_), count);
        taken_ += count;
        return taken;
    }

    std::string rest() { return bytes(left()); }

  private:
    const uint8_t *data_;
    size_t size_;
    size_t taken_ = 0;
};
