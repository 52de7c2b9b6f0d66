// quillpop-wayland in a real sway session: sway headless with Xwayland and the key binding of
// the README, the Wayland primary selection set by wl-copy, the key pressed by wtype (a virtual
// keyboard), and wl-paste and xsel as they are.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bridge_cases.h"
#include "peers.h"
#include "popup_fixture.h"

namespace {

// sway refuses to run as root, and its Xwayland lets in sway's own user alone.
constexpr char sway_user_as_root[] = "nobody";

struct SessionPeer {
    const char *program;
    const char *package;
};

const SessionPeer session_peers[] = {
    {"sway", "sway"},
    {"Xwayland", "xwayland"},
    {"wl-copy", "wl-clipboard"},
    {"wl-paste", "wl-clipboard"},
    {"wtype", "wtype"},
    {"xsel", "xsel"},
    {"xhost", "x11-xserver-utils"},
    {"setpriv", "util-linux"},
};

class SwaySession : public ::testing::TestWithParam<BridgeCase> {
  protected:
    void SetUp() override {
        for (const SessionPeer &peer : session_peers) REQUIRE_PROGRAM(peer.program, peer.package);
        ASSERT_NO_FATAL_FAILURE(make_session_folders());
        ASSERT_NO_FATAL_FAILURE(start_sway());
        // Xwayland starts at its first client: this one, which lets the test's user in.
        const passwd *self = getpwuid(geteuid());
        ASSERT_NE(self, nullptr);
        ASSERT_EQ(run(as_sway_user({"xhost", std::string("+si:localuser:") + self->pw_name}),
                      {"DISPLAY=" + display_}),
                  0)
            << sway_log();
        observer_ = std::make_unique<Observer>(display_);
    }

    // The test's folder, which sway's user reads: its config, and a bin folder with
    // quillpop-wayland and a quillpop that keeps the built one's standard error and status;
    // sway's runtime folder, which that user owns.
    void make_session_folders() {
        ASSERT_EQ(chmod(temp_.path().c_str(), 0755), 0);
        runtime_ = temp_.file("runtime");
        ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0);
        if (geteuid() == 0) {
            const passwd *user = getpwnam(sway_user_as_root);
            ASSERT_NE(user, nullptr) << sway_user_as_root;
            sway_user_ = {"setpriv", "--reuid=" + std::to_string(user->pw_uid),
                          "--regid=" + std::to_string(user->pw_gid), "--clear-groups"};
            ASSERT_EQ(chown(runtime_.c_str(), user->pw_uid, user->pw_gid), 0);
        }
        const std::string bin = temp_.file("bin");
        ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
        ASSERT_EQ(symlink(QUILLPOP_WAYLAND_BRIDGE, (bin + "/quillpop-wayland").c_str()), 0);
        const std::string quillpop = std::string("#!/bin/sh\nLC_ALL=C ") + QUILLPOP_BINARY +
                                     " \"$@\" 2>" + runtime_ + "/quillpop.stderr\n" + "echo $? >" +
                                     runtime_ + "/quillpop.status\n";
        write_file(bin + "/quillpop", quillpop);
        ASSERT_EQ(chmod((bin + "/quillpop").c_str(), 0755), 0);
        // The README's binding, with the test's dictionary; the first exec tells the displays.
        write_file(temp_.file("config"),
                   "xwayland enable\n"
                   "exec printenv WAYLAND_DISPLAY DISPLAY >" +
                       runtime_ +
                       "/displays\n"
                       "bindsym Mod4+Shift+d exec quillpop-wayland -d " +
                       fixture("words.dict") + "\n");
        path_ = bin + ":/usr/bin:/bin";
    }

    void start_sway() {
        SpawnSpec spec;
        spec.argv = as_sway_user({"sway", "-c", temp_.file("config")});
        spec.path = find_program(spec.argv[0]);
        spec.environment = {"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1",
                            "WLR_RENDERER=pixman",   "XDG_RUNTIME_DIR=" + runtime_,
                            "HOME=" + runtime_,      "PATH=" + path_};
        const std::vector<std::string> sanitizer = sanitizer_environment();
        spec.environment.insert(spec.environment.end(), sanitizer.begin(), sanitizer.end());
        spec.stderr_path = temp_.file("sway.log");
        sway_ = std::make_unique<ChildProcess>(spec);
        std::vector<std::string> displays;
        ASSERT_TRUE(wait_until([&] {
            displays = read_lines(runtime_ + "/displays");
            return displays.size() == 2;
        })) << sway_log();
        wayland_ = {"WAYLAND_DISPLAY=" + displays[0], "XDG_RUNTIME_DIR=" + runtime_};
        display_ = displays[1];
    }

    std::vector<std::string> as_sway_user(std::vector<std::string> argv) const {
        argv.insert(argv.begin(), sway_user_.begin(), sway_user_.end());
        return argv;
    }

    SpawnSpec spec_of(const std::vector<std::string> &argv,
                      const std::vector<std::string> &environment) const {
        SpawnSpec spec;
        spec.path = find_program(argv[0]);
        spec.argv = argv;
        spec.environment = environment;
        spec.stderr_path = temp_.file(argv[0] + ".stderr");
        return spec;
    }

    // Runs a program of PATH to its end; its status, or none after exit_limit.
    std::optional<int> run(const std::vector<std::string> &argv,
                           const std::vector<std::string> &environment) const {
        return ChildProcess(spec_of(argv, environment)).wait_for(exit_limit);
    }

    // The Wayland primary selection as wl-paste gives it to quillpop-wayland; none when it
    // fails (nothing selected).
    std::optional<std::string> wayland_primary() const {
        const std::string out = temp_.file("wl-paste.out");
        SpawnSpec spec =
            spec_of({"wl-paste", "--primary", "--no-newline", "--type", "text"}, wayland_);
        spec.stdout_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::optional<int> status = ChildProcess(spec).wait_for(exit_limit);
        close(spec.stdout_fd);
        if (status != 0) return std::nullopt;
        return read_file(out);
    }

    std::string sway_log() const { return "sway: " + read_file(temp_.file("sway.log")); }

    TempDir temp_;
    std::vector<std::string> sway_user_;  // the command that runs a program as sway's user
    std::string runtime_;
    std::string path_;
    std::unique_ptr<ChildProcess> sway_;
    std::vector<std::string> wayland_;
    std::string display_;
    std::unique_ptr<ChildProcess> owner_;
    std::unique_ptr<ChildProcess> copy_;
    std::unique_ptr<Observer> observer_;
};

TEST_P(SwaySession, TheKeyLooksUpTheNewWaylandWordAndLeavesXsOwnerElse) {
    const BridgeCase &c = GetParam();
    // From a program without the focus; cut buffer 0 holds an older word, "study" (two lines),
    // which shows should PRIMARY be cleared.
    SpawnSpec owner =
        spec_of({"quillpop_selection_owner", "--text", "run", "--cut-buffer-text", "study"},
                {"DISPLAY=" + display_});
    owner.path = QUILLPOP_SELECTION_OWNER;
    owner_ = std::make_unique<ChildProcess>(owner);
    ASSERT_TRUE(wait_until([&] { return observer_->primary_owner() != None; }));
    const Window x_owner = observer_->primary_owner();
    if (c.wayland_text != nullptr) {
        copy_ = std::make_unique<ChildProcess>(
            spec_of({"wl-copy", "--foreground", "--primary", c.wayland_text}, wayland_));
        ASSERT_TRUE(wait_until([&] { return wayland_primary() == c.wayland_text; }))
            << read_file(temp_.file("wl-copy.stderr"));
    } else {
        ASSERT_EQ(run({"wl-copy", "--primary", "--clear"}, wayland_), 0);
        ASSERT_EQ(wayland_primary(), std::nullopt);
    }

    ASSERT_EQ(run({"wtype", "-M", "logo", "-M", "shift", "-k", "d", "-m", "shift", "-m", "logo"},
                  wayland_),
              0)
        << read_file(temp_.file("wtype.stderr"));
    const Window window = observer_->wait_for_mapped_popup(popup_limit);
    ASSERT_NE(window, static_cast<Window>(None)) << sway_log();
    EXPECT_EQ(observer_->settled_picture(window).height, popup_height_px(c.lines));
    EXPECT_EQ(observer_->primary_owner() == x_owner, c.owner_kept);
    EXPECT_TRUE(
        wait_until([&] { return !read_lines(runtime_ + "/quillpop.status").empty(); }, exit_limit));
    EXPECT_EQ(read_file(runtime_ + "/quillpop.status"), "0\n");
    EXPECT_EQ(read_file(runtime_ + "/quillpop.stderr"), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SwaySession, ::testing::ValuesIn(bridge_cases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
