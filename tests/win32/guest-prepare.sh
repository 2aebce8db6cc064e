# The guest builder's first boot (job.sh of its shared folder): creates the
# Wine prefix inside the image.
set -u
. ./guest-env.sh && locale -a && "$KX52_WINE" cmd /c ver && "$KX52_WINESERVER" -w && touch prepared
