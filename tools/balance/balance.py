#!/usr/bin/env python3
"""The campaign's balance from the simulator's runs (scripts/balance.sh runs it).

  balance.py retune RUNS_CSV PROBE_MOVES TABLE_IN TABLE_OUT
      RUNS_CSV is `hexpop sim --runs-csv` of the "casual" bot on the probe
      level file, where every level has PROBE_MOVES moves. The bot never looks
      at the moves left, so a run that won in k moves wins with any limit of k
      or more: one batch of runs gives each level's win rate for every limit.
      Each level gets the limit whose win rate is nearest its target on the
      curve below, and star thresholds from the scores of the runs won within
      it. A level the bot seldom wins even with all PROBE_MOVES moves gets the
      next variant (another board) and is listed on stdout to be measured again.
      Rows of TABLE_IN for levels not in RUNS_CSV are kept.
  balance.py check FIGURES_CSV
      FIGURES_CSV is `hexpop sim --csv` of "casual" on the shipped levels:
      prints the rules the balance keeps and the levels that break them.
  balance.py plot FIGURES_CSV OUT_PNG
      draws the win rate per level: levels 1-100 as bars with the target
      curve, and the whole campaign as a running mean.

Only the standard library: the PNG is written by hand.
"""
import csv
import struct
import sys
import zlib
from collections import defaultdict

# ---- the target curve ------------------------------------------------------
# Casual players win the first ten levels nearly always; then each block of
# ten climbs from easy to hard and ends on a breather (level 10, 20, ...), so
# an easier level follows every hard one. Blocks get harder over the first
# 1500 levels.
FIRST_EASY = 10
CALM_UNTIL = 30
TOO_HARD = 0.35  # below this with every probe move: build the board again
FLOOR, CEILING = 0.30, 0.90  # post-30 rates to stay inside, with margin for the noise of other seeds


def target(level):
    if level <= FIRST_EASY:
        return 1.0
    step = level % 10  # 1 ... 9 rising, 0 the breather
    climb = 0.0 if step == 0 else (step - 1) / 8.0
    if level <= CALM_UNTIL:
        return 0.96 - 0.08 * climb
    late = min(1.0, (level - CALM_UNTIL) / 1500.0)
    easiest = 0.84 - 0.06 * late
    hardest = 0.60 - 0.12 * late
    return easiest - (easiest - hardest) * climb


# ---- runs ------------------------------------------------------------------
def read_runs(path):
    runs = defaultdict(list)  # level -> [(won, moves, score)]
    with open(path) as f:
        for row in csv.DictReader(f):
            runs[int(row["level"])].append((row["outcome"] == "won", int(row["moves"]), int(row["score"])))
    return runs


def read_table(path):
    table = {}
    try:
        with open(path) as f:
            for row in csv.DictReader(f):
                table[int(row["level"])] = {k: int(v) for k, v in row.items()}
    except FileNotFoundError:
        pass
    return table


def write_table(path, table):
    with open(path, "w") as f:
        f.write("level,variant,moves,star1,star2,star3\n")
        for level in sorted(table):
            t = table[level]
            f.write(f"{level},{t['variant']},{t['moves']},{t['star1']},{t['star2']},{t['star3']}\n")


def win_rate(runs, limit):
    return sum(1 for won, moves, _ in runs if won and moves <= limit) / len(runs)


def choose_moves(level, runs, probe_moves):
    if level <= FIRST_EASY:
        # Every run won, and two moves to spare for the player who misses.
        won = [moves for w, moves, _ in runs if w]
        return min(probe_moves, (max(won) if len(won) == len(runs) else probe_moves) + 2)
    # The fewest moves that reach the target, kept inside the limits where
    # the level allows; else the limit nearest the target.
    goal = target(level)
    best = None
    for limit in range(3, probe_moves + 1):
        rate = win_rate(runs, limit)
        inside = level <= CALM_UNTIL or FLOOR <= rate <= CEILING
        key = (not inside, rate < goal, abs(rate - goal) if rate < goal else 0, limit)
        if best is None or key < best[0]:
            best = (key, limit)
    return best[1]


def percentile(values, share):
    values = sorted(values)
    return values[min(len(values) - 1, int(share * len(values)))]


def round_to(value, step):
    return max(step, int(value // step) * step)


def stars_for(runs, limit):
    scores = [score for won, moves, score in runs if won and moves <= limit] or [score for _, _, score in runs]
    star1 = round_to(0.8 * min(scores), 10)
    star2 = max(star1 + 10, round_to(percentile(scores, 0.5), 10))
    star3 = max(star2 + 10, round_to(percentile(scores, 0.8), 10))
    return star1, star2, star3


def retune(runs_csv, probe_moves, table_in, table_out):
    runs = read_runs(runs_csv)
    table = read_table(table_in)
    again = []
    for level, level_runs in sorted(runs.items()):
        variant = table.get(level, {}).get("variant", 0)
        if level > FIRST_EASY and win_rate(level_runs, probe_moves) < TOO_HARD:
            variant += 1
            again.append(level)
        moves = choose_moves(level, level_runs, probe_moves)
        star1, star2, star3 = stars_for(level_runs, moves)
        table[level] = {"level": level, "variant": variant, "moves": moves, "star1": star1, "star2": star2,
                        "star3": star3}
    write_table(table_out, table)
    print(" ".join(str(level) for level in again))


# ---- figures ---------------------------------------------------------------
def read_figures(path):
    with open(path) as f:
        return {int(row["level"]): float(row["win_rate"]) for row in csv.DictReader(f)}


def saw_tooth_breaks(rates):
    """Hard levels (the ninth of a block) not followed by an easier one."""
    return [level for level in sorted(rates)
            if level > CALM_UNTIL and level % 10 == 9 and level + 1 in rates and rates[level + 1] <= rates[level]]


def check(figures_csv):
    rates = read_figures(figures_csv)
    first = [l for l in sorted(rates) if l <= FIRST_EASY and rates[l] < 0.90]
    low = [l for l in sorted(rates) if l > CALM_UNTIL and rates[l] < 0.20]
    high = [l for l in sorted(rates) if l > CALM_UNTIL and rates[l] > 0.99]
    later = [rates[l] for l in rates if l > CALM_UNTIL]
    print(f"levels 1-{FIRST_EASY} below 90 %: {len(first)} {first}")
    print(f"levels after {CALM_UNTIL} below 20 %: {len(low)} {low[:40]}")
    print(f"levels after {CALM_UNTIL} above 99 %: {len(high)} {high[:40]}")
    print(f"breathers not easier than the hard level before them: {len(saw_tooth_breaks(rates))}")
    if later:
        print(f"win rate after level {CALM_UNTIL}: mean {sum(later) / len(later):.3f}, "
              f"min {min(later):.3f}, max {max(later):.3f}")
    return 0 if not (first or low or high) else 1


# ---- the plot --------------------------------------------------------------
FONT = {  # 3 x 5 pixel glyphs, rows top to bottom
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
    "%": ["101", "001", "010", "100", "101"], "-": ["000", "000", "111", "000", "000"],
    " ": ["000", "000", "000", "000", "000"], ":": ["000", "010", "000", "010", "000"],
    "(": ["010", "100", "100", "100", "010"], ")": ["010", "001", "001", "001", "010"],
    ",": ["000", "000", "000", "010", "100"], ".": ["000", "000", "000", "000", "010"],
    "A": ["010", "101", "111", "101", "101"], "B": ["110", "101", "110", "101", "110"],
    "C": ["011", "100", "100", "100", "011"], "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "110", "100", "111"], "F": ["111", "100", "110", "100", "100"],
    "G": ["011", "100", "101", "101", "011"], "H": ["101", "101", "111", "101", "101"],
    "I": ["111", "010", "010", "010", "111"], "K": ["101", "101", "110", "101", "101"],
    "L": ["100", "100", "100", "100", "111"], "M": ["101", "111", "111", "101", "101"],
    "N": ["110", "101", "101", "101", "101"], "O": ["010", "101", "101", "101", "010"],
    "P": ["110", "101", "110", "100", "100"], "R": ["110", "101", "110", "101", "101"],
    "S": ["011", "100", "010", "001", "110"], "T": ["111", "010", "010", "010", "010"],
    "U": ["101", "101", "101", "101", "111"], "V": ["101", "101", "101", "101", "010"],
    "W": ["101", "101", "111", "111", "101"], "Y": ["101", "101", "010", "010", "010"],
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(b"\xff" * (width * height * 3))

    def dot(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            self.pixels[i:i + 3] = bytes(color)

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, min(y0, y1)), min(self.height, max(y0, y1) + 1)):
            for x in range(max(0, min(x0, x1)), min(self.width, max(x0, x1) + 1)):
                self.dot(x, y, color)

    def line(self, x0, y0, x1, y1, color):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * s / steps), round(y0 + (y1 - y0) * s / steps), color)

    def text(self, x, y, text, color, scale=2):
        for ch in text:
            for row, bits in enumerate(FONT.get(ch, FONT[" "])):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                                  y + row * scale + scale - 1, color)
            x += 4 * scale

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.pixels[y * self.width * 3:(y + 1) * self.width * 3])
                       for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


GRID, AXIS, BAR, CURVE, LIMIT, MEAN = (225, 225, 225), (60, 60, 60), (90, 150, 220), (230, 120, 30), (200, 40, 40), (40, 140, 70)


def panel(canvas, left, top, width, height, levels, values, kind, title, curve=None):
    """One chart: y is the win rate 0-100 %, x the levels given."""
    canvas.text(left, top - 20, title, AXIS)
    bottom = top + height
    for pct in (0, 20, 40, 60, 80, 100):
        y = bottom - round(height * pct / 100)
        canvas.line(left, y, left + width, y, GRID)
        canvas.text(left - 38, y - 5, f"{pct:3d}%", AXIS)
    n = len(levels)
    x_of = lambda i: left + round(i * width / max(1, n))
    if kind == "bars":
        for i, v in enumerate(values):
            canvas.rect(x_of(i) + 1, bottom - round(height * v), x_of(i + 1) - 1, bottom, BAR)
    else:
        points = [(x_of(i), bottom - round(height * v)) for i, v in enumerate(values)]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            canvas.line(x0, y0, x1, y1, MEAN)
    for pct in (20, 90, 99):
        y = bottom - round(height * pct / 100)
        for x in range(left, left + width, 6):
            canvas.line(x, y, x + 2, y, LIMIT)
    if curve:
        points = [(x_of(i) + (x_of(i + 1) - x_of(i)) // 2, bottom - round(height * c)) for i, c in enumerate(curve)]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            canvas.line(x0, y0, x1, y1, CURVE)
    canvas.line(left, bottom, left + width, bottom, AXIS)
    canvas.line(left, top, left, bottom, AXIS)
    ticks = 10 if n <= 100 else 7
    for t in range(ticks + 1):
        i = min(n - 1, round(t * (n - 1) / ticks))
        x = x_of(i) + (x_of(i + 1) - x_of(i)) // 2
        canvas.line(x, bottom, x, bottom + 4, AXIS)
        canvas.text(x - 8, bottom + 8, str(levels[i]), AXIS)


def plot(figures_csv, out_png):
    rates = read_figures(figures_csv)
    levels = sorted(rates)
    canvas = Canvas(1200, 800)
    first = [l for l in levels if l <= 100]
    panel(canvas, 60, 40, 1110, 300, first, [rates[l] for l in first], "bars",
          "CASUAL WIN RATE, LEVELS 1-100 (BARS), TARGET (LINE), LIMITS 20 90 99% (DASHED)",
          [min(1.0, target(l)) for l in first])
    window = 25
    means = []
    for i in range(len(levels)):
        chunk = [rates[l] for l in levels[max(0, i - window):i + window + 1]]
        means.append(sum(chunk) / len(chunk))
    panel(canvas, 60, 440, 1110, 300, levels, means, "line",
          f"CASUAL WIN RATE, ALL {len(levels)} LEVELS: MEAN OF EACH {2 * window + 1} LEVELS AROUND")
    canvas.save(out_png)


def main(argv):
    if len(argv) == 6 and argv[1] == "retune":
        retune(argv[2], int(argv[3]), argv[4], argv[5])
        return 0
    if len(argv) == 3 and argv[1] == "check":
        return check(argv[2])
    if len(argv) == 4 and argv[1] == "plot":
        plot(argv[2], argv[3])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
