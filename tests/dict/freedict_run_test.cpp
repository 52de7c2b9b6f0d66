// Debian's FreeDict dictionaries built whole and read through quillpop's own lookup: the
// headwords as the articles spell them, found as a reader selects them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixture_files.h"
#include "peers.h"

namespace {

// Builds dictionaries with the tool in a temporary folder, then asks quillpop's lookup for
// selections and compares the first line shown. The tables pair each selection with the start of
// its expected line. Two tests go through these tables with the FreeDict indexes installed on the
// system, and a third uses the French one to compare builds with and without inflections. The
// remaining tests write small sources of their own, where whole output files and messages can be
// foreseen. Several runs end with the tool's own check of what it built.
struct FreeDictCase {
    const char *name;  // of the index in /usr/share/dictd, and of the package
    std::vector<std::pair<const char *, const char *>> shown;  // selection, first line shown
};

// A line with an arrow means that the selection was found as a form of the headword after the
// arrow; without one, the headword itself was found. Case can decide between two entries: "werden"
// shows the verb, "Werden," the noun, its comma ignored. Expected texts may stop early, since only
// the start of the line is compared.
const FreeDictCase freedict_cases[] = {
    {"freedict-deu-eng",
     {{"Übersicht", "Übersicht /ˌyːbɜzˈɪçt/ <fem, n, sg>"},
      {"E-Mail", "E-Mail /ˈeː (en)mˈeɪl(de)/"},
      {"Email", "Email /(en)ˈiːmeɪl(de)/ <neut, n, sg> vitreous enamel"},
      {"werden", "werden /vˈɛɾdən/ <v, intr>"},
      {"Werden,", "Werden /vˈɛɾdən/ <neut, n, sg>"},
      {"dem", "dem /dˈeːm/ <pron>"},
      {"08/15", "08/15 /nˈʊl ˈaxt fˈynftseːn/ <adj>"},
      {"Deutsche Mark", "Deutsche Mark /dˈɔøtʃə mˈaɾk/"},
      {"ÜBERSICHT", "Übersicht /ˌyːbɜzˈɪçt/ <fem, n, sg>"},
      {"GROSSBUCHSTABE", "GROSSBUCHSTABE \u2192 Großbuchstabe: /ɡɾˈoːsbuːxʃtˌɑːbə/"},
      {"SCHÖN", "SCHÖN \u2192 schön: /ʃˈøːn/"},
      {"Über", "Über \u2192 über: /ˈyːbɜ/"},
      {"Übersichten", "Übersichten /ˌyːbɜzˈɪçtən/ <pl>"},
      {"Häusern", "Häusern \u2192 Haus: /hˈaʊs/"},
      // Forms that the verb's article names, which Hunspell does not stem to it.
      {"ist", "ist \u2192 sein: /zˈaɪn/"},
      {"Wird", "wird \u2192 werden: /vˈɛɾdən/"},
      {"kann", "kann \u2192 können: /kˈœnən/"},
      {"im", "im \u2192 in: /ˈɪn/"},
      {"des", "des \u2192 das: /dˈas/ <art> the <art> Note: des; dem; das"}}},
    {"freedict-fra-eng",
     {{"aujourd'hui", "aujourd'hui /oʒuʀdɥi/ <adv> today"},
      {"être", "être /ɛtʀ/ <v> be"},
      {"ÊTRE", "ÊTRE \u2192 être: /ɛtʀ/ <v> be"},
      {"À", "À \u2192 à: /ˈa/"},
      {"sont", "sont \u2192 être: /ɛtʀ/ <v> be"},
      {"l'objectif", "l'objectif \u2192 objectif: /ɔbʒɛktif/"},
      {"L\u2019objectif", "l\u2019objectif \u2192 objectif: /ɔbʒɛktif/"}}},
    {"freedict-spa-eng",
     {{"descripción", "descripción /dˌeskɾipθjˈon/ account"},
      {"DESCRIPCIÓN", "DESCRIPCIÓN \u2192 descripción: /dˌeskɾipθjˈon/ account"},
      {"mostrar", "mostrar /mostɾˈaɾ/ indicate"},
      {"muestra", "muestra \u2192 mostrar: /mostɾˈaɾ/ indicate"},
      {"Tiene", "tiene \u2192 tener: /tenˈeɾ/"},
      {"del", "del \u2192 de: /dˈe/ 1. from, of 2. outof \u2192 el: /ˈel/ the"},
      {"Al", "al \u2192 a: /ˈa/"}}},
};

std::string index_of(const FreeDictCase &c) {
    return std::string("/usr/share/dictd/") + c.name + ".index";
}

}  // namespace

TEST(FreeDictRun, HeadwordsAsTheArticlesSpellThemTheirSpellingsFoundAndSound) {
    // All the indexes are looked for in a loop of their own, so a missing one is noticed before
    // the first build.
    for (const FreeDictCase &c : freedict_cases)
        REQUIRE_FILE(index_of(c), std::string("dict-") + c.name);
    for (const FreeDictCase &c : freedict_cases) {
        TempDir dir;
        // The tool runs inside the folder, so "out" is enough for it; the lookup below runs in the
        // test's own process and needs the full path.
        const ToolRun run = run_tool(dir, {"build", index_of(c), "-o", "out"});
        ASSERT_EQ(run.status, 0) << run.err;
        for (const auto &[selection, shown] : c.shown) {
            EXPECT_TRUE(first_shown(dir.file("out"), selection).starts_with(shown))
                << c.name << ": " << selection << ": " << first_shown(dir.file("out"), selection);
        }
        // run_tool passes on only the environment it is given, so the UTF-8 locale has to be named
        // here.
        const ToolRun check = run_tool(dir, {"check", "out"}, {"LC_ALL=C.UTF-8"});
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_TRUE(check.out.ends_with(", sound\n")) << check.out;
    }
}

namespace {

// The hunspell name serves twice: it locates the .aff file, and it must appear in the build's
// message. The package is used only to say what is not installed.
struct LanguageRunCase {
    const char *name;      // of the index in /usr/share/dictd
    const char *hunspell;  // its dictionary, and the package that holds it
    const char *package;
    std::vector<std::pair<const char *, const char *>> shown;  // selection, first line shown
};

// Many expected texts end at the colon, so they fix which headword a form leads to and leave the
// article open. The selection's capital may be lowered in the line: "L'anno" is shown as "l'anno",
// while "Αρχείο" keeps its capital.
const LanguageRunCase language_run_cases[] = {
    {"freedict-ita-eng",
     "it_IT",
     "hunspell-it",
     {{"dell'acqua", "dell'acqua \u2192 acqua: /ˈakːwa/ water"},
      {"L'anno", "l'anno \u2192 anno:"},
      {"della", "della \u2192 di: /dˈi/"},
      {"usarlo", "usarlo \u2192 usare: /ʊzˈare/"}}},
    {"freedict-nld-eng",
     "nl_NL",
     "hunspell-nl",
     {{"bestanden", "bestanden \u2192 bestand:"},
      {"pakketten", "pakketten \u2192 pakket:"},
      {"opties", "opties \u2192 optie:"}}},
    {"freedict-swe-eng",
     "sv_SE",
     "hunspell-sv",
     {{"kommer", "kommer \u2192 komma:"}, {"bilar", "bilar \u2192 bil:"}}},
    {"freedict-por-eng",
     "pt_PT",
     "hunspell-pt-pt",
     {{"do", "do \u2192 de:"}, {"Na", "na \u2192 em:"}, {"usado", "usado \u2192 usar:"}}},
    {"freedict-pol-eng",
     "pl_PL",
     "hunspell-pl",
     {{"pliku", "pliku \u2192 plik:"}, {"plików", "plików \u2192 plik:"}}},
    {"freedict-ell-eng", "el_GR", "hunspell-el", {{"Αρχείο", "Αρχείο \u2192 αρχείο:"}}},
};

}  // namespace

// On by default for every language, within 60 s and 600 MB, no more than 20 lines for forms
// per headword on average, and sound.
TEST(FreeDictRun, EveryLanguageGetsItsFormsWithinTheBounds) {
    std::vector<std::string> missing;
    for (const LanguageRunCase &c : language_run_cases) {
        const std::string index = std::string("/usr/share/dictd/") + c.name + ".index";
        const std::string aff = std::string("/usr/share/hunspell/") + c.hunspell + ".aff";
        // A language that lacks either file is noted and passed over, so the installed ones are
        // still tested.
        if (access(index.c_str(), R_OK) != 0 || access(aff.c_str(), R_OK) != 0) {
            missing.push_back(std::string("dict-") + c.name + " or " + c.package);
            continue;
        }
        TempDir dir;
        // The limits are 600 * 1,048,576 bytes of address space and 60 seconds of processor time,
        // not of elapsed time.
        const ToolRun run =
            run_tool(dir, {"build", index, "-o", "out"}, {}, bounded_run(600ull << 20, 60));
        ASSERT_EQ(run.status, 0) << c.name << "\n" << run.err;
        // The message has to name this Hunspell dictionary, which shows that the forms were made
        // with the one the case expects.
        EXPECT_NE(run.err.find(std::string(" for inflected forms; ") + c.hunspell + ": "),
                  std::string::npos)
            << run.err;
        // The build without inflections gives the number of lines that are there before any form
        // is added.
        ASSERT_EQ(run_tool(dir, {"build", "--no-inflections", index, "-o", "off"}).status, 0);
        const size_t headwords = read_lines(dir.file("off")).size();
        // With 1,000 headwords, up to 20,000 further lines pass. The sizes are unsigned, so a
        // build with fewer lines than headwords would wrap to a huge difference and fail as well.
        EXPECT_LE(read_lines(dir.file("out")).size() - headwords, 20 * headwords) << c.name;
        for (const auto &[selection, shown] : c.shown) {
            EXPECT_TRUE(first_shown(dir.file("out"), selection).starts_with(shown))
                << c.name << ": " << selection << ": " << first_shown(dir.file("out"), selection);
        }
        const ToolRun check = run_tool(dir, {"check", "out"}, {"LC_ALL=C.UTF-8"});
        EXPECT_TRUE(check.out.ends_with(", sound\n")) << c.name << ": " << check.out;
    }
    // Skipping comes last, once the installed languages have been tested. A single absent language
    // marks the whole test as skipped, and only the first one is named.
    if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing.front();
}

// Without the Hunspell dictionary only the headwords change, and the build says why once.
TEST(FreeDictRun, WithoutTheHunspellDictionaryTheSameAsWithoutInflections) {
    const std::string index = "/usr/share/dictd/freedict-fra-eng.index";
    REQUIRE_FILE(index, "dict-freedict-fra-eng");
    TempDir dir;
    // Nothing creates the folder "none", so DICPATH leads to no dictionary even where hunspell-fr
    // is installed.
    const ToolRun missing =
        run_tool(dir, {"build", index, "-o", "missing"}, {"DICPATH=" + dir.file("none")});
    ASSERT_EQ(missing.status, 0) << missing.err;
    // The number of entries is that of the installed French dictionary, so a package with other
    // contents changes this text.
    EXPECT_TRUE(missing.err.starts_with(
        "quillpop-dict: no Hunspell dictionary fr_FR; no lines for inflected forms (install "
        "hunspell-fr)\nquillpop-dict: missing: 1 source, 8505 entries"))
        << missing.err;
    ASSERT_EQ(run_tool(dir, {"build", "--no-inflections", index, "-o", "off"}).status, 0);
    // The files must be equal byte for byte: a missing Hunspell dictionary may add a message but
    // must not alter the output.
    EXPECT_EQ(read_file(dir.file("missing")), read_file(dir.file("off")));
    EXPECT_TRUE(has_line(dir.file("off"), "aujourd'hui\t/oʒuʀdɥi/ <adv> today"));
    // Of a language with two variants, the message names the package of each.
    write_file(dir.file("freedict-por-eng.txt"), "casa\thouse\n");
    const ToolRun portuguese =
        run_tool(dir, {"build", "--language", "pt_PT", "freedict-por-eng.txt", "-o", "pt"},
                 {"DICPATH=" + dir.file("none")});
    EXPECT_TRUE(portuguese.err.starts_with(
        "quillpop-dict: no Hunspell dictionary pt_PT; no lines for inflected forms (install "
        "hunspell-pt-pt or hunspell-pt-br)\n"))
        << portuguese.err;
}

// An index key may be a folded or partial spelling, so the article's first line decides the
// headword. The same entries are built twice, the second time with a 00-database-allchars entry in
// front, which makes the keys count as they stand.
TEST(FreeDictRun, FoldedKeysFindTheArticleWhoseFirstLineNamesTheHeadword) {
    TempDir dir;
    const std::string mark = "Deutsche Mark /mˈaɾk/ (DEM /dˈeːm/) <fem>\nGerman mark\n";
    // The first two keys carry the same text in a row, so write_dictd stores it once and both
    // point to it. The second "dem" has an article of its own.
    const Articles folded = {{"dem", mark},
                             {"deutsche mark", mark},
                             {"dem", "dem /dˈeːm/ <pron>\nwhom\n"},
                             {"email", "E-Mail /ˈeː/ <fem>\ne-mail\n"}};
    write_dictd(dir, "folded", folded, false);
    Articles allchars = {{"00-database-allchars", "\n"}};
    allchars.insert(allchars.end(), folded.begin(), folded.end());
    write_dictd(dir, "allchars", allchars, false);

    const ToolRun run = run_tool(dir, {"build", "folded.index", "-o", "out"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Four entries give three lines, because "dem" and "deutsche mark" both lead to the one
    // article headed Deutsche Mark. "email" takes the spelling E-Mail from its article but is not
    // counted as a key of another word, so the count below is 1.
    EXPECT_EQ(read_lines(dir.file("out")),
              (std::vector<std::string>{"Deutsche Mark\t/mˈaɾk/ (DEM /dˈeːm/) <fem> German mark",
                                        "E-Mail\t/ˈeː/ <fem> e-mail", "dem\t/dˈeːm/ <pron> whom"}));
    EXPECT_NE(run.err.find(", 1 index key of another word filed under its article's headword"),
              std::string::npos)
        << run.err;
    const ToolRun check = run_tool(dir, {"check", "folded.index"});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out,
              "folded.index: 4 entries, 1 index key of another word filed under its article's "
              "headword\n");
    // The allchars entry is itself left out of the count, which stays at 4.
    EXPECT_EQ(run_tool(dir, {"check", "allchars.index"}).out,
              "allchars.index: 4 entries, 0 index keys of another word filed under its article's "
              "headword\n");
    ASSERT_EQ(run_tool(dir, {"build", "allchars.index", "-o", "kept"}).status, 0);
    // The key "dem" is kept here, so the article's own heading, Deutsche Mark, stays in the text
    // after the tab.
    EXPECT_TRUE(
        has_line(dir.file("kept"), "dem\tDeutsche Mark /mˈaɾk/ (DEM /dˈeːm/) <fem> German mark"));
}

TEST(FreeDictRun, TheLanguageOfATextSourceIsGivenAndTheLinesCanBeTurnedOff) {
    TempDir dir;
    write_file(dir.file("fr.txt"), "option\tchoice\nécole\tschool\n");
    ASSERT_EQ(run_tool(dir, {"build", "--language", "fr_FR", "fr.txt", "-o", "out"}).status, 0);
    // These compare the whole line, its final space included, unlike the tables above, which
    // compare only the start.
    EXPECT_EQ(first_shown(dir.file("out"), "l'option"), "l'option \u2192 option: choice ");
    EXPECT_EQ(first_shown(dir.file("out"), "ÉCOLE"), "ÉCOLE \u2192 école: school ");
    // The capital of the elided word is lowered, and the curly apostrophe is shown as it was
    // selected.
    EXPECT_EQ(first_shown(dir.file("out"), "Qu\u2019école"), "qu\u2019école \u2192 école: school ");
    const ToolRun off =
        run_tool(dir, {"build", "--language", "fr_FR", "--no-inflections", "fr.txt", "-o", "off"});
    ASSERT_EQ(off.status, 0);
    // Two lines are exactly the two entries of fr.txt, so no line for a form was added.
    EXPECT_EQ(read_lines(dir.file("off")).size(), 2u);
    // Without --language no forms are added either: the name fr.txt is not taken as a sign of
    // French.
    ASSERT_EQ(run_tool(dir, {"build", "fr.txt", "-o", "plain"}).status, 0);
    EXPECT_EQ(read_lines(dir.file("plain")).size(), 2u);
}
