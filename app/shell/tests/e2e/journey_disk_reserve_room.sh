#!/usr/bin/env bash
# The room the program keeps on the disk for its saves ("disk-reserve" in
# the data folder) harms no disk and no file. The data folder is a small
# tmpfs of its own (in a private mount namespace), with Alpha stored; three
# rounds, each a start of the real program (a round that fails is told, and
# the next one still runs):
# - the disk has about 1.1 MB free at the start: the reserve takes at most
#   half of it, and another program's write of 200 KB still lands; once
#   space returns the reserve is made;
# - the reserve is sparse and 2 GB long (a sparse copy or a restore leaves
#   one so): the start makes it whole (its allocated blocks are its wanted
#   length), and with the disk then filled, an event added with real input
#   (xdotool) lands in it;
# - the reserve is a hard link to another file (2,020,000 bytes): that file
#   keeps its bytes and its size after the start, after a save on a full
#   disk that uses the reserve, and after the reserve is made again once
#   space returns.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 300 1280x800 -- "$0" "$@"
e2e_in_own_mounts "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "disk reserve room journey" "2027-02-11 10:00"
source "$(dirname "$0")/personal.bash"
data="$(dirname "$state_file")"
e2e_failure_details() { tail -n 30 "$log"; ls -las "$data" "$XDG_DATA_HOME"; df -B1 "$XDG_DATA_HOME"; }
trap e2e_cleanup_mounts EXIT
reserve_data_disk
free_bytes() { df -B1 --output=avail "$XDG_DATA_HOME" | tail -n1 | tr -d ' '; }

# A data folder of Alpha alone, on a disk with nothing else on it.
fresh_data() {
  rm -rf "$data" "$XDG_DATA_HOME/filler" "$XDG_DATA_HOME/other"
  mkdir -p "$data"
  printf '{"personal":[%s]}' "$(event alpha Alpha)" >"$state_file"
}
start_with_alpha() {
  start_in_own_group
  echo "$pid" >"$work/round-pid"
  page_up
  within 30 page_lists Alpha || fail "the stored event is not listed: $(page_listed)"
}
# added_in_reserve TITLE: with the disk filled, TITLE added with real input
# lands in the file, and the page says it went into the room kept.
added_in_reserve() {
  fill_disk
  open_today
  add_event_typed "$1"
  wait_for 20 file_holds "$1" || fail "on the full disk \"$1\" was not saved: the page says \"$(save_problem)\""
  wait_for 20 reserve_said || fail "the page says \"$(save_problem)\", not that the room kept was used"
}

round_small_free() {
  fresh_data
  fallocate -l $(($(free_bytes) - 1150976)) "$XDG_DATA_HOME/filler"
  local free_at_start held
  free_at_start=$(free_bytes)
  echo "disk reserve room journey: $free_at_start bytes free before the start"
  start_with_alpha
  held=$(reserve_held)
  echo "disk reserve room journey: the reserve holds $held bytes, $(free_bytes) bytes are free"
  [ "$held" -le $((free_at_start / 2)) ] ||
    fail "the reserve took $held of the $free_at_start bytes free at the start, more than half"
  dd if=/dev/zero of="$XDG_DATA_HOME/other" bs=200000 count=1 status=none 2>/dev/null ||
    fail "another program's write of 200 KB failed: $(free_bytes) bytes are free"
  free_disk
  wait_for 60 reserve_whole || fail "with space back the reserve was not made: $(reserve_length) bytes long, $(reserve_held) held"
}

round_sparse() {
  fresh_data
  truncate -s 2G "$reserve"
  echo "disk reserve room journey: before the start it is $(reserve_length) bytes long and holds $(reserve_held)"
  start_with_alpha
  reserve_whole || fail "the sparse reserve was not made whole: $(reserve_length) bytes long, $(reserve_held) held"
  added_in_reserve Golf
  echo "disk reserve room journey: on the full disk Golf was saved; the reserve holds $(reserve_held) bytes"
}

round_linked() {
  fresh_data
  other="$XDG_DATA_HOME/notes"
  head -c 2020000 /dev/urandom >"$other"
  ln -f "$other" "$reserve"
  other_was=$(sha256sum <"$other")
  start_with_alpha
  other_unchanged "after the start"
  reserve_whole || fail "the reserve is not a whole one of its own: $(reserve_length) bytes long, $(reserve_held) held"
  [ "$(stat -c %h "$reserve")" = 1 ] || fail "the reserve still shares its file: $(stat -c %h "$reserve") links"
  added_in_reserve Hotel
  other_unchanged "after a save in the reserve"
  free_disk
  wait_for 60 reserve_whole || fail "with space back the reserve was not made again: $(reserve_length) bytes long, $(reserve_held) held"
  other_unchanged "after the reserve was made again"
}
# other_unchanged WHEN: the file linked to the reserve has its bytes and its size still.
other_unchanged() {
  [ "$(stat -c %s "$other")" = 2020000 ] && [ "$(sha256sum <"$other")" = "$other_was" ] ||
    fail "$1, the file linked to the reserve is $(stat -c %s "$other") bytes, not the 2020000 it was, or its bytes changed"
}

# run_round TITLE FUNCTION: the round in a subshell, so that its failure
# ends only it; its program's group goes with it.
failed=()
run_round() {
  echo "disk reserve room journey: $1"
  # Its failure said what failed: the line of the subshell is no news.
  local said_err code
  said_err=$(trap -p ERR)
  trap - ERR
  set +e
  (set -e; "$2")
  code=$?
  set -e
  eval "$said_err"
  if [ -s "$work/round-pid" ]; then
    pid=$(cat "$work/round-pid")
    rm -f "$work/round-pid"
    kill_group
  fi
  [ "$code" -eq 0 ] || failed+=("$1")
}
run_round "a start with about 1.1 MB free" round_small_free
run_round "a sparse reserve 2 GB long" round_sparse
run_round "a reserve linked to another file of 2,020,000 bytes" round_linked
[ "${#failed[@]}" -eq 0 ] || fail "rounds that failed: $(printf '"%s" ' "${failed[@]}")"
echo "disk reserve room journey: all checks passed"
