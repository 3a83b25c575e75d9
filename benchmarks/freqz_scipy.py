#!/usr/bin/env python3
"""What a user might write instead of kelpa-export: the response of the
N-tap moving-average filter with scipy.signal.freqz at Kelpa's 360 sweep
points, and its first 180 points drawn with matplotlib's Agg backend on a
560 x 340 pixel picture (or written as SVG or CSV, by the output's suffix).

    freqz_scipy.py TAPS OUTPUT.{png,svg,csv}
"""
import sys

import numpy as np
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from scipy.signal import freqz, group_delay  # noqa: E402

PI = 3.14159  # Kelpa's value of pi
FS = 44100.0
AMP_RANGE = 100.0


def response(taps):
    w = np.arange(360) * PI / 180.0 + 0.001
    _, h = freqz(np.full(taps, 1.0 / taps), 1, worN=w)
    gain = 10.0 * np.log10(h.real * h.real + h.imag * h.imag)
    phase = np.arctan(h.imag / h.real)
    return w, gain, phase


def draw(gain, phase, path):
    frequency = np.arange(180) * FS / 360.0
    figure = plt.figure(figsize=(5.6, 3.4), dpi=100)
    gain_axes = figure.add_axes((0.18, 0.18, 0.64, 0.7))
    gain_axes.plot(frequency, np.clip(gain[:180], -AMP_RANGE, AMP_RANGE / 5),
                   color="red", linewidth=1, label="Gain")
    gain_axes.set_ylim(-AMP_RANGE, AMP_RANGE / 5)
    gain_axes.set_xlim(0, FS / 2)
    gain_axes.set_ylabel("Gain [dB]")
    gain_axes.set_xlabel("[Hz]")
    gain_axes.grid(linestyle=":", color="grey")
    phase_axes = gain_axes.twinx()
    phase_axes.plot(frequency, phase[:180], color="green", linewidth=1,
                    label="Phase")
    phase_axes.set_ylim(-4.7, 3.15)
    phase_axes.set_ylabel("Phase [rad]")
    figure.legend(loc="upper center", ncol=2, frameon=False)
    figure.savefig(path, dpi=100)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    taps, path = int(sys.argv[1]), sys.argv[2]
    w, gain, phase = response(taps)
    if path.endswith(".csv"):
        index = np.arange(360)
        _, h = freqz(np.full(taps, 1.0 / taps), 1, worN=w)
        _, delay = group_delay((np.full(taps, 1.0 / taps), 1), w=w)
        table = np.column_stack((index, w, w * FS / (2 * np.pi), gain, phase,
                                 np.angle(h), delay))
        np.savetxt(path, table, delimiter=",", fmt=["%d"] + ["%.17g"] * 6,
                   header="index,omega,frequency_hz,gain_db,phase_rad,"
                          "phase_true_rad,group_delay_samples",
                   comments="")
    else:
        draw(gain, phase, path)


if __name__ == "__main__":
    main()
