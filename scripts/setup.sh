# Shared by ./play and ./check: installs what is missing and builds. Meant to be sourced from the project's root.

# Pictures are blocks of tens of megabytes. In huge pages they take a fraction of the time to allocate.
export GLIBC_TUNABLES=${GLIBC_TUNABLES:-glibc.malloc.hugetlb=1}

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

missing_packages() {
    local wanted
    mapfile -t wanted < <(grep -vE '^(#|$)' scripts/packages.txt)
    # Node.js often comes from elsewhere, and Debian's npm would then conflict with it.
    command -v npm >/dev/null || wanted+=(nodejs npm)
    comm -23 <(printf '%s\n' "${wanted[@]}" | sort) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
            awk '$1 == "installed" { print $2 }' | sort -u)
}

install_system_packages() {
    if ! command -v apt-get >/dev/null; then
        command -v clang++-19 >/dev/null && return
        say "This is not Debian. Install Node.js and the equivalents of these packages, then try again:"
        grep -vE '^(#|$)' scripts/packages.txt | xargs >&2
        exit 1
    fi
    local missing sudo=()
    mapfile -t missing < <(missing_packages)
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    say "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

install_node_packages() {
    cmp -s package-lock.json node_modules/.installed && return
    say "Installing the illustration sets and the test S3 server"
    npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >&2
    cp package-lock.json node_modules/.installed
}

install_dependencies() {
    install_system_packages
    install_node_packages
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    if [ ! -f "build/$preset/build.ninja" ]; then
        say "Configuring the $preset build"
        cmake --preset "$preset" >/dev/null
    fi
    say "Building ($preset)"
    cmake --build "build/$preset" ${1:+--target "$@"} >&2
}
