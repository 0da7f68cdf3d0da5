"""Running vrdx4ctl for a recorded case and comparing what it printed.

A case is two files side by side: NAME.trace.jsonl, the trace, and NAME.run.json, what was run and
what it gave: {"transport": "monitor"|"serial", "arguments": [...], "exit": N, "stdout": "...",
"stderr": "...", "files_in": {name: text}, "files_out": {name: text}, "masks": [regex, ...]}.
"{port0}" in the arguments (and in what was printed) stands for serial port 0's device path.
Each mask's matches, in the output and in the files written, are not compared (the time of a reading).
"""
import json
import os
import pathlib
import re
import subprocess
import tempfile

PORT = "{port0}"


def load(run_file):
    return json.loads(pathlib.Path(run_file).read_text())


def save(run_file, run):
    pathlib.Path(run_file).write_text(json.dumps(run, indent=2, ensure_ascii=False) + "\n")


def clean_environment(state_folder, **extra):
    environment = {k: v for k, v in os.environ.items()
                   if not k.startswith(("LIBMCTRL_", "LIBSERIAL_", "VRDX4_")) and k != "LD_LIBRARY_PATH"}
    environment.update(XDG_STATE_HOME=state_folder, LC_ALL="C.UTF-8", COLUMNS="100")
    environment.update(extra)
    return environment


def start_simulator(arguments):
    """vrdx4-sim started with its arguments; returns the process and port 0's device path (None if
    it printed none)."""
    process = subprocess.Popen(arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    for line in process.stdout:
        if "export LIBSERIAL_PORT0=" in line:
            return process, line.split("=", 1)[1].strip()
    return process, None


def stop_simulator(process):
    """Stops vrdx4-sim; returns its status and what it printed on standard error."""
    process.terminate()
    _, stderr = process.communicate(timeout=10)
    return process.returncode, stderr


def run_tool(prefix, run, port_path, environment, timeout=60):
    """Runs prefix + the case's arguments in a folder holding its input files; returns the outcome
    as a run's fields (exit, stdout, stderr, files_out), the port's path written back as {port0}."""
    with tempfile.TemporaryDirectory() as folder:
        for name, text in run.get("files_in", {}).items():
            pathlib.Path(folder, name).write_text(text)
        arguments = [argument.replace(PORT, port_path or PORT) for argument in run["arguments"]]
        result = subprocess.run(prefix + arguments, cwd=folder, env=environment, capture_output=True, text=True,
                                timeout=timeout, stdin=subprocess.DEVNULL)
        written = {path.name: path.read_text() for path in sorted(pathlib.Path(folder).iterdir())
                   if path.name not in run.get("files_in", {})}

    def ported(text):
        return text.replace(port_path, PORT) if port_path else text

    return {"exit": result.returncode, "stdout": ported(result.stdout), "stderr": ported(result.stderr),
            "files_out": {name: ported(text) for name, text in written.items()}}


def masked(run, outcome):
    """The outcome's printed texts and files with the case's masks applied."""
    def mask(text):
        for pattern in run.get("masks", []):
            text = re.sub(pattern, "<masked>", text, flags=re.MULTILINE)
        return text
    return {"exit": outcome["exit"], "stdout": mask(outcome["stdout"]), "stderr": mask(outcome["stderr"]),
            "files_out": {name: mask(text) for name, text in outcome["files_out"].items()}}
