"""The module's results are the calculator's, on known quivers and on random documents."""

import random

import pytest

import vorlan
from conftest import arrow_text, dim_text
from quiver_table import CASES, COMMANDS, random_quiver


def calculator_lines(calculator, args):
    run = calculator(args)
    assert run.returncode == 0, run.stderr
    return run.stdout.splitlines()


@pytest.mark.parametrize("name,n,arrows,d", CASES,
                         ids=[f"{name} {dim_text(d)}" for name, _, _, d in CASES])
def test_result_lines_are_the_calculators(calculator, name, n, arrows, d):
    q = vorlan.Quiver(n, arrows)
    expected = calculator_lines(calculator, ["--vertices", str(n), "--arrows", arrow_text(arrows),
                                             "--dim", dim_text(d), *COMMANDS])
    assert q.result_lines(d, COMMANDS) == expected


def test_random_documents_give_the_calculators_lines(calculator, tmp_path):
    rng = random.Random(15)
    for k in range(300):
        n, arrows, d = random_quiver(rng)
        path = str(tmp_path / f"random{k}.quiver")
        vorlan.Quiver(n, arrows).save(path, dim=d)
        loaded = vorlan.load(path)
        assert loaded.dim == d
        width = rng.choice(["20", "60"])
        expected = calculator_lines(calculator, ["--quiver", path, "--width", width, *COMMANDS])
        assert loaded.result_lines(loaded.dim, COMMANDS, int(width)) == expected, (n, arrows, d)
