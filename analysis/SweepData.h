// Which settings give the sweep's numbers in hertz and milliseconds.
//
// The picture is drawn for any settings the dialogs take, zero and negative
// sampling frequencies included. The numbers that name a point by its
// frequency (the CSV's frequency_hz, the readout's frequency, delay in
// milliseconds and cutoff, the exporter's --cutoff) need more: a sampling
// frequency above 0, and one at which the frequency of every sweep point
// is a finite double. The exporter and the window both ask here, so that
// they give data for the same settings.
#ifndef KELPA_ANALYSIS_SWEEPDATA_H
#define KELPA_ANALYSIS_SWEEPDATA_H

enum class SweepDataFault {
    None,
    NoPositiveFs,         // zero, negative or not a number
    FrequenciesOverflow,  // above LargestSweepFs()
};

// For the sweep of the program's pi (kProgramPi) at sampling frequency fs.
SweepDataFault CheckSweepData(double fs);

// The largest sampling frequency at which every frequency of the sweep is
// a finite number.
double LargestSweepFs();

#endif
