#!/usr/bin/env bash
# Installs the .deb of `make package` into a clean Debian 12 chroot (debootstrap, minbase) and plays
# level 1 there from the installed path. Not part of `make test`: it needs root and downloads the
# base system and the package's dependencies from the Debian mirror.
#   sudo bash scripts/chroot-test.sh [build/package/munchlane_VERSION_amd64.deb] [CHROOT_DIR]
set -euo pipefail
deb="${1:-$(ls build/package/munchlane_*_amd64.deb | head -n1)}"
root="${2:-$(mktemp -d /tmp/munchlane-chroot.XXXXXX)}"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
command -v debootstrap >/dev/null || { echo "chroot-test: needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }
[ -f "$deb" ] || { echo "chroot-test: no package $deb (run make package)" >&2; exit 2; }

cleanup() {
  for m in proc dev/pts dev; do umount "$root/$m" 2>/dev/null || true; done
}
trap cleanup EXIT

if [ ! -x "$root/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp "$deb" "$root/tmp/munchlane.deb"
chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive apt-get update -qq
chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/munchlane.deb
out="$(chroot "$root" /usr/bin/env -i HOME=/tmp PATH=/usr/bin:/bin:/usr/games munchlane-sim --play --fresh --autoplay)"
echo "$out" | head -n1
if ! echo "$out" | grep -q "autoplay of level 1: won"; then
  echo "chroot-test: level 1 was not won in the chroot" >&2
  exit 1
fi
chroot "$root" /usr/games/munchlane --version
echo "chroot-test: installed in a clean Debian 12 chroot ($root) and won level 1"
