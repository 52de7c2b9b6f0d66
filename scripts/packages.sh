# shellcheck shell=bash
# Debian packages that running, building, the WordNet dictionary, the tests and the hardened stage
# each need; sourced by the other scripts. The demo installs the first three, the tests all.

# Running: the fonts, and the private X server, selection owner and screenshot of the demo.
quillpop_running_packages=(xfonts-base xfonts-75dpi fonts-dejavu-core xvfb x11-utils xsel netpbm)
quillpop_building_packages=(g++ cmake make pkgconf libx11-dev libxrandr-dev libxft-dev
    libfontconfig-dev zlib1g-dev libhunspell-dev)
quillpop_wordnet_packages=(dict-wn wordnet-base)
# Making the Debian package (scripts/package): dpkg-buildflags and dpkg-shlibdeps, and file,
# with which CPack finds the programs whose libraries make the dependencies.
quillpop_packaging_packages=(dpkg-dev file)
quillpop_test_packages=(googletest libgtest-dev libbenchmark-dev libxdamage-dev xdotool man-db
    xterm xclip locales git dict-gcide xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    openbox fonts-droid-fallback dict-freedict-deu-eng dict-freedict-fra-eng dict-freedict-spa-eng
    hunspell-de-de hunspell-fr hunspell-es wngerman wfrench dict-freedict-ita-eng
    dict-freedict-nld-eng dict-freedict-swe-eng dict-freedict-por-eng dict-freedict-pol-eng
    dict-freedict-ell-eng hunspell-it hunspell-nl hunspell-sv hunspell-pt-pt hunspell-pl hunspell-el
    sway xwayland wl-clipboard wtype)
# The sanitizer runtime matches the installed clang; clang_runtime_package names it.
quillpop_hardened_packages=(clang clang-format clang-tidy valgrind lintian shellcheck)

quillpop_demo_packages=("${quillpop_running_packages[@]}" "${quillpop_building_packages[@]}"
    "${quillpop_wordnet_packages[@]}")
quillpop_packages=("${quillpop_demo_packages[@]}" "${quillpop_packaging_packages[@]}"
    "${quillpop_test_packages[@]}" "${quillpop_hardened_packages[@]}")

# The package of clang's sanitizer and libFuzzer runtime, for the clang that is installed.
clang_runtime_package() {
    local major
    major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
    echo "libclang-rt-${major}-dev"
}

# What the demo needs, without the packages they merely recommend.
ensure_demo_packages() {
    ensure_packages --no-install-recommends "${quillpop_demo_packages[@]}"
}

# Every package and locale that building and testing need, the clang runtime last; checked once
# a run: the scripts that this one starts see QUILLPOP_PACKAGES_CHECKED and check no more.
ensure_quillpop_packages() {
    [ -z "${QUILLPOP_PACKAGES_CHECKED:-}" ] || return 0
    ensure_packages "${quillpop_packages[@]}"
    ensure_packages "$(clang_runtime_package)"
    ensure_locales "${quillpop_locales[@]}"
    export QUILLPOP_PACKAGES_CHECKED=1
}

# Installs what is missing when run as root; otherwise prints the line to run and fails.
#   ensure_packages [--no-install-recommends] PACKAGE...
ensure_packages() {
    local options=() missing=() package
    if [ "${1:-}" = --no-install-recommends ]; then
        options=("$1")
        shift
    fi
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}" >&2
        apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}"
    else
        local command=(sudo apt-get install -y "${options[@]}" "${missing[@]}")
        echo "Missing packages. Run:" >&2
        echo "  ${command[*]}" >&2
        return 1
    fi
}

# Locales that the tests run in besides C.UTF-8, as /etc/locale.gen names them.
quillpop_locales=("en_US.ISO-8859-1 ISO-8859-1" "en_US.UTF-8 UTF-8" "en_GB.UTF-8 UTF-8")

# Generates the locales that `locale -a` does not list yet when run as root; otherwise prints
# what to run and fails.
ensure_locales() {
    local missing=() entry name codeset
    for entry in "$@"; do
        name=${entry%% *}
        codeset=${name#*.}
        codeset=${codeset//-/}
        locale -a | grep -qxi "${name%%.*}.$codeset" || missing+=("$entry")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        for entry in "${missing[@]}"; do
            grep -qx "$entry" /etc/locale.gen || echo "$entry" >>/etc/locale.gen
        done
        locale-gen
    else
        echo "Missing locales. Add to /etc/locale.gen and run locale-gen:" >&2
        printf '  %s\n' "${missing[@]}" >&2
        return 1
    fi
}

# Builds made under sudo stay the invoking user's, so that a later run without sudo can use them.
#   return_to_sudo_user FOLDER...
return_to_sudo_user() {
    local folder
    [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_UID:-}" ] && [ -n "${SUDO_GID:-}" ] || return 0
    for folder in "$@"; do
        [ ! -d "$folder" ] || chown -R "$SUDO_UID:$SUDO_GID" "$folder"
    done
}
