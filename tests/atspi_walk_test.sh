#!/bin/sh
# A window program walked over AT-SPI, as a screen reader meets it, against the tree it
# should read: its own display, session bus and accessibility bus.
#   atspi_walk_test.sh PROGRAM EXPECTED_TREE
# Run inside `xvfb-run -a dbus-run-session --`.
set -eu
program=$1
expected=$2
here=$(dirname "$0")
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
# A program started before the accessibility bus answers never joins it: wait for the bus.
tries=0
until dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
    org.a11y.Bus.GetAddress > /dev/null 2>&1; do
  tries=$((tries + 1))
  [ "$tries" -lt 100 ] || { echo "the accessibility bus did not start"; exit 1; }
  sleep 0.1
done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=ru_RU.UTF-8 "$program" 2>/dev/null &
window=$!
tree=$(mktemp)
trap 'kill $window $bus 2>/dev/null || true; rm -f "$tree"' EXIT
/usr/bin/python3 "$here/atspi_walk.py" "$(basename "$program")" > "$tree" || { cat "$tree"; exit 1; }
diff -u "$expected" "$tree"
echo "the AT-SPI tree of $(basename "$program") reads as expected: $(wc -l < "$tree") elements"
