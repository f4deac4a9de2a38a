#!/usr/bin/env python3
"""Makes the sample world's history folder: twelve houses of three generations in history/characters,
one file per land province in history/provinces, the holders and lieges of every title in
history/titles and one war fought and ended before the start in history/wars.

Reads the province names from map/definition.csv and the titles from common/landed_titles/00_aurelan.txt.
Deterministic: the same run always writes the same bytes. Usage: tools/samplehistory.py [content folder]
"""
import os
import re
import sys

START_YEAR = 1000
# House id: culture, religion, given names of men, given names of women.
HOUSES = {
    1: ("aurelan", "radiant"), 2: ("aurelan", "radiant"), 3: ("aurelan", "radiant"), 4: ("aurelan", "radiant"),
    5: ("aurelan", "radiant"), 6: ("esmeric", "radiant"), 7: ("esmeric", "radiant"), 8: ("esmeric", "ashen"),
    9: ("esmeric", "ashen"), 10: ("varrish", "veshan"), 11: ("varrish", "veshan"), 12: ("varrish", "veshan"),
}
MEN = ["Aldric", "Berolt", "Casimer", "Dravin", "Edmar", "Falko", "Garrow", "Hestan", "Ivo", "Jorund", "Kellan",
       "Lothar", "Madoc", "Norrin", "Osric", "Perrin", "Quillan", "Roderan", "Sevrin", "Tamsin", "Ulric", "Varo",
       "Wendel", "Yorick"]
WOMEN = ["Ailith", "Brenna", "Cwenna", "Delphine", "Elswyth", "Fenna", "Gwendra", "Hesper", "Isolde", "Jessa",
         "Kaelin", "Liora", "Maelis", "Nerys", "Orla", "Perrine", "Rowena", "Sabeth", "Tamsa", "Ysolde"]


def date(year, month=1, day=1):
    return f"{year}.{month}.{day}"


class Person:
    def __init__(self, pid, house, name, born, female):
        self.id, self.house, self.name, self.born, self.female = pid, house, name, born, female
        self.father = self.mother = self.spouse = self.employer = None
        self.died = None


def make_people():
    people = []
    def add(house, born, female, index):
        names = WOMEN if female else MEN
        person = Person(len(people) + 1, house, names[(index * 7 + house * 3) % len(names)], born, female)
        people.append(person)
        return person
    heads, sisters, sons, daughters = {}, {}, {}, {}
    for house in HOUSES:
        heads[house] = add(house, 935 + house, False, house)
        sisters[house] = add(house, 940 + house, True, house)
    for house in HOUSES:
        # The head marries the sister of the next house; a third of the first generation died before the start.
        wife = sisters[house % 12 + 1]
        heads[house].spouse = wife
        if house % 3 == 0:
            heads[house].died = date(985 + house, 3, 1)
        sons[house] = [add(house, 960 + house + 2 * n, False, house + 5 * n + 1) for n in range(3)]
        daughters[house] = add(house, 966 + house, True, house + 2)
        for child in sons[house] + [daughters[house]]:
            child.father, child.mother = heads[house], wife
    for house in HOUSES:
        for n, son in enumerate(sons[house]):
            # Sons marry the daughter of another house, once each.
            if n == 0:
                son.spouse = daughters[(house + 4) % 12 + 1]
            for k in range(2):
                grandchild = add(house, 984 + n * 3 + k * 2, k == 1, house + n * 2 + k)
                grandchild.father = son
                if son.spouse is not None:
                    grandchild.mother = son.spouse
    return people, heads, sons


def read_titles(content):
    text = open(os.path.join(content, "common/landed_titles/00_aurelan.txt"), encoding="cp1252").read()
    stack, pending, parents, order = [], None, {}, []
    for token in re.findall(r"[{}]|[^\s{}=]+|=", re.sub(r"#.*", "", text)):
        if token == "{":
            stack.append(pending)
            pending = None
        elif token == "}":
            stack.pop()
        elif token != "=":
            pending = token
            if re.match(r"^[ekdcb]_", token):
                titled = [t for t in stack if t and re.match(r"^[ekdcb]_", t)]
                parents[token] = titled[-1] if titled else None
                order.append(token)
    return order, parents


def read_provinces(content):
    names = {}
    for line in open(os.path.join(content, "map/definition.csv"), encoding="cp1252"):
        fields = line.strip().split(";")
        if fields and fields[0].isdigit():
            names[int(fields[0])] = fields[4]
    return names


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="cp1252", newline="\n") as out:
        out.write(text)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    history = os.path.join(content, "history")
    people, heads, sons = make_people()
    order, parents = read_titles(content)
    counties = [t for t in order if t.startswith("c_")]
    provinces = read_provinces(content)
    land = [pid for pid in sorted(provinces) if pid <= 40]

    # Rulers: the emperor, two kings, six dukes, then the counts; a dead head's eldest son rules instead.
    def ruler(house):
        head = heads[house]
        return sons[house][0] if head.died else head
    holders = {"e_aurelan": ruler(1), "k_varrow": ruler(2), "k_esmer": ruler(6)}
    dukes = {"d_harrowmere": 3, "d_coldbrook": 4, "d_tarnvale": 5, "d_esmerfell": 7, "d_saltreach": 8,
             "d_quellisle": 10}
    for duchy, house in dukes.items():
        holders[duchy] = ruler(house)
    counts = [s for house in HOUSES for s in sons[house][1:]] + [sons[h][0] for h in HOUSES if not heads[h].died]
    counts += [heads[11], sons[9][0], sons[12][0], ruler(1), ruler(2), ruler(6)]
    spare = iter(counts)
    for county in counties:
        duchy = parents[county]
        holder = holders.get(duchy) if county == next(c for c in counties if parents[c] == duchy) else None
        holders[county] = holder or next(spare)
    for title in order:
        if title.startswith("b_"):
            holders[title] = holders[parents[title]]
    # The first held title's holder employs the house's unlanded members.
    landed = {}
    for title in order:
        landed.setdefault(holders[title].house, holders[title])
    for person in people:
        person.employer = landed.get(person.house)

    lines = ["# The twelve houses of the sample world: heads, their sons and daughters and their grandchildren.\n"]
    for person in people:
        culture, religion = HOUSES[person.house]
        body = [f"\tname = {person.name}", f"\tdynasty = {person.house}", f"\tculture = {culture}",
                f"\treligion = {religion}"]
        if person.father:
            body.append(f"\tfather = {person.father.id}")
        if person.mother:
            body.append(f"\tmother = {person.mother.id}")
        body.append(f"\t{date(person.born, 1 + person.id % 12, 1 + person.id % 28)} = {{ birth = yes }}")
        if person.spouse:
            year = max(person.born, person.spouse.born) + 18
            body.append(f"\t{date(year, 5, 1)} = {{ add_spouse = {person.spouse.id} }}")
        if person.employer and person.employer is not person and person.born < START_YEAR - 16:
            body.append(f"\t{date(person.born + 16, 1, 1)} = {{ employer = {person.employer.id} }}")
        if person.died:
            body.append(f"\t{person.died} = {{ death = yes }}")
        lines.append(f"{person.id} = {{\n" + "\n".join(body) + "\n}\n")
    write(os.path.join(history, "characters/00_houses.txt"), "".join(lines))

    for title in order:
        holder = holders[title]
        liege = parents[title]
        previous = heads[holder.house] if holder is sons[holder.house][0] and heads[holder.house].died else None
        entries = []
        if previous:
            entries.append(f"970.1.1 = {{ holder = {previous.id} }}")
            entries.append(f"{previous.died} = {{ holder = {holder.id} }}")
        else:
            entries.append(f"{date(max(holder.born + 20, 970))} = {{ holder = {holder.id} }}")
        if liege:
            entries.append(f"970.1.1 = {{ liege = {liege} }}")
        if title == "d_quellisle":
            # The island pays the empire tribute: the world's one tributary bond.
            entries.append("990.6.1 = { set_tribute_suzerain = { who = e_aurelan type = island_tribute percentage = 0.1 } }")
        write(os.path.join(history, f"titles/{title}.txt"), "\n".join(sorted(entries, key=lambda e: [int(x) for x in e.split(" ")[0].split(".")])) + "\n")

    # The seat that heads the Radiant Creed: its eldest living unlanded believer, independent of the realm.
    landed_people = set(map(id, holders.values()))
    head = min((p for p in people if not p.died and HOUSES[p.house][1] == "radiant" and id(p) not in landed_people
                and p.born < START_YEAR - 30), key=lambda p: (p.born, p.id))
    write(os.path.join(history, "titles/k_dawnseat.txt"), f"{date(head.born + 30)} = {{ holder = {head.id} }}\n")

    baronies = {c: [t for t in order if parents.get(t) == c] for c in counties}
    for index, pid in enumerate(land):
        county = counties[index]
        culture = "varrish" if pid >= 39 else "aurelan" if index < 24 else "esmeric"
        religion = "veshan" if pid >= 39 else "ashen" if parents[county] == "d_saltreach" else "radiant"
        body = [f"# {provinces[pid]}", f"title = {county}", f"culture = {culture}", f"religion = {religion}",
                f"max_settlements = {len(baronies[county]) + 1}"]
        for barony in baronies[county]:
            kind = "castle" if barony.endswith("_keep") else "temple" if barony.endswith("_abbey") else "city"
            body.append(f"{barony} = {kind}")
        write(os.path.join(history, f"provinces/{pid} - {provinces[pid]}.txt"), "\n".join(body) + "\n")

    attacker, defender = ruler(4), ruler(5)
    write(os.path.join(history, "wars/00_tarn_feud.txt"),
          "# A border feud between Coldbrook and Tarnvale, fought and settled before the start.\n"
          "name = \"The Tarn Feud\"\n"
          f"985.4.1 = {{ add_attacker = {attacker.id} add_defender = {defender.id} }}\n"
          f"988.9.1 = {{ rem_attacker = {attacker.id} rem_defender = {defender.id} }}\n")


if __name__ == "__main__":
    main()
