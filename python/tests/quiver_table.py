"""Quivers and dimension vectors on which the module is compared with the calculator."""

import random

COMMANDS = ["tits", "generic", "right", "left", "ss"]


def _thirty_vertices():
    # A path 1 -> 2 -> ... -> 30 with a second arrow at every third step and a few long arrows.
    arrows = [(i, i + 1) for i in range(1, 30)] + [(i, i + 1) for i in range(1, 30, 3)]
    return arrows + [(1, 30), (5, 17), (12, 25)]


def _seven_digits(seed):
    rng = random.Random(seed)
    return tuple(rng.randrange(1000000, 10000000) for _ in range(30))


def _arrows_of(matrix):
    """The arrows of a matrix of arrow counts, vertices from 1."""
    return [(i + 1, j + 1) for i, row in enumerate(matrix) for j, count in enumerate(row)
            for _ in range(count)]


# Quivers whose perpendicular categories have simple objects beyond 32 bits.
BIG_SIMPLES = [
    # (matrix of arrow counts, dimension vector, side, simple objects)
    ([[0, 3, 297, 0, 0], [0, 0, 90, 1, 209], [0, 0, 0, 241, 1], [0, 0, 0, 0, 9], [0] * 5],
     (0, 1, 5227531, 21691, 5422959), "left",
     [(1, 3, 567, 136650, 1231044), (0, 209, 18811, 4533669, 40865512),
      (0, 21691, 1952190, 470499480, 4240980929), (0, 0, 1, 0, 1)]),
    ([[0, 179, 121, 0], [0, 0, 121, 169], [0, 0, 0, 268], [0] * 4],
     (0, 8735875, 71823, 268), "right",
     [(0, 2341181903, 19248296, 71823), (0, 5523533, 45413, 169), (1, 0, 0, 0)]),
]

QUIVERS = {
    # name: (vertices, arrows, dimension vectors)
    "Kronecker": (2, [(1, 2)] * 2, [(1, 1), (2, 3), (3, 3), (7, 5), (0, 4)]),
    "3-Kronecker": (2, [(1, 2)] * 3, [(2, 7), (1, 3), (3, 8), (5, 5), (10, 10), (9999999, 1)]),
    "A4": (4, [(1, 2), (2, 3), (3, 4)], [(1, 1, 1, 1), (1, 2, 1, 0), (3, 1, 4, 1)]),
    "D4": (4, [(1, 4), (2, 4), (3, 4)], [(1, 1, 1, 2), (1, 1, 1, 1), (2, 2, 2, 3)]),
    "E6": (6, [(1, 2), (2, 3), (3, 4), (4, 5), (6, 3)],
           [(1, 2, 3, 2, 1, 2), (1, 1, 2, 1, 1, 1), (0, 1, 1, 1, 0, 1)]),
    "extended A2": (3, [(1, 2), (2, 3), (1, 3)], [(1, 1, 1), (2, 2, 2), (1, 2, 1)]),
    "extended D4": (5, [(1, 5), (2, 5), (3, 5), (4, 5)],
                    [(1, 1, 1, 1, 2), (2, 2, 2, 2, 4), (1, 1, 0, 1, 2), (3, 1, 2, 2, 4)]),
    "extended E6": (7, [(1, 2), (2, 3), (4, 5), (5, 3), (6, 7), (7, 3)],
                    [(1, 2, 3, 1, 2, 1, 2), (2, 4, 6, 2, 4, 2, 4), (1, 1, 1, 1, 1, 1, 1)]),
    "wild star": (6, [(1, 6), (2, 6), (3, 6), (4, 6), (5, 6)],
                  [(1, 1, 1, 1, 1, 2), (1, 1, 1, 1, 1, 3), (2, 2, 2, 2, 2, 5)]),
    "wild triangle": (3, [(1, 2), (1, 2), (2, 3), (2, 3), (1, 3)],
                      [(1, 1, 1), (1, 2, 3), (4, 3, 2), (5, 0, 7)]),
    "30 vertices": (30, _thirty_vertices(),
                    [_seven_digits(k) for k in range(3)]
                    + [tuple(1 for _ in range(30)), tuple(i % 3 for i in range(30))]),
    "A30 path": (30, [(i, i + 1) for i in range(1, 30)], [_seven_digits(k) for k in range(3, 5)]),
} | {
    f"big simple objects {k + 1}": (len(matrix), _arrows_of(matrix), [d])
    for k, (matrix, d, _, _) in enumerate(BIG_SIMPLES)
}

CASES = [(name, n, arrows, d) for name, (n, arrows, dims) in QUIVERS.items() for d in dims]


def random_quiver(rng):
    """A random quiver without oriented cycles: arrows go forward in a shuffled vertex order."""
    n = rng.randint(1, 8)
    order = list(range(1, n + 1))
    rng.shuffle(order)
    arrows = []
    for a in range(n):
        for b in range(a + 1, n):
            arrows += [(order[a], order[b])] * rng.choice([0, 0, 0, 1, 1, 2, 3])
    rng.shuffle(arrows)
    d = tuple(rng.choice([0, 1, 1, 2, 3, rng.randint(0, 40)]) for _ in range(n))
    return n, arrows, d
