#!/bin/sh
# The Windows packages end to end under Wine, as Windows users get them.
#  - Made without a certificate: unsigned, as always. A throwaway
#    code-signing certificate without a timestamp server: the build refuses
#    it. Made again with one and an RFC 3161 timestamp server of the test's
#    own on the loopback: every program and library in the zip, in the
#    installer (NSIS's plug-ins too), in the uninstaller and in the installed
#    tree passes osslsigncode's verification with a verified timestamp, and
#    the password is in no file of the build tree and in no log. The build is
#    given back its settings at the end.
#  - The signed installer for the user alone (/S /CurrentUser) and for
#    everyone (/S /AllUsers): the files, the entry under installed apps in
#    the mode's own hive only, the shortcut in the mode's Start menu; the
#    program started as its shortcut starts it, a count set with the keyboard
#    and saved with "Manter configurações", the alarm, the settings read back
#    from the user's own tree; an upgrade over it with one entry; the
#    uninstaller, which leaves that tree.
#  - With the installed program counting, the installer and the uninstaller
#    refuse, silently with a non-zero status and interactively with a box,
#    and change nothing (checksums); the count goes on to its alarm. Closed,
#    both succeed. Meanwhile a second user's install for himself (his own
#    profile folders and entry, in the same Wine server, where every running
#    mark is seen) and his uninstall succeed. Running from Program Files, the
#    copy for everyone holds back that install and its uninstaller, in place
#    and from a copy, each with a non-zero status.
#  - Installed for everyone over a copy for the user alone, and the reverse:
#    the copy in the other mode goes, one entry and one shortcut stay.
#  - The portable zip unpacked and run, keeping its files beside itself; an
#    installer runs while it does (its running mark is its own id's); opened
#    from the temporary folder Explorer unpacks a zip into, it says its
#    settings will not be kept.
# Usage: package.sh BUILD_DIR SHOTS_DIR APP_ID: makes the packages of that
# build with cpack first; APP_ID is the AppUserModelID of the shortcut.
set -u
build="$(cd "$1" && pwd)"
shots="$2"
appId="$3"
. "$(dirname "$0")/desk.sh"
signingGiven=""
stamps=""
giveBackBuild() {
    [ -n "$stamps" ] && kill "$stamps" 2>/dev/null && wait "$stamps" 2>/dev/null
    stamps=""
    [ -n "$signingGiven" ] || return 0
    cmake -DQUARZEL_SIGN_PKCS12= -DQUARZEL_SIGN_PASSWORD_FILE= -DQUARZEL_SIGN_TIMESTAMP_URL= "$build" \
        >"$work/cmake-restore.log" 2>&1 \
        || { cat "$work/cmake-restore.log"; echo "FAIL: cannot give the build its settings back"; }
    signingGiven=""
}
trap 'giveBackBuild; end' EXIT

# --- The packages, unsigned and signed ---
(cd "$build" && cpack -B "$build/packages" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
unsigned="$(ls "$build"/packages/Quarzel-*-setup.exe 2>/dev/null | head -1)"
[ -n "$unsigned" ] && ls "$build"/packages/Quarzel-*-portable.zip >/dev/null 2>&1 || fail "cpack made no installer or zip"
step "packages without a certificate: $(ls -l "$build"/packages/Quarzel-* | awk '{ printf "%s %s bytes; ", $9, $5 }')"
osslsigncode verify -in "$unsigned" >"$work/verify.log" 2>&1 && fail "the installer made without a certificate is signed"

step "a throwaway code-signing certificate for the build"
mkdir -p "$work/sign"
password="$(head -c 24 /dev/urandom | base64 | tr -d '/+=')"
printf '%s' "$password" >"$work/sign/password"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/sign/key.pem" -out "$work/sign/cert.pem" -days 2 \
    -subj "/CN=Quarzel test signing" -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    >"$work/openssl.log" 2>&1 || { cat "$work/openssl.log"; fail "openssl made no certificate"; }
openssl pkcs12 -export -inkey "$work/sign/key.pem" -in "$work/sign/cert.pem" -out "$work/sign/cert.p12" \
    -passout "file:$work/sign/password" || fail "openssl made no PKCS#12 file"
signingGiven=yes
cmake -DQUARZEL_SIGN_PKCS12="$work/sign/cert.p12" -DQUARZEL_SIGN_PASSWORD_FILE="$work/sign/password" \
    -DQUARZEL_SIGN_TIMESTAMP_URL= "$build" >"$work/cmake-sign.log" 2>&1 \
    && fail "the build took a certificate without a timestamp server"
grep -q 'without QUARZEL_SIGN_TIMESTAMP_URL' "$work/cmake-sign.log" \
    || { cat "$work/cmake-sign.log"; fail "the build refused the certificate, but not for its missing timestamp server"; }
step "the build refuses a certificate without a timestamp server: $(grep -m1 -o 'QUARZEL_SIGN_PKCS12 is given without [A-Z_]*' "$work/cmake-sign.log")"

# A timestamping authority of the test's own (RFC 3161, SHA-256), on the loopback.
cat >"$work/sign/tsa.cnf" <<'CONF'
[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = $ENV::TSA_SERIAL
crypto_device = builtin
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ordering = yes
tsa_name = no
ess_cert_id_chain = no
ess_cert_id_alg = sha256
CONF
echo 01 >"$work/sign/serial"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/sign/tsa-key.pem" -out "$work/sign/tsa-cert.pem" -days 2 \
    -subj "/CN=Quarzel test timestamps" -addext "extendedKeyUsage=critical,timeStamping" \
    -addext "keyUsage=critical,digitalSignature" >"$work/openssl.log" 2>&1 \
    || { cat "$work/openssl.log"; fail "openssl made no timestamping certificate"; }
TSA_SERIAL="$work/sign/serial" python3 "$(dirname "$0")/timestamp_server.py" "$work/sign" >"$work/sign/url" \
    2>"$work/sign/tsa.log" &
stamps=$!
for _ in $(seq 100); do [ -s "$work/sign/url" ] && break; sleep 0.05; done
[ -s "$work/sign/url" ] || { cat "$work/sign/tsa.log"; fail "the timestamp server did not start"; }
step "a timestamp server on the loopback: $(cat "$work/sign/url")"
cmake -DQUARZEL_SIGN_PKCS12="$work/sign/cert.p12" -DQUARZEL_SIGN_PASSWORD_FILE="$work/sign/password" \
    -DQUARZEL_SIGN_TIMESTAMP_URL="$(cat "$work/sign/url")" "$build" >"$work/cmake-sign.log" 2>&1 \
    || { cat "$work/cmake-sign.log"; fail "the build refused the certificate"; }
(cd "$build" && cpack -B "$work/signed" >"$work/cpack-signed.log" 2>&1) \
    || { cat "$work/cpack-signed.log" "$work/sign/tsa.log"; fail "cpack failed with a certificate"; }
giveBackBuild
setup="$(ls "$work"/signed/Quarzel-*-setup.exe 2>/dev/null | head -1)"
zip="$(ls "$work"/signed/Quarzel-*-portable.zip 2>/dev/null | head -1)"
[ -n "$setup" ] && [ -n "$zip" ] || fail "cpack made no signed installer or zip"
verify() { # $1 the file, $2 what it is: signed by the test's certificate, timestamped by its server
    osslsigncode verify -CAfile "$work/sign/cert.pem" -TSA-CAfile "$work/sign/tsa-cert.pem" -in "$1" \
        >"$work/verify.log" 2>&1 || { cat "$work/verify.log"; fail "$2 does not pass verification"; }
    grep -q '^Timestamp Server Signature verification: ok' "$work/verify.log" \
        || { cat "$work/verify.log"; fail "$2 has no verified timestamp"; }
}
# Every .exe and .dll under $1 (a Unix folder), $2 what they are; at least $3 of them.
verifyAll() {
    find "$1" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort >"$work/pe.list"
    [ "$(wc -l <"$work/pe.list")" -ge "$3" ] || fail "only $(wc -l <"$work/pe.list") programs and libraries in $2"
    while IFS= read -r pe; do verify "$pe" "${pe#"$1"/} in $2"; done <"$work/pe.list"
    step "$2: each of $(wc -l <"$work/pe.list") programs and libraries signed, timestamp verified" \
        "($(grep -m1 'Message digest algorithm' "$work/verify.log" | tr -d '\t'))"
}
verify "$setup" "the installer"
step "the installer: $(grep -m1 '^Timestamp Server Signature verification' "$work/verify.log")"
mkdir -p "$work/unpacked/zip" "$work/unpacked/setup" "$work/unpacked/uninstall"
(cd "$work/unpacked/zip" && unzip -q "$zip") || fail "cannot unpack $zip"
verifyAll "$work/unpacked/zip" "the zip" 12
# 7-Zip reads an NSIS installer's contents: the installed files, the
# uninstaller, and the plug-ins that run from $PLUGINSDIR.
7z x -o"$work/unpacked/setup" "$setup" >"$work/7z.log" 2>&1 || { cat "$work/7z.log"; fail "7z cannot read the installer"; }
ls "$work/unpacked/setup/\$PLUGINSDIR/System.dll" >/dev/null || fail "no System.dll among the installer's plug-ins"
verifyAll "$work/unpacked/setup" "the installer's contents" 15
7z x -o"$work/unpacked/uninstall" "$work/unpacked/setup/Uninstall.exe" >"$work/7z.log" 2>&1 \
    || { cat "$work/7z.log"; fail "7z cannot read the uninstaller"; }
verifyAll "$work/unpacked/uninstall" "the uninstaller's plug-ins" 2
rm -rf "$work/unpacked"
leaks="$(grep -rlF -- "$password" "$build" "$work"/*.log 2>/dev/null)"
[ -z "$leaks" ] || fail "the password is written in: $leaks"
[ -e "$build/packaging/sign.sh" ] && fail "the build kept its signing script after the certificate was taken away"
step "the password is in no file of the build tree and in no log; the build has its settings back"

c="$WINEPREFIX/drive_c"
user="$(id -un)"
own="$c/users/$user/AppData/Local/Quarzel"
uninstallKey='Software\Microsoft\Windows\CurrentVersion\Uninstall'
entries() { # the entries named Quarzel under installed apps in hive $1
    wine reg query "$1\\$uninstallKey" 2>/dev/null | tr -d '\r' | grep -c '\\Quarzel$'
}
checksums() { (cd "$installed" && find . -type f -exec sha256sum {} + | sort -k2); }
# As the shortcut does: Windows opens the .lnk (here Wine's start).
startShortcut() {
    (WINEDEBUG=-all,warn+seh exec wine start /wait "$menuWin\\Quarzel.lnk") \
        >"$work/program.out" 2>"$work/program.err" &
    window Quarzel 60 >/dev/null || fail "the installed program's window did not come"
    sleep 2
    main="$(window Quarzel 10)" || fail "the countdown window went away"
}
# The uninstaller of the copy for the user alone as NSIS documents for its
# status: a copy of it run with _?=<its folder>, waited for. Its status.
uninstallWaited() {
    cp "$c/users/$user/AppData/Local/Programs/Quarzel/Uninstall.exe" "$work/uninstall-copy.exe"
    wine "$work/uninstall-copy.exe" /S "_?=C:\\users\\$user\\AppData\\Local\\Programs\\Quarzel" >/dev/null 2>&1
}
# Runs the command line $1 as a Windows script does (cmd, nothing quoted
# that the line does not quote); its status. NSIS reads "_?=" only unquoted,
# and a path with spaces given to wine as one argument is quoted.
asScript() {
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$c/quarzel-test.cmd"
    wine cmd /c 'C:\quarzel-test.cmd' >/dev/null 2>&1
}
# A second user in this prefix: his own profile folders (C:\users\bob) and
# his own entry under installed apps (the first user's is put aside), in
# the same Wine server, where the first user's running marks are seen.
shellFolders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
asSecondUser() {
    wine reg export "HKCU\\$uninstallKey\\Quarzel" 'C:\first-user-entry.reg' >/dev/null 2>&1 \
        || fail "cannot put the first user's entry aside"
    wine reg delete "HKCU\\$uninstallKey\\Quarzel" /f >/dev/null 2>&1
    wine reg add "$shellFolders" /v 'Local AppData' /t REG_EXPAND_SZ /d 'C:\users\bob\AppData\Local' /f >/dev/null 2>&1
    wine reg add "$shellFolders" /v Programs /t REG_EXPAND_SZ \
        /d 'C:\users\bob\AppData\Roaming\Microsoft\Windows\Start Menu\Programs' /f >/dev/null 2>&1
}
asFirstUser() {
    wine reg add "$shellFolders" /v 'Local AppData' /t REG_EXPAND_SZ /d '%USERPROFILE%\AppData\Local' /f >/dev/null 2>&1
    wine reg add "$shellFolders" /v Programs /t REG_EXPAND_SZ \
        /d '%USERPROFILE%\AppData\Roaming\Microsoft\Windows\Start Menu\Programs' /f >/dev/null 2>&1
    wine reg import 'C:\first-user-entry.reg' >/dev/null 2>&1 || fail "cannot give the first user his entry back"
}
shortcuts() { find "$c/users" "$c/ProgramData" -name Quarzel.lnk 2>/dev/null | wc -l; }
# Installs in mode $1 over the copy of the other mode: that one goes.
switchTo() {
    before="$installed" beforeMenu="$menu" beforeHive="$hive"
    rm -f "$installed/bin/qt.conf"
    installFor "$1"
    [ -e "$before" ] && fail "the copy in ${before#"$c"/} stayed: $(find "$before" | head -5)"
    [ -e "$beforeMenu" ] && fail "its Start-menu folder stayed"
    [ "$(entries "$beforeHive")" -eq 0 ] || fail "its entry under $beforeHive stayed"
    [ "$(entries "$hive")" -eq 1 ] && [ "$(shortcuts)" -eq 1 ] || fail "not one entry and one shortcut"
    step "[$1] over the copy in ${before#"$c"/}: that copy went; one entry ($hive), one shortcut"
}

# A portable copy's program in $1 (a Unix path), started from its folder.
startPortable() {
    (cd "$1" && WINEDEBUG=-all,warn+seh exec wine Quarzel.exe) >"$work/program.out" 2>"$work/program.err" &
}
# Waits until the uninstaller, which runs on from a copy of itself in the
# temporary folder, is done.
waitForUninstaller() {
    for _ in $(seq 100); do
        pgrep -f 'Un_[A-Z]\.exe|~nsu' >/dev/null || return 0
        sleep 0.3
    done
}

# --- $1: CurrentUser or AllUsers ---
installFor() {
    mode="$1"
    case "$mode" in
    CurrentUser)
        installed="$c/users/$user/AppData/Local/Programs/Quarzel"
        menu="$c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quarzel"
        menuWin="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Quarzel"
        hive=HKCU other=HKLM ;;
    AllUsers)
        installed="$c/Program Files/Quarzel"
        menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quarzel"
        menuWin="C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Quarzel"
        hive=HKLM other=HKCU ;;
    esac
    step "[$mode] wine $(basename "$setup") /S /$mode"
    wine "$setup" /S "/$mode" >/dev/null 2>&1 || fail "the installer failed"
    [ -f "$installed/bin/Quarzel.exe" ] || fail "no bin\\Quarzel.exe in ${installed#"$c"/}"
    [ -f "$installed/Uninstall.exe" ] || fail "no uninstaller"
    verifyAll "$installed" "[$mode] the installed tree" 13
    [ -f "$menu/Quarzel.lnk" ] || fail "no Start-menu shortcut in ${menu#"$c"/}"
    step "[$mode] files in ${installed#"$c"/}, the shortcut in ${menu#"$c"/}"
    # Read from the shortcut's own bytes: its property store, as Windows'
    # shell reads it when the user pins the program. Wine's shell links
    # keep no property store in the file at all: only there is its absence
    # no failure.
    id="$(python3 "$(dirname "$0")/lnk_app_id.py" "$menu/Quarzel.lnk")"
    case "$id" in
    "$appId") step "[$mode] the shortcut's AppUserModelID: $id" ;;
    "(no property store)") step "[$mode] the shortcut has no property store (Wine writes none: only a real Windows shows the id)" ;;
    *) fail "the shortcut carries the AppUserModelID \"$id\", not $appId" ;;
    esac
    entry="$(wine reg query "$hive\\$uninstallKey\\Quarzel" 2>/dev/null | tr -d '\r')"
    printf '%s\n' "$entry" | grep -E 'DisplayVersion|Publisher|InstallLocation|UninstallString'
    printf '%s\n' "$entry" | grep -q 'DisplayVersion.*[0-9]' || fail "no version under installed apps ($hive)"
    printf '%s\n' "$entry" | grep -q 'Publisher.*Lumarek' || fail "no publisher under installed apps"
    [ "$(entries "$other")" -eq 0 ] || fail "an entry under $other too"
    step "[$mode] the entry under $hive, none under $other"
    freetypeUnderWine "$installed/bin"
}

upgradeAndUninstall() {
    # Installing over it, as an upgrade does: the old one is uninstalled
    # first, the new one put in place; the user's tree is not touched.
    cp "$own/config/interface.conf" "$work/saved.conf"
    checksums | grep -v 'qt\.conf$' >"$work/installed.sums"
    rm "$installed/bin/qt.conf"
    step "[$mode] installing over it"
    wine "$setup" /S "/$mode" >/dev/null 2>&1 || fail "the installer failed over an installed copy"
    checksums | cmp -s - "$work/installed.sums" || fail "installing over it did not leave the same files"
    cmp -s "$own/config/interface.conf" "$work/saved.conf" || fail "installing over it changed the user's settings"
    [ "$(entries "$hive")" -eq 1 ] || fail "not one entry under installed apps"
    [ "$(entries "$other")" -eq 0 ] || fail "an entry under $other after the upgrade"
    step "[$mode] the same files, one entry, the user's settings as they were"

    step "[$mode] uninstalling silently"
    wine "$installed/Uninstall.exe" /S >/dev/null 2>&1
    for _ in $(seq 100); do [ "$(find "$installed" -type f 2>/dev/null | wc -l)" -eq 0 ] && break; sleep 0.3; done
    waitForUninstaller
    left="$(find "$installed" 2>/dev/null | wc -l)"
    [ "$left" -eq 0 ] || fail "the uninstaller left $left files and folders in ${installed#"$c"/}"
    [ -e "$menu" ] && fail "the Start-menu folder stayed"
    [ "$(entries "$hive")" -eq 0 ] || fail "the entry under installed apps stayed"
    [ -f "$own/config/interface.conf" ] || fail "the uninstaller took the user's tree"
    step "[$mode] nothing left of it; the user's tree stays: $(find "$own" -type f | wc -l) files"
}

# --- For the user alone ---
installFor CurrentUser
startShortcut
step "the installed program: window $main"
[ -f "$own/config/interface.conf" ] || fail "no settings file in the user's tree $own"
shoot "$main" windows-installed.png
# A first start speaks the display language: English in this Wine prefix.
settings="$(openSettings "$main" 'Quarzel - Settings')" || fail "the settings window did not come in English"
typeCount 00 00 15
xdotool mousemove --window "$settings" 48 354 click 1   # "Portuguese"
xdotool mousemove --window "$settings" 345 439 click 1  # "Manter configurações": on
sleep 0.5
shoot "$settings" windows-installed-settings.png
saveSettings "$settings"
# Back to Portuguese: the notice to restart comes once.
notice="$(otherWindow "$main" Quarzel 10)" || fail "no notice after the change of language"
sleep 0.5
timeout 20 import -window root "$shots/windows-installed-notice.png" 2>/dev/null
answerBox "$notice"
sleep 1
main="$(window Quarzel 10)" || fail "the countdown window went away"
# Saved: English (2) in the new user's copy became Portuguese (1).
sed -n 10p "$own/config/interface.conf" | grep -q '^1' || fail "Save did not write the settings file (language line)"
step "saved in the user's tree: $(tr -d '\r' <"$own/config/interface.conf" | sed -n '6,10p' | tr '\n' ' ')"

# --- Counting: nothing is touched ---
pressStart "$main"
started=$(date +%s)
checksums >"$work/running.sums"
step "counting 15 s; the silent installer over the running copy"
wine "$setup" /S /CurrentUser >/dev/null 2>&1
status=$?
[ "$status" -ne 0 ] || fail "the silent installer succeeded over a running copy"
step "the installer ended with status $status"
# NSIS's uninstaller answers from a copy of itself in the temporary folder:
# run so, its status is the uninstaller's own (waited for, as an installer
# runs an earlier uninstaller); run plainly, it only says whether the copy
# started, and the copy refuses all the same.
uninstallWaited
status=$?
[ "$status" -ne 0 ] || fail "the silent uninstaller succeeded while the program runs"
step "the uninstaller (waited for) ended with status $status"
wine "$installed/Uninstall.exe" /S >/dev/null 2>&1
sleep 1
waitForUninstaller
step "a second user installs Quarzel for himself while the first user's copy runs"
asSecondUser
second="$c/users/bob/AppData/Local/Programs/Quarzel"
wine "$setup" /S /CurrentUser >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the first user's running copy held back the second user's install (status $status)"
[ -f "$second/bin/Quarzel.exe" ] || fail "the second user's copy is not in his own folder"
[ -f "$c/users/bob/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quarzel/Quarzel.lnk" ] \
    || fail "no shortcut in the second user's Start menu"
cp "$second/Uninstall.exe" "$work/second-uninstall.exe"
wine "$work/second-uninstall.exe" /S '_?=C:\users\bob\AppData\Local\Programs\Quarzel' >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the first user's running copy held back the second user's uninstall (status $status)"
[ -e "$second/bin" ] && fail "the second user's uninstall left his files"
asFirstUser
step "his install and his uninstall: status 0 each, his files in his own folder and gone again"
step "the interactive installer over the running copy"
(wine "$setup" /CurrentUser >/dev/null 2>&1; echo $? >"$work/interactive.status") &
box="$(window 'Quarzel Setup' 30)" || fail "the interactive installer showed no box while the program runs"
sleep 1
timeout 20 import -window root "$shots/windows-installer-running.png" 2>/dev/null
xdotool windowactivate --sync "$box" key Escape 2>/dev/null   # Cancel
for _ in $(seq 50); do [ -s "$work/interactive.status" ] && break; sleep 0.2; done
[ "$(cat "$work/interactive.status" 2>/dev/null)" = 2 ] || fail "the interactive installer did not end with status 2 on Cancel"
checksums | cmp -s - "$work/running.sums" || fail "a refused installer or uninstaller changed installed files"
[ "$(entries HKCU)" -eq 1 ] || fail "the entry went while the program runs"
[ -f "$menu/Quarzel.lnk" ] || fail "the shortcut went while the program runs"
programRunning || fail "the program ended"
step "every installed file as before ($(wc -l <"$work/running.sums") checksums), the entry and the shortcut there, the program running"
box="$(otherWindow "$main" Quarzel 30)" || fail "the count did not go on to its alarm"
step "the alarm came $(( $(date +%s) - started )) s after Start: the count went on"
sleep 1
timeout 20 import -window root "$shots/windows-installed-alarm.png" 2>/dev/null
answerBox "$box"
sleep 2 # the stop tick, a second after OK
closeProgram "$main"
upgradeAndUninstall

# --- For everyone: the same tree of the user's own ---
installFor AllUsers
startShortcut
openSettings "$main" 'Quarzel - Configurações' >/dev/null || fail "the settings were not read from the user's tree (no Portuguese settings window)"
step "[AllUsers] started: the settings window is Portuguese, as saved in the user's tree"
# Running from Program Files: whoever runs it, that folder is held.
checksums >"$work/running.sums"
wine "$setup" /S /AllUsers >/dev/null 2>&1
status=$?
[ "$status" -ne 0 ] || fail "the installer for everyone succeeded over the running copy in Program Files"
step "[AllUsers] the installer over the running copy ended with status $status"
asScript '"C:\Program Files\Quarzel\Uninstall.exe" /S _?=C:\Program Files\Quarzel'
status=$?
[ "$status" -ne 0 ] || fail "the uninstaller in place succeeded over the running copy in Program Files"
step "[AllUsers] \"C:\Program Files\Quarzel\Uninstall.exe\" /S _?=C:\Program Files\Quarzel: status $status"
cp "$installed/Uninstall.exe" "$c/uninstall-copy.exe"
asScript 'C:\uninstall-copy.exe /S /AllUsers _?=C:\Program Files\Quarzel'
status=$?
[ "$status" -ne 0 ] || fail "the uninstaller from a copy succeeded over the running copy in Program Files"
step "[AllUsers] C:\uninstall-copy.exe /S /AllUsers _?=C:\Program Files\Quarzel: status $status"
checksums | cmp -s - "$work/running.sums" || fail "a refused installer or uninstaller changed installed files"
[ "$(entries HKLM)" -eq 1 ] && [ -f "$menu/Quarzel.lnk" ] || fail "the entry or the shortcut went while the program runs"
step "[AllUsers] every installed file as before, the entry and the shortcut there"
closeProgram "$main"
switchTo CurrentUser
switchTo AllUsers
upgradeAndUninstall

# --- The portable copy ---
step "the portable zip"
rm -rf "$own"
mkdir -p "$c/Portable"
(cd "$c/Portable" && unzip -q "$zip") || fail "cannot unpack $zip"
freetypeUnderWine "$c/Portable/Quarzel/bin"
startPortable "$c/Portable/Quarzel/bin"
window Quarzel 60 >/dev/null || fail "the portable program's window did not come"
sleep 2
main="$(window Quarzel 10)" || fail "the countdown window went away"
settings="$(openSettings "$main" 'Quarzel - Configurações')" || fail "the settings window did not come"
typeCount 00 00 03
xdotool mousemove --window "$settings" 48 385 click 1   # "Inglês"
xdotool mousemove --window "$settings" 345 439 click 1  # "Manter configurações": on
saveSettings "$settings"
sleep 1
main="$(window Quarzel 10)" || fail "the countdown window went away"
# Its running mark is its own id's, not the installed program's.
step "an installer while the portable copy runs"
wine "$setup" /S /CurrentUser >/dev/null 2>&1 || fail "the installer refused while only a portable copy runs"
uninstallWaited || fail "the uninstaller refused while only a portable copy runs"
step "installed and uninstalled while the portable copy runs"
pressStart "$main"
box="$(otherWindow "$main" Quarzel 10)" || fail "no alarm box from the portable copy"
step "the portable copy's alarm box $box"
sleep 1
answerBox "$box"
# Shipped Portuguese (1); saved English (2), beside the program.
sed -n 10p "$c/Portable/Quarzel/config/interface.conf" | grep -q '^2' \
    || fail "the portable copy did not keep its settings beside itself"
[ -e "$own" ] && fail "the portable copy wrote into the user's tree"
step "the portable copy kept its settings beside itself; nothing in $own"
sleep 2 # the stop tick, a second after OK
closeProgram "$main"

step "the zip opened in Explorer: the program in the temporary folder"
# Where Explorer unpacks a zip it opens: Temp1_<name> in the temporary folder.
temporary="$(winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')" 2>/dev/null)/Temp1_$(basename "$zip")"
step "unpacked into ${temporary#"$c"/}"
mkdir -p "$temporary"
(cd "$temporary" && unzip -q "$zip") || fail "cannot unpack $zip into the temporary folder"
freetypeUnderWine "$temporary/Quarzel/bin"
startPortable "$temporary/Quarzel/bin"
main="$(window Quarzel 60)" || fail "the program did not start from the temporary folder"
notice="$(otherWindow "$main" Quarzel 15)" || fail "no notice that the settings will not be kept"
sleep 1
timeout 20 import -window root "$shots/windows-temporary-folder.png" 2>/dev/null
answerBox "$notice"
step "the notice came and was answered (picture windows-temporary-folder.png)"
closeProgram "$main"
echo "PASS"
