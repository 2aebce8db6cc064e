# Sourced by the guest's jobs: the 32-bit Wine of the guest with the prefix
# that the guest builder's first boot created (scripts/wine-env's recipe:
# code page 932, the Japanese font names mapped to the IPA fonts).
export KX52_WINEPREFIX=/root/wineprefix
export KX52_WINEARCH=win32
export KX52_WINE=/usr/lib/wine/wine
for s in /usr/lib/wine/wineserver32 /usr/lib/wine/wineserver; do
  [[ -x $s ]] && export KX52_WINESERVER=$s && break
done
# The locale compiled on the host sits in the root as a folder, not an archive.
export LOCPATH=/usr/lib/locale
. "$(dirname "${BASH_SOURCE[0]}")/wine-env"
