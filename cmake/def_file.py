"""Reads the export list of a module-definition (.def) file."""
import re


def read_def(path):
    """Returns (library name, [(export name, ordinal)]) in file order."""
    library = None
    exports = []
    for raw in open(path, encoding="utf-8"):
        line = raw.split(";", 1)[0].strip()
        if not line or line == "EXPORTS":
            continue
        if line.startswith("LIBRARY"):
            library = line.split()[1]
            continue
        match = re.fullmatch(r"(\w+)\s+@(\d+)(\s+NONAME)?", line)
        if not match:
            raise ValueError(f"{path}: cannot read export line: {raw.rstrip()}")
        exports.append((match.group(1), int(match.group(2))))
    return library, exports
