#!/usr/bin/env bash
# Installs what the build and the tests need, when it is missing (Debian, as root).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev libxkbcommon-dev
  fonts-sil-gentiumplus fonts-noto-core
  chromium firefox-esr default-jre-headless nodejs npm poppler-utils webkit2gtk-driver
  desktop-file-utils shared-mime-info libxml2-utils xvfb
  libzip-dev unzip python3-jsonschema
  dpkg-dev file lintian appstream man-db bash-completion
  clang libclang-rt-14-dev ccache
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node.js may come from another package than Debian's "nodejs"/"npm": keep what works.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/nodejs}")
  missing=("${missing[@]/npm}")
fi
filtered=()
for p in "${missing[@]}"; do [ -n "$p" ] && filtered+=("$p"); done

if [ "${#filtered[@]}" -gt 0 ]; then
  echo "Installation : ${filtered[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Ces paquets manquent ; relancez en tant que root (apt-get install)." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${filtered[@]}"
fi
