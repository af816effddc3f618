# The reference contour for the pitch tracker's tests: Praat's "To Pitch
# (ac)" with its standard settings, one line a frame: the time and F0 in Hz,
# "--undefined--" where unvoiced. Run: praat --run to_pitch.praat FILE.wav
form Pitch
  sentence File x.wav
endform
sound = Read from file: file$
pitch = To Pitch (ac): 0, 75, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, 600
frames = Get number of frames
for frame to frames
  time = Get time from frame number: frame
  f0 = Get value in frame: frame, "Hertz"
  appendInfoLine: fixed$(time, 6), " ", f0
endfor
