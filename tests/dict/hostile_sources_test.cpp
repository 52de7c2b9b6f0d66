// Hostile sources and outputs, one table per reader: each row must give its error, exit 1 and
// leave the earlier dictionary as it was, with no file added beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/control_byte.h"
#include "dict/output/dictionary_file.h"
#include "fixture_files.h"
#include "process.h"

using namespace std::string_literals;

namespace {

// name, bytes: a name in .gz or .dz is written gzipped, unless it is marked "raw:"; one marked
// "zero:" is a link to /dev/zero.
using Files = std::vector<std::pair<std::string, std::string>>;
constexpr std::string_view raw_mark = "raw:";
constexpr std::string_view zero_mark = "zero:";
// A name marked "sparse:" is a file of holes as long as its bytes' decimal number says.
constexpr std::string_view sparse_mark = "sparse:";

// One well-formed dictionary line. Tests write it to the output before a run and compare
// afterwards, so a truncated, rewritten or removed file shows as a difference.
constexpr char earlier[] = "old\tline\n";
// Built with a count because a plain "\0" literal added to a std::string would be taken as an
// empty C string and add nothing.
const std::string nul(1, '\0');

// One row of a refusal table. The files are laid out in a fresh folder, the source is named to
// build as it stands, and the error only has to occur somewhere in the output, so a row may give
// just the telling part of a message.
struct HostileCase {
    const char *what;
    Files files;
    std::string source;  // given to build
    std::string error;   // found in standard error
};

// Goes through a real file because write_gzip writes to a path. The bytes come back as a string so
// that cases can cut or patch them; such a result must be laid out under a "raw:" name, or lay_out
// would compress it a second time.
std::string gzip_of(const std::string &bytes) {
    TempDir dir;
    write_gzip(dir.file("x.gz"), bytes);
    return read_file(dir.file("x.gz"));
}

std::string ifo(const std::string &settings) {
    return "StarDict's dict ifo file\nversion=2.4.2\nbookname=Test\n" + settings;
}

// The marks are tested before the extension and stripped from the name, so "zero:w.dict" makes
// w.dict. A name takes one mark only, and the bytes of a "zero:" row are ignored.
void lay_out(const TempDir &dir, const Files &files) {
    for (const auto &[name, bytes] : files) {
        if (name.starts_with(zero_mark)) {
            std::filesystem::create_symlink("/dev/zero", dir.file(name.substr(zero_mark.size())));
            continue;
        }
        if (name.starts_with(sparse_mark)) {
            const std::string path = dir.file(name.substr(sparse_mark.size()));
            write_file(path, "");
            // Growing an empty file leaves a hole, so a size such as 67108865 costs neither time
            // nor disk space to set up. The bytes must start with a decimal number, since
            // std::stoull throws otherwise.
            std::filesystem::resize_file(path, std::stoull(bytes));
            continue;
        }
        const bool raw = name.starts_with(raw_mark);
        const std::string path = dir.file(raw ? name.substr(raw_mark.size()) : name);
        // Lets a row turn a source into a folder: "w.index/x" creates the folder w.index with a
        // file x in it. For a plain name the parent is the test's own folder, which exists
        // already, so nothing happens.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!raw && (name.ends_with(".gz") || name.ends_with(".dz"))) {
            write_gzip(path, bytes);
        } else {
            write_file(path, bytes);
        }
    }
}

// Sorted so that listings taken before and after a run compare equal whatever order the folder
// gives its names in.
std::vector<std::string> sorted_names(const TempDir &dir) {
    std::vector<std::string> names = dir.names();
    std::sort(names.begin(), names.end());
    return names;
}

// Runs one row in its own folder. The earlier dictionary is written before the listing is taken,
// so the listing must come back the same: a leftover temporary adds a name, and a lost output
// removes one.
void expect_refused(const HostileCase &c) {
    TempDir dir;
    lay_out(dir, c.files);
    write_file(dir.file("out"), earlier);
    const std::vector<std::string> before = sorted_names(dir);
    const ToolRun run = run_tool(dir, {"build", c.source, "-o", "out"});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.what << "\n" << run.err;
    // Names and headwords from the sources are quoted in messages, so their control bytes must be
    // spelled out, as \x1b is in the expected errors. Newlines are let through because they end
    // the messages themselves.
    EXPECT_FALSE(std::any_of(run.err.begin(), run.err.end(),
                             [](char byte) { return byte != '\n' && is_control_byte(byte); }))
        << c.what << ": a control byte reached the terminal";
    EXPECT_EQ(read_file(dir.file("out")), earlier) << c.what;
    EXPECT_EQ(sorted_names(dir), before) << c.what;
}

}  // namespace

// The tool is given only the index; the errors name w.dict or w.dict.dz, the data found beside it.
// An error about the index names a line, one about plain data an offset.
TEST(HostileSources, DictdIndexAndData) {
    // 23 bytes long, the figure that the case of an article past the end expects as the end of the
    // data.
    const std::string dog = "dog\n  a barking animal\n";
    // A sound index line: headword, offset and size in dictd's base-64 digits, where A is 0. Cases
    // that damage only the data use it, so the index cannot be what is refused.
    const std::string index = "dog\tA\t" + dictd_number(dog.size()) + "\n";
    // The cases slice this by the gzip layout: the first 10 bytes are the fixed header, and the
    // last 8 are the checksum and the length. Replacing 4 bytes at size - 8 spoils the checksum
    // alone, and "X" followed by everything from index 1 spoils only the first magic byte.
    const std::string gzipped = gzip_of(dog);
    // The sizes pick which check answers. A claim of 1 << 40 is over the limit of 67108864 and is
    // refused as a claim; 1 << 20 is under it, so it gets as far as the data and fails at byte 23.
    // The offset 1 << 57 points into /dev/zero, which has no end to run past, so the distance to
    // be skipped is what must be refused.
    const HostileCase cases[] = {
        {"a claim past the limit",
         {{"w.index", "dog\tA\t" + dictd_number(1ull << 40) + "\n"}, {"w.dict", dog}},
         "w.index",
         "w.index: line 1: the article of \"dog\" claims 1099511627776 bytes at offset 0, more "
         "than the limit of 67108864"},
        {"a headword that sets the terminal's title",
         {{"w.index", "\x1b]2;owned\x07\tA\t" + dictd_number(1ull << 40) + "\n"}, {"w.dict", dog}},
         "w.index",
         "w.index: line 1: the article of \"\\x1b]2;owned\\x07\" claims 1099511627776 bytes"},
        {"an article past the end",
         {{"w.index", "dog\tA\t" + dictd_number(1 << 20) + "\n"}, {"w.dict", dog}},
         "w.index",
         "w.dict: offset 0: the article of \"dog\" (1048576 bytes) runs past the end of the data "
         "at 23"},
        {"a truncated dictzip",
         {{"w.index", index}, {"raw:w.dict.dz", gzipped.substr(0, gzipped.size() / 2)}},
         "w.index",
         "w.dict.dz: the gzip data is damaged or truncated"},
        {"a dictzip of its header alone",
         {{"w.index", index}, {"raw:w.dict.dz", gzipped.substr(0, 10)}},
         "w.index",
         "w.dict.dz: the gzip data is damaged or truncated"},
        {"a dictzip whose check fails",
         {{"w.index", index},
          {"raw:w.dict.dz", gzipped.substr(0, gzipped.size() - 8) + "\1\2\3\4" +
                                gzipped.substr(gzipped.size() - 4)}},
         "w.index",
         "w.dict.dz: the gzip data is damaged or truncated"},
        {"a dictzip that is not gzip",
         {{"w.index", index}, {"raw:w.dict.dz", std::string("X").append(gzipped, 1)}},
         "w.index",
         "w.dict.dz: not gzip data, though its name ends in .dz"},
        {"an index line past the limit",
         {{"w.index", std::string(300000, 'x') + "\tA\tB\n"}, {"w.dict", dog}},
         "w.index",
         "w.index: line 1: longer than 262144 bytes"},
        {"not an index line",
         {{"w.index", index + "cat\tA\n"}, {"w.dict", dog}},
         "w.index",
         "w.index: line 2: not an index line"},
        {"a source that is a folder",
         {{"w.index/x", ""}},
         "w.index",
         "w.index: line 1: Is a directory"},
        {"data that never ends",
         {{"w.index", "dog\t" + dictd_number(1ull << 57) + "\tF\n"}, {"zero:w.dict", ""}},
         "w.index",
         "w.dict: offset 144115188075855872: the article of \"dog\" lies 144115188075855872 "
         "bytes past the end of the articles before it, further than a pipe or a device is read"},
    };
    for (const HostileCase &c : cases) expect_refused(c);
}

// The .ifo is the source, and its settings decide how the index is read, so each row pairs index
// bytes with the .ifo that fits them. Offsets in these errors are where the entry starts in the
// .idx or .syn file.
TEST(HostileSources, StarDict) {
    // With idxoffsetbits=64 an entry's offset takes 8 bytes, while its size stays at 4. Rows with
    // this .ifo must therefore use big_endian(..., 8) for the offset, and rows with ifo32 use 4.
    const std::string ifo64 = ifo("idxoffsetbits=64\nsametypesequence=m\n");
    const std::string ifo32 = ifo("sametypesequence=m\n");
    // Twelve bytes: "cat", its NUL, a 4-byte offset and a 4-byte size. An entry added after it
    // starts at offset 12, as the case of an entry cut short expects. The size 5 is the length of
    // "a pet".
    const std::string entry = "cat" + nul + big_endian(0, 4) + big_endian(5, 4);
    // In the first row the offset 2^64 - 1 plus the size 2 would wrap to 1 and look like a small,
    // valid end, so the sum must be checked for overflow. The 9 MiB of NULs read as 1048576
    // entries of 9 bytes, each with an empty headword and size 0; none yields a line. In the last
    // row 3 + 5 = 8 is past the 5 bytes of data.
    const HostileCase cases[] = {
        {"an offset and size that wrap past 2^64",
         {{"w.ifo", ifo64},
          {"w.idx", "dog" + nul + big_endian(~0ull, 8) + big_endian(2, 4)},
          {"w.dict", "data\n"}},
         "w.ifo",
         "w.idx: offset 0: the article of \"dog\" claims 2 bytes at offset 18446744073709551615, "
         "ending past the largest offset a file can have"},
        {"a claim past the limit",
         {{"w.ifo", ifo32},
          {"w.idx", "dog" + nul + big_endian(0, 4) + big_endian(~0u, 4)},
          {"w.dict", "data\n"}},
         "w.ifo",
         "claims 4294967295 bytes at offset 0, more than the limit of 67108864"},
        {"an index of nothing but NULs, compressed",
         {{"w.ifo", ifo32}, {"w.idx.gz", std::string(9 << 20, '\0')}, {"w.dict", "data\n"}},
         "w.ifo",
         "out: no lines from w.ifo; nothing written"},
        {"an entry cut short",
         {{"w.ifo", ifo32}, {"w.idx", entry + "dog" + nul + "\1\2"}, {"w.dict", "a pet"}},
         "w.ifo",
         "w.idx: offset 12: the entry is cut short"},
        {"a headword without its end",
         {{"w.ifo", ifo32}, {"w.idx", std::string(300000, 'x')}, {"w.dict", "a pet"}},
         "w.ifo",
         "w.idx: offset 0: a headword longer than 262144 bytes"},
        {"a compressed index that is not gzip",
         {{"w.ifo", ifo32}, {"raw:w.idx.gz", entry}, {"w.dict", "a pet"}},
         "w.ifo",
         "w.idx.gz: not gzip data, though its name ends in .gz"},
        {"a synonym of a word the index lacks",
         {{"w.ifo", ifo32},
          {"w.idx", entry},
          {"w.syn", "kitty" + nul + big_endian(5, 4)},
          {"w.dict", "a pet"}},
         "w.ifo",
         "w.syn: offset 0: synonym \"kitty\" names word 5 of w.idx, which has 1"},
        {"a synonym cut short",
         {{"w.ifo", ifo32},
          {"w.idx", entry},
          {"w.syn", "kitty" + nul + "\0"s},
          {"w.dict", "a pet"}},
         "w.ifo",
         "w.syn: offset 0: the entry is cut short"},
        {"an .ifo line past the limit",
         {{"w.ifo", ifo32 + "description=" + std::string(300000, 'x') + "\n"},
          {"w.idx", entry},
          {"w.dict", "a pet"}},
         "w.ifo",
         "w.ifo: line 5: longer than 262144 bytes"},
        {"not an .ifo",
         {{"w.ifo", "\n"}, {"w.idx", entry}, {"w.dict", "a pet"}},
         "w.ifo",
         "w.ifo: line 1: not a StarDict .ifo file"},
        {"an index that never ends",
         {{"w.ifo", ifo32 + "idxfilesize=12\n"}, {"zero:w.idx", ""}, {"w.dict", "a pet"}},
         "w.ifo",
         "w.idx: more than the 12 bytes that the .ifo gives as its size"},
        {"an index that never ends, of no stated size",
         {{"w.ifo", ifo32}, {"zero:w.idx", ""}, {"w.dict", "a pet"}},
         "w.ifo",
         "w.idx: not a regular file, and the .ifo gives no size for it"},
        {"data that never ends",
         {{"w.ifo", ifo64},
          {"w.idx", "dog" + nul + big_endian(1ull << 57, 8) + big_endian(5, 4)},
          {"zero:w.dict", ""}},
         "w.ifo",
         "w.dict: offset 144115188075855872: the article of \"dog\" lies"},
        {"an article past the end of the data",
         {{"w.ifo", ifo32},
          {"w.idx", "dog" + nul + big_endian(3, 4) + big_endian(5, 4)},
          {"w.dict", "a pet"}},
         "w.ifo",
         "w.dict: offset 3: the article of \"dog\" (5 bytes) runs past the end of the data at 5"},
    };
    for (const HostileCase &c : cases) expect_refused(c);
}

// Memory follows the distinct entries: a compressed index that repeats two entries by the
// hundred thousand keeps two.
TEST(HostileSources, AStarDictIndexThatRepeatsItselfKeepsEachEntryOnce) {
    TempDir dir;
    // Two 10-byte entries: "a" takes byte 0 of the data, x, and "b" takes byte 1, y. Repeated
    // 200000 times they make an index of 4000000 bytes.
    const std::string two = "a" + nul + big_endian(0, 4) + big_endian(1, 4) + "b" + nul +
                            big_endian(1, 4) + big_endian(1, 4);
    std::string idx;
    for (int i = 0; i < 200000; ++i) idx += two;
    lay_out(dir, {{"w.ifo", ifo("sametypesequence=m\n")}, {"w.idx.gz", idx}, {"w.dict", "xy"}});
    const ToolRun run = run_tool(dir, {"build", "w.ifo", "-o", "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The counts show that repeats are dropped before entries are counted: 2 entries rather than
    // 400000. The 8 bytes are the two lines of 4 bytes each that the file is checked for next.
    EXPECT_EQ(run.err, "quillpop-dict: out: 1 source, 2 entries, 2 lines, 0 cut, 8 bytes\n");
    EXPECT_EQ(read_file(dir.file("out")), "a\tx\nb\ty\n");
}

// The address sanitizer reserves more address space than the limit allows.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLPOP_ADDRESS_SANITIZER
#endif
#endif
#if !defined(QUILLPOP_ADDRESS_SANITIZER) && !defined(__SANITIZE_ADDRESS__)
// Limits the tool's address space and expects the failed allocation to end in an ordinary message
// that names the source, with status 1, not in a signal.
TEST(HostileSources, AnAllocationFailureIsReportedNeverAnAbort) {
    TempDir dir;
    std::string text;
    // Grows the glossary to at least 41943040 bytes, more than the 40960000 bytes of address space
    // that the run is allowed. The numbered headwords keep the lines distinct.
    for (int i = 0; text.size() < (40 << 20); ++i) {
        text.append("w").append(std::to_string(i)).append("\t").append(200, 'x').append("\n");
    }
    write_file(dir.file("big.txt"), text);
    const ToolRun run =
        run_tool(dir, {"build", "big.txt", "-o", "out"}, {}, {"/usr/bin/prlimit", "--as=40960000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quillpop-dict: big.txt: out of memory\n");
    // No output was laid out beforehand, so the source must be the only name left: neither a
    // partial dictionary nor a temporary.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"big.txt"});
}

#endif

// However many keys share an article, memory follows one run of sorted lines, never the whole
// dictionary, and a dictionary past --max-output is refused, naming the source, before any
// of it is written.
TEST(HostileSources, ManyKeysOnOneArticleKeepMemoryBoundedAndTheOutputWithinItsLimit) {
    // 10241 bytes with its newline, longer than an output line keeps. This is why the first case
    // counts 40000 lines cut; its total of 327640000 bytes works out at 8191 bytes a line.
    const std::string article = std::string(10 << 10, 'w') + "\n";
    std::string index;
    std::string idx;
    std::string syn;
    // Builds three indexes over the same article: dictd lines, StarDict entries that all give
    // offset 0 and the full size, and synonyms that all name word 0. Each costs a few bytes a key,
    // while each key asks for a long line of output.
    for (int i = 0; i < 40000; ++i) {
        const std::string key = "w" + std::to_string(i);
        index += key + "\tA\t" + dictd_number(article.size()) + "\n";
        idx += key + nul + big_endian(0, 4) + big_endian(article.size(), 4);
        syn.append("s").append(key).append(nul).append(big_endian(0, 4));
    }
    const Files stardict = {{"w.ifo", ifo("sametypesequence=m\n")}, {"w.dict", article}};
    struct Case {
        const char *what;
        Files files;
        std::vector<std::string> arguments;
        int status;
        std::string err;  // found in standard error
    };
    // The synonym case needs an index of one word. It takes the 8 bytes of offset and size from
    // the first entry of idx, which follow "w0" and its NUL, hence substr(3, 8), and puts them
    // after the headword "w". The 64M limit is about a fifth of what the first case writes.
    const Case cases[] = {
        {"a dictd index of 40000 keys on one article",
         {{"w.index", index}, {"w.dict", article}},
         {"w.index"},
         0,
         "out: 1 source, 40000 entries, 40000 lines, 40000 cut, 327640000 bytes\n"},
        {"a compressed StarDict index of 40000 headwords on one article, past the limit",
         {stardict[0], stardict[1], {"w.idx.gz", idx}},
         {"--max-output", "64M", "w.ifo"},
         1,
         "quillpop-dict: w.ifo: the dictionary would have more than the limit of 67108864 "
         "bytes; nothing written (see --max-output)\n"},
        {"40000 StarDict synonyms of one word, past the limit",
         {stardict[0], stardict[1], {"w.idx", "w" + nul + idx.substr(3, 8)}, {"w.syn", syn}},
         {"--max-output", "64M", "w.ifo"},
         1,
         "quillpop-dict: w.ifo: the dictionary would have more than the limit of 67108864 "
         "bytes; nothing written (see --max-output)\n"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        lay_out(dir, c.files);
        write_file(dir.file("out"), earlier);
        const std::vector<std::string> before = sorted_names(dir);
        std::vector<std::string> arguments = {"build", "-o", "out"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // 256 MiB is 268435456 bytes, less than the 327640000 bytes of output in the first case,
        // so a build that held the whole dictionary in memory could not pass.
        const ToolRun run = run_tool(dir, arguments, {}, bounded_run(uint64_t{256} << 20, 30));
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
        // The message must be the last thing written, not merely occur: nothing may follow the
        // summary or the refusal.
        EXPECT_TRUE(run.err.ends_with(c.err)) << c.what << "\n" << run.err;
        EXPECT_EQ(sorted_names(dir), before) << c.what;
        if (c.status == 0) {
            // Counts the lines in the file itself, so the summary's figure is not taken on its
            // word.
            EXPECT_EQ(read_lines(dir.file("out")).size(), 40000u) << c.what;
        } else {
            EXPECT_EQ(read_file(dir.file("out")), earlier) << c.what;
        }
    }
}

// A glossary of 4 MB whose articles mark no part of speech gives every headword the forms of
// every part; weighing them all fits in a small multiple of the input. The build needs about
// 30 MB of address space, the binary and its libraries counted; when the candidates of every
// lemma were all held it needed more than 80.
TEST(HostileSources, InflectionsOfALargeGlossaryKeepMemoryBounded) {
    constexpr size_t glossary_bytes = 4 << 20;
    uint32_t seed = 1;
    // Makes a word of 3 to 10 letters from a linear congruential generator with a fixed seed, so a
    // failure can be repeated. The unsigned seed wraps at 2^32 by definition. The shift by 16
    // skips the low bits, which repeat with short periods. The first step gives 1103527590, whose
    // upper half is 16838; 16838 % 8 is 6, so the first word has 9 letters.
    const auto word = [&] {
        seed = seed * 1103515245 + 12345;
        std::string text(3 + (seed >> 16) % 8, 'a');
        for (char &letter : text) {
            seed = seed * 1103515245 + 12345;
            letter = static_cast<char>('a' + (seed >> 16) % 26);
        }
        return text;
    };
    std::string glossary;
    size_t entries = 0;
    // One headword and a definition of three words a line. The lines are counted as they are made,
    // because the number depends on the random lengths, and the count is compared with the tool's
    // summary below.
    for (; glossary.size() < glossary_bytes; ++entries) {
        glossary += word() + "\t" + word() + " " + word() + " " + word() + "\n";
    }
    TempDir dir;
    write_file(dir.file("g.txt"), glossary);
    // The 40 MiB allowed stand between the need of about 30 MB and the 80 MB of holding every
    // candidate, so the run fails if memory grows back towards the latter.
    const ToolRun run = run_tool(dir, {"build", "--inflections", "g.txt", "-o", "out"}, {},
                                 bounded_run(uint64_t{40} << 20, 60));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(std::to_string(entries) + " entries"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" for inflected forms)"), std::string::npos) << run.err;
    // More lines than entries means that inflected forms were really added; a build that skipped
    // them would keep its memory low without proving anything.
    EXPECT_GT(read_lines(dir.file("out")).size(), entries);
}

// Each of the many entries that list one long article folds only what its line keeps, and
// looks for its headword in no more of the first line than a line holds.
TEST(HostileSources, AnIndexThatAmplifiesOneLongArticleStaysCheap) {
    struct Case {
        const char *what;
        std::string piece;  // repeated to 256 KiB
    };
    // The first piece gives many short lines with braces to fold. The second gives a single line
    // of 262144 bytes with no blank at which a search or a cut could stop early.
    const Case cases[] = {
        {"lines of words", "a long article of words and {references}\n"},
        {"one line without a blank", "word"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        std::string article;
        while (article.size() < (256 << 10)) article += c.piece;
        std::string index;
        // 20000 entries of 256 KiB each stand for about 5 GB of text. Folding the whole article
        // for each entry would have to get through all of that within the 20 seconds of processor
        // time that prlimit allows.
        for (int i = 0; i < 20000; ++i) {
            index.append("w").append(std::to_string(i)).append("\tA\t");
            index.append(dictd_number(article.size())).append("\n");
        }
        lay_out(dir, {{"w.index", index}, {"w.dict", article}});
        const ToolRun run =
            run_tool(dir, {"build", "w.index", "-o", "out"}, {}, {"/usr/bin/prlimit", "--cpu=20"});
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find("20000 entries, 20000 lines, 20000 cut"), std::string::npos)
            << c.what << "\n"
            << run.err;
    }
}

// Line numbers in the errors count lines as the reader splits them.
TEST(HostileSources, Text) {
    const HostileCase cases[] = {
        {"a line past the limit",
         {{"g.txt", "cat\ta pet\ndog\t" + std::string((64 << 20) + 1, 'x') + "\n"}},
         "g.txt",
         "g.txt: line 2: longer than 67108864 bytes"},
        {"a NUL byte", {{"g.txt", "cat\ta\0pet\n"s}}, "g.txt", "g.txt: line 1: a NUL byte"},
        {"no tab",
         {{"g.txt", "cat\ta pet\r\rdog barks\r"}},
         "g.txt",
         "g.txt: line 3: no tab between headword and definition"},
        {"a headword of no-break spaces",
         {{"g.txt", "\xc2\xa0 \xe3\x80\x80\tnothing\n"}},
         "g.txt",
         "g.txt: line 1: an empty headword"},
        {"only blank lines",
         {{"g.txt", "\n \r\n\t\n"}},
         "g.txt",
         "out: no lines from g.txt; nothing written"},
        {"a folder", {{"g.txt/x", ""}}, "g.txt", "g.txt: line 1: Is a directory"},
        {"a name that clears the screen",
         {{"g\x1b[2J.txt/x", ""}},
         "g\x1b[2J.txt",
         "g\\x1b[2J.txt: line 1: Is a directory"},
    };
    for (const HostileCase &c : cases) expect_refused(c);
}

// A glossary on a pipe that never ends, as from yes, is read no further than the limit of a
// pipe or a device, in memory that follows one run of lines.
TEST(HostileSources, ATextSourceThatNeverEndsIsReadOnlyToTheLimit) {
    // Three processes share the pipe: yes writes to it, the tool opens it by name as an ordinary
    // source, and the test keeps its own descriptor.
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("g.txt").c_str(), 0600), 0);
    // Held open for reading too, so that neither end waits for the other to open it.
    const int fifo = open(dir.file("g.txt").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fifo, 0);
    SpawnSpec spec;
    spec.path = "/usr/bin/yes";
    spec.argv = {"yes", "w\t" + std::string(8000, 'x')};
    spec.stdout_fd = fifo;
    ChildProcess yes(spec);
    write_file(dir.file("out"), earlier);
    // The 512 MiB allowed are half of the 1 GiB that is read before the refusal, so the input
    // cannot be kept whole in memory.
    const ToolRun run =
        run_tool(dir, {"build", "g.txt", "-o", "out"}, {}, bounded_run(uint64_t{512} << 20, 60));
    // Closed only after the run. While it is open the pipe has a writer, so the tool can meet no
    // end of input and must stop by its own limit.
    close(fifo);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quillpop-dict: g.txt: line 134168: a pipe or a device that goes on past "
              "1073741824 bytes, more than is read of one\n");
    EXPECT_EQ(read_file(dir.file("out")), earlier);
    EXPECT_EQ(sorted_names(dir), (std::vector<std::string>{"g.txt", "out"}));
}

// The language's files are read only when they are regular files of a bounded size, and what one
// stem or one exception list may add is bounded: the build goes on without them, saying why.
TEST(HostileSources, HunspellDictionariesAndExceptionLists) {
    // Writes a Hunspell suffix group for the flag A: a header with the number of rules, then rules
    // that strip nothing (0), add x0, x1 and so on, and apply to any stem (.). A stem marked /A
    // thus gets count different forms.
    const auto rules = [](int count) {
        std::string group = "SFX A Y " + std::to_string(count) + "\n";
        for (int i = 0; i < count; ++i) group += "SFX A 0 x" + std::to_string(i) + " .\n";
        return group;
    };
    // The bound is inclusive, which makes 100001 forms, one more than the list may add. Each line
    // gives a form and then its base word.
    std::string many_forms;
    for (int i = 0; i <= 100000; ++i) many_forms += "f" + std::to_string(i) + " use\n";
    struct Case {
        const char *what;
        Files files;
        std::vector<std::string> options;
        int status;
        std::string error;  // found in standard error
    };
    // The name has the shape ll_CC, so it passes the check of the option and the build goes on to
    // look for xx_XX.aff and xx_XX.dic, which DICPATH leads to in the test's folder.
    const std::vector<std::string> italian = {"--language", "xx_XX"};
    // Trouble with a language file leaves status 0 and a message, since the glossary can still be
    // built; a bad option value gives status 2. 1001 rules put one stem just past 1000 forms. With
    // 600 rules a single stem stays below, but the same stem three times asks for 1800, so the
    // count must run across repeated stems.
    const Case cases[] = {
        {"a .dic that never ends",
         {{"xx_XX.aff", "SET UTF-8\n"}, {"zero:xx_XX.dic", ""}},
         italian,
         0,
         "xx_XX.dic: not a regular file; no lines for inflected forms"},
        {"an .aff that is a folder",
         {{"xx_XX.aff/x", ""}, {"xx_XX.dic", "1\nusare/A\n"}},
         italian,
         0,
         "xx_XX.aff: not a regular file; no lines for inflected forms"},
        {"an .aff past the limit",
         {{"sparse:xx_XX.aff", std::to_string((64 << 20) + 1)}, {"xx_XX.dic", "1\nusare/A\n"}},
         italian,
         0,
         "xx_XX.aff: larger than 67108864 bytes; no lines for inflected forms"},
        {"a stem with too many forms",
         {{"xx_XX.aff", "SET UTF-8\n" + rules(1001)}, {"xx_XX.dic", "1\nusare/A\n"}},
         italian,
         0,
         "xx_XX.dic: 1 stem makes more than 1000 forms; only the first 1000 of each are kept"},
        {"a stem repeated until its forms are too many",
         {{"xx_XX.aff", "SET UTF-8\n" + rules(600)},
          {"xx_XX.dic", "3\nusare/A\nusare/A\nusare/A\n"}},
         italian,
         0,
         "xx_XX.dic: 1 stem makes more than 1000 forms; only the first 1000 of each are kept"},
        {"a language that names a path",
         {},
         {"--language", "../../tmp/x"},
         2,
         "--language takes a Hunspell name: ll or ll_CC, such as it or pt_BR"},
        {"a language of lower-case country letters", {}, {"--language", "pt_br"}, 2, "ll_CC"},
        {"an exception list that never ends",
         {{"zero:noun.exc", ""}},
         {"--inflections"},
         0,
         "noun.exc: not a regular file; only regular inflections are added"},
        {"an exception list with too many forms",
         {{"verb.exc", many_forms}},
         {"--inflections"},
         0,
         "verb.exc: more than 100000 forms; only the first 100000 are kept"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        lay_out(dir, c.files);
        // The headword is the stem used in the .dic files, so the forms those rules make do apply
        // to this entry.
        write_file(dir.file("words.txt"), "usare\tto use\n");
        std::vector<std::string> arguments = {"build"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.insert(arguments.end(), {"words.txt", "-o", "out"});
        const ToolRun run =
            run_tool(dir, arguments, {"DICPATH=" + dir.path(), "WNSEARCHDIR=" + dir.path()},
                     bounded_run(uint64_t{1} << 30, 30));
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.what << "\n" << run.err;
        if (c.status == 0) {
            // The entry's own line and the 1000 forms that may be kept make 1001 lines, so this
            // bound has room for one more. It catches a build that reports the limit but writes
            // the forms anyway.
            EXPECT_LE(read_lines(dir.file("out")).size(), 1002u) << c.what;
        }
    }
}

// The output is compared with the files that the sources really use, not only with the names on
// the command line: pets.dict is never named there, and link is another name for mine.txt.
TEST(HostileOutputs, NeverReplacesASourceOrAFileThatIsNotRegular) {
    struct Case {
        const char *what;
        std::string output;
        std::string error;
    };
    const Case cases[] = {
        {"the dictd data", "pets.dict", "cannot write pets.dict: it is "},
        {"the dictd index", "pets.index", "cannot write pets.index: it is pets.index, a source"},
        {"a link to the glossary", "link", "cannot write link: it is mine.txt, a source"},
        {"a folder", "folder", "cannot write folder: not a regular file; name another output"},
        {"a pipe", "pipe", "cannot write pipe: not a regular file; name another output"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const std::string index = write_dictd(dir, "pets", {{"cat", "a pet\n"}}, false);
        write_file(dir.file("mine.txt"), "dog\ta barker\n");
        std::filesystem::create_symlink("mine.txt", dir.file("link"));
        std::filesystem::create_directory(dir.file("folder"));
        // Opening a pipe for writing waits until something reads it, so the kind of the output
        // must be checked before it is opened, or this case would hang.
        ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
        const std::vector<std::string> before = sorted_names(dir);
        const std::string data = read_file(dir.file("pets.dict"));
        const ToolRun run = run_tool(dir, {"build", "pets.index", "mine.txt", "-o", c.output});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_EQ(sorted_names(dir), before) << c.what;
        EXPECT_EQ(read_file(dir.file("pets.dict")), data) << c.what;
        EXPECT_EQ(read_file(dir.file("mine.txt")), "dog\ta barker\n") << c.what;
        // Replacing the output by renaming a new file over it would turn the link into a regular
        // file even though mine.txt stayed whole.
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link"))) << c.what;
    }
}

// Covers outputs that must be accepted: one reached through a link, one with a mode and an owner
// of its own, and one whose name is near the longest allowed.
TEST(HostileOutputs, WritesThroughALinkKeepsModeAndOwnerAndFitsALongName) {
    TempDir dir;
    write_file(dir.file("mine.txt"), "dog\ta barker\n");
    write_file(dir.file("real"), earlier);
    // Set explicitly, whatever the umask gave the file, so that the check after the write can tell
    // a kept mode from the mode of a newly made file.
    ASSERT_EQ(chmod(dir.file("real").c_str(), 0640), 0);
    std::filesystem::create_symlink("real", dir.file("link"));
    // The link has to survive and its target has to change, so the new file must take the place of
    // real and not of link.
    ASSERT_EQ(run_tool(dir, {"build", "mine.txt", "-o", "link"}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
    EXPECT_EQ(read_file(dir.file("real")), "dog\ta barker\n");
    struct stat status;
    ASSERT_EQ(stat(dir.file("real").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // Only root may give a file to another owner.
    if (geteuid() == 0) {
        constexpr uid_t other_user = 1;
        constexpr gid_t other_group = 2;
        ASSERT_EQ(chown(dir.file("real").c_str(), other_user, other_group), 0);
        // Root does the writing, so a replacement file would belong to root unless the owner and
        // group are put back. The mode is checked again because giving a file away and setting its
        // mode depend on each other's order.
        ASSERT_EQ(run_tool(dir, {"build", "mine.txt", "-o", "real"}).status, 0);
        ASSERT_EQ(stat(dir.file("real").c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, other_user);
        EXPECT_EQ(status.st_gid, other_group);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
    }

    // Linux allows 255 bytes in a file name, so a temporary named after the output has only 5
    // bytes to spare here.
    const std::string long_name(250, 'n');
    const ToolRun run = run_tool(dir, {"build", "mine.txt", "-o", long_name});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(dir.file(long_name)), "dog\ta barker\n");
    // mine.txt, real, link and the long name: a temporary left by any of the runs above would be a
    // fifth.
    EXPECT_EQ(dir.names().size(), 4u);
}

// Whether the process holds a file open in the folder: the temporary, named or not.
bool writes_in(pid_t process, const std::string &folder) {
    std::error_code error;
    const std::string fds = "/proc/" + std::to_string(process) + "/fd";
    for (const auto &entry : std::filesystem::directory_iterator(fds, error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.starts_with(folder + "/")) return true;
    }
    return false;
}

// A signal while the dictionary is written leaves the earlier one and no temporary, whatever
// the signal, SIGKILL too; one that the tool was started to ignore lets the write finish.
TEST(HostileOutputs, ASignalDuringTheWriteLeavesNoTemporaryFile) {
    // About 200 MB of lines, so that the write lasts long enough for the test to see the open file
    // and send the signal in the middle. The set is built once, and each forked child gets it by
    // copy.
    LineSet set;
    for (int i = 0; i < 200000; ++i) {
        add_line(set, "w" + std::to_string(i) + "\t" + std::string(1000, 'x'));
    }
    struct Case {
        int signal_number;
        bool ignored_from_the_start;  // as under nohup
    };
    // SIGKILL cannot be caught, so no cleanup can run for it; its case holds only if the
    // unfinished file has no name in the folder. SIGXFSZ is not ignored by the test and yet is
    // expected to let the write finish, as the check on the status shows.
    const Case cases[] = {
        {SIGINT, false},    {SIGTERM, false}, {SIGHUP, false},  {SIGQUIT, false}, {SIGUSR1, false},
        {SIGUSR2, false},   {SIGALRM, false}, {SIGPIPE, false}, {SIGXCPU, false}, {SIGPROF, false},
        {SIGVTALRM, false}, {SIGKILL, false}, {SIGHUP, true},   {SIGTERM, true},  {SIGXFSZ, false},
    };
    for (const Case &c : cases) {
        const std::string what = std::string(sigabbrev_np(c.signal_number)) +
                                 (c.ignored_from_the_start ? ", ignored from the start" : "");
        TempDir dir;
        write_file(dir.file("out"), earlier);
        // The child calls write_dictionary directly, without starting the tool, so its process
        // number is the one to watch and to signal.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // SIGQUIT and SIGXCPU dump core by default, and this process holds some 200 MB; a
            // limit of 0 prevents the file.
            const struct rlimit no_core = {0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            // Must come before write_dictionary, which has to find the signal already ignored, as
            // a program started under nohup does.
            if (c.ignored_from_the_start) std::signal(c.signal_number, SIG_IGN);
            // _exit skips the exit handlers and does not flush the output buffers copied from the
            // parent, which would print pending test output twice.
            _exit(write_dictionary(dir.file("out"), set) ? 0 : 1);
        }
        bool seen = false;
        // Waits at least 2 seconds in all, in steps of 100 microseconds, and stops at the first
        // sight of an open file, because the signal has to arrive while the write is under way.
        for (int tries = 0; tries < 20000 && !seen; ++tries) {
            seen = writes_in(child, dir.path());
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        EXPECT_TRUE(seen) << what << ": the temporary file never showed";
        // The child has not been waited for yet, so its number cannot belong to another process
        // even if it has already ended.
        kill(child, c.signal_number);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"out"}) << what;
        // For these cases the signal must change nothing: a normal exit with status 0 and a
        // complete file, checked by its size. SIGXFSZ would end a process by default; surviving it
        // is also what lets a write past a size limit return an error that can be reported.
        if (c.ignored_from_the_start || c.signal_number == SIGXFSZ) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what;
            EXPECT_EQ(read_file(dir.file("out")).size(), output_bytes(set)) << what;
            continue;
        }
        // The child must die of the signal itself, not exit with a status of its own, so that a
        // parent such as a shell can tell it was interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << what;
        EXPECT_EQ(read_file(dir.file("out")), earlier) << what;
    }
}

// A file size limit fails the write as a full disk does: a message, status 1, no temporary.
TEST(HostileOutputs, AFileSizeLimitLeavesTheEarlierDictionary) {
    TempDir dir;
    std::string text;
    // Makes 212890 bytes of lines, more than three times the 65536 that the run may write to one
    // file, so the limit is hit partway through the output.
    for (int i = 0; i < 2000; ++i)
        text.append("w").append(std::to_string(i)).append("\t").append(100, 'x').append("\n");
    write_file(dir.file("big.txt"), text);
    write_file(dir.file("out"), earlier);
    const ToolRun run =
        run_tool(dir, {"build", "big.txt", "-o", "out"}, {}, {"/usr/bin/prlimit", "--fsize=65536"});
    EXPECT_EQ(run.status, 1);
    // The text is the system's message for EFBIG, which a write returns only when SIGXFSZ does not
    // kill the process first.
    EXPECT_EQ(run.err, "quillpop-dict: cannot write out: File too large\n");
    EXPECT_EQ(read_file(dir.file("out")), earlier);
    EXPECT_EQ(sorted_names(dir), (std::vector<std::string>{"big.txt", "out"}));
}

// Links are followed only where the kernel's fs.protected_symlinks follows them: another
// user's link in a sticky folder that everyone may write leads nowhere, whatever it names and
// wherever it stands in the path.
TEST(HostileOutputs, FollowsLinksOnlyAsTheKernelWould) {
    // Making links owned by another user needs root, and the expectations for one's own links
    // assume that the tool runs as root too, with owner 0.
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    constexpr uid_t other_user = 1;
    // The expected message names the owner by login name, or as "user 1" where the system has no
    // entry for that number.
    const std::string other = getpwuid(other_user) != nullptr
                                  ? getpwuid(other_user)->pw_name
                                  : "user " + std::to_string(other_user);
    struct Link {
        std::string name;
        std::string target;
        uid_t owner;
    };
    struct Case {
        const char *what;
        mode_t folder_mode;  // of shared/
        std::vector<Link> links;
        std::string output;
        std::string refused_link;  // named in the message; empty: followed
        std::string written;       // the file that gets the lines when followed
    };
    // The kernel's rule refuses a link in a sticky folder that everyone may write, unless the link
    // belongs to the one following it or to the folder's owner. So owner 1 under 01777 is refused,
    // while owner 0, or a folder of mode 0777, is followed. In the rows with a second hop, start
    // is root's link outside shared and is followed; the message must name the link behind it.
    const Case cases[] = {
        {"another user's link to a root file",
         01777,
         {{"shared/out", "../secret", other_user}},
         "shared/out",
         "shared/out",
         "secret"},
        {"another user's link to a new file",
         01777,
         {{"shared/out", "../new", other_user}},
         "shared/out",
         "shared/out",
         "new"},
        {"another user's link in the second hop",
         01777,
         {{"shared/out", "../secret", other_user}, {"start", "shared/out", 0}},
         "start",
         "shared/out",
         "secret"},
        {"another user's link as a folder",
         01777,
         {{"shared/link", "../root", other_user}},
         "shared/link/secret",
         "shared/link",
         "root/secret"},
        {"another user's link as a folder, from an absolute path",
         01777,
         {{"shared/link", "../root", other_user}},
         "ABSOLUTE/shared/link/secret",
         "ABSOLUTE/shared/link",
         "root/secret"},
        {"another user's link as a folder in the second hop",
         01777,
         {{"shared/link", "../root", other_user}, {"start", "shared/link", 0}},
         "start/secret",
         "shared/link",
         "root/secret"},
        {"one's own link", 01777, {{"shared/out", "../secret", 0}}, "shared/out", "", "secret"},
        {"one's own link as a folder",
         01777,
         {{"shared/link", "../root", 0}},
         "shared/link/secret",
         "",
         "root/secret"},
        {"a folder that is not sticky",
         0777,
         {{"shared/link", "../root", other_user}},
         "shared/link/secret",
         "",
         "root/secret"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        // The folder's path is known only at run time, so the table writes ABSOLUTE for it. The
        // sizeof counts the literal's closing NUL, hence the - 1. Other paths pass through
        // unchanged, so this can be applied to outputs and expected links alike.
        const auto absolute = [&](std::string path) {
            if (path.starts_with("ABSOLUTE")) path.replace(0, sizeof "ABSOLUTE" - 1, dir.path());
            return path;
        };
        write_file(dir.file("mine.txt"), "dog\ta barker\n");
        std::filesystem::create_directory(dir.file("root"));
        for (const char *secret : {"secret", "root/secret"}) {
            write_file(dir.file(secret), earlier);
            ASSERT_EQ(chmod(dir.file(secret).c_str(), 0600), 0);
        }
        std::filesystem::create_directory(dir.file("shared"));
        // Done as a separate step because a new folder gets its mode through the umask and without
        // the sticky bit, and the rule under test depends on exactly these bits.
        ASSERT_EQ(chmod(dir.file("shared").c_str(), c.folder_mode), 0);
        for (const Link &link : c.links) {
            std::filesystem::create_symlink(link.target, dir.file(link.name));
            // lchown changes the link itself. chown would follow it and give away the target
            // instead, or fail where the link names a file that does not exist yet.
            ASSERT_EQ(lchown(dir.file(link.name).c_str(), link.owner, link.owner), 0);
        }
        const std::vector<std::string> before = sorted_names(dir);
        const ToolRun run = run_tool(dir, {"build", "mine.txt", "-o", absolute(c.output)});
        // An empty refused_link marks the rows where the link may be followed; there the linked
        // file must have received the new lines, and the checks for a refusal do not apply.
        if (c.refused_link.empty()) {
            EXPECT_EQ(run.status, 0) << c.what << "\n" << run.err;
            EXPECT_EQ(read_file(dir.file(c.written)), "dog\ta barker\n") << c.what;
            continue;
        }
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err, "quillpop-dict: cannot write " + absolute(c.output) + ": " +
                               absolute(c.refused_link) + " is a symbolic link of " + other +
                               " in a sticky folder that everyone may write; name the file it "
                               "leads to\n")
            << c.what;
        EXPECT_EQ(read_file(dir.file("secret")), earlier) << c.what;
        EXPECT_EQ(read_file(dir.file("root/secret")), earlier) << c.what;
        // Also shows that the row whose link leads to ../new did not create that file.
        EXPECT_EQ(sorted_names(dir), before) << c.what;
        // Looks inside root as well, where a temporary for root/secret would be made; secret must
        // still be its only entry.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("root")), {}), 1)
            << c.what;
    }
}
