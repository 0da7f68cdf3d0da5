"""Bad arguments are refused in the binding, with a clear message, before the library is called."""
from __future__ import annotations

import ctypes

import pytest

import vrdx4
from conftest import MonitorWire, checkpoint, settle


class Spy:
    """Stands for the native library and records every function that is called."""

    def __init__(self, library) -> None:
        self._library = library
        self.called: list = []

    def __getattr__(self, name):
        function = getattr(self._library, name)
        spy = self

        class Recorded:
            def __call__(self, *args):
                spy.called.append(name)
                return function(*args)

        return Recorded()


def calibration(**changes):
    fields = dict(target_brightness=100.0, target_temperature=6500.0, calib_type=0, values=[0.0] * 24,
                  reference=None)
    fields.update(changes)
    return vrdx4.CalibrationUpdate(**fields)


def correction(**changes):
    return vrdx4.CorrectionUpdate(**changes)


REFUSED = [
    # (call, exception, message)
    (lambda u: u.reset(5), ValueError, "reset target must be 0 to 4, not 5"),
    (lambda u: u.reset("1"), TypeError, "reset target must be an integer, not str"),
    (lambda u: u.set_sensor_mode(2), ValueError, "sensor mode must be one of 0, 1, not 2"),
    (lambda u: u.set_identity(serial_number="VRD000001"), ValueError, "serial_number takes at most 8 characters, not 9"),
    (lambda u: u.set_identity(model_name="M" * 33), ValueError, "model_name takes at most 32 characters, not 33"),
    (lambda u: u.set_identity(model_name="Größe"), ValueError, "model_name must be ASCII text"),
    (lambda u: u.write_data_set_info(description="seventeen chars!!"), ValueError,
     "description takes at most 16 characters, not 17"),
    (lambda u: u.write_data_set_info(correction_day=(3001, 1, 1)), ValueError,
     "correction day year must be 1 to 3000, not 3001"),
    (lambda u: u.write_data_set_info(correction_day=(2024, 13, 1)), ValueError,
     "correction day month must be 1 to 12, not 13"),
    (lambda u: u.write_data_set_info(correction_day=(2024, 5, 0)), ValueError, "correction day day must be 1 to 31"),
    (lambda u: u.set_front_illuminance_correction(0, 0, 4000.01, 10), ValueError, "lux must be 0 to 4000"),
    (lambda u: u.set_front_illuminance_correction(0, 0, 100.0, 1024), ValueError, "volt must be 0 to 1023, not 1024"),
    (lambda u: u.set_front_illuminance_correction(2, 0, 100.0, 10), ValueError, "front range must be one of 0, 1"),
    (lambda u: u.upper_illuminance_correction(3), ValueError, "level must be one of 0, 1, 2, not 3"),
    (lambda u: u.set_presence_mode(4), ValueError, "presence mode must be 0 to 3, not 4"),
    (lambda u: u.set_presence_correction(0, 65536, 0), ValueError, "first must be 0 to 65535, not 65536"),
    (lambda u: u.set_presence_correction(2, 0, 0), ValueError, "presence correction kind must be one of 0, 1"),
    (lambda u: u.set_arm_moves(2**32), ValueError, "arm move count must be 0 to 4294967295"),
    (lambda u: u.set_gain(1, 0, 2, 0), ValueError, "gain flag2 must be one of 0, 1, not 2"),
    (lambda u: u.set_warming_up(7), ValueError, "warming up must be one of 0, 1, not 7"),
    (lambda u: u.select_data_set(1), ValueError, "data set must be one of 0, 3, not 1"),
    (lambda u: u.select_data_set(vrdx4.DataSet.USER, 4), ValueError, "correction data index must be 0 to 3, not 4"),
    (lambda u: u.write_eeprom(0x10000, 0), ValueError, "EEPROM address must be 0 to 65535"),
    # Arrays of the wrong size: the binding allocates every output itself and refuses such inputs.
    (lambda u: u.write_calibration(calibration(values=[0.0] * 23)), ValueError, "values must hold 24 numbers, not 23"),
    (lambda u: u.write_calibration(calibration(reference=vrdx4.CalibrationReference([0.0] * 14))), ValueError,
     r"reference.ref_xyz must hold 15 numbers, not 14"),
    (lambda u: u.write_correction(correction(values=[0.0] * 53)), ValueError, "values must hold 54 numbers, not 53"),
    # Numbers the unit's records cannot hold.
    (lambda u: u.write_calibration(calibration(values=[0.0] * 23 + [1e11])), ValueError,
     r"values\[23\] is 100000000000.0; the unit stores numbers above -10,000,000,000 and below 100,000,000,000"),
    (lambda u: u.write_calibration(calibration(values=[float("nan")] * 24)), ValueError, r"values\[0\] is nan"),
    (lambda u: u.write_calibration(calibration(target_brightness=65536.0)), ValueError,
     "target_brightness must be 0 to 65536"),
    (lambda u: u.write_calibration(calibration(calib_type=3)), ValueError, "calib_type must be one of 0, 1, 2, not 3"),
    (lambda u: u.write_correction(correction(gamma=-0.1)), ValueError, "gamma must be 0 to 6553.5, not -0.1"),
    (lambda u: u.write_correction(correction(threshold=70000)), ValueError, "threshold must be 0 to 65536"),
    (lambda u: u.write_correction(correction(point_values=[0.0] * 9)), ValueError,
     "point_values, ref_xyz and rgb are written together"),
    (lambda u: u.write_data_set_info(correction_day=vrdx4.CorrectionDay(2024, 2, 30)), ValueError,
     "correction day 2024-02-30 is not a calendar date"),
]


@pytest.fixture
def spied_unit():
    unit = vrdx4.find(vrdx4.Search.MONITOR)[0]
    unit._lib = Spy(unit._lib)
    return unit


@pytest.mark.parametrize("call, exception, message", REFUSED)
def test_refused_before_the_library_is_called(spied_unit, call, exception, message):
    with pytest.raises(exception, match=message):
        call(spied_unit)
    assert spied_unit._lib.called == []


def test_tq580_model_names_are_shorter(registered):
    tq580 = registered[1]
    tq580._lib = Spy(tq580._lib)
    with pytest.raises(ValueError, match="model_name takes at most 16 characters, not 17"):
        tq580.set_identity(model_name="M" * 17)
    assert tq580._lib.called == []


def test_nothing_reaches_the_unit(unit, wire):
    with unit.control():
        mark = checkpoint(unit, wire)
        with pytest.raises(ValueError):
            unit.write_data_set_info(description="x" * 17)
        with pytest.raises(ValueError):
            unit.set_gain(1, 1, 1, 2)
        assert settle(unit, wire, mark) == []


@pytest.mark.parametrize("function, arguments", [
    ("VRDX4_GetSerialModel", lambda: ((ctypes.c_char * 8)(), None)),   # a serial number buffer one byte short
    ("VRDX4C_GetModelName", lambda: ((ctypes.c_char * 32)(),)),
    ("VRDX4_GetColorSensorMakerCalibData", lambda: ((ctypes.c_double * 23)(),)),
    ("VRDX4_GetFirmVersion", lambda: (ctypes.byref(ctypes.c_int16()), None)),  # a 16-bit output for a 32-bit one
    ("VRDX4_GetColorSensorNumMove", lambda: (ctypes.byref(ctypes.c_float()),)),
])
def test_raw_calls_refuse_outputs_of_the_wrong_size(function, arguments):
    # The declarations carry every output's size, so ctypes itself refuses before calling.
    unit = vrdx4.find(vrdx4.Search.MONITOR)[0]
    wire = MonitorWire()
    mark = checkpoint(unit, wire)
    with pytest.raises(ctypes.ArgumentError):
        getattr(vrdx4.native(), function)(unit.handle, *arguments())
    assert settle(unit, wire, mark) == []
