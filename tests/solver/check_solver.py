#!/usr/bin/env python3
"""Checks our move legality against an independent solver.

1. Deals: our freecell shuffle must deal, for every game number asked, the
   table that make-microsoft-freecell-board prints.
2. Solutions: for each deal of every shipped game the solver knows (GAMES
   below: FreeCell, Baker's Game, Eight Off, Sea Towers, Two Cells, Three
   Cells and the three [hard] games), read by name from the shipped game file
   (BUILD_DIR/data/quillon.vlmgames), the board is taken from OUR deal
   (quillon-cli --json deal), solved by fc-solve with that game's options, the
   solution is written as quillon-cli play steps and played: every step must
   be accepted and the game must end with every card on the foundations,
   won and with the score of a won game (52).
   Deals the solver gives up on within its cap are counted, not failed;
   further deals are taken until the number asked for has been solved.

Usage: check_solver.py BUILD_DIR [--freecell N] [--others N] [--deal-range N] [--jobs N]
                       [--games FILE] [--only NAME]
"""

import argparse
import json
import os
import re
import resource
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# The game file whose definitions are checked; set from the command line.
GAMES_FILE = None

# Our game name and the solver's options for the same rules: its preset, and
# the number of cells and what may fill an empty column where ours differ.
GAMES = {
    "FreeCell": ["--game", "freecell"],
    "Baker's Game": ["--game", "bakers_game"],
    "Eight Off": ["--game", "eight_off"],
    "Sea Towers": ["--game", "seahaven_towers"],
    "Two Cells": ["--game", "freecell", "--freecells-num", "2"],
    "Three Cells": ["--game", "freecell", "--freecells-num", "3"],
    "FreeCell [hard]": ["--game", "freecell", "--empty-stacks-filled-by", "kings"],
    "Baker's Game [hard]": ["--game", "bakers_game", "--empty-stacks-filled-by", "kings"],
    "Sea Towers [hard]": ["--game", "seahaven_towers", "--empty-stacks-filled-by", "none"],
}

SOLVER_ITERATIONS = 2000000
# The solver's default preset can take many gigabytes on some deals.
SOLVER_MEMORY = 3 << 30
SOLVER_SECONDS = 120

RANKS = "A23456789TJQK"


class Failure(Exception):
    pass


def run(args, stdin=None, limit_memory=False, timeout=None):
    def cap():
        resource.setrlimit(resource.RLIMIT_AS, (SOLVER_MEMORY, SOLVER_MEMORY))

    return subprocess.run(args, input=stdin, capture_output=True, text=True, timeout=timeout,
                          preexec_fn=cap if limit_memory else None)


# ---------------------------------------------------------------- deals


def check_deals(build, last, jobs):
    """Our FreeCell deals 1..last against the generator's, number by number."""
    ours = run([os.path.join(build, "bin", "solver-deals"), GAMES_FILE, "FreeCell", "1", str(last)])
    if ours.returncode != 0:
        raise Failure("solver-deals: " + ours.stderr.strip())
    lines = ours.stdout.splitlines()
    if len(lines) != 8 * last:
        raise Failure(f"solver-deals printed {len(lines)} lines for {last} deals")

    def theirs(first, end):
        # One shell per chunk: starting the generator is most of the cost.
        loop = f'for i in $(seq {first} {end - 1}); do make-microsoft-freecell-board "$i"; done'
        text = run(["sh", "-c", loop]).stdout.replace("10", "T").splitlines()
        return [text[8 * i:8 * i + 8] for i in range(end - first)]

    chunk = 500
    ranges = [(n, min(n + chunk, last + 1)) for n in range(1, last + 1, chunk)]
    mismatches = []
    with ThreadPoolExecutor(jobs) as pool:
        for (first, end), boards in zip(ranges, pool.map(lambda r: theirs(*r), ranges)):
            for number, board in zip(range(first, end), boards):
                mine = lines[8 * (number - 1):8 * number]
                if [l.strip() for l in board] != [l.strip() for l in mine]:
                    mismatches.append(number)
    return mismatches


# ---------------------------------------------------------------- one deal


def cli(build, *args, stdin=None):
    return run([os.path.join(build, "bin", "quillon-cli"), "--games", GAMES_FILE, "--json", *args], stdin=stdin)


class Table:
    """Our table as the steps change it, to name our piles for the solver's moves."""

    def __init__(self, piles):
        self.tableau = [[c["card"] for c in p["cards"]] for p in piles if p["type"] == "tableau"]
        self.cells = [[c["card"] for c in p["cards"]] for p in piles if p["type"] == "reserve"]
        self.foundations = [[c["card"] for c in p["cards"]] for p in piles if p["type"] == "foundation"]

    def board(self):
        founds = "Foundations: H-0 C-0 D-0 S-0"
        cells = "Freecells: " + " ".join(c[0] if c else "-" for c in self.cells)
        return "\n".join([founds, cells] + [" ".join(s) for s in self.tableau]) + "\n"

    def foundation_for(self, card):
        rank = RANKS.index(card[0]) + 1
        for i, f in enumerate(self.foundations):
            if rank == 1 and not f:
                return i
            if f and f[-1][1] == card[1] and RANKS.index(f[-1][0]) + 1 == rank - 1:
                return i
        raise Failure(f"no foundation takes {card}")


MOVE_PATTERNS = [
    (re.compile(r"Move a card from stack (\d+) to freecell (\d+)"), "stack-cell"),
    (re.compile(r"Move a card from stack (\d+) to the foundations"), "stack-found"),
    (re.compile(r"Move a card from freecell (\d+) to stack (\d+)"), "cell-stack"),
    (re.compile(r"Move a card from freecell (\d+) to the foundations"), "cell-found"),
    (re.compile(r"Move (\d+) cards? from stack (\d+) to stack (\d+)"), "stack-stack"),
    (re.compile(r"Move the sequence on top of Stack (\d+) to the foundations"), "sequence-found"),
]


def steps_of(solution, table):
    """The solver's moves as quillon-cli steps, following them on `table`."""
    steps = []
    for line in solution:
        for pattern, kind in MOVE_PATTERNS:
            m = pattern.fullmatch(line.strip())
            if m:
                break
        else:
            raise Failure("solver move not understood: " + line)
        g = [int(x) for x in m.groups()]
        if kind == "stack-cell":
            card = table.tableau[g[0]].pop()
            table.cells[g[1]].append(card)
            steps.append(f"T{g[0]}>R{g[1]}")
        elif kind == "cell-stack":
            table.tableau[g[1]].append(table.cells[g[0]].pop())
            steps.append(f"R{g[0]}>T{g[1]}")
        elif kind in ("stack-found", "sequence-found"):
            pile = table.tableau[g[0]]
            count = 13 if kind == "sequence-found" else 1
            for _ in range(min(count, len(pile))):
                f = table.foundation_for(pile[-1])
                table.foundations[f].append(pile.pop())
                steps.append(f"T{g[0]}>F{f}")
        elif kind == "cell-found":
            card = table.cells[g[0]][-1]
            f = table.foundation_for(card)
            table.foundations[f].append(table.cells[g[0]].pop())
            steps.append(f"R{g[0]}>F{f}")
        elif kind == "stack-stack":
            n, src, dst = g
            pile = table.tableau[src]
            start = len(pile) - n
            steps.append(f"T{src}>T{dst}" if n == 1 else f"T{src}:{start}>T{dst}")
            table.tableau[dst].extend(pile[start:])
            del pile[start:]
    return steps


def solve(board, options):
    with tempfile.NamedTemporaryFile("w", suffix=".board", delete=False) as f:
        f.write(board)
        path = f.name
    try:
        result = run(["fc-solve", *options, "-l", "tfts", "-mi", str(SOLVER_ITERATIONS),
                      "-m", "-p", "-t", path], limit_memory=True, timeout=SOLVER_SECONDS)
    except subprocess.TimeoutExpired:
        return None
    finally:
        os.unlink(path)
    if "This game is solveable." not in result.stdout:
        return None
    return [l for l in result.stdout.splitlines() if l.startswith("Move ")]


def check_deal(build, game, number):
    """('solved', moves) | ('unsolved', 0) | ('failed', reason)."""
    try:
        dealt = cli(build, "deal", game, str(number))
        if dealt.returncode != 0:
            raise Failure("deal: " + dealt.stderr.strip())
        table = Table(json.loads(dealt.stdout)["piles"])
        solution = solve(table.board(), GAMES[game])
        if solution is None:
            return "unsolved", 0
        steps = steps_of(solution, table)
        played = cli(build, "play", game, str(number), "-", stdin="\n".join(steps) + "\n")
        if played.returncode != 0:
            raise Failure(played.stderr.strip() or f"play exited with {played.returncode}")
        result = json.loads(played.stdout)
        piles = result["piles"]
        home = sum(len(p["cards"]) for p in piles if p["type"] == "foundation")
        left = sum(len(p["cards"]) for p in piles if p["type"] != "foundation")
        if home != 52 or left != 0:
            raise Failure(f"after {len(steps)} steps {home} cards are home and {left} elsewhere")
        if result["won"] is not True or result["score"] != 52:
            raise Failure(f"all cards home but won: {result['won']}, score: {result['score']}")
        return "solved", len(steps)
    except Failure as e:
        return "failed", str(e)
    except (ValueError, KeyError, IndexError) as e:
        return "failed", f"{type(e).__name__}: {e}"


# ---------------------------------------------------------------- main


def main():
    global GAMES_FILE
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--freecell", type=int, default=1000, help="FreeCell deals to solve and replay")
    parser.add_argument("--others", type=int, default=100, help="deals of each other game to solve and replay")
    parser.add_argument("--deal-range", type=int, default=32000, help="FreeCell deals compared with the generator")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--games", help="the game file to check (default: the shipped one in BUILD_DIR/data)")
    parser.add_argument("--only", action="append", choices=list(GAMES), help="check only this game (repeatable)")
    args = parser.parse_args()
    GAMES_FILE = os.path.abspath(args.games or os.path.join(args.build, "data", "quillon.vlmgames"))

    failed = False
    if args.deal_range > 0:
        mismatches = check_deals(args.build, args.deal_range, args.jobs)
        print(f"deals: {args.deal_range - len(mismatches)} of {args.deal_range} FreeCell deals match "
              "make-microsoft-freecell-board", flush=True)
        if mismatches:
            failed = True
            print("  differing game numbers: " + " ".join(map(str, mismatches[:20])), flush=True)

    # Deals are taken in order until the solver has solved the number asked
    # for (or three times that many deals were tried).
    with ThreadPoolExecutor(args.jobs) as pool:
        for game in args.only or GAMES:
            target = args.freecell if game == "FreeCell" else args.others
            results = []
            solved = 0
            while solved < target and len(results) < 3 * target:
                first = len(results) + 1
                batch = range(first, first + max(2 * args.jobs, target - solved))
                done = list(pool.map(lambda n: (n, check_deal(args.build, game, n)), batch))
                results += done
                solved += sum(1 for _, r in done if r[0] == "solved")
            unsolved = sum(1 for _, r in results if r[0] == "unsolved")
            failures = [(n, r[1]) for n, r in results if r[0] == "failed"]
            moves = sum(r[1] for _, r in results if r[0] == "solved")
            print(f"{game}: {len(results)} deals, {solved} solved and replayed ({moves} moves checked), "
                  f"{unsolved} unsolved by the solver, {len(failures)} failed", flush=True)
            for n, reason in failures[:10]:
                print(f"  #{n}: {reason}", flush=True)
            failed |= bool(failures)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
