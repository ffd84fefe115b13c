# Shared by the pack tests: small levels written cell by cell, and the way to the Packs row.

# A 20 by 15 level with a floor and the start at its left: write_walk_level FILE EXIT_COLUMN
# [WALL_COLUMN]. The exit stands on the floor in that column ("none" for no exit); a wall from top
# to bottom in WALL_COLUMN keeps the figure from it. Holding Right finishes a walk with no wall.
write_walk_level() {
    python3 - "$1" "$2" "${3:-none}" <<'PYEOF'
import struct, sys
w, h = 20, 15
exit_column = None if sys.argv[2] == 'none' else int(sys.argv[2])
wall_column = None if sys.argv[3] == 'none' else int(sys.argv[3])
data = struct.pack('<5i4f', w, h, 3, 32, 32, 64.0, 384.0, 576.0, 384.0)
for layer in range(3):
    for column in range(w):
        for row in range(h):
            cell = 0
            if layer == 0:
                if row == h - 1 or column == wall_column:
                    cell = 1
                elif (column, row) == (exit_column, h - 2):
                    cell = 4
            data += struct.pack('<i', cell)
data += bytes(1400 + 1300)
open(sys.argv[1], 'wb').write(data)
PYEOF
}

# From the main menu to the first pack on the Levels screen, when the player has no levels of
# their own: the row below the shipped levels' second is the packs'.
choose_first_pack() {
    press_for "screen levels" l
    wait_for_event "levels_selection 0"
    press_for "levels_selection 4" Down
    press_for "levels_selection 8" Down
}
