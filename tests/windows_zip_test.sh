#!/bin/sh
# The Windows zip: made by cpack, it holds the programs side by side with the README, the
# licence and the manual as text, and the unpacked mantika.exe runs the demonstration beside
# it (under wine), whose bytes are its own.
#   windows_zip_test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G ZIP --config "$build/CPackConfig.cmake" > /dev/null)
zip="$work/mantika-1.0-win64.zip"
[ -f "$zip" ] || fail "cpack made no mantika-1.0-win64.zip"
python3 -m zipfile -e "$zip" "$work/unpacked"
cd "$work/unpacked"
find . -type f | sed 's|^\./||' | sort > "$work/held"
cat > "$work/expected" <<'LIST'
mantika-1.0-win64/LICENSE
mantika-1.0-win64/Mantika_micro.exe
mantika-1.0-win64/Mantika_mini.exe
mantika-1.0-win64/README.md
mantika-1.0-win64/intbytes.exe
mantika-1.0-win64/limits_d.exe
mantika-1.0-win64/limits_e.exe
mantika-1.0-win64/limits_s.exe
mantika-1.0-win64/machgap.exe
mantika-1.0-win64/mantika.exe
mantika-1.0-win64/mantika.txt
mantika-1.0-win64/mantissa.exe
mantika-1.0-win64/truthval.exe
LIST
diff "$work/expected" "$work/held" || fail "the zip holds other files"

# The manual as text: no roff requests and no overstrike left.
grep -q '^SYNOPSIS' mantika-1.0-win64/mantika.txt || fail "mantika.txt has no SYNOPSIS"
if grep -q "$(printf '\b')" mantika-1.0-win64/mantika.txt || grep -q '^\.[A-Z]' mantika-1.0-win64/mantika.txt; then
  fail "mantika.txt is not plain text"
fi

# Statically linked: the programs need no DLL beyond Windows' own.
for program in mantika-1.0-win64/*.exe; do
  if x86_64-w64-mingw32-objdump -p "$program" | grep 'DLL Name' |
    grep -qiv 'KERNEL32\|msvcrt\|SHELL32\|USER32\|ADVAPI32\|GDI32\|COMCTL32\|OLE32\|OLEACC\|api-ms-win'; then
    fail "$program needs a DLL of its own: $(x86_64-w64-mingw32-objdump -p "$program" | grep 'DLL Name')"
  fi
done

# The windows carry their manifest (common controls 6, dpi aware) and the icon's pictures.
for window in Mantika_mini Mantika_micro; do
  grep -q 'Microsoft.Windows.Common-Controls' "mantika-1.0-win64/$window.exe" ||
    fail "$window.exe has no manifest for the common controls"
  grep -q '<dpiAware[^>]*>true' "mantika-1.0-win64/$window.exe" || fail "$window.exe is not dpi aware"
  LC_ALL=C grep -qa "$(printf '\211PNG')" "mantika-1.0-win64/$window.exe" || fail "$window.exe has no icon"
done

# The unpacked mantika runs the demonstration beside it, not the build's: there, in intbytes'
# place, is truthval, whose bytes show which ran.
printf '\r\n' | wine mantika-1.0-win64/mantika.exe demo intbytes > "$work/demo" ||
  fail "mantika demo intbytes from the zip"
printf '2147483647\r\n 255 255 255 127' | cmp - "$work/demo" || fail "mantika demo intbytes"
cp mantika-1.0-win64/truthval.exe mantika-1.0-win64/intbytes.exe
printf '\n' | wine mantika-1.0-win64/mantika.exe demo intbytes > "$work/demo" || true
grep -q 'longbool TRUE' "$work/demo" || fail "mantika demo ran a program not beside it"
