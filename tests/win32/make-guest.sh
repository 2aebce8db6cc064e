#!/usr/bin/env bash
# Builds the 32-bit Debian guest that runs the shipped Windows program under
# wine32 (this machine kind cannot run 32-bit user code itself):
#
#   make-guest.sh GUEST_DIR
#
# leaves in GUEST_DIR: vmlinuz, initrd.img, root.img (ext4, raw, about
# 2 GB) and the stamp READY. Takes tens of minutes: the second stage of
# debootstrap and apt-get inside the root folder run under qemu-i386-static,
# then the guest boots once (qemu-system-i386, no acceleration) to create its
# Wine prefix. The root folder (GUEST_DIR/rootfs) is removed at the end;
# stopped earlier, a new run resumes after the root's packages. Run as root.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
guest=$(mkdir -p "$1" && cd "$1" && pwd)
rootfs=$guest/rootfs
log=$guest/make-guest.log
started=$(date +%s)
say() { echo "make-guest: $* ($(($(date +%s) - started)) s)"; }

# The host's own Debian sources (bookworm): the mirror for debootstrap, and
# the same files inside the root for apt-get.
sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/debian.sources; do
  [[ -s $f ]] && sources+=("$f")
done
mirror=$(grep -hoE '(URIs:|^deb)\s+\S+' "${sources[@]}" | awk '{print $2}' | grep -v security | head -n 1)
[[ -n $mirror ]] || { echo "make-guest: no Debian mirror in /etc/apt" >&2; exit 1; }

# i386 binaries run through qemu-i386-static, registered with binfmt_misc for
# the build only. The F flag opens the interpreter now, so it works inside the
# chroot without a copy there.
binfmt=/proc/sys/fs/binfmt_misc
mounted_binfmt=false
mounted=()
cleanup() {
  local m
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  mounted=()
  [[ -e $binfmt/kx52-i386 ]] && echo -1 >"$binfmt/kx52-i386"
  $mounted_binfmt && umount "$binfmt"
  mounted_binfmt=false
}
trap cleanup EXIT
if [[ ! -e $binfmt/register ]]; then
  mount -t binfmt_misc binfmt_misc "$binfmt"
  mounted_binfmt=true
fi
[[ -e $binfmt/kx52-i386 ]] && echo -1 >"$binfmt/kx52-i386"
echo ':kx52-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' >"$binfmt/register"

in_root() { LANG=C.UTF-8 LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive chroot "$rootfs" "$@"; }
mount_root() {
  mount -t proc proc "$rootfs/proc" && mounted+=("$rootfs/proc")
  mount -t sysfs sysfs "$rootfs/sys" && mounted+=("$rootfs/sys")
  mount --bind /dev "$rootfs/dev" && mounted+=("$rootfs/dev")
  mount -t devpts devpts "$rootfs/dev/pts" && mounted+=("$rootfs/dev/pts")
}

if [[ ! -f $rootfs/.kx52-base ]]; then
  rm -rf --one-file-system "$rootfs"
  say "debootstrap, first stage (from $mirror)"
  debootstrap --arch=i386 --foreign --variant=minbase bookworm "$rootfs" "$mirror" >>"$log" 2>&1
  say "debootstrap, second stage (emulated)"
  in_root /debootstrap/debootstrap --second-stage >>"$log" 2>&1
  touch "$rootfs/.kx52-base"
fi

if [[ ! -f $rootfs/.kx52-packages ]]; then
  rm -f "$rootfs/etc/apt/sources.list"
  for f in "${sources[@]}"; do cp "$f" "$rootfs$f"; done
  # No services start inside the chroot.
  printf '#!/bin/sh\nexit 101\n' >"$rootfs/usr/sbin/policy-rc.d"
  chmod +x "$rootfs/usr/sbin/policy-rc.d"
  # A short module list: building the initramfs under emulation is slow, and
  # the guest needs only its disk and the shared folder.
  mkdir -p "$rootfs/etc/initramfs-tools/conf.d"
  printf 'MODULES=list\nCOMPRESS=gzip\n' >"$rootfs/etc/initramfs-tools/conf.d/kx52"
  printf '%s\n' virtio_pci virtio_blk ext4 crc32c_generic 9p 9pnet_virtio >"$rootfs/etc/initramfs-tools/modules"
  mount_root
  say "apt-get in the root (emulated)"
  in_root apt-get update >>"$log" 2>&1
  in_root apt-get install -y --no-install-recommends -o Dpkg::Options::=--force-confold \
    linux-image-686-pae initramfs-tools kmod \
    wine wine32 xvfb xauth xdotool fonts-wine fonts-ipafont-gothic >>"$log" 2>&1
  in_root apt-get clean
  touch "$rootfs/.kx52-packages"
  cleanup
fi

# The Japanese locale, compiled here (fast) in the directory form that glibc
# finds without an archive; Wine's ANSI code page follows it (932).
if [[ ! -d $rootfs/usr/lib/locale/ja_JP.UTF-8 ]]; then
  say "the ja_JP.UTF-8 locale"
  mkdir -p "$rootfs/usr/lib/locale"
  localedef --no-archive -i ja_JP -f UTF-8 "$rootfs/usr/lib/locale/ja_JP.UTF-8" >>"$log" 2>&1 ||
    [[ -f $rootfs/usr/lib/locale/ja_JP.UTF-8/LC_CTYPE ]]
fi

install -m 755 "$here/guest-init" "$rootfs/sbin/kx52-init"
echo kx52-guest >"$rootfs/etc/hostname"

say "the image"
cp "$rootfs"/boot/vmlinuz-* "$guest/vmlinuz"
cp "$rootfs"/boot/initrd.img-* "$guest/initrd.img"
rm -f "$guest/root.img"
size_mb=$(( $(du -sm "$rootfs" | cut -f1) + 1024 ))
mkfs.ext4 -q -F -L kx52root -d "$rootfs" "$guest/root.img" "${size_mb}M" >>"$log" 2>&1

# One boot that writes into the image: the Wine prefix every later (snapshot)
# session starts from.
say "first boot: the Wine prefix"
share=$guest/prepare
rm -rf "$share"
mkdir -p "$share"
cp "$here/guest-prepare.sh" "$share/job.sh"
cp "$here/guest-env.sh" "$here/../../scripts/wine-env" "$share/"
KX52_GUEST_WRITE=1 "$here/run-guest.sh" "$guest" "$share" >>"$log" 2>&1
[[ -f $share/prepared ]] || { echo "make-guest: the first boot did not create the prefix (see $share/guest.log)" >&2; exit 1; }
touch "$guest/READY"
# The image holds it all; a rebuild starts afresh.
rm -rf --one-file-system "$rootfs"
say "done: $(du -sh "$guest" | cut -f1) in $guest"
