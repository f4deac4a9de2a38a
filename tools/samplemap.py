#!/usr/bin/env python3
"""Makes the sample world's map folder: default.map, definition.csv, the provinces, rivers, terrain,
topology and trees bitmaps (512 x 256) and terrain.txt, and the English province names.

Deterministic: the same run always writes the same bytes. Usage: tools/samplemap.py [content folder]
"""
import os
import random
import struct
import sys

WIDTH, HEIGHT = 512, 256
LAND = 40          # ids 1..40
SEA_FIRST = 41     # ids 41..48: sea zones
SEAS = 8
LAKE = 49
RIVER = 50         # the major river, a narrow water province
MAX_PROVINCES = 51

# Terrain palette indices of the terrain bitmap.
T_PLAINS, T_MARSH, T_HILLS, T_MOUNTAIN, T_IMPASSABLE, T_FOREST, T_WATER = 0, 1, 2, 3, 4, 5, 15

NAMES = ["Aldmere", "Brakenholm", "Corvel", "Dunmarsh", "Elmstead", "Farrowgate", "Glenmoor", "Harrowby",
         "Ivelford", "Jorvale", "Kestrelmouth", "Lindenreach", "Marrowfield", "Northwatch", "Oakhollow",
         "Pellwick", "Quarrybrook", "Ravensholt", "Saltmere", "Thornbury", "Umberlee", "Vantor", "Westerfold",
         "Yarrowdale", "Ashcombe", "Briarwood", "Coldharbour", "Deepford", "Emberton", "Fallowmere",
         "Greyhaven", "Hollowmere", "Ironcliff", "Juniper Vale", "Kingsreach", "Larkspur", "Mistfell",
         "Nettlecombe", "Orrin Isle", "Pinecrest Isle"]
SEA_NAMES = ["Sea of Varrow", "Esmer Sound", "Grey Deeps", "Amber Bight", "Northern Reach", "Storm Gulf",
             "Western Shoals", "Isle Channel"]


def inside(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def region(x, y):
    """0 sea, 1 continent, 2 first island, 3 second island, 4 lake, 5 river."""
    if inside(x, y, 150, 128, 35, 18):
        return 4 if inside(x, y, 150, 128, 14, 9) else 1
    if inside(x, y, 200, 128, 175, 110):
        if 256 <= x <= 340 and abs(y - (60 + (x - 256) // 3)) <= 1:
            return 5
        return 1
    if inside(x, y, 440, 70, 42, 34):
        return 2
    if inside(x, y, 445, 190, 38, 32):
        return 3
    return 0


def nearest(x, y, seeds):
    best, best_d = 0, None
    for index, (sx, sy) in enumerate(seeds):
        d = (sx - x) ** 2 + (sy - y) ** 2
        if best_d is None or d < best_d:
            best, best_d = index, d
    return best


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    out = os.path.join(root, "map")
    os.makedirs(out, exist_ok=True)
    rng = random.Random(20)
    regions = [[region(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]

    def seeds_in(kind, count):
        seeds = []
        while len(seeds) < count:
            x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT)
            if regions[y][x] == kind and all((x - a) ** 2 + (y - b) ** 2 > 300 for a, b in seeds):
                seeds.append((x, y))
        return seeds

    land_seeds = seeds_in(1, 34) + seeds_in(2, 3) + seeds_in(3, 3)
    sea_seeds = seeds_in(0, SEAS)
    ids = [[0] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            kind = regions[y][x]
            if kind == 4:
                ids[y][x] = LAKE
            elif kind == 5:
                ids[y][x] = RIVER
            elif kind == 0:
                ids[y][x] = SEA_FIRST + nearest(x, y, sea_seeds)
            else:
                first = {1: 0, 2: 34, 3: 37}[kind]
                count = {1: 34, 2: 3, 3: 3}[kind]
                ids[y][x] = 1 + first + nearest(x, y, land_seeds[first:first + count])

    colours = {}
    for pid in range(1, MAX_PROVINCES):
        colours[pid] = ((pid * 47) % 200 + 30, (pid * 89) % 200 + 30, (pid * 131) % 200 + 30)

    # Impassable mountains: the last three continental provinces (a ridge by seed order).
    impassable = {32, 33, 34}
    terrain_of = {}
    for pid in range(1, LAND + 1):
        terrain_of[pid] = T_IMPASSABLE if pid in impassable else [T_PLAINS, T_MARSH, T_HILLS, T_MOUNTAIN,
                                                                   T_FOREST][pid % 5]

    def bmp(path, bits, rows, palette=None):
        stride = (WIDTH * bits // 8 + 3) & ~3
        pal = b""
        if bits == 8:
            pal = b"".join(struct.pack("<BBBB", *c, 0) for c in palette)
        offset = 14 + 40 + len(pal)
        size = offset + stride * HEIGHT
        data = bytearray(struct.pack("<2sIHHI", b"BM", size, 0, 0, offset))
        data += struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, bits, 0, stride * HEIGHT, 2835, 2835,
                            256 if bits == 8 else 0, 0)
        data += pal
        for row in rows:
            line = bytearray(row)
            line += b"\0" * (stride - len(line))
            data += line
        with open(path, "wb") as f:
            f.write(data)

    grey = [(i, i, i) for i in range(256)]
    province_rows = []
    terrain_rows, topology_rows, river_rows, tree_rows = [], [], [], []
    for y in range(HEIGHT):
        prow, trow, hrow, rrow, frow = bytearray(), bytearray(), bytearray(), bytearray(), bytearray()
        for x in range(WIDTH):
            pid = ids[y][x]
            r, g, b = colours[pid]
            prow += bytes((b, g, r))
            land = pid <= LAND
            trow.append(terrain_of[pid] if land else T_WATER)
            hrow.append((120 + (40 if land and terrain_of[pid] in (T_MOUNTAIN, T_IMPASSABLE) else 0)) if land else 40)
            # 255: no river. The river line across the west of the continent ends in the lake.
            on_river = land and 60 <= x <= 140 and abs(y - (128 + (x - 140) // 4)) == 0
            rrow.append(3 if on_river else 255)
            frow.append(1 if land and terrain_of[pid] == T_FOREST else 0)
        province_rows.append(prow)
        terrain_rows.append(trow)
        topology_rows.append(hrow)
        river_rows.append(rrow)
        tree_rows.append(frow)
    bmp(os.path.join(out, "provinces.bmp"), 24, province_rows)
    bmp(os.path.join(out, "terrain.bmp"), 8, terrain_rows, grey)
    bmp(os.path.join(out, "topology.bmp"), 8, topology_rows, grey)
    bmp(os.path.join(out, "rivers.bmp"), 8, river_rows, grey)
    bmp(os.path.join(out, "trees.bmp"), 8, tree_rows, grey)

    names = NAMES + SEA_NAMES + ["Lake Mirrow", "River Vell"]
    with open(os.path.join(out, "definition.csv"), "w", newline="\n") as f:
        f.write("province;red;green;blue;x;x\n")
        for pid in range(1, MAX_PROVINCES):
            r, g, b = colours[pid]
            f.write("%d;%d;%d;%d;%s;x\n" % (pid, r, g, b, names[pid - 1]))

    with open(os.path.join(out, "default.map"), "w", newline="\n") as f:
        f.write("max_provinces = %d\n" % MAX_PROVINCES)
        for key, name in (("definitions", "definition.csv"), ("provinces", "provinces.bmp"),
                          ("positions", "positions.txt"), ("terrain", "terrain.bmp"), ("rivers", "rivers.bmp"),
                          ("terrain_definition", "terrain.txt"), ("heightmap", "topology.bmp"),
                          ("tree_definition", "trees.bmp"), ("continent", "continent.txt"),
                          ("adjacencies", "adjacencies.csv"), ("climate", "climate.txt"),
                          ("region", "island_region.txt"), ("geographical_region", "geographical_region.txt"),
                          ("static", "statics")):
            f.write('%s = "%s"\n' % (key, name))
        f.write("sea_zones = { %d %d }\n" % (SEA_FIRST, SEA_FIRST + SEAS - 1))
        f.write("sea_zones = { %d %d }\n" % (LAKE, RIVER))
        f.write("major_rivers = { %d }\n" % RIVER)
        f.write("tree = { 1 }\n")

    # The terrain types: key, movement cost, defence, bottleneck chance, colour, water, the modifier's lines.
    terrains = (
        ("plains", "1.0", 0, 0, (140, 180, 90), False, ("supply_limit = 1",)),
        ("marsh", "1.8", 1, 25, (90, 120, 100), False, ("max_attrition = 0.05", "local_build_cost_modifier = 0.2")),
        ("hills", "1.5", 1, 10, (150, 130, 90), False, ("garrison_size = 0.1",)),
        ("mountain", "2.0", 2, 40, (120, 110, 110), False, ("supply_limit = -1", "garrison_size = 0.2")),
        ("impassable_mountains", "100.0", 3, 0, (80, 70, 70), False, ()),
        ("forest", "1.5", 1, 20, (50, 110, 50), False, ("local_build_time_modifier = 0.1",)),
        ("coastal_desert", "1.2", 0, 0, (210, 190, 130), False, ("supply_limit = -2",)),
        ("ocean", "1.0", 0, 0, (40, 80, 150), True, ()),
    )
    with open(os.path.join(out, "terrain.txt"), "w", newline="\n") as f:
        f.write("terrain = 16\n\ncategories = {\n")
        for key, cost, defence, bottleneck, colour, water, modifier in terrains:
            f.write("\t%s = {\n\t\tcolor = { %d %d %d }\n\t\tmovement_cost = %s\n" % ((key,) + colour + (cost,)))
            if water:
                f.write("\t\tis_water = yes\n")
            else:
                f.write("\t\tdefence = %d\n\t\tbottleneck_chance = %d\n" % (defence, bottleneck))
            for line in modifier:
                f.write("\t\t%s\n" % line)
            f.write("\t}\n")
        f.write("}\n\n")
        for name, kind, index, priority in (("plains_0", "plains", T_PLAINS, 1), ("marsh_1", "marsh", T_MARSH, 2),
                                            ("hills_2", "hills", T_HILLS, 3), ("mountain_3", "mountain", T_MOUNTAIN, 5),
                                            ("impassable_4", "impassable_mountains", T_IMPASSABLE, 6),
                                            ("forest_5", "forest", T_FOREST, 4), ("ocean_15", "ocean", T_WATER, 0)):
            f.write("%s = {\n\ttype = %s\n\tcolor = { %d }\n\tpriority = %d\n}\n" % (name, kind, index, priority))

    with open(os.path.join(root, "localisation", "provinces.csv"), "w", newline="\n") as f:
        f.write("#CODE;ENGLISH;FRENCH;GERMAN;POLISH;SPANISH;ITALIAN;SWEDISH;CZECH;HUNGARIAN;DUTCH;PORTUGESE;"
                "RUSSIAN;FINNISH;x\n")
        f.write("# Provinces: the names of the map's provinces\n")
        f.write("ANY_ALL;All;;;;;;;;;;;;;x\n")
        for pid in range(1, MAX_PROVINCES):
            f.write("PROV%d;%s;;;;;;;;;;;;;x\n" % (pid, names[pid - 1]))


if __name__ == "__main__":
    main()
