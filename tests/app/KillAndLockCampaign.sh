#!/usr/bin/env bash
# A small campaign against the saved progress: headless runs started while another program holds
# the store locked for a moment, then runs killed with SIGKILL at random moments of their start-up,
# play and quit. After each, the store must pass its integrity check and hold the player's
# progress as it was (an unlocked achievement, a cleared level, both volumes).
#   KillAndLockCampaign.sh <moments> <work dir> [kills (24)] [seed]
moments=$1
work=$2
kills=${3:-24}
RANDOM=${4:-126}
data=$work/data
db=$data/settings.db
fail() {
  echo "FAILED: $1"
  [ -f "$work/out.txt" ] && tail -15 "$work/out.txt"
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
"$moments" --headless --seconds 6 --data-dir "$data" >"$work/out.txt" 2>&1 || fail "the first run"
[ -s "$db" ] || fail "the first run left no store"

# The player's progress, as the game stores it, with volumes no default has.
sqlite3 "$db" <<'SQL' || fail "cannot seed the store"
INSERT OR REPLACE INTO prefs VALUES ('AchievementStatusMap', 'string',
  '{"L001_A0":{"key":"L001_A0","progress":100.0,"lastProgressUpdate":0,"achieved":true}}');
INSERT OR REPLACE INTO prefs VALUES ('LevelStatusMap', 'string',
  '{"10001":{"levelIndex":10001,"isCleared":true,"isStarted":true,"lastPlayed":"2026-12-30T07:05:09+01:00"}}');
SQL
volumes=$(sqlite3 "$db" "SELECT key FROM prefs WHERE key LIKE '%olume%' AND kind = 'float' ORDER BY key")
[ -n "$volumes" ] || fail "the first run stored no volume"
for key in $volumes; do sqlite3 "$db" "UPDATE prefs SET value = 0.3125 WHERE key = '$key'"; done

check() {
  local what=$1
  [ "$(sqlite3 "$db" 'PRAGMA integrity_check')" = ok ] || fail "$what: the store is damaged"
  [ "$(sqlite3 "$db" "SELECT json_extract(value, '\$.L001_A0.achieved') FROM prefs WHERE key = 'AchievementStatusMap'")" = 1 ] ||
    fail "$what: the unlock of L001_A0 is lost"
  [ "$(sqlite3 "$db" "SELECT json_extract(value, '\$.\"10001\".isCleared') FROM prefs WHERE key = 'LevelStatusMap'")" = 1 ] ||
    fail "$what: the cleared level 10001 is lost"
  for key in $volumes; do
    [ "$(sqlite3 "$db" "SELECT value FROM prefs WHERE key = '$key'")" = 0.3125 ] || fail "$what: the volume $key is lost"
  done
  ls "$data" | grep -q 'corrupt-' && fail "$what: a store was moved aside"
  return 0
}
check "the seeded store"

# Another program holds the store locked at launch, for 0.5 s to 2.5 s.
for hold in 0.5 1.5 2.5; do
  sqlite3 "$db" "BEGIN EXCLUSIVE;" ".system sleep $hold" "ROLLBACK;" &
  locker=$!
  sleep 0.1
  "$moments" --headless --seconds 4 --data-dir "$data" >"$work/out.txt" 2>&1 || fail "a run under a lock of $hold s"
  wait $locker
  check "a lock of $hold s at start-up"
done

# Kills at random moments: runs without a frame limit (start-up and play), and runs that quit by
# themselves after two seconds of game time (the quit and its save).
inside=0
for ((n = 1; n <= kills; n++)); do
  if ((n % 2)); then
    "$moments" --headless --data-dir "$data" >"$work/out.txt" 2>&1 &
  else
    "$moments" --headless --seconds 2 --data-dir "$data" >"$work/out.txt" 2>&1 &
  fi
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -9 $pid 2>/dev/null && inside=$((inside + 1))
  wait $pid 2>/dev/null
  check "kill $n"
done
echo "$kills kills ($inside landed in a run), 3 locks at start-up: nothing lost, no store damaged"
