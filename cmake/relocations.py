#!/usr/bin/env python3
"""Rewrites a shared library's dynamic relocations after linking, so that the loader does less at start.

Four changes, each of which leaves what the library does as it was:

- A reference of the library to a vtable, VTT or type information that it defines itself becomes a
  relative relocation. The linker binds a library's calls of its own functions at link time
  (-Bsymbolic-functions) but leaves every reference to its exported data for the loader to look up by name,
  and a large library holds thousands of references to these objects, in its vtables, construction
  vtables, type information and GOT. They never change after loading and nothing depends on their address:
  type information is compared by the text of the name, and a vtable or VTT that a program copied holds the
  same entries as the library's. This is what -Bsymbolic would do for these symbols alone, which the linker
  offers no option for. The symbols stay exported, so other libraries and programs still find them, and
  every other data symbol (class identities, registration records, statics) stays bound by the loader, so
  that a program's copy of it is the one that all share.
- The relative relocations come first, in address order, and DT_RELACOUNT counts them, so that the loader
  applies them in its short loop, writing the library's pages in order. The other relocations keep their
  order, so relocations against one symbol stay together and those that call resolvers stay last.
- The names of the symbols that the relocations refer to come first in .dynstr, in the order of the
  relocations, and the other names after them. The loader hashes and compares each of these names when
  it looks the symbol up, and among the thousands of names of a large library they would lie scattered,
  one page of the table read in for nearly every look-up. The table keeps its size and every name its
  text; only the offsets that point into it change.
- For the same reason those symbols come first among the hashed symbols of .dynsym, in the same order,
  each first in its hash chain. The chains move as wholes, so the hash table keeps its buckets and chains;
  the relocations and the version table follow the symbols.

Running the script again changes nothing.

usage: relocations.py LIBRARY
"""

import os
import struct
import sys

R_X86_64_64 = 1
R_X86_64_GLOB_DAT = 6
R_X86_64_RELATIVE = 8
DT_NULL = 0
# The entries of .dynamic whose values are offsets into .dynstr.
DT_NAMES = (1, 14, 15, 29, 0x7FFFFEFA, 0x7FFFFEFB, 0x7FFFFEFC, 0x7FFFFFFD, 0x7FFFFFFF)
DT_RELACOUNT = 0x6FFFFFF9
SHN_UNDEF = 0
SHN_LORESERVE = 0xFF00
ELF_HEADER = struct.Struct("<16sHHIQQQIHHHHHH")
SECTION_HEADER = struct.Struct("<IIQQQQIIQQ")
SYMBOL = struct.Struct("<IBBHQQ")
RELOCATION = struct.Struct("<QQq")
DYNAMIC_ENTRY = struct.Struct("<qQ")
VERDEF = struct.Struct("<HHHHIII")
VERDAUX = struct.Struct("<II")
VERNEED = struct.Struct("<HHIII")
VERNAUX = struct.Struct("<IHHII")
# vtables, VTTs and type information; the names of types (_ZTS) are not exported.
PREFIXES = (b"_ZTV", b"_ZTT", b"_ZTI")


def fail(message):
    sys.exit(f"relocations.py: {message}")


def sections(image):
    header = ELF_HEADER.unpack_from(image, 0)
    ident, machine, shoff, shentsize, shnum, shstrndx = header[0], header[2], header[6], header[11], header[12], header[13]
    if ident[:4] != b"\x7fELF" or ident[4] != 2 or ident[5] != 1 or machine != 62:
        fail("not a 64-bit little-endian x86-64 ELF file")
    if shentsize != SECTION_HEADER.size or shoff + shnum * shentsize > len(image):
        fail("malformed section headers")
    table = [SECTION_HEADER.unpack_from(image, shoff + index * shentsize) for index in range(shnum)]
    names_offset = table[shstrndx][4]
    found = {}
    for each in table:
        start = names_offset + each[0]
        found[bytes(image[start:image.index(b"\0", start)])] = each
    return found


def bind_type_data_locally(image, found, relocations):
    """Turns the references to the library's own vtables, VTTs and type information into relative ones."""
    symbols, names = found[b".dynsym"], found[b".dynstr"]
    symbol_count = symbols[5] // SYMBOL.size
    for index, (place, info, addend) in enumerate(relocations):
        kind, symbol = info & 0xFFFFFFFF, info >> 32
        if kind not in (R_X86_64_64, R_X86_64_GLOB_DAT) or symbol == 0 or symbol >= symbol_count:
            continue
        name_offset, _, _, section, value, _ = SYMBOL.unpack_from(image, symbols[4] + symbol * SYMBOL.size)
        if section == SHN_UNDEF or section >= SHN_LORESERVE:
            continue
        if not image.startswith(PREFIXES, names[4] + name_offset):
            continue
        # The loader adds the load address to the addend: the same value that the symbol's look-up gave.
        relocations[index] = (place, R_X86_64_RELATIVE, value + (addend if kind == R_X86_64_64 else 0))


def count_relative_relocations(image, dynamic, count):
    """Sets DT_RELACOUNT, in the place of the terminating entry when the table has room for one more."""
    end = dynamic[4] + dynamic[5]
    for offset in range(dynamic[4], end, DYNAMIC_ENTRY.size):
        tag, _ = DYNAMIC_ENTRY.unpack_from(image, offset)
        if tag == DT_RELACOUNT:
            return DYNAMIC_ENTRY.pack_into(image, offset, DT_RELACOUNT, count)
        if tag != DT_NULL:
            continue
        following = offset + DYNAMIC_ENTRY.size
        if following + DYNAMIC_ENTRY.size > end or DYNAMIC_ENTRY.unpack_from(image, following) != (DT_NULL, 0):
            return None  # no room: the loader applies them in its general loop, as before
        DYNAMIC_ENTRY.pack_into(image, offset, DT_RELACOUNT, count)
        return DYNAMIC_ENTRY.pack_into(image, following, DT_NULL, 0)
    return None


def string_references(image, found):
    """Every place that holds an offset into .dynstr, as (place, offset, width) with width 4 or 8."""
    places = []
    symbols = found[b".dynsym"]
    for offset in range(symbols[4], symbols[4] + symbols[5], SYMBOL.size):
        places.append((offset, struct.unpack_from("<I", image, offset)[0], 4))
    dynamic = found[b".dynamic"]
    for offset in range(dynamic[4], dynamic[4] + dynamic[5], DYNAMIC_ENTRY.size):
        tag, value = DYNAMIC_ENTRY.unpack_from(image, offset)
        if tag == DT_NULL:
            break
        if tag in DT_NAMES:
            places.append((offset + 8, value, 8))
    if b".gnu.version_d" in found:
        entry, end = found[b".gnu.version_d"][4], found[b".gnu.version_d"][4] + found[b".gnu.version_d"][5]
        while entry < end:
            _, _, _, count, _, aux, following = VERDEF.unpack_from(image, entry)
            auxiliary = entry + aux
            for _ in range(count):
                name, next_aux = VERDAUX.unpack_from(image, auxiliary)
                places.append((auxiliary, name, 4))
                auxiliary += next_aux
            if not following:
                break
            entry += following
    if b".gnu.version_r" in found:
        entry, end = found[b".gnu.version_r"][4], found[b".gnu.version_r"][4] + found[b".gnu.version_r"][5]
        while entry < end:
            _, count, file_name, aux, following = VERNEED.unpack_from(image, entry)
            places.append((entry + 4, file_name, 4))
            auxiliary = entry + aux
            for _ in range(count):
                _, _, _, name, next_aux = VERNAUX.unpack_from(image, auxiliary)
                places.append((auxiliary + 8, name, 4))
                auxiliary += next_aux
            if not following:
                break
            entry += following
    return places


def gather_looked_up_names(image, found, relocations):
    """Puts the names that the loader looks up for the library first in .dynstr, in the order it looks them
    up: the loader hashes and compares each of them, and they would otherwise lie scattered over a large
    table, a page of it read in for nearly every one. The table keeps its size and every string its text."""
    if not all(name in found for name in (b".dynstr", b".dynsym", b".dynamic")):
        return
    strings = found[b".dynstr"]
    base, size = strings[4], strings[5]
    table = bytes(image[base:base + size])
    places = string_references(image, found)
    if any(offset >= size for _, offset, _ in places):
        return
    symbols = found[b".dynsym"]
    first = []
    plt = found.get(b".rela.plt")
    calls = range(plt[4], plt[4] + plt[5], RELOCATION.size) if plt else range(0)
    for _, info, _ in list(relocations) + [RELOCATION.unpack_from(image, offset) for offset in calls]:
        symbol = info >> 32
        if symbol and (info & 0xFFFFFFFF) != R_X86_64_RELATIVE:
            first.append(struct.unpack_from("<I", image, symbols[4] + symbol * SYMBOL.size)[0])
    def text(offset):
        return table[offset:table.index(b"\0", offset)]
    order = {}
    for offset in first + [offset for _, offset, _ in sorted(places, key=lambda place: place[1])]:
        order.setdefault(text(offset), None)
    order.pop(b"", None)
    rebuilt = bytearray(b"\0")
    placed = {b"": 0}
    for each in order:
        placed[each] = len(rebuilt)
        rebuilt += each + b"\0"
    if len(rebuilt) > size:
        return  # the linker shared the tails of names: leave the table as it is
    rebuilt += bytes(size - len(rebuilt))
    image[base:base + size] = rebuilt
    for place, offset, width in places:
        struct.pack_into("<I" if width == 4 else "<Q", image, place, placed[text(offset)])


def gather_looked_up_symbols(image, found):
    """Puts the symbols that the library's relocations refer to first among the hashed symbols of .dynsym,
    in the order of the relocations, each first in its hash chain, so that the loader finds the entries of
    what it looks up in a few pages. The hash table keeps its buckets and its chains, which only move as
    wholes; the relocations and the version table follow the symbols."""
    needed = (b".gnu.hash", b".dynsym", b".rela.dyn")
    if not all(name in found for name in needed) or b".hash" in found:
        return
    table = found[b".gnu.hash"][4]
    bucket_count, first_hashed, bloom_words, _ = struct.unpack_from("<IIII", image, table)
    buckets_at = table + 16 + bloom_words * 8
    chains_at = buckets_at + bucket_count * 4
    symbols = found[b".dynsym"]
    count = symbols[5] // SYMBOL.size
    if count <= first_hashed:
        return
    buckets = list(struct.unpack_from(f"<{bucket_count}I", image, buckets_at))
    chains = list(struct.unpack_from(f"<{count - first_hashed}I", image, chains_at))
    groups = []
    for bucket, start in enumerate(buckets):
        if start == 0:
            continue
        members = [start]
        while not chains[members[-1] - first_hashed] & 1:
            members.append(members[-1] + 1)
        groups.append((bucket, members))
    if sorted(index for _, members in groups for index in members) != list(range(first_hashed, count)):
        return  # not a table laid out as the linker lays it out: leave it
    tables = [found[name] for name in (b".rela.dyn", b".rela.plt") if name in found]
    places = [offset for each in tables for offset in range(each[4], each[4] + each[5] - each[5] % RELOCATION.size,
                                                             RELOCATION.size)]
    rank = {}
    for offset in places:
        _, info, _ = RELOCATION.unpack_from(image, offset)
        if (info & 0xFFFFFFFF) != R_X86_64_RELATIVE and info >> 32 >= first_hashed:
            rank.setdefault(info >> 32, len(rank))
    def group_order(group):
        used = [rank[index] for index in group[1] if index in rank]
        return (0, min(used)) if used else (1, group[1][0])
    def member_order(index):
        return (0, rank[index]) if index in rank else (1, index)
    order = []
    for bucket, members in sorted(groups, key=group_order):
        members = sorted(members, key=member_order)
        buckets[bucket] = first_hashed + len(order)
        order.extend(members)
    moved = {old: first_hashed + position for position, old in enumerate(order)}
    entries = [bytes(image[symbols[4] + index * SYMBOL.size:symbols[4] + (index + 1) * SYMBOL.size]) for index in order]
    image[symbols[4] + first_hashed * SYMBOL.size:symbols[4] + count * SYMBOL.size] = b"".join(entries)
    rebuilt = []
    for bucket_group in sorted(groups, key=group_order):
        members = sorted(bucket_group[1], key=member_order)
        for position, index in enumerate(members):
            value = chains[index - first_hashed] & ~1
            rebuilt.append(value | (1 if position == len(members) - 1 else 0))
    struct.pack_into(f"<{bucket_count}I", image, buckets_at, *buckets)
    struct.pack_into(f"<{len(rebuilt)}I", image, chains_at, *rebuilt)
    if b".gnu.version" in found:
        versions = found[b".gnu.version"][4]
        old = list(struct.unpack_from(f"<{count}H", image, versions))
        struct.pack_into(f"<{count - first_hashed}H", image, versions + first_hashed * 2,
                         *[old[index] for index in order])
    for offset in places:
        place, info, addend = RELOCATION.unpack_from(image, offset)
        if info >> 32 in moved:
            RELOCATION.pack_into(image, offset, place, (moved[info >> 32] << 32) | (info & 0xFFFFFFFF), addend)


def rewrite(path):
    with open(path, "rb") as file:
        image = bytearray(file.read())
    found = sections(image)
    if b".rela.dyn" not in found or b".dynamic" not in found:
        return
    table = found[b".rela.dyn"]
    start, size = table[4], table[5] - table[5] % RELOCATION.size
    relocations = [RELOCATION.unpack_from(image, offset) for offset in range(start, start + size, RELOCATION.size)]
    bind_type_data_locally(image, found, relocations)
    relative = sorted((each for each in relocations if each[1] == R_X86_64_RELATIVE), key=lambda each: each[0])
    others = [each for each in relocations if each[1] != R_X86_64_RELATIVE]
    image[start:start + size] = b"".join(RELOCATION.pack(*each) for each in relative + others)
    count_relative_relocations(image, found[b".dynamic"], len(relative))
    gather_looked_up_names(image, found, others)
    gather_looked_up_symbols(image, found)
    temporary = f"{path}.relocating"
    with open(temporary, "wb") as file:
        file.write(image)
    os.chmod(temporary, os.stat(path).st_mode)
    os.replace(temporary, path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        fail("usage: relocations.py LIBRARY")
    rewrite(sys.argv[1])
