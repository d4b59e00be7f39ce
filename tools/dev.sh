#!/bin/sh
# Set-up, build and run for a fresh Debian 12 machine (as root) or an existing checkout.
#   tools/dev.sh run [PROGRAM]   install what is missing, build PROGRAM (Mantika_mini) and
#                                only what it needs, start it
#   tools/dev.sh test            install what is missing, build, run every test
#   tools/dev.sh sanitize        the same tests in the AddressSanitizer/UBSan build
#   tools/dev.sh bench           the core benchmarks and bench/cli.sh on the release build
#   tools/dev.sh differential [N]  decimal digits against the C library over N random values
set -eu
cd "$(dirname "$0")/.."

packages="cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev fonts-dejavu-core
  fonts-liberation desktop-file-utils appstream man-db xvfb"

install_missing() {
  missing=""
  for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages:$missing (run as root to install them)" >&2
    exit 1
  fi
  echo "installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# build PRESET [TARGET]: everything, or only what TARGET needs.
build() {
  cmake --preset "$1" >/dev/null
  if [ -n "${2:-}" ]; then
    cmake --build --preset "$1" --target "$2"
  else
    cmake --build --preset "$1"
  fi
}

command=${1:-}
case "$command" in
  run)
    install_missing
    program=${2:-Mantika_mini}
    case " Mantika_mini Mantika_micro mantika limits_s limits_d limits_e mantissa intbytes truthval machgap " in
      *" $program "*) ;;
      *)
        echo "no program $program: Mantika_mini, Mantika_micro, mantika, limits_s, limits_d," \
          "limits_e, mantissa, intbytes, truthval or machgap" >&2
        exit 1
        ;;
    esac
    build release "$program"
    path=$(find build/release -type f -name "$program" -perm -u+x | head -n 1)
    if [ -z "$path" ]; then
      echo "$program is not built yet: it does not exist in this checkout" >&2
      exit 1
    fi
    exec "$path"
    ;;
  test | sanitize)
    install_missing
    preset=release
    [ "$command" = sanitize ] && preset=debug
    build "$preset"
    exec ctest --preset "$preset"
    ;;
  bench)
    install_missing
    build release
    build/release/bench/core_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
    exec bench/cli.sh
    ;;
  differential)
    install_missing
    build release
    MANTIKA_DIFFERENTIAL_COUNT=${2:-10000000} exec build/release/tests/core_tests \
      --gtest_filter='DecimalDigits.RandomPatternsAgreeWithTheLibrary'
    ;;
  *)
    echo "usage: tools/dev.sh run [PROGRAM] | test | sanitize | bench | differential [N]" >&2
    exit 2
    ;;
esac
