# Shared by ./play and ./check: installs missing packages, and builds.

# Installs the packages of a list file that this machine lacks.
install_packages() {
    local package missing=() as_root=()
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: install the equivalents of $1 yourself." >&2
        return
    fi
    for package in $(grep -v '^#' "$1"); do
        [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == *"ok installed"* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Missing packages: ${missing[*]}"
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Installing them needs administrator rights, and there is no sudo. As root, run:" >&2
            echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
            return 1
        fi
        echo "Installing them needs administrator rights, so sudo may ask for your password."
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    # One line for each step, so that a long download shows that it goes on.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build FOLDER "TARGET..." [CMAKE OPTION...]
build() {
    local folder=$1 targets
    read -ra targets <<<"$2"
    shift 2
    [[ -f $folder/build.ninja ]] || cmake -S . -B "$folder" -G Ninja --log-level=WARNING "$@"
    cmake --build "$folder" --target "${targets[@]}" --parallel "$(nproc)"
}
