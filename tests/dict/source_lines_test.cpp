// The line splitter that every reader of a source uses: line ends, kept bytes, faults, a stop.
#include "dict/common/source_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files.h"

namespace {

// Feeds small files through read_file_lines and compares the lines its callback was handed, and
// the fault it returned, with a table. Each row goes into a fresh folder, and seen flattens a
// SourceLine into one string so that whole runs compare as lists. An empty fault stands both for
// reaching the end and for a stop asked for by the callback. The second test covers paths that
// give a system error text instead.
struct LinesCase {
    const char *what;
    std::string bytes;
    LineLimits limits;
    size_t stop_after;               // lines handed over before each stops the reading
    std::vector<std::string> lines;  // kept, then the whole length, then + when a line end ended it
    std::string fault;
};

// More than the lines of any row, so the callback never asks for a stop there.
const size_t never = 100;

// With 3 bytes kept, "abcdef\n" reads "abc 6+": the length counts the bytes that were not kept,
// but not the line end.
std::string seen(const SourceLine &line) {
    return line.kept + " " + std::to_string(line.length) + (line.ended ? "+" : "");
}

TEST(SourceLines, SplitsKeepsAndStops) {
    const LinesCase cases[] = {
        {"LF ends a line", "a\nbc\n", {10, 100}, never, {"a 1+", "bc 2+"}, ""},
        {"the last line without its end", "a\nbc", {10, 100}, never, {"a 1+", "bc 2"}, ""},
        {"an empty file", "", {10, 100}, never, {}, ""},
        {"empty lines", "\n\n", {10, 100}, never, {" 0+", " 0+"}, ""},
        {"a CR stays in the line", "a\r\nb\rc\n", {10, 100}, never, {"a\r 2+", "b\rc 3+"}, ""},
        {"CR, CR LF and LF end lines",
         "a\r\nb\rc\nd\r",
         {10, 100, true},
         never,
         {"a 1+", "b 1+", "c 1+", "d 1+"},
         ""},
        {"only the kept bytes", "abcdef\nxy\n", {3, 100}, never, {"abc 6+", "xy 2+"}, ""},
        {"a longer line ends the reading",
         "ab\nabcdef\nxy\n",
         {3, 5},
         never,
         {"ab 2+"},
         "longer than 5 bytes"},
        {"each stops the reading, no fault", "a\nb\nc\n", {10, 100}, 2, {"a 1+", "b 1+"}, ""},
    };
    for (const LinesCase &c : cases) {
        TempDir dir;
        write_file(dir.file("f"), c.bytes);
        std::vector<std::string> lines;
        const std::string fault =
            read_file_lines(dir.file("f"), c.limits, [&](const SourceLine &line) {
                lines.push_back(seen(line));
                // The size is taken after the push: with stop_after 2 the second line is still
                // recorded, and the third never arrives.
                return lines.size() < c.stop_after;
            });
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(fault, c.fault) << c.what;
    }
}

TEST(SourceLines, TellsWhyAFileCannotBeRead) {
    TempDir dir;
    const auto each = [](const SourceLine &) { return true; };
    EXPECT_EQ(read_file_lines(dir.file("none"), {10, 100}, each), "No such file or directory");
    EXPECT_EQ(read_file_lines(dir.path(), {10, 100}, each), "Is a directory");
}

}  // namespace
