#!/usr/bin/env bash
# Builds the Debian package into build-package/ (Release, with Debian's
# hardening flags) and prints its path:
#   scripts/package.sh          ->  build-package/quorvane_<version>_<arch>.deb
# Install it with: apt install ./build-package/quorvane_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-package

# The compiler and linker flags of Debian's own packages (fortify, stack
# protector, read-only relocations, immediate binding); no debugging
# information, since the package's programs are stripped.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get "$1"; }
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
fi

# Only what the package holds is built: not the tests nor the benchmark.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DQUORVANE_BENCH=OFF >/dev/null
cmake --build "$dir" --target quorvane quorvane-convert manual_pages package_changelog type_files
rm -f "$dir"/quorvane_*.deb
(cd "$dir" && cpack -G DEB >cpack.log) || { cat "$dir/cpack.log" >&2; exit 1; }
ls "$PWD/$dir"/quorvane_*.deb
