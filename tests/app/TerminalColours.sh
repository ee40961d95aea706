#!/usr/bin/env bash
# The log on a terminal, through a pseudo-terminal made by script(1):
#  - with colours, the text's colour tags become escapes, and white ones the terminal's default
#    colour (no white escape is printed);
#  - with NO_COLOR set, or TERM=dumb, the terminal gets exactly what a pipe gets.
#   TerminalColours.sh <moments> <work dir>
moments=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# The log's clock readings ("12/31/2026 04:58:36") differ between runs.
Undated() { sed -E 's#[0-9]+/[0-9]+/[0-9]{4} [0-9]+:[0-9]+:[0-9]+#<date>#g'; }
run() {  # run <name> <env...>: the run's output through a terminal, line ends as a pipe's
  local name=$1
  shift
  env "$@" script -qec "'$moments' --headless --frames 20 --seed 1 --data-dir '$work/data-$name'" /dev/null |
    tr -d '\r' | Undated >"$work/$name.txt"
}
esc=$(printf '\033')
"$moments" --headless --frames 20 --seed 1 --data-dir "$work/data-pipe" 2>&1 | Undated >"$work/pipe.txt"
run colour -u NO_COLOR TERM=xterm-256color
run nocolor TERM=xterm-256color NO_COLOR=1
run dumb -u NO_COLOR TERM=dumb
grep -q "$esc\[38;2;" "$work/colour.txt" || { echo "no colour on a terminal"; head "$work/colour.txt"; exit 1; }
if grep -q "$esc\[38;2;255;255;255m" "$work/colour.txt"; then
  echo "white printed as white"
  exit 1
fi
grep -q '<color=#' "$work/pipe.txt" || { echo "the pipe got no colour tags to show"; exit 1; }
for name in nocolor dumb; do
  if grep -q "$esc" "$work/$name.txt"; then
    echo "$name: escapes printed"
    grep -m3 "$esc" "$work/$name.txt" | cat -v
    exit 1
  fi
  diff "$work/pipe.txt" "$work/$name.txt" >/dev/null || {
    echo "$name: the terminal's text differs from the pipe's"
    diff "$work/pipe.txt" "$work/$name.txt" | head -10
    exit 1
  }
done
echo "colours on a terminal; exact text with NO_COLOR and TERM=dumb"
