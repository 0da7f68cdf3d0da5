"""Finds the first unit, takes control, measures XYZ, reads the chosen data set's description and
correction day, and gives control back. With no unit at hand, run it against the simulator:

    LIBMCTRL_SIMULATE=unit LIBMCTRL_WARM_UP_MS=0 PYTHONPATH=bindings/python python3 examples/python/measure.py
"""
import sys

import vrdx4


def main() -> int:
    units = vrdx4.find(vrdx4.Search.ALL)  # the monitor channel first, then serial ports 0 to 4
    if not units:
        print("no unit found", file=sys.stderr)
        return 1
    unit = units[0]
    print(unit.identity())
    try:
        with unit.control():  # gives control back at the end of the block, also on an error
            xyz = unit.measure_xyz()
            print(f"X {xyz.x:.3f}  Y {xyz.y:.3f}  Z {xyz.z:.3f} cd/m2")
            info = unit.data_set_info()
            print(f"data set {info.description!r}, corrected on {info.correction_day}")
    except vrdx4.VRDX4Error as error:
        print(f"{error.function} failed: {error.name}", file=sys.stderr)
        return 1
    print("control given back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
