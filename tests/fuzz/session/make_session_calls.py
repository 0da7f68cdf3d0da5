#!/usr/bin/env python3
"""Writes, from the public header, one entry per export for the session fuzz target: its name, the
kinds of its arguments (see session_script.h; a buffer's kind is followed by its element count, in
doubles for the caller-side records) and a call that takes every argument
from the fuzzer's script, in order. Pointers get buffers of exactly the size the header documents."""
import re
import sys

header, output = sys.argv[1], sys.argv[2]

# Elements behind a pointer, by parameter name; every pointer not named here points to one.
OUTPUT_COUNTS = {"modelName": 33, "serialNumber": 9, "serial": 8, "version": 10, "description": 17,
                 "calibValues": 24, "correctionValues": 54, "pointValues": 9}
# Texts the caller passes: NUL-terminated within the size, or (raw) the field's bytes as they stand.
INPUT_TEXTS = {"modelName": ("Text", 33), "serialNumber": ("Text", 9), "description": ("Chars", 16)}
INPUT_COUNTS = {"calibValues": 24, "correctionValues": 54, "pointValues": 9}
# Doubles in a caller-side record.
RECORD_DOUBLES = {"double": 1, "CalibReference": 30, "CorrectionReference": 54}
SCALARS = {"int32_t": ("Int32", "i"), "uint32_t": ("UInt32", "u"), "uint16_t": ("UInt16", "w"),
           "double": ("Double", "d")}

text = re.sub(r"/\*.*?\*/", "", open(header, encoding="utf-8").read(), flags=re.S)
entries = []
for name, arguments in re.findall(r"VRDX4_API\s+int32_t\s+VRDX4_CALL\s+(VRDX4C?_\w+)\s*\(([^)]*)\)", text):
    kinds, reads, names = "", [], []
    parameters = [p for p in (" ".join(a.split()) for a in arguments.split(",")) if p != "void"]
    for index, parameter in enumerate(parameters):
        match = re.fullmatch(r"(const )?(\w+) ?(\*?) ?(\w+)", parameter)
        if not match:
            sys.exit(f"{name}: cannot read parameter '{parameter}'")
        const, kind, pointer, pname = match.groups()
        if pointer:
            if const and kind == "char":
                if pname not in INPUT_TEXTS:
                    sys.exit(f"{name}: no size known for text '{pname}'")
                reader, size = INPUT_TEXTS[pname]
                kinds += ("T" if reader == "Text" else "C") + str(size)
                read = f"a.{reader}({size})"
            elif const:
                count = INPUT_COUNTS.get(pname, 1)
                kinds += f"I{count * RECORD_DOUBLES[kind]}"
                read = f"a.Input<{kind}>({count})"
            else:
                if kind == "char" and pname not in OUTPUT_COUNTS:
                    sys.exit(f"{name}: no size known for buffer '{pname}'")
                kinds += f"O{OUTPUT_COUNTS.get(pname, 1)}"
                read = f"a.Output<{kind}>({OUTPUT_COUNTS.get(pname, 1)})"
        elif index == 0 and pname == "handle":
            kinds, read = kinds + "h", "a.Handle()"
        elif pname == "monitorDeviceHandle":
            kinds, read = kinds + "m", "a.MonitorHandle()"
        elif pname == "searchType":
            kinds, read = kinds + "s", "a.SearchType()"
        elif kind in SCALARS:
            reader, letter = SCALARS[kind]
            kinds, read = kinds + letter, f"a.{reader}()"
        else:
            sys.exit(f"{name}: unknown parameter type '{kind}'")
        kinds += " "
        reads.append(f"auto p{index} = {read};")
        names.append(f"p{index}")
    kinds = kinds.strip()
    body = " ".join(reads + [f"return {name}({', '.join(names)});"])
    entries.append(f'{{"{name}", "{kinds}", [](CallArguments& a) {{ (void)a; {body} }}}},')

with open(output, "w", encoding="utf-8") as out:
    out.write("// Generated from the public header by make_session_calls.py.\n" + "\n".join(entries) + "\n")
