"""The data load's share of the start-up: runs the start-up benchmark and the
data load benchmark in the same run and compares the two medians.

    /usr/bin/python3 dataload_share.py --dataload bench_dataload -- STARTUP-COMMAND...
"""

import argparse
import json
import subprocess
import sys

TARGET = 0.02


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dataload", required=True)
    parser.add_argument("startup", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    startup_command = args.startup[1:] if args.startup[:1] == ["--"] else args.startup

    startup = subprocess.run(startup_command, stdout=subprocess.PIPE, text=True)
    print(startup.stdout, end="")
    start_ms = None
    for line in startup.stdout.splitlines():
        if line.startswith("zor-world "):
            start_ms = float(line.split()[1])
    if start_ms is None:
        raise SystemExit("the start-up benchmark gave no time for zor-world")

    load = subprocess.run([args.dataload, "--benchmark_filter=BM_StartDataLoad$", "--benchmark_repetitions=9",
                           "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                          stdout=subprocess.PIPE, text=True, check=True)
    runs = json.loads(load.stdout)["benchmarks"]
    median = next(r for r in runs if r.get("aggregate_name") == "median")
    load_ms = median["real_time"] / 1000.0 if median["time_unit"] == "us" else median["real_time"]
    share = load_ms / start_ms
    print(f"data load    {load_ms:.3f} ms (median of 9)   start-up {start_ms:.1f} ms   share {share * 100:.2f}% "
          f"(target under {TARGET * 100:.0f}%)")
    return 0 if share < TARGET else 1


if __name__ == "__main__":
    sys.exit(main())
