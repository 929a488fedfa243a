#!/usr/bin/env bash
# One script for everything: ./do setup | build | run | test | sanitize | clang | smoke | bench |
# format
set -euo pipefail
cd "$(dirname "$0")"
BUILD=${BUILD_DIR:-build}

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 libcurl4-openssl-dev nlohmann-json3-dev libssl-dev
  liblitehtml-dev libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core clang-format
  xvfb xdotool
)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  setup
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S . -B "$BUILD" -G Ninja
  fi
  cmake --build "$BUILD" --parallel "$(nproc)"
}

case "${1:-}" in
  setup) setup ;;
  build) build ;;
  run) build; shift; exec "$BUILD/blackjack" "$@" ;;
  test) build; cd "$BUILD"
        export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        ctest --output-on-failure --parallel "$(nproc)" --timeout 300 ;;
  sanitize)
        # The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder
        # of its own; the first fault ends the test that made it.
        BUILD=${BUILD_DIR:-build-sanitize}
        setup
        if [ ! -f "$BUILD/build.ninja" ]; then
          cmake -S . -B "$BUILD" -G Ninja -DBJ_SANITIZE=ON
        fi
        cmake --build "$BUILD" --parallel "$(nproc)"
        cd "$BUILD"
        export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
        export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
        ctest --output-on-failure --parallel "$(nproc)" --timeout 900 ;;
  clang)
        # The whole suite built with clang++ (the CI builds with g++), in a build folder of its own.
        BUILD=${BUILD_DIR:-build-clang}
        command -v clang++ >/dev/null || { echo "clang++ not found: apt-get install clang"; exit 2; }
        setup
        if [ ! -f "$BUILD/build.ninja" ]; then
          CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja
        fi
        cmake --build "$BUILD" --parallel "$(nproc)"
        cd "$BUILD"
        export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        ctest --output-on-failure --parallel "$(nproc)" --timeout 300 ;;
  smoke) build; cd "$BUILD"
         BJ_X11_SMOKE=1 SDL_AUDIODRIVER=dummy ./tests/test_table_scene --gtest_filter='RealWindow.*' ;;
  bench) build; for b in "$BUILD"/bench/bench_*; do echo "== $(basename "$b")"; "$b"; done
         echo "== idle_cpu"; bench/idle_cpu.sh "$BUILD/blackjack" ;;
  format) setup
          # Every tracked C++ file as the repo's .clang-format writes it; --fix rewrites them.
          if [ "${2:-}" = --fix ]; then git ls-files '*.cpp' '*.h' | xargs clang-format -i
          else git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror; fi ;;
  *) echo "usage: ./do setup|build|run|test|sanitize|clang|smoke|bench|format [--fix]"; exit 2 ;;
esac
