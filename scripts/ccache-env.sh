# Sourced by the build scripts: compiles through ccache when Debian's ccache is
# there, with paths taken relative to the checkout, so that a second checkout
# (a fresh clone, a worktree) or a rebuild of the same sources is served from
# the cache instead of compiled again.
qv_cmake_launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
  qv_cmake_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
