"""Threads share one quiver: the calculations release the interpreter lock and change nothing."""

from concurrent.futures import ThreadPoolExecutor

import vorlan
from quiver_table import QUIVERS


def everything(q, d):
    return (q.tits_form(d), q.generic_decomposition(d), q.right_perpendicular(d),
            q.left_perpendicular(d), q.generic_ss_decomposition(d), q.result_lines(d))


def test_threads_on_one_quiver_get_the_results_of_one_thread():
    n, arrows, _ = QUIVERS["wild star"]
    q = vorlan.Quiver(n, arrows)
    vectors = [(a, b, c, 1, 2, a + b + c) for a in range(4) for b in range(4) for c in range(4)]
    alone = [everything(q, d) for d in vectors]
    with ThreadPoolExecutor(max_workers=8) as pool:
        for _ in range(5):
            shared = list(pool.map(lambda d: everything(q, d), vectors))
            assert shared == alone
