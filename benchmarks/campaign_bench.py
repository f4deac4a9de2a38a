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

  campaign_bench.py [--runs N] [--worlds sample,crowded] [--build DIR] [--content DIR]

Prints "BENCH campaign_<world>_<autosave> <days> <seconds> <days per second> <cores the game kept busy>
<cores the rest of the machine kept busy>" per run (this driver's polling included in the rest),
then per world "BENCH campaign_<world>_autosave <ms per autosave> <monthly share %> <yearly share %>
<days per second without autosaves>" and the machine's load average. Every game it starts is ended by
SIGTERM and must exit with code 0.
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


def run_year(game, content, world, autosave, save):
    """One campaign year; returns (seconds, the game's busy cores on average, the other processes' busy
    cores on average, seconds of each month)."""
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
        finally:
            running.stop()
        return seconds, cores, others, months
    finally:
        shutil.rmtree(work, ignore_errors=True)


def bench_world(game, content, world, runs, save):
    results = {"MONTHLY": [], "YEARLY": []}
    month_times = []
    for _ in range(runs):
        for autosave in ("MONTHLY", "YEARLY"):
            seconds, cores, others, months = run_year(game, content, world, autosave, save)
            results[autosave].append(seconds)
            if autosave == "MONTHLY":
                month_times += months
            print("BENCH campaign_%s_%s %d %.3f %.1f %.2f %.2f" % (world, autosave.lower(), DAYS, seconds,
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
    print("  %s: %.1f ms per autosave; autosaves take %.2f %% of a year with monthly autosaves, %.2f %% with"
          " yearly; without autosaves %.1f days/s" % (world, per_autosave * 1000, 100 * 12 * per_autosave / monthly,
                                                      100 * per_autosave / yearly, DAYS / without), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=5, help="runs of each kind per world (default 5)")
    parser.add_argument("--worlds", default="sample,crowded", help="sample, crowded or both (default)")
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
            bench_world(game, content, world, options.runs, save)
            print("machine: load average %.2f %.2f %.2f" % os.getloadavg(), flush=True)
    except RunFailed as failure:
        sys.exit("FAILED: %s" % failure)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
