#!/usr/bin/env python3
"""kelpa-export --plot's numbers against numpy and scipy.

For each tap count: the impulse and step responses against scipy's lfilter
of a unit impulse and a unit step, the zeros against numpy.roots of the
coefficients, the delay against the closed form (N - 1) / 2 and the
unwrapped phase against numpy.unwrap of the angle of scipy's freqz at the
CSV's own angular frequencies.

Usage: plot_reference.py KELPA_EXPORT. Exits 77 (skipped) without
numpy or scipy.
"""
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import numpy as np
    from scipy import signal
except ImportError:
    print("numpy or scipy is not installed (python3-numpy, python3-scipy)")
    sys.exit(77)

TAPS = [1, 2, 7, 20, 100]
FS = 44100.0


def export(exporter, kind, taps):
    out = subprocess.run(
        [exporter, "--plot", kind, "--taps", str(taps), "-"],
        check=True, capture_output=True, text=True).stdout
    return list(csv.DictReader(io.StringIO(out)))


def close(a, b, tol, what):
    a = np.asarray(a, dtype=float)
    b = np.asarray(b, dtype=float)
    if a.shape != b.shape or not np.allclose(a, b, rtol=0, atol=tol):
        raise AssertionError(f"{what}: {a} != {b}")


def check_pages(exporter):
    """Each view prints as one page with its texts, where pdfinfo and
    pdftotext (poppler-utils) are installed."""
    if not shutil.which("pdfinfo"):
        return
    with tempfile.TemporaryDirectory() as folder:
        check_pages_in(exporter, folder)


def check_pages_in(exporter, folder):
    texts = {"impulse": "h[n]", "step": "s[n]", "zeros": "Im",
             "delay": "[Hz]"}
    for kind, text in texts.items():
        path = os.path.join(folder, kind + ".pdf")
        subprocess.run([exporter, "--plot", kind, "--taps", "20", path],
                       check=True)
        info = subprocess.run(["pdfinfo", path], check=True,
                              capture_output=True, text=True).stdout
        if not re.search(r"^Pages:\s+1$", info, re.MULTILINE):
            raise AssertionError(f"{kind}: not one page: {info}")
        shown = subprocess.run(["pdftotext", path, "-"], check=True,
                               capture_output=True, text=True).stdout
        if text not in shown or "N=20" not in shown:
            raise AssertionError(f"{kind}: the page lacks its texts: {shown}")


def main():
    exporter = sys.argv[1]
    for n in TAPS:
        b = np.full(n, 1.0 / n)
        rows = export(exporter, "impulse", n)
        length = len(rows)
        if length < n + 1:
            raise AssertionError(f"{n} taps: impulse ends before n = N")
        x = np.zeros(length)
        x[0] = 1.0
        close([float(r["impulse_response"]) for r in rows],
              signal.lfilter(b, [1.0], x), 1e-15, f"{n} taps, impulse")
        rows = export(exporter, "step", n)
        close([float(r["step_response"]) for r in rows],
              signal.lfilter(b, [1.0], np.ones(length)), 1e-13,
              f"{n} taps, step")

        rows = export(exporter, "zeros", n)
        zeros = [complex(float(r["re"]), float(r["im"]))
                 for r in rows if r["kind"] == "zero"]
        poles = [r for r in rows if r["kind"] == "pole"]
        roots = np.roots(b) if n > 1 else np.array([])
        if len(zeros) != len(roots):
            raise AssertionError(f"{n} taps: {len(zeros)} zeros, numpy "
                                 f"{len(roots)}")
        # numpy's roots of a polynomial of degree 99 are good to ~1e-9.
        for z in zeros:
            if np.min(np.abs(roots - z)) > 1e-8:
                raise AssertionError(f"{n} taps: zero {z} is no root")
        if n == 1:
            if poles:
                raise AssertionError("one tap has a pole")
        elif len(poles) != 1 or int(poles[0]["order"]) != n - 1 \
                or float(poles[0]["re"]) != 0 or float(poles[0]["im"]) != 0:
            raise AssertionError(f"{n} taps: pole {poles}")

        rows = export(exporter, "delay", n)
        omega = np.array([float(r["omega"]) for r in rows])
        _, h = signal.freqz(b, [1.0], worN=omega)
        close([float(r["phase_unwrapped_rad"]) for r in rows],
              np.unwrap(np.angle(h)), 1e-9, f"{n} taps, unwrapped phase")
        delays = [float(r["group_delay_samples"]) for r in rows
                  if r["group_delay_samples"] != ""]
        close(delays, np.full(len(delays), (n - 1) / 2.0), 1e-6,
              f"{n} taps, group delay")
        close([float(r["frequency_hz"]) for r in rows],
              omega * FS / (2 * np.pi), 1e-9, f"{n} taps, frequencies")
    check_pages(exporter)
    print("kelpa-export --plot agrees with numpy and scipy for", TAPS)


if __name__ == "__main__":
    main()
