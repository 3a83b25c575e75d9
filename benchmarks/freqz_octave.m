% What a user might write in Octave instead of kelpa-export: freqz at
% Kelpa's 360 sweep points, the first 180 drawn and printed as a 560 x 340
% pixel PNG (or the sweep written as CSV, by the output's suffix).
%
%   octave --no-gui --norc --quiet freqz_octave.m TAPS OUTPUT.{png,csv}
%
% Printing needs a graphics toolkit, and so a display (Xvfb will do).
args = argv();
taps = str2double(args{1});
out = args{2};
kPi = 3.14159;
fs = 44100;
ampRange = 100;

w = (0:359)' * kPi / 180 + 0.001;
h = freqz(ones(1, taps) / taps, 1, w);
gain = 10 * log10(real(h) .^ 2 + imag(h) .^ 2);
phase = atan(imag(h) ./ real(h));

if numel(out) > 4 && strcmp(out(end - 3:end), '.csv')
  index = (0:359)';
  fid = fopen(out, 'w');
  % The group delay as the ratio of the derivative's sum to the response.
  delay = real(freqz((0:taps - 1) .* ones(1, taps) / taps, 1, w) ./ h);
  fprintf(fid, ['index,omega,frequency_hz,gain_db,phase_rad,' ...
                'phase_true_rad,group_delay_samples\n']);
  fprintf(fid, '%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n', ...
          [index, w, w * fs / (2 * pi), gain, phase, angle(h), delay]');
  fclose(fid);
else
  frequency = (0:179)' * fs / 360;
  f = figure('visible', 'off', 'position', [0, 0, 560, 340]);
  [ax, lineGain, linePhase] = plotyy(frequency, ...
      max(min(gain(1:180), ampRange / 5), -ampRange), ...
      frequency, phase(1:180));
  set(lineGain, 'color', 'r');
  set(linePhase, 'color', 'g');
  ylabel(ax(1), 'Gain [dB]');
  ylabel(ax(2), 'Phase [rad]');
  xlabel(ax(1), '[Hz]');
  grid(ax(1), 'on');
  legend(ax(1), [lineGain, linePhase], {'Gain', 'Phase'});
  print(f, '-dpng', '-S560,340', out);
end
