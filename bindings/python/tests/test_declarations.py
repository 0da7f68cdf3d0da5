"""The binding follows include/VRDX4.h: every export, every argument's size and direction.

Two checks. The committed declarations must be what the generator makes of the header now. And,
independently of the generator, the header is read here and compared with the argtypes that are
set on the loaded library: the C type's size and signedness, pointer or not, and const (input)
or not (output).
"""
from __future__ import annotations

import ctypes
import re
import sys

import pytest

import vrdx4
from conftest import PACKAGE_DIR

sys.path.insert(0, str(PACKAGE_DIR))
import generate_native  # noqa: E402

HEADER = PACKAGE_DIR.parent.parent / "include" / "VRDX4.h"
MODULE = PACKAGE_DIR / "vrdx4" / "_native.py"

# What each C type of the header is: size in bytes and kind.
C_TYPES = {
    "int32_t": (4, "signed"), "uint32_t": (4, "unsigned"), "uint16_t": (2, "unsigned"), "uint8_t": (1, "unsigned"),
    "double": (8, "real"), "char": (1, "char"),
}


def kind_of(ctype) -> tuple:
    if ctype in (ctypes.c_char,):
        return 1, "char"
    if ctype in (ctypes.c_double, ctypes.c_float):
        return ctypes.sizeof(ctype), "real"
    return ctypes.sizeof(ctype), "signed" if ctype(-1).value == -1 else "unsigned"


def read_header(text: str):
    """(name, ordinal, [(type, pointer, const, name, stated bytes)]) for each declaration."""
    declarations = []
    pattern = re.compile(r"VRDX4_API int32_t VRDX4_CALL (\w+)\(([^;]*)\); /\* @(\d+) \*/")
    for name, args, ordinal in pattern.findall(text):
        parsed = []
        for arg in args.split(","):
            stated = re.search(r"/\* (\d+) bytes \*/", arg)
            arg = re.sub(r"/\*.*?\*/", "", arg).strip()
            if arg == "void":
                continue
            match = re.fullmatch(r"(const )?(\w+) (\*)?(\w+)", re.sub(r"\s+", " ", arg).replace("* ", "*"))
            assert match, f"{name}: cannot read '{arg}'"
            parsed.append((match.group(2), bool(match.group(3)), bool(match.group(1)), match.group(4),
                           int(stated.group(1)) if stated else None))
        declarations.append((name, int(ordinal), parsed))
    return declarations


def problems(text: str) -> list:
    """Every difference between the header text and the declarations on the loaded library."""
    library = vrdx4.native()
    exports = {export.name: export for export in vrdx4.EXPORTS}
    declared = read_header(text)
    found = []
    if len(declared) != len(re.findall(r"^VRDX4_API", text, flags=re.M)):
        found.append("some declarations could not be read")
    names = {name for name, _, _ in declared}
    found += [f"{name} is declared in the binding but not in the header" for name in sorted(set(exports) - names)]
    struct_sizes = {name: int(size) for name, size in re.findall(r"_Static_assert\(sizeof\((\w+)\) == (\d+)", text)}
    for name, ordinal, args in declared:
        if name not in exports:
            found.append(f"{name} is missing from the binding")
            continue
        function = getattr(library, name)
        if exports[name].ordinal != ordinal:
            found.append(f"{name}: ordinal {exports[name].ordinal}, the header says {ordinal}")
        if function.restype is not ctypes.c_int32:
            found.append(f"{name}: result type {function.restype}")
        if len(function.argtypes) != len(args):
            found.append(f"{name}: {len(function.argtypes)} arguments, the header has {len(args)}")
            continue
        for (c_type, pointer, const, arg_name, stated), argtype, arg in zip(args, function.argtypes,
                                                                             exports[name].args):
            where = f"{name}({arg_name})"
            if arg.name != arg_name:
                found.append(f"{where}: named {arg.name} in the binding")
            is_pointer = argtype is ctypes.c_char_p or issubclass(argtype, ctypes._Pointer)
            if is_pointer != pointer:
                found.append(f"{where}: {'a pointer' if is_pointer else 'a value'} in the binding")
                continue
            expected_direction = "in" if const else "out" if pointer else "value"
            if arg.direction != expected_direction:
                found.append(f"{where}: direction {arg.direction}, the header gives {expected_direction}")
            target = ctypes.c_char if argtype is ctypes.c_char_p else argtype._type_ if pointer else argtype
            count = None
            if isinstance(target, type) and issubclass(target, ctypes.Array):
                target, count = target._type_, target._length_
            if c_type in struct_sizes:
                if ctypes.sizeof(target) != struct_sizes[c_type] or target.__name__ != c_type:
                    found.append(f"{where}: {target.__name__} of {ctypes.sizeof(target)} bytes for {c_type}")
            elif kind_of(target) != C_TYPES.get(c_type):
                found.append(f"{where}: {target.__name__} {kind_of(target)} for {c_type} {C_TYPES.get(c_type)}")
            if stated is not None and count != stated:
                found.append(f"{where}: {count} elements, the header states {stated} bytes")
            if argtype is ctypes.c_char_p and not const:
                found.append(f"{where}: an output passed as c_char_p")
    for name, fields in re.findall(r"typedef struct (\w+) \{(.*?)\}", text, flags=re.S):
        structure = getattr(vrdx4, name)
        expected = [(field, int(count)) for field, count in re.findall(r"double (\w+)\[(\d+)\];", fields)]
        actual = [(field, ftype._length_) for field, ftype in structure._fields_]
        if actual != expected or ctypes.sizeof(structure) != struct_sizes.get(name):
            found.append(f"struct {name}: {actual} in the binding, {expected} in the header")
    codes = {name: int(value, 16) for name, value in
             re.findall(r"#define (VRDX4_(?:OK|ERR_\w+)) \(\(int32_t\)(0x[0-9A-Fa-f]+|0)u?\)", text)}
    if {name: value & 0xFFFFFFFF for name, value in vrdx4.RESULT_CODES.items()} != codes:
        found.append(f"result codes differ: {codes}")
    return found


def generated_module_follows(text: str) -> bool:
    try:
        return generate_native.render(generate_native.parse_header(text)) == MODULE.read_text()
    except generate_native.HeaderError:
        return False


def test_generated_declarations_follow_the_header():
    assert generated_module_follows(HEADER.read_text()), "run bindings/python/generate_native.py"


def test_declarations_on_the_library_match_the_header():
    assert problems(HEADER.read_text()) == []


def test_every_export_is_declared_on_the_library():
    library = vrdx4.native()
    declared = {name for name, _, _ in read_header(HEADER.read_text())}
    assert declared == {export.name for export in vrdx4.EXPORTS}
    assert all(getattr(library, name).argtypes is not None for name in declared)


# Header changes that the binding does not follow, and whether the independent comparison sees them
# too (it reads no prose comments).
MUTATIONS = [
    ("VRDX4C_AquireControlPIN(int32_t handle, uint16_t *pin)", "VRDX4C_AquireControlPIN(int32_t handle, uint32_t *pin)",
     True),  # a 16-bit output declared as 32 bits
    ("VRDX4_CALL VRDX4_MeasureXYZ(int32_t handle, double *x,", "VRDX4_CALL VRDX4_MeasureXYZ(int32_t handle, float *x,",
     True),  # a double passed as a float: a type the generator does not know, so it stops
    ("VRDX4C_SetModelName(int32_t handle, const char *modelName)", "VRDX4C_SetModelName(int32_t handle, char *modelName)",
     True),
    ("char *serial /* 8 bytes */); /* @500 */", "char *serial /* 12 bytes */); /* @500 */", True),
    ("serialNumber (9 bytes) and modelName (33 bytes)", "serialNumber (9 bytes) and modelName (40 bytes)", False),
    ("double refXyzForCalib[15];", "double refXyzForCalib[16];", True),
    ("VRDX4_SetSensorMode(int32_t handle, int32_t mode); /* @203 */",
     "VRDX4_SetSensorMode(int32_t handle, int32_t mode, int32_t wait); /* @203 */", True),
    ("VRDX4_Reset(int32_t handle, int32_t target); /* @202 */",
     "VRDX4_Reset(int32_t handle, int32_t target); /* @202 */\n"
     "VRDX4_API int32_t VRDX4_CALL VRDX4_ResetAll(int32_t handle); /* @533 */", True),
    ("/* @1011 */", "/* @1099 */", True),
    ("#define VRDX4_ERR_BUSY ((int32_t)0x8000000Cu)", "#define VRDX4_ERR_BUSY ((int32_t)0x8000000Du)", True),
]


@pytest.mark.parametrize("original, changed, compared", MUTATIONS)
def test_a_header_change_the_binding_does_not_follow_fails(original, changed, compared):
    text = HEADER.read_text()
    assert text.count(original) == 1, original
    mutated = text.replace(original, changed)
    assert not generated_module_follows(mutated)
    if compared:
        assert problems(mutated) != []
