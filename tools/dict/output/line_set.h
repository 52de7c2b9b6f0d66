// The lines of the dictionary being built: made from entries, converted, cut, sorted, unique.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dict/common/codeset.h"
#include "dict/common/kept_bytes.h"
#include "dict/common/report.h"
#include "dict/common/text_fold.h"
#include "dict/output/line_runs.h"

constexpr char cut_mark[] = "...";
// The most bytes a dictionary may have, unless --max-output gives another limit.
constexpr int64_t default_max_output_bytes = int64_t{4} << 30;

// Where an entry came from, for messages: "FILE: line 12" or "FILE: offset 4096". The article
// of a dictd or StarDict entry lies in a data file of its own.
struct EntryPlace {
    const char *file;
    const char *unit;
    int64_t position;
    const char *data_file = nullptr;
    int64_t data_offset = 0;
};

// A file that was read, so that the output never replaces one.
struct InputFile {
    std::string path;
    dev_t device;
    ino_t inode;
};

struct LineSet {
    KeptBytes line_bytes;
    std::vector<std::string_view> lines;  // of line_bytes, without their newlines
    Conversion *conversion = nullptr;     // none: the lines stay in UTF-8
    int64_t entries = 0;
    int64_t cut = 0;
    int64_t left_out = 0;             // entries without a headword the lookup can find
    int64_t invalid_bytes = 0;        // not UTF-8 in a source, left out
    int64_t replaced_characters = 0;  // not in the target codeset, written as "?"
    int64_t other_headword_keys = 0;  // index keys that name another word than their article
    WarningCounts warnings;
    std::vector<InputFile> inputs;
    LineRuns runs;  // lines sorted out of memory, when they may be
    int64_t max_output_bytes = default_max_output_bytes;
    int64_t made_bytes = 0;   // of every line made, newlines counted
    size_t memory_bytes = 0;  // held by the lines in memory
    int64_t written_lines = 0;
    int64_t written_bytes = 0;
    std::string fault;  // why no more lines are taken, once they cannot go on
};

// start_only: only the start of the definition was read, so the line is cut whatever its length.
enum class DefinitionRead { whole, start_only };
// lowered: the ASCII letters of the headword are lowered, as the lookup lowers a selection's;
// as_spelled: an article's own spelling, whose capitals tell a noun from a verb.
enum class HeadwordCase { lowered, as_spelled };

// Adds the line for one entry; the source text is UTF-8. Once the lines would pass the set's
// limit, or a run of them cannot be written, the set keeps its fault and takes no more.
void add_entry(LineSet &set, const EntryPlace &place, std::string_view headword,
               std::string_view definition, Braces braces,
               DefinitionRead read = DefinitionRead::whole,
               HeadwordCase headword_case = HeadwordCase::lowered);
// Keeps a line made apart from an entry, such as the line of an inflected form.
void add_line(LineSet &set, std::string_view line);
// Why a set past its limit takes no more lines, after the source or output it is told of.
std::string over_limit_text(int64_t max_output_bytes);
// Whether a source that holds whole_bytes gave all of them.
DefinitionRead definition_read(size_t read_bytes, size_t whole_bytes);
// Notes a file that a reader opened.
void note_input(LineSet &set, const std::string &path);
// Byte order, each line once, as the lookup needs it.
void sort_lines(LineSet &set);
int64_t output_bytes(const LineSet &set);
