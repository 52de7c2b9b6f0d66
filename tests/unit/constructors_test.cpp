// The records' full constructors: a copy of the bytes with a NUL after them, or none after
// "malloc". The test is linked with malloc wrapped, so that it can make an allocation fail and
// fill fresh memory with a byte that is not NUL, which shows a NUL that was never written.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lookup/query_form.h"
#include "lookup/result_entry.h"

namespace {

int allocations_before_failure = -1;  // -1: none fails
constexpr unsigned char fresh_byte = 0xa5;

}  // namespace

extern "C" void *__real_malloc(size_t size);

extern "C" void *__wrap_malloc(size_t size) {
    if (allocations_before_failure == 0) {
        errno = ENOMEM;
        return nullptr;
    }
    if (allocations_before_failure > 0) --allocations_before_failure;
    void *memory = __real_malloc(size);
    if (memory != nullptr) std::memset(memory, fresh_byte, size);
    return memory;
}

namespace {

using namespace std::string_literals;

// The source holds more bytes than are taken and no NUL after them: only length bytes count.
struct CopyCase {
    std::string source;
    int32_t length;
    int32_t head_length;
};

const CopyCase copy_cases[] = {
    {"cat", 3, 1},
    {"cats", 3, 3},
    {"", 0, 0},
    {"x", 0, 0},
    {"ca\0t\0"s, 4, 2},
    {"caf\xc3\xa9\tcoffee\n", 12, 5},
    {std::string(8192, 'w'), 8191, 99},
};

TEST(QueryFormFrom, CopiesTheBytesAndAddsANul) {
    for (const CopyCase &c : copy_cases) {
        QueryForm *form = query_form_from(c.source.data(), c.length);
        ASSERT_NE(form, nullptr) << c.source;
        EXPECT_EQ(std::string(form->text, form->length), c.source.substr(0, c.length));
        EXPECT_EQ(form->text[c.length], '\0') << c.source;
        EXPECT_NE(form->text, c.source.data());
        EXPECT_EQ(form->exact, 1);
        EXPECT_EQ(form->next, nullptr);
        query_form_free(form);
    }
}

TEST(ResultEntryFrom, CopiesTheBytesAndAddsANul) {
    for (const CopyCase &c : copy_cases) {
        ResultEntry *entry = result_entry_from(c.source.data(), c.length, c.head_length);
        ASSERT_NE(entry, nullptr) << c.source;
        EXPECT_EQ(std::string(entry->text, entry->length), c.source.substr(0, c.length));
        EXPECT_EQ(entry->text[c.length], '\0') << c.source;
        EXPECT_NE(entry->text, c.source.data());
        EXPECT_EQ(entry->head_length, c.head_length);
        EXPECT_EQ(entry->next, nullptr);
        result_list_free(entry);
    }
}

// Either allocation may fail, the record's or its text's.
TEST(FullConstructors, ReportMallocAndGiveNoneWhenAnAllocationFails) {
    const std::string report = "malloc: "s + std::strerror(ENOMEM) + "\n";
    for (const int allocations : {0, 1}) {
        testing::internal::CaptureStderr();
        allocations_before_failure = allocations;
        const QueryForm *form = query_form_from("cat", 3);
        allocations_before_failure = allocations;
        const ResultEntry *entry = result_entry_from("cat", 3, 3);
        allocations_before_failure = -1;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), report + report) << allocations;
        EXPECT_EQ(form, nullptr) << allocations;
        EXPECT_EQ(entry, nullptr) << allocations;
    }
}

}  // namespace
