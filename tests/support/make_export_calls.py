#!/usr/bin/env python3
"""Writes one call of every export declared in the public header, for tests that drive them all.

Each entry calls the export with the given handle in its first argument, zero for every other
number, 1.0 for every double, and a separate zero-filled block of the arena for every pointer."""
import re
import sys

header, output = sys.argv[1], sys.argv[2]
text = re.sub(r"/\*.*?\*/", "", open(header, encoding="utf-8").read(), flags=re.S)
lines = []
for name, arguments in re.findall(r"VRDX4_API\s+int32_t\s+VRDX4_CALL\s+(VRDX4C?_\w+)\s*\(([^)]*)\)", text):
    values = []
    for index, parameter in enumerate(p for p in (" ".join(a.split()) for a in arguments.split(",")) if p != "void"):
        kind = re.sub(r"\s*\b\w+$", "", parameter).replace(" *", "*").strip()
        if kind.endswith("*"):
            values.append(f"arena.Block<{kind.removesuffix('*')}>({index})")
        elif index == 0:
            values.append("handle")
        elif kind == "double":
            values.append("1.0")
        else:
            values.append(f"{kind}{{0}}")
    lines.append(f'{{"{name}", [](int32_t handle, ExportArena& arena) {{ (void)handle; (void)arena; '
                 f'return {name}({", ".join(values)}); }}}},')
with open(output, "w", encoding="utf-8") as out:
    out.write("// Generated from the public header by make_export_calls.py.\n" + "\n".join(lines) + "\n")
