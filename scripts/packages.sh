# Debian packages that building, testing and the demo need; sourced by the other scripts.
# The sanitizer runtime matches the installed clang; clang_runtime_package names it.
quillpop_packages=(g++ cmake make libx11-dev zlib1g-dev googletest libgtest-dev
    libbenchmark-dev libxdamage-dev xvfb xfonts-base xfonts-75dpi x11-utils x11-xserver-utils
    xdotool imagemagick dict-wn wordnet-base clang clang-format clang-tidy valgrind man-db xterm
    xsel xclip locales)

# The package of clang's sanitizer and libFuzzer runtime, for the clang that is installed.
clang_runtime_package() {
    local major
    major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
    echo "libclang-rt-${major}-dev"
}

# Every package that building, testing and the demo need, the clang runtime last.
ensure_quillpop_packages() {
    ensure_packages "${quillpop_packages[@]}"
    ensure_packages "$(clang_runtime_package)"
    ensure_locales "${quillpop_locales[@]}"
}

# Installs what is missing when run as root; otherwise prints the line to run and fails.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}" >&2
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    else
        echo "Missing packages. Run:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}

# Locales that the tests run in besides C.UTF-8, as /etc/locale.gen names them.
quillpop_locales=("en_US.ISO-8859-1 ISO-8859-1" "en_US.UTF-8 UTF-8")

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

# A build made under sudo stays the invoking user's, so that a later run without sudo can use it.
return_to_sudo_user() {
    if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_UID:-}" ] && [ -d "$1" ]; then
        chown -R "$SUDO_UID:$SUDO_GID" "$1"
    fi
}
