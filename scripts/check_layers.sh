#!/usr/bin/env bash
# Fails when code under src/ includes against the allowed directions: a folder
# may include only itself and the folders of its row below (docs/architecture.md,
# "Layers and targets"). The build already keeps the targets apart; this also
# holds the directions inside a target and the rules no include root can:
# SDL only under src/engine/platform/, nlohmann json only in .cpp files.
#
#   scripts/check_layers.sh    prints each offending include as FILE:LINE: why
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# The libraries every game folder builds on; they see only the engine.
base="session levelformat binding services engine"
declare -A allowed=(
  [engine]=""
  [services]="engine"
  [binding]="engine"
  [levelformat]="engine"
  [session]="engine"
  # Global state, app shell and ads use each other; the state does not see the ads.
  [state]="shell $base"
  [shell]="state monetization $base"
  [monetization]="state shell $base"
  # The board and its rules use each other and everything above.
  [board]="rules state shell monetization $base"
  [rules]="board state shell monetization $base"
  # The level flow, when it has its own folder: the board, the rules and all
  # they use (the board and the rules reach it only through session/LevelFlow).
  [flow]="board rules state shell monetization $base"
  # The simulator's bot plays the game.
  [sim]="board rules state shell monetization $base"
  [app]="sim flow board rules state shell monetization $base"
)

failed=0
complain() {
  echo "$1" >&2
  failed=1
}

for dir in "$root"/src/*/; do
  folder="$(basename "$dir")"
  if [[ ! -v "allowed[$folder]" ]]; then
    complain "src/$folder/: no row for it in scripts/check_layers.sh; add one with the folders it may include"
    continue
  fi
  may=" $folder ${allowed[$folder]} "
  while IFS= read -r hit; do
    file="${hit%%:*}" rest="${hit#*:}"
    line="${rest%%:*}" text="${rest#*:}"
    [[ $text =~ \"([^/\"]+)/ ]] || continue
    used="${BASH_REMATCH[1]}"
    [[ $may == *" $used "* ]] || complain "${file#"$root"/}:$line: src/$folder/ may not include $used/ (${text#"${text%%[![:space:]]*}"})"
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$dir" --include='*.h' --include='*.cpp' || true)
done

while IFS= read -r hit; do
  where="${hit#"$root"/}"
  complain "${where%%:#*}: SDL is included only under src/engine/platform/"
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<SDL' "$root/src" --include='*.h' --include='*.cpp' |
         grep -v "^$root/src/engine/platform/" || true)
while IFS= read -r hit; do
  where="${hit#"$root"/}"
  complain "${where%%:#*}: nlohmann json is included only in .cpp files"
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<nlohmann' "$root/src" --include='*.h' || true)

[ "$failed" -eq 0 ] || { echo "check_layers: includes against the allowed directions (docs/architecture.md)" >&2; exit 1; }
