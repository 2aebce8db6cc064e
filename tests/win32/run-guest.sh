#!/usr/bin/env bash
# Boots the check's guest once on a shared folder:
#
#   run-guest.sh GUEST_DIR SHARE_DIR
#
# The guest runs SHARE_DIR/job.sh as root (log: SHARE_DIR/guest.log, the
# kernel's console: SHARE_DIR/console.log) and powers off. The disk image is
# used with snapshot=on, so it stays as built; KX52_GUEST_WRITE=1 writes into
# it instead (the guest builder's first boot). No acceleration, no network,
# no display. The processor is qemu32: with -cpu max (SMAP on) Wine's
# processes died in the guest's kernel, at a page fault on an iret. Gives up
# after KX52_GUEST_MINUTES (default 180: on a machine busy with other work
# the emulation gets a small share).
set -euo pipefail
guest=$(cd "$1" && pwd)
share=$(cd "$2" && pwd)
snapshot=on
[[ ${KX52_GUEST_WRITE:-} == 1 ]] && snapshot=off
rm -f "$share/guest.log"
timeout "$((${KX52_GUEST_MINUTES:-180} * 60))" nice -n 19 qemu-system-i386 \
  -machine pc -cpu qemu32 -smp 2 -m 2048 \
  -display none -monitor none -serial "file:$share/console.log" -nic none -no-reboot \
  -kernel "$guest/vmlinuz" -initrd "$guest/initrd.img" \
  -append "root=/dev/vda rw init=/sbin/kx52-init console=ttyS0 panic=1 quiet" \
  -drive "file=$guest/root.img,format=raw,if=virtio,snapshot=$snapshot" \
  -virtfs "local,path=$share,mount_tag=share,security_model=none,id=share"
