"""Saves both colour data sets of the first unit to a file, the one `vrdx4ctl dataset export`
writes, or with --restore writes the file's user set back (needs control, taken here):

    LIBMCTRL_SIMULATE=unit LIBMCTRL_WARM_UP_MS=0 PYTHONPATH=bindings/python \\
        python3 examples/python/backup.py unit.json
"""
import sys

import vrdx4


def main(arguments: list[str]) -> int:
    restore = "--restore" in arguments
    paths = [argument for argument in arguments if argument != "--restore"]
    if len(paths) != 1:
        print("usage: backup.py [--restore] FILE", file=sys.stderr)
        return 2
    units = vrdx4.find(vrdx4.Search.ALL)
    if not units:
        print("no unit found", file=sys.stderr)
        return 1
    unit = units[0]
    try:
        if restore:
            with unit.control():
                vrdx4.backup.restore(unit, paths[0])
            print(f"wrote the user data set of {paths[0]}")
        else:
            saved = vrdx4.backup.save(unit, paths[0])
            print(f"saved unit {saved.unit.serial} to {paths[0]}")
    except (vrdx4.VRDX4Error, ValueError, OSError) as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
