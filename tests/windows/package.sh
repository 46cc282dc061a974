#!/bin/sh
# The Windows packages end to end under Wine, as a Windows user gets them:
# the installer run silently (/S), the program started as its Start-menu
# shortcut starts it, a 3-second count set with the keyboard and saved with
# "Manter configurações", the alarm, the settings read back at the next
# start from the user's own tree; the uninstaller, which leaves that tree;
# then the portable zip unpacked and run, keeping its files beside itself.
# Usage: package.sh BUILD_DIR SHOTS_DIR APP_ID: makes the packages of that
# build with cpack into BUILD_DIR/packages first; APP_ID is the
# AppUserModelID the shortcut must carry.
set -u
build="$(cd "$1" && pwd)"
shots="$2"
appId="$3"
. "$(dirname "$0")/desk.sh"

(cd "$build" && cpack -B "$build/packages" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
setup="$(ls "$build"/packages/Quarzel-*-setup.exe 2>/dev/null | head -1)"
zip="$(ls "$build"/packages/Quarzel-*-portable.zip 2>/dev/null | head -1)"
[ -n "$setup" ] && [ -n "$zip" ] || fail "cpack made no installer or zip"
step "packages: $(ls -l "$setup" "$zip" | awk '{ printf "%s %s bytes; ", $9, $5 }')"
c="$WINEPREFIX/drive_c"
installed="$c/Program Files/Quarzel"
own="$c/users/$(id -un)/AppData/Local/Quarzel"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quarzel"

step "installing $(basename "$setup") silently"
wine "$setup" /S >/dev/null 2>&1 || fail "the installer failed"
[ -f "$installed/bin/Quarzel.exe" ] || fail "no Quarzel.exe in Program Files"
[ -f "$installed/Uninstall.exe" ] || fail "no uninstaller"
[ -f "$menu/Quarzel.lnk" ] || fail "no Start-menu shortcut in $menu"
# Read from the shortcut's own bytes: its property store, as Windows' shell
# reads it when the user pins the program. Wine's shell links keep no
# property store in the file at all (the installer asks the shell to set it,
# and Wine's shell takes it and writes nothing): only there is its absence
# no failure.
id="$(python3 "$(dirname "$0")/lnk_app_id.py" "$menu/Quarzel.lnk")"
step "the shortcut's AppUserModelID: $id"
case "$id" in
"$appId") ;;
"(no property store)") step "(Wine writes no property store into a shortcut: only a real Windows shows the id)" ;;
*) fail "the shortcut carries the AppUserModelID \"$id\", not $appId" ;;
esac
entry="$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarzel' 2>/dev/null | tr -d '\r')"
printf '%s\n' "$entry" | grep -E 'DisplayName|DisplayVersion|Publisher|DisplayIcon|UninstallString'
printf '%s\n' "$entry" | grep -q 'DisplayVersion.*[0-9]' || fail "no version under installed apps"
printf '%s\n' "$entry" | grep -q 'Publisher.*Lumarek' || fail "no publisher under installed apps"
find "$installed" -type f | sed "s|$installed/||" | sort >"$work/installed-files"
step "installed $(wc -l <"$work/installed-files") files"
freetypeUnderWine "$installed/bin"

# As the shortcut does: Windows opens the .lnk (here Wine's start).
startShortcut() {
    (WINEDEBUG=-all,warn+seh exec wine start /wait "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Quarzel\\Quarzel.lnk") \
        >"$work/program.out" 2>"$work/program.err" &
}
startShortcut
window Quarzel 60 >/dev/null || fail "the installed program's window did not come"
sleep 2
main="$(window Quarzel 10)" || fail "the countdown window went away"
step "the installed program: window $main"
[ -f "$own/config/interface.conf" ] || fail "no settings file in the user's tree $own"
shoot "$main" windows-installed.png

# A first start speaks the display language: English in this Wine prefix.
settings="$(openSettings "$main" 'Quarzel - Settings')" || fail "the settings window did not come in English"
typeCount 00 00 03
xdotool mousemove --window "$settings" 48 354 click 1   # "Portuguese"
xdotool mousemove --window "$settings" 345 439 click 1  # "Manter configurações": on
sleep 0.5
shoot "$settings" windows-installed-settings.png
saveSettings "$settings"
# Back to Portuguese: the notice to restart comes once.
notice="$(otherWindow "$main" Quarzel 10)" || fail "no notice after the change of language"
sleep 0.5
timeout 20 import -window root "$shots/windows-installed-notice.png" 2>/dev/null
xdotool windowactivate --sync "$notice" key Return 2>/dev/null
sleep 1
main="$(window Quarzel 10)" || fail "the countdown window went away"
pressStart "$main"
box="$(otherWindow "$main" Quarzel 10)" || fail "no alarm box"
step "the alarm box $box"
sleep 1
timeout 20 import -window root "$shots/windows-installed-alarm.png" 2>/dev/null
xdotool windowactivate --sync "$box" key Return 2>/dev/null
sleep 2 # the stop tick, a second after OK
step "saved; the settings file in the user's tree:"
tr -d '\r' <"$own/config/interface.conf" | sed -n '6,12p'
# The new user's copy said English (2); Save with "Manter configurações" wrote Portuguese.
sed -n 10p "$own/config/interface.conf" | grep -q '^1' || fail "Save did not write the settings file (language line)"
closeProgram "$main"

# Installing over it, as an upgrade does: the old one is uninstalled first
# (silently), the new one put in place; the user's tree is not touched.
cp "$own/config/interface.conf" "$work/saved.conf"
rm "$installed/bin/qt.conf"
step "installing over it"
wine "$setup" /S >/dev/null 2>&1 || fail "the installer failed over an installed copy"
find "$installed" -type f | sed "s|$installed/||" | sort | cmp -s - "$work/installed-files" \
    || fail "installing over it did not leave the same files"
cmp -s "$own/config/interface.conf" "$work/saved.conf" || fail "installing over it changed the user's settings"
[ "$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | grep -c 'Quarzel')" -eq 1 ] \
    || fail "not one entry under installed apps"
freetypeUnderWine "$installed/bin"

startShortcut
window Quarzel 60 >/dev/null || fail "the program did not start again"
sleep 2
main="$(window Quarzel 10)" || fail "the countdown window went away"
openSettings "$main" 'Quarzel - Configurações' >/dev/null || fail "the saved settings were not read back (no Portuguese settings window)"
step "started again: the settings window is Portuguese, as saved"
closeProgram "$main"

rm "$installed/bin/qt.conf"
step "uninstalling silently"
wine "$installed/Uninstall.exe" /S >/dev/null 2>&1
# The uninstaller runs on from a copy of itself in the temporary folder.
for _ in $(seq 100); do [ "$(find "$installed" -type f 2>/dev/null | wc -l)" -eq 0 ] && break; sleep 0.3; done
left="$(find "$installed" -type f 2>/dev/null | wc -l)"
step "files left in Program Files\\Quarzel: $left"
[ "$left" -eq 0 ] || fail "the uninstaller left $left files"
[ -e "$menu/Quarzel.lnk" ] && fail "the Start-menu shortcut stayed"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarzel' >/dev/null 2>&1 \
    && fail "the entry under installed apps stayed"
[ -f "$own/config/interface.conf" ] || fail "the uninstaller took the user's tree"
step "the user's tree stays: $(find "$own" -type f | wc -l) files"

step "the portable zip"
rm -rf "$own"
mkdir -p "$c/Portable"
(cd "$c/Portable" && unzip -q "$zip") || fail "cannot unpack $zip"
freetypeUnderWine "$c/Portable/Quarzel/bin"
(cd "$c/Portable/Quarzel/bin" && WINEDEBUG=-all,warn+seh exec wine Quarzel.exe) \
    >"$work/program.out" 2>"$work/program.err" &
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
pressStart "$main"
box="$(otherWindow "$main" Quarzel 10)" || fail "no alarm box from the portable copy"
step "the portable copy's alarm box $box"
sleep 1
xdotool windowactivate --sync "$box" key Return 2>/dev/null
# Shipped Portuguese (1); saved English (2), beside the program.
sed -n 10p "$c/Portable/Quarzel/config/interface.conf" | grep -q '^2' \
    || fail "the portable copy did not keep its settings beside itself"
[ -e "$own" ] && fail "the portable copy wrote into the user's tree"
step "the portable copy kept its settings beside itself; nothing in $own"
sleep 2 # the stop tick, a second after OK
closeProgram "$main"
echo "PASS"
