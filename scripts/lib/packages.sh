# Sourced by the install scripts: which of a list of Debian packages are missing, and installing
# them (through sudo when not run as root).

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

# Sets the array `missing` to those of the given packages that are not installed.
find_missing_packages() {
    missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
}

# Installs those of the given packages that are missing, saying which. The package lists are
# refreshed first, unless the caller has just done so (package_lists_fresh=1).
install_missing_packages() {
    find_missing_packages "$@"
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    if [ "${package_lists_fresh:-0}" != 1 ]; then
        $sudo apt-get update -qq
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
