#!/bin/sh
# Packs the plain game content into the data files that ship with ZOR-World
# and writes their digests into the program's settings:
#   content/monster.ini  -> data/monster.tbr   (table key pair, MonsterFileDigest)
#   content/npc.ini      -> data/npc.tbr       (table key pair, NpcFileDigest)
#   content/questori.ini -> data/questori.tbr  (quest key pair, QuestFileDigest)
# Run it after every change to the content, then rebuild. A source that does
# not exist yet leaves its data file and digest as they are. Quest texts whose
# quoted names are not each one monster, NPC or item are refused (zor-data
# links), and nothing is packed.
#
# Usage: sh tools/data/pack-content.sh BUILD_DIR [CONTENT_DIR]
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: sh tools/data/pack-content.sh BUILD_DIR [CONTENT_DIR]" >&2
    exit 2
fi
build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
content=${2:-$root/content}
settings=$root/src/gamedata/DataSettings.h

[ -d "$content" ] || { echo "pack-content: no folder $content" >&2; exit 1; }
cmake --build "$build" --target zor-data >/dev/null
tool=$build/tools/data/zor-data
mkdir -p "$root/data"

# pack KIND NAME CONSTANT
pack() {
    if [ ! -f "$content/$2.ini" ]; then
        echo "pack-content: $content/$2.ini does not exist; data/$2.tbr is left as it is" >&2
        return
    fi
    line=$("$tool" pack "$1" "$content/$2.ini" "$root/data/$2.tbr")
    digest=${line%% *}
    sed -i "s/\(inline constexpr char $3\[\] = \"\)[0-9a-f]*\"/\1$digest\"/" "$settings"
    grep -q "$3\[\] = \"$digest\"" "$settings" || { echo "pack-content: $3 not found in $settings" >&2; exit 1; }
    echo "$digest  data/$2.tbr"
}

# Every name a quest step quotes must lead the player somewhere.
if [ -f "$content/questori.ini" ]; then
    "$tool" links "$content" >/dev/null || { echo "pack-content: nothing packed" >&2; exit 1; }
fi

pack table monster MonsterFileDigest
pack table npc NpcFileDigest
pack quest questori QuestFileDigest
echo "Digests written to src/gamedata/DataSettings.h; rebuild to use them."
