"""Every public module, class, function, method and property of the package has a docstring."""
from __future__ import annotations

import enum
import inspect
from types import ModuleType
from typing import List

import vrdx4
from vrdx4 import backup, errors, records, unit

MODULES = (vrdx4, backup, errors, records, unit)


def _public(names: List[str]) -> List[str]:
    return [name for name in names if not name.startswith("_")]


def _missing_in_class(owner: type, path: str) -> List[str]:
    missing = []
    for name, member in vars(owner).items():
        if name.startswith("_") or isinstance(member, enum.Enum):
            continue
        if isinstance(member, (staticmethod, classmethod)):
            member = member.__func__
        if isinstance(member, property) or inspect.isfunction(member):
            if not inspect.getdoc(member):
                missing.append(f"{path}.{name}")
    return missing


def _missing_in_module(module: ModuleType) -> List[str]:
    missing = [] if inspect.getdoc(module) else [module.__name__]
    for name in _public(getattr(module, "__all__", dir(module))):
        member = getattr(module, name)
        path = f"{module.__name__}.{name}"
        if inspect.isclass(member):
            if not member.__doc__ or member.__doc__.startswith(member.__name__ + "("):  # not the generated one
                missing.append(path)
            missing += _missing_in_class(member, path)
        elif inspect.isfunction(member) and not inspect.getdoc(member):
            missing.append(path)
    return missing


def test_every_public_item_has_a_docstring():
    missing = sorted({item for module in MODULES for item in _missing_in_module(module)})
    assert missing == []
