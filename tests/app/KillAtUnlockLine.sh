#!/usr/bin/env bash
# A run killed with SIGKILL the moment it logs "Achievement: <key> is unlocked!" finds the unlock
# in its store: the line is written only once the unlock is on disk. (Levels whose component logs
# before it unlocks once lost the sticker at every such kill; levels that unlock first did not.)
# Each route is played from a fresh data dir up to its n-th unlock line, for n from 1 to the count
# given, killed as that line is read, and the store checked: whole, and the key achieved.
#   KillAtUnlockLine.sh <moments> <levels dir> <work dir> <level>/<route>:<lines> ...
moments=$1
levels=$2
work=$3
shift 3
fail() {
  echo "FAILED: $1"
  [ -f "$dir/log.txt" ] && tail -15 "$dir/log.txt"
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
kills=0
for spec in "$@"; do
  route=${spec%%:*}
  lines=${spec##*:}
  expect=$levels/$route.expect
  [ -f "$expect" ] || { dir=; fail "no route $route"; }
  scene=$(sed -n 's/^scene: *//p' "$expect")
  seed=$(sed -n 's/^seed: *//p' "$expect")
  seconds=$(sed -n 's/^seconds: *//p' "$expect")
  for ((n = 1; n <= lines; n++)); do
    dir=$work/${route//\//_}_$n
    mkdir -p "$dir"
    mkfifo "$dir/out"
    "$moments" --headless --seed "$seed" --data-dir "$dir/data" --input "$levels/$route.txt" \
      --seconds "$seconds" --scene "$scene" >"$dir/out" 2>&1 &
    pid=$!
    seen=0
    key=
    while IFS= read -r line; do
      case $line in
        *"Achievement: "*" is unlocked!")
          seen=$((seen + 1))
          if [ $seen -eq $n ]; then
            kill -9 $pid
            key=${line#*Achievement: }
            key=${key% is unlocked!}
            echo "$line" >>"$dir/log.txt"
            break
          fi
          ;;
      esac
      echo "$line" >>"$dir/log.txt"
    done <"$dir/out"
    wait $pid 2>/dev/null
    [ -n "$key" ] || fail "$route: the run ended after $seen unlock lines, before its line $n"
    db=$dir/data/settings.db
    [ "$(sqlite3 "$db" 'PRAGMA integrity_check')" = ok ] || fail "$route: the store is damaged after the kill at $key"
    achieved=$(sqlite3 "$db" "SELECT json_extract(value, '\$.\"$key\".achieved') FROM prefs WHERE key = 'AchievementStatusMap'")
    [ "$achieved" = 1 ] || fail "$route: killed at the line of $key, whose unlock is not saved"
    kills=$((kills + 1))
    echo "$route: killed at its unlock line $n ($key): saved"
  done
done
echo "$kills kills at unlock lines: every unlock saved"
