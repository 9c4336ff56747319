#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need. Idempotent and fast
# when everything is present.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n libmariadb-dev libcurl4-openssl-dev libssl-dev
      libgtest-dev mariadb-server mariadb-client python3-pyftpdlib curl ca-certificates openssl
      xvfb xauth imagemagick fonts-dejavu-core clang clang-format libclang-rt-14-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
