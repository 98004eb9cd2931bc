#!/bin/sh
# Runs a test program as a normal user: root passes every folder's mode, so the cases of a
# read-only save folder only show for someone else. As root it drops to "nobody" (skipped,
# status 77, where that user cannot reach the program); as anyone else it runs as is.
set -eu
if [ "$(id -u)" != 0 ]; then exec "$@"; fi
command -v setpriv >/dev/null || exit 77
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
as_nobody test -x "$1" || exit 77
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 0777 "$scratch"
status=0
as_nobody env TMPDIR="$scratch" "$@" || status=$?
exit "$status"
