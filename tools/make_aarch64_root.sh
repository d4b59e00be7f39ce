#!/bin/sh
# Debian's arm64 Qt 6 and everything it needs, unpacked into a directory for the ARM64 cross
# build: the build links against it and qemu-user runs the programs with it as their root.
#   tools/make_aarch64_root.sh DIR
# apt works here on a state of its own inside DIR (its own package lists, cache and an empty
# dpkg status), from this machine's sources, so the machine's own package set and
# architectures stay as they are. Qt's arm64 version is pinned to the installed host Qt's,
# whose moc and uic the cross build runs. Done once: later calls find DIR/done and return.
set -eu
dir=$(realpath -m "$1")
packages="qt6-base-dev fonts-liberation"

host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
[ -n "$host_qt" ] || { echo "qt6-base-dev is not installed on this machine" >&2; exit 1; }
stamp="$packages (Qt $host_qt)"
if [ -f "$dir/done" ] && [ "$(cat "$dir/done")" = "$stamp" ]; then
  exit 0
fi

rm -rf "$dir"
apt="$dir/apt"
mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$dir/tree"
: > "$apt/status"
set -- -o "Dir::State=$apt" -o "Dir::State::status=$apt/status" \
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt" -o "Dir::Cache::archives=$apt/archives" \
  -o APT::Architecture=arm64 -o APT::Architectures::=arm64 -o Debug::NoLocking=1 \
  -o APT::Install-Recommends=false -o APT::Get::Assume-Yes=true -o quiet=2
echo "downloading Debian's arm64 Qt into $dir"
# Sources that carry no arm64 packages are only warned about; the Debian ones are checked below.
apt-get "$@" update > "$dir/apt.log" 2>&1 || true
pinned=""
for p in $packages; do
  case "$p" in qt6-*) pinned="$pinned $p=$host_qt" ;; *) pinned="$pinned $p" ;; esac
done
# shellcheck disable=SC2086  # one word per package
apt-get "$@" install --download-only $pinned >> "$dir/apt.log" 2>&1 ||
  { cat "$dir/apt.log" >&2; exit 1; }

for deb in "$apt"/archives/*.deb; do
  dpkg-deb -x "$deb" "$dir/tree"
done
echo "$stamp" > "$dir/done"
echo "$(ls "$apt"/archives/*.deb | wc -l) packages unpacked into $dir/tree"
