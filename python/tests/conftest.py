"""Shared fixtures: the built module (on PYTHONPATH) and the built calculator (VORLAN_CALC)."""

import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def calculator():
    path = os.environ.get("VORLAN_CALC")
    if not path:
        pytest.skip("VORLAN_CALC names no calculator")

    def run(args, stdin=None):
        return subprocess.run([path, *args], input=stdin, capture_output=True, text=True,
                              check=False)

    return run


def arrow_text(arrows):
    """The calculator's --arrows text of (tail, head) pairs."""
    return ",".join(f"{t}>{h}" for t, h in arrows)


def dim_text(d):
    return ",".join(str(e) for e in d)
