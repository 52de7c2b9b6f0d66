// quillpop-wayland: the Wayland primary selection goes to X's PRIMARY only when it holds text
// that X's does not, and quillpop then looks up what PRIMARY holds.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "bridge_cases.h"
#include "peers.h"
#include "popup_fixture.h"

namespace {

// wl-paste prints the selection as it is with --no-newline, and fails when there is none.
std::string wl_paste_body(const BridgeCase &c) {
    if (c.wayland_text == nullptr) return "echo 'No selection' >&2; exit 1";
    return std::string("printf '%s' '") + c.wayland_text + "'";
}

class WaylandBridge : public PopupTest, public ::testing::WithParamInterface<BridgeCase> {
  protected:
    // A folder for PATH with this wl-paste and the built quillpop.
    std::string session_bin(const std::string &wl_paste) {
        std::string bin = temp_.file("bin");
        EXPECT_EQ(mkdir(bin.c_str(), 0755), 0);
        write_file(bin + "/wl-paste", std::string("#!/bin/sh\n") + wl_paste + "\n");
        EXPECT_EQ(chmod((bin + "/wl-paste").c_str(), 0755), 0);
        EXPECT_EQ(symlink(QUILLPOP_BINARY, (bin + "/quillpop").c_str()), 0);
        return bin;
    }
};

TEST_P(WaylandBridge, PrimaryChangesOnlyForANewWaylandText) {
    const BridgeCase &c = GetParam();
    REQUIRE_PROGRAM("xsel", "xsel");
    observer_->create_atom("UTF8_STRING");  // as on every desktop; xsel only looks it up
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
    const Window owner = observer_->primary_owner();
    const std::string path = session_bin(wl_paste_body(c)) + ":" + std::getenv("PATH");
    SpawnSpec spec = quillpop_spec(
        {"-d", fixture("words.dict")},
        {"DISPLAY=" + server_->display_name(), "LC_ALL=C", "PATH=" + path, "HOME=" + temp_.path()},
        temp_.file("quillpop.stderr"));
    spec.path = QUILLPOP_WAYLAND_BRIDGE;
    spec.argv[0] = "quillpop-wayland";
    quillpop_ = std::make_unique<ChildProcess>(spec);

    const Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    EXPECT_EQ(observer_->settled_picture(window).height, popup_height_px(c.lines));
    EXPECT_EQ(observer_->primary_owner() == owner, c.owner_kept);
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, WaylandBridge, ::testing::ValuesIn(bridge_cases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
