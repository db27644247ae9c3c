"""The module's results are the calculator's, on known quivers and on random documents."""

import json
import random

import pytest

import vorlan
from conftest import arrow_text, dim_text
from quiver_table import BIG_SIMPLES, CASES, COMMANDS, random_quiver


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


@pytest.mark.parametrize("matrix,d,side,simples", BIG_SIMPLES,
                         ids=[f"{side} {dim_text(d)}" for _, d, side, _ in BIG_SIMPLES])
def test_simple_objects_beyond_32_bits_are_whole_ints(matrix, d, side, simples):
    q = vorlan.Quiver.from_matrix(matrix)
    found = q.right_perpendicular(d) if side == "right" else q.left_perpendicular(d)
    assert found == simples
    entries = [e for v in found for e in v]
    assert all(type(e) is int for e in entries)
    assert max(entries) > 2**31
    line = q.result_lines(d, side, 1000)[0]
    assert line.endswith("=" + ",".join("(" + ",".join(map(str, v)) + ")" for v in simples))


def module_results(q, d):
    """The module's answers in the calculator's JSON terms, command by command."""
    results = {}
    for command, call in [("tits", q.tits_form), ("generic", q.generic_decomposition),
                          ("right", q.right_perpendicular), ("left", q.left_perpendicular),
                          ("ss", q.generic_ss_decomposition)]:
        try:
            results[command] = call(d)
        except OverflowError:
            results[command] = "too large"
        except RuntimeError:
            results[command] = "no result"
    return results


def calculator_results(objects):
    """The calculator's JSON objects in the module's terms."""
    results = {}
    for o in objects:
        if "failure" in o:
            value = o["failure"]
        elif "tits_form" in o:
            value = o["tits_form"]
        elif "summands" in o:
            value = [(tuple(s["vector"]), s["multiplicity"]) for s in o["summands"]]
        elif o.get("verdict") == "not prehomogeneous":
            value = None
        else:
            value = [tuple(v) for v in o["simples"]]
        results[o["command"]] = value
    return results


@pytest.mark.parametrize("name,n,arrows,d", CASES,
                         ids=[f"{name} {dim_text(d)}" for name, _, _, d in CASES])
def test_results_are_the_calculators_json(calculator, name, n, arrows, d):
    lines = calculator_lines(calculator, ["--vertices", str(n), "--arrows", arrow_text(arrows),
                                          "--dim", dim_text(d), "--json", *COMMANDS])
    objects = [json.loads(line) for line in lines]
    assert [o["dim"] for o in objects] == [list(d)] * len(COMMANDS)
    assert module_results(vorlan.Quiver(n, arrows), d) == calculator_results(objects)


def test_random_quivers_give_the_calculators_batch_answers(calculator):
    rng = random.Random(1515)
    cases = [random_quiver(rng) for _ in range(400)]
    matrices = set(range(0, 400, 3))  # every third one given by its adjacency matrix
    lines = []
    for k, (n, arrows, d) in enumerate(cases):
        question = {"dim": list(d), "commands": COMMANDS, "id": k}
        if k in matrices:
            matrix = [[0] * n for _ in range(n)]
            for t, h in arrows:
                matrix[t - 1][h - 1] += 1
            question["matrix"] = matrix
        else:
            question.update(vertices=n, arrows=[list(a) for a in arrows])
        lines.append(json.dumps(question))
    run = calculator(["--batch"], stdin="\n".join(lines) + "\n")
    assert run.returncode == 0, run.stdout
    answers = [json.loads(line) for line in run.stdout.splitlines()]
    assert [a["id"] for a in answers] == list(range(400))
    for k, (n, arrows, d) in enumerate(cases):
        q = (vorlan.Quiver.from_matrix(json.loads(lines[k])["matrix"]) if k in matrices
             else vorlan.Quiver(n, arrows))
        assert module_results(q, d) == calculator_results(answers[k]["results"]), (n, arrows, d)
        generic = q.generic_decomposition(d)
        assert q.is_schur_root(d) == (len(generic) == 1 and generic[0] == (tuple(d), 1))
