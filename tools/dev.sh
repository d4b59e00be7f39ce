#!/bin/sh
# Set-up, build and run for a fresh Debian 12 machine (as root) or an existing checkout.
#   tools/dev.sh run [PROGRAM]   install what is missing, build PROGRAM (Mantika_mini) and
#                                only what it needs, start it
#   tools/dev.sh run web         build the page and serve it on 127.0.0.1 (PORT, 8000)
#   tools/dev.sh test            install what is missing, build, run every test
#   tools/dev.sh sanitize        the same tests in the AddressSanitizer/UBSan build (clang),
#                                with the fuzz targets over their seed corpora
#   tools/dev.sh cross-test      build for ARM64 with Debian's cross compiler and arm64 Qt (the
#                                software extended type) and run the tests under qemu-user
#   tools/dev.sh windows-test    build mantika and the console programs for 64-bit Windows with
#                                MinGW-w64 and run their tests under wine, the Windows mantika's
#                                output against this machine's among them; the zip as well
#   tools/dev.sh fuzz [SECONDS]  every fuzz target for SECONDS (60), all at once; crash
#                                inputs are left in build/fuzz/
#   tools/dev.sh bench           the core and window benchmarks and bench/cli.sh on the release
#                                build, then the benchmarks again with the software extended type
#   tools/dev.sh differential [N]  decimal digits against the C library, and the software
#                                  extended type against the x87, over N random cases each
set -eu
cd "$(dirname "$0")/.."

packages="cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev fonts-dejavu-core
  fonts-liberation qt6-translations-l10n desktop-file-utils appstream man-db lintian xvfb
  at-spi2-core gir1.2-atspi-2.0 python3-gi dbus"

# The page: Debian's emscripten compiles the core to WebAssembly; its tests run in Debian's
# chromium and firefox-esr, driven by the npm packages of tests/browser.
web_packages="emscripten esbuild chromium firefox-esr nodejs python3"
# npm comes with nodejs where that is not Debian's own package.
command -v npm >/dev/null 2>&1 || web_packages="$web_packages npm"

# MPFR is one of the arithmetic's references in the tests; poppler-utils reads the printed
# worksheets' pages back.
test_packages="libmpfr-dev poppler-utils"

# The sanitizer build and the fuzz targets need clang and its sanitizer runtimes.
sanitizer_packages="clang libclang-rt-14-dev"

install_missing() {
  missing=""
  for p in $packages ${1:-}; do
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

# The browser tests' npm packages, as the lockfile pins them; again only when it changed.
npm_install() {
  stamp=tests/browser/node_modules/.package-lock.json
  if [ -f "$stamp" ] && [ ! tests/browser/package-lock.json -nt "$stamp" ]; then
    return 0
  fi
  (cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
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
    if [ "${2:-}" = web ]; then
      install_missing "$web_packages"
      build release web_page
      port=${PORT:-8000}
      echo "The page: http://127.0.0.1:$port/ (or open build/release/web/index.html directly)"
      exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/release/web
    fi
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
  test)
    install_missing "$web_packages $test_packages"
    npm_install
    build release
    exec ctest --preset release
    ;;
  sanitize)
    install_missing "$sanitizer_packages $test_packages"
    build debug
    exec ctest --preset debug
    ;;
  cross-test)
    install_missing "g++-aarch64-linux-gnu qemu-user-static"
    tools/make_aarch64_root.sh build/aarch64-root
    cmake -S . -B build/aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
      -DMANTIKA_AARCH64_ROOT="$PWD/build/aarch64-root/tree" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
    cmake --build build/aarch64
    exec ctest --test-dir build/aarch64 --output-on-failure
    ;;
  windows-test)
    # wine: the 64-bit loader, and the wine command that starts it.
    install_missing "g++-mingw-w64-x86-64-posix wine wine64 python3 nodejs"
    # What the Windows build is held against: the Linux mantika, the Qt windows' transcripts,
    # and the icon drawn from the windows' picture.
    cmake --preset release >/dev/null
    cmake --build --preset release --target mantika window_transcript_mini window_transcript_micro \
      icons
    # wine keeps its Windows tree in the build folder, made once before the build's many
    # parallel first runs could race to make it.
    export WINEPREFIX="$PWD/build/wine-prefix" WINEDEBUG=-all
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      mkdir -p build
      wineboot --init >/dev/null 2>&1
      wineserver --wait
    fi
    cmake --preset windows -DMANTIKA_LINUX_CLI="$PWD/build/release/cli/mantika" \
      -DMANTIKA_LINUX_TRANSCRIPTS="$PWD/build/release/tests" \
      -DMANTIKA_ICON_FILE="$PWD/build/release/packaging/icons/mantika.ico" >/dev/null
    cmake --build --preset windows
    # The windows' tests draw on an X server of their own, started for the run (a free
    # display found by the server itself), as every program of the run sees it.
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true; rm -f "$displayfile"' EXIT
    for _ in $(seq 50); do [ -s "$displayfile" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$displayfile")"
    # One server for the whole run, so that no program starts while an idle server is going
    # away; stopped at the end, so that CI leaves no process behind. (The build's test
    # discovery may have left a server with the usual short life: it goes first.)
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
    # Wine's services start with the first program and live as long as the server, holding
    # that program's output open: started here on no output, so that every test's output
    # ends with the test.
    wineboot </dev/null >/dev/null 2>&1
    # With no window manager on the X server, wine is not to wait for one: a closing box would
    # wait two seconds for the withdrawal a manager acknowledges.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    status=0
    ctest --preset windows || status=$?
    wineserver -k || true
    exit $status
    ;;
  fuzz)
    install_missing "$sanitizer_packages"
    build debug
    seconds=${2:-60}
    mkdir -p build/fuzz
    for target in build/debug/fuzz/fuzz_*; do
      name=$(basename "$target" | sed 's/^fuzz_//')
      mkdir -p "build/fuzz/$name/corpus"
      "$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build/fuzz/$name/" "build/fuzz/$name/corpus" "fuzz/corpus/$name" \
        > "build/fuzz/$name/log" 2>&1 &
      pids="${pids:-} $!"
    done
    failed=0
    for pid in $pids; do wait "$pid" || failed=1; done
    for log in build/fuzz/*/log; do
      name=$(basename "$(dirname "$log")")
      runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
      crashes=$(find "build/fuzz/$name" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' -o -maxdepth 1 -name 'timeout-*' | wc -l)
      echo "$name: $runs inputs in ${seconds} s, $crashes failing inputs"
    done
    exit $failed
    ;;
  bench)
    install_missing "python3 $web_packages"  # python3: the inspect row's reference
    npm_install
    build release
    set -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
    build soft-release
    build/release/bench/core_bench "$@"
    build/release/bench/window_bench "$@"
    bench/cli.sh
    node bench/page_bench.mjs build/release/web
    MANTIKA_BROWSER=firefox node bench/page_bench.mjs build/release/web
    echo "With the software extended type:"
    build/soft-release/bench/core_bench --benchmark_filter='^Mantika|Analysis|Window' "$@"
    exec build/soft-release/bench/window_bench "$@"
    ;;
  differential)
    install_missing
    build release
    MANTIKA_DIFFERENTIAL_COUNT=${2:-10000000} exec build/release/tests/core_tests \
      --gtest_filter='DecimalDigits.RandomPatternsAgreeWithTheLibrary:SoftExtendedTest.*'
    ;;
  *)
    echo "usage: tools/dev.sh run [PROGRAM|web] | test | sanitize | cross-test | windows-test |" \
      "fuzz [SECONDS] |" \
      "bench | differential [N]" >&2
    exit 2
    ;;
esac
