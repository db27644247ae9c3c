"""Bad input of every kind raises a clear exception and leaves nothing half done."""

import os

import pytest

import vorlan
from conftest import arrow_text

KRONECKER = vorlan.Quiver(2, [(1, 2)] * 3)

BAD_QUIVERS = [
    # (vertices, arrows, exception, message)
    (0, [], ValueError, "the number of vertices must be between 1 and 30, not 0"),
    (31, [], ValueError, "the number of vertices must be between 1 and 30, not 31"),
    (-5, [], ValueError, "the number of vertices must be between 1 and 30, not -5"),
    (2**70, [], ValueError, "the number of vertices must be between 1 and 30, not 92233"),
    (2.0, [], TypeError, "the number of vertices must be a whole number, not 2.0"),
    ("2", [], TypeError, "the number of vertices must be a whole number, not '2'"),
    (2, [(1, 3)], ValueError, "arrow 1>3 names a vertex outside 1 to 2"),
    (2, [(0, 1)], ValueError, "arrow 0>1 names a vertex outside 1 to 2"),
    (2, [(1, 1)], ValueError, "arrow 1>1: We do not support oriented cycles"),
    (3, [(1, 2), (2, 3), (3, 1)], ValueError, "arrow 3>1: We do not support oriented cycles"),
    (2, [(1, 2)] * 301, ValueError, "arrow 1>2: vertex 1 already has 300 arrows"),
    (2, [(1, 2, 3)], TypeError, "an arrow must be a (tail, head) pair of whole numbers"),
    (2, ["12"], TypeError, "an arrow must be a (tail, head) pair of whole numbers"),
    (2, [(1.0, 2)], TypeError, "an arrow must be a (tail, head) pair of whole numbers"),
    (2, [1], TypeError, "an arrow must be a (tail, head) pair of whole numbers"),
]


@pytest.mark.parametrize("n,arrows,error,message", BAD_QUIVERS,
                         ids=[m for *_, m in BAD_QUIVERS])
def test_bad_quiver(n, arrows, error, message):
    with pytest.raises(error) as raised:
        vorlan.Quiver(n, arrows)
    assert message in str(raised.value)


@pytest.mark.parametrize("arrows", [[(1, 2), (2, 1)], [(1, 1)], [(1, 2)] * 301],
                         ids=["cycle", "loop", "too many arrows"])
def test_quiver_messages_are_the_calculators(calculator, arrows):
    with pytest.raises(ValueError) as raised:
        vorlan.Quiver(2, arrows)
    run = calculator(["--vertices", "2", "--arrows", arrow_text(arrows), "--dim", "1,1",
                      "tits"])
    assert run.returncode == 2
    assert run.stderr == f"vorlan-calc: {raised.value}\n"


BAD_MATRICES = [
    ([[0, 1], [0]], ValueError, "the matrix is not square: row 2 has 1 entries, but there are 2"),
    ([[0, -1], [0, 0]], ValueError, "the matrix entry in row 1, column 2 is negative"),
    ([[1]], ValueError, "arrow 1>1: We do not support oriented cycles"),
    ([[0, 1], [1, 0]], ValueError, "arrow 2>1: We do not support oriented cycles"),
    ([[0, 10**12], [0, 0]], ValueError, "arrow 1>2: vertex 1 already has 300 arrows"),
    ([], ValueError, "the number of vertices must be between 1 and 30, not 0"),
    ([[0] * 10**4] * 10**4, ValueError, "the number of vertices must be between 1 and 30, not 10000"),
    ([[0, 0.5], [0, 0]], TypeError, "every entry of the matrix must be a whole number"),
    ([[0, "1"], [0, 0]], TypeError, "every entry of the matrix must be a whole number"),
    (["01", "00"], TypeError, "every row of the matrix must be a sequence"),
    ([[0, 2**70], [0, 0]], ValueError, "already has 300 arrows"),
]


@pytest.mark.parametrize("matrix,error,message", BAD_MATRICES, ids=[m for *_, m in BAD_MATRICES])
def test_bad_matrix(matrix, error, message):
    with pytest.raises(error) as raised:
        vorlan.Quiver.from_matrix(matrix)
    assert message in str(raised.value)


CALCULATIONS = ["tits_form", "generic_decomposition", "is_schur_root", "right_perpendicular",
                "left_perpendicular", "generic_ss_decomposition"]

BAD_VECTORS = [
    ((1,), ValueError, "the dimension vector has 1 entries, but there are 2 vertices"),
    ((1, 2, 3), ValueError, "the dimension vector has 3 entries, but there are 2 vertices"),
    ((1, -1), ValueError, "entry 2 of the dimension vector is negative"),
    ((1, 2**31), ValueError, "entry 2 of the dimension vector is larger than 2147483647"),
    ((2**80, 1), ValueError, "entry 1 of the dimension vector is larger than 2147483647"),
    ((1, 1.5), TypeError, "entry 2 of the dimension vector is not a whole number"),
    (("1", 2), TypeError, "entry 1 of the dimension vector is not a whole number"),
    ((None, 2), TypeError, "entry 1 of the dimension vector is not a whole number"),
    ("12", TypeError, "a dimension vector must be a sequence of whole numbers"),
    (12, TypeError, "a dimension vector must be a sequence of whole numbers"),
    ({1, 2}, TypeError, "a dimension vector must be a sequence of whole numbers"),
]


@pytest.mark.parametrize("calculation", CALCULATIONS)
@pytest.mark.parametrize("d,error,message", BAD_VECTORS, ids=[m for *_, m in BAD_VECTORS])
def test_bad_dimension_vector(calculation, d, error, message):
    with pytest.raises(error) as raised:
        getattr(KRONECKER, calculation)(d)
    assert str(raised.value) == message


def test_euler_form_takes_negative_entries_but_not_beyond_32_bits():
    assert KRONECKER.euler_form((1, -3), (-1, 3)) == -1 - 9 - 3 * 3
    for b in [(2**31, 0), (0, -2**31 - 1), (0, 2**100)]:
        with pytest.raises(ValueError) as raised:
            KRONECKER.euler_form((0, 0), b)
        assert str(raised.value).endswith(
            " of the vector lies outside -2147483648 to 2147483647")
    assert KRONECKER.euler_form((-2**31, 0), (2**31 - 1, 2**31 - 1)) == (
        -2**31 * (2**31 - 1) + 3 * 2**31 * (2**31 - 1))


def test_document_entries_have_at_most_seven_digits(tmp_path):
    for call in (lambda: KRONECKER.result_lines((1, 10**7)),
                 lambda: KRONECKER.save(str(tmp_path / "q.quiver"), dim=(10**7, 1))):
        with pytest.raises(ValueError,
                           match="of the dimension vector has more than seven digits"):
            call()
    assert not os.path.exists(tmp_path / "q.quiver")


@pytest.mark.parametrize("commands,error,message", [
    ("kronecker", ValueError, 'unknown calculation "kronecker"'),
    (["generic", "Generic"], ValueError, 'unknown calculation "Generic"'),
    ([1], ValueError, 'unknown calculation "1"'),
    (5, TypeError, "commands must be a calculation's name or a list of names"),
])
def test_bad_commands(commands, error, message):
    with pytest.raises(error) as raised:
        KRONECKER.result_lines((1, 1), commands)
    assert message in str(raised.value)


@pytest.mark.parametrize("width", [0, -1, 1000001])
def test_bad_width(width):
    with pytest.raises(ValueError, match="the width must be between 1 and 1000000"):
        KRONECKER.result_lines((1, 1), "generic", width)


def test_numbers_too_large_for_the_engine_raise_overflow_error():
    q = vorlan.Quiver(5, [(1, 3), (1, 4), (1, 4), (2, 3), (2, 3), (2, 4), (2, 4), (2, 4), (2, 5),
                          (3, 4), (3, 4), (3, 5), (3, 5), (4, 5), (4, 5), (4, 5)])
    d = (123456789, 1073741824, 1042560227, 1073741824, 2147483647)
    with pytest.raises(OverflowError,
                       match="the numbers of this calculation are too large to be computed"):
        q.generic_ss_decomposition(d)


def test_files_that_cannot_be_read(tmp_path):
    with pytest.raises(OSError, match="Cannot open the file"):
        vorlan.load(str(tmp_path / "missing.quiver"))
    with pytest.raises(OSError, match="it is a folder"):
        vorlan.load(str(tmp_path))
    text = tmp_path / "notes.quiver"
    text.write_text("three arrows from 1 to 2")
    with pytest.raises(ValueError, match="it is not a quiver file"):
        vorlan.load(str(text))
    cycle = tmp_path / "cycle.quiver"
    cycle.write_text('{"format": "vorlan quiver", "version": 1, "vertices": ['
                     '{"x": 100, "y": 100, "dim": 0, "arrows": [1]},'
                     '{"x": 300, "y": 100, "dim": 0, "arrows": [0]}]}')
    with pytest.raises(ValueError, match="its arrows form an oriented cycle"):
        vorlan.load(str(cycle))


def test_a_file_that_cannot_be_written_is_left_alone(tmp_path):
    with pytest.raises(OSError, match="Cannot save the file"):
        KRONECKER.save(str(tmp_path / "no folder" / "q.quiver"))
    kept = tmp_path / "kept.quiver"
    kept.write_text("old")
    with pytest.raises(ValueError):
        KRONECKER.save(str(kept), dim=(1, -1))
    assert kept.read_text() == "old"
