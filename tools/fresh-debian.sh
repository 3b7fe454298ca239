#!/usr/bin/env bash
# Runs a command in a fresh, minimal Debian 12 root, as a new machine would: nothing installed by
# hand, only what the project's own scripts install. Needs root (debootstrap, mounts, chroot).
#   bash tools/fresh-debian.sh ['COMMAND']      default: 'CI=true bash .ci/run'
# The root is made once with debootstrap from the machine's own Debian mirror and kept as a
# tarball in the temporary folder; each run unpacks a copy, clones the committed HEAD into
# /w/tiber-varnek there (commit first), runs COMMAND in that folder through chroot and removes
# the copy. The log is fresh-debian.log in the temporary folder; its last lines are printed.
set -u
src=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel) || exit 1
cmd=${1:-CI=true bash .ci/run}
tmp=${TMPDIR:-/tmp}
cache=$tmp/fresh-bookworm.tar
log=$tmp/fresh-debian.log
[[ $(id -u) -eq 0 ]] || { echo "needs root (debootstrap, mounts, chroot)" >&2; exit 2; }
if [[ ! -f $cache ]]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null
  mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null)
  [[ -n $mirror ]] || mirror=$(awk '/^deb / {print $2; exit}' /etc/apt/sources.list)
  made=$(mktemp -d)
  debootstrap --variant=minbase bookworm "$made" "$mirror" >"$tmp/fresh-debootstrap.log" 2>&1 ||
    { echo "debootstrap failed: $tmp/fresh-debootstrap.log" >&2; exit 2; }
  tar -C "$made" -cf "$cache" . && rm -rf "$made"
fi
root=$(mktemp -d)
tar -C "$root" -xf "$cache"
# mktemp's folder is private; a root folder that others cannot enter would fail every program
# that drops root (apt's download user, a test run as nobody).
chmod 755 "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/w"
git clone -q "$src" "$root/w/tiber-varnek"
# The copy goes only once nothing of the machine is mounted in it any more: a removal through a
# bound /dev would delete the machine's own device nodes. An interrupted run cleans up too.
mounts=("$root/proc" "$root/dev" "$root/dev/pts")
release_root() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    if mountpoint -q "${mounts[i]}"; then umount "${mounts[i]}" || umount -l "${mounts[i]}"; fi
  done
  for i in "${mounts[@]}"; do
    if mountpoint -q "$i"; then
      echo "$i is still mounted: $root is left in place; unmount and remove it by hand" >&2
      return
    fi
  done
  rm -rf --one-file-system "$root"
}
trap release_root EXIT
for mount in "${mounts[@]}"; do mount --bind "${mount#"$root"}" "$mount"; done
start=$SECONDS
chroot "$root" /bin/bash -c "cd /w/tiber-varnek && $cmd" </dev/null >"$log" 2>&1
status=$?
echo "fresh Debian 12: '$cmd' ended with $status after $((SECONDS - start)) s; log: $log"
tail -n 8 "$log"
exit $status
