#!/usr/bin/env python3
"""Binds a shared library's own references to its vtables, VTTs and type information to its own copies.

The linker binds a library's calls of its own functions at link time (-Bsymbolic-functions), but leaves
every reference to its exported data for the loader to look up by name at start, and a large library holds
thousands of references to its vtables, VTTs and type information, in its vtables, construction vtables,
type information and GOT. Those objects never change after loading and nothing depends on their address:
type information is compared by the text of the name, and a vtable or VTT that a program copied holds the
same entries as the library's. So a reference of the library to one that it defines itself may point to
its own copy, as a relative relocation that costs the loader no look-up. The symbols stay exported, so
other libraries and programs still find them, and every other data symbol (class identities, registration
records, statics) stays bound by the loader, so that a program's copy of it is the one that all share.

This is what -Bsymbolic would do for these symbols alone, which the linker offers no option for. Each
rewritten entry keeps its place and size in .rela.dyn; running the script again changes nothing.

usage: bindTypeDataLocally.py LIBRARY
"""

import os
import struct
import sys

R_X86_64_64 = 1
R_X86_64_GLOB_DAT = 6
R_X86_64_RELATIVE = 8
SHN_UNDEF = 0
SHN_LORESERVE = 0xFF00
ELF_HEADER = struct.Struct("<16sHHIQQQIHHHHHH")
SECTION_HEADER = struct.Struct("<IIQQQQIIQQ")
SYMBOL = struct.Struct("<IBBHQQ")
RELOCATION = struct.Struct("<QQq")
# vtables, VTTs and type information; the names of types (_ZTS) are not exported.
PREFIXES = (b"_ZTV", b"_ZTT", b"_ZTI")


def fail(message):
    sys.exit(f"bindTypeDataLocally: {message}")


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


def bind_locally(path):
    with open(path, "rb") as file:
        image = bytearray(file.read())
    found = sections(image)
    if b".rela.dyn" not in found:
        return 0
    symbols, names, relocations = found[b".dynsym"], found[b".dynstr"], found[b".rela.dyn"]
    symbol_count = symbols[5] // SYMBOL.size
    bound = 0
    for offset in range(relocations[4], relocations[4] + relocations[5], RELOCATION.size):
        place, info, addend = RELOCATION.unpack_from(image, offset)
        kind, index = info & 0xFFFFFFFF, info >> 32
        if kind not in (R_X86_64_64, R_X86_64_GLOB_DAT) or index == 0 or index >= symbol_count:
            continue
        name_offset, _, _, section, value, _ = SYMBOL.unpack_from(image, symbols[4] + index * SYMBOL.size)
        if section == SHN_UNDEF or section >= SHN_LORESERVE:
            continue
        start = names[4] + name_offset
        if not image.startswith(PREFIXES, start):
            continue
        # The loader adds the load address to the addend: the same value that the symbol's look-up gave.
        target = value + (addend if kind == R_X86_64_64 else 0)
        RELOCATION.pack_into(image, offset, place, R_X86_64_RELATIVE, target)
        bound += 1
    if bound:
        temporary = f"{path}.binding"
        with open(temporary, "wb") as file:
            file.write(image)
        os.chmod(temporary, os.stat(path).st_mode)
        os.replace(temporary, path)
    return bound


if __name__ == "__main__":
    if len(sys.argv) != 2:
        fail("usage: bindTypeDataLocally.py LIBRARY")
    bind_locally(sys.argv[1])
