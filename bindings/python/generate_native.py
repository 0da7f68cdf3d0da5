#!/usr/bin/env python3
"""Writes vrdx4/_native.py, the ctypes declarations of every libVRDX4 export, from the C header.

Usage: generate_native.py [--header include/VRDX4.h] [--codes bindings/result_codes.json]
                          [--output vrdx4/_native.py] [--check]

With --check nothing is written: the exit status is 1 when the committed module differs from what
the header gives. The tests run the same comparison, so a header change that the binding does
not follow fails them.

The header states each export as one declaration, `VRDX4_API int32_t VRDX4_CALL NAME(args);
/* @ORDINAL */`. Scalars map to their fixed-size ctypes type. A const pointer is an input, any
other pointer an output. Pointers to a single value stay POINTER(type); text and number arrays
get their exact size in the type itself, POINTER(c_char * 9) or POINTER(c_double * 24), so that
ctypes refuses an array of any other size before the library is called. The sizes of those
arrays are in ARRAY_SIZES below; the header states most of them only in its comments, so every
size that a comment states for an argument name is checked against that table, and an array
argument that the table does not know stops the generator.

bindings/result_codes.json gives, for every failing code of the header, its exception class, its
meaning and advice; RESULT_TABLE in the module carries them, and errors.py builds its classes from
it. A code of the header that the table lacks, or a name in the table that the header lacks,
stops the generator.
"""
from __future__ import annotations

import argparse
import json
import re
import sys
from pathlib import Path
from typing import NamedTuple

HERE = Path(__file__).resolve().parent
DEFAULT_HEADER = HERE.parent.parent / "include" / "VRDX4.h"
DEFAULT_OUTPUT = HERE / "vrdx4" / "_native.py"
DEFAULT_CODES = HERE.parent / "result_codes.json"

SCALARS = {
    "int32_t": "c_int32",
    "uint32_t": "c_uint32",
    "uint16_t": "c_uint16",
    "uint8_t": "c_uint8",
    "double": "c_double",
    "char": "c_char",
}
STRUCTS = ("CalibReference", "CorrectionReference")

# Elements of each array argument, by (argument name, direction). Text outputs include the
# terminating NUL that the library stores; the two colour sensor texts have none.
ARRAY_SIZES = {
    ("serialNumber", "out"): 9,
    ("modelName", "out"): 33,
    ("serial", "out"): 8,
    ("version", "out"): 10,
    ("description", "out"): 17,
    ("calibValues", "out"): 24,
    ("calibValues", "in"): 24,
    ("correctionValues", "out"): 54,
    ("correctionValues", "in"): 54,
    ("pointValues", "out"): 9,
    ("pointValues", "in"): 9,
}
# Text inputs: zero-terminated, passed as c_char_p; the longest text each field takes.
TEXT_INPUTS = {"serialNumber": 8, "modelName": 32, "description": 16}
# Single-value outputs of type double, not arrays.
DOUBLE_SCALARS = {"lux", "x", "y", "z", "r", "g", "b", "first", "second", "third", "targetBright", "targetTemp",
                  "gammaForCorrection", "thresholdForCorrection"}


class Arg(NamedTuple):
    name: str
    c_type: str
    pointer: bool
    const: bool
    size: int | None  # elements of an array argument


class Function(NamedTuple):
    name: str
    ordinal: int
    args: tuple[Arg, ...]


class Header(NamedTuple):
    codes: dict[str, int]
    paths: dict[str, int]
    structs: dict[str, list[tuple[str, int]]]
    functions: list[Function]


class HeaderError(Exception):
    pass


class ResultCode(NamedTuple):
    name: str  # the header's name; "" for any other negative code
    python: str
    meaning: str
    advice: str


class ResultTable(NamedTuple):
    codes: list[ResultCode]
    other_negative: ResultCode


def parse_result_table(text: str) -> ResultTable:
    """The exception of each failing code, from the text of result_codes.json."""
    try:
        table = json.loads(text)
        codes = [ResultCode(entry["name"], entry["python"], entry["meaning"], entry["advice"])
                 for entry in table["codes"]]
        other = table["other_negative"]
        other_negative = ResultCode("", other["python"], other["meaning"], other["advice"])
    except (ValueError, KeyError, TypeError) as error:
        raise HeaderError(f"result_codes.json cannot be read: {error!r}") from None
    classes = [entry.python for entry in codes] + [other_negative.python]
    if len(set(classes)) != len(classes) or not all(name.isidentifier() for name in classes):
        raise HeaderError(f"result_codes.json: the Python classes {classes} must be distinct names")
    return ResultTable(codes, other_negative)


def load_result_table(path: Path = DEFAULT_CODES) -> ResultTable:
    return parse_result_table(path.read_text())


def strip_comments(text: str) -> str:
    return re.sub(r"/\*.*?\*/", " ", text, flags=re.S)


def stated_sizes(text: str) -> dict[str, set[int]]:
    """Sizes that the header's comments state for argument names."""
    sizes: dict[str, set[int]] = {}
    patterns = [
        r"\b(\w+) \((\d+) (?:bytes|doubles)\)",                  # serialNumber (9 bytes)
        r"\b(\w+): (?:a buffer of at least )?(\d+) (?:bytes|doubles)",  # calibValues: 24 doubles
        r"\*\s*(\w+) /\* (\d+) bytes \*/",                        # char *serial /* 8 bytes */
    ]
    for pattern in patterns:
        for name, size in re.findall(pattern, text):
            sizes.setdefault(name, set()).add(int(size))
    return sizes


def parse_arg(text: str, function: str, inline_sizes: dict[str, int]) -> Arg:
    match = re.fullmatch(r"(const\s+)?(\w+)\s*(\*)?\s*(\w+)", text.strip())
    if not match:
        raise HeaderError(f"{function}: cannot read the argument '{text.strip()}'")
    const, c_type, star, name = bool(match.group(1)), match.group(2), bool(match.group(3)), match.group(4)
    if c_type not in SCALARS and c_type not in STRUCTS:
        raise HeaderError(f"{function}: argument {name} has the type {c_type}, which the binding does not know")
    if const and not star:
        raise HeaderError(f"{function}: const scalar argument {name}")
    size = None
    direction = "in" if const else "out"
    if star and c_type == "char" and const:
        if name not in TEXT_INPUTS:
            raise HeaderError(f"{function}: text input {name} has no field length in TEXT_INPUTS")
    elif star and (c_type == "char" or (c_type == "double" and name not in DOUBLE_SCALARS)):
        size = ARRAY_SIZES.get((name, direction))
        if size is None:
            raise HeaderError(f"{function}: array argument {name} ({direction}) has no size in ARRAY_SIZES")
        if name in inline_sizes and inline_sizes[name] != size:
            raise HeaderError(f"{function}: the header gives {name} {inline_sizes[name]} bytes, the binding {size}")
    return Arg(name, c_type, star, const, size)


def parse_header(text: str) -> Header:
    body = strip_comments(text)
    codes = {name: int(value, 16) for name, value in
             re.findall(r"#define (VRDX4_(?:OK|ERR_\w+)) \(\(int32_t\)(0x[0-9A-Fa-f]+|0)u?\)", text)}
    paths = {name: int(value) for name, value in re.findall(r"#define (VRDX4_PATH_\w+) (\d+)", text)}
    structs: dict[str, list[tuple[str, int]]] = {}
    for name, fields, alias in re.findall(r"typedef struct (\w+) \{(.*?)\} (\w+);", body, flags=re.S):
        if name != alias:
            raise HeaderError(f"struct {name} is typedef'd as {alias}")
        structs[name] = [(field, int(count)) for field, count in re.findall(r"double (\w+)\[(\d+)\];", fields)]
    if set(structs) != set(STRUCTS):
        raise HeaderError(f"the header's structs are {sorted(structs)}, the binding knows {list(STRUCTS)}")

    functions = []
    declaration = re.compile(r"VRDX4_API\s+int32_t\s+VRDX4_CALL\s+(\w+)\s*\((.*?)\)\s*;\s*/\*\s*@(\d+)\s*\*/", re.S)
    for name, raw_args, ordinal in declaration.findall(text):
        inline_sizes = {arg: int(size) for arg, size in re.findall(r"\*\s*(\w+) /\* (\d+) bytes \*/", raw_args)}
        args_text = strip_comments(raw_args).strip()
        args = () if args_text == "void" else tuple(
            parse_arg(part, name, inline_sizes) for part in args_text.split(","))
        functions.append(Function(name, int(ordinal), args))
    declared = len(re.findall(r"VRDX4_API\s+int32_t\s+VRDX4_CALL", body))
    if declared != len(functions):
        raise HeaderError(f"{declared} declarations, {len(functions)} of them readable with their ordinal")

    for name, sizes in stated_sizes(text).items():
        known = {size for (arg, _), size in ARRAY_SIZES.items() if arg == name} | (
            {TEXT_INPUTS[name]} if name in TEXT_INPUTS else set())
        if known and not sizes <= known:
            raise HeaderError(f"the header states {sorted(sizes)} for {name}, the binding uses {sorted(known)}")
    return Header(codes, paths, structs, functions)


def ctypes_expression(arg: Arg) -> str:
    if not arg.pointer:
        return SCALARS[arg.c_type]
    if arg.c_type in STRUCTS:
        return f"POINTER({arg.c_type})"
    if arg.c_type == "char" and arg.const:
        return "c_char_p"
    if arg.size is not None:
        return f"POINTER({SCALARS[arg.c_type]} * {arg.size})"
    return f"POINTER({SCALARS[arg.c_type]})"


def direction(arg: Arg) -> str:
    return "VALUE" if not arg.pointer else "IN" if arg.const else "OUT"


def signed(value: int) -> int:
    return value - (1 << 32) if value & 0x80000000 else value


def used_ctypes(header: Header) -> list[str]:
    used = {"POINTER", "Structure", "c_double"}
    for function in header.functions:
        for arg in function.args:
            used.update(re.findall(r"\b(?:c_\w+|POINTER)\b", ctypes_expression(arg)))
    return sorted(used, key=lambda name: (not name[0].isupper(), name))


def render_result_table(header: Header, table: ResultTable) -> list[str]:
    failing = {name for name, value in header.codes.items() if value & 0x80000000}
    listed = [entry.name for entry in table.codes]
    if set(listed) != failing or len(listed) != len(failing):
        raise HeaderError(f"result_codes.json lists {sorted(listed)}, the header's failing codes are {sorted(failing)}")
    lines = [
        "",
        "",
        "class ResultCode(NamedTuple):",
        '    """The exception of a failing result, from bindings/result_codes.json."""',
        "",
        "    name: str  # the header's name; \"\" for any other negative code",
        "    value: Optional[int]",
        "    python: str",
        "    meaning: str",
        "    advice: str",
        "",
        "",
        "RESULT_TABLE: tuple[ResultCode, ...] = (",
    ]
    for entry in table.codes:
        lines.append(f"    ResultCode({entry.name!r}, {signed(header.codes[entry.name])}, {entry.python!r},")
        lines.append(f"               {entry.meaning!r},")
        lines.append(f"               {entry.advice!r}),")
    other = table.other_negative
    lines += [
        ")",
        "# Any other negative result: the monitor-control library's own transfer failure.",
        f"OTHER_NEGATIVE = ResultCode('', None, {other.python!r},",
        f"                            {other.meaning!r},",
        f"                            {other.advice!r})",
    ]
    return lines


def render(header: Header, table: ResultTable | None = None) -> str:
    """The module's text; table defaults to bindings/result_codes.json."""
    table = load_result_table() if table is None else table
    lines = [
        '"""ctypes declarations of every libVRDX4 export, with the result codes and the two records.',
        "",
        "Generated from include/VRDX4.h and bindings/result_codes.json by generate_native.py; do not edit.",
        "After a change of either run",
        "`/usr/bin/python3 bindings/python/generate_native.py`.",
        "",
        "EXPORTS lists each export with its ordinal and arguments. An argument's direction is VALUE",
        "(passed by value), IN (a const pointer: the library reads it) or OUT (the library writes it).",
        "Arrays carry their size in their type, e.g. POINTER(c_char * 9).",
        '"""',
        "from __future__ import annotations",
        "",
        "from ctypes import " + ", ".join(used_ctypes(header)),
        "from typing import Any, NamedTuple, Optional",
        "",
        "__all__ = [",
        '    "Arg", "Export", "EXPORTS", "RESULT_CODES", "TEXT_FIELDS", "CalibReference", "CorrectionReference",',
        '    "VALUE", "IN", "OUT", "ResultCode", "RESULT_TABLE", "OTHER_NEGATIVE",',
        "]",
        "",
        "# Result codes, as signed 32-bit values.",
    ]
    for name, value in header.codes.items():
        lines.append(f"{name[len('VRDX4_'):]} = {signed(value)}  # 0x{value:08X}")
    lines.append("RESULT_CODES: dict[str, int] = {")
    for name, value in header.codes.items():
        lines.append(f'    "{name}": {signed(value)},')
    lines.append("}")
    lines += render_result_table(header, table)
    lines += ["", "# Results of VRDX4_GetCommunicationPath."]
    for name, value in header.paths.items():
        lines.append(f"{name[len('VRDX4_'):]} = {value}")
    lines += ["", "# Longest text that each text input takes (the library sends at most this many characters).",
              "TEXT_FIELDS: dict[str, int] = {"]
    for name, length in TEXT_INPUTS.items():
        lines.append(f'    "{name}": {length},')
    lines.append("}")
    for name in STRUCTS:
        fields = header.structs[name]
        described = " and ".join(f"{field} ({count} doubles)" for field, count in fields)
        lines += ["", "", f"class {name}(Structure):", f'    """The record {name}: {described}."""', "",
                  "    _fields_ = ["]
        for field, count in fields:
            lines.append(f'        ("{field}", c_double * {count}),')
        lines.append("    ]")
    lines += [
        "",
        "",
        'VALUE, IN, OUT = "value", "in", "out"',
        "",
        "",
        "class Arg(NamedTuple):",
        "    name: str",
        "    ctype: Any",
        "    direction: str",
        "",
        "",
        "class Export(NamedTuple):",
        "    name: str",
        "    ordinal: int",
        "    args: tuple[Arg, ...]",
        "",
        "",
        "EXPORTS: tuple[Export, ...] = (",
    ]
    for function in header.functions:
        if not function.args:
            lines.append(f'    Export("{function.name}", {function.ordinal}, ()),')
            continue
        lines.append(f'    Export("{function.name}", {function.ordinal}, (')
        for arg in function.args:
            lines.append(f'        Arg("{arg.name}", {ctypes_expression(arg)}, {direction(arg)}),')
        lines.append("    )),")
    lines += [")", ""]
    return "\n".join(lines)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--header", type=Path, default=DEFAULT_HEADER)
    parser.add_argument("--codes", type=Path, default=DEFAULT_CODES)
    parser.add_argument("--output", type=Path, default=DEFAULT_OUTPUT)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    options = parser.parse_args()
    try:
        text = render(parse_header(options.header.read_text()), load_result_table(options.codes))
    except HeaderError as error:
        print(f"generate_native.py: {options.header}, {options.codes}: {error}", file=sys.stderr)
        return 2
    if options.check:
        same = options.output.exists() and options.output.read_text() == text
        if not same:
            print(f"{options.output} does not follow {options.header} and {options.codes}; run generate_native.py",
                  file=sys.stderr)
        return 0 if same else 1
    options.output.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
