#!/usr/bin/env python3
"""Campaign speed: the built game runs an unattended campaign headless (AI on, speed 4, unpaused) for a
simulated year, from 1000.1.1 to 1001.1.1, and this driver reports its days per second and the share of
the time its autosaves take, on two worlds:
- sample: the sample world (content/), started by `-start_date=1000.1.1.k_varrow -overnight`;
- crowded: the sample world's titles and provinces with 20,000 living characters, a save written by
  crowdedcourts_save and started by `-start_save=crowded -overnight`.

Simulated time is seen from outside through the autosaves: settings.txt asks for them MONTHLY (or YEARLY),
and each new "save games/autosave.vlm" is timed as it lands and its header's date read. A year runs from
the game.log line "Toggled paused state to false" (the queued `game_paused false`, after which the days
run) to the landing of the autosave dated 1001.1.1.

The autosaves' share is measured by difference: a MONTHLY run writes twelve autosaves in its year
(1000.2.1 to 1001.1.1), a YEARLY run one (1001.1.1), the same campaign otherwise. One autosave costs
(T_monthly - T_yearly) / 11; the year without autosaves takes T_yearly less that cost. The two kinds of run
alternate, and the medians of each are used.

With --perf each run of a world adds a third, MONTHLY run whose autosaves are timed inside it (its year
left out of the medians above, as the sampling slows it a little): `perf record` samples the game's main
thread (which runs the autosave whole, and never waits in it) on its CPU clock with call stacks, from the
game's start to the year's end, and every sample with COrvelIdler::Autosave on its stack counts one sampling period of autosave. The
samples' unbroken stretches count the autosaves seen. This needs perf and permission to trace the game.

  campaign_bench.py [--runs N] [--worlds sample,crowded] [--perf] [--build DIR] [--content DIR]

Prints "BENCH campaign_<world>_<autosave> <days> <seconds> <days per second> <cores the game kept busy>
<cores the rest of the machine kept busy>" per run (this driver's polling included in the rest; the two
counters tick at different moments, so a quiet machine shows the rest within about 0.2 of zero, either side),
then per world "BENCH campaign_<world>_autosave <ms per autosave> <monthly share %> <yearly share %>
<days per second without autosaves>" (with --perf also "BENCH campaign_<world>_autosave_sampled <ms per
autosave> <share % of the sampled years> <autosaves seen>") and the machine's load average. Every game it
starts is ended by SIGTERM and must exit with code 0.
"""

import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
START = "1000.1.1"
END = "1001.1.1"
DAYS = 365
POLL = 0.001
# The longest wait for anything the game is to show (a start-up, one autosave, the end after SIGTERM).
PATIENCE = 900.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
HEADER_DATE = re.compile(rb'\bdate="([0-9]+\.[0-9]+\.[0-9]+)"')


class RunFailed(Exception):
    pass


def settings_text(autosave):
    return ('gui = {\n\tlanguage = l_english\n\thas_set_language = yes\n}\n'
            'autosave = "%s"\nautosaves_to_keep = 0\ncompress_autosaves = no\n' % autosave)


def cpu_seconds(pid):
    """The process's user and system time so far, all threads."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
    except (OSError, IndexError, ValueError):
        return 0.0


def machine_busy_seconds():
    """CPU seconds the whole machine has spent busy (all but idle and I/O wait), all cores."""
    with open("/proc/stat") as stat:
        fields = [int(value) for value in stat.readline().split()[1:]]
    return (sum(fields[:8]) - fields[3] - fields[4]) / CLOCK_TICKS


def log_tail(path, lines=20):
    try:
        with open(path, "rb") as log:
            return b"".join(log.readlines()[-lines:]).decode("cp1252", "replace")
    except OSError:
        return "(no %s)" % path


class Game:
    """One run of the game in its own work folder."""

    def __init__(self, game, work, arguments):
        self.work = work
        self.user = os.path.join(work, "user")
        self.saves = os.path.join(self.user, "save games")
        self.game_log = os.path.join(self.user, "logs", "game.log")
        self.output = os.path.join(work, "out")
        environment = dict(os.environ, HOME=os.path.join(work, "home"), SDL_VIDEODRIVER="dummy",
                           SDL_AUDIODRIVER="dummy")
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        os.makedirs(environment["HOME"], exist_ok=True)
        with open(self.output, "wb") as out:
            self.process = subprocess.Popen([game] + arguments, cwd=work, env=environment, stdout=out,
                                            stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)

    def check_alive(self, waiting_for):
        if self.process.poll() is not None:
            raise RunFailed("the game ended (exit code %d) while waiting for %s\n--- output\n%s--- game.log\n%s"
                            % (self.process.returncode, waiting_for, log_tail(self.output), log_tail(self.game_log)))

    def await_log_line(self, text):
        deadline = time.monotonic() + PATIENCE
        offset = 0
        pending = b""
        needle = text.encode()
        while time.monotonic() < deadline:
            try:
                with open(self.game_log, "rb") as log:
                    log.seek(offset)
                    chunk = log.read()
                    offset += len(chunk)
                    pending += chunk
                    if needle in pending:
                        return time.monotonic()
                    pending = pending[-len(needle):]
            except FileNotFoundError:
                pass
            self.check_alive('"%s" in game.log' % text)
            time.sleep(POLL)
        raise RunFailed('game.log never held "%s"' % text)

    def autosaves(self):
        """Yields (landing time, header date) for each new autosave.vlm."""
        path = os.path.join(self.saves, "autosave.vlm")
        seen = None
        deadline = time.monotonic() + PATIENCE
        while True:
            try:
                status = os.stat(path)
                identity = (status.st_ino, status.st_mtime_ns, status.st_size)
            except FileNotFoundError:
                identity = None
            if identity is not None and identity != seen:
                landed = time.monotonic()
                seen = identity
                try:
                    with open(path, "rb") as save:
                        found = HEADER_DATE.search(save.read(4096))
                except FileNotFoundError:
                    found = None
                if found is None:
                    raise RunFailed("an autosave without a readable date in its header")
                yield landed, found.group(1).decode()
                deadline = time.monotonic() + PATIENCE
            elif time.monotonic() > deadline:
                raise RunFailed("no autosave for %d s" % PATIENCE)
            self.check_alive("an autosave")
            time.sleep(POLL)

    def stop(self):
        """SIGTERM; the exit code must be 0."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            status = self.process.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise RunFailed("the game did not end within %d s of SIGTERM" % PATIENCE)
        if status != 0:
            raise RunFailed("exit code %d after SIGTERM\n--- output\n%s" % (status, log_tail(self.output)))


class Sampler:
    """perf record on the game's main thread, from now until stop()."""

    def __init__(self, pid, work, frequency):
        self.frequency = frequency
        self.data = os.path.join(work, "perf.data")
        self.process = subprocess.Popen(["perf", "record", "-q", "-o", self.data, "-e", "cpu-clock", "-F",
                                         str(frequency), "--call-graph", "dwarf,16384", "-t", str(pid)],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        stdin=subprocess.DEVNULL)

    def stop(self):
        """Ends the recording; returns (seconds of autosave, autosaves seen)."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGINT)
        # perf ends itself by the signal again once its file is written.
        if self.process.wait(PATIENCE) not in (0, -signal.SIGINT) or not os.path.exists(self.data):
            raise RunFailed("perf record failed (exit code %d)" % self.process.returncode)
        script = subprocess.run(["perf", "script", "-i", self.data], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        if script.returncode != 0:
            raise RunFailed("perf script failed (exit code %d)" % script.returncode)
        inside = []
        for line in script.stdout.split(b"\n"):
            if not line.strip():
                continue
            if not line.startswith((b"\t", b" ")):
                inside.append(False)
            elif inside and b"COrvelIdler::Autosave" in line:
                inside[-1] = True
        stretches = sum(1 for index, now in enumerate(inside) if now and (index == 0 or not inside[index - 1]))
        return sum(inside) / self.frequency, stretches


def run_year(game, content, world, autosave, save, frequency):
    """One campaign year; returns (seconds, the game's busy cores on average, the other processes' busy
    cores on average, seconds of each month, (seconds of autosave, autosaves seen) or None)."""
    work = tempfile.mkdtemp(prefix="campaign_bench_")
    try:
        saves = os.path.join(work, "user", "save games")
        os.makedirs(saves)
        with open(os.path.join(work, "user", "settings.txt"), "w") as settings:
            settings.write(settings_text(autosave))
        arguments = ["-mount=" + content, "-userdir=" + os.path.join(work, "user"), "-skiplauncher"]
        if save is None:
            arguments += ["-start_date=%s.k_varrow" % START, "-overnight"]
        else:
            shutil.copyfile(save, os.path.join(saves, "crowded.vlm"))
            arguments += ["-start_save=crowded", "-overnight"]
        running = Game(game, work, arguments)
        # The sampling starts with the game: it is surely recording by the time the year begins.
        sampler = Sampler(running.process.pid, work, frequency) if frequency else None
        sampled = None
        try:
            started = running.await_log_line("Toggled paused state to false")
            cpu_started = cpu_seconds(running.process.pid)
            machine_started = machine_busy_seconds()
            landings = []
            for landed, date in running.autosaves():
                landings.append(landed)
                if date == END:
                    break
                if autosave == "YEARLY":
                    raise RunFailed("a yearly autosave dated %s" % date)
            seconds = landings[-1] - started
            cores = (cpu_seconds(running.process.pid) - cpu_started) / seconds
            others = (machine_busy_seconds() - machine_started) / seconds - cores
            months = [later - earlier for earlier, later in zip([started] + landings, landings)]
            if autosave == "MONTHLY" and len(months) != 12:
                raise RunFailed("%d monthly autosaves seen in the year, not 12" % len(months))
            if sampler is not None:
                sampled = sampler.stop()
                sampler = None
        finally:
            if sampler is not None and sampler.process.poll() is None:
                sampler.process.send_signal(signal.SIGINT)
                sampler.process.wait()
            running.stop()
        return seconds, cores, others, months, sampled
    finally:
        shutil.rmtree(work, ignore_errors=True)


def bench_world(game, content, world, runs, save, perf):
    results = {"MONTHLY": [], "YEARLY": []}
    month_times = []
    sampled_seconds = 0.0
    sampled_autosaves = 0
    sampled_years = []
    # A sample world's autosave takes a few milliseconds, a crowded world's a hundred and more.
    frequency = 1000 if save is None else 250
    busiest = 0.0
    kinds = [("MONTHLY", 0), ("YEARLY", 0)] + ([("MONTHLY", frequency)] if perf else [])
    for _ in range(runs):
        for autosave, sampling in kinds:
            seconds, cores, others, months, sampled = run_year(game, content, world, autosave, save, sampling)
            busiest = max(busiest, others)
            if sampled is not None:
                sampled_seconds += sampled[0]
                sampled_autosaves += sampled[1]
                sampled_years.append(seconds)
            else:
                results[autosave].append(seconds)
                if autosave == "MONTHLY":
                    month_times += months
            print("BENCH campaign_%s_%s%s %d %.3f %.1f %.2f %.2f" % (world, autosave.lower(),
                                                                    "_sampled" if sampling else "", DAYS, seconds,
                                                                    DAYS / seconds, cores, others), flush=True)
    monthly = statistics.median(results["MONTHLY"])
    yearly = statistics.median(results["YEARLY"])
    per_autosave = (monthly - yearly) / 11
    without = yearly - per_autosave
    print("BENCH campaign_%s_autosave %.1f %.2f %.2f %.1f" % (world, per_autosave * 1000,
                                                              100 * 12 * per_autosave / monthly,
                                                              100 * per_autosave / yearly, DAYS / without))
    print("  %s: median year %.3f s with monthly autosaves (%.1f days/s), %.3f s with yearly (%.1f days/s);"
          " runs %s / %s; months %.3f..%.3f s" % (world, monthly, DAYS / monthly, yearly, DAYS / yearly,
                                                  " ".join("%.3f" % s for s in results["MONTHLY"]),
                                                  " ".join("%.3f" % s for s in results["YEARLY"]),
                                                  min(month_times), max(month_times)))
    print("  %s: by difference %.1f ms per autosave; autosaves take %.2f %% of a year with monthly autosaves,"
          " %.2f %% with yearly; without autosaves %.1f days/s" % (world, per_autosave * 1000,
                                                                  100 * 12 * per_autosave / monthly,
                                                                  100 * per_autosave / yearly, DAYS / without),
          flush=True)
    if perf and sampled_autosaves > 0:
        each = sampled_seconds / sampled_autosaves
        year = statistics.median(sampled_years)
        print("BENCH campaign_%s_autosave_sampled %.1f %.2f %d" % (world, each * 1000, 100 * 12 * each / year,
                                                                    sampled_autosaves))
        print("  %s: sampled, %d autosaves of %.1f ms each: %.2f %% of a sampled year with monthly autosaves"
              " (median %.3f s); without them %.1f days/s" % (world, sampled_autosaves, each * 1000,
                                                            100 * 12 * each / year, year, DAYS / (year - 12 * each)),
              flush=True)
    elif perf:
        print("  %s: the sampled runs caught no autosave" % world, flush=True)
    # This driver's polling and perf keep up to two cores busy on a quiet machine.
    if busiest > 3.0:
        print("  %s: WARNING: other processes kept up to %.1f cores busy during a run: the figures are not those of"
              " a quiet machine" % (world, busiest), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=5, help="runs of each kind per world (default 5)")
    parser.add_argument("--worlds", default="sample,crowded", help="sample, crowded or both (default)")
    parser.add_argument("--perf", action="store_true", help="also time the autosaves by sampling with perf")
    parser.add_argument("--build", default=os.environ.get("KORVATH_BUILD", os.path.join(REPOSITORY, "build/release")),
                        help="the build folder with korvath and benchmarks/crowdedcourts_save")
    parser.add_argument("--content", default=os.path.join(REPOSITORY, "content"), help="the sample world")
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    content = os.path.abspath(options.content)
    game = os.path.join(build, "korvath")
    if not os.access(game, os.X_OK):
        sys.exit("no game at %s: build it first" % game)
    worlds = [world for world in options.worlds.split(",") if world]
    if any(world not in ("sample", "crowded") for world in worlds) or options.runs < 1:
        sys.exit("worlds are sample and crowded, runs at least 1")
    if options.perf and shutil.which("perf") is None:
        sys.exit("--perf needs perf (Debian: linux-perf)")
    print("machine: %d cores, load average %.2f %.2f %.2f" % ((os.cpu_count() or 0,) + os.getloadavg()), flush=True)
    scratch = tempfile.mkdtemp(prefix="campaign_bench_save_")
    try:
        for world in worlds:
            save = None
            if world == "crowded":
                generator = os.path.join(build, "benchmarks", "crowdedcourts_save")
                save = os.path.join(scratch, "crowded.vlm")
                made = subprocess.run([generator, save, content], stdout=subprocess.PIPE, text=True)
                if made.returncode != 0:
                    sys.exit("crowdedcourts_save failed with exit code %d" % made.returncode)
                print("  crowded: " + made.stdout.strip(), flush=True)
            bench_world(game, content, world, options.runs, save, options.perf)
            print("machine: load average %.2f %.2f %.2f" % os.getloadavg(), flush=True)
    except RunFailed as failure:
        sys.exit("FAILED: %s" % failure)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
