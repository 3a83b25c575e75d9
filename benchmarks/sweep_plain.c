/* The limit for kelpa-export's CSV: the same sweep, the same arithmetic in
 * the same order, written with stdio and nothing else.
 *
 *     cc -O2 -ffp-contract=off -o sweep_plain sweep_plain.c -lm
 *     sweep_plain TAPS OUTPUT.csv
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s TAPS OUTPUT.csv\n", argv[0]);
        return 2;
    }
    const int taps = atoi(argv[1]);
    if (taps < 1 || taps > 100) {
        fprintf(stderr, "%s: TAPS must be 1 to 100\n", argv[0]);
        return 2;
    }
    const double pi = 3.14159;
    const double fs = 44100.0;
    double h[100];
    for (int j = 0; j < taps; j++)
        h[j] = 1.0 / (double)taps;

    FILE* out = fopen(argv[2], "w");
    if (out == NULL) {
        perror(argv[2]);
        return 1;
    }
    fputs("index,omega,frequency_hz,gain_db,phase_rad,phase_true_rad,"
          "group_delay_samples\n",
        out);
    for (int i = 0; i < 360; i++) {
        const double w = ((double)i * pi) / 180.0 + 0.001;
        double re = 0.0;
        double im = 0.0;
        for (int j = 0; j < taps; j++) {
            const double a = (double)j * w;
            re = re + cos(a) * h[j];
            im = im - sin(a) * h[j];
        }
        /* The true phase and the group delay as kelpa-export works them:
         * the response and sum n h[n] e^(-jwn) in long double, with
         * e^(-jwn) as powers of e^(-jw). */
        const long double c = cosl(w);
        const long double s = sinl(w);
        long double zr = 1.0L, zi = 0.0L;
        long double tr = 0.0L, ti = 0.0L, dr = 0.0L, di = 0.0L;
        for (int n = 0; n < taps; n++) {
            const long double hn = h[n];
            tr += hn * zr;
            ti += hn * zi;
            dr += n * hn * zr;
            di += n * hn * zi;
            const long double zrNext = zr * c + zi * s;
            zi = zi * c - zr * s;
            zr = zrNext;
        }
        fprintf(out, "%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", i, w,
            (w * fs) / (2.0 * 3.14159265358979323846),
            10.0 * log10(re * re + im * im), atan(im / re),
            (double)atan2l(ti, tr),
            (double)((dr * tr + di * ti) / (tr * tr + ti * ti)));
    }
    if (fclose(out) != 0) {
        perror(argv[2]);
        return 1;
    }
    return 0;
}
