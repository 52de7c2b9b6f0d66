// The etymologies that an inflection line leaves out of its few hundred bytes.
#include <gtest/gtest.h>

#include <string>

#include "dict/inflections/etymology.h"

namespace {

// Compares what without_etymology returns with the whole expected text, over articles whose
// brackets go, articles whose brackets stay, and one whose bracket is never closed.
TEST(WithoutEtymology, DropsTheBracketedEtymologiesBeforeTheFirstSense) {
    // In the Run case the inflections in [imp. ...] stay, while the [AS. ...] bracket goes
    // together with the one nested in it, so its end is the balancing bracket. [F. later.] stays
    // because it follows "1.".
    const std::pair<std::string, std::string> cases[] = {
        {"Caf\u00e9 \\Ca`f\u00e9\u00b4\\, n. [F. See Coffee.] A coffeehouse.",
         "Caf\u00e9 \\Ca`f\u00e9\u00b4\\, n. A coffeehouse."},
        {"Run \\Run\\, v. i. [imp. Ran; p. p. Run.] [AS. rinnan, [i.e. to flow].] 1. To move. "
         "[F. later.]",
         "Run \\Run\\, v. i. [imp. Ran; p. p. Run.] 1. To move. [F. later.]"},
        {"Bois d'arc \\Bois\u00b4 d'arc\u00b4\\ [F., bow wood.] (Bot.) The Osage orange.",
         "Bois d'arc \\Bois\u00b4 d'arc\u00b4\\ (Bot.) The Osage orange."},
        {"Go \\Go\\, v. i. [See Wend.] 1. To pass.", "Go \\Go\\, v. i. 1. To pass."},
        {"Abbot, n. [Obs.] [R.] [1913 Webster] [Written also abbat.] 1. x",
         "Abbot, n. [Obs.] [R.] [1913 Webster] [Written also abbat.] 1. x"},
        {"n 1: a pet [syn: cat]", "n 1: a pet [syn: cat]"},
        {"Open [F. never closed", "Open [F. never closed"},
    };
    for (const auto &[text, kept] : cases) EXPECT_EQ(without_etymology(text), kept) << text;
}

}  // namespace
