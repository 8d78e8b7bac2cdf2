"""Fuzz-rate benchmark: inputs a second and peak memory of a libFuzzer target.

Each target fuzzes for --seconds from the same seed corpus with the same seed,
in a fresh copy of the corpus; with --before, an earlier build of the target
runs alternately in the same session, so that both see the same machine.

    cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ &&
        cmake --build build-fuzz
    /usr/bin/python3 bench/fuzz/fuzz_rate.py build-fuzz/fuzz_quest_profile \\
        --corpus tests/data/profiles [--before OLD_BUILD/fuzz_quest_profile] [--seconds 30] [--rounds 2]

The corpus should be grown first for a rate that says something (inputs of
every size a profile has): fuzz for a few minutes into a folder and name it.
"""

import argparse
import re
import shutil
import statistics
import subprocess
import tempfile


def one_run(target, corpus, seconds):
    with tempfile.TemporaryDirectory(prefix="zor-fuzz-rate-") as work:
        copy = shutil.copytree(corpus, f"{work}/corpus")
        result = subprocess.run([target, f"-max_total_time={seconds}", "-print_final_stats=1", "-seed=1", copy],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
    rate = re.search(r"stat::average_exec_per_sec:\s+(\d+)", result.stdout)
    rss = re.search(r"stat::peak_rss_mb:\s+(\d+)", result.stdout)
    if not rate or not rss:
        raise RuntimeError(f"{target} gave no statistics:\n{result.stdout[-2000:]}")
    return int(rate.group(1)), int(rss.group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("target")
    parser.add_argument("--corpus", required=True)
    parser.add_argument("--before")
    parser.add_argument("--seconds", type=int, default=30)
    parser.add_argument("--rounds", type=int, default=2)
    args = parser.parse_args()

    targets = [("this build", args.target)] + ([("before", args.before)] if args.before else [])
    results = {name: [] for name, _ in targets}
    for _ in range(args.rounds):
        for name, target in targets:
            results[name].append(one_run(target, args.corpus, args.seconds))
    for name, runs in results.items():
        rates = [rate for rate, _ in runs]
        print(f"{name:>10}: {statistics.median(rates):6.0f} inputs/s (runs: {', '.join(map(str, rates))}), "
              f"peak {max(rss for _, rss in runs)} MB")


if __name__ == "__main__":
    main()
