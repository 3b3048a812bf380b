#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, ASan and UBSan, and runs each in turn.
#
#   scripts/fuzz.sh [seconds per target] [target...]     targets: rtf layout jpeg (default: all)
#
# New inputs that reach new code go to build-fuzz/corpus/<target>/; the seeds in
# fuzz/corpus/<target>/ are only read. A crash, leak or hang stops the target and leaves the input
# in build-fuzz/artifacts/<target>/; once it is mended, keep the input in fuzz/corpus/<target>/
# so the fuzz_<target> CTest cases replay it from then on. Extra libFuzzer flags can be given
# in FUZZ_FLAGS, e.g. FUZZ_FLAGS="-jobs=2 -workers=2".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-1800}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(rtf layout jpeg)
dir=${SETTINGS_FUZZ_BUILD_DIR:-build-fuzz}

# clang, then the runtime libraries of that clang's version (libFuzzer, the sanitizers), when missing.
bash "$root/scripts/install-deps.sh" run test
install() {
  echo "Installing: $*"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}
command -v clang++ >/dev/null || install clang
if ! ls "$(clang++ -print-resource-dir)"/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  version=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)
  install "libclang-rt-$version-dev"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSETTINGS_FUZZ=ON -DSETTINGS_SANITIZE=ON \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  "${launcher[@]}" >/dev/null
cmake --build "$root/$dir" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/.ci/lsan.supp:print_suppressions=0}"
status=0
for target in "${targets[@]}"; do
  corpus="$root/$dir/corpus/$target"
  artifacts="$root/$dir/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  dict=()
  [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
  echo "== fuzz_$target for $seconds s"
  # shellcheck disable=SC2086
  if ! "$root/$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$artifacts/" "${dict[@]}" ${FUZZ_FLAGS:-} \
       "$corpus" "$root/fuzz/corpus/$target"; then
    echo "fuzz_$target found a problem; its input is in $artifacts/"
    status=1
  fi
done
exit $status
