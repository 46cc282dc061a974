#!/bin/sh
# The Debian package as people install it: built from the build tree,
# installed with apt, used by three ordinary users created here (each from the
# desktop entry's Exec line, in the folder /, under its own X server and
# session), reinstalled, and purged. Needs root. Everything it installs or
# creates is removed again, whether it passed or failed.
# Usage: run.sh BUILD_DIR VERSION
set -u
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
version="$2"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root"; exit 77; }
if dpkg-query -W -f='${Status}' quarzel 2>/dev/null | grep -q "ok installed"; then
    echo "FAIL: quarzel is installed already; this test would remove it"; exit 1
fi
users="quarzel-e2e-1 quarzel-e2e-2 quarzel-e2e-3"
work="$(mktemp -d /tmp/quarzel-package.XXXXXX)"
chmod 755 "$work"

# The users whose processes this run may end by uid: those it made with a
# uid no other process had.
owned=""
cleanup() {
    rc=$?
    for u in $owned; do pkill -KILL -u "$u" 2>/dev/null; done
    for u in $users; do
        id "$u" >/dev/null 2>&1 && userdel -r "$u" 2>/dev/null
    done
    dpkg-query -W -f='${Status}' quarzel 2>/dev/null | grep -q "ok installed" \
        && DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq quarzel >/dev/null 2>&1
    rm -rf "$work"
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

step() { echo "== $*"; }
# The users read the scenarios and their fixtures from a copy in the run's
# folder: the clone's own folder may be closed to them (one under /root is).
mkdir -p "$work/tests"
cp -R "$here/../e2e" "$here/../fixtures" "$work/tests/"
chmod -R a+rX,go-w "$work/tests"
scenarios="$work/tests/e2e/run.sh"
as_user() { # USER SCENARIO
    runuser -u "$1" -- sh "$scenarios" installed "$2" openbox
}
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }

step "build the package"
(cd "$build" && rm -f quarzel_*.deb && cpack -G DEB >"$work/cpack.log" 2>&1) \
    || { cat "$work/cpack.log"; exit 1; }
deb="$build/quarzel_${version}_$(dpkg --print-architecture).deb"
cp "$deb" "$work/"
deb="$work/$(basename "$deb")"
echo "$(basename "$deb")"
lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v "running with root privileges" | sed 's/^/lintian: /'

step "install it with apt"
apt_get install -y -qq "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log"; exit 1; }
command -v quarzel >/dev/null || { echo "FAIL: quarzel is not on the PATH"; exit 1; }
[ "$(quarzel --version)" = "Quarzel $version" ] || { echo "FAIL: quarzel --version"; exit 1; }

for u in $users; do
    # A run that was killed outright (SIGKILL skips the cleanup) leaves its users behind.
    if id "$u" >/dev/null 2>&1; then pkill -KILL -u "$u" 2>/dev/null; userdel -r "$u" 2>/dev/null; fi
    useradd --create-home --shell /bin/sh "$u" || exit 1
    # Its processes are ended by uid: a uid that another process runs as
    # already (in a root file system that shares the machine's process list,
    # one of the machine's users) would take that process with them.
    if pgrep -u "$(id -u "$u")" >/dev/null; then
        echo "FAIL: $u got uid $(id -u "$u"), which another process runs as:"
        pgrep -a -u "$(id -u "$u")" | head -5
        exit 1
    fi
    owned="$owned $u"
done
set -- $users
step "first user: English kept, an edited language line"
as_user "$1" package-user-one || exit 1
step "second user: the shipped defaults"
as_user "$2" package-user-two || exit 1
step "third user, in English: the first start speaks it"
runuser -u "$3" -- env QUARZEL_E2E_LANG=en_US.UTF-8 sh "$scenarios" installed package-user-three openbox \
    || exit 1

step "reinstall: the first user's files stay theirs"
home1="$(getent passwd "$1" | cut -d: -f6)"
before="$(cat "$home1/.local/share/quarzel/config/interface.conf" "$home1/.local/share/quarzel/idiomas/edit.idioma" | md5sum)"
apt_get install -y -qq --reinstall "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log"; exit 1; }
as_user "$1" package-user-one-again || exit 1
after="$(cat "$home1/.local/share/quarzel/config/interface.conf" "$home1/.local/share/quarzel/idiomas/edit.idioma" | md5sum)"
[ "$before" = "$after" ] || { echo "FAIL: the reinstall or the start changed the user's files"; exit 1; }

step "purge: nothing of it left under /usr"
apt_get purge -y -qq quarzel >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log"; exit 1; }
left="$(find /usr \( -iname '*quarzel*' -o -name 'br.com.lumarek.*' \) 2>/dev/null)"
[ -z "$left" ] || { echo "FAIL: left after purge:"; echo "$left"; exit 1; }
echo "RESULT: PASS"
