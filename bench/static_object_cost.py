#!/usr/bin/env python3
"""What a static model costs every headless frame, counted in instructions.

Runs the game headless under cachegrind with N spawned models (the "quadruped" prefab: a dozen
meshes, no component with per-frame work) in a running hunt of "Level1", once for 50 and once for
150 frames after the spawns. The difference over those 100 frames is the cost of a frame; the
difference from N = 0 is what the models add, printed per model and frame.

Instruction counts do not depend on how busy the machine is, so the figure repeats exactly.

  bench/static_object_cost.py [--binary build/ridgeline] [--counts 0,100,1000]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def console_file(path, models, frames):
    with open(path, "w") as f:
        f.write("store Wolflevel3 1\nstore Gun 1\nset DragonCounter.totalanimals 2\nset GUI_Controller.time_Limit 110\n"
                "load Level1\nframes 3\npress play\n")
        # Out on the meadow, away from the player and the animals' paths, on a 10 m grid.
        for i in range(models):
            f.write(f"spawn quadruped {100 + (i % 40) * 10} 0 {100 + (i // 40) * 10} model{i}\n")
        f.write("frames 1\n")  # the spawns' first frame (Start, first routines) is not counted
        f.write(f"frames {frames}\n")


def instructions(binary, models, frames, workdir):
    script = os.path.join(workdir, f"static_{models}_{frames}.cfg")
    console_file(script, models, frames)
    result = subprocess.run(
        ["valgrind", "--tool=cachegrind", "--cache-sim=no", "--cachegrind-out-file=/dev/null",
         binary, "--headless", "--memory-store", "--seed", "1", "--exec", script],
        capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{binary} failed on {script} (exit {result.returncode}):\n{result.stderr}")
    found = re.search(r"I\s+refs:\s+([\d,]+)", result.stderr)
    if not found:
        sys.exit(f"no instruction count in cachegrind's output for {script}:\n{result.stderr}")
    return int(found.group(1).replace(",", ""))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(HERE, "..", "build", "ridgeline"))
    parser.add_argument("--counts", default="0,100,1000", help="models to spawn, comma separated")
    args = parser.parse_args()
    counts = [int(n) for n in args.counts.split(",")]
    if 0 not in counts:
        counts.insert(0, 0)

    with tempfile.TemporaryDirectory() as workdir:
        per_frame = {}
        for n in counts:
            per_frame[n] = (instructions(args.binary, n, 150, workdir) - instructions(args.binary, n, 50, workdir)) / 100
        print(f"{'models':>7} {'instructions/frame':>19} {'per model/frame':>16}")
        for n in counts:
            added = f"{round((per_frame[n] - per_frame[0]) / n) + 0:16d}" if n else f"{'-':>16}"
            print(f"{n:>7} {per_frame[n]:>19.0f} {added}")


if __name__ == "__main__":
    main()
