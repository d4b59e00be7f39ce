#!/bin/sh
# The installed tree and the .deb: every file where a desktop expects it, the desktop entries,
# the metainfo and the man pages valid, and `mantika demo` running an installed demonstration.
#   install_test.sh BUILD_DIR [EMULATOR...]
# A cross build gives its emulator, which runs the installed programs.
set -eu
build=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" > /dev/null
cd "$work/prefix"
find . -type f | sed 's|^\./||' | sort > "$work/installed"
cat > "$work/expected" <<'LIST'
bin/Mantika_micro
bin/Mantika_mini
bin/mantika
libexec/mantika/intbytes
libexec/mantika/limits_d
libexec/mantika/limits_e
libexec/mantika/limits_s
libexec/mantika/machgap
libexec/mantika/mantissa
libexec/mantika/truthval
share/applications/org.mantika.Mantika_micro.desktop
share/applications/org.mantika.Mantika_mini.desktop
share/bash-completion/completions/mantika
share/doc/mantika/changelog.gz
share/doc/mantika/copyright
share/icons/hicolor/128x128/apps/org.mantika.Mantika.png
share/icons/hicolor/16x16/apps/org.mantika.Mantika.png
share/icons/hicolor/24x24/apps/org.mantika.Mantika.png
share/icons/hicolor/256x256/apps/org.mantika.Mantika.png
share/icons/hicolor/32x32/apps/org.mantika.Mantika.png
share/icons/hicolor/48x48/apps/org.mantika.Mantika.png
share/icons/hicolor/64x64/apps/org.mantika.Mantika.png
share/icons/hicolor/scalable/apps/org.mantika.Mantika.svg
share/man/man1/Mantika_micro.1.gz
share/man/man1/Mantika_mini.1.gz
share/man/man1/mantika.1.gz
share/metainfo/org.mantika.Mantika.metainfo.xml
LIST
diff "$work/expected" "$work/installed" || fail "the installed files differ from the list"

desktop-file-validate share/applications/*.desktop > "$work/desktop" 2>&1 || true
[ ! -s "$work/desktop" ] || { cat "$work/desktop"; fail "desktop-file-validate has something to say"; }
appstreamcli validate --pedantic --no-net share/metainfo/org.mantika.Mantika.metainfo.xml \
  > "$work/appstream" || { cat "$work/appstream"; fail "appstreamcli validate --pedantic"; }
for page in share/man/man1/*.1.gz; do
  MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > /dev/null 2> "$work/man"
  [ ! -s "$work/man" ] || { cat "$work/man"; fail "man -l $page warns"; }
done

# The installed mantika runs the installed demonstration, whose bytes are its own. Under an
# emulator without binfmt_misc a program cannot start another of its machine, so there the
# demonstration runs on its own.
if [ $# -eq 0 ]; then
  printf '\r\n' | bin/mantika demo intbytes > "$work/demo"
else
  printf '\r\n' | "$@" libexec/mantika/intbytes > "$work/demo"
fi
printf '2147483647\r\n 255 255 255 127' | cmp - "$work/demo" || fail "mantika demo intbytes"
"$@" bin/mantika demo | grep -q '^machgap ' || fail "mantika demo lists the programs"

# The .deb holds the same files under /usr and depends on the Qt 6 runtime.
cd "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" > /dev/null
deb=$(ls "$work"/deb/*.deb)
dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./usr/||' | sort \
  > "$work/packaged"
diff "$work/expected" "$work/packaged" || fail "the .deb holds other files"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "the .deb does not depend on Qt"
# Debian's own checks: no error and no warning (informational tags are listed, not failed).
lintian --fail-on error,warning --display-info "$deb" > "$work/lintian" 2>&1 ||
  { cat "$work/lintian"; fail "lintian"; }
cat "$work/lintian"
echo "installed tree and .deb: $(wc -l < "$work/expected") files"
