"""Control belongs to the block that took it: the rules, seen on the wire of both transports."""
from __future__ import annotations

import contextlib
import threading
import time

import pytest

import vrdx4
from conftest import checkpoint, settle

GIVE_BACK = (0xFF10, 8)


def give_backs(exchanges):
    return [e for e in exchanges if e.direction == "write" and (e.page, e.code) == GIVE_BACK]


def by_block(unit, stack):
    stack.enter_context(unit.control())


def by_hand(unit, stack):
    unit.take_control()
    stack.callback(unit.release_control)


def block(unit):
    with unit.control():
        pass


def block_in_another_thread(unit):
    raised = []

    def run():
        try:
            block(unit)
        except BaseException as error:
            raised.append(error)

    thread = threading.Thread(target=run)
    thread.start()
    thread.join(5)
    assert raised, "the other thread's block was entered"
    raise raised[0]


# (how control is held, what then tries to hold it too)
HELD_TWICE = [
    pytest.param(by_block, block, id="nested block"),
    pytest.param(by_block, block_in_another_thread, id="block in another thread"),
    pytest.param(by_hand, block, id="block after take_control"),
    pytest.param(by_block, lambda unit: unit.take_control(), id="take_control in a block"),
]


@pytest.mark.parametrize("hold, attempt", HELD_TWICE)
def test_a_second_holder_is_refused_at_once_and_the_first_keeps_control(unit, wire, hold, attempt):
    with contextlib.ExitStack() as stack:
        hold(unit, stack)
        mark = checkpoint(unit, wire)
        started = time.monotonic()
        with pytest.raises(vrdx4.ControlHeldError, match="another control\\(\\) block of this process"):
            attempt(unit)
        assert time.monotonic() - started < 1.0  # refused, not waited for
        assert settle(unit, wire, mark) == []
        unit.measure_xyz()  # the first holder still has control
        mark = checkpoint(unit, wire)
    assert len(give_backs(settle(unit, wire, mark))) == 1  # given back once, by its holder
    with pytest.raises(vrdx4.NoControlError):
        unit.measure_xyz()


def test_a_block_of_an_earlier_search_gives_back_nothing(unit, wire, transport):
    search = vrdx4.Search.MONITOR if transport == "monitor" else vrdx4.Search.SERIAL
    with unit.control():
        new = vrdx4.find(search)[0]  # gives the earlier unit's control back
        new.take_control()
        mark = checkpoint(new, wire)
        with pytest.raises(vrdx4.StaleUnitError, match="Search again"):
            unit.measure_xyz()
    assert give_backs(settle(new, wire, mark)) == []
    new.measure_xyz()  # the new unit kept its control
    new.release_control()


def test_control_taken_by_hand_is_given_back_by_hand(unit):
    unit.take_control()
    with pytest.raises(vrdx4.AlreadyError):
        unit.take_control()
    unit.measure_xyz()
    unit.release_control()
    with pytest.raises(vrdx4.NoControlError):
        unit.measure_xyz()


ON_A_STALE_UNIT = [
    pytest.param(lambda unit: unit.identity(), id="identity"),
    pytest.param(lambda unit: unit.measure_xyz(), id="measure_xyz"),
    pytest.param(lambda unit: unit.transport, id="transport"),
    pytest.param(lambda unit: unit.take_control(), id="take_control"),
    pytest.param(lambda unit: unit.release_control(), id="release_control"),
    pytest.param(lambda unit: unit.force_release(), id="force_release"),
    pytest.param(block, id="control block"),
    pytest.param(lambda unit: next(unit.readings(1)), id="readings"),
]


@pytest.mark.parametrize("call", ON_A_STALE_UNIT)
def test_every_call_on_a_unit_of_an_earlier_search_is_refused_before_the_library(call):
    from test_arguments import Spy

    earlier = vrdx4.find(vrdx4.Search.MONITOR)[0]
    vrdx4.find(vrdx4.Search.MONITOR)
    earlier._lib = Spy(earlier._lib)
    with pytest.raises(vrdx4.StaleUnitError, match="Search again with vrdx4.find()") as raised:
        call(earlier)
    assert isinstance(raised.value, vrdx4.HandleError)
    assert earlier._lib.called == []
