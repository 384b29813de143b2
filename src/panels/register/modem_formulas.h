#pragma once

// The modem, receiver and transmitter arithmetic that the ZE63 and ZE65
// panels share, as pure functions. The crystal frequency (FXTAL, in MHz) is a parameter, so a panel
// that repeats a formula calls the same function with its own crystal box.

#include <optional>

namespace corvina {

class RegisterImage;

// The bit-rate list's presets (kb/s): the divider D each one stands for;
// nothing for a rate that is no preset.
std::optional<int> BitRatePresetDivider(double rate);

// Bit rate in kb/s for the divider D: FXTAL x 1000 / ((D + 1) x 64).
double BitRateKbps(double fxtal, double d);
// FSK deviation in kHz for R: FXTAL / ((R + 1) x 32) x 1000.
double DeviationKhz(double fxtal, double r);
// The R whose deviation matches a bit rate (the coupling that keeps the
// deviation at least as large as the bit rate), halves to even.
double CouplingR(double fxtal, double bitRate);

// TX interpolation filter value for a deviation (kHz), a bit rate (kb/s) and
// the RF clock reference divider F: 0 to 15.
int TxFilterValue(double fdev, double bitRate, int f);
// Clock output in MHz for the divider C: FXTAL for 0, else FXTAL / (2 x C).
double ClockOutFrequency(double fxtal, double c);

// Butterworth cut-off in kHz for J and F, unrounded.
double ButterworthCutoff(double fxtal, double j, double f);
// Polyphase centre in kHz for L and F, unrounded.
double PolyphaseCentre(double fxtal, double l, double f);
// RF clock reference in MHz for F.
double RfClockReference(double fxtal, double f);
// TX interpolation filter cut-off in kHz for I and F, unrounded.
double TxFilterCutoff(double fxtal, double i, double f);

// Stores 2 x dB, halves to even, into register 0x04 bits 7:0.
void SetOokThresholdBits(double dB, RegisterImage &image);

} // namespace corvina
