#!/usr/bin/env bash
# scripts/apt-source on apt set-ups of several shapes: the mirror and suite it finds in each.
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# What the script prints for the apt set-up written under $work/NAME.
check() { # NAME WANTED
    local got
    got=$("$script" "$work/$1" 2>&1)
    if [ "$got" != "$2" ]; then
        echo "FAIL $1: wanted \"$2\", got \"$got\""
        failed=1
    fi
}
# Writes one file of NAME's apt set-up from stdin.
apt() { # NAME FILE
    mkdir -p "$(dirname "$work/$1/etc/apt/$2")"
    cat >"$work/$1/etc/apt/$2"
}

apt deb822 sources.list.d/debian.sources <<'X'
Types: deb
# a snapshot, commented out
URIs: http://mirror.example/debian/
Suites: trixie trixie-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://mirror.example/debian-security
Suites: trixie-security
Components: main
X
check deb822 "http://mirror.example/debian trixie"

apt security-first sources.list.d/a.sources <<'X'
Types: deb deb-src
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main
X
apt security-first sources.list.d/b.list <<'X'
deb [arch=amd64 signed-by=/usr/share/keyrings/x.gpg] http://local.example/debian bookworm main
X
check security-first "http://local.example/debian bookworm"

apt one-line sources.list <<'X'
# deb http://old.example/debian buster main
deb-src http://src.example/debian bookworm main
deb http://ftp.example/debian bookworm-updates main
deb http://ftp.example/debian bookworm main non-free-firmware
X
check one-line "http://ftp.example/debian bookworm"

apt disabled sources.list.d/off.sources <<'X'
Enabled: no
Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
X
apt disabled sources.list.d/other.sources <<'X'
Types: deb
URIs: https://other.example/repo
Suites: nodistro
Components: extras

Types: deb
URIs: http://on.example/debian
Suites: sid
Components: main
X
apt disabled sources.list.d/kept.list.disabled <<'X'
deb http://never.example/debian bookworm main
X
check disabled "http://on.example/debian sid"

mkdir -p "$work/none/etc/apt"
check none "apt-source: no Debian release with a main component in $work/none/etc/apt/sources.list(.d)"

exit $failed
