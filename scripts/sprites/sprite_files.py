"""The command line every sprite script shares: write the sprites a script draws, or check
that the committed files are exactly what it draws.

    SCRIPT [--check] [FOLDER]     (FOLDER: content/sprites by default)

With --check nothing is written: each file that differs or is missing is named, and the
exit status is 1.
"""
import argparse
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPOSITORY = HERE.parents[1]
COMMITTED = REPOSITORY / "content" / "sprites"


def parse_arguments(description):
    parser = argparse.ArgumentParser(description=description,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail, naming the files, where FOLDER holds other art")
    parser.add_argument("folder", nargs="?", type=Path, default=COMMITTED,
                        help=f"where the sprites go (default: {COMMITTED})")
    return parser.parse_args()


def drawn_files(drawings):
    """File name to bytes and to the script that draws it, for (script, sprites) pairs."""
    files = {}
    for script_name, sprites in drawings:
        script = (HERE / script_name).relative_to(REPOSITORY)
        for name, text in sprites.items():
            file_name = name + ".svg"
            if file_name in files:
                raise SystemExit(f"sprites: {file_name} is drawn by both {files[file_name][1]} and {script}")
            files[file_name] = (text.encode("utf-8"), script)
    return files


def write(files, folder):
    folder.mkdir(parents=True, exist_ok=True)
    for file_name, (data, _) in sorted(files.items()):
        (folder / file_name).write_bytes(data)
    print(f"sprites: wrote {len(files)} files to {folder}")
    return 0


def check(files, folder):
    problems = []
    for file_name, (data, script) in sorted(files.items()):
        target = folder / file_name
        if not target.is_file():
            problems.append(f"{target} is missing; {script} draws it")
        elif target.read_bytes() != data:
            problems.append(f"{target} differs from what {script} draws")
    for problem in problems:
        print(f"sprites: {problem}", file=sys.stderr)
    if problems:
        print(f"sprites: {len(problems)} of {len(files)} files are not what the scripts draw; "
              f"rebuild them with {(HERE / 'build.py').relative_to(REPOSITORY)}", file=sys.stderr)
        return 1
    print(f"sprites: the {len(files)} files in {folder} are what the scripts draw")
    return 0


def run(description, drawings):
    """Writes or checks the sprites of (script name, {sprite name: SVG text}) pairs."""
    arguments = parse_arguments(description)
    files = drawn_files(drawings)
    if arguments.folder.exists() and not arguments.folder.is_dir():
        print(f"sprites: {arguments.folder} is not a folder", file=sys.stderr)
        return 2
    try:
        if arguments.check:
            return check(files, arguments.folder)
        return write(files, arguments.folder)
    except OSError as error:
        print(f"sprites: {error.filename}: {error.strerror}", file=sys.stderr)
        return 1
