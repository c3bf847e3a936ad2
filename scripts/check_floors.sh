#!/usr/bin/env bash
# Each floor includes only the floors below it, and only the engine and facilities reach libraries.
set -u
cd "$(dirname "$0")/.."
bad=0
check() {  # check DIR PATTERN WHY
  local hits
  hits=$(grep -rnE "$2" "$1" --include='*.hpp' --include='*.cpp' 2>/dev/null)
  if [ -n "$hits" ]; then echo "$3:"; echo "$hits"; bad=1; fi
}
check src/engine '#include "(facilities|game|content|app)/' "the engine includes a floor above it"
check src/facilities '#include "(game|content|app)/' "a facility includes a floor above it"
check src/game '#include "(content|app)/' "game code includes a floor above it"
check src/content '#include "app/' "content includes the app"
check src/game '#include <(SDL|GLES|EGL|bt|Bullet|Recast|Detour|recast|AL/|ft2|hb|curl|nlohmann|pugi|httplib)' "game code reaches a library past the engine"
check src/content '#include <(SDL|GLES|EGL|bt|Bullet|Recast|Detour|recast|AL/|ft2|hb|curl|nlohmann|pugi|httplib)' "content reaches a library past the engine"
exit $bad
